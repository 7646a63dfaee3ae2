/*
 * Turns clock readings into elapsed-time stamps on log lines. Start records the base reading and
 * later stamps subtract it from a fresh one, so calling Start again restarts the count. Text
 * passes through Write and then WriteLine to the log, while the enter and leave forms add the
 * log's own calls around that.
 */
#include "Collections/Profiler_y.h"

#include "Collections/Log_y.h"

#include <ctime>

namespace {

const QString &Hyphens() {
    static const QString h(60, QLatin1Char('-'));
    return h;
}

} // namespace

void CyProfiler::Start(const QString &FormatStr, const TyArgs &Args) { Start(yString::Format(FormatStr, Args)); }

void CyProfiler::Start(const QString &Text) {
    _Start = CurrentTime();
    // An empty text resets the base without logging. Otherwise the stamp is a fixed zero, as the
    // base was taken just now.
    if (!Text.isEmpty())
        WriteLine(yString::Format(QStringLiteral("%.2u.%.3u - %s"), {0u, 0u, Text}));
}

void CyProfiler::Write(const QString &FormatStr, const TyArgs &Args) { Write(yString::Format(FormatStr, Args)); }

void CyProfiler::Write(const QString &Text) {
    _Previous = CurrentTime();
    // For example, a base of 1000 and a reading of 66234 give 65234, printed as 05.234 because %
    // 60 drops whole minutes.
    const uint32_t elapsed = _Previous - _Start;
    if (yString::IsWhitespace(Text))
        WriteLine(QString());
    else
        WriteLine(yString::Format(QStringLiteral("%.2u.%.3u - %s"), {elapsed / 1000 % 60, elapsed % 1000, Text}));
}

void CyProfiler::WriteEnter(const QString &FormatStr, const TyArgs &Args) {
    WriteEnter(yString::Format(FormatStr, Args));
}

void CyProfiler::WriteEnter(const QString &Text) {
    Write(Text);
    // Entering after the write here, and leaving before it in WriteLeave, puts both the opening
    // and the closing line outside the entered section.
    Log::WriteEnter();
}

void CyProfiler::WriteLeave(const QString &FormatStr, const TyArgs &Args) {
    WriteLeave(yString::Format(FormatStr, Args));
}

void CyProfiler::WriteLeave(const QString &Text) {
    Log::WriteLeave();
    Write(Text);
}

void CyProfiler::WriteStack() {
    WriteLine(Hyphens());
    WriteLine(QStringLiteral("STACK TRACE"));
    WriteLine(Hyphens());
    WriteLine(GetCallStackTextRaw(0));
    WriteLine(Hyphens());
}

QString CyProfiler::getTime() {
    _Previous = CurrentTime();
    const uint32_t elapsed = _Previous - _Start;
    return yString::Format(QStringLiteral("%.2u.%.3u"), {elapsed / 1000 % 60, elapsed % 1000});
}

int32_t CyProfiler::getTimeInMSec() { return int32_t(CurrentTime() - _Start); }

uint32_t CyProfiler::CurrentTime() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm t {};
    localtime_r(&now.tv_sec, &t);
    // At 01:02:03.004 this gives 3600000 + 120000 + 3000 + 4 = 3723004.
    return uint32_t(t.tm_hour) * 3600000u + uint32_t(t.tm_min) * 60000u + uint32_t(t.tm_sec) * 1000u +
           uint32_t(now.tv_nsec / 1000000);
}

void CyProfiler::WriteLine(const QString &Line) {
    if (Line.isEmpty())
        Log::Write();
    else
        Log::Write(Line);
}

Ref<IyProfiler> Profiler() {
    // Built once on the first call, even when threads race for it; the empty text sets the base
    // without a log line.
    static const Ref<IyProfiler> profiler = [] {
        Ref<IyProfiler> p = New<CyProfiler>();
        p->Start(QString());
        return p;
    }();
    return profiler;
}

namespace {

// Module initialisation: elapsed times count from program start.
struct TyProfilerModule {
    TyProfilerModule() { Profiler(); }
} gProfilerModule;

} // namespace
