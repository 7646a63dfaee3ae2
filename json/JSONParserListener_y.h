#pragma once
// What the JSON parser recognises, as events. Every location points at the
// scanner's own record and is valid only during the call: a listener copies
// what it keeps.

#include "Collections/Quintle_y.h"
#include "json/JSONLocation_y.h"

class IyJSONParserListener : public virtual IyObject {
public:
    virtual void BOF() = 0;
    // After the top-level value, before the parser looks for the end of text
    // (the underscore keeps clear of the C library's EOF macro).
    virtual void EOF_() = 0;
    virtual void StartArray(PyJSONLocation HeadLocation) = 0;
    virtual void EndArray(PyJSONLocation TailLocation) = 0;
    virtual void StartObject(PyJSONLocation HeadLocation) = 0;
    virtual void EndObject(PyJSONLocation TailLocation) = 0;
    // At the name token, before it is known to be a string.
    virtual void StartObjectMember(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) = 0;
    // After the colon; the member's value follows.
    virtual void EndObjectMember() = 0;
    virtual void WriteLiteralFalse(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) = 0;
    virtual void WriteLiteralNull(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) = 0;
    virtual void WriteLiteralTrue(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) = 0;
    virtual void WriteNumber(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) = 0;
    virtual void WriteString(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) = 0;
};

// Ignores every event: the parse alone is the well-formedness check.
class CyJSONParserListenerNIL : public CyObject, public virtual IyJSONParserListener {
public:
    void BOF() override {}
    void EOF_() override {}
    void StartArray(PyJSONLocation) override {}
    void EndArray(PyJSONLocation) override {}
    void StartObject(PyJSONLocation) override {}
    void EndObject(PyJSONLocation) override {}
    void StartObjectMember(PyJSONLocation, PyJSONLocation) override {}
    void EndObjectMember() override {}
    void WriteLiteralFalse(PyJSONLocation, PyJSONLocation) override {}
    void WriteLiteralNull(PyJSONLocation, PyJSONLocation) override {}
    void WriteLiteralTrue(PyJSONLocation, PyJSONLocation) override {}
    void WriteNumber(PyJSONLocation, PyJSONLocation) override {}
    void WriteString(PyJSONLocation, PyJSONLocation) override {}
};
