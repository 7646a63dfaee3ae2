#pragma once
// Device contexts: what a canvas draws on. A window's device context paints
// into a back buffer of the client size that is kept between paints and
// shown at the end of each paint; a printer's draws on a printer (PDF file
// output is the tested path); a plain one wraps a painter that belongs to the
// caller. The "handle" of a device context is a QPainter.

#include "Collections/ObjectStack18_xT.h"
#include "Drawing/Display_xT.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class QPainter;
class QPrinter;

class IxDC : public virtual IxObject {
public:
    // Paint true asks for buffered painting; DC is the painter the caller was
    // given for the paint (a widget's paint event), or null.
    virtual void BeginPaint(bool Paint, QPainter *DC) = 0;
    virtual void EndPaint(bool Paint, QPainter *DC) = 0;
    virtual void PushDC(QPainter *DC) = 0;
    virtual void PopDC() = 0;
    virtual QPainter *getDC() = 0;
    virtual Ref<IxDisplayRect> getClipExtent() = 0;
    virtual int32_t getClientWidth() = 0;
    virtual int32_t getClientHeight() = 0;
    virtual bool getVisible() = 0;
    virtual void setVisible(bool Visible) = 0;
};

// Wraps a painter of the caller; never ends it.
class TxDC : public TxObject, public virtual IxDC {
public:
    explicit TxDC(QPainter *DC) : _DC(DC) {}
    void BeginPaint(bool, QPainter *) override {}
    void EndPaint(bool, QPainter *) override {}
    void PushDC(QPainter *) override {}
    void PopDC() override {}
    QPainter *getDC() override { return _DC; }
    [[noreturn]] Ref<IxDisplayRect> getClipExtent() override;
    int32_t getClientWidth() override;
    int32_t getClientHeight() override;
    bool getVisible() override { return _Visible; }
    void setVisible(bool Visible) override { _Visible = Visible; }

private:
    QPainter *const _DC;
    bool _Visible = true;
};

// Gives a printer back to Qt's print support, which made it.
struct TyPrinterDeleter {
    void operator()(QPrinter *Printer) const;
};

// A printer, or a PDF file when OutputFileName is given. The painter is open
// for the object's whole life; creating it fails with "Cannot create
// WINSPOOL" when the printer or file cannot be opened. DocName names the job
// (a PDF's title): a printer takes it only before its painter opens.
class TxPrinterDC : public TxObject, public virtual IxDC {
public:
    TxPrinterDC(const QString &PrinterName, const QString &OutputFileName, const QString &DocName = QString());
    ~TxPrinterDC() override;
    void BeginPaint(bool, QPainter *) override {}
    void EndPaint(bool, QPainter *) override {}
    [[noreturn]] void PushDC(QPainter *) override;
    [[noreturn]] void PopDC() override;
    QPainter *getDC() override { return _PrinterDC.get(); }
    [[noreturn]] Ref<IxDisplayRect> getClipExtent() override;
    int32_t getClientWidth() override;
    int32_t getClientHeight() override;
    bool getVisible() override { return _Visible; }
    void setVisible(bool Visible) override { _Visible = Visible; }
    QPrinter *getPrinter() { return _Printer.get(); }
    // Finishes the document; raises when the output could not be written.
    void Finish();

private:
    std::unique_ptr<QPrinter, TyPrinterDeleter> _Printer;
    std::unique_ptr<QPainter> _PrinterDC;
    bool _Visible = true;
};

// A window's device context. Qt paints a widget only from its paint event:
// a visible paint given the event's painter draws with it, on the window
// (after copying what earlier paints left in the back buffer); any other
// paint draws into the back buffer, and one that ends without a painter asks
// the window to repaint, whose paint event shows the buffer.
class TxWindowDC : public TxObject, public virtual IxDC {
public:
    explicit TxWindowDC(QWidget *Window);
    ~TxWindowDC() override;
    void BeginPaint(bool Paint, QPainter *DC) override;
    void EndPaint(bool Paint, QPainter *DC) override;
    void PushDC(QPainter *DC) override;
    void PopDC() override;
    QPainter *getDC() override { return _MemDC; }
    Ref<IxDisplayRect> getClipExtent() override;
    int32_t getClientWidth() override;
    int32_t getClientHeight() override;
    bool getVisible() override { return _Visible; }
    void setVisible(bool Visible) override { _Visible = Visible; }

    // Draws the back buffer, when there is one, at (0, 0), within the
    // painter's clip.
    void PaintBackBuffer(QPainter *DC) const;
    // What paints outside the window's paint event drew.
    const QImage &getBackBuffer() const { return _NewBMP; }
    QWidget *getWindow() const { return _Window; }

private:
    qreal PixelRatio() const;

    QPointer<QWidget> _Window;
    // The painter of the paint under way: our own (_OwnDC) on the buffer or
    // the scratch image, or the window's.
    QPainter *_MemDC = nullptr;
    std::unique_ptr<QPainter> _OwnDC;
    QImage _NewBMP;
    // The buffer holds a paint not yet copied to the window.
    bool _NewBMPUnshown = false;
    QImage _MeasureBMP;
    // The painter on the scratch image, kept open, and its first font.
    std::unique_ptr<QPainter> _MeasureDC;
    QFont _MeasureFont;
    int32_t _NewBMPWidth = 0;
    int32_t _NewBMPHeight = 0;
    Ref<TxObjectStack18<IxDisplayRect>> _Clips;
    bool _Visible = true;
};
