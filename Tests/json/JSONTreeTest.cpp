// The JSON value tree as the tree builder makes it, and the formatter that
// writes it out again.
#include "json/JOMProcessor_y.h"
#include "json/JSONFormatter_y.h"
#include "json/JSONParser_y.h"
#include "json/JSONWriter_y.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace {

Ref<IyJSONArray> Tree(const QString &Text) { return New<CyJOMProcessor>()->OpenJSONTree(Text); }

int32_t Linepos(PyJSONLocation L) { return JSONLinepos(*L); }

TEST(JSONTree, LeavesAreSlicesOfTheTextAndLiteralsShareTheirConstant) {
    const Ref<IyJSONArray> container = Tree(QStringLiteral("[\"x\\n\", -0.5e+3, true, {}]"));
    // The container itself: line 1 without pointers, never closed.
    EXPECT_EQ(container->getHeadLocation()->Line, 1);
    EXPECT_EQ(container->getHeadLocation()->P, nullptr);
    EXPECT_EQ(container->getTailLocation()->Line, -1);
    ASSERT_EQ(container->getCount(), 1);
    const Ref<IyJSONArray> array = container->getMembers(0).as<IyJSONArray>();
    ASSERT_EQ(array->getCount(), 4);
    EXPECT_EQ(Linepos(array->getHeadLocation()), 1);
    EXPECT_EQ(Linepos(array->getTailLocation()), 27);
    const Ref<IyJSONString> s = array->getMembers(0).as<IyJSONString>();
    EXPECT_EQ(s->getCount(), 5);
    EXPECT_EQ(JSONLeafText(s), QStringLiteral("\"x\\n\""));
    EXPECT_EQ(s->getP(), s->getHeadLocation()->P);
    const Ref<IyJSONNumber> n = array->getMembers(1).as<IyJSONNumber>();
    EXPECT_EQ(JSONLeafText(n), QStringLiteral("-0.5e+3"));
    const Ref<IyJSONLiteralTrue> t = array->getMembers(2).as<IyJSONLiteralTrue>();
    EXPECT_EQ(t->getNodeType(), jsonNTLiteralTrue);
    EXPECT_EQ(t->getCount(), 4);
    EXPECT_EQ(t->getP(), JSONLiteralTrueText);
    EXPECT_EQ(Linepos(t->getHeadLocation()), 18);
    const Ref<IyJSONObject> o = array->getMembers(3).as<IyJSONObject>();
    EXPECT_EQ(o->getCount(), 0);
    EXPECT_EQ(Linepos(o->getHeadLocation()), 24);
    EXPECT_EQ(Linepos(o->getTailLocation()), 26);
}

TEST(JSONTree, ObjectsKeepTheirMembersInTextOrderDuplicatesIncluded) {
    const Ref<IyJSONArray> container = Tree(QStringLiteral("{\"a\": 1, \"a\": [2]}"));
    const Ref<IyJSONObject> o = container->getMembers(0).as<IyJSONObject>();
    ASSERT_EQ(o->getCount(), 2);
    EXPECT_EQ(JSONLeafText(o->getMembers(0)->getName()), QStringLiteral("\"a\""));
    EXPECT_EQ(JSONLeafText(o->getMembers(1)->getName()), QStringLiteral("\"a\""));
    EXPECT_EQ(o->getMembers(1)->getValue()->getNodeType(), jsonNTArray);
}

TEST(JSONTree, BrokenTextsKeepWhatWasBuilt) {
    EXPECT_EQ(Tree(QString())->getCount(), 0);
    EXPECT_EQ(Tree(QStringLiteral("]"))->getCount(), 0);
    // Open after a name and its colon: the object without members, unclosed.
    const Ref<IyJSONArray> open = Tree(QStringLiteral("{\"a\":"));
    ASSERT_EQ(open->getCount(), 1);
    const Ref<IyJSONObject> o = open->getMembers(0).as<IyJSONObject>();
    EXPECT_EQ(o->getCount(), 0);
    EXPECT_EQ(o->getTailLocation()->Line, -1);
    EXPECT_EQ(o->getTailLocation()->P, nullptr);
    // A complete value followed by a stray bracket stays complete.
    const Ref<IyJSONArray> stray = Tree(QStringLiteral("{\"a\": [1]}}"));
    ASSERT_EQ(stray->getCount(), 1);
    EXPECT_EQ(Linepos(stray->getMembers(0)->getTailLocation()), 11);
}

