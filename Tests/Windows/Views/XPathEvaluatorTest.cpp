// The XPath result list and the evaluator's page stack: rows of nodes and of
// atomic values, selection by index, JSON route and address, what copying
// writes, a closed list answering nothing, and the page's layout and the
// stack's settings reaching old and new pages.
#include "Collections/Fast/FastList_y.h"
#include "Controls/PanelW_y.h"
#include "IO/MemoryStreams_y.h"
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"
#include "Windows/Views/XPathEvaluatorStack_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/XMLDOMAddress_y.h"
#include "XML/XPath_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <gtest/gtest.h>

namespace XPathEvaluatorTests {

// A failed load is reported with EXPECT and the document is returned all the same, since ASSERT
// cannot be used in a function that returns a value. The message carries the XML, so the failing
// caller can be told apart.
Ref<IyDOMDocument> Parse(const char *XML) {
    InitializeMSXMLDOM();
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    EXPECT_TRUE(document->loadXML(QString::fromUtf8(XML))) << XML;
    return document;
}

// A result as a processor of another tree kind gives it: nodes, atomic
// values with their kind numbers, and a route per item.
struct TyFakeItem {
    // Null for an atomic value, which is then described by Text and Type. The rows that hold a
    // node leave Text empty and Type at -1.
    Ref<IyDOMNode> Node;
    QString Text;
    int32_t Type = -1;
    QString Route;
};

// Answers from a fixed vector, so a test can mix nodes, atomic values and routes in one result
// without running an expression.
class CyFakeXPathList : public CyObject, public virtual IXMLDOMXPathList {
public:
    explicit CyFakeXPathList(std::vector<TyFakeItem> Items) : _Items(std::move(Items)) {}
    // Looks through the items in order and returns the first match, or -1. Items without a node
    // are passed over before AreSame is asked, because atomic values have nothing to compare.
    int32_t Find(const Ref<IyDOMNode> &Node) override {
        for (size_t i = 0; i < _Items.size(); ++i)
            if (_Items[i].Node && XMLDOM()->AreSame(_Items[i].Node, Node))
                return int32_t(i);
        return -1;
    }
    int32_t Find(const Ref<IyXMLMoodyPint> &) override { return -1; }
    int32_t getLength() override { return int32_t(_Items.size()); }
    // This getter and those for text, type and route index the vector directly, so Index must lie
    // from 0 to getLength() - 1; the list box has to clamp or reject other values itself.
    Ref<IyDOMNode> getItem(int32_t Index) override { return _Items[size_t(Index)].Node; }
    QString getItemText(int32_t Index) override { return _Items[size_t(Index)].Text; }
    int32_t getItemType(int32_t Index) override { return _Items[size_t(Index)].Type; }
    QString getRoute(int32_t Index) override { return _Items[size_t(Index)].Route; }
    Ref<IyXMLMoodyPint> getXMLMoodyPint(int32_t) override { return nullptr; }
    bool getSupportsXMLMoodyLocation() override { return false; }
    bool getSupportsXMLMoodyPint() override { return false; }
    Ref<IyXMLDOM> getXMLDOM() override { return MSXMLDOM(); }

private:
    std::vector<TyFakeItem> _Items;
};

// Returns what copying the selected rows would write. The inner block ends the local reference to
// the stream, after Finish, before the text it was writing into is returned.
QString Written(TXMLDOMNodeListBoxW &List) {
    QString text;
    {
        const Ref<CyStringOutputStream> stream = New<CyStringOutputStream>(text);
        List.WriteSelectedNodes(stream);
        stream->Finish();
    }
    return text;
}

Ref<IyJSONRoute> Route(const QString &Text) { return New<CyJSONRoute>(Text); }

// An address without text: 1-based child positions from the document down.
Ref<IyXMLAddress> Address(std::initializer_list<int32_t> Path) {
    // The entries are appended in the order given, so the path reads from the outside in: {1, 2,
    // 1} is the document's first child, that node's second child, and that one's first child.
    const Ref<IyFastIntegerList> list = New<CyFastIntegerList>();
    for (const int32_t entry : Path)
        list->InsertAtEnd(entry);
    return New<CyXMLAddress>(list, true, false, false);
}

} // namespace XPathEvaluatorTests

