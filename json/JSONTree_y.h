#pragma once
// The JSON value tree: one class per value kind, each with the head and tail
// of its text; containers hold their members in text order. Leaves copy no
// text: numbers and strings are slices of the text buffer they were parsed
// from (quotation marks and escapes included), literals share one constant.
// The buffer must outlive every node read from it; a container made by
// OpenJSONTree keeps it alive itself.

#include "json/JSONLocation_y.h"
#include "json/JSONMemory_y.h"

#include <vector>

enum TyJSONNodeType {
    jsonNTArray,
    jsonNTObject,
    jsonNTLiteralFalse,
    jsonNTLiteralNull,
    jsonNTLiteralTrue,
    jsonNTNumber,
    jsonNTString
};

// Line -1, no pointers: a location that was never set.
inline constexpr TyJSONLocation JSONUnsetLocation{-1, nullptr, nullptr};

class IyJSONValue : public virtual IyObject {
public:
    virtual PyJSONLocation getHeadLocation() = 0;
    virtual PyJSONLocation getTailLocation() = 0;
    virtual void setTailLocation(PyJSONLocation TailLocation) = 0;
    virtual TyJSONNodeType getNodeType() = 0;
};

class IyJSONArray : public virtual IyJSONValue {
public:
    virtual void Append(const Ref<IyJSONValue> &Value) = 0;
    virtual int32_t getCount() = 0;
    // Index in 0 .. getCount() - 1.
    virtual Ref<IyJSONValue> getMembers(int32_t Index) = 0;
};

class IyJSONString;

class IyJSONObjectMember : public virtual IyObject {
public:
    virtual Ref<IyJSONString> getName() = 0;
    // Null between the member's name and its value.
    virtual Ref<IyJSONValue> getValue() = 0;
    virtual void setValue(const Ref<IyJSONValue> &Value) = 0;
};

class IyJSONObject : public virtual IyJSONValue {
public:
    virtual void Append(const Ref<IyJSONObjectMember> &Member) = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IyJSONObjectMember> getMembers(int32_t Index) = 0;
};

// A leaf's text: getCount code units from getP, no terminator looked for.
class IyJSONLeaf : public virtual IyJSONValue {
public:
    virtual const char16_t *getP() = 0;
    virtual int32_t getCount() = 0;
};

class IyJSONLiteralFalse : public virtual IyJSONLeaf {};
class IyJSONLiteralNull : public virtual IyJSONLeaf {};
class IyJSONLiteralTrue : public virtual IyJSONLeaf {};
class IyJSONNumber : public virtual IyJSONLeaf {};
class IyJSONString : public virtual IyJSONLeaf {};

// The leaf's text as a string; a string keeps its quotation marks.
QString JSONLeafText(const Ref<IyJSONLeaf> &Leaf);
// A string's or name's text between its quotation marks, escapes as written.
QString JSONStringInnerText(const Ref<IyJSONString> &String);

class CyJSONArray : public CyObject, public virtual IyJSONArray {
public:
    explicit CyJSONArray(PyJSONLocation HeadLocation);
    void Append(const Ref<IyJSONValue> &Value) override { _Members.push_back(Value); }
    PyJSONLocation getHeadLocation() override { return &_HeadLocation; }
    PyJSONLocation getTailLocation() override { return &_TailLocation; }
    void setTailLocation(PyJSONLocation TailLocation) override { _TailLocation = *TailLocation; }
    TyJSONNodeType getNodeType() override { return jsonNTArray; }
    int32_t getCount() override { return int32_t(_Members.size()); }
    Ref<IyJSONValue> getMembers(int32_t Index) override { return _Members[size_t(Index)]; }
    // The text buffer the tree under this container points into, kept alive
    // with it.
    void setJSONMemory(const Ref<IyJSONMemory> &JSONMemory) { _JSONMemory = JSONMemory; }

private:
    TyJSONLocation _HeadLocation;
    TyJSONLocation _TailLocation = JSONUnsetLocation;
    std::vector<Ref<IyJSONValue>> _Members;
    Ref<IyJSONMemory> _JSONMemory;
};

// A container for a parse: head at line 1 with no pointers, tail unset.
Ref<CyJSONArray> NewJSONContainer();

