#pragma once
// Waiting for the runner's results: the UI thread handles its events until a
// condition holds.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

// True when Condition held before the time ran out.
inline bool WaitFor(const std::function<bool()> &Condition, int TimeoutMs = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!Condition()) {
        if (timer.elapsed() > TimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}
