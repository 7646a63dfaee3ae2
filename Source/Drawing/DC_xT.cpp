#include "Drawing/DC_xT.h"

#include "Collections/Exception_y.h"
#include "Collections/ProgramModule_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Drawing/DC_xT_PrintSupport.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace {

const ResourceString SCannotCreatePrinter("DC_xT", "Cannot create WINSPOOL");
const ResourceString SCannotFinishPrinter("DC_xT", "Cannot finish the print job.");
const ResourceString SNoPrintSupport("DC_xT", "The print support could not be loaded: %s");

int32_t DeviceWidth(QPainter *DC) { return DC && DC->device() ? DC->device()->width() : 0; }
int32_t DeviceHeight(QPainter *DC) { return DC && DC->device() ? DC->device()->height() : 0; }

} // namespace

Ref<IxDisplayRect> TxDC::getClipExtent() { throw CyShouldNeverHappenException(); }

int32_t TxDC::getClientWidth() { return DeviceWidth(_DC); }

int32_t TxDC::getClientHeight() { return DeviceHeight(_DC); }

void TyPrinterDeleter::operator()(QPrinter *Printer) const { PrintSupport().DeletePrinter(Printer); }

const TyPrintSupportEntry &PrintSupport() {
    const auto &loaded = LoadedProgramModuleTable<TyPrintSupportEntry>(cPrintSupportModuleFile, cPrintSupportEntryName);
    if (!loaded.Entries)
        throw QuintleException(SNoPrintSupport.get(), {TyVarRec(loaded.Error)});
    return *loaded.Entries;
}

TxPrinterDC::TxPrinterDC(const QString &PrinterName, const QString &OutputFileName, const QString &DocName)
    : _Printer(PrintSupport().NewPrinter(PrinterName, OutputFileName)), _PrinterDC(std::make_unique<QPainter>()) {
    if (!PrintSupport().IsValid(_Printer.get()))
        throw QuintleException(SCannotCreatePrinter.get());
    if (!DocName.isEmpty())
        PrintSupport().SetDocName(_Printer.get(), DocName);
    if (!_PrinterDC->begin(_Printer.get()))
        throw QuintleException(SCannotCreatePrinter.get());
}

TxPrinterDC::~TxPrinterDC() {
    if (_PrinterDC->isActive())
        _PrinterDC->end();
}

void TxPrinterDC::Finish() {
    if (_PrinterDC->isActive() && !_PrinterDC->end())
        throw QuintleException(SCannotFinishPrinter.get());
}

void TxPrinterDC::PushDC(QPainter *) { throw CyShouldNeverHappenException(); }

void TxPrinterDC::PopDC() { throw CyShouldNeverHappenException(); }

Ref<IxDisplayRect> TxPrinterDC::getClipExtent() { throw CyShouldNeverHappenException(); }

int32_t TxPrinterDC::getClientWidth() { return _Printer->width(); }

int32_t TxPrinterDC::getClientHeight() { return _Printer->height(); }

TxWindowDC::TxWindowDC(QWidget *Window) : _Window(Window), _Clips(New<TxObjectStack18<IxDisplayRect>>()) {}

TxWindowDC::~TxWindowDC() {
    if (_OwnDC && _OwnDC->isActive())
        _OwnDC->end();
}

qreal TxWindowDC::PixelRatio() const { return _Window ? _Window->devicePixelRatioF() : 1.0; }

