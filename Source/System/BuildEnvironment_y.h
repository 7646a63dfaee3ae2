#pragma once
// The circumstances the program runs in: whether it is a form designer's
// host (never, on Linux), whether a debugger is attached, and when the
// program file was built.

#include "Collections/DateTime_y.h"

class IyBuildEnvironment : public virtual IyObject {
public:
    // The time the program file was written by the linker (its modification
    // time; ELF files carry no link time stamp).
    virtual Ref<IyUTCDateTime> GetBuiltUTCDateTime() = 0;
    // Always false.
    virtual bool IsDebugging() = 0;
    // Whether the process is a development environment's form designer
    // hosting the program's modules: there is no such host on Linux.
    virtual bool IsDesignTime() = 0;
    // A tracer (debugger) is attached now; asked on every call.
    virtual bool IsRunningWithDebugger() = 0;
};

class CyBuildEnvironment : public CyObject, public virtual IyBuildEnvironment {
public:
    Ref<IyUTCDateTime> GetBuiltUTCDateTime() override;
    bool IsDebugging() override { return false; }
    bool IsDesignTime() override { return false; }
    bool IsRunningWithDebugger() override;
};

// The process-wide instance, made on first call.
Ref<IyBuildEnvironment> BuildEnvironment();

// The date-time number of a time stamp in seconds since 1970-01-01 UTC.
TyDateTime UnixTimeToDateTime(Int64 Seconds);

// The TracerPid line of a /proc/<pid>/status text: true when it names a tracer.
bool StatusTextShowsTracer(const QByteArray &StatusText);
