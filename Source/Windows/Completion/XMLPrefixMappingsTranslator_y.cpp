/*
 * Translates a qualified name between two documents in two phases. The constructor matches the
 * prefix mappings of both sides by namespace URI and stores the result as two prefix tables, one
 * for elements and one for attributes, which differ in how they treat a name without prefix. The
 * translate methods then only split a name, look its prefix up and put the target prefix in front,
 * without consulting the mappings again.
 */
#include "Windows/Completion/XMLPrefixMappingsTranslator_y.h"

#include "XML/XMLPrefixMappings_y.h"

namespace {

bool TranslateQName(const Ref<IyFastStringAssoc> &Translations, const QString &QName, QString &Translated) {
    const qsizetype colon = QName.indexOf(u':');
    // A name with two colons is nobody's name: it is left out, quietly.
    if (colon >= 0 && QName.indexOf(u':', colon + 1) >= 0)
        return false;
    const QString prefix = colon < 0 ? QString() : QName.left(colon);
    int32_t at = 0;
    if (!Translations->Find(prefix, at))
        return false;
    const QString target = Translations->getValuesByIndex(at);
    // Without a colon the index is -1, so mid(0) takes the whole name. If "a" maps to "b",
    // "a:item" becomes "b:item"; if it maps to the empty prefix, just "item".
    const QString local = QName.mid(colon + 1);
    Translated = target.isEmpty() ? local : target + u':' + local;
    return true;
}

} // namespace

CyXMLPrefixMappingsTranslator::CyXMLPrefixMappingsTranslator(const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsSource,
                                                             const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsTarget)
    : _AttributeQNameTranslations(New<CyFastStringAssoc>()), _ElementQNameTranslations(New<CyFastStringAssoc>()) {
    const Ref<IyXMLPrefixMappings> &source = XMLPrefixMappingsSource;
    const Ref<IyXMLPrefixMappings> &target = XMLPrefixMappingsTarget;
    // Target prefixes come in ordinal order, the empty one first: of several
    // prefixes of one namespace the first wins.
    for (int32_t i = 0; source && target && i < source->getCount(); ++i) {
        for (int32_t j = 0; j < target->getCount(); ++j) {
            if (source->getNamespaceURIs(i) != target->getNamespaceURIs(j))
                continue;
            _AttributeQNameTranslations->setValuesByID(source->getPrefixes(i), target->getPrefixes(j));
            _ElementQNameTranslations->setValuesByID(source->getPrefixes(i), target->getPrefixes(j));
            break;
        }
    }
    // An unprefixed attribute is in no namespace in every document.
    _AttributeQNameTranslations->setValuesByID(QString(), QString());
    const bool sourceDefault = source && source->getIsPrefixMember(QString());
    const bool targetDefault = target && target->getIsPrefixMember(QString());
    // If only one side has a default namespace, an unprefixed element means different things in
    // the two documents, so no identity entry is made. If both have one, the loop has already
    // decided.
    if (!sourceDefault && !targetDefault)
        _ElementQNameTranslations->setValuesByID(QString(), QString());
}

bool CyXMLPrefixMappingsTranslator::TranslateAttributeQName(const QString &AttributeQName,
                                                            QString &AttributeQNameTranslated) {
    return TranslateQName(_AttributeQNameTranslations, AttributeQName, AttributeQNameTranslated);
}

bool CyXMLPrefixMappingsTranslator::TranslateElementQName(const QString &ElementQName,
                                                          QString &ElementQNameTranslated) {
    return TranslateQName(_ElementQNameTranslations, ElementQName, ElementQNameTranslated);
}
