// The grammar document: loading, validity, freshness against the source
// files, the section and name-set getters, and the declaration lookups,
// including names whose namespace holds quotes.
#include "GrammarFixture.h"

#include "XML/XMLDOM_xT.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

using namespace GrammarFixture;

namespace {

const QString Q = QStringLiteral("urn:q\"'x");

// Builds a bare element that carries only a prefixed name. The prefix means nothing until a lookup
// resolves it through the mappings passed alongside.
Ref<IxXMLNode> Node(const QString &Name) {
    Ref<TxXMLNode> node = New<TxXMLNode>(Name);
    node->setType_(TxXMLType::xmlTypeELEMENT);
    return node;
}

Ref<IyXMLPrefixMappings> Mappings() {
    Ref<IyXMLPrefixMappings> m = New<CyXMLPrefixMappings>();
    m->setNamespaceURIByPrefix(QStringLiteral("q"), Q);
    return m;
}

// Flattens a lookup result into one string in result order, so a single comparison checks count,
// order and identity. A declaration directly under "elements" prints as "global"; any other prints
// its type attribute.
QString Types(const TyArrayOfIXMLDOMNode &Nodes) {
    QStringList types;
    for (const Ref<IyDOMNode> &n : Nodes)
        types << (n->getParentNode()->getNodeName() == u"elements" ? QStringLiteral("global") : Attr(n, "type"));
    return types.join(u',');
}

// Catches only TxXMLSyntaxException; another exception escapes and fails the test. The fallback
// text makes a call that raises nothing show up as a mismatch.
QString MessageOf(const std::function<void()> &F) {
    try {
        F();
    } catch (const TxXMLSyntaxException &E) {
        return E.getMessage();
    }
    return QStringLiteral("(nothing raised)");
}

// Joins the values by index, so expectations such as "a,d" also fix the order of the set.
QString Values(const Ref<IyFastStringDictionary> &D) {
    QStringList values;
    for (int32_t i = 0; i < D->getCount(); ++i)
        values << D->getValues(i);
    return values.join(u',');
}

} // namespace

TEST(XMLSyntaxTest, ValidityOfWhatLoads) {
    // An empty URL still gives a usable object: it is invalid and not up to date, and its name
    // sets are empty rather than null.
    Ref<TxXMLSyntax> none = New<TxXMLSyntax>(QString());
    EXPECT_FALSE(none->getIsValid());
    EXPECT_FALSE(none->getIsUpToDate());
    EXPECT_TRUE(none->getSynFileLocalURL().isEmpty());
    for (const auto &set : {none->getAllowedRootElements(), none->getPreferredRootElements(),
                            none->getGlobalElementsInTargetNamespace(), none->getGlobalAttributesInTargetNamespace()})
        EXPECT_EQ(set->getCount(), 0);
    Ref<TxXMLSyntax> failure = SyntaxOf(DataFile("failure.syn"));
    // An invalid grammar can still report its version. Truncated and missing files likewise
    // surface through getIsValid, not as an exception from the constructor.
    EXPECT_FALSE(failure->getIsValid());
    EXPECT_EQ(failure->getVersion(), u"22.7");
    EXPECT_FALSE(SyntaxOf(DataFile("truncated.syn"))->getIsValid());
    EXPECT_FALSE(New<TxXMLSyntax>(QStringLiteral("file:///nowhere/missing.syn"))->getIsValid());
    Ref<TxXMLSyntax> valid = SyntaxOf(DataFile("lookup.syn"));
    EXPECT_TRUE(valid->getIsValid());
    EXPECT_EQ(valid->getNamespace(), Q);
    EXPECT_EQ(valid->getNamespaceWithBrackets(), u'{' + Q + u'}');
    EXPECT_EQ(valid->getSchemaURL(), u"file:///s/q.xsd");
    EXPECT_TRUE(valid->getSystemID().isEmpty());
    EXPECT_TRUE(valid->getGlobalTypes() == valid->getGlobalTypes());
    // A section missing from an otherwise complete file makes it invalid.
    QByteArray noXSLT = DataFile("lookup.syn");
    noXSLT.replace("<xslt/>", "");
    EXPECT_FALSE(SyntaxOf(noXSLT)->getIsValid());
}

