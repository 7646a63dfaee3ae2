// XML code completion in a real editor: what each typed character asks for,
// the rows each kind gathers from the caret and the grammar (and without a
// grammar), what choosing a row writes, and the entity lookup that must not
// move the caret.
#include "Windows/Completion/XMLCodeCompletion_y.h"

#include "../Editor/EditorFixture.h"
#include "Support/TestPaths.h"
#include "Syntax/JavaSyntax_y.h"
#include "Text/TextList_xI.h"
#include "Windows/Completion/EditorAutoCompletions_y.h"
#include "Windows/Completion/SyntaxCodeCompletion_y.h"
#include "Windows/Editor/EditorCMDInterpreterCC_xT.h"
#include "Windows/Editor/EditorFiletypeSwitch_xT.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

namespace {

using C = TxEditorCommand;

// Turns a bare name such as list.xml into a file URL in the test data folder, so that relative
// schema and DTD references find their neighbours there. Tests that write their own schema into a
// temporary folder pass a complete URL, which comes back unchanged.
QString CompletionURL(const QString &Name) {
    // A name with a scheme is a URL of its own.
    if (Name.startsWith(QStringLiteral("file:")))
        return Name;
    return QStringLiteral("file://") + TestDataPath("/Windows/Completion/") + Name;
}

// An editor holding Text under the URL of Name in the fixture folder, its
// kind detected from the text, with the caret at the "|" of Text.
struct TyCompletionEditor : TyEditorFixture {
    // The comma expression in the base initializer runs both install functions before
    // TyEditorFixture is constructed, so the editor is made with completion in place. Text must
    // contain one "|": a copy without it goes to the base, while Text keeps it for finding the
    // caret below.
    TyCompletionEditor(const QString &Name, QString Text, TyFiletypeID ID = TyFiletypeID::idXML)
        : TyEditorFixture((InstallXMLCodeCompletion(), InstallEditorAutoCompletion(), QString(Text).remove(u'|')), ID) {
        using O = TxXMLCompletionOption;
        // The expected texts of this file count on two spaces for each level.
        Editor->setIndentUsingSpaces(true);
        Editor->setIndentWidth(2);
        // The set the tests start from; coAutoCloseTag is not in it. A test that needs other
        // options sets them after construction and before Show, which reads them from the editor.
        Editor->setXMLCompletionOptions(
            {O::coXMLCompletionEnabled, O::coAddClosingTag, O::coAddMandatoryAttributes, O::coAddMandatoryElements});
        // The record carries the URL that relative references are resolved against and starts out
        // as a file without schema. It has to be in place before UpdateFiletype runs on it.
        Editor->getMarkupDocument()->setFiletype(New<CyFiletype>(
            New<CyURL>(CompletionURL(Name)), true, ID, TyFiletypeIDNamespace::idnXMLFile,
            TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3, nullptr));
        Editor->UpdateFiletype(true, true);
        RenewLayout();
        const qsizetype bar = Text.indexOf(u'|');
        const QString before = Text.left(bar);
        const int32_t line = int32_t(before.count(u'\n')) + 1;
        const int32_t column = int32_t(bar - (before.lastIndexOf(u'\n') + 1)) + 1;
        // Both ends of the selection are the same position, which places the caret without
        // selecting anything.
        Select(column, line, column, line);
    }
    // Runs before the base destructor, while the editor still exists. The popup is reached through
    // GetPopup and not owned by this object, so a list left open here would still be visible to
    // the next editor; it is hidden before the completion is uninstalled.
    ~TyCompletionEditor() {
        GetPopup()->Hide();
        UninstallXMLCodeCompletion();
        UninstallEditorAutoCompletion();
    }
    // Builds the grammar the document refers to, if the cache lacks it. Call it before Show
    // wherever rows from a schema or DTD are expected, since Show does not build one. A failed
    // assertion leaves this method only, so callers assert the result of Show as well.
    void BuildGrammar() {
        ASSERT_TRUE(TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildIfNeeded_False(Editor->getFiletypeRecord()));
    }
    // Reaches the completion through the editor's command interpreter, the same object that typed
    // keys would use. A gtest ASSERT is not possible in a function that returns a value; a failed
    // cast is therefore reported by EXPECT, and the NIL object lets the caller go on without a
    // null reference.
    Ref<IxXMLCodeCompletion> Completion() {
        const Ref<TxEditorCMDInterpreterCC> cc = Editor->getEditorCMDInterpreterCC().as<TxEditorCMDInterpreterCC>();
        EXPECT_TRUE(cc);
        return cc ? cc->getXMLCodeCompletion() : Ref<IxXMLCodeCompletion>(New<TxXMLCodeCompletionNIL>());
    }
    // Passes the editor's current options along and treats an error text as a failure of its own.
    // The return value tells whether a list was opened, so a test can expect false without
    // expecting an error. All asks for every alternative, as Ctrl+Space does.
    bool Show(TxCC CC, bool All = false) {
        QString error;
        const bool shown = Completion()->Show(CC, Editor->getXMLCompletionOptions(), All, error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return shown;
    }
    // The first captions in the order shown, so comparing the result checks order as well as
    // content. It is static because the popup does not belong to one editor; tests that drive a
    // completion object directly use it too.
    static QStringList Rows() {
        QStringList rows;
        const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
        for (int32_t i = 0; i < items->getCount(); ++i)
            rows << items->getItems(i)->getCaptionW(0);
        return rows;
    }
    QString Text() { return Editor->getFullText(); }
};

const QString ListHead = QStringLiteral(
    "<list xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"list.xsd\">\n");

TEST(XMLCodeCompletionTest, EachTypedCharacterAsksForItsKind) {
    // The first row has "<" at the start of a line and the second "&" inside text. A letter asks
    // for a list only inside a start tag, not in text, whether after a space or at the start of a
    // line.
    struct {
        const char *Text; // the typed character stands left of the caret
        C Command;        // cmdNone: nothing
        TxCC Kind;
    } cases[] = {
        {"<a>\n<|</a>", C::cmdShowCodeCompletion, TxCC::ccElementName},
        {"<a>x&|</a>", C::cmdShowCodeCompletion, TxCC::ccEntity},
        {"<a |></a>", C::cmdShowCodeCompletion, TxCC::ccAttributeName},
        {"<a b=\"1\" c|></a>", C::cmdShowCodeCompletionAlternatives, TxCC::ccAny},
        {"<a>x c|</a>", C::cmdNone, TxCC::ccAny},
        {"<a>\nc|</a>", C::cmdNone, TxCC::ccAny},
    };
    for (const auto &c : cases) {
        TyCompletionEditor e(QStringLiteral("none.xml"), QString::fromUtf8(c.Text));
        const QString text = QString::fromUtf8(c.Text);
        // No key is sent. The text already holds the character, as it would after typing, and the
        // completion is asked which command should follow it.
        const QChar typed = text.at(text.indexOf(u'|') - 1);
        const Ref<IxEditorCMD> command = e.Completion()->getMapKeyExecAfter(typed);
        // No command is expressed as an empty reference, so there is nothing further to compare.
        if (c.Command == C::cmdNone) {
            EXPECT_FALSE(command) << c.Text;
            continue;
        }
        ASSERT_TRUE(command) << c.Text;
        EXPECT_EQ(command->getCommand(), c.Command) << c.Text;
        // Only cmdShowCodeCompletion has its parameters read here. In the rows with another
        // command the Kind column just fills the field and is not checked.
        if (c.Command == C::cmdShowCodeCompletion) {
            EXPECT_EQ(ParamsOf<C::cmdShowCodeCompletion>(command).CC, c.Kind) << c.Text;
        }
    }
}

TEST(XMLCodeCompletionTest, ElementNamesFollowTheContentModel) {
    // Captions leave out the "<" that is already in the text, so the end tag of list is shown as
    // "/list>". What has been typed after "<" filters the rows: "e" leaves entry alone, "!" leaves
    // comment and CDATA, "![" only CDATA.
    struct {
        const char *Body;
        QStringList Rows;
    } cases[] = {
        // First child: the first position, then end tag, comment, CDATA.
        {"<|\n</list>", {"head", "/list>", "!---->", "![CDATA[]]>"}},
        // After head: what may follow it.
        {"<head/>\n<|\n</list>", {"entry", "note", "status", "/list>", "!---->", "![CDATA[]]>"}},
        {"<head/>\n<e|\n</list>", {"entry"}},
        {"<head/>\n<!|\n</list>", {"!---->", "![CDATA[]]>"}},
        {"<head/>\n<![|\n</list>", {"![CDATA[]]>"}},
    };
    for (const auto &c : cases) {
        TyCompletionEditor e(QStringLiteral("list.xml"), ListHead + QString::fromUtf8(c.Body));
        e.BuildGrammar();
        EXPECT_TRUE(e.Show(TxCC::ccElementName)) << c.Body;
        EXPECT_EQ(e.Rows(), c.Rows) << c.Body;
        EXPECT_TRUE(GetPopup()->isVisible());
    }
    // The documentation of the declaration is the row's third caption.
    TyCompletionEditor e(QStringLiteral("list.xml"), ListHead + QStringLiteral("<head/>\n<|\n</list>"));
    // A second editor with the caret after head, where the first row is entry; its documentation
    // is read from the third caption, index 2.
    e.BuildGrammar();
    ASSERT_TRUE(e.Show(TxCC::ccElementName));
    EXPECT_EQ(GetPopup()->getPopupItems()->getItems(0)->getCaptionW(2), QStringLiteral("One entry of the list."));
    // Ctrl+Space leaves out the end tag, comment and CDATA rows.
    GetPopup()->Hide();
    // The second argument asks for every alternative. The same position that gave six rows above
    // now gives the three element names.
    EXPECT_TRUE(e.Show(TxCC::ccElementName, true));
    EXPECT_EQ(e.Rows(), QStringList({"entry", "note", "status"}));
}

TEST(XMLCodeCompletionTest, WithoutAGrammarTheEndTagCommentAndCDATARowsRemainAndNothingIsBuilt) {
    // A schema the cache does not hold yet (never opened in this run), and
    // one that does not exist.
    for (const QString &schema : {QStringLiteral("unbuilt.xsd"), QStringLiteral("missing.xsd")}) {
        QString head = ListHead;
        // Only the schema name changes; the rest of the document is the one that yields head,
        // entry and the others when its grammar is built. BuildGrammar is deliberately not called.
        head.replace(QStringLiteral("list.xsd"), schema);
        TyCompletionEditor e(QStringLiteral("unbuilt.xml"), head + QStringLiteral("<head/>\n<|\n</list>"));
        EXPECT_TRUE(e.Show(TxCC::ccElementName)) << schema.toStdString();
        EXPECT_EQ(e.Rows(), QStringList({"/list>", "!---->", "![CDATA[]]>"})) << schema.toStdString();
        // The keystroke did not build the grammar.
        const Ref<IxXMLSyntax> cached = TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildNever_False(
            e.Editor->getFiletypeRecord());
        // Either no entry at all or one that is not valid counts as not built, which covers both
        // the schema that exists and the one that does not.
        EXPECT_TRUE(!cached || !cached->getIsValid()) << schema.toStdString();
    }
}

TEST(XMLCodeCompletionTest, TheRootElementIsOfferedOnlyFromTheDoctype) {
    // The typed "l" hides the end tag, comment and CDATA rows, so what remains comes from the
    // DOCTYPE alone. The DTD is not built: the name in the declaration is enough.
    TyCompletionEditor with(QStringLiteral("root.xml"), QStringLiteral("<!DOCTYPE list SYSTEM \"list.dtd\">\n<l|/>"));
    EXPECT_TRUE(with.Show(TxCC::ccElementName));
    EXPECT_EQ(with.Rows(), QStringList({"list"}));
    // Both editors live until the end of the test, and the popup is shared. Without this the list
    // of the first would still be open when the last line expects none.
    GetPopup()->Hide();
    TyCompletionEditor without(QStringLiteral("root.xml"), QStringLiteral("<?xml version=\"1.0\"?>\n<l|/>"));
    // No row matches "l" here, and a list without rows is not opened: Show returns false.
    EXPECT_FALSE(without.Show(TxCC::ccElementName));
    EXPECT_FALSE(GetPopup()->isVisible());
}

TEST(XMLCodeCompletionTest, DTDKeywordsFollowTheTypedDeclaration) {
    struct {
        const char *Text;
        QStringList Rows;
    } cases[] = {
        {"<!ELEMENT a (#PCDATA)>\n<!|", {"!ATTLIST", "!ELEMENT", "!ENTITY", "!NOTATION"}},
        {"<!ELEMENT a (#PCDATA)>\n<!e|", {"!ELEMENT", "!ENTITY"}},
        {"<!ELEMENT a (#PCDATA)>\n<!N|", {"!NOTATION"}},
    };
    for (const auto &c : cases) {
        TyCompletionEditor e(QStringLiteral("k.dtd"), QString::fromUtf8(c.Text), TyFiletypeID::idDTD);
        EXPECT_TRUE(e.Show(TxCC::ccElementName)) << c.Text;
        EXPECT_EQ(e.Rows(), c.Rows) << c.Text;
    }
    // Chosen with a space: the keyword, the space and the caret before ">".
    TyCompletionEditor e(QStringLiteral("k.dtd"), QStringLiteral("<!ELEMENT a (#PCDATA)>\n<!E|"), TyFiletypeID::idDTD);
    ASSERT_TRUE(e.Show(TxCC::ccElementName));
    // No row is set, so the one preselected for "<!E" is taken, which is ELEMENT, the first of
    // two.
    e.Completion()->Exec(u' ');
    EXPECT_EQ(e.Text(), QStringLiteral("<!ELEMENT a (#PCDATA)>\n<!ELEMENT >"));
    EXPECT_EQ(e.Selection(), (std::array<int32_t, 4>{11, 2, 11, 2}));
}

TEST(XMLCodeCompletionTest, ChoosingAnElementWritesItsTags) {
    // QChar(0) stands for a choice made without a character. The last row chooses note with "/"
    // and still gets the end tag of list: the key goes to the end tag unless the row was picked by
    // hand.
    struct {
        const char *Choose;
        QChar Ch;
        const char *Written; // "|" where the caret ends
    } cases[] = {
        // Text only: the caret between the tags.
        {"note", QChar(0), "<head/>\n<note>|</note>\n</list>"},
        // A required attribute is written, the caret in its value.
        {"entry", QChar(0), "<head/>\n<entry id=\"|\"></entry>\n</list>"},
        {"entry", u'>', "<head/>\n<entry id=\"|\"></entry>\n</list>"},

        {"note", u'/', "<head/>\n</list>|\n</list>"},
    };
    const QString body = QStringLiteral("<head/>\n<|\n</list>");
    for (const auto &c : cases) {
        const QString head = ListHead;
        TyCompletionEditor e(QStringLiteral("list.xml"), head + body);
        e.BuildGrammar();
        ASSERT_TRUE(e.Show(TxCC::ccElementName)) << c.Choose;
        // Setting the index alone does not count as a pick by hand.
        // EachKindOfRowWritesItsOwnInsertion calls SelectHome first, and there "/" keeps the
        // chosen row.
        GetPopup()->setItemIndex(int32_t(e.Rows().indexOf(QString::fromUtf8(c.Choose))));
        e.Completion()->Exec(c.Ch);
        QString expected = head + QString::fromUtf8(c.Written);
        const qsizetype bar = expected.indexOf(u'|');
        const QString before = expected.left(bar);
        expected.remove(u'|');
        EXPECT_EQ(e.Text().toStdString(), expected.toStdString()) << c.Choose << " with " << int(c.Ch.unicode());
        const int32_t line = int32_t(before.count(u'\n')) + 1;
        const int32_t column = int32_t(bar - (before.lastIndexOf(u'\n') + 1)) + 1;
        EXPECT_EQ(e.Selection(), (std::array<int32_t, 4>{column, line, column, line})) << c.Choose;
        // One undo takes the whole insertion back.
        e.Editor->Exec(NewEditorCMD<C::cmdUndo>());
        EXPECT_EQ(e.Text(), head + QString(body).remove(u'|')) << c.Choose;
    }
}

// Without a grammar the root element the DOCTYPE names is offered; chosen,
// it gets its start and end tag, the caret in the start tag.
TEST(XMLCodeCompletionTest, WithoutAGrammarTheChosenElementGetsItsTagsTheCaretInTheStartTag) {
    // The DTD does not exist and no grammar is built, so the element name can only come from the
    // DOCTYPE.
    const QString head = QStringLiteral("<!DOCTYPE entry SYSTEM \"missing.dtd\">\n");
    TyCompletionEditor e(QStringLiteral("entry.xml"), head + QStringLiteral("<|"));
    ASSERT_TRUE(e.Show(TxCC::ccElementName));
    const int32_t row = int32_t(e.Rows().indexOf(QStringLiteral("entry")));
    // indexOf returns -1 for a missing caption. Stopping here prints the rows that were offered
    // instead of choosing with an invalid index.
    ASSERT_NE(row, -1) << e.Rows().join(u' ').toStdString();
    GetPopup()->setItemIndex(row);
    e.Completion()->Exec(QChar(0));
    EXPECT_EQ(e.Text(), head + QStringLiteral("<entry></entry>"));
    // Column 7 is right behind the name, before the ">". Without a grammar nothing says whether
    // the element takes attributes, whereas a known text-only element gets the caret between its
    // tags.
    EXPECT_EQ(e.Selection(), (std::array<int32_t, 4>{7, 2, 7, 2}));
    e.Editor->Exec(NewEditorCMD<C::cmdUndo>());
    EXPECT_EQ(e.Text(), head + QStringLiteral("<"));
}

// Each row writes what it was made with, whatever its caption looks like:
// the key that chose it changes only the rows whose insertion reads the key.
TEST(XMLCodeCompletionTest, EachKindOfRowWritesItsOwnInsertion) {
    const QString dtd = QStringLiteral("<!ELEMENT a (#PCDATA)>\n");
    struct {
        const char *Name;
        TyFiletypeID ID;
        TxCC Kind;
        QChar Ch;
        const char *Body, *Row, *Written; // "|" where the caret stands
    } cases[] = {
        {"CDATA", TyFiletypeID::idXML, TxCC::ccElementName, QChar(0), "<head/>\n<|\n</list>", "![CDATA[]]>",
         "<head/>\n<![CDATA[|]]>\n</list>"},
        // A row picked by hand keeps its insertion when "/" chooses it.
        {"CDATA with /", TyFiletypeID::idXML, TxCC::ccElementName, u'/', "<head/>\n<|\n</list>", "![CDATA[]]>",
         "<head/>\n<![CDATA[|]]>\n</list>"},
        {"comment", TyFiletypeID::idXML, TxCC::ccElementName, QChar(0), "<head/>\n<|\n</list>", "!---->",
         "<head/>\n<!--|-->\n</list>"},
        {"end tag", TyFiletypeID::idXML, TxCC::ccElementName, QChar(0), "<head/>\n<|\n</list>", "/list>",
         "<head/>\n</list>|\n</list>"},
        {"element", TyFiletypeID::idXML, TxCC::ccElementName, QChar(0), "<head/>\n<n|\n</list>", "note",
         "<head/>\n<note>|</note>\n</list>"},
        {"ATTLIST", TyFiletypeID::idDTD, TxCC::ccElementName, QChar(0), "<!|", "!ATTLIST", "<!ATTLIST|>"},
        {"ATTLIST with space", TyFiletypeID::idDTD, TxCC::ccElementName, u' ', "<!|", "!ATTLIST", "<!ATTLIST |>"},
        {"attribute", TyFiletypeID::idXML, TxCC::ccAttributeName, QChar(0), "<head/>\n<entry |/>\n</list>", "id",
         "<head/>\n<entry id=\"|\"/>\n</list>"},
    };
    for (const auto &c : cases) {
        const bool xml = c.ID == TyFiletypeID::idXML;
        const QString head = xml ? ListHead : dtd;
        TyCompletionEditor e(xml ? QStringLiteral("list.xml") : QStringLiteral("k.dtd"),
                             head + QString::fromUtf8(c.Body), c.ID);
        // The DTD rows are the fixed declaration keywords and need no grammar; the XML rows use
        // list.xsd for note and id.
        if (xml)
            e.BuildGrammar();
        ASSERT_TRUE(e.Show(c.Kind)) << c.Name;
        const int32_t row = int32_t(e.Rows().indexOf(QString::fromUtf8(c.Row)));
        ASSERT_NE(row, -1) << c.Name;
        // Picked as by the arrow keys.
        e.Completion()->SelectHome();
        GetPopup()->setItemIndex(row);
        e.Completion()->Exec(c.Ch);
        // Same calculation as in the fixture's constructor. For ATTLIST the nine characters up to
        // the end of the keyword put the caret in column 10; when a space chose the row it is
        // written too and the caret moves to column 11.
        QString expected = head + QString::fromUtf8(c.Written);
        const qsizetype bar = expected.indexOf(u'|');
        const QString before = expected.left(bar);
        expected.remove(u'|');
        EXPECT_EQ(e.Text().toStdString(), expected.toStdString()) << c.Name;
        const int32_t line = int32_t(before.count(u'\n')) + 1;
        const int32_t column = int32_t(bar - (before.lastIndexOf(u'\n') + 1)) + 1;
        EXPECT_EQ(e.Selection(), (std::array<int32_t, 4>{column, line, column, line})) << c.Name;
        GetPopup()->Hide();
    }
}

TEST(XMLCodeCompletionTest, ChoosingAnElementWritesItsRequiredChildrenIndentedBelow) {
    using O = TxXMLCompletionOption;
    // The same set as the fixture's default, spelled out because the rows below vary it.
    const TxXMLCompletionOptions all{O::coXMLCompletionEnabled, O::coAddClosingTag, O::coAddMandatoryAttributes,
                                     O::coAddMandatoryElements};
    // Item requires name and qty, remark requires nothing, and that decides where the caret goes.
    // With children to write it stays in the start tag, so attributes can be added, unless ">"
    // made the choice; without any it goes between the tags.
    struct {
        const char *Name;
        TxXMLCompletionOptions Options;
        QChar Ch;
        const char *Body, *Chosen, *Written; // "|" where the caret stands
    } cases[] = {
        {"children", all, QChar(0), "  <|", "item", "  <item|>\n    <name></name>\n    <qty></qty>\n  </item>"},
        // The ">" that chose the row closed the start tag: the caret is after it.
        {"children with >", all, u'>', "  <|", "item", "  <item>|\n    <name></name>\n    <qty></qty>\n  </item>"},
        {"no required children", all, QChar(0), "  <item/>\n  <|", "remark", "  <item/>\n  <remark>|</remark>"},
        // Closing tags alone write none.
        {"no end tag", {O::coXMLCompletionEnabled, O::coAddClosingTag}, QChar(0), "  <|", "item", "  <item|"},
        {"no end tag with >", {O::coXMLCompletionEnabled, O::coAddClosingTag}, u'>', "  <|", "item", "  <item>|"},
        // "/" chooses the element only where the parent's end tag is no row.
        {"required children over /", all, u'/', "  <it|", "item",
         "  <item|>\n    <name></name>\n    <qty></qty>\n  </item>"},
        {"self-closing without children", all, u'/', "  <item/>\n  <r|", "remark", "  <item/>\n  <remark/>|"},
    };
    const QString head = u"<order xmlns=\"urn:order\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                         "       xsi:schemaLocation=\"urn:order order.xsd\">\n"_qs;
    for (const auto &c : cases) {
        TyCompletionEditor e(QStringLiteral("order.xml"),
                             head + QString::fromUtf8(c.Body) + QStringLiteral("\n</order>"));
        // Must come before Show, because the helper hands the editor's options of that moment to
        // the completion.
        e.Editor->setXMLCompletionOptions(c.Options);
        e.BuildGrammar();
        ASSERT_TRUE(e.Show(TxCC::ccElementName)) << c.Name;
        const int32_t row = int32_t(e.Rows().indexOf(QString::fromUtf8(c.Chosen)));
        ASSERT_NE(row, -1) << c.Name;
        // No SelectHome here, so "/" may go to the end tag row if there is one. In the two rows
        // that use it the typed letters have filtered that row out, and the key acts on the chosen
        // element: item still gets its required children, remark is closed as an empty element.
        GetPopup()->setItemIndex(row);
        e.Completion()->Exec(c.Ch);
        QString expected = head + QString::fromUtf8(c.Written) + QStringLiteral("\n</order>");
        const qsizetype bar = expected.indexOf(u'|');
        const QString before = expected.left(bar);
        expected.remove(u'|');
        EXPECT_EQ(e.Text().toStdString(), expected.toStdString()) << c.Name;
        const int32_t line = int32_t(before.count(u'\n')) + 1;
        const int32_t column = int32_t(bar - (before.lastIndexOf(u'\n') + 1)) + 1;
        EXPECT_EQ(e.Selection(), (std::array<int32_t, 4>{column, line, column, line})) << c.Name;
    }
}

TEST(XMLCodeCompletionTest, InAStylesheetInstructionsAndLiteralElementsOfTheListGetTheirRequiredAttributes) {
    // The elements of the result come from the schema the stylesheet names
    // for elements of no namespace, which its templates take in.
    const QString head = QStringLiteral(
        "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"2.0\"\n"
        "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:noNamespaceSchemaLocation=\"list.xsd\">\n<xsl:template>\n");
    // The first row comes from the stylesheet language itself and the second from list.xsd. Both
    // have a required attribute, so in both the caret must end between its quotes.
    struct {
        const char *Chosen, *Written;
    } cases[] = {
        {"xsl:for-each", "<xsl:for-each select=\"|\"></xsl:for-each>"},
        // An element of the result gets its tags and the attribute the
        // result's schema requires, the caret in its value.
        {"entry", "<entry id=\"|\"></entry>"},
    };
    // Builds list.xsd under its own URL. BuildGrammar in the loop opens only the syntax of the
    // stylesheet's record, and Show builds nothing, so the schema of the result has to be ready
    // beforehand.
    TNWK33ToTNWK66SyntaxManager()->OpenXMLSchema_smBuildIfNeeded_False(CompletionURL(QStringLiteral("list.xsd")));
    for (const auto &c : cases) {
        TyCompletionEditor e(QStringLiteral("t.xsl"), head + QStringLiteral("<|\n</xsl:template>\n</xsl:stylesheet>"));
        e.BuildGrammar();
        ASSERT_TRUE(e.Show(TxCC::ccElementName));
        const QString chosen = QString::fromUtf8(c.Chosen);
        // The list also holds other names that are allowed here, so the test asks only that the
        // chosen one is among them and prints the rest on failure.
        ASSERT_TRUE(e.Rows().contains(chosen)) << c.Chosen << ": " << e.Rows().join(u' ').toStdString();
        GetPopup()->setItemIndex(int32_t(e.Rows().indexOf(chosen)));
        e.Completion()->Exec(QChar(0));
        QString expected = head + QString::fromUtf8(c.Written) + QStringLiteral("\n</xsl:template>\n</xsl:stylesheet>");
        const qsizetype bar = expected.indexOf(u'|');
        const int32_t column = int32_t(bar - (expected.left(bar).lastIndexOf(u'\n') + 1)) + 1;
        expected.remove(u'|');
        EXPECT_EQ(e.Text().toStdString(), expected.toStdString()) << c.Chosen;
        const int32_t line = int32_t(expected.left(bar).count(u'\n')) + 1;
        EXPECT_EQ(e.Selection(), (std::array<int32_t, 4>{column, line, column, line})) << c.Chosen;
    }
}

TEST(XMLCodeCompletionTest, TheEndTagChosenWithSlashStandsAtItsStartTagsIndentation) {
    const QString head = u"<order xmlns=\"urn:order\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                         "       xsi:schemaLocation=\"urn:order order.xsd\">\n"_qs;
    // The caret line is indented by six spaces while item stands at two. Item is still open there,
    // so its end tag is the one offered, not that of order.
    TyCompletionEditor e(QStringLiteral("order.xml"),
                         head + QStringLiteral("  <item>\n    <name/>\n    <qty/>\n      <|\n</order>"));
    e.BuildGrammar();
    ASSERT_TRUE(e.Show(TxCC::ccElementName));
    // No row is set or picked: "/" finds the end tag by itself, and the six spaces in front of it
    // give way to the two of the start tag.
    e.Completion()->Exec(u'/');
    EXPECT_EQ(e.Text(), head + QStringLiteral("  <item>\n    <name/>\n    <qty/>\n  </item>\n</order>"));
    EXPECT_EQ(e.Selection(), (std::array<int32_t, 4>{10, 6, 10, 6}));
    // One undo takes back the end tag and its indentation.
    e.Editor->Exec(NewEditorCMD<C::cmdUndo>());
    EXPECT_EQ(e.Text(), head + QStringLiteral("  <item>\n    <name/>\n    <qty/>\n      <\n</order>"));
}

TEST(XMLCodeCompletionTest, AfterAnElementWithoutChildrenItsValuesFollow) {
    TyCompletionEditor e(QStringLiteral("list.xml"), ListHead + QStringLiteral("<head/>\n<|\n</list>"));
    e.BuildGrammar();
    ASSERT_TRUE(e.Show(TxCC::ccElementName));
    GetPopup()->setItemIndex(int32_t(e.Rows().indexOf(QStringLiteral("status"))));
    // This one call does two things: it writes the tags of status and then opens a new list for
    // the place between them.
    e.Completion()->Exec(QChar(0));
    EXPECT_EQ(e.Text(), ListHead + QStringLiteral("<head/>\n<status></status>\n</list>"));
    // The text kind took over between the tags with the enumeration.
    EXPECT_TRUE(GetPopup()->isVisible());
    // These rows are the values of the enumeration, no longer element names. The popup is the same
    // object with new items.
    EXPECT_EQ(e.Rows(), QStringList({"done", "open"}));
    // No index is set, so the first value is taken. Nothing can follow it, and the popup closes.
    e.Completion()->Exec(QChar(0));
    EXPECT_EQ(e.Text(), ListHead + QStringLiteral("<head/>\n<status>done</status>\n</list>"));
    EXPECT_FALSE(GetPopup()->isVisible());
}

TEST(XMLCodeCompletionTest, AnEditorInPanicOpensNoListAfterAChoice) {
    TyCompletionEditor e(QStringLiteral("list.xml"), ListHead + QStringLiteral("<head/>\n<|\n</list>"));
    e.BuildGrammar();
    ASSERT_TRUE(e.Show(TxCC::ccElementName));
    GetPopup()->setItemIndex(int32_t(e.Rows().indexOf(QStringLiteral("status"))));
    // The tokenizer gave up on a line meanwhile: the text kind that would
    // follow the choice must not read the tree.
    e.Editor->getTextList().as<IxTextList>()->setTotalPanic(1);
    ASSERT_TRUE(e.Editor->getPanic());
    e.Completion()->Exec(QChar(0));
    // The tags are still written as without panic; only the list of values that would follow is
    // left out.
    EXPECT_EQ(e.Text(), ListHead + QStringLiteral("<head/>\n<status></status>\n</list>"));
    EXPECT_FALSE(GetPopup()->isVisible());
    // The popup and the completion keep their visibility separately, so both are asked.
    EXPECT_FALSE(e.Completion()->getIsVisible());
}

TEST(XMLCodeCompletionTest, AttributeNamesLeaveOutThosePresent) {
    TyCompletionEditor e(QStringLiteral("list.xml"),
                         ListHead + QStringLiteral("<head/>\n<entry kind=\"a\" |/>\n</list>"));
    e.BuildGrammar();
    ASSERT_TRUE(e.Show(TxCC::ccAttributeName));
    // The schema knows id and kind for entry. Kind is already in the tag, which leaves one row.
    EXPECT_EQ(e.Rows(), QStringList({"id"}));
    EXPECT_EQ(GetPopup()->getPopupItems()->getItems(0)->getUse(), TyPopupUse::usageMandatory);
    e.Completion()->Exec(QChar(0));
    EXPECT_EQ(e.Text(), ListHead + QStringLiteral("<head/>\n<entry kind=\"a\" id=\"\"/>\n</list>"));
    // Twenty characters precede the caret: the name with its space, the attribute that was there,
    // another space, and id with its opening quote. That makes column 21, between the empty
    // quotes.
    EXPECT_EQ(e.Selection(), (std::array<int32_t, 4>{21, 3, 21, 3}));
}

const QString CardsHead = QStringLiteral("<!DOCTYPE cards SYSTEM \"cards.dtd\">\n<cards>\n");

TEST(XMLCodeCompletionTest, AttributeRowsSummariseTheirValues) {
    TyCompletionEditor e(QStringLiteral("cards.xml"), CardsHead + QStringLiteral("<card Id=\"x\" |/>\n</cards>"));
    e.BuildGrammar();
    ASSERT_TRUE(e.Show(TxCC::ccAttributeName));
    // Keyed by the first caption with the second, the summary, as value. Comparing whole maps also
    // catches an attribute that is missing or too many, without fixing the order of the rows.
    QMap<QString, QString> summaries;
    const Ref<IyPopupItems> items = GetPopup()->getPopupItems();
    for (int32_t i = 0; i < items->getCount(); ++i)
        summaries.insert(items->getItems(i)->getCaptionW(0), items->getItems(i)->getCaptionW(1));
    const QMap<QString, QString> expected{
        {"size", "large, medium, small"}, // a default outside the values, in its sorted place
        {"month", "..."},                 // more than ten values
        {"colour", "..."},                // longer than fifty characters
        {"mode", "Auto, Quick, slow"},    // sorted with case, the default once
        {"label", "none"},
        {"plain", ""},
        {"id", ""},
        {"version", "2"},
    };
    EXPECT_EQ(summaries, expected);
    // Presence is told with case, the typed name without: "i" offers id
    // beside the Id the card carries.
    GetPopup()->Hide();
    // No second BuildGrammar: the grammar built for the first editor refers to the same DTD and is
    // found again.
    TyCompletionEditor typed(QStringLiteral("cards.xml"), CardsHead + QStringLiteral("<card Id=\"x\" i|/>\n</cards>"));
    ASSERT_TRUE(typed.Show(TxCC::ccAttributeName));
    EXPECT_EQ(typed.Rows(), QStringList({"id"}));
}

TEST(XMLCodeCompletionTest, ChoosingAnAttributeReplacesWhatTheListCovers) {
    // Month and mode both begin with the typed "mo". The word under the caret is replaced as a
    // whole, including the letters to its right, so nothing of month is left behind mode.
    struct {
        const char *Tag; // the caret at "|"
        bool All;        // every alternative shown
        const char *Written;
    } cases[] = {
        // The name alone: a quoted value stays.
        {"<card mo|nth=\"jan\">", false, "<card mode|=\"jan\">"},
        {"<card mo| label=\"a\">", false, "<card mode=\"|\" label=\"a\">"},
        // Every alternative: the attribute with its value gives way.
        {"<card mo|nth=\"jan\" label=\"a\">", true, "<card mode=\"|\" label=\"a\">"},
        {"<card mo|nth=\"\">", true, "<card mode=\"|\">"},
        {"<card mo|nth label=\"a\">", true, "<card mode=\"|\" label=\"a\">"},
    };
    for (const auto &c : cases) {
        TyCompletionEditor e(QStringLiteral("cards.xml"),
                             CardsHead + QString::fromUtf8(c.Tag) + QStringLiteral("</card>\n</cards>"));
        e.BuildGrammar();
        // All decides how far the replacement reaches. Without it a value that is already there is
        // kept and the caret stays behind the name; with it the old value goes and an empty one is
        // written with the caret inside.
        ASSERT_TRUE(e.Show(TxCC::ccAttributeName, c.All)) << c.Tag;
        // The row is looked up by caption because the list may hold month as well.
        const int32_t row = int32_t(e.Rows().indexOf(QStringLiteral("mode")));
        ASSERT_NE(row, -1) << c.Tag;
        GetPopup()->setItemIndex(row);
        e.Completion()->Exec(QChar(0));
        QString expected = CardsHead + QString::fromUtf8(c.Written) + QStringLiteral("</card>\n</cards>");
        const qsizetype bar = expected.indexOf(u'|');
        const int32_t column = int32_t(bar - (expected.left(bar).lastIndexOf(u'\n') + 1)) + 1;
        expected.remove(u'|');
        EXPECT_EQ(e.Text().toStdString(), expected.toStdString()) << c.Tag;
        // The line is fixed at 3, below CardsHead. The kept value puts the caret in column 11,
        // behind the ten characters up to the end of mode; an empty new value puts it in column
        // 13.
        EXPECT_EQ(e.Selection(), (std::array<int32_t, 4>{column, 3, column, 3})) << c.Tag;
    }
}

TEST(XMLCodeCompletionTest, EntitiesOfferTheFixedListAndFilterByTheTypedName) {
    // The document names neither a schema nor a DTD, so the rows come from the built-in list
    // alone.
    TyCompletionEditor all(QStringLiteral("e.xml"), QStringLiteral("<a>&|</a>"));
    ASSERT_TRUE(all.Show(TxCC::ccEntity));
    EXPECT_EQ(all.Rows().size(), 14);
    GetPopup()->Hide();
    TyCompletionEditor q(QStringLiteral("e.xml"), QStringLiteral("<a>&q|</a>"));
    ASSERT_TRUE(q.Show(TxCC::ccEntity));
    EXPECT_EQ(q.Rows(), QStringList({"quot"}));
    // The name is completed with its semicolon, and the space that chose the row is then written
    // behind it.
    q.Completion()->Exec(u' ');
    EXPECT_EQ(q.Text(), QStringLiteral("<a>&quot; </a>"));
    GetPopup()->Hide();
    // Character references are filtered by the same rule as names: the whole "#x2" after the
    // ampersand must match the beginning of a row.
    TyCompletionEditor quotes(QStringLiteral("e.xml"), QStringLiteral("<a>&#x2|</a>"));
    ASSERT_TRUE(quotes.Show(TxCC::ccEntity));
    EXPECT_EQ(quotes.Rows().size(), 4);
}

TEST(XMLCodeCompletionTest, TheEntityLookupNeverMovesTheCaretNorMakesAnUndoStep) {
    struct {
        const char *Text;
        bool All;
    } cases[] = {
        {"<a>&am|</a>", false},
        {"<a>&am|</a>", true},
        // The start of the document: nothing left of the caret.
        {"|&amp;<a/>", false},
    };
    for (const auto &c : cases) {
        TyCompletionEditor e(QStringLiteral("e.xml"), QString::fromUtf8(c.Text));
        // Position and undo state are taken before the lookup and compared after it. A lookup that
        // moved the caret and put it back through an edit would pass the first check but fail the
        // second.
        const auto before = e.Selection();
        const bool undo = e.Editor->Query(TxEditorQuery::cmdCanUndo).toBool();
        // A completion object made directly for this editor, apart from the one the command
        // interpreter holds. That allows an empty option set and leaves the error text unchecked.
        TxXMLCodeCompletion d(e.Editor.get());
        QString error;
        // The result is ignored on purpose. At the start of the document there is nothing to
        // complete, and whether a list opens does not matter here, only what happens to the
        // editor.
        d.Show(TxCC::ccEntity, {}, c.All, error);
        EXPECT_EQ(e.Selection(), before) << c.Text;
        EXPECT_EQ(e.Editor->Query(TxEditorQuery::cmdCanUndo).toBool(), undo) << c.Text;
        GetPopup()->Hide();
    }
}

TEST(XMLCodeCompletionTest, TheDispatcherTriesTheKindsInOrderAndUpdatesOnlyAnOpenList) {
    TyCompletionEditor e(QStringLiteral("list.xml"), ListHead + QStringLiteral("<head/>\n<entry |/>\n</list>"));
    e.BuildGrammar();
    // The concrete class is needed because the test looks at the current kind, which it gets
    // through getCurrent.
    const Ref<TxXMLCodeCompletion> d = e.Completion().as<TxXMLCodeCompletion>();
    ASSERT_TRUE(d);
    QString error;
    // Hidden: Update does nothing and keeps the current kind.
    const Ref<IxXMLCodeCompletion> before = d->getCurrent();
    // Update refreshes a list that is open. While hidden it returns false, and comparing the
    // references shows that the same kind object stays in place.
    EXPECT_FALSE(d->Update(false, false, error));
    EXPECT_EQ(d->getCurrent().get(), before.get());
    // In a start tag's whitespace the attribute names come first.
    ASSERT_TRUE(d->Show(TxCC::ccAny, {TxXMLCompletionOption::coAddClosingTag}, false, error));
    EXPECT_TRUE(d->getCurrent().as<TxXMLCodeCompletionAttributeName>());
    EXPECT_EQ(d->getOptions(), TxXMLCompletionOptions({TxXMLCompletionOption::coAddClosingTag}));
    d->Hide();
    EXPECT_FALSE(GetPopup()->isVisible());
    // Hide also lets go of the kind that was showing, so the next Show starts its choice anew.
    EXPECT_FALSE(d->getCurrent().as<TxXMLCodeCompletionAttributeName>());
}

TEST(XMLCodeCompletionTest, OnePassHoldsAtMostFiveHundredNamesFromTheGrammar) {
    // Declared before the file and the editor and so destroyed after them; the folder is removed
    // only when neither uses it any more.
    QTemporaryDir dir;
    QFile xsd(dir.filePath(QStringLiteral("many.xsd")));
    ASSERT_TRUE(xsd.open(QIODevice::WriteOnly));
    QString schema = QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
                                    "<xs:element name=\"r\"><xs:complexType><xs:choice maxOccurs=\"unbounded\">\n");
    // The number is padded to three digits, from e000 to e599, which keeps the names equal in
    // length and fits the pattern used for counting below. Six hundred names exceed the limit by
    // one hundred.
    for (int i = 0; i < 600; ++i)
        schema += QStringLiteral("<xs:element name=\"e%1\" type=\"xs:string\"/>\n").arg(i, 3, 10, QChar(u'0'));
    schema += QStringLiteral("</xs:choice></xs:complexType></xs:element>\n</xs:schema>\n");
    xsd.write(schema.toUtf8());
    // Closing writes out what the file object still buffers. The grammar is read from disk
    // afterwards and would otherwise see an incomplete schema.
    xsd.close();
    // The complete URL passes through CompletionURL unchanged, so many.xsd is looked for in the
    // temporary folder.
    TyCompletionEditor e(QUrl::fromLocalFile(dir.filePath(QStringLiteral("many.xml"))).toString(),
                         QStringLiteral("<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                        "xsi:noNamespaceSchemaLocation=\"many.xsd\">\n<|\n</r>"));
    e.BuildGrammar();
    ASSERT_TRUE(e.Show(TxCC::ccElementName));
    const QStringList rows = e.Rows();
    // 500 names, then the end tag, comment and CDATA rows.
    EXPECT_EQ(rows.size(), 503);
    // Counting the generated names separately shows that the limit applies to the grammar's names
    // and that the three fixed rows come on top of it.
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^e\\d{3}$"))).size(), 500);
}

// A document whose schema reference is mended in the editor: the grammar it
// names now is opened in the background, and "<" lists what the content
// model allows after the siblings before the caret. The model has the shape
// of a book chapter's: optional and repeated heads, then a choice between a
// sequence that starts with repeated blocks and runs of sections, then
// repeated tails.
TEST(XMLCodeCompletionTest, ElementNamesAfterTheSchemaReferenceIsMendedFollowAChoiceOfSequences) {
    QTemporaryDir dir;
    QFile xsd(dir.filePath(QStringLiteral("article.xsd")));
    ASSERT_TRUE(xsd.open(QIODevice::WriteOnly));
    xsd.write(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:article"
    xmlns="urn:article" elementFormDefault="qualified">
  <xs:element name="article"><xs:complexType><xs:sequence>
    <xs:choice minOccurs="0" maxOccurs="unbounded"><xs:element ref="title"/><xs:element ref="subtitle"/></xs:choice>
    <xs:element ref="info" minOccurs="0"/>
    <xs:choice minOccurs="0" maxOccurs="unbounded"><xs:element ref="appendix"/><xs:element ref="index"/></xs:choice>
    <xs:choice>
      <xs:sequence>
        <xs:choice maxOccurs="unbounded"><xs:element ref="para"/><xs:element ref="list"/></xs:choice>
        <xs:choice minOccurs="0">
          <xs:element ref="section" maxOccurs="unbounded"/>
          <xs:element ref="refentry" maxOccurs="unbounded"/>
        </xs:choice>
      </xs:sequence>
      <xs:element ref="section" maxOccurs="unbounded"/>
      <xs:element ref="refentry" maxOccurs="unbounded"/>
    </xs:choice>
    <xs:choice minOccurs="0" maxOccurs="unbounded"><xs:element ref="appendix"/><xs:element ref="index"/></xs:choice>
  </xs:sequence></xs:complexType></xs:element>
  <xs:element name="title" type="xs:string"/>
  <xs:element name="subtitle" type="xs:string"/>
  <xs:element name="info" type="xs:string"/>
  <xs:element name="appendix" type="xs:string"/>
  <xs:element name="index" type="xs:string"/>
  <xs:element name="para" type="xs:string"/>
  <xs:element name="list" type="xs:string"/>
  <xs:element name="section" type="xs:string"/>
  <xs:element name="refentry" type="xs:string"/>
</xs:schema>
)");
    // The schema must be complete on disk before a background load reads it.
    xsd.close();
    // Must be set before the editor is made, because the fixture's constructor already updates the
    // file type. The hook starts the grammar of the editor's record loading; nothing in this test
    // calls BuildGrammar.
    TxEditorFiletypeSwitch::SetPreloadXMLSyntaxHook([](TxEditor *Editor) {
        PreloadXMLSyntax(Editor->getFiletypeRecord(), false, Editor->getTextList()->getCount());
    });
    // Restores the empty hook however the test ends, a failed assertion included. The guard is
    // declared before the editor, so the editor is gone by the time the hook is reset.
    const auto resetHook = qScopeGuard([] { TxEditorFiletypeSwitch::SetPreloadXMLSyntaxHook(nullptr); });
    const QString head = QStringLiteral(
        "<article xmlns=\"urn:article\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"urn:article artcle.xsd\">\n");
    TyCompletionEditor e(QUrl::fromLocalFile(dir.filePath(QStringLiteral("article.xml"))).toString(),
                         head + QStringLiteral("<|\n</article>"));
    // Runs the event loop until no preload is pending and returns false after ten seconds, so a
    // load that never ends fails the assertion instead of blocking the run.
    const auto preloaded = [&] {
        return QTest::qWaitFor([&] { return e.Editor->getFiletypeSwitch().getPendingPreloadCount() == 0; }, 10000);
    };
    // The load for the wrong name has to finish first. Otherwise the second wait could not tell it
    // from the load that the mended reference starts.
    ASSERT_TRUE(preloaded());
    e.Select(int32_t(head.indexOf(u"artcle")) + 1, 1, int32_t(head.indexOf(u".xsd")) + 1, 1);
    e.Editor->Exec(NewEditorCMD<C::cmdText>({QStringLiteral("article"), true}));
    ASSERT_TRUE(preloaded());

    const QStringList tail = {"/article>", "!---->", "![CDATA[]]>"};
    // After nothing or a title the names are the same, as the leading choice may repeat and what
    // follows up to the blocks is optional. The rows come sorted by name, not in the order of the
    // schema.
    const QStringList heads = {"appendix", "index", "info", "list", "para", "refentry", "section", "subtitle", "title"};
    const QStringList afterBlock = {"appendix", "index", "list", "para", "refentry", "section"};
    // After para the block choice may repeat, a run of sections or refentries may begin, or the
    // tails may follow. Once a section stands there, only another section or a tail fits; para and
    // refentry are gone. A leading appendix rules out title and info but leaves its own choice and
    // the blocks open.
    const struct {
        QStringList Siblings, Names;
    } cases[] = {
        {{}, heads},
        {{"title"}, heads},
        {{"title", "para"}, afterBlock},
        {{"title", "subtitle", "info", "index", "list", "para"}, afterBlock},
        {{"title", "para", "section"}, {"appendix", "index", "section"}},
        {{"title", "section"}, {"appendix", "index", "section"}},
        {{"para", "refentry"}, {"appendix", "index", "refentry"}},
        {{"appendix"}, afterBlock},
        // Not in the model: the rows that need no grammar.
        {{"title", "bogus"}, {}},
    };
    // Three lines at this point: the root's start tag, the "<" and the end tag. Each sibling adds
    // one line to that.
    const int32_t lastLine = e.Editor->getTextList()->getCount();
    for (const auto &c : cases) {
        QString body;
        for (const QString &sibling : c.Siblings)
            body += u'<' + sibling + QStringLiteral("/>\n");
        e.Select(1, 2, 1, e.Editor->getTextList()->getCount());
        e.Editor->Exec(NewEditorCMD<C::cmdText>({body + QStringLiteral("<\n"), true}));
        // Guards the position below: if the replacement had gone wrong, the caret would be set on
        // another line and the rows would be misleading.
        ASSERT_EQ(e.Editor->getTextList()->getCount(), lastLine + c.Siblings.size()) << e.Text().toStdString();
        const int32_t line = 2 + int32_t(c.Siblings.size());
        e.Select(2, line, 2, line);
        EXPECT_TRUE(e.Show(TxCC::ccElementName)) << c.Siblings.join(u',').toStdString();
        EXPECT_EQ(e.Rows(), c.Names + tail) << c.Siblings.join(u',').toStdString();
        GetPopup()->Hide();
    }
}

TEST(XMLCodeCompletionTest, TheSchematronPatternSchemaIsTheShippedFile) {
    const QString url = SchematronPatternSchemaURL();
    EXPECT_TRUE(url.startsWith(QStringLiteral("file:"))) << url.toStdString();
    // The URL is turned back into a local path before the check, since QFile takes paths and not
    // URLs.
    EXPECT_TRUE(QFile::exists(QUrl(url).toLocalFile())) << url.toStdString();
}

TEST(XMLCodeCompletionTest, KeywordsFollowTheWordAtTheCaret) {
    // The file type is plain text; the Java keywords come from the syntax object handed to the
    // completion in the next line, not from the name of the file.
    TyCompletionEditor e(QStringLiteral("k.java"), QStringLiteral("class A {\n  pr| x\n"), TyFiletypeID::idText);
    TxSyntaxCodeCompletion k(e.Editor.get(), JavaSyntax());
    QString error;
    ASSERT_TRUE(k.Show(TxCC::ccSyntax, {}, false, error));
    const QStringList rows = TyCompletionEditor::Rows();
    ASSERT_FALSE(rows.isEmpty());
    // The rows must all begin with the two letters left of the caret. The test names only private,
    // so it does not depend on the full keyword list.
    for (const QString &r : rows)
        EXPECT_TRUE(r.startsWith(QStringLiteral("pr"))) << r.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("private")));
    // Read before Exec, which closes the popup. Whichever keyword is preselected, the text below
    // is compared with that one.
    const QString chosen = GetPopup()->getText();
    k.Exec(u' ');
    // The typed "pr" is replaced, not added to, and a single space stands between the keyword and
    // x, although a space made the choice and one was already there.
    EXPECT_EQ(e.Text(), QStringLiteral("class A {\n  ") + chosen + QStringLiteral(" x\n"));
    EXPECT_FALSE(GetPopup()->isVisible());
}

} // namespace
