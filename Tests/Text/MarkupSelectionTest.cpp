// Selections that follow edits, their registry, and markers.
#include "TextTestSupport.h"

#include "MarkupTestSupport.h"
#include "Text/MarkupDocument_xT.h"
#include "Text/MarkupMarkers_xT.h"
#include "Text/MarkupPoint_xT.h"

#include <gtest/gtest.h>

using namespace texttest;

namespace {

using markuptest::CL;
using markuptest::Doc;
using markuptest::P;

// Checks how the selections and markers of a TxMarkupDocument keep their place while its text
// changes. Some tests call Wipe directly with the bounds of a replacement, which tries the rules
// by numbers alone on a document holding just "x"; others edit or load the document and then read
// the points. A selection enters the document's registry when it is created and leaves it when its
// last reference goes, while markers sit in ordered lists made by CreateMarkupMarkers. Positions
// are compared as (column, line) pairs.
Ref<IyFastStringList> StringsLatin1(std::initializer_list<const char *> Values) {
    Ref<IyFastStringList> list = New<CyFastStringList>();
    for (const char *v : Values)
        list->InsertAtEnd(QString::fromLatin1(v));
    return list;
}

// An error with a reason alone.
class CyReasonedError : public CyObject, public virtual IyMarkupError {
public:
    explicit CyReasonedError(const QString &Reason) : _Reason(Reason) {}
    QString getReason() override { return _Reason; }
    QString getReasonDoc() override { return QString(); }
    TyXMLErrSeverity getSeverity() override { return TyXMLErrSeverity::errError; }
    // An empty range will do, because the tests pass a marker's position to CreateMarker
    // themselves.
    TyMarkupErrorRange getRange() override { return {}; }

private:
    QString _Reason;
};

} // namespace

TEST(MarkupSelection, WipeAfterAReplacementMovesEachPointByTheRules) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("x"));
    struct Case {
        int64_t C, L;
        int64_t MinC, MinL, OldC, OldL, NewC, NewL;
        std::pair<int64_t, int64_t> Expected;
    } cases[] = {
        // Four characters typed at (5, 2).
        {5, 2, 5, 2, 5, 2, 9, 2, {9, 2}},
        {7, 2, 5, 2, 5, 2, 9, 2, {11, 2}},
        {4, 2, 5, 2, 5, 2, 9, 2, {4, 2}},
        // (5, 2) to (3, 4) replaced by text ending at (6, 2).
        {10, 4, 5, 2, 3, 4, 6, 2, {13, 2}},
        {1, 7, 5, 2, 3, 4, 6, 2, {1, 5}},
        {2, 3, 5, 2, 3, 4, 6, 2, {6, 2}},
        {3, 4, 5, 2, 3, 4, 6, 2, {6, 2}},
        {4, 2, 5, 2, 3, 4, 6, 2, {4, 2}},
        {9, 1, 5, 2, 3, 4, 6, 2, {9, 1}},
    };
    for (const Case &c : cases) {
        // Both ends lie on the same point, so this form of Wipe must move them alike: an empty
        // selection where text is typed ends up behind that text.
        Ref<IxMarkupSelection> s = doc->CreateMarkupSelection(int32_t(c.C), int32_t(c.L), int32_t(c.C), int32_t(c.L));
        s->Wipe(P(c.MinC, c.MinL), P(c.OldC, c.OldL), P(c.NewC, c.NewL));
        EXPECT_EQ(CL(s->getMarkupPoint1()), c.Expected) << c.C << "," << c.L;
        EXPECT_EQ(CL(s->getMarkupPoint2()), c.Expected) << c.C << "," << c.L;
    }
}

TEST(MarkupSelection, WipeWithinALineScalesColumns) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("x"));
    for (const auto &[from, to] : {std::pair{4, 4}, {7, 6}, {9, 7}, {10, 8}}) {
        Ref<IxMarkupSelection> s = doc->CreateMarkupSelection(from, 3, from, 2);
        s->Wipe(3, 5, 9, 7);
        EXPECT_EQ(CL(s->getMarkupPoint1()), CL(to, 3)) << from;
        EXPECT_EQ(CL(s->getMarkupPoint2()), CL(from, 2)) << from;
    }
    // Text inserted at an empty selection: the caret stays before it.
    Ref<IxMarkupSelection> s = doc->CreateMarkupSelection(5, 3, 5, 3);
    // Here the old stretch is empty, so there is no proportion to keep and the two points part:
    // the first stays at 5, the second goes to 8, and the selection now spans the insertion. The
    // form of Wipe that takes points moves both ends instead.
    s->Wipe(3, 5, 5, 8);
    EXPECT_EQ(CL(s->getMarkupPoint1()), CL(5, 3));
    EXPECT_EQ(CL(s->getMarkupPoint2()), CL(8, 3));
}

