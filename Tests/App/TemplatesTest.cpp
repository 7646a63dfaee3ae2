// New documents from templates: the application object's template sources,
// its template command and the editor window's template load with
// parameters, in the running program's layout (one editor group).
#include "App/Command_xT.h"
#include "App/File_xT.h"
#include "Collections/Hooks_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/EditW_y.h"
#include "Controls/PageControl_y.h"
#include "Dialogs/ImportCSVScenarios_y.h"
#include "Dialogs/ImportExcelScenarios_y.h"
#include "IO/Parameters_y.h"
#include "IO/PathOrURL_y.h"
#include "Remote/Chilkat_y.h"
#include "Support/TestPaths.h"
#include "System/Folders_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "Windows/Dialogs/AssignSchemaDialog_xT.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileDialogs_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

// The fixture builds the part of the program that opens documents: the application object, a maker
// of files for new pages and one editor window whose page control is the active one. A test loads
// a template or converts a table through _Files, and the result appears as a page in _Window,
// where its text, caret and state are read. _Opened collects the file types reported on the way.
// Dialogs and message boxes are answered by hooks that the tests set themselves.
class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        SetFiles(_Files);
        // Set before the window exists, so that every page made in it gets a TxFile tied to this
        // test's _Files.
        SetEditorFileMaker([this](TPageW *Page) { return Ref<IxFile>(New<TxFile>(_Files.get(), Page)); });
        _Window = std::make_unique<TyEditorToolWindow>();
        _Window->CreateWindowEvent();
        // Makes this window's page control the place where _Files opens new pages.
        EditorGroups()->setActivePageControl(_Window->PageControlW);
        _Files->setOnOpenWithTemplate([this](IxFiles *, const Ref<IyFiletype> &Filetype) {
            // -2 marks a call without a file type. It is kept apart from -1, which the template
            // for a new file uses as its type.
            _Opened.push_back(Filetype ? Filetype->getImageIndex() : -2);
        });
    }
    void TearDown() override {
        // The window goes first, while the file maker and the application object that its pages
        // were made with are still in place.
        _Window.reset();
        SetEditorFileMaker(nullptr);
        SetFiles(nullptr);
    }
    int32_t PageCount() { return _Window->PageControlW->getPageCount(); }
    // The whole text of the document, from its first position to its last.
    static QString Text(TxEditor *Editor) {
        const Ref<IxMarkupDocument> doc = Editor->getMarkupDocument();
        return doc->getText(doc->getBeginOfDocument(), doc->getEndOfDocument());
    }

    // Declared before _Window and so destroyed after it.
    Ref<TxFiles> _Files = New<TxFiles>();
    std::unique_ptr<TyEditorToolWindow> _Window;
    std::vector<int32_t> _Opened;
};

} // namespace

TEST_F(TemplatesTest, EveryBuiltInTemplateOpensAsTheKindItsRowNames) {
    EXPECT_TRUE(_Files->CanLoadTemplate());
    const Ref<IyTemplateGroup> group = _Files->getFiletypeTemplates();
    // A second call hands back the same group and does not build another.
    EXPECT_EQ(_Files->getFiletypeTemplates(), group);
    int32_t pages = 0;
    for (int32_t i = 0; i < group->getCount(); ++i) {
        // Rows without a path have nothing to load. The DTD or Schema row runs a wizard and has a
        // test of its own below.
        const Ref<IyTemplateFile> file = group->getTemplates(i).as<IyTemplateFile>();
        if (file->getPath().isEmpty() || file->getPath().endsWith(QLatin1String("DTD or Schema.xml")))
            continue;
        // Emptied for each row, so that the comparison below also proves that the type was
        // reported exactly once.
        _Opened.clear();
        QString error;
        ASSERT_TRUE(_Files->LoadTemplate(file->getURL(), nullptr, error))
            << file->getName().toStdString() << ": " << error.toStdString();
        // Each template adds exactly one page. The increment is fine inside the macro, which
        // evaluates its arguments once.
        ASSERT_EQ(PageCount(), ++pages);
        EXPECT_EQ(_Opened, std::vector<int32_t>{file->getFiletype()}) << file->getName().toStdString();
        TxEditor *editor = _Window->getActiveEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->getIsUntitled()) << file->getName().toStdString();
        EXPECT_FALSE(editor->getIsDirty()) << file->getName().toStdString();
        // The caret mark is where the caret is, not in the text.
        EXPECT_FALSE(Text(editor).contains(u'|')) << file->getName().toStdString();
    }
    // The number of rows that were not skipped. It has to change when a built-in template is added
    // or removed, and it keeps the loop from passing on an empty group.
    EXPECT_EQ(pages, 13);
}

