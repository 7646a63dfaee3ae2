#pragma once
// The profiler: stamps log lines with the time elapsed since its Start, as
// "ss.mmm - text" (seconds within the minute and milliseconds). Times are
// milliseconds since local midnight; a run across midnight is not corrected.

#include "Collections/Quintle_y.h"

class IyProfiler : public virtual IyObject {
public:
    // The format forms fill the format with yString::Format; the forms
    // without arguments pass an empty text.
    virtual void Start(const QString &FormatStr, const TyArgs &Args) = 0;
    virtual void Start(const QString &Text) = 0;
    virtual void Start() = 0;
    virtual void Write(const QString &FormatStr, const TyArgs &Args) = 0;
    virtual void Write(const QString &Text) = 0;
    virtual void Write() = 0;
    virtual void WriteEnter(const QString &FormatStr, const TyArgs &Args) = 0;
    virtual void WriteEnter(const QString &Text) = 0;
    virtual void WriteEnter() = 0;
    virtual void WriteLeave(const QString &FormatStr, const TyArgs &Args) = 0;
    virtual void WriteLeave(const QString &Text) = 0;
    virtual void WriteLeave() = 0;
    virtual void WriteStack() = 0;
    // "ss.mmm" of the elapsed time, without writing.
    virtual QString getTime() = 0;
    virtual int32_t getTimeInMSec() = 0;
};

class CyProfiler : public CyObject, public virtual IyProfiler {
public:
    void Start(const QString &FormatStr, const TyArgs &Args) override;
    void Start(const QString &Text) override;
    void Start() override { Start(QString()); }
    void Write(const QString &FormatStr, const TyArgs &Args) override;
    void Write(const QString &Text) override;
    void Write() override { Write(QString()); }
    void WriteEnter(const QString &FormatStr, const TyArgs &Args) override;
    void WriteEnter(const QString &Text) override;
    void WriteEnter() override { WriteEnter(QString()); }
    void WriteLeave(const QString &FormatStr, const TyArgs &Args) override;
    void WriteLeave(const QString &Text) override;
    void WriteLeave() override { WriteLeave(QString()); }
    void WriteStack() override;
    QString getTime() override;
    int32_t getTimeInMSec() override;

protected:
    // Milliseconds since local midnight.
    virtual uint32_t CurrentTime();
    // Hands one line to the log; an empty line is Log::Write().
    virtual void WriteLine(const QString &Line);

private:
    uint32_t _Start = 0;
    uint32_t _Previous = 0;
};

// The process-wide profiler; module initialisation creates it and starts it,
// so elapsed times count from program start.
Ref<IyProfiler> Profiler();
