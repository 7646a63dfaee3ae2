// The program's own DOM skeleton, its error-only document and the routing of
// node services by tree kind.
#include "XML/XMLDOMNodes_y.h"
#include "XML/XMLDOMParseErrorWrapper_y.h"

#include <gtest/gtest.h>

namespace {

// An error list of the processor layer's shape, built here without it.
class CyTestErrs : public CyObject, public virtual IyXMLErrs {
public:
    // Public, so that a test can fill the list and still add to it once a wrapper holds it.
    std::vector<Ref<IyXMLErr>> Items;
    QString getDescription() override { return QString(); }
    void setDescription(const QString &) override {}
    int32_t getCount() override { return int32_t(Items.size()); }
    // at() raises for an index outside the list, and a negative Index becomes a huge size_t. A
    // wrapper that read item 0 of an empty list would therefore fail its test visibly.
    Ref<IyXMLErr> getXMLErr(int32_t Index) override { return Items.at(size_t(Index)); }
};

// Returns the concrete class, not the interface, so that the caller keeps access to Items.
Ref<CyTestErrs> Errs(std::vector<Ref<IyXMLErr>> Items) {
    const Ref<CyTestErrs> errs = New<CyTestErrs>();
    errs->Items = std::move(Items);
    return errs;
}

// The default position 4, 9 is what ReportTheFirstErrorOnly expects of the first error; its second
// error sits at 8, 8, so a mix-up of the two would show. The message has no final period, while
// the reason read back through the wrapper does.
Ref<IyXMLErr> Err(const char *ReasonID, int32_t Line = 4, int32_t Linepos = 9) {
    return CreateXMLErr(New<CyXMLLocation>(QStringLiteral("file:///a.json"), Line, Linepos),
                        QStringLiteral("Invalid XOM"), QString(), QString::fromUtf8(ReasonID),
                        TyXMLErrSeverity::errError);
}

// A descendant element that supplies a name and a text span, as a real tree does.
class CyNamedElement : public CyXMLDOMElement {
public:
    QString getNodeName() override { return QStringLiteral("item"); }
    int32_t Get_headLine() override { return 3; }
};

TEST(OwnDOM, NodeTypesOfTheBaseClasses) {
    EXPECT_EQ(New<CyXMLDOMAttribute>()->getNodeType(), TyDOMNodeType::ntAttribute);
    EXPECT_EQ(New<CyXMLDOMText>()->getNodeType(), TyDOMNodeType::ntText);
    EXPECT_EQ(New<CyXMLDOMElement>()->getNodeType(), TyDOMNodeType::ntElement);
    EXPECT_EQ(New<CyXMLDOMDocument>()->getNodeType(), TyDOMNodeType::ntDocument);
    EXPECT_EQ(New<CyXMLDOMDocument2Wrapper>(nullptr)->getNodeType(), TyDOMNodeType::ntDocument);
}

TEST(OwnDOM, EmptyChildListsAndAttributeMapsAreNewOnEveryCall) {
    // Held through the interface, so the calls below take the same route as a caller that knows
    // only IyDOMNode.
    const Ref<IyDOMNode> text = New<CyXMLDOMText>();
    // Both lists are kept alive together. If the first were released before the second call, its
    // address could be reused and the pointer comparison below would prove nothing.
    const Ref<IyDOMNodeList> a = text->getChildNodes(), b = text->getChildNodes();
    EXPECT_EQ(a->getLength(), 0);
    EXPECT_NE(a.get(), b.get());
    // Past the end the empty list answers a null node and raises nothing.
    EXPECT_FALSE(a->getItem(0));
    EXPECT_EQ(New<CyXMLDOMElement>()->getAttributes()->getLength(), 0);
    EXPECT_EQ(New<CyXMLDOMDocument2>()->getChildNodes()->getLength(), 0);
    EXPECT_EQ(New<CyXMLDOMParseError>()->getErrorCode(), 0);
    // Held as IyObject so that supports() has to ask the object itself. The empty list and the
    // empty map answer one collection interface each, not the other's.
    const Ref<IyObject> list = New<CyXMLDOMNodeListNIL>();
    EXPECT_TRUE(list.supports<IyDOMNodeList>());
    EXPECT_FALSE(list.supports<IyDOMNamedNodeMap>());
    const Ref<IyObject> map = New<CyXMLDOMNamedNodeMapNIL>();
    EXPECT_TRUE(map.supports<IyDOMNamedNodeMap>());
    EXPECT_FALSE(map.supports<IyDOMNodeList>());
}

TEST(OwnDOM, NodesAnswerTheirInterfaces) {
    const Ref<IyObject> text = New<CyXMLDOMText>();
    EXPECT_TRUE(text.supports<IXMLDOMNodeExtra>());
    EXPECT_TRUE(text.supports<IyDOMCharacterData>());
    EXPECT_TRUE(text.supports<IyDOMText>());
    EXPECT_TRUE(Ref<IyObject>(New<CyXMLDOMAttribute>()).supports<IyDOMAttribute>());
    EXPECT_TRUE(Ref<IyObject>(New<CyXMLDOMElement>()).supports<IyDOMElement>());
    EXPECT_TRUE(Ref<IyObject>(New<CyXMLDOMDocument2>()).supports<IXMLDOMDocument2Extra>());
    EXPECT_TRUE(Ref<IyObject>(New<CyXMLDOMDocument2>()).supports<IyDOMDocument>());
    // The plain document lacks the extra interface that CyXMLDOMDocument2 answers, so callers must
    // query for it before they use select().
    EXPECT_FALSE(Ref<IyObject>(New<CyXMLDOMDocument>()).supports<IXMLDOMDocument2Extra>());
    // An override serves every interface the node is reached through.
    const Ref<CyNamedElement> named = New<CyNamedElement>();
    // The element reaches IyDOMNode by more than one path. Both conversions must end in the same
    // override, or the name would depend on the interface a caller happens to hold.
    EXPECT_EQ(Ref<IyDOMNode>(named)->getNodeName(), QStringLiteral("item"));
    EXPECT_EQ(Ref<IyDOMElement>(named)->getNodeName(), QStringLiteral("item"));
    EXPECT_EQ(Ref<IXMLDOMNodeExtra>(named)->Get_headLine(), 3);
}

TEST(OwnDOM, UnsupportedOperationsRaiseAShowableError) {
    // Runs the call and returns the error code it raised, or 0 when nothing was raised. An
    // exception of another type passes through and fails the test. Both return statements must
    // give the same type, as the lambda's result type is deduced from them.
    const auto code = [](const std::function<void()> &Call) {
        try {
            Call();
        } catch (const EOleException &e) {
            EXPECT_FALSE(e.getMessage().isEmpty());
            return e.getErrorCode();
        }
        return 0;
    };
    const Ref<CyXMLDOMText> text = New<CyXMLDOMText>();
    // A missing text span gives cE_UNEXPECTED, while the unsupported DOM operations below give
    // cE_NOTIMPL.
    EXPECT_EQ(code([&] { text->Get_headLine(); }), cE_UNEXPECTED);
    EXPECT_EQ(code([&] { text->getParentNode(); }), cE_NOTIMPL);
    EXPECT_EQ(code([&] { text->getData(); }), cE_NOTIMPL);
    // The character data base has no node type of its own and raises; CyXMLDOMText, built on the
    // same interface, answers ntText.
    EXPECT_EQ(code([&] { New<CyXMLDOMCharacterData>()->getNodeType(); }), cE_NOTIMPL);
    // The general node list raises even for its length, unlike CyXMLDOMNodeListNIL, which answers
    // 0.
    EXPECT_EQ(code([&] { New<XMLDOMNodes::CyXMLDOMNodeList>()->getLength(); }), cE_NOTIMPL);
    // The outline asks the error-only document for the node at a position.
    const Ref<IXMLDOMDocument2Extra> wrapper = New<CyXMLDOMDocument2Wrapper>(nullptr);
    EXPECT_EQ(code([&] { wrapper->select(1, 1); }), cE_NOTIMPL);
    EXPECT_EQ(code([&] { Ref<IyDOMDocument>(wrapper.as<IyDOMDocument>())->setDocumentElement(nullptr); }), cE_NOTIMPL);
}

TEST(OwnDOM, ADocumentWithATreeAnswersThePathOfAPosition) {
    // What the JSON view supplies: the 1-based child path to the node at a position.
    class CyPathDocument : public CyXMLDOMDocument2 {
    public:
        // Echoes its arguments into the path, so swapped arguments would show: select(3, 2) must
        // give 1, 3, 2 and not 1, 2, 3.
        Ref<IyFastIntegerList> select(int32_t Line, int32_t Linepos) override {
            return New<CyFastIntegerList>(std::vector<int32_t>{1, Line, Linepos});
        }
    };
    const Ref<IyObject> doc = New<CyPathDocument>();
    const Ref<IXMLDOMDocument2Extra> extra = doc.as<IXMLDOMDocument2Extra>();
    // Stops the test here, because the next statement would call through a null reference.
    ASSERT_TRUE(extra);
    // Compared as text, since the two lists are separate objects with equal content.
    EXPECT_EQ(extra->select(3, 2)->getToStr(), New<CyFastIntegerList>(std::vector<int32_t>{1, 3, 2})->getToStr());
    EXPECT_EQ(doc.as<IyDOMNode>()->getNodeType(), TyDOMNodeType::ntDocument);
}

TEST(ParseErrorWrappers, WithoutAListNoError) {
    // A null error list means that there was no error: the numbers read 0 and the strings are
    // empty. A list that is present but empty is a different case and reports code 1.
    const Ref<IyDOMDocument> doc = New<CyXMLDOMDocument2Wrapper>(nullptr);
    const Ref<IyDOMParseError> e = doc->getParseError();
    EXPECT_EQ(e->getErrorCode(), 0);
    EXPECT_EQ(e->getReason(), QString());
    EXPECT_EQ(e->getURL(), QString());
    EXPECT_EQ(e->getLine(), 0);
    EXPECT_EQ(e->getLinepos(), 0);
    EXPECT_EQ(e->getFilepos(), 0);
    EXPECT_EQ(e->getSrcText(), QString());
    EXPECT_FALSE(doc->getDocumentElement());
    EXPECT_EQ(doc->getChildNodes()->getLength(), 0);
    // The parse error is one object for the life of the document, unlike the child lists, which
    // are new at each call.
    EXPECT_EQ(doc->getParseError().get(), e.get());
}

TEST(ParseErrorWrappers, ReportTheFirstErrorOnly) {
    struct Case {
        const char *ReasonID;
        int32_t Code;
    };
    // The code is the reason identifier read as a number, sign included. Text that is no number,
    // such as "cvc-id.1" or the empty string, gives 1, so the error is still seen. A literal "0"
    // stays 0 although an error is present.
    for (const Case &c : {Case{"42", 42}, Case{"-7", -7}, Case{"cvc-id.1", 1}, Case{"", 1}, Case{"0", 0}}) {
        const Ref<IyDOMParseError> e = New<CyXMLDOMParseErrorWrapper>(Errs({Err(c.ReasonID), Err("99", 8, 8)}));
        EXPECT_EQ(e->getErrorCode(), c.Code) << c.ReasonID;
        EXPECT_EQ(e->getLine(), 4);
        EXPECT_EQ(e->getLinepos(), 9);
        EXPECT_EQ(e->getReason(), QStringLiteral("Invalid XOM."));
        EXPECT_EQ(e->getURL(), QStringLiteral("file:///a.json"));
    }
    const Ref<IyDOMParseError> empty = New<CyXMLDOMParseErrorWrapper>(Errs({}));
    EXPECT_EQ(empty->getErrorCode(), 1);
    EXPECT_EQ(empty->getLine(), 0);
    EXPECT_EQ(empty->getReason(), QString());
    // The list is read at each call: an error added later shows.
    const Ref<CyTestErrs> growing = Errs({});
    const Ref<IyDOMParseError> live = New<CyXMLDOMParseErrorWrapper>(growing);
    // Line and column -1 pass through unchanged; they are not raised to 0.
    growing->Items.push_back(Err("5", -1, -1));
    EXPECT_EQ(live->getErrorCode(), 5);
    EXPECT_EQ(live->getLine(), -1);
}

TEST(NodeServices, RouteByKindOfTree) {
    // No node and other nodes: the MSXML services (a stand-in until installed).
    EXPECT_EQ(XMLDOM()->GetXMLDOM(nullptr).get(), MSXMLDOM().get());
    EXPECT_FALSE(XMLDOM()->SupportsXMLMoodyPint(nullptr));
    // The error-only document: the own DOM's services, which the JSON support
    // installs; until then the MSXML ones, so no call meets a null.
    const Ref<IyDOMNode> doc = New<CyXMLDOMDocument2Wrapper>(nullptr);
    EXPECT_FALSE(JSONXMLDOM());
    EXPECT_EQ(XMLDOM()->GetXMLDOM(doc).get(), MSXMLDOM().get());
    // Routing to the uninstalled services ends in an exception the user can be shown, not in a
    // null call.
    EXPECT_THROW(XMLDOM()->SelectNodes(doc, QStringLiteral("*"), nullptr), EOleException);
    EXPECT_TRUE(Ref<IXMLDOMNodeExtra>(doc.as<IXMLDOMNodeExtra>())->Get_dataType().isNull());
    // A node whose Get_xmldom is not supplied fails showably.
    EXPECT_THROW(XMLDOM()->GetNodeValue(New<CyXMLDOMText>()), EOleException);
}

TEST(NodeServices, InstalledServicesReplaceTheStandIn) {
    // Implements the whole service interface with fixed answers, so a result seen through XMLDOM()
    // tells whether the call arrived here.
    class CyCountingDOM : public CyObject, public virtual IyXMLDOM {
    public:
        int32_t Calls = 0;
        // Counts the call and answers true, since the counter is at least 1 after the increment.
        bool AreSame(const Ref<IyDOMNode> &, const Ref<IyDOMNode> &) override { return ++Calls > 0; }
        bool Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyLocationNoText> &, int32_t &) override { return false; }
        bool Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyPint> &, int32_t &) override { return false; }
        Ref<IXMLDOMXPathList> SelectNodes(const Ref<IyDOMNode> &, const QString &,
                                          const Ref<IyXMLPrefixMappings> &) override {
            return nullptr;
        }
        // The other numeric answer in this class is 0, so a 7 can come from this method alone.
        int32_t GetElementSiblingIndex(const Ref<IyDOMNode> &) override { return 7; }
        int32_t GetIndex(const Ref<IyDOMNode> &) override { return 0; }
        QString GetNodeValue(const Ref<IyDOMNode> &) override { return QString(); }
        QString GetNodeValueSHORT(const Ref<IyDOMNode> &) override { return QString(); }
        Ref<IyDOMNode> GetOwnerNode(const Ref<IyDOMNode> &) override { return nullptr; }
        Ref<IyXMLMoodyLocationNoText> GetXMLMoodyLocationNoText(const Ref<IyDOMNode> &) override { return nullptr; }
        Ref<IyXMLMoodyPint> GetXMLMoodyPint(const Ref<IyDOMNode> &) override { return nullptr; }
        bool IsWhitespaceOnly(const Ref<IyDOMNode> &) override { return false; }
        bool SupportsXMLMoodyLocationNoText(const Ref<IyDOMNode> &) override { return false; }
        bool SupportsXMLMoodyPint(const Ref<IyDOMNode> &) override { return false; }
        Ref<IyXMLDOM> GetXMLDOM(const Ref<IyDOMNode> &) override { return this; }
    };
    const Ref<CyCountingDOM> counting = New<CyCountingDOM>();
    // Process-wide state: the services must be taken out again at the end, or later tests would
    // reach this object.
    SetMSXMLDOM(counting);
    EXPECT_EQ(XMLDOM()->GetElementSiblingIndex(nullptr), 7);
    // Mixed kinds go to the MSXML services.
    EXPECT_TRUE(XMLDOM()->AreSame(New<CyXMLDOMText>(), nullptr));
    EXPECT_EQ(counting->Calls, 1);
    SetMSXMLDOM(nullptr);
    EXPECT_THROW(XMLDOM()->GetElementSiblingIndex(nullptr), EOleException);
}

