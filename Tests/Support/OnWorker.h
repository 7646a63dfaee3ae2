#pragma once
// Runs a function on a fresh worker thread and reports what it raised, if
// anything: "" for nothing, "stop" for the empty-message stop of a stopped
// run, else the message.

#include "Collections/Quintle_y.h"

#include <functional>
#include <string>
#include <thread>

inline std::string OnWorker(const std::function<void()> &F) {
    std::string r;
    std::thread([&] {
        try {
            F();
        } catch (const CyException &E) {
            r = E.getMessage().isEmpty() ? "stop" : E.getMessage().toStdString();
        } catch (const std::exception &E) {
            r = E.what();
        }
    }).join();
    return r;
}
