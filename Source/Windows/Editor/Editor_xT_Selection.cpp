// The editor's selection as rows and as lines and columns: its caret and
// sidekick on the layout, and its ends read from the selection's corners.
#include "Windows/Editor/Editor_xT.h"

Ref<IyLineRowOffset> TxEditor::getSelectionCaret() {
    return _Layout->getLineMapper()->MarkupPoint2LineRowOffset(_MarkupSelection->getMarkupPoint1());
}

Ref<IyLineRowOffset> TxEditor::getSelectionSidekick() {
    return _Layout->getLineMapper()->MarkupPoint2LineRowOffset(_MarkupSelection->getMarkupPoint2());
}

// Read from the selection's corners, not through markup points: the caret's
// line is asked many times a key, and each point is an object.
namespace {
// The caret (Left, Top) lies after the sidekick (Right, Bottom).
bool CaretIsAfter(const TRect64 &R) { return R.Top > R.Bottom || (R.Top == R.Bottom && R.Left > R.Right); }
bool SidekickIsBefore(const TRect64 &R) { return R.Bottom < R.Top || (R.Bottom == R.Top && R.Right < R.Left); }
} // namespace

int32_t TxEditor::getLine1() { return int32_t(_MarkupSelection->getRect64().Top); }
int32_t TxEditor::getLinepos1() { return int32_t(_MarkupSelection->getRect64().Left); }
int32_t TxEditor::getLine2() { return int32_t(_MarkupSelection->getRect64().Bottom); }
int32_t TxEditor::getLinepos2() { return int32_t(_MarkupSelection->getRect64().Right); }
int32_t TxEditor::getLineMin() {
    const TRect64 r = _MarkupSelection->getRect64();
    return int32_t(SidekickIsBefore(r) ? r.Bottom : r.Top);
}
int32_t TxEditor::getLineposMin() {
    const TRect64 r = _MarkupSelection->getRect64();
    return int32_t(SidekickIsBefore(r) ? r.Right : r.Left);
}
int32_t TxEditor::getLineMax() {
    const TRect64 r = _MarkupSelection->getRect64();
    return int32_t(CaretIsAfter(r) ? r.Top : r.Bottom);
}
int32_t TxEditor::getLineposMax() {
    const TRect64 r = _MarkupSelection->getRect64();
    return int32_t(CaretIsAfter(r) ? r.Left : r.Right);
}
