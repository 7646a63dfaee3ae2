// The XML view of JSON documents: the zero-filled block its records lie in,
// the records the builder lays out, the DOM the views read, the node at a
// text position, and the node services.
#include "../XMLProcessor/ProcessorFakes.h"
#include "json/JSONParser_y.h"
#include "json/JSONXMLDOMDocumentBuilder_y.h"
#include "json/JSONXMLDOM_y.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The range is half open, From included and To not, so a block's size can be passed as To. An
// empty range counts as zero.
bool AllZero(const void *P, Int64 From, Int64 To) {
    for (Int64 i = From; i < To; ++i)
        if (static_cast<const unsigned char *>(P)[i] != 0)
            return false;
    return true;
}

TEST(MemoryWithZero, GrowsToSizesOfTwoToTheKMinusOneWithZeroBytes) {
    // A new block already has size 1 with count 0. Sizes have the form 2^k - 1, the smallest that
    // holds the count: 224 bytes need more than 127, so the size becomes 255.
    const Ref<CyMemoryWithZero> m = New<CyMemoryWithZero>();
    EXPECT_EQ(m->getCount(), 0);
    EXPECT_EQ(m->getSize(), 1);
    EXPECT_TRUE(AllZero(m->getP(), 0, 1));
    EXPECT_EQ(m->AllocateBytesWithZero(224), 224);
    EXPECT_EQ(m->getSize(), 255);
    EXPECT_EQ(m->getCount(), 224);
    EXPECT_TRUE(AllZero(m->getP(), 0, 255));
    // The whole size is filled, not just the 224 counted bytes, so a later look at byte 254 shows
    // whether the room past the count was touched.
    std::memset(m->getP(), 7, 255);
    // Fewer bytes within the same size: only the count changes.
    m->AllocateBytesWithZero(200);
    // 200 is still above 127, the next smaller size, so the block stays at 255 and its last byte
    // keeps the 7.
    EXPECT_EQ(m->getSize(), 255);
    EXPECT_EQ(static_cast<unsigned char *>(m->getP())[254], 7);
    // Shrinking keeps what stays; growing again zeroes what is new.
    m->AllocateBytesWithZero(3);
    EXPECT_EQ(m->getSize(), 3);
    m->AllocateBytesWithZero(100);
    // Byte 2 survived the cut to 3 bytes. Bytes 3 to 126 held 7 before that cut, so finding zeros
    // there proves that growing clears them instead of bringing old contents back.
    EXPECT_EQ(m->getSize(), 127);
    EXPECT_EQ(static_cast<unsigned char *>(m->getP())[2], 7);
    EXPECT_TRUE(AllZero(m->getP(), 3, 127));
    const Ref<CyMemoryWithZero> block = New<CyMemoryWithZero>();
    // The result is the number of items, 2, while the count is in bytes: 2 * 112 = 224.
    EXPECT_EQ(block->AllocateBlockWithZero(0, 2, 112), 2);
    EXPECT_EQ(block->getCount(), 224);
    // Large blocks (mapped pages) keep the same rules, across the change of
    // kind both ways.
    m->AllocateBytesWithZero(5'000'000);
    // 5,000,000 lies between 2^22 (4,194,304) and 2^23 (8,388,608), so the size is 8,388,607. The
    // three bytes kept from the small block must have moved along.
    EXPECT_EQ(m->getSize(), (Int64(1) << 23) - 1);
    EXPECT_EQ(static_cast<unsigned char *>(m->getP())[2], 7);
    EXPECT_TRUE(AllZero(m->getP(), 3, m->getSize()));
    std::memset(m->getP(), 9, size_t(m->getSize()));
    m->AllocateBytesWithZero(3'000'000);
    // 3,000,000 lies between 2^21 and 2^22, so the block shrinks to 4,194,303 bytes. Its new last
    // byte still holds the 9 written before, as shrinking clears nothing.
    EXPECT_EQ(m->getSize(), (Int64(1) << 22) - 1);
    EXPECT_EQ(static_cast<unsigned char *>(m->getP())[m->getSize() - 1], 9);
    m->AllocateBytesWithZero(1000);
    EXPECT_EQ(m->getSize(), 1023);
    EXPECT_EQ(static_cast<unsigned char *>(m->getP())[1022], 9);
    m->AllocateBytesWithZero(3'000'000);
    // Byte 1022 is the last one kept by the 1023-byte block and byte 1023 the first new one, so
    // these two checks meet exactly at the border between kept and zeroed bytes.
    EXPECT_EQ(static_cast<unsigned char *>(m->getP())[1022], 9);
    EXPECT_TRUE(AllZero(m->getP(), 1023, m->getSize()));
}

