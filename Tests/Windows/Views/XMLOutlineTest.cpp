// The outline of a parsed document: which nodes get rows, what a new parse
// keeps of the rows a user opened, and how the row of the caret's element is
// found from its address.
#include "Windows/Views/XMLOutline_y.h"

#include "Collections/Fast/FastList_y.h"
#include "IO/MemoryStreams_y.h"
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "json/JSONXMLDOMDocumentBuilder_y.h"
#include "json/JSONXMLDOM_y.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace OutlineTests {

Ref<IyDOMDocument> Parse(const char *XML) {
    InitializeMSXMLDOM();
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    document->setPreserveWhiteSpace(true);
    EXPECT_TRUE(document->loadXML(QString::fromUtf8(XML))) << XML;
    return document;
}

// The shown rows, each as its depth in dots and its node's line; "+" marks a
// row with children, "-" an expanded one.
std::string Rows(TyXMLOutline &Outline, const QModelIndex &Parent = QModelIndex(), int Depth = 0) {
    std::string rows;
    QAbstractItemModel &model = *Outline.model();
    for (int i = 0; i < model.rowCount(Parent); ++i) {
        const QModelIndex row = model.index(i, 0, Parent);
        const char mark = Outline.isExpanded(row) ? '-' : model.hasChildren(row) ? '+' : ' ';
        rows += std::string(size_t(Depth), '.') + mark +
                XMLDOMNodeLineText(Outline.getXMLDOMNode(row), XMLDOM(), {}).toStdString() + "\n";
        if (Outline.isExpanded(row))
            rows += Rows(Outline, row, Depth + 1);
    }
    return rows;
}

Ref<IyXMLAddress> Address(std::initializer_list<int32_t> Path) {
    const Ref<IyFastIntegerList> list = New<CyFastIntegerList>();
    for (const int32_t entry : Path)
        list->InsertAtEnd(entry);
    return New<CyXMLAddress>(list, true, false, false);
}

} // namespace OutlineTests

TEST(XMLOutline, RowsForElementsAndMixedContentButNotForTextOnlyElements) {
    using namespace OutlineTests;
    TyXMLOutline outline;
    outline.resize(400, 300);
    outline.show();
    outline.Open(Parse("<r>\n <only>text &amp; more</only>\n <mixed>a<b/>c</mixed>\n <!--note-->\n</r>"), QString());
    EXPECT_EQ(Rows(outline), "-r text & more a c note\n"
                             ". only text & more\n"
                             ".+mixed a c\n"
                             ". <!--note-->\n")
        << "the document element opens; indentation makes no rows";
    outline.expand(outline.model()->index(1, 0, outline.model()->index(0, 0)));
    EXPECT_EQ(Rows(outline), "-r text & more a c note\n"
                             ". only text & more\n"
                             ".-mixed a c\n"
                             ".. a\n"
                             ".. b\n"
                             ".. c\n"
                             ". <!--note-->\n");
    outline.setShowComment(false);
    EXPECT_EQ(Rows(outline), "-r text & more a c note\n"
                             ". only text & more\n"
                             ".-mixed a c\n"
                             ".. a\n"
                             ".. b\n"
                             ".. c\n")
        << "a comment row goes at once, the expansion stays";
    for (const Ref<IyDOMDocument> &none : {Ref<IyDOMDocument>(), CreateDOMDocument(false)}) {
        outline.Open(none, QString());
        EXPECT_EQ(Rows(outline), "");
    }
}

TEST(XMLOutline, NewParseKeepsTheExpandedRowsByPosition) {
    using namespace OutlineTests;
    TyXMLOutline outline;
    outline.show();
    outline.Open(Parse("<r><a><x/></a><b><y/></b></r>"), QString());
    const QModelIndex root = outline.model()->index(0, 0);
    outline.expand(outline.model()->index(1, 0, root));
    outline.setCurrentIndex(outline.model()->index(1, 0, root));
    ASSERT_EQ(Rows(outline), "-r\n.+a\n.-b\n.. y\n");
    // An element inserted before: the second row stays open, now on a.
    outline.Open(Parse("<r><n><z/></n><a><x/></a><b><y/></b></r>"), QString());
    EXPECT_EQ(Rows(outline), "-r\n.+n\n.-a\n.. x\n.+b\n");
    EXPECT_EQ(outline.currentIndex().row(), 1);
    // Rows whose position is gone go.
    outline.Open(Parse("<r><n/></r>"), QString());
    EXPECT_EQ(Rows(outline), "-r\n. n\n");
}