class CyJSONObject : public CyObject, public virtual IyJSONObject {
public:
    explicit CyJSONObject(PyJSONLocation HeadLocation);
    void Append(const Ref<IyJSONObjectMember> &Member) override { _Members.push_back(Member); }
    PyJSONLocation getHeadLocation() override { return &_HeadLocation; }
    PyJSONLocation getTailLocation() override { return &_TailLocation; }
    void setTailLocation(PyJSONLocation TailLocation) override { _TailLocation = *TailLocation; }
    TyJSONNodeType getNodeType() override { return jsonNTObject; }
    int32_t getCount() override { return int32_t(_Members.size()); }
    Ref<IyJSONObjectMember> getMembers(int32_t Index) override { return _Members[size_t(Index)]; }

private:
    TyJSONLocation _HeadLocation;
    TyJSONLocation _TailLocation = JSONUnsetLocation;
    std::vector<Ref<IyJSONObjectMember>> _Members;
};

// The leaves parsed from a text: both locations copied.
template <class I, TyJSONNodeType Type> class CyJSONLeafOf : public CyObject, public virtual I {
public:
    CyJSONLeafOf(PyJSONLocation HeadLocation, PyJSONLocation TailLocation)
        : _HeadLocation(*HeadLocation), _TailLocation(*TailLocation) {}
    PyJSONLocation getHeadLocation() override { return &_HeadLocation; }
    PyJSONLocation getTailLocation() override { return &_TailLocation; }
    void setTailLocation(PyJSONLocation TailLocation) override { _TailLocation = *TailLocation; }
    TyJSONNodeType getNodeType() override { return Type; }

protected:
    TyJSONLocation _HeadLocation;
    TyJSONLocation _TailLocation;
};

// A literal's text is the shared constant, not the source text.
// The constant text of a literal kind and its length.
const char16_t *JSONLiteralText(TyJSONNodeType Type);
int32_t JSONLiteralCount(TyJSONNodeType Type);

template <class I, TyJSONNodeType Type> class CyJSONLiteralOf : public CyJSONLeafOf<I, Type> {
public:
    using CyJSONLeafOf<I, Type>::CyJSONLeafOf;
    const char16_t *getP() override { return JSONLiteralText(Type); }
    int32_t getCount() override { return JSONLiteralCount(Type); }
};

template <class I, TyJSONNodeType Type> class CyJSONSliceOf : public CyJSONLeafOf<I, Type> {
public:
    using CyJSONLeafOf<I, Type>::CyJSONLeafOf;
    const char16_t *getP() override { return this->_HeadLocation.P; }
    int32_t getCount() override { return int32_t(this->_TailLocation.P - this->_HeadLocation.P); }
};

using CyJSONLiteralFalse = CyJSONLiteralOf<IyJSONLiteralFalse, jsonNTLiteralFalse>;
using CyJSONLiteralNull = CyJSONLiteralOf<IyJSONLiteralNull, jsonNTLiteralNull>;
using CyJSONLiteralTrue = CyJSONLiteralOf<IyJSONLiteralTrue, jsonNTLiteralTrue>;
using CyJSONNumber = CyJSONSliceOf<IyJSONNumber, jsonNTNumber>;
using CyJSONString = CyJSONSliceOf<IyJSONString, jsonNTString>;

// A string made from a text, not parsed: Z is the whole token as it would
// stand in JSON text, quotation marks included. It has no place in a text,
// and its tail cannot be set.
class CyJSONStringFixed : public CyObject, public virtual IyJSONString {
public:
    explicit CyJSONStringFixed(const QString &Z) : _Z(Z) {}
    PyJSONLocation getHeadLocation() override { return &_HeadLocation; }
    PyJSONLocation getTailLocation() override { return &_TailLocation; }
    [[noreturn]] void setTailLocation(PyJSONLocation) override;
    TyJSONNodeType getNodeType() override { return jsonNTString; }
    const char16_t *getP() override { return reinterpret_cast<const char16_t *>(_Z.utf16()); }
    int32_t getCount() override { return int32_t(_Z.size()); }

private:
    TyJSONLocation _HeadLocation = JSONUnsetLocation;
    TyJSONLocation _TailLocation = JSONUnsetLocation;
    QString _Z;
};

class CyJSONObjectMember : public CyObject, public virtual IyJSONObjectMember {
public:
    CyJSONObjectMember(const Ref<IyJSONString> &Name, const Ref<IyJSONValue> &Value) : _Name(Name), _Value(Value) {}
    Ref<IyJSONString> getName() override { return _Name; }
    Ref<IyJSONValue> getValue() override { return _Value; }
    void setValue(const Ref<IyJSONValue> &Value) override { _Value = Value; }

private:
    Ref<IyJSONString> _Name;
    Ref<IyJSONValue> _Value;
};