TEST(XMLSyntaxTest, RootAndGlobalNameSets) {
    Ref<TxXMLSyntax> x = SyntaxOf(DataFile("rootnames.syn"));
    EXPECT_EQ(Values(x->getAllowedRootElements()), u"a,d");
    EXPECT_EQ(Values(x->getGlobalElementsInTargetNamespace()), u"a,d");
    // Both sets print as "a,d", so this inequality shows that the comparison is between objects,
    // not contents. The next check therefore proves that repeated calls return the same set.
    EXPECT_FALSE(x->getAllowedRootElements() == x->getGlobalElementsInTargetNamespace());
    EXPECT_TRUE(x->getAllowedRootElements() == x->getAllowedRootElements());
    EXPECT_EQ(Values(x->getPreferredRootElements()), u"a");
    EXPECT_EQ(Values(x->getGlobalAttributesInTargetNamespace()), u"g");
    QByteArray noNamespace = DataFile("rootnames.syn");
    // Emptying the target namespace selects other names from the same declarations: the roots
    // change from "a,d" to "b" and the attributes from "g" to "h".
    noNamespace.replace("namespace=\"urn:x\"", "namespace=\"\"");
    Ref<TxXMLSyntax> none = SyntaxOf(noNamespace);
    EXPECT_EQ(Values(none->getAllowedRootElements()), u"b");
    EXPECT_EQ(Values(none->getGlobalAttributesInTargetNamespace()), u"h");
    // The namespace of the quoted-namespace grammar is matched as it stands.
    Ref<TxXMLSyntax> q = SyntaxOf(DataFile("lookup.syn"));
    EXPECT_EQ(Values(q->getAllowedRootElements()), u"item,root");
    EXPECT_EQ(Values(q->getPreferredRootElements()), u"root");
}

TEST(XMLSyntaxTest, FindElementsInContext) {
    Ref<TxXMLSyntax> s = SyntaxOf(DataFile("lookup.syn"));
    Ref<IyXMLPrefixMappings> m = Mappings();
    // A null context searches the global elements. The declaration found here leads to its type R,
    // which is the context for the lookups below.
    Ref<IyDOMNode> root = s->FindElements(m, nullptr, Node(QStringLiteral("q:root")), nullptr, false)[0];
    EXPECT_EQ(Attr(root, "annotation"), u"Root.");
    Ref<IyDOMNode> r = s->FindElementType(root);
    EXPECT_EQ(Attr(r, "name"), u"R");
    struct Case {
        const char *Prev; // null: no previous sibling
        // When false, the position among siblings is ignored; when true, only declarations allowed
        // right after Prev count.
        bool UsePrev;
        const char *Expected;
    };
    // Type R allows q:item at three places. Ignoring position yields all three; after q:head only
    // the I1 declaration fits, after q:sep only I2, and after q:item only the reference, which
    // comes back as the global declaration it points to.
    const Case cases[] = {
        {nullptr, false, "I1,I2,global"},
        {"q:head", true, "I1"},
        {"q:sep", true, "I2"},
        {"q:item", true, "global"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Prev ? c.Prev : "none");
        Ref<IxXMLNode> prev = c.Prev ? Node(QString::fromUtf8(c.Prev)) : nullptr;
        EXPECT_EQ(Types(s->FindElements(m, r, Node(QStringLiteral("q:item")), prev, c.UsePrev)),
                  QString::fromUtf8(c.Expected));
    }
    EXPECT_EQ(Types(s->FindElements(m, r, Node(QStringLiteral("q:head")), nullptr, false)), u"H");
    const QString notFound = QStringLiteral("Cannot find element \"{") + Q + QStringLiteral("}%1\".");
    // Not allowed first; a reference to a missing global; no such name.
    EXPECT_EQ(MessageOf([&] { s->FindElements(m, r, Node(QStringLiteral("q:item")), nullptr, true); }),
              notFound.arg(u"item"));
    EXPECT_EQ(MessageOf([&] { s->FindElements(m, r, Node(QStringLiteral("q:ghost")), nullptr, false); }),
              notFound.arg(u"ghost"));
    // q:head is declared inside R, not globally, so it is not found without a context.
    EXPECT_EQ(MessageOf([&] { s->FindElements(m, nullptr, Node(QStringLiteral("q:head")), nullptr, false); }),
              notFound.arg(u"head"));
    // The last global type is a simple type, which has no child elements. Using it as context
    // gives the ordinary "Cannot find" message.
    EXPECT_EQ(MessageOf([&] {
                  s->FindElements(m, s->getGlobalTypes()->getLastChild(), Node(QStringLiteral("q:head")), nullptr,
                                  false);
              }),
              notFound.arg(u"head"));
}

