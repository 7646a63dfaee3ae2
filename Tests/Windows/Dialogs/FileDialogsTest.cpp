// The open and save dialog wrappers: remembered folders, chosen paths, the
// filter text, and the factory that keeps one of each.
#include "DialogTestSupport.h"

#include "System/Folders_y.h"
#include "Windows/Dialogs/FileDialogs_y.h"
#include "Windows/Dialogs/FileFilter_y.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace dialogtest;

namespace {

// Drives the open and save wrappers in two ways. Under an answer hook no window is worked: the
// hook puts a choice on the wrapper and returns 1 to accept or 0 to cancel. For the real window,
// WhenModalShown is set up before Execute, which blocks, and its timer then works the form from
// inside the dialog's event loop. The getters return one shared dialog of each kind, so tests pass
// title, filter, index and folder again at each call. A storage string is handed over by pointer:
// it gives the start folder and takes the chosen one on acceptance.
TEST(FileDialogStorage, EmptyStorageStartsOnTheDesktopAndAFilledOneInItsFolder) {
    // Includes the closing slash, the form in which the folders are compared throughout.
    const QString Desktop = DesktopPath(TyTrailingDelimiter::tdInclude);
    ASSERT_TRUE(Desktop.endsWith(QLatin1Char('/')));

    QString Empty;
    TOpenFileDialog Open;
    Open.setInitialDirWStorage(&Empty);
    EXPECT_EQ(Open.getInitialDirW(), Desktop);
    TSaveFileDialog Save;
    Save.setInitialDirStorage(&Empty);
    EXPECT_EQ(Save.getInitialDir(), Desktop);

    QString Remembered = QStringLiteral("/srv/data/");
    // A filled storage replaces the desktop folder that the empty one led to. The order is: a
    // filled storage, then a folder already set, then the desktop.
    Open.setInitialDirWStorage(&Remembered);
    EXPECT_EQ(Open.getInitialDirW(), Remembered);
    Save.setInitialDirStorage(&Remembered);
    EXPECT_EQ(Save.getInitialDir(), Remembered);

    // An initial folder already set is kept when the storage is empty.
    TSaveFileDialog Other;
    Other.setInitialDir(QStringLiteral("/opt/"));
    Other.setInitialDirStorage(&Empty);
    EXPECT_EQ(Other.getInitialDir(), QStringLiteral("/opt/"));
}

TEST(OpenFileDialog, AcceptedChoiceGivesPathsURLsAndTheFirstFolder) {
    QString Storage = QStringLiteral("/old/");
    TOpenFileDialog *Dialog = GetOpenFileDialog(QStringLiteral("Open"), CyFileFilter::GetFilter_LoadFromAnyPath(), 0,
                                                QString(), true, &Storage);
    // Index 0 was passed, and the open getter turns it into 10 for this filter. The test of the
    // real dialog passes the same and finds "All Files" selected.
    EXPECT_EQ(Dialog->getFilterIndex(), 10);
    EXPECT_TRUE(Dialog->getMultiSelect());

    // The files lie in different folders and are not in alphabetical order, so the checks show
    // that the order is kept and that the remembered folder is that of the first file.
    const TyArrayOfString Chosen = {QStringLiteral("/data/b/two.xml"), QStringLiteral("/data/a/one.xml"),
                                    QStringLiteral("/data/three.xsd")};
    {
        TyAnswerHookScope Hook([&](QObject &Shown) {
            EXPECT_EQ(&Shown, Dialog);
            Dialog->setSelectedFiles(Chosen);
            return 1;
        });
        ASSERT_TRUE(Dialog->Execute());
    }
    EXPECT_EQ(Dialog->getPaths(), Chosen);
    EXPECT_EQ(Dialog->getFileNameW(), Chosen.front());
    // The folder of /data/b/two.xml with its closing slash has replaced /old/.
    EXPECT_EQ(Storage, QStringLiteral("/data/b/"));
    EXPECT_EQ(Dialog->getPaths2()->getCount(), 3);
    EXPECT_EQ(Dialog->getURLs()->getCount(), 3);
    EXPECT_TRUE(Dialog->getURLs()->getText(QStringLiteral(" ")).contains(QStringLiteral("file:///data/a/one.xml")));

    // Cancelling, or accepting with nothing chosen, keeps everything.
    for (int Answer : {0, 1}) {
        TyAnswerHookScope Hook([Answer](QObject &) { return Answer; });
        // The same dialog is set up again with other arguments, but the paths of its last accepted
        // run stay.
        TOpenFileDialog *Again = GetOpenFileDialog(QStringLiteral("Open"), QString(), 1, QString(), false, &Storage);
        EXPECT_EQ(Again, Dialog);
        // Even the answer 1 gives false here, because this run chose no file; the earlier paths
        // don't count as a new choice.
        EXPECT_FALSE(Again->Execute());
        EXPECT_EQ(Again->getPaths(), Chosen);
        EXPECT_EQ(Storage, QStringLiteral("/data/b/"));
    }
}

TEST(OpenFileDialog, RelativeChoiceComesBackAbsolute) {
    TOpenFileDialog Dialog;
    TyAnswerHookScope Hook([&](QObject &) {
        Dialog.setSelectedFiles({QStringLiteral("sub/a.xml")});
        return 1;
    });
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Dialog.getPaths(), TyArrayOfString{QDir::current().absoluteFilePath(QStringLiteral("sub/a.xml"))});
}

