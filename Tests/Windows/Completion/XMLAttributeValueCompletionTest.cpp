// Attribute values: which attributes the run-time registry completes and by
// which completor, what each completor offers from the document and its
// folder, the grammar's values otherwise, and the hand-over to the XPath
// completion inside XPath-valued attributes.
#include "Windows/Completion/XMLCodeCompletionAttributeValue_y.h"
#include "Windows/Completion/XMLFocus_y.h"
#include "Windows/Completion/XMLRuntimeCodeCompletor_y.h"
#include "Windows/Completion/XMLRuntimeCodeCompletors_y.h"
#include "Windows/Completion/XPathCodeCompletors_y.h"

#include "../Editor/EditorFixture.h"
#include "Coloring/XMLColoring_y.h"
#include "Support/JavaStartup.h"
#include "Support/TestPaths.h"
#include "Windows/Editor/EditorCMDInterpreterCC_xT.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "XML/XMLDOM_xT.h"
#include "XML/XMLParser_xT.h"
#include "XML/XMLUAEditor_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

namespace AttributeValueCompletion {

using namespace Qt::StringLiterals;

using C = TxEditorCommand;
using R = TyXMLRuntimeCodeCompletorType;

// The three declarations are spliced as raw text into a start tag, and each fixes its own prefix.
// A test that needs the same namespace under another prefix, or as the default one, writes the
// declaration out itself.
const char *const XSLT = "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"";
const char *const XSD = "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"";
const char *const SCH = "xmlns:sch=\"http://purl.oclc.org/dsdl/schematron\"";

// fromLocalFile only converts the path and does not look at the disk, so a test may name a
// document that is not there. The name still matters: its extension tells the kind of file, and
// its folder is where relative references such as tasks.xsd start from.
QString ValuesURL(const QString &Name) {
    return QUrl::fromLocalFile(TestDataPath("/Windows/Completion/values/") + Name).toString();
}

// An editor holding Text (caret at its "|") under URL, its kind detected
// from the text; Saved false: a document never saved.
struct TyValueEditor : TyEditorFixture {
    // The comma expression runs both installations before the base class is constructed, so the
    // completion is in place when the editor comes into being. remove works on a copy because Text
    // must keep its bar for the caret further down. Exactly one bar is expected: remove drops
    // every one, while indexOf finds the first.
    TyValueEditor(const QString &URL, QString Text, bool Saved = true)
        : TyEditorFixture((InstallXMLCodeCompletion(), InstallXMLRuntimeCodeCompletors(), QString(Text).remove(u'|'))) {
        StartJavaForTests();
        using O = TxXMLCompletionOption;
        // Both options are needed. The first turns on value completion, the second lets
        // XPath-valued attributes reach the XPath completors that some tests put in.
        Editor->setXMLCompletionOptions({O::coXMLCompletionEnabled, O::coXPathCompletion});
        Editor->getMarkupDocument()->setFiletype(New<CyFiletype>(
            New<CyURL>(URL), Saved, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
            TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3, nullptr));
        Editor->UpdateFiletype(true, true);
        RenewLayout();
        // Turns the index of the bar into a line and column that both count from 1. For "ab\ncd|"
        // the bar is at 5, one line break precedes it and the last one is at 2, so the line is 2
        // and the column 5 - 3 + 1 = 3. On the first line lastIndexOf gives -1, the subtraction
        // becomes zero and the column is the index plus one.
        const qsizetype bar = Text.indexOf(u'|');
        const QString before = Text.left(bar);
        const int32_t line = int32_t(before.count(u'\n')) + 1;
        const int32_t column = int32_t(bar - (before.lastIndexOf(u'\n') + 1)) + 1;
        Select(column, line, column, line);
    }
    // The popup and the registries are reached through free or static functions and outlive this
    // editor, so whatever a test left there has to go. The body runs before the base class is
    // destroyed, which means the editor still exists while the popup closes. The XPath completors
    // are reset even for tests that set none, and the two installations are undone in reverse
    // order.
    ~TyValueEditor() {
        GetPopup()->Hide();
        TxXMLCodeCompletionAttributeValue::SetXPathCodeCompletors(nullptr);
        UninstallXMLRuntimeCodeCompletors();
        UninstallXMLCodeCompletion();
    }
    // The element and attribute at the caret, as completion finds them.
    bool NodesAtCaret(Ref<IxXMLNode> &Element, Ref<IxXMLNode> &Attribute) {
        // The alias makes the parse below store its tree in the member instead of a local that
        // would be gone on return. Each call parses afresh and replaces the tree, so nodes from an
        // earlier call should not be relied on after a new one.
        Ref<IxXMLNode> &root = Root;
        const Ref<CyXMLUAEditorFront> front = New<CyXMLUAEditorFront>(New<TxXMLParser>(), Editor->getTextItems(),
                                                                      Editor->getLinepos1(), Editor->getLine1());
        front->GetAxisAncestorsWithCurrent(false, THeadInfo::hiDetailed, TTailInfo::tiNone, root, Element);
        // Element is tested first because Analyse is called on it. A caret in a tag or in an
        // attribute's name gives another part than xmlOpenAttributeValue, and the result is then
        // false even though Element may have been set.
        return Element &&
               Element->Analyse(Editor->getLinepos1(), Editor->getLine1(), Attribute) ==
                   TxXMLPart::xmlOpenAttributeValue &&
               Attribute;
    }
    // Null stands for two cases: the caret is in no attribute value, or the registry has no
    // completor for the attribute. A test that must tell them apart calls NodesAtCaret itself
    // first.
    Ref<IyXMLRuntimeCodeCompletor> Found() {
        Ref<IxXMLNode> element, attribute;
        if (!NodesAtCaret(element, attribute))
            return nullptr;
        return XMLRuntimeCodeCompletors()->Find(Editor.get(), element, attribute);
    }
    // When the editor's interpreter is not the completing one, a do-nothing completion is returned
    // in place of null, so the tests can chain calls such as Show or Exec without a check.
    Ref<IxXMLCodeCompletion> Completion() {
        const Ref<TxEditorCMDInterpreterCC> cc = Editor->getEditorCMDInterpreterCC().as<TxEditorCMDInterpreterCC>();
        return cc ? cc->getXMLCodeCompletion() : Ref<IxXMLCodeCompletion>(New<TxXMLCodeCompletionNIL>());
    }
    // The error text is dropped. Callers learn only whether the list was shown, and Offered turns
    // a false into an empty list.
    bool Show() {
        QString error;
        return Completion()->Show(TxCC::ccAttributeValue, Editor->getXMLCompletionOptions(), false, error);
    }
    // The rows a value completion offers, in the list's order.
    QStringList Offered() {
        QStringList rows;
        // Rows that an earlier editor left in the shared popup are not reported when nothing is
        // shown. After a success the list stays filled and open, which lets a test go on to read
        // other columns, pick a row or run Exec.
        if (!Show())
            return rows;
        const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
        for (int32_t i = 0; i < items->getCount(); ++i)
            rows << items->getItems(i)->getCaptionW(0);
        return rows;
    }
    QString Text() { return Editor->getFullText(); }
    // Holds the tree the nodes at the caret hang in (they know their parent
    // only while it lives).
    Ref<IxXMLNode> Root;
};

QString Q(const char *Text) { return QString::fromUtf8(Text); }

// Reads what the popup holds right now without asking for a completion. It serves the test that
// calls the XPath registry directly, where Offered would call Show and fill the list by another
// route.
QStringList XPathRowsOfList() {
    QStringList rows;
    const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
    for (int32_t i = 0; i < items->getCount(); ++i)
        rows << items->getItems(i)->getCaptionW(0);
    return rows;
}

// Each case is a whole document with the caret in one attribute value, and only the lookup is
// tested, not the rows. The cases pin the order of the keys: parent, element and attribute
// together come first, then element and attribute alone. The two sch:extends cases differ in the
// attribute only and get different completors.
TEST(XMLRuntimeCodeCompletorsTest, AttributesFindTheirCompletorByNamespaceNotByPrefix) {
    const QString xslt = Q(XSLT), xsd = Q(XSD), sch = Q(SCH);
    struct {
        QString Text;
        std::optional<R> Kind; // none: no completor
    } cases[] = {
        // An XPath-valued attribute is no run-time one.
        {u"<xsl:stylesheet "_qs + xslt + u"><xsl:template><xsl:sort select=\"|\"/></xsl:template></xsl:stylesheet>"_qs,
         std::nullopt},
        // No parent key for a merge source outside a merge: the element key.
        {u"<xsl:stylesheet "_qs + xslt + u"><xsl:merge-source use-accumulators=\"|\"/></xsl:stylesheet>"_qs,
         R::rccXSLTAccumulatorName},
        // XSLT under another prefix.
        {u"<x:stylesheet xmlns:x=\"http://www.w3.org/1999/XSL/Transform\"><x:template><x:call-template "_qs
         u"name=\"|\"/></x:template></x:stylesheet>"_qs,
         R::rccXSLTTemplateName},
        // A prefix declared on an inner element is not the document's.
        {u"<root><xsl:call-template "_qs + xslt + u" name=\"|\"/></root>"_qs, std::nullopt},
        // The declaration and the association instructions, whatever the
        // root's namespace.
        {u"<?xml version=\"1.0\" encoding=\"u|\"?><r xmlns=\"urn:r\"/>"_qs, R::rccEncoding},
        {u"<?xml version=\"1|\"?><r/>"_qs, std::nullopt},
        {u"<?xml-model href=\"|\"?><r xmlns=\"urn:r\"/>"_qs, R::rccFile},
        {u"<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"|\"/>"_qs,
         R::rccFile},
        // The parent key before the element key.
        {u"<sch:schema "_qs + sch +
             u"><sch:pattern><sch:rule><sch:extends href=\"|\"/></sch:rule></sch:pattern>"_qs
             u"</sch:schema>"_qs,
         R::rccFile},
        {u"<sch:schema "_qs + sch +
             u"><sch:pattern><sch:rule><sch:extends rule=\"|\"/></sch:rule></sch:pattern>"_qs
             u"</sch:schema>"_qs,
         R::rccXMLXPathToXPath},
        {u"<xs:schema "_qs + xsd + u"><xs:import namespace=\"|\"/></xs:schema>"_qs, R::rccXMLNamespaceURI},
        {u"<xs:schema "_qs + xsd +
             u"><xs:complexType><xs:attribute name=\"a\" type=\"|\"/></xs:complexType>"_qs
             u"</xs:schema>"_qs,
         R::rccXMLXPathToXPath},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        // The footprint is read as the file's kind asks.
        const QString kind = c.Text.contains(u"xmlns:xsl"_qs) || c.Text.contains(u"xmlns:x="_qs) ? u"xsl"_qs
                             : c.Text.contains(u"xmlns:sch"_qs)                                  ? u"sch"_qs
                             : c.Text.contains(u"xmlns:xs="_qs)                                  ? u"xsd"_qs
                                                                                                 : u"xml"_qs;
        // The extension is guessed from the declarations in the text. The equals sign in
        // "xmlns:xs=" matters: without it a document declaring xmlns:xsi would be opened as a
        // schema.
        TyValueEditor e(ValuesURL(u"keys."_qs + kind), c.Text);
        const Ref<IyXMLRuntimeCodeCompletor> found = e.Found();
        // A mismatch ends the whole test, later cases included. That also guards the comparison
        // below: a completor that was found implies a Kind that can be dereferenced.
        ASSERT_EQ(bool(found), c.Kind.has_value());
        if (found) {
            EXPECT_EQ(found->getRCCType(), *c.Kind);
        }
    }
}

// Asks a registry of its own by key, with no editor or document. A key is built from expanded
// names, as in /Q{...}complexContent/Q{...}extension/@base, which is why prefixes play no part.
// The parent decides here: the same extension/@base leads to complex types under complexContent
// and to simple types under simpleContent.
TEST(XMLRuntimeCodeCompletorsTest, ExtensionsFindTheTypesOfTheirContentKind) {
    StartJavaForTests();
    const Ref<CyXMLRuntimeCodeCompletors> registry = New<CyXMLRuntimeCodeCompletors>();
    const QString ns = u"Q{http://www.w3.org/2001/XMLSchema}"_qs;
    const struct {
        QString Parent, XPath;
    } cases[] = {{u"complexContent"_qs, u"/"_qs + ns + u"*/"_qs + ns + u"complexType[@name]"_qs},
                 {u"simpleContent"_qs, u"/"_qs + ns + u"*/"_qs + ns + u"simpleType[@name]"_qs}};
    for (const auto &c : cases) {
        // The cast yields null when the key leads to a completor of another class, so the
        // assertion below covers both a missing key and a wrong kind of completor.
        const auto completor = registry->getCompletor(u'/' + ns + c.Parent + u'/' + ns + u"extension/@base"_qs)
                                   .as<CyXMLRuntimeCodeCompletorXMLXPathToXPath>();
        ASSERT_TRUE(completor) << c.Parent.toStdString();
        // The expected path takes any root element in the schema namespace and the types directly
        // below it. Its [@name] predicate leaves out anonymous types, which no base attribute
        // could refer to.
        EXPECT_EQ(completor->getXPath(), c.XPath);
        // The identifier is the attribute whose value becomes the row, here the name of the type.
        EXPECT_EQ(completor->getXPathID(), u"name"_qs);
    }
}

// The return value of Complete and the number of rows are separate answers. True with no rows
// means the attribute is taken and the grammar must not add its own values; false passes the
// attribute on. Code that treated an empty list as "not completed" would break the first three
// cases.
TEST(XMLRuntimeCodeCompletorsTest, KeysWithoutASelectionCompleteWithNothingAndKeepTheGrammarOut) {
    const struct {
        QString Text;
        bool Completed;
    } cases[] = {
        {u"<xsl:stylesheet "_qs + Q(XSLT) + u"><xsl:template extension-element-prefixes=\"|\"/></xsl:stylesheet>"_qs,
         true},
        {u"<xsl:stylesheet "_qs + Q(XSLT) +
             u"><xsl:template><xsl:evaluate xpath=\"1\"><xsl:with-param name=\"|\"/>"_qs
             u"</xsl:evaluate></xsl:template></xsl:stylesheet>"_qs,
         true},
        {u"<r schemaLocation=\"|\"/>"_qs, true},
        // No key: the grammar's turn.
        {u"<r other=\"|\"/>"_qs, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TyValueEditor e(ValuesURL(c.Text.contains(u"xsl:"_qs) ? u"keys.xsl"_qs : u"keys.xml"_qs), c.Text);
        Ref<IxXMLNode> element, attribute;
        ASSERT_TRUE(e.NodesAtCaret(element, attribute));
        // The popup is shared, so it is emptied first; otherwise rows from an earlier completion
        // would spoil the count of zero below.
        GetPopup()->getPopupItems()->Clear();
        Ref<IyXSLTElementDictionary> declarations;
        // A value other than zero, so that the check at the end proves Complete resets the offset.
        // It has to do so even when it returns false.
        QPoint offset(5, 5);
        EXPECT_EQ(XMLRuntimeCodeCompletors()->Complete(e.Editor.get(), element, attribute, declarations, offset),
                  c.Completed);
        EXPECT_EQ(GetPopup()->getPopupItems()->getCount(), 0);
        EXPECT_EQ(offset, QPoint(0, 0));
    }
}

TEST(XMLRuntimeCodeCompletorsTest, OffsetsCountEachLineBreakOfTheValueAsWritten) {
    // The value begins at column 10 of line 3; the caret's offset into it.
    const struct {
        QString Value;
        int32_t Linepos, Line, Offset;
    } cases[] = {
        {u"ab cd"_qs, 12, 3, 2},      {u"ab\ncd"_qs, 2, 4, 4},      {u"ab\r\ncd"_qs, 2, 4, 5}, {u"ab\rcd"_qs, 2, 4, 4},
        {u"a\r\n\rb\nc"_qs, 1, 6, 6}, {u"a\r\n\rb\nc"_qs, 2, 5, 5}, {u"ab"_qs, 30, 3, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TxXMLCodeCompletionAttributeValue::OffsetInValue(c.Value, 10, 3, c.Linepos, c.Line), c.Offset)
            << c.Value.toStdString() << " " << c.Line << ":" << c.Linepos;
}

TEST(XMLRuntimeCodeCompletorsTest, NamespacesPrefixesAndEncodingsComeFromTheFootprint) {
    const QString head = u"<xs:schema "_qs + Q(XSD) +
                         u" xmlns:t=\"urn:target\" xmlns:o=\"urn:other\" targetNamespace=\"urn:target\">"_qs;
    // A schema never imports its own namespace; a wildcard may name it.
    TyValueEditor import(ValuesURL(u"ns.xsd"_qs), head + u"<xs:import namespace=\"urn:|\"/></xs:schema>"_qs);
    // Two rules meet in this single row. The typed "urn:" filters out the schema namespace itself,
    // and urn:target is left out because it is the target namespace.
    EXPECT_EQ(import.Offered(), QStringList({u"urn:other"_qs}));
    TyValueEditor any(ValuesURL(u"ns.xsd"_qs),
                      head + u"<xs:complexType><xs:sequence><xs:any namespace=\"|\"/></xs:sequence></xs:complexType>"_qs
                             u"</xs:schema>"_qs);
    // Only the presence of the target namespace is checked, since the list for a wildcard may hold
    // further rows.
    EXPECT_TRUE(any.Offered().contains(u"urn:target"_qs));
    TyValueEditor prefixes(ValuesURL(u"p.xsl"_qs),
                           u"<xsl:stylesheet "_qs + Q(XSLT) +
                               u" xmlns:a=\"urn:a\" exclude-result-prefixes=\"|\"><xsl:template "_qs
                               u"xmlns:inner=\"urn:i\"/></xsl:stylesheet>"_qs);
    // The prefix "inner" is declared on the template and not on the root, so it must be absent.
    // The expected order is alphabetical, not that of the declarations, which put xsl first.
    EXPECT_EQ(prefixes.Offered(), QStringList({u"a"_qs, u"xsl"_qs}));
    // Typed in another case than the table writes it.
    TyValueEditor encoding(ValuesURL(u"e.xml"_qs), u"<?xml version=\"1.0\" encoding=\"utf-1|\"?><r/>"_qs);
    EXPECT_TRUE(encoding.Offered().contains(u"UTF-16"_qs));
}

// Each file stands for one rule: doc.xml is the document itself, .hidden.xsd is hidden, and the
// folder sub.xsd looks like a file by name only. The two that remain are offered to xsl:include
// whatever their extension.
TEST(XMLRuntimeCodeCompletorsTest, FileNamesAreTheOtherVisibleFilesBesideASavedDocument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"doc.xml", "Other.xsd", ".hidden.xsd", "second.rng"}) {
        // Opening for writing creates an empty file, and the destructor closes it at the end of
        // each round. The completion has just names to go by, no content.
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"sub.xsd"_qs));
    const QString url = QUrl::fromLocalFile(dir.filePath(u"doc.xml"_qs)).toString();
    // The typed text goes in before the caret and acts as a filter: "oTH" keeps Other.xsd because
    // case is ignored. In the last case the folder is the same but the document counts as never
    // saved, so there is no folder to list.
    const QString text = u"<xsl:stylesheet "_qs + Q(XSLT) + u"><xsl:include href=\"%1|\"/></xsl:stylesheet>"_qs;
    const struct {
        QString Typed;
        bool Saved;
        QStringList Rows;
    } cases[] = {
        {QString(), true, {u"Other.xsd"_qs, u"second.rng"_qs}},
        {u"oTH"_qs, true, {u"Other.xsd"_qs}},
        {QString(), false, {}},
    };
    for (const auto &c : cases) {
        TyValueEditor e(url, text.arg(c.Typed), c.Saved);
        QStringList rows = e.Offered();
        // Sorted by the test, so the order in which the folder is read is not part of what is
        // checked.
        rows.sort();
        EXPECT_EQ(rows, c.Rows) << c.Typed.toStdString() << c.Saved;
    }
}

