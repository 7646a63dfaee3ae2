// The syntax checker (error ranges, relocation onto editor lines) and the
// shared cache (one parse per text and rule, threads, bound, lasting answers).
#include "XPath31TestSupport.h"

#include "Text/TextItems_xT.h"
#include "XPath31/XPath31CheckerWithCache_y.h"

#include <atomic>
#include <thread>

using enum TyXPath31ParserRule;

namespace {

// Tests the syntax checker by itself and then the cache that shares its parses. CheckText flattens
// one check into a plain record, so that tables of texts can be compared by verdict, reason and
// columns. Lines and ProcessorError build the input for Improve, which moves a processor's error
// to the exact place in the editor's text. The cache tests read the number of parses from the item
// that FindOrInsert returns, which tells something only while the item is still in the cache.
struct TyCheck {
    bool Ok;
    QString Reason;
    int Linepos = 0, Linepos2 = 0;
};

// The verdict and the error are recorded apart: without an error Reason stays empty and both
// columns stay 0.
TyCheck CheckText(const QString &Text, TyXPath31ParserRule Rule = xprExpr) {
    Ref<IyXMLErr> err;
    TyCheck r;
    r.Ok = New<CyXPath31Checker>(Text, Rule)->Check(u"doc"_qs, u"id"_qs, err);
    if (err) {
        r.Reason = err->getReason();
        r.Linepos = err->getLocation()->getLinepos();
        r.Linepos2 = err->getLocation()->getLinepos2();
        // The checker sees only the expression and knows no line; Improve puts real lines in their
        // place.
        EXPECT_EQ(err->getLocation()->getLine(), -1);
        EXPECT_EQ(err->getLocation()->getLine2(), -1);
        EXPECT_EQ(err->getReasonDoc(), u"doc"_qs);
        EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errError);
    }
    return r;
}

TEST(XPath31Checker, ErrorRangesInTheExpressionText) {
    struct TyCase {
        const char16_t *Text;
        TyXPath31ParserRule Rule;
        bool Ok;
        const char *Reason;
        // Columns count from 1 and the second lies just past the range: the four characters of
        // 'abc with its open quote give 1 to 5.
        int Linepos, Linepos2;
    };
    // At an unexpected end the range is that of the last token, not of the end: in "count(a) + "
    // the plus at column 10 gives 10 to 11, and the blank after it does not count. A text with
    // nothing but a comment has no token, hence the empty range 1 to 1. Blank texts are accepted,
    // but a comment alone is not.
    const std::vector<TyCase> cases = {
        {u"", xprExpr, true, "", 0, 0},
        {u" \r\n\t", xprSequenceType, true, "", 0, 0},
        {u"  ", xprAVT, true, "", 0, 0},
        {u"1 +", xprExpr, false, "Unexpected end.", 3, 4},
        {u"(1", xprExpr, false, "Expected \")\".", 2, 3},
        {u"1 2", xprExpr, false, "Unexpected \"2\".", 3, 4},
        {u"'abc", xprExpr, false, "Unterminated string.", 1, 5},
        {u"(: x :)", xprExpr, false, "Unexpected end.", 1, 1},
        {u"a ; b", xprExpr, false, "Invalid character \";\".", 3, 4},
        {u"count(a) + ", xprExpr, false, "Unexpected end.", 10, 11},
    };
    for (const TyCase &c : cases) {
        const TyCheck r = CheckText(QString::fromUtf16(c.Text), c.Rule);
        const std::string where = S(QString::fromUtf16(c.Text));
        EXPECT_EQ(r.Ok, c.Ok) << where;
        // The other columns of the table have no meaning for an accepted text.
        if (!c.Ok) {
            EXPECT_EQ(S(r.Reason), c.Reason) << where;
            EXPECT_EQ(r.Linepos, c.Linepos) << where;
            EXPECT_EQ(r.Linepos2, c.Linepos2) << where;
        }
    }
}

Ref<IxTextItems> Lines(const std::vector<QString> &Texts) {
    auto items = New<TxTextItems>();
    for (const QString &t : Texts)
        items->InsertAtEnd()->TextUTF16.New(t);
    return items;
}

