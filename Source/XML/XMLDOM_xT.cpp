/*
 * Holds a markup tree with the text positions of each node's parts, and tells which node and which
 * part lie at a caret position. Positions sit in arrays indexed by hit type; once they are filled,
 * Find descends to the node that was hit and Analyse names the tag part there. Both rest on
 * RangeSign, whose inclusive flags decide which part owns a shared border. A node holds its
 * children through its element list, while parent, sibling and owner links go through
 * TxXMLNodeLink and keep nothing alive, so callers must hold the top of the tree.
 */
#include "XML/XMLDOM_xT.h"

#include "Collections/Assert_y.h"

#include <algorithm>

namespace {

constexpr TxXMLNodeHitType hitNone = TxXMLNodeHitType::hitNoStructureNoText;
constexpr TxXMLNodeHitType hitOpen = TxXMLNodeHitType::hitStructureOpenTag;
constexpr TxXMLNodeHitType hitClose = TxXMLNodeHitType::hitStructureCloseTag;
constexpr TxXMLNodeHitType hitTextRun = TxXMLNodeHitType::hitText;

struct TyPos {
    int32_t C, L;
};

Int64 ComparePos(TyPos A, TyPos B) {
    if (A.L != B.L)
        return A.L < B.L ? -1 : 1;
    if (A.C != B.C)
        return A.C < B.C ? -1 : 1;
    return 0;
}

// The three-way range test of markup positions: lo and hi are the smaller and
// the larger end; IncludeA belongs to lo, IncludeB to hi.
Int64 RangeSign(TyPos P, TyPos A, TyPos B, bool IncludeA, bool IncludeB) {
    // The ends are sorted first, so callers may pass them in either order. With head inclusive and
    // tail exclusive an empty range holds nothing, and its own position counts as after it. A part
    // with both ends at -1 never matches a 1-based position, because that position lies after both
    // ends.
    const TyPos lo = ComparePos(A, B) <= 0 ? A : B;
    const TyPos hi = ComparePos(A, B) <= 0 ? B : A;
    const Int64 toLo = ComparePos(P, lo);
    if (toLo < 0 || (toLo == 0 && !IncludeA))
        return -1;
    const Int64 toHi = ComparePos(P, hi);
    if (toHi > 0 || (toHi == 0 && !IncludeB))
        return 1;
    return 0;
}

bool In(TyPos P, TyPos A, TyPos B, bool IncludeA, bool IncludeB) { return RangeSign(P, A, B, IncludeA, IncludeB) == 0; }

TyPos CaseHead(IxXMLNode *N, TxXMLNodeHitType Hit) { return {N->getCaseCHead(Hit), N->getCaseLHead(Hit)}; }
TyPos CaseTail(IxXMLNode *N, TxXMLNodeHitType Hit) { return {N->getCaseCTail(Hit), N->getCaseLTail(Hit)}; }
TyPos IntHead(IxXMLNode *N, TxXMLNodeHitType Hit) { return {N->getCaseIntCHead(Hit), N->getCaseIntLHead(Hit)}; }
TyPos IntTail(IxXMLNode *N, TxXMLNodeHitType Hit) { return {N->getCaseIntCTail(Hit), N->getCaseIntLTail(Hit)}; }
TyPos IDHead(IxXMLNode *N, TxXMLNodeHitType Hit) { return {N->getIDCHead(Hit), N->getIDLHead(Hit)}; }
TyPos IDTail(IxXMLNode *N, TxXMLNodeHitType Hit) { return {N->getIDCTail(Hit), N->getIDLTail(Hit)}; }

// Quote is a code: 0 for no quotes, 1 for apostrophes, 2 for double quotes. Quote characters
// inside the text are not escaped.
QString QuotedXMLDOM(const QString &Text, int32_t Quote) {
    switch (Quote) {
    case 0:
        return Text;
    case 1:
        return QLatin1Char('\'') + Text + QLatin1Char('\'');
    case 2:
        return QLatin1Char('"') + Text + QLatin1Char('"');
    default:
        throw CyShouldNeverHappenException();
    }
}

// The name and the printed name of a kind.
const char *TypeName(TxXMLType Type_) {
    switch (Type_) {
    case TxXMLType::xmlTypeINVALID:
        return "INVALID";
    case TxXMLType::xmlTypeCDATA:
        return "CDATA";
    case TxXMLType::xmlTypeCOMMENT:
        return "COMMENT";
    case TxXMLType::xmlTypeDOCTYPE:
        return "DOCTYPE";
    case TxXMLType::xmlTypeDOCTYPE_DECL:
        return "DOCTYPE_DECL";
    case TxXMLType::xmlTypeDOCTYPE_DECL_ATTLIST:
        return "DOCTYPE_DECL_ATTLIST";
    case TxXMLType::xmlTypeDOCTYPE_DECL_COMMENT:
        return "DOCTYPE_DECL_COMMENT";
    case TxXMLType::xmlTypeDOCTYPE_DECL_ELEMENT:
        return "DOCTYPE_DECL_ELEMENT";
    case TxXMLType::xmlTypeDOCTYPE_DECL_ENTITY:
        return "DOCTYPE_DECL_ENTITY";
    case TxXMLType::xmlTypeDOCTYPE_DECL_NOTATION:
        return "DOCTYPE_DECL_NOTATION";
    case TxXMLType::xmlTypeDOCUMENT:
        return "DOCUMENT";
    case TxXMLType::xmlTypeELEMENT:
        return "ELEMENT";
    case TxXMLType::xmlTypePI:
        return "PI";
    case TxXMLType::xmlTypeREF_ENTITY:
        return "REF_ENTITY";
    case TxXMLType::xmlTypeTEXT:
        return "TEXT";
    case TxXMLType::xmlTypeXML_DECLARATION:
        return "XML";
    case TxXMLType::xmlTypeXML_MODEL:
        return "XML-MODEL";
    case TxXMLType::xmlTypeXML_STYLESHEET:
        return "XML-STYLESHEET";
    }
    CyShouldNeverHappenException();
}

// The DOCTYPE_DECL kinds get a shorter prefix here so that they fit the 17-column field of
// getTypeAsStr: "DT_DECL_NOTATION" takes 16 characters, the full form 21. The other kinds share
// their name with TypeName.
const char *TypeAsStrName(TxXMLType Type_) {
    switch (Type_) {
    case TxXMLType::xmlTypeDOCTYPE_DECL:
        return "DT_DECL";
    case TxXMLType::xmlTypeDOCTYPE_DECL_ATTLIST:
        return "DT_DECL_ATTLIST";
    case TxXMLType::xmlTypeDOCTYPE_DECL_COMMENT:
        return "DT_DECL_COMMENT";
    case TxXMLType::xmlTypeDOCTYPE_DECL_ELEMENT:
        return "DT_DECL_ELEMENT";
    case TxXMLType::xmlTypeDOCTYPE_DECL_ENTITY:
        return "DT_DECL_ENTITY";
    case TxXMLType::xmlTypeDOCTYPE_DECL_NOTATION:
        return "DT_DECL_NOTATION";
    default:
        return TypeName(Type_);
    }
}

// Which position set gives a kind's head and tail (none: -1).
bool HeadTailHit(TxXMLType Type_, TxXMLNodeHitType &Head, TxXMLNodeHitType &Tail) {
    switch (Type_) {
    case TxXMLType::xmlTypeCDATA:
    case TxXMLType::xmlTypeCOMMENT:
    case TxXMLType::xmlTypePI:
    case TxXMLType::xmlTypeREF_ENTITY:
    case TxXMLType::xmlTypeXML_DECLARATION:
    case TxXMLType::xmlTypeXML_MODEL:
    case TxXMLType::xmlTypeXML_STYLESHEET:
        Head = Tail = hitNone;
        return true;
    case TxXMLType::xmlTypeELEMENT:
        Head = hitOpen;
        Tail = hitClose;
        return true;
    case TxXMLType::xmlTypeTEXT:
        Head = Tail = hitTextRun;
        return true;
    case TxXMLType::xmlTypeINVALID:
    case TxXMLType::xmlTypeDOCTYPE:
    case TxXMLType::xmlTypeDOCTYPE_DECL:
    case TxXMLType::xmlTypeDOCTYPE_DECL_ATTLIST:
    case TxXMLType::xmlTypeDOCTYPE_DECL_COMMENT:
    case TxXMLType::xmlTypeDOCTYPE_DECL_ELEMENT:
    case TxXMLType::xmlTypeDOCTYPE_DECL_ENTITY:
    case TxXMLType::xmlTypeDOCTYPE_DECL_NOTATION:
    case TxXMLType::xmlTypeDOCUMENT:
        return false;
    }
    CyShouldNeverHappenException();
}

// A node without a child list has no children: none is made for asking.
bool FindInChildren(const Ref<IxXMLElements> &Children, int32_t C, int32_t L, Ref<IxXMLNode> &XMLElement,
                    TxXMLNodeHitType &Hit) {
    // Children are asked in document order and the first hit ends the search. They get MustFind as
    // false, since a miss in one child only means that the next one has to be tried.
    for (int32_t i = 1; Children && i <= Children->getCount(); ++i)
        if (Children->getElements(i)->Find(C, L, false, XMLElement, Hit))
            return true;
    return false;
}

} // namespace

