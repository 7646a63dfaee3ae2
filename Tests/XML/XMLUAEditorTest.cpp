// The XML context at a position of the editor text: the tag parsers, the
// preceding-node axis and the answers built on them, all from the line
// records' saved tokenizer states.
#include "XML/XMLUAEditor_y.h"

#include "XML/XMLUAEditorElementParser_y.h"
#include "XML/XMLUAEditorHelper_y.h"

#include "XMLFrontLines.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

constexpr TxXMLNodeHitType hitNoneUA = TxXMLNodeHitType::hitNoStructureNoText;
constexpr TxXMLNodeHitType hitOpenUA = TxXMLNodeHitType::hitStructureOpenTag;
constexpr TxXMLNodeHitType hitCloseUA = TxXMLNodeHitType::hitStructureCloseTag;

// "C:L" of a point, "-" for none.
QString AtPoint(TPoint P) {
    return P.X == -1 && P.Y == -1 ? QStringLiteral("-") : QStringLiteral("%1:%2").arg(P.X).arg(P.Y);
}

// Case, CaseInt and ID of one hit kind as "head-tail" pairs.
QString Spans(const Ref<IxXMLNode> &N, TxXMLNodeHitType Hit) {
    return QStringLiteral("%1-%2 %3-%4 %5-%6")
        .arg(AtPoint(N->getCaseHead(Hit)), AtPoint(N->getCaseTail(Hit)), AtPoint(N->getCaseIntHead(Hit)),
             AtPoint(N->getCaseIntTail(Hit)), AtPoint(N->getIDHead(Hit)), AtPoint(N->getIDTail(Hit)));
}

Ref<IxXMLNode> ParseOpen(const Ref<IxTextItems> &Items, int32_t Line, int32_t Linepos) {
    Ref<IxXMLNode> node;
    New<CyXMLUAEditorElementOpenParser>(Items, New<TxXMLParser>())->Parse(Line, Linepos, true, node);
    return node;
}

TEST(XMLUAEditorTagParsers, StartTagOverThreeLinesWithValueOverTwo) {
    // 1: <a x="1"
    // 2:    y='p
    // 3: q' [z]="3">
    const Ref<IxTextItems> items = XMLFrontLinesOf(QStringLiteral("<a x=\"1\"\n   y='p\nq' >"));
    const Ref<IxXMLNode> a = ParseOpen(items, 1, 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getName(), QStringLiteral("a"));
    EXPECT_EQ(a->getType_(), TxXMLType::xmlTypeELEMENT);
    EXPECT_EQ(Spans(a, hitOpenUA), QStringLiteral("1:1-5:3 2:1-4:3 2:1-3:1"));
    const Ref<IxXMLAttributes> attributes = a->getAttributes();
    ASSERT_EQ(attributes->getCount(), 2);
    const Ref<IxXMLNode> x = attributes->getAttributes(1), y = attributes->getAttributes(2);
    EXPECT_EQ(std::tuple(x->getName(), x->getValue(), x->getQValue()),
              std::tuple(QStringLiteral("x"), QStringLiteral("1"), 2));
    EXPECT_EQ(Spans(x, hitOpenUA), QStringLiteral("4:1-5:1 4:1-5:1 4:1-5:1"));
    EXPECT_EQ(Spans(x, hitCloseUA), QStringLiteral("6:1-9:1 7:1-8:1 7:1-8:1"));
    EXPECT_EQ(std::tuple(y->getName(), y->getValue(), y->getQValue()),
              std::tuple(QStringLiteral("y"), QStringLiteral("p\r\nq"), 1));
    // The quoted value runs from its quote on line 2 to one past the quote on
    // line 3.
    EXPECT_EQ(Spans(y, hitCloseUA), QStringLiteral("6:2-3:3 7:2-2:3 7:2-2:3"));
}

