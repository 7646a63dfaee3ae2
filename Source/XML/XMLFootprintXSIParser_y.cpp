/*
 * Checks the XML Schema instance attributes on the root element and enters the schema locations
 * they give in the footprint's table. CheckRootElement tests the namespace binding and the
 * attribute names first, then hands each location attribute to its parser. The parsers share
 * SetEntry and fail without a message; CheckRootElement turns such a failure into an error that
 * carries the range of the attribute's value.
 */
#include "XML/XMLFootprintXSIParser_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/URLSyntax_y.h"
#include "XML/XMLFootprintException_y.h"
#include "XML/XMLFootprint_y.h"

namespace {
const ResourceString SXSIAttributeValueInvalid("XMLFootprintXSIParser_y", "The attribute value for \"%s\" is invalid.");
const ResourceString SAttributeNameInvalid("XMLFootprintXSIParser_y", "The attribute name \"%s\" is invalid.");

void SetEntry(const Ref<IyURL> &BaseURL, const QString &NamespaceURI, const TyAttributePart &Part,
              const Ref<IyXMLSchemas> &XMLSchemas) {
    try {
        // Escaping comes before merging, so a location such as "a b.xsd" is combined with the base
        // as "a%20b.xsd".
        const QString url = CyURLSyntax::Combine(BaseURL, CyXMLFootprint::EscapeURIReference(Part.Text));
        XMLSchemas->setSchemaURLByNamespaceURI(NamespaceURI, url);
        XMLSchemas->setLocationByNamespaceURI(NamespaceURI, New<CyLocation>(Part.TextLocation));
    } catch (const std::exception &) {
        throw CyException();
    }
}
} // namespace

void CyXMLFootprintXSIParser::ParseNoNamespaceSchemaLocation(const Ref<IyURL> &BaseURL, PyAttribute Attribute,
                                                             const Ref<IyXMLSchemas> &XMLSchemas) {
    // One location, whatever spaces it holds ("a b.xsd"): an xs:anyURI whose
    // whitespace collapses to single spaces.
    const std::vector<TyAttributePart> &parts = Attribute->ValueParts;
    if (parts.empty())
        throw CyException();
    // A copy, so that joining the parts leaves the attribute's own parts untouched. Its range is
    // stretched from the start of the first part to the end of the last.
    TyAttributePart whole = parts.front();
    for (size_t i = 1; i < parts.size(); ++i)
        whole.Text += u' ' + parts[i].Text;
    whole.TextLocation.Line2 = parts.back().TextLocation.Line2;
    whole.TextLocation.Linepos2 = parts.back().TextLocation.Linepos2;
    SetEntry(BaseURL, QString(), whole, XMLSchemas);
}

void CyXMLFootprintXSIParser::ParseSchemaLocation(const Ref<IyURL> &BaseURL, PyAttribute Attribute,
                                                  const Ref<IyXMLSchemas> &XMLSchemas) {
    const std::vector<TyAttributePart> &parts = Attribute->ValueParts;
    // The value is a list of namespace and location pairs: "urn:a a.xsd urn:b b.xsd" has four
    // parts and makes two entries. An odd count is refused before any entry is made.
    if (parts.size() % 2 != 0)
        throw CyException();
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        SetEntry(BaseURL, parts[i].Text, parts[i + 1], XMLSchemas);
    // Zero is even, so a blank value passes the test above and reads no pair; an empty table is
    // refused here.
    if (XMLSchemas->getCount() == 0)
        throw CyException();
}

void CyXMLFootprintXSIParser::CheckRootElement(CyXMLFootprint &XMLFootprint, const TyNode &Node) {
    const QString xsi = QString::fromUtf16(cNamespaceXMLSchemaInstance);
    const QString reasonID = QStringLiteral("TNWK013");
    // Must come first: the checks below go by namespace URI, so under a misspelt URI the xsi
    // attributes would be passed over without an error.
    for (const TyAttribute &attribute : Node.Attributes)
        if (attribute.Name.QName == u"xmlns:xsi" && attribute.Value != xsi)
            throw XMLFootprintException(attribute.ValueLocation, SXSIAttributeValueInvalid.get(),
                                        TyArgs{QStringLiteral("xmlns:xsi")}, reasonID);
    for (const TyAttribute &attribute : Node.Attributes) {
        if (attribute.NamespaceURI != xsi)
            continue;
        const QString &local = attribute.Name.LocalName;
        if (local != u"nil" && local != u"noNamespaceSchemaLocation" && local != u"schemaLocation" && local != u"type")
            throw XMLFootprintException(attribute.NameLocation, SAttributeNameInvalid.get(),
                                        TyArgs{attribute.Name.QName}, QStringLiteral("TNWK016"));
    }
    const Ref<IyXMLIterator> iterator = XMLFootprint.getXMLIterator();
    const Ref<IyXMLSchemas> schemas = XMLFootprint.getXMLSchemas();
    for (const char16_t *name : {u"noNamespaceSchemaLocation", u"schemaLocation"}) {
        PyAttribute attribute = nullptr;
        if (!iterator->FindAttribute(xsi, QString::fromUtf16(name), attribute))
            continue;
        try {
            if (name[0] == u'n')
                ParseNoNamespaceSchemaLocation(XMLFootprint.getURL(), attribute, schemas);
            else
                ParseSchemaLocation(XMLFootprint.getURL(), attribute, schemas);
        } catch (const std::exception &) {
            // Entries made before the failure are still in the table. CyXMLFootprint::Parse
            // replaces the table when it catches this error.
            throw XMLFootprintException(attribute->ValueLocation, SXSIAttributeValueInvalid.get(),
                                        TyArgs{QString::fromUtf16(name)}, reasonID);
        }
    }
}
