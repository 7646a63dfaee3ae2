#pragma once
// Writes text line by line with a current indentation (steps of four spaces),
// a fixed newline and, optionally, conversion to a code page.

#include "IO/Streams_y.h"

class IyTextOutputStream : public virtual IyObject {
public:
    virtual void WriteLine(const QString &FormatStr, const TyArgs &Args) = 0;
    virtual void WriteLine(const QString &Text) = 0;
    virtual void WriteLine(const char16_t *P, Int64 Count) = 0;
    virtual void WriteLine() = 0;
    virtual void WriteLineEnter(const QString &FormatStr, const TyArgs &Args) = 0;
    virtual void WriteLineEnter(const QString &Text) = 0;
    virtual void WriteLineEnter(const char16_t *P, Int64 Count) = 0;
    virtual void WriteLineEnter() = 0;
    virtual void WriteLineLeave(const QString &FormatStr, const TyArgs &Args) = 0;
    virtual void WriteLineLeave(const QString &Text) = 0;
    virtual void WriteLineLeave(const char16_t *P, Int64 Count) = 0;
    virtual void WriteLineLeave() = 0;
    virtual void Write(const QString &FormatStr, const TyArgs &Args) = 0;
    virtual void Write(const QString &Text) = 0;
    virtual void Write(const char16_t *P, Int64 Count) = 0;
    // UTF-16 code units written so far (text, indentation and newlines).
    virtual Int64 getCount() = 0;
};

class CyTextOutputStream : public CyObject, public virtual IyTextOutputStream, public virtual IyFinishable {
public:
    // UTF-16LE code units as they are, no byte-order mark, CR LF newlines.
    explicit CyTextOutputStream(const Ref<IyOutputStream> &OutputStream);
    // Through a CyCodePageOutputStream (BOM first when asked), NL newlines.
    CyTextOutputStream(const Ref<IyOutputStream> &OutputStream, bool BOM, Cardinal CodePage, const QString &NL);

    void WriteLine(const QString &FormatStr, const TyArgs &Args) override;
    void WriteLine(const QString &Text) override;
    void WriteLine(const char16_t *P, Int64 Count) override;
    void WriteLine() override;
    void WriteLineEnter(const QString &FormatStr, const TyArgs &Args) override;
    void WriteLineEnter(const QString &Text) override;
    void WriteLineEnter(const char16_t *P, Int64 Count) override;
    void WriteLineEnter() override;
    void WriteLineLeave(const QString &FormatStr, const TyArgs &Args) override;
    void WriteLineLeave(const QString &Text) override;
    void WriteLineLeave(const char16_t *P, Int64 Count) override;
    void WriteLineLeave() override;
    void Write(const QString &FormatStr, const TyArgs &Args) override;
    void Write(const QString &Text) override;
    void Write(const char16_t *P, Int64 Count) override;
    Int64 getCount() override { return _Count; }
    void Enter();
    void Leave();
    // Releases the target, delivering it (encoding, moving a file into
    // place) when this held the last reference; raises its failure.
    void Finish() override;

private:
    Int64 _Count = 0;
    QString _Indent;
    QString _NL;
    Ref<IyOutputStream> _OutputStream;
    QString _Tab;
};