TEST(MarkupSelection, WipeOfIndentation) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("x"));
    Ref<IxMarkupSelection> s = doc->CreateMarkupSelection(1, 2, 3, 2);
    s->Wipe(2, StringsLatin1({""}), StringsLatin1({"    "}));
    EXPECT_EQ(CL(s->getMarkupPoint1()), CL(5, 2));
    EXPECT_EQ(CL(s->getMarkupPoint2()), CL(7, 2));
    for (const auto &[from, to] : {std::pair{7, 3}, {1, 1}, {4, 1}, {5, 1}}) {
        Ref<IxMarkupSelection> t = doc->CreateMarkupSelection(from, 2, from, 9);
        t->Wipe(2, StringsLatin1({"    "}), StringsLatin1({""}));
        EXPECT_EQ(CL(t->getMarkupPoint1()), CL(to, 2)) << from;
        EXPECT_EQ(CL(t->getMarkupPoint2()), CL(from, 9)) << from;
    }
}

TEST(MarkupSelection, ReadsItsText) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("l1\nabcdefghij\nthree\nfour\nfive"));
    // The end column is exclusive: 3 to 8 covers the five characters in columns 3 to 7.
    Ref<IxMarkupSelection> s = doc->CreateMarkupSelection(3, 2, 8, 2);
    EXPECT_EQ(s->getText(), QStringLiteral("cdefg"));
    EXPECT_EQ(s->getTextCount(), 5);
    EXPECT_TRUE(s->getIsSingleLine());
    EXPECT_EQ(s->getLineCount(), 1);
    // The ends are given in reverse; getMPMin and getMPMax still return them in text order.
    Ref<IxMarkupSelection> t = doc->CreateMarkupSelection(4, 5, 2, 3);
    EXPECT_EQ(CL(t->getMPMin()), CL(2, 3));
    EXPECT_EQ(CL(t->getMPMax()), CL(4, 5));
    EXPECT_EQ(t->getLineCount(), 3);
    // Four characters from "three", six for "four" with its break, three from "five" and two for
    // the first break make 15. A break counts as two because the text is joined with CR LF, even
    // though it was loaded with LF.
    EXPECT_EQ(t->getTextCount(), (5 - 2 + 1) + 2 + (4 + 2) + 3);
    EXPECT_EQ(t->getText(), QStringLiteral("hree\r\nfour\r\nfiv"));
    // With false passed, the start belongs to the selection and the end does not.
    EXPECT_TRUE(t->Contains(P(2, 3), false));
    EXPECT_FALSE(t->Contains(P(4, 5), false));
    Ref<IxMarkupSelection> fresh = doc->CreateMarkupSelection();
    EXPECT_TRUE(fresh->getIsEmpty());
    EXPECT_TRUE(fresh->getText().isEmpty());
}

TEST(MarkupSelection, MoveToFiresOnlyOnAChangeAndSnapshotsAlways) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abc\ndef"));
    Ref<IxMarkupSelection> s = doc->CreateMarkupSelection(2, 1, 2, 1);
    int moves = 0;
    s->setOnMoveTo([&](IxObject *Sender, const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &,
                       const Ref<IxMarkupPoint> &, const Ref<IxMarkupPoint> &) {
        EXPECT_EQ(Sender, static_cast<IxObject *>(s.get()));
        ++moves;
    });
    s->MoveTo(doc->CreateMarkupPoint(2, 1), doc->CreateMarkupPoint(2, 1));
    EXPECT_EQ(moves, 0);
    // Restoring the snapshot just taken changes no position, yet it must fire. The counter runs on
    // through the test, so this one and the two real moves below make the final 3.
    s->setSnapshot(s->getSnapshot());
    EXPECT_EQ(moves, 1);
    // True as the second argument leaves the second point behind, so the selection now runs
    // backwards from (3, 2) to (2, 1). With false, as below, both points move together.
    s->MoveTo(doc->CreateMarkupPoint(3, 2), true, false, false);
    EXPECT_EQ(CL(s->getMarkupPoint1()), CL(3, 2));
    EXPECT_EQ(CL(s->getMarkupPoint2()), CL(2, 1));
    // Column 99 is cut to 4, the position after the last character of "abc".
    s->MoveTo(doc->CreateMarkupPoint(99, 1), false, false, false);
    EXPECT_EQ(CL(s->getMarkupPoint1()), CL(4, 1));
    EXPECT_EQ(CL(s->getMarkupPoint2()), CL(4, 1));
    EXPECT_EQ(moves, 3);
}

