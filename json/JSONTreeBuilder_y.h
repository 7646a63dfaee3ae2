#pragma once
// The parser listener that builds a JSON value tree. Every value goes into
// the container its creator hands over, so a text's top-level value arrives
// as member 0 of that container. A container is attached to its parent when
// it opens, so a text that breaks off still leaves everything built so far.

#include "json/JSONParserListener_y.h"
#include "json/JSONTree_y.h"

#include <vector>

// The builder of one open container.
class IyJSONArrayOrJSONObjectBuilder : public virtual IyObject {
public:
    virtual void AddName(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) = 0;
    virtual void AddValue(const Ref<IyJSONValue> &Value) = 0;
    virtual void AddTailLocation(PyJSONLocation TailLocation) = 0;
};

class CyJSONArrayBuilder : public CyObject, public virtual IyJSONArrayOrJSONObjectBuilder {
public:
    explicit CyJSONArrayBuilder(const Ref<IyJSONArray> &JSONArray) : _JSONArray(JSONArray) {}
    // Arrays have no names: the parser never asks for one.
    [[noreturn]] void AddName(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override;
    void AddValue(const Ref<IyJSONValue> &Value) override { _JSONArray->Append(Value); }
    void AddTailLocation(PyJSONLocation TailLocation) override { _JSONArray->setTailLocation(TailLocation); }

private:
    Ref<IyJSONArray> _JSONArray;
};

// A name waits as the pending member until its value comes; a name without
// value is not in the tree.
class CyJSONObjectBuilder : public CyObject, public virtual IyJSONArrayOrJSONObjectBuilder {
public:
    explicit CyJSONObjectBuilder(const Ref<IyJSONObject> &JSONObject) : _JSONObject(JSONObject) {}
    void AddName(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override;
    void AddValue(const Ref<IyJSONValue> &Value) override;
    void AddTailLocation(PyJSONLocation TailLocation) override { _JSONObject->setTailLocation(TailLocation); }

private:
    Ref<IyJSONObject> _JSONObject;
    Ref<IyJSONObjectMember> _JSONObjectMember;
};

class CyJSONTreeBuilder : public CyObject, public virtual IyJSONParserListener {
public:
    // The container stays the caller's: its tail is never set here.
    explicit CyJSONTreeBuilder(const Ref<IyJSONArray> &JSONArray);
    void BOF() override {}
    void EOF_() override {}
    void StartArray(PyJSONLocation HeadLocation) override;
    void EndArray(PyJSONLocation TailLocation) override;
    void StartObject(PyJSONLocation HeadLocation) override;
    void EndObject(PyJSONLocation TailLocation) override;
    void StartObjectMember(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override;
    void EndObjectMember() override {}
    void WriteLiteralFalse(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override;
    void WriteLiteralNull(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override;
    void WriteLiteralTrue(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override;
    void WriteNumber(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override;
    void WriteString(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) override;

private:
    void Push(const Ref<IyJSONArrayOrJSONObjectBuilder> &Builder);
    void Pop();

    std::vector<Ref<IyJSONArrayOrJSONObjectBuilder>> _JSONBuilderStack;
    Ref<IyJSONArrayOrJSONObjectBuilder> _JSONCurrentBuilder;
};
