#include "Windows/Views/XPathEditor_y.h"

#include "IO/URL_y.h"
#include "Windows/Editor/EditorSingleLine_xT.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <algorithm>

TyXPathEditor::TyXPathEditor(QWidget *Owner) : TWinControlWrapper(Owner) { InitializeWrapper(); }

QWidget *TyXPathEditor::CreateWinControl() {
    // The other methods use this pointer without a check, so it must be set before any of them is
    // called.
    _EditorSingleLine = new TxEditorSingleLine(this);
    TxEditorSingleLine *Editor = _EditorSingleLine;
    Editor->setBorderStyle(TBorderStyle::bsNone);
    Editor->setCtl3D(false);
    Editor->setHideHotHighlight(true);
    Editor->setHideSelection(false);
    Editor->setPreloadSyntax(false);
    Editor->setScrollBars(TxControlScrollBars::ssNone);
    Editor->setHighlightingOptions({TxHighlightingOption::hoHighlightText});
    Editor->setIndentationOptions({});
    Editor->setMarginOptions({});
    Editor->setTextOptions({});
    Editor->setXMLCompletionOptions({TxXMLCompletionOption::coXMLCompletionEnabled});
    Editor->setXMLFormattingOptions({});
    Editor->setXMLLayoutOptions({});
    Editor->OnTextChanged = [this](TxEditor *) {
        if (OnChange)
            OnChange(this);
    };
    Editor->OnSize = [this](QObject *) {
        // The field takes over the editor's height and keeps its own width. Resizing only on a
        // difference avoids needless further size events.
        if (_EditorSingleLine->height() != height())
            resize(width(), _EditorSingleLine->height());
        if (OnSize)
            OnSize(this);
    };
    return Editor;
}

QString TyXPathEditor::getText() { return _EditorSingleLine->getFullText(); }

void TyXPathEditor::setText(const QString &Value) {
    // An XPath document of its own: XPath colouring and completion.
    const Ref<IyURL> URL = _EditorSingleLine->getUntitledURL()->Replace(TyURLPart::urlFileExt,
                                                                        QStringLiteral(".xpath"));
    _EditorSingleLine->LoadText(URL, true, Value);
    // Done after each load, as part of every setText.
    _EditorSingleLine->setIsSingleLineOnly(true);
}

void TyXPathEditor::SelectAll() {
    switch (getColorGroup()) {
    case TyColorGroup::colGroupA:
        MoveSelection(getLastOffset(), getFirstOffset());
        return;
    case TyColorGroup::colGroupB:
        MoveSelection(getFirstOffset(), getLastOffset());
        return;
    }
    throw CyShouldNeverHappenException();
}

// "a/b" has offsets 1 to 4. An empty text gives 1, so the range for clamping is never reversed.
int32_t TyXPathEditor::getLastOffset() { return int32_t(getText().size()) + 1; }

int32_t TyXPathEditor::Clamped(int32_t Offset) { return std::clamp(Offset, getFirstOffset(), getLastOffset()); }

void TyXPathEditor::MoveSelection(int32_t Caret, int32_t Sidekick) {
    _EditorSingleLine->ExecMoveSelectionTo(Clamped(Caret), 1, Clamped(Sidekick), 1);
}

int32_t TyXPathEditor::getOffsetCaret() {
    return int32_t(_EditorSingleLine->getMarkupSelection()->getMarkupPoint1()->getC());
}

// Moves the caret only; the other end is read back and passed on unchanged.
void TyXPathEditor::setOffsetCaret(int32_t Offset) { MoveSelection(Offset, getOffsetCaretSidekick()); }

int32_t TyXPathEditor::getOffsetCaretSidekick() {
    return int32_t(_EditorSingleLine->getMarkupSelection()->getMarkupPoint2()->getC());
}

void TyXPathEditor::setOffsetCaretSidekick(int32_t Offset) { MoveSelection(getOffsetCaret(), Offset); }

// With the caret at 5 and the sidekick at 2 this gives 1, and the length is 3, whichever end the
// caret is on.
int32_t TyXPathEditor::getSelStart() { return std::min(getOffsetCaret(), getOffsetCaretSidekick()) - 1; }

// Collapses the selection, so a caller sets the start first and the length afterwards.
void TyXPathEditor::setSelStart(int32_t Value) { MoveSelection(Value + 1, Value + 1); }

int32_t TyXPathEditor::getSelLength() {
    return std::max(getOffsetCaret(), getOffsetCaretSidekick()) - std::min(getOffsetCaret(), getOffsetCaretSidekick());
}

// Measured from the sidekick, so repeated calls do not add up. After a start of 1 both ends are at
// 2; a length of 3 then puts the caret at 5.
void TyXPathEditor::setSelLength(int32_t Value) {
    const int32_t Sidekick = getOffsetCaretSidekick();
    MoveSelection(Sidekick + Value, Sidekick);
}

QString TyXPathEditor::getSelText() { return _EditorSingleLine->getSelectedText(); }

void TyXPathEditor::setSelText(const QString &Value) { _EditorSingleLine->setSelectedText(Value); }

// Clamped against the present text, so the text has to be set before the offsets.
void TyXPathEditor::setOffsetErrorUnderline(int32_t Offset) {
    _OffsetErrorUnderline = Clamped(Offset);
    UpdateErrorUnderline();
}

void TyXPathEditor::setOffsetErrorUnderlineSidekick(int32_t Offset) {
    _OffsetErrorUnderlineSidekick = Clamped(Offset);
    UpdateErrorUnderline();
}

void TyXPathEditor::setOffsetErrorUnderlineText(const QString &Text) {
    _OffsetErrorUnderlineText = Text;
    UpdateErrorUnderline();
}

void TyXPathEditor::UpdateErrorUnderline() {
    // An offset not set yet is -1: the marker then starts or ends at the
    // first column, never before it.
    const int32_t From = std::max(_OffsetErrorUnderline, 1);
    const int32_t To = std::max(_OffsetErrorUnderlineSidekick, 1);
    // The two ends may come in either order; the location gets the smaller one first.
    const Ref<IyXMLLocation> Location = New<CyXMLLocation>(QString(), 1, std::min(From, To), 1, std::max(From, To));
    // Removes all markers of the editor, so the old underline does not stay beside the new one.
    // That is also why the new marker's id need not be kept.
    _EditorSingleLine->DestroyAllMarkers();
    Ref<IyGUID> Marker;
    _EditorSingleLine->CreateMarker(
        Location, true, New<CyXMLErr>(Location, _OffsetErrorUnderlineText, TyXMLErrSeverity::errError), Marker);
}
