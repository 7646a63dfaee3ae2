#pragma once
// The context menu of read-only preview editors: Copy and Select All.

#include "Controls/ActionBars_y.h"

#include "Windows/Editor/Editor_xT.h"

class TxEditorPopupMenuW : public TActionPopupMenuW {
    Q_OBJECT
public:
    explicit TxEditorPopupMenuW(QWidget *Owner = nullptr);

    TxEditor *getEditor() const { return _Editor; }
    void setEditor(TxEditor *Value) { _Editor = Value; }
    // Fills the menu for the editor (empty without one), then runs it.
    void Popup(int32_t X, int32_t Y) override;
    void CopyEvent();
    void SelectAllEvent();

private:
    QPointer<TxEditor> _Editor;
};
