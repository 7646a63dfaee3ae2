#pragma once
// The one-line status bar at the bottom of the main window: the first two
// parts at the left, the others right-aligned and separated by a middle dot.

#include "Controls/WinControlW_y.h"

#include <QHash>
#include <QRect>

class TxStatusBar : public TWinControlW {
    Q_OBJECT
public:
    explicit TxStatusBar(QWidget *Owner = nullptr);

    bool getHeightFixedByFont() override { return true; }
    bool CanFocus() override { return false; }
    // Repaints only when the joined text differs from the one shown, and
    // then only the parts that changed or moved; empty parts are dropped.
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
    void paintEvent(QPaintEvent *Event) override;

private:
    // The text's width in the bar's font, measured once.
    int32_t PartWidth(const QString &Text);
    // The left of each part of Parts at the bar's present width.
    std::vector<int32_t> Lefts(const TyArrayOfString &Parts);
    // The columns of part I at Left: its text and the separator before it,
    // with a little room for ink past the text's advance.
    QRect PartRect(const TyArrayOfString &Parts, size_t I, int32_t Left);

    QString _Caption;
    TyArrayOfString _CaptionParts;
    std::vector<int32_t> _PartLefts;
    // The line and column change at every key: only their parts are laid
    // out again, the others' widths are known.
    QHash<QString, int32_t> _Widths;
    // The band the present paint was asked for; empty outside a paint
    // event (printing): everything.
    QRect _PaintRect;
};
