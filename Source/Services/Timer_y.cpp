#include "Services/Timer_y.h"

#include "Collections/ScopeGuard_y.h"

#include <QTimer>

#include <climits>

namespace {
// The Qt timer whose time-out is being delivered on this thread.
thread_local QTimer *tDelivering = nullptr;
} // namespace

CyTimer::CyTimer() : _Timer(new QTimer) {
    QTimer *timer = _Timer;
    QObject::connect(_Timer, &QTimer::timeout, [this, timer] {
        QTimer *outer = tDelivering;
        tDelivering = timer;
        auto restore = TyScopeGuard([outer] { tDelivering = outer; });
        TimeOut();
        restore.Done();
    });
    Update();
}

CyTimer::~CyTimer() {
    _Enabled = false;
    Update();
    _Timer->disconnect();
    // A timer released by its own handler is still delivering its signal.
    if (tDelivering == _Timer)
        _Timer->deleteLater();
    else
        delete _Timer;
}

void CyTimer::setEnabled(bool Enabled) {
    _Enabled = Enabled;
    Update();
}

void CyTimer::setInterval(Cardinal Interval) {
    _Interval = Interval;
    Update();
}

void CyTimer::Update() {
    if (_TimerID != 0) {
        _Timer->stop();
        _TimerID = 0;
    }
    if (_Enabled && _Interval != 0) {
        _Timer->start(int(_Interval > Cardinal(INT_MAX) ? INT_MAX : _Interval));
        _TimerID = Cardinal(_Timer->timerId());
    }
}

void CyTimer::TimeOut() {
    if (!_OnTimeOut)
        return;
    // Keeps the timer alive while its handler runs, even if the handler
    // drops the last outside reference.
    const Ref<IyTimer> self(this);
    const TyTimerEvent handler = _OnTimeOut;
    handler(self);
}
