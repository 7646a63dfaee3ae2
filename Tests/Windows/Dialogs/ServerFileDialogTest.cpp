// The server file dialog and its open, save and choose-folder wrappers, on a
// temporary folder and on a back end of the test's own ("fake://"): typed
// names, the selection, the columns the arrange entries sort, the last place
// a caller keeps, and what the wrappers hand back.
#include "DialogTestSupport.h"
#include "Support/TestStrings.h"

#include "Collections/Exception_y.h"
#include "Collections/GUID_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ComboBoxW_y.h"
#include "Controls/LabelW_y.h"
#include "Controls/PanelW_y.h"
#include "IO/FileSystem_y.h"
#include "IO/InputStreamReader_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/OutputStreamWriter_y.h"
#include "IO/PathSyntax_y.h"
#include "Remote/FileSystemZip_y.h"
#include "Support/TestPaths.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/BreadCrumbs_y.h"
#include "Windows/Dialogs/ChooseFolderOnFTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/FileSystemListExplorer_y.h"
#include "Windows/Dialogs/OpenFromFTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/SaveToFTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/ServersComboBox_y.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace ServerFileDialogTests {

using testsupport::Joined;

QStringList gServerDlgShown;
void RecordServerDlgShown(const QString &Message) { gServerDlgShown << Message; }

// A back end with one folder, "fake://host/dup/", whose two files both show
// as "a.xml"; their unique names are "a1.xml" and "a2.xml".
class CyServerDlgFakeID : public CyFileSystemID {
public:
    explicit CyServerDlgFakeID(const Ref<IyURL> &URL) : _URL(URL) {}
    Ref<IyFileSystemIterator> OpenIterator(const QString &) override;
    Ref<IyFileSystemID> getParent() override { return nullptr; }
    Ref<IyFileSystemIDHost> getHost() override { return nullptr; }
    Ref<IyFileSystemIDNodes> getNodes() override { return nullptr; }
    Ref<IyURL> getURL() override { return _URL; }
    Ref<IyObject> getData() override { return _URL; }

private:
    Ref<IyURL> _URL;
};

class CyServerDlgFakeAttributes : public CyFileSystemAttributes {
public:
    explicit CyServerDlgFakeAttributes(const Ref<IyURL> &URL) : _URL(URL) {}
    bool getIsFolder() override { return false; }
    bool getIsHidden() override { return false; }
    bool getIsLink() override { return false; }
    bool getIsLocked() override { return false; }
    bool getIsReadOnly() override { return false; }
    bool getIsVirtual() override { return false; }
    QString getDisplayName_UTF16LE_UNESCAPED() override { return QStringLiteral("a.xml"); }
    QString getDisplayName_UTF16LE_UNESCAPED_UNIQUE() override { return _URL->getFileNameExt(); }
    QString getLockToken() override { return QString(); }
    Int64 getSize() override { return 1; }
    Ref<IyUTCDateTime> getTimeLastWrite() override { return nullptr; }
    Ref<IyURL> getURL() override { return _URL; }

private:
    Ref<IyURL> _URL;
};

class CyServerDlgFakeIterator : public CyFileSystemIterator {
public:
    CyServerDlgFakeIterator() {
        for (const char *name : {"fake://host/dup/a1.xml", "fake://host/dup/a2.xml"})
            _URLs.push_back(New<CyURL>(QString::fromLatin1(name)));
    }
    void Next() override { ++_At; }
    bool getIsDone() override { return _At >= _URLs.size(); }
    Ref<IyFileSystemID> getCurrentID() override { return New<CyServerDlgFakeID>(_URLs[_At]); }
    Ref<IyFileSystemIDNode> getCurrentIDNode() override { return nullptr; }
    Ref<IyFileSystemAttributes> getCurrentAttributes() override { return New<CyServerDlgFakeAttributes>(_URLs[_At]); }

private:
    std::vector<Ref<IyURL>> _URLs;
    size_t _At = 0;
};

Ref<IyFileSystemIterator> CyServerDlgFakeID::OpenIterator(const QString &) { return New<CyServerDlgFakeIterator>(); }

