#include "Sync/Runner30_y.h"

#include "Collections/ThreadScheduling_y.h"
#include "Services/XYZ30_y.h"
#include "XMLProcessor/Java_y.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>

#include <optional>

namespace {

// One task message; 1026 holds the run's result until it is handled.
class TyRunner30Event : public QEvent {
public:
    TyRunner30Event(int Message, const Ref<IyRunner30TaskData> &Data) : QEvent(QEvent::Type(Message)), Data(Data) {}
    Ref<IyRunner30TaskData> Data;
};

} // namespace

// Lives on the thread that made the runner; Qt delivers the posted events
// there in the order they were sent.
class CyRunner30::TyReceiver : public QObject {
public:
    explicit TyReceiver(CyRunner30 *Runner) : _Runner(Runner) {}
    bool event(QEvent *Event) override {
        if (Event->type() == QEvent::Type(MessageStart)) {
            _Runner->ThreadStart();
            return true;
        }
        if (Event->type() == QEvent::Type(MessageReady)) {
            Ref<IyRunner30TaskData> data = std::move(static_cast<TyRunner30Event *>(Event)->Data);
            // A result that is not shown is old: a stop or a later start came
            // after its run. It may hold a great many errors; they are freed
            // on a pool thread rather than in the UI thread's time.
            if (!_Runner->ThreadReady(data))
                QThreadPool::globalInstance()->start([data = std::move(data)]() mutable { data = nullptr; });
            return true;
        }
        return QObject::event(Event);
    }

private:
    CyRunner30 *_Runner;
};

CyRunner30::CyRunner30(const Ref<IyRunner30Task> &Runner30Task, const Ref<IyRunner30TaskFeedback> &Runner30TaskFeedback)
    : _Runner30Task(Runner30Task), _Runner30TaskFeedback(Runner30TaskFeedback), _Receiver(new TyReceiver(this)) {
    _Thread = std::thread([this] { ThreadExecute(); });
}

CyRunner30::~CyRunner30() {
    {
        std::lock_guard<std::mutex> lock(_EventsLock);
        _StopEvent = true;
    }
    _EventsChanged.notify_all();
    if (_Thread.joinable())
        _Thread.join();
    // The results still queued are handled while their thread is registered,
    // so that each can still tell whether it is current.
    QCoreApplication::sendPostedEvents(_Receiver, 0);
    delete _Receiver;
    if (const uint32_t id = _ThreadID.load())
        CyXYZ30::Remove(id);
}

void CyRunner30::Start() {
    bool wake;
    {
        std::lock_guard<std::mutex> lock(_EventsLock);
        _StartEvent = true;
        wake = _WaitingForStart;
    }
    // Settling or running, the thread finds the request when it next waits
    // for one: waking it (each key while typing) would only cost the key.
    if (wake)
        _EventsChanged.notify_all();
}

void CyRunner30::Stop() { CyXYZ30::Stop(_ThreadID.load()); }

void CyRunner30::Hold() {
    std::lock_guard<std::mutex> lock(_EventsLock);
    _Held = true;
}

void CyRunner30::Release() {
    {
        std::lock_guard<std::mutex> lock(_EventsLock);
        _Held = false;
    }
    _EventsChanged.notify_all();
}

void CyRunner30::Post(int Message, const Ref<IyRunner30TaskData> &Data) {
    QCoreApplication::postEvent(_Receiver, new TyRunner30Event(Message, Data));
}

void CyRunner30::ThreadExecute() {
    MakeThisThreadBackground();
    _ThreadID.store(CyXYZ30::Add());
    // Processors of the Java host may run here; attached for the thread's
    // whole life.
    std::optional<TyJavaThreadAttachment> java;
    try {
        java.emplace();
    } catch (const std::exception &) {
        // Without the Java host its processors fail in the run, which turns
        // that into a result; the others still validate.
    }
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(_EventsLock);
            _WaitingForStart = true;
            _EventsChanged.wait(lock, [this] { return _StopEvent || _StartEvent; });
            _WaitingForStart = false;
            // The stop wins when both are set.
            if (_StopEvent)
                return;
            _StartEvent = false;
            // The settle counts from taking the request; only a stop ends it.
            if (_EventsChanged.wait_for(lock, _Settle, [this] { return _StopEvent; }))
                return;
            _EventsChanged.wait(lock, [this] { return _StopEvent || !_Held; });
            if (_StopEvent)
                return;
        }
        Post(MessageStart, nullptr);
        Ref<IyRunner30TaskData> data;
        try {
            _Runner30Task->CalcData(data);
        } catch (...) {
            // A task must turn its failures into results; one that does not
            // loses this run's result, but later requests still run.
            data = nullptr;
        }
        if (data)
            Post(MessageReady, data);
    }
}

void CyRunner30::ThreadStart() { _Runner30TaskFeedback->Start(); }

bool CyRunner30::ThreadReady(const Ref<IyRunner30TaskData> &Data) {
    bool display = false;
    Data->Ready(display);
    _Runner30TaskFeedback->Ready(display);
    return display;
}