TEST(JSONTree, TheContainerKeepsItsTextAlive) {
    const Ref<IyJSONArray> container = [] {
        QString text = QStringLiteral("[\"kept\"]");
        return Tree(text);
    }();
    // The parse and the caller's text are gone: the slice still reads.
    const Ref<IyJSONString> s = container->getMembers(0).as<IyJSONArray>()->getMembers(0).as<IyJSONString>();
    EXPECT_EQ(JSONLeafText(s), QStringLiteral("\"kept\""));
}

TEST(JSONTree, AFixedStringHasNoPlace) {
    const Ref<IyJSONString> fixed = New<CyJSONStringFixed>(QStringLiteral("\"[]\""));
    EXPECT_EQ(fixed->getNodeType(), jsonNTString);
    EXPECT_EQ(fixed->getCount(), 4);
    EXPECT_EQ(fixed->getHeadLocation()->Line, -1);
    EXPECT_EQ(fixed->getTailLocation()->Line, -1);
    TyJSONLocation l{1, nullptr, nullptr};
    EXPECT_THROW(fixed->setTailLocation(&l), CyException);
}

// Keeps every byte written, as UTF-16 text.
class CyTextSink : public CyObject, public virtual IyOutputStream {
public:
    QByteArray Bytes;
    void Write(const void *P, Int64 Count) override { Bytes.append(static_cast<const char *>(P), qsizetype(Count)); }
    QString Text() const { return QString(reinterpret_cast<const QChar *>(Bytes.constData()), Bytes.size() / 2); }
};

// The rounds of lines FormatToLines hands on, joined by NL, and whether they
// came in order: full rounds, then one last round.
class TyJoinedLines : public IyJSONFormattedLines {
public:
    explicit TyJoinedLines(const QString &NL) : _NL(NL) {}
    void Lines(const char16_t *P, std::span<const int32_t> Counts, bool Last) override {
        InOrder = InOrder && !Ended && !Counts.empty();
        Ended = Last;
        for (size_t k = 0; k < Counts.size(); ++k) {
            if (_LineCount++ > 0)
                Text += _NL;
            Text += QStringView(P, Counts[k]);
            P += Counts[k];
            // Every line but the text's last is followed by CR LF.
            if (!Last || k + 1 < Counts.size()) {
                InOrder = InOrder && P[0] == u'\r' && P[1] == u'\n';
                P += 2;
            }
        }
    }
    QString Text;
    bool Ended = false, InOrder = true;

private:
    const QString _NL;
    int64_t _LineCount = 0;
};

// Format's result and what it wrote (null when nothing was); the lines
// FormatToLines makes must be the same text, and it must agree on whether
// the text is well-formed.
std::pair<bool, QString> Format(const QString &Text, const QString &NL = QStringLiteral("\n")) {
    const Ref<CyTextSink> sink = New<CyTextSink>();
    const bool ok = JSONFormatter()->Format(Text, NL, sink);
    TyJoinedLines lines(NL);
    EXPECT_EQ(JSONFormatter()->FormatToLines(Text, lines), ok) << Text.left(80).toStdString();
    if (ok) {
        EXPECT_TRUE(lines.Ended && lines.InOrder) << Text.left(80).toStdString();
        EXPECT_EQ(lines.Text, sink->Text()) << Text.left(80).toStdString();
    }
    return {ok, sink->Bytes.isEmpty() ? QString() : sink->Text()};
}

