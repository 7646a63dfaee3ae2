// The smart outline: the groups of each vocabulary, the definitions' texts
// and order, the definition at the caret, and its page stack.
#include "Windows/Views/XMLSmartOutlineStack_y.h"
#include "Windows/Views/XMLSmartOutline_y.h"

#include "Collections/Fast/FastList_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"

#include <gtest/gtest.h>

namespace SmartOutlineTests {

// Whitespace preservation is set before the load because it governs how the text is parsed. A
// failed load is reported with the XML but does not stop the test: the document is returned all
// the same.
Ref<IyDOMDocument> Parse(const char *XML) {
    InitializeMSXMLDOM();
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    document->setPreserveWhiteSpace(true);
    EXPECT_TRUE(document->loadXML(QString::fromUtf8(XML))) << XML;
    return document;
}

// "group(definition|definition) group(...)"; "+" after a group that is not
// open.
std::string Groups(TyXMLSmartOutline &Outline) {
    // Goes exactly two levels deep, groups and then their definitions, so anything nested below a
    // definition would not show up in the string. An empty model gives an empty string.
    QTreeView &tree = *Outline.getTreeView();
    QAbstractItemModel &model = *tree.model();
    QStringList groups;
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        QStringList definitions;
        for (int d = 0; d < model.rowCount(group); ++d)
            definitions << Outline.getItem(model.index(d, 0, group))->getName();
        // The expansion state is part of the text, so an expected string without "+" also asserts
        // that the group is open, not just that it exists.
        groups << Outline.getItem(group)->getName() + (tree.isExpanded(group) ? u""_qs : u"+"_qs) + u'(' +
                      definitions.join(u'|') + u')';
    }
    return groups.join(u' ').toStdString();
}

// Each entry is a child position counted from 1, starting at the document: {1} is the root element
// and {1, 2} its second child.
Ref<IyXMLAddress> Address(std::initializer_list<int32_t> Path) {
    const Ref<IyFastIntegerList> list = New<CyFastIntegerList>();
    for (const int32_t entry : Path)
        list->InsertAtEnd(entry);
    return New<CyXMLAddress>(list, true, false, false);
}

} // namespace SmartOutlineTests

TEST(XMLSmartOutline, GroupsByVocabulary) {
    using namespace SmartOutlineTests;
    // "|" joins definitions but can also be part of a match pattern. In the first XSLT case
    // "template(item|main  a|b|twolines)" holds three definitions: "item", "main  a|b" (name, two
    // spaces, then the match "a | b" without its spaces) and "twolines".
    const struct {
        const char *Name;
        const char *XML;
        const char *Groups;
    } cases[] = {
        {"XML Schema in table order, names sorted ordinally",
         R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:element name="root"/>)"
         R"(<xs:complexType name="b"/><xs:complexType name="A"/><xs:simpleType name="s"/></xs:schema>)",
         "complexType(A|b) element(root) simpleType(s)"},
        {"RELAX NG defines at any depth",
         R"(<grammar xmlns="http://relaxng.org/ns/structure/1.0"><start><ref name="z"/></start>)"
         R"(<define name="z"><empty/></define><div><define name="inner"><text/></define></div></grammar>)",
         "define(inner|z)"},
        {"WSDL 1.1",
         R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"><message name="m"/>)"
         R"(<portType name="p"/><binding name="b"/><service name="s"/></definitions>)",
         "binding(b) message(m) portType(p) service(s)"},
        {"XSLT: a template's name and match, spaces and line breaks dropped, an empty name as dots",
         R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)"
         R"(<xsl:template name="main" match="a | b"/><xsl:template match="item"/>)"
         R"(<xsl:template name="two&#10;lines"/><xsl:variable name=""/><xsl:param name="p"/>)"
         R"(<xsl:output method="xml"/></xsl:stylesheet>)",
         "output(...) param(p) template(item|main  a|b|twolines) variable(...)"},
        {"XSLT under its other root name",
         R"(<xsl:transform version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)"
         R"(<xsl:template match="/"/><xsl:key name="k" match="x" use="y"/></xsl:transform>)",
         "key(k) template(/)"},
        {"a schema without global components", R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"/>)", ""},
        {"another namespace", R"(<a xmlns="urn:other"><define name="x"/></a>)", ""},
    };
    // One outline serves all cases, so each Open must also replace the groups of the document
    // before it; the cases that expect an empty string follow ones that filled the tree.
    TyXMLSmartOutline outline;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        outline.Open(Parse(c.XML));
        EXPECT_EQ(Groups(outline), c.Groups);
    }
    outline.Open(nullptr);
    EXPECT_EQ(Groups(outline), "") << "no document, an empty tree";
}

