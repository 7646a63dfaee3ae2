#pragma once
// A registered runner thread for tests: it stays alive, so that the run
// registry knows it between steps, and runs each step it is given while the
// calling thread waits. A step reports what it raised like OnWorker.

#include "Services/XYZ30_y.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class TyRunnerThread {
public:
    // Registered, with a run started.
    TyRunnerThread() : _Thread([this] { Loop(); }) {
        Do([this] {
            ID = CyXYZ30::Add();
            RunnersID = CyXYZ30::Start();
        });
    }
    ~TyRunnerThread() {
        Do([] { CyXYZ30::Remove(); });
        {
            std::lock_guard<std::mutex> lock(_Lock);
            _End = true;
        }
        _Changed.notify_all();
        _Thread.join();
    }
    // "" when F returned, "stop" for the registry's cancel, else the message.
    std::string Do(const std::function<void()> &F) {
        std::unique_lock<std::mutex> lock(_Lock);
        _Step = F;
        _Done = false;
        _Changed.notify_all();
        _Changed.wait(lock, [this] { return _Done; });
        return _Result;
    }

    uint32_t ID = 0;
    Int64 RunnersID = -1;

private:
    void Loop() {
        std::unique_lock<std::mutex> lock(_Lock);
        for (;;) {
            _Changed.wait(lock, [this] { return _End || _Step; });
            if (_End)
                return;
            const std::function<void()> step = std::move(_Step);
            _Step = nullptr;
            lock.unlock();
            std::string result;
            try {
                step();
            } catch (const CyExceptionBase &E) {
                result = E.getMessage().isEmpty() ? "stop" : E.getMessage().toStdString();
            } catch (const std::exception &E) {
                result = E.what();
            }
            lock.lock();
            _Result = result;
            _Done = true;
            _Changed.notify_all();
        }
    }

    std::mutex _Lock;
    std::condition_variable _Changed;
    std::function<void()> _Step;
    bool _Done = false;
    bool _End = false;
    std::string _Result;
    std::thread _Thread;
};
