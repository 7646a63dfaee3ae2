#pragma once
// Reformats a JSON text with the writer's fixed layout, only when the text
// is well-formed. It writes as the parser reads, with no value tree, in two
// passes over the text: the first checks it (and measures the result), the
// second writes.

#include "IO/Streams_y.h"

#include <QString>

class IyJSONFormatter : public virtual IyObject {
public:
    // False, with nothing written, when JSON is not well-formed (an empty
    // text included). Errors of the stream reach the caller.
    virtual bool Format(const QString &JSON, const QString &NL, const Ref<IyOutputStream> &OutputStream) = 0;
    // The same text into Formatted, made once at its length; false, with
    // Formatted untouched, when JSON is not well-formed.
    virtual bool FormatToString(const QString &JSON, const QString &NL, QString &Formatted) = 0;
};

class CyJSONFormatter : public CyObject, public virtual IyJSONFormatter {
public:
    bool Format(const QString &JSON, const QString &NL, const Ref<IyOutputStream> &OutputStream) override;
    bool FormatToString(const QString &JSON, const QString &NL, QString &Formatted) override;
};

// The process-wide formatter, made once on first use (any thread).
Ref<IyJSONFormatter> JSONFormatter();
