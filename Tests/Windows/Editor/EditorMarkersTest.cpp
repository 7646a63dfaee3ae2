// The markers of errors on their own (placed at error locations as they
// are, errors of other documents at the start), then in the editor: going to
// a marker, the bookmark queries.
#include "EditorFixture.h"
#include "Text/MarkupDocument_xT.h"
#include "Windows/Editor/EditorMarkers_y.h"
#include "XML/XMLErrs_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

const QString cDoc = QStringLiteral("<a>\n  <b x='1'/>  \n\n   \t \n\t<c/>");

Ref<IyXMLErr> Err(const Ref<IyXMLLocation> &Location) {
    return CreateXMLErr(Location, QStringLiteral("reason"), QString(), QString(), TyXMLErrSeverity::errError);
}

std::array<int64_t, 4> Range(const Ref<IxMarkupMarker> &Marker) {
    return {Marker->getMPMin()->getC(), Marker->getMPMin()->getL(), Marker->getMPMax()->getC(),
            Marker->getMPMax()->getL()};
}

// The document alone, without an editor around it.
Ref<TxMarkupDocument> MarkedDocument() {
    const Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    EXPECT_TRUE(doc->LoadText__PARALLEL__(New<CyURL>(QStringLiteral("file:///tmp/doc.xml")), false, cDoc));
    return doc;
}

} // namespace

// The improvers settle an error's range (RangeXMLLocation); the markers only
// place it, clamped onto the text, and keep the error as it is.
TEST(EditorMarkersTest, LocationsArePlacedAsTheyAre) {
    const struct {
        int32_t Line, Linepos, Line2, Linepos2;
        std::array<int64_t, 4> Range;
    } rows[] = {
        {2, 3, 2, 7, {3, 2, 7, 2}},
        {1, 2, 2, 4, {2, 1, 4, 2}},
        {2, 3, 2, 3, {3, 2, 3, 2}},
        // A point, a line alone: a point on it.
        {5, 2, -1, -1, {2, 5, 2, 5}},
        {3, -1, -1, -1, {1, 3, 1, 3}},
        {2, 40, 2, 50, {15, 2, 15, 2}},
        // No line: a marker without a position.
        {-1, -1, -1, -1, {1, 1, 1, 1}},
    };
    int32_t changes = 0;
    TyEditorMarkers markers(MarkedDocument(), [&] { ++changes; });
    for (const auto &row : rows) {
        const Ref<IyXMLLocation> location = New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), row.Line,
                                                               row.Linepos, row.Line2, row.Linepos2);
        const Ref<IyXMLErr> err = Err(location);
        const Ref<IyGUID> guid = markers.CreateMarker(location, row.Line != 3, err);
        ASSERT_TRUE(guid);
        const Ref<IxMarkupMarker> marker = markers.getMarker(guid);
        ASSERT_TRUE(marker);
        EXPECT_EQ(Range(marker), row.Range) << row.Line << ":" << row.Linepos;
        EXPECT_EQ(marker->getVisible(), row.Line != 3);
        EXPECT_TRUE(marker->getXMLErr() == err);
        EXPECT_EQ(location->getLine(), row.Line);
        EXPECT_EQ(location->getLinepos(), row.Linepos);
        EXPECT_EQ(location->getLinepos2(), row.Linepos2);
    }
    markers.DestroyAllMarkers();
    EXPECT_EQ(markers.getMarkupMarkers()->getCount(), 0);
    EXPECT_EQ(changes, int32_t(std::size(rows)) + 1);
}