// The rows repeat the file name in front of the identifier, because a chosen row replaces the
// whole value and not just the part after the hash. The typed "p" matches Pone as well as ptwo, so
// case is ignored here too.
TEST(XMLRuntimeCodeCompletorsTest, AfterAHashTheIdentifiersOfTheFileNamedAreOffered) {
    const QString text = u"<sch:schema "_qs + Q(SCH) +
                         u" id=\"me\"><sch:pattern id=\"mine\"/>"_qs
                         u"<sch:include href=\"%1|\"/></sch:schema>"_qs;
    const struct {
        QString Typed;
        QStringList Rows;
    } cases[] = {
        {u"rules.sch#"_qs,
         {u"rules.sch#main"_qs, u"rules.sch#Pone"_qs, u"rules.sch#ptwo"_qs, u"rules.sch#Rabstract"_qs}},
        {u"rules.sch#p"_qs, {u"rules.sch#Pone"_qs, u"rules.sch#ptwo"_qs}},
        // The document itself.
        {u"#"_qs, {u"#me"_qs, u"#mine"_qs}},
        // Two "#" name nothing, and are no file name either.
        {u"rules.sch##"_qs, {}},
        {u"a#b#"_qs, {}},
        {u"missing.sch#"_qs, {}},
    };
    for (const auto &c : cases) {
        TyValueEditor e(ValuesURL(u"include.sch"_qs), text.arg(c.Typed));
        QStringList rows = e.Offered();
        // Sorting without regard to case puts Pone between main and ptwo; a plain sort would move
        // the capitals to the front and fail against the expected lists.
        rows.sort(Qt::CaseInsensitive);
        EXPECT_EQ(rows, c.Rows) << c.Typed.toStdString();
        // The attribute keeps what was typed.
        Ref<IxXMLNode> element, attribute;
        ASSERT_TRUE(e.NodesAtCaret(element, attribute));
        // Looking up the identifiers must leave the document alone, so the editor's text has to
        // equal the case's text without the bar, in the cases with no rows too.
        EXPECT_EQ(e.Text(), QString(text).arg(c.Typed).remove(u'|'));
    }
}

