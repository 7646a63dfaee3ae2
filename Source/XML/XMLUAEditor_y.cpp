/*
 * Turns a position in the editor text into XML structure: the node around it, its chain of
 * ancestors, its preceding sibling, an address of sibling counts and an XPath. GetAxisCurrent lets
 * a text front locate the ends of the node and, when detail is wanted, has element parsers reread
 * the markup; the ancestor query and the attribute step of the XPath build on its result. The
 * preceding sibling, the address and the other XPath steps come from the helper's backward walk
 * over nesting changes.
 */
#include "XML/XMLUAEditor_y.h"

#include "XML/XMLDOM_xT.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLUAEditorElementParser_y.h"
#include "XML/XMLUAEditorHelper_y.h"

#include <atomic>

namespace {
// Counts constructions over the life of the process and never goes down. It is atomic because
// fronts made on different threads would otherwise race on it.
std::atomic<int64_t> FrontsMade{0};

using G = TyXMLParserGroup;
constexpr TxXMLNodeHitType hitNoneXMLUAEditor = TxXMLNodeHitType::hitNoStructureNoText;
// An element keeps two separate spans, one for its start tag and one for its end tag, so positions
// must be read back under the same hit type they were stored with.
constexpr TxXMLNodeHitType cHitOpen = TxXMLNodeHitType::hitStructureOpenTag;
constexpr TxXMLNodeHitType cHitClose = TxXMLNodeHitType::hitStructureCloseTag;

// -1 in either coordinate marks an end that was not found.
bool IsSet(const TyXMLFrontNodeEnd &End) { return End.Char != -1 && End.Line != -1; }

// A node whose whole markup runs from Head to Tail under Hit.
Ref<IxXMLNode> NewSpanNode(TxXMLType Type_, TxXMLNodeHitType Hit, const TyXMLFrontNodeEnd &Head,
                           const TyXMLFrontNodeEnd &Tail, const QString &Name = QString()) {
    const Ref<IxXMLNode> node = New<TxXMLNode>(Name);
    node->setType_(Type_);
    node->setCaseCHead(Hit, Head.Char);
    node->setCaseLHead(Hit, Head.Line);
    node->setCaseCTail(Hit, Tail.Char);
    node->setCaseLTail(Hit, Tail.Line);
    return node;
}

// These are the types that GetXMLAddressWithoutText leaves uncounted; the two lists must stay in
// step, or the text flag of an address would contradict its last count.
bool IsCharacterData(TxXMLType Type_) {
    return Type_ == TxXMLType::xmlTypeCDATA || Type_ == TxXMLType::xmlTypeREF_ENTITY || Type_ == TxXMLType::xmlTypeTEXT;
}
} // namespace

CyXMLUAEditorFront::CyXMLUAEditorFront(const Ref<IxXMLParser> &XMLParser, const Ref<IxTextItems> &TextItems,
                                       int32_t CharOffset, int32_t Line)
    : _XMLParser(XMLParser), _TextItems(TextItems), _CharOffset(CharOffset), _Line(Line) {
    ++FrontsMade;
}

int64_t CyXMLUAEditorFront::getMadeCount() { return FrontsMade.load(); }

// Fills in just the head of the start tag. Passing -1 for both coordinates makes a node whose
// place is unknown, as GetAxisPrecedingSibling does.
Ref<IxXMLNode> CreateXMLNodeWithHead(const QString &Name, TxXMLType Type_, int32_t C, int32_t L) {
    const Ref<IxXMLNode> node = New<TxXMLNode>(Name);
    node->setType_(Type_);
    node->setCaseCHead(cHitOpen, C);
    node->setCaseLHead(cHitOpen, L);
    return node;
}

