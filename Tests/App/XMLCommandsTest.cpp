// The XML commands of a document: the refactorings that ask for names and
// report what they changed, when the refactorings are offered, and the
// reports of formatting and re-indenting.
#include "EditorPagesSupport.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/EditW_y.h"
#include "Support/JavaStartup.h"
#include "Windows/Completion/EditorAutoCompletions_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/XMLFootprintRootSchema_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Where the warnings shown as exceptions go; one test at a time.
QStringList *XMLCommandsShown = nullptr;

// Runs document commands without a user: message boxes and shown exceptions land in one list, and
// dialogs are filled and closed by a hook. A test opens a document through Open, sets Typed,
// Retyped and Answer, calls a command, then compares the editor's text, Messages and Refilled with
// what it expects. The hooks are global and hold the running fixture, so SetUp installs them and
// TearDown takes them out again. Lists are not emptied between commands; a test that runs several
// clears what it checks.
class XMLCommands : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        InstallEditorAutoCompletion();
        // The exception handler captures nothing and reaches the list through this pointer, so the
        // pointer has to be set before a message can arrive.
        XMLCommandsShown = &Messages;
        SetShowExceptionHandler([](const QString &Message) { XMLCommandsShown->append(Message); });
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            Messages << Text;
            return idOK;
        });
        // The dialog's fields (the old and the new name, or the path of the
        // schema), or Cancel when Answer says so. A names dialog that comes
        // with its fields filled asks again after a refused name: it is
        // answered with Retyped, or cancelled when there is none.
        SetDialogAnswerHook([this](QObject &Form) {
            auto *old = Form.findChild<TEditW *>(QStringLiteral("OldValue"));
            auto *typed = Form.findChild<TEditW *>(QStringLiteral("NewValue"));
            // Both fields are joined into one string, a missing field counting as empty. A fresh
            // names dialog gives "|", and so does a form with neither field; one that returns
            // after refusing "b c" for "a" gives "a|b c".
            const QString filled = (old ? old->getText() : QString()) + u'|' + (typed ? typed->getText() : QString());
            if (filled != u"|") {
                Refilled << filled;
                ++Dialogs;
                // With no second answer prepared the dialog is cancelled. Filling in the refused
                // name again would bring the dialog back without end.
                if (Retyped.isEmpty())
                    return int(idCancel);
                if (old)
                    old->setText(Retyped.value(0));
                typed->setText(Retyped.value(1));
                // The second answer is good for one use: if it is refused too, the next round
                // finds the list empty and cancels.
                Retyped.clear();
                return Answer;
            }
            // value() gives an empty string past the end of the list, so a test that sets no Typed
            // leaves the fields empty instead of failing here.
            if (old)
                old->setText(Typed.value(0));
            if (typed)
                typed->setText(Typed.value(1));
            // The path shares index 1 with the new name, which is why the schema tests put an
            // empty string in front of the path.
            if (auto *path = Form.findChild<TEditW *>(QStringLiteral("PathOrURLEditW")))
                path->setText(Typed.value(1));
            ++Dialogs;
            return Answer;
        });
    }
    // Runs while the fixture still exists, which matters because two of the hooks captured it. The
    // pointer is cleared only after the handler that follows it is gone, and the two installations
    // are undone in reverse order.
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        SetDialogAnswerHook(nullptr);
        SetShowExceptionHandler(nullptr);
        XMLCommandsShown = nullptr;
        UninstallEditorAutoCompletion();
        UninstallFiletypeTextHooks();
    }
    // An XML document in a shown page whose editor has the focus.
    Ref<IxFile> Open(const QString &Text, const QString &URL = QStringLiteral("file:///t/a.xml")) {
        _Test.Groups->AddPage(URL, Text);
        // Active counts from one, so the number of pages is the index of the page just added.
        // Pages opened earlier in the same test stay open behind it.
        _Test.Groups->Active = int32_t(_Test.Groups->Pages.size());
        const Ref<IxFile> file = _Test.Files->getActive();
        _Test.Groups->PageControl->show();
        _Test.Groups->PageControl->activateWindow();
        // A widget gets the keyboard focus only inside the active window, so the window is shown
        // and activated before setFocus. Without the focus the refactorings are not offered, and
        // the Can... checks would fail for the wrong reason.
        QApplication::setActiveWindow(_Test.Groups->PageControl.get());
        file->getEditor()->show();
        file->getEditor()->setFocus();
        return file;
    }
    static QString TextOf(const Ref<IxFile> &File) {
        // Line breaks are reduced to a single \n so that expected texts can be written the same
        // way whichever kind the editor holds.
        return File->getEditor()->getFullText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    TyTestFiles _Test;
    // Exceptions and message boxes share this list in the order shown, so a refusal followed by a
    // result reads as two entries.
    QStringList Messages;
    // What the first dialog gets: index 0 is the old name, index 1 the new name or the schema's
    // path.
    QStringList Typed;
    QStringList Retyped;
    // What the names dialogs held when they came back, as "old|new".
    QStringList Refilled;
    // The button that closes a dialog once its fields are set, used for the first round and for a
    // retyped one.
    int Answer = idOK;
    // Counts all forms answered, those that came back included.
    int Dialogs = 0;
};

