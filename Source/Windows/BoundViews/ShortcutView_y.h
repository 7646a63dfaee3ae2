#pragma once
// A shortcut field bound to the text of its data node ("Ctrl+K"); every
// recorded shortcut is written back at once.

#include "Controls/ShortCut_y.h"
#include "ModelView/View_y.h"

class TyShortcutView : public TyView {
    Q_OBJECT
public:
    explicit TyShortcutView(QWidget *Owner = nullptr);

    void Synchronize(bool Reset) override;
    void ChangeEvent(TWinControlW *Sender);
    TShortcutW *getShortcutW() const { return _ShortcutW; }

    int32_t getCurrentIndex() override { return 0; }
    void setCurrentIndex(int32_t) override {}
    QString getCurrentText() override { return _ShortcutW->getCaptionW(); }
    void setCurrentText(const QString &Value) override { _ShortcutW->setCaptionW(Value); }
    QString getSelectedText() override { return {}; }
    void setSelectedText(const QString &) override {}

protected:
    QWidget *CreateWinControl() override;

private:
    TShortcutW *_ShortcutW = nullptr;
};