TEST(XMLRuntimeCodeCompletorsTest, TypingNeverFetchesTheFileOfAReferenceFromTheNetwork) {
    // A real listener on a port the system picks shows whether anything tries to connect. The
    // reference ends in a hash just left of the caret, which is the state in which the identifiers
    // of the named file would be wanted.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString remote = u"http://127.0.0.1:%1/rules.sch#"_qs.arg(server.serverPort());
    TyValueEditor e(ValuesURL(u"include.sch"_qs),
                    u"<sch:schema "_qs + Q(SCH) + u"><sch:include href=\""_qs + remote + u"|\"/></sch:schema>"_qs);
    EXPECT_TRUE(e.Offered().isEmpty());
    // The wait serves the socket itself and needs no event loop. An attempt made during Offered
    // would still be pending and be seen, and the 200 milliseconds leave room for one that starts
    // late.
    EXPECT_FALSE(server.waitForNewConnection(200));
}

TEST(XMLRuntimeCodeCompletorsTest, DatatypesComeWithThePrefixTheSchemaGivesThem) {
    const struct {
        QString Root;
        QString String; // the row of xs:string
    } cases[] = {
        {u"<xs:schema "_qs + Q(XSD) + u">"_qs, u"xs:string"_qs},
        {u"<schema xmlns=\"http://www.w3.org/2001/XMLSchema\">"_qs, u"string"_qs},
    };
    for (const auto &c : cases) {
        // Both documents are the same schema, once with the prefix xs and once with the schema
        // namespace as the default one. The prefix is put into every tag, so the body is written
        // just once.
        const bool prefixed = c.Root.startsWith(u"<xs:"_qs);
        const QString p = prefixed ? u"xs:"_qs : QString();
        const QString text = c.Root + u"<"_qs + p + u"simpleType name=\"code\"/><"_qs + p +
                             u"complexType name=\"item\"/><"_qs + p + u"element name=\"e\" type=\"|\"/></"_qs + p +
                             u"schema>"_qs;
        TyValueEditor e(ValuesURL(u"types.xsd"_qs), text);
        const QStringList rows = e.Offered();
        // The total is the built-in datatypes plus the two types declared here, code and item. The
        // broken schema further down, which loses its own types, is expected to give 50. Adding a
        // built-in type means changing both numbers.
        EXPECT_EQ(rows.size(), 52) << rows.join(u' ').toStdString();
        EXPECT_TRUE(rows.contains(c.String)) << rows.join(u' ').toStdString();
        EXPECT_TRUE(rows.contains(u"code"_qs));
        EXPECT_TRUE(rows.contains(u"item"_qs));
        // The row is looked up by its caption, so its position does not matter. Column 0 holds the
        // value to insert and column 2 the description.
        const Ref<IyPopupItem> item = GetPopup()->getPopupItems()->getItems(int32_t(rows.indexOf(c.String)));
        EXPECT_EQ(item->getCaptionW(2), u"Built-in XML Schema datatype."_qs);
    }
}

