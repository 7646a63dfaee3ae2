#pragma once
// Per-monitor DPI access. Qt's high-DPI scaling is always on: the program
// works in device-independent pixels, and a window's or screen's DPI is 96
// times its device pixel ratio. Metrics are the style's, scaled to the DPI
// asked for.

#include "Collections/Quintle_y.h"

#include <QRect>

class QScreen;
class QWidget;

// Metric indexes answered by GetSystemMetricsForDpi.
enum : int {
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CYCAPTION = 4,
    SM_CXVSCROLL = 2,
    SM_CYHSCROLL = 3,
    SM_CXSMICON = 49,
    SM_CYSMICON = 50,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
};

// Window styles that AdjustWindowRectExForDpi reads.
enum : uint32_t { WS_BORDER = 0x00800000, WS_CAPTION = 0x00C00000, WS_THICKFRAME = 0x00040000 };

class IyDPI : public virtual IyObject {
public:
    // Grows the client rectangle by the frame (and caption) of a window of
    // that style at the DPI.
    virtual bool AdjustWindowRectExForDpi(QRect &lpRect, uint32_t dwStyle, bool bMenu, uint32_t dwExStyle,
                                          uint32_t dpi_) = 0;
    virtual int32_t GetDpiForMonitor(QScreen *Monitor, uint32_t &DpiX, uint32_t &DpiY) = 0;
    virtual uint32_t GetDpiForWindow(QWidget *hwnd) = 0;
    virtual int32_t GetSystemMetricsForDpi(int nIndex, uint32_t dpi_) = 0;
};

class CyDPI_V2_ : public CyObject, public virtual IyDPI {
public:
    bool AdjustWindowRectExForDpi(QRect &lpRect, uint32_t dwStyle, bool bMenu, uint32_t dwExStyle,
                                  uint32_t dpi_) override;
    int32_t GetDpiForMonitor(QScreen *Monitor, uint32_t &DpiX, uint32_t &DpiY) override;
    uint32_t GetDpiForWindow(QWidget *hwnd) override;
    int32_t GetSystemMetricsForDpi(int nIndex, uint32_t dpi_) override;
};

// The process-wide DPI access, made on first use.
Ref<IyDPI> GetDPI();
