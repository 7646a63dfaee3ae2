#include "Windows/Editor/EditorBackgroundLoad_y.h"

#include "Collections/ThreadScheduling_y.h"
#include "IO/EncodingDetector_y.h"
#include "IO/FileSystem_y.h"
#include "Text/MarkupDocument_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/LoadProgressBar_y.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QTimer>

#include <exception>

namespace {

// Keeps the count of repaired bytes of a load on another thread: the user is
// asked about them on the editor's thread, when the text takes its place.
class CyKeptRepairs : public CyObject, public virtual IyUTF8ToCharErrorHandler {
public:
    // The loaders ask nobody; the question comes with the text.
    void Ask() override {}
    void Error(bool &Quit) override { Quit = false; }
    void Ready(Int64 RepairCount) override { _RepairCount = RepairCount; }
    bool getMustRepair() override { return true; }
    Int64 getRepairCount() const { return _RepairCount; }

private:
    Int64 _RepairCount = 0;
};

// Gives the editor the events kept during the load, in their order; a key
// press comes after the question that tells the editor whether it takes the
// key from the shortcuts, as from the window system.
void Replay(QPointer<TxEditor> Editor, std::deque<std::unique_ptr<QEvent>> Kept) {
    for (const std::unique_ptr<QEvent> &event : Kept) {
        if (!Editor)
            return;
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<const QKeyEvent *>(event.get());
            QKeyEvent ask(QEvent::ShortcutOverride, key->key(), key->modifiers(), key->nativeScanCode(),
                          key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                          key->count());
            QCoreApplication::sendEvent(Editor, &ask);
            if (!Editor)
                return;
        }
        QCoreApplication::sendEvent(Editor, event.get());
    }
}

// Lays out the bars docked at the edges of Parent again, the progress bar
// having come or gone: a page places them when it is resized.
void Relayout(QWidget *Parent) {
    if (!Parent)
        return;
    QResizeEvent resize(Parent->size(), Parent->size());
    QCoreApplication::sendEvent(Parent, &resize);
}

} // namespace

struct TyEditorBackgroundLoad::TyWork {
    Ref<IyURL> URL;
    Ref<TxTextList> TextList;
    Ref<IyBufferedInputStream> Stream;
    Int64 Size = 0;
    bool BOM = false;
    bool EncodingFixed = false;
    Ref<IyEncoding> Encoding;
    QString EncodingWarning;
    QString MIME;
    QString NL;
    Ref<CyKeptRepairs> Repairs = New<CyKeptRepairs>();
    Int64 LastUniqueID = 0;
    std::exception_ptr Failure;
    TyLoadWatch Watch;
};

bool TyEditorBackgroundLoad::IsWanted(const Ref<IyURL> &URL, Int64 Threshold) {
    if (!URL || !URL->getIsFile())
        return false;
    Ref<IyLocalDateTime> time;
    Int64 size = 0;
    try {
        return FileSystems()->GetFileStamp(URL, time, size) && size >= Threshold;
    } catch (const std::exception &) {
        // No size to be had: the usual load reads it and reports what fails.
        return false;
    }
}

bool TyEditorBackgroundLoad::Start(TxEditor *Editor, const Ref<IyURL> &URL,
                                   const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, QWidget *BarParent,
                                   TyEndEvent OnEnd) {
    if (!Editor || !URL || Of(Editor))
        return false;
    const Ref<IxMarkupDocument> document = Editor->getMarkupDocument();
    auto work = std::make_shared<TyWork>();
    work->URL = URL;
    try {
        work->TextList = New<TxTextList>();
        work->Stream = work->TextList->OpenURL(URL, work->MIME);
        CyEncodingDetector::DetectUsableEncodingAndSkipBOM(URL, work->Stream, work->BOM, work->Encoding,
                                                           work->EncodingFixed, work->EncodingWarning);
        const Int64 where = work->Stream->getWhere();
        work->Size = work->Stream->getCountToGo();
        // The start draws its line identifiers from the document's count.
        Int64 next = document->getUniqueCurrentID();
        const Ref<TxTextList> head = New<TxTextList>();
        head->setOnCreateUniqueID([&next](Int64 Count) {
            const Int64 first = next + 1;
            next += Count;
            return first;
        });
        QString nl;
        bool whole = false;
        head->LoadHeadFromStreamDecoded__PARALLEL__(work->Stream, cHeadBytes, work->Encoding, nl, whole);
        head->setOnCreateUniqueID(nullptr);
        // All of it was read: it loads at once after all.
        if (whole)
            return false;
        work->Stream->Seek(where);
        auto prepared = std::make_shared<TyPreparedURLLoad>();
        prepared->URL = URL;
        prepared->TextList = head;
        prepared->BOM = work->BOM;
        prepared->Encoding = work->Encoding;
        prepared->EncodingFixed = work->EncodingFixed;
        prepared->EncodingWarning = work->EncodingWarning;
        prepared->MIME = work->MIME;
        prepared->NL = nl;
        prepared->LastUniqueID = next;
        prepared->Head = true;
        document->setPreparedURLLoad(prepared);
    } catch (const std::exception &) {
        // The usual load reads the file again and says what is wrong with it.
        return false;
    }
    if (!Editor->LoadURL(URL, nullptr).getLoaded()) {
        document->setPreparedURLLoad(nullptr);
        return false;
    }
    new TyEditorBackgroundLoad(Editor, std::move(work), ErrorHandler, BarParent, std::move(OnEnd));
    return true;
}

TyEditorBackgroundLoad *TyEditorBackgroundLoad::Of(TxEditor *Editor) {
    if (!Editor)
        return nullptr;
    for (TyEditorBackgroundLoad *load : Editor->findChildren<TyEditorBackgroundLoad *>(Qt::FindDirectChildrenOnly))
        if (!load->_Ended)
            return load;
    return nullptr;
}

