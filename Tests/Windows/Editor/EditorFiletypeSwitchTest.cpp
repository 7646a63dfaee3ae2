// The components the editor puts in place for each kind of document.
#include "EditorFixture.h"
#include "Syntax/GrammarLineColoring_y.h"
#include "Syntax/XMLLineColoring_y.h"
#include "Syntax/XPathLineColoring_y.h"
#include "Windows/Editor/EditorCMDInterpreterAC_xT.h"
#include "Windows/Editor/EditorCMDInterpreterCC_xT.h"
#include "Windows/Editor/EditorFiletypeSwitch_xT.h"
#include "Windows/Editor/Mover_xT.h"
#include "Windows/Editor/TextLineColoring_y.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

namespace {

enum class Coloring { Text, Grammar, XML, XPath, Other };
enum class CC { None, List, XPath };

Coloring ColoringOf(TxEditor *E) {
    const Ref<IyLineColoring> c = E->getLineColoring();
    if (c.as<CyTextLineColoring>())
        return Coloring::Text;
    if (c.as<CyGrammarLineColoring>())
        return Coloring::Grammar;
    if (c.as<CyXMLLineColoring>())
        return Coloring::XML;
    if (c.as<CyXPathLineColoring>())
        return Coloring::XPath;
    return Coloring::Other;
}

CC CodeCompletionOf(TxEditor *E) {
    const Ref<TxEditorCMDInterpreterCC> cc = E->getEditorCMDInterpreterCC().as<TxEditorCMDInterpreterCC>();
    if (!cc)
        return CC::None;
    return cc->getXMLCodeCompletion()->getIsXPathCompletion() ? CC::XPath : CC::List;
}

} // namespace

TEST(EditorFiletypeSwitch, KindAndExtensionChooseInterpretersColouringAndMover) {
    using F = TyFiletypeID;
    struct Case {
        F ID;
        const char *File;
        bool AC;
        CC Code;
        Coloring Colour;
    };
    const Case cases[] = {
        {F::idXML, "doc.xml", true, CC::List, Coloring::XML},
        {F::idDTD, "doc.dtd", false, CC::List, Coloring::Other},
        {F::idJSON, "doc.json", true, CC::None, Coloring::Other},
        {F::idRelaxNCSchema, "doc.rnc", false, CC::None, Coloring::Text},
        {F::idHTML, "doc.html", true, CC::List, Coloring::Grammar},
        {F::idBinary, "doc.bin", false, CC::None, Coloring::Text},
        {F::idText, "doc.txt", false, CC::None, Coloring::Text},
        {F::idText, "style.CSS", true, CC::List, Coloring::Grammar},
        {F::idText, "App.java", true, CC::List, Coloring::Grammar},
        {F::idText, "a.javascript", true, CC::List, Coloring::Grammar},
        {F::idText, "a.Js", true, CC::List, Coloring::Grammar},
        {F::idText, "q.xpath", false, CC::XPath, Coloring::XPath},
        {F::idText, "Q.XPath", false, CC::XPath, Coloring::XPath},
        {F::idText, "p.dpr", false, CC::List, Coloring::Grammar},
        {F::idText, "p.PAS", false, CC::List, Coloring::Grammar},
        {F::idText, "index.php", true, CC::List, Coloring::Grammar},
    };
    for (const Case &c : cases) {
        TyEditorFixture f(QStringLiteral("x"));
        TxEditor *e = f.Editor.get();
        e->setXMLCompletionOptions({TxXMLCompletionOption::coXMLCompletionEnabled});
        e->getMarkupDocument()->setFiletype(
            New<CyFiletype>(New<CyURL>(QStringLiteral("file:///tmp/") + QLatin1String(c.File)), true, c.ID,
                            TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileWithoutSchema, false,
                            New<CyUTF8Encoding>(), true, 3, nullptr));
        const Ref<IxEditorCMDInterpreter> edBefore = e->getEditorCMDInterpreterED();
        int switched = 0;
        e->OnFiletypeChange = [&](TxEditor *) { ++switched; };
        e->UpdateFiletype();
        EXPECT_EQ(switched, 1) << c.File;
        EXPECT_EQ(bool(e->getEditorCMDInterpreterAC().as<TxEditorCMDInterpreterAC>()), c.AC) << c.File;
        EXPECT_EQ(CodeCompletionOf(e), c.Code) << c.File;
        EXPECT_EQ(ColoringOf(e), c.Colour) << c.File;
        EXPECT_NE(e->getEditorCMDInterpreterED(), edBefore) << c.File;
        EXPECT_EQ(bool(e->getMover().as<TxMoverBinary>()), c.ID == F::idBinary) << c.File;
    }
}