// --- links ------------------------------------------------------------------------------

Ref<IxXMLNode> TxXMLNodeLink::get() const {
    const std::shared_ptr<IxXMLNode *> cell = _Cell.lock();
    // Both tests are needed: the lock fails once the cell itself is gone, while a null inside the
    // cell means the node was destroyed but something still holds the cell.
    return cell && *cell ? Ref<IxXMLNode>(*cell) : nullptr;
}

void TxXMLNodeLink::set(const Ref<IxXMLNode> &Node) {
    // Only a TxXMLNode carries a link cell. A null node, or another implementation of the
    // interface, leaves the link empty.
    const TxXMLNode *node = Node ? dynamic_cast<const TxXMLNode *>(Node.get()) : nullptr;
    _Cell = node ? std::weak_ptr<IxXMLNode *>(node->getLinkCell()) : std::weak_ptr<IxXMLNode *>();
}

// --- nodes ------------------------------------------------------------------------------

TxXMLNode::TxXMLNode(const QString &Name, int32_t QValue)
    : _LinkCell(std::make_shared<IxXMLNode *>(this)), _Name(Name), _ValueList(New<CyFastStringList>()),
      _QValue(QValue) {
    // The arrays have one slot for each of the four hit types. Filling them with -1 marks every
    // part as absent until a setter or an Update method writes it.
    for (int32_t *a : {_CaseCHead, _CaseLHead, _CaseCTail, _CaseLTail, _CaseIntCHead, _CaseIntLHead, _CaseIntCTail,
                       _CaseIntLTail, _IDCHead, _IDLHead, _IDCTail, _IDLTail})
        std::fill(a, a + 4, -1);
}

