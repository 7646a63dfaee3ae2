/*
 * Wraps a TxEditor that shows a sample and keeps it in a fixed state. Preview loads the stream,
 * then UpdateErrorAndSelection either puts the caret at the begin or, for IsText, sets three
 * markers and a selection. The editor's OnMoveTo comes back through MoveToEvent to the same
 * method, so a move of the caret or selection is answered by setting that state again.
 */
#include "Windows/Editor/Previewer_y.h"

#include "IO/FileSystem_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/XMLErrs_y.h"
#include "XMLProcessor/XMLErrImprovers_y.h"

TyPreviewer::TyPreviewer(QWidget *Owner) : TWinControlWrapper(Owner) {
    // The wrapped control has to exist before getEditor can hand it out, so this comes first.
    InitializeWrapper();
    // What the window's creation sets once it exists.
    TxEditor *editor = getEditor();
    editor->setHighlightingOptions({TxHighlightingOption::hoHighlightText});
    editor->setIndentationOptions({});
    editor->setMarginOptions(
        {TxMarginOption::moIndentGuides, TxMarginOption::moLineNumbers, TxMarginOption::moMarginVisible});
    editor->setTextOptions({});
    editor->setXMLCompletionOptions({});
}

QWidget *TyPreviewer::CreateWinControl() {
    auto *editor = new TxEditor(this);
    editor->setAlwaysUseFocusedSelectionColor(true);
    editor->setBorderStyle(TBorderStyle::bsNone);
    editor->setHideHotHighlight(false);
    editor->setIsReadOnly(true);
    editor->setPreloadSyntax(false);
    editor->setScrollBars(TxControlScrollBars::ssNone);
    editor->OnMoveTo = [this](TxEditor *Sender, const Ref<IxMarkupPoint> &Old1, const Ref<IxMarkupPoint> &Old2,
                              const Ref<IxMarkupPoint> &New1,
                              const Ref<IxMarkupPoint> &New2) { MoveToEvent(Sender, Old1, Old2, New1, New2); };
    // Until a Preview says otherwise, a reported move takes the branch without markers.
    _IsText = false;
    return editor;
}

// The cast holds because CreateWinControl makes a TxEditor and nothing else.
TxEditor *TyPreviewer::getEditor() { return static_cast<TxEditor *>(getWinControl()); }

void TyPreviewer::Preview(const Ref<IyURL> &BaseURL, bool BaseURLIsReal,
                          const Ref<IyBufferedInputStream> &BufferedInputStream, bool IsText) {
    TxEditor *editor = getEditor();
    // Read-only is lifted for the load and set again straight after it.
    editor->setIsReadOnly(false);
    editor->LoadBufferedInputStream(BaseURL, BaseURLIsReal, BufferedInputStream);
    editor->setIsReadOnly(true);
    // Stored before the call below, which chooses its branch by it.
    _IsText = IsText;
    UpdateErrorAndSelection();
}

void TyPreviewer::Preview(const Ref<IyURL> &URL, bool IsText) {
    // The stream is opened while the arguments are made, so a failure to open leaves the editor's
    // present text as it was.
    Preview(URL, true, FileSystems()->OpenBufferedInputStream(URL), IsText);
}

void TyPreviewer::UpdateErrorAndSelection() {
    TxEditor *editor = getEditor();
    if (!_IsText) {
        editor->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretToBeginOfDocument>({false}));
        return;
    }
    // Each run would otherwise add three more markers on the same lines.
    editor->DestroyAllMarkers();
    const struct {
        int32_t Line;
        TyXMLErrSeverity Severity;
    } markers[] = {{2, TyXMLErrSeverity::errError}, {3, TyXMLErrSeverity::errInfo}, {4, TyXMLErrSeverity::errWarning}};
    for (const auto &m : markers) {
        // The texts are empty; what differs between the three errors is the severity.
        const Ref<IyXMLErr> err = CreateXMLErr(New<CyXMLLocation>(QString()), QString(), QString(), QString(),
                                               m.Severity);
        Ref<IyGUID> guid;
        // The sample's line without its indentation.
        editor->CreateMarker(RangeXMLLocation(editor->getTextItems(), New<CyXMLLocation>(QString(), m.Line, 1)), true,
                             err, guid);
    }
    editor->ExecMoveSelectionTo(3, 6, 10, 8);
}

void TyPreviewer::LeaveEvent(QObject *) { getEditor()->setAlwaysUseFocusedSelectionColor(true); }

// The positions are not needed: whatever the move was, the same state is set again.
void TyPreviewer::MoveToEvent(QObject *, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                              const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &) {
    UpdateErrorAndSelection();
}
