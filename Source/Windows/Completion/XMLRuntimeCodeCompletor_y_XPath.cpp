// The completors whose values an XPath finds in a parse of the document.
#include "Windows/Completion/XMLRuntimeCodeCompletor_y.h"

#include "Collections/Quintle_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLDOM_y.h"
#include "XML/XMLFootprint_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/XOMProcessor_y.h"
#include "XMLSyntax/XProc30Ports_y.h"

namespace {

using H = TxXMLNodeHitType;

// Each name is written without a prefix; Complete puts the document's own prefix in front where
// one is needed. None contains a bar, which the constructor relies on when it joins name and
// annotation.
const char16_t *const cXMLSchemaDatatypes[] = {
    u"ENTITIES",
    u"ENTITY",
    u"ID",
    u"IDREF",
    u"IDREFS",
    u"NCName",
    u"NMTOKEN",
    u"NMTOKENS",
    u"NOTATION",
    u"Name",
    u"QName",
    u"anyAtomicType",
    u"anySimpleType",
    u"anyURI",
    u"base64Binary",
    u"boolean",
    u"byte",
    u"date",
    u"dateTime",
    u"dateTimeStamp",
    u"dayTimeDuration",
    u"decimal",
    u"double",
    u"duration",
    u"error",
    u"float",
    u"gDay",
    u"gMonth",
    u"gMonthDay",
    u"gYear",
    u"gYearMonth",
    u"hexBinary",
    u"int",
    u"integer",
    u"language",
    u"long",
    u"negativeInteger",
    u"nonNegativeInteger",
    u"nonPositiveInteger",
    u"normalizedString",
    u"positiveInteger",
    u"short",
    u"string",
    u"time",
    u"token",
    u"unsignedByte",
    u"unsignedInt",
    u"unsignedLong",
    u"unsignedShort",
    u"yearMonthDuration",
};
// The constructor compares the filled dictionary with this number, so a name added to or taken
// from the table needs the number changed as well.
constexpr int32_t cXMLSchemaDatatypeCount = 50;
constexpr char16_t cXMLSchemaNamespace[] = u"http://www.w3.org/2001/XMLSchema";

Ref<IyXSLTElementDictionary> NewXPathDictionary() { return New<CyFastObjectDictionary<IyXSLTElement>>(); }

// Does not return null: where the input, its filetype or its footprint is missing, the callers get
// an empty set of mappings and can use it without a test.
Ref<IyXMLPrefixMappings> MappingsOfInput(const Ref<IyXMLInputData> &XMLInputData) {
    const Ref<IyFiletype> filetype = XMLInputData ? XMLInputData->getFiletype() : nullptr;
    const Ref<IyXMLFootprint> footprint = filetype ? filetype->getAsXML() : nullptr;
    const Ref<IyXMLPrefixMappings> mappings = footprint ? footprint->getXMLPrefixMappings() : nullptr;
    return mappings ? mappings : Ref<IyXMLPrefixMappings>(New<CyXMLPrefixMappings>());
}

// The document as the processor's tree, null when it is not well-formed
// (its errors are not shown while the user types).
Ref<IyXOMInputTree> ParseForCompletion(const Ref<IyXOMProcessor> &XOM, const Ref<IyXMLInputData> &XMLInputData) {
    Ref<IyXMLErrs> errs;
    return XMLInputData ? XOM->OpenXOMInputTreeFromXMLInputData(XMLInputData, errs) : nullptr;
}

// The node where the edited element's start tag ends.
Ref<IyXOMInputTree> ContextOfElement(const Ref<IyXOMProcessor> &XOM, const Ref<IyXOMInputTree> &Tree,
                                     const Ref<IxXMLNode> &XMLElement) {
    // The node is found by the line and column where the editor's element ends its start tag. That
    // holds only when Tree was parsed from the same text the element's positions refer to; for a
    // tree of another file they would point anywhere.
    if (!XMLElement)
        return nullptr;
    return XOM->Find(Tree, XMLElement->getCaseLTail(H::hitStructureOpenTag),
                     XMLElement->getCaseCTail(H::hitStructureOpenTag));
}

// An XPath result may hold plain values as well as nodes. An item without a node gives its text
// instead.
QString NodeValueOf(const Ref<IXMLDOMXPathList> &List, int32_t Index) {
    const Ref<IyDOMNode> node = List->getItem(Index);
    return node ? node->getNodeValue() : List->getItemText(Index);
}

} // namespace

