// Loading a RELAX NG schema as one simplified tree: datatype libraries, names
// made explicit, qualified names, combined defines and starts, includes with
// their overrides, externalRefs, divs, wrapped define and mixed content, and
// the orderly failures, reference loops among them.
#include "RelaxNGFixture.h"

#include "IO/URLGUI_y.h"

#include <gtest/gtest.h>

#include <functional>

using namespace RelaxNGFixture;

namespace {

// One row of the tree test. The expected side is a single string, so the order of attributes and
// children counts as well as their values.
struct TyTreeCase {
    const char *What;
    // The bytes of the main document. Most rows build them with Grammar(content, root attributes);
    // the last two pass a bare element, since there the root itself is under test.
    QByteArray Schema;
    // The notation is element[attribute=value;...](children), with text in single quotes. For
    // example, name[ns=urn:g]('e') is a name element whose ns is urn:g and whose text is e.
    // Namespace declarations on the source root, such as xmlns:p, do not appear in it.
    const char *Expected;
};

class RelaxNGSimplifyTree : public testing::TestWithParam<TyTreeCase> {};

// Simplify loads the row's schema and Tree turns the resulting root into text, so one comparison
// covers the whole document. In the CDATA row the expected name has empty parentheses: that row
// checks the namespace found for the prefix p, not the local part that stays behind.
TEST_P(RelaxNGSimplifyTree, GivesTheExpectedTree) {
    EXPECT_EQ(Tree(Simplify(GetParam().Schema).Root), QString::fromUtf8(GetParam().Expected)) << GetParam().What;
}

// Where definitions meet, the strings fix the nesting as well as the method. With defines one, two
// (combine choice) and three (combine interleave), the result is choice(one, choice(two, three)):
// the first combine attribute met decides for all three, though the first define has none, and the
// nesting leans to the right. The merged define shows no combine attribute, while the merged start
// still shows combine=choice. The chain row goes through ext-chain.rng and ends with ns urn:chain,
// because the ns nearest the main document is already set when the next reference is resolved.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelaxNGSimplifyTree,
    testing::Values(
        TyTreeCase{"name attributes become name elements; an attribute's ns is empty, an element's inherited",
                   Grammar("<start><element name=\"e\"><attribute name=\"a\"/></element></start>", "ns=\"urn:g\""),
                   "grammar[ns=urn:g](start(element(name[ns=urn:g]('e'),attribute(name[ns=]('a')))))"},
        TyTreeCase{"datatypeLibrary is inherited within its own source document only",
                   Grammar("<start><choice><externalRef href=\"ext-data.rng\"/><data type=\"x\"/></choice></start>",
                           "datatypeLibrary=\"urn:dt\""),
                   "grammar[datatypeLibrary=urn:dt](start(choice(element(name[ns=]('e'),data[type=int;"
                   "datatypeLibrary=],value[datatypeLibrary=;ns=]('v')),data[type=x;datatypeLibrary=urn:dt])))"},
        TyTreeCase{"qualified names: a declared prefix, and xml without a declaration",
                   Grammar("<start><element name=\"p:e\"><attribute name=\"xml:lang\"/></element></start>",
                           "xmlns:p=\"urn:p\""),
                   "grammar(start(element(name[ns=urn:p]('e'),attribute(name[ns=http://www.w3.org/XML/1998/"
                   "namespace]('lang')))))"},
        TyTreeCase{"defines without combine: the later replaces the earlier",
                   Grammar("<start><ref name=\"d\"/></start>"
                           "<define name=\"d\"><element name=\"one\"><empty/></element></define>"
                           "<define name=\"d\"><element name=\"two\"><empty/></element></define>"),
                   "grammar(start(ref[name=d]),define[name=d](group(element(name[ns=]('two'),empty))))"},
        TyTreeCase{"defines with combine: the first combine method decides",
                   Grammar("<start><ref name=\"d\"/></start>"
                           "<define name=\"d\"><element name=\"one\"><empty/></element></define>"
                           "<define name=\"d\" combine=\"choice\"><element name=\"two\"><empty/></element></define>"
                           "<define name=\"d\" combine=\"interleave\"><element name=\"three\"><empty/></element>"
                           "</define>"),
                   "grammar(start(ref[name=d]),define[name=d](choice(group(element(name[ns=]('one'),empty)),"
                   "choice(group(element(name[ns=]('two'),empty)),group(element(name[ns=]('three'),empty))))))"},
        TyTreeCase{"starts are combined without a group around each",
                   Grammar("<start combine=\"choice\"><ref name=\"a\"/></start>"
                           "<start combine=\"choice\"><ref name=\"b\"/></start>"
                           "<define name=\"a\"><empty/></define><define name=\"b\"><empty/></define>"),
                   "grammar(start[combine=choice](choice(ref[name=a],ref[name=b])),define[name=a](group(empty)),"
                   "define[name=b](group(empty)))"},
        TyTreeCase{"nested divs go, define and mixed content are wrapped",
                   Grammar("<div><div><start><element name=\"m\"><mixed><element name=\"i\"><empty/></element>"
                           "</mixed></element></start></div><define name=\"e\"/></div>"),
                   "grammar(start(element(name[ns=]('m'),interleave(group(element(name[ns=]('i'),empty)),text))),"
                   "define[name=e](group))"},
        TyTreeCase{"an externalRef's ns reaches a document element without one",
                   Grammar("<start><choice><externalRef href=\"ext-ns.rng\" ns=\"urn:x\"/>"
                           "<externalRef href=\"ext-own-ns.rng\" ns=\"urn:x\"/><externalRef href=\"ext-ns.rng\"/>"
                           "</choice></start>"),
                   "grammar(start(choice(element[ns=urn:x](name[ns=urn:x]('x'),text),element[ns=urn:own](name[ns="
                   "urn:own]('y'),text),element(name[ns=]('x'),text))))"},
        TyTreeCase{"an externalRef to a document that is itself an externalRef, twice, with the first ns",
                   Grammar("<start><externalRef href=\"ext-chain.rng\"/></start>"),
                   "grammar(start(element[ns=urn:chain](name[ns=urn:chain]('x'),text)))"},
        TyTreeCase{"includes: start and defines overridden, a quote in a define name, the prefix of the "
                   "included document",
                   Grammar("<include href=\"inc-base.rng\"><start><ref name=\"x\"/></start>"
                           "<define name=\"y&quot;z\"><element name=\"mine\"><empty/></element></define></include>"
                           "<include href=\"inc-second.rng\"/>"),
                   "grammar(define[name=top](group(element(name[ns=]('base-top'),ref[name=x]))),define[name=x]("
                   "group(element(name[ns=urn:q]('base-x'),empty))),start(ref[name=x]),define[name=y\"z](group("
                   "element(name[ns=]('mine'),empty))),define[name=second](group(element(name[ns=]('second'),"
                   "empty))))"},
        TyTreeCase{"inherited values reach patterns nested in patterns that got one; a name in CDATA is resolved",
                   Grammar("<start><element><name><![CDATA[p:e]]></name><choice><attribute><anyName><except>"
                           "<nsName/><nsName ns=\"urn:o\"><except><nsName/><name>n</name></except></nsName>"
                           "</except></anyName></attribute><data type=\"t\"><except><data type=\"u\"/>"
                           "<value>v</value></except></data></choice></element></start>",
                           "xmlns:p=\"urn:p\" ns=\"urn:g\" datatypeLibrary=\"urn:dt\""),
                   "grammar[ns=urn:g;datatypeLibrary=urn:dt](start(element(name[ns=urn:p](),choice(attribute(anyName("
                   "except(nsName[ns=urn:g],nsName[ns=urn:o](except(nsName[ns=urn:o],name[ns=urn:o]('n')))))),"
                   "data[type=t;datatypeLibrary=urn:dt](except(data[type=u;datatypeLibrary=urn:dt],value["
                   "datatypeLibrary=urn:dt;ns=urn:g]('v')))))))"},
        TyTreeCase{"a pattern at the root becomes the start of a grammar, simplified like any other",
                   "<element name=\"r\" xmlns=\"http://relaxng.org/ns/structure/1.0\"><text/></element>",
                   "grammar(start(element(name[ns=]('r'),text)))"},
        TyTreeCase{"a root outside the structure namespace comes back as it is",
                   "<element name=\"r\"><text/></element>", "element[name=r](text)"}));

