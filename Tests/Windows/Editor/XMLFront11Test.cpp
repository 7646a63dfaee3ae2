// Heads and tails of the node at a position, as position objects.
#include "EditorFixture.h"
#include "Windows/Editor/XMLFront11_y.h"

#include <gtest/gtest.h>

namespace {

// A null position means there is no such node and reads "none", so a missing answer compares like
// any other.
QString Str(const Ref<IyXMLFrontPosition11> &P) { return P ? P->getToStr() : QStringLiteral("none"); }

TEST(XMLFront11, HeadsAndTailsOfTheNodeAtAPosition) {
    // 1: <r>
    // 2:   <a>t<![CDATA[c]]>&e;<!--k--></a>
    // 3: </r>
    TyEditorFixture fixture(QStringLiteral("<r>\n  <a>t<![CDATA[c]]>&e;<!--k--></a>\n</r>"));
    const Ref<IyXMLFront11> front = New<CyXMLFront11>(fixture.Editor->getTextItems());
    const auto at = [](int32_t Line, int32_t Linepos) { return New<CyXMLFrontPosition11>(Line, Linepos); };
    // Tails are one past the node's last character: the CDATA section fills columns 7 to 19 and
    // ends at 2:20. HeadNoText climbs from text, CDATA and references to the enclosing element,
    // here 2:3, but a comment keeps its own head, 2:23. From within a start tag the node is the
    // whole element, so its tail, 2:35, lies behind the end tag.
    const struct {
        int32_t Linepos;
        const char *Head, *HeadNoText, *Tail, *ParentHead;
    } rows[] = {
        {6, "2:6", "2:3", "2:7", "2:3"},     // on the text t
        {10, "2:7", "2:3", "2:20", "2:3"},   // in the CDATA section
        {21, "2:20", "2:3", "2:23", "2:3"},  // in the reference
        {25, "2:23", "2:23", "2:31", "2:3"}, // in the comment
        {4, "2:3", "2:3", "2:35", "1:1"},    // in the start tag of a
    };
    for (const auto &row : rows) {
        EXPECT_EQ(Str(front->GetHeadOfNode(at(2, row.Linepos))), QString::fromUtf8(row.Head)) << row.Linepos;
        EXPECT_EQ(Str(front->GetHeadOfNodeNoText(at(2, row.Linepos))), QString::fromUtf8(row.HeadNoText))
            << row.Linepos;
        EXPECT_EQ(Str(front->GetTailOfNode(at(2, row.Linepos))), QString::fromUtf8(row.Tail)) << row.Linepos;
        EXPECT_EQ(Str(front->GetHeadOfParentElement(at(2, row.Linepos))), QString::fromUtf8(row.ParentHead))
            << row.Linepos;
    }
    EXPECT_EQ(Str(front->GetTailOfParentElement(at(2, 4))), QStringLiteral("3:5"));
    EXPECT_TRUE(front->IsHeadOfNode(at(2, 3)));
    EXPECT_TRUE(front->IsTailOfNode(at(2, 35)));
    // The root element has no parent, so the answer is null.
    EXPECT_EQ(Str(front->GetHeadOfParentElement(at(1, 2))), QStringLiteral("none"));
}

TEST(XMLFront11, PositionsCompareByLineThenLinepos) {
    const Ref<IyXMLFrontPosition11> p = New<CyXMLFrontPosition11>(2, 5);
    EXPECT_LT(p->CompareToObject(New<CyXMLFrontPosition11>(2, 9)), 0);
    EXPECT_GT(p->CompareToObject(New<CyXMLFrontPosition11>(1, 90)), 0);
    EXPECT_EQ(p->CompareToObject(New<CyXMLFrontPosition11>(2, 5)), 0);
}

} // namespace
