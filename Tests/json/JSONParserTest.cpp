// The JSON parser: the message and place of every syntax error, the events a
// listener sees, listeners that raise, and the depth at which nesting is
// refused.
#include "json/JSONParser_y.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records the events as short words, the located ones with their text.
class CyEventRecorder : public CyObject, public virtual IyJSONParserListener {
public:
    QStringList Events;
    void BOF() override { Events << QStringLiteral("BOF"); }
    void EOF_() override { Events << QStringLiteral("EOF"); }
    void StartArray(PyJSONLocation H) override { Events << At(QStringLiteral("["), H); }
    void EndArray(PyJSONLocation T) override { Events << At(QStringLiteral("]"), T); }
    void StartObject(PyJSONLocation H) override { Events << At(QStringLiteral("{"), H); }
    void EndObject(PyJSONLocation T) override { Events << At(QStringLiteral("}"), T); }
    void StartObjectMember(PyJSONLocation H, PyJSONLocation T) override {
        Events << Text(QStringLiteral("name"), H, T);
    }
    void EndObjectMember() override { Events << QStringLiteral(":"); }
    void WriteLiteralFalse(PyJSONLocation H, PyJSONLocation T) override { Events << Text(QStringLiteral("lit"), H, T); }
    void WriteLiteralNull(PyJSONLocation H, PyJSONLocation T) override { Events << Text(QStringLiteral("lit"), H, T); }
    void WriteLiteralTrue(PyJSONLocation H, PyJSONLocation T) override { Events << Text(QStringLiteral("lit"), H, T); }
    void WriteNumber(PyJSONLocation H, PyJSONLocation T) override { Events << Text(QStringLiteral("num"), H, T); }
    void WriteString(PyJSONLocation H, PyJSONLocation T) override { Events << Text(QStringLiteral("str"), H, T); }

private:
    static QString At(const QString &Kind, PyJSONLocation L) {
        return QStringLiteral("%1@%2:%3").arg(Kind).arg(L->Line).arg(JSONLinepos(*L));
    }
    static QString Text(const QString &Kind, PyJSONLocation H, PyJSONLocation T) {
        return Kind + u' ' + QString::fromUtf16(H->P, T->P - H->P);
    }
};

struct TyParseResult {
    bool OK;
    int32_t Line, Linepos;
    QString Reason;
};

TyParseResult ParseWith(const QString &Text, const Ref<IyJSONParserListener> &Listener) {
    TyParseResult r{false, 0, 0, QString()};
    r.OK = New<CyJSONParser>(New<CyJSONScanner>(New<CyJSONMemory>(Text)), Listener)->Parse(r.Line, r.Linepos, r.Reason);
    return r;
}

TyParseResult Parse(const QString &Text) { return ParseWith(Text, New<CyJSONParserListenerNIL>()); }

const QString cValueList = QStringLiteral("value (array, object, number, string, true, false or null)");

TEST(JSONParser, WellFormedTexts) {
    for (const char *text : {"0", "-1.5e+3", "\"a\"", "true", "false", "null", " [ ] ", "\t{}\r\n", "[[],{}]",
                             "{\"a\":{\"b\":[1,\"x\",null]}}", "{\"a\":1,\"a\":2}"}) {
        const TyParseResult r = Parse(QString::fromUtf8(text));
        EXPECT_TRUE(r.OK) << text << ": " << r.Reason.toStdString();
        EXPECT_EQ(r.Line, -1);
        EXPECT_EQ(r.Linepos, -1);
        EXPECT_TRUE(r.Reason.isEmpty());
    }
}

TEST(JSONParser, EachErrorWithItsMessageAtItsPlace) {
    struct TyCase {
        const char *Text;
        QString Reason;
        int32_t Line, Linepos;
    };
    const std::vector<TyCase> cases = {
        // Where a value must start.
        {"", QStringLiteral("Expected ") + cValueList + QStringLiteral(", found end-of-input."), 1, 1},
        {"  \n ", QStringLiteral("Expected ") + cValueList + QStringLiteral(", found end-of-input."), 2, 2},
        {"[1,]", QStringLiteral("Expected ") + cValueList + QStringLiteral(", found ']'."), 1, 4},
        {"{\"a\":}", QStringLiteral("Expected ") + cValueList + QStringLiteral(", found '}'."), 1, 6},
        {"[:", QStringLiteral("Expected ") + cValueList + QStringLiteral(", found ':'."), 1, 2},
        // After an array element.
        {"[1 2]", QStringLiteral("Expected ',' or ']', found number."), 1, 4},
        {"[1", QStringLiteral("Expected ',' or ']'."), 1, 3},
        {"[\n  true\n  false]", QStringLiteral("Expected ',' or ']', found false."), 3, 3},
        // After an object member.
        {"{\"a\":1 \"b\":2}", QStringLiteral("Expected ',' or '}', found string."), 1, 8},
        {"{\"a\":1", QStringLiteral("Expected ',' or '}'."), 1, 7},
        // Where a member name must stand.
        {"{1:2}", QStringLiteral("Expected string, found number."), 1, 2},
        {"{\"a\":1,}", QStringLiteral("Expected string, found '}'."), 1, 8},
        {"{", QStringLiteral("Expected string."), 1, 2},
        // After a member name.
        {"{\"a\" 1}", QStringLiteral("Expected ':', found number."), 1, 6},
        {"{\"a\"", QStringLiteral("Expected ':'."), 1, 5},
        // After the top-level value.
        {"1 2", QStringLiteral("Unexpected number."), 1, 3},
        {"{}}", QStringLiteral("Unexpected '}'."), 1, 3},
        // The scanner's errors pass through with their place.
        {"[01]", QStringLiteral("Leading zeros are not allowed in numbers."), 1, 3},
        {"[\"a\nb\"]", QStringLiteral("Newlines are not allowed inside strings. Use '\\n' to specify a newline."), 1,
         4},
    };
    for (const TyCase &c : cases) {
        const TyParseResult r = Parse(QString::fromUtf8(c.Text));
        EXPECT_FALSE(r.OK) << c.Text;
        EXPECT_EQ(r.Reason, c.Reason) << c.Text;
        EXPECT_EQ(r.Line, c.Line) << c.Text;
        EXPECT_EQ(r.Linepos, c.Linepos) << c.Text;
    }
}