TEST(MarkupSelection, SingleLineDocumentsTakeOnlyTheFirstLine) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("field"));
    doc->setIsSingleLineOnly(true);
    Ref<IxMarkupSelection> s = doc->CreateMarkupSelection(1, 1, 6, 1);
    s->setText(QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(Lines(doc->getTextList()), QStringList({"one"}));
    // The text lands after "one" and does not replace it, so the selection was left empty behind
    // what it wrote. The newline stays as a character inside the single line instead of splitting
    // it.
    s->setText__NO_NEWLINE__(QStringLiteral("a\nb"));
    EXPECT_EQ(Lines(doc->getTextList()), QStringList({"onea\nb"}));
}

// A selection's text, short or long, of one line or several, reads as the
// document's own text setting reads it.
TEST(MarkupSelection, SettingTextGivesTheLinesTheDocumentWouldMake) {
    const QString texts[] = {QStringLiteral("x"),           QString(),
                             QStringLiteral("a word"),      QStringLiteral("a\nb"),
                             QStringLiteral("a\r\nb\rc\n"), QString(300, u'w')};
    for (const QString &text : texts) {
        // Both documents are new for each text, so one case cannot affect the next.
        Ref<TxMarkupDocument> ours = Doc(QStringLiteral("<a>\n  <b/>\n</a>"));
        Ref<TxMarkupDocument> theirs = Doc(QStringLiteral("<a>\n  <b/>\n</a>"));
        ours->CreateMarkupSelection(3, 2, 5, 2)->setText(text);
        theirs->setText(theirs->CreateMarkupPoint(3, 2), theirs->CreateMarkupPoint(5, 2), text);
        EXPECT_EQ(Lines(ours->getTextList()), Lines(theirs->getTextList())) << text.size();
    }
}

TEST(MarkupSelection, BookmarksToggleAndMove) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9"));
    Ref<IxMarkupSelection> s = doc->CreateMarkupSelection(1, 2, 1, 2);
    EXPECT_FALSE(s->CanClearAllBookmarks());
    s->CreateBookmark(3);
    EXPECT_TRUE(s->CanGoToBookmark(3));
    s->CreateBookmark(3);
    EXPECT_FALSE(s->CanGoToBookmark(3));
    s->CreateBookmark(3);
    s->MoveTo(doc->CreateMarkupPoint(1, 9), false, false, false);
    s->CreateBookmark(3);
    EXPECT_EQ(doc->getTextList()->getItems(2)->getBookmark(), 0);
    EXPECT_EQ(doc->getTextList()->getItems(9)->getBookmark(), 3);
    // Moves away first, so that GoToBookmark has to bring the selection back.
    s->MoveTo(doc->CreateMarkupPoint(1, 1), false, false, false);
    s->GoToBookmark(3);
    EXPECT_EQ(CL(s->getMarkupPoint1()), CL(1, 9));
    s->ClearAllBookmarks();
    EXPECT_FALSE(s->CanClearAllBookmarks());
}