TEST(XMLDOMNodeListBox, RowsOfNodesAndAtomicValuesSelectAndCopyAsTheirText) {
    using namespace XPathEvaluatorTests;
    const Ref<IyDOMDocument> document = Parse("<r><b n='1'>one</b><b n='2'>two</b></r>");
    const Ref<IyDOMNode> first = document->selectSingleNode(QStringLiteral("/r/b[1]"));
    const Ref<IyDOMNode> attribute = document->selectSingleNode(QStringLiteral("/r/b[2]/@n"));
    TXMLDOMNodeListBoxW list;
    list.resize(300, 200);
    list.setMultiSelect(true);
    list.setShowXPaths(false);
    list.show();
    // Row 0 is the first b element, row 1 the n attribute of the second, and rows 2 and 3 are
    // atomic values without a node. The expectations below rest on this order.
    list.Open(New<CyFakeXPathList>(std::vector<TyFakeItem>{{first, {}, -1, {}},
                                                           {attribute, {}, -1, {}},
                                                           {nullptr, QStringLiteral("42"), 4, {}},
                                                           {nullptr, QStringLiteral("true"), 2, {}}}),
              QString());
    ASSERT_EQ(list.getXMLDOMNodesCount(), 4);
    const QString firstLine = XMLDOMNodeLineText(first, XMLDOM(), {});

    // An index past the end is clamped to the last row, so 99 selects row 3, whereas a negative
    // one selects nothing. The text is filled for atomic values alone; a row with a node answers
    // with its node and an empty text.
    const struct {
        int32_t Index, Selected;
        const char *Text;
        bool Node;
    } cases[] = {{1, 1, "", true}, {2, 2, "42", false}, {99, 3, "true", false}, {-5, -1, "", false}};
    for (const auto &c : cases) {
        // The list allows several selected rows, yet selecting by index replaces the selection of
        // the case before, which is why the count stays at 1.
        list.SelectNodeByIndex(c.Index);
        EXPECT_EQ(list.getFirstSelectedIndex(), c.Selected) << c.Index;
        EXPECT_EQ(list.getSelectedXMLDOMNodesCount(), c.Selected < 0 ? 0 : 1) << c.Index;
        EXPECT_EQ(bool(list.getFirstSelectedXMLDOMNode()), c.Node) << c.Index;
        EXPECT_EQ(list.getSelectedXMLDOMNodesText(0), QString::fromUtf8(c.Text)) << c.Index;
    }
    EXPECT_EQ(list.getSelectedXMLDOMNodesText(1), QString()) << "past the selected rows";

    list.SelectNodeByIndex(0);
    EXPECT_EQ(Written(list), firstLine) << "one row, no line break";
    list.SelectAll();
    EXPECT_EQ(list.getSelectedXMLDOMNodesCount(), 4);
    // Rows are joined by CR LF with none after the last, so four rows have three breaks. Nodes are
    // written as their painted line and atomic values as their plain text.
    EXPECT_EQ(Written(list), firstLine + "\r\n" + XMLDOMNodeLineText(attribute, XMLDOM(), {}) + "\r\n42\r\ntrue");
    EXPECT_EQ(list.getXPathOfSelectedXMLDOMNodes(0), GetXPathOfNode(first, QString()));
    EXPECT_EQ(list.getXPathOfSelectedXMLDOMNodes(2), QString()) << "an atomic value has no XPath";
    // The setting is changed on the open list, and the next copy must follow it without the result
    // being opened again.
    list.setShowXPaths(true);
    list.SelectNodeByIndex(1);
    EXPECT_EQ(Written(list), XMLDOMNodeLineText(attribute, XMLDOM(), {}, true))
        << "with XPaths shown, the node is copied as its XPath";

    // Enter on a row goes where a double click goes; without a row nowhere.
    int32_t goes = 0;
    list.OnLeftButtonDoubleClick = [&](TWinControlW *Sender) {
        EXPECT_EQ(Sender, &list);
        ++goes;
    };
    // The key is sent to the inner list box, the widget that would have the focus, and not to the
    // control around it.
    const auto enter = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0xff0d, 0, QStringLiteral("\r"));
        QApplication::sendEvent(list.getListBox(), &press);
    };
    enter();
    EXPECT_EQ(goes, 1);

    list.Close();
    // The handler is still set, but the closed list has no row, so Enter must not call it and the
    // count stays at 1.
    enter();
    EXPECT_EQ(goes, 1);
    EXPECT_EQ(list.getXMLDOMNodesCount(), 0);
    EXPECT_EQ(list.getFirstSelectedIndex(), -1);
    EXPECT_EQ(list.getSelectedXMLDOMNodesCount(), 0);
    EXPECT_FALSE(list.getFirstSelectedJSONRoute());
    EXPECT_EQ(Written(list), QString()) << "a closed list writes nothing";
    // A closed list has no last row to clamp to, so a positive index selects nothing here, unlike
    // the 99 above.
    list.SelectNodeByIndex(2);
    EXPECT_EQ(list.getFirstSelectedIndex(), -1);
}