// An XPath 1.0 literal has no escape for its own quote. Text without a double quote goes in double
// quotes, text with only double quotes goes in single ones, and text with both is cut at each
// double quote and joined by concat(): a'b"c becomes "a'b", '"' and "c".
TEST(NodeServices, XPathStringLiterals) {
    EXPECT_EQ(XPathStringLiteral(QStringLiteral("urn:x")), QStringLiteral("\"urn:x\""));
    EXPECT_EQ(XPathStringLiteral(QStringLiteral("a\"b")), QStringLiteral("'a\"b'"));
    EXPECT_EQ(XPathStringLiteral(QStringLiteral("a'b\"c")), QStringLiteral("concat(\"a'b\",'\"',\"c\")"));
    // Text that ends in the double quote yields no empty last piece.
    EXPECT_EQ(XPathStringLiteral(QStringLiteral("'\"")), QStringLiteral("concat(\"'\",'\"')"));
    EXPECT_TRUE(IsDOMWhitespaceOnlyText(QString()));
    // left(5) keeps the space, tab, line feed, U+001C and U+3000, which all count as whitespace,
    // and cuts off U+2007 and the x. U+2007 by itself does not count, as the next check shows.
    EXPECT_TRUE(IsDOMWhitespaceOnlyText(QStringLiteral(" \t\n\x1c\u3000\u2007x").left(5)));
    EXPECT_FALSE(IsDOMWhitespaceOnlyText(QStringLiteral("\u2007")));
}

} // namespace
