// The JSON parser: the message and place of every syntax error, the events a
// listener sees, listeners that raise, and the depth at which nesting is
// refused; the parse of a stream as it is decoded against the parse of the
// whole text decoded first.
#include "json/JSONParser_y.h"

#include "IO/Encoding_y.h"
#include "IO/MemoryStreams_y.h"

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

// Gives the bytes, then raises where a stopped run or a failed read would.
class CyFailingStream : public CyObject, public virtual IyInputStream {
public:
    explicit CyFailingStream(const QByteArray &Bytes) : _Bytes(New<CyMemoryInputStream>(Bytes)) {}
    Int64 Read(void *P, Int64 Count) override {
        if (const Int64 n = _Bytes->Read(P, Count); n > 0)
            return n;
        throw CyException(QStringLiteral("the read failed"));
    }

private:
    Ref<IyInputStream> _Bytes;
};

// A parse's verdict, or what raised instead.
struct TyStreamVerdict {
    bool OK = false;
    int32_t Line = 0, Linepos = 0;
    QString Reason, Raised;
    bool InvalidChar = false;
    bool operator==(const TyStreamVerdict &) const = default;
};

std::ostream &operator<<(std::ostream &Out, const TyStreamVerdict &V) {
    return Out << V.OK << ' ' << V.Line << ':' << V.Linepos << ' ' << V.Reason.toStdString() << " raised "
               << V.Raised.toStdString() << (V.InvalidChar ? " (invalid char)" : "");
}

template <class TyParse> TyStreamVerdict VerdictOf(TyParse Parse) {
    TyStreamVerdict v;
    try {
        v.OK = Parse(v.Line, v.Linepos, v.Reason);
    } catch (const CyExceptionBase &E) {
        // What the parse found before does not count.
        v = TyStreamVerdict();
        v.Raised = E.getMessage();
        v.InvalidChar = dynamic_cast<const QuintleInvalidCharInStreamException *>(&E) != nullptr;
    }
    return v;
}

Ref<IyInputStream> StreamOf(const QByteArray &Bytes, bool Failing) {
    return Failing ? Ref<IyInputStream>(New<CyFailingStream>(Bytes)) : New<CyMemoryInputStream>(Bytes);
}

// As the check parsed before: the whole text decoded, then parsed.
TyStreamVerdict Whole(const Ref<IyEncoding> &Encoding, const QByteArray &Bytes, bool Failing) {
    return VerdictOf([&](int32_t &Line, int32_t &Linepos, QString &Reason) {
        const Ref<IyJSONMemory> memory = New<CyJSONMemory>(Encoding, StreamOf(Bytes, Failing),
                                                           New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail));
        return New<CyJSONParser>(New<CyJSONScanner>(memory), New<CyJSONParserListenerNIL>())
            ->Parse(Line, Linepos, Reason);
    });
}

TyStreamVerdict Streamed(const Ref<IyEncoding> &Encoding, const QByteArray &Bytes, bool Failing, Int64 PartUnits) {
    return VerdictOf([&](int32_t &Line, int32_t &Linepos, QString &Reason) {
        return ParseJSONStream(Encoding, StreamOf(Bytes, Failing), New<CyUTF8ToCharErrorHandler>(TyBehavior::dbFail),
                               Line, Linepos, Reason, PartUnits);
    });
}

// Every text cut into parts of every small size, so that each token and
// each error meets a part's end somewhere, in two encodings, from a stream
// that ends and from one that fails at its end.
TEST(JSONParseStream, AnswersAsTheParseOfTheWholeDecodedText) {
    const QByteArray longString = "\"" + QByteArray(300, 'a') + "\\u00e9" + QByteArray(200, 'b') + "\"";
    const std::vector<QByteArray> texts = {
        "",
        " \r\n\t ",
        "0",
        "[-0.5e+12, 1E-3, 0, 12345678901234567890, true, false, null]",
        "{\"a\": {\"b\": [1, \"x\\\"y\\\\z\\/\\b\\f\\n\\r\\t\\uD83D\\uDE00\"]}, \"c\": []}",
        "[\"caf\xC3\xA9\", \"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\", \"\xE2\x82\xAC\"]",
        "[" + longString + ",\r\n" + longString + "]",
        "{\n  \"a\": 1,\n    2}",
        "[1, 2 3]",
        "[1,\r\n\r\n,]",
        "[1, 2,]",
        "[01]",
        "[1.]",
        "[1e+]",
        "[1e]",
        "[-]",
        "[tru]",
        "[nulx]",
        "[\"\\x\"]",
        "[\"\\u12G4\"]",
        "[\"a\nb\"]",
        "[\"a\x01\"]",
        "[\"open",
        "[1, 2",
        "{\"a\" 1}",
        "{\"a\": 1,}",
        "1 2",
        "[]]",
        QByteArray("[1]\0garbage", 11),
        QByteArray("{\"a\":\n \"x\0\"}", 13),
        "[" + longString + ", \"x\x01\"]",
        QByteArray(10001, '[') + QByteArray(10001, ']'),
        // A bad byte decides, before the text or after its first error.
        "[\"\xff\"]",
        "[1, 2 3, \"\xff\"]",
        "[1, 2, \"\xC3",
    };
    const Ref<IyEncoding> encodings[] = {UTF8Encoding(), UTF16LEEncoding()};
    for (const QByteArray &utf8 : texts) {
        for (const Ref<IyEncoding> &encoding : encodings) {
            QByteArray bytes = utf8;
            if (encoding == encodings[1]) {
                // Bytes that are no UTF-8 are read as U+FFFD here; a last
                // byte of half a unit is dropped by both.
                const QString text = QString::fromUtf8(utf8);
                bytes = QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2) + 'x';
            }
            for (const bool failing : {false, true}) {
                const TyStreamVerdict whole = Whole(encoding, bytes, failing);
                for (Int64 part = 1; part <= 24; ++part)
                    ASSERT_EQ(Streamed(encoding, bytes, failing, part), whole)
                        << utf8.left(80).constData() << " in parts of " << part << " units"
                        << (encoding == encodings[1] ? " (UTF-16LE)" : "") << (failing ? ", failing" : "");
                ASSERT_EQ(Streamed(encoding, bytes, failing, CyJSONStreamMemory::cPartUnits), whole);
            }
        }
    }
}

// A text of many stretches, read far past those given back: the place of an
// error far along its one line, and of one on a line of its own.
TEST(JSONParseStream, PlacesAnErrorFarIntoALongText) {
    QByteArray text = "[";
    for (int i = 0; i < 1'500'000; ++i)
        text += "1,";
    for (const QByteArray &end : {QByteArray("x]"), QByteArray("\n\n  1 2]"), QByteArray("1]")}) {
        const TyStreamVerdict whole = Whole(UTF8Encoding(), text + end, false);
        EXPECT_EQ(Streamed(UTF8Encoding(), text + end, false, 1000), whole);
        EXPECT_EQ(Streamed(UTF8Encoding(), text + end, false, CyJSONStreamMemory::cPartUnits), whole);
    }
    EXPECT_EQ(Whole(UTF8Encoding(), text + "x]", false).Linepos, 3'000'002);
}

} // namespace