TEST(JSONFormatter, WritesTheFixedLayoutByteForByte) {
    EXPECT_EQ(JSONFormatter(), JSONFormatter());
    struct TyCase {
        const char *Text;
        const char *Formatted;
    };
    const std::vector<TyCase> cases = {
        {"{\"a\":[1,2],\"b\":{}}", "{\n    \"a\": [\n        1,\n        2\n    ],\n    \"b\": {}\n}"},
        {" [ ] ", "[]"},
        {"\t{}\n", "{}"},
        {"1.0E+2", "1.0E+2"},
        {"\"\\u00E9\\n\"", "\"\\u00E9\\n\""},
        {"null", "null"},
        {"[[[]],{\"k\":[]}]", "[\n    [\n        []\n    ],\n    {\n        \"k\": []\n    }\n]"},
        {"{\"a\\\"b\":-0.0e-0}", "{\n    \"a\\\"b\": -0.0e-0\n}"},
    };
    for (const TyCase &c : cases) {
        const auto [ok, out] = Format(QString::fromUtf8(c.Text));
        EXPECT_TRUE(ok) << c.Text;
        EXPECT_EQ(out, QString::fromUtf8(c.Formatted)) << c.Text;
        // Formatting again changes nothing.
        EXPECT_EQ(Format(out).second, out) << c.Text;
    }
}

