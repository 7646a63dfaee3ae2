#pragma once
// Turns a place in an editor's JSON text into the route of the value that
// begins there, and a route into the place of its value. Every call parses
// the editor's current text afresh, so answers always fit the text. The
// editor lies above this library: the expert reads its text through a
// callable.

#include "json/JSONAddress_y.h"
#include "json/JSONRoute_y.h"
#include "json/JSONTree_y.h"

#include <functional>

class IyEditorJSONExpert : public virtual IyObject {
public:
    // The route of the value whose head is the address's head (the tail is
    // not looked at); the empty route where no value begins. False, JSONRoute
    // unchanged, when the text has no top-level value.
    virtual bool JSONAddressToJSONRoute(const Ref<IyJSONAddress> &JSONAddress, Ref<IyJSONRoute> &JSONRoute) = 0;
    // The address of the value the route leads to; the first member of that
    // name where several share it. False, JSONAddress unchanged, when the
    // route does not fit the tree (a step after a leaf, an index out of range
    // or not a number, an unknown name) or the text breaks off before the
    // value's end.
    virtual bool JSONRouteToJSONAddress(const Ref<IyJSONRoute> &JSONRoute, Ref<IyJSONAddress> &JSONAddress) = 0;
};

class CyEditorJSONExpert : public CyObject, public virtual IyEditorJSONExpert {
public:
    explicit CyEditorJSONExpert(std::function<QString()> GetFullText) : _GetFullText(std::move(GetFullText)) {}
    bool JSONAddressToJSONRoute(const Ref<IyJSONAddress> &JSONAddress, Ref<IyJSONRoute> &JSONRoute) override;
    bool JSONRouteToJSONAddress(const Ref<IyJSONRoute> &JSONRoute, Ref<IyJSONAddress> &JSONAddress) override;

private:
    std::function<QString()> _GetFullText;
};
