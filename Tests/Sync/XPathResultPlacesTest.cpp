// An XPath result row picked in the XPath window selects its node in the
// editor, and the caret put into that node picks the row again, whichever
// XPath version evaluated it: libxml2's 1.0 hands addresses, Saxon's trees
// hand node positions, and both must land on the same text.
#include "SyncPage.h"

#include "Sync/EditorSyncControl_y.h"
#include "Sync/SyncThreadXMLProcessor_y.h"
#include "Sync/XPathEvaluatorSyncControl_y.h"
#include "Windows/Views/XPathEvaluatorStack_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/MS6XPathProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"

#include <QApplication>

namespace XPathResultPlaces {

const QString cDocument = QStringLiteral("<?xml version=\"1.0\"?>\n"
                                         "<root xmlns:p=\"urn:p\">\n"
                                         "  <group>\n"
                                         "    <item n=\"1\">one</item>\n"
                                         "    <item n=\"2\">two</item>\n"
                                         "    <item n=\"3\">three</item>\n"
                                         "  </group>\n"
                                         "  <!-- a comment -->\n"
                                         "  <?pi data?>\n"
                                         "  <empty/>\n"
                                         "  <p:named p:a=\"x\">ns</p:named>\n"
                                         "  <mixed>a<b/>cc<d></d>ee<!--x-->ff<e><g>hh</g></e>ii</mixed>\n"
                                         "</root>\n");

// The XPath window's page over the editor's page, and the view thread's
// two halves of a pass: its processor and the two controls it joins.
struct TyXPathOverEditor {
    explicit TyXPathOverEditor(const Ref<IyXPathProcessor> &XPathProcessor)
        : Processor(New<CySyncThreadXMLProcessor>(XPathProcessor)) {
        // The node services of libxml2's trees, as the module list installs them.
        InitializeMSXMLDOM();
        Stack.resize(300, 200);
        Stack.show();
        Stack.RegisterPageIfNeeded(u"{G}"_qs);
        Stack.Select(u"{G}"_qs);
        QApplication::processEvents();
        XPath = New<CyXPathEvaluatorSyncControl>(Stack.getCurrentXPathEvaluator());
    }
    // The expression evaluated over the editor's text and its rows shown.
    int32_t Evaluate(const QString &Expression) {
        Stack.getCurrentXPathEvaluator()->geTyXPathEditor()->setText(Expression);
        Processor->CollectData_SYNCHRONIZED(Editor(), XPath, false, false, true);
        Processor->ProcessData_IN_THREAD();
        XPath->OpenByXMLDOMXPathList(true, ++ID, nullptr, Processor->getXPathXMLDOMXPathList(),
                                     Processor->getXPathPrefixDefaultNamespaceForViewing(),
                                     Processor->getXPathXMLErrs(), Processor->getXPathXPathErr());
        return Stack.getCurrentXPathEvaluator()->getXMLDOMNodeListBox()->getXMLDOMNodesCount();
    }
    // A row clicked: the thread hands the focused view's node to the editor
    // by position where the tree tells positions, else by address.
    QString Click(int32_t Row) {
        Stack.getCurrentXPathEvaluator()->getXMLDOMNodeListBox()->SelectNodeByIndex(Row);
        const Ref<IySyncControl> editor = Editor();
        if (XPath->getSupportsXMLMoodyPint())
            editor->SelectByXMLMoodyPint(XPath->getXMLMoodyPint());
        else
            editor->SelectByXMLAddressWithText(XPath->getXMLAddressWithText());
        return Page.Editor->getSelectedText();
    }
    // The caret moved into the text: the row the window picks for it.
    int32_t Follow(int32_t Line, int32_t Column) {
        Page.Caret(Column, Line);
        Stack.getCurrentXPathEvaluator()->getXMLDOMNodeListBox()->SelectNodeByIndex(-1);
        const Ref<IySyncControl> editor = Editor();
        if (XPath->getSupportsXMLMoodyPint())
            XPath->SelectByXMLMoodyPint(editor->getXMLMoodyPint());
        else
            XPath->SelectByXMLAddressWithoutText(editor->getXMLAddressWithoutText());
        return Stack.getCurrentXPathEvaluator()->getXMLDOMNodeListBox()->getFirstSelectedIndex();
    }
    // A control per look, as each pass reads the editor anew.
    Ref<IySyncControl> Editor() { return New<CyEditorSyncControl>(Page.Editor); }

