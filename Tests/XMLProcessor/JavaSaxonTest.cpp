// Saxon-HE in the JVM: trees, XPath, XSLT and Schematron locations, and the
// engine's own command line and xmllint as references.
#include "JavaTestSupport.h"
#include "ProcessorFakes.h"

#include "IO/MemoryStreams_y.h"
#include "IO/Streams_y.h"
#include "Support/TestPaths.h"
#include "XML/FileInMemory_y.h"
#include "XML/Redirector_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLProcessor/JavaXOMInputTree_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/JavaXSLTProcessor_y.h"
#include "XMLProcessor/MS6XOMProcessor_y.h"
#include "XMLProcessor/TarnwickXSLTTraceListFactory_y.h"
#include "XMLProcessor/XMLSaxonLocationHelper_y.h"
#include "XMLProcessor/XMLSaxonLocation_y.h"
#include "XMLProcessor/XSLTParameters_y.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using SaxonXOM = JavaTest;
using SaxonXPath = JavaTest;
using SaxonXSLT = JavaTest;
using SaxonLocations = JavaTest;
using SaxonDifferential = JavaTest;
using SaxonTreeOpener = JavaTest;

// The folder and the name are joined as text; cleanPath removes doubled slashes and dot segments,
// so the URLs built from it have one spelling.
QString SaxonPath(const QString &Name) { return QDir::cleanPath(TestDataPath("/XMLProcessor/saxon/") + Name); }

Ref<IyXMLInputData> SaxonFixture(const QString &Name) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(QStringLiteral("file://") + SaxonPath(Name)));
}

// The path is put behind the scheme as it stands: it has to be absolute, and nothing in it is
// escaped.
Ref<IyXMLInputData> FileData(const QString &Path) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(QStringLiteral("file://") + Path));
}

Ref<IyXOMInputTree> OpenTree(const QString &Name) {
    Ref<IyXMLErrs> errs;
    const Ref<IyXOMInputTree> tree = New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(
        SaxonFixture(Name), errs);
    // The message is evaluated only when the check fails, which is when errs is set, so reading
    // its first error there is possible. The test goes on after a failure, and the tree returned
    // may then be nil.
    EXPECT_FALSE(errs) << errs->getXMLErr(0)->getReason().toStdString();
    return tree;
}

// A nil list gives no names, the same as an empty one; a test that cares about the difference has
// to check the list itself.
QStringList NamesOfList(const Ref<IXMLDOMXOMList> &List) {
    QStringList names;
    for (int32_t i = 0; List && i < List->getLength(); ++i)
        names << List->getName(i);
    return names;
}

// Collects what a transformation writes.

struct TySaxonRun {
    // An error list stays nil when there is nothing to report, so the tests check the pointer and
    // not a count of zero.
    bool Result = false;
    Ref<IyXMLErrs> XMLErrs;
    Ref<IyXMLErrs> XSLTMessages;
    QByteArray Output;
};

// Every call takes a new processor and empty parameters, so no state passes from one run to the
// next through them. The stream is held here, which is how its bytes can be read once the
// processor is gone.
TySaxonRun Transform(const Ref<IyXMLInputData> &Stylesheet, const Ref<IyXOMInputTree> &Tree,
                     const Ref<IXMLDOMXSLTTraceList> &Trace = nullptr, bool ResultDocumentResolver = true) {
    TySaxonRun run;
    const Ref<CyBytesOutputStream> out = New<CyBytesOutputStream>();
    run.Result = New<CySaxonHE12XSLTProcessor>()->TransformFromXOMInputTree(
        Stylesheet, New<CyXSLTParameters>(), Tree, out, Trace, ResultDocumentResolver, run.XMLErrs, run.XSLTMessages);
    run.Output = out->Bytes;
    return run;
}

} // namespace

// ---------------------------------------------------------------------------
// Trees

TEST_F(SaxonXOM, OpensXMLAsNodesJSONAsAMapAndOtherTextAsAString) {
    const Ref<IyXPathProcessor> xpath = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"));
    // The filetype decides how a text is opened, and each expression answers only for the right
    // kind of value: count needs nodes, keys needs a map. The keys are sorted because a map has no
    // order of its own, and the function is named by its namespace, so no prefix is needed.
    struct {
        const char *Fixture;
        TyFiletypeID ID;
        const char *Expression;
        const char *Answer;
    } cases[] = {
        {"doc.xml", TyFiletypeID::idXML, "count(//x)", "3"},
        {"data.json", TyFiletypeID::idJSON,
         "string-join(sort(Q{http://www.w3.org/2005/xpath-functions/map}keys(.)), ',')", "a,b"},
        {"messages.xsl", TyFiletypeID::idXML, "local-name(/*)", "stylesheet"},
        // Neither JSON nor XML: the text itself.
        {"plain.txt", TyFiletypeID::idText, ".", "plain"},
    };
    for (const auto &c : cases) {
        const Ref<IyXMLInputData> data = SaxonFixture(QString::fromLatin1(c.Fixture));
        ASSERT_EQ(data->getFiletype()->getID(), c.ID) << c.Fixture;
        Ref<IyXMLErrs> errs;
        const Ref<IyXOMInputTree> tree = New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(data, errs);
        ASSERT_TRUE(tree) << c.Fixture;
        EXPECT_FALSE(errs);
        // Compared as pointers: the tree carries the very filetype object of its data, not an
        // equal one.
        EXPECT_EQ(tree->getFiletype().get(), data->getFiletype().get());
        Ref<IyXMLErr> err;
        const Ref<IXMLDOMXPathList> list = xpath->EvaluateFromXOMInputTree(QString::fromLatin1(c.Expression), tree,
                                                                           nullptr, err);
        ASSERT_TRUE(list) << c.Fixture << ": " << (err ? err->getReason().toStdString() : std::string());
        EXPECT_EQ(list->getItemText(0), QString::fromLatin1(c.Answer)) << c.Fixture;
    }
}