// The severity differs from the errError of the checker, so a moved error shows which of the two
// it has kept.
Ref<IyXMLErr> ProcessorError(int Line, int Linepos) {
    return CreateXMLErr(New<CyXMLLocation>(u"file:///a.xsl"_qs, Line, Linepos), u"Bad."_qs, QString(), QString(),
                        TyXMLErrSeverity::errWarning);
}

TEST(XPath31Checker, ImproveMovesTheErrorOntoTheEditorLines) {
    // Line 10 holds the expression from column 20; the error is at 5..7.
    std::vector<QString> texts(12, QString(40, u'x'));
    const auto items = Lines(texts);
    auto checker = New<CyXPath31Checker>(u"1 + +)"_qs, xprExpr); // ")" at column 6 of the expression
    const auto original = ProcessorError(10, 20);
    const auto moved = checker->Improve(u"d"_qs, u"i"_qs, items, original);
    // The original is not changed in place; a moved error is a new object.
    ASSERT_NE(moved.get(), original.get());
    EXPECT_EQ(moved->getLocation()->getLine(), 10);
    // Column 6 of the expression, which itself starts at column 20, gives 20 + 6 - 1 = 25.
    EXPECT_EQ(moved->getLocation()->getLinepos(), 25);
    EXPECT_EQ(moved->getLocation()->getLine2(), 10);
    EXPECT_EQ(moved->getLocation()->getLinepos2(), 26);
    EXPECT_EQ(moved->getLocation()->getURL(), u"file:///a.xsl"_qs);
    EXPECT_EQ(moved->getSeverity(), TyXMLErrSeverity::errWarning);
    EXPECT_EQ(moved->getReasonID(), u"i"_qs);

    // Columns beyond the end of the line plus one carry over, the line break
    // counting as two characters.
    auto shortLines = Lines({u"abc"_qs, u"defghij"_qs, u"k"_qs});
    auto wrapped = New<CyXPath31Checker>(u"1 +\r\n 2 2"_qs, xprExpr); // the second "2" at column 9
    const auto w = wrapped->Improve(QString(), QString(), shortLines, ProcessorError(1, 1));
    EXPECT_EQ(w->getLocation()->getLine(), 2);
    // Column 9 is past the end of "abc". Its 3 characters and 2 for the line break are taken off,
    // which leaves column 4 of the second line. Only the lengths of the editor lines matter, not
    // their text.
    EXPECT_EQ(w->getLocation()->getLinepos(), 4);

    // A correct text gives back the very object.
    auto good = New<CyXPath31Checker>(u"1 + 2"_qs, xprExpr);
    EXPECT_EQ(good->Improve(QString(), QString(), items, original).get(), original.get());
}

TEST(XPath31Checker, ImprovePastTheLastLineStopsAtItsEnd) {
    auto items = Lines({u"ab"_qs});
    auto checker = New<CyXPath31Checker>(u"1 + 1 1"_qs, xprExpr);
    const auto moved = checker->Improve(QString(), QString(), items, ProcessorError(1, 1));
    EXPECT_EQ(moved->getLocation()->getLine(), 1);
    // The second "1" is at column 7, but the only line has 2 characters and there is none to carry
    // over to. Both ends stop at 3, just behind the line.
    EXPECT_EQ(moved->getLocation()->getLinepos(), 3);
    EXPECT_EQ(moved->getLocation()->getLinepos2(), 3);
    // A start line outside the text is not read at all.
    const auto outside = checker->Improve(QString(), QString(), items, ProcessorError(7, 1));
    // The line number comes back as it was given, although the text has a single line.
    EXPECT_EQ(outside->getLocation()->getLine(), 7);
}

