/*
 * Builds the text and code of reported failures, turns failed system calls into throws, and shows
 * the result to the user. The result checks read errno or the value itself and throw with a code,
 * whose text SystemMessage supplies. An exception built from a caught one takes over the first
 * code and first message found there, so the root cause survives repeated wrapping. The Show
 * functions assemble the full text and pass it to the installed handler, or to stderr when there
 * is none.
 */
#include "Collections/Exception_y.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int32_t FirstCodeOf(const std::exception &E) { return GetExceptionFirstCode(E); }

// A function-local static is initialised on first use, so a handler can be installed even while
// other static objects are still being constructed. Null means none is installed.
TyShowExceptionHandler &ShowHandler() {
    static TyShowExceptionHandler h = nullptr;
    return h;
}

} // namespace

QString QuintleException::SystemMessage(int32_t Code) {
    char buf[512];
    // GNU strerror_r returns a pointer to the text, which may not be buf.
    const char *text = strerror_r(Code, buf, sizeof buf);
    QString s = QString::fromLocal8Bit(text ? text : "");
    // For a code it doesn't know, glibc makes up a text with this prefix; dropping it lets callers
    // tell by an empty string that there is no real description.
    if (s.startsWith(u"Unknown error"))
        return QString();
    int n = s.size();
    // For "Done. \n" n falls from 7 to 4, leaving "Done", and the step below makes it "Done.".
    while (n > 0 && (s[n - 1].unicode() <= 0x20 || s[n - 1] == u'.'))
        --n;
    s.truncate(n);
    // A text of nothing but blanks and stops stays empty instead of becoming a lone full stop.
    if (!s.isEmpty())
        s += u'.';
    return s;
}

QuintleException::QuintleException(const QString &Format, const TyArgs &Args, const std::exception &E)
    : QuintleException(yString::Format(Format, Args), E) {}

// When "read failed" is wrapped as "load failed" and that as "start failed", the first message
// stays "read failed" and "load failed" is dropped. An E without a first message contributes its
// own message instead.
QuintleException::QuintleException(const QString &Text, const std::exception &E)
    : CyExceptionBase(Text), _FirstCode(FirstCodeOf(E)),
      _FirstMessageW(GetExceptionFirstMessage(E, GetExceptionMessage(E))) {}

QuintleException::QuintleException(int32_t Code, const QString &Format, const TyArgs &Args)
    : CyExceptionBase(yString::Format(Format, Args)), _FirstCode(Code) {}

QuintleException::QuintleException(int32_t Code, const QString &Text) : CyExceptionBase(Text), _FirstCode(Code) {}

QuintleException::QuintleException(const QString &Format, const TyArgs &Args)
    : CyExceptionBase(yString::Format(Format, Args)) {}

QuintleException::QuintleException(const QString &Text) : CyExceptionBase(Text) {}

QuintleException::QuintleException() = default;

// With an unknown code the message is empty and the stored code is what still identifies the
// failure.
QuintleException::QuintleException(int32_t Code) : CyExceptionBase(SystemMessage(Code)), _FirstCode(Code) {}

QString QuintleException::getMessageWithFirstMessageW() const {
    if (_FirstMessageW.isEmpty())
        return _Message;
    return _Message + QLatin1String("\r\n") + _FirstMessageW;
}

QuintleReasonException::QuintleReasonException(const QString &ReasonFormat, const TyArgs &ReasonArgs,
                                               const QString &ReasonDoc, const QString &ReasonID)
    : CyExceptionBase(yString::Format(ReasonFormat, ReasonArgs)), _ReasonDoc(ReasonDoc), _ReasonID(ReasonID) {
    _Reason = _Message;
}

QString GetExceptionMessage(const std::exception &E) {
    // The derived type must be tested before its base: the CyExceptionBase branch would match too,
    // but would leave out the first message.
    if (auto q = dynamic_cast<const QuintleException *>(&E))
        return q->getMessageWithFirstMessageW();
    if (auto b = dynamic_cast<const CyExceptionBase *>(&E))
        return b->getMessage();
    return QString::fromUtf8(E.what());
}

// Zero for other exception types equals the initial _FirstCode, so "no code" looks the same from
// either source.
int32_t GetExceptionFirstCode(const std::exception &E) {
    if (auto q = dynamic_cast<const QuintleException *>(&E))
        return q->getFirstCode();
    return 0;
}

QString GetExceptionFirstMessage(const std::exception &E, const QString &Default) {
    if (auto q = dynamic_cast<const QuintleException *>(&E); q && !q->getFirstMessageW().isEmpty())
        return q->getFirstMessageW();
    return Default;
}

void SetShowExceptionHandler(TyShowExceptionHandler Handler) { ShowHandler() = Handler; }

static void ShowWarningText(const QString &Text) {
    if (auto h = ShowHandler())
        h(Text);
    else
        std::fprintf(stderr, "%s\n", Text.toLocal8Bit().constData());
}

void ShowQuintleException(const QuintleException &E) { ShowWarningText(E.getMessageWithFirstMessageW()); }

void ShowException(const std::exception &E) {
    if (auto q = dynamic_cast<const QuintleException *>(&E))
        ShowQuintleException(*q);
    else
        ShowWarningText(GetExceptionMessage(E));
}

// Call it directly after the failed call, since any library call in between may overwrite errno.
void RaiseLastOSError() { throw QuintleException(int32_t(errno)); }

int CheckOSResult(int Value) {
    if (Value == -1)
        RaiseLastOSError();
    return Value;
}

// Zero and positive values come back unchanged; a negative one becomes the exception's code
// itself, and errno isn't consulted.
int32_t CheckHResult(int32_t Value) {
    if (Value < 0)
        throw QuintleException(Value);
    return Value;
}

int CheckFileHandle(int Value) {
    if (Value < 0) {
        // Copied first because building an exception may run library calls that change errno.
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR)
            throw QuintleFileNotFoundException(e);
        throw QuintleException(int32_t(e));
    }
    return Value;
}