// Failure is told twice, by a nil tree and by the error list. The error names the engine, the
// document and the line, so the editor can jump to it.
TEST_F(SaxonXOM, ADocumentThatDoesNotParseGivesNoTreeAndItsErrors) {
    Ref<IyXMLErrs> errs;
    const Ref<CySaxonHE12XOMProcessor> xom = New<CySaxonHE12XOMProcessor>();
    EXPECT_FALSE(xom->OpenXOMInputTreeFromXMLInputData(SaxonFixture(QStringLiteral("broken.xml")), errs));
    ASSERT_TRUE(errs);
    ASSERT_EQ(errs->getCount(), 1);
    const Ref<IyXMLErr> err = errs->getXMLErr(0);
    EXPECT_EQ(err->getProcessorInfo()->getName(), QStringLiteral("Saxon-HE"));
    EXPECT_EQ(err->getLocation()->getLine(), 1);
    EXPECT_TRUE(err->getLocation()->getURL().endsWith(QStringLiteral("broken.xml")));
    EXPECT_TRUE(err->getReason().contains(QStringLiteral("\"b\""))) << err->getReason().toStdString();
    // A second, still empty list: the errors of the first attempt would otherwise make the check
    // of the other opening method pass by themselves.
    Ref<IyXMLErrs> errs2;
    EXPECT_FALSE(xom->OpenXMLInputTree(SaxonFixture(QStringLiteral("broken.xml")), errs2));
    EXPECT_TRUE(errs2);
}

TEST_F(SaxonXOM, OpensADOMViewOfTheTree) {
    Ref<IyXMLErrs> errs;
    const Ref<IyDOMDocument> document = New<CySaxonHE12XOMProcessor>()->OpenXMLDOMDocument(
        SaxonFixture(QStringLiteral("doc.xml")), errs);
    ASSERT_TRUE(document);
    EXPECT_FALSE(errs);
    EXPECT_EQ(document->getDocumentElement()->getNodeName(), QStringLiteral("a"));
}

TEST_F(SaxonXOM, FindGivesTheElementAtAPositionWithTheTreesFiletype) {
    const Ref<IyXOMInputTree> tree = OpenTree(QStringLiteral("doc.xml"));
    const Ref<CySaxonHE12XOMProcessor> xom = New<CySaxonHE12XOMProcessor>();
    const Ref<IyXPathProcessor> xpath = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"));
    struct {
        int32_t Line, Linepos;
        const char *Name;
    } cases[] = {{5, 40, "p:y"}, {6, 14, "x"}, {1, 1, "a"}, {2, 30, "a"}, {4, 1, "x"}};
    for (const auto &c : cases) {
        const Ref<IyXOMInputTree> found = xom->Find(tree, c.Line, c.Linepos);
        ASSERT_TRUE(found) << c.Line << ":" << c.Linepos;
        EXPECT_EQ(found->getFiletype().get(), tree->getFiletype().get());
        Ref<IyXMLErr> err;
        // name() without an argument names the context item, so the answer shows that the tree
        // found is placed on the element itself. On a document node the name would be empty.
        EXPECT_EQ(xpath->EvaluateFromXOMInputTree(QStringLiteral("name()"), found, nullptr, err)->getItemText(0),
                  QString::fromLatin1(c.Name));
    }
    // A tree that holds no nodes has nothing to find and no names.
    Ref<IyXMLErrs> errs;
    const Ref<IyXOMInputTree> json = xom->OpenXOMInputTreeFromXMLInputData(SaxonFixture(QStringLiteral("data.json")),
                                                                           errs);
    ASSERT_TRUE(json);
    EXPECT_FALSE(xom->Find(json, 1, 1));
    EXPECT_FALSE(xom->GetAllElementNames(json));
}

TEST_F(SaxonXOM, NameListsAreSortedAndOutliveTheirProcessor) {
    const Ref<IyXOMInputTree> tree = OpenTree(QStringLiteral("doc.xml"));
    Ref<IXMLDOMXOMList> elements;
    Ref<IXMLDOMXOMList> attributes;
    {
        // The processor dies at the end of this block and the lists are read after it, so they
        // must hold all they need themselves.
        const Ref<CySaxonHE12XOMProcessor> xom = New<CySaxonHE12XOMProcessor>();
        elements = xom->GetAllElementNames(tree);
        attributes = xom->GetAllAttributeNames(tree);
    }
    // The document has three x elements and the name appears once: the lists hold distinct names,
    // written with the prefixes of the document.
    EXPECT_EQ(NamesOfList(elements), (QStringList{"a", "p:y", "x"}));
    EXPECT_EQ(NamesOfList(attributes), (QStringList{"a", "b", "p:z", "w"}));
}

// A tree of another engine raises a failed cast instead of giving nil, so a mix-up of engines is
// not taken for a position where nothing was found. The tree can be made of nils, since its type
// alone decides.
TEST_F(SaxonXOM, OnlyJavaTreesAreSearched) {
    const Ref<IyXOMInputTree> other = New<CyMSXOMInputTree>(nullptr, nullptr);
    EXPECT_THROW(New<CySaxonHE12XOMProcessor>()->Find(other, 1, 1), std::bad_cast);
}

// ---------------------------------------------------------------------------
// XPath

TEST_F(SaxonXPath, AReferenceIsEvaluatedAsItsCharacterAndErrorsComeBackOntoTheTextAsWritten) {
    const Ref<IyXOMInputTree> tree = OpenTree(QStringLiteral("doc.xml"));
    const Ref<IyXPathProcessor> xpath = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"));
    Ref<IyXMLErr> err;
    // The a attributes of the x elements are 1 and 5, so one of them is below 2. The answer 1
    // shows that the reference was read as the less-than sign.
    const Ref<IXMLDOMXPathList> list = xpath->EvaluateFromXOMInputTree(QStringLiteral("count(//x[@a &lt; 2])"), tree,
                                                                       nullptr, err);
    EXPECT_FALSE(err);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getItemText(0), QStringLiteral("1"));

    // The same error, once with "<" and once with "&lt;" before it.
    Ref<IyXMLErr> plain;
    EXPECT_FALSE(xpath->EvaluateFromXOMInputTree(QStringLiteral("count(//x[@a < 2)"), tree, nullptr, plain));
    EXPECT_FALSE(xpath->EvaluateFromXOMInputTree(QStringLiteral("count(//x[@a &lt; 2)"), tree, nullptr, err));
    ASSERT_TRUE(plain);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->getReason(), plain->getReason());
    // The error has to lie behind the reference for the next check to mean anything; before it,
    // both texts would give the same column.
    EXPECT_GT(plain->getLocation()->getLinepos(), 12);
    // The reference takes four characters where the sign takes one. The engine sees the short
    // text, so its column has to be moved by 3 to fit the expression as the user wrote it.
    EXPECT_EQ(err->getLocation()->getLinepos(), plain->getLocation()->getLinepos() + 3);
    EXPECT_EQ(err->getProcessorInfo()->getName(), QStringLiteral("Saxon-HE"));
    EXPECT_EQ(err->getProcessorInfo()->getNameWithVersion(), QStringLiteral("Saxon-HE 9.9.1.5"));
    EXPECT_EQ(xpath->getProcessorInfo()->getNameWithVersion(), QStringLiteral("Saxon-HE 9.9.1.5"));
}

