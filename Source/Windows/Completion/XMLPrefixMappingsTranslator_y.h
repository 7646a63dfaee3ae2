#pragma once
// Rewrites element and attribute names read from one document into the
// prefixes of another, by namespace URI, so that names of a focus document
// are offered as the stylesheet must write them.

#include "Collections/Fast/FastAssoc_y.h"

class IyXMLPrefixMappings;

class IyXMLPrefixMappingsTranslator : public virtual IyObject {
public:
    // True and the name in the target's prefixes when its prefix has a
    // counterpart there; false (Translated untouched) otherwise, also for a
    // name that is no qualified name (two colons).
    virtual bool TranslateAttributeQName(const QString &AttributeQName, QString &AttributeQNameTranslated) = 0;
    virtual bool TranslateElementQName(const QString &ElementQName, QString &ElementQNameTranslated) = 0;
};

class CyXMLPrefixMappingsTranslator : public CyObject, public virtual IyXMLPrefixMappingsTranslator {
public:
    CyXMLPrefixMappingsTranslator(const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsSource,
                                  const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsTarget);
    bool TranslateAttributeQName(const QString &AttributeQName, QString &AttributeQNameTranslated) override;
    bool TranslateElementQName(const QString &ElementQName, QString &ElementQNameTranslated) override;

private:
    // Source prefix to target prefix; the empty prefix is "no prefix".
    Ref<IyFastStringAssoc> _AttributeQNameTranslations, _ElementQNameTranslations;
};