TEST_F(TemplatesTest, TheTemplateWithDTDOrSchemaRunsTheWizardAndOpensWhatItNames) {
    // The wizard's template is the second row of the group.
    const QString url = _Files->getFiletypeTemplates()->getTemplates(1).as<IyTemplateFile>()->getURL();
    QTemporaryDir dir;
    QFile other(dir.filePath(QStringLiteral("other.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("no schema");
    other.close();
    // The hook takes this by reference, so changing it later turns the same hook from cancelling
    // into finishing.
    int answer = idCancel;
    SetDialogAnswerHook([&](QObject &Dialog) {
        auto *wizard = qobject_cast<TxAssignSchemaDialog *>(&Dialog);
        // The cast to int gives both returns the same type, which a lambda without a declared
        // return type needs.
        if (!wizard)
            return int(idCancel);
        wizard->getPathOrURLEditW()->setText(other.fileName());
        // The wizard has to be moved on with the file name filled in before the root element is
        // set.
        wizard->NextActionExecute();
        wizard->getRootElementCB()->setText(QStringLiteral("doc"));
        return answer;
    });
    QString error;
    // Cancelled: nothing opens and nothing is wrong.
    EXPECT_FALSE(_Files->LoadTemplate(url, nullptr, error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(PageCount(), 0);
    EXPECT_TRUE(_Opened.empty());
    // Finished: the template the wizard names, filled with its parameters.
    answer = idOK;
    EXPECT_TRUE(_Files->LoadTemplate(url, nullptr, error)) << error.toStdString();
    SetDialogAnswerHook(nullptr);
    ASSERT_EQ(PageCount(), 1);
    const QString text = Text(_Files->getActive()->getEditor());
    // The root element typed into the wizard has taken the place of its placeholder.
    EXPECT_TRUE(text.contains(QLatin1String("<doc>"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("{{"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'|')) << text.toStdString();
    _Opened.clear();

    // A template that is not there: the load's message, nothing raised.
    EXPECT_FALSE(_Files->LoadTemplate(QStringLiteral("file:///none/such.xml"), nullptr, error));
    EXPECT_TRUE(error.contains(QLatin1String("such.xml"))) << error.toStdString();
    EXPECT_EQ(PageCount(), 1); // the wizard's
    EXPECT_TRUE(_Opened.empty());
}

TEST_F(TemplatesTest, TheTemplateSourcesAreTheProgramsAndTheUsersFoldersAndTheNewFile) {
    const Ref<IyTemplateGroup> fixed = _Files->getFixedTemplates();
    const Ref<IyTemplateGroup> user = _Files->getUserTemplates();
    EXPECT_EQ(fixed->getName(), QStringLiteral("Templates"));
    EXPECT_EQ(user->getName(), QStringLiteral("Templates"));
    EXPECT_GT(fixed->getCount(), 0);
    // The user's folder holds no templates here, but the group exists all the same and has the
    // same name as the program's.
    EXPECT_EQ(user->getCount(), 0);
    EXPECT_EQ(_Files->getFixedTemplates(), fixed);

    // The template for a plain new file: no name to show, no fixed type, and a path without an
    // extension.
    const Ref<IyTemplateFile> file = _Files->getNewFileTemplate();
    EXPECT_TRUE(file->getName().isEmpty());
    EXPECT_EQ(file->getFiletype(), -1);
    EXPECT_EQ(file->getPath(), AppPathFiletypes() + QStringLiteral("File"));
    EXPECT_TRUE(QFileInfo(file->getPath()).isFile());
    QString error;
    EXPECT_TRUE(_Files->LoadTemplate(file->getURL(), nullptr, error)) << error.toStdString();
    EXPECT_EQ(PageCount(), 1);
}

TEST_F(TemplatesTest, TheEditorWindowFillsTheTemplatesPlaceholdersInTheNewPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xml"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Covers a placeholder used twice, one inside an attribute, the caret mark, and {{NONE}},
        // for which no parameter is given and which therefore becomes empty.
        file.write("<{{ROOT}} a=\"{{A}}\">\n  |{{NONE}}\n</{{ROOT}}>\n");
    }
    Ref<IyParameters> parameters = New<CyParameters>();
    parameters->Add(QStringLiteral("ROOT"), QStringLiteral("item"));
    // Letters outside ASCII have to come through the replacement unchanged.
    parameters->Add(QStringLiteral("A"), QString::fromUtf16(u"\u00e9t\u00e9"));
    QString error;
    Ref<IyFiletype> filetype;
    ASSERT_TRUE(_Window->LoadTemplate(New<CyPageIndex_LOCAL_>(-1), QUrl::fromLocalFile(path).toString(), parameters,
                                      false, false, {}, {}, TyEditorOptions(), true, error, filetype))
        << error.toStdString();
    ASSERT_EQ(PageCount(), 1);
    ASSERT_TRUE(filetype);
    EXPECT_EQ(filetype->getImageIndex(), 3);
    TxEditor *editor = _Window->getActiveEditor();
    ASSERT_NE(editor, nullptr);
    // Line ends are the new document's own.
    EXPECT_EQ(Text(editor).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QString::fromUtf16(u"<item a=\"\u00e9t\u00e9\">\n  \n</item>\n"));
    EXPECT_TRUE(editor->getIsUntitled());
    // Counted from 1: the mark stood on the second line after two spaces, so the caret is at
    // position 3.
    EXPECT_EQ(editor->getLine(), 2);
    EXPECT_EQ(editor->getLinepos(), 3);
}

// An archive template is copied to the file the user names, beside it first
// and then renamed over it, so what was there stays whole until the copy is.
TEST_F(TemplatesTest, AnArchiveTemplateIsCopiedToTheChosenFile) {
    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    // Builds a real archive with one entry in memory, whose bytes are later compared with the
    // copy.
    TyZipArchiveWriter writer;
    writer.Add(QStringLiteral("word/document.xml"), QByteArrayLiteral("<w:document/>"), ZipDosDateNow());
    const QByteArray archive = writer.Finish();
    const auto write = [&](const char *Name, const QByteArray &Bytes) {
        QFile file(folder + u'/' + QString::fromLatin1(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    };
    write("letter.docx", archive);
    // Already there under the name chosen below, so the test sees both that cancelling keeps it
    // and that accepting replaces it.
    write("new.docx", "an older file of that name");
    write("text.docx", "no archive");
    const auto read = [&](const char *Name) {
        QFile file(folder + u'/' + QString::fromLatin1(Name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QString templ = QUrl::fromLocalFile(folder + QStringLiteral("/letter.docx")).toString();
    // Counts the save dialogs over the whole test.
    int asked = 0;
    QString typed;
    SetDialogAnswerHook([&](QObject &Dialog) {
        auto *dialog = qobject_cast<TSaveFileDialog *>(&Dialog);
        if (!dialog)
            return 0;
        ++asked;
        // The dialog starts with a pattern made from the extension of the template.
        EXPECT_EQ(dialog->getFileName(), QStringLiteral("*.docx"));
        dialog->setFileName(typed);
        dialog->setFilterIndex(1);
        // An empty name stands for a cancelled dialog, so the first load, made before typed is
        // set, is cancelled.
        return typed.isEmpty() ? 0 : 1;
    });
    QString error;
    // Cancelled: nothing is written.
    EXPECT_FALSE(_Files->LoadTemplate(templ, nullptr, error));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(read("new.docx"), "an older file of that name");
    // The template's extension is added to a name typed without one.
    typed = folder + QStringLiteral("/new");
    // The result is not looked at; the copied bytes and the file named in the message are what is
    // checked.
    _Files->LoadTemplateZip(templ, nullptr, error);
    EXPECT_EQ(read("new.docx"), archive);
    EXPECT_NE(error.indexOf(QStringLiteral("new.docx")), -1) << error.toStdString();
    // letter.docx, new.docx and text.docx. Hidden files are listed too, so a temporary copy left
    // beside the target would make it four.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
    // A file that merely carries the extension is refused before any dialog.
    EXPECT_FALSE(
        _Files->LoadTemplateZip(QUrl::fromLocalFile(folder + QStringLiteral("/text.docx")).toString(), nullptr, error));
    // Still two, one for the cancelled load and one for the copy: the refusal came without a third
    // dialog.
    EXPECT_EQ(asked, 2);
    EXPECT_NE(error.indexOf(QStringLiteral("no ZIP archive")), -1) << error.toStdString();
    SetDialogAnswerHook(nullptr);
}

// A CSV file converts through its scenario into a new untitled document that
// holds exactly the XML the template writes (one XML declaration); a file
// that cannot be read and an unknown scenario name make nothing.
TEST_F(TemplatesTest, ConvertingACSVFileOpensTheXMLAsANewDocument) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The ampersand shows that values are escaped when they are put into the XML.
        file.write("id,name\r\n1,a&b\r\n2,c\r\n");
    }
    CyImportCSVScenarios store;
    const Ref<IyImportCSVScenario> scenario = store.CreateScenario().as<IyImportCSVScenario>();
    scenario->setName(QStringLiteral("Convert command"));
    scenario->setDelimiter(QChar(u','));
    scenario->setEncoding(QStringLiteral("UTF-8"));
    // Rows count from 0: the headers are in row 0 and the data starts in row 1. With -1 as the
    // end, the data runs to the last row, so both records below are converted.
    scenario->setRowContainingHeaders(0);
    scenario->setRowDataStarts(1);
    scenario->setRowDataEnds(-1);
    // The part between {repeat} and {endrepeat} is written once for each data row, while headers
    // and columns count from 1. For the first record, $header_2 gives name and $column_2 gives
    // a&b, which becomes <name>a&amp;b</name>.
    scenario->setTemplate(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n{repeat}\r\n<$header_2>$column_2</$header_2>\r\n"
        "{endrepeat}\r\n</r>\r\n"));

    // The scenario is looked up by name. It was created through a separate store object, so the
    // stores share their data.
    _Files->ConvertCSVToXML(QStringLiteral("Convert command"), PathOrURLToIyURL(path));
    ASSERT_EQ(PageCount(), 1);
    ASSERT_EQ(_Opened.size(), 1u);
    TxEditor *editor = _Window->getActiveEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->getIsUntitled());
    EXPECT_EQ(Text(editor).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QStringLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n<name>a&amp;b</name>\n<name>c</name>\n</r>\n"));
    // Its text is nowhere else: closing it and ending the program ask first.
    QStringList asked;
    SetMessageBoxHook([&asked](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        asked << Text;
        return idCancel;
    });
    // Each of the two calls asks once and is declined, which makes two questions, and the page
    // stays open.
    EXPECT_FALSE(_Files->SaveAllWithAsking(true));
    EXPECT_FALSE(_Files->getActive()->Close());
    SetMessageBoxHook(nullptr);
    EXPECT_EQ(asked.size(), 2) << asked.join(u'|').toStdString();
    EXPECT_EQ(PageCount(), 1);

    // A try block and not EXPECT_THROW, because the text of the message is checked too. Names are
    // compared with their letter case.
    try {
        _Files->ConvertCSVToXML(QStringLiteral("convert command"), PathOrURLToIyURL(path));
        ADD_FAILURE() << "a name in another letter case was found";
    } catch (const QuintleException &E) {
        EXPECT_EQ(QString::fromUtf8(E.what()), QStringLiteral("Scenario \"convert command\" could not be found."));
    }
    // Passes the scenario itself, so the exception can only come from the missing file and not
    // from the search by name.
    EXPECT_THROW(_Files->ConvertCSVToXML(scenario, PathOrURLToIyURL(dir.filePath(QStringLiteral("gone.csv")))),
                 QuintleException);
    EXPECT_EQ(PageCount(), 1);
    EXPECT_EQ(_Opened.size(), 1u);
    // Scenarios outlive this store object, so the test removes its own.
    store.DeleteScenario(scenario);
}

// A workbook converts through its scenario's worksheet into a new untitled
// document; a workbook that is missing, encrypted or no workbook at all
// raises its reason and makes nothing, as does an unknown scenario name.
TEST_F(TemplatesTest, ConvertingAWorkbookOpensTheXMLAsANewDocument) {
    CyImportExcelScenarios store;
    const Ref<IyImportExcelScenario> scenario = store.CreateScenario().as<IyImportExcelScenario>();
    scenario->setName(QStringLiteral("Workbook command"));
    scenario->setWorksheet(QStringLiteral("people"));
    scenario->setRowContainingHeaders(0);
    scenario->setRowDataStarts(1);
    scenario->setRowDataEnds(-1);
    // The heading of the first column names the element, the third column goes into the day
    // attribute and the second becomes the content.
    scenario->setTemplate(QStringLiteral("<r>\r\n{repeat}\r\n<$header_1 day=\"$column_3\">$column_2</$header_1>\r\n"
                                         "{endrepeat}\r\n</r>\r\n"));

    _Files->ConvertExcelToXML(QStringLiteral("Workbook command"),
                              PathOrURLToIyURL(TestDataPath("/Dialogs/people.xlsx")));
    ASSERT_EQ(PageCount(), 1);
    TxEditor *editor = _Window->getActiveEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->getIsUntitled());
    // The cells appear as the workbook formats them: 1234.50 keeps its last zero, and the dates
    // are written with the year first.
    EXPECT_EQ(Text(editor).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QStringLiteral("<r>\n<name day=\"2026-12-17\">1234.50</name>\n<name day=\"2026-12-18\">-3.00</name>\n"
                             "<name day=\"2026-12-19\">0.25</name>\n</r>\n"));

    QTemporaryDir dir;
    // The file object is closed when the lambda ends, so the bytes are on disk before the
    // conversion opens the file. EXPECT is used because the lambda returns a value.
    const auto write = [&](const char *Name, const QByteArray &Bytes) {
        QFile file(dir.filePath(QLatin1String(Name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return file.fileName();
    };
    const struct {
        QString Path;
        const char *Reason;
    } unreadable[] = {
        {dir.filePath(QStringLiteral("gone.xlsx")), "gone.xlsx"},
        {write("locked.xlsx", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0')),
         "encrypted workbook"},
        {write("text.xlsx", "name,amount\r\n"), "neither an .xlsx nor an .xls workbook"},
    };
    for (const auto &u : unreadable) {
        // Names the workbook in any failure inside this turn of the loop.
        SCOPED_TRACE(u.Path.toStdString());
        try {
            _Files->ConvertExcelToXML(scenario, PathOrURLToIyURL(u.Path));
            ADD_FAILURE() << "an unreadable workbook converted";
        } catch (const QuintleException &E) {
            // The file and what kept it from being read, as the user sees it.
            const QString shown = E.getMessageWithFirstMessageW();
            // The general message and the particular reason are both in the text shown, so the
            // user learns what failed and why.
            EXPECT_TRUE(shown.contains(QStringLiteral("Cannot open the file."))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QLatin1String(u.Reason))) << shown.toStdString();
        }
        EXPECT_EQ(PageCount(), 1);
    }
    // Differs from the stored name only in its first letter, and that is enough for it not to be
    // found.
    EXPECT_THROW(_Files->ConvertExcelToXML(QStringLiteral("workbook command"),
                                           PathOrURLToIyURL(TestDataPath("/Dialogs/people.xlsx"))),
                 QuintleException);
    EXPECT_EQ(PageCount(), 1);

    // An Excel 97-2003 workbook converts alike; its numbers show as General.
    _Files->ConvertExcelToXML(QStringLiteral("Workbook command"),
                              PathOrURLToIyURL(TestDataPath("/Dialogs/people.xls")));
    // The first document that opened since the .xlsx one: the failed conversions in between added
    // no page.
    ASSERT_EQ(PageCount(), 2);
    ASSERT_NE(_Window->getActiveEditor(), nullptr);
    // The same scenario without any change. This workbook has two data rows, and 1234.5 comes
    // without the zero that the .xlsx format added.
    EXPECT_EQ(
        Text(_Window->getActiveEditor()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        QStringLiteral("<r>\n<name day=\"2026-12-17\">1234.5</name>\n<name day=\"2026-12-18\">42</name>\n</r>\n"));
    store.DeleteScenario(scenario);
}
