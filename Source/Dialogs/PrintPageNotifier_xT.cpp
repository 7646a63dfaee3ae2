/*
 * Shows the progress of one print job at a time and carries the user's wish to cancel back to the
 * job. Show resets the window, PrintPageEvent updates the page and hands out _Cancel, and both end
 * events go through Finish, which lets the closing timer hide the window. The Cancel button and
 * the close box merely set _Cancel, so the job learns of it at its next PrintPageEvent.
 */
#include "Dialogs/PrintPageNotifier_xT.h"

#include "Collections/ResourceStrings_y.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

static const ResourceString SPrinting("PrintPageNotifier_xT", "Printing");
static const ResourceString SPage("PrintPageNotifier_xT", "Page");
static const ResourceString SAborted("PrintPageNotifier_xT", "Aborted");
static const ResourceString SReady("PrintPageNotifier_xT", "Ready");
static const ResourceString SCancel("PrintPageNotifier_xT", "Cancel");
static const ResourceString SFile("PrintPageNotifier_xT", "File:");
static const ResourceString SPrinter("PrintPageNotifier_xT", "Printer:");

namespace {
// A dialog without a close box, above the window it belongs to.
constexpr Qt::WindowFlags cNotifierFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowStaysOnTopHint;
} // namespace

TxPrintPageNotifier::TxPrintPageNotifier(QWidget *Parent)
    : QWidget(Parent, cNotifierFlags), lblFileName(new QLabel(this)), lblPrinterName(new QLabel(this)),
      lblCurrentPage(new QLabel(this)), btnCancel(new QPushButton(SCancel.get(), this)),
      _ClosingTimer(new QTimer(this)) {
    setWindowTitle(SPrinting.get());
    setWindowModality(Qt::WindowModal);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(SFile.get(), this), 0, 0);
    layout->addWidget(lblFileName, 0, 1);
    layout->addWidget(new QLabel(SPrinter.get(), this), 1, 0);
    layout->addWidget(lblPrinterName, 1, 1);
    layout->addWidget(lblCurrentPage, 2, 0, 1, 2);
    layout->addWidget(btnCancel, 3, 1, Qt::AlignRight);
    btnCancel->setDefault(true);
    connect(btnCancel, &QPushButton::clicked, this, [this] { _Cancel = true; });
    _ClosingTimer->setSingleShot(true);
    connect(_ClosingTimer, &QTimer::timeout, this, &QWidget::hide);
}

void TxPrintPageNotifier::Show(QWidget *Owner) {
    // A pause left from the job before would otherwise hide the window in the middle of the new
    // one: if that job ended 500 ms ago, 1,500 of its 2,000 ms are still to run.
    _ClosingTimer->stop();
    QWidget *owner = Owner ? Owner->window() : nullptr;
    if (owner != parentWidget()) {
        // Modal over the window of the document being printed.
        hide();
        // The flags must be given again, since setParent without them would make this a plain
        // child widget inside the owner. Qt applies a changed modality only to a window that is
        // hidden and then shown, hence the hide() before and the show() at the end.
        setParent(owner, cNotifierFlags);
        setWindowModality(Qt::WindowModal);
    }
    _Cancel = false;
    btnCancel->setEnabled(true);
    lblCurrentPage->clear();
    if (owner) {
        // Over the middle of the document's window, where the eye is.
        adjustSize();
        // Needs the adjustSize() above, as width() and height() must be those of the laid-out
        // window. With the owner's centre at (500, 400) and a window of 200 by 100, the corner
        // goes to (400, 350).
        move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void TxPrintPageNotifier::PrintPageEvent(QObject *, int32_t CurrentPage, bool PageVisible, bool &Cancel) {
    const QString number = QString::number(CurrentPage);
    lblCurrentPage->setText(SPage.get() + QLatin1Char(' ') +
                            (PageVisible ? number : QLatin1Char('(') + number + QLatin1Char(')')));
    // The user's click on Cancel arrived between the job's steps.
    Cancel = _Cancel;
}

// The common end of a job. A pause of zero or less hides the window at once; otherwise the text
// stays readable until the timer fires.
void TxPrintPageNotifier::Finish(const QString &Text) {
    btnCancel->setEnabled(false);
    lblCurrentPage->setText(Text);
    if (_ClosingPause <= 0)
        hide();
    else
        _ClosingTimer->start(_ClosingPause);
}

void TxPrintPageNotifier::AbortPrintEvent(QObject *) { Finish(SAborted.get()); }

void TxPrintPageNotifier::EndPrintEvent(QObject *) { Finish(SReady.get()); }

// A running timer means that the job is over, so the window may close early. Without it a job may
// still be printing: the request counts as a cancel and the window stays.
void TxPrintPageNotifier::closeEvent(QCloseEvent *Event) {
    if (_ClosingTimer->isActive()) {
        _ClosingTimer->stop();
        Event->accept();
        return;
    }
    _Cancel = true;
    Event->ignore();
}

// However the window gets hidden, the timer stops with it. An active timer therefore means that an
// outcome is on show, which closeEvent relies on.
void TxPrintPageNotifier::hideEvent(QHideEvent *Event) {
    _ClosingTimer->stop();
    QWidget::hideEvent(Event);
}

TxPrintPageNotifier *PrintPageNotifier() {
    // Made on first use; a window destroyed with its parent is made anew.
    static QPointer<TxPrintPageNotifier> notifier;
    // Show makes the owner the parent, and Qt deletes a child with its parent; the QPointer then
    // turns null. Callers should ask here again rather than keep the pointer beyond the owner's
    // life.
    if (!notifier)
        notifier = new TxPrintPageNotifier();
    return notifier;
}