// An expression that needs no context works without a tree, and one that does fails with the
// standard's own code for a missing context item.
TEST_F(SaxonXPath, ANilTreeIsNoContextItem) {
    const Ref<IyXPathProcessor> xpath = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"));
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> list = xpath->EvaluateFromXOMInputTree(QStringLiteral("1 + 1"), nullptr, nullptr, err);
    EXPECT_FALSE(err);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getItemText(0), QStringLiteral("2"));
    // An atomic value has type 0 and no node behind it, so getItem gives nil.
    EXPECT_EQ(list->getItemType(0), 0);
    EXPECT_FALSE(list->getItem(0));
    EXPECT_FALSE(xpath->EvaluateFromXOMInputTree(QStringLiteral("name(.)"), nullptr, nullptr, err));
    ASSERT_TRUE(err);
    EXPECT_EQ(err->getReasonID(), QStringLiteral("XPDY0002"));

    // Parameters are variables whose values are expressions.
    const Ref<IyXSLTParameters> parameters = New<CyXSLTParameters>();
    // The name is written with its namespace in braces, while the expression uses the prefix q,
    // which the mapping below binds to the same namespace. Evaluated, the values are vw and 3,
    // which join to vw3; taken as plain text, the quotes and bars would show in the result.
    parameters->AddNotForcedFromScenario(QStringLiteral("{urn:q}p"), QStringLiteral("'v' || 'w'"));
    parameters->AddNotForcedFromScenario(QStringLiteral("n"), QStringLiteral("3"));
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    mappings->setNamespaceURIByPrefix(QStringLiteral("q"), QStringLiteral("urn:q"));
    const Ref<IXMLDOMXPathList> withParameters = xpath->EvaluateFromXOMInputTree(QStringLiteral("$q:p || $n"), nullptr,
                                                                                 mappings, parameters, err);
    ASSERT_TRUE(withParameters) << (err ? err->getReason().toStdString() : std::string());
    EXPECT_EQ(withParameters->getItemText(0), QStringLiteral("vw3"));
}

TEST_F(SaxonXPath, TheVersionReachesTheEngine) {
    // XPath 1.0 turns the string into a number; 2.0 and later refuse it.
    struct {
        const char *Version;
        bool Evaluates;
    } cases[] = {{"1.0", true}, {"2.0", false}, {"3.1", false}};
    for (const auto &c : cases) {
        const Ref<IyXPathProcessor> xpath = New<CySaxonHE12XPathProcessor>(QString::fromLatin1(c.Version));
        Ref<IyXMLErr> err;
        // In 1.0 the string is converted and a list comes back. In the later versions the addition
        // is a type error, which gives nil and an error, so one expression shows which rules the
        // engine was told to use.
        const Ref<IXMLDOMXPathList> list = xpath->EvaluateFromXOMInputTree(QStringLiteral("'1' + 1"), nullptr, nullptr,
                                                                           err);
        EXPECT_EQ(bool(list), c.Evaluates) << c.Version;
        EXPECT_EQ(!err, c.Evaluates) << c.Version;
    }
}

// The standard prefixes of XPath 2.0 and 3.1 need no declaration; a
// document that binds one of them to its own namespace keeps its binding.
TEST_F(SaxonXPath, TheStandardPrefixesAreDeclared) {
    const Ref<IyXOMInputTree> tree = OpenTree(QStringLiteral("doc.xml"));
    const Ref<IyXMLPrefixMappings> own = New<CyXMLPrefixMappings>();
    // The y element of the document is in the namespace urn:p. If the standard binding of map won,
    // //map:y would select nothing and local-name would give an empty text instead of y.
    own->setNamespaceURIByPrefix(QStringLiteral("map"), QStringLiteral("urn:p"));
    const struct {
        const char *Version, *Expression, *Text;
        bool Own;
    } cases[] = {
        {"3.1", "math:pi() > 3", "true", false},      {"3.1", "map:size(map{'a': 1, 'b': 2})", "2", false},
        {"3.1", "array:size([1, 2, 3])", "3", false}, {"3.1", "fn:count(//x)", "3", false},
        {"3.1", "xs:integer('4') + 1", "5", false},   {"2.0", "fn:count(//x)", "3", false},
        {"2.0", "xs:double('1.5') * 2", "3", false},  {"3.1", "local-name(//map:y)", "y", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expression);
        Ref<IyXMLErr> err;
        const Ref<IXMLDOMXPathList> list = New<CySaxonHE12XPathProcessor>(QString::fromLatin1(c.Version))
                                               ->EvaluateFromXOMInputTree(QString::fromLatin1(c.Expression), tree,
                                                                          c.Own ? own : nullptr, err);
        ASSERT_TRUE(list) << (err ? err->getReason().toStdString() : std::string());
        ASSERT_EQ(list->getLength(), 1);
        EXPECT_EQ(list->getItemText(0), QString::fromLatin1(c.Text));
    }
}

