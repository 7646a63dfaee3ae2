#pragma once
// A single-line edit bound to the text of its data node; every change of the
// text is written back at once.

#include "Controls/EditW_y.h"
#include "ModelView/View_y.h"

class TyEditView : public TyView {
    Q_OBJECT
public:
    explicit TyEditView(QWidget *Owner = nullptr);

    void Synchronize(bool Reset) override;
    void ChangeEvent(TEditW *Sender);
    TEditW *getEditW() const { return _EditW; }
    bool getPassword() const { return _EditW->getPassword(); }
    void setPassword(bool Value) { _EditW->setPassword(Value); }
    bool getHeightFixedByFont() override { return true; }

    int32_t getCurrentIndex() override { return 0; }
    void setCurrentIndex(int32_t) override {}
    QString getCurrentText() override { return _EditW->getText(); }
    void setCurrentText(const QString &Value) override { _EditW->setText(Value); }
    QString getSelectedText() override { return _EditW->getSelText(); }
    void setSelectedText(const QString &Value) override { _EditW->setSelText(Value); }

protected:
    QWidget *CreateWinControl() override;

private:
    TEditW *_EditW = nullptr;
};
