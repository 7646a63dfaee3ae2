/*
 * Reads schema and stylesheet references from processing instructions and records them, with their
 * locations, in the footprint. Parse runs an instruction's text through the XML tokenizer as if it
 * were the inside of a start tag and collects values and locations by attribute name; HandlePI
 * works on that result. HandleXMLModel and HandleXMLStylesheet ask the footprint's iterator for
 * the attributes instead. In all three, values become URLs through MergePseudoAttribute, which
 * turns a failed merge into an XMLFootprintException.
 */
#include "XML/XMLFootprintPIParser_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/XMLFootprintException_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLParser_xT.h"

namespace {
const ResourceString SAttributeValueInvalid("XMLFootprintPIParser_y", "The attribute value for \"%s\" is invalid.");
const ResourceString SAttributeMissing("XMLFootprintPIParser_y", "The attribute \"%s\" is missing.");
const QString cReasonIDAttributeValue = QStringLiteral("TNWK013");

int32_t CountLineFeeds(const QString &Text) { return int32_t(Text.count(u'\n')); }
} // namespace

// False means that the text does not read like the inside of a start tag. The values are then
// cleared, though TagName and the locations found so far remain. HandlePI does not look at the
// result: after a failure its membership tests find nothing, so it adds nothing.
bool CyXMLFootprintPIParser::Parse(const TyLocation &Location, const QString &PI, QString &TagName,
                                   Ref<IyFastStringAssoc> &PseudoAttributes,
                                   Ref<IyFastObjectMap<IyXMLLocation>> &PseudoAttributesXMLLocations) {
    PseudoAttributes = New<CyFastStringAssoc>();
    PseudoAttributesXMLLocations = New<CyFastObjectMap<IyXMLLocation>>();
    int32_t line = Location.Line;
    // The text starts after the two characters "<?", so base is the column of its first character,
    // and lineStart is the tokenizer offset that belongs to that column.
    int32_t base = Location.Linepos + 2;
    int32_t lineStart = 1;
    QString current;

    // The state of a start tag before its name, above the document's state.
    const Int64 stackG = (XMLParserStackGDocument << 6) | +TyXMLParserGroup::ELEMENT_OPEN;
    const Int64 stackS = (XMLParserStackSDocument << 6) | +TyXMLParserSymbol::TAG;
    const QString text = PI; // zero-terminated storage for the tokenizer
    Ref<TxXMLParser> parser = New<TxXMLParser>();
    for (parser->First(reinterpret_cast<const char16_t *>(text.utf16()), false, stackG, stackS);; parser->Next()) {
        if (parser->getIsDone())
            return true;
        auto fail = [&] {
            PseudoAttributes->Clear();
            return false;
        };
        // The text has led the tokenizer out of the start tag, so it is no plain list of
        // attributes.
        if (parser->getGroup0() != +TyXMLParserGroup::ELEMENT_OPEN)
            return fail();
        const QString token = QString::fromUtf16(parser->getText(), parser->getOffset1() - parser->getOffset0());
        // The location of the latest attribute name, null before the first one; a quote that turns
        // up there makes the parse fail.
        const Ref<IyXMLLocation> loc = current.isEmpty() ? nullptr
                                                         : PseudoAttributesXMLLocations->getValuesByID(current);
        switch (TyXMLParserSymbol(parser->getSymbol0())) {
        case TyXMLParserSymbol::TAG:
            TagName = token;
            break;
        case TyXMLParserSymbol::ATTRIBUTE_NAME:
            current = token;
            // The name is entered before its value is known, so an attribute with an empty value
            // is still a member. Its location object goes into the map now and is filled in place
            // when the quotes arrive.
            PseudoAttributes->setValuesByID(current, QString());
            PseudoAttributesXMLLocations->setValuesByID(current, New<CyXMLLocation>(QString(), 0, 0, 0, 0));
            break;
        case TyXMLParserSymbol::EQUALS:
            break;
        case TyXMLParserSymbol::STRING1_V_OPEN:
        case TyXMLParserSymbol::STRING2_V_OPEN:
            if (!loc)
                return fail();
            loc->setLine(line);
            // The column just after the opening quote: with base 3, lineStart 1 and the quote at
            // offset 10, the result is 3 + 10 - 1 + 1 = 13.
            loc->setLinepos(base + parser->getOffset0() - lineStart + 1);
            break;
        case TyXMLParserSymbol::STRING1_V_CLOSE:
        case TyXMLParserSymbol::STRING2_V_CLOSE:
            if (!loc)
                return fail();
            loc->setLine2(line);
            // The column of the closing quote, one past the value's last character. For the value
            // "xy" in the same example, Offset1 is 14 and the result 3 + 14 - 1 - 1 = 15, so the
            // range runs from 13 up to 15.
            loc->setLinepos2(base + parser->getOffset1() - lineStart - 1);
            // An empty value would give a range of no width, 13 to 13 in that example. Widening it
            // by one on each side, to 12 and 14, makes it cover the two quotes.
            if (loc->getLine() == loc->getLine2() && loc->getLinepos() == loc->getLinepos2()) {
                loc->setLinepos(loc->getLinepos() - 1);
                loc->setLinepos2(loc->getLinepos2() + 1);
            }
            break;
        case TyXMLParserSymbol::STRING1_V:
        case TyXMLParserSymbol::STRING2_V:
            if (current.isEmpty())
                return fail();
            // The stored value is trimmed, but its location still spans the whole text between the
            // quotes.
            PseudoAttributes->setValuesByID(current, token.trimmed());
            [[fallthrough]];
        case TyXMLParserSymbol::WHITESPACE:
            // Values can contain line feeds as well as whitespace can, hence the fall-through. The
            // count is brought up to date before the closing quote comes, so Line2 is the line of
            // that quote.
            if (const int32_t n = CountLineFeeds(token); n > 0) {
                line += n;
                base = 1;
                lineStart = parser->getOffset1();
            }
            break;
        default:
            return fail();
        }
    }
}

