#include "Dialogs/PrintPageNotifier_xT.h"

#include "Collections/ResourceStrings_y.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>

static const ResourceString SPrinting("PrintPageNotifier_xT", "Printing");
static const ResourceString SPage("PrintPageNotifier_xT", "Page");
static const ResourceString SAborted("PrintPageNotifier_xT", "Aborted");
static const ResourceString SReady("PrintPageNotifier_xT", "Ready");
static const ResourceString SCancel("PrintPageNotifier_xT", "Cancel");
static const ResourceString SFile("PrintPageNotifier_xT", "File:");
static const ResourceString SPrinter("PrintPageNotifier_xT", "Printer:");

TxPrintPageNotifier::TxPrintPageNotifier(QWidget *Parent)
    : QWidget(Parent, Qt::Dialog), lblFileName(new QLabel(this)), lblPrinterName(new QLabel(this)),
      lblCurrentPage(new QLabel(this)), btnCancel(new QPushButton(SCancel.get(), this)) {
    setWindowTitle(SPrinting.get());
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(SFile.get(), this), 0, 0);
    layout->addWidget(lblFileName, 0, 1);
    layout->addWidget(new QLabel(SPrinter.get(), this), 1, 0);
    layout->addWidget(lblPrinterName, 1, 1);
    layout->addWidget(lblCurrentPage, 2, 0, 1, 2);
    layout->addWidget(btnCancel, 3, 1, Qt::AlignRight);
    connect(btnCancel, &QPushButton::clicked, this, [this] { _Cancel = true; });
}

void TxPrintPageNotifier::Show() {
    _Cancel = false;
    btnCancel->setEnabled(true);
    lblCurrentPage->clear();
    show();
}

void TxPrintPageNotifier::PrintPageEvent(QObject *, int32_t CurrentPage, bool PageVisible, bool &Cancel) {
    const QString number = QString::number(CurrentPage);
    lblCurrentPage->setText(SPage.get() + QLatin1Char(' ') +
                            (PageVisible ? number : QLatin1Char('(') + number + QLatin1Char(')')));
    // The user's click on Cancel arrives here.
    QCoreApplication::processEvents();
    Cancel = _Cancel;
}

void TxPrintPageNotifier::Finish(const QString &Text) {
    btnCancel->setEnabled(false);
    lblCurrentPage->setText(Text);
    QCoreApplication::processEvents();
    // The pause keeps the window painting while the user reads the outcome.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < _ClosingPause) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

void TxPrintPageNotifier::AbortPrintEvent(QObject *) { Finish(SAborted.get()); }

void TxPrintPageNotifier::EndPrintEvent(QObject *) { Finish(SReady.get()); }

TxPrintPageNotifier *PrintPageNotifier() {
    // Made on first use; a window destroyed with its parent is made anew.
    static QPointer<TxPrintPageNotifier> notifier;
    if (!notifier)
        notifier = new TxPrintPageNotifier();
    return notifier;
}
