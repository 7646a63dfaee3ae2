/*
 * Declares a view that wraps one TCheckBoxW, made in CreateWinControl, and hands its caption and
 * check mark through. The two texts that stand for checked and unchecked can be set per view.
 */
#pragma once
// A check box bound to the text of its data node: checked exactly when the
// text is ValueTRUE; a click writes ValueTRUE or ValueFALSE.

#include "Controls/ButtonsW_y.h"
#include "ModelView/View_y.h"

class TyCheckBoxView : public TyView {
    Q_OBJECT
public:
    explicit TyCheckBoxView(QWidget *Owner = nullptr);

    void Synchronize(bool Reset) override;
    void ClickEvent(TWinControlW *Sender);
    TCheckBoxW *getCheckBoxW() const { return _CheckBoxW; }
    // This and the caption accessors use the box without a null test, so they need
    // CreateWinControl to have run.
    bool getChecked() const { return _CheckBoxW->getChecked(); }
    QString getCaptionW() const { return _CheckBoxW->getCaptionW(); }
    void setCaptionW(const QString &Value) { _CheckBoxW->setCaptionW(Value); }
    QString getValueFALSE() const { return _ValueFALSE; }
    void setValueFALSE(const QString &Value);
    QString getValueTRUE() const { return _ValueTRUE; }
    void setValueTRUE(const QString &Value);
    QRect getBackgroundRect() override { return rect(); }

    // A check box has no rows and no editable text, so these overrides answer 0 or empty and
    // ignore what is set.
    int32_t getCurrentIndex() override { return 0; }
    void setCurrentIndex(int32_t) override {}
    QString getCurrentText() override { return {}; }
    void setCurrentText(const QString &) override {}
    QString getSelectedText() override { return {}; }
    void setSelectedText(const QString &) override {}

protected:
    QWidget *CreateWinControl() override;

private:
    TCheckBoxW *_CheckBoxW = nullptr;
    // Used until the setters replace them.
    QString _ValueFALSE = QStringLiteral("false");
    QString _ValueTRUE = QStringLiteral("true");
};
