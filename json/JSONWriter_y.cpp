/*
 * Turns a value tree into text in two passes: an iterative walk first measures the nesting, then a
 * recursion writes the tree. WriteValue picks a routine by node type, and the array and object
 * routines call it back for each child with a longer indent. The text goes out piece by piece
 * through one shared text stream, which Write finishes after the last piece.
 */
#include "json/JSONWriter_y.h"

#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "json/JSONParser_y.h"

#include <algorithm>
#include <utility>
#include <vector>

static const ResourceString SJSONWriterTooDeep("JSONWriter_y",
                                               "Arrays and objects are nested deeper than %d levels here.");

namespace {

const QString cJSONIndentUnit = QStringLiteral("    ");

} // namespace

CyJSONWriter::CyJSONWriter(const QString &NL, const Ref<IyOutputStream> &OutputStream)
    : _TextOutputStream(New<CyTextOutputStream>(OutputStream, false, Cardinal(1200), NL)) {}

namespace {

// The deepest nesting of non-empty containers, found without recursion.
int32_t JSONDepthOf(const Ref<IyJSONValue> &Top) {
    // Stays 0 when the top value is a leaf or an empty container. For [[1],[]] the outer array
    // gives 1, the inner [1] gives 2 and the empty array adds nothing, so the result is 2.
    int32_t deepest = 0;
    std::vector<std::pair<Ref<IyJSONValue>, int32_t>> stack{{Top, 0}};
    while (!stack.empty()) {
        // The entry is moved out before the pop, because the pushes below may reallocate the stack
        // while value is still in use.
        auto [value, depth] = std::move(stack.back());
        stack.pop_back();
        if (const Ref<IyJSONArray> array = value.as<IyJSONArray>()) {
            if (array->getCount() > 0)
                deepest = std::max(deepest, depth + 1);
            for (int32_t i = 0, n = array->getCount(); i < n; ++i)
                stack.push_back({array->getMembers(i), depth + 1});
        } else if (const Ref<IyJSONObject> object = value.as<IyJSONObject>()) {
            if (object->getCount() > 0)
                deepest = std::max(deepest, depth + 1);
            for (int32_t i = 0, n = object->getCount(); i < n; ++i)
                stack.push_back({object->getMembers(i)->getValue(), depth + 1});
        }
    }
    return deepest;
}

} // namespace

void CyJSONWriter::Write(const Ref<IyJSONValue> &JSONValue) {
    // Refused before a character is written: a parsed tree never goes this
    // deep, and the writer's recursion must stay bounded.
    if (JSONDepthOf(JSONValue) > JSONMaxDepth)
        throw CyException(yString::Format(SJSONWriterTooDeep.get(), {JSONMaxDepth}));
    WriteValue(QString(), JSONValue);
    // Skipped when the recursion throws, so text written up to then may not have reached the
    // stream.
    _TextOutputStream->Finish();
}

// Indent is that of the line on which the value starts. The caller has already written it, so
// nothing here writes it before the value; it serves the closing bracket and the children's deeper
// indent.
void CyJSONWriter::WriteValue(const QString &Indent, const Ref<IyJSONValue> &JSONValue) {
    switch (JSONValue->getNodeType()) {
    case jsonNTArray:
        WriteArray(Indent, JSONValue.as<IyJSONArray>());
        return;
    case jsonNTObject:
        WriteObject(Indent, JSONValue.as<IyJSONObject>());
        return;
    case jsonNTLiteralFalse:
    case jsonNTLiteralNull:
    case jsonNTLiteralTrue:
    case jsonNTNumber:
    case jsonNTString:
        WriteLeaf(JSONValue.as<IyJSONLeaf>());
        return;
    }
    // The switch has no default label, so a node type without a case ends up here instead of being
    // left out silently.
    throw CyShouldNeverHappenException();
}

// Member names come through here too. No caller adds quotation marks, so they must be part of the
// token.
void CyJSONWriter::WriteLeaf(const Ref<IyJSONLeaf> &JSONLeaf) {
    _TextOutputStream->Write(JSONLeaf->getP(), JSONLeaf->getCount());
}

void CyJSONWriter::WriteArray(const QString &Indent, const Ref<IyJSONArray> &JSONArray) {
    const int32_t count = JSONArray->getCount();
    // Without this early return an empty array would get a line break after its opening bracket
    // and another before its closing one.
    if (count == 0) {
        _TextOutputStream->Write(u"[]", 2);
        return;
    }
    const QString inner = Indent + cJSONIndentUnit;
    _TextOutputStream->Write(u"[", 1);
    _TextOutputStream->WriteLine();
    for (int32_t i = 0; i < count; ++i) {
        // The comma goes before every member but the first, so none trails the last one.
        if (i > 0) {
            _TextOutputStream->Write(u",", 1);
            _TextOutputStream->WriteLine();
        }
        _TextOutputStream->Write(inner);
        WriteValue(inner, JSONArray->getMembers(i));
    }
    _TextOutputStream->WriteLine();
    _TextOutputStream->Write(Indent);
    _TextOutputStream->Write(u"]", 1);
}

void CyJSONWriter::WriteObject(const QString &Indent, const Ref<IyJSONObject> &JSONObject) {
    const int32_t count = JSONObject->getCount();
    if (count == 0) {
        _TextOutputStream->Write(u"{}", 2);
        return;
    }
    const QString inner = Indent + cJSONIndentUnit;
    _TextOutputStream->Write(u"{", 1);
    _TextOutputStream->WriteLine();
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            _TextOutputStream->Write(u",", 1);
            _TextOutputStream->WriteLine();
        }
        // The value starts on its name's line but is still given inner, so that its closing
        // bracket lines up with the name. In {"a":[1]} the name stands at 4 spaces, the 1 at 8 and
        // the closing ] at 4 again.
        const Ref<IyJSONObjectMember> member = JSONObject->getMembers(i);
        _TextOutputStream->Write(inner);
        WriteLeaf(member->getName());
        _TextOutputStream->Write(u": ", 2);
        WriteValue(inner, member->getValue());
    }
    _TextOutputStream->WriteLine();
    _TextOutputStream->Write(Indent);
    _TextOutputStream->Write(u"}", 1);
}