// The cast to the concrete class gives the tests getRecords, besides the DOM interfaces that the
// result also converts to. Lowering MaxNodeCount reaches the size limit with a tiny text.
Ref<CyJSONXMLDOMDocument2> View(const QString &Text, Int64 MaxNodeCount = JSONMaxNodeCount) {
    return New<CyJSONXMLDOMDocumentBuilder>(MaxNodeCount)->Build(Text).as<CyJSONXMLDOMDocument2>();
}

// A record as "ID|Value|DataType|first,last,prev,next" with record numbers
// (- for none).
QString RecordText(const Ref<CyJSONXMLDOMDocument2> &Document, int32_t Index) {
    const PyJSONNode base = Document->getRecords();
    const TyJSONNode &r = base[Index];
    // Links between records are plain pointers into one array, so subtracting the base turns a
    // link into a record number. A null link has no number and must be caught first.
    const auto n = [base](PyJSONNode p) { return p ? QString::number(p - base) : QStringLiteral("-"); };
    return QStringLiteral("%1|%2|%3|%4,%5,%6,%7")
        .arg(r.ID, r.Value)
        .arg(r.DataType)
        .arg(n(r.FirstChild), n(r.LastChild), n(r.PrevSibling), n(r.NextSibling));
}

// Record 0 stands for the container around the text's value, and each value follows its parent at
// once. In "[1, 2]" the array is record 1, the first item 2 with its text 3, and the second item 4
// with its text 5. The item's sibling link therefore jumps from 2 to 4, over the text between
// them.
TEST(JSONXMLDOMDocumentBuilder, RecordsInPreOrder) {
    struct TyCase {
        const char *Text;
        std::vector<QString> Records;
    };
    // The expected types follow the JSON kind: 0 array, 1 literal, 2 number, 3 object, 4 string. A
    // member's own record has 4 whatever its value is; for a leaf value the text record below it
    // carries the value's type.
    const std::vector<TyCase> cases = {
        {"7", {"[]||0|1,1,-,-", "||2|2,2,-,-", "|7|2|-,-,-,-"}},
        {"[1, 2]", {"[]||0|1,1,-,-", "[]||0|2,4,-,-", "||2|3,3,-,4", "|1|2|-,-,-,-", "||2|5,5,2,-", "|2|2|-,-,-,-"}},
        // The empty string takes one record and is counted with two: the last
        // stays zero.
        {"{\"k\": \"\"}", {"[]||0|1,1,-,-", "{}||3|2,2,-,-", "k||4|-,-,-,-", "||0|-,-,-,-"}},
        {"{\"k\": true, \"l\": \"s\\n\"}",
         {"[]||0|1,1,-,-", "{}||3|2,4,-,-", "k||4|3,3,-,4", "|true|1|-,-,-,-", "l||4|5,5,2,-", "|s\\n|4|-,-,-,-"}},
        {"[null, false]",
         {"[]||0|1,1,-,-", "[]||0|2,4,-,-", "(Literal Null)||1|3,3,-,4", "|null|1|-,-,-,-",
          "(Literal False)||1|5,5,2,-", "|false|1|-,-,-,-"}},
    };
    for (const TyCase &c : cases) {
        const Ref<CyJSONXMLDOMDocument2> d = View(QString::fromUtf8(c.Text));
        ASSERT_TRUE(d) << c.Text;
        EXPECT_EQ(d->getParseError()->getErrorCode(), 0) << c.Text;
        // Only the listed records are compared, so a case that should also prove a spare record,
        // as the one with the empty string does, has to list it.
        for (size_t i = 0; i < c.Records.size(); ++i)
            EXPECT_EQ(RecordText(d, int32_t(i)), c.Records[i]) << c.Text << " record " << i;
    }
}