// A schema's components are named in its target namespace: a reference to
// one needs the prefix the schema binds to it (none when that namespace is
// the default one, or when there is no target namespace).
TEST(XMLRuntimeCodeCompletorsTest, ComponentsOfATargetNamespaceComeWithItsPrefix) {
    const struct {
        const char *Namespaces, *Type, *Ref;
    } cases[] = {
        {"targetNamespace=\"urn:t\" xmlns:t=\"urn:t\"", "t:ctype", "t:e"},
        {"targetNamespace=\"urn:t\" xmlns=\"urn:t\"", "ctype", "e"},
        {"", "ctype", "e"},
    };
    // The three cases are a target namespace bound to a prefix, one that is the default namespace,
    // and none at all. Only the first needs a prefix in a reference. Each is tried in a type
    // attribute, where the built-in types join in, and in an element's ref.
    for (const auto &c : cases) {
        const QString root = u"<xs:schema "_qs + Q(XSD) + u" "_qs + Q(c.Namespaces) + u">"_qs;
        const QString body = u"<xs:complexType name=\"ctype\"/><xs:element name=\"e\" type=\"xs:string\"/>"_qs;
        {
            TyValueEditor e(ValuesURL(u"types.xsd"_qs),
                            root + body + u"<xs:element name=\"f\" type=\"|\"/></xs:schema>"_qs);
            const QStringList rows = e.Offered();
            EXPECT_TRUE(rows.contains(Q(c.Type))) << c.Namespaces << ": " << rows.join(u' ').toStdString();
            // Holds the rule in both directions: the bare name must be there when it is the right
            // one and must be absent when t:ctype is expected. Checking just the right name would
            // let both forms through.
            EXPECT_EQ(rows.contains(u"ctype"_qs), Q(c.Type) == u"ctype"_qs) << c.Namespaces;
            // The built-in types keep the prefix of their own namespace.
            EXPECT_TRUE(rows.contains(u"xs:string"_qs)) << c.Namespaces;
        }
        // The first editor was destroyed at the end of the inner block, so its cleanup cannot undo
        // the installation made for this one.
        TyValueEditor e(ValuesURL(u"types.xsd"_qs),
                        root + body + u"<xs:complexType name=\"g\"><xs:sequence><xs:element ref=\"|\"/>"_qs +
                            u"</xs:sequence></xs:complexType></xs:schema>"_qs);
        // An exact list: a ref may name the global element e, but not the complex types beside it,
        // and the element being edited has no name to offer.
        EXPECT_EQ(e.Offered(), QStringList({Q(c.Ref)})) << c.Namespaces;
    }
}

