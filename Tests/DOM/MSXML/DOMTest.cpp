// The DOM layer's tree: node identity, lifetime of nodes out of the tree,
// namespaces across moves, the XML declaration node, writing and failures.
#include "MSXMLTestSupport.h"

#include "DOM/MSXML/DOMInternal.h"
#include "IO/MemoryStreams_y.h"
#include "Services/XYZ30_y.h"

#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlreader.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

QString XMLOf(const Ref<IyDOMNode> &Node) { return Node->getXML(); }

TEST(DOMTreeTest, SameNodeGivesSameObject) {
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<r><a/><b/></r>"));
    Ref<IyDOMNode> root = Ref<IyDOMNode>(doc->getDocumentElement());
    EXPECT_TRUE(root == doc->selectSingleNode(QStringLiteral("/r")));
    EXPECT_TRUE(root->getFirstChild() == doc->selectSingleNode(QStringLiteral("//a")));
    EXPECT_TRUE(root->getFirstChild()->getParentNode() == root);
    EXPECT_TRUE(root->getParentNode() == Ref<IyDOMNode>(doc));
    EXPECT_TRUE(root->getOwnerDocument() == doc);
}

TEST(DOMTreeTest, RemovedNodesOutliveTheirTreeAndItsReload) {
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<r xmlns:p=\"urn:p\"><p:a x=\"1\"><p:b>text</p:b></p:a></r>"));
    Ref<IyDOMNode> b = doc->selectSingleNode(QStringLiteral("//*[local-name()='b']"));
    Ref<IyDOMNode> a = b->getParentNode();
    a->getParentNode()->removeChild(a);
    a = nullptr; // b keeps the removed subtree alive
    ASSERT_TRUE(doc->loadXML(QStringLiteral("<other/>")));
    EXPECT_EQ(b->getText(), u"text");
    EXPECT_EQ(b->getNamespaceURI(), u"urn:p");
    // The removed node still goes into a tree, with its namespace declared.
    doc->getDocumentElement()->appendChild(b);
    EXPECT_EQ(XMLOf(Ref<IyDOMNode>(doc->getDocumentElement())), u"<other><p:b xmlns:p=\"urn:p\">text</p:b></other>");
}

TEST(DOMTreeTest, NodesMoveBetweenDocumentsWithTheirNamespaces) {
    Ref<IyDOMDocument> target = ParseXML(QStringLiteral("<r/>"));
    Ref<IyDOMNode> moved;
    {
        Ref<IyDOMDocument> source = ParseXML(
            QStringLiteral("<p:a xmlns:p=\"urn:p\" xml:lang=\"en\"><p:b p:c=\"1\"/></p:a>"));
        moved = source->selectSingleNode(QStringLiteral("/*/*"));
        target->getDocumentElement()->appendChild(moved);
    }
    // The source document is gone; the node is the target's now.
    EXPECT_TRUE(moved->getOwnerDocument() == target);
    EXPECT_EQ(XMLOf(Ref<IyDOMNode>(target)), u"<r><p:b xmlns:p=\"urn:p\" p:c=\"1\"/></r>\r\n");
}

TEST(DOMTreeTest, NamespacesOfNewElementsFollowTheirPlace) {
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<s:settings xmlns:s=\"urn:s\" xmlns=\"urn:s\"/>"));
    Ref<IyDOMElement> root = doc->getDocumentElement();
    root->appendChild(doc->createNode(TyDOMNodeType::ntElement, QStringLiteral("font"), QStringLiteral("urn:s")));
    root->appendChild(Ref<IyDOMNode>(doc->createElement(QStringLiteral("plain"))));
    // No second declaration for the same namespace; a no-namespace element
    // says so rather than falling into the default namespace.
    EXPECT_EQ(XMLOf(Ref<IyDOMNode>(root)),
              u"<s:settings xmlns:s=\"urn:s\" xmlns=\"urn:s\"><font/><plain xmlns=\"\"/></s:settings>");
    doc->setProperty(QStringLiteral("SelectionNamespaces"), QStringLiteral("xmlns:TN='urn:s'"));
    EXPECT_EQ(doc->selectNodes(QStringLiteral("/TN:settings/TN:*"))->getLength(), 1);
    EXPECT_EQ(doc->selectNodes(QStringLiteral("/TN:settings/plain"))->getLength(), 1);
}

TEST(DOMTreeTest, TheXMLDeclarationIsTheFirstChild) {
    struct TyCase {
        const char *Name;
        QByteArray Bytes;
        const char *Content;
    };
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r>\u00e9</r>");
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    const std::vector<TyCase> cases = {
        {"utf-8", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\xC3\xA9</r>"),
         "version=\"1.0\" encoding=\"UTF-8\""},
        {"utf-16 with BOM", utf16, "version=\"1.0\" encoding=\"UTF-16\""},
        {"none", QByteArray("<r>\xC3\xA9</r>"), nullptr},
    };
    for (const TyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        ASSERT_TRUE(doc->Load(New<CyMemoryInputStream>(c.Bytes), QString()))
            << doc->getParseError()->getReason().toStdString();
        Ref<IyDOMNode> first = doc->getFirstChild();
        EXPECT_EQ(doc->getDocumentElement()->getText(), u"\u00e9");
        if (!c.Content) {
            EXPECT_EQ(first->getNodeType(), TyDOMNodeType::ntElement);
            continue;
        }
        EXPECT_EQ(first->getNodeType(), TyDOMNodeType::ntProcessingInstruction);
        EXPECT_EQ(first->getNodeName(), u"xml");
        EXPECT_EQ(first->getNodeValue(), QString::fromLatin1(c.Content));
        EXPECT_EQ(doc->getXML(), QStringLiteral("<?xml %1?>\r\n<r>\u00e9</r>\r\n").arg(QString::fromLatin1(c.Content)));
    }
}

TEST(DOMTreeTest, SaveWritesTheEncodingTheDeclarationNames) {
    Ref<IyDOMDocument> doc = ParseXML(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\u00e9\">\u00e9</r>"));
    QByteArray bytes;
    {
        auto out = New<CyAnsiStringOutputStream>(bytes);
        doc->save(out);
        out->Finish();
    }
    EXPECT_EQ(bytes, QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r a=\"\xE9\">\xE9</r>\n"));
}

TEST(DOMTreeTest, AttributesAndTextRoundTrip) {
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<r xmlns:p=\"urn:p\"/>"));
    Ref<IyDOMElement> root = doc->getDocumentElement();
    const QString value = QStringLiteral("a&b<\"c\"\u00e9\tz");
    root->setAttribute(QStringLiteral("v"), value);
    root->setAttribute(QStringLiteral("p:w"), QStringLiteral("1"));
    root->setText(QStringLiteral("x < y & \u00e9"));
    EXPECT_TRUE(root->getAttribute(QStringLiteral("missing")).isNull());
    EXPECT_EQ(root->getAttributeNode(QStringLiteral("p:w"))->getNamespaceURI(), u"urn:p");

    Ref<IyDOMDocument> again = ParseXML(doc->getXML());
    Ref<IyDOMElement> r = again->getDocumentElement();
    EXPECT_EQ(r->getAttribute(QStringLiteral("v")), value);
    EXPECT_EQ(r->getText(), u"x < y & \u00e9");
    // The map shows the namespace declaration first, then the attributes.
    Ref<IyDOMNamedNodeMap> map = r->getAttributes();
    ASSERT_EQ(map->getLength(), 3);
    EXPECT_EQ(map->getItem(0)->getNodeName(), u"xmlns:p");
    EXPECT_EQ(map->getItem(0)->getNodeValue(), u"urn:p");
    EXPECT_EQ(map->getItem(1)->getNodeName(), u"v");
}