// The cell outlives the node if a link has it locked at this moment, so it is nulled here to keep
// that link from handing out a dead pointer.
TxXMLNode::~TxXMLNode() { *_LinkCell = nullptr; }

// Out of line on purpose: when a caller sees the body of a setter reached
// through the virtual thunk of IxXMLNode, GCC 12's -O3 specialises the
// shared Hit argument and passes the wrong argument as the value (every
// element->setCaseCHead(hitOpen, 4) after a text->setCaseCHead(hitOpen, 1)
// stored 1). A caller that cannot see the body cannot specialise it.
void TxXMLNode::setCaseCHead(TxXMLNodeHitType Hit, int32_t V) { _CaseCHead[H(Hit)] = V; }
void TxXMLNode::setCaseLHead(TxXMLNodeHitType Hit, int32_t V) { _CaseLHead[H(Hit)] = V; }
void TxXMLNode::setCaseCTail(TxXMLNodeHitType Hit, int32_t V) { _CaseCTail[H(Hit)] = V; }
void TxXMLNode::setCaseLTail(TxXMLNodeHitType Hit, int32_t V) { _CaseLTail[H(Hit)] = V; }
void TxXMLNode::setCaseIntCHead(TxXMLNodeHitType Hit, int32_t V) { _CaseIntCHead[H(Hit)] = V; }
void TxXMLNode::setCaseIntLHead(TxXMLNodeHitType Hit, int32_t V) { _CaseIntLHead[H(Hit)] = V; }
void TxXMLNode::setCaseIntCTail(TxXMLNodeHitType Hit, int32_t V) { _CaseIntCTail[H(Hit)] = V; }
void TxXMLNode::setCaseIntLTail(TxXMLNodeHitType Hit, int32_t V) { _CaseIntLTail[H(Hit)] = V; }
void TxXMLNode::setIDCHead(TxXMLNodeHitType Hit, int32_t V) { _IDCHead[H(Hit)] = V; }
void TxXMLNode::setIDLHead(TxXMLNodeHitType Hit, int32_t V) { _IDLHead[H(Hit)] = V; }
void TxXMLNode::setIDCTail(TxXMLNodeHitType Hit, int32_t V) { _IDCTail[H(Hit)] = V; }
void TxXMLNode::setIDLTail(TxXMLNodeHitType Hit, int32_t V) { _IDLTail[H(Hit)] = V; }

// The head always belongs to the case. TailInclusive is meant for a case without its closing
// delimiter: in an unfinished "<a" with tail at column 3, a caret at column 3 still counts as
// inside the tag.
bool TxXMLNode::InCase(TxXMLNodeHitType Hit, int32_t C, int32_t L, bool TailInclusive) {
    return In({C, L}, CaseHead(this, Hit), CaseTail(this, Hit), true, TailInclusive);
}

