#pragma once
// Makes the XHTML vocabulary of an XSLT stylesheet's html or xhtml output
// known to its footprint: binds the default namespace to XHTML and names an
// HTML 4 / XHTML 1 or HTML 5 / XHTML 5 schema for it. Stateless.

#include "XML/RelaxNGSchemas_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XML/XMLSchemas_y.h"

class IyXSLTSchemas : public virtual IyObject {
public:
    virtual void AddSchemas(const QString &OutputDoctypePublic, const QString &OutputDoctypeSystem,
                            const QString &OutputHTMLVersion, const QString &OutputMethod, const QString &OutputVersion,
                            const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                            const Ref<IyRelaxNGSchemas> &RelaxNGSchemas, const Ref<IyXMLSchemas> &XMLSchemas) = 0;
};

class CyXSLTSchemas : public CyObject, public virtual IyXSLTSchemas {
public:
    void AddSchemas(const QString &OutputDoctypePublic, const QString &OutputDoctypeSystem,
                    const QString &OutputHTMLVersion, const QString &OutputMethod, const QString &OutputVersion,
                    const Ref<IyXMLPrefixMappings> &XMLPrefixMappings, const Ref<IyRelaxNGSchemas> &RelaxNGSchemas,
                    const Ref<IyXMLSchemas> &XMLSchemas) override;

    static QString HTML4SchemaURL();
    static QString HTML5SchemaURL();
};

// The process-wide instance, made on first use.
Ref<IyXSLTSchemas> XSLTSchemas();