TEST(XMLSyntaxTest, LookupsWithoutContextAndTypes) {
    Ref<TxXMLSyntax> s = SyntaxOf(DataFile("lookup.syn"));
    // q:item is declared both globally and inside R, and the global declaration wins. q:head has
    // no global declaration, so the search falls back to the local one of type H.
    Ref<IyDOMNode> item = s->FindElementWithoutContext(Mappings(), Node(QStringLiteral("q:item")));
    EXPECT_EQ(Attr(item, "annotation"), u"Global item.");
    Ref<IyDOMNode> head = s->FindElementWithoutContext(Mappings(), Node(QStringLiteral("q:head")));
    EXPECT_EQ(Attr(head, "type"), u"H");
    EXPECT_EQ(MessageOf([&] { s->FindElementWithoutContext(Mappings(), Node(QStringLiteral("q:none"))); }),
              QStringLiteral("Cannot find element \"{") + Q + QStringLiteral("}none\"."));
    // The xslt section of this grammar is empty, which gives a null result rather than an
    // exception.
    EXPECT_FALSE(s->FindXSLTTemplateElement());
    Ref<TxXMLSyntax> x = SyntaxOf(DataFile("rootnames.syn"));
    Ref<IyDOMNode> elements = x->getGlobalElements();
    EXPECT_EQ(x->FindElementType(elements->getFirstChild())->getNodeName(), u"complexType");
    EXPECT_EQ(MessageOf([&] { x->FindElementType(elements->getLastChild()); }),
              u"Element \"{urn:x}d\" is of type \"{urn:x}missing\", which cannot be found in namespace {urn:x}.");
    // The second global element has no type to name, so the message quotes the markup of the
    // declaration instead.
    EXPECT_EQ(MessageOf([&] { x->FindElementType(elements->getChildNodes()->getItem(1)); }),
              u"Element \"<element name=\"b\"/>\" has no type in namespace {urn:x}.");
}

TEST(XMLSyntaxTest, Annotations) {
    Ref<TxXMLSyntax> s = SyntaxOf(DataFile("lookup.syn"));
    // The path is purely positional. Adding or reordering nodes ahead of these in lookup.syn would
    // make it reach different ones.
    Ref<IyDOMNode> sequence =
        s->getGlobalTypes()->getFirstChild()->getChildNodes()->getItem(1)->getFirstChild()->getFirstChild();
    Ref<IyDOMNode> itemRef = sequence->getChildNodes()->getItem(2);
    Ref<IyDOMNode> ghostRef = sequence->getChildNodes()->getItem(3);
    // A reference without its own text takes the annotation of its global target. A reference to a
    // missing global gives an empty string here, whereas FindElements raises.
    EXPECT_EQ(s->GetElementAnnotation(itemRef), u"Global item.");
    EXPECT_EQ(s->GetElementAnnotation(ghostRef), u"");
    EXPECT_EQ(s->GetElementAnnotation(sequence->getFirstChild()), u"");
    EXPECT_EQ(s->GetSimpleTypeAnnotation(s->getGlobalTypes()->getLastChild()), u"A simple type.");
    EXPECT_EQ(s->GetAttributeAnnotation(sequence, nullptr), u"");
}

TEST(XMLSyntaxTest, UpToDateWithItsSources) {
    QTemporaryDir dir;
    namespace fs = std::filesystem;
    const QString synPath = dir.filePath(QStringLiteral("g.syn"));
    const QString schemaPath = dir.filePath(QStringLiteral("s.xsd"));
    auto url = [](const QString &Path) { return QStringLiteral("file://") + Path; };
    auto write = [](const QString &Path, const QByteArray &Bytes) {
        // The file closes when the lambda ends, so the bytes are on disk before a grammar is
        // loaded from them.
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    };
    // Each call overwrites the same g.syn and loads it afresh. URLs go into the attribute
    // unescaped, so they must not contain quotes or ampersands.
    auto grammar = [&](const QStringList &URLs) {
        QByteArray text = DataFile("lookup.syn");
        QByteArray schemas = "<schemas>";
        for (const QString &u : URLs)
            schemas += "<schema url=\"" + u.toUtf8() + "\"/>";
        text.replace("<schemas/>", schemas + "</schemas>");
        write(synPath, text);
        return New<TxXMLSyntax>(url(synPath));
    };
    write(schemaPath, "<schema/>");
    const auto now = fs::file_time_type::clock::now();
    // Two hours is far beyond any file time granularity, so the grammar written next is clearly
    // newer than its schema.
    fs::last_write_time(schemaPath.toStdString(), now - std::chrono::hours(2));
    // Only the local schema has a file time to compare; the urn and the unreachable http address
    // do not make the grammar stale.
    EXPECT_TRUE(
        grammar({url(schemaPath), QStringLiteral("urn:x:y"), QStringLiteral("http://unreachable.invalid/s.xsd")})
            ->getIsUpToDate());
    EXPECT_TRUE(grammar({})->getIsUpToDate());
    Ref<TxXMLSyntax> loaded = grammar({url(schemaPath)});
    EXPECT_EQ(loaded->getSynFileLocalURL(), url(synPath));
    // The schema is made newer after loading and before the first query, so the answer must come
    // from file times read when asked, not when loaded.
    fs::last_write_time(schemaPath.toStdString(), now + std::chrono::hours(2));
    EXPECT_FALSE(loaded->getIsUpToDate());
    QFile::remove(schemaPath);
    // A listed local source that no longer exists counts as out of date.
    EXPECT_FALSE(grammar({url(schemaPath)})->getIsUpToDate());
    write(synPath, DataFile("failure.syn"));
    EXPECT_FALSE(New<TxXMLSyntax>(url(synPath))->getIsUpToDate());
}