// The array and the map are items of the sequence and are not flattened, so six expressions give
// six items. Atomic values have type 0, maps and arrays -1, and nodes their DOM node type.
TEST_F(SaxonXPath, ResultItemsOfEveryKindKeepTheirTypeAndText) {
    const Ref<IyXOMInputTree> tree = OpenTree(QStringLiteral("doc.xml"));
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> list = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))
                                           ->EvaluateFromXOMInputTree(
                                               QStringLiteral("(/a/x[@a][1]/@a, 'text', 2, map{'k': 1}, [7], /a)"),
                                               tree, nullptr, err);
    ASSERT_TRUE(list) << (err ? err->getReason().toStdString() : std::string());
    ASSERT_EQ(list->getLength(), 6);
    struct {
        int32_t Type;
        const char *Text;
    } const cases[] = {
        {int32_t(TyDOMNodeType::ntAttribute), "1"},   {0, "text"}, {0, "2"}, {-1, "k"}, {-1, "7"},
        {int32_t(TyDOMNodeType::ntElement), nullptr},
    };
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(list->getItemType(i), cases[i].Type) << i;
        if (cases[i].Text) {
            // The text of a map or an array is the engine's way of writing it, so the test looks
            // for the content in it and not for the exact form.
            EXPECT_TRUE(list->getItemText(i).contains(QString::fromLatin1(cases[i].Text))) << i;
        }
        // Node types are above 0, and exactly these items have a DOM node; for the others a caller
        // gets nil.
        EXPECT_EQ(bool(list->getItem(i)), cases[i].Type > 0) << i;
    }
    EXPECT_EQ(list->getItem(5)->getNodeName(), QStringLiteral("a"));
    // Past the end is the Java list's own range error, not a stray item.
    EXPECT_ANY_THROW(list->getItemText(6));
}

// A value of a JSON document found by XPath carries its route, the way to
// it from the top value, by which the editor selects it; a value the
// expression made has none. Every true of the document is a value of its
// own.
TEST_F(SaxonXPath, JSONValuesCarryTheirRoutes) {
    Ref<IyXMLErrs> errs;
    const Ref<IyXOMInputTree> tree = New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(
        SaxonFixture(QStringLiteral("routes.json")), errs);
    ASSERT_TRUE(tree) << (errs ? errs->getXMLErr(0)->getReason().toStdString() : std::string());
    // Each route step is a question mark and a key or a position counted from 1. In the fourth row
    // the items come in the order of the expression, and each keeps its own place even where the
    // values are equal. The top value and a value made by string() both give an empty route, so an
    // empty route does not tell which of the two it was.
    const struct {
        const char *Expression;
        QStringList Routes;
    } cases[] = {
        {"?(1, 2)?id", {u"?1?id"_qs, u"?2?id"_qs}},
        {"?1?tags?*", {u"?1?tags?1"_qs, u"?1?tags?2"_qs}},
        {"?*", {u"?1"_qs, u"?2"_qs, u"?3"_qs}},
        {"?2?ok, ?3, ?1?ok", {u"?2?ok"_qs, u"?3"_qs, u"?1?ok"_qs}},
        {".", {QString()}},
        {"string(?1?id)", {QString()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expression);
        Ref<IyXMLErr> err;
        const Ref<IXMLDOMXPathList> list = New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))
                                               ->EvaluateFromXOMInputTree(QString::fromLatin1(c.Expression), tree,
                                                                          nullptr, err);
        ASSERT_TRUE(list) << (err ? err->getReason().toStdString() : std::string());
        QStringList routes;
        for (int32_t i = 0; i < list->getLength(); ++i)
            routes << list->getRoute(i);
        EXPECT_EQ(routes, c.Routes);
    }
}

TEST_F(SaxonXPath, ResultItemsCarryTheirPositionsRoutesAndNodes) {
    const Ref<IyXOMInputTree> tree = OpenTree(QStringLiteral("doc.xml"));
    Ref<IyXMLErr> err;
    const Ref<IXMLDOMXPathList> list = New<CySaxonHE12XPathProcessor>(QStringLiteral("1.0"))
                                           ->EvaluateFromXOMInputTree(QStringLiteral("//x[@a]/@a"), tree, nullptr, err);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getLength(), 2);
    EXPECT_EQ(list->getItemText(1), QStringLiteral("5"));
    // The second attribute found belongs to the third x, since the x between them has no a. The
    // route counts all siblings of that name and not just the selected ones.
    EXPECT_EQ(list->getRoute(1), QStringLiteral("/a/x[3]/@a"));
    EXPECT_EQ(list->getItemType(1), int32_t(TyDOMNodeType::ntAttribute));
    const Ref<IyXMLMoodyPint> first = list->getXMLMoodyPint(0);
    EXPECT_EQ(first->getLine(), 3);
    // An attribute stands for its element, which the editor names by its
    // start tag.
    EXPECT_EQ(first->getRound(), -1);
    // Find is the way back from a position to the item: the positions of items 0 and 1 lead to 0
    // and 1 again.
    EXPECT_EQ(list->Find(first), 0);
    EXPECT_EQ(list->Find(list->getXMLMoodyPint(1)), 1);
    ASSERT_TRUE(list->getItem(1));
    EXPECT_EQ(list->getItem(1)->getNodeName(), QStringLiteral("a"));
}

// ---------------------------------------------------------------------------
// XSLT

TEST_F(SaxonXSLT, MessagesAloneGoToTheMessagesWithRawReasons) {
    // Messages do not make a transformation fail and do not enter its errors. Their texts stay
    // raw: the two blanks inside the second one are kept and no full stop is added.
    const TySaxonRun run = Transform(SaxonFixture(QStringLiteral("messages.xsl")), OpenTree(QStringLiteral("doc.xml")));
    EXPECT_TRUE(run.Result);
    EXPECT_FALSE(run.XMLErrs) << Reasons(run.XMLErrs).join(u'|').toStdString();
    EXPECT_EQ(Reasons(run.XSLTMessages), (QStringList{"first message", "second  message"}));
    EXPECT_TRUE(run.Output.contains("<out/>"));
}

TEST_F(SaxonXSLT, ValidateRunsOnRootOrOnNoSource) {
    const Ref<CySaxonHE12XSLTProcessor> xslt = New<CySaxonHE12XSLTProcessor>();
    struct {
        const char *Stylesheet;
        bool XMLInputDataOK;
        bool Valid;
    } cases[] = {
        {"rootcheck.xsl", true, true},     // the source is "<root/>"
        {"rootcheck.xsl", false, true},    // no source and no initial template: checked, not run
        {"initial.xsl", false, true},      // no source and no context item
        {"staticerror.xsl", false, false}, // what does not compile fails without a source too
    };
    for (const auto &c : cases) {
        // Declared inside the loop, so each case starts with no errors. Afterwards the list is nil
        // exactly when the stylesheet was found valid.
        Ref<IyXMLErrs> errs;
        EXPECT_EQ(xslt->Validate(SaxonFixture(QString::fromLatin1(c.Stylesheet)), New<CyXSLTParameters>(),
                                 c.XMLInputDataOK, errs),
                  c.Valid)
            << c.Stylesheet << " " << c.XMLInputDataOK << ": " << Reasons(errs).join(u'|').toStdString();
        EXPECT_EQ(!errs, c.Valid) << c.Stylesheet;
    }
}

