// Regular-expression replacement: counting and writing passes, the context
// of replaced text each search sees, markers and intervals.

#include "Support/TestStrings.h"
#include "Text/RegExprReplacer_y.h"

#include <gtest/gtest.h>

namespace {

using testsupport::P;
using testsupport::S;

struct OutcomeRegExpr {
    bool Replaced = false;
    QString Text;
    Int64 ReplaceCount = -1, Delta = -1, MaxDelta = -1;
    TyArrayOfInt64 Markers;
};

OutcomeRegExpr Replace(const QString &Pattern, const QString &With, const QString &Text, Int64 Head, Int64 Tail,
                       TyArrayOfInt64 Markers = {}) {
    const Ref<CyRegExprReplacer> r = New<CyRegExprReplacer>(Pattern, With, true, QStringLiteral("\n"));
    OutcomeRegExpr o;
    TyArrayOfInt64 counted = Markers;
    Int64 countedCount = -1;
    const bool counting = r->Replace(P(Text), Text.size(), Head, Tail, counted, o.Delta, o.MaxDelta, countedCount);
    Ref<IyFIFO> fifo;
    o.Replaced = r->Replace(P(Text), Text.size(), Head, Tail, fifo, Markers, o.ReplaceCount);
    // Both passes see the same matches.
    EXPECT_EQ(counting, o.Replaced);
    EXPECT_EQ(countedCount, o.ReplaceCount);
    EXPECT_EQ(counted, Markers);
    if (o.Replaced) {
        o.Text = QString(reinterpret_cast<const QChar *>(fifo->getReaderP()), fifo->getReaderCount() / 2);
        EXPECT_EQ(o.Text.size(), Text.size() + o.Delta);
    } else {
        EXPECT_FALSE(fifo);
    }
    o.Markers = Markers;
    return o;
}

OutcomeRegExpr Replace(const char16_t *Pattern, const char16_t *With, const char16_t *Text) {
    const QString text = S(Text);
    return Replace(S(Pattern), S(With), text, 0, text.size());
}

} // namespace

