#pragma once
// Cuts a JSON text buffer into tokens, one per Next, each with a head and a
// tail location. Validates token text but never decodes it. Every lexical
// error raises JSONException at the code unit that stopped the scan. The
// text ends at the terminator the buffer's count names: a U+0000 before it
// is an error where it stands.

#include "json/JSONException_y.h"
#include "json/JSONLocation_y.h"
#include "json/JSONMemory_y.h"
#include "json/JSONTokens_y.h"

#include <exception>

class IyJSONScanner : public virtual IyObject {
public:
    virtual void Next() = 0;
    virtual bool getIsDone() = 0;
    // The scanner's own records: they change with every Next; copy to keep.
    virtual PyJSONLocation getHead() = 0;
    virtual PyJSONLocation getTail() = 0;
    virtual TyJSONToken getToken() = 0;
};

class CyJSONScanner : public CyObject, public virtual IyJSONScanner {
public:
    explicit CyJSONScanner(const Ref<IyJSONMemory> &Memory);
    void Next() override;
    bool getIsDone() override { return _Token == jsonEOI; }
    PyJSONLocation getHead() override { return &_Head; }
    PyJSONLocation getTail() override { return &_Tail; }
    TyJSONToken getToken() override { return _Token; }

protected:
    virtual void ScanNumber();
    virtual void ScanString();
    virtual void ScanWhitespace();
    virtual void MatchText(const char16_t *ExpectedText);
    [[noreturn]] virtual void Error(const QString &Format, const TyArgs &Args);
    // The buffer's terminator.
    const char16_t *getEnd() const { return _End; }
    // After the memory grew past its old terminator, its units staying
    // where they were: the scan may go on to the new one.
    void MemoryGrew();

private:
    void ScanEscape();
    void Step() { ++_Tail.P; }
    // The character text of the unit at the scan position: "end-of-input"
    // only at the buffer's own terminator.
    QString CharacterTextAtTail() const;

    Ref<IyJSONMemory> _Memory;
    const char16_t *_End = nullptr;
    TyJSONLocation _Head;
    TyJSONLocation _Tail;
    TyJSONToken _Token = jsonBOI;
};

// Scans a stream's text as it is decoded (CyJSONStreamMemory). A token that
// runs into the end of the units decoded so far is scanned again from its
// head once more are, so every token is read whole and no scan stops at a
// part's end; the units before each token are given back. A failure of the
// decoding does not pass for a fault of the text: it leaves Next as
// TyJSONStreamFailed, the failure itself kept in getFailure.
class CyJSONStreamScanner : public CyJSONScanner {
public:
    struct TyJSONStreamFailed {};
    explicit CyJSONStreamScanner(const Ref<CyJSONStreamMemory> &Memory);
    void Next() override;
    std::exception_ptr getFailure() const { return _Failure; }

private:
    // More units after the end, at least as many as the token has so far,
    // so that a long token is not read again and again.
    bool More(const TyJSONLocation &From);

    Ref<CyJSONStreamMemory> _Stream;
    std::exception_ptr _Failure;
};
