/*
 * Answers DPI questions from Qt's device pixel ratios and sizes window parts from the current
 * style. A metric starts as a 96 DPI value in BaseMetric and is scaled to the DPI asked for; the
 * window rectangle adjustment builds on the same lookup. The object behind GetDPI holds no state,
 * so all callers share one.
 */
#include "Drawing/DPI_y.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

// A ratio of 1.25 gives 120 DPI.
uint32_t DpiOfRatio(qreal Ratio) { return uint32_t(qRound(96.0 * Ratio)); }

// Multiplies in 64 bits so that large values do not overflow, and adds half the divisor to round:
// 3 at 144 DPI is (432 + 48) / 96 = 5.
int32_t Scale(int32_t Value, uint32_t Dpi) { return int32_t((int64_t(Value) * Dpi + 48) / 96); }

// The style's metric at 96 DPI.
int32_t BaseMetric(int nIndex) {
    // Fixed sizes stand in where there is no style to ask.
    QStyle *style = QApplication::style();
    switch (nIndex) {
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CYCAPTION:
        return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 23;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 17;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return style ? style->pixelMetric(QStyle::PM_SmallIconSize) : 16;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return style ? style->pixelMetric(QStyle::PM_DefaultFrameWidth) : 4;
    default:
        // An unlisted index yields 0, not an error.
        return 0;
    }
}

} // namespace

bool CyDPI_V2_::AdjustWindowRectExForDpi(QRect &lpRect, uint32_t dwStyle, bool, uint32_t, uint32_t dpi_) {
    int32_t frame = 0;
    // The thick frame takes precedence; its width is not added to the border's.
    if (dwStyle & WS_THICKFRAME)
        frame = GetSystemMetricsForDpi(SM_CXFRAME, dpi_);
    else if (dwStyle & WS_BORDER)
        frame = GetSystemMetricsForDpi(SM_CXBORDER, dpi_);
    // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared; a plain
    // non-zero test would give a border-only window a caption.
    const int32_t caption = (dwStyle & WS_CAPTION) == WS_CAPTION ? GetSystemMetricsForDpi(SM_CYCAPTION, dpi_) : 0;
    lpRect.adjust(-frame, -frame - caption, frame, frame);
    return true;
}

int32_t CyDPI_V2_::GetDpiForMonitor(QScreen *Monitor, uint32_t &DpiX, uint32_t &DpiY) {
    // Without a monitor the application's ratio counts, and without an application 1.0, which is
    // 96 DPI.
    DpiX = DpiY = DpiOfRatio(Monitor ? Monitor->devicePixelRatio() : qApp ? qApp->devicePixelRatio() : 1.0);
    return 0;
}

uint32_t CyDPI_V2_::GetDpiForWindow(QWidget *hwnd) {
    if (hwnd && hwnd->screen())
        return DpiOfRatio(hwnd->screen()->devicePixelRatio());
    return DpiOfRatio(qApp ? qApp->devicePixelRatio() : 1.0);
}

int32_t CyDPI_V2_::GetSystemMetricsForDpi(int nIndex, uint32_t dpi_) { return Scale(BaseMetric(nIndex), dpi_); }

Ref<IyDPI> GetDPI() {
    static const Ref<IyDPI> DPI = New<CyDPI_V2_>();
    return DPI;
}