TEST(MarkupSelections, RegisterThemselvesAndAreFoundByGUID) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abc"));
    const Ref<IxMarkupSelections> registry = doc->getMarkupSelections();
    int32_t where = 0;
    // A failed search still sets the position; in the empty registry it is 1, as indexes start
    // there.
    EXPECT_FALSE(registry->Find(nullptr, where));
    EXPECT_EQ(where, 1);
    Ref<IxMarkupSelection> a = doc->CreateMarkupSelection(), b = doc->CreateMarkupSelection();
    // The clone registers too, under a GUID of its own, which makes three.
    Ref<IxMarkupSelection> c = a->Clone();
    EXPECT_EQ(registry->getCount(), 3);
    EXPECT_EQ(registry->getSelections(c->getGUID()).get(), c.get());
    EXPECT_EQ(registry->getSelections(a->getGUID()).get(), a.get());
    // The GUID and snapshot are kept past the selection's end, to be used once it is gone.
    const Ref<IyGUID> gone = b->getGUID();
    const Ref<IxMarkupSelectionSnapshot> snapshot = b->getSnapshot();
    // Drops the last reference. The registry must not keep a selection alive, so the count falls
    // at once.
    b = nullptr;
    EXPECT_EQ(registry->getCount(), 2);
    EXPECT_FALSE(registry->getSelections(gone));
    // No selection has this GUID any more. No expectation follows: the call just has to return.
    registry->setSnapshots(gone, snapshot);
}

TEST(MarkupSelections, LoadsResetEverySelectionAndPassTheRegistryOn) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abc\ndef"));
    Ref<IxMarkupSelection> a = doc->CreateMarkupSelection(2, 2, 3, 1);
    IxObject *sender = nullptr;
    a->setOnLoadText([&](IxObject *Sender) { sender = Sender; });
    Ref<IxMarkupSelection> b = doc->CreateMarkupSelection(4, 2, 4, 2);
    ASSERT_TRUE(doc->LoadText__PARALLEL__(nullptr, false, QStringLiteral("new")));
    EXPECT_EQ(sender, static_cast<IxObject *>(a.get()));
    for (const Ref<IxMarkupSelection> &s : {a, b}) {
        EXPECT_EQ(CL(s->getMarkupPoint1()), CL(1, 1));
        EXPECT_EQ(CL(s->getMarkupPoint2()), CL(1, 1));
    }
}

// ---------------------------------------------------------------------------
// Markers

TEST(MarkupMarkers, AreOrderedByPositionThenReasonAndNeverMerged) {
    // The counter outlives the markers: their destruction still reports a change.
    int changes = 0;
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("0123456789\n0123456789\n0123456789"));
    Ref<IxMarkupMarkers> markers = doc->CreateMarkupMarkers();
    markers->setOnChange([&](IxObject *) { ++changes; });
    const Ref<IyMarkupError> z = New<CyReasonedError>(QStringLiteral("z")),
                             a = New<CyReasonedError>(QStringLiteral("a"));
    // The markers are created out of order on purpose: the list sorts them by start, then by end,
    // then by reason, with the GUID as the last resort.
    const Ref<IxMarkupMarker> m1 = markers->CreateMarker(2, 2, 4, 2, true, z);
    const Ref<IxMarkupMarker> m2 = markers->CreateMarker(2, 2, 4, 2, true, a);
    const Ref<IxMarkupMarker> m3 = markers->CreateMarker(2, 2, 3, 2, true, z);
    const Ref<IxMarkupMarker> m4 = markers->CreateMarker(5, 1, 1, 3, true, z);
    const Ref<IxMarkupMarker> m5 = markers->CreateMarker(2, 2, 4, 2, true, a);
    const Ref<IxMarkupMarker> m6 = markers->CreateMarker(1, 2, 9, 2, true, z);
    ASSERT_EQ(markers->getCount(), 6);
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(markers->getMarkersByIndex(1).get(), m4.get());
    EXPECT_EQ(markers->getMarkersByIndex(2).get(), m6.get());
    EXPECT_EQ(markers->getMarkersByIndex(3).get(), m3.get());
    // Same stretch and reason: the GUIDs decide.
    const bool m2first = m2->getGUID()->CompareToObject(Ref<IyObject>(m5->getGUID())) < 0;
    EXPECT_EQ(markers->getMarkersByIndex(4).get(), (m2first ? m2 : m5).get());
    EXPECT_EQ(markers->getMarkersByIndex(5).get(), (m2first ? m5 : m2).get());
    EXPECT_EQ(markers->getMarkersByIndex(6).get(), m1.get());
    EXPECT_EQ(markers->getMarkers(m3->getGUID()).get(), m3.get());
    markers->DestroyAllMarkers();
    EXPECT_EQ(markers->getCount(), 0);
    // Clearing an empty list reports a change as well: six creations and two clearings make 8. The
    // first clearing counts once, not once for each marker.
    markers->DestroyAllMarkers();
    EXPECT_EQ(changes, 8);
}