TEST(XMLUAEditorTagParsers, WhatTheForwardParsersRefuseOrAccept) {
    struct Case {
        QString Text;
        int32_t Linepos;
        QString Expected; // name, type and the open-tag Case span, or "none"
    } cases[] = {
        {"<r><b/></r>", 4, "b 11 4:1-8:1"},    // "/>": Case tail one past ">"
        {"<r><!--c--></r>", 4, "none"},        // a comment is of another group
        {"<r><b x=\"1\"", 4, "b 11 4:1-12:1"}, // at the end: closed by the supplied closing
        {"<r><b/></r>", 5, "none"},            // no "<" exactly there
    };
    for (const Case &c : cases) {
        const Ref<IxXMLNode> n = ParseOpen(XMLFrontLinesOf(c.Text), 1, c.Linepos);
        const QString got = n ? QStringLiteral("%1 %2 %3-%4")
                                    .arg(n->getName())
                                    .arg(int(n->getType_()))
                                    .arg(AtPoint(n->getCaseHead(hitOpenUA)), AtPoint(n->getCaseTail(hitOpenUA)))
                              : QStringLiteral("none");
        EXPECT_EQ(got, c.Expected) << c.Text.toStdString();
    }
    // The empty-element tag's inside ends at its "/".
    EXPECT_EQ(AtPoint(ParseOpen(XMLFrontLinesOf("<r><b/></r>"), 1, 4)->getCaseIntTail(hitOpenUA)),
              QStringLiteral("6:1"));
}

TEST(XMLUAEditorTagParsers, XMLDeclarationWithItsPseudoAttributes) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(
        QStringLiteral("<?xml version=\"1.0\" encoding='UTF-8' standalone=\"no\"?>\n<r/>"));
    Ref<IxXMLNode> d;
    New<CyXMLUAEditorXMLDeclarationParser>(items, New<TxXMLParser>())->Parse(1, 1, true, d);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getType_(), TxXMLType::xmlTypeXML_DECLARATION);
    EXPECT_EQ(d->getName(), QStringLiteral("xml"));
    EXPECT_EQ(d->getAttributes()->getText(), QStringLiteral(" version=\"1.0\" encoding='UTF-8' standalone=\"no\""));
    const Ref<IxXMLNode> encoding = d->getAttributes()->getAttributes(2);
    EXPECT_EQ(Spans(encoding, hitOpenUA), QStringLiteral("21:1-29:1 21:1-29:1 21:1-29:1"));
    EXPECT_EQ(Spans(encoding, hitCloseUA), QStringLiteral("30:1-37:1 31:1-36:1 31:1-36:1"));
    // The root element is no declaration.
    Ref<IxXMLNode> none;
    New<CyXMLUAEditorXMLDeclarationParser>(items, New<TxXMLParser>())->Parse(2, 1, true, none);
    EXPECT_FALSE(none);
}

TEST(XMLUAEditorTagParsers, EndTagReadBackwards) {
    struct Case {
        QString Text;
        int32_t Line, Linepos;
        QString Name, Close; // name; Case, CaseInt and ID of the end tag
    } cases[] = {
        {"<a>x</a>", 1, 9, "a", "5:1-9:1 7:1-8:1 7:1-8:1"},
        {"<a>x</a  >", 1, 11, "a", "5:1-11:1 7:1-8:1 7:1-8:1"},   // blanks before ">" stay outside
        {"<p:a>\n</p:a", 2, 6, "p:a", "1:2-6:2 3:2-6:2 3:2-6:2"}, // ">" missing: tail one past the name
        {"a>", 1, 3, "a", "--3:1 --2:1 --2:1"},                   // no "<" up to the start
    };
    for (const Case &c : cases) {
        Ref<IxXMLNode> n;
        New<CyXMLUAEditorElementCloseParser>(XMLFrontLinesOf(c.Text), New<TxXMLParser>())->Parse(c.Line, c.Linepos, n);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->getName(), c.Name) << c.Text.toStdString();
        EXPECT_EQ(Spans(n, hitCloseUA), c.Close) << c.Text.toStdString();
    }
}

