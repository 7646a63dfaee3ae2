// The Java DOM view: nodes, lists, maps and positions of trees in the JVM,
// the node services of those trees, and the method IDs behind them.
#include "JavaTestSupport.h"

#include "Support/TestPaths.h"
#include "XMLProcessor/JavaXMLDOMClass_y.h"
#include "XMLProcessor/JavaXMLDOMNode_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLProcessor/XPathProcessor_y.h"

#include <QFile>

namespace {

QString JavaDOMFixturePath(const QString &Name) { return TestDataPath("/XMLProcessor/javadom/") + Name; }

QString JavaDOMFixtureURL(const QString &Name) { return QStringLiteral("file://") + JavaDOMFixturePath(Name); }

// A class file of the build's test classes, defined into the program's class
// loader (once per process).
Ref<IyJavaClass> DefineTestClass(const char *Name, const QString &ClassFile) {
    // Reads the class file into memory and hands its bytes to the VM under Name. The checks are
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one.
    JNIEnv *env = TestJNIEnv();
    QFile file(TestBinPath("/../TestJava/") + ClassFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ClassFile.toStdString();
    const QByteArray bytes = file.readAll();
    // A loader accepts a class name once; defining it again raises a LinkageError. Callers
    // therefore have to keep the result, as Fixtures() does.
    jclass defined = env->DefineClass(Name, JavaClassLoader()->getID(),
                                      reinterpret_cast<const jbyte *>(bytes.constData()), jsize(bytes.size()));
    EXPECT_NE(defined, nullptr) << TakePendingJavaException(env).toStdString();
    // DefineClass gives a local reference, which belongs to the current thread and native frame.
    // The global one must be made from it before it is deleted, and can then serve later tests.
    const Ref<IyJavaClass> cls = New<CyJavaClass>(env->NewGlobalRef(defined), true);
    env->DeleteLocalRef(defined);
    return cls;
}

// The fixtures' class (it builds its trees with the bridge's lists).
Ref<IyJavaClass> Fixtures() {
    static Ref<IyJavaClass> cls;
    if (!cls)
        cls = DefineTestClass("TarnwickJavaDOMFixtures", QStringLiteral("TarnwickJavaDOMFixtures.class"));
    return cls;
}

Ref<IyJavaObject> CallFixture(const char *Method, const char *Signature, const jvalue *Args) {
    // Method and Signature have to match the Java declaration exactly, return type included, and
    // Args must have the union member set that the signature names: l for an object, s for a
    // short. The ID is fetched anew on each call.
    const Ref<IyJavaEnv> env = JavaEnv();
    return env->CallStaticObjectMethodA(Fixtures(), env->GetStaticMethodID(Fixtures(), Method, Signature), Args);
}

Ref<IyDOMNode> Document(const char *Method, const QString &Name) {
    const Ref<IyJavaString> url = JavaEnv()->StringToJavaString(JavaDOMFixtureURL(Name));
    jvalue arg;
    arg.l = url->getID();
    // As the XOM processor opens a document: the one node with a global reference.
    return WrapJavaXMLDOMNode(CallFixture(Method, "(Ljava/lang/String;)Lorg/w3c/dom/Node;", &arg), true);
}

Ref<IyDOMNode> SaxonDocument(const QString &Name) { return Document("saxonDocument", Name); }
Ref<IyDOMNode> JDKDocument(const QString &Name) { return Document("jdkDocument", Name); }

Ref<IXMLDOMXPathList> XPathList(const Ref<IyDOMNode> &Context, const QString &XPath) {
    const Ref<IyJavaString> xpath = JavaEnv()->StringToJavaString(XPath);
    jvalue args[2];
    args[0].l = Context.as<IyJavaObject>()->getID();
    args[1].l = xpath->getID();
    return WrapJavaXMLDOMXPathList(
        CallFixture("xpathList", "(Lorg/w3c/dom/Node;Ljava/lang/String;)Ljava/lang/Object;", args), true);
}

Ref<IyXMLMoodyPint> JavaPosition(int32_t Line, int32_t Linepos, int32_t Round) {
    const Ref<IyJavaEnv> env = JavaEnv();
    // Makes the position inside the JVM, through the class's constructor of three ints. Their
    // order is line, linepos, round, so JavaPosition(3, 14, 2) reads 3:14:2.
    const Ref<IyJavaClass> cls = CyJavaXMLDOMXMLMoodyPintClass::XMLDOMXMLMoodyPintClass();
    jvalue args[3];
    args[0].i = Line;
    args[1].i = Linepos;
    args[2].i = Round;
    return WrapJavaXMLDOMXMLMoodyPint(env->NewObjectA(cls, env->GetMethodID(cls, "<init>", "(III)V"), args));
}

// The element children of a node, in order.
QList<Ref<IyDOMNode>> Elements(const Ref<IyDOMNode> &Node) {
    // Follows the sibling chain and skips text, comments and processing instructions, so an index
    // into the result counts elements alone. In tree.xml index 0 is the first a, 1 is p:b and 2 is
    // the empty a. A node without children gives an empty list.
    QList<Ref<IyDOMNode>> elements;
    for (Ref<IyDOMNode> n = Node->getFirstChild(); n; n = n->getNextSibling())
        if (n->getNodeType() == TyDOMNodeType::ntElement)
            elements << n;
    return elements;
}

Ref<IyDOMNode> Root(const Ref<IyDOMNode> &Document) {
    // The cast succeeds for a node of another kind too, so the caller has to pass a real document.
    return Ref<IyDOMNode>(Document.as<IyDOMDocument>()->getDocumentElement());
}

using JavaXMLDOM = JavaTest;

} // namespace

TEST_F(JavaXMLDOM, MethodIDsAreLookedUpOnceAndKeptAcrossDocuments) {
    // Walk one document: whatever IDs are new are looked up now.
    const auto walk = [](const Ref<IyDOMNode> &Document) {
        const Ref<IyDOMNode> a = Elements(Root(Document)).at(0);
        QStringList seen{a->getNodeName(), a->getBaseName(), a->getPrefix(), a->getNamespaceURI(), a->getText()};
        seen << a->getAttributes()->getItem(0)->getNodeValue() << a->getChildNodes()->getItem(0)->getNodeName()
             << a->getParentNode()->getNodeName() << a->getNextSibling()->getNodeName();
        const Ref<IyJavaXMLDOMNode> java = a.as<IyJavaXMLDOMNode>();
        seen << QString::number(java->getElementSiblingIndex() + java->getIndex()) << java->getNodeValueSHORT()
             << QString::number(java->getIsWhitespaceOnly()) << java->getXMLMoodyPint()->getToStr();
        EXPECT_EQ(seen.size(), 13);
        return Document.as<IyDOMDocument>()->getURL();
    };
    EXPECT_EQ(walk(SaxonDocument(QStringLiteral("tree.xml"))), JavaDOMFixtureURL(QStringLiteral("tree.xml")));
    // Taken after the first walk and not compared with a fixed number: tests that ran earlier in
    // the process may have looked up some IDs already.
    const int64_t lookups = JavaXMLDOMMethodLookups();
    // A second load gives a new tree and new wrappers, so an ID kept per document or per wrapper
    // would be looked up again and raise the count.
    EXPECT_EQ(walk(SaxonDocument(QStringLiteral("tree.xml"))), JavaDOMFixtureURL(QStringLiteral("tree.xml")));
    EXPECT_EQ(JavaXMLDOMMethodLookups(), lookups);

    // The two find methods of one name are told apart by their signatures.
    Fixtures();
    const jmethodID find1 = CyJavaXMLDOMXPathListClass::find1();
    const jmethodID find2 = CyJavaXMLDOMXPathListClass::find2();
    EXPECT_TRUE(find1 && find2);
    EXPECT_NE(find1, find2);
    EXPECT_EQ(CyJavaXMLDOMXPathListClass::find1(), find1);
    EXPECT_EQ(CyJavaXMLDOMDocumentClass::getDocumentURL(), CyJavaXMLDOMDocumentClass::getDocumentURL());
}

TEST_F(JavaXMLDOM, NavigationMakesNewWrappersThatTheTreeCallsTheSame) {
    const Ref<IyDOMNode> document = SaxonDocument(QStringLiteral("tree.xml"));
    const Ref<IyDOMNode> root = Root(document);
    const Ref<IyDOMNode> first1 = root->getFirstChild();
    const Ref<IyDOMNode> first2 = root->getFirstChild();
    ASSERT_TRUE(first1 && first2);
    // Each getFirstChild gives a fresh wrapper, so comparing wrappers says nothing about the
    // nodes. Code that wants to know whether two nodes are one has to ask AreSame.
    EXPECT_NE(first1.identity(), first2.identity());
    EXPECT_TRUE(XMLDOM()->AreSame(first1, first2));
    EXPECT_FALSE(XMLDOM()->AreSame(first1, first1->getNextSibling()));

    EXPECT_FALSE(document->getParentNode());
    EXPECT_FALSE(Elements(root).at(2)->getFirstChild()); // <a/>
    EXPECT_EQ(Root(first1->getOwnerDocument())->getNodeName(), QStringLiteral("r"));

    // Two facades of one node are two objects that answer alike.
    const Ref<IyJavaXMLDOMNode> java = root.as<IyJavaXMLDOMNode>();
    EXPECT_NE(java->getJavaXMLDOM().identity(), java->getJavaXMLDOM().identity());
    EXPECT_TRUE(java->getJavaXMLDOM()->SupportsXMLMoodyPint(root));
    EXPECT_FALSE(java->getJavaXMLDOM()->SupportsXMLMoodyLocationNoText(root));
    EXPECT_FALSE(XMLDOM()->GetXMLMoodyLocationNoText(root));
}

TEST_F(JavaXMLDOM, NamesValuesAndTextsComeAsTheTreeHasThem) {
    const Ref<IyDOMNode> root = Root(SaxonDocument(QStringLiteral("tree.xml")));
    const QList<Ref<IyDOMNode>> elements = Elements(root);
    const Ref<IyDOMNode> a = elements.at(0);
    const Ref<IyDOMNode> b = elements.at(1);
    EXPECT_EQ(b->getNodeName(), QStringLiteral("p:b"));
    EXPECT_EQ(b->getBaseName(), QStringLiteral("b"));
    EXPECT_EQ(b->getPrefix(), QStringLiteral("p"));
    EXPECT_EQ(b->getNamespaceURI(), QStringLiteral("urn:p"));
    // Java null strings are empty texts.
    EXPECT_FALSE(a->getPrefix().isNull());
    // QString's equality treats a null and an empty string alike, so this line alone would pass
    // for both. The isNull check before it tells them apart.
    EXPECT_EQ(a->getPrefix(), QString());
    EXPECT_EQ(a->getNamespaceURI(), QString());

    // An element has a null value, kept; the services give it as empty text.
    EXPECT_TRUE(a->getNodeValue().isNull());
    EXPECT_TRUE(a->getNodeValue().isNull());
    EXPECT_FALSE(XMLDOM()->GetNodeValue(a).isNull());
    EXPECT_EQ(XMLDOM()->GetNodeValue(a), QString());

    // Line feeds of the tree stay line feeds.
    const Ref<IyDOMNode> text = a->getFirstChild();
    EXPECT_EQ(text->getNodeValue(), QStringLiteral(" one\ntwo "));
    EXPECT_EQ(a->getText(), QStringLiteral(" one\ntwo "));
    // The short form drops the blanks at both ends and leaves the inner line feed: " one\ntwo "
    // becomes "one\ntwo".
    EXPECT_EQ(XMLDOM()->GetNodeValueSHORT(text), QStringLiteral("one\ntwo"));

    const Ref<CyJavaXMLDOMNode> node = a.as<CyJavaXMLDOMNode>();
    EXPECT_TRUE(node->getDataType().isNull());
    EXPECT_EQ(root.as<IyDOMDocument>()->getParseError()->getErrorCode(), 0);
}

TEST_F(JavaXMLDOM, NodeTypeNamesAndATypeOutsideTheDOMs) {
    const Ref<IyDOMNode> document = SaxonDocument(QStringLiteral("tree.xml"));
    const Ref<IyDOMNode> a = Elements(Root(document)).at(0);
    jvalue arg;
    // DOM node types run from 1 to 12, so 13 is the first number past them. It goes in as s, since
    // a Java node type is a short.
    arg.s = 13;
    const Ref<IyDOMNode> odd = WrapJavaXMLDOMNode(CallFixture("nodeOfType", "(S)Lorg/w3c/dom/Node;", &arg), false);
    const std::pair<Ref<IyDOMNode>, const char *> rows[] = {
        {document, "document"},
        {a, "element"},
        {a->getAttributes()->getItem(0), "attribute"},
        {a->getFirstChild(), "text"},
        {Root(document)->getLastChild()->getPreviousSibling()->getPreviousSibling(), "comment"},
        {Root(document)->getLastChild(), "processinginstruction"},
        {odd, "?"},
    };
    for (const auto &[node, name] : rows) {
        ASSERT_TRUE(node) << name;
        EXPECT_EQ(node.as<CyJavaXMLDOMNode>()->getNodeTypeString(), QString::fromLatin1(name));
    }
    EXPECT_EQ(int32_t(odd->getNodeType()), 13);
}

TEST_F(JavaXMLDOM, EveryNodeOffersEveryNodeInterface) {
    const Ref<IyDOMNode> text = Elements(Root(SaxonDocument(QStringLiteral("tree.xml")))).at(0)->getFirstChild();
    // A cast that succeeds does not tell the node's kind: this one is a text node and still
    // answers as an element, an attribute and a document. getNodeType has to decide.
    EXPECT_TRUE(text.as<IyDOMElement>());
    EXPECT_TRUE(text.as<IyDOMAttribute>());
    EXPECT_TRUE(text.as<IyDOMDocument>());
    EXPECT_TRUE(text.as<IyDOMProcessingInstruction>());
    EXPECT_TRUE(text.as<IyJavaObject>());
    EXPECT_FALSE(text.as<IyDOMCDATASection>());
}

TEST_F(JavaXMLDOM, SpecifiedIsTrueOrFalseAsABooleanVariant) {
    const Ref<IyDOMNode> e = Root(JDKDocument(QStringLiteral("defaults.xml")));
    const Ref<IyDOMNamedNodeMap> attributes = e->getAttributes();
    // A COM boolean variant holds true as -1, not 1, so a comparison with 1 would fail here.
    EXPECT_EQ(attributes->getNamedItem(QStringLiteral("given")).as<CyJavaXMLDOMNode>()->getSpecified(), -1);
    EXPECT_EQ(attributes->getNamedItem(QStringLiteral("defaulted")).as<CyJavaXMLDOMNode>()->getSpecified(), 0);
}

TEST_F(JavaXMLDOM, AttributeMapIsKeptAndAbsentItemsAreNil) {
    const Ref<IyDOMNode> a = Elements(Root(SaxonDocument(QStringLiteral("tree.xml")))).at(0);
    const Ref<IyDOMNamedNodeMap> attributes = a->getAttributes();
    ASSERT_TRUE(attributes);
    // Unlike child nodes, which get a new wrapper on each call, the map and the child list below
    // stay the same object for one node wrapper.
    EXPECT_EQ(a->getAttributes().identity(), attributes.identity());
    // Saxon shows a namespace declaration first.
    ASSERT_EQ(attributes->getLength(), 3);
    // Index 0 is the namespace declaration, so the written attributes x and y follow at 1 and 2.
    // Code that counts attributes has to reckon with it.
    EXPECT_TRUE(attributes->getItem(0)->getNodeName().startsWith(QStringLiteral("xmlns:")));
    EXPECT_EQ(attributes->getItem(2)->getNodeName(), QStringLiteral("y"));
    EXPECT_EQ(attributes->getNamedItem(QStringLiteral("y"))->getNodeValue(), QStringLiteral("2"));
    EXPECT_FALSE(attributes->getNamedItem(QStringLiteral("none")));
    EXPECT_FALSE(attributes->getItem(7));
    EXPECT_FALSE(a->getFirstChild()->getAttributes());

    const Ref<IyDOMNodeList> children = a->getChildNodes();
    EXPECT_EQ(a->getChildNodes().identity(), children.identity());
    EXPECT_EQ(children->getLength(), 1);
    EXPECT_FALSE(children->getItem(1));

    // The tree cannot be changed: Java's refusal reaches the caller as the
    // layer's unexpected failure, and the program goes on.
    try {
        attributes->removeNamedItem(QStringLiteral("x"));
        ADD_FAILURE() << "removeNamedItem changed a read-only tree";
    } catch (const EOleException &e) {
        EXPECT_EQ(e.getErrorCode(), cE_UNEXPECTED);
    }
    // This read calls Java again, which JNI allows when no exception is pending, so the refused
    // change must have been cleared as well as reported.
    EXPECT_EQ(attributes->getNamedItem(QStringLiteral("x"))->getNodeValue(), QStringLiteral("1"));
}

TEST_F(JavaXMLDOM, ValuesReadOnceStayWhenTheJavaTreeChanges) {
    const Ref<IyDOMNode> attribute =
        Root(JDKDocument(QStringLiteral("defaults.xml")))->getAttributes()->getNamedItem(QStringLiteral("given"));
    // This first read fetches the value and keeps it in the wrapper; without it the change below
    // would be seen.
    EXPECT_EQ(attribute->getNodeValue(), QStringLiteral("yes"));
    const Ref<IyJavaEnv> env = JavaEnv();
    const Ref<IyJavaObject> java = attribute.as<IyJavaObject>();
    const Ref<IyJavaString> value = env->StringToJavaString(QStringLiteral("changed"));
    jvalue arg;
    arg.l = value->getID();
    // setNodeValue is called on the Java object itself, past the wrapper, so the wrapper gets no
    // notice of the change. The method is looked up in the object's own class.
    env->CallVoidMethodA(java, env->GetMethodID(java->getClass_(), "setNodeValue", "(Ljava/lang/String;)V"), &arg);
    EXPECT_EQ(attribute->getNodeValue(), QStringLiteral("yes"));
    EXPECT_FALSE(attribute->getParentNode());
}

TEST_F(JavaXMLDOM, TheBridgeAnswersTheNodeServices) {
    const Ref<IyDOMNode> root = Root(SaxonDocument(QStringLiteral("tree.xml")));
    const QList<Ref<IyDOMNode>> elements = Elements(root);
    const Ref<IyXMLDOM> services = XMLDOM();
    // Counts from 1 among siblings of the same name: the first a is 1, p:b is 1 in its own count,
    // and the second a is 2. A node that is no element gives 0.
    EXPECT_EQ(services->GetElementSiblingIndex(elements.at(0)), 1);
    EXPECT_EQ(services->GetElementSiblingIndex(elements.at(1)), 1);
    EXPECT_EQ(services->GetElementSiblingIndex(elements.at(2)), 2);
    EXPECT_EQ(services->GetElementSiblingIndex(root->getFirstChild()), 0);
    // GetIndex counts from 0 over all children, text included. The whitespace before the first a
    // has index 0, so a has 1; the document, which has no parent, gives -1.
    EXPECT_EQ(services->GetIndex(elements.at(0)), 1);
    EXPECT_EQ(services->GetIndex(root.as<IyDOMNode>()->getParentNode()), -1);

    const Ref<IyDOMNode> x = elements.at(0)->getAttributes()->getNamedItem(QStringLiteral("x"));
    EXPECT_TRUE(services->AreSame(services->GetOwnerNode(x), elements.at(0)));
    EXPECT_TRUE(services->AreSame(services->GetOwnerNode(elements.at(0)), root));

    EXPECT_TRUE(services->IsWhitespaceOnly(root->getFirstChild()));
    EXPECT_FALSE(services->IsWhitespaceOnly(elements.at(0)));
    EXPECT_TRUE(services->IsWhitespaceOnly(elements.at(2)));

    const Ref<IyXMLMoodyPint> position = services->GetXMLMoodyPint(elements.at(1));
    ASSERT_TRUE(position);
    EXPECT_EQ(position->getLine(), 5);
    // Kept, so asked twice it is the same object.
    EXPECT_EQ(services->GetXMLMoodyPint(elements.at(1)).identity(), position.identity());
}

TEST_F(JavaXMLDOM, PositionsReadAsTextAndOrderByLineLineposAndRound) {
    const Ref<IyXMLMoodyPint> p = JavaPosition(3, 14, 2);
    EXPECT_EQ(p->getToStr(), QStringLiteral("3:14:2"));
    // Line decides before linepos and linepos before round: 2:99:9 comes before 3:14:2 in spite of
    // its larger later parts. The last row is a position made in C++, so the two kinds must
    // compare with each other.
    const std::pair<Ref<IyXMLMoodyPint>, int> rows[] = {
        {JavaPosition(3, 14, 1), 1}, {JavaPosition(3, 14, 3), -1},       {JavaPosition(3, 15, 0), -1},
        {JavaPosition(2, 99, 9), 1}, {New<CyXMLMoodyPint>(3, 14, 2), 0},
    };
    for (const auto &[other, sign] : rows) {
        const Int64 order = p->CompareToObject(other);
        // Just the sign of the result counts, so it is reduced to -1, 0 or 1; a result of 5 would
        // become 1 - 0 = 1.
        EXPECT_EQ((order > 0) - (order < 0), sign) << other->getToStr().toStdString();
    }
    EXPECT_TRUE(p->IsSameAsObject(New<CyXMLMoodyPint>(3, 14, 2)));
    // With an object that is no position, as plain objects compare: by identity.
    const Ref<IyObject> other = New<CyInteger>(3);
    // The addresses differ from run to run, so the expected sign is worked out here. They are
    // compared as integers because C++ leaves the order of unrelated pointers unspecified.
    const auto self = reinterpret_cast<uintptr_t>(p.identity());
    const auto that = reinterpret_cast<uintptr_t>(other.identity());
    EXPECT_EQ(p->CompareToObject(other), self < that ? -1 : 1);
    EXPECT_EQ(p->CompareToObject(p), 0);
}

TEST_F(JavaXMLDOM, XPathListItemsPositionsAndFinds) {
    const Ref<IyDOMNode> document = SaxonDocument(QStringLiteral("tree.xml"));
    const Ref<IXMLDOMXPathList> list = XPathList(document, QStringLiteral("(//a, 'x\ny', 1)"));
    ASSERT_TRUE(list);
    // Two a elements, the string and the number: nodes at 0 and 1, plain values at 2 and 3.
    EXPECT_EQ(list->getLength(), 4);
    // An item that is no node is a Java null node.
    EXPECT_FALSE(list->getItem(2));
    EXPECT_FALSE(list->getItem(3));
    EXPECT_EQ(list->getItemText(2), QStringLiteral("x\ny"));
    EXPECT_EQ(list->getItemText(0), QStringLiteral(" one\ntwo "));

    const Ref<IyDOMNode> second = Elements(Root(document)).at(2);
    // Element 2 of the root is the second a, at index 1 of the list, which counts from 0. This
    // wrapper did not come from the list, so the match is made on the node behind it.
    EXPECT_EQ(list->Find(second), 1);
    const Ref<IyXMLMoodyPint> position = second.as<IyJavaXMLDOMNode>()->getXMLMoodyPint();
    EXPECT_TRUE(list->getXMLMoodyPint(1)->IsSameAsObject(position));
    EXPECT_EQ(list->Find(position), 1);
    EXPECT_TRUE(list->getSupportsXMLMoodyPint());
    EXPECT_FALSE(list->getSupportsXMLMoodyLocation());
}

TEST_F(JavaXMLDOM, XPathListFindsNothingForNilWithoutAskingJava) {
    // A list over an object that is no list: asking Java would fail.
    const Ref<IyJavaEnv> env = JavaEnv();
    const Ref<IyJavaObject> notAList = env->StringToJavaString(QStringLiteral("no list"));
    const Ref<IXMLDOMXPathList> list = WrapJavaXMLDOMXPathList(notAList, false);
    // IDs kept from earlier tests would leave this count still even if Java were asked. That case
    // is caught by the string standing in for the list, on which a list method cannot be called.
    const int64_t lookups = JavaXMLDOMMethodLookups();
    EXPECT_EQ(list->Find(Ref<IyDOMNode>()), -1);
    EXPECT_EQ(list->Find(Ref<IyXMLMoodyPint>()), -1);
    EXPECT_EQ(JavaXMLDOMMethodLookups(), lookups);
}

TEST_F(JavaXMLDOM, TraceListGrowsByInsertAtEndAndFindsTheInstruction) {
    Fixtures();
    const Ref<IyJavaEnv> env = JavaEnv();
    const Ref<IyJavaClass> cls = CyJavaXMLDOMXSLTTraceListClass::XMLDOMXSLTTraceListClass();
    const Ref<IXMLDOMXSLTTraceList> trace = WrapJavaXMLDOMXSLTTraceList(
        env->NewObjectA(cls, env->GetMethodID(cls, "<init>", "()V"), nullptr), false);
    ASSERT_TRUE(trace);
    EXPECT_EQ(trace->Size(), 0);
    EXPECT_FALSE(trace->Find(7, 9));
    // The entry leads with the place in s.xsl that Find gives back; its last pair, 7:8, is what
    // Find is matched against. 7:9 lies after it and finds the entry, 7:7 lies before it and finds
    // none.
    trace->InsertAtEnd(3, 4, QStringLiteral("file:///s.xsl"), 5, 6, QStringLiteral("file:///d.xml"), 7, 8);
    EXPECT_EQ(trace->Size(), 1);
    const Ref<IXMLDOMXSLTTraceListLocationWithURL> found = trace->Find(7, 9);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getLine(), 3);
    EXPECT_EQ(found->getLinepos(), 4);
    EXPECT_EQ(found->getURL(), QStringLiteral("file:///s.xsl"));
    EXPECT_FALSE(trace->Find(7, 7));
    EXPECT_TRUE(trace->getXMLDOM());
}

