/*
 * Copies values between a Qt scroll bar and a 64-bit scroll structure. The flags in fMask choose
 * which members are read or written, and a null bar is left alone.
 */
#include "Controls/Windows64Widgets_y.h"

#include <QCursor>
#include <QScrollBar>

bool GetScrollInfo64(const QScrollBar *Bar, TScrollInfo64 &Info) {
    if (!Bar)
        return false;
    if (Info.fMask & SIF_RANGE) {
        Info.nMin = ScrollValueFrom32(Bar->minimum());
        Info.nMax = ScrollValueFrom32(Bar->maximum());
    }
    if (Info.fMask & SIF_PAGE)
        Info.nPage = uint32_t(Bar->pageStep());
    if (Info.fMask & SIF_POS)
        Info.nPos = ScrollValueFrom32(Bar->value());
    if (Info.fMask & SIF_TRACKPOS)
        Info.nTrackPos = ScrollValueFrom32(Bar->sliderPosition());
    return true;
}

void SetScrollInfo64(QScrollBar *Bar, const TScrollInfo64 &Info, bool Redraw) {
    // Qt repaints a changed bar on its own, later; nothing to hold back.
    (void)Redraw;
    if (!Bar)
        return;
    // The range goes in before the position because Qt clamps a value to the present range: with 0
    // to 10 still set, position 50 would end as 10.
    if (Info.fMask & SIF_RANGE)
        Bar->setRange(ScrollValueTo32(Info.nMin), ScrollValueTo32(Info.nMax));
    if (Info.fMask & SIF_PAGE)
        Bar->setPageStep(int(Info.nPage));
    if (Info.fMask & SIF_POS)
        Bar->setValue(ScrollValueTo32(Info.nPos));
}

bool GetCursorPos64(TPoint64 &Point) {
    const QPoint p = QCursor::pos();
    Point.X = p.x();
    Point.Y = p.y();
    return true;
}