// XPath is either empty, for a completor that offers datatypes at most, or a path that ends in one
// attribute step. Prefixes must already be replaced by namespace URIs, as the text is used as it
// comes.
CyXMLRuntimeCodeCompletorXMLXPathToXPath::CyXMLRuntimeCodeCompletorXMLXPathToXPath(const QString &XPath,
                                                                                   bool AddXMLSchemaDatatypes)
    : _AddXMLSchemaDatatypes(AddXMLSchemaDatatypes), _XMLSchemaDatatypes(New<CyFastStringDictionary>()) {
    const QString annotation = QStringLiteral("Built-in XML Schema datatype.");
    for (const char16_t *name : cXMLSchemaDatatypes)
        _XMLSchemaDatatypes->Insert(QString::fromUtf16(name) + u'|' + annotation);
    if (_XMLSchemaDatatypes->getCount() != cXMLSchemaDatatypeCount)
        CyShouldNeverHappenException();
    if (!XPath.isEmpty()) {
        // The path is turned from one that selects attributes into one that selects the elements
        // carrying them: /a/b/@name becomes /a/b[@name], with name kept in _XPathID. The records
        // made in Complete need the element and the attribute's name. The marker /@ may occur once
        // only, so a test on an attribute has to be written as [@x], which does not contain it.
        const QStringList parts = XPath.split(QStringLiteral("/@"));
        if (parts.size() != 2)
            CyShouldNeverHappenException();
        _XPath = parts.at(0) + QStringLiteral("[@") + parts.at(1) + u']';
        _XPathID = parts.at(1);
    }
    _XPathProcessor = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"));
}

