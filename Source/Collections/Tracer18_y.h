#pragma once
// The tracer of resolvers, schema recognition, caches and remote connections,
// and the two trace hooks of method entries. In the product all of them write
// nothing; the call points and their arguments stay.

#include "Collections/Quintle_y.h"

class IyURL;

class IyTracer18 : public virtual IyObject {
public:
    virtual void Write(const QString &Format, const TyArgs &Args) = 0;
    virtual void Write(const QString &Text) = 0;
};

class CyTracer18 : public CyObject, public virtual IyTracer18 {
public:
    void Write(const QString & /*Format*/, const TyArgs & /*Args*/) override {}
    void Write(const QString & /*Text*/) override {}
};

// The process-wide tracer, created on first call.
Ref<IyTracer18> Tracer18();

inline void DebugTrace(const QString & /*Method*/, const QString & /*Text*/) {}
inline void DebugTraceURL(const QString & /*Method*/, const Ref<IyURL> & /*URL*/) {}