class CyServerDlgFakeFileSystem : public CyFileSystem {
public:
    bool IsValidFileNameExtCharacter(QChar) override { return true; }
    bool IsValidFolderCharacter(QChar) override { return true; }
    bool getCaseSenstive() override { return true; }
    Ref<IyFileSystemID> URLToID(const Ref<IyURL> &URL) override { return New<CyServerDlgFakeID>(URL); }
};

class ServerFileDialog : public testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            FileSystems()->setFileSystems(QStringLiteral("fake://"), New<CyServerDlgFakeFileSystem>());
            return true;
        }();
        (void)registered;
        gServerDlgShown.clear();
        SetShowExceptionHandler(RecordServerDlgShown);
        File("a.xml", QByteArray(3000, 'a'));
        File("b.xml", QByteArray(1000, 'b'));
        File("c.txt", QByteArray(2000, 'c'));
        ASSERT_TRUE(QDir().mkpath(Path("sub")));
        File("sub/inner.xml", "i");
        Form = Open.getFTPOrWebDAVServerDialog();
        Form->setDefaultFileNameW(QStringLiteral("def.xml"));
    }
    void TearDown() override {
        Form->hide();
        SetShowExceptionHandler(nullptr);
    }
    QString Path(const QString &Name = QString()) const {
        return QDir(_Dir.path()).canonicalPath() + (Name.isEmpty() ? QString() : u'/' + Name);
    }
    void File(const char *Name, const QByteArray &Bytes) const {
        QFile f(Path(QString::fromLatin1(Name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    }
    QString URL(const QString &Name = QString()) const { return CyPathSyntax::ToURLSyntax(Path()) + u'/' + Name; }
    Ref<IyURL> FolderURL() const { return New<CyURL>(URL()); }
    QString Root(TFTPOrWebDAVServerDialog *Dialog) const {
        return Dialog->FolderListExplorer->getRootFileSystemID()->getURL()->getToStr();
    }
    // Types Text into the file-name box and acts on it as Open (or Save) does.
    QString Act(TFTPOrWebDAVServerDialog *Dialog, const QString &Text, bool MustBeInList) {
        Dialog->setFileNameW(Text);
        try {
            Dialog->ChooseOrOpenActionExecute(MustBeInList);
        } catch (const QuintleException &E) {
            return E.getMessageW();
        }
        return QString();
    }
    void Select(TFTPOrWebDAVServerDialog *Dialog, const QStringList &Names) {
        TListExplorer *list = Dialog->FolderListExplorer->getListExplorer();
        for (int32_t i = 0; i < list->getCount(); ++i)
            list->setRowSelected(list->getRow(i), Names.contains(list->getRow(i)->Caption(0)));
    }

    QTemporaryDir _Dir;
    TyOpenFromFTPOrWebDAVServerDialog Open;
    TFTPOrWebDAVServerDialog *Form = nullptr;
};

// Open mode: names typed alone or quoted, a folder entered, "." and "..".
TEST_F(ServerFileDialog, TypedNamesChooseFilesOrEnterFolders) {
    const struct {
        const char *Typed;
        QStringList URLs;
        const char *Message;
    } cases[] = {
        {"a.xml", {URL("a.xml")}, ""},
        {"\"b.xml\" \"a.xml\"", {URL("b.xml"), URL("a.xml")}, ""},
        {"\"a.xml\" \"y\"", {}, "No such file \"y\"."},
        {"\"\"", {}, ""},
        {"nothing", {}, "No such file or folder \"nothing\"."},
        {"\"sub\"", {}, "No such file \"sub\"."},
    };
    for (const auto &c : cases) {
        Form->OpenServer(FolderURL());
        EXPECT_EQ(Act(Form, QString::fromLatin1(c.Typed), true), QString::fromUtf8(c.Message)) << c.Typed;
        // A refused name gives no result (the result of a showing starts
        // empty).
        if (!*c.Message) {
            EXPECT_EQ(Joined(Form->getURLs()), Joined(c.URLs)) << c.Typed;
        }
    }

    Form->OpenServer(FolderURL());
    const int32_t crumbs = Form->FoldersBreadCrumbs->getCount();
    EXPECT_EQ(Act(Form, QStringLiteral("sub"), true), QString());
    EXPECT_EQ(Root(Form), URL("sub/"));
    EXPECT_EQ(Form->FoldersBreadCrumbs->getCount(), crumbs + 1);
    EXPECT_EQ(Form->getFileNameW(), u"def.xml");
    Act(Form, QStringLiteral("."), true);
    EXPECT_EQ(Root(Form), URL("sub/"));
    EXPECT_EQ(Form->FileNameComboBox->getSelLength(), 1);
    Act(Form, QStringLiteral(".."), true);
    EXPECT_EQ(Root(Form), URL());
    EXPECT_EQ(Form->getFileNameW(), u"def.xml");
    EXPECT_EQ(Form->FileNameComboBox->getSelLength(), 7);
    // The drop-down offers what the list shows.
    EXPECT_EQ(Joined({Form->FileNameComboBox->getItems(0), Form->FileNameComboBox->getItems(1)}), "sub | a.xml");
}

// Nothing typed: the selection decides; files give their URLs, a folder is
// entered and the box keeps its text.
TEST_F(ServerFileDialog, TheSelectionChoosesFilesOrEntersAFolder) {
    Form->OpenServer(FolderURL());
    EXPECT_FALSE(Form->ChooseOrOpenOrSaveByFolderListExplorer()) << "nothing selected";
    Select(Form, {QStringLiteral("a.xml"), QStringLiteral("c.txt")});
    Form->setFileNameW(QString());
    Form->ChooseOrOpenActionExecute(true);
    EXPECT_EQ(Joined(Form->getURLs()), Joined({URL("a.xml"), URL("c.txt")}));

    Form->OpenServer(FolderURL());
    Select(Form, {QStringLiteral("sub")});
    Form->setFileNameW(QStringLiteral("kept"));
    EXPECT_TRUE(Form->ChooseOrOpenOrSaveByFolderListExplorer());
    EXPECT_EQ(Root(Form), URL("sub/"));
    EXPECT_EQ(Form->getFileNameW(), u"kept");
}

// Half a second after the last selection change the box names the selected
// files, quoted when there are several; Open gives them in that order.
TEST_F(ServerFileDialog, SelectedFilesAreNamedInTheBoxAndOpenedFromIt) {
    Form->OpenServer(FolderURL());
    EXPECT_EQ(Form->FileNamesTimer->interval(), 500);
    Form->FileNamesTimer->setInterval(0);
    Select(Form, {QStringLiteral("a.xml"), QStringLiteral("b.xml"), QStringLiteral("c.txt"), QStringLiteral("sub")});
    for (int i = 0; i < 100 && Form->FileNamesTimer->isActive(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Form->getFileNameW(), u"\"a.xml\" \"b.xml\" \"c.txt\"");
    Act(Form, Form->getFileNameW(), true);
    EXPECT_EQ(Joined(Form->getURLs()), Joined({URL("a.xml"), URL("b.xml"), URL("c.txt")}));
}

// Two files shown by the same name: the shown name is ambiguous, the unique
// name chooses.
TEST_F(ServerFileDialog, ANameTwoFilesShareMustBeGivenByItsUniqueName) {
    Form->OpenServer(Ref<IyURL>(New<CyURL>(QStringLiteral("fake://host/dup/"))));
    ASSERT_EQ(Form->FolderListExplorer->getCount(), 2);
    EXPECT_EQ(Act(Form, QStringLiteral("a.xml"), true),
              u"More than one file has the name \"a.xml\".\r\nChoose one from the list of files.");
    EXPECT_EQ(Act(Form, QStringLiteral("a2.xml"), true), QString());
    EXPECT_EQ(Joined(Form->getURLs()), "fake://host/dup/a2.xml");
}

// Each arrange entry sorts the column that shows what it names, a second
// time the other way; only in the details view.
// The View button's entries are offered and drawn as such, whatever the
// folder: each is enabled, through the menu it shows in.
TEST_F(ServerFileDialog, TheViewEntriesAreOfferedAsEnabled) {
    Form->OpenServer(FolderURL());
    Form->UpdateActions();
    for (TActionW *action :
         {Form->ViewLargeIconsAction, Form->ViewSmallIconsAction, Form->ViewListAction, Form->ViewDetailsAction}) {
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        EXPECT_TRUE(Form->ViewStylePopupMenu->actions().contains(action));
    }
}

TEST_F(ServerFileDialog, ArrangeIconsBySortsTheColumnItNames) {
    Form->OpenServer(FolderURL());
    Form->UpdateActions();
    EXPECT_FALSE(Form->ArrangeBySizeAction->isEnabled()) << "large icons";
    Form->ViewDetailsAction->trigger();
    Form->UpdateActions();
    ASSERT_TRUE(Form->ArrangeBySizeAction->isEnabled());
    TListExplorer *list = Form->FolderListExplorer->getListExplorer();
    const struct {
        TActionW *Action;
        int32_t SortedColumn;
        const char *Order;
    } cases[] = {
        {Form->ArrangeBySizeAction, 4, "sub | b.xml | c.txt | a.xml"},
        {Form->ArrangeBySizeAction, -4, "a.xml | c.txt | b.xml | sub"},
        {Form->ArrangeByDateModifiedAction, 2, ""},
        {Form->ArrangeByTypeAction, 3, ""},
        {Form->ArrangeByNameAction, 1, "sub | a.xml | b.xml | c.txt"},
    };
    for (const auto &c : cases) {
        c.Action->trigger();
        EXPECT_EQ(list->getSortedColumn(), c.SortedColumn) << c.Action->text().toStdString();
        QStringList names;
        for (int32_t i = 0; i < list->getCount(); ++i)
            names << list->getRow(i)->Caption(0);
        if (*c.Order) {
            EXPECT_EQ(Joined(names), c.Order) << c.Action->text().toStdString();
        }
    }
}

// Save mode: a new name becomes an escaped URL in the folder; an existing
// file is chosen without a question (the save command asks); the default
// button opens a selected folder.
TEST_F(ServerFileDialog, SaveModeMakesNewNamesAndOpensSelectedFolders) {
    TySaveToFTPOrWebDAVServerDialog save;
    TFTPOrWebDAVServerDialog *form = save.getFTPOrWebDAVServerDialog();
    EXPECT_FALSE(form->FolderListExplorer->getMultiSelect());
    EXPECT_EQ(form->OpenOrSaveButton->getAction(), form->SaveAction);
    form->OpenServer(FolderURL());
    EXPECT_EQ(Act(form, QStringLiteral("new file.xml"), false), QString());
    EXPECT_EQ(Joined(form->getURLs()), Joined({URL("new%20file.xml")}));
    form->OpenServer(FolderURL());
    EXPECT_EQ(Act(form, QStringLiteral("a.xml"), false), QString());
    EXPECT_EQ(Joined(form->getURLs()), Joined({URL("a.xml")}));

    form->OpenServer(FolderURL());
    for (const auto &[selected, caption] : {std::pair{"sub", "&Open"}, std::pair{"a.xml", "&Save"}}) {
        Select(form, {QString::fromLatin1(selected)});
        form->UpdateActions();
        EXPECT_EQ(form->SaveAction->text(), QString::fromLatin1(caption)) << selected;
    }
}

// A successful showing stores the place; the next one without an initial
// folder shows it again; a cancelled one leaves it; a string that is not the
// dialog's own is ignored, whatever its fault.
TEST_F(ServerFileDialog, TheLastPlaceComesBackAndAForeignOneIsIgnored) {
    QByteArray storage;
    Form->setInitialFolderStorage(&storage);
    Form->setInitialFolder(URL("sub/"));
    Form->show();
    EXPECT_EQ(Root(Form), URL("sub/"));
    const QStringList crumbs = {Form->FoldersBreadCrumbs->getNames(0),
                                Form->FoldersBreadCrumbs->getNames(Form->FoldersBreadCrumbs->getCount() - 1)};
    const QString server = Form->FolderServersComboBox->getCurrentItem()->getName();
    Act(Form, QStringLiteral("inner.xml"), true);
    ASSERT_EQ(Form->getURLs().size(), 1);
    Form->hide();
    ASSERT_FALSE(storage.isEmpty());
    EXPECT_FALSE(Form->FolderListExplorer->getIsOpen()) << "hiding closes the list";
    const QByteArray stored = storage;

    Form->setInitialFolder(QString());
    Form->show();
    EXPECT_EQ(Root(Form), URL("sub/"));
    EXPECT_EQ(Form->FolderServersComboBox->getCurrentItem()->getName(), server);
    EXPECT_EQ(Joined({Form->FoldersBreadCrumbs->getNames(0),
                      Form->FoldersBreadCrumbs->getNames(Form->FoldersBreadCrumbs->getCount() - 1)}),
              Joined(crumbs));
    Form->hide();
    // Walked up, then cancelled: the place stays as it was.
    dialogtest::WhenModalShown<TFTPOrWebDAVServerDialog>([this](TFTPOrWebDAVServerDialog *Shown) {
        Act(Shown, QStringLiteral(".."), true);
        Shown->CancelButton->Click();
    });
    EXPECT_FALSE(Form->Execute());
    EXPECT_EQ(storage, stored) << "a cancelled showing keeps the place";

    // Cut anywhere, a count that lies, a byte too many.
    std::vector<QByteArray> foreign;
    for (qsizetype n = 1; n < stored.size(); n += 3)
        foreign.push_back(stored.left(n));
    foreign.push_back(stored + '\0');
    {
        // The crumb count stands after two strings and two Booleans.
        const Ref<CyAnsiStringBufferedInputStream> in = New<CyAnsiStringBufferedInputStream>(stored);
        const Ref<IyInputStreamReader> reader = New<CyInputStreamReader>(in);
        reader->ReadString();
        reader->ReadString();
        const qsizetype at = stored.size() - in->getCountToGo() + 2;
        for (const int32_t lie : {-1, 0x7fffffff}) {
            QByteArray bad = stored;
            for (int k = 0; k < 4; ++k)
                bad[at + k] = char((uint32_t(lie) >> (8 * k)) & 0xff);
            foreign.push_back(bad);
        }
    }
    for (const QByteArray &bytes : foreign) {
        storage = bytes;
        Form->show();
        EXPECT_FALSE(Form->FolderListExplorer->getIsOpen()) << bytes.size();
        EXPECT_EQ(Form->FoldersBreadCrumbs->getCount(), 0) << bytes.size();
        Form->hide();
    }
    EXPECT_TRUE(gServerDlgShown.isEmpty()) << Joined(gServerDlgShown);

    // A stored folder that is gone: said, and the server and crumbs stay.
    storage = stored;
    ASSERT_TRUE(QDir(Path("sub")).removeRecursively());
    Form->show();
    EXPECT_EQ(gServerDlgShown.size(), 1);
    EXPECT_EQ(Form->FolderServersComboBox->getCurrentItem()->getName(), server);
    EXPECT_GT(Form->FoldersBreadCrumbs->getCount(), 0);
    EXPECT_FALSE(Form->FolderListExplorer->getIsOpen());
}

// The wrappers: open gives 0 on Cancel even after an earlier result; the
// choose-folder one lists no files and a double click chooses a folder.
TEST_F(ServerFileDialog, OpenAndChooseFolderWrappersHandBackWhatWasChosen) {
    int shown = 0;
    dialogtest::TyAnswerHookScope hook([&](QObject &Dialog) {
        auto *form = qobject_cast<TFTPOrWebDAVServerDialog *>(&Dialog);
        if (!form)
            return 0;
        ++shown;
        form->OpenServer(FolderURL());
        if (shown == 1)
            form->ChooseOrOpenActionExecute(true);
        return 0;
    });
    Form->setFileNameW(QStringLiteral("b.xml"));
    Form->setDefaultFileNameW(QStringLiteral("b.xml"));
    EXPECT_EQ(Open.ShowModal(), 1);
    EXPECT_EQ(Joined(Open.getURLs()), Joined({URL("b.xml")}));
    EXPECT_EQ(Open.ShowModal(), 0);
    EXPECT_TRUE(Open.getURLs().isEmpty());

    TyChooseFolderOnFTPOrWebDAVServerDialog choose;
    TFTPOrWebDAVServerDialog *form = choose.getFTPOrWebDAVServerDialog();
    EXPECT_TRUE(form->FiletypeComboBox->isHidden());
    EXPECT_TRUE(form->FiletypeLabel->isHidden());
    form->OpenServer(FolderURL());
    ASSERT_EQ(form->FolderListExplorer->getCount(), 1);
    Select(form, {QStringLiteral("sub")});
    form->FolderListExplorer->OnLeftButtonDoubleClick(form->FolderListExplorer);
    EXPECT_EQ(Joined(form->getURLs()), Joined({URL("sub/")}));
}

// The save wrapper offers the document's encodings with its own selected,
// and the newline; a pick changes the field even when the dialog is
// cancelled, no pick leaves the caller's values.
TEST_F(ServerFileDialog, TheSaveWrapperOffersEncodingsAndNewlines) {
    TySaveToFTPOrWebDAVServerDialog save;
    TFTPOrWebDAVServerDialog *form = save.getFTPOrWebDAVServerDialog();
    EXPECT_FALSE(form->BottomButtons->isHidden());
    std::function<void()> pick;
    QStringList rows;
    QString selected, newline;
    dialogtest::TyAnswerHookScope hook([&](QObject &) {
        rows.clear();
        for (int32_t i = 0; i < form->EncodingComboBox->getItemsCount(); ++i)
            rows << form->EncodingComboBox->getItems(i);
        selected = form->EncodingComboBox->getText();
        newline = form->NewlinesComboBox->getText();
        if (pick)
            pick();
        return 0;
    });
    const struct {
        uint32_t CodePage;
        bool BOM;
        const char *NL;
        const char *Rows, *Selected, *Newline;
    } cases[] = {
        {65001, false, "\r\n", "UTF-8 | UTF-8 (with BOM) | Unicode | Unicode big endian", "UTF-8", "Windows (CR+LF)"},
        {1252, false, "\n", "", "", "Unix (LF)"},
    };
    for (const auto &c : cases) {
        save.setCodePage(c.CodePage);
        save.setBOM(c.BOM);
        save.setNL(QString::fromLatin1(c.NL));
        EXPECT_EQ(save.ShowModal(), 0);
        if (*c.Rows) {
            EXPECT_EQ(Joined(rows), c.Rows);
            EXPECT_EQ(selected, QString::fromLatin1(c.Selected));
        } else {
            EXPECT_EQ(rows.size(), 1) << "one encoding outside the Unicode family";
        }
        EXPECT_EQ(newline, QString::fromLatin1(c.Newline));
        EXPECT_EQ(save.getCodePage(), c.CodePage);
        EXPECT_EQ(save.getNL(), QString::fromLatin1(c.NL));
    }
    save.setCodePage(65001);
    save.setNL(QStringLiteral("\r\n"));
    pick = [&] {
        form->NewlinesComboBox->setItemIndex(1);
        save.NewlinesComboBoxSelect();
        form->EncodingComboBox->setItemIndex(1);
        save.EncodingComboBoxSelect();
    };
    EXPECT_EQ(save.ShowModal(), 0);
    EXPECT_EQ(save.getNL(), u"\n");
    EXPECT_TRUE(save.getBOM());
}

// The factory: one dialog per purpose; all files alone whatever the filter;
// the save dialog proposes the document's name and folder, never its
// password, and "*.*" without a document.
TEST_F(ServerFileDialog, TheFactoryKeepsOneDialogPerPurposeOfferingAllFiles) {
    const TyGUID first = CyGUID(QStringLiteral("{11111111-2222-3333-4444-555555555555}")).getGUID();
    const TyGUID second = CyGUID(QStringLiteral("{11111111-2222-3333-4444-666666666666}")).getGUID();
    const QString filter = QStringLiteral("Schemas (*.xsd)|*.xsd|All (*.*)|*.*");
    TyOpenFromFTPOrWebDAVServerDialog *a = GetOpenFromFTPOrWebDAVServerDialogNoStorage(
        first, nullptr, nullptr, QStringLiteral("Open"), filter, -1, QString(), true);
    EXPECT_EQ(a, GetOpenFromFTPOrWebDAVServerDialogNoStorage(first, nullptr, nullptr, QStringLiteral("Open"), filter,
                                                             -1, QString(), false));
    EXPECT_NE(a, GetOpenFromFTPOrWebDAVServerDialogNoStorage(second, nullptr, nullptr, QStringLiteral("Open"), filter,
                                                             -1, QString(), false));
    EXPECT_EQ(a->getFTPOrWebDAVServerDialog()->getFilterCount(), 1);
    EXPECT_EQ(a->getFilterIndex(), 1);
    EXPECT_EQ(a->getFTPOrWebDAVServerDialog()->getFilterMask(0), u"*.*");

    TySaveToFTPOrWebDAVServerDialog *save = GetSaveToFTPOrWebDAVServerDialogNoStorage(
        first, nullptr, nullptr, QStringLiteral("Save"), filter, 1,
        New<CyURL>(QStringLiteral("ftps://anna:secret@h:990/a%20b/c%20d.xml")));
    EXPECT_EQ(save->getDefaultFileNameW(), u"c d.xml");
    EXPECT_EQ(save->getInitialFolder(), u"ftps://anna@h:990/a%20b/");
    save = GetSaveToFTPOrWebDAVServerDialogNoStorage(first, nullptr, nullptr, QStringLiteral("Save"), filter, 1,
                                                     nullptr);
    EXPECT_EQ(save->getDefaultFileNameW(), u"*.*");
    EXPECT_EQ(save->getInitialFolder(), u"");

    // Filters counted from 1 round trip.
    Form->setFilterW(filter);
    Form->setFilterIndex(2);
    EXPECT_EQ(Form->getFilterIndex(), 2);
    EXPECT_EQ(Form->getFilterDescription(1), u"All (*.*)");
}

} // namespace ServerFileDialogTests

namespace ServerFileDialogTests {

// Keys as a person gives them: a folder's name and Return enter it, a
// file's name and Return choose it, however soon Return follows.
TEST_F(ServerFileDialog, ReturnAfterATypedNameActsAtOnce) {
    Form->setInitialFolder(URL());
    // Open is off while the box is empty, until the first key.
    Form->setDefaultFileNameW(QString());
    dialogtest::WhenModalShown<TFTPOrWebDAVServerDialog>([this](TFTPOrWebDAVServerDialog *Shown) {
        QWidget *edit = Shown->FileNameComboBox->getEditW();
        dialogtest::TypeText(edit, QStringLiteral("sub"));
        dialogtest::PressReturn(edit);
        EXPECT_EQ(Root(Shown), URL("sub/"));
        dialogtest::TypeText(edit, QStringLiteral("inner.xml"));
        dialogtest::PressReturn(edit);
        if (Shown->isVisible())
            Shown->CancelButton->Click();
    });
    EXPECT_EQ(Open.ShowModal(), 1);
    EXPECT_EQ(Joined(Open.getURLs()), Joined({URL("sub/inner.xml")}));
}

// Inside an archive the dialog walks and chooses as in a folder.
TEST_F(ServerFileDialog, AnArchiveIsWalkedLikeAFolder) {
    RegisterZipFileSystem();
    ASSERT_TRUE(QFile::copy(TestDataPath("/IO/Remote/zip64.zip"), Path(QStringLiteral("book.zip"))));
    const QString archive = QStringLiteral("zip:") + URL("book.zip/");
    Form->OpenServer(Ref<IyURL>(New<CyURL>(archive)));
    EXPECT_EQ(Act(Form, QStringLiteral("word"), true), QString());
    EXPECT_EQ(Root(Form), archive + QStringLiteral("word/"));
    EXPECT_EQ(Act(Form, QStringLiteral("document.xml"), true), QString());
    EXPECT_EQ(Joined(Form->getURLs()), Joined({archive + QStringLiteral("word/document.xml")}));
}

} // namespace ServerFileDialogTests