TyEditorBackgroundLoad::TyEditorBackgroundLoad(TxEditor *Editor, std::shared_ptr<TyWork> Work,
                                               const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, QWidget *BarParent,
                                               TyEndEvent OnEnd)
    : QObject(Editor), _Editor(Editor), _Work(std::move(Work)), _ErrorHandler(ErrorHandler), _OnEnd(std::move(OnEnd)) {
    // The whole text draws its identifiers after the start's, on the
    // loading thread alone.
    _Work->LastUniqueID = Editor->getMarkupDocument()->getUniqueCurrentID();
    _Work->TextList->setOnCreateUniqueID([work = _Work.get()](Int64 Count) {
        const Int64 first = work->LastUniqueID + 1;
        work->LastUniqueID += Count;
        return first;
    });
    QWidget *parent = BarParent ? BarParent : Editor->parentWidget() ? Editor->parentWidget() : Editor;
    _ProgressBar = new TyLoadProgressBar(parent);
    _ProgressBar->setAlign(TAlign::alTop);
    if (parent == Editor)
        _ProgressBar->setGeometry(0, 0, Editor->width(), _ProgressBar->height());
    _ProgressBar->OnCancel = [this] { Cancel(); };
    _ProgressBar->show();
    if (parent != Editor)
        Relayout(parent);
    Editor->installEventFilter(this);
    _Timer = new QTimer(this);
    connect(_Timer, &QTimer::timeout, this, [this] {
        if (_ProgressBar && _Work->Size > 0)
            _ProgressBar->setProgress(double(_Work->Watch.BytesRead.load(std::memory_order_relaxed)) /
                                      double(_Work->Size));
    });
    _Timer->start(100);
    QTimer::singleShot(cReadWaitMs, this, &TyEditorBackgroundLoad::StartReading);
}

void TyEditorBackgroundLoad::StartReading() {
    if (_Ended || _Thread.joinable())
        return;
    _Thread = std::thread([this] { Run(); });
}

TyEditorBackgroundLoad::~TyEditorBackgroundLoad() {
    _Work->Watch.Cancelled.store(true);
    if (_Thread.joinable())
        _Thread.join();
    delete _ProgressBar.data();
}

void TyEditorBackgroundLoad::Run() {
    MakeThisThreadBackground();
    TyWork &work = *_Work;
    try {
        work.TextList->LoadFromStreamDecoded__PARALLEL__(
            work.Stream, work.Size, work.Encoding, Ref<IyUTF8ToCharErrorHandler>(work.Repairs), work.NL, &work.Watch);
    } catch (...) {
        work.Failure = std::current_exception();
    }
    work.Stream = nullptr;
    // Delivered only while this object lives: its destructor waits for this
    // thread first.
    QMetaObject::invokeMethod(
        this, [this] { Finish(); }, Qt::QueuedConnection);
}

void TyEditorBackgroundLoad::Finish() {
    if (_Thread.joinable())
        _Thread.join();
    if (_Ended)
        return;
    auto prepared = std::make_shared<TyPreparedURLLoad>();
    prepared->URL = _Work->URL;
    prepared->TextList = Ref<IxTextList>(_Work->TextList);
    prepared->BOM = _Work->BOM;
    prepared->Encoding = _Work->Encoding;
    prepared->EncodingFixed = _Work->EncodingFixed;
    prepared->EncodingWarning = _Work->EncodingWarning;
    prepared->MIME = _Work->MIME;
    prepared->NL = _Work->NL;
    prepared->RepairCount = _Work->Repairs->getRepairCount();
    prepared->LastUniqueID = _Work->LastUniqueID;
    prepared->Failure = _Work->Failure;
    _Work->TextList = nullptr;
    if (_ProgressBar)
        _ProgressBar->setProgress(1);
    _Editor->getMarkupDocument()->setPreparedURLLoad(prepared);
    prepared = nullptr;
    End(_Editor->LoadURL(_Work->URL, _ErrorHandler));
}

void TyEditorBackgroundLoad::Cancel() {
    if (_Ended)
        return;
    _Work->Watch.Cancelled.store(true);
    End(TyLoadOutcome());
}

void TyEditorBackgroundLoad::End(const TyLoadOutcome &Outcome) {
    _Ended = true;
    _Timer->stop();
    _Editor->removeEventFilter(this);
    if (_ProgressBar) {
        // Cancel may come from the bar's own button.
        _ProgressBar->hide();
        if (_ProgressBar->parentWidget() != _Editor)
            Relayout(_ProgressBar->parentWidget());
        _ProgressBar->deleteLater();
    }
    const QPointer<TxEditor> editor(_Editor);
    std::deque<std::unique_ptr<QEvent>> kept = std::move(_Kept);
    const TyEndEvent onEnd = std::move(_OnEnd);
    deleteLater();
    // This object may be gone after OnEnd (it may close the editor).
    if (onEnd)
        onEnd(editor, Outcome);
    if (Outcome.getLoaded())
        Replay(editor, std::move(kept));
}

bool TyEditorBackgroundLoad::eventFilter(QObject *Watched, QEvent *Event) {
    if (Watched == _Editor && !_Ended)
        switch (Event->type()) {
        case QEvent::ShortcutOverride:
            // Left unanswered, so the program's shortcuts still work; the key
            // itself is kept when it comes.
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            _Kept.emplace_back(Event->clone());
            return true;
        case QEvent::Paint:
            // After this paint, which the message cannot delay.
            if (!_Thread.joinable())
                QMetaObject::invokeMethod(this, &TyEditorBackgroundLoad::StartReading, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    return QObject::eventFilter(Watched, Event);
}
