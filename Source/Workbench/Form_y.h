#pragma once
// The base of every form: the form's own DPI, which every control on it
// scales by; DPI changes handed to the font manager while the form keeps its
// size in 96-DPI units; a Unicode caption; the default focus on showing; and
// keyboard cues hidden until the keyboard is used.

#include "Controls/WinControl_y.h"

#include <QMetaObject>

class TyForm : public QWidget, public IyFormDPI {
    Q_OBJECT
public:
    explicit TyForm(QWidget *Owner = nullptr, Qt::WindowFlags Flags = Qt::Window);

    virtual int32_t AdjustDPIFontHeight(int32_t FontHeight) { return CyDPIExpert::AdjustFontHeight(this, FontHeight); }
    virtual int32_t AntiAdjustDPIFontHeight(int32_t FontHeight) {
        return CyDPIExpert::AntiAdjustFontHeight(this, FontHeight);
    }
    virtual int32_t AdjustDPIValue(int32_t Value) { return CyDPIExpert::AdjustValue(this, Value); }
    virtual int32_t AntiAdjustDPIValue(int32_t Value) { return CyDPIExpert::AntiAdjustValue(this, Value); }
    virtual QString getCaptionW();
    virtual void setCaptionW(const QString &Value);
    // The control that gets the focus when the form is shown; none searches
    // for the default push button.
    virtual QWidget *getDefaultFocus() { return nullptr; }
    int32_t getDPI() const override { return _DPI; }

    // Managed windows and dialog forms take the DPI of their monitor when
    // their window is made; every other form starts at 96.
    virtual bool getTakesMonitorDPI() { return false; }

    // The DPI-changed step: records NewDPI, keeps the form's size in 96-DPI
    // units (the pixel size scales by NewDPI / current DPI whatever the
    // system suggests), then gives every control its managed font.
    void DPIChanged(int32_t NewDPI);
    // The form's size in device pixels at its DPI.
    QSize getPixelSize() const;

protected:
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;
    bool event(QEvent *Event) override;
    // The platform's window creation, then the form's DPI.
    virtual void CreateWnd();

private:
    void WatchScreen();
    int32_t _DPI = 96;
    bool _Created = false;
    QMetaObject::Connection _ScreenChanged;
    QMetaObject::Connection _DPIOfScreenChanged;
};