// messages.xsl and doc.xml have the same filetype ID, as the table of the tree tests shows, yet
// the answers differ, so the ID alone does not decide. A nil filetype is answered with false.
TEST_F(SaxonXSLT, CanValidateStylesheetsOnly) {
    const Ref<CySaxonHE12XSLTProcessor> xslt = New<CySaxonHE12XSLTProcessor>();
    EXPECT_TRUE(xslt->CanValidate(SaxonFixture(QStringLiteral("messages.xsl"))->getFiletype()));
    EXPECT_FALSE(xslt->CanValidate(SaxonFixture(QStringLiteral("doc.xml"))->getFiletype()));
    EXPECT_FALSE(xslt->CanValidate(SaxonFixture(QStringLiteral("data.json"))->getFiletype()));
    EXPECT_FALSE(xslt->CanValidate(nullptr));
}

// A stack overflow inside Java has to end as an ordinary failed run with errors, and the VM must
// stay usable, which the last transformation proves with the same tree.
TEST_F(SaxonXSLT, AStylesheetThatOverflowsTheJavaStackFailsAndTheProgramGoesOn) {
    QTemporaryDir dir;
    // Nesting deep enough that the engine's parser runs out of stack.
    QFile deep(dir.filePath(QStringLiteral("deep.xsl")));
    ASSERT_TRUE(deep.open(QIODevice::WriteOnly));
    deep.write("<xsl:stylesheet version='3.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
               "<xsl:template match='/'><xsl:value-of select='");
    // As many brackets are closed below as are opened here, so the expression is well formed and
    // means 1. Nothing but the depth of the nesting can make it fail.
    deep.write(QByteArray(200000, '('));
    deep.write("1");
    deep.write(QByteArray(200000, ')'));
    deep.write("'/></xsl:template></xsl:stylesheet>");
    // Closed before the transformation, so that all of the text is on disk when the engine reads
    // the file by its name.
    deep.close();
    const Ref<IyXOMInputTree> tree = OpenTree(QStringLiteral("doc.xml"));
    for (const Ref<IyXMLInputData> &stylesheet :
         {FileData(deep.fileName()), SaxonFixture(QStringLiteral("recursion.xsl"))}) {
        const TySaxonRun run = Transform(stylesheet, tree);
        EXPECT_FALSE(run.Result);
        ASSERT_TRUE(run.XMLErrs);
        EXPECT_GE(run.XMLErrs->getCount(), 1);
    }
    const TySaxonRun after = Transform(SaxonFixture(QStringLiteral("messages.xsl")), tree);
    EXPECT_TRUE(after.Result);
}

TEST_F(SaxonXSLT, ResultDocumentsAreWrittenOnlyThroughTheProgram) {
    QTemporaryDir dir;
    const QString stylesheet = dir.filePath(QStringLiteral("resultdocument.xsl"));
    // The stylesheet is copied into a folder of its own, so a result document written beside it
    // would appear there and not among the fixtures.
    ASSERT_TRUE(QFile::copy(SaxonPath(QStringLiteral("resultdocument.xsl")), stylesheet));
    const Ref<IyXOMInputTree> tree = OpenTree(QStringLiteral("doc.xml"));
    const QString side = dir.filePath(QStringLiteral("side.xml"));

    // A validation drops them without a word.
    Ref<IyXMLErrs> errs;
    EXPECT_TRUE(New<CySaxonHE12XSLTProcessor>()->Validate(FileData(stylesheet), New<CyXSLTParameters>(), true, errs))
        << Reasons(errs).join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(side));
    // A relative name could also be resolved against the current folder, so that place is looked
    // at as well.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("side.xml"))));

    // A transformation refuses them and says so.
    const TySaxonRun run = Transform(FileData(stylesheet), tree);
    EXPECT_FALSE(run.Result);
    ASSERT_TRUE(run.XMLErrs);
    EXPECT_TRUE(Reasons(run.XMLErrs).join(u'|').contains(QStringLiteral("side.xml")));
    EXPECT_FALSE(QFile::exists(side));
}

