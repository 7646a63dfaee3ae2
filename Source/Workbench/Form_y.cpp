#include "Workbench/Form_y.h"

#include "Collections/Assert_y.h"
#include "Controls/SystemImages_y.h"
#include "Controls/UIState_y.h"
#include "Controls/WinControlW_y.h"
#include "System/Command_xI.h"
#include "Workbench/FontManager_y.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <functional>

TyForm::TyForm(QWidget *Owner, Qt::WindowFlags Flags) : QWidget(Owner, Flags) {
    // The form's font comes from the font manager, never from the system:
    // an explicit font does not follow application font changes.
    setFont(font());
}

QString TyForm::getCaptionW() { return GetWindowCaptionW(this); }
void TyForm::setCaptionW(const QString &Value) { SetWindowCaptionW(this, Value); }

void TyForm::CreateWnd() {
    _DPI = 96;
    if (getTakesMonitorDPI()) {
        QWidget *Outer = this;
        while (Outer->parentWidget())
            Outer = Outer->parentWidget();
        _DPI = CyDPIExpert::GetDPI(Outer->screen());
    }
    WatchScreen();
}

void TyForm::WatchScreen() {
    QWindow *Handle = windowHandle();
    if (!Handle)
        return;
    auto Follow = [this](QScreen *Screen) {
        QObject::disconnect(_DPIOfScreenChanged);
        if (!Screen)
            return;
        _DPIOfScreenChanged = connect(Screen, &QScreen::logicalDotsPerInchChanged, this, [this] {
            if (getTakesMonitorDPI())
                DPIChanged(CyDPIExpert::GetDPI(screen()));
        });
    };
    QObject::disconnect(_ScreenChanged);
    _ScreenChanged = connect(Handle, &QWindow::screenChanged, this, [this, Follow](QScreen *Screen) {
        Follow(Screen);
        if (getTakesMonitorDPI() && Screen)
            DPIChanged(CyDPIExpert::GetDPI(Screen));
    });
    Follow(Handle->screen());
}

QSize TyForm::getPixelSize() const { return {MulDiv(width(), _DPI, 96), MulDiv(height(), _DPI, 96)}; }

void TyForm::DPIChanged(int32_t NewDPI) {
    if (NewDPI <= 0 || NewDPI == _DPI)
        return;
    const int32_t CurrentPPI = _DPI;
    const QSize Pixels = getPixelSize();
    _DPI = NewDPI;
    // The suggested rectangle keeps its corner; its size scales from the
    // current DPI, so the form keeps its size in 96-DPI units.
    const QSize NewPixels(MulDiv(Pixels.width(), _DPI, CurrentPPI), MulDiv(Pixels.height(), _DPI, CurrentPPI));
    {
        const bool Bracket = FilesAssigned();
        if (Bracket)
            Files()->BeginNoLayoutAndPaint();
        struct TyEnd {
            bool B;
            ~TyEnd() {
                if (B && FilesAssigned())
                    Files()->EndNoLayoutAndPaint();
            }
        } End{Bracket};
        // Qt lays out in 96-DPI units already; the pixel size maps back to
        // the same logical size.
        resize(MulDiv(NewPixels.width(), 96, _DPI), MulDiv(NewPixels.height(), 96, _DPI));
    }
    FontManager()->AdjustFontsOfControlAndChildren(this);
    yAssert(getDPI() == NewDPI, __FILE__, __LINE__);
}

void TyForm::showEvent(QShowEvent *Event) {
    if (!_Created) {
        _Created = true;
        CreateWnd();
    }
    QWidget::showEvent(Event);
    if (Event->spontaneous())
        return;
    CyUIState::Initialize(this);
    if (QWidget *Focus = getDefaultFocus()) {
        Focus->setFocus();
        return;
    }
    // Depth-first, the form first, for the default push button.
    std::function<bool(QWidget *)> Find = [&Find](QWidget *W) {
        const bool Default = (qobject_cast<QPushButton *>(W) && static_cast<QPushButton *>(W)->isDefault()) ||
                             (qobject_cast<TWinControlW *>(W) &&
                              (static_cast<TWinControlW *>(W)->getDlgCode() & DLGC_DEFPUSHBUTTON));
        if (Default) {
            W->setFocus();
            return true;
        }
        for (QObject *Child : W->children())
            if (auto *C = qobject_cast<QWidget *>(Child); C && !C->isWindow() && Find(C))
                return true;
        return false;
    };
    Find(this);
}

void TyForm::hideEvent(QHideEvent *Event) { QWidget::hideEvent(Event); }

bool TyForm::event(QEvent *Event) {
    switch (Event->type()) {
    case QEvent::ApplicationFontChange:
        // The form never takes the system font; the font manager decides.
        return true;
    case QEvent::WinIdChange:
        WatchScreen();
        return QWidget::event(Event);
    default:
        return QWidget::event(Event);
    }
}