// Collects overlapping parts, because neighbours share their borders. Take <a b="c"> starting at
// column 1, with the name b at 4 to 5 and the quoted value at 6 to 9. Column 5 is both attribute
// name and equals, column 6 is equals and opening quote, and column 8 is the value only. The
// single-part overload then picks one of them.
void TxXMLNode::Analyse(int32_t C, int32_t L, Ref<IxXMLNode> &XMLAttribute, TxXMLParts &XMLParts) {
    const TyPos p{C, L};
    XMLAttribute = nullptr;
    XMLParts = {};
    if (InCase(hitOpen, C, L, getIsCaseCloseMissing(hitOpen))) {
        XMLParts += TxXMLPart::xmlOpen;
        if (In(p, CaseHead(this, hitOpen), IntHead(this, hitOpen), true, false))
            XMLParts += TxXMLPart::xmlOpenCaseOpen;
        if (In(p, IDHead(this, hitOpen), IDTail(this, hitOpen), true, true))
            XMLParts += TxXMLPart::xmlOpenTagName;
        // The field is read directly instead of through getAttributes, which would create an empty
        // list just because a caret position was examined.
        const Ref<IxXMLAttributes> &attributes = _Attributes;
        for (int32_t i = 1; attributes && i <= attributes->getCount(); ++i) {
            const Ref<IxXMLNode> a = attributes->getAttributes(i);
            IxXMLNode *n = a.get();
            // An attribute reuses the tag's position sets: the open set holds its name, the close
            // set its value. Having a close case therefore means that the attribute has a value.
            if (n->getHasCase(hitClose)) {
                if (!In(p, CaseHead(n, hitOpen), CaseTail(n, hitClose), true, true))
                    continue;
                // Attributes that touch, as in a="1"b="2", both match at the shared border. The
                // parts of both are collected and the later one stays in XMLAttribute.
                XMLAttribute = a;
                XMLParts += TxXMLPart::xmlOpenAttribute;
                if (In(p, CaseHead(n, hitOpen), CaseTail(n, hitOpen), true, true))
                    XMLParts += TxXMLPart::xmlOpenAttributeName;
                if (In(p, CaseTail(n, hitOpen), CaseHead(n, hitClose), true, true))
                    XMLParts += TxXMLPart::xmlOpenAttributeEquals;
                // The opening quote ends before the value's first position and the closing quote
                // starts after its last, so neither overlaps the value, which owns both of its
                // borders. For an unquoted value, where case and interior positions coincide, both
                // quote ranges are empty.
                if (In(p, CaseHead(n, hitClose), IntHead(n, hitClose), true, false))
                    XMLParts += TxXMLPart::xmlOpenAttributeValueQuoteOpen;
                if (In(p, IDHead(n, hitClose), IDTail(n, hitClose), true, true))
                    XMLParts += TxXMLPart::xmlOpenAttributeValue;
                if (In(p, IntTail(n, hitClose), CaseTail(n, hitClose), false, true))
                    XMLParts += TxXMLPart::xmlOpenAttributeValueQuoteClose;
            } else if (In(p, CaseHead(n, hitOpen), CaseTail(n, hitOpen), true, true)) {
                XMLAttribute = a;
                XMLParts += TxXMLPart::xmlOpenAttribute;
                XMLParts += TxXMLPart::xmlOpenAttributeName;
            }
        }
        // Both ends are exclusive, so only a caret within a closing delimiter of two or more
        // characters matches. In <a/> the interior ends at 3 and the case at 5, which leaves
        // column 4; a plain ">" has no position between its ends.
        if (In(p, IntTail(this, hitOpen), CaseTail(this, hitOpen), false, false))
            XMLParts += TxXMLPart::xmlOpenCaseClose;
        // Whitespace is what remains when no other part matched, so this test has to follow all
        // the others. In <a  b> the name ends at 3 and b starts at 5, which makes column 4
        // whitespace.
        if (XMLParts == TxXMLParts{TxXMLPart::xmlOpen})
            XMLParts += TxXMLPart::xmlOpenWhitespace;
    }
    if (getHasCase(hitClose)) {
        // The start tag's tail counts as content and the end tag's head does not. In <a></a> both
        // are column 4, so the content range is empty and a caret there belongs to the end tag.
        if (In(p, CaseTail(this, hitOpen), CaseHead(this, hitClose), true, false))
            XMLParts += TxXMLPart::xmlElements;
        if (InCase(hitClose, C, L, getIsCaseCloseMissing(hitClose))) {
            XMLParts += TxXMLPart::xmlClose;
            if (In(p, CaseHead(this, hitClose), IntHead(this, hitClose), true, false))
                XMLParts += TxXMLPart::xmlCloseCaseOpen;
            if (In(p, IDHead(this, hitClose), IDTail(this, hitClose), true, true))
                XMLParts += TxXMLPart::xmlCloseTagName;
            if (In(p, IntTail(this, hitClose), CaseTail(this, hitClose), false, false))
                XMLParts += TxXMLPart::xmlCloseCaseClose;
            if (XMLParts == TxXMLParts{TxXMLPart::xmlClose})
                XMLParts += TxXMLPart::xmlCloseWhitespace;
        }
    }
    // The result is never an empty set; a position outside the node is reported as xmlInvalid.
    if (XMLParts.isEmpty())
        XMLParts += TxXMLPart::xmlInvalid;
}