TEST(EditorFiletypeSwitch, CodeCompletionFollowsTheCompletionOption) {
    TyEditorFixture f(QStringLiteral("<a/>"));
    TxEditor *e = f.Editor.get();
    e->setXMLCompletionOptions({});
    e->UpdateFiletype();
    EXPECT_TRUE(e->getEditorCMDInterpreterAC().as<TxEditorCMDInterpreterAC>());
    EXPECT_EQ(CodeCompletionOf(e), CC::None);
    e->setXMLCompletionOptions({TxXMLCompletionOption::coXMLCompletionEnabled});
    e->UpdateFiletype();
    EXPECT_EQ(CodeCompletionOf(e), CC::List);
}

// The switch is an object of its own: one made apart from the editor's puts
// a kind's components into that editor, knows they fit that kind only, and
// forgets them when the colouring is replaced from outside.
TEST(EditorFiletypeSwitch, ASwitchAlonePutsAKindsComponentsInPlace) {
    TyEditorFixture f(QStringLiteral("{}"), TyFiletypeID::idJSON);
    TxEditor *e = f.Editor.get();
    const Ref<IyFiletype> json = e->getFiletypeRecord(), xml = FiletypeWithID(TyFiletypeID::idXML);
    TxEditorFiletypeSwitch alone(e);
    EXPECT_FALSE(alone.ComponentsFit(json));
    alone.SwitchComponents(json, TyFiletypeID::idJSON);
    EXPECT_TRUE(alone.ComponentsFit(json));
    EXPECT_FALSE(alone.ComponentsFit(xml));
    EXPECT_TRUE(e->getEditorCMDInterpreterAC().as<TxEditorCMDInterpreterAC>());
    EXPECT_EQ(CodeCompletionOf(e), CC::None);
    EXPECT_EQ(ColoringOf(e), Coloring::Other);
    alone.SwitchComponents(xml, TyFiletypeID::idXML);
    EXPECT_EQ(ColoringOf(e), Coloring::XML);
    EXPECT_TRUE(alone.ComponentsFit(xml));
    alone.ForgetComponents();
    EXPECT_FALSE(alone.ComponentsFit(xml));
    // The editor's own switch took no part.
    EXPECT_FALSE(e->getFiletypeSwitch().getDetectionPending());
}

