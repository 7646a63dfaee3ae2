/*
 * Finds the link at a line and column of an editor and gives back two locations: the text that
 * acts as the link (Source) and where it leads (Target). The private Detect picks a detector by
 * file type; that one locates the name or value at the position through the XML parser, then
 * searches a schema, the completion candidates or the XSLT declarations for its definition. When
 * it finds nothing, DetectHyperlink tries URLs and file names. Two entry points wrap this, one for
 * following a link and one for merely checking; the check may answer before any schema is opened.
 */
#include "Windows/EditorServices/EditorHyperlinkDetector_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Syntax/XMLLineColoring_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLRuntimeCodeCompletors_y.h"
#include "Windows/EditorServices/EditorXPath31Expert_y.h"
#include "Windows/EditorServices/SchemaExpert_y.h"
#include "XML/ClarkName_y.h"
#include "XML/Filetype_y.h"
#include "XML/QualifiedName_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"
#include "XPath31/XPath31Tokens_y.h"

#include <algorithm>
#include <vector>

namespace {
constexpr char16_t cNamespaceXML[] = u"http://www.w3.org/XML/1998/namespace";

// The file type record's URL wins over the editor's own whenever a record exists. Source locations
// are built on this URL, and a schema that refers to itself is opened through it, so both name the
// same document.
Ref<IyURL> DocumentURL(TxEditor *Editor) {
    const Ref<IyFiletype> filetype = Editor->getFiletypeRecord();
    return filetype ? filetype->getURL() : Editor->getURL();
}

// Takes the line before the column, while the parser calls in this file take the column first.
// Targets pass -1 for the end, meaning a point and not a range; a target that names just a
// document passes -1 four times.
Ref<IyEditorHyperlinkLocation> Location(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos, int32_t Line2,
                                        int32_t Linepos2) {
    return New<CyEditorHyperlinkLocation>(URL, Line, Linepos, Line2, Linepos2);
}

bool IsXML(TxEditor *Editor) {
    const Ref<IyFiletype> filetype = Editor->getFiletypeRecord();
    return filetype && filetype->getID() == TyFiletypeID::idXML;
}

// How far before a position the '<' of a tag holding it is looked for on a
// long line.
constexpr int32_t cTagReach = 4096;

// Gives a reader set to the position, with a new parser when the editor has none. Callers go
// through MayBeInTag first, which uses the same reach, so on a long line the tag's start is known
// to lie after the restart point asked for here.
Ref<CyXMLUAEditorFront> Front(TxEditor *Editor, int32_t Line, int32_t Linepos, int32_t LongLine) {
    Ref<IxXMLParser> parser = Editor->getXMLParser();
    if (!parser)
        parser = New<TxXMLParser>();
    const Ref<IxTextItems> items = Editor->getTextItems();
    const Ref<CyXMLUAEditorFront> front = New<CyXMLUAEditorFront>(parser, items, Linepos, Line);
    // On a line longer than LongLine the node at the position is looked for
    // from the colouring's restart point before its tag, not from the line's
    // head.
    if (Line >= 1 && Line <= items->getCount() && items->getItems(Line)->TextUTF16.Count > LongLine)
        if (auto *coloring = dynamic_cast<CyXMLLineColoring *>(Editor->getLineColoring().get())) {
            // The three results belong together: they come from one RestartPoint call and go on
            // unchanged to setLineStart. Column 10001 asks for a restart at or before offset 10001
            // - 1 - 4096 = 5904; a column below 4098 asks for 0. A restart at 0 is the line's
            // head, where reading starts anyway, so nothing is set then.
            int32_t at = 0;
            Int64 g = 0, s = 0;
            if (coloring->RestartPoint(Line, Line == items->getCount(), std::max(0, Linepos - 1 - cTagReach), at, g,
                                       s) &&
                at > 0)
                front->setLineStart(at, g, s);
        }
    return front;
}

// A name with more than one colon is no qualified name: it names nothing.
bool IsLooseQName(const QString &Name) { return Name.count(u':') <= 1; }

QString LocalName(const QString &QName) {
    QString prefix, local;
    SplitQualifiedNameLoose(QName, prefix, local);
    return local;
}

// Strict order, line first and column second. Equal positions give false both ways, which lets
// GetElement include the head of a name and leave out its tail.
bool Before(int32_t L1, int32_t C1, int32_t L2, int32_t C2) { return L1 < L2 || (L1 == L2 && C1 < C2); }

// The value's range on its first line.
Ref<IyEditorHyperlinkLocation> ValueSource(TxEditor *Editor, const Ref<IxXMLNode> &Attribute) {
    // On an attribute, the close tag part of the hit type stands for the value, as the open tag
    // part stands for the name on an element. A value that runs over several lines is cut at the
    // end of its first: starting at column 12 of a line of 40 units, it gives columns 12 to 41,
    // the end being one past the last unit.
    const TPoint head = Attribute->getIDHead(TxXMLNodeHitType::hitStructureCloseTag);
    const TPoint tail = Attribute->getIDTail(TxXMLNodeHitType::hitStructureCloseTag);
    int32_t tailColumn = tail.X;
    if (tail.Y != head.Y)
        tailColumn = int32_t(Editor->getTextItems()->getItems(head.Y)->TextUTF16.Count) + 1;
    return Location(DocumentURL(Editor), head.Y, head.X, head.Y, tailColumn);
}

// The text resolved against the document; false for a blank text or one
// that is no URL (no link, never a failure).
bool MergedURL(const Ref<IyXMLFootprint> &Footprint, const QString &Text, Ref<IyURL> &URL) {
    // Cleared first, so that a caller never keeps a URL from an earlier attempt. Footprint is used
    // without a test and must not be null.
    URL = nullptr;
    if (Text.trimmed().isEmpty())
        return false;
    try {
        URL = CyURL::TryNew(Footprint->MergeURLLoose(Text));
    } catch (const std::exception &) {
        // A text that does not merge into a URL leads nowhere.
        URL = nullptr;
    }
    return bool(URL);
}

// False when the column cannot lie in a start tag or instruction of a line
// longer than LongLine: the parser reads such a line from its head up to the
// column, seconds on a line of megabytes, and the check runs at each key.
// So the tag is looked for only within reach before the column: its '<'
// with no '>' after it outside quotation marks. A name or value farther
// from its '<' is no link there.
bool MayBeInTag(TxEditor *Editor, int32_t Line, int32_t Linepos, int32_t LongLine) {
    const Ref<IxTextItems> items = Editor->getTextItems();
    // A line outside the text, or one short enough, is left to the parser: true means only that
    // the position is worth reading, not that a tag is there.
    if (Line < 1 || Line > items->getCount())
        return true;
    const TyTextUTF16 &text = items->getItems(Line)->TextUTF16;
    if (text.Count <= LongLine)
        return true;
    // The window ends just before the column, so the character at the column takes no part. Column
    // 10001 gives the 4096 units at offsets 5904 to 9999; a column past the end of the line is
    // held to its length.
    const int32_t to = std::clamp(Linepos - 1, 0, text.Count);
    const int32_t from = std::max(0, to - cTagReach);
    std::vector<char16_t> units(size_t(to - from));
    text.CopyUnits(units.data(), from, to - from);
    // Searching backwards finds the nearest '<'. The base of a reverse iterator points one unit
    // further on, so it is the first unit after the '<', or the end when the '<' is the last unit
    // of the window; that case must be tested before the unit is read.
    const auto open = std::find(units.rbegin(), units.rend(), u'<');
    // A close tag holds no name or value that links.
    if (open == units.rend() || (open.base() != units.end() && *open.base() == u'/'))
        return false;
    // Holds the mark that opened the current value, 0 outside one. Just the same mark closes it,
    // so an apostrophe between quotation marks changes nothing. With <a t="x>y" b=" before the
    // column the '>' is inside a value and the answer is true; with <a t="x">text the tag has
    // ended and it is false.
    char16_t quote = 0;
    for (auto i = open.base(); i != units.end(); ++i) {
        if (quote != 0) {
            if (*i == quote)
                quote = 0;
        } else if (*i == u'"' || *i == u'\'') {
            quote = *i;
        } else if (*i == u'>') {
            return false;
        }
    }
    return true;
}

// The end column is not included: a location from 10 to 15 covers columns 10 to 14. A null
// location covers nothing, and neither does one that spans several lines.
bool Covers(const Ref<IyLocation> &Location, int32_t Line, int32_t Linepos) {
    return Location && Location->getLine() == Line && Location->getLine2() == Line &&
           Location->getLinepos() <= Linepos && Linepos < Location->getLinepos2();
}
} // namespace

