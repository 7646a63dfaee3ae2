#pragma once
// Reformats a JSON text with the writer's fixed layout, only when the text
// is well-formed.

#include "IO/Streams_y.h"

#include <QString>

class IyJSONFormatter : public virtual IyObject {
public:
    // False, with nothing written, when JSON is not well-formed (an empty
    // text included). Errors of the stream reach the caller.
    virtual bool Format(const QString &JSON, const QString &NL, const Ref<IyOutputStream> &OutputStream) = 0;
};

class CyJSONFormatter : public CyObject, public virtual IyJSONFormatter {
public:
    bool Format(const QString &JSON, const QString &NL, const Ref<IyOutputStream> &OutputStream) override;
};

// The process-wide formatter, made once on first use (any thread).
Ref<IyJSONFormatter> JSONFormatter();