// The mark of a row follows its element's content in the new parse: an
// element gains or loses child rows by an edit that adds or removes a child
// element, while text and references alone never give it any.
TEST(XMLOutline, NewParseGivesEachRowTheChildrenMarkOfItsNewContent) {
    using namespace OutlineTests;
    const struct {
        const char *Before, *After, *Rows;
    } cases[] = {
        {"<r><a>t</a><b/></r>", "<r><a>t<c/></a><b/></r>", "-r t\n.+a t\n. b\n"},
        {"<r><a>t<c/></a><b/></r>", "<r><a>t</a><b/></r>", "-r t\n. a t\n. b\n"},
        {"<r><a/><b/></r>", "<r><a>x &amp; y</a><b><!--c--></b></r>", "-r x & y c\n. a x & y\n.+b c\n"},
        {"<r><a>t</a></r>", "<r><a>t</a><n><m/></n></r>", "-r t\n. a t\n.+n\n"},
    };
    for (const auto &c : cases) {
        TyXMLOutline outline;
        outline.show();
        outline.Open(Parse(c.Before), QString());
        ASSERT_FALSE(Rows(outline).empty()) << c.Before;
        outline.Open(Parse(c.After), QString());
        EXPECT_EQ(Rows(outline), c.Rows) << c.Before << " -> " << c.After;
    }
}

TEST(XMLOutline, SelectsTheRowOfAnAddressAndIgnoresOneNamingNoNode) {
    using namespace OutlineTests;
    TyXMLOutline outline;
    outline.show();
    outline.Open(Parse("<r><a><x/></a><b><y/><w/></b></r>"), QString());
    outline.SelectNodeByXMLAddressWithoutText(Address({1, 2, 2}));
    ASSERT_TRUE(outline.getSelectedXMLDOMNode());
    EXPECT_EQ(outline.getSelectedXMLDOMNode()->getNodeName(), u"w"_qs) << "its collapsed parent was opened";
    EXPECT_EQ(outline.getXPathOfSelectedXMLDOMNode(), u"/r/b/w"_qs);
    // Taken from text newer than the parse: logged, the selection stays.
    outline.SelectNodeByXMLAddressWithoutText(Address({1, 7}));
    ASSERT_TRUE(outline.getSelectedXMLDOMNode());
    EXPECT_EQ(outline.getSelectedXMLDOMNode()->getNodeName(), u"w"_qs);
    outline.SelectNodeByXMLAddressWithoutText(Address({}));
    EXPECT_FALSE(outline.getSelectedXMLDOMNode()) << "the document's address clears the selection";
    QString copied;
    outline.WriteSelectedNodes(New<CyStringOutputStream>(copied));
    EXPECT_EQ(copied, QString()) << "nothing selected, nothing written";
}

TEST(XMLOutline, JSONPositionsSelectTheirValueAndTheSelectionGivesItsExtent) {
    using namespace OutlineTests;
    InstallJSONXMLDOM();
    // Line 2: ·"a": [1, 22],
    const Ref<IyDOMDocument> document = New<CyJSONXMLDOMDocumentBuilder>(JSONMaxNodeCount)
                                            ->Build(u"{\n \"a\": [1, 22],\n \"b\": true\n}"_qs)
                                            .as<IyDOMDocument>();
    ASSERT_TRUE(document);
    TyXMLOutline outline;
    outline.show();
    outline.Open(document, QString());
    EXPECT_TRUE(outline.getIsJSON());
    EXPECT_FALSE(outline.getIsXML());
    outline.SelectNodeByJSONAddress(New<CyJSONAddress>(2, 12, 2, 12));
    const Ref<IyJSONAddress> selected = outline.getJSONAddressOfSelectedXMLDOMNode();
    EXPECT_EQ(selected->getHeadLine(), 2);
    EXPECT_EQ(selected->getHeadLinepos(), 11) << "the value 22, whose row stands for its text";
    EXPECT_GE(selected->getTailLinepos(), 12);
    outline.Open(Parse("<r/>"), QString());
    EXPECT_TRUE(outline.getIsXML());
    outline.SelectNodeByJSONAddress(New<CyJSONAddress>(1, 1, 1, 1));
    EXPECT_EQ(outline.getJSONAddressOfSelectedXMLDOMNode()->getHeadLine(), -1) << "an XML document takes none";
}