// Every kind of change gives the document a stamp it never had; reading,
// querying, saving and setting a property to its own value keep it.
TEST(DOMTreeTest, TheStampChangesWithEveryChangeAndOnlyThen) {
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<r a=\"1\"><x>t</x><y/></r>"));
    Ref<IyDOMDocument> other = ParseXML(QStringLiteral("<o><m/></o>"));
    const auto root = [&] { return doc->getDocumentElement(); };
    const auto x = [&] { return doc->selectSingleNode(QStringLiteral("/r/x")); };
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"setAttribute", [&] { root()->setAttribute(QStringLiteral("a"), QStringLiteral("2")); }},
        {"removeAttribute", [&] { root()->removeAttribute(QStringLiteral("a")); }},
        {"setText", [&] { x()->setText(QStringLiteral("u")); }},
        {"setNodeValue", [&] { x()->getFirstChild()->setNodeValue(QStringLiteral("v")); }},
        {"appendChild", [&] { root()->appendChild(Ref<IyDOMNode>(doc->createElement(QStringLiteral("z")))); }},
        {"removeChild", [&] { root()->removeChild(x()); }},
        {"move in from another document",
         [&] { root()->appendChild(other->selectSingleNode(QStringLiteral("/o/m"))); }},
        {"setNamedItem",
         [&] { root()->getAttributes()->setNamedItem(Ref<IyDOMNode>(doc->createAttribute(QStringLiteral("b")))); }},
        {"setProperty",
         [&] { doc->setProperty(QStringLiteral("SelectionNamespaces"), QStringLiteral("xmlns:p='urn:p'")); }},
        {"setProperty to another value",
         [&] {
             doc->setProperty(QStringLiteral("ProhibitDTD"), !doc->getProperty(QStringLiteral("ProhibitDTD")).toBool());
         }},
        {"loadXML", [&] { doc->loadXML(QStringLiteral("<r><x>t</x></r>")); }},
    };
    std::set<uint64_t> seen{DOMDocumentStamp(doc), DOMDocumentStamp(other)};
    EXPECT_NE(DOMDocumentStamp(doc), 0u);
    for (const auto &[what, change] : changes) {
        const uint64_t before = DOMDocumentStamp(doc);
        doc->selectNodes(QStringLiteral("//*"));
        doc->getXML();
        root()->getAttribute(QStringLiteral("a"));
        // Every query sets the selection language; a property set to the
        // value it has is no change either.
        doc->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XPath"));
        doc->setProperty(QStringLiteral("SelectionNamespaces"),
                         doc->getProperty(QStringLiteral("SelectionNamespaces")));
        doc->setProperty(QStringLiteral("ProhibitDTD"), doc->getProperty(QStringLiteral("ProhibitDTD")));
        EXPECT_EQ(DOMDocumentStamp(doc), before) << what << ": a read changed the stamp";
        change();
        EXPECT_TRUE(seen.insert(DOMDocumentStamp(doc)).second) << what << ": no new stamp";
    }
    EXPECT_EQ(DOMDocumentStamp(nullptr), 0u);
}

TEST(DOMTreeTest, SetTextKeepsTakenChildrenUsable) {
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<r><a>1</a><b>2</b></r>"));
    Ref<IyDOMNode> a = doc->selectSingleNode(QStringLiteral("/r/a"));
    doc->getDocumentElement()->setText(QStringLiteral("plain"));
    EXPECT_EQ(doc->getDocumentElement()->getChildNodes()->getLength(), 1);
    EXPECT_TRUE(a->getParentNode() == nullptr);
    EXPECT_EQ(a->getXML(), u"<a>1</a>");
}

TEST(DOMTreeTest, InvalidTreeChangesRaise) {
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<r><a/></r>"));
    Ref<IyDOMNode> root = Ref<IyDOMNode>(doc->getDocumentElement());
    EXPECT_THROW(doc->appendChild(Ref<IyDOMNode>(doc->createElement(QStringLiteral("second")))), EOleException);
    EXPECT_THROW(root->getFirstChild()->appendChild(root), EOleException);
    EXPECT_THROW(doc->appendChild(Ref<IyDOMNode>(doc->createTextNode(QStringLiteral("t")))), EOleException);
    EXPECT_THROW(doc->createElement(QStringLiteral("1bad")), EOleException);
    EXPECT_THROW(root->removeChild(Ref<IyDOMNode>(doc->createElement(QStringLiteral("x")))), EOleException);
    EXPECT_EQ(doc->getXML(), u"<r><a/></r>\r\n");
}

TEST(DOMTreeTest, CloneIsIndependentAndSelfContained) {
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<r xmlns=\"urn:d\"><a k=\"1\"><b/></a></r>"));
    Ref<IyDOMNode> a = doc->getDocumentElement()->getFirstChild();
    Ref<IyDOMNode> deep = a->cloneNode(true);
    Ref<IyDOMNode> shallow = a->cloneNode(false);
    a->getAttributes()->getNamedItem(QStringLiteral("k"))->setNodeValue(QStringLiteral("2"));
    EXPECT_EQ(deep->getXML(), u"<a xmlns=\"urn:d\" k=\"1\"><b/></a>");
    EXPECT_EQ(shallow->getXML(), u"<a xmlns=\"urn:d\" k=\"1\"/>");
    EXPECT_TRUE(deep->getParentNode() == nullptr);
}

TEST(DOMTreeTest, AFailedLoadReportsWhereAndEmptiesTheDocument) {
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<old/>"));
    EXPECT_FALSE(doc->Load(New<CyMemoryInputStream>(QByteArray("<r>\n  <a></b>\n</r>")),
                           QStringLiteral("file:///tmp/broken.xml")));
    Ref<IyDOMParseError> e = doc->getParseError();
    EXPECT_NE(e->getErrorCode(), 0);
    EXPECT_EQ(e->getLine(), 2);
    EXPECT_GT(e->getLinepos(), 0);
    EXPECT_EQ(e->getURL(), u"file:///tmp/broken.xml");
    EXPECT_TRUE(e->getReason().contains(u"mismatch")) << e->getReason().toStdString();
    EXPECT_TRUE(e->getReason().endsWith(u"\r\n"));
    EXPECT_EQ(e->getSrcText(), u"  <a></b>");
    EXPECT_TRUE(doc->getDocumentElement() == nullptr);
}

TEST(DOMTreeTest, ProhibitDTDRefusesADoctype) {
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    const QString text = QStringLiteral("<!DOCTYPE r [<!ENTITY e \"v\">]><r>&e;</r>");
    EXPECT_FALSE(doc->loadXML(text));
    EXPECT_EQ(doc->getParseError()->getReason(), u"DTD is prohibited.\r\n");
    doc->setProperty(QStringLiteral("ProhibitDTD"), false);
    // Validation on parse holds the document to its DTD, which declares no
    // element.
    EXPECT_FALSE(doc->loadXML(text));
    EXPECT_TRUE(doc->getParseError()->getReason().contains(u"No declaration for element r"))
        << doc->getParseError()->getReason().toStdString();
    doc->setValidateOnParse(false);
    ASSERT_TRUE(doc->loadXML(text));
    EXPECT_EQ(doc->getDocumentElement()->getText(), u"v");
}

// Validity is judged on the text as written (an entity reference is content
// of an EMPTY element), while the tree keeps entities expanded and blanks in
// element content dropped, with externals resolved or not.
TEST(DOMTreeTest, ValidationReadsTheTextAsWrittenAndTheTreeStaysAsShown) {
    for (const bool externals : {false, true}) {
        Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        doc->setProperty(QStringLiteral("ProhibitDTD"), false);
        doc->setResolveExternals(externals);
        EXPECT_FALSE(doc->loadXML(QStringLiteral("<!DOCTYPE r [<!ELEMENT r EMPTY><!ENTITY e \"\">]><r>&e;</r>")))
            << externals;
        EXPECT_TRUE(doc->getParseError()->getReason().contains(u"declared EMPTY"))
            << doc->getParseError()->getReason().toStdString();
        ASSERT_TRUE(doc->loadXML(QStringLiteral("<!DOCTYPE r [<!ELEMENT r (a)*><!ELEMENT a (#PCDATA)>"
                                                "<!ENTITY e \"v\">]>\n<r>\n  <a>&e;</a>\n</r>")))
            << doc->getParseError()->getReason().toStdString();
        const Ref<IyDOMElement> root = doc->getDocumentElement();
        EXPECT_EQ(root->getChildNodes()->getLength(), 1) << externals;
        EXPECT_EQ(root->getText(), u"v");
        EXPECT_EQ(root->getFirstChild()->getFirstChild()->getNodeType(), TyDOMNodeType::ntText);
    }
}