namespace {

// Records what a selection hands the processor.
class CyRecordingXPathProcessor : public CyXPathProcessor {
public:
    QString Version, Expression;
    Ref<IyObject> Tree;
    Ref<IyXMLPrefixMappings> Mappings;
    Ref<IXMLDOMXPathList> Result;

    using CyXPathProcessor::EvaluateFromXMLInputTree;
    using CyXPathProcessor::EvaluateFromXOMInputTree;
    Ref<IXMLDOMXPathList> EvaluateFromXMLInputTree(const QString &Expression_, const Ref<IyObject> &XMLInputTree,
                                                   const Ref<IyXMLPrefixMappings> &Mappings_,
                                                   const Ref<IyXSLTParameters> &, Ref<IyXMLErr> &XPathErr) override {
        Expression = Expression_;
        Tree = XMLInputTree;
        Mappings = Mappings_;
        // An error is given along with a result, a pair that tells whether the caller keeps the
        // list and ignores the error.
        XPathErr = New<CyXMLErr>(QString(), QStringLiteral("no such step"), QString(), QString(),
                                 TyXMLErrSeverity::errError);
        return Result;
    }
    Ref<IXMLDOMXPathList> EvaluateFromXOMInputTree(const QString &, const Ref<IyXOMInputTree> &,
                                                   const Ref<IyXMLPrefixMappings> &, const Ref<IyXSLTParameters> &,
                                                   Ref<IyXMLErr> &) override {
        return nullptr;
    }
    Ref<IyXOMProcessor> OpenXOMProcessor() override { return nullptr; }
    Ref<IyProcessorInfo> getProcessorInfo() override { return nullptr; }
};

} // namespace

