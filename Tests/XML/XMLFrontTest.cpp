// Questions about the XML around a position, answered line by line from the
// saved tokenizer states and nesting deltas of the line records.
#include "XML/XMLFront_y.h"

#include "XMLFrontLines.h"

#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Line records as the editor keeps them: text, start state and deltas.

Ref<IyXMLFront> Front() { return New<CyXMLFront>(New<TxXMLParser>()); }

// The path as "name@line:char" items, outermost first.
QString PathText(const TyXMLFrontEntries &Path) {
    QStringList parts;
    for (int32_t k = 0; k < Path.getCount(); ++k)
        parts << QStringLiteral("%1@%2:%3")
                     .arg(Path.NodeNames->getValues(k))
                     .arg(Path.Lines->getValues(k))
                     .arg(Path.Chars->getValues(k));
    return parts.join(u' ');
}

TEST(XMLFront, LineEntriesNameEveryKindOfNode) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(
        QStringLiteral(R"(<?xml version="1.0"?><a x="1">t&e;<![CDATA[c]]><!--k--><?pi d?><b/></a>)"));
    const TyXMLFrontEntries e = Front()->GetLPlusMinusRPlusMinus(items->getItems(1), true, 1);
    EXPECT_EQ(e.PlusMinus, QStringLiteral("+-++-+-+-+-+-+--"));
    QStringList names;
    for (int32_t k = 0; k < e.getCount(); ++k)
        if (e.PlusMinus[k] == u'+')
            names << e.NodeNames->getValues(k);
    EXPECT_EQ(names, QStringList({"xml", "a", "#text", "e", "#cdata-section", "#comment", "pi", "b"}));
    // "-" entries sit one past the node's last character.
    EXPECT_EQ(e.Chars->getValues(1), 22);
    EXPECT_EQ(e.Chars->getValues(e.getCount() - 1), items->getItems(1)->TextUTF16.Count + 1);
}

TEST(XMLFront, EmptyElementOnItsOwnLine) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(QStringLiteral("<r/>"));
    const Ref<IyXMLFront> front = Front();
    const TyXMLFrontNodeEnd head = front->GetHeadOfCurrentElement(false, items, 2, 1);
    EXPECT_EQ(std::tuple(head.Char, head.Line, head.NodeName, head.NodeType, head.NodeValue),
              std::tuple(1, 1, QStringLiteral("r"), 13, false));
    const TyXMLFrontNodeEnd tail = front->GetTailOfCurrentElement(false, items, 2, 1);
    EXPECT_EQ(std::tuple(tail.Char, tail.Line, tail.NodeName, tail.NodeType), std::tuple(5, 1, QString(), 13));
}

TEST(XMLFront, HeadsAndTailsAcrossLines) {
    // 1: <r>
    // 2:   <a>
    // 3:     <b/>x
    // 4:   </a>
    // 5: </r>
    const Ref<IxTextItems> items = XMLFrontLinesOf(QStringLiteral("<r>\n  <a>\n    <b/>x\n  </a>\n</r>"));
    const Ref<IyXMLFront> front = Front();
    struct Case {
        int32_t C, L;
        QString Path; // enclosing nodes, text not accepted
    } cases[] = {
        {1, 1, "r@1:1"}, // on "<" of r: its own "+" lies left
        {1, 3, "r@1:1 a@2:3"},
        {5, 3, "r@1:1 a@2:3 b@3:5"},
        {9, 3, "r@1:1 a@2:3"},  // right after "<b/>": b is closed
        {10, 3, "r@1:1 a@2:3"}, // inside the text x, which is dropped
        {7, 4, "r@1:1"},        // right after "</a>"
        {5, 5, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PathText(front->GetPathHeadToCursor_FASTER_(-1, false, items, c.C, c.L, -1)), c.Path)
            << c.C << "," << c.L;

    const TyXMLFrontEntries withText = front->GetPathHeadToCursor_FASTER_(-1, true, items, 10, 3, -1);
    EXPECT_EQ(PathText(withText), QStringLiteral("r@1:1 a@2:3 #text@3:9"));
    EXPECT_EQ(withText.NodeTypes->getValues(2), 18);

    // The tail of a, seen from inside it, and of its parent.
    const TyXMLFrontNodeEnd aTail = front->GetTailOfCurrentElement(false, items, 1, 3);
    EXPECT_EQ(std::tuple(aTail.Char, aTail.Line, aTail.NodeType), std::tuple(7, 4, 14));
    const TyXMLFrontNodeEnd rTail = front->GetTailOfCurrentParentElement(false, items, 1, 3);
    EXPECT_EQ(std::tuple(rTail.Char, rTail.Line), std::tuple(5, 5));
    const TyXMLFrontNodeEnd rHead = front->GetHeadOfCurrentParentElement(false, items, 1, 3);
    EXPECT_EQ(std::tuple(rHead.Char, rHead.Line, rHead.NodeName), std::tuple(1, 1, QStringLiteral("r")));

    // MinHead past the cursor line: only the cursor line counts.
    EXPECT_EQ(PathText(front->GetPathHeadToCursor_FASTER_(4, false, items, 5, 3, -1)), QStringLiteral("b@3:5"));
    // MinPathCount stops the walk once the innermost node is known.
    EXPECT_EQ(PathText(front->GetPathHeadToCursor_FASTER_(-1, false, items, 1, 4, 1)), QStringLiteral("a@2:3"));
}

TEST(XMLFront, BoundaryQuestions) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(QStringLiteral("<a><b>x</b></a>"));
    const Ref<IyXMLFront> front = Front();
    struct Case {
        int32_t C;
        bool Head, Tail;
    } cases[] = {{1, true, false},  {4, true, false}, {2, false, false}, {12, false, true},
                 {16, false, true}, {7, true, false}, {8, false, true}};
    for (const Case &c : cases) {
        EXPECT_EQ(front->IsHeadOfCurrentElement(false, items, c.C, 1), c.Head) << c.C;
        EXPECT_EQ(front->IsTailOfCurrentElement(false, items, c.C, 1), c.Tail) << c.C;
    }
}

