// The colours page's previewer: the editor sample gets one marker of each
// severity and a fixed selection that snaps back after a click; other
// samples only show their text.
#include "IO/MemoryStreams_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Previewer_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/XMLErrs_y.h"

#include <gtest/gtest.h>

namespace {

Ref<IyBufferedInputStream> Sample() {
    QByteArray text;
    for (int i = 1; i <= 10; ++i)
        text += "  <line n=\"" + QByteArray::number(i) + "\">text</line>\n";
    return New<CyAnsiStringBufferedInputStream>(text);
}

std::array<int32_t, 4> Selection(TxEditor *E) {
    return {E->getLinepos1(), E->getLine1(), E->getLinepos2(), E->getLine2()};
}

} // namespace

TEST(PreviewerTest, EditorSampleKeepsThreeMarkersAndSnapsTheSelectionBack) {
    InstallFiletypeTextHooks();
    TyPreviewer previewer;
    previewer.resize(400, 300);
    TxEditor *editor = previewer.getEditor();
    EXPECT_TRUE(editor->getIsReadOnly());
    EXPECT_TRUE(editor->getAlwaysUseFocusedSelectionColor());
    previewer.Preview(New<CyURL>(QStringLiteral("file:///tmp/COLORS.Editor")), true, Sample(), true);
    EXPECT_TRUE(editor->getIsReadOnly());

    const auto check = [&] {
        const Ref<IxMarkupMarkers> markers = editor->getMarkupMarkers();
        ASSERT_EQ(markers->getCount(), 3);
        const TyXMLErrSeverity severities[] = {TyXMLErrSeverity::errError, TyXMLErrSeverity::errInfo,
                                               TyXMLErrSeverity::errWarning};
        for (int32_t i = 1; i <= 3; ++i) {
            const Ref<IxMarkupMarker> m = markers->getMarkersByIndex(i);
            EXPECT_EQ(m->getMPMin()->getL(), i + 1);
            EXPECT_EQ(m->getMPMin()->getC(), 3); // the leading blanks are left out
            EXPECT_TRUE(m->getVisible());
            EXPECT_EQ(m->getXMLErr()->getSeverity(), severities[i - 1]);
        }
        EXPECT_EQ(Selection(editor), (std::array<int32_t, 4>{3, 6, 10, 8}));
    };
    check();
    // A click into the sample: the selection moves, the previewer puts it
    // back, and the markers are replaced rather than added to.
    editor->ExecMoveSelectionTo(4, 2, 4, 2);
    check();
    editor->ExecMoveSelectionTo(1, 9, 5, 9);
    check();
}

TEST(PreviewerTest, OtherSamplesShowOnlyTheirText) {
    InstallFiletypeTextHooks();
    TyPreviewer previewer;
    TxEditor *editor = previewer.getEditor();
    previewer.Preview(New<CyURL>(QStringLiteral("file:///tmp/COLORS.XML")), true, Sample(), false);
    EXPECT_EQ(editor->getMarkupMarkers()->getCount(), 0);
    EXPECT_EQ(Selection(editor), (std::array<int32_t, 4>{1, 1, 1, 1}));
    EXPECT_TRUE(editor->getFullText().startsWith(QStringLiteral("  <line n=\"1\">")));
}
