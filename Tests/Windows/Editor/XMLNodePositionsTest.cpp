// The extent of the node at a position, node positions and their way back to
// a location, and the editor's selection by location and node position.
#include "EditorFixture.h"
#include "Windows/Editor/XMLFront12_y.h"
#include "Windows/Editor/XMLNodePositions_y.h"

#include <gtest/gtest.h>

namespace {

QString StrOf(const Ref<IyXMLFrontPosition11> &P) { return P ? P->getToStr() : QStringLiteral("none"); }
QString StrOf(const Ref<IyXMLMoodyPint> &P) { return P ? P->getToStr() : QStringLiteral("none"); }
QString StrOf(const Ref<IyXMLMoodyLocation> &L) {
    return L ? QStringLiteral("%1:%2").arg(L->getLine()).arg(L->getLinepos()) : QStringLiteral("none");
}

TEST(XMLFront12, ExtentAndKindOfTheNodeAtAPosition) {
    // 1: <r>
    // 2: <a x="1">t<!--c--></a>
    // 3: text<b/>
    // 4: </r>
    TyEditorFixture fixture(QStringLiteral("<r>\n<a x=\"1\">t<!--c--></a>\ntext<b/>\n</r>"));
    const Ref<IyXMLFront12> front = New<CyXMLFront12>(fixture.Editor->getTextItems());
    const struct {
        int32_t Line, Linepos;
        TxXMLType Type_;
        const char *Head, *Tail, *ExtraHead, *HeadExtra, *ExtraTail;
    } rows[] = {
        {2, 2, TxXMLType::xmlTypeELEMENT, "2:1", "2:10", "2:1", "2:10", "2:23"}, // in the name of a
        {2, 13, TxXMLType::xmlTypeCOMMENT, "2:11", "2:19", "2:11", "none", "2:19"},
        {2, 10, TxXMLType::xmlTypeTEXT, "2:10", "2:11", "2:10", "none", "2:11"},
        // A run that starts a line begins, for its head, at the end of the line before.
        {3, 2, TxXMLType::xmlTypeTEXT, "2:23", "3:5", "2:23", "none", "3:5"},
        // At the end of a line whose successor starts between nodes: the line break.
        {1, 4, TxXMLType::xmlTypeTEXT, "1:4", "1:4", "1:4", "none", "1:4"},
    };
    for (const auto &row : rows) {
        const Ref<IyXMLFrontPosition11> p = New<CyXMLFrontPosition11>(row.Line, row.Linepos);
        Ref<IyXMLFrontPosition11> head, tail, headExtra;
        TxXMLType type = TxXMLType::xmlTypeINVALID;
        front->GetHeadInfo(p, head, tail, type);
        EXPECT_EQ(type, row.Type_) << row.Line << ":" << row.Linepos;
        EXPECT_EQ(StrOf(head) + u' ' + StrOf(tail), QString::fromUtf8(row.Head) + u' ' + QString::fromUtf8(row.Tail))
            << row.Line << ":" << row.Linepos;
        head = tail = nullptr;
        front->GetHeadInfoExtra(p, head, headExtra, tail, type);
        EXPECT_EQ(StrOf(head) + u' ' + StrOf(headExtra) + u' ' + StrOf(tail),
                  QString::fromUtf8(row.ExtraHead) + u' ' + QString::fromUtf8(row.HeadExtra) + u' ' +
                      QString::fromUtf8(row.ExtraTail))
            << row.Line << ":" << row.Linepos;
    }
    // Past the root nothing is there: the answer leaves Head and Tail alone.
    Ref<IyXMLFrontPosition11> head = New<CyXMLFrontPosition11>(9, 9), tail;
    TxXMLType type = TxXMLType::xmlTypeTEXT;
    front->GetHeadInfo(New<CyXMLFrontPosition11>(4, 5), head, tail, type);
    EXPECT_EQ(type, TxXMLType::xmlTypeINVALID);
    EXPECT_EQ(StrOf(head), QStringLiteral("9:9"));
}

TEST(XMLNodePositions, RunsOfTextNamedByAnchorAndCount) {
    const struct {
        const char *Text;
        int32_t X; // linepos of the run x
        const char *Pint;
    } rows[] = {
        {"<a>x</a>", 4, "1:4:0"},           {"<a><b/>x</a>", 8, "1:8:1"},          {"<a><b></b>x</a>", 11, "1:7:1"},
        {"<a><!--c-->x</a>", 12, "1:12:1"}, {"<a><b></b><c/>x</a>", 15, "1:15:1"}, // the nearest anchor counts
    };
    for (const auto &row : rows) {
        TyEditorFixture fixture(QString::fromUtf8(row.Text));
        const Ref<IxTextItems> items = fixture.Editor->getTextItems();
        Ref<IyXMLMoodyPint> pint;
        XMLMoodyLocationToXMLMoodyPint(items, New<CyXMLMoodyLocation>(1, row.X), pint);
        EXPECT_EQ(StrOf(pint), QString::fromUtf8(row.Pint)) << row.Text;
        Ref<IyXMLMoodyLocation> back;
        XMLMoodyPintToXMLMoodyLocation(items, pint, back);
        EXPECT_EQ(StrOf(back), QStringLiteral("1:%1").arg(row.X)) << row.Text;
    }
}

TEST(XMLNodePositions, MarkupNamedByTheEndOfItsOpeningAndNothingByLineZero) {
    // 1: <r>
    // 2: <a k="v"><!--c--><?p d?>
    // 3: y</a></r>
    TyEditorFixture fixture(QStringLiteral("<r>\n<a k=\"v\"><!--c--><?p d?>\ny</a></r>"));
    const Ref<IxTextItems> items = fixture.Editor->getTextItems();
    const struct {
        int32_t Line, Linepos;
        const char *Pint, *Back;
    } rows[] = {
        {2, 3, "2:10:-1", "2:1"},   // the element: one past its start tag
        {2, 12, "2:18:-1", "2:10"}, // the comment
        {2, 20, "2:25:-1", "2:18"}, // the instruction
        {3, 1, "2:25:1", "2:25"},   // the run y starts line 3: back at the end of line 2
    };
    for (const auto &row : rows) {
        Ref<IyXMLMoodyPint> pint;
        XMLMoodyLocationToXMLMoodyPint(items, New<CyXMLMoodyLocation>(row.Line, row.Linepos), pint);
        EXPECT_EQ(StrOf(pint), QString::fromUtf8(row.Pint)) << row.Line << ":" << row.Linepos;
        Ref<IyXMLMoodyLocation> back;
        XMLMoodyPintToXMLMoodyLocation(items, pint, back);
        EXPECT_EQ(StrOf(back), QString::fromUtf8(row.Back)) << row.Line << ":" << row.Linepos;
    }
    Ref<IyXMLMoodyLocation> none = New<CyXMLMoodyLocation>(1, 1);
    XMLMoodyPintToXMLMoodyLocation(items, New<CyXMLMoodyPint>(0, 3, -1), none);
    EXPECT_FALSE(none);
    Ref<IyXMLMoodyPint> noPint = New<CyXMLMoodyPint>(1, 1, 1);
    XMLMoodyLocationToXMLMoodyPint(items, nullptr, noPint);
    EXPECT_FALSE(noPint);
}

TEST(XMLNodePositions, TheEditorSelectsTheNodeOfItsOwnNodePosition) {
    // 1: <r>
    // 2: <a k="v">text<!--c--></a>
    // 3: </r>
    TyEditorFixture fixture(QStringLiteral("<r>\n<a k=\"v\">text<!--c--></a>\n</r>"));
    TxEditor *e = fixture.Editor.get();
    const struct {
        int32_t Linepos;
        std::array<int32_t, 4> Selection; // caret at the head, the other end at the tail
    } rows[] = {
        {3, {1, 2, 26, 2}},   // the element, from "<" to the end of its end tag
        {12, {10, 2, 14, 2}}, // the text run
        {16, {14, 2, 22, 2}}, // the comment
    };
    for (const auto &row : rows) {
        fixture.Select(row.Linepos, 2, row.Linepos, 2);
        const Ref<IyXMLMoodyPint> pint = e->getXMLMoodyPint();
        ASSERT_TRUE(pint) << row.Linepos;
        fixture.Select(1, 1, 1, 1);
        EXPECT_TRUE(e->SelectByXMLMoodyPint(pint));
        EXPECT_EQ(fixture.Selection(), row.Selection) << row.Linepos;
    }
    // An instruction, from "<?" to one past "?>".
    TyEditorFixture instruction(QStringLiteral("<r><?p d?></r>"));
    instruction.Select(6, 1, 6, 1);
    const Ref<IyXMLMoodyPint> pint = instruction.Editor->getXMLMoodyPint();
    instruction.Select(1, 1, 1, 1);
    EXPECT_TRUE(instruction.Editor->SelectByXMLMoodyPint(pint));
    EXPECT_EQ(instruction.Selection(), (std::array<int32_t, 4>{4, 1, 11, 1}));
    // Without a node position the selection collapses onto the caret.
    fixture.Select(2, 2, 5, 2);
    const int32_t caret = e->getLinepos1();
    EXPECT_TRUE(e->SelectByXMLMoodyPint(nullptr));
    EXPECT_EQ(fixture.Selection(), (std::array<int32_t, 4>{caret, 2, caret, 2}));
    // The location without text of a run is its element's head.
    fixture.Select(12, 2, 12, 2);
    const Ref<IyXMLMoodyLocationNoText> noText = e->getXMLMoodyLocationNoText();
    ASSERT_TRUE(noText);
    EXPECT_EQ(std::tuple(noText->getLine(), noText->getLinepos()), std::tuple(2, 1));
}

} // namespace