// Offers up to two groups of values: the built-in datatypes, then the names the path finds in
// XMLInputData. The input need not be the edited document, since the completor for file#id
// references passes another file; its path must then start with a slash, because a relative one is
// evaluated from the position of XMLElement.
void CyXMLRuntimeCodeCompletorXMLXPathToXPath::Complete(const Ref<IxXMLNode> &XMLElement,
                                                        const Ref<IxXMLNode> &XMLAttribute,
                                                        const Ref<IyXMLInputData> &XMLInputData,
                                                        Ref<IyXSLTElementDictionary> &XSLTElements) {
    // Set before the first return, so the caller has a dictionary even when nothing is found.
    XSLTElements = NewXPathDictionary();
    const Ref<IyFiletype> filetype = XMLInputData ? XMLInputData->getFiletype() : nullptr;
    const bool schema = filetype && filetype->getID() == TyFiletypeID::idXML &&
                        filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXMLSchema;
    // The datatypes come before the parse and do not depend on it, so they are still offered while
    // the text is not well-formed, as it often is during typing.
    if (_AddXMLSchemaDatatypes) {
        // Schemas and pipelines write the types with their own prefix.
        QString prefix;
        if (schema || (filetype && filetype->getID() == TyFiletypeID::idXML &&
                       filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXProcScript)) {
            // With the namespace bound to xs the prefix becomes xs: and the offer xs:string. An
            // empty answer adds no colon and the offer is string, as it is for other kinds of
            // document.
            prefix = MappingsOfInput(XMLInputData)->getPrefixByNamespaceURI(QString::fromUtf16(cXMLSchemaNamespace));
            if (!prefix.isEmpty())
                prefix += u':';
        }
        for (int32_t i = 0; i < _XMLSchemaDatatypes->getCount(); ++i) {
            const QString entry = _XMLSchemaDatatypes->getValues(i);
            // The entry ENTITIES|Built-in XML Schema datatype. has its bar at index 8: the first 8
            // characters are the name, and the text from index 9 on is the annotation.
            const qsizetype bar = entry.indexOf(u'|');
            AddRuntimeValue(XMLAttribute, prefix + entry.left(bar), entry.mid(bar + 1));
        }
    }
    // The later steps use filetype without testing it again, so both conditions have to hold from
    // here on.
    if (_XPath.isEmpty() || !filetype)
        return;
    const Ref<IyXOMProcessor> xom = _XPathProcessor->OpenXOMProcessor();
    const Ref<IyXOMInputTree> tree = ParseForCompletion(xom, XMLInputData);
    if (!tree)
        return;
    // An absolute path needs just the tree. A relative one, such as ancestor::x/@name, means
    // something only from the edited element, so it gives nothing when that element is not found
    // in the parse.
    const Ref<IyXOMInputTree> context = _XPath.startsWith(u'/') ? tree : ContextOfElement(xom, tree, XMLElement);
    if (!context)
        return;
    const Ref<IyXMLPrefixMappings> mappings = MappingsOfInput(XMLInputData);
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> list = _XPathProcessor->EvaluateFromXOMInputTree(_XPath, context, mappings, err);
    if (!list)
        return;
    // The records take URL and mappings from the parse where it has them, and otherwise from the
    // input.
    const Ref<IyFiletype> parsed = tree->getFiletype();
    const Ref<IyXMLPrefixMappings> parsedMappings = parsed && parsed->getAsXML()
                                                        ? parsed->getAsXML()->getXMLPrefixMappings()
                                                        : mappings;
    for (int32_t i = 0; i < list->getLength(); ++i) {
        // A record is built around a node, so items without one are passed over. The index i also
        // fetches the item's position, so it must keep counting the skipped items.
        const Ref<IyDOMNode> node = list->getItem(i);
        if (!node)
            continue;
        XSLTElements->Insert(New<CyXSLTElement>(_XPathID, node, list->getXMLMoodyPint(i),
                                                parsed ? parsed->getURL() : filetype->getURL(), parsedMappings,
                                                QString()));
    }
    // A schema's components are named in its target namespace, and a
    // reference to one is a QName: with a prefix that the document binds to
    // that namespace (none where it is the default one or there is none).
    QString prefix;
    // Example: with target namespace urn:a bound to the prefix a, the type T is offered as a:T.
    // Where urn:a is the default namespace the test fails, the prefix stays empty and T is offered
    // as it is.
    if (schema)
        if (const Ref<IyXMLFootprint> footprint = filetype->getAsXML())
            if (const Ref<IyXMLFootprintAsXMLSchema> asSchema = footprint->getAsXMLSchema())
                if (const QString target = asSchema->getTargetNamespaceURI();
                    !target.isEmpty() && mappings->getNamespaceURIByPrefix(QString()) != target) {
                    prefix = mappings->getPrefixByNamespaceURI(target);
                    if (!prefix.isEmpty())
                        prefix += u':';
                }
    if (prefix.isEmpty()) {
        AddRuntimeXSLTElements(XMLAttribute, XSLTElements);
        return;
    }
    // The prefix goes into the offered values only; the records in XSLTElements keep the names
    // they were found under.
    for (int32_t i = 0; i < XSLTElements->getCount(); ++i) {
        const Ref<IyXSLTElement> record = XSLTElements->getItems(i);
        const QString name = record->getName();
        // A name that already has a prefix or starts with a brace is complete: b:T stays b:T and
        // does not become a:b:T.
        AddRuntimeValue(XMLAttribute, name.contains(u':') || name.startsWith(u'{') ? name : prefix + name,
                        record->getAnnotation());
    }
}

CyXMLRuntimeCodeCompletorXSLTWithParamName::CyXMLRuntimeCodeCompletorXSLTWithParamName(const QString &XPath,
                                                                                       const QString &XPath2)
    : _XPath(XPath), _XPath2(XPath2), _XPathProcessor(New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))) {}

