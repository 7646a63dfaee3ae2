#pragma once
// Makes the XML view of a JSON text: parses it into a value tree, counts the
// records the tree needs, takes them all in one zero-filled block and fills
// them in one walk. A text that is not well-formed, nested too deep or too
// large for the view gives a document without element whose parse error
// says why; building never fails over the text.

#include "XML/XMLInputData_y.h"
#include "json/JSONXMLDOMDocument_y.h"

#include <string_view>
#include <unordered_map>

class IyJSONXMLDOMDocumentBuilder : public virtual IyObject {
public:
    virtual Ref<IyDOMDocument> Build(const QString &JSON) = 0;
    // Decodes the input strictly: an invalid byte sequence becomes the parse
    // error (line and line position -1) instead of a repair or a question.
    virtual Ref<IyDOMDocument> Build(const Ref<IyXMLInputData> &XMLInputData) = 0;
};

class CyJSONXMLDOMDocumentBuilder : public CyObject, public virtual IyJSONXMLDOMDocumentBuilder {
public:
    // MaxNodeCount: the most records a document may take (lower in tests).
    explicit CyJSONXMLDOMDocumentBuilder(Int64 MaxNodeCount = JSONMaxNodeCount) : _MaxNodeCount(MaxNodeCount) {}
    Ref<IyDOMDocument> Build(const QString &JSON) override;
    Ref<IyDOMDocument> Build(const Ref<IyXMLInputData> &XMLInputData) override;

private:
    PyJSONNode Take();
    QString NameOf(const Ref<IyJSONString> &Key);
    PyJSONNode BuildValue(const Ref<IyJSONValue> &Value, const Ref<IyJSONString> &Key, int32_t Depth);
    PyJSONNode BuildContainer(const Ref<IyJSONValue> &Value, const Ref<IyJSONString> &Key, int32_t Depth);
    PyJSONNode BuildLeaf(const Ref<IyJSONLeaf> &Leaf, const Ref<IyJSONString> &Key);

    Int64 _MaxNodeCount;
    PyJSONNode _JSONNodeList = nullptr;
    Int64 _JSONNodeListCount = 0;
    Int64 _JSONNodeListIndex = -1;
    // Views into the text being built, valid during one Build.
    std::unordered_map<std::u16string_view, QString> _Names;
};

// The records a value takes: one per container, two per leaf (an empty
// string is counted with two and takes one). 64 bits: no text overflows it.
Int64 CountJSONValueNodes(const Ref<IyJSONValue> &Value);
