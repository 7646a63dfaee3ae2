#pragma once
// The one-line status bar at the bottom of the main window: the first two
// parts at the left, the others right-aligned and separated by a middle dot.

#include "Windows/Controls/WinControlW_y.h"

class TxStatusBar : public TWinControlW {
    Q_OBJECT
public:
    explicit TxStatusBar(QWidget *Owner = nullptr);

    bool getHeightFixedByFont() override { return true; }
    bool CanFocus() override { return false; }
    // Repaints only when the joined text differs from the one shown; empty
    // parts are dropped.
    virtual void Open(const TyArrayOfString &CaptionParts);
    virtual void Open(const QString &Caption) { Open(TyArrayOfString{Caption}); }

    const TyArrayOfString &getCaptionParts() const { return _CaptionParts; }
    // Where each shown part was drawn by the last paint.
    const std::vector<int32_t> &getPartLefts() const { return _PartLefts; }
    // "  ·  ".
    static QString Separator();

protected:
    void FontChangedEvent() override;
    void PaintBGEvent() override {}
    void PaintFGEvent() override;

private:
    QString _Caption;
    TyArrayOfString _CaptionParts;
    std::vector<int32_t> _PartLefts;
};