namespace {
// The absolute URL of a pseudo-attribute's value; a value that cannot be
// merged is the footprint's error, located on the value.
QString MergePseudoAttribute(CyXMLFootprint &XMLFootprint, const QString &Name, const QString &Value,
                             const TyLocation &Location) {
    try {
        return XMLFootprint.MergeURLNoWhitespace(Value);
    } catch (const std::exception &) {
        throw XMLFootprintException(Location, SAttributeValueInvalid.get(), TyArgs{Name}, cReasonIDAttributeValue);
    }
}

// The location must not be null here. HandlePI asks only for names that are members, and Parse
// stores a location with each name.
TyLocation ToLocation(const Ref<IyXMLLocation> &Location) {
    return TyLocation{Location->getLine(), Location->getLinepos(), Location->getLine2(), Location->getLinepos2()};
}
} // namespace

void CyXMLFootprintPIParser::HandlePI(CyXMLFootprint &XMLFootprint, const TyNode &Node) {
    const QString target = Node.Name.QName;
    const bool isTarnwick = target == u"tarnwick";
    if (!isTarnwick && target != u"oxygen")
        return;
    QString text = target;
    if (Node.Value) {
        // Nothing is put between the target and the first line, so the blank that separates them
        // has to come with the value. Later lines are joined by CR LF, which holds one LF and so
        // counts as one line in Parse.
        for (int32_t i = 0; i < Node.Value->getCount(); ++i)
            text += (i == 0 ? QString() : QStringLiteral("\r\n")) + Node.Value->getValues(i);
    }
    QString tagName;
    Ref<IyFastStringAssoc> attributes;
    Ref<IyFastObjectMap<IyXMLLocation>> locations;
    Parse(Node.Location, text, tagName, attributes, locations);
    const Ref<IyXMLModels> models = XMLFootprint.getXMLModels();
    // To be called only for a name that is a member, since both its value and its location are
    // looked up. The URL is merged first, so a bad value raises before anything is added to the
    // list.
    auto add = [&](const QString &Name, auto List) {
        const TyLocation location = ToLocation(locations->getValuesByID(Name));
        const QString url = MergePseudoAttribute(XMLFootprint, Name, attributes->getValuesByID(Name), location);
        List->Add(url, New<CyLocation>(location));
    };
    if (isTarnwick) {
        if (attributes->getIsMember(QStringLiteral("schema")))
            add(QStringLiteral("schema"), models->getRelaxNGSchemas());
        if (attributes->getIsMember(QStringLiteral("schematron")))
            add(QStringLiteral("schematron"), models->getSchematronSchemas());
        return;
    }
    // The type decides which list RNGSchema goes to: "compact" to the RELAX NG compact schemas,
    // "xml" to the RELAX NG ones. With another type or none, RNGSchema is passed over; SCHSchema
    // below does not depend on the type.
    if (attributes->getIsMember(QStringLiteral("type"))) {
        const QString type = attributes->getValuesByID(QStringLiteral("type"));
        if (type == u"compact" || type == u"xml") {
            // With no value to point at, the error is placed on the instruction's name, and it
            // carries no reason ID.
            if (!attributes->getIsMember(QStringLiteral("RNGSchema")))
                throw XMLFootprintException(Node.NameLocation, SAttributeMissing.get(),
                                            TyArgs{QStringLiteral("RNGSchema")});
            if (type == u"compact")
                add(QStringLiteral("RNGSchema"), models->getRelaxNCSchemas());
            else
                add(QStringLiteral("RNGSchema"), models->getRelaxNGSchemas());
        }
    }
    if (attributes->getIsMember(QStringLiteral("SCHSchema")))
        add(QStringLiteral("SCHSchema"), models->getSchematronSchemas());
}