void TxWindowDC::BeginPaint(bool Paint, QPainter *DC) {
    const qreal ratio = PixelRatio();
    if (!Paint) {
        // Measuring only: a painter on a scratch image of the window's pixel
        // ratio, so fonts measure as they will draw.
        // The painter stays open between measurings: each key measures a
        // few times, and opening one costs more than the measuring. Only the
        // font, pen and brush are ever set on it; they go back to a new
        // painter's.
        if (_MeasureBMP.isNull() || _MeasureBMP.devicePixelRatio() != ratio) {
            _MeasureDC.reset();
            _MeasureBMP = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            _MeasureBMP.setDevicePixelRatio(ratio);
        }
        if (!_MeasureDC) {
            _MeasureDC = std::make_unique<QPainter>(&_MeasureBMP);
            _MeasureFont = _MeasureDC->font();
        } else {
            _MeasureDC->setFont(_MeasureFont);
            _MeasureDC->setPen(QPen());
            _MeasureDC->setBrush(QBrush());
        }
        _MemDC = _MeasureDC.get();
        return;
    }
    const int32_t width = getClientWidth(), height = getClientHeight();
    const bool stale = !_NewBMP.isNull() &&
                       (_NewBMPWidth != width || _NewBMPHeight != height || _NewBMP.devicePixelRatio() != ratio);
    if (stale) {
        // What it held was drawn for another size: the window paints anew.
        _NewBMP = QImage();
        _NewBMPUnshown = false;
        if (_Window)
            _Window->update();
    }
    if (DC && _Visible) {
        // Inside the window's paint, on the window itself: Qt's backing store
        // already keeps the screen double-buffered, so a buffer of our own
        // would only be copied, and none is made for it (a window-sized image
        // filled at every window's first paint). What earlier paints left in
        // the buffer goes first.
        if (_NewBMPUnshown)
            PaintBackBuffer(DC);
        _NewBMPUnshown = false;
        DC->save();
        _MemDC = DC;
        return;
    }
    if (_NewBMP.isNull()) {
        _NewBMP = QImage(qMax(1, qRound(width * ratio)), qMax(1, qRound(height * ratio)),
                         QImage::Format_ARGB32_Premultiplied);
        _NewBMP.setDevicePixelRatio(ratio);
        // The screen cannot be read back from inside a paint; a new buffer
        // starts with the window's background.
        _NewBMP.fill(_Window ? _Window->palette().color(_Window->backgroundRole()) : QColor(Qt::white));
        _NewBMPWidth = width;
        _NewBMPHeight = height;
        _NewBMPUnshown = false;
    }
    _OwnDC = std::make_unique<QPainter>(&_NewBMP);
    _MemDC = _OwnDC.get();
    _NewBMPUnshown = true;
}

void TxWindowDC::EndPaint(bool Paint, QPainter *DC) {
    if (_MemDC && _MemDC == _MeasureDC.get()) {
        _MemDC = nullptr;
        return;
    }
    if (_OwnDC) {
        _OwnDC->end();
        _OwnDC.reset();
    } else if (_MemDC) {
        // The window's painter goes back as its owner gave it.
        _MemDC->restore();
        _MemDC = nullptr;
        return;
    }
    _MemDC = nullptr;
    if (!Paint || !_Visible)
        return;
    if (DC) {
        PaintBackBuffer(DC);
        _NewBMPUnshown = false;
    } else if (_Window) {
        _Window->update();
    }
}

void TxWindowDC::PaintBackBuffer(QPainter *DC) const {
    if (_NewBMP.isNull())
        return;
    // Only what the painter may change is copied.
    const qreal ratio = _NewBMP.devicePixelRatio();
    QRect box(0, 0, _NewBMPWidth, _NewBMPHeight);
    if (DC->hasClipping())
        box &= DC->clipBoundingRect().toAlignedRect();
    if (box.isEmpty())
        return;
    DC->drawImage(QRectF(box), _NewBMP,
                  QRectF(box.x() * ratio, box.y() * ratio, box.width() * ratio, box.height() * ratio));
}

void TxWindowDC::PushDC(QPainter *DC) {
    QRect box(0, 0, DeviceWidth(DC), DeviceHeight(DC));
    if (DC->hasClipping())
        box = DC->clipBoundingRect().toAlignedRect();
    _Clips->Push(New<TxDisplayRect>(box.left(), box.top(), box.left() + box.width(), box.top() + box.height()));
}

void TxWindowDC::PopDC() { _Clips->Pop(); }

Ref<IxDisplayRect> TxWindowDC::getClipExtent() {
    if (_Clips->getCount() > 0) {
        const TyRect64 r = _Clips->Peek(0)->getRect64();
        return New<TxDisplayRect>(r);
    }
    return New<TxDisplayRect>(0, 0, getClientWidth(), getClientHeight());
}

int32_t TxWindowDC::getClientWidth() { return _Window ? _Window->width() : 0; }

int32_t TxWindowDC::getClientHeight() { return _Window ? _Window->height() : 0; }
