// The Generate Sample XML commands: offered by the kind of the active
// document, one command for each kind of schema.
#include "EditorPagesSupport.h"

#include "Collections/Hooks_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Dialogs/SchemaKindOfURL_y.h"
#include "IO/Encoding_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"
#include "XML/Redirector_y.h"

#include "Support/TestPaths.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The tests add a page to _Test.Groups, make it active and work on the file that _Test.Files then
// reports as active. Where a command is run, hooks stand in for message boxes and dialogs: they
// record that they were called and return an answer at once, so no user is needed and the test can
// check which of the two appeared. Those hooks are process-wide and hold references to locals of
// the test body, so the fixture takes them away after the test.
class SampleCommands : public ::testing::Test {
protected:
    void SetUp() override { InstallFiletypeTextHooks(); }
    void TearDown() override {
        // The lambdas set by the tests refer to locals that are gone by now. _Test is destroyed
        // only after TearDown, so nothing that happens in its destructor can reach them.
        SetMessageBoxHook(nullptr);
        SetDialogAnswerHook(nullptr);
        UninstallFiletypeTextHooks();
    }

    // A member of the fixture, so it is built before SetUp runs and each test gets its own, with
    // no pages from another test.
    TyTestFiles _Test;
};

TEST_F(SampleCommands, OfferedByTheKindOfSchema) {
    // At most one flag is true in a row. The .rnc row expects false of all four questions, the
    // Relax NC one included.
    const struct {
        const char *URL, *Text;
        bool DTD, XMLSchema, RelaxNG, RelaxNC;
    } cases[] = {
        {"file:///t/a.dtd", "<!ELEMENT a EMPTY>", true, false, false, false},
        {"file:///t/a.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>", false, true, false, false},
        {"file:///t/a.rng", "<element name=\"a\" xmlns=\"http://relaxng.org/ns/structure/1.0\"><empty/></element>",
         false, false, true, false},
        {"file:///t/a.rnc", "element a { empty }", false, false, false, false},
        {"file:///t/a.xml", "<a/>", false, false, false, false},
    };
    for (const auto &c : cases) {
        _Test.Groups->AddPage(QLatin1String(c.URL), QLatin1String(c.Text));
        // Pages are numbered from 1, so the size after AddPage is the number of the page just
        // added: 1 for the .dtd, 2 for the .xsd. The earlier pages stay open behind it.
        _Test.Groups->Active = int32_t(_Test.Groups->Pages.size());
        const Ref<IxFile> file = _Test.Files->getActive();
        EXPECT_EQ(file->CanGenerateSampleXMLFromDTD(), c.DTD) << c.URL;
        EXPECT_EQ(file->CanGenerateSampleXMLFromXMLSchema(), c.XMLSchema) << c.URL;
        EXPECT_EQ(file->CanGenerateSampleXMLFromRelaxNGSchema(), c.RelaxNG) << c.URL;
        EXPECT_EQ(file->CanGenerateSampleXMLFromRelaxNCSchema(), c.RelaxNC) << c.URL;
    }
}

// An untitled schema is saved first: the question comes before any dialog,
// and declining it ends the command with nothing opened.
TEST_F(SampleCommands, AnUntitledSchemaIsToBeSavedFirst) {
    // The empty URL is what makes the page untitled.
    _Test.Groups->AddPage(QString(), QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                                    "<xs:element name=\"a\"/></xs:schema>"));
    _Test.Groups->Active = 1;
    const Ref<IxFile> file = _Test.Files->getActive();
    // The page has no URL to tell its kind by, so the file type is set by hand. Its XML Schema
    // namespace is what has the command offered below; without that the command might end before
    // it asks anything.
    file->getEditor()->getMarkupDocument()->setFiletype(
        New<CyFiletype>(New<CyURL>(QStringLiteral("file:///t/Untitled.xsd")), false, TyFiletypeID::idXML,
                        TyFiletypeIDNamespace::idnXMLSchema, TyFiletypeIDSchema::idsXMLFileWithoutSchema, false,
                        New<CyUTF8Encoding>(), true, 3, nullptr));
    ASSERT_TRUE(file->CanGenerateSampleXMLFromXMLSchema());
    QStringList asked;
    // Keeps the text of each question and declines it.
    SetMessageBoxHook([&asked](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        asked << Text;
        return idCancel;
    });
    bool dialogShown = false;
    SetDialogAnswerHook([&dialogShown](QObject &) {
        dialogShown = true;
        return idCancel;
    });
    file->GenerateSampleXMLFromXMLSchema();
    // An ASSERT, because front() below must not be called on an empty list.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().contains(QStringLiteral("To generate sample XML, the file must first be saved.")))
        << asked.front().toStdString();
    EXPECT_FALSE(dialogShown);
    // Still only the untitled page: declining neither closed it nor opened another.
    EXPECT_EQ(_Test.Files->getCount(), 1);
}

