#pragma once
// The debug log. In the product every operation writes nothing; the callers
// keep their call points (and format their texts first) so that a real sink
// can be given to these bodies without changing any caller.

#include "Collections/Quintle_y.h"

class Log {
public:
    Log() = delete;

    static void Open() {}
    static void Close() {}
    static void Clear() {}
    static void Write(const QString & /*FormatStr*/, const TyArgs & /*Args*/) {}
    static void Write(const QString & /*Text*/) {}
    static void Write() {}
    static void WriteEnter(const QString & /*FormatStr*/, const TyArgs & /*Args*/) {}
    static void WriteEnter(const QString & /*Text*/) {}
    static void WriteEnter() {}
    static void WriteLeave(const QString & /*FormatStr*/, const TyArgs & /*Args*/) {}
    static void WriteLeave(const QString & /*Text*/) {}
    static void WriteLeave() {}
    static void WriteMemory() {}
    static void WriteStack() {}
    static void Enter() {}
    static void Leave() {}
};
