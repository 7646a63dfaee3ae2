#pragma once
// The object model's base interface and class, the boxed values, the static
// string and number helpers and the core exception classes.

#include "Collections/Object_xT.h"

#include <QChar>
#include <QString>

#include <cstdint>
#include <exception>
#include <vector>

using Int64 = int64_t;
using UInt64 = uint64_t;
using NativeUInt = uintptr_t;
using Cardinal = uint32_t;

// The largest text the program builds; a longer one stops the process.
constexpr int64_t MAX_STRING_LENGTH = 1073741814;

// ---------------------------------------------------------------------------
// Typed argument of yString::Format (the "array of typed values").
class TyVarRec {
public:
    enum class Kind { Boolean, Char, Integer, Int64, UInt64, Double, String, Pointer };

    TyVarRec(bool v) : _Kind(Kind::Boolean), _Int(v) {}
    TyVarRec(QChar v) : _Kind(Kind::Char), _Int(v.unicode()) {}
    TyVarRec(char16_t v) : _Kind(Kind::Char), _Int(v) {}
    TyVarRec(int v) : _Kind(Kind::Integer), _Int(v) {}
    TyVarRec(unsigned v) : _Kind(Kind::Int64), _Int(v) {}
    TyVarRec(long v) : _Kind(Kind::Int64), _Int(v) {}
    TyVarRec(long long v) : _Kind(Kind::Int64), _Int(v) {}
    TyVarRec(unsigned long v) : _Kind(Kind::UInt64), _UInt(v) {}
    TyVarRec(unsigned long long v) : _Kind(Kind::UInt64), _UInt(v) {}
    TyVarRec(double v) : _Kind(Kind::Double), _Double(v) {}
    TyVarRec(const QString &v) : _Kind(Kind::String), _Str(v) {}
    TyVarRec(const char16_t *v) : _Kind(Kind::String), _Str(QString::fromUtf16(v)) {}
    TyVarRec(const char *v) : _Kind(Kind::String), _Str(QString::fromUtf8(v)) {}
    TyVarRec(const void *v) : _Kind(Kind::Pointer), _UInt(reinterpret_cast<uintptr_t>(v)) {}

    Kind kind() const { return _Kind; }
    int64_t toInt64() const { return _Int; }
    uint64_t toUInt64() const { return _Kind == Kind::UInt64 || _Kind == Kind::Pointer ? _UInt : uint64_t(_Int); }
    double toDouble() const { return _Double; }
    const QString &toString() const { return _Str; }

private:
    Kind _Kind;
    int64_t _Int = 0;
    uint64_t _UInt = 0;
    double _Double = 0;
    QString _Str;
};
using TyArgs = std::vector<TyVarRec>;
using TyArrayOfString = std::vector<QString>;

// ---------------------------------------------------------------------------
// Exceptions of the core (the QuintleException family is in Exception_y.h).

// Common base of the program's exceptions: a message every handler shows.
class CyExceptionBase : public std::exception {
public:
    CyExceptionBase() = default;
    explicit CyExceptionBase(const QString &Message) : _Message(Message) {}
    const QString &getMessage() const { return _Message; }
    void setMessage(const QString &Message) {
        _Message = Message;
        _Utf8.clear();
    }
    const char *what() const noexcept override;

protected:
    QString _Message;
    mutable QByteArray _Utf8;
};

class CyException : public CyExceptionBase {
public:
    using CyExceptionBase::CyExceptionBase;
};

// Raised by null objects from every operation that needs a real object.
class CyNilObjectException : public CyException {
public:
    CyNilObjectException() = default;
};

// An impossible state: constructing it shows the fatal report and ends the
// process, so it is never really thrown.
class CyShouldNeverHappenException : public CyException {
public:
    [[noreturn]] CyShouldNeverHappenException();
};

// Conversion and format errors of the helpers: ordinary exceptions.
class EConvertError : public CyException {
public:
    using CyException::CyException;
};

// The fatal stop behind CyShouldNeverHappenException and the out-of-memory
// path. The crash-report layer installs its own handler at start-up; the
// default writes the reason and call stack to stderr and ends the process.
// A fatal stop ends the process with cFatalStopExitCode, never 0, so that a
// supervisor or test can tell it from a normal end.
constexpr int cFatalStopExitCode = 70;
using TyFatalStopHandler = void (*)(const QString &Reason, const QString &StackTrace);
void SetFatalStopHandler(TyFatalStopHandler Handler);
[[noreturn]] void FatalStop(const QString &Reason, int SkipLines = 0);
[[noreturn]] void FatalOutOfMemory();
// The call stack of the calling thread as text, SkipLines frames left out.
QString GetCallStackTextRaw(int SkipLines);

// ---------------------------------------------------------------------------
// Base interface and class.