TEST(EditorFiletypeSwitch, ASaveKeepsTheComponentsUnlessTheNewNameAsksForOthers) {
    using F = TyFiletypeID;
    struct Case {
        F ID;
        const char *From, *To;
        bool Kept;
        Coloring After;
    };
    const Case cases[] = {
        {F::idXML, "doc.xml", "copy.xml", true, Coloring::XML},
        {F::idText, "style.css", "other.CSS", true, Coloring::Grammar},
        {F::idText, "notes.txt", "notes.css", false, Coloring::Grammar},
        {F::idText, "q.css", "q.xpath", false, Coloring::XPath},
        {F::idText, "q.xpath", "q.txt", false, Coloring::Text},
    };
    QTemporaryDir dir;
    const auto url = [&](const char *Name) {
        return New<CyURL>(QUrl::fromLocalFile(dir.filePath(QLatin1String(Name))).toString());
    };
    for (const Case &c : cases) {
        // A text that is no markup stays text under any of these names, as
        // when such a file is opened.
        TyEditorFixture f(c.ID == F::idXML ? QStringLiteral("<a/>") : QStringLiteral("a b"));
        TxEditor *e = f.Editor.get();
        e->getMarkupDocument()->setFiletype(New<CyFiletype>(url(c.From), true, c.ID, TyFiletypeIDNamespace::idnXMLFile,
                                                            TyFiletypeIDSchema::idsXMLFileWithoutSchema, false,
                                                            New<CyUTF8Encoding>(), true, 3, nullptr));
        e->UpdateFiletype();
        const Ref<IyLineColoring> before = e->getLineColoring();
        int changes = 0;
        e->OnFiletypeChange = [&](TxEditor *) { ++changes; };
        QString error;
        ASSERT_TRUE(e->SaveAs(url(c.To), false, UTF8Encoding(), QStringLiteral("\n"), error)) << error.toStdString();
        EXPECT_EQ(changes, 1) << c.To;
        EXPECT_EQ(e->getLineColoring() == before, c.Kept) << c.To;
        EXPECT_EQ(ColoringOf(e), c.After) << c.To;
        EXPECT_EQ(e->getFiletypeRecord()->getURL()->getToStr(), url(c.To)->getToStr());
    }

    // A colouring put in place from outside is the file type's again after a save.
    TyEditorFixture f(QStringLiteral("<a/>"));
    TxEditor *e = f.Editor.get();
    e->UpdateFiletype();
    e->setLineColoring(New<CyTextLineColoring>(e, e->getTextItems()));
    QString error;
    ASSERT_TRUE(e->SaveAs(url("set.xml"), false, UTF8Encoding(), QStringLiteral("\n"), error)) << error.toStdString();
    EXPECT_EQ(ColoringOf(e), Coloring::XML);
}