TEST_F(JavaXMLDOM, SelectionGoesToANewXPath10ProcessorAndDropsItsError) {
    const Ref<IyDOMNode> root = Root(SaxonDocument(QStringLiteral("tree.xml")));
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    Ref<CyRecordingXPathProcessor> last;
    SetJavaXMLDOMXPathProcessorFactory([&](const QString &Version) {
        last = New<CyRecordingXPathProcessor>();
        last->Version = Version;
        last->Result = XPathList(root, QStringLiteral("a"));
        return Ref<IyXPathProcessor>(last);
    });
    const Ref<IXMLDOMXPathList> list = XMLDOM()->SelectNodes(root, QStringLiteral("a"), mappings);
    // Reset before the first ASSERT, which could leave the test early. The lambda refers to local
    // variables, and a factory still set after the test would reach into variables that are gone.
    SetJavaXMLDOMXPathProcessorFactory(nullptr);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Version, QStringLiteral("1.0"));
    EXPECT_EQ(last->Expression, QStringLiteral("a"));
    EXPECT_EQ(last->Tree.identity(), root.identity());
    EXPECT_EQ(last->Mappings.identity(), mappings.identity());
    EXPECT_EQ(list.identity(), last->Result.identity());
    // With the factory taken away, the same selection gives null.
    EXPECT_FALSE(XMLDOM()->SelectNodes(root, QStringLiteral("a"), mappings));
}
