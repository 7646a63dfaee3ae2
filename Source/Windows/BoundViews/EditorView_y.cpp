/*
 * Keeps an editor's text and the node's value in step across two forms: real whitespace in the
 * editor, escape sequences in the node. Both directions pass through getCurrentText and
 * setCurrentText, so the conversion has one place.
 */
#include "Windows/BoundViews/EditorView_y.h"

#include "System/Command_xI.h"
#include "Text/E2U_y.h"

TyEditorView::TyEditorView(QWidget *Owner) : TyView(Owner) { InitializeWrapper(); }

QWidget *TyEditorView::CreateWinControl() {
    _Editor = new TxEditor(this);
    _Editor->setVisible(false);
    _Editor->setAutoShortCuts(true);
    _Editor->setMarginOptions({});
    _Editor->setScrollBars(TxControlScrollBars::ssVertical);
    _Editor->OnTextAfter = [this](TxEditor *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                                  const Ref<IxMarkupPoint> &) { TextAfterEvent(); };
    return _Editor;
}

// A tab in the editor comes out as the two characters \t; setCurrentText turns them into a tab
// again.
QString TyEditorView::getCurrentText() { return CyE2U::Escape(_Editor->getFullText(), TyE2UEscapeType::etWhitespace); }

void TyEditorView::setCurrentText(const QString &Value) {
    _Editor->LoadText(CyE2U::Unescape(Value, TyE2UEscapeType::etWhitespace));
}

void TyEditorView::Synchronize(bool) {
    if (!_Editor)
        return;
    ApplyEnablingRule();
    if (TxTextOptions options = _Editor->getTextOptions(); !options.contains(TxTextOption::toWhitespaceVisible)) {
        options += TxTextOption::toWhitespaceVisible;
        _Editor->setTextOptions(options);
    }
    // Loading the text is a change of the editor's text too.
    const TyHandlerDetach detach(_Editor->OnTextAfter);
    try {
        const QString value = GetAsMV()->getAsAtom()->getValue();
        // Both sides of the comparison are escaped. An equal text is not loaded again, which
        // spares the editor a reload after its own change.
        if (getCurrentText() != value)
            setCurrentText(value);
    } catch (const std::exception &) {
        // No data: an empty editor.
        _Editor->LoadText(QString());
    }
}

void TyEditorView::TextAfterEvent() {
    // Off during the write, so that a reload it may cause does not start a second write.
    const TyHandlerDetach detach(_Editor->OnTextAfter);
    WriteBack([this] { GetAsMV()->getAsAtom()->setValue(getCurrentText()); });
}