// The axis as "name name | name" levels, outermost first.
QString AxisText(const Ref<IyXMLUAFrontAxis> &Axis) {
    QStringList levels;
    for (int32_t i = 0; i < Axis->getCount(); ++i) {
        QStringList items;
        for (int32_t k = 0; k < Axis->getItems(i)->getCount(); ++k)
            items << Axis->getItems(i)->getItems(k)->getQName();
        levels << items.join(u' ');
    }
    return levels.join(QStringLiteral(" | "));
}

TEST(XMLUAEditorAxis, TheThreeLevelControls) {
    // The caret in the text after ten closed children on earlier lines, with
    // a comment among them and a comment before the root.
    QString text = QStringLiteral("<!--top-->\n<r>\n");
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("<c%1><x/></c%1>%2\n").arg(i).arg(i == 4 ? "<!--m-->" : "");
    text += QStringLiteral("tail</r>");
    const Ref<IxTextItems> items = XMLFrontLinesOf(text);
    const int32_t line = int32_t(items->getCount());
    const auto axis = [&](TyLevelControl Control, bool All) {
        Ref<IyXMLUAFrontAxis> a;
        New<CyXMLUAEditorHelper>(Control, items, All, All, All, All, All, All, New<TxXMLParser>())
            ->GetAxisPrecedingElementsWithCurrent_FASTER_(3, line, a);
        return AxisText(a);
    };
    EXPECT_EQ(axis(TyLevelControl::lcAllLevelsAllSiblings, false),
              QStringLiteral("r | #text c9 c8 c7 c6 c5 c4 c3 c2 c1 c0"));
    EXPECT_EQ(axis(TyLevelControl::lcAllLevelsAllSiblings, true),
              QStringLiteral("r #comment | #text c9 c8 c7 c6 c5 #comment c4 c3 c2 c1 c0"));
    EXPECT_EQ(axis(TyLevelControl::lcSingleLevelAllSiblings, false),
              QStringLiteral("#text c9 c8 c7 c6 c5 c4 c3 c2 c1 c0"));
    EXPECT_EQ(axis(TyLevelControl::lcSingleLevelPreviousSiblingOnly, false), QStringLiteral("#text c9"));
}

TEST(XMLUAEditorAxis, SpecialPositions) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(QStringLiteral("<?xml version=\"1.0\"?><r><e/></r>"));
    const auto axis = [&](int32_t C) {
        Ref<IyXMLUAFrontAxis> a;
        New<CyXMLUAEditorHelper>(TyLevelControl::lcAllLevelsAllSiblings, items, true, true, true, true, true, true,
                                 New<TxXMLParser>())
            ->GetAxisPrecedingElementsWithCurrent_FASTER_(C, 1, a);
        return AxisText(a);
    };
    EXPECT_EQ(axis(3), QString());            // inside the declaration: nothing before it
    EXPECT_EQ(axis(29), QStringLiteral("r")); // after "<e/>", before "</r>": the parent
}

TEST(XMLUAEditorAxis, ItemNamesSplitAtTheirColon) {
    EXPECT_EQ(New<CyXMLUAFrontAxisItem>("p:a", TxXMLType::xmlTypeELEMENT)->getPrefix(), QStringLiteral("p"));
    EXPECT_EQ(New<CyXMLUAFrontAxisItem>("a", TxXMLType::xmlTypeELEMENT)->getLocalName(), QStringLiteral("a"));
    const Ref<IyXMLUAFrontAxisItem> bad = New<CyXMLUAFrontAxisItem>("a:b:c", TxXMLType::xmlTypeELEMENT);
    EXPECT_EQ(bad->getQName(), QStringLiteral("a:b:c"));
    EXPECT_THROW(bad->getLocalName(), QuintleException);
}