// Besides the tree, a simplified schema carries the URLs it was read from and a table from
// namespace to prefix. Both are checked here on one schema that repeats a reference and binds two
// prefixes to one namespace.
TEST(RelaxNGSimplify, ListsEverySchemaFileOnceAndTheLastPrefixOfANamespace) {
    // ext-ns.rng is referenced twice so that a second load would show up as a second entry, and p
    // and r are both bound to urn:p so that one has to give way.
    const TySimplified s = Simplify(Grammar("<start><choice><externalRef href=\"ext-ns.rng\"/>"
                                            "<externalRef href=\"ext-ns.rng\"/><element name=\"p:a\"><empty/></element>"
                                            "<element name=\"r:b\"><empty/></element></choice></start>"
                                            "<include href=\"inc-second.rng\"/>",
                                            "xmlns:p=\"urn:p\" xmlns:r=\"urn:p\""));
    // Three URLs for four uses: the repeated externalRef adds nothing, and the main document is in
    // the list along with the files it pulls in. The joined string also fixes their order.
    EXPECT_EQ(Joined(s.SchemaURLs), DataURL(QStringLiteral("ext-ns.rng")) + u',' +
                                        DataURL(QStringLiteral("inc-second.rng")) + u',' +
                                        DataURL(QStringLiteral("main.rng")));
    // The table is keyed by namespace, so two prefixes for urn:p make one entry.
    EXPECT_EQ(s.NamespacePrefixes->getCount(), 1);
    // Of p and r, the one declared later on the root element is kept.
    EXPECT_EQ(s.NamespacePrefixes->getValuesByID(QStringLiteral("urn:p")), u"r");
}