// The XSLT expert factory may be empty; the XPath lookup then creates a CyXSLTExpert itself.
// LongLine is the length above which a line is read from near the tag and not from its head.
CyEditorHyperlinkDetector::CyEditorHyperlinkDetector(TyXSLTExpertFactory XSLTExpert, int32_t LongLine)
    : _EditorHyperlinkDetectorInText(New<CyEditorHyperlinkDetectorInText>()), _XSLTExpert(std::move(XSLTExpert)),
      _LongLine(LongLine) {}

// The way in for following a link. On false both locations are null, after an exception as well as
// after a search without result, so callers need not tell the two apart.
bool CyEditorHyperlinkDetector::Detect(TxEditor *Editor, int32_t Line, int32_t Linepos, TySource &Source,
                                       TyTarget &Target) {
    try {
        return Detect(Editor, Line, Linepos, false, Source, Target);
    } catch (const std::exception &E) {
        // A link was asked for and its document cannot be read: say why.
        Source = Target = nullptr;
        ShowMessageText(GetExceptionMessage(E), TyMessageKind::mkWarning);
        return false;
    }
}

// True means that the position looks like a link, not that its target exists: the schema detectors
// return before they open the schema. An element name can therefore be shown as a link here while
// Detect on the same position finds nothing. The target is dropped where a detector did work one
// out.
bool CyEditorHyperlinkDetector::DetectCheckOnly(TxEditor *Editor, int32_t Line, int32_t Linepos, TySource &Source) {
    TyTarget target;
    try {
        return Detect(Editor, Line, Linepos, true, Source, target);
    } catch (const std::exception &) {
        // The check runs on mouse moves and paints: a text it cannot read
        // is no link there.
        Source = nullptr;
        return false;
    }
}