Ref<IyXMLUAFront> Context(const Ref<IxTextItems> &Items, int32_t C, int32_t L) {
    return New<CyXMLUAEditorFront>(New<TxXMLParser>(), Items, C, L);
}

TEST(XMLUAEditorFront, XPathOfAPosition) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(
        QStringLiteral("<?xml version=\"1.0\"?>\n"                              // 1
                       "<?xml-model href=\"s.rng\"?>\n"                         // 2
                       "<!--c0--><r>\n"                                         // 3
                       "  <a><!--c--><b id=\"7\"  k='2'>text</b><?go x?></a>\n" // 4
                       "  <p:e>&#65;<![CDATA[d]]></p:e>\n"                      // 5
                       "</r>"));                                                // 6
    const Ref<IyXMLPrefixMappings> withDefault = New<CyXMLPrefixMappings>();
    withDefault->setNamespaceURIByPrefix(QString(), QStringLiteral("urn:d"));
    struct Case {
        int32_t C, L;
        bool Default;
        QString Prefix, XPath;
    } cases[] = {
        {10, 4, false, "", "/r/a/comment()"},
        {21, 4, false, "", "/r/a/b/@id"}, // in the value
        {17, 4, false, "", "/r/a/b/@id"}, // on the name
        {24, 4, false, "", "/r/a/b"},     // on the blanks between attributes
        {15, 4, false, "", "/r/a/b"},     // on the element's own name
        {32, 4, false, "", "/r/a/b"},     // in its text
        {41, 4, false, "", "/r/a/processing-instruction(\"go\")"},
        {14, 2, false, "", "/processing-instruction(\"xml-model\")/@href"},
        {8, 2, false, "", "/processing-instruction(\"xml-model\")"},
        {8, 1, false, "", "/@version"}, // the declaration has no step
        {3, 3, false, "", "/comment()"},
        {9, 5, false, "", "/r/p:e"},  // in a reference
        {17, 5, false, "", "/r/p:e"}, // in a CDATA section
        {32, 4, true, "d", "/d:r/d:a/d:b"},
        {32, 4, true, "", "/r/a/b"},
        {1, 1, false, "", ""},
    };
    for (const Case &c : cases) {
        QString xpath;
        Context(items, c.C, c.L)->GetXPath(c.Default ? withDefault : Ref<IyXMLPrefixMappings>(), c.Prefix, xpath);
        EXPECT_EQ(xpath, c.XPath) << c.C << "," << c.L;
    }
}

TEST(XMLUAEditorFront, AddressOfAPosition) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(
        QStringLiteral("<?xml version=\"1.0\"?>\n<!--c-->\n<r><a/><b>text<i/></b></r>"));
    struct Case {
        int32_t C, L;
        QString Address;
        bool IsTextNode;
    } cases[] = {
        {13, 3, "2,2,0", true},  // the text that comes first in the second child
        {16, 3, "2,2,1", false}, // on i
        {3, 2, "1", false},      // in the comment: the declaration is not counted
        {5, 1, "", false},       // in the declaration: nothing
    };
    for (const Case &c : cases) {
        Ref<IyXMLAddress> address;
        Context(items, c.C, c.L)->GetXMLAddressWithoutText(address);
        EXPECT_EQ(
            address->getAddress()->getText(QStringLiteral(",")).chopped(address->getAddress()->getCount() ? 1 : 0),
            c.Address)
            << c.C << "," << c.L;
        EXPECT_EQ(address->getIsTextNode(), c.IsTextNode) << c.C << "," << c.L;
        EXPECT_TRUE(address->getIgnoreSiblingText());
        // Such an address counts no sibling text: the address search refuses it.
        int32_t ch = 0, line = 0;
        EXPECT_FALSE(
            New<CyXMLFront>(New<TxXMLParser>())->GetHeadOfElementByXMLAddressWithText(items, address, ch, line));
    }
}

