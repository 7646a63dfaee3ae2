#pragma once
// Opening a big document at once: the editor shows the start of the file as
// soon as it is decoded, while the whole file loads on a thread of its own.
// Meanwhile the page shows the progress with "Cancel", the document is
// read-only and the keys typed into the editor are kept; once the whole text
// is in, it takes the start's place and gets those keys in their order.

#include "IO/Decoder_y.h"
#include "IO/URL_y.h"
#include "Text/MarkupDocument_xI.h"
#include "Text/TextList_xT.h"
#include "Windows/Editor/LoadProgressBar_y.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <thread>

class QEvent;
class QTimer;
class TxEditor;

class TyEditorBackgroundLoad : public QObject {
    Q_OBJECT
public:
    // Files from this size on open this way; smaller ones load at once.
    static constexpr Int64 cThresholdBytes = 8 * 1024 * 1024;
    // What is decoded first: many screens of ordinary lines.
    static constexpr Int64 cHeadBytes = 64 * 1024;
    // The rest is read once the start has painted, so that the first screen
    // does not share the processors with the load's tasks; an editor that
    // does not paint by then (a hidden window) has it read after this wait.
    static constexpr int cReadWaitMs = 250;

    // The load in Editor ended with what a load of the usual kind comes to
    // (failed without a message when it was cancelled). Editor may be closed
    // from here.
    using TyEndEvent = std::function<void(TxEditor *Editor, const TyLoadOutcome &Outcome)>;

    // Whether URL names a local file of at least Threshold bytes.
    static bool IsWanted(const Ref<IyURL> &URL, Int64 Threshold = cThresholdBytes);
    // Shows the start of URL in Editor, read-only, and loads the whole file
    // on a thread (from its first paint on, see cReadWaitMs); the progress bar goes into BarParent (the page; null: the
    // editor's parent) at its top. False when the start cannot be shown (a
    // file that cannot be read, a binary start): Editor is unchanged, and a
    // load of the usual kind tells why.
    static bool Start(TxEditor *Editor, const Ref<IyURL> &URL, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler,
                      QWidget *BarParent, TyEndEvent OnEnd);
    // The load under way in Editor, or null.
    static TyEditorBackgroundLoad *Of(TxEditor *Editor);

    // Stops the load and waits for its thread.
    ~TyEditorBackgroundLoad() override;

    // Stops the load: OnEnd follows at once, not loaded and without error.
    void Cancel();
    TyLoadProgressBar *getProgressBar() const { return _ProgressBar; }
    // The keys kept for after the load.
    int32_t getKeptEventCount() const { return int32_t(_Kept.size()); }
    // Whether the rest is being read (see cReadWaitMs).
    bool getReading() const { return _Thread.joinable(); }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    struct TyWork;

    TyEditorBackgroundLoad(TxEditor *Editor, std::shared_ptr<TyWork> Work,
                           const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, QWidget *BarParent, TyEndEvent OnEnd);
    void StartReading();
    void Run();
    void Finish();
    void End(const TyLoadOutcome &Outcome);

    TxEditor *_Editor;
    std::shared_ptr<TyWork> _Work;
    Ref<IyUTF8ToCharErrorHandler> _ErrorHandler;
    QPointer<TyLoadProgressBar> _ProgressBar;
    QTimer *_Timer = nullptr;
    TyEndEvent _OnEnd;
    std::thread _Thread;
    bool _Ended = false;
    std::deque<std::unique_ptr<QEvent>> _Kept;
};
