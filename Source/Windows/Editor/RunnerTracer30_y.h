#pragma once
// The trace hook of background runs: a run's start and end, whether its
// result was shown, skipped or showed errors, and an editor stream that
// cancelled its run because the text changed under it. The program's tracer
// records nothing: every operation returns at once. Runner threads and the
// UI thread call it.

#include "IO/URL_y.h"

class IyRunnerTracer30 : public virtual IyObject {
public:
    // A run RunnersID of the task Title over URL begins.
    virtual void Start(Int64 RunnersID, const QString &Title, const Ref<IyURL> &URL) = 0;
    // The run has made its result.
    virtual void Ready(Int64 RunnersID, const QString &Title, const Ref<IyURL> &URL) = 0;
    // What became of a result on the UI thread; Format and Args as for
    // yString::Format.
    virtual void Display(const QString &Format, const TyArgs &Args) = 0;
    // A stream read ended its run because the text changed.
    virtual void Cancel(const QString &Format, const TyArgs &Args) = 0;
    // A free-form trace point; the program makes no call of it.
    virtual void HACK(const QString &Text) = 0;
};

class CyRunnerTracer30 : public CyObject, public virtual IyRunnerTracer30 {
public:
    void Start(Int64, const QString &, const Ref<IyURL> &) override {}
    void Ready(Int64, const QString &, const Ref<IyURL> &) override {}
    void Display(const QString &, const TyArgs &) override {}
    void Cancel(const QString &, const TyArgs &) override {}
    void HACK(const QString &) override {}
};

// The process-wide tracer, made on first use.
Ref<IyRunnerTracer30> RunnerTracer30();
// Puts another tracer in place (one that records, for instance); null
// restores the silent one.
void SetRunnerTracer30(const Ref<IyRunnerTracer30> &Tracer);
