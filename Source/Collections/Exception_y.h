#pragma once
// The program's reported failures: QuintleException with its chain of first
// code and first message, the reason exception, and the result checks that
// turn failed system calls into exceptions.

#include "Collections/Quintle_y.h"

class QuintleException : public CyExceptionBase {
public:
    QuintleException(const QString &Format, const TyArgs &Args, const std::exception &E); // 1
    QuintleException(const QString &Text, const std::exception &E);                       // 2
    QuintleException(int32_t Code, const QString &Format, const TyArgs &Args);            // 3
    QuintleException(int32_t Code, const QString &Text);                                  // 4
    QuintleException(const QString &Format, const TyArgs &Args);                          // 5
    explicit QuintleException(const QString &Text);                                       // 6
    QuintleException();                                                                   // 7
    explicit QuintleException(int32_t Code);                                              // 8

    QString getMessageW() const { return _Message; }
    QString getMessageWithFirstMessageW() const;
    int32_t getFirstCode() const { return _FirstCode; }
    void setFirstCode(int32_t Code) { _FirstCode = Code; }
    QString getFirstMessageW() const { return _FirstMessageW; }
    void setFirstMessageW(const QString &Message) { _FirstMessageW = Message; }

    // The system's text of an error code (errno here): trailing blanks, control
    // characters and full stops stripped, then one full stop; empty if unknown.
    static QString SystemMessage(int32_t Code);

private:
    int32_t _FirstCode = 0;
    QString _FirstMessageW;
};

class QuintleFileNotFoundException : public QuintleException {
public:
    explicit QuintleFileNotFoundException(int32_t Code) : QuintleException(Code) {}
};

class QuintleReasonException : public CyExceptionBase {
public:
    QuintleReasonException(const QString &ReasonFormat, const TyArgs &ReasonArgs, const QString &ReasonDoc,
                           const QString &ReasonID);
    QString getReason() const { return _Reason; }
    QString getReasonDoc() const { return _ReasonDoc; }
    QString getReasonID() const { return _ReasonID; }

private:
    QString _Reason, _ReasonDoc, _ReasonID;
};

QString GetExceptionMessage(const std::exception &E);
int32_t GetExceptionFirstCode(const std::exception &E);
QString GetExceptionFirstMessage(const std::exception &E, const QString &Default);

// Shows the full message in the warning message box. The message-box layer
// installs the real presenter; until then the text goes to stderr.
using TyShowExceptionHandler = void (*)(const QString &Message);
void SetShowExceptionHandler(TyShowExceptionHandler Handler);
void ShowQuintleException(const QuintleException &E);
void ShowException(const std::exception &E);

// Result checks over POSIX calls (the counterparts of the Windows checks):
// a failed call raises QuintleException with errno as code and its text.
[[noreturn]] void RaiseLastOSError();
int CheckOSResult(int Value); // fails when Value is -1
template <class T> T *CheckOSPointer(T *Value) {
    if (!Value)
        RaiseLastOSError();
    return Value;
}
int32_t CheckHResult(int32_t Value); // fails when Value is negative
int CheckFileHandle(int Value);      // fails when Value < 0; ENOENT/ENOTDIR give the file-not-found kind