// Reduces the set to one part by fixed priority: the start tag beats the content, and the content
// beats the end tag. Within a tag the order of the list settles shared borders, so the end of an
// attribute name counts as name and not as equals.
TxXMLPart TxXMLNode::Analyse(int32_t C, int32_t L, Ref<IxXMLNode> &XMLAttribute) {
    TxXMLParts parts;
    Analyse(C, L, XMLAttribute, parts);
    if (parts.contains(TxXMLPart::xmlOpen)) {
        for (TxXMLPart p :
             {TxXMLPart::xmlOpenTagName, TxXMLPart::xmlOpenAttributeName, TxXMLPart::xmlOpenAttributeValueQuoteOpen,
              TxXMLPart::xmlOpenAttributeValue, TxXMLPart::xmlOpenAttributeValueQuoteClose, TxXMLPart::xmlOpenCaseOpen,
              TxXMLPart::xmlOpenCaseClose})
            if (parts.contains(p))
                return p;
        // Equals has no entry in the list above. In b = "c", a caret that touches neither the name
        // nor the value returns xmlOpenWhitespace, yet XMLAttribute still points to the attribute.
        return TxXMLPart::xmlOpenWhitespace;
    }
    if (parts.contains(TxXMLPart::xmlElements))
        return TxXMLPart::xmlElements;
    if (!parts.contains(TxXMLPart::xmlClose))
        return TxXMLPart::xmlInvalid;
    for (TxXMLPart p : {TxXMLPart::xmlCloseTagName, TxXMLPart::xmlCloseCaseOpen, TxXMLPart::xmlCloseCaseClose})
        if (parts.contains(p))
            return p;
    return TxXMLPart::xmlCloseWhitespace;
}

// Unlike InCase, this never extends the tail for a missing closing delimiter, so the tail position
// itself compares as after.
Int64 TxXMLNode::Compare(TxXMLNodeHitType Hit, int32_t C, int32_t L) {
    return RangeSign({C, L}, CaseHead(this, Hit), CaseTail(this, Hit), true, false);
}

// A node's own tags are tested before its children. On a miss XMLElement is null and Hit keeps the
// caller's value, so Hit may be read only after a true result.
bool TxXMLNode::Find(int32_t C, int32_t L, bool MustFind, Ref<IxXMLNode> &XMLElement, TxXMLNodeHitType &Hit) {
    XMLElement = nullptr;
    bool found = false;
    switch (_Type_) {
    case TxXMLType::xmlTypeINVALID:
        found = FindInChildren(_Elements, C, L, XMLElement, Hit);
        break;
    case TxXMLType::xmlTypeDOCUMENT:
        found = getElements()->getElements(1)->Find(C, L, false, XMLElement, Hit);
        break;
    case TxXMLType::xmlTypeDOCTYPE:
    case TxXMLType::xmlTypeDOCTYPE_DECL:
    case TxXMLType::xmlTypeELEMENT:
    case TxXMLType::xmlTypeXML_MODEL:
    case TxXMLType::xmlTypeXML_STYLESHEET:
        if (InCase(hitOpen, C, L, getIsCaseCloseMissing(hitOpen))) {
            XMLElement = this;
            Hit = hitOpen;
            found = true;
        } else if (getHasCase(hitClose) && InCase(hitClose, C, L, getIsCaseCloseMissing(hitClose))) {
            XMLElement = this;
            Hit = hitClose;
            found = true;
        } else {
            // The position is in neither tag, so it may lie in the content. If no child covers it,
            // the result is a miss; the enclosing element is not reported in its place.
            found = FindInChildren(_Elements, C, L, XMLElement, Hit);
        }
        break;
    case TxXMLType::xmlTypeTEXT:
        // The tail of a text run is exclusive, so the border goes to whatever follows: in ab<c>
        // the text covers columns 1 and 2, and column 3 belongs to the tag.
        if (InCase(hitTextRun, C, L, false)) {
            XMLElement = this;
            Hit = hitTextRun;
            found = true;
        }
        break;
    default:
        // The remaining kinds, such as comments and CDATA sections, have no separate start and end
        // tags; their one span is kept in the hitNone slot.
        if (InCase(hitNone, C, L, getIsCaseCloseMissing(hitNone))) {
            XMLElement = this;
            Hit = hitNone;
            found = true;
        }
        break;
    }
    if (!found && MustFind)
        CyShouldNeverHappenException();
    return found;
}

void TxXMLNode::UpdateHeadInfo(TxXMLNodeHitType Hit, int32_t CaseCHead, int32_t CaseLHead, int32_t CaseIntCHead,
                               int32_t CaseIntLHead, int32_t IDCHead, int32_t IDLHead) {
    UpdateHeadInfo(Hit, CaseCHead, CaseLHead, CaseIntCHead, CaseIntLHead);
    _IDCHead[H(Hit)] = IDCHead;
    _IDLHead[H(Hit)] = IDLHead;
}

