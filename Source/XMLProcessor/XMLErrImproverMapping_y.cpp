#include "XMLProcessor/XMLErrImproverMapping_y.h"

#include "XML/XMLFootprint_y.h"

CyXMLErrImproverMapping::CyXMLErrImproverMapping() : _MappingXSLT2Schematron(New<CyFastStringAssoc>()) {
    // Element local name "+@" the attribute of the compiled stylesheet, and
    // the Schematron attribute that holds the expression.
    static const char16_t *const Pairs[][2] = {
        {u"assert+@value", u"subject"},    {u"assert+@select", u"test"},
        {u"group+@value", u"documents"},   {u"let+@as", u"as"},
        {u"let+@select", u"value"},        {u"name+@value", u"path"},
        {u"pattern+@value", u"documents"}, {u"phase+@count", u"from"},
        {u"phase+@from", u"when"},         {u"report+@value", u"subject"},
        {u"report+@select", u"test"},      {u"rule+@count", u"context"},
        {u"rule+@value", u"subject"},      {u"rule+@select", u"visit-each"},
        {u"value-of+@value", u"select"},
    };
    for (const auto &pair : Pairs)
        _MappingXSLT2Schematron->setValuesByID(QString::fromUtf16(pair[0]), QString::fromUtf16(pair[1]));
}

QString CyXMLErrImproverMapping::Map(const QString &NamespaceURI, const QString &ElementName,
                                     const QString &AttributeName) {
    if (NamespaceURI != QStringView(cNamespaceSchematron))
        return AttributeName;
    const QString key = ElementName + QStringLiteral("+@") + AttributeName;
    return _MappingXSLT2Schematron->Find(key) ? _MappingXSLT2Schematron->getValuesByID(key) : AttributeName;
}

Ref<IyXMLErrImproverMapping> XMLErrImproverMapping() {
    // Read-only once made; the improvers run on the UI thread only.
    static const Ref<IyXMLErrImproverMapping> Instance = New<CyXMLErrImproverMapping>();
    return Instance;
}
