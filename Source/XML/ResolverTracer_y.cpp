/*
 * Carries finished trace lines to the program-wide tracer and to at most one sink. The resolver's
 * tracer tests the listening flag before it formats, while the catalog tracer's methods take text
 * that is already formatted and pass it straight on. Both end in WriteResolutionTrace, which
 * shares the locked sink with SetResolutionTraceSink.
 */
#include "XML/ResolverTracer_y.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex &SinkLock() {
    static std::mutex lock;
    return lock;
}

TyResolutionTraceSink &Sink() {
    static TyResolutionTraceSink sink;
    return sink;
}

std::atomic<bool> Listened{false};

} // namespace

// Flag and sink change under one lock, so two installers cannot leave them disagreeing. An empty
// function turns the flag off.
void SetResolutionTraceSink(TyResolutionTraceSink Sink_) {
    std::lock_guard lock(SinkLock());
    Listened.store(bool(Sink_), std::memory_order_relaxed);
    Sink() = std::move(Sink_);
}

bool ResolutionTraceListened() { return Listened.load(std::memory_order_relaxed); }

void WriteResolutionTrace(const QString &Line) {
    Tracer18()->Write(Line);
    // The sink is copied under the lock and called after its release, so a sink that installs
    // another one does not block on the mutex. A sink just replaced may therefore still get a
    // line.
    TyResolutionTraceSink sink;
    {
        std::lock_guard lock(SinkLock());
        sink = Sink();
    }
    // The sink can be gone since the caller's test, and calling an empty std::function throws.
    if (sink)
        sink(Line);
}

void CyResolverTracer::A(const QString &Format, const TyArgs &Args) {
    if (ResolutionTraceListened())
        WriteResolutionTrace(yString::Format(Format, Args));
}
void CyResolverTracer::B(const QString &Format, const TyArgs &Args) {
    if (ResolutionTraceListened())
        WriteResolutionTrace(yString::Format(Format, Args));
}
void CyResolverTracer::Fail(const QString &URL, const QString &Reason) {
    if (ResolutionTraceListened())
        WriteResolutionTrace(yString::Format(QStringLiteral("COULD NOT RESOLVE (%s) ~ %s"), {Reason, URL}));
}

void CyXMLCatalogResolverTracer::A(const QString &Text) { WriteResolutionTrace(Text); }
void CyXMLCatalogResolverTracer::B(const QString &Text) { WriteResolutionTrace(Text); }
void CyXMLCatalogResolverTracer::C(const QString &Text) { WriteResolutionTrace(Text); }
void CyXMLCatalogResolverTracer::D(const QString &Text) { WriteResolutionTrace(Text); }
void CyXMLCatalogResolverTracer::E(const QString &Text) { WriteResolutionTrace(Text); }
void CyXMLCatalogResolverTracer::F(const QString &Text) { WriteResolutionTrace(Text); }

// Stateless: one object each, made on first use (thread-safe statics).
Ref<IyResolverTracer> ResolverTracer() {
    static const Ref<IyResolverTracer> tracer = New<CyResolverTracer>();
    return tracer;
}

Ref<IyXMLCatalogResolverTracer> XMLCatalogResolverTracer() {
    static const Ref<IyXMLCatalogResolverTracer> tracer = New<CyXMLCatalogResolverTracer>();
    return tracer;
}