void TxXMLNode::UpdateHeadInfo(TxXMLNodeHitType Hit, int32_t CaseCHead, int32_t CaseLHead, int32_t CaseIntCHead,
                               int32_t CaseIntLHead) {
    _CaseCHead[H(Hit)] = CaseCHead;
    _CaseLHead[H(Hit)] = CaseLHead;
    _CaseIntCHead[H(Hit)] = CaseIntCHead;
    _CaseIntLHead[H(Hit)] = CaseIntLHead;
}

void TxXMLNode::UpdateTailInfo(TxXMLNodeHitType Hit, int32_t CaseCTail, int32_t CaseLTail, int32_t CaseIntCTail,
                               int32_t CaseIntLTail, int32_t IDCTail, int32_t IDLTail) {
    UpdateTailInfo(Hit, CaseCTail, CaseLTail, CaseIntCTail, CaseIntLTail);
    _IDCTail[H(Hit)] = IDCTail;
    _IDLTail[H(Hit)] = IDLTail;
}

void TxXMLNode::UpdateTailInfo(TxXMLNodeHitType Hit, int32_t CaseCTail, int32_t CaseLTail, int32_t CaseIntCTail,
                               int32_t CaseIntLTail) {
    _CaseCTail[H(Hit)] = CaseCTail;
    _CaseLTail[H(Hit)] = CaseLTail;
    _CaseIntCTail[H(Hit)] = CaseIntCTail;
    _CaseIntLTail[H(Hit)] = CaseIntLTail;
}

// Writes the ID positions only. The case and interior positions of the same hit type keep their
// values and must be set separately.
void TxXMLNode::UpdateHeadInfoTailInfo(TxXMLNodeHitType Hit, int32_t CHead, int32_t LHead, int32_t CTail,
                                       int32_t LTail) {
    _IDCHead[H(Hit)] = CHead;
    _IDLHead[H(Hit)] = LHead;
    _IDCTail[H(Hit)] = CTail;
    _IDLTail[H(Hit)] = LTail;
}

void TxXMLNode::AddToValue(const char16_t *P, Int64 Count) {
    // The characters are copied, so P needs to stay valid only during this call. Count is in
    // UTF-16 code units, so a character outside the basic plane counts as two.
    _ValueList->InsertAtEnd(QString::fromUtf16(P, qsizetype(Count)));
}

void TxXMLNode::AddToValue(const QString &Value) { _ValueList->InsertAtEnd(Value); }

Ref<IxXMLAttributes> TxXMLNode::getAttributes() {
    // The list is created on first request, so a node without attributes costs nothing until
    // asked. It holds only a weak link back to this node; a counted one would form a cycle in
    // which neither is ever freed.
    if (!_Attributes)
        _Attributes = New<TxXMLAttributes>(Ref<IxXMLNode>(this));
    return _Attributes;
}

Ref<IxXMLElements> TxXMLNode::getElements() {
    if (!_Elements)
        _Elements = New<TxXMLElements>(Ref<IxXMLNode>(this));
    return _Elements;
}

QString TxXMLNode::getLocalName() {
    // The first colon splits the name: "a:b:c" has prefix "a" and local name "b:c". Without a
    // colon the whole name is local and both prefix getters return a null string.
    const qsizetype colon = _Name.indexOf(u':');
    return colon < 0 ? _Name : _Name.mid(colon + 1);
}

QString TxXMLNode::getPrefix() {
    const qsizetype colon = _Name.indexOf(u':');
    return colon < 0 ? QString() : _Name.left(colon);
}

QString TxXMLNode::getPrefixWithColon() {
    const qsizetype colon = _Name.indexOf(u':');
    return colon < 0 ? QString() : _Name.left(colon + 1);
}

QString TxXMLNode::getNameQ() { return QuotedXMLDOM(_Name, _QName); }

QString TxXMLNode::getValue() { return _ValueList->getText(QString()); }

void TxXMLNode::setValue(const QString &Value) {
    // The old pieces must go first, because AddToValue and this method append to the same list.
    _ValueList->Clear(0);
    _ValueList->InsertAtEnd(Value);
}

QString TxXMLNode::getValueQ() { return QuotedXMLDOM(getValue(), _QValue); }

// Padding keeps the names aligned in a listing; leftJustified would not cut a name longer than 17
// characters.
QString TxXMLNode::getTypeAsStr() { return QString::fromLatin1(TypeAsStrName(_Type_)).leftJustified(17, u' '); }

bool TxXMLNode::getIsCaseCloseMissing(TxXMLNodeHitType Hit) {
    if (_Type_ == TxXMLType::xmlTypeDOCUMENT || _Type_ == TxXMLType::xmlTypeTEXT || !getHasCase(Hit))
        return false;
    // With a closing delimiter the interior ends before the case does. Equal tails mean there is
    // none: an unfinished "<a" ends both at column 3, while "<a>" ends the interior at 3 and the
    // case at 4.
    return _CaseIntCTail[H(Hit)] == _CaseCTail[H(Hit)] && _CaseIntLTail[H(Hit)] == _CaseLTail[H(Hit)];
}