TEST(JSONParser, EventsInTextOrder) {
    const Ref<CyEventRecorder> recorder = New<CyEventRecorder>();
    ASSERT_TRUE(ParseWith(QStringLiteral("{\"a\": [1, true],\n \"a\": \"x\", \"b\": {}}"), recorder).OK);
    EXPECT_EQ(recorder->Events.join(u" | "),
              QStringLiteral("BOF | {@1:1 | name \"a\" | : | [@1:7 | num 1 | lit true | ]@1:16 | name \"a\" | : | "
                             "str \"x\" | name \"b\" | : | {@2:17 | }@2:19 | }@2:20 | EOF"));
}

TEST(JSONParser, ListenerHasSeenWhatCameBeforeTheError) {
    const Ref<CyEventRecorder> recorder = New<CyEventRecorder>();
    // The name event comes before the token is known to be a string.
    EXPECT_FALSE(ParseWith(QStringLiteral("{\"a\":1,}"), recorder).OK);
    EXPECT_EQ(recorder->Events.join(u" | "), QStringLiteral("BOF | {@1:1 | name \"a\" | : | num 1 | name }"));
    // Trailing text fails after EOF was sent.
    const Ref<CyEventRecorder> trailing = New<CyEventRecorder>();
    EXPECT_FALSE(ParseWith(QStringLiteral("[] 1"), trailing).OK);
    EXPECT_EQ(trailing->Events.join(u" | "), QStringLiteral("BOF | [@1:1 | ]@1:3 | EOF"));
}

TEST(JSONParser, RaisingListenerEndsTheParseWithItsMessage) {
    class CyRaising : public CyJSONParserListenerNIL {
    public:
        void WriteNumber(PyJSONLocation, PyJSONLocation) override { throw CyException(QStringLiteral("no numbers")); }
    };
    const TyParseResult r = ParseWith(QStringLiteral("[true, 1]"), New<CyRaising>());
    EXPECT_FALSE(r.OK);
    EXPECT_EQ(r.Line, -1);
    EXPECT_EQ(r.Linepos, -1);
    EXPECT_EQ(r.Reason, QStringLiteral("no numbers"));
}

QString Nested(int32_t Depth, bool Objects) {
    QString text;
    for (int32_t i = 0; i < Depth; ++i)
        text += Objects && i > 0 ? QStringLiteral("{\"k\":") : QStringLiteral("[");
    text += u'0';
    for (int32_t i = Depth - 1; i >= 0; --i)
        text += Objects && i > 0 ? QStringLiteral("}") : QStringLiteral("]");
    return text;
}

TEST(JSONParser, NestingIsRefusedBeyondTheCapAtTheBracket) {
    for (const bool objects : {false, true}) {
        EXPECT_TRUE(Parse(Nested(9999, objects)).OK);
        EXPECT_TRUE(Parse(Nested(JSONMaxDepth, objects)).OK);
        const QString deep = Nested(10001, objects);
        const TyParseResult r = Parse(deep);
        EXPECT_FALSE(r.OK);
        EXPECT_EQ(r.Line, 1);
        // At the bracket that opens level 10,001.
        int32_t at = 0;
        for (int32_t brackets = 0; brackets < 10001; ++at)
            brackets += deep[at] == u'[' || deep[at] == u'{';
        EXPECT_EQ(r.Linepos, at);
        EXPECT_EQ(r.Reason, QStringLiteral("Arrays and objects are nested deeper than 10000 levels here."));
    }
    // Far deeper texts end the same way, never on the stack.
    EXPECT_FALSE(Parse(QString(1000000, u'[')).OK);
}

} // namespace