// The document's own check (ReplaceMarkers) owns its markers: a list that
// marks the same error is lent the marker rather than laying a second one
// over it, and taking back what it made leaves the check's marks; the next
// check replaces them as ever.
TEST(EditorMarkersTest, TheChecksOwnMarkersAreLentAndOutliveTheListsThatTookThem) {
    TyEditorMarkers markers(MarkedDocument(), nullptr);
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///tmp/doc.xml"));
    const Ref<IyXMLLocation> at = New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), 2, 3, 2, 7);
    const Ref<IyXMLErr> err = Err(at);
    markers.ReplaceMarkers(url, {New<CyXMLErrs>(std::vector<Ref<IyXMLErr>>{err})});
    const Ref<IxMarkupMarkers> all = markers.getMarkupMarkers();
    ASSERT_EQ(all->getCount(), 1);
    const Ref<IyGUID> own = all->getMarkersByIndex(1)->getGUID();

    const Ref<IyGUID> lent = markers.CreateMarker(at, true, err);
    EXPECT_EQ(lent->getGUID(), own->getGUID());
    const Ref<IyXMLLocation> elsewhere = New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), 5, 2, 5, 5);
    const Ref<IyGUID> made = markers.CreateMarker(elsewhere, true, Err(elsewhere));
    // A hidden marker at the same place is the list's own too.
    const Ref<IyGUID> hidden = markers.CreateMarker(at, false, err);
    EXPECT_NE(hidden->getGUID(), own->getGUID());
    EXPECT_EQ(all->getCount(), 3);

    for (const Ref<IyGUID> &guid : {lent, made, hidden})
        markers.DestroyMarker(guid);
    ASSERT_EQ(all->getCount(), 1);
    EXPECT_EQ(all->getMarkersByIndex(1)->getGUID()->getGUID(), own->getGUID());

    markers.ReplaceMarkers(url, {New<CyXMLErrs>(std::vector<Ref<IyXMLErr>>{Err(elsewhere)})});
    ASSERT_EQ(all->getCount(), 1);
    EXPECT_EQ(Range(all->getMarkersByIndex(1)), (std::array<int64_t, 4>{2, 5, 5, 5}));
    // What the check left is its own again.
    markers.DestroyMarker(all->getMarkersByIndex(1)->getGUID());
    EXPECT_EQ(all->getCount(), 1);
    markers.DestroyAllMarkers();
    EXPECT_EQ(all->getCount(), 0);
}

TEST(EditorMarkersTest, ErrorsOfOtherDocumentsGetMarkersWithoutPosition) {
    TyEditorMarkers alone(MarkedDocument(), nullptr);
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///tmp/doc.xml"));
    const Ref<IyXMLErr> own = Err(New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), 2, 3, 2, 13));
    const Ref<IyXMLErr> other = Err(New<CyXMLLocation>(QStringLiteral("file:///tmp/other.xml"), 2, 3, 2, 7));
    const Ref<IyXMLErr> odd = Err(New<CyXMLLocation>(QStringLiteral("::"), 5, 2, 5, 4));
    const std::vector<Ref<IyXMLErrs>> cluster{New<CyXMLErrs>(std::vector<Ref<IyXMLErr>>{own, other}),
                                              New<CyXMLErrs>(std::vector<Ref<IyXMLErr>>{odd})};
    alone.CreateMarkers(url, cluster);
    // In the editor, whose document has that URL, the same.
    TyEditorFixture fixture(cDoc);
    fixture.Editor->CreateMarkers(cluster);
    EXPECT_EQ(fixture.Editor->getMarkupMarkers().get(), fixture.Editor->getEditorMarkers().getMarkupMarkers().get());
    for (const Ref<IxMarkupMarkers> &markers : {alone.getMarkupMarkers(), fixture.Editor->getMarkupMarkers()}) {
        ASSERT_EQ(markers->getCount(), 3);
        for (int32_t i = 1; i <= 3; ++i) {
            const Ref<IxMarkupMarker> m = markers->getMarkersByIndex(i);
            EXPECT_TRUE(m->getVisible());
            if (m->getXMLErr() == own)
                EXPECT_EQ(Range(m), (std::array<int64_t, 4>{3, 2, 13, 2}));
            else
                EXPECT_EQ(Range(m), (std::array<int64_t, 4>{1, 1, 1, 1}));
        }
    }
    // Without a URL every error is another document's.
    TyEditorMarkers untitled(MarkedDocument(), nullptr);
    untitled.CreateMarkers(nullptr, cluster);
    for (int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(Range(untitled.getMarkupMarkers()->getMarkersByIndex(i)), (std::array<int64_t, 4>{1, 1, 1, 1}));
}

namespace {

// An error of the document at line L, columns C1 to C2.
Ref<IyXMLErr> ErrAt(int32_t L, int32_t C1, int32_t C2, const char *Reason,
                    TyXMLErrSeverity Severity = TyXMLErrSeverity::errError) {
    return CreateXMLErr(New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), L, C1, L, C2),
                        QString::fromUtf8(Reason), QString(), QString(), Severity);
}

