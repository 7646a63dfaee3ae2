#pragma once
// A Schematron schema is checked by compiling it to XSLT, so an XPath error
// in it may name an attribute of the compiled stylesheet ("select",
// "value"). This mapping gives the Schematron attribute that holds the
// expression instead; elements in any other namespace pass through.

#include "Collections/Fast/FastAssoc_y.h"

class IyXMLErrImproverMapping : public virtual IyObject {
public:
    // NamespaceURI: bound to the element's prefix; ElementName: its local
    // name; AttributeName: the name the error gives. Returns the attribute
    // name to look for on the element.
    virtual QString Map(const QString &NamespaceURI, const QString &ElementName, const QString &AttributeName) = 0;
};

class CyXMLErrImproverMapping : public CyObject, public virtual IyXMLErrImproverMapping {
public:
    CyXMLErrImproverMapping();
    QString Map(const QString &NamespaceURI, const QString &ElementName, const QString &AttributeName) override;

private:
    Ref<IyFastStringAssoc> _MappingXSLT2Schematron;
};

// The process-wide mapping, made on first use.
Ref<IyXMLErrImproverMapping> XMLErrImproverMapping();
