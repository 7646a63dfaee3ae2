/*
 * Keeps a code editor one text line high and makes Tab a jump between "#" marks. Key-down and
 * key-press both lead Tab to the same wrapping search, and each scroll bar update fits the height
 * to the font again.
 */
#include "Windows/Editor/EditorSingleLine_xT.h"

#include "Controls/KeyCodes_y.h"
#include "Windows/Editor/Editor_xT_Search.h"

TxEditorSingleLine::TxEditorSingleLine(QWidget *Owner) : TxEditor(Owner) {}

int32_t TxEditorSingleLine::getCanvasCharHeightExtra() {
    switch (getColorGroup()) {
    case TyColorGroup::colGroupA:
        return 0;
    case TyColorGroup::colGroupB:
        return AdjustDPIValue(2);
    default:
        throw CyShouldNeverHappenException();
    }
}

int32_t TxEditorSingleLine::SingleLineHeight() {
    // With a character height of 16 and no DPI scaling, group B with Ctl3D gives 16 + 2 + 8 - 2 =
    // 24, and group A without it 16 + 0 + 6 - 2 = 20.
    return getCharHeight() + getCanvasCharHeightExtra() + AdjustDPIValue(getCtl3D() ? 8 : 6) - 2;
}

bool TxEditorSingleLine::SelectPlaceholder(bool Forward) {
    TxEuroSearcherOptions Options{TxEuroSearcherOption::eusWrapAround};
    if (Forward)
        Options += TxEuroSearcherOption::eusForward;
    TxEditorSearchReport Report;
    return Search(QStringLiteral("#"), Options, Report);
}

void TxEditorSingleLine::UpdateVisualScrollBars(const Ref<IyXY> &XY) {
    TxEditor::UpdateVisualScrollBars(XY);
    const int32_t Height = SingleLineHeight();
    if (height() != Height)
        resize(width(), Height);
}

void TxEditorSingleLine::KeyDownEvent(uint16_t CharCode, TShiftState Keys) {
    // Tab with Ctrl or Alt stays with the base editor. The search result is ignored, so Tab is
    // consumed even when the text has no "#".
    if (CharCode == VK_TAB && !Keys.contains(TShiftStateMember::ssCtrl) && !Keys.contains(TShiftStateMember::ssAlt)) {
        SelectPlaceholder(!Keys.contains(TShiftStateMember::ssShift));
        return;
    }
    TxEditor::KeyDownEvent(CharCode, Keys);
}

void TxEditorSingleLine::KeyPressEvent(QChar Ch, TShiftState Keys) {
    // Tab types its character instead of asking for a command (Shift+Tab
    // types none and comes as a key above): a move, never a tab inserted.
    if (Ch.unicode() == 9) {
        SelectPlaceholder(!Keys.contains(TShiftStateMember::ssShift));
        return;
    }
    TxEditor::KeyPressEvent(Ch, Keys);
}