TEST(DOMTreeTest, UnknownPropertiesAndBadValuesRaise) {
    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    EXPECT_THROW(doc->getProperty(QStringLiteral("NoSuchProperty")), EOleException);
    EXPECT_THROW(doc->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XSLPattern")), EOleException);
    EXPECT_THROW(doc->setProperty(QStringLiteral("SelectionNamespaces"), QStringLiteral("xmlns:TN=urn:x")),
                 EOleException);
    EXPECT_EQ(doc->getProperty(QStringLiteral("SelectionLanguage")).toString(), u"XPath");
}

TEST(DOMTreeTest, AFreeThreadedDocumentTakesChangesFromManyThreads) {
    Ref<IyDOMDocument> doc = CreateDOMDocument(true);
    ASSERT_TRUE(doc->loadXML(QStringLiteral("<r/>")));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([doc, t] {
            Ref<IyDOMNode> root = Ref<IyDOMNode>(doc->getDocumentElement());
            for (int i = 0; i < 200; ++i) {
                Ref<IyDOMElement> e = doc->createElement(QStringLiteral("t%1").arg(t));
                e->setAttribute(QStringLiteral("i"), QString::number(i));
                root->appendChild(Ref<IyDOMNode>(e));
                if (i % 2)
                    root->removeChild(Ref<IyDOMNode>(e));
                doc->selectNodes(QStringLiteral("/r/*"))->getLength();
            }
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(doc->selectNodes(QStringLiteral("/r/*"))->getLength(), 400);
}

} // namespace

namespace {

xmlDocPtr XmlDocOfDictTest(const Ref<IyDOMDocument> &Doc) {
    return dynamic_cast<CyDOMDocument *>(Doc.get())->getXmlDoc();
}

// The strings of Node's subtree (names, texts of the kinds that keep one)
// that Dict holds.
int StringsInDictTest(xmlNodePtr Node, xmlDictPtr Dict) {
    int count = 0;
    std::vector<xmlNodePtr> stack{Node};
    while (!stack.empty()) {
        xmlNodePtr n = stack.back();
        stack.pop_back();
        count += n->name && xmlDictOwns(Dict, n->name) == 1;
        if (n->type == XML_TEXT_NODE || n->type == XML_COMMENT_NODE || n->type == XML_PI_NODE ||
            n->type == XML_CDATA_SECTION_NODE)
            count += n->content && xmlDictOwns(Dict, n->content) == 1;
        if (n->type == XML_ELEMENT_NODE)
            for (xmlAttrPtr a = n->properties; a; a = a->next)
                stack.push_back(reinterpret_cast<xmlNodePtr>(a));
        if (n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE)
            for (xmlNodePtr c = n->children; c; c = c->next)
                stack.push_back(c);
    }
    return count;
}

} // namespace

// A parsed tree keeps its names (and its short and blank texts) in its
// dictionary, which goes with its document: a node moved to another document
// takes its strings out of it, whether that document has a dictionary of its
// own (a loaded one) or none (a new one), and a tree loaded under nodes still
// held shares the document's dictionary.
TEST(DOMTreeTest, MovedNodesKeepNoStringOfTheDictionaryTheyLeave) {
    const QString source = QStringLiteral("<r xmlns:p=\"urn:p\"><p:a p:x=\"ab\" y=\"longer value\">\n  <b>t</b>\n  "
                                          "<!--c--><?pi d?><![CDATA[cd]]>\n</p:a></r>");
    const struct {
        const char *Name;
        bool TargetLoaded;
        bool Attribute;
    } cases[] = {{"an element into a loaded document", true, false},
                 {"an element into a new document", false, false},
                 {"an attribute into a loaded document", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<IyDOMDocument> target = CreateDOMDocument(false);
        if (c.TargetLoaded)
            ASSERT_TRUE(target->loadXML(QStringLiteral("<t/>")));
        else
            target->appendChild(Ref<IyDOMNode>(target->createElement(QStringLiteral("t"))));
        Ref<IyDOMNode> moved;
        xmlDictPtr left = nullptr;
        {
            // Blank texts as written, as libxml2 keeps them in the dictionary.
            Ref<IyDOMDocument> from = CreateDOMDocument(false);
            from->setPreserveWhiteSpace(true);
            ASSERT_TRUE(from->loadXML(source));
            left = XmlDocOfDictTest(from)->dict;
            ASSERT_NE(left, nullptr);
            xmlDictReference(left);
            moved = c.Attribute ? from->selectSingleNode(QStringLiteral("/r/*"))
                                      ->getAttributes()
                                      ->removeNamedItem(QStringLiteral("y"))
                                : from->selectSingleNode(QStringLiteral("/r/*"));
            ASSERT_GT(StringsInDictTest(AsXmlNode(moved), left), 0);
            if (c.Attribute)
                target->getDocumentElement()->getAttributes()->setNamedItem(moved);
            else
                target->getDocumentElement()->appendChild(moved);
        }
        EXPECT_EQ(StringsInDictTest(AsXmlNode(moved), left), 0);
        xmlDictFree(left);
        EXPECT_EQ(target->getXML().toStdString(),
                  c.Attribute ? "<t y=\"longer value\"/>\r\n"
                              : "<t><p:a xmlns:p=\"urn:p\" p:x=\"ab\" y=\"longer value\">\n  <b>t</b>\n  "
                                "<!--c--><?pi d?><![CDATA[cd]]>\n</p:a></t>\r\n");
        // Edited and freed in its new document.
        moved->setText(QStringLiteral("new"));
        target = nullptr;
    }
    Ref<IyDOMDocument> doc = ParseXML(QStringLiteral("<old><kept/></old>"));
    const Ref<IyDOMNode> kept = doc->getDocumentElement()->getFirstChild();
    xmlDictPtr own = XmlDocOfDictTest(doc)->dict;
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(doc->loadXML(source));
    EXPECT_EQ(XmlDocOfDictTest(doc)->dict, own);
    EXPECT_GT(StringsInDictTest(AsXmlNode(Ref<IyDOMNode>(doc->getDocumentElement())), own), 0);
    EXPECT_EQ(kept->getNodeName(), u"kept");
}

// A load into a document that nothing refers into takes the parsed tree over
// whole; one under held nodes moves it node by node. Both give the same tree.
TEST(DOMTreeTest, ALoadGivesTheSameTreeWhetherOrNotNodesAreHeld) {
    const char *const texts[] = {
        ("<!--before--><!DOCTYPE r [<!ENTITY e \"ent\"><!ATTLIST r id ID #IMPLIED>]><?pi x?><r id=\"a\">&e;<x:c "
         "xmlns:x=\"urn:x\"/></r><!--after-->"),
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>",
        "<r xmlns=\"urn:d\"><a b=\"1\"/></r>",
    };
    for (const char *text : texts) {
        const QByteArray bytes(text);
        Ref<IyDOMDocument> fresh = CreateDOMDocument(false);
        fresh->setProperty(QStringLiteral("ProhibitDTD"), false);
        fresh->setValidateOnParse(false);
        ASSERT_TRUE(fresh->Load(New<CyMemoryInputStream>(bytes), QString()))
            << text << fresh->getParseError()->getReason().toStdString();
        Ref<IyDOMDocument> held = CreateDOMDocument(false);
        held->setProperty(QStringLiteral("ProhibitDTD"), false);
        held->setValidateOnParse(false);
        ASSERT_TRUE(held->loadXML(QStringLiteral("<old><kept/></old>")));
        const Ref<IyDOMNode> kept = held->getDocumentElement()->getFirstChild();
        ASSERT_TRUE(held->Load(New<CyMemoryInputStream>(bytes), QString())) << text;
        EXPECT_EQ(fresh->getXML().toStdString(), held->getXML().toStdString());
        EXPECT_EQ(kept->getNodeName(), u"kept");
        EXPECT_EQ(fresh->getDocumentElement()->getText(), held->getDocumentElement()->getText());
        // The taken-over tree is as editable as a moved one.
        fresh->getDocumentElement()->appendChild(fresh->createElement(QStringLiteral("n")));
        EXPECT_EQ(fresh->getDocumentElement()->getLastChild()->getNodeName(), u"n");
    }
}

// A background run that is stopped ends its parse at the next error the
// parser reports: a document with an error at every element would otherwise
// be read to its end while the stop waits. A run that goes on keeps the
// first errors whole and counts the rest into one last error.
TEST(LibXMLErrorsTest, AStoppedRunEndsItsParseAtTheNextError) {
    // The DTD declares an entity only: every element is undeclared.
    QByteArray text = "<!DOCTYPE r [<!ENTITY e 'x'>]>\n<r>\n";
    constexpr int cElements = 5000;
    for (int i = 0; i < cElements; ++i)
        text += "<a/>\n";
    text += "</r>\n";
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "running");
        std::vector<TyLibXMLError> errors;
        int64_t unkept = 0;
        int children = 0;
        std::thread([&] {
            CyXYZ30::Add();
            CyXYZ30::Start();
            if (stopped)
                CyXYZ30::Stop(CyXYZ30::CurrentThreadID());
            {
                TyLibXMLErrorScope scope;
                const std::unique_ptr<xmlParserCtxt, TyLibXMLFree<&xmlFreeParserCtxt>> ctxt(xmlNewParserCtxt());
                const TyXmlDocOwner doc(xmlCtxtReadMemory(ctxt.get(), text.constData(), int(text.size()), nullptr,
                                                          nullptr,
                                                          XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID | XML_PARSE_NONET));
                errors = scope.getErrors();
                unkept = scope.getUnkeptCount();
                if (doc && xmlDocGetRootElement(doc.get()))
                    children = int(xmlChildElementCount(xmlDocGetRootElement(doc.get())));
            }
            CyXYZ30::Remove();
        }).join();
        if (stopped) {
            EXPECT_TRUE(errors.empty());
            EXPECT_LT(children, 100);
        } else {
            ASSERT_EQ(errors.size(), size_t(TyLibXMLErrorScope::cKeptErrors) + 1);
            EXPECT_GT(TyLibXMLErrorScope::cKeptErrors + unkept, cElements);
            EXPECT_EQ(errors[0].XPath, u"/r/a[1]"_qs);
            EXPECT_EQ(errors[99].XPath, u"/r/a[100]"_qs);
            const TyLibXMLError &more = errors.back();
            EXPECT_EQ(more.Message, QString::number(unkept) + u" more errors"_qs);
            EXPECT_EQ(more.Level, XML_ERR_ERROR);
            // Where the first error that was only counted stands.
            EXPECT_EQ(more.Line, 2 + TyLibXMLErrorScope::cKeptErrors + 1);
            EXPECT_EQ(children, cElements);
        }
    }
}

namespace ErrorsAsRaised {

// Every error libxml2 raises, each formatted by libxml2 itself: what a scope
// must keep the first hundred of, and count the rest of.
struct TyRaised {
    struct TyOne {
        int Code, Line;
        QString Message;
    };
    std::vector<TyOne> All;
    static void On(void *Data, xmlErrorPtr Error) {
        static_cast<TyRaised *>(Data)->All.push_back(
            {Error->code, Error->line, QString::fromUtf8(Error->message).trimmed()});
    }
};

// What a run leaves: its errors, and the parser's last error as libxml2
// keeps it (the parser reads its code back).
struct TyRun {
    std::vector<TyLibXMLError> Kept;
    int64_t Unkept = 0;
    TyRaised Raised;
    int LastCode = 0, LastDomain = 0, LastLine = 0;
};

enum class TyPath { Parser, Reader, Tree };

void RunErrorsAsRaised(TyPath Path, const QByteArray &Text, bool InScope, TyRun &Out) {
    std::optional<TyLibXMLErrorScope> scope;
    if (InScope)
        scope.emplace();
    else
        xmlSetStructuredErrorFunc(&Out.Raised, &TyRaised::On);
    const int options = XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID | XML_PARSE_NONET;
    const auto noteLast = [&](const xmlError *Last) {
        Out.LastCode = Last ? Last->code : 0;
        Out.LastDomain = Last ? Last->domain : 0;
        Out.LastLine = Last ? Last->line : 0;
    };
    if (Path == TyPath::Parser) {
        const std::unique_ptr<xmlParserCtxt, TyLibXMLFree<&xmlFreeParserCtxt>> ctxt(xmlNewParserCtxt());
        const TyXmlDocOwner doc(
            xmlCtxtReadMemory(ctxt.get(), Text.constData(), int(Text.size()), nullptr, nullptr, options));
        noteLast(xmlCtxtGetLastError(ctxt.get()));
    } else if (Path == TyPath::Reader) {
        const std::unique_ptr<xmlTextReader, TyLibXMLFree<&xmlFreeTextReader>> reader(
            xmlReaderForMemory(Text.constData(), int(Text.size()), nullptr, nullptr, options));
        while (xmlTextReaderRead(reader.get()) == 1) {
        }
        noteLast(xmlGetLastError());
    } else {
        // A tree checked on its own: no parser, each error at its node.
        const TyXmlDocOwner doc(xmlReadMemory(Text.constData(), int(Text.size()), nullptr, nullptr, XML_PARSE_NONET));
        const std::unique_ptr<xmlValidCtxt, TyLibXMLFree<&xmlFreeValidCtxt>> v(xmlNewValidCtxt());
        xmlValidateDocument(v.get(), doc.get());
        noteLast(xmlGetLastError());
    }
    if (scope) {
        Out.Kept = scope->getErrors();
        Out.Unkept = scope->getUnkeptCount();
    } else {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
    }
}

// Past the kept errors a scope's errors are only counted, and libxml2 is not
// left to format them: the kept list, the count and the parser's last error
// stay those of every error raised in full, on a parse, a reader and a tree.
TEST(LibXMLErrorsTest, ErrorsPastTheKeptOnesAreCountedAsLibXML2RaisesThem) {
    QByteArray text = "<!DOCTYPE r [<!ELEMENT r (a)*><!ELEMENT a EMPTY><!ATTLIST a x CDATA #IMPLIED>]>\n<r>\n";
    // Undeclared elements and attributes, an EMPTY element with content and
    // one out of the content model, so that messages of several kinds and
    // lengths come, several on a line.
    for (int i = 0; i < 400; ++i)
        text += i % 3 == 0   ? QByteArray("<a x='1' y='") + QByteArray::number(i) + "'/><b/>\n"
                : i % 3 == 1 ? QByteArray("<a>t</a>\n")
                             : QByteArray("<c z='1'/>\n");
    text += "</r>\n";
    for (const TyPath path : {TyPath::Parser, TyPath::Reader, TyPath::Tree}) {
        SCOPED_TRACE(int(path));
        TyRun raised, scoped;
        RunErrorsAsRaised(path, text, false, raised);
        RunErrorsAsRaised(path, text, true, scoped);
        const std::vector<TyRaised::TyOne> &all = raised.Raised.All;
        ASSERT_GT(all.size(), size_t(3 * TyLibXMLErrorScope::cKeptErrors));
        ASSERT_EQ(scoped.Kept.size(), size_t(TyLibXMLErrorScope::cKeptErrors) + 1);
        for (size_t i = 0; i < size_t(TyLibXMLErrorScope::cKeptErrors); ++i) {
            EXPECT_EQ(scoped.Kept[i].Code, all[i].Code) << i;
            EXPECT_EQ(scoped.Kept[i].Line, all[i].Line) << i;
            EXPECT_EQ(scoped.Kept[i].Message, all[i].Message) << i;
        }
        EXPECT_EQ(scoped.Unkept, int64_t(all.size()) - TyLibXMLErrorScope::cKeptErrors);
        EXPECT_EQ(scoped.Kept.back().Message, QString::number(scoped.Unkept) + u" more errors"_qs);
        EXPECT_EQ(scoped.Kept.back().Line, all[size_t(TyLibXMLErrorScope::cKeptErrors)].Line);
        EXPECT_EQ(scoped.LastCode, raised.LastCode);
        EXPECT_EQ(scoped.LastDomain, raised.LastDomain);
        EXPECT_EQ(scoped.LastLine, raised.LastLine);
    }
}

} // namespace ErrorsAsRaised

// A validating load for the verdict alone keeps the tree it validated, with
// the entity reference as written, and gives the same verdict and errors as
// one that reads the text again for its tree.
TEST(DOMDocumentTest, ATreeAsValidatedGivesTheSameVerdictWithoutASecondRead) {
    const QString valid = QStringLiteral("<!DOCTYPE r [<!ENTITY e 'x'><!ELEMENT r (#PCDATA)>]>\n<r>&e;</r>");
    const QString invalid = QStringLiteral("<!DOCTYPE r [<!ELEMENT r EMPTY>]>\n<r><a/></r>");
    QStringList reasons;
    for (const bool asValidated : {false, true}) {
        SCOPED_TRACE(asValidated ? "as validated" : "read again");
        const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        doc->setAsync(false);
        doc->setProperty(QStringLiteral("ProhibitDTD"), false);
        doc->setResolveExternals(true);
        doc->setValidateOnParse(true);
        doc->setProperty(QStringLiteral("TreeAsValidated"), asValidated);
        EXPECT_EQ(doc->getProperty(QStringLiteral("TreeAsValidated")).toBool(), asValidated);
        ASSERT_TRUE(doc->loadXML(valid)) << doc->getParseError()->getReason().toStdString();
        EXPECT_EQ(doc->getDocumentElement()->getFirstChild()->getNodeType(),
                  asValidated ? TyDOMNodeType::ntEntityReference : TyDOMNodeType::ntText);
        EXPECT_EQ(doc->getDocumentElement()->getText(), u"x");
        EXPECT_FALSE(doc->loadXML(invalid));
        EXPECT_EQ(doc->getParseError()->getLine(), 2);
        reasons << doc->getParseError()->getReason();
    }
    EXPECT_EQ(reasons.value(0), reasons.value(1));
    EXPECT_FALSE(reasons.value(0).isEmpty());
}

namespace {
// Gives Text, then fails.
class CyFailingStreamDOMTest : public CyObject, public virtual IyInputStream {
public:
    explicit CyFailingStreamDOMTest(QByteArray Text) : _Text(std::move(Text)) {}
    Int64 Read(void *P, Int64 Count) override {
        if (_Text.isEmpty())
            throw QuintleException(QStringLiteral("the disk is gone"));
        const qsizetype n = qsizetype(std::min<Int64>(Count, _Text.size()));
        std::memcpy(P, _Text.constData(), size_t(n));
        _Text.remove(0, n);
        return n;
    }

private:
    QByteArray _Text;
};

// Gives Text, then stops the run reading it and ends each read as the
// registry's cancel does, with no message: as the editor's text does once a
// key changed it. Counts the reads asked for after the stop.
class CyStoppingStreamDOMTest : public CyObject, public virtual IyInputStream {
public:
    explicit CyStoppingStreamDOMTest(QByteArray Text) : _Text(std::move(Text)) {}
    int ReadsAfterStop = 0;
    Int64 Read(void *P, Int64 Count) override {
        if (_Text.isEmpty()) {
            if (_Stopped)
                ++ReadsAfterStop;
            _Stopped = true;
            CyXYZ30::Stop(CyXYZ30::CurrentThreadID());
            CyXYZ30::Check();
        }
        const qsizetype n = qsizetype(std::min<Int64>(Count, _Text.size()));
        std::memcpy(P, _Text.constData(), size_t(n));
        _Text.remove(0, n);
        return n;
    }

private:
    QByteArray _Text;
    bool _Stopped = false;
};
} // namespace

namespace {
// A valid document of 2,000 elements with IDs, one a line from line 4, each
// referring to one above and one below, then Tail before its end.
QByteArray IDsDocument(const QByteArray &Tail) {
    QByteArray text = "<!DOCTYPE r [<!ENTITY v '1'><!ELEMENT r (a*)><!ELEMENT a EMPTY>\n"
                      "<!ATTLIST a id ID #IMPLIED ref IDREF #IMPLIED refs IDREFS #IMPLIED>]>\n<r>\n";
    for (int i = 0; i < 2000; ++i)
        text += "<a id='k" + QByteArray::number(i) + "' ref='k" + QByteArray::number(i * 7 % 2000) + "' refs='k" +
                QByteArray::number(1999 - i) + " k" + QByteArray::number(i / 2) + "'/>\n";
    return text + Tail + "</r>\n";
}

// A document whose DTD declares Declarations beside r of a elements, the
// root's start tag with Attributes on line 2, then 500 lines of an empty a
// before Tail.
QByteArray DefaultsDocument(const QByteArray &Declarations, const QByteArray &Tail, const QByteArray &Attributes = {}) {
    QByteArray text = "<!DOCTYPE r [<!ELEMENT r (a*)><!ELEMENT a (#PCDATA)>" + Declarations + "]>\n<r" + Attributes +
                      ">\n";
    for (int i = 0; i < 500; ++i)
        text += "<a/>\n";
    return text + Tail + "</r>\n";
}
} // namespace

// A load for the verdict alone (against the document's DTD, schemas, or of
// well-formedness) streams a document over the size threshold rather than
// building its tree: the verdict and the lines of the errors are those of the
// tree, the document keeps no tree, and a stopped run gives no verdict of
// valid.
TEST(DOMDocumentTest, AVerdictAloneStreamsABigDocumentToTheSameVerdict) {
    const struct {
        const char *Name;
        QByteArray Text;
        int Line; // of the first error; 0: valid; -1: an error after the end
        // Every error the same in both reads (the reader names fewer after
        // a first error in some texts).
        bool EveryError = false;
    } cases[] = {
        {"valid",
         "<!DOCTYPE r [<!ENTITY e 'x'><!ELEMENT r (a*)><!ELEMENT a (#PCDATA)>]>\n<r>\n<a>&e;</a>\n<a/>\n</r>\n", 0},
        {"an undeclared element", "<!DOCTYPE r [<!ELEMENT r (a*)><!ELEMENT a EMPTY>]>\n<r>\n<a/>\n<b/>\n</r>\n", 4},
        {"not well-formed", "<!DOCTYPE r [<!ELEMENT r (a*)><!ELEMENT a EMPTY>]>\n<r>\n<a>\n</r>\n", 4},
        // Two prefixes bound to one namespace name once its entity is replaced.
        {"an attribute twice through an entity",
         "<!DOCTYPE r [<!ENTITY t '~'><!ELEMENT r (a*)><!ELEMENT a EMPTY>"
         "<!ATTLIST a xmlns:p CDATA #IMPLIED xmlns:q CDATA #IMPLIED p:x CDATA #IMPLIED q:x CDATA #IMPLIED>]>\n"
         "<r>\n<a xmlns:p='urn:~' xmlns:q='urn:&t;' p:x='1' q:x='2'/>\n</r>\n",
         3},
        // The same with the namespaces declared on the parent.
        {"an attribute twice through an entity declared above",
         "<!DOCTYPE r [<!ENTITY t '~'><!ELEMENT r (a*)><!ELEMENT a EMPTY>"
         "<!ATTLIST r xmlns:p CDATA #IMPLIED xmlns:q CDATA #IMPLIED>"
         "<!ATTLIST a p:x CDATA #IMPLIED q:x CDATA #IMPLIED>]>\n"
         "<r xmlns:p='urn:~' xmlns:q='urn:&t;'>\n<a p:x='1'\n q:x='2'/>\n</r>\n",
         4},
        // IDs of many elements, each a line, with references back and ahead:
        // the streamed read keeps no record of an ID it has passed.
        {"IDs and references", IDsDocument(""), 0, true},
        {"an ID again far below the first", IDsDocument("<a id='k5'/>\n"), 2004, true},
        {"an ID again on the next element", IDsDocument("<a id='z1'/><a id='z1'/>\n"), 2004, true},
        {"an ID again in a reference's value", IDsDocument("<a id='z&v;'/>\n<a id='z1'/>\n"), 2005, true},
        {"an ID again after one that is no name", IDsDocument("<a id='9x'/>\n<a id='k1999'/>\n"), 2004, true},
        // Default attributes: ones that change no verdict and ones that do
        // (a reference to no ID, xml:id, a value not of its type, a prefix),
        // each after elements enough that the reader has not read it with
        // its first element.
        {"defaults of text, of a list and xml:space beside an entity",
         DefaultsDocument("<!ENTITY e 'x'><!ATTLIST a c CDATA 'd' k (p|q) 'q' xml:space (preserve) #FIXED 'preserve'>",
                          "<a>&e;</a>\n<a k='p'/>\n"),
         0, true},
        {"a default reference to no ID",
         DefaultsDocument("<!ATTLIST a id ID #IMPLIED ref IDREF 'none'>", "<a id='x'/>\n"), -1, true},
        {"a default xml:id of text", DefaultsDocument("<!ATTLIST a xml:id CDATA 'one'>", "<a/>\n"), 1, true},
        {"a default not among its values", DefaultsDocument("<!ATTLIST a k (p|q) 'z'>", "<a/>\n"), 1, true},
        {"a default no token", DefaultsDocument("<!ATTLIST a k NMTOKEN 'a b'>", "<a/>\n"), 1, true},
        {"a default attribute twice through an entity",
         DefaultsDocument("<!ENTITY t '~'><!ATTLIST r xmlns:p CDATA #IMPLIED xmlns:q CDATA #IMPLIED>"
                          "<!ATTLIST a p:x CDATA 'd' q:x CDATA #IMPLIED>",
                          "<a q:x='2'/>\n", " xmlns:p='urn:~' xmlns:q='urn:&t;'"),
         503, true},
    };
    const auto load = [](const QByteArray &Text, bool Streamed) {
        SetStreamedValidationThreshold(Streamed ? 8 : qint64(32) << 20);
        const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        doc->setAsync(false);
        doc->setProperty(QStringLiteral("ProhibitDTD"), false);
        doc->setProperty(QStringLiteral("TreeAsValidated"), true);
        doc->setProperty(QStringLiteral("MultipleErrorMessages"), true);
        doc->setResolveExternals(true);
        doc->setValidateOnParse(true);
        doc->Load(New<CyMemoryInputStream>(Text), QStringLiteral("file:///tmp/streamed.xml"));
        return doc;
    };
    // Every error, as the program lists them.
    const auto errors = [](const Ref<IyDOMDocument> &Doc) {
        std::vector<std::string> all;
        const Ref<IyDOMParseError> e = Doc->getParseError();
        for (int32_t i = 0; i < e->getAllErrorsCount(); ++i)
            all.push_back(std::to_string(e->getAllErrors(i)->getLine()) + ": " +
                          e->getAllErrors(i)->getReason().toStdString());
        return all;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<IyDOMDocument> tree = load(c.Text, false);
        const Ref<IyDOMDocument> streamed = load(c.Text, true);
        EXPECT_EQ(streamed->getParseError()->getErrorCode() == 0, c.Line == 0);
        EXPECT_EQ(tree->getParseError()->getErrorCode() == 0, c.Line == 0);
        // -1: an error that libxml2 names at the end, in words of its own
        // for each read.
        if (c.Line < 0)
            continue;
        EXPECT_EQ(streamed->getParseError()->getLine(), c.Line);
        EXPECT_EQ(tree->getParseError()->getLine(), c.Line);
        if (c.EveryError)
            EXPECT_EQ(errors(streamed), errors(tree));
        else
            EXPECT_EQ(streamed->getParseError()->getReason(), tree->getParseError()->getReason());
        EXPECT_TRUE(streamed->getDocumentElement() == nullptr);
    }
    // A reference to an ID that no element has, after many that are there:
    // libxml2 names it once the whole text is read, the streamed read with
    // the reference's line in its words.
    for (const auto &[tail, reason] :
         {std::pair{"<a ref='none'/>\n", "attribute ref line 2004 references an unknown ID \"none\""},
          std::pair{"<a refs='k1 none'/>\n", "attribute refs line 2004 references an unknown ID \"none\""}}) {
        SCOPED_TRACE(tail);
        const std::string streamed = load(IDsDocument(tail), true)->getParseError()->getReason().toStdString();
        EXPECT_NE(streamed.find(reason), std::string::npos) << streamed;
        const std::string tree = load(IDsDocument(tail), false)->getParseError()->getReason().toStdString();
        EXPECT_NE(tree.find("references an unknown ID \"none\""), std::string::npos) << tree;
    }
    // The verdict of well-formedness alone likewise, with or without a DTD.
    const struct {
        const char *Name;
        QByteArray Text;
        int Line;
    } wellFormedCases[] = {
        {"well-formed", "<r>\n<a>x</a>\n</r>\n", 0},
        {"an entity of its DTD", "<!DOCTYPE r [<!ENTITY e 'x'>]>\n<r>\n<a>&e;</a>\n</r>\n", 0},
        {"an open element", "<r>\n<a>\n</r>\n", 3},
        {"an undeclared entity", "<r>\n<a>&u;</a>\n</r>\n", 2},
        {"an undeclared prefix", "<r>\n<p:a/>\n</r>\n", 2},
        {"xml:id twice", "<r xml:id='one'>\n<a xml:id='two'/>\n<a\n xml:id='one'/>\n</r>\n", 4},
        {"xml:id no name", "<r>\n<a xml:id='2x'/>\n</r>\n", 2},
    };
    for (const auto &c : wellFormedCases) {
        SCOPED_TRACE(c.Name);
        QString treeReason;
        for (const bool streamed : {false, true}) {
            SetStreamedValidationThreshold(streamed ? 8 : qint64(32) << 20);
            const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
            doc->setAsync(false);
            doc->setProperty(QStringLiteral("ProhibitDTD"), false);
            doc->setProperty(QStringLiteral("TreeAsValidated"), true);
            doc->setResolveExternals(true);
            doc->setValidateOnParse(false);
            doc->Load(New<CyMemoryInputStream>(c.Text), QStringLiteral("file:///tmp/streamed.xml"));
            EXPECT_EQ(doc->getParseError()->getErrorCode() == 0, c.Line == 0) << streamed;
            EXPECT_EQ(doc->getParseError()->getLine(), c.Line) << streamed;
            EXPECT_EQ(doc->getDocumentElement() == nullptr, c.Line != 0 || streamed) << streamed;
            if (!streamed)
                treeReason = doc->getParseError()->getReason();
            else
                EXPECT_EQ(doc->getParseError()->getReason(), treeReason);
        }
    }
    // Against an XML Schema likewise; a document with a document type
    // declaration keeps its tree, where its DTD is checked.
    const Ref<IyDOMDocument> xsd = CreateDOMDocument(false);
    ASSERT_TRUE(xsd->loadXML(
        QStringLiteral("<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='r'><xs:complexType>"
                       "<xs:sequence><xs:element name='a' type='xs:int' maxOccurs='unbounded'/></xs:sequence>"
                       "</xs:complexType></xs:element></xs:schema>")));
    const Ref<IySchemaCollection> schemas = CreateSchemaCollection();
    schemas->add(QString(), xsd);
    const struct {
        const char *Name;
        QByteArray Text;
        int Line;
        bool Streams;
    } schemaCases[] = {
        {"valid against the schema", "<r>\n<a>1</a>\n<a>2</a>\n</r>\n", 0, true},
        {"not an int", "<r>\n<a>1</a>\n<a>two</a>\n</r>\n", 3, true},
        {"with a document type declaration",
         "<!DOCTYPE r [<!ELEMENT r (a*)><!ELEMENT a (#PCDATA)>]>\n<r>\n<a>1</a>\n</r>\n", 0, false},
    };
    for (const auto &c : schemaCases) {
        SCOPED_TRACE(c.Name);
        for (const bool streamed : {false, true}) {
            SetStreamedValidationThreshold(streamed ? 8 : qint64(32) << 20);
            const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
            doc->setAsync(false);
            doc->setProperty(QStringLiteral("ProhibitDTD"), false);
            doc->setProperty(QStringLiteral("TreeAsValidated"), true);
            doc->setValidateOnParse(true);
            doc->setSchemas(schemas);
            doc->Load(New<CyMemoryInputStream>(c.Text), QStringLiteral("file:///tmp/streamed.xml"));
            EXPECT_EQ(doc->getParseError()->getErrorCode() == 0, c.Line == 0);
            EXPECT_EQ(doc->getParseError()->getLine(), c.Line);
            EXPECT_EQ(doc->getDocumentElement() == nullptr, c.Line != 0 || (streamed && c.Streams));
        }
    }

    // A read that fails, early or late, is named in the failure.
    for (const qint64 threshold : {qint64(8), qint64(32) << 20}) {
        SetStreamedValidationThreshold(threshold);
        const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        doc->setAsync(false);
        doc->setProperty(QStringLiteral("ProhibitDTD"), false);
        doc->setProperty(QStringLiteral("TreeAsValidated"), true);
        doc->setResolveExternals(true);
        EXPECT_FALSE(doc->Load(New<CyFailingStreamDOMTest>(cases[0].Text.left(40)), QString()));
        EXPECT_TRUE(doc->getParseError()->getReason().contains(u"the disk is gone"))
            << doc->getParseError()->getReason().toStdString();
    }

    // Stopped before the reader's first node: no verdict of valid.
    std::string reason;
    std::thread([&] {
        CyXYZ30::Add();
        CyXYZ30::Start();
        CyXYZ30::Stop(CyXYZ30::CurrentThreadID());
        const Ref<IyDOMDocument> doc = load(cases[0].Text, true);
        reason = doc->getParseError()->getReason().toStdString();
        CyXYZ30::Remove();
    }).join();
    EXPECT_FALSE(reason.empty());
    // Likewise for well-formedness alone, without a DTD.
    reason.clear();
    std::thread([&] {
        CyXYZ30::Add();
        CyXYZ30::Start();
        CyXYZ30::Stop(CyXYZ30::CurrentThreadID());
        SetStreamedValidationThreshold(8);
        const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        doc->setAsync(false);
        doc->setProperty(QStringLiteral("TreeAsValidated"), true);
        doc->setValidateOnParse(false);
        doc->Load(New<CyMemoryInputStream>(wellFormedCases[0].Text), QStringLiteral("file:///tmp/streamed.xml"));
        reason = doc->getParseError()->getReason().toStdString();
        CyXYZ30::Remove();
    }).join();
    EXPECT_FALSE(reason.empty());
    SetStreamedValidationThreshold(qint64(32) << 20);
}

namespace {
// Gives its text a few bytes a read, from the start again when rewound, and
// counts the rewinds.
class CyTrickleStreamDOMTest : public CyObject, public virtual IyRewindableInputStream {
public:
    explicit CyTrickleStreamDOMTest(QByteArray Text) : _Text(std::move(Text)) {}
    Int64 Read(void *P, Int64 Count) override {
        const qsizetype n = qsizetype(std::min<Int64>({Count, 5, _Text.size() - _At}));
        std::memcpy(P, _Text.constData() + _At, size_t(n));
        _At += n;
        return n;
    }
    void Rewind() override {
        if (FailRewind)
            throw QuintleException(QStringLiteral("the server is gone"));
        _At = 0;
        ++Rewinds;
    }
    int Rewinds = 0;
    bool FailRewind = false;

private:
    QByteArray _Text;
    qsizetype _At = 0;
};
} // namespace

// A stream that can be read again is not held whole while its size is
// learnt: past a small head it is read once more from its start, for the
// streamed verdict and for the tree alike, with the same verdicts; a document
// type declaration split across reads still keeps the tree of a document
// checked against schemas.
TEST(DOMDocumentTest, AVerdictAloneReadsARewindableStreamAgainRatherThanHoldingIt) {
    const QByteArray invalid = "<!DOCTYPE r [<!ELEMENT r (a*)><!ELEMENT a EMPTY>]>\n<r>\n<a/>\n<b/>\n</r>\n";
    const QByteArray valid = "<!DOCTYPE r [<!ELEMENT r (a*)><!ELEMENT a EMPTY>]>\n<r>\n<a/>\n</r>\n";
    const Ref<IyDOMDocument> xsd = CreateDOMDocument(false);
    ASSERT_TRUE(xsd->loadXML(
        QStringLiteral("<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='r'><xs:complexType>"
                       "<xs:sequence><xs:element name='a' minOccurs='0' maxOccurs='unbounded'/></xs:sequence>"
                       "</xs:complexType></xs:element></xs:schema>")));
    const Ref<IySchemaCollection> schemas = CreateSchemaCollection();
    schemas->add(QString(), xsd);
    const struct {
        const char *Name;
        QByteArray Text;
        bool Schemas;
        qint64 Threshold;
        int Line;  // of the first error; 0: valid
        bool Tree; // the document keeps its tree
        int Rewinds;
    } cases[] = {
        {"streamed, invalid", invalid, false, 16, 4, false, 1},
        {"streamed, valid", valid, false, 16, 0, false, 1},
        {"over the head, under the threshold: a tree", valid, false, 400, 0, true, 1},
        {"all in the head", valid, false, 4000, 0, true, 0},
        {"against schemas with a declaration read in pieces", valid, true, 16, 0, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        SetStreamedValidationThreshold(c.Threshold);
        const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        doc->setAsync(false);
        doc->setProperty(QStringLiteral("ProhibitDTD"), false);
        doc->setProperty(QStringLiteral("TreeAsValidated"), true);
        doc->setValidateOnParse(true);
        if (c.Schemas)
            doc->setSchemas(schemas);
        else
            doc->setResolveExternals(true);
        const Ref<CyTrickleStreamDOMTest> stream = New<CyTrickleStreamDOMTest>(c.Text);
        doc->Load(stream, QStringLiteral("file:///tmp/rewound.xml"));
        EXPECT_EQ(doc->getParseError()->getErrorCode() == 0, c.Line == 0);
        EXPECT_EQ(doc->getParseError()->getLine(), c.Line);
        EXPECT_EQ(doc->getDocumentElement() != nullptr, c.Tree);
        EXPECT_EQ(stream->Rewinds, c.Rewinds);
    }
    // A stream that cannot be read again fails the load as a failed read
    // does, with its reason.
    SetStreamedValidationThreshold(16);
    const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    doc->setAsync(false);
    doc->setProperty(QStringLiteral("ProhibitDTD"), false);
    doc->setProperty(QStringLiteral("TreeAsValidated"), true);
    doc->setResolveExternals(true);
    doc->setValidateOnParse(true);
    const Ref<CyTrickleStreamDOMTest> stream = New<CyTrickleStreamDOMTest>(valid);
    stream->FailRewind = true;
    EXPECT_FALSE(doc->Load(stream, QStringLiteral("file:///tmp/rewound.xml")));
    EXPECT_TRUE(doc->getParseError()->getReason().contains(u"the server is gone"))
        << doc->getParseError()->getReason().toStdString();
    SetStreamedValidationThreshold(qint64(32) << 20);
}

// A read that fails still has the text that came parsed, for its errors (the
// DTD it names is fetched); in a background run that was stopped meanwhile
// (a key typed while a big document was read ahead) nothing of it is parsed
// and nothing more is read: the result is dropped, and parsing megabytes into
// a tree would only compete with the typing.
TEST(DOMDocumentTest, AStoppedRunParsesNothingOfATextItFailedToReadAhead) {
    const TyMSXMLURLOpener previous = GetMSXMLURLOpener();
    QStringList fetched;
    SetMSXMLURLOpener([&](const QString &URL, const QString &) -> Ref<IyInputStream> {
        fetched << URL;
        return New<CyMemoryInputStream>(QByteArray("<!ELEMENT r (a*)><!ELEMENT a EMPTY>"));
    });
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "running");
        fetched.clear();
        std::string reason;
        int readsAfterStop = 0;
        std::thread([&] {
            CyXYZ30::Add();
            CyXYZ30::Start();
            const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
            doc->setAsync(false);
            doc->setProperty(QStringLiteral("ProhibitDTD"), false);
            doc->setProperty(QStringLiteral("TreeAsValidated"), true);
            doc->setResolveExternals(true);
            doc->setValidateOnParse(true);
            const QByteArray text = "<!DOCTYPE r SYSTEM 'r.dtd'>\n<r>\n<a/>\n<a/>\n";
            const Ref<CyStoppingStreamDOMTest> stopping = New<CyStoppingStreamDOMTest>(text);
            const Ref<IyInputStream> stream = stopped ? Ref<IyInputStream>(stopping)
                                                      : Ref<IyInputStream>(New<CyFailingStreamDOMTest>(text));
            EXPECT_FALSE(doc->Load(stream, QStringLiteral("file:///tmp/read-ahead.xml")));
            readsAfterStop = stopping->ReadsAfterStop;
            reason = doc->getParseError()->getReason().toStdString();
            CyXYZ30::Remove();
        }).join();
        if (!stopped) {
            EXPECT_NE(reason.find("the disk is gone"), std::string::npos) << reason;
            EXPECT_EQ(fetched.size(), 1) << fetched.join(u' ').toStdString();
        }
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(readsAfterStop, 0);
    }
    SetMSXMLURLOpener(previous);
}