namespace {

// A listener on the loopback that counts the connections made to it and
// closes each at once.
class TyLoopbackListener {
public:
    // The port is left at 0, which lets the system pick a free one, so tests running side by side
    // do not collide.
    TyLoopbackListener() {
        _Socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // getsockname reads back the port the system chose. If any of the three calls fails, the
        // port stays 0, and that is what the test asserts against before it goes on.
        if (bind(_Socket, reinterpret_cast<sockaddr *>(&address), size) == 0 && listen(_Socket, 8) == 0 &&
            getsockname(_Socket, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            _Port = ntohs(address.sin_port);
        // Started last, when the socket is already listening, since the loop uses it at once.
        _Thread = std::thread([this] {
            while (!_Stop) {
                pollfd p{_Socket, POLLIN, 0};
                // Waits at most 50 milliseconds at a time. A blocking accept would not see the
                // stop flag, and the destructor's join would then wait for a connection that need
                // not come.
                if (poll(&p, 1, 50) > 0) {
                    const int client = accept(_Socket, nullptr, nullptr);
                    if (client >= 0) {
                        ++Connections;
                        close(client);
                    }
                }
            }
        });
    }
    // The order matters: the thread is told to stop and joined before the socket is closed. Closed
    // earlier, the descriptor's number could be given to another file while the thread still polls
    // it.
    ~TyLoopbackListener() {
        _Stop = true;
        _Thread.join();
        close(_Socket);
    }
    int getPort() const { return _Port; }
    // Atomic because the listener's thread counts while the test reads.
    std::atomic<int> Connections{0};

private:
    int _Socket = -1;
    int _Port = 0;
    std::atomic<bool> _Stop{false};
    std::thread _Thread;
};

} // namespace

// unparsed-text(), unparsed-text-lines(), unparsed-text-available() and
// json-doc() read through the program's resolver: a local file as any other
// reference, an http URL not at all (the program reads none), and Java opens
// no connection of its own.
TEST_F(SaxonXSLT, UnparsedTextAndJSONReadThroughTheProgram) {
    TyLoopbackListener listener;
    ASSERT_NE(listener.getPort(), 0);
    const QString remote = QStringLiteral("http://127.0.0.1:%1/data.json").arg(listener.getPort());
    const QString local = QStringLiteral("file://") + SaxonPath(QStringLiteral("data.json"));
    QTemporaryDir dir;
    const Ref<IyXOMInputTree> tree = OpenTree(QStringLiteral("doc.xml"));
    // The expression is put unescaped into an attribute in double quotes, so it has to use single
    // quotes itself. Each call overwrites the same file, which works because the runs follow one
    // another.
    const auto run = [&](const QString &Expression) {
        QFile file(dir.filePath(QStringLiteral("unparsed.xsl")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<xsl:stylesheet version='3.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                   "<xsl:output method='text'/><xsl:template match='/'><xsl:value-of select=\"");
        file.write(Expression.toUtf8());
        file.write("\"/></xsl:template></xsl:stylesheet>");
        file.close();
        return Transform(FileData(file.fileName()), tree);
    };
    // The placeholder stands four times and one arg call fills them all. The expression gives
    // three items, parted by blanks in the output: the first line begins the whole text, the file
    // is available, and the key b holds c.
    const TySaxonRun read = run(QStringLiteral("starts-with(unparsed-text('%1'), unparsed-text-lines('%1')[1]), "
                                               "unparsed-text-available('%1'), json-doc('%1')?b")
                                    .arg(local));
    EXPECT_TRUE(read.Result) << Reasons(read.XMLErrs).join(u'|').toStdString();
    EXPECT_EQ(read.Output, QByteArray("true true c"));

    // Asking whether a text is available is no error even when the answer is no: the run succeeds
    // and writes false.
    const TySaxonRun available = run(QStringLiteral("unparsed-text-available('%1')").arg(remote));
    EXPECT_TRUE(available.Result) << Reasons(available.XMLErrs).join(u'|').toStdString();
    EXPECT_EQ(available.Output, QByteArray("false"));
    for (const char *function : {"unparsed-text", "unparsed-text-lines", "json-doc"}) {
        // The three reading functions have to fail, and the error must name the URL that was
        // refused.
        const TySaxonRun refused = run(QStringLiteral("%1('%2')").arg(QLatin1String(function), remote));
        EXPECT_FALSE(refused.Result) << function;
        EXPECT_TRUE(Reasons(refused.XMLErrs).join(u'|').contains(remote))
            << function << ": " << Reasons(refused.XMLErrs).join(u'|').toStdString();
    }
    // Checked after all the remote calls: the refusals have to come from the resolver and not from
    // a connection that was tried and then failed.
    EXPECT_EQ(listener.Connections, 0);
}

TEST_F(SaxonXSLT, ATraceListRecordsTheInstructionsBehindTheOutput) {
    const Ref<IXMLDOMXSLTTraceList> trace = TarnwickXSLTTraceListFactory()->CreateTarnwickXSLTTraceList();
    ASSERT_TRUE(trace);
    EXPECT_EQ(trace->Size(), 0);
    const TySaxonRun run = Transform(SaxonFixture(QStringLiteral("traced.xsl")), OpenTree(QStringLiteral("doc.xml")),
                                     trace);
    EXPECT_TRUE(run.Result) << Reasons(run.XMLErrs).join(u'|').toStdString();
    EXPECT_GT(trace->Size(), 3);
    // The place that comes back is one in the stylesheet, as its URL shows, on a line behind the
    // first.
    const Ref<IXMLDOMXSLTTraceListLocationWithURL> found = trace->Find(1000, 1);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->getURL().endsWith(QStringLiteral("traced.xsl")));
    EXPECT_GT(found->getLine(), 1);
}

// A transformation that opens its own source tree leaves out the positions
// of its nodes; an error raised on a node still reads and points the same.
TEST_F(SaxonXSLT, ADynamicErrorOnASourceNodeIsTheSameWithoutTheSourcesPositions) {
    // The template casts the attribute n to an integer, which can fail only at run time and only
    // for some nodes, so the error depends on the source and not on the stylesheet.
    const QByteArray xsl = "<xsl:stylesheet version='2.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'\n"
                           "  xmlns:xs='http://www.w3.org/2001/XMLSchema'>\n"
                           "  <xsl:template match='a'>\n"
                           "    <xsl:value-of select='xs:integer(@n)'/>\n"
                           "  </xsl:template>\n"
                           "</xsl:stylesheet>\n";
    // The first a casts without trouble and the second does not, so the engine is already working
    // through the source when the error comes.
    const QByteArray source = "<r>\n  <a n='1'/>\n  <a n='one'/>\n</r>\n";
    Ref<IyXMLErrs> errs;
    // This run gets a tree opened beforehand, with the positions of its nodes; the run below opens
    // the same bytes itself.
    const TySaxonRun withPositions = Transform(New<CyXMLInputDataFromAnsiString>(xsl),
                                               New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(
                                                   New<CyXMLInputDataFromAnsiString>(source), errs));
    Ref<IyXMLErrs> messages;
    const Ref<CyBytesOutputStream> out = New<CyBytesOutputStream>();
    EXPECT_FALSE(New<CySaxonHE12XSLTProcessor>()->TransformFromXMLInputData(
        New<CyXMLInputDataFromAnsiString>(xsl), New<CyXSLTParameters>(), New<CyXMLInputDataFromAnsiString>(source), out,
        nullptr, true, errs, messages));
    EXPECT_FALSE(withPositions.Result);
    ASSERT_TRUE(withPositions.XMLErrs && errs);
    // The counts are asserted first, since the loop uses one index for both lists.
    ASSERT_EQ(errs->getCount(), withPositions.XMLErrs->getCount());
    EXPECT_TRUE(Reasons(errs).join(u'|').contains(QStringLiteral("one"))) << Reasons(errs).join(u'|').toStdString();
    for (int32_t i = 0; i < errs->getCount(); ++i) {
        const Ref<IyXMLErr> a = withPositions.XMLErrs->getXMLErr(i), b = errs->getXMLErr(i);
        EXPECT_EQ(a->getReason(), b->getReason());
        EXPECT_EQ(a->getLocation()->getLine(), b->getLocation()->getLine());
        EXPECT_EQ(a->getLocation()->getLinepos(), b->getLocation()->getLinepos());
    }
}

// Without a tree the stylesheet starts from its initial template, and a nil trace means that
// nothing is recorded. Neither leaves an error behind.
TEST_F(SaxonXSLT, ANilTreeAndANilTraceAreNoError) {
    const TySaxonRun run = Transform(SaxonFixture(QStringLiteral("initial.xsl")), nullptr, nullptr);
    EXPECT_TRUE(run.Result) << Reasons(run.XMLErrs).join(u'|').toStdString();
    EXPECT_FALSE(run.XMLErrs);
}

// ---------------------------------------------------------------------------
// Schematron locations

TEST_F(SaxonLocations, TheLocationOfTheOneSelectedNode) {
    const Ref<IyXMLSaxonLocation> element = OpenXMLSaxonLocation(SaxonFixture(QStringLiteral("doc.xml")),
                                                                 QStringLiteral("/a/x[1]"));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->getLine(), 3);
    EXPECT_EQ(element->getAttributeName(), QString());
    // The third row has an at sign in its predicate but selects an element, so the attribute's
    // name is empty. The last row names everything by namespace and still gets the prefixed name
    // p:z, the way the document writes it.
    struct {
        const char *XPath;
        const char *AttributeName;
        int32_t Line;
    } cases[] = {
        {"/a/x[1]/@b", "b", 3},
        // The node's own name, not the text after the first "@".
        {"/a/x[@a = '5']", "", 6},
        {"/a/x[@a = '1']/@b", "b", 3},
        {"/Q{}a/Q{urn:p}y/@Q{urn:p}z", "p:z", 5},
    };
    for (const auto &c : cases) {
        const Ref<IyXMLSaxonLocation> location = OpenXMLSaxonLocation(SaxonFixture(QStringLiteral("doc.xml")),
                                                                      QString::fromLatin1(c.XPath));
        ASSERT_TRUE(location) << c.XPath;
        EXPECT_EQ(location->getAttributeName(), QString::fromLatin1(c.AttributeName)) << c.XPath;
        EXPECT_EQ(location->getLine(), c.Line) << c.XPath;
        // An attribute is where its element is.
        if (c.Line == 3) {
            EXPECT_EQ(location->getLinepos(), element->getLinepos()) << c.XPath;
        }
    }
}

TEST_F(SaxonLocations, NoneForSeveralOrNoNodesAndForFailures) {
    // Several nodes, no node, a number instead of a node, an expression that does not parse and a
    // document that does not: all give nil, so the caller learns that there is no location but not
    // why.
    struct {
        const char *Fixture;
        const char *XPath;
    } cases[] = {{"doc.xml", "//x"},
                 {"doc.xml", "/a/nothing"},
                 {"doc.xml", "count(//x)"},
                 {"doc.xml", "//x["},
                 {"broken.xml", "/a"}};
    for (const auto &c : cases)
        EXPECT_FALSE(OpenXMLSaxonLocation(SaxonFixture(QString::fromLatin1(c.Fixture)), QString::fromLatin1(c.XPath)))
            << c.XPath;
}

// The line counts before the column and the column before the name. 3:6 with the name z comes
// before 3:7 with the name a, and 4:1 without a name comes after both.
TEST(SaxonLocationOrder, ByLineColumnThenAttributeName) {
    const Ref<CyXMLSaxonLocation> a = New<CyXMLSaxonLocation>(3, 7, QStringLiteral("a"));
    EXPECT_LT(a->CompareToObject(New<CyXMLSaxonLocation>(3, 7, QStringLiteral("b"))), 0);
    EXPECT_GT(a->CompareToObject(New<CyXMLSaxonLocation>(3, 6, QStringLiteral("z"))), 0);
    EXPECT_LT(a->CompareToObject(New<CyXMLSaxonLocation>(4, 1, QString())), 0);
    EXPECT_EQ(a->CompareToObject(New<CyXMLSaxonLocation>(3, 7, QStringLiteral("a"))), 0);
    // Another kind of object: the comparison of CyObject.
    const Ref<IyObject> other = New<CyObject>();
    // The qualified call goes past the override straight to the base class, so both sides are the
    // same rule even if that rule orders by something like the address.
    EXPECT_EQ(a->CompareToObject(other), a->CyObject::CompareToObject(other));
}

// ---------------------------------------------------------------------------
// Trees through the redirector

TEST_F(SaxonTreeOpener, TheRedirectorKeepsAJavaTreePerContentAndFindsItsElements) {
    // The opener is shared by the whole process, so it has to be taken out again at the end, or
    // later tests would run with it.
    InstallXOMInputTreeOpener();
    QTemporaryDir dir;
    // The copy has a URL of its own, so no tree that another test left in the cache can answer for
    // it.
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    ASSERT_TRUE(QFile::copy(SaxonPath(QStringLiteral("doc.xml")), path));
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file://") + path);
    const Ref<IyObject> tree = Redirector()->OpenAsXOMInputTree(url);
    ASSERT_TRUE(tree.as<IyJavaXOMInputTree>());
    // The same pointer on the second call means that the tree came from the cache and the content
    // was not parsed again.
    EXPECT_EQ(tree.get(), Redirector()->OpenAsXOMInputTree(url).get());
    // 6:14 is the third x, whose a is 5. The expression below is relative, so it gives 5 only if
    // the tree returned is placed on that element.
    const Ref<IyXOMInputTree> element = Redirector()->OpenAsXOMInputTreeElement(url, 6, 14).as<IyXOMInputTree>();
    ASSERT_TRUE(element);
    Ref<IyXMLErr> err;
    EXPECT_EQ(New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))
                  ->EvaluateFromXOMInputTree(QStringLiteral("string(@a)"), element, nullptr, err)
                  ->getItemText(0),
              QStringLiteral("5"));