// The name of the called template has to be found again inside a search, and a quote in it could
// end a string literal early. The third name holds both kinds: &quot; in the markup becomes a
// double quote in the value, so switching to the other delimiter is not enough.
TEST(XMLRuntimeCodeCompletorsTest, NamesHoldingQuotesFindTheirParametersAndPorts) {
    const QString call =
        u"<xsl:stylesheet "_qs + Q(XSLT) +
        u"><xsl:template name=\"%1\"><xsl:param name=\"p1\"/><xsl:param name=\"p2\"/></xsl:template>"_qs
        u"<xsl:template match=\"/\"><xsl:call-template name=\"%1\"><xsl:with-param name=\"|\"/>"_qs
        u"</xsl:call-template></xsl:template></xsl:stylesheet>"_qs;
    for (const QString &name : {u"plain"_qs, u"it's"_qs, u"a'b&quot;c"_qs}) {
        // arg replaces both occurrences of %1, so the declaration and the call always carry the
        // same name.
        TyValueEditor e(ValuesURL(u"call.xsl"_qs), call.arg(name));
        EXPECT_EQ(e.Offered(), QStringList({u"p1"_qs, u"p2"_qs})) << name.toStdString();
    }
    const QString pipe = u"<p:declare-step xmlns:p=\"http://www.w3.org/ns/xproc\" version=\"3.0\">"_qs
                         u"<p:xslt name=\"%1\"/><p:identity><p:with-input><p:pipe step=\"%1\" port=\"|\"/>"_qs
                         u"</p:with-input></p:identity></p:declare-step>"_qs;
    for (const QString &name : {u"x"_qs, u"x'y"_qs, u"x'y&quot;z"_qs}) {
        TyValueEditor e(ValuesURL(u"pipe.xpl"_qs), pipe.arg(name));
        const QStringList rows = e.Offered();
        // The port is that of the step called %1, found through the step attribute. The list may
        // hold other ports, so only this one is asserted.
        EXPECT_TRUE(rows.contains(u"result"_qs)) << name.toStdString() << ": " << rows.join(u' ').toStdString();
    }
}

// Both documents leave an element open and do not parse. The built-in datatypes are a fixed list
// and still appear, while the schema's own type "code" and the parameters of template t, which
// depend on the document's tree, are missing.
TEST(XMLRuntimeCodeCompletorsTest, ABrokenDocumentOffersOnlyWhatNeedsNoParse) {
    TyValueEditor types(ValuesURL(u"broken.xsd"_qs), u"<xs:schema "_qs + Q(XSD) +
                                                         u"><xs:simpleType name=\"code\"><xs:element type=\"|\"/>"_qs
                                                         u"</xs:schema>"_qs);
    const QStringList rows = types.Offered();
    EXPECT_EQ(rows.size(), 50);
    EXPECT_FALSE(rows.contains(u"code"_qs));
    TyValueEditor call(ValuesURL(u"broken.xsl"_qs),
                       u"<xsl:stylesheet "_qs + Q(XSLT) +
                           u"><xsl:template name=\"t\"><xsl:param name=\"p\"/><xsl:call-"_qs
                           u"template name=\"t\"><xsl:with-param name=\"|\"/>"_qs
                           u"</xsl:stylesheet>"_qs);
    EXPECT_TRUE(call.Offered().isEmpty());
}