// Chooses one detector by file type, then by namespace, then by the kind of schema that defines
// the document. Types without a detector, XProc among them, go straight to the general search at
// the end. An exception thrown by a detector leaves this method at once, so the general search is
// skipped in that case.
bool CyEditorHyperlinkDetector::Detect(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly,
                                       TySource &Source, TyTarget &Target) {
    Source = Target = nullptr;
    bool found = false;
    if (const Ref<IyFiletype> filetype = Editor->getFiletypeRecord()) {
        if (filetype->getID() == TyFiletypeID::idDTD) {
            found = DetectDTD2DTD__NOT_SUPPORTED__(Editor, Line, Linepos, CheckOnly, Source, Target);
        } else if (filetype->getID() == TyFiletypeID::idXML) {
            switch (filetype->getIDNamespace()) {
            case TyFiletypeIDNamespace::idnXMLFile:
                switch (filetype->getIDSchema()) {
                case TyFiletypeIDSchema::idsXMLFileDefinedByExternalDTD:
                    found = DetectXMLFile2DTD(Editor, Line, Linepos, CheckOnly, Source, Target);
                    break;
                case TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNGSchemas:
                    found = DetectXMLFile2RelaxNGSchema__WITHOUT_NAMESPACES__(Editor, Line, Linepos, CheckOnly, Source,
                                                                              Target);
                    break;
                case TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas:
                    found = DetectXMLFile2XMLSchema(Editor, Line, Linepos, CheckOnly, Source, Target);
                    break;
                default:
                    break;
                }
                break;
            case TyFiletypeIDNamespace::idnRelaxNGSchema:
                found = DetectRelaxNGSchema2RelaxNGSchema__WITHOUT_NAMESPACES__(Editor, Line, Linepos, CheckOnly,
                                                                                Source, Target);
                break;
            case TyFiletypeIDNamespace::idnSchematronSchema:
                found = DetectSchematronSchema2SchematronSchema(Editor, Line, Linepos, CheckOnly, Source, Target);
                break;
            case TyFiletypeIDNamespace::idnXMLSchema:
                found = DetectXMLSchema2XMLSchema(Editor, Line, Linepos, CheckOnly, Source, Target);
                break;
            case TyFiletypeIDNamespace::idnXSLTStylesheet:
                found = DetectXSLTStylesheet2XSLTStylesheet(Editor, Line, Linepos, CheckOnly, Source, Target);
                break;
            case TyFiletypeIDNamespace::idnXProcScript:
                break;
            }
        }
    }
    if (found)
        return true;
    // A detector that failed may have set Source already, since the position is found before the
    // target is looked up. Without this reset the general search could fail and leave that range
    // behind.
    Source = Target = nullptr;
    return DetectHyperlink(Editor, Line, Linepos, CheckOnly, Source, Target);
}

// ---------------------------------------------------------------------------
// Names

Ref<IyXMLPrefixMappings> CyEditorHyperlinkDetector::GetXMLPrefixMappings(TxEditor *Editor) {
    // Works on a clone because the binding of "xml" is added below, and the footprint's own
    // mappings must not gain it. The result is never null: without a footprint it holds that one
    // binding. The mappings belong to the document, so a prefix resolves alike wherever the name
    // stands.
    Ref<IyXMLPrefixMappings> mappings;
    if (const Ref<IyXMLFootprint> footprint = EditorXMLFootprint(Editor))
        if (const Ref<IyXMLPrefixMappings> root = footprint->getXMLPrefixMappings())
            mappings = root->Clone();
    if (!mappings)
        mappings = New<CyXMLPrefixMappings>();
    mappings->setNamespaceURIByPrefix(QStringLiteral("xml"), QString::fromUtf16(cNamespaceXML));
    return mappings;
}

// Builds the expanded form in which names can be compared whatever their prefix: with p bound to
// N, p:item becomes {N}item. A name without a prefix takes the namespace of the empty prefix.
// Where the namespace comes back empty the result is the bare local name, so the prefix itself is
// lost.
QString CyEditorHyperlinkDetector::GetUNameFromQName(TxEditor *Editor, const QString &QName) {
    QString prefix, local;
    SplitQualifiedNameLoose(QName, prefix, local);
    const QString ns = GetXMLPrefixMappings(Editor)->getNamespaceURIByPrefix(prefix);
    return ns.isEmpty() ? local : u'{' + ns + u'}' + local;
}

QString CyEditorHyperlinkDetector::GetUNameFromQNameNoNamespace(TxEditor *, const QString &QName) {
    return LocalName(QName);
}

// ---------------------------------------------------------------------------
// Position queries

