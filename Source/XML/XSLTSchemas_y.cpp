/*
 * Adds the XHTML namespace and a matching schema to the mappings and schema list passed in, when
 * the output method is html or xhtml. The output version decides between two schema files; the
 * doctype and RELAX NG arguments are not used.
 */
#include "XML/XSLTSchemas_y.h"

#include "XML/Frameworks_y.h"

namespace {
const QString cXHTML = QStringLiteral("http://www.w3.org/1999/xhtml");

// The version is read with "." as the decimal separator whatever the user's
// regional settings, so "5" and "5.0" read alike everywhere.
bool IsVersion5(const QString &Version) {
    bool ok = false;
    const double value = Version.trimmed().toDouble(&ok);
    return ok && value == 5.0;
}
} // namespace

QString CyXSLTSchemas::HTML4SchemaURL() { return ProgramDocumentsURL() + QStringLiteral("HTML4-XHTML1-for-XSLT.xsd"); }
QString CyXSLTSchemas::HTML5SchemaURL() { return ProgramDocumentsURL() + QStringLiteral("HTML5-XHTML5-for-XSLT.xsd"); }

void CyXSLTSchemas::AddSchemas(const QString & /*OutputDoctypePublic*/, const QString & /*OutputDoctypeSystem*/,
                               const QString &OutputHTMLVersion, const QString &OutputMethod,
                               const QString &OutputVersion, const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                               const Ref<IyRelaxNGSchemas> & /*RelaxNGSchemas*/, const Ref<IyXMLSchemas> &XMLSchemas) {
    const bool isHTML = OutputMethod == u"html";
    if (!isHTML && OutputMethod != u"xhtml")
        return;
    // An existing default namespace or XHTML schema leaves both lists untouched, so the two
    // entries are made together or not at all.
    if (!XMLPrefixMappings->getNamespaceURIByPrefix(QString()).isEmpty() ||
        !XMLSchemas->getSchemaURLByNamespaceURI(cXHTML).isEmpty())
        return;
    XMLPrefixMappings->setNamespaceURIByPrefix(QString(), cXHTML);
    QString version = OutputHTMLVersion;
    // Only html falls back on the output's own version: html with no HTML version and "5.0" here
    // gets the HTML 5 schema, while xhtml with no HTML version gets HTML 4.
    if (version.isEmpty() && isHTML)
        version = OutputVersion;
    XMLSchemas->setSchemaURLByNamespaceURI(cXHTML, IsVersion5(version) ? HTML5SchemaURL() : HTML4SchemaURL());
}

Ref<IyXSLTSchemas> XSLTSchemas() {
    static const Ref<IyXSLTSchemas> instance = New<CyXSLTSchemas>();
    return instance;
}