// "line:column-line:column reason severity" of each marker, in order.
QStringList Described(const Ref<IxMarkupMarkers> &Markers) {
    QStringList all;
    for (int32_t i = 1; i <= Markers->getCount(); ++i) {
        const Ref<IxMarkupMarker> m = Markers->getMarkersByIndex(i);
        all << QStringLiteral("%1:%2-%3:%4 %5 %6")
                   .arg(m->getMPMin()->getL())
                   .arg(m->getMPMin()->getC())
                   .arg(m->getMPMax()->getL())
                   .arg(m->getMPMax()->getC())
                   .arg(m->getXMLErr()->getReason())
                   .arg(int(m->getXMLErr()->getSeverity()));
    }
    return all;
}

} // namespace

// A check's result replaces the markers: those it has again keep their
// GUIDs and take its errors, and only the lines of the markers made or gone
// are reported (none for an equal result). The markers are then those that
// destroying all and making the result's would give.
TEST(EditorMarkersTest, AReplacementKeepsTheMarkersItHasAgainAndReportsOnlyTheOthersLines) {
    using E = TyXMLErrSeverity;
    using Lines = std::vector<std::pair<int64_t, int64_t>>;
    const struct {
        const char *What;
        std::vector<std::tuple<int32_t, int32_t, int32_t, const char *, E>> Before, After;
        size_t Kept;
        Lines Reported;
    } cases[] = {
        {"the same result",
         {{2, 3, 7, "a", E::errError}, {5, 2, 4, "b", E::errWarning}},
         {{2, 3, 7, "a", E::errError}, {5, 2, 4, "b", E::errWarning}},
         2,
         {}},
        {"another reason",
         {{2, 3, 7, "a", E::errError}, {5, 2, 4, "b", E::errError}},
         {{2, 3, 7, "a", E::errError}, {5, 2, 4, "c", E::errError}},
         1,
         {{5, 5}, {5, 5}}},
        {"another severity", {{2, 3, 7, "a", E::errError}}, {{2, 3, 7, "a", E::errWarning}}, 0, {{2, 2}, {2, 2}}},
        {"another stretch", {{2, 3, 7, "a", E::errError}}, {{2, 3, 8, "a", E::errError}}, 0, {{2, 2}, {2, 2}}},
        {"one gone, one new",
         {{2, 3, 7, "a", E::errError}, {5, 2, 4, "b", E::errError}},
         {{1, 2, 3, "n", E::errError}, {2, 3, 7, "a", E::errError}},
         1,
         {{5, 5}, {1, 1}}},
        {"all gone", {{2, 3, 7, "a", E::errError}, {5, 2, 4, "b", E::errError}}, {}, 0, {{2, 2}, {5, 5}}},
        {"from none", {}, {{5, 2, 4, "b", E::errError}}, 0, {{5, 5}}},
        // Two equal errors where one was: one stays, the second is made.
        {"an equal error twice",
         {{2, 3, 7, "a", E::errError}},
         {{2, 3, 7, "a", E::errError}, {2, 3, 7, "a", E::errError}},
         1,
         {{2, 2}}},
    };
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///tmp/doc.xml"));
    const auto cluster = [](const auto &Errors) {
        std::vector<Ref<IyXMLErr>> errs;
        for (const auto &[l, c1, c2, reason, severity] : Errors)
            errs.push_back(ErrAt(l, c1, c2, reason, severity));
        return std::vector<Ref<IyXMLErrs>>{New<CyXMLErrs>(errs)};
    };
    for (const auto &c : cases) {
        int32_t changes = 0;
        Lines reported;
        TyEditorMarkers markers(
            MarkedDocument(), [&] { ++changes; }, [&](Int64 L1, Int64 L2) { reported.emplace_back(L1, L2); });
        markers.CreateMarkers(url, cluster(c.Before));
        std::vector<TyGUID> before;
        for (int32_t i = 1; i <= markers.getMarkupMarkers()->getCount(); ++i)
            before.push_back(markers.getMarkupMarkers()->getMarkersByIndex(i)->getGUID()->getGUID());
        changes = 0;
        const std::vector<Ref<IyXMLErrs>> after = cluster(c.After);
        markers.ReplaceMarkers(url, after);
        EXPECT_EQ(reported, c.Reported) << c.What;
        EXPECT_EQ(changes, 0) << c.What;
        size_t kept = 0;
        for (int32_t i = 1; i <= markers.getMarkupMarkers()->getCount(); ++i) {
            const Ref<IxMarkupMarker> m = markers.getMarkupMarkers()->getMarkersByIndex(i);
            kept += std::count(before.begin(), before.end(), m->getGUID()->getGUID());
            // Every marker holds an error of the new result.
            bool fromAfter = false;
            for (int32_t e = 0; e < after[0]->getCount(); ++e)
                fromAfter = fromAfter || m->getXMLErr().get() == Ref<IyMarkupError>(after[0]->getXMLErr(e)).get();
            EXPECT_TRUE(fromAfter) << c.What << ": marker " << i;
        }
        EXPECT_EQ(kept, c.Kept) << c.What;
        TyEditorMarkers fresh(MarkedDocument(), nullptr);
        fresh.CreateMarkers(url, after);
        EXPECT_EQ(Described(markers.getMarkupMarkers()), Described(fresh.getMarkupMarkers())) << c.What;
    }
}

