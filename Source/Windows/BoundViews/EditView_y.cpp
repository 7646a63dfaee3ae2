/*
 * Copies the node's text into a one-line edit in Synchronize and copies each change of the edit
 * back in ChangeEvent.
 */
#include "Windows/BoundViews/EditView_y.h"

TyEditView::TyEditView(QWidget *Owner) : TyView(Owner) { InitializeWrapper(); }

QWidget *TyEditView::CreateWinControl() {
    _EditW = new TEditW(this);
    _EditW->setVisible(false);
    _EditW->OnChange = [this](TEditW *Sender) { ChangeEvent(Sender); };
    _EditW->OnLeftButtonDoubleClick = [this](TWinControlW *Sender) { DoubleClickEvent(Sender); };
    return _EditW;
}

void TyEditView::Synchronize(bool) {
    if (!_EditW)
        return;
    ApplyEnablingRule();
    // Without this, setText and Clear below would come back through ChangeEvent as edits and be
    // written to the node.
    const TyHandlerDetach detach(_EditW->OnChange);
    try {
        const QString value = GetAsMV()->getAsAtom()->getValue();
        // An equal text is left alone, as setting it again could disturb the cursor while the user
        // types.
        if (_EditW->getText() != value)
            _EditW->setText(value);
    } catch (const std::exception &) {
        // No data (or none that can be read): an empty edit.
        _EditW->Clear();
    }
}

void TyEditView::ChangeEvent(TEditW *) {
    WriteBack([this] { GetAsMV()->getAsAtom()->setValue(_EditW->getText()); });
}