    TySyncPage Page{cDocument, QStringLiteral("places.xml")};
    TyXPathEvaluatorStack Stack;
    Ref<CySyncThreadXMLProcessor> Processor;
    Ref<CyXPathEvaluatorSyncControl> XPath;
    Int64 ID = 0;
};

struct TyResultKind {
    const char *Kind;
    QString Expression;
    int32_t Rows, Row;
    QString Selected;
    // 1-based, a place inside the node.
    int32_t Line, Column;
};

const TyResultKind cResultKinds[] = {
    {"an element", u"//group"_qs, 1, 0,
     u"<group>\r\n    <item n=\"1\">one</item>\r\n    <item n=\"2\">two</item>\r\n    <item n=\"3\">three</item>\r\n  "
     u"</group>"_qs,
     3, 4},
    {"an attribute: its element", u"//@n"_qs, 3, 1, u"<item n=\"2\">two</item>"_qs, 5, 14},
    {"a text", u"//item/text()"_qs, 3, 1, u"two"_qs, 5, 18},
    {"a comment", u"//comment()"_qs, 2, 0, u"<!-- a comment -->"_qs, 8, 8},
    {"an instruction", u"//processing-instruction('pi')"_qs, 1, 0, u"<?pi data?>"_qs, 9, 6},
    {"an empty element", u"//empty"_qs, 1, 0, u"<empty/>"_qs, 10, 5},
    {"the last of its siblings", u"(//item)[3]"_qs, 1, 0, u"<item n=\"3\">three</item>"_qs, 6, 6},
    {"an element with a prefix", u"//p:named"_qs, 1, 0, u"<p:named p:a=\"x\">ns</p:named>"_qs, 11, 5},
    {"a prefixed attribute: its element", u"//@p:a"_qs, 1, 0, u"<p:named p:a=\"x\">ns</p:named>"_qs, 11, 13},
    {"the text of a prefixed element", u"//p:named/text()"_qs, 1, 0, u"ns"_qs, 11, 21},
    {"a text after an empty element", u"//mixed/text()"_qs, 5, 1, u"cc"_qs, 12, 16},
    {"a text after an element written empty", u"//mixed/text()"_qs, 5, 2, u"ee"_qs, 12, 25},
    {"a text after a comment", u"//mixed/text()"_qs, 5, 3, u"ff"_qs, 12, 35},
    {"a text after two end tags", u"//mixed/text()"_qs, 5, 4, u"ii"_qs, 12, 53},
    {"a text inside after its element's start", u"//g/text()"_qs, 1, 0, u"hh"_qs, 12, 43},
};

void ClickAndFollowEachKind(const Ref<IyXPathProcessor> &XPathProcessor) {
    TyXPathOverEditor window(XPathProcessor);
    for (const TyResultKind &c : cResultKinds) {
        SCOPED_TRACE(c.Kind);
        ASSERT_EQ(window.Evaluate(c.Expression), c.Rows) << c.Expression.toStdString();
        EXPECT_EQ(window.Click(c.Row), c.Selected);
        EXPECT_EQ(window.Follow(c.Line, c.Column), c.Row);
    }
}

} // namespace XPathResultPlaces

TEST(XPathResultPlaces, EachKindOfResultSelectsItsTextAndIsFoundFromTheCaretInXPath10) {
    XPathResultPlaces::ClickAndFollowEachKind(New<CyMS6XPathProcessor>());
}

TEST(XPathResultPlaces, EachKindOfResultSelectsItsTextAndIsFoundFromTheCaretInXPath20) {
    StartJavaForTests();
    XPathResultPlaces::ClickAndFollowEachKind(New<CySaxonHE12XPathProcessor>(u"2.0"_qs));
}

TEST(XPathResultPlaces, EachKindOfResultSelectsItsTextAndIsFoundFromTheCaretInXPath31) {
    StartJavaForTests();
    XPathResultPlaces::ClickAndFollowEachKind(New<CySaxonHE12XPathProcessor>(u"3.1"_qs));
}

TEST(XPathResultPlaces, EachKindOfResultSelectsItsTextAndIsFoundFromTheCaretInSaxonsXPath10) {
    StartJavaForTests();
    XPathResultPlaces::ClickAndFollowEachKind(New<CySaxonHE12XPathProcessor>(u"1.0"_qs));
}