bool CyEditorHyperlinkDetector::GetElement(TxEditor *Editor, int32_t Line, int32_t Linepos, TySource &Source,
                                           Ref<IxXMLNode> &Element) {
    // Element stays null unless all tests pass, but callers must go by the result. The cheap test
    // on the line's text comes before the parser is started, because this runs on mouse moves too.
    Element = nullptr;
    if (!IsXML(Editor) || !MayBeInTag(Editor, Line, Linepos, _LongLine))
        return false;
    Ref<IxXMLNode> current, attribute;
    Front(Editor, Line, Linepos, _LongLine)->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, current);
    if (!current || current->Analyse(Linepos, Line, attribute) != TxXMLPart::xmlOpenTagName)
        return false;
    // The range is tested again with the end left out, so that the column just after the name is
    // no link. A name with head 2 and tail 5 links at columns 2, 3 and 4.
    const TPoint head = current->getIDHead(TxXMLNodeHitType::hitStructureOpenTag);
    const TPoint tail = current->getIDTail(TxXMLNodeHitType::hitStructureOpenTag);
    if (Before(Line, Linepos, head.Y, head.X) || !Before(Line, Linepos, tail.Y, tail.X))
        return false;
    if (!IsLooseQName(current->getName()))
        return false;
    Source = Location(DocumentURL(Editor), head.Y, head.X, tail.Y, tail.X);
    Element = current;
    return true;
}

bool CyEditorHyperlinkDetector::GetElementAttribute(TxEditor *Editor, int32_t Line, int32_t Linepos, TySource &Source,
                                                    Ref<IxXMLNode> &Element, Ref<IxXMLNode> &Attribute) {
    // The counterpart of GetElement for attribute values: the same gate and the same reader, but
    // the position must lie in a value. Both the element's and the attribute's name must have at
    // most one colon; a:b:c ends the search.
    Element = Attribute = nullptr;
    if (!IsXML(Editor) || !MayBeInTag(Editor, Line, Linepos, _LongLine))
        return false;
    Ref<IxXMLNode> current, attribute;
    Front(Editor, Line, Linepos, _LongLine)->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, current);
    if (!current || current->Analyse(Linepos, Line, attribute) != TxXMLPart::xmlOpenAttributeValue || !attribute)
        return false;
    if (!IsLooseQName(current->getName()) || !IsLooseQName(attribute->getName()))
        return false;
    Source = ValueSource(Editor, attribute);
    Element = current;
    Attribute = attribute;
    return true;
}

bool CyEditorHyperlinkDetector::GetRootParentElementAttribute(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                              TySource &Source, Ref<IxXMLNode> &Root,
                                                              Ref<IxXMLNode> &Parent, Ref<IxXMLNode> &Element,
                                                              Ref<IxXMLNode> &Attribute) {
    // Gives the same answer as GetElementAttribute plus the root and the parent, at the price of
    // reading the ancestors. Detectors that decide by the element and attribute alone use the
    // cheaper one.
    Root = Parent = Element = Attribute = nullptr;
    if (!IsXML(Editor) || !MayBeInTag(Editor, Line, Linepos, _LongLine))
        return false;
    Ref<IxXMLNode> root, current, attribute;
    const Ref<CyXMLUAEditorFront> front = Front(Editor, Line, Linepos, _LongLine);
    // The ancestors are read back to the document's root: only for a caret
    // in an attribute value, which the node at the caret tells alone (the
    // idle pass asks this after every key, on any line of any document).
    front->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, current);
    if (!current || current->Analyse(Linepos, Line, attribute) != TxXMLPart::xmlOpenAttributeValue || !attribute)
        return false;
    // The nodes of the first read are dropped, since the second read makes its own current node,
    // the one whose parent is asked for below. The attribute has to be taken again from that node,
    // so the position is analysed a second time.
    current = attribute = nullptr;
    front->GetAxisAncestorsWithCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, root, current);
    if (!root || !current)
        return false;
    if (current->Analyse(Linepos, Line, attribute) != TxXMLPart::xmlOpenAttributeValue || !attribute)
        return false;
    if (!IsLooseQName(current->getName()) || !IsLooseQName(attribute->getName()))
        return false;
    Source = ValueSource(Editor, attribute);
    Root = root;
    // May be null for an element that has none; callers test it before they ask for its name.
    Parent = current->getParent();
    Element = current;
    Attribute = attribute;
    return true;
}

// ---------------------------------------------------------------------------
// Documents to their schemas

template <class TExpert>
bool CyEditorHyperlinkDetector::DetectXMLFile2Schema(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly,
                                                     bool UName, const QString &SchemaURL, TySource &Source,
                                                     TyTarget &Target) {
    Ref<IxXMLNode> element;
    if (!GetElement(Editor, Line, Linepos, Source, element))
        return false;
    // The key has to have the form under which the expert files its elements: with the namespace
    // for XML Schema, the local name alone for DTD and RELAX NG. UName carries that choice.
    const QString name = UName ? GetUNameFromQName(Editor, element->getName()) : LocalName(element->getName());
    if (CheckOnly)
        return true;
    // From here on the work is for following a link. The footprint is needed again, now as the
    // base against which the schema's URL is resolved; a blank or unusable URL ends the search
    // without an error.
    const Ref<IyXMLFootprint> footprint = EditorXMLFootprint(Editor);
    Ref<IyURL> schema;
    if (!footprint || !MergedURL(footprint, SchemaURL, schema))
        return false;
    // The sets start empty and are filled by the expert while it parses, so Find must come after
    // Parse. They live for this one call: each link followed reads the schema anew.
    const TySchemaExpertSets sets = TySchemaExpertSets::CreateEmpty();
    New<TExpert>(sets, QString())->Parse(OpenSchemaWithoutNetwork(schema->getToStr()));
    QString url;
    int32_t line = -1, linepos = -1;
    if (!sets.Elements->Find(name, url, line, linepos))
        return false;
    // The URL is that of the entry found, not of the schema opened above, so the target may lie in
    // another document than the one the XML names.
    Target = Location(New<CyURL>(url), line, linepos, -1, -1);
    return true;
}