TEST(XMLSmartOutline, EqualNamesKeepDocumentOrder) {
    using namespace SmartOutlineTests;
    TyXMLSmartOutline outline;
    outline.Open(
        Parse(R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)"
              R"(<xsl:variable name="v" select="2"/><xsl:variable name="a"/><xsl:variable name="v" select="1"/>)"
              R"(</xsl:stylesheet>)"));
    QAbstractItemModel &model = *outline.getTreeView()->model();
    // The stylesheet holds nothing but variables, so row 0 is their group.
    const QModelIndex group = model.index(0, 0);
    QStringList selects;
    for (int d = 0; d < model.rowCount(group); ++d)
        selects << outline.getItem(model.index(d, 0, group))
                       ->getXMLDOMNode()
                       .as<IyDOMElement>()
                       ->getAttribute(u"select"_qs);
    // Sorted by name the rows are a, v, v. The variable a has no select and gives the empty first
    // entry; the two v keep their document order, 2 before 1. Swapping equal names would give
    // ",1,2".
    EXPECT_EQ(selects.join(u','), u",2,1"_qs);
}

TEST(XMLSmartOutline, CaretSelectsTheDefinitionThatHoldsIt) {
    using namespace SmartOutlineTests;
    TyXMLSmartOutline outline;
    outline.show();
    outline.Open(Parse(R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">)"
                       R"(<xsl:template name="t"><out><xsl:value-of select="."/></out></xsl:template>)"
                       R"(<xsl:template match="z"/></xsl:stylesheet>)"));
    // Only whether the callback ran is checked, so the outline may report one selection more than
    // once.
    std::vector<int> changes;
    outline.OnSelectionChanged = [&](TyXMLSmartOutline *) { changes.push_back(1); };
    // The path leads through the stylesheet, its first template and out to xsl:value-of. That
    // element is no definition itself, so the selection must land on the template enclosing it.
    outline.SelectNodeByXMLAddressWithoutText(Address({1, 1, 1, 1}));
    ASSERT_TRUE(outline.getSelectedXMLDOMNode());
    EXPECT_EQ(outline.getSelectedXMLDOMNode().as<IyDOMElement>()->getAttribute(u"name"_qs), u"t"_qs);
    EXPECT_EQ(outline.getXPathOfSelectedXMLDOMNode(QString()).toStdString(), "/xsl:stylesheet/xsl:template");
    EXPECT_FALSE(changes.empty()) << "the host hears of it";
    // The stylesheet has two children, so position 9 does not resolve and the selection stays. The
    // next address does resolve, but to an element outside every definition, and that clears it.
    outline.SelectNodeByXMLAddressWithoutText(Address({1, 9}));
    EXPECT_TRUE(outline.getSelectedXMLDOMNode()) << "an address naming no node leaves the selection";
    outline.SelectNodeByXMLAddressWithoutText(Address({1}));
    EXPECT_FALSE(outline.getSelectedXMLDOMNode()) << "the root element is in no definition";
    // Without a selection the address is still an object, whose path is the single entry 0, so
    // callers can read it without a null check.
    const Ref<IyXMLAddress> none = outline.getXMLAddressWithTextOfSelectedXMLDOMNode();
    ASSERT_EQ(none->getAddress()->getCount(), 1);
    EXPECT_EQ(none->getAddress()->getValues(0), 0);
    // A group row selected: no definition either.
    outline.getTreeView()->selectionModel()->setCurrentIndex(outline.getTreeView()->model()->index(0, 0),
                                                             QItemSelectionModel::ClearAndSelect);
    EXPECT_FALSE(outline.getSelectedXMLDOMNode());
}

TEST(XMLSmartOutlineStack, PagesHoldAHiddenBarOverTheOutline) {
    using namespace SmartOutlineTests;
    TyXMLSmartOutlineStack stack;
    stack.resize(300, 200);
    // A child widget counts as visible only while its ancestors are shown. Without this call the
    // check that the bar is hidden would pass whatever state the bar was in.
    stack.show();
    stack.RegisterPageIfNeeded(u"{S}"_qs);
    stack.Select(u"{S}"_qs);
    // The reference is kept so that the page's outline and bar can still be examined after
    // CloseAll.
    const Ref<IyXMLSmartOutline> page = stack.getCurrentXMLSmartOutline();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->getQualityBar() && page->getXMLSmartOutline());
    EXPECT_FALSE(page->getQualityBar()->isVisible());
    page->getXMLSmartOutline()->Open(Parse(R"(<grammar xmlns="http://relaxng.org/ns/structure/1.0">)"
                                           R"(<define name="d"><empty/></define></grammar>)"));
    // Both the outline and the bar are given content before CloseAll, so the checks after it can
    // tell what was emptied from what was left alone.
    page->getQualityBar()->Change(TxQualityBarSeverity::sevSuccess, u"Well-formed."_qs);
    stack.CloseAll();
    EXPECT_EQ(Groups(*page->getXMLSmartOutline()), "");
    EXPECT_EQ(page->getQualityBar()->getText(), u"Well-formed."_qs) << "the bar is never closed by the stack";
}