// Retyped stays empty here, so a refused name ends in a cancelled second dialog: "b c" leaves one
// message and an unchanged text.
TEST_F(XMLCommands, RenamingReportsWhatChanged) {
    struct Case {
        const char *Name;
        bool Prefix;
        QStringList Typed;
        int Answer;
        const char *Before, *After, *Message;
    };
    // The counts in the prefix message keep declarations and elements apart: in the "p" to "q"
    // case the one xmlns:p is the declaration, and p:r with two p:a make the 3 elements. "p:" for
    // "p" is no change and passes silently.
    const Case cases[] = {
        {"several elements", false, {"a", "b"}, idOK, "<r><a/><a/></r>", "<r><b/><b/></r>", "2 elements were renamed."},
        {"one element", false, {"r", "s"}, idOK, "<r><a/></r>", "<s><a/></s>", "One element was renamed."},
        {"an empty old name", false, {"", "b"}, idOK, "<r><a/></r>", "<r><a/></r>", "No elements were renamed."},
        {"a new name that is no name",
         false,
         {"a", "b c"},
         idOK,
         "<r><a/></r>",
         "<r><a/></r>",
         "\"b c\" is not a valid element name."},
        {"cancelled", false, {"a", "b"}, idCancel, "<r><a/></r>", "<r><a/></r>", nullptr},
        {"a prefix",
         true,
         {"p", "q"},
         idOK,
         "<p:r xmlns:p='u'><p:a/><p:a/></p:r>",
         "<q:r xmlns:q='u'><q:a/><q:a/></q:r>",
         "Prefix \"p\" was renamed to \"q\" in one declaration and 3 elements."},
        {"the same prefix with a colon", true, {"p", "p:"}, idOK, "<p:r xmlns:p='u'/>", "<p:r xmlns:p='u'/>", nullptr},
        {"a prefix that is not there", true, {"x", "y"}, idOK, "<r/>", "<r/>", "Prefix \"x\" was not found."},
        {"a prefix declared already",
         true,
         {"p", "q"},
         idOK,
         "<p:r xmlns:p='u' xmlns:q='v'/>",
         "<p:r xmlns:p='u' xmlns:q='v'/>",
         "Prefix \"q\" is declared in this document already."},
    };
    for (const Case &c : cases) {
        const Ref<IxFile> file = Open(QLatin1String(c.Before));
        ASSERT_TRUE(c.Prefix ? file->CanRenameNamespacePrefix() : file->CanRenameElements()) << c.Name;
        Messages.clear();
        Typed = c.Typed;
        Answer = c.Answer;
        if (c.Prefix)
            file->RenameNamespacePrefix();
        else
            file->RenameElements();
        EXPECT_EQ(TextOf(file).toStdString(), c.After) << c.Name;
        // A null Message stands for silence: it is compared as an empty string, so an unexpected
        // message fails the case.
        EXPECT_EQ(Messages.join(u'|').toStdString(), c.Message ? c.Message : "") << c.Name;
    }
}