TEST(XMLRuntimeCodeCompletorsTest, StylesheetNamesComeFromTheStylesheetAnalysis) {
    QFile f(TestDataPath("/Windows/Completion/values/names.xsl"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    // The six characters up to and including the opening quote are skipped, which puts the bar
    // between the two quotes. The first empty name attribute in the fixture is the one that is
    // edited.
    text.insert(text.indexOf(u"name=\"\""_qs) + 6, u'|');
    TyValueEditor e(ValuesURL(u"names.xsl"_qs), text);
    EXPECT_EQ(e.Offered(), QStringList({u"alpha"_qs, u"beta"_qs}));
    // The hyperlinks find the declaration among the same records.
    Ref<IxXMLNode> element, attribute;
    ASSERT_TRUE(e.NodesAtCaret(element, attribute));
    // Changes the node only; the editor's text still has an empty value. Complete reads the value
    // from the node it is given.
    attribute->setValue(u"beta"_qs);
    Ref<IyXSLTElementDictionary> records;
    QPoint offset(3, 4);
    ASSERT_TRUE(XMLRuntimeCodeCompletors()->Complete(e.Editor.get(), element, attribute, records, offset));
    EXPECT_EQ(offset, QPoint(0, 0));
    ASSERT_TRUE(records);
    // Both records come back although the value is already "beta". A caller that looks for a
    // declaration searches them itself instead of relying on a filtered list.
    ASSERT_EQ(records->getCount(), 2);
    EXPECT_EQ(records->getItems(1)->getLine(), 3);
}

// ---------------------------------------------------------------------------
// The kind

const QString TasksHead = u"<tasks xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "_qs
                          u"xsi:noNamespaceSchemaLocation=\"tasks.xsd\">\n"_qs;

// The text left of the caret filters the values, after trimming and without regard to case, so "
// NO" leaves normal. The default is marked on its own row when the enumeration has it and is added
// as a row when it has not.
TEST(XMLAttributeValueCompletionTest, GrammarValuesAreFilteredAndTheDefaultIsListedOnce) {
    const struct {
        const char *Task;
        QStringList Rows;
        QString Default;
    } cases[] = {
        {"<task priority=\"|\"/>", {u"high"_qs, u"low"_qs, u"normal"_qs}, u"normal"_qs},
        // Surrounding white space and the case do not count.
        {"<task priority=\" NO|\"/>", {u"normal"_qs}, u"normal"_qs},
        {"<task priority=\"h|igh\"/>", {u"high"_qs}, QString()},
        // A default outside any enumeration is a row of its own.
        {"<task note=\"|\"/>", {u"none"_qs}, u"none"_qs},
        // Undeclared: nothing, and no error.
        {"<task other=\"|\"/>", {}, QString()},
    };
    for (const auto &c : cases) {
        TyValueEditor e(ValuesURL(u"tasks.xml"_qs), TasksHead + Q(c.Task) + u"\n</tasks>"_qs);
        // Stops the test when the grammar cannot be opened. Without this the undeclared attribute
        // would pass for the wrong reason, since an empty list is just what it expects.
        ASSERT_TRUE(TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildIfNeeded_False(e.Editor->getFiletypeRecord()));
        QString error;
        const QStringList rows = e.Offered();
        EXPECT_EQ(rows, c.Rows) << c.Task;
        const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
        // Every row is checked in both directions: the default must be marked and no other row may
        // be. Where Default is empty, no row at all may carry the mark.
        for (int32_t i = 0; i < items->getCount(); ++i)
            EXPECT_EQ(items->getItems(i)->getUse() == TyPopupUse::usageDefault,
                      items->getItems(i)->getCaptionW(0) == c.Default)
                << c.Task;
    }
}

TEST(XMLAttributeValueCompletionTest, AChosenValueReplacesTheValueAndStepsOverTheQuote) {
    TyValueEditor e(ValuesURL(u"tasks.xml"_qs), TasksHead + u"<task priority=\"lo|w-ish\"/>\n</tasks>"_qs);
    ASSERT_TRUE(TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildIfNeeded_False(e.Editor->getFiletypeRecord()));
    // Only "lo" counts as typed. The rest of the value, "w-ish", does not stop low from matching,
    // yet it is replaced with the whole value afterwards.
    ASSERT_EQ(e.Offered(), QStringList({u"low"_qs}));
    e.Completion()->Exec(u' ');
    EXPECT_EQ(e.Text(), TasksHead + u"<task priority=\"low\" />\n</tasks>"_qs);
    // The tag up to the closing quote is 20 characters long, so the place after the quote is
    // column 21. The space handed to Exec is written there and moves the caret on to 22; it does
    // not end up inside the value.
    EXPECT_EQ(e.Editor->getLinepos1(), 22);
}

// A completor that only tells the rule of its attribute's expression.
class CyRuleOnlyXPathCompletor : public CyObject, public virtual IyXPathCodeCompletor {
public:
    explicit CyRuleOnlyXPathCompletor(TyXPath31ParserRule Rule) : _Rule(Rule) {}
    // Empty on purpose: the rows come from the registry class below, and this object is asked just
    // for its rule. That rule decides whether the whole value is an expression or only the parts
    // in braces.
    void Complete(TxEditor *, int32_t, int32_t, const QString &, int32_t, bool, QString &, QString &, QString &,
                  QString &) override {}
    QString getReasonDoc() override { return QString(); }
    QString getReasonID() override { return QString(); }
    Ref<IyXMLFocus> getXMLFocus(TxEditor *, int32_t, int32_t) override { return nullptr; }
    TyXPath31ParserRule getXPath31ParserRule() override { return _Rule; }
    TyXPathCodeCompletionOptions getXPathCodeCompletionOptions() override { return {}; }

private:
    TyXPath31ParserRule _Rule;
};

// An XPath completion that records what it is handed and offers fixed rows
// for the token at the caret ("fn:" and a template with its placeholder).
class CyRecordingXPathCompletors : public CyObject, public virtual IyXPathCodeCompletors {
public:
    explicit CyRecordingXPathCompletors(TyXPath31ParserRule Rule) : _Rule(Rule) {}
    // The element's name is ignored, so select and name count as XPath-valued on any XSLT element.
    // Null means no completor, and the value is then not treated as XPath.
    Ref<IyXPathCodeCompletor> FindByNamespace(const QString &Namespace, const QString &,
                                              const QString &XMLAttribute) override {
        if (Namespace != u"http://www.w3.org/1999/XSL/Transform"_qs ||
            (XMLAttribute != u"select"_qs && XMLAttribute != u"name"_qs))
            return nullptr;
        return New<CyRuleOnlyXPathCompletor>(_Rule);
    }
    void Complete(TxEditor *Editor, const Ref<IxXMLNode> &, const Ref<IxXMLNode> &, const QString &XPath31,
                  const QString &XPath31FirstPart, int32_t XPath31Offset, bool &IsXPathCompletion,
                  QPoint &PopupLayoutOffset, int32_t &TokenLine, int32_t &TokenLinepos, int32_t &TokenLine2,
                  int32_t &TokenLinepos2) override {
        // One entry per call, made of the tag's text before the value, the value in brackets and
        // the caret's offset into it. Comparing the whole list therefore also shows that a value
        // is handed over exactly once.
        Calls << (XPath31FirstPart + u'[' + XPath31 + u']' + QString::number(XPath31Offset));
        // The token: the letters left of the caret.
        const QString before = XPath31.left(XPath31Offset);
        // Walks back over letters and colons. For "a + fo" it starts at 6 and stops at 4, in front
        // of "fo", so the token begins two columns left of the caret. Such a token contains no
        // line break, which is why both ends can use the caret's line.
        qsizetype at = before.size();
        while (at > 0 && (before.at(at - 1).isLetter() || before.at(at - 1) == u':'))
            --at;
        TokenLine = TokenLine2 = Editor->getLine1();
        TokenLinepos = Editor->getLinepos1() - int32_t(before.size() - at);
        TokenLinepos2 = Editor->getLinepos1();
        // The same three rows are added whatever the token is. The tests built on them check what
        // happens to a chosen row, not how rows are selected.
        for (const QString &row : {u"fn:count()"_qs, u"fn:concat()"_qs, u"for $# in"_qs})
            AddPopupItem(row, XMLColoring()->getText(), TyPopupUse::usageNormal);
        IsXPathCompletion = true;
        PopupLayoutOffset = QPoint(7, 0);
    }
    QStringList Calls;

private:
    TyXPath31ParserRule _Rule;
};

TEST(XMLAttributeValueCompletionTest, XPathValuesAreHandedOverOnlyInsideTheBracesOfATemplate) {
    const QString text = u"<xsl:stylesheet "_qs + Q(XSLT) + u">\n<xsl:template %1/>\n</xsl:stylesheet>"_qs;
    const struct {
        const char *Attribute;
        TyXPath31ParserRule Rule;
        QString Call; // empty: not handed over
    } cases[] = {
        {"select=\"a/c|\"", TyXPath31ParserRule::xprExpr, u"<xsl:template select=\"[a/c]3"_qs},
        {"name=\"x|{a}\"", TyXPath31ParserRule::xprAVT, QString()},
        {"name=\"x{a|}\"", TyXPath31ParserRule::xprAVT, u"<xsl:template name=\"[x{a}]3"_qs},
        {"name=\"{a}{b}|\"", TyXPath31ParserRule::xprAVT, QString()},
    };
    // With the rule xprExpr the whole value is an expression. With xprAVT the caret must be
    // between braces: in front of {a} or behind {b} nothing is handed over. Inside, the completor
    // still gets the full value, so for x{a|} it sees x{a} with offset 3 and not just "a" with 1.
    for (const auto &c : cases) {
        TyValueEditor e(ValuesURL(u"avt.xsl"_qs), text.arg(Q(c.Attribute)));
        const Ref<CyRecordingXPathCompletors> xpath = New<CyRecordingXPathCompletors>(c.Rule);
        TxXMLCodeCompletionAttributeValue::SetXPathCodeCompletors(xpath);
        // Called for its effect on the recorder; the rows themselves are not looked at.
        e.Offered();
        EXPECT_EQ(xpath->Calls, c.Call.isEmpty() ? QStringList() : QStringList({c.Call})) << c.Attribute;
        EXPECT_EQ(e.Completion()->getIsXPathCompletion(), !c.Call.isEmpty()) << c.Attribute;
    }
}

TEST(XMLAttributeValueCompletionTest, AnXPathRowReplacesTheTokenAndLeavesItsPlaceholderSelected) {
    TyValueEditor e(ValuesURL(u"x.xsl"_qs),
                    u"<xsl:stylesheet "_qs + Q(XSLT) + u">\n<xsl:template select=\"a + fo|\"/>\n</xsl:stylesheet>"_qs);
    TxXMLCodeCompletionAttributeValue::SetXPathCodeCompletors(
        New<CyRecordingXPathCompletors>(TyXPath31ParserRule::xprExpr));
    // Rows keep the XPath completion's own order.
    ASSERT_EQ(e.Offered(), QStringList({u"fn:count()"_qs, u"fn:concat()"_qs, u"for $# in"_qs}));
    GetPopup()->setItemIndex(2);
    // A null character means that no key follows the choice, in contrast to the space in the
    // grammar test. The token "fo" gives way to the row while "a + " stays. The placeholder is
    // left selected so that the next key typed overwrites it.
    e.Completion()->Exec(QChar());
    EXPECT_TRUE(e.Text().contains(u"select=\"a + for $# in\""_qs)) << e.Text().toStdString();
    EXPECT_EQ(e.Editor->getSelectedText(), u"#"_qs);
}

TEST(XMLAttributeValueCompletionTest, AColonKeepsThePrefixOfTheSelectedRow) {
    const QString text = u"<xsl:stylesheet "_qs + Q(XSLT) + u">\n<xsl:template select=\"%1|\"/>\n</xsl:stylesheet>"_qs;
    for (const QString &typed : {u"f"_qs, u"fn"_qs}) {
        TyValueEditor e(ValuesURL(u"x.xsl"_qs), text.arg(typed));
        TxXMLCodeCompletionAttributeValue::SetXPathCodeCompletors(
            New<CyRecordingXPathCompletors>(TyXPath31ParserRule::xprExpr));
        ASSERT_FALSE(e.Offered().isEmpty());
        // Both typed texts end up as "fn", the part of the selected row before its colon, and
        // neither the colon nor the function name is written. The test picks no row itself and so
        // rests on the one the list has selected.
        e.Completion()->SkipPrefix();
        EXPECT_TRUE(e.Text().contains(u"select=\"fn\""_qs)) << e.Text().toStdString();
    }
}

TEST(XMLAttributeValueCompletionTest, TheXPathRegistryCompletesAValueOfSeveralLinesAtTheCaretsToken) {
    TyValueEditor e(ValuesURL(u"x.xsl"_qs), u"<xsl:stylesheet "_qs + Q(XSLT) +
                                                u">\n<xsl:template match=\"/\">\n  <xsl:if test=\"count(a) and\n"_qs
                                                u"    bo|\"/>\n</xsl:template>\n</xsl:stylesheet>"_qs);
    const Ref<CyXPathCodeCompletors> registry = New<CyXPathCodeCompletors>();
    Ref<IxXMLNode> element, attribute;
    ASSERT_TRUE(e.NodesAtCaret(element, attribute));
    // Calls the registry directly with outputs preset to values that differ from the expected
    // ones. This way the second use can prove that they are reset. The shared list is emptied
    // first because Complete adds to it.
    const auto complete = [&](const Ref<IxXMLNode> &Attribute, const QString &Value, int32_t Offset) {
        GetPopup()->getPopupItems()->Clear();
        bool isXPath = true;
        QPoint offset(9, 9);
        std::array<int32_t, 4> token{};
        registry->Complete(e.Editor.get(), element, Attribute, Value, u"  <xsl:if test=\""_qs, Offset, isXPath, offset,
                           token[0], token[1], token[2], token[3]);
        return std::tuple(isXPath, offset, token);
    };
    // Taken from the parsed attribute, so it carries the line break as the editor stores it. Its
    // length is 12 + 2 + 6 = 20, and as the caret is at the end, that length is also the offset
    // passed on.
    const QString value = attribute->getValue();
    // The editor ends its lines with CR LF, and the value holds one.
    ASSERT_EQ(value, u"count(a) and\r\n    bo"_qs);
    // The token "bo" lies on the caret's line, the list one line below the
    // value's first line and as far right as the typed text reaches.
    const auto [isXPath, offset, token] = complete(attribute, value, int32_t(value.size()));
    EXPECT_TRUE(isXPath);
    EXPECT_EQ(token, (std::array<int32_t, 4>{4, 5, 4, 7}));
    EXPECT_EQ(offset, QPoint(e.Editor->TextExtentWidth(u"    bo"_qs), e.Editor->getCharHeight()));
    EXPECT_TRUE(XPathRowsOfList().contains(u"boolean(#)"_qs));
    // An attribute that holds no expression: no rows, and nothing to replace.
    const Ref<IxXMLNode> other = New<TxXMLNode>(u"name"_qs);
    // The element is the same xsl:if; only the attribute differs. The positions become -1 so that
    // a caller cannot mistake them for a token to replace.
    EXPECT_EQ(complete(other, u"bo"_qs, 2), std::tuple(false, QPoint(0, 0), std::array<int32_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(GetPopup()->getPopupItems()->getCount(), 0);

    // Through the value completion: the chosen row replaces the token on
    // its line and leaves its placeholder selected.
    const QStringList rows = e.Offered();
    ASSERT_TRUE(e.Completion()->getIsXPathCompletion());
    GetPopup()->setItemIndex(int32_t(rows.indexOf(u"boolean(#)"_qs)));
    e.Completion()->Exec(QChar());
    EXPECT_TRUE(e.Text().contains(u"and\n    boolean(#)\""_qs)) << e.Text().toStdString();
    EXPECT_EQ(e.Editor->getSelectedText(), u"#"_qs);
    // Here the column comes before the line, unlike in the token above. Four spaces and "boolean("
    // take 12 characters, so the placeholder is selected from column 13 to 14.
    EXPECT_EQ(e.Selection(), (std::array<int32_t, 4>{13, 4, 14, 4}));
}

TEST(XMLAttributeValueCompletionTest, XPathValuedAttributesAreFoundThroughTheDocumentsPrefixes) {
    const QString xslt = Q(XSLT);
    const struct {
        QString Text;
        std::optional<TyXPathCodeCompletionOptions> Options; // none: no completor
    } cases[] = {
        // No key of its own: the select of any XSLT element, names allowed.
        {u"<xsl:stylesheet "_qs + xslt + u"><xsl:template><xsl:sort select=\"|\"/></xsl:template></xsl:stylesheet>"_qs,
         TyXPathCodeCompletionOptions{TyXPathCodeCompletionOption::xcAddPath,
                                      TyXPathCodeCompletionOption::xcAddXSLTFunctions}},
        // Its own key, evaluated where the focus document's names mean nothing.
        {u"<xsl:stylesheet "_qs + xslt +
             u"><xsl:merge><xsl:merge-source select=\"|\"/></xsl:merge></xsl:stylesheet>"_qs,
         TyXPathCodeCompletionOptions{TyXPathCodeCompletionOption::xcAddXSLTFunctions}},
        // Through the namespace, whatever the prefix.
        {u"<x:stylesheet xmlns:x=\"http://www.w3.org/1999/XSL/Transform\"><x:template><x:if test=\"|\"/>"_qs
         u"</x:template></x:stylesheet>"_qs,
         TyXPathCodeCompletionOptions{TyXPathCodeCompletionOption::xcAddPath,
                                      TyXPathCodeCompletionOption::xcAddXSLTFunctions}},
        // A declaration on an inner element is not the document's.
        {u"<root><xsl:if "_qs + xslt + u" test=\"|\"/></root>"_qs, std::nullopt},
        // Attribute names are case-sensitive.
        {u"<xsl:stylesheet "_qs + xslt + u"><xsl:template><xsl:sort Select=\"|\"/></xsl:template></xsl:stylesheet>"_qs,
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        // "xmlns:x" is also found in "xmlns:xsl", so the document with the inner declaration is
        // opened as a stylesheet like the rest. That it gets no completor is thus due to where the
        // prefix is declared, not to the file's name.
        TyValueEditor e(ValuesURL(c.Text.contains(u"xmlns:x"_qs) || c.Text.contains(u"<xsl:st"_qs) ? u"keys.xsl"_qs
                                                                                                   : u"keys.xml"_qs),
                        c.Text);
        Ref<IxXMLNode> element, attribute;
        // Makes sure the caret really is in an attribute value, so a missing completor in the next
        // lines can come only from the lookup.
        ASSERT_TRUE(e.NodesAtCaret(element, attribute));
        const Ref<IyXPathCodeCompletor> found = New<CyXPathCodeCompletors>()->Find(e.Editor.get(), element, attribute);
        ASSERT_EQ(bool(found), c.Options.has_value());
        if (found) {
            EXPECT_EQ(found->getXPathCodeCompletionOptions(), *c.Options);
        }
    }
}

// A stylesheet's focus whose document is the books fixture.
class CyBooksXSLTFocus : public CyXSLTFocus {
public:
    explicit CyBooksXSLTFocus(TxEditor *Editor) : CyXSLTFocus(Editor, 1, 1, TyXPath31ParserRule::xprExpr) {}

protected:
    // Replaces the step that decides which document the focus is on. Everything else, above all
    // the translation of names into the stylesheet's prefixes, is left to the base class and is
    // what the test exercises.
    Ref<IyURL> FocusURL() override {
        return New<CyURL>(QUrl::fromLocalFile(TestDataPath("/Windows/Completion/xpath/books.xml")).toString());
    }
};

TEST(XMLAttributeValueCompletionTest, AStylesheetIsOfferedTheFocusDocumentsNamesInItsOwnPrefixes) {
    const struct {
        const char *Declarations;
        QStringList Elements, Attributes;
    } cases[] = {
        // The focus document's "x" is the stylesheet's "y".
        {"xmlns:y=\"urn:x\"", {u"author"_qs, u"book"_qs, u"library"_qs, u"y:note"_qs}, {u"@id"_qs}},
        // No counterpart of "x"; names in no namespace cannot be written
        // unprefixed under an xpath-default-namespace.
        {"xpath-default-namespace=\"urn:d\"", {}, {u"@id"_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Declarations);
        TyValueEditor e(ValuesURL(u"focus.xsl"_qs), u"<xsl:stylesheet "_qs + Q(XSLT) + u' ' + Q(c.Declarations) +
                                                        u" version=\"3.0\">\n<xsl:template match=\"|\"/>\n"_qs
                                                        u"</xsl:stylesheet>"_qs);
        // The editor supplies the stylesheet and its namespace declarations, the class above the
        // document whose names are collected. The caret in the match attribute plays no part,
        // since the focus is asked directly.
        const Ref<IyXMLFocus> focus = New<CyBooksXSLTFocus>(e.Editor.get());
        const auto listed = [](const Ref<IyFastStringDictionary> &Names) {
            QStringList list;
            for (int32_t i = 0; i < Names->getCount(); ++i)
                list << Names->getValues(i);
            return list;
        };
        EXPECT_EQ(listed(focus->CollectElementNames(QString())), c.Elements);
        // The attribute is listed in both cases. An unprefixed attribute name is in no namespace,
        // and xpath-default-namespace applies to element names only, so @id can still be written
        // as it is.
        EXPECT_EQ(listed(focus->CollectAttributeNames(QString())), c.Attributes);
    }
}

} // namespace AttributeValueCompletion