TEST(JSONXMLDOMDocumentBuilder, KeyMarkersAreFixedStringsOfTheirOwn) {
    const Ref<CyJSONXMLDOMDocument2> d = View(QStringLiteral("{\"a\": [], \"b\": [1], \"c\": {}}"));
    // In pre-order the records are 0 the container, 1 the object, 2 "a", 3 "b", 4 the item of "b",
    // 5 its text and 6 "c". The pointer reaches into the block of d, so d has to stay alive while
    // r is used.
    const PyJSONNode r = d->getRecords();
    ASSERT_TRUE(r[2].Key && r[3].Key);
    // The two markers have the same text, so the objects' addresses are compared: each member with
    // an array owns a marker of its own.
    EXPECT_NE(r[2].Key.get(), r[3].Key.get());
    EXPECT_EQ(JSONLeafText(r[2].Key), QStringLiteral("\"[]\""));
    EXPECT_EQ(r[2].Key->getHeadLocation()->Line, -1);
    EXPECT_EQ(JSONLeafText(r[6].Key), QStringLiteral("\"{}\""));
}

TEST(JSONXMLDOMDocumentBuilder, RecordsAreCountedIn64Bits) {
    // A text needing more records than a document may hold gives a document
    // whose parse error says so (the cap lowered for the test).
    const Ref<CyJSONXMLDOMDocument2> d = View(QStringLiteral("[1, 2, 3]"), 7);
    // "[1, 2, 3]" needs 8 records: the container, the array, and an item and a text for each of
    // three numbers. A cap of 7 refuses it with a reason that names the 8 needed; a cap of exactly
    // 8 accepts it.
    EXPECT_EQ(d->getParseError()->getErrorCode(), 1);
    EXPECT_FALSE(d->getDocumentElement());
    EXPECT_TRUE(d->getParseError()->getReason().contains(QStringLiteral("too large")));
    EXPECT_TRUE(d->getParseError()->getReason().contains(QStringLiteral("8")));
    EXPECT_TRUE(View(QStringLiteral("[1, 2, 3]"), 8)->getDocumentElement());
}

// The XML shape of a node and its subtree: name[dataType]{attributes}(children)
// for elements, "text"[dataType] for texts.
QString Shape(const Ref<IyDOMNode> &Node) {
    // The data type is not part of the plain DOM node interface, so each node is asked for its
    // extra interface. The function calls itself for the children and ends at texts and childless
    // elements.
    const Ref<IXMLDOMNodeExtra> extra = Node.as<IXMLDOMNodeExtra>();
    const QString dataType = QStringLiteral("[%1]").arg(extra->Get_dataType().toInt());
    // Texts return here, before the code below asks for a name, attributes and children.
    if (Node->getNodeType() == TyDOMNodeType::ntText)
        return u'"' + Node->getNodeValue() + u'"' + dataType;
    QString text = Node->getNodeName() + dataType;
    const Ref<IyDOMNamedNodeMap> attributes = Node->getAttributes();
    for (int32_t i = 0; i < attributes->getLength(); ++i) {
        const Ref<IyDOMNode> a = attributes->getItem(i);
        // An attribute's value can be read from the attribute and from the text node below it.
        // Both are written, so a difference between them shows up in the shape. The text node must
        // exist, as it is used without a check.
        const Ref<IyDOMNode> t = a->getFirstChild();
        text += QStringLiteral("{%1=%2/%3[%4]}")
                    .arg(a->getNodeName(), a->getNodeValue(), t->getNodeValue())
                    .arg(t.as<IXMLDOMNodeExtra>()->Get_dataType().toInt());
    }
    QStringList children;
    // The children are reached by first child and next sibling, not through the child list, so the
    // shape also checks the links between siblings.
    for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling())
        children << Shape(c);
    return children.isEmpty() ? text : text + u'(' + children.join(u' ') + u')';
}