namespace {

// A document of at least a megabyte, whose tree is freed behind: a DTD with
// an entity and IDs, namespaces, attributes, and every kind of node; Tail
// ends it (a broken one makes a failed load).
QByteArray BigDocumentFreedBehind(const char *Tail = "</r>\n") {
    QByteArray text = "<!DOCTYPE r [<!ENTITY e 'ent'><!ELEMENT r ANY><!ELEMENT a ANY><!ELEMENT b ANY>"
                      "<!ELEMENT p:c EMPTY><!ATTLIST r xmlns:p CDATA #FIXED 'urn:p'>"
                      "<!ATTLIST a id ID #REQUIRED p:k CDATA #IMPLIED>]>\n<r xmlns:p='urn:p'>\n";
    for (int i = 0; text.size() < (qint64(1) << 20) + 4096; ++i)
        text += "<a id='i" + QByteArray::number(i) + "' p:k='v'>&e; <b>text " + QByteArray::number(i) +
                "</b><!--c--><?pi d?><![CDATA[cd]]><p:c/></a>\n";
    return text + Tail;
}

Ref<IyDOMDocument> LoadFreedBehind(const QByteArray &Text, bool AsValidated) {
    const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    doc->setAsync(false);
    doc->setProperty(QStringLiteral("ProhibitDTD"), false);
    doc->setProperty(QStringLiteral("TreeAsValidated"), AsValidated);
    doc->setResolveExternals(true);
    doc->setValidateOnParse(true);
    doc->setPreserveWhiteSpace(true);
    doc->Load(New<CyMemoryInputStream>(Text), QStringLiteral("file:///tmp/big.xml"));
    return doc;
}

} // namespace