void CyXMLUAEditorFront::GetAxisCurrent(bool AcceptTextRefCharRefEntity, THeadInfo HeadInfo, TTailInfo TailInfo,
                                        int32_t MinHead, int32_t MaxTail, Ref<IxXMLNode> &XMLCurrent) {
    // Cleared first because each early return below means "no node", and because the declaration
    // branch tests for null to see whether its parser produced anything.
    XMLCurrent = nullptr;
    if (MinHead > MaxTail)
        return;
    const Ref<CyXMLFront> front = New<CyXMLFront>(_XMLParser);
    if (_HasStart)
        front->setLineStart(_Line, _StartHead0, _StartStackG, _StartStackS);
    const bool detailedHead = HeadInfo == THeadInfo::hiDetailed;
    const TyXMLFrontNodeEnd head = front->GetHeadOfCurrentElement(MinHead, AcceptTextRefCharRefEntity, _TextItems,
                                                                  _CharOffset, _Line);
    const bool headMissing = !IsSet(head) || head.NodeType == -1;
    TyXMLFrontNodeEnd tail;
    if (TailInfo == TTailInfo::tiNone) {
        // Without a tail search the head alone must identify the node.
        if (headMissing)
            return;
    } else {
        // -1 stands for an unbounded search, so a head missing here means there is no node at all.
        // With a bound, the head may merely lie before MinHead, and the tail can still tell the
        // kind of node.
        if (MinHead == -1 && headMissing)
            return;
        tail = front->GetTailOfCurrentElement(MaxTail, AcceptTextRefCharRefEntity, _TextItems, _CharOffset, _Line);
        // The same rule for the other end: an unbounded search must succeed, whereas a bounded one
        // may leave the node with an unset tail.
        if (MaxTail == -1 && (!IsSet(tail) || tail.NodeType == -1))
            return;
    }
    // Only a head search bounded by MinHead can fail while the tail is found.
    const int32_t kind = head.NodeType != -1 ? head.NodeType : tail.NodeType;
    switch (kind) {
    // Both searches were bounded and neither found a node.
    case -1:
        return;
    case +G::CDATA:
    case +G::COMMENT:
        XMLCurrent = NewSpanNode(GetXMLTypeOfGroup(kind), hitNoneXMLUAEditor, head, tail);
        return;
    case +G::ELEMENT_OPEN:
    // The end-tag group arrives here when just the tail was found; the result is still an element
    // node, built from whatever the head holds.
    case +G::ELEMENT_CLOSE: {
        Ref<IxXMLNode> open, close;
        if (detailedHead && IsSet(head)) {
            const Ref<CyXMLUAEditorElementOpenParser> parser = New<CyXMLUAEditorElementOpenParser>(_TextItems,
                                                                                                   _XMLParser);
            // The restart state belongs to _Line. If the start tag begins on an earlier line, the
            // parser must instead start from the state saved for that line.
            if (_HasStart && head.Line == _Line)
                parser->setLineStart(_StartHead0, _StartStackG, _StartStackS);
            parser->Parse(head.Line, head.Char, true, open);
        }
        // The tail position is one past the ">", which is where the end-tag parser begins reading
        // backwards. Any other kind of tail has no end tag to read.
        if (TailInfo == TTailInfo::tiDetailed && IsSet(tail) && tail.NodeType == +G::ELEMENT_CLOSE)
            New<CyXMLUAEditorElementCloseParser>(_TextItems, _XMLParser)->Parse(tail.Line, tail.Char, close);
        // The parser yields null if the start tag is never closed, as while it is still being
        // typed; the name and head from the search then serve instead.
        XMLCurrent = open ? open
                          : CreateXMLNodeWithHead(head.NodeName, TxXMLType::xmlTypeELEMENT, head.Char, head.Line);
        IxXMLNode &n = *XMLCurrent;
        if (close) {
            // The six values are three char and line pairs: the whole markup, its interior and its
            // name. They move from the temporary end-tag node to the element, which thereby
            // carries both tags.
            n.UpdateHeadInfo(cHitClose, close->getCaseCHead(cHitClose), close->getCaseLHead(cHitClose),
                             close->getCaseIntCHead(cHitClose), close->getCaseIntLHead(cHitClose),
                             close->getIDCHead(cHitClose), close->getIDLHead(cHitClose));
            n.UpdateTailInfo(cHitClose, close->getCaseCTail(cHitClose), close->getCaseLTail(cHitClose),
                             close->getCaseIntCTail(cHitClose), close->getCaseIntLTail(cHitClose),
                             close->getIDCTail(cHitClose), close->getIDLTail(cHitClose));
        } else {
            // With no parsed end tag, just the outer tail is known; -1 marks the rest as absent.
            n.UpdateHeadInfo(cHitClose, -1, -1, -1, -1, -1, -1);
            n.UpdateTailInfo(cHitClose, tail.Char, tail.Line, -1, -1, -1, -1);
        }
        return;
    }
    case +G::PI:
        XMLCurrent = NewSpanNode(TxXMLType::xmlTypePI, hitNoneXMLUAEditor, head, tail, head.NodeName);
        return;
    case +G::REF_ENTITY: {
        XMLCurrent = NewSpanNode(TxXMLType::xmlTypeREF_ENTITY, hitNoneXMLUAEditor, head, tail, head.NodeName);
        IxXMLNode &n = *XMLCurrent;
        // Inside "&" and ";" lies the name.
        if (detailedHead)
            n.UpdateHeadInfo(hitNoneXMLUAEditor, head.Char, head.Line, head.Char + 1, head.Line, head.Char + 1,
                             head.Line);
        if (TailInfo == TTailInfo::tiDetailed) {
            // One past the name. With "&" at 5 and the name "amp", this is 5 + 1 + 3 = 9, the
            // place of the ";". The head's line serves for both ends since a reference cannot span
            // lines.
            const int32_t c = head.Char + 1 + int32_t(head.NodeName.size());
            n.UpdateTailInfo(hitNoneXMLUAEditor, tail.Char, tail.Line, c, head.Line, c, head.Line);
        }
        return;
    }
    case +G::TEXT:
        // Text is stored under its own hit type, so its span is not found under the one used for
        // comments and CDATA.
        XMLCurrent = NewSpanNode(TxXMLType::xmlTypeTEXT, TxXMLNodeHitType::hitText, head, tail);
        return;
    case +G::XML:
    case +G::XMLModel:
    case +G::XMLStylesheet:
        if (detailedHead && IsSet(head)) {
            const int32_t l = head.Line, c = head.Char;
            if (kind == +G::XML)
                New<CyXMLUAEditorXMLDeclarationParser>(_TextItems, _XMLParser)->Parse(l, c, true, XMLCurrent);
            else if (kind == +G::XMLModel)
                New<CyXMLUAEditorXMLModelParser>(_TextItems, _XMLParser)->Parse(l, c, true, XMLCurrent);
            else
                New<CyXMLUAEditorXMLStylesheetParser>(_TextItems, _XMLParser)->Parse(l, c, true, XMLCurrent);
        }
        // Covers both a plain request and a parser that found the instruction unclosed; the node
        // then has a span but no attributes.
        if (!XMLCurrent)
            XMLCurrent = NewSpanNode(GetXMLTypeOfGroup(kind), hitNoneXMLUAEditor, head, tail);
        return;
    default:
        throw CyShouldNeverHappenException();
    }
}