TEST(JSONXMLDOMDocument, TheXMLShapeOfAJSONDocument) {
    const Ref<IyDOMDocument> d = View(QStringLiteral("{\"a\": [1, \"x\"], \"b\": null, \"c\": {}, \"d\": \"\"}"));
    EXPECT_EQ(d->getNodeType(), TyDOMNodeType::ntDocument);
    EXPECT_EQ(d->getChildNodes()->getLength(), 1);
    // Array items have an empty name, which is why their shape starts with the bracket:
    // [2]("1"[2]). A member with an array or object value has a key attribute whose text carries
    // the type 0 or 3. The empty string of "d" leaves an element without a text child.
    EXPECT_EQ(Shape(d->getDocumentElement()),
              QStringLiteral("{}[3](a[4]{key=[]/[][0]}([2](\"1\"[2]) [4](\"x\"[4])) b[4](\"null\"[1]) "
                             "c[4]{key={}/{}[3]} d[4])"));
    EXPECT_EQ(Shape(View(QStringLiteral("true"))->getFirstChild()), QStringLiteral("(Literal True)[1](\"true\"[1])"));
    EXPECT_EQ(Shape(View(QStringLiteral(" [] "))->getFirstChild()), QStringLiteral("[][0]"));
    // Names and texts keep their escapes.
    EXPECT_EQ(Shape(View(QStringLiteral("{\"a\\\"b\": \"c\\u0041\"}"))->getFirstChild()),
              QStringLiteral("{}[3](a\\\"b[4](\"c\\u0041\"[4]))"));
}

TEST(JSONXMLDOMDocument, HeadsAndTailsLinkBackToTheText) {
    const Ref<IyDOMDocument> d = View(QStringLiteral("{\n  \"k\": 5}"));
    const Ref<IXMLDOMNodeExtra> k = d->getDocumentElement()->getFirstChild().as<IXMLDOMNodeExtra>();
    EXPECT_EQ(k->Get_headLine(), 2);
    EXPECT_EQ(k->Get_headLinepos(), 3);
    EXPECT_EQ(k->Get_tailLine(), 2);
    EXPECT_EQ(k->Get_tailLinepos(), 9);
    const Ref<IXMLDOMNodeExtra> top = d->getDocumentElement().as<IXMLDOMNodeExtra>();
    EXPECT_EQ(top->Get_headLinepos(), 1);
    EXPECT_EQ(top->Get_tailLine(), 2);
    EXPECT_EQ(top->Get_tailLinepos(), 10);
}

// Gives the child numbers, counted from 1, that lead from the document down to the node found.
// "1,1,2,1" reads as the top element, its first member, that member's second item, and the item's
// text.
QString Path(const Ref<IyDOMDocument> &Document, int32_t Line, int32_t Linepos) {
    const Ref<IyFastIntegerList> path = Document.as<IXMLDOMDocument2Extra>()->select(Line, Linepos);
    QStringList steps;
    for (int32_t i = 0; i < path->getCount(); ++i)
        steps << QString::number(path->getValues(i));
    return steps.join(u',');
}

TEST(JSONXMLDOMDocument, SelectFindsTheNodeAtAPosition) {
    const Ref<IyDOMDocument> d = View(QStringLiteral("{\"a\": [1, 2]}"));
    // The digits 1 and 2 stand at positions 8 and 11, and each leads down to its text node.
    // Position 2 is the key's opening quote and already belongs to the member, while position 1 is
    // the object's brace.
    EXPECT_EQ(Path(d, 1, 8), QStringLiteral("1,1,1,1"));
    EXPECT_EQ(Path(d, 1, 11), QStringLiteral("1,1,2,1"));
    EXPECT_EQ(Path(d, 1, 2), QStringLiteral("1,1"));
    EXPECT_EQ(Path(d, 1, 1), QStringLiteral("1"));
    // A keyed array or object starts at its key: a place before the key is
    // not in it.
    const Ref<IyDOMDocument> spaced = View(QStringLiteral("{ \"a\": [1],\n  \"b\": {\"c\": 2}}"));
    // Position 2 is the blank between the brace and the key, so the path stops at the object.
    EXPECT_EQ(Path(spaced, 1, 2), QStringLiteral("1"));
    EXPECT_EQ(Path(spaced, 2, 1), QStringLiteral("1"));
    EXPECT_EQ(Path(spaced, 2, 3), QStringLiteral("1,2"));
    EXPECT_EQ(Path(spaced, 2, 14), QStringLiteral("1,2,1,1"));
}

