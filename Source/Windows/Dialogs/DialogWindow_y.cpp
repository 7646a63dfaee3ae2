#include "Windows/Dialogs/DialogWindow_y.h"

#include "Collections/Hooks_y.h"
#include "Controls/WinControlW_y.h"
#include "Controls/WinControl_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Workbench/ImageListManager_y.h"
#include "Workbench/WindowLocation_y.h"

#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <algorithm>

TyDialogWindow::TyDialogWindow(QWidget *Owner) : TyForm(Owner, Qt::Dialog) {
    // The scheme's colours, light or dark, and again whenever it turns.
    FollowThemePalette(this);
}

bool TyDialogWindow::event(QEvent *Event) {
    if (Event->type() == QEvent::ApplicationPaletteChange)
        FollowThemePalette(this);
    return TyForm::event(Event);
}

void TyDialogWindow::BeforeShowing() {
    FitToTexts();
    if (_FirstTime) {
        _FirstTime = false;
        CenterOnMainMonitor();
    }
    // Later showings keep the place the user left the dialog in.
    ImageListManager()->AdjustImageListsOfForm(this);
}

void TyDialogWindow::FitToTexts() {
    if (layout())
        layout()->activate();
    QSize Needed = sizeHint().expandedTo(minimumSizeHint());
    // The title as the window manager gets it (Qt adds the program's name to
    // a title that lacks it) in a bold face, beside the bar's icon, three
    // buttons and edges: about six squares as wide as the bar is high.
    QString Title = windowTitle();
    const QString Program = QGuiApplication::applicationDisplayName();
    if (!Program.isEmpty() && !Title.endsWith(Program))
        Title += (Title.isEmpty() ? QString() : QStringLiteral(" \u2014 ")) + Program;
    QFont Bold = font();
    Bold.setBold(true);
    const QFontMetrics Metrics(Bold);
    const int32_t Bar = Metrics.height() + 8;
    Needed.setWidth(std::max(Needed.width(), Metrics.horizontalAdvance(Title) + 6 * Bar));
    QSize Size = size().expandedTo(Needed);
    if (const QScreen *Screen = screen())
        Size = Size.boundedTo(Screen->availableGeometry().size());
    resize(Size);
}

void TyDialogWindow::CenterOnMainMonitor() { CenterFormOnMainMonitor(this); }

int TyDialogWindow::ShowModal() {
    if (const auto &Hook = DialogAnswerHook())
        return Hook(*this);
    BeforeShowing();
    // A modal run of its own: the subclass ends it with done-like calls that
    // set the result and hide the window.
    setWindowModality(Qt::ApplicationModal);
    _ModalResult = 0;
    show();
    QEventLoop Loop;
    _ModalLoop = &Loop;
    Loop.exec(QEventLoop::DialogExec);
    _ModalLoop = nullptr;
    return _ModalResult;
}

void TyDialogWindow::Show() {
    BeforeShowing();
    show();
}

void TyDialogWindow::KeepWrapperHeight(TWinControlWrapper *Wrapper) {
    const QWidget *Inner = Wrapper->getWinControl();
    if (!Inner)
        return;
    // A control whose height follows its font has it already; another one
    // that a layout squeezed gets a line of its font and its frame.
    int Height = std::max({Inner->height(), Inner->sizeHint().height(), Inner->minimumSizeHint().height()});
    if (Height < QFontMetrics(Inner->font()).height())
        Height = QFontMetrics(Inner->font()).height() + 8;
    Wrapper->setFixedHeight(Height);
}

void TyDialogWindow::EndModal(int Result) {
    _ModalResult = Result;
    hide();
    if (_ModalLoop)
        _ModalLoop->quit();
}

void TyDialogWindow::closeEvent(QCloseEvent *Event) {
    // Closing the window is Cancel.
    if (_ModalLoop && _ModalResult == 0)
        _ModalResult = idCancel;
    if (_ModalLoop)
        _ModalLoop->quit();
    TyForm::closeEvent(Event);
}