TEST(XMLDOMNodeListBox, RowsAreFoundByJSONRouteAndByAddress) {
    using namespace XPathEvaluatorTests;
    TXMLDOMNodeListBoxW list;
    list.resize(300, 200);
    list.show();
    // A key holding "?" is escaped in its route, so that it is one step.
    const QString questionKey = "?" + JSONRouteStepOfName(QStringLiteral("a?b"));
    // The first item's empty route is a real route, that of the whole value, so looking for an
    // empty route has to find row 0 and not count as a missing argument.
    list.Open(
        New<CyFakeXPathList>(std::vector<TyFakeItem>{{nullptr, QStringLiteral("{}"), 6, QString()},
                                                     {nullptr, QStringLiteral("3"), 4, QStringLiteral("?items?3")},
                                                     {nullptr, QStringLiteral("x"), 5, questionKey}}),
        QString());
    // "?a?b" reads as two steps, a and then b, and must not match the one escaped key. "?items?30"
    // begins with the route of row 1, so a comparison of prefixes would wrongly find it.
    const struct {
        QString Route;
        int32_t Row;
    } routes[] = {{QString(), 0},
                  {QStringLiteral("?items?3"), 1},
                  {questionKey, 2},
                  {QStringLiteral("?a?b"), -1},
                  {QStringLiteral("?items?30"), -1}};
    for (const auto &r : routes) {
        // Row 0 is selected first, so that -1 afterwards proves that a failed search clears the
        // selection, and a row found proves that it moved.
        list.SelectNodeByIndex(0);
        list.SelectNodeByJSONRoute(Route(r.Route));
        EXPECT_EQ(list.getFirstSelectedIndex(), r.Row) << r.Route.toStdString();
        if (r.Row >= 0) {
            EXPECT_EQ(list.getFirstSelectedJSONRoute()->getJSONRoute(), r.Route);
        }
    }
    EXPECT_EQ(questionKey, QStringLiteral("?a\\u003Fb"));
    list.SelectNodeByIndex(1);
    // The list holds three rows but no node, so the search must end without a match and drop the
    // selection of row 1.
    list.SelectNodeByXMLAddressWithoutText(Address({1}));
    EXPECT_EQ(list.getFirstSelectedIndex(), -1) << "a result of atomic values has no node an address names";

    // A tree whose results carry no routes: the empty route is the first row.
    const Ref<IyDOMDocument> document = Parse("<r><b/><c><b/></c><b/></r>");
    // The result is in document order: row 0 is the first b in r, row 1 the b inside c, and row 2
    // the last b in r.
    list.Open(XMLDOM()->SelectNodes(document, QStringLiteral("//b"), nullptr), QString());
    ASSERT_EQ(list.getXMLDOMNodesCount(), 3);
    list.SelectNodeByJSONRoute(Route(QStringLiteral("?1")));
    EXPECT_EQ(list.getFirstSelectedIndex(), -1);
    list.SelectNodeByJSONRoute(Route(QString()));
    EXPECT_EQ(list.getFirstSelectedIndex(), 0);
    EXPECT_EQ(list.getFirstSelectedJSONRoute()->getJSONRoute(), QString());
    // {1, 2, 1} goes through r and c to the inner b, row 1, and {1, 3} is the last b, row 2. {1,
    // 2} names c, which exists but is not in the result, and {1, 9} names no node at all; both
    // must clear the selection.
    const struct {
        std::initializer_list<int32_t> Path;
        int32_t Row;
    } addresses[] = {{{1, 2, 1}, 1}, {{1, 3}, 2}, {{1, 2}, -1}, {{1, 9}, -1}};
    for (const auto &a : addresses) {
        list.SelectNodeByIndex(0);
        list.SelectNodeByXMLAddressWithoutText(Address(a.Path));
        EXPECT_EQ(list.getFirstSelectedIndex(), a.Row) << a.Path.size() << " " << *std::prev(a.Path.end());
    }
    list.SelectNodeByIndex(1);
    EXPECT_EQ(list.getXPathOfFirstSelectedXMLDOMNode(QString()),
              GetXPathOfNode(document->selectSingleNode(QStringLiteral("/r/c/b")), QString()));
}