TEST(MarkupMarkers, AreClampedOntoTheText) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abc\nde"));
    Ref<IxMarkupMarkers> markers = doc->CreateMarkupMarkers();
    // Positions below 1 are raised to (1, 1), and those past the text, as in the next marker, are
    // cut to its end, (3, 2). A null error is accepted.
    const Ref<IxMarkupMarker> none = markers->CreateMarker(-1, -1, -1, -1, true, nullptr);
    EXPECT_EQ(CL(none->getMPMin()), CL(1, 1));
    EXPECT_EQ(CL(none->getMPMax()), CL(1, 1));
    const Ref<IxMarkupMarker> far = markers->CreateMarker(9, 9, 20, 9, false, nullptr);
    EXPECT_EQ(CL(far->getMPMin()), CL(3, 2));
    EXPECT_EQ(markers->getCount(), 2);
}

TEST(MarkupMarkers, TheHotMarkerIsTheNearestVisibleOneTiesGoingForward) {
    Ref<TxMarkupDocument> doc = Doc(QString(QStringLiteral("%1\n")).arg(QString(40, QLatin1Char('x'))).repeated(9));
    Ref<IxMarkupMarkers> markers = doc->CreateMarkupMarkers();
    EXPECT_FALSE(markers->getHotMarker(doc->CreateMarkupPoint(1, 1)));
    const Ref<IxMarkupMarker> first = markers->CreateMarker(5, 3, 10, 3, true, nullptr);
    // A lone visible marker is hot from any distance, here six lines away.
    EXPECT_EQ(markers->getHotMarker(doc->CreateMarkupPoint(1, 9)).get(), first.get());
    const Ref<IxMarkupMarker> second = markers->CreateMarker(20, 3, 25, 3, true, nullptr);
    // This hidden marker is the nearest at both columns asked for next, so either answer would be
    // wrong if it counted.
    markers->CreateMarker(14, 3, 15, 3, false, nullptr);
    // Column 15 is 5 from the first marker's end at 10 and 5 from the second's start at 20, and
    // the tie goes to the later one. At column 14 the distances are 4 and 6, so the first wins.
    EXPECT_EQ(markers->getHotMarker(doc->CreateMarkupPoint(15, 3)).get(), second.get());
    EXPECT_EQ(markers->getHotMarker(doc->CreateMarkupPoint(14, 3)).get(), first.get());
    EXPECT_EQ(markers->getHotMarker(doc->CreateMarkupPoint(7, 3)).get(), first.get());

    Ref<IxMarkupMarkers> lines = doc->CreateMarkupMarkers();
    const Ref<IxMarkupMarker> previous = lines->CreateMarker(1, 1, 3, 2, true, nullptr);
    const Ref<IxMarkupMarker> next = lines->CreateMarker(1, 8, 2, 8, true, nullptr);
    EXPECT_EQ(lines->getHotMarker(doc->CreateMarkupPoint(1, 5)).get(), next.get());
    EXPECT_EQ(lines->getHotMarker(doc->CreateMarkupPoint(1, 4)).get(), previous.get());
}

TEST(MarkupMarkers, FollowEdits) {
    Ref<TxMarkupDocument> doc = Doc(QStringLiteral("abcdefgh"));
    Ref<IxMarkupMarkers> markers = doc->CreateMarkupMarkers();
    const Ref<IxMarkupMarker> m = markers->CreateMarker(4, 1, 6, 1, true, nullptr);
    doc->setText(doc->CreateMarkupPoint(1, 1), doc->CreateMarkupPoint(1, 1), QStringLiteral("12"));
    EXPECT_EQ(CL(m->getMPMin()), CL(6, 1));
    EXPECT_EQ(CL(m->getMPMax()), CL(8, 1));
    // The removed stretch, columns 3 to 10, encloses the marker at 6 to 8. Both its points fall to
    // the start of the cut, and the marker lives on with no length.
    doc->setText(doc->CreateMarkupPoint(3, 1), doc->CreateMarkupPoint(10, 1), QString());
    EXPECT_EQ(CL(m->getMPMin()), CL(3, 1));
    EXPECT_EQ(CL(m->getMPMax()), CL(3, 1));
}