void CyXMLUAEditorFront::GetAxisAncestorsWithCurrent(bool AcceptTextRefCharRefEntity, THeadInfo HeadInfo,
                                                     TTailInfo TailInfo, int32_t MinHead, int32_t MaxTail,
                                                     Ref<IxXMLNode> &XMLRoot, Ref<IxXMLNode> &XMLCurrent) {
    XMLRoot = nullptr;
    GetAxisCurrent(AcceptTextRefCharRefEntity, HeadInfo, TailInfo, MinHead, MaxTail, XMLCurrent);
    if (!XMLCurrent)
        return;
    // The path runs from the outermost node to the current one. Its last entry is left out of the
    // loop because XMLCurrent, which may carry more detail, takes that place: for a, b, c the
    // chain becomes a, b, XMLCurrent. With a single entry the root and the current node are the
    // same object.
    const TyXMLFrontEntries path = New<CyXMLFront>(_XMLParser)
                                       ->GetPathHeadToCursor_FASTER_(MinHead, AcceptTextRefCharRefEntity, _TextItems,
                                                                     _CharOffset, _Line, -1);
    Ref<IxXMLNode> parent;
    for (int32_t k = 0; k + 1 < path.getCount(); ++k) {
        const Ref<IxXMLNode> node = CreateXMLNodeWithHead(path.NodeNames->getValues(k),
                                                          GetXMLTypeOfGroup(path.NodeTypes->getValues(k)),
                                                          path.Chars->getValues(k), path.Lines->getValues(k));
        if (parent)
            parent->getElements()->InsertAtEnd(node);
        else
            XMLRoot = node;
        parent = node;
    }
    if (parent)
        parent->getElements()->InsertAtEnd(XMLCurrent);
    else
        XMLRoot = XMLCurrent;
}

void CyXMLUAEditorFront::GetAxisPrecedingSibling(const Ref<IxXMLNode> &XMLCurrent,
                                                 Ref<IxXMLNode> &XMLPrecedingSibling) {
    XMLPrecedingSibling = nullptr;
    if (!XMLCurrent || XMLCurrent->getCHead() == -1 || XMLCurrent->getLHead() == -1)
        return;
    Ref<IyXMLUAFrontAxis> axis;
    // With all the switches off, text, comments, CDATA, references and other processing
    // instructions are passed over: before <b> in <a/>text<b> the sibling found is a.
    New<CyXMLUAEditorHelper>(TyLevelControl::lcSingleLevelPreviousSiblingOnly, _TextItems, false, false, false, false,
                             false, false, _XMLParser)
        ->GetAxisPrecedingElementsWithCurrent_FASTER_(XMLCurrent->getCHead(), XMLCurrent->getLHead(), axis);
    // Item 0 is the current node and item 1 its predecessor; fewer than two items means there is
    // no sibling before it.
    if (axis->getCount() != 1 || axis->getItems(0)->getCount() != 2)
        return;
    const Ref<IyXMLUAFrontAxisItem> item = axis->getItems(0)->getItems(1);
    XMLPrecedingSibling = CreateXMLNodeWithHead(item->getQName(), item->getType_(), -1, -1);
}