namespace XPathEvaluatorTests {

// A shown stack without pages, new for each test. Tests add pages through Page(), which also makes
// the new page the current one.
class XPathEvaluatorStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        Stack.resize(400, 300);
        Stack.show();
    }
    Ref<IyXPathEvaluator> Page(const char *GUID) {
        Stack.RegisterPageIfNeeded(QString::fromUtf8(GUID));
        Stack.Select(QString::fromUtf8(GUID));
        // Runs the events that selecting the page has posted, so that the caller gets a page whose
        // pending layout work is done.
        QApplication::processEvents();
        return Stack.getXPathEvaluator(QString::fromUtf8(GUID));
    }
    TyXPathEvaluatorStack Stack;
};

// A form of the given DPI around a stack.
class TyXPathDPIForm : public QWidget, public IyFormDPI {
public:
    // _DPI is declared before Stack and so is initialised first; getDPI() already has its value
    // while the stack is being built with this form as its parent. The form owns the stack through
    // Qt's parent relation.
    explicit TyXPathDPIForm(int32_t DPI) : _DPI(DPI), Stack(new TyXPathEvaluatorStack(this)) {
        resize(400, 300);
        Stack->setGeometry(0, 0, 400, 300);
        show();
    }
    int32_t getDPI() const override { return _DPI; }

private:
    int32_t _DPI;

public:
    TyXPathEvaluatorStack *Stack;
};