TEST_F(XMLCommands, SurroundAsksForAQualifiedName) {
    const Ref<IxFile> file = Open(QStringLiteral("<r>x</r>"));
    // Positions are column then line, counted from one. In "<r>x</r>" the x fills column 4, so the
    // ends 5 and 4 select just that letter.
    file->getEditor()->ExecMoveSelectionTo(5, 1, 4, 1);
    ASSERT_TRUE(file->CanSurroundWithElementTags());
    Typed = QStringList{QString(), QStringLiteral("1x")};
    file->SurroundWithElementTags();
    EXPECT_EQ(Messages.join(u'|').toStdString(), "\"1x\" is not a valid element name.");
    EXPECT_EQ(Refilled.join(u',').toStdString(), "|1x");
    EXPECT_EQ(TextOf(file).toStdString(), "<r>x</r>");
    Typed = QStringList{QString(), QStringLiteral("b")};
    // Nothing is selected anew: the selection has to survive the refused and cancelled attempt.
    // The new dialog must also start empty, or the hook would take it for a returning one and
    // cancel it.
    file->SurroundWithElementTags();
    EXPECT_EQ(TextOf(file).toStdString(), "<r><b>x</b></r>");
}

// A refused name loses nothing: the dialog comes again holding what was
// typed, and the mended name is used.
TEST_F(XMLCommands, ARefusedNameIsAskedAgainWithWhatWasTyped) {
    struct Case {
        const char *Name;
        int Command; // 0 rename elements, 1 rename a prefix, 2 surround
        QStringList Typed, Retyped;
        const char *Before, *After, *Refilled, *Message;
    };
    // Message lists the refusal first and then the report of the successful second try.
    // Surrounding reports nothing when it succeeds, so its row holds the refusal alone.
    const Case cases[] = {
        {"element name",
         0,
         {"a", "b c"},
         {"a", "bc"},
         "<r><a/></r>",
         "<r><bc/></r>",
         "a|b c",
         "\"b c\" is not a valid element name.|One element was renamed."},
        {"prefix declared already",
         1,
         {"p", "q"},
         {"p", "s"},
         "<p:r xmlns:p='u' xmlns:q='v'/>",
         "<s:r xmlns:s='u' xmlns:q='v'/>",
         "p|q",
         "Prefix \"q\" is declared in this document already.|Prefix \"p\" was renamed to \"s\" in one "
         "declaration and one element."},
        {"prefix that is no name",
         1,
         {"p", "1q"},
         {"p", "q"},
         "<p:r xmlns:p='u'/>",
         "<q:r xmlns:q='u'/>",
         "p|1q",
         "\"1q\" is not a valid namespace prefix.|Prefix \"p\" was renamed to \"q\" in one declaration and one "
         "element."},
        {"surrounding name",
         2,
         {"", "1x"},
         {"", "b"},
         "<r>x</r>",
         "<r><b>x</b></r>",
         "|1x",
         "\"1x\" is not a valid element name."},
    };
    for (const Case &c : cases) {
        const Ref<IxFile> file = Open(QLatin1String(c.Before));
        Messages.clear();
        Refilled.clear();
        Typed = c.Typed;
        // Set anew for each case because the hook empties it on use.
        Retyped = c.Retyped;
        if (c.Command == 0) {
            file->RenameElements();
        } else if (c.Command == 1) {
            file->RenameNamespacePrefix();
        } else {
            file->getEditor()->ExecMoveSelectionTo(5, 1, 4, 1);
            file->SurroundWithElementTags();
        }
        EXPECT_EQ(Refilled.join(u',').toStdString(), c.Refilled) << c.Name;
        EXPECT_EQ(TextOf(file).toStdString(), c.After) << c.Name;
        EXPECT_EQ(Messages.join(u'|').toStdString(), c.Message) << c.Name;
    }
}

TEST_F(XMLCommands, RefactoringNeedsTheFocusAndCopyingAloneAReadOnlyDocument) {
    const Ref<IxFile> file = Open(QStringLiteral("<r><a>x</a></r>"));
    // The text is 15 characters long, so column 16 lies just behind its end and the whole document
    // is selected.
    file->getEditor()->ExecMoveSelectionTo(1, 1, 16, 1);
    ASSERT_TRUE(file->CanCommentSelection());
    EXPECT_TRUE(file->CanCopyTextInSelection());
    file->getEditor()->setIsReadOnly(true);
    EXPECT_FALSE(file->CanCommentSelection());
    EXPECT_FALSE(file->CanDeleteTextInSelection());
    EXPECT_TRUE(file->CanCopyTextInSelection());
    // Writing is allowed again before the focus is taken away, so the refusals below can only come
    // from the missing focus.
    file->getEditor()->setIsReadOnly(false);
    file->getEditor()->clearFocus();
    EXPECT_FALSE(file->CanCommentSelection());
    EXPECT_FALSE(file->CanCopyTextInSelection());
}

