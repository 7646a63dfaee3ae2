/*
 * Gives code without a visible window a handle that receives messages through a callback on the UI
 * thread. Handles are made and freed on that thread and listed in a locked set, which every post
 * or send consults before it touches the pointer. Posting queues an event and returns at once;
 * sending waits for the callback and returns the result it left.
 */
#include "Services/WindowHandle_y.h"

#include "Collections/Assert_y.h"
#include "Services/XYZ30_y.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <mutex>
#include <unordered_set>

namespace {

// Registered with Qt so that no other registered event shares the number; the cast in event()
// relies on that.
const QEvent::Type MessageEventType = QEvent::Type(QEvent::registerEventType());

class TyMessageEvent : public QEvent {
public:
    explicit TyMessageEvent(const TMessage &Message) : QEvent(MessageEventType), _Message(Message) {}
    TMessage _Message;
};

class TyMessageWindow : public QObject {
public:
    explicit TyMessageWindow(const TyWindowMethod &Method) : _Method(Method) {}
    void Dispatch(TMessage &Message) {
        if (_Method)
            _Method(Message);
    }
    bool event(QEvent *Event) override {
        if (Event->type() == MessageEventType) {
            Dispatch(static_cast<TyMessageEvent *>(Event)->_Message);
            return true;
        }
        return QObject::event(Event);
    }

private:
    TyWindowMethod _Method;
};

// Live windows: other threads post only to windows that still exist.
std::mutex gLock;
std::unordered_set<QObject *> gWindows;

} // namespace

TyWindowHandle AllocateWindowHandle(const TyWindowMethod &Method) {
    yAssert(CyXYZ30::IsMainThread(), "Source/Services/WindowHandle_y", __LINE__);
    auto *window = new TyMessageWindow(Method);
    std::lock_guard<std::mutex> lock(gLock);
    gWindows.insert(window);
    return window;
}

void DeallocateWindowHandle(TyWindowHandle Handle) {
    yAssert(CyXYZ30::IsMainThread(), "Source/Services/WindowHandle_y", __LINE__);
    {
        std::lock_guard<std::mutex> lock(gLock);
        // A null, unknown or already freed handle is not in the set and is ignored.
        if (gWindows.erase(Handle) == 0)
            return;
    }
    delete Handle;
}

bool PostWindowMessage(TyWindowHandle Handle, uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
    std::lock_guard<std::mutex> lock(gLock);
    if (!gWindows.count(Handle))
        return false;
    // Posted with the lock still held: DeallocateWindowHandle needs the same lock to unlist the
    // window before deleting it, so the window cannot vanish between check and post. Qt owns the
    // event and drops it if the window is deleted first.
    QCoreApplication::postEvent(Handle, new TyMessageEvent(TMessage{Msg, WParam, LParam, 0}));
    return true;
}

// Returns 0 when the window is gone. Off the main thread the caller blocks until the UI thread has
// run the callback, so it must not hold anything that thread is waiting for.
intptr_t SendWindowMessage(TyWindowHandle Handle, uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
    TMessage message{Msg, WParam, LParam, 0};
    if (CyXYZ30::IsMainThread()) {
        {
            std::lock_guard<std::mutex> lock(gLock);
            if (!gWindows.count(Handle))
                return 0;
        }
        // Runs at once, ahead of messages still queued by PostWindowMessage. The lock is released
        // first, as the callback may itself post, send or allocate and the mutex is not recursive.
        static_cast<TyMessageWindow *>(Handle)->Dispatch(message);
        return message.Result;
    }
    {
        std::lock_guard<std::mutex> lock(gLock);
        if (!gWindows.count(Handle))
            return 0;
    }
    // The UI thread checks again: the window may go before it gets there.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [Handle, &message] {
            {
                std::lock_guard<std::mutex> lock(gLock);
                if (!gWindows.count(Handle))
                    return;
            }
            static_cast<TyMessageWindow *>(Handle)->Dispatch(message);
        },
        Qt::BlockingQueuedConnection);
    return message.Result;
}