TEST(JSONXMLDOMDocument, ABrokenTextGivesADocumentWithoutElement) {
    // The second line is " 2 x]": the parser stops at the x, position 4, where a comma or the
    // closing bracket would have to come.
    const Ref<IyDOMDocument> d = View(QStringLiteral("[1,\n 2 x]"));
    EXPECT_FALSE(d->getDocumentElement());
    EXPECT_FALSE(d->getFirstChild());
    EXPECT_EQ(d->getChildNodes()->getLength(), 0);
    const Ref<IyDOMParseError> e = d->getParseError();
    EXPECT_EQ(e->getErrorCode(), 1);
    EXPECT_EQ(e->getLine(), 2);
    EXPECT_EQ(e->getLinepos(), 4);
    EXPECT_FALSE(e->getReason().isEmpty());
    // Without an element to find, select still answers with the path "1", not with an empty list.
    EXPECT_EQ(Path(d, 1, 1), QStringLiteral("1"));
    // Too deep for the view: the parser's reason, at the bracket.
    const Ref<IyDOMDocument> deep = View(QString(JSONMaxDepth + 1, u'['));
    // The text is nothing but opening brackets, so position JSONMaxDepth + 1 is the first bracket
    // beyond the allowed depth.
    EXPECT_FALSE(deep->getDocumentElement());
    EXPECT_EQ(deep->getParseError()->getLinepos(), JSONMaxDepth + 1);
    EXPECT_TRUE(deep->getParseError()->getReason().contains(QStringLiteral("10000")));
    // Well-formed: no error at all.
    const Ref<IyDOMParseError> none = View(QStringLiteral("1"))->getParseError();
    // A well-formed text still has a parse error object that can be asked. Code 0 means no error,
    // and -1 for line and position means no place.
    EXPECT_EQ(none->getErrorCode(), 0);
    EXPECT_EQ(none->getLine(), -1);
    EXPECT_EQ(none->getLinepos(), -1);
    EXPECT_EQ(none->getReason(), QString());
}

TEST(JSONXMLDOMDocument, NodesKeepTheirDocumentAlive) {
    Ref<IyDOMDocument> d = View(QStringLiteral("{\"name\": [\"v\"]}"));
    const Ref<IyDOMNode> element = d->getDocumentElement()->getFirstChild();
    const Ref<IyDOMNodeList> list = element->getChildNodes();
    const Ref<IyDOMNamedNodeMap> map = element->getAttributes();
    // Gives up the test's own reference to the document. From here on only the node, the list and
    // the map can keep its records alive, and each of the three is read below.
    d = nullptr;
    EXPECT_EQ(element->getNodeName(), QStringLiteral("name"));
    EXPECT_EQ(list->getItem(0)->getFirstChild()->getNodeValue(), QStringLiteral("v"));
    EXPECT_EQ(map->getItem(0)->getNodeValue(), QStringLiteral("[]"));
}