TEST(JSONFormatter, EveryLineBreakIsTheNewlineSequence) {
    const auto [ok, out] = Format(QStringLiteral("{\"a\":[1,{\"b\":null}]}"), QStringLiteral("\r\n"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(out,
              QStringLiteral("{\r\n    \"a\": [\r\n        1,\r\n        {\r\n            \"b\": null\r\n        }\r\n"
                             "    ]\r\n}"));
    EXPECT_EQ(Format(out, QStringLiteral("\r\n")).second, out);
}

TEST(JSONFormatter, BrokenTextsLeaveTheStreamUntouched) {
    for (const char *text : {"", "  ", "{\"a\":", "[1,]", "[] []", "{\"a\":1}}"}) {
        const auto [ok, out] = Format(QString::fromUtf8(text));
        EXPECT_FALSE(ok) << text;
        EXPECT_TRUE(out.isNull()) << text;
    }
    // The fault far past what fits the formatter's output block: still
    // nothing written.
    const QString members = QStringLiteral("{\"k\":\"value\"},").repeated(20000);
    for (const QString &text : {QStringLiteral("[") + members + QStringLiteral("1 2]"),
                                QStringLiteral("[") + members + QStringLiteral("{\"a\":}]")}) {
        const auto [ok, out] = Format(text);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(out.isNull());
    }
}

TEST(JSONFormatter, AFailureOfTheLinesReceiverReachesTheCaller) {
    // The parser turns its own exceptions into "not well-formed"; the
    // receiver's must not be taken for that.
    struct TyFailingLines : IyJSONFormattedLines {
        void Lines(const char16_t *, std::span<const int32_t>, bool) override {
            throw CyException(QStringLiteral("full"));
        }
    } failing;
    for (const QString &text :
         {QStringLiteral("[") + QStringLiteral("{\"k\":1},").repeated(50000) + QStringLiteral("2]"),
          QStringLiteral("[1,2]")})
        EXPECT_THROW(JSONFormatter()->FormatToLines(text, failing), CyException) << text.size();
}

// The text the lines are made from is read once, front to back: what the
// formatter says it has read may be overwritten (its pages given back) with
// the lines coming out the same, and it says so round by round, up to most
// of the text.
TEST(JSONFormatter, TheTextBeforeWhatTheLinesSayIsReadIsNeverReadAgain) {
    // Rounds end before members, leaves and brackets at every depth, and
    // one string is longer than a round.
    QString text = QStringLiteral("[");
    for (int i = 0; i < 30000; ++i)
        text += QStringLiteral("%1{\"id\":%2,\"s\":\"caf\u00e9 %2\",\"a\":[[1,2],{\"k\":null}],\"t\":[[[true]]]}")
                    .arg(i ? "," : "")
                    .arg(i);
    text += QStringLiteral(",\"") + QString(300000, u'x') + QStringLiteral("\",{\"z\":[[],{}]}]");
    struct TyOverwritingLines : TyJoinedLines {
        using TyJoinedLines::TyJoinedLines;
        void Read(Int64 Units) override {
            Ordered = Ordered && Units >= Done && Units <= Count;
            if (Ordered)
                std::fill(Source + Done, Source + Units, u'#');
            Done = std::max(Done, Units);
        }
        char16_t *Source = nullptr;
        Int64 Count = 0, Done = 0;
        bool Ordered = true;
    };
    const QString nl = QStringLiteral("\r\n");
    QString copy(text.constData(), text.size());
    TyOverwritingLines lines(nl);
    lines.Source = reinterpret_cast<char16_t *>(copy.data());
    lines.Count = copy.size();
    ASSERT_TRUE(JSONFormatter()->FormatToLines(copy, lines));
    QString expected;
    ASSERT_TRUE(JSONFormatter()->FormatToString(text, nl, expected));
    EXPECT_TRUE(lines.Text == expected);
    EXPECT_TRUE(lines.Ended && lines.InOrder && lines.Ordered);
    EXPECT_GT(lines.Done, text.size() / 2);
}

// What the tree writer makes of the parsed text: the formatter writes as it
// parses, and must not differ from it by a code unit.
QString WrittenFromTree(const QString &Text, const QString &NL) {
    const Ref<IyJSONArray> container = Tree(Text);
    const Ref<CyTextSink> sink = New<CyTextSink>();
    New<CyJSONWriter>(NL, sink)->Write(container->getMembers(0));
    return sink->Text();
}

TEST(JSONFormatter, WritesWhatTheTreeWriterWrites) {
    // Nesting of every kind, members with empty and full containers, every
    // leaf kind, escapes, non-ASCII text, surrogate pairs and whitespace of
    // every kind between tokens.
    std::vector<QString> texts = {
        QStringLiteral("[]"),
        QStringLiteral("{}"),
        QStringLiteral("0"),
        QStringLiteral(" \"\\ud83d\\ude00 \u00e9\" "),
        QStringLiteral("[true,false,null,-1.5e-7,\"\",[],{}]"),
        QStringLiteral("{\"a\":{\"b\":{\"c\":[[[1]],[]]}},\"d\":[{},{\"e\":null}]}"),
        QStringLiteral("\r\n[\t1 ,\n2\r, { \"k\" :\"v\" } ]\n"),
        QString::fromUtf8("{\"ð\":[\"cafÃ©\",{\"\":\"\"}],\"z\":[[],{},[{}]]}"),
        QStringLiteral("[[[[[[[[[[\"deep\"]]]]]]]]]]"),
    };
    // A document with enough members that the formatter's own output block
    // fills and is handed on several times.
    QString big = QStringLiteral("[");
    for (int i = 0; i < 20000; ++i)
        big += QStringLiteral("%1{\"id\":%2,\"tags\":[\"t%2\",true],\"o\":{}}").arg(i ? "," : "").arg(i);
    texts.push_back(big + QStringLiteral("]"));
    for (const QString &nl : {QStringLiteral("\n"), QStringLiteral("\r\n")})
        for (const QString &text : texts) {
            const auto [ok, out] = Format(text, nl);
            ASSERT_TRUE(ok) << text.left(80).toStdString();
            EXPECT_EQ(out, WrittenFromTree(text, nl)) << text.left(80).toStdString();
        }
}

TEST(JSONWriter, ATreeDeeperThanTheCapIsRefusedNotOverflowed) {
    // Built by hand: the parser would not make it.
    TyJSONLocation head{1, nullptr, nullptr};
    const Ref<IyJSONArray> top = New<CyJSONArray>(&head);
    Ref<IyJSONArray> current = top;
    for (int32_t i = 0; i < JSONMaxDepth + 1; ++i) {
        const Ref<IyJSONArray> inner = New<CyJSONArray>(&head);
        current->Append(inner);
        current = inner;
    }
    const Ref<CyTextSink> sink = New<CyTextSink>();
    EXPECT_THROW(New<CyJSONWriter>(QStringLiteral("\n"), sink)->Write(top), CyException);
    EXPECT_TRUE(sink->Bytes.isEmpty());
}

} // namespace