// Markers follow the edits; a result that finds the same errors where the
// markers now are keeps them all.
TEST(EditorMarkersTest, AReplacementAfterAnEditFindsTheMarkersWhereTheEditMovedThem) {
    TyEditorFixture fixture(cDoc);
    TxEditor *editor = fixture.Editor.get();
    const QString url = editor->getURL()->getToStr();
    const auto result = [&](int32_t L) {
        return std::vector<Ref<IyXMLErrs>>{New<CyXMLErrs>(
            std::vector<Ref<IyXMLErr>>{CreateXMLErr(New<CyXMLLocation>(url, L, 3, L, 7), QStringLiteral("a"), QString(),
                                                    QString(), TyXMLErrSeverity::errError)})};
    };
    editor->ReplaceMarkers(result(2));
    const TyGUID guid = editor->getMarkupMarkers()->getMarkersByIndex(1)->getGUID()->getGUID();
    editor->getMarkupDocument()->setText(editor->CreateMarkupPoint(1, 1), editor->CreateMarkupPoint(1, 1),
                                         QStringLiteral("\n"));
    editor->ReplaceMarkers(result(3));
    ASSERT_EQ(editor->getMarkupMarkers()->getCount(), 1);
    EXPECT_EQ(editor->getMarkupMarkers()->getMarkersByIndex(1)->getGUID()->getGUID(), guid);
}

// A marker is where making it now would put it only while an edit has not
// moved or stretched it and it shows the same error the same way.
TEST(EditorMarkersTest, AMarkerIsAtAPlaceWhileItShowsWhatMakingItThereWould) {
    TyEditorFixture fixture(cDoc);
    TxEditor *editor = fixture.Editor.get();
    const QString url = editor->getURL()->getToStr();
    const auto at = [&](int32_t L1, int32_t C1, int32_t L2, int32_t C2) {
        return Ref<IyXMLLocation>(New<CyXMLLocation>(url, L1, C1, L2, C2));
    };
    const Ref<IyXMLErr> err = Err(at(2, 3, 2, 7));
    Ref<IyGUID> guid;
    editor->CreateMarker(err->getLocation(), true, err, guid);
    TyEditorMarkers &markers = editor->getEditorMarkers();
    const auto other = [](TyXMLErrSeverity Severity, const char *Reason) {
        return CreateXMLErr(nullptr, QLatin1String(Reason), QString(), QString(), Severity);
    };
    const struct {
        const char *What;
        Ref<IyXMLLocation> Location;
        bool Visible;
        Ref<IyXMLErr> XMLErr;
        bool Is;
    } cases[] = {
        {"the same", at(2, 3, 2, 7), true, err, true},
        {"a point beside it", at(2, 3, -1, -1), true, err, false},
        {"a wider stretch", at(2, 3, 2, 8), true, err, false},
        {"hidden", at(2, 3, 2, 7), false, err, false},
        {"another reason", at(2, 3, 2, 7), true, other(TyXMLErrSeverity::errError, "other"), false},
        {"another severity", at(2, 3, 2, 7), true, other(TyXMLErrSeverity::errWarning, "reason"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(markers.MarkerIsAt(guid, c.Location, c.Visible, c.XMLErr), c.Is) << c.What;
    EXPECT_FALSE(markers.MarkerIsAt(New<CyGUID>(), err->getLocation(), true, err));
    EXPECT_FALSE(markers.MarkerIsAt(nullptr, err->getLocation(), true, err));

    // A line above moves it down; a letter inside stretches it.
    editor->getMarkupDocument()->setText(editor->CreateMarkupPoint(1, 1), editor->CreateMarkupPoint(1, 1),
                                         QStringLiteral("\n"));
    EXPECT_FALSE(markers.MarkerIsAt(guid, at(2, 3, 2, 7), true, err));
    EXPECT_TRUE(markers.MarkerIsAt(guid, at(3, 3, 3, 7), true, err));
    editor->getMarkupDocument()->setText(editor->CreateMarkupPoint(4, 3), editor->CreateMarkupPoint(4, 3),
                                         QStringLiteral("y"));
    EXPECT_FALSE(markers.MarkerIsAt(guid, at(3, 3, 3, 7), true, err));
    EXPECT_TRUE(markers.MarkerIsAt(guid, at(3, 3, 3, 8), true, err));
}

TEST(EditorMarkersTest, GoToMarkerSelectsItsRangeOrTheDocumentStart) {
    TyEditorFixture fixture(cDoc);
    TxEditor *editor = fixture.Editor.get();
    Ref<IyGUID> guid;
    editor->CreateMarker(New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), 2, 3, 2, 7), true, nullptr, guid);
    fixture.Select(2, 5, 2, 5);
    editor->GoToMarker(guid, true, false);
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{3, 2, 7, 2}));
    // The marker follows edits before it.
    editor->getMarkupDocument()->setText(editor->CreateMarkupPoint(1, 2), editor->CreateMarkupPoint(1, 2),
                                         QStringLiteral("xy"));
    editor->GoToMarker(guid, true, false);
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{5, 2, 9, 2}));
    editor->GoToMarker(New<CyGUID>(), true, false);
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{1, 1, 1, 1}));
}