bool CyEditorHyperlinkDetector::DetectXMLFile2DTD(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly,
                                                  TySource &Source, TyTarget &Target) {
    // The schema's address comes from the doctype's system identifier, and names are compared
    // without their namespace. Without a footprint there is no address and so no link.
    const Ref<IyXMLFootprint> footprint = EditorXMLFootprint(Editor);
    return footprint && DetectXMLFile2Schema<CyDTDSchemaExpert>(Editor, Line, Linepos, CheckOnly, false,
                                                                footprint->getDoctypeSystemID(), Source, Target);
}

bool CyEditorHyperlinkDetector::DetectXMLFile2RelaxNGSchema__WITHOUT_NAMESPACES__(TxEditor *Editor, int32_t Line,
                                                                                  int32_t Linepos, bool CheckOnly,
                                                                                  TySource &Source, TyTarget &Target) {
    const Ref<IyXMLFootprint> footprint = EditorXMLFootprint(Editor);
    return footprint &&
           DetectXMLFile2Schema<CyRelaxNGSchemaExpert__WITHOUT_NAMESPACES__>(
               Editor, Line, Linepos, CheckOnly, false, footprint->getRootElementSchemaURL(), Source, Target);
}

bool CyEditorHyperlinkDetector::DetectXMLFile2XMLSchema(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly,
                                                        TySource &Source, TyTarget &Target) {
    // Passes true for UName: p:item with p bound to N is searched as {N}item, so elements of equal
    // local name in different namespaces stay apart.
    const Ref<IyXMLFootprint> footprint = EditorXMLFootprint(Editor);
    return footprint && DetectXMLFile2Schema<CyXMLSchemaExpert>(Editor, Line, Linepos, CheckOnly, true,
                                                                footprint->getRootElementSchemaURL(), Source, Target);
}

// Finds nothing for any position, after which Detect goes on to the general search; a URL written
// out in a DTD is thus still a link.
bool CyEditorHyperlinkDetector::DetectDTD2DTD__NOT_SUPPORTED__(TxEditor *, int32_t, int32_t, bool, TySource &,
                                                               TyTarget &) {
    return false;
}

// ---------------------------------------------------------------------------
// Schemas to themselves

bool CyEditorHyperlinkDetector::DetectRelaxNGSchema2RelaxNGSchema__WITHOUT_NAMESPACES__(TxEditor *Editor, int32_t Line,
                                                                                        int32_t Linepos, bool CheckOnly,
                                                                                        TySource &Source,
                                                                                        TyTarget &Target) {
    Ref<IxXMLNode> element, attribute;
    if (!GetElementAttribute(Editor, Line, Linepos, Source, element, attribute))
        return false;
    // The element may have any prefix, as its local name alone is compared, but the attribute must
    // be called exactly "name": with a prefix it does not match.
    if (LocalName(element->getName()) != u"ref" || attribute->getName() != u"name")
        return false;
    if (CheckOnly)
        return true;
    // The document is its own schema here, so it is opened by its own URL and the value is looked
    // up among the definitions as it stands, with no namespace added.
    const TySchemaExpertSets sets = TySchemaExpertSets::CreateEmpty();
    New<CyRelaxNGSchemaExpert__WITHOUT_NAMESPACES__>(sets, QString())
        ->Parse(OpenSchemaWithoutNetwork(DocumentURL(Editor)->getToStr()));
    QString url;
    int32_t line = -1, linepos = -1;
    if (!sets.Defines->Find(attribute->getValue(), url, line, linepos))
        return false;
    Target = Location(New<CyURL>(url), line, linepos, -1, -1);
    return true;
}