    // A content that gives no tree: nil, and nothing is searched.
    const QString broken = dir.filePath(QStringLiteral("broken.xml"));
    ASSERT_TRUE(QFile::copy(SaxonPath(QStringLiteral("broken.xml")), broken));
    const Ref<IyURL> brokenURL = New<CyURL>(QStringLiteral("file://") + broken);
    int finds = 0;
    // The installed pair is copied before it is replaced, so the counting version can still pass
    // its calls on to the real one.
    const TyFileInMemoryXOMInputTreeOpener opener = FileInMemoryXOMInputTreeOpener();
    // The new function holds finds and opener by reference, both locals of this test, so it must
    // not stay installed once the test has returned.
    SetFileInMemoryXOMInputTreeOpener({opener.Open, [&](const Ref<IyObject> &T, int32_t L, int32_t P) {
                                           ++finds;
                                           return opener.Find(T, L, P);
                                       }});
    EXPECT_FALSE(Redirector()->OpenAsXOMInputTree(brokenURL));
    EXPECT_FALSE(Redirector()->OpenAsXOMInputTreeElement(brokenURL, 1, 1));
    // Asking for an element opens the tree first and stops at nil, so Find does not have to deal
    // with a missing tree.
    EXPECT_EQ(finds, 0);
    UninstallXOMInputTreeOpener();
    // The files vanish with the temporary folder, so their entries are taken out of the shared
    // cache as well.
    Redirector()->RemoveFromCache(url);
    Redirector()->RemoveFromCache(brokenURL);
}

