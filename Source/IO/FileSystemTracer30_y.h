#pragma once
// The trace hook through which every attempt to open a file or URL for
// reading or writing is reported, with the reason of a failure. It records
// nothing: every operation returns at once. Any thread may call it.

#include "IO/URL_y.h"

enum class TyFileSystemTracer30Reason { reFileNotFound, reURLInvalid };

class IyFileSystemTracer30 : public virtual IyObject {
public:
    virtual void OpenInput(const QString &URL) = 0;
    virtual void OpenInput(const Ref<IyURL> &URL) = 0;
    virtual void OpenInputFail(const QString &URL, TyFileSystemTracer30Reason Reason) = 0;
    virtual void OpenInputFail(const Ref<IyURL> &URL, TyFileSystemTracer30Reason Reason) = 0;
    virtual void OpenOutput(const QString &URL) = 0;
    virtual void OpenOutput(const Ref<IyURL> &URL) = 0;
    virtual void OpenOutputFail(const QString &URL, TyFileSystemTracer30Reason Reason) = 0;
    virtual void OpenOutputFail(const Ref<IyURL> &URL, TyFileSystemTracer30Reason Reason) = 0;
};

class CyFileSystemTracer30 : public CyObject, public virtual IyFileSystemTracer30 {
public:
    void OpenInput(const QString &) override {}
    void OpenInput(const Ref<IyURL> &) override {}
    void OpenInputFail(const QString &, TyFileSystemTracer30Reason) override {}
    void OpenInputFail(const Ref<IyURL> &, TyFileSystemTracer30Reason) override {}
    void OpenOutput(const QString &) override {}
    void OpenOutput(const Ref<IyURL> &) override {}
    void OpenOutputFail(const QString &, TyFileSystemTracer30Reason) override {}
    void OpenOutputFail(const Ref<IyURL> &, TyFileSystemTracer30Reason) override {}

    // "FILE NOT FOUND", "URL INVALID"; any other value is an internal error.
    static QString ReasonToText(TyFileSystemTracer30Reason FileSystemTracer30Reason);
};

Ref<IyFileSystemTracer30> FileSystemTracer30();
// Puts another tracer in place (one that records, for instance); null
// restores the silent one.
void SetFileSystemTracer30(const Ref<IyFileSystemTracer30> &Tracer);