// Every rule, the inner ones too, answers a cut text with an error of the
// check; none stops the program. An inner rule checks nothing on its own.
TEST(XPath31Checker, EveryRuleAnswersACutTextWithAnError) {
    const char16_t *const texts[] = {u"$x[", u"(", u"1 +", u"'a", u"for $x in", u"f(", u"map{", u"element(", u"[1"};
    auto cache = New<CyXPath31CheckerWithCache>();
    // Goes through the rules by number, which relies on their values having no gaps and on
    // xprERROR being the last. A rule added before it is covered without a change here.
    for (int32_t r = 0; r <= int32_t(xprERROR); ++r) {
        const auto rule = TyXPath31ParserRule(r);
        for (const char16_t *text : texts) {
            // An attribute value template holds expressions in braces only.
            const QString t = (rule == xprAVT ? u"{"_qs : QString()) + QString::fromUtf16(text);
            const TyCheck check = CheckText(t, rule);
            EXPECT_FALSE(check.Ok) << r << " " << S(t);
            EXPECT_FALSE(check.Reason.isEmpty()) << r << " " << S(t);
            EXPECT_GE(check.Linepos, 1) << r << " " << S(t);
            // The end may lie one past the last character, since it is exclusive.
            EXPECT_LE(check.Linepos2, t.size() + 1) << r << " " << S(t);
            Ref<IyXMLErr> e;
            // The cache has to give the same answer for an inner rule, not pass an exception on to
            // its caller.
            EXPECT_FALSE(cache->Check(QString(), QString(), t, rule, e)) << r << " " << S(t);
        }
    }
    // An entry rule still takes a whole text; an inner one names the text.
    EXPECT_TRUE(CheckText(u"$x[1]"_qs, xprExpr).Ok);
    const TyCheck inner = CheckText(u"$x[1]"_qs, xprExprSingle);
    EXPECT_FALSE(inner.Ok);
    EXPECT_EQ(S(inner.Reason), "This expression cannot be checked on its own.");
    EXPECT_EQ(inner.Linepos, 1);
    // The range covers the whole text: 5 characters, from 1 to 6.
    EXPECT_EQ(inner.Linepos2, 6);
}

TEST(XPath31CheckerWithCache, OneParsePerTextAndRule) {
    auto cache = New<CyXPath31CheckerWithCache>();
    Ref<IyXMLErr> e1, e2;
    TyXPath31Steps s1, s2;
    EXPECT_FALSE(cache->Check(u"a"_qs, u"1"_qs, u"1 +"_qs, xprExpr, e1, s1));
    EXPECT_FALSE(cache->Check(u"b"_qs, u"2"_qs, u"1 +"_qs, xprExpr, e2, s2));
    // Finds the item that both checks used. A count of 1 shows that the second was answered
    // without parsing.
    EXPECT_EQ(cache->FindOrInsert(u"1 +"_qs, xprExpr)->getParseCount(), 1);
    EXPECT_EQ(e1->getReason(), e2->getReason());
    // Document and ID belong to the caller and are not part of the key, so each call gets an error
    // object of its own, while the location and the steps are shared.
    EXPECT_EQ(e2->getReasonDoc(), u"b"_qs);
    EXPECT_EQ(e2->getReasonID(), u"2"_qs);
    EXPECT_NE(e1.get(), e2.get());
    EXPECT_EQ(e1->getLocation().get(), e2->getLocation().get());
    EXPECT_TRUE(s1.IsSameArray(s2));

    // Two rules, two items; letter case matters.
    Ref<IyXMLErr> e;
    cache->Check(QString(), QString(), u"xs:int"_qs, xprSequenceType, e);
    cache->Check(QString(), QString(), u"xs:int"_qs, xprExpr, e);
    cache->Check(QString(), QString(), u"XS:INT"_qs, xprExpr, e);
    // One for "1 +", two for xs:int under its two rules and one for XS:INT. The FindOrInsert above
    // added none.
    EXPECT_EQ(cache->getCount(), 4);

    // An empty text: true, no error, and the steps made at the start.
    TyXPath31Steps steps;
    EXPECT_TRUE(cache->Check(QString(), QString(), QString(), xprExpr, e, steps));
    EXPECT_FALSE(e);
    EXPECT_EQ(steps.Length(), 5);
}