// The tree of a big document is freed on a thread of its own once the
// document goes: whole, with entity references kept as written, with the DTD
// of an earlier load that held nodes refer to, after a failed load, and
// beside a document read and changed meanwhile. (A sanitizer build sees a
// node freed twice, used after it is freed, or left.)
TEST(DOMDocumentTest, BigTreesAreFreedBehindWhole) {
    const QByteArray text = BigDocumentFreedBehind();
    for (const bool asValidated : {false, true}) {
        SCOPED_TRACE(asValidated ? "as validated" : "read again");
        Ref<IyDOMDocument> doc = LoadFreedBehind(text, asValidated);
        ASSERT_EQ(doc->getParseError()->getErrorCode(), 0) << doc->getParseError()->getReason().toStdString();
        Ref<IyDOMNode> held = doc->selectSingleNode(QStringLiteral("/r/a[2]"));
        ASSERT_TRUE(held);
        // Loaded again under a held node: the first tree goes node by node,
        // its DTD stays for the held node's entity reference.
        doc->Load(New<CyMemoryInputStream>(text), QStringLiteral("file:///tmp/big.xml"));
        ASSERT_EQ(doc->getParseError()->getErrorCode(), 0);
        const Ref<IyDOMNode> clone = doc->cloneNode(true);
        doc = nullptr;
        EXPECT_EQ(held->getText(), u"ent text 1cd");
        held = nullptr;
        // Read and changed while the others are freed.
        Ref<IyDOMDocument> other = LoadFreedBehind(text, asValidated);
        other->getDocumentElement()->appendChild(other->createElement(QStringLiteral("n")));
        EXPECT_EQ(other->getDocumentElement()->getLastChild()->getNodeName(), u"n");
        EXPECT_EQ(clone->selectNodes(QStringLiteral("/r/a"))->getLength(),
                  other->selectNodes(QStringLiteral("/r/a"))->getLength());
    }
    const Ref<IyDOMDocument> broken = LoadFreedBehind(BigDocumentFreedBehind("</a>"), false);
    EXPECT_NE(broken->getParseError()->getErrorCode(), 0);
    WaitUntilTreesFreedBehind();
}

