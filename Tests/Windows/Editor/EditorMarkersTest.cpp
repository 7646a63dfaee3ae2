// Markers from error locations, with the fallbacks for locations without a
// usable range; going to a marker; the bookmark queries.
#include "EditorFixture.h"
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

} // namespace

TEST(EditorMarkersTest, LocationsBecomeRangesOrWholeTrimmedLines) {
    const struct {
        int32_t Line, Linepos, Line2, Linepos2;
        std::array<int64_t, 4> Range;
    } rows[] = {
        {2, 3, 2, 7, {3, 2, 7, 2}},
        {1, 2, 2, 4, {2, 1, 4, 2}},
        // Only a line: the line without its leading and trailing blanks.
        {5, -1, -1, -1, {2, 5, 6, 5}},
        {2, -1, -1, -1, {3, 2, 13, 2}},
        // An empty range is widened the same way.
        {2, 3, 2, 3, {3, 2, 13, 2}},
        {3, -1, -1, -1, {1, 3, 1, 3}},
        {4, 1, 4, 1, {1, 4, 6, 4}},
        // No line either: a marker without a position.
        {-1, -1, -1, -1, {1, 1, 1, 1}},
    };
    TyEditorFixture fixture(cDoc);
    TxEditor *editor = fixture.Editor.get();
    for (const auto &row : rows) {
        const Ref<IyXMLLocation> location = New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), row.Line,
                                                               row.Linepos, row.Line2, row.Linepos2);
        const Ref<IyXMLErr> err = Err(location);
        Ref<IyGUID> guid;
        editor->CreateMarker(location, row.Line != 3, err, guid);
        ASSERT_TRUE(guid);
        const Ref<IxMarkupMarker> marker = editor->getMarkupMarkers()->getMarkers(guid);
        ASSERT_TRUE(marker);
        EXPECT_EQ(Range(marker), row.Range) << row.Line << ":" << row.Linepos;
        EXPECT_EQ(marker->getVisible(), row.Line != 3);
        EXPECT_TRUE(marker->getXMLErr() == err);
    }
    editor->DestroyAllMarkers();
    EXPECT_EQ(editor->getMarkupMarkers()->getCount(), 0);
}

TEST(EditorMarkersTest, ErrorsOfOtherDocumentsGetMarkersWithoutPosition) {
    TyEditorFixture fixture(cDoc);
    TxEditor *editor = fixture.Editor.get();
    const Ref<IyXMLErr> own = Err(New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), 2, -1, -1, -1));
    const Ref<IyXMLErr> other = Err(New<CyXMLLocation>(QStringLiteral("file:///tmp/other.xml"), 2, 3, 2, 7));
    const Ref<IyXMLErr> odd = Err(New<CyXMLLocation>(QStringLiteral("::"), 5, 2, 5, 4));
    editor->CreateMarkers(
        {New<CyXMLErrs>(std::vector<Ref<IyXMLErr>>{own, other}), New<CyXMLErrs>(std::vector<Ref<IyXMLErr>>{odd})});
    const Ref<IxMarkupMarkers> markers = editor->getMarkupMarkers();
    ASSERT_EQ(markers->getCount(), 3);
    for (int32_t i = 1; i <= 3; ++i) {
        const Ref<IxMarkupMarker> m = markers->getMarkersByIndex(i);
        EXPECT_TRUE(m->getVisible());
        if (m->getXMLErr() == Ref<IyObject>(own))
            EXPECT_EQ(Range(m), (std::array<int64_t, 4>{3, 2, 13, 2}));
        else
            EXPECT_EQ(Range(m), (std::array<int64_t, 4>{1, 1, 1, 1}));
    }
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

namespace {
// Where a processor reports a node: after the element's start tag, and the
// attribute the report is about (empty: the element).
class TySaxonLocation : public CyObject, public virtual IyXMLSaxonLocation {
public:
    TySaxonLocation(int32_t Line, int32_t Linepos, const QString &AttributeName)
        : _Line(Line), _Linepos(Linepos), _AttributeName(AttributeName) {}
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    QString getAttributeName() override { return _AttributeName; }

private:
    int32_t _Line, _Linepos;
    QString _AttributeName;
};
} // namespace

TEST(EditorMarkersTest, ReportsAfterAStartTagMarkTheAttributeValueOrTheElementName) {
    TyEditorFixture fixture(QStringLiteral("<r>\n  <e a=\"val\" b='x'>t</e>\n</r>"));
    TxEditor *editor = fixture.Editor.get();
    const struct {
        const char16_t *Attribute;
        std::array<int64_t, 4> Range;
    } rows[] = {{u"a", {9, 2, 12, 2}}, {u"b", {17, 2, 18, 2}}, {u"zz", {4, 2, 5, 2}}, {u"", {4, 2, 5, 2}}};
    for (const auto &row : rows) {
        const Ref<IyXMLLocation> location = New<CyXMLLocation>(
            QStringLiteral("file:///tmp/doc.xml"), -1, -1, -1, -1,
            New<CyXMLAddress>(New<TySaxonLocation>(2, 20, QString::fromUtf16(row.Attribute))), QString());
        Ref<IyGUID> guid;
        editor->CreateMarker(location, true, nullptr, guid);
        EXPECT_EQ(Range(editor->getMarkupMarkers()->getMarkers(guid)), row.Range)
            << QString::fromUtf16(row.Attribute).toStdString();
        // The location now holds the range, without the address.
        EXPECT_EQ(location->getLine(), 2);
        EXPECT_FALSE(location->getXMLAddressWithText());
    }
    // Outside any element: a marker without a position.
    const Ref<IyXMLLocation> outside = New<CyXMLLocation>(QStringLiteral("file:///tmp/doc.xml"), -1, -1, -1, -1,
                                                          New<CyXMLAddress>(New<TySaxonLocation>(5, 1, QString())),
                                                          QString());
    Ref<IyGUID> guid;
    editor->CreateMarker(outside, true, nullptr, guid);
    EXPECT_EQ(Range(editor->getMarkupMarkers()->getMarkers(guid)), (std::array<int64_t, 4>{1, 1, 1, 1}));
}
