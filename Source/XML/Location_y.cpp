/*
 * Orders node positions and renders them as text. The three CompareToObject methods share one
 * template that compares the line first and then the position; objects without the matching
 * interface go to the base class's order.
 */
#include "XML/Location_y.h"

namespace {

// The 32-bit difference widened, as the positions compare.
Int64 Diff32(int32_t A, int32_t B) { return Int64(int32_t(uint32_t(A) - uint32_t(B))); }

// Writes Result only when it returns true; callers must not read it after false.
template <class I> bool CompareByLine(I *Self, const Ref<IyObject> &O, Int64 &Result) {
    const Ref<I> other = O.as<I>();
    if (!other)
        return false;
    Result = Diff32(Self->getLine(), other->getLine());
    if (Result == 0)
        Result = Diff32(Self->getLinepos(), other->getLinepos());
    return true;
}

QString TwoNumbers(int32_t A, int32_t B) { return yString::Format(QStringLiteral("%d:%d"), {A, B}); }

} // namespace

Int64 CyXMLMoodyLocation::CompareToObject(const Ref<IyObject> &O) {
    Int64 r;
    return CompareByLine<IyXMLMoodyLocation>(this, O, r) ? r : CyObject::CompareToObject(O);
}
QString CyXMLMoodyLocation::getToStr() { return TwoNumbers(_Line, _Linepos); }

Int64 CyXMLMoodyLocationNoText::CompareToObject(const Ref<IyObject> &O) {
    Int64 r;
    return CompareByLine<IyXMLMoodyLocationNoText>(this, O, r) ? r : CyObject::CompareToObject(O);
}
QString CyXMLMoodyLocationNoText::getToStr() { return TwoNumbers(_Line, _Linepos); }

Int64 CyXMLMoodyPint::CompareToObject(const Ref<IyObject> &O) {
    Int64 r;
    if (!CompareByLine<IyXMLMoodyPint>(this, O, r))
        return CyObject::CompareToObject(O);
    // Round decides only between equal line and position: 3:5:-1 sorts before 3:5:0. The cast
    // cannot fail here, as CompareByLine has just made it.
    if (r == 0)
        r = Diff32(_Round, O.as<IyXMLMoodyPint>()->getRound());
    return r;
}
QString CyXMLMoodyPint::getToStr() { return yString::Format(QStringLiteral("%d:%d:%d"), {_Line, _Linepos, _Round}); }
