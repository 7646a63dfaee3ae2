#include "Windows/Editor/XMLFront11_y.h"

#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xT.h"

QString CyXMLFrontPosition11::getToStr() { return QStringLiteral("%1:%2").arg(_Line).arg(_Linepos); }

Int64 CyXMLFrontPosition11::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyXMLFrontPosition11> other = O.as<IyXMLFrontPosition11>();
    if (!other)
        return CyObject::CompareToObject(O);
    return _Line != other->getLine() ? Int64(_Line) - other->getLine() : Int64(_Linepos) - other->getLinepos();
}

namespace {
Ref<IyXMLFront> NewFrontXMLFront11() { return New<CyXMLFront>(New<TxXMLParser>()); }

Ref<IyXMLFrontPosition11> PositionOf(const TyXMLFrontNodeEnd &End) {
    if (End.Line == -1 || End.Char == -1)
        return nullptr;
    return New<CyXMLFrontPosition11>(End.Line, End.Char);
}
} // namespace

Ref<IyXMLFrontPosition11> CyXMLFront11::GetHeadOfNode(const Ref<IyXMLFrontPosition11> &P) {
    return PositionOf(NewFrontXMLFront11()->GetHeadOfCurrentElement(true, _TextItems, P->getLinepos(), P->getLine()));
}

Ref<IyXMLFrontPosition11> CyXMLFront11::GetHeadOfNodeNoText(const Ref<IyXMLFrontPosition11> &P) {
    const Ref<IyXMLFront> front = NewFrontXMLFront11();
    const TyXMLFrontNodeEnd head = front->GetHeadOfCurrentElement(false, _TextItems, P->getLinepos(), P->getLine());
    if (head.Line == -1 && head.Char == -1)
        return nullptr;
    switch (head.NodeType) {
    case +TyXMLParserGroup::CDATA:
        return PositionOf(front->GetHeadOfCurrentParentElement(false, _TextItems, P->getLinepos(), P->getLine()));
    case +TyXMLParserGroup::COMMENT:
    case +TyXMLParserGroup::ELEMENT_OPEN:
    case +TyXMLParserGroup::PI:
        return PositionOf(head);
    // The declaration and the xml-model and xml-stylesheet instructions
    // have no element to give way to; the callers take none.
    default:
        return nullptr;
    }
}

Ref<IyXMLFrontPosition11> CyXMLFront11::GetHeadOfParentElement(const Ref<IyXMLFrontPosition11> &P) {
    return PositionOf(
        NewFrontXMLFront11()->GetHeadOfCurrentParentElement(true, _TextItems, P->getLinepos(), P->getLine()));
}

Ref<IyXMLFrontPosition11> CyXMLFront11::GetTailOfNode(const Ref<IyXMLFrontPosition11> &P) {
    return PositionOf(NewFrontXMLFront11()->GetTailOfCurrentElement(true, _TextItems, P->getLinepos(), P->getLine()));
}

Ref<IyXMLFrontPosition11> CyXMLFront11::GetTailOfParentElement(const Ref<IyXMLFrontPosition11> &P) {
    return PositionOf(
        NewFrontXMLFront11()->GetTailOfCurrentParentElement(true, _TextItems, P->getLinepos(), P->getLine()));
}

bool CyXMLFront11::IsHeadOfNode(const Ref<IyXMLFrontPosition11> &P) {
    return NewFrontXMLFront11()->IsHeadOfCurrentElement(true, _TextItems, P->getLinepos(), P->getLine());
}

bool CyXMLFront11::IsTailOfNode(const Ref<IyXMLFrontPosition11> &P) {
    return NewFrontXMLFront11()->IsTailOfCurrentElement(true, _TextItems, P->getLinepos(), P->getLine());
}