TEST(XMLUAEditorFront, ADocumentTypeIsSkippedInTheAddressAsTheDOMSkipsIt) {
    // The document type is no child the DOM's addresses count, and a caret
    // inside it has no address.
    const Ref<IxTextItems> items = XMLFrontLinesOf(
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ELEMENT r ANY>]>\n<!--c-->\n<r><a/><b/></r>"));
    struct Case {
        int32_t C, L;
        QString Address;
    } cases[] = {
        {6, 4, "2,1,"}, // on a, below the comment and the document type
        {5, 2, ""},     // in the document type: nothing
        {22, 2, ""},    // in its internal subset
    };
    for (const Case &c : cases) {
        Ref<IyXMLAddress> address;
        ASSERT_NO_THROW(Context(items, c.C, c.L)->GetXMLAddressWithoutText(address)) << c.C << "," << c.L;
        EXPECT_EQ(address->getAddress()->getText(QStringLiteral(",")), c.Address) << c.C << "," << c.L;
    }
}

TEST(XMLUAEditorFront, CurrentNodeOfEachKind) {
    // A predefined entity belongs to the text; a general one is a node.
    const Ref<IxTextItems> items = XMLFrontLinesOf(
        QStringLiteral("<r>a&lt;&ent;<![CDATA[x]]><!--c--><?t d?><e a=\"1\">y</e></r>"));
    struct Case {
        int32_t C;
        bool Accept;
        THeadInfo Head;
        TTailInfo Tail;
        TxXMLType Type_;
        QString Name;
        QString Spans; // of the hit kind that belongs to the type
    } cases[] = {
        {5, true, THeadInfo::hiBrief, TTailInfo::tiBrief, TxXMLType::xmlTypeTEXT, "", "4:1-9:1 --- ---"},
        {10, true, THeadInfo::hiDetailed, TTailInfo::tiDetailed, TxXMLType::xmlTypeREF_ENTITY, "ent",
         "9:1-14:1 10:1-13:1 10:1-13:1"},
        {10, true, THeadInfo::hiBrief, TTailInfo::tiNone, TxXMLType::xmlTypeREF_ENTITY, "ent", "9:1-- --- ---"},
        {17, true, THeadInfo::hiBrief, TTailInfo::tiBrief, TxXMLType::xmlTypeCDATA, "", "14:1-27:1 --- ---"},
        {30, false, THeadInfo::hiBrief, TTailInfo::tiBrief, TxXMLType::xmlTypeCOMMENT, "", "27:1-35:1 --- ---"},
        {37, false, THeadInfo::hiBrief, TTailInfo::tiBrief, TxXMLType::xmlTypePI, "t", "35:1-42:1 --- ---"},
        {5, false, THeadInfo::hiBrief, TTailInfo::tiBrief, TxXMLType::xmlTypeELEMENT, "r", "1:1-- --- ---"},
    };
    for (const Case &c : cases) {
        Ref<IxXMLNode> n;
        Context(items, c.C, 1)->GetAxisCurrent(c.Accept, c.Head, c.Tail, n);
        ASSERT_TRUE(n) << c.C;
        EXPECT_EQ(n->getType_(), c.Type_) << c.C;
        EXPECT_EQ(n->getName(), c.Name) << c.C;
        const TxXMLNodeHitType hit = c.Type_ == TxXMLType::xmlTypeTEXT      ? TxXMLNodeHitType::hitText
                                     : c.Type_ == TxXMLType::xmlTypeELEMENT ? hitOpenUA
                                                                            : hitNoneUA;
        EXPECT_EQ(Spans(n, hit), c.Spans) << c.C;
    }
}