Ref<IyXMLUAFrontAxis> CyXMLUAEditorFront::AllLevelsAllSiblings() {
    Ref<IyXMLUAFrontAxis> axis;
    New<CyXMLUAEditorHelper>(TyLevelControl::lcAllLevelsAllSiblings, _TextItems, true, true, true, true, true, true,
                             _XMLParser)
        ->GetAxisPrecedingElementsWithCurrent_FASTER_(_CharOffset, _Line, axis);
    return axis;
}

void CyXMLUAEditorFront::GetXMLAddressWithoutText(Ref<IyXMLAddress> &XMLAddressWithoutText) {
    const Ref<IyXMLUAFrontAxis> axis = AllLevelsAllSiblings();
    const Ref<IyFastIntegerList> counts = New<CyFastIntegerList>();
    for (int32_t i = 0; i < axis->getCount(); ++i) {
        const Ref<IyXMLUAFrontAxisLevel> level = axis->getItems(i);
        // Gives the place of the path node among its siblings, counted from 1 and ignoring
        // character data: items c, text, b, comment give 3. If the path node is itself text, the
        // count is the number of counted nodes before it.
        int32_t count = 0;
        for (int32_t k = 0; k < level->getCount(); ++k) {
            switch (level->getItems(k)->getType_()) {
            case TxXMLType::xmlTypeCOMMENT:
            case TxXMLType::xmlTypeELEMENT:
            case TxXMLType::xmlTypePI:
            case TxXMLType::xmlTypeXML_DECLARATION:
            case TxXMLType::xmlTypeXML_MODEL:
            case TxXMLType::xmlTypeXML_STYLESHEET:
                ++count;
                break;
            case TxXMLType::xmlTypeCDATA:
            case TxXMLType::xmlTypeREF_ENTITY:
            case TxXMLType::xmlTypeTEXT:
                break;
            default:
                throw CyShouldNeverHappenException();
            }
        }
        counts->InsertAtEnd(count);
    }
    const int32_t levels = axis->getCount();
    // Item 0 of the innermost level is the node at the position. For <r><a/>x with the position in
    // x, the counts are 1, 1 and this flag is true, which sets the address apart from that of a.
    const bool isTextNode = levels > 0 && axis->getItems(levels - 1)->getCount() > 0 &&
                            IsCharacterData(axis->getItems(levels - 1)->getItems(0)->getType_());
    XMLAddressWithoutText = New<CyXMLAddress>(counts, true, isTextNode, false);
}

void CyXMLUAEditorFront::GetXPath(const Ref<IyXMLPrefixMappings> &PrefixMappings, const QString &PrefixDefaultNamespace,
                                  QString &XPath) {
    XPath.clear();
    const Ref<IyXMLUAFrontAxis> axis = AllLevelsAllSiblings();
    // An unprefixed name in XPath 1.0 means no namespace, so elements under a default namespace
    // need a prefix to be matched. With the prefix n, a becomes /n:a, while x:c keeps its own
    // prefix.
    const bool defaultNamespace = PrefixMappings && !PrefixMappings->getNamespaceURIByPrefix(QString()).isEmpty();
    for (int32_t i = 0; i < axis->getCount(); ++i) {
        const Ref<IyXMLUAFrontAxisLevel> level = axis->getItems(i);
        if (level->getCount() == 0)
            continue;
        // Just the path node of each level makes a step. Its siblings are not turned into a
        // position, so the path can match several nodes.
        const Ref<IyXMLUAFrontAxisItem> item = level->getItems(0);
        const QString name = item->getQName();
        switch (item->getType_()) {
        case TxXMLType::xmlTypeCOMMENT:
            XPath += QStringLiteral("/comment()");
            break;
        case TxXMLType::xmlTypeELEMENT:
            if (!name.contains(u':') && defaultNamespace && !PrefixDefaultNamespace.isEmpty())
                XPath += u'/' + PrefixDefaultNamespace + u':' + name;
            else
                XPath += u'/' + name;
            break;
        case TxXMLType::xmlTypePI:
            XPath += QStringLiteral("/processing-instruction(\"%1\")").arg(name);
            break;
        case TxXMLType::xmlTypeXML_MODEL:
            XPath += QStringLiteral("/processing-instruction(\"xml-model\")");
            break;
        case TxXMLType::xmlTypeXML_STYLESHEET:
            XPath += QStringLiteral("/processing-instruction(\"xml-stylesheet\")");
            break;
        default:
            break; // character data and the declaration have no step
        }
    }
    Ref<IxXMLNode> current, attribute;
    // The attribute step needs a detailed head, as attributes are read from the start tag; the
    // tail is not needed. If no node is found, the steps gathered so far remain the result.
    GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, current);
    if (!current)
        return;
    // Sets attribute when the position falls within one: in <a id="1"> a position on id gives
    // /a/@id.
    current->Analyse(_CharOffset, _Line, attribute);
    if (attribute)
        XPath += QStringLiteral("/@") + attribute->getName();
}