QString TxXMLNode::getCaseAsStr(TxXMLNodeHitType Hit) {
    return yString::Format(QStringLiteral("CaseHead - (C=%d L=%d) CaseTail(C=%d L=%d)"),
                           {_CaseCHead[H(Hit)], _CaseLHead[H(Hit)], _CaseCTail[H(Hit)], _CaseLTail[H(Hit)]});
}

QString TxXMLNode::getIDAsStr(TxXMLNodeHitType Hit) {
    return yString::Format(QStringLiteral("IDHead - (C=%d L=%d) (C=%d L=%d)"),
                           {_IDCHead[H(Hit)], _IDLHead[H(Hit)], _IDCTail[H(Hit)], _IDLTail[H(Hit)]});
}

int32_t TxXMLNode::getCHead() {
    TxXMLNodeHitType head, tail;
    return HeadTailHit(_Type_, head, tail) ? _CaseCHead[H(head)] : -1;
}

int32_t TxXMLNode::getLHead() {
    TxXMLNodeHitType head, tail;
    return HeadTailHit(_Type_, head, tail) ? _CaseLHead[H(head)] : -1;
}

int32_t TxXMLNode::getCTail() {
    TxXMLNodeHitType head, tail;
    return HeadTailHit(_Type_, head, tail) ? _CaseCTail[H(tail)] : -1;
}

int32_t TxXMLNode::getLTail() {
    TxXMLNodeHitType head, tail;
    return HeadTailHit(_Type_, head, tail) ? _CaseLTail[H(tail)] : -1;
}

// Only the open and close slots are examined, so a span stored in the hitNone or hitText slot has
// no border here. Absent parts hold -1 and cannot equal a 1-based position.
bool TxXMLNode::getIsCaseBorder(int32_t C, int32_t L) {
    const TyPos p{C, L};
    for (TxXMLNodeHitType hit : {hitOpen, hitClose})
        if (ComparePos(p, CaseHead(this, hit)) == 0 || ComparePos(p, CaseTail(this, hit)) == 0)
            return true;
    return false;
}

bool TxXMLNode::getIsIDBorder(int32_t C, int32_t L) {
    const TyPos p{C, L};
    for (TxXMLNodeHitType hit : {hitOpen, hitClose})
        if (ComparePos(p, IDHead(this, hit)) == 0 || ComparePos(p, IDTail(this, hit)) == 0)
            return true;
    return false;
}

// The indent is the run of tabs and blanks that opens the line. A text at column 1 supplies its
// own; another node takes it from a text sibling just before it that starts at column 1. The
// column is read from the hitOpen slot even for text, so a text with only its hitText slot filled
// yields no indent.
QString TxXMLNode::getIndent() {
    Ref<IxXMLNode> source;
    if (_Type_ == TxXMLType::xmlTypeTEXT) {
        if (_CaseCHead[H(hitOpen)] == 1)
            source = this;
    } else if (_CaseCHead[H(hitOpen)] != 1) {
        const Ref<IxXMLNode> previous = getPrevSibling();
        if (previous && previous->getType_() == TxXMLType::xmlTypeTEXT && previous->getCaseCHead(hitOpen) == 1)
            source = previous;
    }
    if (!source)
        return QString();
    const QString value = source->getValue();
    qsizetype n = 0;
    // Only leading tabs and blanks count: "\t\tabc" gives two tabs, and a value that begins with a
    // line break gives an empty string.
    while (n < value.size() && (value[n] == u'\t' || value[n] == u' '))
        ++n;
    return value.left(n);
}

QString TxXMLNode::getToStr() {
    if (_Type_ != TxXMLType::xmlTypeELEMENT)
        return QString::fromLatin1(TypeName(_Type_));
    // Each pair is line before column, the reverse of getCaseAsStr. For <a>bc</a> at the start of
    // the text it gives <1:1 1:4></1:6 1:10>.
    return yString::Format(QStringLiteral("<%d:%d %d:%d></%d:%d %d:%d>"),
                           {_CaseLHead[H(hitOpen)], _CaseCHead[H(hitOpen)], _CaseLTail[H(hitOpen)],
                            _CaseCTail[H(hitOpen)], _CaseLHead[H(hitClose)], _CaseCHead[H(hitClose)],
                            _CaseLTail[H(hitClose)], _CaseCTail[H(hitClose)]});
}

// --- attributes ---------------------------------------------------------------------------

TxXMLAttributes::TxXMLAttributes(const Ref<IxXMLNode> &Owner) : _Attributes(New<TxObjectList18<IxXMLNode>>()) {
    _OwnerPtr.set(Owner);
}