// The hard part is that the declaration of x sits on an element that simplification removes, while
// x is still needed in two ways: by foreign elements and by the qualified name x:e inside an
// attribute value.
TEST(RelaxNGSimplify, ElementsKeepTheNamespaceAGoneDivDeclaredForThem) {
    // The div declares x; its children, moved up when it goes, and the
    // defines' content, moved into groups, still read as in urn:x.
    const TySimplified s = Simplify(Grammar("<div xmlns:x=\"urn:x\"><x:note/><define name=\"d\"><x:doc/><empty/>"
                                            "</define><start><element name=\"x:e\"><empty/></element></start></div>"));
    // The tree string prints foreign elements as plain note and doc, without a namespace, so it
    // proves their place but not their binding. The walk below supplies the second half. The name
    // x:e is different: its namespace has become an ns attribute and is visible here.
    EXPECT_EQ(Tree(s.Root),
              u"grammar(note,define[name=d](group(doc,empty)),start(element(name[ns=urn:x]('e'),empty)))");
    QStringList foreign;
    // A std::function is used because the lambda has to call itself by name, which is why walk is
    // captured by reference. It visits a node before its children, in document order, and that
    // gives the fixed order of the list.
    std::function<void(const Ref<IyDOMNode> &)> walk = [&](const Ref<IyDOMNode> &Node) {
        for (Ref<IyDOMNode> c = Node->getFirstChild(); c; c = c->getNextSibling()) {
            // RELAX NG's own elements are left out, so the list holds just the elements that
            // depended on the declaration of x. The node type is tested first because text nodes
            // are walked too.
            if (c->getNodeType() == TyDOMNodeType::ntElement && c->getNamespaceURI() != cRelaxNGNamespace)
                foreign << c->getBaseName() + u'=' + c->getNamespaceURI();
            // Descending is needed for doc, which sits inside the group made for the define's
            // content; note is a direct child of the root.
            walk(c);
        }
    };
    walk(s.Root);
    // Had the binding been lost with the div, the part after an equals sign would be empty or
    // different.
    EXPECT_EQ(foreign.join(u','), u"note=urn:x,doc=urn:x");
}

// A prefixed document must give the same tree as an unprefixed one. The prefix belongs to the
// schema's elements alone: the name e has no prefix and no ns attribute is in scope, so its ns
// comes out empty and not as the RELAX NG namespace.
TEST(RelaxNGSimplify, TheStructureNamespaceIsRecognisedWhateverItsPrefix) {
    const TySimplified s = Simplify("<rng:grammar xmlns:rng=\"http://relaxng.org/ns/structure/1.0\">"
                                    "<rng:start><rng:element name=\"e\"><rng:empty/></rng:element></rng:start>"
                                    "<rng:define name=\"d\"/><rng:div/></rng:grammar>");
    // The empty div disappears without leaving a node, and the empty define still receives its
    // group.
    EXPECT_EQ(Tree(s.Root), u"grammar(start(element(name[ns=]('e'),empty)),define[name=d](group))");
}

