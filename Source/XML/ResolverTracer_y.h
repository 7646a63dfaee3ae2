#pragma once
// Where the resolver and the catalog resolver send their trace lines: each
// line goes to the program-wide tracer and, when one is installed, to a sink
// (a log window, a test). The sink is called on whatever thread resolves.

#include "Collections/Tracer18_y.h"

#include <functional>

class IyResolverTracer : public virtual IyObject {
public:
    // Opening and closing line of a resolution.
    virtual void A(const QString &Format, const TyArgs &Args) = 0;
    virtual void B(const QString &Format, const TyArgs &Args) = 0;
    // "COULD NOT RESOLVE (%s) ~ %s" with Reason and URL.
    virtual void Fail(const QString &URL, const QString &Reason) = 0;
};

class CyResolverTracer : public CyObject, public virtual IyResolverTracer {
public:
    void A(const QString &Format, const TyArgs &Args) override;
    void B(const QString &Format, const TyArgs &Args) override;
    void Fail(const QString &URL, const QString &Reason) override;
};

// Six interchangeable outlets for finished lines.
class IyXMLCatalogResolverTracer : public virtual IyObject {
public:
    virtual void A(const QString &Text) = 0;
    virtual void B(const QString &Text) = 0;
    virtual void C(const QString &Text) = 0;
    virtual void D(const QString &Text) = 0;
    virtual void E(const QString &Text) = 0;
    virtual void F(const QString &Text) = 0;
};

class CyXMLCatalogResolverTracer : public CyObject, public virtual IyXMLCatalogResolverTracer {
public:
    void A(const QString &Text) override;
    void B(const QString &Text) override;
    void C(const QString &Text) override;
    void D(const QString &Text) override;
    void E(const QString &Text) override;
    void F(const QString &Text) override;
};

Ref<IyResolverTracer> ResolverTracer();
Ref<IyXMLCatalogResolverTracer> XMLCatalogResolverTracer();

// Receives every finished line of both tracers and of the frameworks
// resolver; empty (the default) keeps none.
using TyResolutionTraceSink = std::function<void(const QString &Line)>;
void SetResolutionTraceSink(TyResolutionTraceSink Sink);
// Writes a finished line to the program-wide tracer and the sink.
void WriteResolutionTrace(const QString &Line);
// Whether a sink listens: the program-wide tracer writes nothing, so without
// a sink the lines are not worth formatting (lookups run on every edit of a
// document's head).
bool ResolutionTraceListened();
