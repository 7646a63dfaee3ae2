#pragma once
// The one-call front of the JSON chain: text in, value tree out.

#include "json/JSONTree_y.h"

class IyJOMProcessor : public virtual IyObject {
public:
    // The container whose member 0 is the text's top-level value; it keeps
    // the text alive. A broken text gives what was built before the error
    // (no member when the error came before the first value); the verdict
    // itself is not told.
    virtual Ref<IyJSONArray> OpenJSONTree(const QString &JSON) = 0;
};

class CyJOMProcessor : public CyObject, public virtual IyJOMProcessor {
public:
    Ref<IyJSONArray> OpenJSONTree(const QString &JSON) override;
};

// Parses JSON into a fresh container that keeps the text alive; the
// parser's verdict in Line, Linepos and Reason.
Ref<IyJSONArray> ParseJSONTree(const QString &JSON, bool &WellFormed, int32_t &Line, int32_t &Linepos, QString &Reason);