// A process that ends while big trees are still being freed ends at once
// and cleanly: the freeing stops between two nodes before libxml2 cleans up.
TEST(DOMDocumentTest, AnExitLeavesTheTreesStillBeingFreed) {
    // A process of its own, where the freeing thread is made.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const QByteArray text = BigDocumentFreedBehind();
            for (int i = 0; i < 3; ++i)
                LoadFreedBehind(text, i % 2 == 0);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

namespace {

std::string NodeText(const xmlChar *Text) { return Text ? reinterpret_cast<const char *>(Text) : "<none>"; }

std::string NamespaceOf(const xmlNs *Ns) { return Ns ? NodeText(Ns->href) : "<none>"; }

// Sibling lists from A and B hold the same nodes, down to every descendant
// and attribute.
void ExpectSameNodes(xmlNodePtr A, xmlNodePtr B, const std::string &Path) {
    for (int i = 0; A || B; A = A->next, B = B->next, ++i) {
        const std::string here = Path + "/" + std::to_string(i);
        ASSERT_TRUE(A && B) << here << ": the node is in one tree only";
        ASSERT_EQ(A->type, B->type) << here;
        EXPECT_EQ(NodeText(A->name), NodeText(B->name)) << here;
        EXPECT_EQ(NodeText(A->content), NodeText(B->content)) << here;
        EXPECT_EQ(NamespaceOf(A->ns), NamespaceOf(B->ns)) << here;
        if (A->type == XML_ELEMENT_NODE) {
            xmlAttrPtr a = A->properties, b = B->properties;
            for (; a || b; a = a->next, b = b->next) {
                ASSERT_TRUE(a && b) << here << ": an attribute is on one element only";
                EXPECT_EQ(NodeText(a->name), NodeText(b->name)) << here;
                EXPECT_EQ(NamespaceOf(a->ns), NamespaceOf(b->ns)) << here;
                ExpectSameNodes(a->children, b->children, here + "@" + NodeText(a->name));
            }
        }
        // A reference's children are its entity's declaration.
        if (A->type != XML_ENTITY_REF_NODE && A->type != XML_DTD_NODE)
            ExpectSameNodes(A->children, B->children, here);
    }
}

} // namespace

// MergeDOMTexts skips its walk over a tree fresh from a parse that met no
// CDATA section and no entity reference. Each document is read twice under
// each setting that changes the parse; one tree is merged as after a read,
// the other after a change that forces the walk, and they must not differ.
TEST(DOMTreeTest, MergingTextsAfterAParseSkipsOnlyAWalkThatChangesNothing) {
    struct TyCase {
        const char *Name;
        const char *XML;
        bool Skips;
    };
    const TyCase cases[] = {
        {"texts and elements", "<r>one<a>two</a>three<b/></r>", true},
        {"character and predefined references", "<r>a&#65;&#x42;&amp;&lt;&quot;b<a>&#10;&#32;</a>&#x1F600;</r>", true},
        {"comments and instructions between texts", "<r>a<!--c-->b<?p x?>c<!---->d<?q?></r>", true},
        {"whitespace-only texts", "<r>\n  <a> </a>\n\t<b>x</b>  <!--c-->  \n<c>\n</c></r>", true},
        {"DTD default attributes", "<!DOCTYPE r [<!ATTLIST a d CDATA 'v' e CDATA #FIXED 'w'>]><r>x<a/>y<a d='u'/></r>",
         true},
        {"namespaces", "<r xmlns='urn:a' xmlns:p='urn:p'>t<p:a p:x='1'>u</p:a>v</r>", true},
        {"an entity declared, named in a comment only", "<!DOCTYPE r [<!ENTITY e 'v'>]><r>a<!--&e;-->b</r>", true},
        {"CDATA beside text", "<r>a<![CDATA[b]]>c<![CDATA[]]>d<a><![CDATA[x]]></a></r>", false},
        {"CDATA alone", "<r><![CDATA[<x>]]></r>", false},
        {"internal entity of text", "<!DOCTYPE r [<!ENTITY e 'mid'>]><r>a&e;b&e;</r>", false},
        {"internal entity of markup", "<!DOCTYPE r [<!ENTITY e 'x<b>y</b>z'>]><r>a&e;b&e;&e;</r>", false},
        {"entity holding a CDATA section", "<!DOCTYPE r [<!ENTITY e '<![CDATA[c]]>'>]><r>a&e;b</r>", false},
        {"empty entity", "<!DOCTYPE r [<!ENTITY e ''>]><r>a&e;b</r>", false},
        {"entity in an attribute only", "<!DOCTYPE r [<!ENTITY e 'v'>]><r a='&e;'>t</r>", false},
        {"external entity", "<!DOCTYPE r [<!ENTITY e SYSTEM 'part.ent'>]><r>a&e;b</r>", false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile part(dir.filePath(QStringLiteral("part.ent")));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write("x<![CDATA[y]]>z");
    }
    const QString url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("doc.xml"))).toString();
    for (const TyCase &c : cases) {
        for (const bool preserve : {false, true}) {
            for (const bool externals : {true, false}) {
                SCOPED_TRACE(std::string(c.Name) + (preserve ? ", whitespace kept" : "") +
                             (externals ? ", externals resolved" : ""));
                const auto read = [&] {
                    Ref<IyDOMDocument> doc = CreateDOMDocument(false);
                    doc->setPreserveWhiteSpace(preserve);
                    doc->setResolveExternals(externals);
                    const bool ok = doc->Load(New<CyMemoryInputStream>(QByteArray(c.XML)), url);
                    return ok ? doc : nullptr;
                };
                const Ref<IyDOMDocument> asRead = read(), walked = read();
                ASSERT_EQ(bool(asRead), bool(walked));
                if (!asRead)
                    continue;
                const uint64_t before = DOMDocumentStamp(asRead);
                ASSERT_TRUE(MergeDOMTexts(Ref<IyDOMNode>(asRead)));
                EXPECT_EQ(DOMDocumentStamp(asRead) == before, c.Skips);
                auto *forced = dynamic_cast<CyDOMDocument *>(walked.get());
                forced->Touch();
                ASSERT_TRUE(MergeDOMTexts(Ref<IyDOMNode>(walked)));
                ExpectSameNodes(dynamic_cast<CyDOMDocument *>(asRead.get())->getXmlDoc()->children,
                                forced->getXmlDoc()->children, "");
            }
        }
    }
}