TEST_F(XMLCommands, FormattingAndIndentingSayWhenNothingChanged) {
    StartJavaForTests();
    const Ref<IxFile> file = Open(QStringLiteral("<r><a/></r>"));
    ASSERT_TRUE(file->CanFormatDocument());
    file->FormatDocument();
    EXPECT_EQ(TextOf(file).toStdString(), "<r>\n\t<a/>\n</r>"); // the editor indents with a tab by default
    EXPECT_TRUE(Messages.isEmpty());
    // Formatting its own output must be recognised as no change; only this second run may produce
    // a message.
    file->FormatDocument();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("The document was already formatted, nothing was changed.")))
        << Messages[0].toStdString();
    Messages.clear();
    // The formatter's tab-indented result also has to count as correctly indented.
    file->SmartIndentDocument();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("The document was already indented, nothing was changed.")))
        << Messages[0].toStdString();
}

TEST_F(XMLCommands, FormatAllFormatsEveryDocumentThatCanBe) {
    StartJavaForTests();
    EXPECT_FALSE(_Test.Files->CanFormatAll());
    const Ref<IxFile> a = Open(QStringLiteral("<a><b/></a>"));
    const Ref<IxFile> fixed = Open(QStringLiteral("<c><d/></c>"), QStringLiteral("file:///t/c.xml"));
    // The read-only document sits between two writable ones: it must be skipped without stopping
    // the run, and it does not withdraw the offer to format all.
    fixed->getEditor()->setIsReadOnly(true);
    const Ref<IxFile> c = Open(QStringLiteral("<e><f/></e>"), QStringLiteral("file:///t/e.xml"));
    EXPECT_TRUE(_Test.Files->CanFormatAll());
    _Test.Files->FormatAll();
    // This page is not the active one, since Open moved on to the last document; formatting has to
    // reach background pages too.
    EXPECT_EQ(TextOf(a).toStdString(), "<a>\n\t<b/>\n</a>");
    EXPECT_EQ(TextOf(fixed).toStdString(), "<c><d/></c>");
    EXPECT_EQ(TextOf(c).toStdString(), "<e>\n\t<f/>\n</e>");
}