TEST(SaveFileDialog, StorageTakesTheChosenFolderOnlyOnAcceptance) {
    QString Storage;
    TSaveFileDialog *Dialog = GetSaveFileDialog(QStringLiteral("Save"), CyFileFilter::GetFilter_Project(), 0, QString(),
                                                &Storage);
    EXPECT_EQ(Dialog, GetSaveFileDialogNoStorage(QStringLiteral("Save"), QString(), 0, QString()));
    // The call without a storage went to the same dialog, so the dialog is set up once more with
    // the storage before it runs.
    Dialog = GetSaveFileDialog(QStringLiteral("Save"), CyFileFilter::GetFilter_Project(), 0, QString(), &Storage);
    // The save dialogs take the index unchanged.
    EXPECT_EQ(Dialog->getFilterIndex(), 0);
    {
        TyAnswerHookScope Hook([&](QObject &) { return 0; });
        EXPECT_FALSE(Dialog->Execute());
        EXPECT_TRUE(Storage.isEmpty());
    }
    // Created only after the first scope has closed. The destructor of a scope clears the hook
    // instead of restoring an earlier one, so these scopes must not be nested.
    TyAnswerHookScope Hook([&](QObject &) {
        Dialog->setFileName(QStringLiteral("/home/u/projects/p.tnprj"));
        return 1;
    });
    ASSERT_TRUE(Dialog->Execute());
    // The storage stayed empty after the cancel and gets the folder only now, without the file
    // name.
    EXPECT_EQ(Storage, QStringLiteral("/home/u/projects/"));
    EXPECT_EQ(Dialog->getFileName(), QStringLiteral("/home/u/projects/p.tnprj"));
}

TEST(SaveFileDialog, FilterTextRoundTrip) {
    const struct {
        QString Set, Get;
        size_t Types;
    } Rows[] = {
        {QStringLiteral("XML File (*.xml)|*.xml|All Files|*.*"), QStringLiteral("XML File (*.xml)|*.xml|All Files|*.*"),
         2},
        // An odd last part is dropped.
        {QStringLiteral("XML File (*.xml)|*.xml|All Files"), QStringLiteral("XML File (*.xml)|*.xml"), 1},
        {QStringLiteral("lonely"), QString(), 0},
        {QString(), QString(), 0},
    };
    // A filter is read as pairs of name and pattern split at "|": four parts give two types, three
    // give one, and a single part gives none.
    for (const auto &Row : Rows) {
        TSaveFileDialog Dialog;
        Dialog.setFilter(Row.Set);
        EXPECT_EQ(Dialog.getFilter(), Row.Get) << Row.Set.toStdString();
        EXPECT_EQ(FileTypesOfFilter(Row.Set).size(), Row.Types) << Row.Set.toStdString();
    }
}

TEST(FileDialogForm, NameFiltersNameEachPatternOnce) {
    const TyFileTypes Types = FileTypesOfFilter(
        CyFileFilter::GetFilters({QStringLiteral(".xml"), QStringLiteral("{EXE}"), QStringLiteral("*")}));
    // A name that already ends in its pattern is not given it a second time: "XML File (*.xml)"
    // stays as it is.
    EXPECT_EQ(TyFileDialogForm::NameFiltersOf(Types),
              (QStringList{QStringLiteral("XML File (*.xml)"),
                           QStringLiteral("Executable Files (*.bat *.cmd *.com *.exe *.pif)"),
                           QStringLiteral("All Files (*)")}));
}

