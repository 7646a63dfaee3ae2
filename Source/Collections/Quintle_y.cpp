/*
 * Implements the fatal stop, the default comparisons of objects and the boxed character and number
 * types. The fatal stop gives the reason and call stack to an installed handler and, if there is
 * none or it returns, writes them to stderr and exits. Constructing CyShouldNeverHappenException
 * takes that path, so a conversion that a class does not override ends the process. The
 * comparisons with plain values rest on those conversions, so a boxed type gains them by
 * overriding the getters; a result's sign gives the order and zero means equal.
 */
#include "Collections/Quintle_y.h"

#include <QStringList>

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <unistd.h>

// --- fatal stop --------------------------------------------------------------

namespace {

// A function-local static is ready on first use, so a handler can be installed even during another
// file's static initialisation.
TyFatalStopHandler &FatalHandler() {
    static TyFatalStopHandler h = nullptr;
    return h;
}

struct QuintleModuleInit {
    // Every floating-point exception stays masked for the initialising thread.
    QuintleModuleInit() { std::feholdexcept(&_Env); }
    std::fenv_t _Env;
} gQuintleModuleInit;

} // namespace

// Builds the UTF-8 form on first request and keeps it, because the returned pointer must outlive
// this call. It is valid only until setMessage clears the cache.
const char *CyExceptionBase::what() const noexcept {
    if (_Utf8.isEmpty())
        _Utf8 = _Message.toUtf8();
    return _Utf8.constData();
}

void SetFatalStopHandler(TyFatalStopHandler Handler) { FatalHandler() = Handler; }

QString GetCallStackTextRaw(int SkipLines) {
    // At most 64 frames are captured, so the outermost callers of a deeper stack are left out.
    void *frames[64];
    const int n = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, n);
    QStringList lines;
    // Frame 0 is this function itself.
    for (int i = 1 + (SkipLines > 0 ? SkipLines : 0); i < n; ++i)
        lines << QString::fromLocal8Bit(symbols ? symbols[i] : "?");
    // backtrace_symbols returns a single block, so this frees the strings too; free accepts null.
    std::free(symbols);
    return lines.join(QLatin1String("\r\n"));
}

void FatalStop(const QString &Reason, int SkipLines) {
    // The extra 1 leaves out this function's own frame, so with SkipLines 0 the text starts at the
    // caller.
    const QString stack = GetCallStackTextRaw(SkipLines + 1);
    if (auto h = FatalHandler())
        h(Reason, stack);
    const QByteArray text = (Reason + QLatin1String("\n") + stack + QLatin1String("\n")).toLocal8Bit();
    (void)!::write(2, text.constData(), size_t(text.size()));
    // The process ends at once: no finalisation, nothing saved.
    std::_Exit(cFatalStopExitCode);
}

void FatalOutOfMemory() { FatalStop(QStringLiteral("Out of Memory"), 1); }

// Skipping 1 also drops this constructor's frame, so the report starts at the code that made the
// exception.
CyShouldNeverHappenException::CyShouldNeverHappenException() { FatalStop(QStringLiteral("Assertion Failed"), 1); }

// --- CyObject -------------------------------------------------------------------

Int64 CyObject::CompareToBoolean(bool V) { return Int64(getToBoolean()) - Int64(V); }
Int64 CyObject::CompareToChar(QChar V) { return Int64(getToChar().unicode()) - Int64(V.unicode()); }
// Widening before subtracting keeps the sign right: -2147483648 minus 1 would overflow 32 bits.
Int64 CyObject::CompareToInteger(int32_t V) { return Int64(getToInteger()) - Int64(V); }
Int64 CyObject::CompareToNativeUInt(UInt64 V) {
    const UInt64 a = getToNativeUInt();
    // Compared rather than subtracted, because differences of 64-bit unsigned values do not all
    // fit in Int64.
    return a < V ? -1 : a > V ? 1 : 0;
}
Int64 CyObject::CompareToString(const QString &V) { return yString::CompareTo(getToStr(), V); }

Int64 CyObject::CompareToObject(const Ref<IyObject> &O) {
    // The cast to const void * finds the start of the most derived object, so an object equals
    // itself through whichever interface it is reached. Different objects are ordered merely by
    // address, and a null reference counts as 0, below any object.
    const auto self = reinterpret_cast<uintptr_t>(dynamic_cast<const void *>(static_cast<IxObject *>(this)));
    const auto other = reinterpret_cast<uintptr_t>(O.identity());
    return self < other ? -1 : self > other ? 1 : 0;
}

bool CyObject::getToBoolean() { throw CyShouldNeverHappenException(); }
QChar CyObject::getToChar() { throw CyShouldNeverHappenException(); }
int32_t CyObject::getToInteger() { throw CyShouldNeverHappenException(); }
Int64 CyObject::getToInt64() { throw CyShouldNeverHappenException(); }
UInt64 CyObject::getToNativeUInt() { throw CyShouldNeverHappenException(); }
QString CyObject::getToStr() { throw CyShouldNeverHappenException(); }

void CyAutoObject::GetTypeInfoCount() { throw CyShouldNeverHappenException(); }
void CyAutoObject::GetTypeInfo() { throw CyShouldNeverHappenException(); }
void CyAutoObject::GetIDsOfNames() { throw CyShouldNeverHappenException(); }
void CyAutoObject::Invoke() { throw CyShouldNeverHappenException(); }

// --- boxed values -----------------------------------------------------------------

Ref<IyChar> CyChar::Create(QChar Value) { return New<CyChar>(Value); }
Ref<IyChar> CyChar::ToLower() { return Create(yChar::ToLower(_Value)); }
Ref<IyChar> CyChar::ToUpper() { return Create(yChar::ToUpper(_Value)); }
bool CyChar::IsWhitespace() { return yChar::IsWhitespace(_Value); }
// O must not be null, and its own getter converts it: a boxed integer is cut to its low 16 bits,
// so 65601 compares equal to the character 65.
Int64 CyChar::CompareToObject(const Ref<IyObject> &O) {
    return Int64(_Value.unicode()) - Int64(O->getToChar().unicode());
}

Ref<IyInteger> CyInteger::Create(int32_t Value) { return New<CyInteger>(Value); }
int32_t CyInteger::Capacity(int32_t Count) { return yInteger::Capacity(Count); }
int32_t CyInteger::Max(const Ref<IyInteger> &O) { return Max(O->getToInteger()); }
int32_t CyInteger::Max(int32_t V) { return yInteger::Max(_Value, V); }
int32_t CyInteger::Min(const Ref<IyInteger> &O) { return Min(O->getToInteger()); }
int32_t CyInteger::Min(int32_t V) { return yInteger::Min(_Value, V); }
Int64 CyInteger::CompareToObject(const Ref<IyObject> &O) { return Int64(_Value) - Int64(O->getToInteger()); }
QString CyInteger::getToStr() { return yInteger::ToStr(_Value); }

Ref<IyNativeUInt> CyNativeUInt::Create(UInt64 Value) { return New<CyNativeUInt>(Value); }
// A boxed integer is sign-extended by its getter, so -1 arrives here as 18446744073709551615, the
// largest value.
Int64 CyNativeUInt::CompareToObject(const Ref<IyObject> &O) {
    const UInt64 v = O->getToNativeUInt();
    return _Value < v ? -1 : _Value > v ? 1 : 0;
}
QString CyNativeUInt::getToStr() { return yNativeUInt::ToStr(_Value); }