// A jump to a marker leaves the view alone when the marker is in view (a
// short document keeps its first lines shown), and otherwise scrolls only
// as far as shows it with two rows of context.
TEST(EditorMarkersTest, GoToMarkerScrollsOnlyWhenTheMarkerIsOutOfView) {
    QStringList lines;
    for (int32_t i = 1; i <= 200; ++i)
        lines << QStringLiteral("<l%1/>").arg(i);
    const struct {
        const char *What;
        int32_t Lines, Top, Marker, FirstAfter, LastAfter;
    } cases[] = {
        // FirstAfter 0: the last row shown is checked instead.
        {"a short document, the whole shown", 5, 1, 4, 1, 0},
        {"a long one, the marker in view", 200, 10, 20, 10, 0},
        {"a long one, the marker on the first row shown", 200, 10, 10, 10, 0},
        {"a long one, the marker above the view", 200, 100, 50, 48, 0},
        {"a long one, the marker below the view", 200, 1, 150, 0, 152},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TyEditorFixture fixture(lines.mid(0, c.Lines).join(u'\n'));
        TxEditor *editor = fixture.Editor.get();
        ASSERT_LT(editor->getLastFullyVisibleLineRow()->getLine()->getLine(), 100) << "the view holds fewer lines";
        editor->setFirstFullyVisibleLineRow(MakeLineRow(c.Top, 0));
        Ref<IyGUID> guid;
        editor->CreateMarker(New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), c.Marker, 2, c.Marker, 4), true,
                             nullptr, guid);
        editor->GoToMarker(guid, true, false);
        EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{2, c.Marker, 4, c.Marker}));
        if (c.FirstAfter) {
            EXPECT_EQ(editor->getFirstFullyVisibleLineRow()->getLine()->getLine(), c.FirstAfter);
        }
        if (c.LastAfter) {
            EXPECT_EQ(editor->getLastFullyVisibleLineRow()->getLine()->getLine(), c.LastAfter);
        }
    }
}

TEST(EditorMarkersTest, BookmarkQueries) {
    TyEditorFixture fixture(cDoc);
    TxEditor *editor = fixture.Editor.get();
    EXPECT_FALSE(editor->getCanClearAllBookmarks());
    EXPECT_TRUE(editor->getCanCreateBookmark(3));
    EXPECT_FALSE(editor->getCanGoToBookmark(3));
    fixture.Select(1, 2, 1, 2);
    editor->getMarkupSelection()->CreateBookmark(3);
    EXPECT_TRUE(editor->getCanClearAllBookmarks());
    EXPECT_TRUE(editor->getCanGoToBookmark(3));
    EXPECT_FALSE(editor->getCanGoToBookmark(4));

    TyEditorFixture binary{QString()};
    ASSERT_TRUE(binary.Editor->LoadBinary(PlaceholderFileURL(), QStringLiteral("00 01")));
    for (int32_t n : {0, 1, 9})
        EXPECT_FALSE(binary.Editor->getCanCreateBookmark(n));
}
