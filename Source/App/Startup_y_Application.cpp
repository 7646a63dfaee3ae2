// The application object (see Startup_y_Application.h).
#include "App/Startup_y_Application.h"

#include "Collections/ScopeGuard_y.h"
#include "System/ExceptionHandler_y.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QWidget>

#include <exception>
#include <utility>

namespace {

// The class library's application object. An exception that escapes an
// event handler gets the report of unhandled exceptions, and the program goes
// on.
class TyApplication : public QApplication {
public:
    TyApplication(int &Argc, char **Argv) : QApplication(Argc, Argv) {}

    bool notify(QObject *Receiver, QEvent *Event) override {
        try {
            if (!Receiver->isWidgetType())
                return QApplication::notify(Receiver, Event);
            auto *widget = static_cast<QWidget *>(Receiver);
            if (Event->type() == QEvent::Paint) {
                NotePaint(widget, static_cast<QPaintEvent *>(Event)->region());
                return QApplication::notify(Receiver, Event);
            }
            if (Event->type() != QEvent::UpdateRequest || !widget->isWindow() || _Painting ||
                !PaintsThroughSharedMemory() || widget->testAttribute(Qt::WA_TranslucentBackground))
                return QApplication::notify(Receiver, Event);
            _Painting = widget;
            _Painted = QRegion();
            auto painted = TyScopeGuard([this] { _Painting = nullptr; });
            const bool handled = QApplication::notify(Receiver, Event);
            painted.Done();
            SettlePaint(widget);
            return handled;
        } catch (...) {
            if (!HandleUnhandledException(std::current_exception()))
                std::terminate();
            return false;
        }
    }

private:
    // A window's paint reaches a local X server through shared memory, and
    // the toolkit makes the next paint of the same pixels wait until the
    // server has read them: a round trip in the middle of the next key's
    // work, which on a busy machine costs the thread a wait for the
    // processor. Asked for right after the paint has gone out, it is over
    // before the next key comes. Not where the pixels go through the
    // connection (a remote display, shared memory turned off), nor for a
    // translucent window, whose begun paint clears what it covers.
    static bool PaintsThroughSharedMemory() {
        static const bool shared = QGuiApplication::platformName() == QLatin1String("xcb") &&
                                   qEnvironmentVariable("DISPLAY").startsWith(QLatin1Char(':')) &&
                                   !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
        return shared;
    }

    void NotePaint(QWidget *Widget, const QRegion &Region) {
        if (_Painting && Widget->window() == _Painting)
            _Painted += Region.translated(Widget->mapTo(_Painting, QPoint()));
    }

    // The settling paint covers only what this paint drew, so the toolkit's
    // books stay as the paint left them: pixels a scroll moved on the server
    // side, which the window's memory image does not hold, stay the
    // server's.
    void SettlePaint(QWidget *Window) {
        QBackingStore *store = Window->backingStore();
        if (!store || store->size().isEmpty() || _Painted.isEmpty())
            return;
        store->beginPaint(std::exchange(_Painted, {}) & QRect(QPoint(), store->size()));
        store->endPaint();
    }

    QWidget *_Painting = nullptr;
    QRegion _Painted;
};

} // namespace

std::unique_ptr<QApplication> MakeApplication(int &Argc, char **Argv) {
    return std::make_unique<TyApplication>(Argc, Argv);
}