TEST(RegExprReplacer, ReplacesEveryMatch) {
    struct Case {
        const char16_t *Pattern, *With, *Text, *Expected; // Expected nullptr: nothing replaced
        Int64 Count, Delta, MaxDelta;
    };
    const Case cases[] = {
        {u"a", u"bb", u"aaa", u"bbbbbb", 3, 3, 3},
        {u"b", u"", u"abc", u"ac", 1, -1, 0},
        {u"(\\w)(\\w)", u"$2$1", u"abcde", u"badce", 2, 0, 0},
        {u"(?<w>\\w+)", u"<${w}>", u"ab cd", u"<ab> <cd>", 2, 4, 4},
        {u"x", u"\\n", u"axbx", u"a\nb\n", 2, 0, 0},
        {u"b", u"long", u"bab", u"longalong", 2, 6, 6},
        {u"long", u"b", u"longalong", u"bab", 2, -6, 0},
        // Each search sees the replacements before it.
        {u"(?<=b)a", u"b", u"baaa", u"bbbb", 3, 0, 0},
        {u"^a", u"", u"aab", u"b", 2, -2, 0},
        {u"^x", u"\\n", u"xx", u"\n\n", 2, 0, 0},
        {u"\\bx", u"y", u"xxx", u"yxx", 1, 0, 0},
        // Empty first match: nothing replaced.
        {u"x*", u"y", u"abc", nullptr, 0, 0, 0},
        {u"q", u"y", u"abc", nullptr, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const OutcomeRegExpr o = Replace(c.Pattern, c.With, c.Text);
        const std::string label = S(c.Pattern).toStdString() + " in " + S(c.Text).toStdString();
        EXPECT_EQ(o.Replaced, c.Expected != nullptr) << label;
        if (c.Expected) {
            EXPECT_EQ(o.Text, S(c.Expected)) << label;
        }
        EXPECT_EQ(o.ReplaceCount, c.Count) << label;
        EXPECT_EQ(o.Delta, c.Delta) << label;
        EXPECT_EQ(o.MaxDelta, c.MaxDelta) << label;
    }
}

TEST(RegExprReplacer, ContextIsTheLast128UnitsOfReplacedText) {
    // The a that the look-behind wants lies 131 units back in the new text,
    // beyond the context, so the second x is left.
    const QString far = QStringLiteral("a") + QString(130, QLatin1Char('b'));
    OutcomeRegExpr o = Replace(QStringLiteral("(?<=a.{130})x|^x"), far, QStringLiteral("xx"), 0, 2);
    EXPECT_EQ(o.Text, far + QStringLiteral("x"));
    // At 127 units back it is inside the context.
    const QString near = QStringLiteral("a") + QString(126, QLatin1Char('b'));
    o = Replace(QStringLiteral("(?<=a.{126})x|^x"), near, QStringLiteral("xx"), 0, 2);
    EXPECT_EQ(o.Text, near + near);
    // A long replacement: its own last 128 units are the context.
    const QString lines = QString(200, QLatin1Char('y')) + QStringLiteral("\\n");
    o = Replace(QStringLiteral("^x"), lines, QStringLiteral("xxx"), 0, 3);
    EXPECT_EQ(o.ReplaceCount, 3);
    // A short replacement keeps the text before its match in the context:
    // the second c follows "ab", the third "bb".
    o = Replace(QStringLiteral("(?<=ab)c|(?<=a)c"), QStringLiteral("b"), QStringLiteral("acccc"), 0, 5);
    EXPECT_EQ(o.Text, QStringLiteral("abbcc"));
    EXPECT_EQ(o.ReplaceCount, 2);
}

TEST(RegExprReplacer, MarkersFollowTheNewText) {
    OutcomeRegExpr o = Replace(QStringLiteral("b"), QStringLiteral("XYZ"), QStringLiteral("abcb"), 0, 4,
                               {0, 1, 2, 3, 4});
    EXPECT_EQ(o.Text, QStringLiteral("aXYZcXYZ"));
    EXPECT_EQ(o.Markers, (TyArrayOfInt64{0, 1, 4, 5, 8}));
    o = Replace(QStringLiteral("a+"), QStringLiteral("-"), QStringLiteral("xaaay"), 0, 5, {1, 2, 4, 5});
    EXPECT_EQ(o.Markers, (TyArrayOfInt64{1, 2, 2, 3}));
    // Nothing replaced: markers stay.
    o = Replace(QStringLiteral("q"), QStringLiteral("-"), QStringLiteral("abc"), 0, 3, {1, 2});
    EXPECT_EQ(o.Markers, (TyArrayOfInt64{1, 2}));
}

TEST(RegExprReplacer, OnlyTheIntervalIsReplaced) {
    OutcomeRegExpr o = Replace(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("aaaa"), 1, 3);
    EXPECT_EQ(o.Text, QStringLiteral("aXXa"));
    // No match runs past the tail, and the tail ends what a search sees.
    o = Replace(QStringLiteral("a+"), QStringLiteral("X"), QStringLiteral("aaaa"), 1, 3);
    EXPECT_EQ(o.Text, QStringLiteral("aXa"));
    o = Replace(QStringLiteral("a(?=b)"), QStringLiteral("X"), QStringLiteral("aab"), 0, 2);
    EXPECT_FALSE(o.Replaced);
    // Text before the head is context.
    o = Replace(QStringLiteral("(?<=b)a"), QStringLiteral("X"), QStringLiteral("baa"), 1, 3);
    EXPECT_EQ(o.Text, QStringLiteral("bXa"));
    o = Replace(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("aaaa"), 2, 2);
    EXPECT_FALSE(o.Replaced);
    EXPECT_EQ(o.ReplaceCount, 0);
    EXPECT_EQ(o.Delta, 0);
    // Bounds outside the buffer change nothing.
    const QString text = QStringLiteral("aaaa");
    const Ref<CyRegExprReplacer> r = New<CyRegExprReplacer>(QStringLiteral("a"), QStringLiteral("X"), true,
                                                            QStringLiteral("\n"));
    for (const auto &[head, tail] : {std::pair<Int64, Int64>{-1, 2}, {5, 5}, {3, 2}, {0, 5}}) {
        const Ref<IyFIFO> before = New<CyFIFO>();
        Ref<IyFIFO> fifo = before;
        TyArrayOfInt64 markers{1};
        Int64 count = 77, delta = 77, maxDelta = 77;
        EXPECT_FALSE(r->Replace(P(text), text.size(), head, tail, fifo, markers, count));
        EXPECT_TRUE(fifo == before);
        EXPECT_FALSE(r->Replace(P(text), text.size(), head, tail, markers, delta, maxDelta, count));
        EXPECT_EQ(count, 77);
        EXPECT_EQ(markers, (TyArrayOfInt64{1}));
    }
}

TEST(RegExprReplacer, AgreesWithThePatternLibraryWhereContextDoesNotMatter) {
    // Patterns that look neither behind nor at line starts replace as the
    // library's own global substitution does.
    QString text;
    for (int i = 0; i < 500; ++i)
        text += QStringLiteral("word%1 \u00e9t\u00e9, x-y\r\n").arg(i * 7919 % 1000);
    const char16_t *const patterns[][2] = {
        {u"\\d+", u"<$0>"}, {u"(\\w)(\\w+)", u"$2$1"}, {u"[aeiou]", u""}, {u"\\r\\n", u";"}, {u"y\\nw", u"_"},
    };
    for (const auto &[pattern, with] : patterns) {
        const OutcomeRegExpr o = Replace(S(pattern), S(with), text, 0, text.size());
        ASSERT_TRUE(o.Replaced);
        // The library reads the template the same way for these forms; its
        // pattern gets the rewritten newline escapes.
        const QString rewritten = New<CyRegExprSearcher>(S(pattern), true, QStringLiteral("\n"))->getSearchWhat();
        int error = 0;
        PCRE2_SIZE errorOffset = 0;
        pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
        pcre2_set_bsr(context, PCRE2_BSR_ANYCRLF);
        pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
        pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(rewritten.utf16()), rewritten.size(),
                                         PCRE2_MULTILINE | PCRE2_UCP, &error, &errorOffset, context);
        pcre2_compile_context_free(context);
        ASSERT_TRUE(code);
        std::vector<PCRE2_UCHAR> out(size_t(text.size()) * 3 + 16);
        PCRE2_SIZE outCount = out.size();
        const QString with16 = S(with);
        const int rc = pcre2_substitute(
            code, reinterpret_cast<PCRE2_SPTR>(text.utf16()), text.size(), 0, PCRE2_SUBSTITUTE_GLOBAL, nullptr, nullptr,
            reinterpret_cast<PCRE2_SPTR>(with16.utf16()), with16.size(), out.data(), &outCount);
        pcre2_code_free(code);
        ASSERT_GT(rc, 0);
        EXPECT_EQ(o.ReplaceCount, rc);
        EXPECT_EQ(o.Text, QString::fromUtf16(reinterpret_cast<const char16_t *>(out.data()), qsizetype(outCount)))
            << S(pattern).toStdString();
    }
}
