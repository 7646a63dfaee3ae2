// The markers of errors on their own (placed at error locations as they
// are, errors of other documents at the start), then in the editor: going to
// a marker, the bookmark queries.
#include "EditorFixture.h"
#include "Text/MarkupDocument_xT.h"
#include "Windows/Editor/EditorMarkers_y.h"
#include "XML/XMLErrs_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <gtest/gtest.h>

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