// ---------------------------------------------------------------------------
// The engine's own command line and xmllint

TEST_F(SaxonDifferential, TransformationsAreByteEqualToSaxonsCommandLine) {
    const QDir dir(SaxonPath(QStringLiteral("diff")));
    int compared = 0;
    for (const QString &xsl : dir.entryList({QStringLiteral("*.xsl")}, QDir::Files, QDir::Name)) {
        // Each stylesheet is paired with the source of the same base name, so a new case is added
        // by putting two files into the folder.
        const QString source = dir.filePath(QString(xsl).replace(QStringLiteral(".xsl"), QStringLiteral(".xml")));
        QProcess saxon;
        // Runs in a Java process of its own, so nothing of the VM inside the tests can influence
        // the reference.
        saxon.start(QStringLiteral("java"), {QStringLiteral("-cp"), QStringLiteral("/usr/share/java/Saxon-HE.jar"),
                                             QStringLiteral("net.sf.saxon.Transform"), QStringLiteral("-s:") + source,
                                             QStringLiteral("-xsl:") + dir.filePath(xsl)});
        // False as well when the program could not be started, so a machine without Java fails
        // here and not later with an empty expectation.
        ASSERT_TRUE(saxon.waitForFinished(60000));
        ASSERT_EQ(saxon.exitCode(), 0) << xsl.toStdString() << saxon.readAllStandardError().toStdString();
        const QByteArray expected = saxon.readAllStandardOutput();
        Ref<IyXMLErrs> errs;
        const Ref<IyXOMInputTree> tree = New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(
            FileData(source), errs);
        ASSERT_TRUE(tree) << xsl.toStdString();
        const TySaxonRun run = Transform(FileData(dir.filePath(xsl)), tree);
        EXPECT_TRUE(run.Result) << xsl.toStdString() << ": " << Reasons(run.XMLErrs).join(u'|').toStdString();
        EXPECT_EQ(run.Output, expected) << xsl.toStdString();
        // From the source's data the tree is opened without the positions of
        // its nodes: the output stays the same.
        Ref<IyXMLErrs> messages;
        const Ref<CyBytesOutputStream> out = New<CyBytesOutputStream>();
        EXPECT_TRUE(New<CySaxonHE12XSLTProcessor>()->TransformFromXMLInputData(
            FileData(dir.filePath(xsl)), New<CyXSLTParameters>(), FileData(source), out, nullptr, true, errs, messages))
            << xsl.toStdString() << ": " << Reasons(errs).join(u'|').toStdString();
        EXPECT_EQ(out->Bytes, expected) << xsl.toStdString();
        ++compared;
    }
    // An empty or moved folder would let the loop pass without comparing anything; this floor
    // makes that a failure.
    EXPECT_GE(compared, 5);
}

// Two independent engines answer the same questions under the rules of XPath 1.0, which is why the
// processor is made for that version.
TEST_F(SaxonDifferential, XPath10CountsEqualXmllints) {
    const QString source = SaxonPath(QStringLiteral("diff/books.xml"));
    Ref<IyXMLErrs> errs;
    const Ref<IyXOMInputTree> tree = New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(FileData(source),
                                                                                                      errs);
    ASSERT_TRUE(tree);
    const Ref<IyXPathProcessor> xpath = New<CySaxonHE12XPathProcessor>(QStringLiteral("1.0"));
    // The text() and node() rows agree only if both engines keep the blank text between elements
    // in the same way. The others try positions, predicates, axes and comparisons with numbers.
    for (const char *expression :
         {"//book", "//book[@year = 1999]", "//*", "//@*", "//text()", "//book[price > 10]/title", "/library/node()",
          "//comment() | //processing-instruction()", "//book[position() mod 2 = 0]", "//book[author = 'Brun'][2]",
          "//title[contains(., 'o')]", "//book[not(@genre = 'novel')]/@id", "//*[last()]", "//book/following::*",
          "//price/ancestor-or-self::*", "//book[substring(@id, 2) > 2]"}) {
        QProcess xmllint;
        xmllint.start(
            QStringLiteral("xmllint"),
            {QStringLiteral("--xpath"), QStringLiteral("count(%1)").arg(QString::fromLatin1(expression)), source});
        ASSERT_TRUE(xmllint.waitForFinished(30000));
        Ref<IyXMLErr> err;
        const Ref<IXMLDOMXPathList> list = xpath->EvaluateFromXOMInputTree(QString::fromLatin1(expression), tree,
                                                                           nullptr, err);
        ASSERT_TRUE(list) << expression << ": " << (err ? err->getReason().toStdString() : std::string());
        // Compared as text, and trimmed because the command line tool ends its number with a line
        // end.
        EXPECT_EQ(QString::number(list->getLength()), QString::fromLatin1(xmllint.readAllStandardOutput()).trimmed())
            << expression;
    }
}
