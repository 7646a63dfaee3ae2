#pragma once
// Hidden message windows: an object of the UI thread whose messages (number,
// word and long parameter) go to a method, for services that are reached by
// messages from other threads or from themselves.

#include <QObject>

#include <cstdint>
#include <functional>

struct TMessage {
    uint32_t Msg = 0;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

using TyWindowMethod = std::function<void(TMessage &Message)>;
using TyWindowHandle = QObject *;

// Both only on the UI thread (an assertion otherwise).
TyWindowHandle AllocateWindowHandle(const TyWindowMethod &Method);
void DeallocateWindowHandle(TyWindowHandle Handle);

// Queues the message for the window; any thread. False when the window is
// gone.
bool PostWindowMessage(TyWindowHandle Handle, uint32_t Msg, uintptr_t WParam, intptr_t LParam);
// Delivers the message and returns its result: at once on the UI thread,
// waiting for the UI thread from any other. 0 when the window is gone.
intptr_t SendWindowMessage(TyWindowHandle Handle, uint32_t Msg, uintptr_t WParam, intptr_t LParam);
