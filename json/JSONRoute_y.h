#pragma once
// A JSON route: "?" and a step per level down from the top-level value, the
// step a 1-based array index or a member name as written between its
// quotation marks. The empty route names the top-level value. A "?" inside a
// name is written as the JSON escape \u003F, so it never reads as the start
// of another step.

#include "Collections/Quintle_y.h"

class IyJSONRoute : public virtual IyObject {
public:
    virtual QString getJSONRoute() = 0;
    virtual QString getToStr() = 0;
};

class CyJSONRoute : public CyObject, public virtual IyJSONRoute {
public:
    explicit CyJSONRoute(const QString &JSONRoute) : _JSONRoute(JSONRoute) {}
    QString getJSONRoute() override { return _JSONRoute; }
    QString getToStr() override { return _JSONRoute; }

private:
    const QString _JSONRoute;
};

// The route step of an object member whose name is written Name between its
// quotation marks.
inline QString JSONRouteStepOfName(const QString &Name) {
    QString Step = Name;
    return Step.replace(u'?', QStringLiteral("\\u003F"));
}