// A schema that must not load, with the full message it must give.
struct TyFailureCase {
    const char *What;
    QByteArray Schema;
    // A QString and not a literal, since several messages contain a URL that is worked out at run
    // time.
    QString Expected;
};

// Gives the URL of a test data file in the form the messages show it, so that the expected texts
// do not depend on where the test data lies.
QString Display(const char *Name) { return CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(DataURL(QString::fromUtf8(Name))); }

// Each schema has one fault, and the whole message is compared, including which document it names.
// An override that finds nothing to replace names the included file, whereas an include without
// href names the document that holds the include, here main.rng.
TEST(RelaxNGSimplify, FailsInOrder) {
    // The define name is written no&quot;pe in the source and is expected as no"pe, so the message
    // carries the parsed value. In the loop rows the message names the document that is reached a
    // second time while its first expansion is still open; without that check the expansion would
    // not end.
    const TyFailureCase cases[] = {
        {"two colons", Grammar("<start><element name=\"a:b:c\"><empty/></element></start>"),
         QStringLiteral("Illegal qualified name \"a:b:c\".")},
        {"undeclared prefix", Grammar("<start><element name=\"q:e\"><empty/></element></start>"),
         QStringLiteral("Undeclared namespace prefix \"q\".")},
        {"unknown combine",
         Grammar("<start><ref name=\"d\"/></start><define name=\"d\" combine=\"sequence\"><empty/></define>"
                 "<define name=\"d\"><empty/></define>"),
         QStringLiteral("Cannot combine.")},
        {"override of a start the included grammar lacks",
         Grammar("<include href=\"inc-nostart.rng\"><start><empty/></start></include>"),
         QStringLiteral("Included grammar \"%1\" is missing <start>.").arg(Display("inc-nostart.rng"))},
        {"override of a define the included grammar lacks",
         Grammar("<include href=\"inc-second.rng\"><define name=\"no&quot;pe\"><empty/></define></include>"),
         QStringLiteral("Included grammar \"%1\" is missing <define name=\"no\"pe\">.").arg(Display("inc-second.rng"))},
        {"externalRef chain back to a document being expanded",
         Grammar("<start><externalRef href=\"loop-a.rng\"/></start>"),
         QStringLiteral("The reference to \"%1\" leads back to a Relax NG Schema being expanded.")
             .arg(Display("loop-a.rng"))},
        {"a grammar that includes itself", Grammar("<include href=\"loop-include.rng\"/>"),
         QStringLiteral("The reference to \"%1\" leads back to a Relax NG Schema being expanded.")
             .arg(Display("loop-include.rng"))},
        {"a missing file", Grammar("<start><externalRef href=\"missing.rng\"/></start>"),
         QStringLiteral("Cannot load Relax NG Schema \"%1\".").arg(Display("missing.rng"))},
        {"an include without href", Grammar("<include/>"),
         QStringLiteral("An <include> of Relax NG Schema \"%1\" has no href attribute.").arg(Display("main.rng"))},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every row that differs.
    for (const TyFailureCase &c : cases)
        EXPECT_EQ(MessageOf([&] { Simplify(c.Schema); }), c.Expected) << c.What;
}

// A parse error comes from a lower layer than the reference errors above, so this test looks at
// both ends of the exception: the message that names the document and the first one beneath it.
TEST(RelaxNGSimplify, ASchemaThatIsNoXMLNamesItsURL) {
    try {
        // A start tag that is never closed, passed as it is and not through Grammar, which would
        // wrap it into well-formed XML.
        Simplify("<grammar");
        // Reached if no exception comes; without it a load that succeeds would pass the test
        // unnoticed.
        FAIL();
    } catch (const QuintleException &E) {
        // The same wording as for a missing file, here with the main document's own URL.
        EXPECT_EQ(E.getMessageW(), QStringLiteral("Cannot load Relax NG Schema \"%1\".").arg(Display("main.rng")));
        // The first message holds the cause of the failure. Its wording is left open and it just
        // has to be there.
        EXPECT_FALSE(E.getFirstMessageW().isEmpty());
    }
}

} // namespace