TEST_F(XMLCommands, AssociatingASchemaWritesItsReference) {
    QTemporaryDir dir;
    QFile schema(dir.filePath(QStringLiteral("x.xsd")));
    ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
    schema.write("<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='r'/></xs:schema>");
    schema.close();
    // A stylesheet is well-formed XML but no schema, so it must be refused by name with the
    // document left untouched.
    QFile other(dir.filePath(QStringLiteral("y.xsl")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='1.0'/>");
    other.close();
    const Ref<IxFile> file = Open(QStringLiteral("<r/>"),
                                  QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.xml"))).toString());
    ASSERT_TRUE(file->CanAssociateDTDOrSchema());
    Typed = QStringList{QString(), other.fileName()};
    file->AssociateDTDOrSchema();
    EXPECT_EQ(Messages.join(u'|').toStdString(),
              "Cannot associate \"" + other.fileName().toStdString() + "\" with this file.");
    EXPECT_EQ(TextOf(file).toStdString(), "<r/>");
    Messages.clear();
    Typed = QStringList{QString(), schema.fileName()};
    file->AssociateDTDOrSchema();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    // The schema lies in the document's own folder, so the reference is the bare file name rather
    // than a full path.
    EXPECT_TRUE(TextOf(file).contains(QStringLiteral("noNamespaceSchemaLocation=\"x.xsd\"")))
        << TextOf(file).toStdString();
    // Cancelling is tried with the stylesheet still typed in: the text, which now holds the schema
    // reference, must stay as it was.
    Answer = idCancel;
    Typed = QStringList{QString(), other.fileName()};
    const QString before = TextOf(file);
    file->AssociateDTDOrSchema();
    EXPECT_EQ(TextOf(file), before);
}

// The offer depends on the kind of document and on its having a URL: stylesheets, schemas and an
// unsaved document are turned down for both XSD and DTD.
TEST_F(XMLCommands, SchemaGenerationIsOfferedForSampleXMLAndOpensItsOutput) {
    const struct {
        const char *URL, *Text;
        bool Offered;
    } rows[] = {
        {"file:///t/a.xml", "<a/>", true},
        {"file:///t/s.xsl", "<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='1.0'/>", false},
        {"file:///t/s.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'/>", false},
        {"", "<a/>", false},
    };
    for (const auto &row : rows) {
        const Ref<IxFile> file = Open(QLatin1String(row.Text), QLatin1String(row.URL));
        EXPECT_EQ(file->CanGenerateXMLSchema(), row.Offered) << row.URL;
        EXPECT_EQ(file->CanGenerateDTD(), row.Offered) << row.URL;
    }

    StartJavaForTests();
    QTemporaryDir dir;
    QFile sample(dir.filePath(QStringLiteral("order.xml")));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
    sample.write("<order id='1'><item>x</item><item>y</item></order>");
    sample.close();
    const Ref<IxFile> file = Open(QStringLiteral("<order id='1'><item>x</item><item>y</item></order>"),
                                  QUrl::fromLocalFile(sample.fileName()).toString());
    file->GenerateXMLSchema();
    // The output takes the sample's name with the extension changed, order.xml giving order.xsd in
    // the same folder.
    const QString output = dir.filePath(QStringLiteral("order.xsd"));
    ASSERT_TRUE(QFile::exists(output)) << Messages.join(u'|').toStdString();
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray schema = written.readAll();
    EXPECT_TRUE(schema.contains("name=\"order\"")) << schema.toStdString();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    // The rows above only query the offer, so the single dialog belongs to the generation itself.
    EXPECT_EQ(Dialogs, 1);
}

// Learning is offered for saved XML documents and builds the grammar a
// document without a schema is then completed with, from the file.
TEST_F(XMLCommands, LearningTheStructureBuildsTheDocumentsGrammar) {
    const struct {
        const char *URL, *Text;
        bool Offered;
    } rows[] = {
        {"file:///t/a.dtd", "<!ELEMENT a EMPTY>", true},
        {"file:///t/a.json", "{}", false},
        {"file:///t/a.txt", "text", false},
        {"", "<a/>", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Open(QLatin1String(row.Text), QLatin1String(row.URL))->CanLearnXMLStructure(), row.Offered)
            << row.URL;

    QTemporaryDir dir;
    // Grammars are kept in the user's grammar folder, here the test's own.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Syntax")));
    const QString syntaxURL = QUrl::fromLocalFile(dir.filePath(QStringLiteral("Syntax"))).toString() + u'/';
    SetFootprintFoldersHook([syntaxURL] { return TyFootprintFolders{QString(), QString(), syntaxURL}; });
    // A failed ASSERT returns from the test at once, so the hook is reset by a guard. Being
    // declared after dir, the guard runs before the folder is deleted.
    const TyScopeGuard folders([] { SetFootprintFoldersHook(nullptr); });
    QFile sample(dir.filePath(QStringLiteral("order.xml")));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
    sample.write("<order><item/><note/></order>");
    sample.close();
    const Ref<IxFile> file = Open(QStringLiteral("<order><item/><note/></order>"),
                                  QUrl::fromLocalFile(sample.fileName()).toString());
    ASSERT_TRUE(file->CanLearnXMLStructure());
    const Ref<IyFiletype> filetype = file->getEditor()->getFiletypeRecord();
    const Ref<IxXMLSyntax> before = TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildNever_False(filetype);
    // No grammar at all and an invalid one are both accepted as the starting state; a valid one
    // would make the check after learning meaningless.
    EXPECT_FALSE(before && before->getIsValid());
    file->LearnXMLStructure();
    // The grammar is asked for again with the same file type record, so what is checked is what
    // the manager hands out after learning, not the earlier result.
    const Ref<IxXMLSyntax> learnt = TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildNever_False(filetype);
    ASSERT_TRUE(learnt);
    EXPECT_TRUE(learnt->getIsValid());
    // Learning is asked for: its outcome is told.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.front().contains(QStringLiteral("now supports XML Completion")))
        << Messages.front().toStdString();
}

} // namespace