TEST(XMLFront, TailOfTextTellsWhetherItHoldsContent) {
    struct Case {
        QString Text;
        int32_t C;
        bool Value;
    } cases[] = {{"<a>  </a>", 5, false}, {"<a>a</a>", 4, true}, {"<a>&amp;</a>", 6, true}};
    for (const Case &c : cases) {
        const TyXMLFrontNodeEnd tail = Front()->GetTailOfCurrentElement(true, XMLFrontLinesOf(c.Text), c.C, 1);
        EXPECT_EQ(tail.NodeValue, c.Value) << c.Text.toStdString();
        EXPECT_FALSE(Front()->GetHeadOfCurrentElement(true, XMLFrontLinesOf(c.Text), c.C, 1).NodeValue);
    }
}

// The path from the line's head to the cursor is read in one pass that
// stops after the cursor (a line may be megabytes long): at every position
// of lines with each kind of node, names typed after the cursor and nodes
// left open, it equals the path of the line's entries cut at the cursor.
TEST(XMLFront, PathToCursorAsFromTheLinesEntries) {
    const QString lines[] = {
        QStringLiteral(R"(<?xml version="1.0"?><a x="1">t&e;<![CDATA[c]]><!--k--><?pi d?><b/></a>)"),
        QStringLiteral("<root><item id='n1'>Text &amp; more</item> <item/><p:q>x</p:q></root>"),
        QStringLiteral("<a><b>open <c attr=\"v"),
        QStringLiteral("</x></y>tail<z"),
    };
    for (const QString &text : lines) {
        const Ref<IxTextItems> items = XMLFrontLinesOf(text);
        const Ref<IyXMLFront> front = Front();
        for (int32_t c = 1; c <= int32_t(text.size()) + 1; ++c) {
            const TyXMLFrontEntries expected = front->GetPathL2R_FASTER_(
                front->GetLPlusMinusAtCursor_FASTER_(items->getItems(1), true, c, 1));
            const TyXMLFrontEntries path = front->GetPathHeadToCursor_FASTER_(1, true, items, c, 1, -1);
            EXPECT_EQ(PathText(path), PathText(expected)) << text.toStdString() << " at " << c;
            for (int32_t k = 0; k < std::min(path.getCount(), expected.getCount()); ++k)
                EXPECT_EQ(path.NodeTypes->getValues(k), expected.NodeTypes->getValues(k)) << c;
        }
    }
}

Ref<IyXMLAddress> Address(std::vector<int32_t> Levels, bool IgnoreSiblingText, bool IsTextNode) {
    return New<CyXMLAddress>(New<CyFastIntegerList>(Levels), IgnoreSiblingText, IsTextNode, false);
}

TEST(XMLFront, HeadByAddress) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(
        QStringLiteral("<?xml version=\"1.0\"?>\n<r>t<![CDATA[c]]>\n  <a/><!--c--><b>x</b>\n</r>"));
    const Ref<IyXMLFront> front = Front();
    struct Case {
        std::vector<int32_t> Levels;
        bool IsTextNode;
        bool Found;
        int32_t Char, Line;
    } cases[] = {
        {{1}, false, true, 1, 2},    // the root; the declaration never counts
        {{1, 1}, false, true, 3, 3}, // text and CDATA before a are not counted
        {{1, 2}, false, true, 7, 3}, // second among elements, comments and instructions
        {{1, 3}, false, true, 15, 3},   {{1, 3, 1}, true, true, 18, 3}, // the text inside b
        {{1, 4}, false, false, -1, -1},                                 // past the parent's end
        {{}, false, false, -1, -1},
    };
    for (const Case &c : cases) {
        int32_t ch = -1, line = -1;
        EXPECT_EQ(front->GetHeadOfElementByXMLAddressWithText(items, Address(c.Levels, false, c.IsTextNode), ch, line),
                  c.Found);
        if (c.Found) {
            EXPECT_EQ(std::tuple(ch, line), std::tuple(c.Char, c.Line)) << c.Levels.size();
        }
    }
}

TEST(XMLFront, AddressWithoutSiblingTextIsRefused) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(QStringLiteral("<r><a/></r>"));
    int32_t ch = 0, line = 0;
    EXPECT_FALSE(Front()->GetHeadOfElementByXMLAddressWithText(items, Address({1, 1}, true, false), ch, line));
    EXPECT_EQ(std::tuple(ch, line), std::tuple(-1, -1));
}

} // namespace
