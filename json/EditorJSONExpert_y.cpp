/*
 * Maps between text positions and routes such as "?2?name" by parsing the editor's text anew in
 * each call and walking the resulting tree. One direction searches for the value whose head is at
 * the given line and column, building a route for each candidate on the way; the other splits the
 * route and descends one level per step. Both number array members from 1 and pass object names
 * through JSONRouteStepOfName, so a change to the step form has to be made in both.
 */
#include "json/EditorJSONExpert_y.h"

#include "json/JOMProcessor_y.h"

#include <QStringList>

#include <vector>

namespace {

bool AtHead(const Ref<IyJSONValue> &Value, int32_t Line, int32_t Linepos) {
    const PyJSONLocation head = Value->getHeadLocation();
    return head->Line == Line && JSONLinepos(*head) == Linepos;
}

// Depth-first in text order, a container before its members; an explicit
// stack, so no depth of text reaches the machine stack.
bool FindJSONRoute(const Ref<IyJSONValue> &Top, int32_t Line, int32_t Linepos, QString &Route) {
    struct TyFrame {
        Ref<IyJSONValue> Value;
        QString Route;
    };
    std::vector<TyFrame> stack{{Top, QString()}};
    while (!stack.empty()) {
        // Moved out before the pop, because the pushes below may reallocate the stack and would
        // leave a reference to its top dangling.
        TyFrame frame = std::move(stack.back());
        stack.pop_back();
        if (!frame.Value)
            continue;
        if (AtHead(frame.Value, Line, Linepos)) {
            Route = frame.Route;
            return true;
        }
        // Members pushed last first, so the first is taken next.
        if (const Ref<IyJSONArray> array = frame.Value.as<IyJSONArray>()) {
            // Three members are pushed as "?3", "?2", "?1", each after the route so far, so "?1"
            // is popped first.
            for (int32_t i = array->getCount() - 1; i >= 0; --i)
                stack.push_back({array->getMembers(i), frame.Route + u'?' + QString::number(i + 1)});
        } else if (const Ref<IyJSONObject> object = frame.Value.as<IyJSONObject>()) {
            for (int32_t i = object->getCount() - 1; i >= 0; --i) {
                const Ref<IyJSONObjectMember> member = object->getMembers(i);
                stack.push_back({member->getValue(),
                                 frame.Route + u'?' + JSONRouteStepOfName(JSONStringInnerText(member->getName()))});
            }
        }
    }
    return false;
}

// The steps of a route: the text between the "?"s.
bool SplitRoute(const QString &Route, std::vector<QString> &Steps) {
    // The empty route has no steps and stands for the top-level value, while "?" alone gives one
    // empty step; "?2?a" gives "2" and "a".
    if (Route.isEmpty())
        return true;
    if (!Route.startsWith(u'?'))
        return false;
    for (const QString &step : Route.mid(1).split(u'?'))
        Steps.push_back(step);
    return true;
}

// An array step: a decimal number from 1, digits only.
bool ReadIndex(const QString &Step, int32_t Count, int32_t &Index) {
    // Ten digits hold every int32_t count and keep n far inside int64_t, so the range is checked
    // before narrowing. With Count 3, "3" gives index 2, while "0" and "4" fail.
    if (Step.isEmpty() || Step.size() > 10)
        return false;
    int64_t n = 0;
    for (const QChar c : Step) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    if (n < 1 || n > Count)
        return false;
    Index = int32_t(n - 1);
    return true;
}

} // namespace

bool CyEditorJSONExpert::JSONAddressToJSONRoute(const Ref<IyJSONAddress> &JSONAddress, Ref<IyJSONRoute> &JSONRoute) {
    if (!JSONAddress)
        return false;
    const Ref<IyJSONArray> container = New<CyJOMProcessor>()->OpenJSONTree(_GetFullText());
    if (container->getCount() == 0)
        return false;
    // Written by FindJSONRoute only on a match, so its result needs no check.
    QString route;
    // A place where no value begins gives the top-level value's route.
    FindJSONRoute(container->getMembers(0), JSONAddress->getHeadLine(), JSONAddress->getHeadLinepos(), route);
    JSONRoute = New<CyJSONRoute>(route);
    return true;
}

bool CyEditorJSONExpert::JSONRouteToJSONAddress(const Ref<IyJSONRoute> &JSONRoute, Ref<IyJSONAddress> &JSONAddress) {
    if (!JSONRoute)
        return false;
    std::vector<QString> steps;
    if (!SplitRoute(JSONRoute->getJSONRoute(), steps))
        return false;
    const Ref<IyJSONArray> container = New<CyJOMProcessor>()->OpenJSONTree(_GetFullText());
    if (container->getCount() == 0)
        return false;
    Ref<IyJSONValue> value = container->getMembers(0);
    for (const QString &step : steps) {
        // The value's kind decides how a step is read: "2" is a position in an array but a name in
        // an object.
        if (const Ref<IyJSONArray> array = value.as<IyJSONArray>()) {
            int32_t index = 0;
            if (!ReadIndex(step, array->getCount(), index))
                return false;
            value = array->getMembers(index);
        } else if (const Ref<IyJSONObject> object = value.as<IyJSONObject>()) {
            Ref<IyJSONValue> found;
            // Stops at the first match that has a value; a member without one is passed over.
            for (int32_t i = 0, n = object->getCount(); i < n && !found; ++i) {
                const Ref<IyJSONObjectMember> member = object->getMembers(i);
                if (JSONRouteStepOfName(JSONStringInnerText(member->getName())) == step)
                    found = member->getValue();
            }
            if (!found)
                return false;
            value = found;
        } else
            return false;
    }
    const PyJSONLocation head = value->getHeadLocation(), tail = value->getTailLocation();
    // A container the text left open has no tail to select to.
    if (tail->Line < 0)
        return false;
    // In "[10, 20]" the route "?2" leads to 20, with the address 1:6:1:8.
    JSONAddress = New<CyJSONAddress>(head->Line, JSONLinepos(*head), tail->Line, JSONLinepos(*tail));
    return true;
}