class IyObject : public virtual IxObject {
public:
    virtual Int64 CompareToBoolean(bool V) = 0;
    virtual Int64 CompareToChar(QChar V) = 0;
    virtual Int64 CompareToObject(const Ref<IyObject> &O) = 0;
    virtual Int64 CompareToInteger(int32_t V) = 0;
    virtual Int64 CompareToNativeUInt(UInt64 V) = 0;
    virtual Int64 CompareToString(const QString &V) = 0;
    virtual bool IsSameAsBoolean(bool V) = 0;
    virtual bool IsSameAsChar(QChar V) = 0;
    virtual bool IsSameAsInteger(int32_t V) = 0;
    virtual bool IsSameAsNativeUInt(UInt64 V) = 0;
    virtual bool IsSameAsObject(const Ref<IyObject> &O) = 0;
    virtual bool IsSameAsString(const QString &V) = 0;
    virtual bool getToBoolean() = 0;
    virtual QChar getToChar() = 0;
    virtual int32_t getToInteger() = 0;
    virtual Int64 getToInt64() = 0;
    virtual UInt64 getToNativeUInt() = 0;
    virtual QString getToStr() = 0;
};

class CyObject : public TxObject, public virtual IyObject {
public:
    Int64 CompareToBoolean(bool V) override;
    Int64 CompareToChar(QChar V) override;
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    Int64 CompareToInteger(int32_t V) override;
    Int64 CompareToNativeUInt(UInt64 V) override;
    Int64 CompareToString(const QString &V) override;
    bool IsSameAsBoolean(bool V) override { return CompareToBoolean(V) == 0; }
    bool IsSameAsChar(QChar V) override { return CompareToChar(V) == 0; }
    bool IsSameAsInteger(int32_t V) override { return CompareToInteger(V) == 0; }
    bool IsSameAsNativeUInt(UInt64 V) override { return CompareToNativeUInt(V) == 0; }
    bool IsSameAsObject(const Ref<IyObject> &O) override { return CompareToObject(O) == 0; }
    bool IsSameAsString(const QString &V) override { return CompareToString(V) == 0; }
    // A plain object has no value: every conversion is fatal.
    bool getToBoolean() override;
    QChar getToChar() override;
    int32_t getToInteger() override;
    Int64 getToInt64() override;
    UInt64 getToNativeUInt() override;
    QString getToStr() override;
};

// A CyObject that could answer late-bound calls; here, as in the original,
// late binding is never used, so the dispatch entry points are fatal.
class CyAutoObject : public CyObject {
public:
    [[noreturn]] void GetTypeInfoCount();
    [[noreturn]] void GetTypeInfo();
    [[noreturn]] void GetIDsOfNames();
    [[noreturn]] void Invoke();
};

// ---------------------------------------------------------------------------
// Boxed values.

class IyChar : public virtual IyObject {
public:
    virtual Ref<IyChar> ToLower() = 0;
    virtual Ref<IyChar> ToUpper() = 0;
    virtual QChar getValue() = 0;
};

class IyInteger : public virtual IyObject {
public:
    virtual int32_t Capacity(int32_t Count) = 0;
    virtual int32_t Max(const Ref<IyInteger> &O) = 0;
    virtual int32_t Max(int32_t V) = 0;
    virtual int32_t Min(const Ref<IyInteger> &O) = 0;
    virtual int32_t Min(int32_t V) = 0;
    virtual int32_t getValue() = 0;
};

class IyNativeUInt : public virtual IyObject {
public:
    virtual UInt64 getValue() = 0;
};

class IyString;

class CyChar : public CyObject, public virtual IyChar {
public:
    explicit CyChar(QChar Value) : _Value(Value) {}
    static Ref<IyChar> Create(QChar Value);
    Ref<IyChar> ToLower() override;
    Ref<IyChar> ToUpper() override;
    virtual bool IsWhitespace();
    QChar getValue() override { return _Value; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QChar getToChar() override { return _Value; }
    int32_t getToInteger() override { return _Value.unicode(); }
    Int64 getToInt64() override { return _Value.unicode(); }
    UInt64 getToNativeUInt() override { return _Value.unicode(); }

private:
    const QChar _Value;
};

class CyInteger : public CyObject, public virtual IyInteger {
public:
    explicit CyInteger(int32_t Value) : _Value(Value) {}
    static Ref<IyInteger> Create(int32_t Value);
    int32_t Capacity(int32_t Count) override;
    int32_t Max(const Ref<IyInteger> &O) override;
    int32_t Max(int32_t V) override;
    int32_t Min(const Ref<IyInteger> &O) override;
    int32_t Min(int32_t V) override;
    int32_t getValue() override { return _Value; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QChar getToChar() override { return QChar(char16_t(_Value & 0xFFFF)); }
    int32_t getToInteger() override { return _Value; }
    Int64 getToInt64() override { return _Value; }
    UInt64 getToNativeUInt() override { return UInt64(Int64(_Value)); }
    QString getToStr() override;

private:
    const int32_t _Value;
};

class CyNativeUInt : public CyObject, public virtual IyNativeUInt {
public:
    explicit CyNativeUInt(UInt64 Value) : _Value(Value) {}
    static Ref<IyNativeUInt> Create(UInt64 Value);
    UInt64 getValue() override { return _Value; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QChar getToChar() override { return QChar(char16_t(_Value & 0xFFFF)); }
    int32_t getToInteger() override { return int32_t(uint32_t(_Value)); }
    Int64 getToInt64() override { return Int64(_Value); }
    UInt64 getToNativeUInt() override { return _Value; }
    QString getToStr() override;

private:
    const UInt64 _Value;
};

// IyString and CyString (the boxed text with its 40 operations) and the static
// helper classes yBoolean, yChar, yInteger, yInt64, yNativeUInt and yString
// follow in Quintle_y_String.h, which this header includes.
#include "Collections/Quintle_y_String.h"
