#pragma once
// The small "Printing" window that shows which page is being printed and lets
// the user cancel the job. One window serves the whole program; it is made on
// first use, on the UI thread. It never waits: the job runs on the event
// loop, and the closing pause that lets the user read how the job ended is a
// timer.

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

class TxPrintPageNotifier : public QWidget {
    Q_OBJECT
public:
    explicit TxPrintPageNotifier(QWidget *Parent = nullptr);

    // Enables Cancel, clears the page label, forgets an earlier cancel and
    // shows the window, modal over Owner's window (the document's), so that
    // the document can be neither edited nor closed while it prints.
    void Show(QWidget *Owner = nullptr);
    // The page just finished: "Page" and its number, the number in
    // parentheses when the page is not printed. Cancel becomes true once the
    // user pressed the Cancel button.
    void PrintPageEvent(QObject *Sender, int32_t CurrentPage, bool PageVisible, bool &Cancel);
    // The job's end: Cancel disabled, "Aborted" or "Ready" shown; the window
    // hides itself after the closing pause.
    void AbortPrintEvent(QObject *Sender);
    void EndPrintEvent(QObject *Sender);

    QLabel *lblFileName;
    QLabel *lblPrinterName;
    QLabel *lblCurrentPage;
    QPushButton *btnCancel;

    bool getCancel() const { return _Cancel; }
    // The closing pause in milliseconds (2,000).
    int32_t getClosingPause() const { return _ClosingPause; }
    void setClosingPause(int32_t Value) { _ClosingPause = Value; }
    // Runs while the job's outcome is shown.
    QTimer *getClosingTimer() const { return _ClosingTimer; }

protected:
    // The window's close box cancels the job; the window stays until it ends.
    void closeEvent(QCloseEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;

private:
    void Finish(const QString &Text);

    bool _Cancel = false;
    int32_t _ClosingPause = 2000;
    QTimer *_ClosingTimer;
};

// The program's one print progress window; UI thread only.
TxPrintPageNotifier *PrintPageNotifier();
