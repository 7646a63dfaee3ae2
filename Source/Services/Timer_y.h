#pragma once
// A timer object that calls its handler at an interval on the thread that
// created it, while that thread runs its event loop.

#include "Collections/Quintle_y.h"

#include <functional>

class IyTimer;
class QTimer;

// Called with the timer as sender.
using TyTimerEvent = std::function<void(const Ref<IyTimer> &Sender)>;

class IyTimer : public virtual IyObject {
public:
    virtual bool getEnabled() = 0;
    virtual void setEnabled(bool Enabled) = 0;
    virtual Cardinal getInterval() = 0;
    virtual void setInterval(Cardinal Interval) = 0;
    virtual TyTimerEvent getOnTimeOut() = 0;
    virtual void setOnTimeOut(const TyTimerEvent &OnTimeOut) = 0;
};

// A new timer is enabled with an interval of 1,000 ms and runs at once;
// interval 0 or Enabled false stops it.
class CyTimer : public CyObject, public virtual IyTimer {
public:
    CyTimer();
    ~CyTimer() override;

    bool getEnabled() override { return _Enabled; }
    void setEnabled(bool Enabled) override;
    Cardinal getInterval() override { return _Interval; }
    void setInterval(Cardinal Interval) override;
    TyTimerEvent getOnTimeOut() override { return _OnTimeOut; }
    void setOnTimeOut(const TyTimerEvent &OnTimeOut) override { _OnTimeOut = OnTimeOut; }

    // Stops the running timer and starts a new one when enabled with an
    // interval other than 0.
    virtual void Update();
    // One time-out: calls OnTimeOut when assigned.
    virtual void TimeOut();
    // The id of the running timer; 0 when none runs.
    Cardinal getTimerID() const { return _TimerID; }

private:
    bool _Enabled = true;
    Cardinal _Interval = 1000;
    Cardinal _TimerID = 0;
    QTimer *_Timer = nullptr;
    TyTimerEvent _OnTimeOut;
};