TEST(XMLUAEditorFront, ElementWithBothTags) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(QStringLiteral("<r>\n <e a=\"1\">y</e >\n</r>"));
    Ref<IxXMLNode> e;
    Context(items, 3, 2)->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiDetailed, e);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->getName(), QStringLiteral("e"));
    EXPECT_EQ(e->getAttributes()->getCount(), 1);
    EXPECT_EQ(Spans(e, hitOpenUA), QStringLiteral("2:2-11:2 3:2-10:2 3:2-4:2"));
    EXPECT_EQ(Spans(e, hitCloseUA), QStringLiteral("12:2-17:2 14:2-15:2 14:2-15:2"));
    // Brief: the end tag gives only its Case tail; the head carries no attributes.
    Context(items, 3, 2)->GetAxisCurrent(false, THeadInfo::hiBrief, TTailInfo::tiBrief, e);
    EXPECT_EQ(Spans(e, hitCloseUA), QStringLiteral("--17:2 --- ---"));
    EXPECT_EQ(e->getAttributes()->getCount(), 0);
    // A one-line document '<r/>' at 2: head (1,1) "r", tail one past "/>".
    Context(XMLFrontLinesOf("<r/>"), 2, 1)->GetAxisCurrent(false, THeadInfo::hiBrief, TTailInfo::tiBrief, e);
    EXPECT_EQ(std::tuple(e->getName(), AtPoint(e->getCaseHead(hitOpenUA)), AtPoint(e->getCaseTail(hitCloseUA))),
              std::tuple(QStringLiteral("r"), QStringLiteral("1:1"), QStringLiteral("5:1")));
}

TEST(XMLUAEditorFront, NoNodeAnswers) {
    Ref<IxXMLNode> n, root;
    // Bounds the wrong way round: no answer, without any scan.
    Context(XMLFrontLinesOf("<r/>"), 2, 1)->GetAxisCurrent(false, THeadInfo::hiBrief, TTailInfo::tiBrief, 2, 1, n);
    EXPECT_FALSE(n);
    // An element without end tag: no node when its tail is asked for, a node
    // from its head alone when not.
    const Ref<IxTextItems> open = XMLFrontLinesOf("<r><e>");
    Context(open, 6, 1)->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiDetailed, n);
    EXPECT_FALSE(n);
    Context(open, 6, 1)->GetAxisCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, n);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->getName(), QStringLiteral("e"));
    Context(XMLFrontLinesOf(""), 1, 1)
        ->GetAxisAncestorsWithCurrent(false, THeadInfo::hiBrief, TTailInfo::tiNone, root, n);
    EXPECT_FALSE(root);
    EXPECT_FALSE(n);
}

TEST(XMLUAEditorFront, AncestorsAndPrecedingSibling) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(QStringLiteral("<r>\n<a><x/></a><!--c--><b>t<i/></b>\n</r>"));
    Ref<IxXMLNode> root, current, sibling;
    const Ref<IyXMLUAFront> front = Context(items, 21, 2); // on "b"
    front->GetAxisAncestorsWithCurrent(false, THeadInfo::hiBrief, TTailInfo::tiNone, root, current);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), QStringLiteral("r"));
    ASSERT_EQ(root->getElements()->getCount(), 1);
    EXPECT_EQ(root->getElements()->getFirst().get(), current.get());
    EXPECT_EQ(current->getParent().get(), root.get());
    EXPECT_EQ(current->getName(), QStringLiteral("b"));
    // The comment between a and b is passed over.
    front->GetAxisPrecedingSibling(current, sibling);
    ASSERT_TRUE(sibling);
    EXPECT_EQ(std::tuple(sibling->getName(), sibling->getType_()),
              std::tuple(QStringLiteral("a"), TxXMLType::xmlTypeELEMENT));
    // The first element of its level has none.
    Ref<IxXMLNode> a;
    Context(items, 2, 2)->GetAxisCurrent(false, THeadInfo::hiBrief, TTailInfo::tiNone, a);
    front->GetAxisPrecedingSibling(a, sibling);
    EXPECT_FALSE(sibling);
}

} // namespace