// The real dialog: an existing name is only taken after the user agrees.
TEST(SaveFileDialog, OverwriteQuestionNoKeepsTheDialogOpenYesAccepts) {
    QTemporaryDir Dir;
    const QString Existing = Dir.filePath(QStringLiteral("taken.xml"));
    {
        QFile File(Existing);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("<a/>");
    }
    QStringList Questions;
    // The message box hook reads this by reference, so the answer can change from No to Yes while
    // the dialog is open.
    int Answer = idNo;
    TyMessageBoxScope Boxes([&](TyMessageKind, TyMessageButtons Buttons, const QString &, const QString &Text) {
        EXPECT_EQ(Buttons, (TyMessageButtons{TyMessageButton::mbtYes, TyMessageButton::mbtNo}));
        Questions << Text;
        return Answer;
    });
    TSaveFileDialog *Dialog = GetSaveFileDialogNoStorage(
        QStringLiteral("Save File As"), CyFileFilter::GetFilters({QStringLiteral(".xml"), QStringLiteral("*")}), 1,
        Dir.path());
    Dialog->setOverwritePrompt(true);
    // A bare name is taken as relative to the folder passed to the getter, where the file already
    // exists.
    Dialog->setFileName(QStringLiteral("taken.xml"));
    bool StayedOpen = false;
    WhenModalShown<TyFileDialogForm>([&](TyFileDialogForm *Form) {
        // The question is asked and answered within accept(), so the visibility read next already
        // reflects the No.
        Form->accept();
        StayedOpen = Form->isVisible();
        Answer = idYes;
        Form->accept();
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_TRUE(StayedOpen);
    // One question for each accept(): the refused one and the agreed one.
    ASSERT_EQ(Questions.size(), 2);
    EXPECT_EQ(Questions[0],
              Existing + QStringLiteral("\r\n\r\nThe file already exists.\r\nDo you want to replace it?"));
    EXPECT_EQ(Dialog->getFileName(), Existing);
    // A new name asks nothing.
    Dialog->setFileName(QStringLiteral("fresh.xml"));
    // WhenModalShown works one window only, so the second run needs its own call.
    WhenModalShown<TyFileDialogForm>([](TyFileDialogForm *Form) { Form->accept(); });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Questions.size(), 2);
    EXPECT_EQ(Dialog->getFileName(), Dir.filePath(QStringLiteral("fresh.xml")));
}

TEST(OpenFileDialog, TheListShowsSizeTypeAndDateWhole) {
    QTemporaryDir Dir;
    // The long name makes the columns compete for room, so a width that suits only short names
    // would fail.
    for (const char *Name : {"one.xml", "a-rather-long-file-name-for-the-list.xsd"}) {
        QFile File(Dir.filePath(QString::fromLatin1(Name)));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("<a/>\n");
    }
    TOpenFileDialog *Dialog = GetOpenFileDialogNoStorage(
        QStringLiteral("Open File"), CyFileFilter::GetFilter_LoadFromAnyPath(), 0, Dir.path(), false);
    WhenModalShown<TyFileDialogForm>([](TyFileDialogForm *Form) {
        auto *List = Form->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(List, nullptr);
        // The folder's list loads in the background.
        QElapsedTimer Waited;
        Waited.start();
        // The rows arrive through events, so the loop has to process them while it waits; after
        // five seconds it gives up and the row check below fails.
        while (List->model()->rowCount(List->rootIndex()) < 2 && Waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // One more pass handles what the arrival of the last row may have queued, before the
        // widths are measured.
        QCoreApplication::processEvents();
        const QAbstractItemModel *Model = List->model();
        ASSERT_EQ(Model->rowCount(List->rootIndex()), 2);
        for (int Row = 0; Row < 2; ++Row)
            for (int Column = 0; Column < 4; ++Column) {
                const QModelIndex Index = Model->index(Row, Column, List->rootIndex());
                // A column must be at least as wide as its cell asks for, or the text would be cut
                // short.
                EXPECT_GE(List->header()->sectionSize(Column), List->sizeHintForIndex(Index).width())
                    << Index.data().toString().toStdString();
            }
        Form->reject();
    });
    EXPECT_FALSE(Dialog->Execute());
}

// Qt's file model writes sizes and dates by the system's locale; the list
// shows them, as its types, in the default locale that the program's
// language sets.
TEST(OpenFileDialog, TheListShowsSizeTypeAndDateInTheLanguagesLocale) {
    // The default locale belongs to the whole process. The guard sets it back to the system's even
    // when an ASSERT leaves the test early.
    const auto Restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("notes.xml"));
    {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        // The two tags take 7 and 8 bytes, so 158 more make 173, a size small enough to be shown
        // in bytes.
        File.write("<notes>" + QByteArray(158, 'n') + "</notes>");
        ASSERT_EQ(File.size(), 173);
        // Set after the writing, which would itself move the modification time, and while the file
        // is open, as Qt requires.
        ASSERT_TRUE(File.setFileTime(QDateTime(QDate(2026, 12, 31), QTime(20, 9)), QFileDevice::FileModificationTime));
    }
    const struct {
        QLocale Locale;
        const char *Size, *Type, *Date;
    } Cases[] = {
        {QLocale::c(), "173 bytes", "XML document", "31 Dec 2026 20:09:00"},
        {QLocale(QLocale::German, QLocale::Germany), "173 Bytes", "XML-Dokument", "31.12.26 20:09"},
    };
    for (const auto &Case : Cases) {
        // Set before the dialog is fetched and run. Both rounds use the same getter, so the texts
        // must follow the locale of the moment.
        QLocale::setDefault(Case.Locale);
        TOpenFileDialog *Dialog = GetOpenFileDialogNoStorage(
            QStringLiteral("Open File"), CyFileFilter::GetFilter_LoadFromAnyPath(), 0, Dir.path(), false);
        QStringList Shown;
        WhenModalShown<TyFileDialogForm>([&Shown](TyFileDialogForm *Form) {
            auto *List = Form->findChild<QTreeView *>(QStringLiteral("treeView"));
            ASSERT_NE(List, nullptr);
            const QAbstractItemModel *Model = List->model();
            const auto Row = [&] {
                QStringList Texts;
                // Columns 1 to 3 hold the size, type and date; column 0, the name, doesn't depend
                // on the locale.
                for (int Column = 1; Column < 4; ++Column)
                    Texts << Model->index(0, Column, List->rootIndex()).data().toString();
                return Texts;
            };
            // The folder's list and its files' details load in the background.
            QElapsedTimer Waited;
            Waited.start();
            // The row count is tested first, so the texts are read only once a row exists. An
            // empty text means that the file's details have not come yet.
            while ((Model->rowCount(List->rootIndex()) < 1 || Row().contains(QString())) && Waited.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            Shown = Row();
            Form->reject();
        });
        EXPECT_FALSE(Dialog->Execute());
        // Compared as one line, such as "173 bytes | XML document | 31 Dec 2026 20:09:00", so a
        // failure shows all three texts together.
        EXPECT_EQ(Shown.join(QStringLiteral(" | ")).toStdString(),
                  std::string(Case.Size) + " | " + Case.Type + " | " + Case.Date)
            << Case.Locale.name().toStdString();
    }
}

TEST(OpenFileDialog, RealDialogReturnsTheTypedFile) {
    QTemporaryDir Dir;
    for (const char *Name : {"one.xml", "two.xsd"}) {
        QFile File(Dir.filePath(QString::fromLatin1(Name)));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }
    QString Storage;
    TOpenFileDialog *Dialog = GetOpenFileDialog(QStringLiteral("Open File"), CyFileFilter::GetFilter_LoadFromAnyPath(),
                                                0, Dir.path(), false, &Storage);
    WhenModalShown<TyFileDialogForm>([](TyFileDialogForm *Form) {
        EXPECT_EQ(Form->windowTitle(), QStringLiteral("Open File"));
        EXPECT_EQ(Form->selectedNameFilter(), QStringLiteral("All Files (*)"));
        // Found by the object name that Qt's own, non-native file dialog gives to its name edit.
        auto *Name = Form->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(Name, nullptr);
        Name->setFocus();
        // Selecting everything makes the first typed key replace whatever the edit holds.
        Name->selectAll();
        TypeText(Name, QStringLiteral("two.xsd"));
        Form->accept();
    });
    ASSERT_TRUE(Dialog->Execute());
    // Only the bare name was typed, so the dialog has to complete it with the folder it shows.
    EXPECT_EQ(Dialog->getPaths(), TyArrayOfString{Dir.filePath(QStringLiteral("two.xsd"))});
    // The storage was empty at the start, and the folder gets its closing slash although
    // Dir.path() has none.
    EXPECT_EQ(Storage, Dir.path() + QLatin1Char('/'));
}

} // namespace
