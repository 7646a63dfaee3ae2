// The node tree over the editor text: tag parts at a position, hit tests,
// links, values and the debugging texts.
#include "XML/XMLDOM_xT.h"

#include <gtest/gtest.h>

namespace {

constexpr auto hitOpen = TxXMLNodeHitType::hitStructureOpenTag;
constexpr auto hitClose = TxXMLNodeHitType::hitStructureCloseTag;
constexpr auto hitText = TxXMLNodeHitType::hitText;
constexpr auto hitNone = TxXMLNodeHitType::hitNoStructureNoText;

// <a x="1"> on line 1, with </a> in columns 11 to 14 when WithEndTag.
Ref<IxXMLNode> ElementA(bool WithEndTag) {
    const Ref<IxXMLNode> a = New<TxXMLNode>();
    a->setType_(TxXMLType::xmlTypeELEMENT);
    a->setName(QStringLiteral("a"));
    // Positions are passed as column, then line. The first pair is the delimiter and the others
    // bound the name. For the tail, columns are exclusive: 10 is just past the ">" in column 9,
    // and 3 is just past the name in column 2.
    a->UpdateHeadInfo(hitOpen, 1, 1, 2, 1, 2, 1);
    a->UpdateTailInfo(hitOpen, 10, 1, 9, 1, 3, 1);
    // Without an argument the list creates the node itself, and getLast fetches it.
    a->getAttributes()->InsertAtEnd();
    const Ref<IxXMLNode> x = a->getAttributes()->getLast();
    x->setName(QStringLiteral("x"));
    x->UpdateHeadInfo(hitOpen, 4, 1, 4, 1, 4, 1);
    x->UpdateTailInfo(hitOpen, 5, 1, 5, 1, 5, 1);
    // An attribute uses the open slot for its name and the close slot for its value. The delimiter
    // pair holds the quotes, columns 6 to 9, and the inner pair holds the text, 7 to 8.
    x->UpdateHeadInfo(hitClose, 6, 1, 7, 1, 7, 1);
    x->UpdateTailInfo(hitClose, 9, 1, 8, 1, 8, 1);
    x->setValue(QStringLiteral("1"));
    // 2 selects double quotes and 1 selects apostrophes when the value is written out.
    x->setQValue(2);
    if (WithEndTag) {
        // Column 10 lies between the two tags. The name of the end tag is in column 13, after the
        // two characters "</".
        a->UpdateHeadInfo(hitClose, 11, 1, 13, 1, 13, 1);
        a->UpdateTailInfo(hitClose, 15, 1, 14, 1, 14, 1);
    }
    return a;
}

TEST(NodeTree, TagPartsOfAStartTagByColumn) {
    const Ref<IxXMLNode> a = ElementA(false);
    // Indexes in these lists start at 1.
    const Ref<IxXMLNode> x = a->getAttributes()->getAttributes(1);
    struct Case {
        int32_t Column;
        TxXMLPart Part;
        bool OnAttribute;
    };
    // A column is a caret position, so the place just after a part can still belong to it: column
    // 3 follows the name a and counts as the name, and column 8 follows the value. Column 10, past
    // the ">", is invalid because this element has no end tag.
    for (const Case &c :
         {Case{1, TxXMLPart::xmlOpenCaseOpen, false}, Case{2, TxXMLPart::xmlOpenTagName, false},
          Case{3, TxXMLPart::xmlOpenTagName, false}, Case{4, TxXMLPart::xmlOpenAttributeName, true},
          Case{5, TxXMLPart::xmlOpenAttributeName, true}, Case{6, TxXMLPart::xmlOpenAttributeValueQuoteOpen, true},
          Case{7, TxXMLPart::xmlOpenAttributeValue, true}, Case{8, TxXMLPart::xmlOpenAttributeValue, true},
          Case{9, TxXMLPart::xmlOpenAttributeValueQuoteClose, true}, Case{10, TxXMLPart::xmlInvalid, false}}) {
        // Declared inside the loop so that no attribute from the previous column can be left in
        // it.
        Ref<IxXMLNode> attribute;
        EXPECT_EQ(a->Analyse(c.Column, 1, attribute), c.Part) << c.Column;
        EXPECT_EQ(attribute.get(), c.OnAttribute ? x.get() : nullptr) << c.Column;
    }
}

TEST(NodeTree, PartBitsAndEndTagColumns) {
    const Ref<IxXMLNode> a = ElementA(true);
    Ref<IxXMLNode> attribute;
    TxXMLParts parts;
    a->Analyse(2, 1, attribute, parts);
    // A part is stored as the bit at its enumerator's position, so bits 1 and 3 give 2 + 8 = 10.
    EXPECT_EQ(parts.getBits(), (1u << 1) | (1u << 3)); // xmlOpen (2) with the tag name
    // With an end tag present the same column 10 counts as content. The exact value 4096 also
    // shows that the bits of the call before were cleared.
    a->Analyse(10, 1, attribute, parts);
    EXPECT_EQ(parts.getBits(), 4096u); // xmlElements
    a->Analyse(13, 1, attribute, parts);
    EXPECT_TRUE(parts.contains(TxXMLPart::xmlClose));
    // 8192 is bit 13 and 131072 is bit 17. Inserting or moving an enumerator before them shifts
    // these values.
    EXPECT_EQ(TxXMLParts{TxXMLPart::xmlClose}.getBits(), 8192u);
    EXPECT_EQ(TxXMLParts{TxXMLPart::xmlCloseCaseClose}.getBits(), 131072u);
    EXPECT_EQ(TxXMLParts{TxXMLPart::xmlOpen}.getBits(), 2u);
    struct Case {
        int32_t Column;
        TxXMLPart Part;
    };
    // Columns 11 and 12 are the two characters of "</", and 14 is the caret after the name. Column
    // 15 is outside the element.
    for (const Case &c : {Case{10, TxXMLPart::xmlElements}, Case{11, TxXMLPart::xmlCloseCaseOpen},
                          Case{12, TxXMLPart::xmlCloseCaseOpen}, Case{13, TxXMLPart::xmlCloseTagName},
                          Case{14, TxXMLPart::xmlCloseTagName}, Case{15, TxXMLPart::xmlInvalid}})
        EXPECT_EQ(a->Analyse(c.Column, 1, attribute), c.Part) << c.Column;
    // This text gives line before column, while the two below label the column first.
    EXPECT_EQ(a->getToStr(), QStringLiteral("<1:1 1:10></1:11 1:15>"));
    EXPECT_EQ(a->getCaseAsStr(hitClose), QStringLiteral("CaseHead - (C=11 L=1) CaseTail(C=15 L=1)"));
    EXPECT_EQ(a->getIDAsStr(hitOpen), QStringLiteral("IDHead - (C=2 L=1) (C=3 L=1)"));
    EXPECT_EQ(a->getCHead(), 1);
    // The tail comes from the end tag when there is one, and the head from the start tag.
    EXPECT_EQ(a->getCTail(), 15);
    EXPECT_TRUE(a->getIsCaseBorder(11, 1));
    EXPECT_TRUE(a->getIsIDBorder(3, 1));
    EXPECT_FALSE(a->getIsIDBorder(4, 1));
    EXPECT_EQ(a->getAttributes()->getText(), QStringLiteral(" x=\"1\""));
}

TEST(NodeTree, ClosingDelimiters) {
    // <a/>: the caret between "/" and ">".
    const Ref<IxXMLNode> empty = New<TxXMLNode>();
    empty->setType_(TxXMLType::xmlTypeELEMENT);
    empty->UpdateHeadInfo(hitOpen, 1, 1, 2, 1, 2, 1);
    // The name ends at 3, but the tag ends at 5. The gap between them holds the "/" and the ">".
    empty->UpdateTailInfo(hitOpen, 5, 1, 3, 1, 3, 1);
    Ref<IxXMLNode> attribute;
    EXPECT_EQ(empty->Analyse(4, 1, attribute), TxXMLPart::xmlOpenCaseClose);
    // Column 3 touches both the name and the "/", and the name wins.
    EXPECT_EQ(empty->Analyse(3, 1, attribute), TxXMLPart::xmlOpenTagName);
    // <a with no ">": the tail belongs to the start tag.
    const Ref<IxXMLNode> open = New<TxXMLNode>();
    open->setType_(TxXMLType::xmlTypeELEMENT);
    open->UpdateHeadInfo(hitOpen, 1, 1, 2, 1, 2, 1);
    // The end of the tag and the end of the name are both 3, as there is no ">" after the name.
    // Column 3 therefore stays part of the tag name, and column 4 is already outside.
    open->UpdateTailInfo(hitOpen, 3, 1, 3, 1, 3, 1);
    EXPECT_TRUE(open->getIsCaseCloseMissing(hitOpen));
    EXPECT_EQ(open->Analyse(3, 1, attribute), TxXMLPart::xmlOpenTagName);
    EXPECT_EQ(open->Analyse(4, 1, attribute), TxXMLPart::xmlInvalid);
}

TEST(NodeTree, FindHitsTagsAndTextRuns) {
    const Ref<IxXMLNode> a = ElementA(true);
    const Ref<IxXMLNode> text = New<TxXMLNode>();
    text->setType_(TxXMLType::xmlTypeTEXT);
    // A one-character text run in the gap between the two tags, from column 10 to the exclusive
    // end 11.
    text->UpdateHeadInfo(hitText, 10, 1, 10, 1);
    text->UpdateTailInfo(hitText, 11, 1, 11, 1);
    a->getElements()->InsertAtEnd(text);
    const Ref<IxXMLNode> root = New<TxXMLNode>();
    root->getElements()->InsertAtEnd(a);
    struct Case {
        int32_t Column;
        IxXMLNode *Node;
        TxXMLNodeHitType Hit;
    };
    // Shared borders go to the part that begins there. Column 10 ends the start tag and begins the
    // text, so the text is hit; column 11 ends the text and begins the end tag, so the element is
    // hit.
    for (const Case &c : {Case{1, a.get(), hitOpen}, Case{10, text.get(), hitText}, Case{11, a.get(), hitClose},
                          Case{14, a.get(), hitClose}}) {
        Ref<IxXMLNode> found;
        TxXMLNodeHitType hit = hitNone;
        EXPECT_TRUE(root->Find(c.Column, 1, false, found, hit)) << c.Column;
        EXPECT_EQ(found.get(), c.Node) << c.Column;
        EXPECT_EQ(hit, c.Hit) << c.Column;
    }
    Ref<IxXMLNode> found;
    TxXMLNodeHitType hit = hitNone;
    EXPECT_FALSE(root->Find(15, 1, false, found, hit));
    // A miss leaves the node empty, so a caller can test either the result or the node.
    EXPECT_FALSE(found);
    EXPECT_FALSE(text->Find(11, 1, false, found, hit)); // a text run's tail is not in it
    // The sign tells where the position lies: -1 before the run, 0 inside it, and 1 from its
    // exclusive end onwards.
    EXPECT_EQ(text->Compare(hitText, 9, 1), -1);
    EXPECT_EQ(text->Compare(hitText, 10, 1), 0);
    EXPECT_EQ(text->Compare(hitText, 11, 1), 1);
}

TEST(NodeTree, FreshNodesNamesAndValues) {
    const Ref<IxXMLNode> n = New<TxXMLNode>();
    EXPECT_EQ(n->getType_(), TxXMLType::xmlTypeINVALID);
    for (TxXMLNodeHitType hit : {hitNone, hitOpen, hitClose, hitText})
        EXPECT_FALSE(n->getHasCase(hit));
    // Empty here means that no value was ever set. Setting an empty text, as below, already makes
    // it false, which keeps a missing value apart from an empty one.
    EXPECT_TRUE(n->getValueIsEmpty());
    EXPECT_EQ(n->getValue(), QString());
    EXPECT_EQ(n->getCHead(), -1);
    // Type names are padded to 17 characters so that they line up in a listing.
    EXPECT_EQ(n->getTypeAsStr(), QStringLiteral("INVALID          "));
    n->setValue(QString());
    EXPECT_FALSE(n->getValueIsEmpty());
    n->setValue(QStringLiteral("ab"));
    // The length limits what is taken, so the X is not added.
    n->AddToValue(u"cdX", 2);
    EXPECT_EQ(n->getValue(), QStringLiteral("abcd"));
    n->setValue(QStringLiteral("x"));
    EXPECT_EQ(n->getValueQ(), QStringLiteral("x"));
    n->setQValue(1);
    EXPECT_EQ(n->getValueQ(), QStringLiteral("'x'"));
    n->setQValue(2);
    EXPECT_EQ(n->getValueQ(), QStringLiteral("\"x\""));
    // The node cuts at the first colon and accepts further ones in the local name. It neither
    // raises nor treats the whole text as local, unlike the two split functions for qualified
    // names.
    n->setName(QStringLiteral("a:b:c"));
    EXPECT_EQ(n->getLocalName(), QStringLiteral("b:c"));
    EXPECT_EQ(n->getPrefix(), QStringLiteral("a"));
    EXPECT_EQ(n->getPrefixWithColon(), QStringLiteral("a:"));
    n->setName(QStringLiteral("abc"));
    EXPECT_EQ(n->getLocalName(), QStringLiteral("abc"));
    EXPECT_EQ(n->getPrefix(), QString());
    EXPECT_EQ(n->getNameQ(), QStringLiteral("abc"));
    n->setType_(TxXMLType::xmlTypeDOCTYPE_DECL_ENTITY);
    EXPECT_EQ(n->getTypeAsStr(), QStringLiteral("DT_DECL_ENTITY   "));
    EXPECT_EQ(n->getToStr(), QStringLiteral("DOCTYPE_DECL_ENTITY"));
    n->setType_(TxXMLType::xmlTypeXML_STYLESHEET);
    EXPECT_EQ(n->getToStr(), QStringLiteral("XML-STYLESHEET"));
    EXPECT_EQ(New<TxXMLNode>()->getAttributes()->getText(), QString());
}

TEST(NodeTree, AttributeTextAndLookUp) {
    const Ref<IxXMLNode> n = New<TxXMLNode>();
    const Ref<IxXMLAttributes> attributes = n->getAttributes();
    attributes->InsertAtEnd();
    attributes->getLast()->setName(QStringLiteral("a"));
    attributes->getLast()->setValue(QStringLiteral("1"));
    attributes->getLast()->setQValue(2);
    attributes->InsertAtEnd();
    attributes->getLast()->setName(QStringLiteral("b"));
    // A blank comes before each attribute. The second one has neither value nor quotes, so just
    // its name is written, without an equals sign.
    EXPECT_EQ(attributes->getText(), QStringLiteral(" a=\"1\" b"));
    int32_t where = 0;
    EXPECT_TRUE(attributes->Find(QStringLiteral("b"), where));
    // The position found counts from 1, and the comparison is case-sensitive.
    EXPECT_EQ(where, 2);
    EXPECT_FALSE(attributes->Find(QStringLiteral("B"), where));
    EXPECT_EQ(attributes->getAttributes(QStringLiteral("a"))->getValue(), QStringLiteral("1"));
    EXPECT_EQ(attributes->getOwner().get(), n.get());
    // An attribute has no parent node. The element is reached through the owner of the list.
    EXPECT_FALSE(attributes->getFirst()->getParent());
}

TEST(NodeTree, ChildLinks) {
    const Ref<IxXMLNode> parent = New<TxXMLNode>();
    const Ref<IxXMLElements> children = parent->getElements();
    const Ref<IxXMLNode> c1 = New<TxXMLNode>(), c2 = New<TxXMLNode>(), c3 = New<TxXMLNode>(), n = New<TxXMLNode>();
    children->InsertAtEnd(c1);
    children->InsertAtEnd(c2);
    children->InsertAtEnd(c3);
    // The new node takes position 2 and pushes c2 to 3. The links of both neighbours must change
    // along with those of n, or walking by sibling would disagree with the list.
    children->InsertBefore(2, n);
    EXPECT_EQ(children->getElements(2).get(), n.get());
    EXPECT_EQ(n->getPrevSibling().get(), c1.get());
    EXPECT_EQ(n->getNextSibling().get(), c2.get());
    EXPECT_EQ(c1->getNextSibling().get(), n.get());
    EXPECT_EQ(c2->getPrevSibling().get(), n.get());
    EXPECT_EQ(n->getParent().get(), parent.get());
    children->Remove(n);
    EXPECT_EQ(c1->getNextSibling().get(), c2.get());
    EXPECT_FALSE(n->getParent());
    EXPECT_FALSE(n->getPrevSibling());

    const Ref<IxXMLNode> single = New<TxXMLNode>();
    const Ref<IxXMLNode> only = New<TxXMLNode>();
    single->getElements()->InsertAtEnd(only);
    // Removal by position also clears the links of the removed node, just as removal by node does
    // above.
    single->getElements()->Remove(1);
    EXPECT_EQ(single->getElements()->getCount(), 0);
    EXPECT_FALSE(only->getParent());
    EXPECT_FALSE(only->getNextSibling());
    EXPECT_FALSE(single->getElements()->getFirst());
}

TEST(NodeTree, LinksReadAsNoneOnceTheirNodeIsGone) {
    Ref<IxXMLNode> child = New<TxXMLNode>();
    {
        const Ref<IxXMLNode> parent = New<TxXMLNode>();
        parent->getElements()->InsertAtEnd(child);
        const Ref<IxXMLNode> sibling = New<TxXMLNode>();
        parent->getElements()->InsertAtEnd(sibling);
        parent->getElements()->Clear(); // links are left as they were
        // The parent is still alive here, so the link left by Clear can still be followed.
        EXPECT_EQ(child->getParent().get(), parent.get());
    }
    // The links must not keep their nodes alive. Parent and sibling are gone at the end of the
    // block although child still pointed to them, and the links then read as none, not as dangling
    // pointers.
    EXPECT_FALSE(child->getParent());
    EXPECT_FALSE(child->getNextSibling());
}

TEST(NodeTree, Indentation) {
    const Ref<IxXMLNode> parent = New<TxXMLNode>();
    const Ref<IxXMLNode> text = New<TxXMLNode>(), element = New<TxXMLNode>();
    text->setType_(TxXMLType::xmlTypeTEXT);
    text->setCaseCHead(hitOpen, 1);
    // The tab and the two blanks fill columns 1 to 3, and the element starts in column 4. The
    // indent keeps the tab as a tab and stops before the x.
    text->setValue(QStringLiteral("\t  x"));
    element->setType_(TxXMLType::xmlTypeELEMENT);
    element->setCaseCHead(hitOpen, 4);
    parent->getElements()->InsertAtEnd(text);
    parent->getElements()->InsertAtEnd(element);
    EXPECT_EQ(element->getIndent(), QStringLiteral("\t  "));
    EXPECT_EQ(text->getIndent(), QStringLiteral("\t  "));
    // A node with no position and nothing before it has an empty indent.
    EXPECT_EQ(parent->getIndent(), QString());
}

} // namespace
