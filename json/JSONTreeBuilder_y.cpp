/*
 * Turns parser events into tree nodes. A stack holds one builder per open container, and the top
 * one, also kept as the current builder, receives each name, value and tail location. Start events
 * attach a new node to the current builder and push a builder for it; end events set the tail and
 * pop back to the parent. Events must therefore come properly nested, with a name before each
 * value in an object.
 */
#include "json/JSONTreeBuilder_y.h"

#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "json/JSONParser_y.h"

static const ResourceString SJSONBuilderNameInArray("JSONTreeBuilder_y", "A member name was given inside an array.");
static const ResourceString SJSONBuilderTooDeep("JSONTreeBuilder_y",
                                                "Arrays and objects are nested deeper than %d levels here.");

void CyJSONArrayBuilder::AddName(PyJSONLocation, PyJSONLocation) {
    // A listener fault, reported as one: the parse ends with it.
    throw CyException(SJSONBuilderNameInArray.get());
}

// The member is held back with a null value and is not yet in the object.
void CyJSONObjectBuilder::AddName(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) {
    _JSONObjectMember = New<CyJSONObjectMember>(New<CyJSONString>(HeadLocation, TailLocation), nullptr);
}

// Needs a pending member from AddName. Names are not compared, so duplicates all stay in the
// object, in text order.
void CyJSONObjectBuilder::AddValue(const Ref<IyJSONValue> &Value) {
    _JSONObjectMember->setValue(Value);
    _JSONObject->Append(_JSONObjectMember);
    // Each name serves one value; the next value needs its own AddName.
    _JSONObjectMember = nullptr;
}

// The container's builder is the bottom of the stack and takes the top-level value.
CyJSONTreeBuilder::CyJSONTreeBuilder(const Ref<IyJSONArray> &JSONArray) { Push(New<CyJSONArrayBuilder>(JSONArray)); }

void CyJSONTreeBuilder::Push(const Ref<IyJSONArrayOrJSONObjectBuilder> &Builder) {
    // The container's builder plus one per level; a parser of another make
    // that went deeper would build a tree no walker could take.
    if (int32_t(_JSONBuilderStack.size()) > JSONMaxDepth)
        throw CyException(yString::Format(SJSONBuilderTooDeep.get(), {JSONMaxDepth}));
    _JSONBuilderStack.push_back(Builder);
    _JSONCurrentBuilder = Builder;
}

// Each Pop must match a Push made by a start event, so that the bottom builder remains and back()
// has an element.
void CyJSONTreeBuilder::Pop() {
    _JSONBuilderStack.pop_back();
    _JSONCurrentBuilder = _JSONBuilderStack.back();
}

void CyJSONTreeBuilder::StartArray(PyJSONLocation HeadLocation) {
    const Ref<IyJSONArray> array = New<CyJSONArray>(HeadLocation);
    // Must come before Push: afterwards the current builder is the array's own, and the array
    // would be added to itself.
    _JSONCurrentBuilder->AddValue(array);
    Push(New<CyJSONArrayBuilder>(array));
}

void CyJSONTreeBuilder::EndArray(PyJSONLocation TailLocation) {
    // Must come before Pop, or the tail would be set on the parent.
    _JSONCurrentBuilder->AddTailLocation(TailLocation);
    Pop();
}

void CyJSONTreeBuilder::StartObject(PyJSONLocation HeadLocation) {
    const Ref<IyJSONObject> object = New<CyJSONObject>(HeadLocation);
    // Attached to the parent first, as in StartArray; in an object this also completes the pending
    // member.
    _JSONCurrentBuilder->AddValue(object);
    Push(New<CyJSONObjectBuilder>(object));
}

void CyJSONTreeBuilder::EndObject(PyJSONLocation TailLocation) {
    _JSONCurrentBuilder->AddTailLocation(TailLocation);
    Pop();
}

// Opens a member that the next value completes, which is why EndObjectMember has nothing to do.
void CyJSONTreeBuilder::StartObjectMember(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) {
    _JSONCurrentBuilder->AddName(HeadLocation, TailLocation);
}

void CyJSONTreeBuilder::WriteLiteralFalse(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) {
    _JSONCurrentBuilder->AddValue(New<CyJSONLiteralFalse>(HeadLocation, TailLocation));
}

void CyJSONTreeBuilder::WriteLiteralNull(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) {
    _JSONCurrentBuilder->AddValue(New<CyJSONLiteralNull>(HeadLocation, TailLocation));
}

void CyJSONTreeBuilder::WriteLiteralTrue(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) {
    _JSONCurrentBuilder->AddValue(New<CyJSONLiteralTrue>(HeadLocation, TailLocation));
}

// The number is kept as its slice of the text and not converted.
void CyJSONTreeBuilder::WriteNumber(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) {
    _JSONCurrentBuilder->AddValue(New<CyJSONNumber>(HeadLocation, TailLocation));
}

// For string values only; member names come through StartObjectMember.
void CyJSONTreeBuilder::WriteString(PyJSONLocation HeadLocation, PyJSONLocation TailLocation) {
    _JSONCurrentBuilder->AddValue(New<CyJSONString>(HeadLocation, TailLocation));
}
