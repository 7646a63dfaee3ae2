#pragma once
// The editor bound to the text of its data node: it shows the text with
// escaped whitespace (\t, \n) unescaped, marks whitespace, and writes the
// whole text back, escaped again, after every change.

#include "ModelView/View_y.h"
#include "Windows/Editor/Editor_xT.h"

class TyEditorView : public TyView {
    Q_OBJECT
public:
    explicit TyEditorView(QWidget *Owner = nullptr);

    void Synchronize(bool Reset) override;
    void TextAfterEvent();
    TxEditor *getEditor() const { return _Editor; }

    int32_t getCurrentIndex() override { return 0; }
    void setCurrentIndex(int32_t) override {}
    QString getCurrentText() override;
    void setCurrentText(const QString &Value) override;
    QString getSelectedText() override { return {}; }
    void setSelectedText(const QString &) override {}

protected:
    QWidget *CreateWinControl() override;

private:
    TxEditor *_Editor = nullptr;
};