bool CyEditorHyperlinkDetector::DetectXMLSchema2XMLSchema(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                          bool CheckOnly, TySource &Source, TyTarget &Target) {
    Ref<IxXMLNode> root, parent, element, attribute;
    if (!GetRootParentElementAttribute(Editor, Line, Linepos, Source, root, parent, element, attribute))
        return false;
    // Names are compared in expanded form, so the schema may use whichever prefix it likes. With
    // the braces included, cutting off the length of xs leaves the local name. A parent that is
    // missing or of another namespace gives an empty parentLocal, and then no rule that asks for a
    // parent matches.
    const QString xs = u'{' + QString::fromUtf16(cNamespaceXMLSchema) + u'}';
    const QString e = GetUNameFromQName(Editor, element->getName());
    const QString p = parent ? GetUNameFromQName(Editor, parent->getName()) : QString();
    const QString a = LocalName(attribute->getName());
    if (!e.startsWith(xs))
        return false;
    const QString local = e.mid(xs.size()), parentLocal = p.startsWith(xs) ? p.mid(xs.size()) : QString();

    // The sets searched, in order, by element, attribute and parent.
    using TyPick = Ref<IySchemaExpertLocations> TySchemaExpertSets::*;
    // Pointers to members, because the sets do not exist yet: the choice is made from the names
    // alone and answers a check without parsing. Extension and restriction depend on the parent
    // too, so the same "base" value leads to complex types under complexContent and to simple
    // types under simpleContent or simpleType, as listed for each.
    std::vector<TyPick> picks;
    if (local == u"attribute" && a == u"ref")
        picks = {&TySchemaExpertSets::Attributes};
    else if (local == u"attribute" && a == u"type")
        picks = {&TySchemaExpertSets::SimpleTypes};
    else if (local == u"attributeGroup" && a == u"ref")
        picks = {&TySchemaExpertSets::AttributeGroups};
    else if (local == u"element" && (a == u"ref" || a == u"substitutionGroup"))
        picks = {&TySchemaExpertSets::Elements};
    else if (local == u"element" && a == u"type")
        picks = {&TySchemaExpertSets::ComplexTypes, &TySchemaExpertSets::SimpleTypes};
    else if (local == u"extension" && a == u"base" && parentLocal == u"complexContent")
        picks = {&TySchemaExpertSets::ComplexTypes};
    else if (local == u"extension" && a == u"base" && parentLocal == u"simpleContent")
        picks = {&TySchemaExpertSets::SimpleTypes};
    else if (local == u"group" && a == u"ref")
        picks = {&TySchemaExpertSets::Groups};
    else if (local == u"keyref" && a == u"refer")
        picks = {&TySchemaExpertSets::Keys};
    else if (local == u"list" && a == u"itemType")
        picks = {&TySchemaExpertSets::SimpleTypes};
    else if (local == u"restriction" && a == u"base" && parentLocal == u"complexContent")
        picks = {&TySchemaExpertSets::ComplexTypes};
    else if (local == u"restriction" && a == u"base" && parentLocal == u"simpleType")
        picks = {&TySchemaExpertSets::SimpleTypes};
    else if (local == u"union" && a == u"memberTypes")
        picks = {&TySchemaExpertSets::SimpleTypes};
    if (picks.empty())
        return false;
    if (CheckOnly)
        return true;

    // A reference without a prefix takes the namespace of the empty prefix, if the document binds
    // one. The result must equal the name under which the expert filed the declaration.
    const QString value = GetUNameFromQName(Editor, attribute->getValue());
    const TySchemaExpertSets sets = TySchemaExpertSets::CreateEmpty();
    New<CyXMLSchemaExpert>(sets, QString())->Parse(OpenSchemaWithoutNetwork(DocumentURL(Editor)->getToStr()));
    // The first set that knows the name wins. For the type of an element this means complex types
    // before simple ones; the other cases have a single set.
    for (const TyPick pick : picks) {
        QString url;
        int32_t line = -1, linepos = -1;
        if ((sets.*pick)->Find(value, url, line, linepos)) {
            Target = Location(New<CyURL>(url), line, linepos, -1, -1);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Schematron and XSLT names

bool CyEditorHyperlinkDetector::DetectRuntime(TxEditor *Editor, const Ref<IxXMLNode> &Element,
                                              const Ref<IxXMLNode> &Attribute, TySource &, TyTarget &Target) {
    // Uses code completion as the source of definitions: what could be completed in this attribute
    // is also what its value can refer to. No completor, or none with candidates, means no link.
    Ref<IyXSLTElementDictionary> candidates;
    QPoint offset;
    if (!XMLRuntimeCodeCompletors()->Complete(Editor, Element, Attribute, candidates, offset) || !candidates)
        return false;
    // Both sides are expanded with the same mappings, so a value and a declaration match even when
    // they use different prefixes for one namespace. The first match is taken.
    const QString value = GetUNameFromQName(Editor, Attribute->getValue());
    for (int32_t i = 0; i < candidates->getCount(); ++i) {
        const Ref<IyXSLTElement> candidate = candidates->getItems(i);
        if (GetUNameFromQName(Editor, candidate->getName()) != value)
            continue;
        // The column is the candidate's less one, so 12 becomes 11. The XPath lookup shifts the
        // columns of its declarations in the same way; change the two together.
        Target = Location(candidate->getURL(), candidate->getLine(), candidate->getLinepos() - 1, -1, -1);
        return true;
    }
    return false;
}

bool CyEditorHyperlinkDetector::DetectSchematronSchema2SchematronSchema(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                                        bool CheckOnly, TySource &Source,
                                                                        TyTarget &Target) {
    return DetectSchematronSchema2SchematronSchemaRuntime(Editor, Line, Linepos, CheckOnly, Source, Target);
}

bool CyEditorHyperlinkDetector::DetectSchematronSchema2SchematronSchemaRuntime(TxEditor *Editor, int32_t Line,
                                                                               int32_t Linepos, bool, TySource &Source,
                                                                               TyTarget &Target) {
    // Ignores the check flag and does the full lookup in both cases, so a Schematron reference is
    // shown as a link just when its target is found.
    Ref<IxXMLNode> root, parent, element, attribute;
    return GetRootParentElementAttribute(Editor, Line, Linepos, Source, root, parent, element, attribute) &&
           DetectRuntime(Editor, element, attribute, Source, Target);
}

bool CyEditorHyperlinkDetector::DetectXSLTStylesheet2XSLTStylesheet(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                                    bool CheckOnly, TySource &Source,
                                                                    TyTarget &Target) {
    // The value as a whole is tried first, as the name of something declared; failing that, it is
    // read as XPath and the token at the column counts. The second detector sets Source anew, so
    // what the first left in it does no harm.
    return DetectXSLTStylesheet2XSLTStylesheetRuntime(Editor, Line, Linepos, CheckOnly, Source, Target) ||
           DetectXSLTStylesheet2XSLTStylesheetXPath31(Editor, Line, Linepos, CheckOnly, Source, Target);
}

bool CyEditorHyperlinkDetector::DetectXSLTStylesheet2XSLTStylesheetRuntime(TxEditor *Editor, int32_t Line,
                                                                           int32_t Linepos, bool, TySource &Source,
                                                                           TyTarget &Target) {
    Ref<IxXMLNode> element, attribute;
    return GetElementAttribute(Editor, Line, Linepos, Source, element, attribute) &&
           DetectRuntime(Editor, element, attribute, Source, Target);
}

bool CyEditorHyperlinkDetector::DetectXSLTStylesheet2XSLTStylesheetXPath31(TxEditor *Editor, int32_t Line,
                                                                           int32_t Linepos, bool, TySource &Source,
                                                                           TyTarget &Target) {
    Ref<IxXMLNode> element, attribute;
    // Serves as a gate: the XPath expert is not created unless the position lies in an attribute
    // value.
    if (!GetElementAttribute(Editor, Line, Linepos, Source, element, attribute))
        return false;
    Ref<IxXMLNode> root;
    TyXPath31ParserRule rule = TyXPath31ParserRule::xprERROR;
    TyXPath31Step step;
    Ref<IyLocation> token;
    if (!New<CyEditorXPath31Expert>()->GetXPath31Information(Editor, Line, Linepos, root, element, attribute, rule,
                                                             step, token))
        return false;
    // Narrows the link from the whole value to the one token at the position, so that each name in
    // an expression is a link of its own.
    Source = Location(DocumentURL(Editor), token->getLine(), token->getLinepos(), token->getLine2(),
                      token->getLinepos2());
    // Two kinds of name lead somewhere: this token is searched among the variables, X_EQName_ALT_3
    // among the functions. Other tokens end the search here.
    const bool variable = step.XPath31Token == TyXPath31Token::X_EQName_ALT_1;
    if (!variable && step.XPath31Token != TyXPath31Token::X_EQName_ALT_3)
        return false;

    // These are the footprint's own mappings, not a copy as in GetXMLPrefixMappings, so nothing
    // may be added to them here. An empty set takes their place when there are none.
    Ref<IyXMLPrefixMappings> mappings;
    if (const Ref<IyXMLFootprint> footprint = EditorXMLFootprint(Editor))
        mappings = footprint->getXMLPrefixMappings();
    if (!mappings)
        mappings = New<CyXMLPrefixMappings>();
    const QString clark = ToClarkName(step.getXPath31TokenText(), mappings, false);
    if (clark.isEmpty())
        return false;

    // A shadow attribute holding a value template sees only static names.
    const bool mustBeStatic = LocalName(attribute->getName()).startsWith(u'_') && rule == TyXPath31ParserRule::xprAVT;
    // The place from which declarations are collected is derived from the element, not from the
    // caret, so it is the same for each token in the element's attributes. Y is the line and X the
    // column.
    const TPoint context = element->getCaseTail(TxXMLNodeHitType::hitStructureOpenTag);
    const Ref<IyXSLTElementDictionary> declarations = New<CyFastObjectDictionary<IyXSLTElement>>();
    const Ref<IyXSLTExpert> expert = _XSLTExpert ? _XSLTExpert() : Ref<IyXSLTExpert>(New<CyXSLTExpert>());
    if (variable)
        expert->CollectVariableClarkNames(DocumentURL(Editor), context.Y, context.X, declarations, mustBeStatic);
    else
        expert->CollectFunctionClarkNames(DocumentURL(Editor), context.Y, context.X, declarations, mustBeStatic);
    // The dictionary is searched by an element and not by a string, so one is built that holds
    // nothing but the name. It has to carry the Clark name, the form in which the expert is asked
    // to collect.
    int32_t where = -1;
    const Ref<IyXSLTElement> probe = New<CyXSLTElementFixed>(TyArrayOfString{QStringLiteral("name")},
                                                             TyArrayOfString{clark}, QString());
    if (!declarations->Find(probe, where))
        return false;
    const Ref<IyXSLTElement> found = declarations->getItems(where);
    Target = Location(found->getURL(), found->getLine(), found->getLinepos() - 1, -1, -1);
    return true;
}

// ---------------------------------------------------------------------------
// Every document

bool CyEditorHyperlinkDetector::DetectHyperlink(TxEditor *Editor, int32_t Line, int32_t Linepos, bool, TySource &Source,
                                                TyTarget &Target) {
    Source = Target = nullptr;
    const Ref<IyFiletype> filetype = Editor->getFiletypeRecord();
    // Null for documents that are not XML; they skip all searches that need a footprint and are
    // looked through for a written URL alone.
    const Ref<IyXMLFootprint> footprint = filetype && filetype->getID() == TyFiletypeID::idXML
                                              ? XMLFootprintOf(filetype)
                                              : Ref<IyXMLFootprint>();
    // Tests the position before it merges the text, so a URL is built just for the entry under the
    // position. It must not be called without a footprint, which the merging uses. The target has
    // no line: it is the document as a whole.
    const auto link = [&](const QString &Text, const Ref<IyLocation> &At) {
        Ref<IyURL> url;
        if (!Covers(At, Line, Linepos) || !MergedURL(footprint, Text, url))
            return false;
        Source = Location(DocumentURL(Editor), At->getLine(), At->getLinepos(), At->getLine2(), At->getLinepos2());
        Target = Location(url, -1, -1, -1, -1);
        return true;
    };
    // Entry i of the URLs belongs to entry i of the locations. A missing table counts as one
    // without a match.
    const auto table = [&](const auto &Table) {
        if (!Table)
            return false;
        for (int32_t i = 0; i < Table->getCount(); ++i)
            if (link(Table->getSchemaURLs(i), Table->getLocations(i)))
                return true;
        return false;
    };
    // The footprint already knows where these addresses stand, so they are found without reading
    // the text again: first the doctype, then the model instructions, the stylesheet and the
    // schemas named in the document. The order matters only where locations overlap.
    if (footprint) {
        if (link(footprint->getDoctypeSystemIDLiteral(), footprint->getDoctypeSystemIDLiteralLocation()))
            return true;
        if (const Ref<IyXMLModels> models = footprint->getXMLModels())
            if (table(models->getRelaxNCSchemas()) || table(models->getRelaxNGSchemas()) ||
                table(models->getSchematronSchemas()) || table(models->getXMLSchemas()))
                return true;
        if (!footprint->getXMLStylesheet().isEmpty() &&
            link(footprint->getXMLStylesheet(), footprint->getXMLStylesheetLocation()))
            return true;
        if (table(footprint->getRelaxNCSchemas()) || table(footprint->getRelaxNGSchemas()) ||
            table(footprint->getXMLSchemas()))
            return true;

        // An attribute value that names a file (not a value template).
        Ref<IxXMLNode> root, parent, element, attribute;
        // Kept apart from Source, which must stay null when the attribute turns out not to name a
        // file. A value such as {$dir}/a.xml is passed over, since its braces are filled in at run
        // time and no file is known yet.
        TySource source;
        if (GetRootParentElementAttribute(Editor, Line, Linepos, source, root, parent, element, attribute)) {
            const Ref<IyXMLRuntimeCodeCompletor> completor = XMLRuntimeCodeCompletors()->Find(Editor, element,
                                                                                              attribute);
            const QString value = attribute->getValue();
            Ref<IyURL> url;
            if (completor && completor->getRCCType() == TyXMLRuntimeCodeCompletorType::rccFile &&
                !value.contains(u'{') && !value.contains(u'}') && MergedURL(footprint, value, url)) {
                Source = source;
                Target = Location(url, -1, -1, -1, -1);
                return true;
            }
        }
    }

    // A URL written out in the line.
    const Ref<IxTextListRD> lines = Editor->getTextList();
    if (Line < 1 || Line > lines->getCount())
        return false;
    // The detector gets this one line, so a URL broken over two lines is not joined.
    const TxItem *item = lines->getItems(Line);
    int32_t head = -1, tail = -1;
    if (!_EditorHyperlinkDetectorInText->Detect(&item->TextUTF16, Linepos, head, tail))
        return false;
    // A text that is no valid URL is no link, also for the check: a link
    // shown is one that can be followed.
    const Ref<IyURL> url = CyURL::TryNew(item->TextUTF16.getMiddOfText(head, tail - head + 1));
    if (!url)
        return false;
    // The detector counts its last column in, while a location ends one past it. With head 10 and
    // tail 29 the text has 29 - 10 + 1 = 20 units and the source runs from 10 to 30.
    Source = Location(DocumentURL(Editor), Line, head, Line, tail + 1);
    Target = Location(url, -1, -1, -1, -1);
    return true;
}

// Registers a function and not an object: each call of the factory makes a new detector with the
// default settings. Editors get no detector from here until this has run.
void InstallEditorHyperlinkDetector() {
    SetEditorHyperlinkDetectorFactory([] { return Ref<IyEditorHyperlinkDetector>(New<CyEditorHyperlinkDetector>()); });
}

// Clears the factory, so that no later request reaches the function set at installation.
void UninstallEditorHyperlinkDetector() { SetEditorHyperlinkDetectorFactory(nullptr); }
