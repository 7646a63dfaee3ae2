#pragma once
// Writes a JSON value tree as indented text: four spaces a level, one member
// per line, a space after a member's colon, empty containers on one line.
// Token texts are copied as they stand, so strings keep their escapes and
// numbers their digits.

#include "IO/Streams_y.h"
#include "IO/TextOutputStream_y.h"
#include "json/JSONTree_y.h"

class IyJSONWriter : public virtual IyObject {
public:
    // The value and everything under it, from level 0, with no newline
    // before or after; everything has reached the stream on return. A tree
    // nested deeper than JSONMaxDepth raises CyException before anything is
    // written.
    virtual void Write(const Ref<IyJSONValue> &JSONValue) = 0;
};

class CyJSONWriter : public CyObject, public virtual IyJSONWriter {
public:
    // NL is every line break the writer makes.
    CyJSONWriter(const QString &NL, const Ref<IyOutputStream> &OutputStream);
    void Write(const Ref<IyJSONValue> &JSONValue) override;

protected:
    virtual void WriteArray(const QString &Indent, const Ref<IyJSONArray> &JSONArray);
    virtual void WriteObject(const QString &Indent, const Ref<IyJSONObject> &JSONObject);
    virtual void WriteLeaf(const Ref<IyJSONLeaf> &JSONLeaf);
    virtual void WriteValue(const QString &Indent, const Ref<IyJSONValue> &JSONValue);

private:
    Ref<CyTextOutputStream> _TextOutputStream;
};