// The attributes come from the iterator and not from Node, so the iterator must still stand at
// this instruction when the call is made.
void CyXMLFootprintPIParser::HandleXMLModel(CyXMLFootprint &XMLFootprint, const TyNode &Node) {
    const Ref<IyXMLIterator> iterator = XMLFootprint.getXMLIterator();
    PyAttribute schematypens = nullptr;
    const bool hasNS = iterator->FindAttribute(QStringLiteral("schematypens"), schematypens);
    const QString ns = hasNS ? schematypens->Value : QString();
    // The attribute may be absent, but a value that is present must be one of these four. The NVDL
    // namespace passes, yet no branch below adds its href to a list.
    if (hasNS && ns != u"http://purl.oclc.org/dsdl/nvdl/ns/structure/1.0" && ns != cNamespaceRelaxNG &&
        ns != cNamespaceSchematron && ns != cNamespaceXMLSchema)
        throw XMLFootprintException(schematypens->ValueLocation, SAttributeValueInvalid.get(),
                                    TyArgs{QStringLiteral("schematypens")}, cReasonIDAttributeValue);
    PyAttribute href = nullptr;
    if (!iterator->FindAttribute(QStringLiteral("href"), href))
        throw XMLFootprintException(Node.NameLocation, SAttributeMissing.get(), TyArgs{QStringLiteral("href")});
    // Value and location are copied before the next FindAttribute call, so the code below does not
    // depend on what href points to after it.
    const TyLocation hrefLocation = href->ValueLocation;
    const QString hrefValue = href->Value;
    const Ref<IyXMLModels> models = XMLFootprint.getXMLModels();
    // Merging waits until a list wants the URL: an href that cannot be merged raises nothing when
    // neither type nor schematypens selects a list.
    auto url = [&] {
        // A blank value stays blank: it names no schema.
        const QString reference = hrefValue.trimmed().isEmpty() ? hrefValue
                                                                : CyXMLFootprint::EscapeURIReference(hrefValue);
        return MergePseudoAttribute(XMLFootprint, QStringLiteral("href"), reference, hrefLocation);
    };
    PyAttribute type = nullptr;
    // The compact syntax is recognised by its type alone and needs no schematypens, so this comes
    // before the return below.
    if (iterator->FindAttribute(QStringLiteral("type"), type) && type->Value == u"application/relax-ng-compact-syntax")
        models->getRelaxNCSchemas()->Add(url(), New<CyLocation>(hrefLocation));
    if (!hasNS)
        return;
    if (ns == cNamespaceRelaxNG)
        models->getRelaxNGSchemas()->Add(url(), New<CyLocation>(hrefLocation));
    else if (ns == cNamespaceSchematron)
        models->getSchematronSchemas()->Add(url(), New<CyLocation>(hrefLocation));
    else if (ns == cNamespaceXMLSchema)
        models->getXMLSchemas()->Add(url(), New<CyLocation>(hrefLocation));
}

void CyXMLFootprintPIParser::HandleXMLStylesheet(CyXMLFootprint &XMLFootprint, const TyNode & /*Node*/) {
    PyAttribute href = nullptr;
    // A stylesheet instruction without href is passed over, whereas HandleXMLModel raises an error
    // for a missing one.
    if (!XMLFootprint.getXMLIterator()->FindAttribute(QStringLiteral("href"), href))
        return;
    // A later instruction replaces the URL and location of an earlier one. If the merge raises,
    // neither field has been changed, so the two still belong together.
    XMLFootprint._XMLStylesheet = MergePseudoAttribute(XMLFootprint, QStringLiteral("href"), href->Value,
                                                       href->ValueLocation);
    XMLFootprint._XMLStylesheetLocation = New<CyLocation>(href->ValueLocation);
}