TEST(EditorFiletypeSwitch, EditsInTheHeadDetectAgainAndNamespaceChangesSwitch) {
    TyEditorFixture f(QStringLiteral("<?xml version=\"1.0\"?>\n<!-- note -->\n"
                                     "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                     "version=\"1.0\">\n<xsl:template/>\n<xsl:template/>\n</xsl:stylesheet>"));
    TxEditor *e = f.Editor.get();
    // The fixture's record has no footprint: detect it from the text once.
    e->UpdateFiletype(true, true);
    QCoreApplication::processEvents();
    ASSERT_EQ(e->getFiletypeRecord()->getID(), TyFiletypeID::idXML);
    const TyFiletypeIDNamespace xslt = e->getFiletypeRecord()->getIDNamespace();
    const TyPaintCounter painted(e);
    QCoreApplication::processEvents();
    int changes = 0, paintsAtChange = -1;
    e->OnFiletypeChange = [&](TxEditor *) {
        ++changes;
        paintsAtChange = painted.Paints;
    };

    // Below the root element's start line nothing is detected.
    f.Select(1, 5, 1, 5);
    e->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral(" "), true}));
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 0);
    // In the prolog it is, once the edit is on the screen; and nothing
    // switches while the kind stays.
    Ref<IxEditorCMDInterpreter> ed = e->getEditorCMDInterpreterED();
    f.Select(1, 2, 1, 2);
    const int paintsBefore = painted.Paints;
    e->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral(" "), true}));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(e->getFiletypeSwitch().getDetectionPending());
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
    EXPECT_GT(paintsAtChange, paintsBefore) << "the edit's paint comes first";
    EXPECT_EQ(e->getEditorCMDInterpreterED(), ed);
    EXPECT_EQ(e->getFiletypeSwitch().getPendingPreloadCount(), 0);

    // Another namespace of the root element switches and posts one preload.
    e->Exec(NewEditorCMD<TxEditorCommand::cmdSelectLine>({3}));
    e->Exec(NewEditorCMD<TxEditorCommand::cmdText>(
        {QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\r\n")}));
    EXPECT_NE(e->getFiletypeRecord()->getIDNamespace(), xslt);
    EXPECT_NE(e->getEditorCMDInterpreterED(), ed);
    EXPECT_EQ(e->getFiletypeSwitch().getPendingPreloadCount(), 1);
    int preloads = 0;
    TxEditorFiletypeSwitch::SetPreloadXMLSyntaxHook([&](TxEditor *) { ++preloads; });
    QCoreApplication::processEvents();
    TxEditorFiletypeSwitch::SetPreloadXMLSyntaxHook(nullptr);
    EXPECT_EQ(preloads, 1);
    EXPECT_EQ(e->getFiletypeSwitch().getPendingPreloadCount(), 0);
}

// Opening grammars costs more than a screen: an editor that has not painted
// (a page behind others, a document on its way to its first screen) opens
// them once, after its first paint, for the kind it has then.
TEST(EditorFiletypeSwitch, AnEditorPreloadsItsGrammarsOnceAfterItsFirstPaint) {
    InstallFiletypeTextHooks();
    TxEditor e;
    e.resize(640, 480);
    ASSERT_TRUE(e.LoadText(QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>")));
    e.getMarkupDocument()->setFiletype(FiletypeWithID(TyFiletypeID::idXML));
    std::vector<TyFiletypeIDNamespace> preloads;
    TxEditorFiletypeSwitch::SetPreloadXMLSyntaxHook(
        [&](TxEditor *Editor) { preloads.push_back(Editor->getFiletypeRecord()->getIDNamespace()); });
    const auto resetHook = qScopeGuard([] { TxEditorFiletypeSwitch::SetPreloadXMLSyntaxHook(nullptr); });

    e.UpdateFiletype(true, true);
    e.UpdateFiletype(true, true);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(preloads.empty());
    EXPECT_EQ(e.getFiletypeSwitch().getPendingPreloadCount(), 1);

    e.show();
    e.repaint();
    for (int i = 0; i < 3 && preloads.empty(); ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(preloads.size(), 1u);
    EXPECT_EQ(preloads[0], e.getFiletypeRecord()->getIDNamespace());
    EXPECT_EQ(e.getFiletypeSwitch().getPendingPreloadCount(), 0);
}

// An edit of the head that keeps the kind but names another schema or DTD
// opens that grammar (completion reads only opened ones), once the edits
// pause: a reference typed key by key names a partial URL at each key.
TEST(EditorFiletypeSwitch, AnotherSchemaNamedInTheHeadIsPreloadedOnceTheEditsPause) {
    // %1 declares the instance namespace.
    struct {
        const char *Text, *From, *To;
        bool Preloads;
    } cases[] = {
        {"<r %1 xsi:noNamespaceSchemaLocation=\"a.xsd\">\n</r>", "a.xsd", "b.xsd", true},
        {"<r xmlns=\"urn:x\" %1 xsi:schemaLocation=\"urn:x a.xsd\">\n</r>", "a.xsd", "b.xsd", true},
        {"<!DOCTYPE r SYSTEM \"a.dtd\">\n<r>\n</r>", "a.dtd", "b.dtd", true},
        {"<?xml-model href=\"a.rng\" schematypens=\"http://relaxng.org/ns/structure/1.0\"?>\n<r>\n</r>", "a.rng",
         "b.rng", true},
        // The same schema: nothing to open.
        {"<r %1 xsi:noNamespaceSchemaLocation=\"a.xsd\" n=\"1\">\n</r>", "n=\"1\"", "n=\"2\"", false},
        {"<!-- a -->\n<r %1 xsi:noNamespaceSchemaLocation=\"a.xsd\">\n</r>", "<!-- a", "<!-- b", false},
    };
    QStringList preloaded;
    TxEditorFiletypeSwitch::SetPreloadXMLSyntaxHook([&](TxEditor *Editor) {
        const Ref<IyXMLFootprint> xml = Editor->getFiletypeRecord()->getAsXML();
        preloaded << xml->getRootElementSchemaURL() + xml->getDoctypeSystemID();
    });
    const auto resetHook = qScopeGuard([] { TxEditorFiletypeSwitch::SetPreloadXMLSyntaxHook(nullptr); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        TyEditorFixture f(QString::fromUtf8(c.Text).replace(
            QStringLiteral("%1"), QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"")));
        TxEditor *e = f.Editor.get();
        e->UpdateFiletype(true, true);
        // The load's own preload, after the first paint.
        ASSERT_TRUE(QTest::qWaitFor([&] { return e->getFiletypeSwitch().getPendingPreloadCount() == 0; }, 10000));
        preloaded.clear();
        const QString from = QString::fromUtf8(c.From), to = QString::fromUtf8(c.To);
        const auto replace = [&](const QString &From, const QString &To) {
            const QStringList lines = e->getFullText().split(u'\n');
            for (int32_t l = 0; l < lines.size(); ++l)
                if (const qsizetype at = lines[l].indexOf(From); at >= 0) {
                    f.Select(int32_t(at) + 1, l + 1, int32_t(at + From.size()) + 1, l + 1);
                    e->Exec(NewEditorCMD<TxEditorCommand::cmdText>({To, true}));
                    QCoreApplication::processEvents();
                    return;
                }
            FAIL() << From.toStdString();
        };
        replace(from, to);
        EXPECT_FALSE(e->getFiletypeSwitch().getDetectionPending());
        if (!c.Preloads) {
            EXPECT_EQ(e->getFiletypeSwitch().getPendingPreloadCount(), 0);
            continue;
        }
        // Typed on: still waiting, for the reference as it ends up.
        replace(to, to + u'x');
        EXPECT_TRUE(preloaded.isEmpty());
        EXPECT_EQ(e->getFiletypeSwitch().getPendingPreloadCount(), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return e->getFiletypeSwitch().getPendingPreloadCount() == 0; }, 10000));
        ASSERT_EQ(preloaded.size(), 1);
        EXPECT_TRUE(preloaded[0].endsWith(to + u'x')) << preloaded[0].toStdString();
    }
}

TEST(EditorFiletypeSwitch, AnEditInTheRootStartTagDetectsAgainOneRightAfterItNot) {
    // Each text's root start tag ends on Line, right before After.
    struct Case {
        QString Text;
        int32_t Line;
        QString After;
    };
    const Case cases[] = {
        {QStringLiteral("<root>\n  <item/>\n</root>"), 1, QStringLiteral("\n")},
        {QStringLiteral("<root a=\"1 > 2\"  >text</root>"), 1, QStringLiteral("text")},
        {QStringLiteral("<?xml version=\"1.0\"?><root/>  "), 1, QStringLiteral("  ")},
        {QStringLiteral("<!-- c -->\n<root\n  a=\"\U0001F600\u00E9\">tail</root>"), 3, QStringLiteral("tail")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TyEditorFixture f(c.Text);
        TxEditor *e = f.Editor.get();
        e->UpdateFiletype(true, true);
        QCoreApplication::processEvents();
        ASSERT_EQ(e->getFiletypeRecord()->getID(), TyFiletypeID::idXML);
        int detections = 0;
        e->OnFiletypeChange = [&](TxEditor *) { ++detections; };
        const PxItem item = e->getTextItems()->getItems(c.Line);
        const QString line = item->TextUTF16.getAsString();
        const int32_t after = int32_t(c.After == u"\n" ? line.size() : line.indexOf(c.After)) + 1;
        const auto type = [&](int32_t C) {
            f.Select(C, c.Line, C, c.Line);
            e->Exec(NewEditorCMD<TxEditorCommand::cmdText>({QStringLiteral(" "), true}));
            QCoreApplication::processEvents();
        };
        type(after);
        EXPECT_EQ(detections, 0);
        type(after - 1);
        EXPECT_EQ(detections, 1);
    }
}

TEST(EditorFiletypeSwitch, EditsOfTheRootStartTagAndTheDeclarationSwitchTheKind) {
    TyEditorFixture f(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<a:root xmlns:a=\"http://www.w3.org/1999/XSL/Transform\"\n"
                                     "  xmlns:b=\"http://www.w3.org/2001/XMLSchema\" version=\"1.0\"><a:template/>\n"
                                     "</a:root>"));
    TxEditor *e = f.Editor.get();
    e->UpdateFiletype(true, true);
    QCoreApplication::processEvents();
    const auto kind = [&] { return e->getFiletypeRecord()->getIDNamespace(); };
    ASSERT_EQ(kind(), TyFiletypeIDNamespace::idnXSLTStylesheet);
    const auto type = [&](int32_t C1, int32_t L1, int32_t C2, int32_t L2, const QString &Text) {
        f.Select(C1, L1, C2, L2);
        e->Exec(NewEditorCMD<TxEditorCommand::cmdText>({Text, true}));
    };

    // Typing after the start tag keeps the kind, even where it leaves the
    // next element's prefix undeclared.
    type(61, 3, 61, 3, QStringLiteral("x"));
    EXPECT_EQ(kind(), TyFiletypeIDNamespace::idnXSLTStylesheet);
    // Renaming the root element (its prefix) switches the kind.
    type(2, 2, 3, 2, QStringLiteral("b"));
    EXPECT_EQ(kind(), TyFiletypeIDNamespace::idnXMLSchema);
    // So does a namespace on a later line of the same start tag.
    type(12, 3, 44, 3, QStringLiteral("urn:plain"));
    EXPECT_EQ(kind(), TyFiletypeIDNamespace::idnXMLFile);
    // And an attribute typed just before its closing bracket.
    type(36, 3, 36, 3, QStringLiteral(" a:version=\"2.0\""));
    EXPECT_EQ(kind(), TyFiletypeIDNamespace::idnXSLTStylesheet);

    // The declaration names the encoding.
    type(31, 1, 36, 1, QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(e->getFiletypeRecord()->getEncoding()->getName().toUpper(), QStringLiteral("ISO-8859-1"));
}

// A document emptied (Ctrl+A, Backspace) and typed again from its first line
// takes the kind its name and new first line give it, as a loaded file does.
TEST(EditorFiletypeSwitch, AnEmptiedDocumentTypedAgainTakesItsKindFromItsNameAndFirstLine) {
    struct Case {
        const char *Before;
        const char *Typed;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<a>b</a>\n", "<?xml version=\"1.0\"?>\n<a>b</a>"},
        {"<a>b</a>", "<a>b</a>"},
        {"<!-- c -->\n<a/>\n", "\n\n<?xml version=\"1.0\"?>\n<a>b</a>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Typed);
        TyEditorFixture f(QString::fromUtf8(c.Before));
        TxEditor *e = f.Editor.get();
        e->UpdateFiletype(true, true);
        QCoreApplication::processEvents();
        ASSERT_EQ(e->getFiletypeRecord()->getID(), TyFiletypeID::idXML);
        e->Exec(NewEditorCMD<TxEditorCommand::cmdSelectDocument>());
        e->Exec(NewEditorCMD<TxEditorCommand::cmdDeleteLeftChar>());
        QCoreApplication::processEvents();
        ASSERT_EQ(e->getFullText(), QString());
        for (const QChar ch : QString::fromUtf8(c.Typed)) {
            e->Exec(NewEditorCMD<TxEditorCommand::cmdText>(
                {ch == u'\n' ? QStringLiteral("\r\n") : QString(ch), ch != u'\n'}));
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(e->getFiletypeRecord()->getID(), TyFiletypeID::idXML);
        EXPECT_EQ(ColoringOf(e), Coloring::XML);
    }
}