// These add a blank node and return nothing; the caller fetches it with getFirst or getLast to
// fill it in.
void TxXMLAttributes::InsertAtBegin() { _Attributes->InsertAtBegin(New<TxXMLNode>()); }
void TxXMLAttributes::InsertAtEnd() { _Attributes->InsertAtEnd(New<TxXMLNode>()); }

// Names are compared case-sensitively, and with duplicates the lowest index wins. Where is left
// untouched when nothing matches.
bool TxXMLAttributes::Find(const QString &Name, int32_t &Where) {
    for (int32_t i = 1; i <= _Attributes->getCount(); ++i)
        if (_Attributes->getItems(i)->getName() == Name) {
            Where = i;
            return true;
        }
    return false;
}

Ref<IxXMLNode> TxXMLAttributes::getAttributes(const QString &Name) {
    int32_t where = 0;
    yAssert(Find(Name, where), "XMLDOM_xT", __LINE__);
    return _Attributes->getItems(where);
}

QString TxXMLAttributes::getText() {
    QString text;
    for (int32_t i = 1; i <= _Attributes->getCount(); ++i) {
        const Ref<IxXMLNode> a = _Attributes->getItems(i);
        const QString value = a->getValueQ();
        // The quoted form decides, so an empty value with a quote code still prints as a="", while
        // an empty unquoted one prints the name alone.
        text += value.isEmpty() ? QLatin1Char(' ') + a->getNameQ()
                                : QLatin1Char(' ') + a->getNameQ() + QLatin1Char('=') + value;
    }
    return text;
}

// --- children -----------------------------------------------------------------------------

TxXMLElements::TxXMLElements(const Ref<IxXMLNode> &Owner) : _Elements(New<TxObjectList18<IxXMLNode>>()) {
    _OwnerPtr.set(Owner);
}

// A node has one set of links, so it should be in one child list at a time; inserting it into a
// second would overwrite the links of the first.
void TxXMLElements::InsertBefore(int32_t Index, const Ref<IxXMLNode> &Element) {
    _Elements->InsertBefore(Index, Element);
    Element->setParent(_OwnerPtr.get());
    if (Index == 1) {
        Element->setPrevSibling(nullptr);
    } else {
        // The element is already in the list, so its neighbours are at Index - 1 and Index + 1:
        // putting X at 2 in A, B gives A, X, B. Both directions of each link are set, or walking
        // forward and backward would disagree.
        const Ref<IxXMLNode> before = _Elements->getItems(Index - 1);
        before->setNextSibling(Element);
        Element->setPrevSibling(before);
    }
    if (Index == _Elements->getCount()) {
        Element->setNextSibling(nullptr);
    } else {
        const Ref<IxXMLNode> after = _Elements->getItems(Index + 1);
        Element->setNextSibling(after);
        after->setPrevSibling(Element);
    }
}

void TxXMLElements::Remove(const Ref<IxXMLNode> &Element) {
    int32_t where = 0;
    yAssert(_Elements->Find(Element, where), "XMLDOM_xT", __LINE__);
    Remove(where);
}

void TxXMLElements::Remove(int32_t Index) {
    // This reference keeps the node alive until the method ends, even if the list held the last
    // other one. The neighbours are joined before the list shrinks, because the indices used below
    // count the removed node.
    const Ref<IxXMLNode> removed = _Elements->getItems(Index);
    const Ref<IxXMLNode> before = removed->getPrevSibling(), after = removed->getNextSibling();
    if (Index > 1)
        _Elements->getItems(Index - 1)->setNextSibling(after);
    if (Index < _Elements->getCount())
        _Elements->getItems(Index + 1)->setPrevSibling(before);
    // A detached node that someone still holds must not report its former relatives.
    removed->setParent(nullptr);
    removed->setPrevSibling(nullptr);
    removed->setNextSibling(nullptr);
    _Elements->Remove(Index);
}

void TxXMLElements::Replace(const Ref<IxXMLNode> &ElementOLD, const Ref<IxXMLNode> &ElementNEW) {
    int32_t where = 0;
    yAssert(_Elements->Find(ElementOLD, where), "XMLDOM_xT", __LINE__);
    // Removal moves the followers down by one, so the same index marks the gap: replacing B in A,
    // B, C leaves A, C, and inserting before 2 gives A, X, C. Remove and InsertBefore also repair
    // the links.
    Remove(where);
    InsertBefore(where, ElementNEW);
}

// An empty list gives null here, so callers can probe for children without asking for the count
// first.
Ref<IxXMLNode> TxXMLElements::getFirst() { return _Elements->getCount() > 0 ? _Elements->getItems(1) : nullptr; }
Ref<IxXMLNode> TxXMLElements::getLast() {
    return _Elements->getCount() > 0 ? _Elements->getItems(_Elements->getCount()) : nullptr;
}
