#pragma once
// Makes the XML view of a JSON text. A first parse counts the records the
// view needs, so all of them are taken at once in one zero-filled block; a
// second parse fills them straight from the parser's events, in pre-order,
// without a value tree in between. A text that is not well-formed, nested
// too deep or too large for the view gives a document without element whose
// parse error says why; building never fails over the text.

#include "XML/XMLInputData_y.h"
#include "json/JSONXMLDOMDocument_y.h"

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
    // The view of the text Memory holds, which the view keeps.
    Ref<IyDOMDocument> BuildOf(const Ref<IyJSONMemory> &Memory);

    Int64 _MaxNodeCount;
};