// Works in two steps: _XPath2 finds the one name that is wanted, then _XPath, with %s replaced by
// that name, selects the values to offer. The replacement is made in a copy, because the member
// must keep its %s for the next call. Prefixes were expanded at registration, before the name goes
// in, so a name like p:main is left as the user wrote it.
void CyXMLRuntimeCodeCompletorXSLTWithParamName::Complete(const Ref<IxXMLNode> &XMLElement,
                                                          const Ref<IxXMLNode> &XMLAttribute,
                                                          const Ref<IyXMLInputData> &XMLInputData,
                                                          Ref<IyXSLTElementDictionary> &XSLTElements) {
    XSLTElements = NewXPathDictionary();
    const Ref<IyXOMProcessor> xom = _XPathProcessor->OpenXOMProcessor();
    const Ref<IyXOMInputTree> tree = ParseForCompletion(xom, XMLInputData);
    if (!tree)
        return;
    const Ref<IyXOMInputTree> context = ContextOfElement(xom, tree, XMLElement);
    if (!context)
        return;
    const Ref<IyXMLPrefixMappings> mappings = MappingsOfInput(XMLInputData);
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> names = _XPathProcessor->EvaluateFromXOMInputTree(_XPath2, context, mappings, err);
    // Without exactly one name there is nothing definite to fill in, for example while the
    // template's name attribute is still missing.
    if (!names || names->getLength() != 1)
        return;
    // The name goes in as a string literal: a quote in it is a character of
    // the name, not the end of the selection's text.
    const QString selection = QString(_XPath).replace(QStringLiteral("%s"), XPathStringLiteral(NodeValueOf(names, 0)));
    const Ref<IXMLDOMXPathList> params = _XPathProcessor->EvaluateFromXOMInputTree(selection, context, mappings, err);
    if (!params)
        return;
    for (int32_t i = 0; i < params->getLength(); ++i)
        AddRuntimeValue(XMLAttribute, NodeValueOf(params, i), QString());
}

CyXMLRuntimeCodeCompletorXProcPipePort::CyXMLRuntimeCodeCompletorXProcPipePort()
    : _XPathProcessor(New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))) {}

// Finds the step that the step attribute beside the edited one names, and offers the ports listed
// for that kind of step. XSLTElements stays empty.
void CyXMLRuntimeCodeCompletorXProcPipePort::Complete(const Ref<IxXMLNode> &XMLElement,
                                                      const Ref<IxXMLNode> &XMLAttribute,
                                                      const Ref<IyXMLInputData> &XMLInputData,
                                                      Ref<IyXSLTElementDictionary> &XSLTElements) {
    XSLTElements = NewXPathDictionary();
    const Ref<IxXMLAttributes> attributes = XMLElement ? XMLElement->getAttributes() : nullptr;
    int32_t where = 0;
    // Tested first because it is cheap: without a step attribute there is nothing to look up, and
    // the document is not parsed.
    if (!attributes || !XMLInputData || !attributes->Find(QStringLiteral("step"), where))
        return;
    const Ref<IyXOMProcessor> xom = _XPathProcessor->OpenXOMProcessor();
    const Ref<IyXOMInputTree> tree = ParseForCompletion(xom, XMLInputData);
    const Ref<IyXOMInputTree> context = tree ? ContextOfElement(xom, tree, XMLElement) : nullptr;
    if (!context)
        return;
    // The step's name is compared as the parse reads it from the attribute,
    // never pasted into the expression: any quote or reference in it is a
    // character of the name.
    const QString selection =
        QStringLiteral("for $step in @step return //Q{%1}*[@name = $step]").arg(QString::fromUtf16(cNamespaceXProc));
    // The selection binds @step to a variable before the search, since inside the predicate @step
    // would be read from each candidate and not from the edited element.
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> steps = _XPathProcessor->EvaluateFromXOMInputTree(selection, context,
                                                                                  MappingsOfInput(XMLInputData), err);
    // A name that no step has, or that two steps share, does not settle which ports apply, so
    // nothing is offered.
    if (!steps || steps->getLength() != 1 || !steps->getItem(0))
        return;
    // The ports depend on the local name of the step's element: for a p:load named l1 the table is
    // asked for load. A step without an entry gives null, and the loop does not run.
    const Ref<IyFastStringDictionary> ports = XProc30Ports()->Find(steps->getItem(0)->getBaseName());
    for (int32_t i = 0; ports && i < ports->getCount(); ++i)
        AddRuntimeValue(XMLAttribute, ports->getValues(i), QString());
}
