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