TEST(XPathEvaluatorStack, PageLaysTheFieldTheLabelAndTheListOutAtEachDPI) {
    InstallFiletypeTextHooks();
    // The margin of 4 pixels at 96 DPI scales with the DPI: 4 * 144 / 96 = 6.
    for (const auto &scale : {std::pair{96, 4}, std::pair{144, 6}}) {
        // Plain variables: Clang 14 captures no structured binding.
        const int dpi = scale.first, margin = scale.second;
        TyXPathDPIForm form(dpi);
        form.Stack->RegisterPageIfNeeded(QStringLiteral("{A}"));
        form.Stack->Select(QStringLiteral("{A}"));
        QApplication::processEvents();
        const Ref<IyXPathEvaluator> page = form.Stack->getXPathEvaluator(QStringLiteral("{A}"));
        ASSERT_TRUE(page);
        TPanelW *top = page->getTopPanel();
        TyXPathEditor *editor = page->geTyXPathEditor();
        TyXMLErrorLabel *label = page->getXMLErrorLabel();
        TXMLDOMNodeListBoxW *list = page->getXMLDOMNodeListBox();
        ASSERT_TRUE(top && editor && label && list);
        EXPECT_EQ(list->getGUID(), QStringLiteral("{A}"));
        // Checks the page as one chain: the label lies right under the field with the same left
        // edge and width, the top panel is exactly as high as both, and the list takes the rest of
        // the 400 by 300 page.
        const auto expectLaidOut = [&](const char *When) {
            EXPECT_EQ(top->height(), editor->height() + label->height()) << When << " " << dpi;
            EXPECT_EQ(label->geometry(), QRect(editor->x(), editor->height(), editor->width(), label->height()))
                << When << " " << dpi;
            EXPECT_EQ(list->geometry(), QRect(0, top->height(), 400, 300 - top->height())) << When << " " << dpi;
            EXPECT_EQ(editor->x(), margin) << When << " " << dpi;
            EXPECT_EQ(top->width() - editor->x() - editor->width(), margin) << When << " " << dpi;
        };
        expectLaidOut("new page");
        // Only the label is resized. The top panel has to grow by the same 10 pixels and the list
        // to move down and shrink, without the test asking for a layout.
        label->resize(label->width(), label->height() + 10);
        QApplication::processEvents();
        expectLaidOut("the label grew");
        form.Stack->resize(500, 300);
        QApplication::processEvents();
        // The margins on both sides stay: 500 - 8 = 492 at 96 DPI and 500 - 12 = 488 at 144.
        EXPECT_EQ(editor->width(), 500 - 2 * margin) << "the field follows the width";
    }
}

TEST_F(XPathEvaluatorStackTest, SettingsReachOldAndNewPagesAndCloseAllKeepsTheExpression) {
    QAction action(QStringLiteral("Evaluate"));
    QMenu menu;
    // There is no page yet, so this also checks that a layout of an empty stack does nothing
    // harmful.
    Stack.UpdateLayoutAll();
    // Set before a page exists, so the stack has to remember both settings and hand them to the
    // pages it makes later.
    Stack.setShowXPaths(true);
    Stack.setPopupMenu(&menu);
    const Ref<IyXPathEvaluator> a = Page("{A}"), b = Page("{B}");
    for (const Ref<IyXPathEvaluator> &page : {a, b}) {
        EXPECT_TRUE(page->getXMLDOMNodeListBox()->getShowXPaths());
        EXPECT_EQ(page->getXMLDOMNodeListBox()->getPopupMenu_(), &menu);
    }
    // Set after A and B exist. The action goes to the pages of that moment and is not remembered,
    // while the attribute setting reaches C as well.
    Stack.setAction(&action);
    Stack.setShowAttributes(false);
    const Ref<IyXPathEvaluator> c = Page("{C}");
    EXPECT_EQ(a->getAction(), &action);
    EXPECT_EQ(b->getAction(), &action);
    EXPECT_EQ(c->getAction(), nullptr) << "a later page starts without the action";
    for (const Ref<IyXPathEvaluator> &page : {a, b, c})
        EXPECT_FALSE(page->getXMLDOMNodeListBox()->getShowAttributes());
    EXPECT_EQ(Stack.getCurrentXPathEvaluator(), c);

    // Page A is filled with one of each thing that CloseAll has to reset, a result, an error text
    // and an id, plus the expression it has to keep.
    a->geTyXPathEditor()->setText(QStringLiteral("//b"));
    a->getXMLDOMNodeListBox()->Open(XMLDOM()->SelectNodes(Parse("<r><b/></r>"), QStringLiteral("//b"), nullptr),
                                    QString());
    a->getXMLErrorLabel()->Open(New<CyXMLErr>(QStringLiteral("1x."), TyXMLErrSeverity::errOk));
    a->setUniqueCurrentID(7);
    Stack.CloseAll();
    EXPECT_EQ(a->geTyXPathEditor()->getText(), QStringLiteral("//b"));
    EXPECT_EQ(a->getXMLDOMNodeListBox()->getXMLDOMNodesCount(), 0);
    EXPECT_EQ(a->getXMLErrorLabel()->getText(), QString());
    EXPECT_EQ(a->getUniqueCurrentID(), -1);
}

} // namespace XPathEvaluatorTests