// A schema without a grammar gets a warning naming the kind of schema, and
// no dialog.
TEST_F(SampleCommands, ASchemaWithoutAGrammarIsWarnedAbout) {
    const struct {
        const char *URL, *Text;
        // A pointer to member lets one loop run a different command for each row.
        void (IxFile::*Command)();
        const char *Warning;
    } cases[] = {
        {"file:///t/missing.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>",
         &IxFile::GenerateSampleXMLFromXMLSchema, "Cannot generate sample XML from XML Schema."},
        {"file:///t/missing.dtd", "<!ELEMENT a EMPTY>", &IxFile::GenerateSampleXMLFromDTD,
         "Cannot generate sample XML from DTD."},
    };
    // The DTD row declares an element in its page text and is warned about all the same, so text
    // in the editor is not enough to give the command a grammar.
    for (const auto &c : cases) {
        _Test.Groups->AddPage(QLatin1String(c.URL), QLatin1String(c.Text));
        _Test.Groups->Active = int32_t(_Test.Groups->Pages.size());
        // Declared inside the loop so that each row counts from nothing. The hooks are set again
        // for each row because they refer to these locals, which end with the turn.
        QStringList shown;
        SetMessageBoxHook([&shown](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            shown << Text;
            return idOK;
        });
        bool dialogShown = false;
        SetDialogAnswerHook([&dialogShown](QObject &) {
            dialogShown = true;
            return idCancel;
        });
        (_Test.Files->getActive().get()->*c.Command)();
        ASSERT_EQ(shown.size(), 1) << c.URL;
        // Only the start is compared; the message may go on with a reason.
        EXPECT_TRUE(shown.front().startsWith(QLatin1String(c.Warning))) << shown.front().toStdString();
        EXPECT_FALSE(dialogShown) << c.URL;
    }
}

// A pattern that the schema reader cannot compile (a block name it lacks)
// spoils only its own value: the schema still opens the dialog, no warning.
TEST_F(SampleCommands, AnUnreadablePatternStillOpensTheDialog) {
    // The schema is read from its file, as the program reads it.
    InstallRedirectorAsMSXMLURLOpener();
    InstallFootprintFoldersHook();
    InstallSchemaKindOfURLHook();
    // Undoes the three installations in reverse order. A guard is used because a failed ASSERT
    // returns from the test at once, and the hooks would otherwise stay installed for the tests
    // that follow.
    const TyScopeGuard uninstall([] {
        UninstallSchemaKindOfURLHook();
        UninstallFootprintFoldersHook();
        UninstallRedirectorAsMSXMLURLOpener();
    });
    const QString path = TestDataPath("/Samples/set/value-pattern-unsupported.xsd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The page has both the URL and the text of a real file, so a reader that goes by the URL
    // finds the same schema that the editor shows.
    _Test.Groups->AddPage(QUrl::fromLocalFile(path).toString(), QString::fromUtf8(file.readAll()));
    _Test.Groups->Active = int32_t(_Test.Groups->Pages.size());
    QStringList shown;
    SetMessageBoxHook([&shown](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        shown << Text;
        return idOK;
    });
    bool dialogShown = false;
    // Cancelling is enough here: the test asks only whether the command got as far as the dialog.
    SetDialogAnswerHook([&dialogShown](QObject &) {
        dialogShown = true;
        return idCancel;
    });
    _Test.Files->getActive()->GenerateSampleXMLFromXMLSchema();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(dialogShown);
}

} // namespace