TEST(JSONXMLDOMDocument, ItemsOutsideTheRangeAreNull) {
    const Ref<IyDOMDocument> d = View(QStringLiteral("[1, {\"k\": []}]"));
    const Ref<IyDOMNodeList> children = d->getDocumentElement()->getChildNodes();
    EXPECT_EQ(children->getLength(), 2);
    EXPECT_TRUE(children->getItem(1));
    EXPECT_FALSE(children->getItem(2));
    EXPECT_FALSE(children->getItem(-1));
    // An element without a key marker answers with an empty map, not with null, so callers can ask
    // for its length without a check. The second item's member "k" holds an array and so has
    // exactly one attribute.
    const Ref<IyDOMNamedNodeMap> none = d->getDocumentElement()->getAttributes();
    EXPECT_EQ(none->getLength(), 0);
    EXPECT_FALSE(none->getItem(0));
    const Ref<IyDOMNamedNodeMap> key = children->getItem(1)->getFirstChild()->getAttributes();
    EXPECT_EQ(key->getLength(), 1);
    EXPECT_TRUE(key->getItem(0));
    EXPECT_FALSE(key->getItem(1));
    EXPECT_EQ(d->getDocumentElement()->getFirstChild()->getFirstChild()->getFirstChild(), nullptr);
}

void ExpectNotImplemented(const std::function<void()> &Call, const char *What) {
    try {
        Call();
        // Reached only when the call returns normally. An exception of an unrelated type is not
        // caught here and fails the calling test.
        ADD_FAILURE() << What << " answered";
    } catch (const EOleException &E) {
        EXPECT_EQ(E.getErrorCode(), cE_NOTIMPL) << What;
        EXPECT_FALSE(E.getMessage().isEmpty()) << What;
    }
}

TEST(JSONXMLDOMDocument, UnsupportedCallsRaiseAShowableError) {
    const Ref<IyDOMDocument> d = View(QStringLiteral("{\"k\": [1]}"));
    const Ref<IyDOMNode> e = d->getDocumentElement()->getFirstChild();
    // The first child of "k" is the array's item, and the text sits below that. The text of the
    // key attribute is a different kind of node, so both are tried.
    const Ref<IyDOMNode> text = e->getFirstChild()->getFirstChild();
    const Ref<IyDOMNode> attributeText = e->getAttributes()->getItem(0)->getFirstChild();
    const Ref<IyXMLDOM> services = JSONXMLDOMServices();
    int32_t index = 0;
    ExpectNotImplemented([&] { e->getOwnerDocument(); }, "ownerDocument");
    ExpectNotImplemented([&] { e->getParentNode(); }, "parentNode");
    ExpectNotImplemented([&] { e->getNodeValue(); }, "element nodeValue");
    ExpectNotImplemented([&] { e->selectNodes(QStringLiteral("*")); }, "selectNodes");
    ExpectNotImplemented([&] { d->setDocumentElement(nullptr); }, "documentElement write");
    ExpectNotImplemented([&] { attributeText->getNodeName(); }, "attribute text nodeName");
    ExpectNotImplemented([&] { services->AreSame(e, e); }, "AreSame");
    ExpectNotImplemented([&] { services->Find(e, Ref<IyXMLMoodyPint>(), index); }, "Find");
    ExpectNotImplemented([&] { services->SelectNodes(e, QStringLiteral("*"), nullptr); }, "SelectNodes");
    ExpectNotImplemented([&] { services->GetElementSiblingIndex(e); }, "GetElementSiblingIndex");
    ExpectNotImplemented([&] { services->GetIndex(e); }, "GetIndex");
    ExpectNotImplemented([&] { services->GetNodeValue(e); }, "GetNodeValue of an element");
    // Every node of the view answers with the view's services: the outline
    // asks a text or an attribute for them as it asks an element.
    for (const Ref<IyDOMNode> &node : {text, e->getAttributes()->getItem(0), attributeText})
        EXPECT_EQ(node.as<IXMLDOMNodeExtra>()->Get_xmldom(), services) << int(node->getNodeType());
}

