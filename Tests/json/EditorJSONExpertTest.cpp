// Routes and addresses of an editor's JSON text, both ways, and the routes
// that do not fit the text.
#include "json/EditorJSONExpert_y.h"

#include <gtest/gtest.h>

namespace {

Ref<IyEditorJSONExpert> Expert(const QString &Text) {
    return New<CyEditorJSONExpert>([Text] { return Text; });
}

// The route of the value whose head is at Line, Linepos; "<none>" when false.
QString RouteAt(const QString &Text, int32_t Line, int32_t Linepos) {
    Ref<IyJSONRoute> route;
    if (!Expert(Text)->JSONAddressToJSONRoute(New<CyJSONAddress>(Line, Linepos, -1, -1), route))
        return QStringLiteral("<none>");
    return route->getJSONRoute();
}

// The address a route leads to in "%d:%d:%d:%d" form; "<none>" when false.
QString AddressOf(const QString &Text, const QString &Route) {
    Ref<IyJSONAddress> address;
    if (!Expert(Text)->JSONRouteToJSONAddress(New<CyJSONRoute>(Route), address))
        return QStringLiteral("<none>");
    return address->getToStr();
}

const QString cThreeObjects = QStringLiteral("[\n  {\"id\": 1},\n  {\"id\": \"two\"},\n  {\"id\": [3]}\n]");

TEST(EditorJSONExpert, RouteThereAndBack) {
    // The second object's id value: line 3, from position 10.
    EXPECT_EQ(RouteAt(cThreeObjects, 3, 10), QStringLiteral("?2?id"));
    EXPECT_EQ(AddressOf(cThreeObjects, QStringLiteral("?2?id")), QStringLiteral("3:10:3:15"));
    EXPECT_EQ(RouteAt(cThreeObjects, 4, 10), QStringLiteral("?3?id"));
    EXPECT_EQ(RouteAt(cThreeObjects, 4, 11), QStringLiteral("?3?id?1"));
    EXPECT_EQ(AddressOf(cThreeObjects, QStringLiteral("?3?id?1")), QStringLiteral("4:11:4:12"));
    // The head of a container gives the container.
    EXPECT_EQ(RouteAt(cThreeObjects, 2, 3), QStringLiteral("?1"));
    // The top-level value, and places where no value begins, give the empty
    // route, which leads to the whole value.
    EXPECT_EQ(RouteAt(cThreeObjects, 1, 1), QString());
    EXPECT_EQ(RouteAt(cThreeObjects, 2, 4), QString());
    EXPECT_EQ(AddressOf(cThreeObjects, QString()), QStringLiteral("1:1:5:2"));
}

TEST(EditorJSONExpert, NamesAsWrittenAndTheFirstOfTwoEqualNames) {
    const QString text = QStringLiteral("{\"a\\\"b\": 1, \"x\": 2, \"x\": 3}");
    EXPECT_EQ(RouteAt(text, 1, 10), QStringLiteral("?a\\\"b"));
    EXPECT_EQ(AddressOf(text, QStringLiteral("?a\\\"b")), QStringLiteral("1:10:1:11"));
    // The second x's value gives the same route, which leads to the first.
    EXPECT_EQ(RouteAt(text, 1, 26), QStringLiteral("?x"));
    EXPECT_EQ(RouteAt(text, 1, 18), QStringLiteral("?x"));
    EXPECT_EQ(AddressOf(text, QStringLiteral("?x")), QStringLiteral("1:18:1:19"));
}

TEST(EditorJSONExpert, AQuestionMarkInANameIsEscapedAndNeverReadsAsTwoSteps) {
    const QString text = QStringLiteral("{\"a?b\": {\"c\": 1}, \"a\": {\"b\": 2}, \"?\": 3}");
    const struct {
        int32_t Linepos;
        const char *Route, *Address;
    } Cases[] = {
        {9, "?a\\u003Fb", "1:9:1:17"}, {15, "?a\\u003Fb?c", "1:15:1:16"}, {24, "?a", "1:24:1:32"},
        {30, "?a?b", "1:30:1:31"},     {39, "?\\u003F", "1:39:1:40"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Route);
        EXPECT_EQ(RouteAt(text, 1, Case.Linepos), QLatin1String(Case.Route));
        EXPECT_EQ(AddressOf(text, QLatin1String(Case.Route)), QLatin1String(Case.Address));
    }
}

TEST(EditorJSONExpert, RoutesThatDoNotFitAnswerFalse) {
    for (const char *route :
         {"?4", "?0", "?-1", "?x", "?1?id?1", "?2?id?1", "?1?name", "?+1", "?1 ", "?", "1", "?99999999999"}) {
        Ref<IyJSONAddress> address = New<CyJSONAddress>(7, 7, 7, 7);
        EXPECT_FALSE(Expert(cThreeObjects)->JSONRouteToJSONAddress(New<CyJSONRoute>(QString::fromUtf8(route)), address))
            << route;
        EXPECT_EQ(address->getToStr(), QStringLiteral("7:7:7:7")) << route;
    }
    // A "?" of a name is no step: the name's route writes it escaped.
    EXPECT_EQ(AddressOf(QStringLiteral("{\"a?b\": 1}"), QStringLiteral("?a?b")), QStringLiteral("<none>"));
    // Broken texts: nothing built, or a value left open.
    EXPECT_EQ(AddressOf(QStringLiteral("]"), QString()), QStringLiteral("<none>"));
    EXPECT_EQ(RouteAt(QString(), 1, 1), QStringLiteral("<none>"));
    EXPECT_EQ(AddressOf(QStringLiteral("{\"a\": [1, 2"), QStringLiteral("?a")), QStringLiteral("<none>"));
    EXPECT_EQ(AddressOf(QStringLiteral("{\"a\": [1, 2"), QStringLiteral("?a?2")), QStringLiteral("1:11:1:12"));
}

TEST(EditorJSONExpert, AddressText) {
    EXPECT_EQ(New<CyJSONAddress>(2, 5, 2, 9)->getToStr(), QStringLiteral("2:5:2:9"));
    EXPECT_EQ(New<CyJSONAddress>(-1, -1, -1, -1)->getToStr(), QStringLiteral("-1:-1:-1:-1"));
}

} // namespace
