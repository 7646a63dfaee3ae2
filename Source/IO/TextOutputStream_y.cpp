/*
 * Turns text into UTF-16 bytes for an output stream. The WriteLine forms put the current
 * indentation before the text and the newline after it, and everything ends in the pointer form of
 * Write, which counts the code units. The Enter and Leave forms differ only in whether the
 * indentation changes after or before the line.
 */
#include "IO/TextOutputStream_y.h"

#include "IO/CodePageOutputStream_y.h"
#include "IO/MemoryStreams_y.h"

CyTextOutputStream::CyTextOutputStream(const Ref<IyOutputStream> &OutputStream)
    : _NL(QStringLiteral("\r\n")), _OutputStream(OutputStream), _Tab(QStringLiteral("    ")) {}

CyTextOutputStream::CyTextOutputStream(const Ref<IyOutputStream> &OutputStream, bool BOM, Cardinal CodePage,
                                       const QString &NL)
    : _NL(NL), _OutputStream(New<CyCodePageOutputStream>(BOM, CodePage, OutputStream)), _Tab(QStringLiteral("    ")) {}

void CyTextOutputStream::Write(const char16_t *P, Int64 Count) {
    // The reference is empty once the stream is finished, so late writes raise.
    if (!_OutputStream)
        RaiseStreamFinished();
    // Count is in code units of two bytes. One step in, WriteLine("ab") with CR LF adds 4 + 2 + 2
    // = 8 to _Count and passes on 16 bytes.
    _OutputStream->Write(P, 2 * Count);
    _Count += Count;
}

void CyTextOutputStream::Write(const QString &Text) {
    Write(reinterpret_cast<const char16_t *>(Text.constData()), Text.size());
}

void CyTextOutputStream::Write(const QString &FormatStr, const TyArgs &Args) {
    Write(yString::Format(FormatStr, Args));
}

void CyTextOutputStream::WriteLine(const QString &FormatStr, const TyArgs &Args) {
    Write(_Indent);
    // Only the text is formatted; the indentation and newline bypass Format.
    Write(FormatStr, Args);
    Write(_NL);
}

void CyTextOutputStream::WriteLine(const QString &Text) {
    Write(_Indent);
    Write(Text);
    Write(_NL);
}

void CyTextOutputStream::WriteLine(const char16_t *P, Int64 Count) {
    Write(_Indent);
    Write(P, Count);
    Write(_NL);
}

void CyTextOutputStream::WriteLine() {
    // An empty line still carries the indentation.
    Write(_Indent);
    Write(_NL);
}

void CyTextOutputStream::WriteLineEnter(const QString &FormatStr, const TyArgs &Args) {
    WriteLine(FormatStr, Args);
    Enter();
}

void CyTextOutputStream::WriteLineEnter(const QString &Text) {
    WriteLine(Text);
    Enter();
}

void CyTextOutputStream::WriteLineEnter(const char16_t *P, Int64 Count) {
    WriteLine(P, Count);
    Enter();
}

void CyTextOutputStream::WriteLineEnter() {
    WriteLine();
    Enter();
}

void CyTextOutputStream::WriteLineLeave(const QString &FormatStr, const TyArgs &Args) {
    // Leaving first puts a closing line level with the line that opened the block.
    Leave();
    WriteLine(FormatStr, Args);
}

void CyTextOutputStream::WriteLineLeave(const QString &Text) {
    Leave();
    WriteLine(Text);
}

void CyTextOutputStream::WriteLineLeave(const char16_t *P, Int64 Count) {
    Leave();
    WriteLine(P, Count);
}

void CyTextOutputStream::WriteLineLeave() {
    Leave();
    WriteLine();
}

void CyTextOutputStream::Enter() { _Indent += _Tab; }

// With no indentation left this changes nothing.
void CyTextOutputStream::Leave() { _Indent.remove(0, _Tab.size()); }

void CyTextOutputStream::Finish() { ReleaseStream(_OutputStream); }
