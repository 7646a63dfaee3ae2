#pragma once
// Reformats a JSON text with the writer's fixed layout, only when the text
// is well-formed. It writes as the parser reads, with no value tree: into a
// stream or a string in two passes over the text (the first checks it and
// measures the result, the second writes), or as lines in one.

#include "IO/Streams_y.h"

#include <QString>

#include <span>

// Takes the formatted text a round of whole lines at a time.
class IyJSONFormattedLines {
public:
    virtual ~IyJSONFormattedLines() = default;
    // Lines of Counts units at P, each followed by CR LF; with Last, the
    // text ends with the last of them, which has no break after it. The
    // units are valid only during the call.
    virtual void Lines(const char16_t *P, std::span<const int32_t> Counts, bool Last) = 0;
    // After each round but the last: the units of the JSON text before
    // Units are read no more, so their memory may go (its pages given back).
    virtual void Read(Int64 Units) { (void)Units; }
};

class IyJSONFormatter : public virtual IyObject {
public:
    // False, with nothing written, when JSON is not well-formed (an empty
    // text included). Errors of the stream reach the caller.
    virtual bool Format(const QString &JSON, const QString &NL, const Ref<IyOutputStream> &OutputStream) = 0;
    // The same text into Formatted, made once at its length; false, with
    // Formatted untouched, when JSON is not well-formed.
    virtual bool FormatToString(const QString &JSON, const QString &NL, QString &Formatted) = 0;
    // The same lines, handed to Lines as they are made, in one pass: false
    // when JSON is not well-formed, and then what Lines got is to be
    // dropped. What Lines raises reaches the caller. A zero unit follows
    // JSON's units (as it follows a QString's).
    virtual bool FormatToLines(QStringView JSON, IyJSONFormattedLines &Lines) = 0;
};

class CyJSONFormatter : public CyObject, public virtual IyJSONFormatter {
public:
    bool Format(const QString &JSON, const QString &NL, const Ref<IyOutputStream> &OutputStream) override;
    bool FormatToString(const QString &JSON, const QString &NL, QString &Formatted) override;
    bool FormatToLines(QStringView JSON, IyJSONFormattedLines &Lines) override;
};

// The process-wide formatter, made once on first use (any thread).
Ref<IyJSONFormatter> JSONFormatter();