TEST(JSONXMLDOM, NodeValuesAndFixedAnswers) {
    const Ref<IyDOMDocument> d = View(QStringLiteral("{\"n\": 12.50, \"s\": \"  padded \", \"a\": []}"));
    const Ref<IyXMLDOM> services = JSONXMLDOMServices();
    const Ref<IyDOMNode> n = d->getDocumentElement()->getFirstChild();
    const Ref<IyDOMNode> s = n->getNextSibling();
    const Ref<IyDOMNode> a = s->getNextSibling();
    EXPECT_EQ(services->GetNodeValue(n->getFirstChild()), QStringLiteral("12.50"));
    // GetNodeValue keeps the blanks inside the quotes, and GetNodeValueSHORT trims them. The
    // number is likewise given as written, 12.50 with its trailing zero.
    EXPECT_EQ(services->GetNodeValue(s->getFirstChild()), QStringLiteral("  padded "));
    EXPECT_EQ(services->GetNodeValueSHORT(s->getFirstChild()), QStringLiteral("padded"));
    EXPECT_EQ(services->GetNodeValue(a->getAttributes()->getItem(0)), QStringLiteral("[]"));
    // The document, an element, a text and a null reference must all get the same answers, so
    // these services have to cope with null.
    for (const Ref<IyDOMNode> &node : {Ref<IyDOMNode>(d), n, n->getFirstChild(), Ref<IyDOMNode>()}) {
        EXPECT_EQ(services->GetXMLDOM(node), services);
        EXPECT_FALSE(services->SupportsXMLMoodyPint(node));
        EXPECT_FALSE(services->SupportsXMLMoodyLocationNoText(node));
        EXPECT_FALSE(services->GetXMLMoodyPint(node));
        EXPECT_FALSE(services->GetXMLMoodyLocationNoText(node));
        EXPECT_FALSE(services->GetOwnerNode(node));
        EXPECT_FALSE(services->IsWhitespaceOnly(node));
    }
    EXPECT_EQ(d.as<IXMLDOMNodeExtra>()->Get_xmldom(), services);
    EXPECT_EQ(n.as<IXMLDOMNodeExtra>()->Get_xmldom(), services);
    // Installed, the facade serves the view's nodes with them.
    InstallJSONXMLDOM();
    EXPECT_EQ(JSONXMLDOM(), services);
    EXPECT_EQ(XMLDOM()->GetXMLDOM(n), services);
    EXPECT_FALSE(XMLDOM()->IsWhitespaceOnly(n));
    // The installed services are shared by the whole process, so they are removed again to leave
    // later tests in the same program unaffected.
    SetJSONXMLDOM(nullptr);
}

// The bytes come from memory through a stream that can be rewound; the URL only gives the input a
// name.
Ref<IyXMLInputData> InputOfDOMView(const QByteArray &Bytes) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(u"file:///d/v.json"_qs),
                                      Ref<IyRewindableInputStream>(New<CyAnsiStringRewindableInputStream>(Bytes)));
}

TEST(JSONXMLDOMDocumentBuilder, InputDataIsDecodedStrictly) {
    // The three bytes EF BB BF are the UTF-8 byte order mark. They must not count as a column, so
    // the bracket after them is still at position 1. C3 A9 is one character, é.
    const Ref<IyDOMDocument> bom = New<CyJSONXMLDOMDocumentBuilder>()->Build(
        InputOfDOMView("\xEF\xBB\xBF[\"\xC3\xA9\"]"));
    ASSERT_TRUE(bom->getDocumentElement());
    EXPECT_EQ(bom->getDocumentElement().as<IXMLDOMNodeExtra>()->Get_headLinepos(), 1);
    EXPECT_EQ(bom->getDocumentElement()->getFirstChild()->getFirstChild()->getNodeValue(), QStringLiteral("\u00e9"));
    // An invalid byte is the document's parse error, asked of nobody.
    const Ref<IyDOMDocument> bad = New<CyJSONXMLDOMDocumentBuilder>()->Build(InputOfDOMView("[\"\xff\"]"));
    // The byte FF cannot occur in UTF-8. Decoding fails before there is any text to point into, so
    // line and position are -1, unlike a syntax error, which has a place.
    EXPECT_FALSE(bad->getDocumentElement());
    EXPECT_EQ(bad->getParseError()->getErrorCode(), 1);
    EXPECT_EQ(bad->getParseError()->getLine(), -1);
    EXPECT_EQ(bad->getParseError()->getLinepos(), -1);
    EXPECT_FALSE(bad->getParseError()->getReason().isEmpty());
}

} // namespace