TEST(XPath31CheckerWithCache, PlainAndXMLTextsAreCheckedApart) {
    auto cache = New<CyXPath31CheckerWithCache>();
    Ref<IyXMLErr> e;
    const QString text = u"1 &lt; 2"_qs;
    EXPECT_FALSE(cache->Check(QString(), QString(), text, xprExpr, e));
    EXPECT_EQ(S(e->getReason()), "Invalid character \"&\".");
    EXPECT_TRUE(cache->Check(QString(), QString(), text, xprExpr, e, true));
    // Asked again after the XML check had succeeded: a key without the origin would now return the
    // wrong answer.
    EXPECT_FALSE(cache->Check(QString(), QString(), text, xprExpr, e));
    EXPECT_EQ(cache->getCount(), 2);
    // The first check as XML made this item, so finding it again must not parse.
    EXPECT_EQ(cache->FindOrInsert(text, xprExpr, true)->getParseCount(), 1);
    // The checker itself takes the origin too.
    EXPECT_TRUE(New<CyXPath31Checker>(u"\"&quot;\""_qs, xprExpr)->Check(QString(), QString(), e));
    // As plain text this is a string with an entity's characters in it. Read as XML it is three
    // quotes, of which the last two are an escaped quote, and the string never ends.
    EXPECT_FALSE(New<CyXPath31Checker>(u"\"&quot;\""_qs, xprExpr, true)->Check(QString(), QString(), e));
}

TEST(XPath31CheckerWithCache, BoundedAndAnswersOutliveEviction) {
    // A small bound, so that the ten texts of the loop are sure to push out the first one.
    auto cache = New<CyXPath31CheckerWithCache>(3);
    Ref<IyXMLErr> err;
    TyXPath31Steps kept;
    cache->Check(QString(), QString(), QString(u"(1"_qs), xprExpr, err, kept);
    for (int i = 0; i < 10; ++i) {
        Ref<IyXMLErr> e;
        cache->Check(QString(), QString(), QString::number(i) + u" +"_qs, xprExpr, e);
    }
    EXPECT_EQ(cache->getCount(), 3);
    // The evicted item's error and steps are still whole.
    EXPECT_EQ(S(err->getReason()), "Expected \")\".");
    ASSERT_GE(kept.Length(), 6);
    // The step is a pair of pointers into a text, which has to stay alive as long as the steps do,
    // even when the cache has dropped its item.
    EXPECT_EQ(QString(kept[4].PHead, kept[4].PTail - kept[4].PHead), u"1"_qs);
    // The most recently used item stays.
    Ref<IyXMLErr> e;
    cache->Check(QString(), QString(), u"9 +"_qs, xprExpr, e);
    EXPECT_EQ(cache->FindOrInsert(u"9 +"_qs, xprExpr)->getParseCount(), 1);
}

TEST(XPath31CheckerWithCache, TwoThreadsAtOnceShareOneParse) {
    // The bound exceeds the 50 texts in use, so nothing is evicted and the parse counts at the end
    // cover the whole run.
    auto cache = New<CyXPath31CheckerWithCache>(64);
    // Both threads add to it; the assertions wait until they have been joined.
    std::atomic<int> wrong{0};
    auto work = [&](int Seed) {
        for (int round = 0; round < 300; ++round) {
            // Each thread meets every text six times in its 300 rounds. The seeds 0 and 7 set them
            // apart, so they ask for different texts as well as for ones the other has been at.
            const QString text = QString::number((round + Seed) % 50) + u" + ("_qs;
            Ref<IyXMLErr> e;
            TyXPath31Steps steps;
            // The text ends after an open parenthesis and can never be accepted, so success, a
            // missing error or too few steps are all wrong.
            if (cache->Check(QString(), QString(), text, xprExpr, e, steps) || !e || steps.Length() < 6)
                ++wrong;
        }
    };
    std::thread a(work, 0), b(work, 7);
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(cache->FindOrInsert(QString::number(i) + u" + ("_qs, xprExpr)->getParseCount(), 1);
}

TEST(XPath31CheckerWithCache, ProcessWideCacheIsOne) {
    // Compares the objects themselves, as two caches with equal content would not do.
    EXPECT_EQ(XPath31CheckerWithCache().get(), XPath31CheckerWithCache().get());
    Ref<IyXMLErr> e;
    EXPECT_TRUE(XPath31CheckerWithCache()->Check(QString(), QString(), u"1"_qs, xprExpr, e));
}

} // namespace
