// Opening, saving, reloading and closing documents through the command
// objects, over real editor windows; the dialogs and message boxes are
// answered by the tests.
#include "EditorWindowsSupport.h"

#include "Collections/ResourceStrings_y.h"
#include "Tests/Localization/LocalizationTestSupport.h"

#include "IO/Encoding_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/Dialogs/FTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/FileDialogs_y.h"
#include "Windows/Dialogs/OpenURLDialog_y.h"
#include "Windows/Dialogs/SaveAllFilesDialog_y.h"
#include "Windows/Dialogs/SaveFileDialogForXMLFiles_y.h"
#include "Windows/Views/XMLElementNavigator_y.h"
#include "Windows/Views/XMLErrorBar_y.h"

#include <QCoreApplication>
#include <QDir>

#include <optional>

namespace {

// The save dialog's answer: the name typed, the filter chosen and,
// optionally, an encoding and newline.
std::function<int(QObject &)> SaveAs(const QString &Path, int32_t FilterIndex = 1) {
    return [Path, FilterIndex](QObject &Dialog) {
        auto *dialog = qobject_cast<TSaveFileDialogForXMLFiles *>(&Dialog);
        if (!dialog)
            return 0;
        dialog->setFileName(Path);
        dialog->setFilterIndex(FilterIndex);
        return 1;
    };
}

int Cancel(QObject &) { return 0; }

bool Contains(const QStringList &Texts, const QString &Part) {
    for (const QString &t : Texts)
        if (t.contains(Part))
            return true;
    return false;
}

using OpenSave = TyEditorWindowsTest;

TEST_F(OpenSave, WhatCanBeSavedAndReloaded) {
    ASSERT_TRUE(Open(QStringLiteral("clean.xml"), "<a/>"));
    ASSERT_TRUE(Open(QStringLiteral("dirty.xml"), "<a/>"));
    Edit(2);
    ASSERT_TRUE(_Files->LoadText(QStringLiteral("<new/>")));
    ASSERT_TRUE(Open(QStringLiteral("bytes.bin"), QByteArray("bin\0\0\0ary\0data", 14)))
        << LastError.toStdString() << Joined(Asked);
    ASSERT_EQ(_Files->getCount(), 4);
    ASSERT_TRUE(_Files->getFiles(4)->getIsBinary());
    const struct {
        const char *Name;
        bool Save, SaveAs, Reload;
    } rows[] = {{"clean", false, true, true},
                {"dirty", true, true, true},
                {"untitled", true, true, false},
                {"binary", false, false, false}};
    for (int32_t i = 1; i <= 4; ++i) {
        const auto &row = rows[i - 1];
        const Ref<IxFile> file = _Files->getFiles(i);
        EXPECT_EQ(file->CanSave(), row.Save) << row.Name;
        EXPECT_EQ(file->CanSaveToAnyPath(), row.SaveAs) << row.Name;
        EXPECT_EQ(file->CanSaveToAnyURL(), row.SaveAs) << row.Name;
        EXPECT_EQ(file->CanReloadFromURL(), row.Reload) << row.Name;
        EXPECT_TRUE(file->CanClose()) << row.Name;
    }
    EXPECT_TRUE(_Files->CanSaveAll());
    EXPECT_TRUE(_Files->CanCloseAllButActive());
}

// The German catalogue changes the words of the messages and nothing else: a
// binary file opens as a read-only page that says why, a missing one is
// refused and adds no page, as without it.
TEST_F(OpenSave, UnderTheGermanCatalogueOpeningBehavesAsWithoutIt) {
    const QByteArray binary("bin\0\0\0ary\0data", 14);
    for (const bool german : {false, true}) {
        std::optional<TyGermanCatalogue> catalogue;
        if (german) {
            catalogue.emplace();
            ASSERT_TRUE(catalogue->getLoaded());
            ASSERT_EQ(RESOURCE_STRING("MessageBox_y", "&Yes"), QStringLiteral("&Ja"));
        }
        const QString name = german ? QStringLiteral("german.bin") : QStringLiteral("english.bin");
        const int32_t before = _Files->getCount();
        ASSERT_TRUE(Open(name, binary)) << LastError.toStdString();
        ASSERT_EQ(_Files->getCount(), before + 1);
        EXPECT_TRUE(_Files->getFiles(before + 1)->getIsBinary()) << german;
        EXPECT_TRUE(_Files->getFiles(before + 1)->getIsReadOnly()) << german;
        EXPECT_FALSE(Open(QStringLiteral("none.xml")));
        EXPECT_TRUE(LastError.contains(QStringLiteral("none.xml"))) << LastError.toStdString();
        EXPECT_EQ(_Files->getCount(), before + 1);
    }
}

TEST_F(OpenSave, TheChosenFiltersExtensionIsAddedToANameWithoutOne) {
    const struct {
        int32_t FilterIndex;
        const char *Typed, *Written;
    } rows[] = {{1, "plain", "plain.xml"}, {2, "other", "other"}, {1, "typed.txt", "typed.txt"}};
    for (const auto &row : rows) {
        ASSERT_TRUE(_Files->LoadText(QStringLiteral("<new/>")));
        const Ref<IxFile> file = _Files->getFiles(_Files->getCount());
        DialogAnswers.push_back(SaveAs(PathOf(QString::fromLatin1(row.Typed)), row.FilterIndex));
        EXPECT_TRUE(file->Save(false)) << row.Typed;
        EXPECT_TRUE(QFile::exists(PathOf(QString::fromLatin1(row.Written)))) << row.Written;
        EXPECT_FALSE(file->getEditor()->getIsUntitled()) << row.Typed;
        EXPECT_FALSE(file->CanSave()) << row.Typed;
    }
    EXPECT_EQ(Events.count(QStringLiteral("save as")), 3);
}

TEST_F(OpenSave, AnotherOpenDocumentsNameIsRefusedItsOwnIsAllowed) {
    ASSERT_TRUE(Open(QStringLiteral("a.xml"), "<a/>"));
    ASSERT_TRUE(Open(QStringLiteral("b.xml"), "<b/>"));
    Edit(1, QStringLiteral("<!-- a -->"));
    const Ref<IxFile> a = _Files->getFiles(1);
    DialogAnswers.push_back(SaveAs(PathOf(QStringLiteral("b.xml"))));
    EXPECT_FALSE(a->SaveToAnyPath(QStringLiteral("Save File As")));
    EXPECT_TRUE(Contains(Asked, QStringLiteral("The file is already open.")));
    EXPECT_EQ(Read(QStringLiteral("b.xml")), QByteArray("<b/>"));
    EXPECT_EQ(DialogsShown, 1);

    DialogAnswers.push_back(SaveAs(PathOf(QStringLiteral("a.xml"))));
    EXPECT_TRUE(a->SaveToAnyPath(QStringLiteral("Save File As")));
    EXPECT_EQ(Read(QStringLiteral("a.xml")), QByteArray("<!-- a --><a/>"));
}

TEST_F(OpenSave, AFailedSaveShowsTheDialogAgain) {
    ASSERT_TRUE(_Files->LoadText(QStringLiteral("<new/>")));
    const Ref<IxFile> file = _Files->getFiles(1);
    DialogAnswers.push_back(SaveAs(PathOf(QStringLiteral("missing/folder/n.xml"))));
    DialogAnswers.push_back(SaveAs(PathOf(QStringLiteral("n.xml"))));
    EXPECT_TRUE(file->Save(false));
    EXPECT_EQ(DialogsShown, 2);
    EXPECT_EQ(Asked.size(), 1);
    EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("n.xml"))));
}

TEST_F(OpenSave, TheBytesOnDiskFollowTheChosenEncodingAndNewline) {
    const QString text = QStringLiteral("caf\u00e9\nend");
    const struct {
        bool BOM;
        uint32_t CodePage;
        const char *NL;
        QByteArray Bytes;
    } rows[] = {
        {false, 65001, "\n", QByteArray("caf\xc3\xa9\nend")},
        {true, 65001, "\r\n",
         QByteArray("\xef\xbb\xbf"
                    "caf\xc3\xa9\r\nend")},
        {false, 1252, "\r", QByteArray("caf\xe9\rend")},
        {true, 1200, "\n",
         QByteArray("\xff\xfe"
                    "c\0a\0f\0\xe9\0\n\0e\0n\0d\0",
                    18)},
        {true, 1201, "\r\n",
         QByteArray("\xfe\xff"
                    "\0c\0a\0f\0\xe9\0\r\0\n\0e\0n\0d",
                    20)},
    };
    Write(QStringLiteral("in.txt"), text.toUtf8());
    int n = 0;
    for (const auto &row : rows) {
        const QString name = QStringLiteral("out%1.txt").arg(++n);
        ASSERT_TRUE(Open(QStringLiteral("in.txt")));
        const Ref<IxFile> file = _Files->getFiles(_Files->getCount());
        DialogAnswers.push_back([&, name](QObject &Dialog) {
            auto *dialog = qobject_cast<TSaveFileDialogForXMLFiles *>(&Dialog);
            dialog->setFileName(PathOf(name));
            dialog->setBOM(row.BOM);
            dialog->setCodePage(row.CodePage);
            dialog->setNL(QString::fromLatin1(row.NL));
            return 1;
        });
        ASSERT_TRUE(file->SaveToAnyPath(QStringLiteral("Save File As"))) << name.toStdString();
        EXPECT_EQ(Read(name).toHex(' ').toStdString(), row.Bytes.toHex(' ').toStdString()) << row.CodePage;
        // Saved under the new name, the next round opens "in.txt" afresh.
        ASSERT_TRUE(file->CloseWithoutAsking());
    }
}

TEST_F(OpenSave, YesToSavingThenCancellingTheSaveDialogKeepsThePage) {
    ASSERT_TRUE(_Files->LoadText(QStringLiteral("<new/>")));
    Edit(1);
    Answers = {idYes};
    DialogAnswers.push_back(Cancel);
    EXPECT_FALSE(_Files->getFiles(1)->Close());
    EXPECT_EQ(_Files->getCount(), 1);
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked[0].endsWith(QStringLiteral("\r\n\r\nDo you want to save changes?"))) << Asked[0].toStdString();
    EXPECT_FALSE(Events.contains(QStringLiteral("close")));

    // No: the changes go, and so does the page.
    Answers = {idNo};
    EXPECT_TRUE(_Files->getFiles(1)->Close());
    EXPECT_EQ(_Files->getCount(), 0);
    EXPECT_EQ(Events.count(QStringLiteral("close")), 1);
}

TEST_F(OpenSave, ReloadingReplacesThePageInPlaceAndAFailedReloadKeepsTheOldOne) {
    ASSERT_TRUE(Open(QStringLiteral("first.xml"), "<first/>"));
    ASSERT_TRUE(Open(QStringLiteral("r.xml"), "<old/>"));
    ASSERT_TRUE(Open(QStringLiteral("last.xml"), "<last/>"));
    Write(QStringLiteral("r.xml"), "<new/>");
    EXPECT_TRUE(_Files->getFiles(2)->ReloadFromURLWithoutAsking());
    EXPECT_EQ(_Files->getCount(), 3);
    EXPECT_EQ(Joined(Names(1)), Joined({"first.xml", "r.xml", "last.xml"}));
    EXPECT_EQ(Text(2), QStringLiteral("<new/>"));
    EXPECT_EQ(Events.count(QStringLiteral("reopen")), 1);

    Edit(2, QStringLiteral("unsaved"));
    ASSERT_TRUE(QFile::remove(PathOf(QStringLiteral("r.xml"))));
    EXPECT_FALSE(_Files->getFiles(2)->ReloadFromURLWithoutAsking());
    EXPECT_EQ(Asked.size(), 1);
    EXPECT_EQ(_Files->getCount(), 3);
    EXPECT_EQ(Text(2), QStringLiteral("unsaved<new/>"));
    EXPECT_FALSE(_Files->getIsReloading());
}

// A document saved under another name is of the kind that name and its text
// make, as when the saved file is opened: a new document saved as .xml is XML
// from then on, for its colouring and for whoever listens to the save.
TEST_F(OpenSave, SavingUnderAnotherNameDetectsTheFileTypeAsOpeningDoes) {
    const struct {
        const char *From; // empty: a new document from the new-file template
        const char *Text;
        const char *SaveAs;
        TyFiletypeID Before, After;
    } rows[] = {
        // A new text document typed with an XML declaration is XML before its save already.
        {"", "<?xml version=\"1.0\"?>\n<doc><p>hi</p></doc>", "newdoc.xml", TyFiletypeID::idXML, TyFiletypeID::idXML},
        {"words.txt", "{\"a\": [1, 2]}", "words.json", TyFiletypeID::idText, TyFiletypeID::idJSON},
        {"data.json", "{\"a\": 1}", "data.txt", TyFiletypeID::idJSON, TyFiletypeID::idText},
    };
    std::vector<TyFiletypeID> announced;
    _Files->setOnSaveAs([&](IxFiles *, const QString &, const Ref<IyFiletype> &, const Ref<IyFiletype> &New) {
        announced.push_back(New ? New->getID() : TyFiletypeID::idBinary);
    });
    ASSERT_TRUE(QDir(_Dir.path()).mkdir(QStringLiteral("copies")));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.SaveAs);
        const QString text = QString::fromLatin1(row.Text);
        if (*row.From) {
            ASSERT_TRUE(Open(QString::fromLatin1(row.From), row.Text));
        } else {
            QString error;
            ASSERT_TRUE(_Files->LoadTemplate(_Files->getNewFileTemplate()->getURL(), nullptr, error))
                << error.toStdString();
            Edit(_Files->getCount(), text);
            // The detection the edit asks for runs before the save.
            QCoreApplication::processEvents();
        }
        const Ref<IxFile> file = _Files->getActive();
        TxEditor *editor = file->getEditor();
        ASSERT_EQ(editor->getFiletypeRecord()->getID(), row.Before);
        DialogAnswers.push_back(SaveAs(PathOf(QString::fromLatin1(row.SaveAs)), 2));
        announced.clear();
        ASSERT_TRUE(*row.From ? file->SaveToAnyPath(QStringLiteral("Save As")) : file->Save(false));
        ASSERT_EQ(Read(QString::fromLatin1(row.SaveAs)), text.toUtf8());
        const Ref<IyFiletype> saved = editor->getFiletypeRecord();
        EXPECT_EQ(saved->getID(), row.After);
        EXPECT_EQ(announced, std::vector<TyFiletypeID>{row.After});
        // The same file opened under the same name, from another folder.
        const QString copy = QStringLiteral("copies/") + QString::fromLatin1(row.SaveAs);
        Write(copy, row.Text);
        ASSERT_TRUE(Open(copy));
        const Ref<IyFiletype> opened = _Files->getActive()->getEditor()->getFiletypeRecord();
        EXPECT_EQ(saved->getID(), opened->getID());
        EXPECT_EQ(saved->getIDNamespace(), opened->getIDNamespace());
        EXPECT_EQ(saved->getImageIndex(), opened->getImageIndex());
    }
}

TEST_F(OpenSave, AnUntitledDocumentIsNotSavedWhenTheQuestionIsCancelled) {
    ASSERT_TRUE(_Files->LoadText(QStringLiteral("<new/>")));
    Answers = {idCancel};
    EXPECT_FALSE(_Files->getFiles(1)->FileIsSaved(QStringLiteral("Save %s first?"), {QStringLiteral("it")}));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("Save it first?")});
    EXPECT_EQ(DialogsShown, 0);
}

TEST_F(OpenSave, OpeningAnOpenDocumentRaisesOnOpenAndMakesNoSecondPage) {
    ASSERT_TRUE(Open(QStringLiteral("a.xml"), "<a/>"));
    ASSERT_TRUE(Open(QStringLiteral("b.xml"), "<b/>"));
    ASSERT_TRUE(Open(QStringLiteral("a.xml")));
    EXPECT_EQ(_Files->getCount(), 2);
    EXPECT_EQ(Events.count(QStringLiteral("open")), 3);
    EXPECT_EQ(_Files->getActive()->getEditor()->getFileNameExtUSER(), QStringLiteral("a.xml"));
}

TEST_F(OpenSave, FilesDroppedAtAPlaceLandThereInDropOrder) {
    for (const char *name : {"x1.xml", "x2.xml", "x3.xml", "d2.xml"})
        ASSERT_TRUE(Open(QString::fromLatin1(name), "<x/>"));
    for (const char *name : {"d1.xml", "d3.xml"})
        Write(QString::fromLatin1(name), "<d/>");
    // Position 2 of the group; d2 is open already and moves into the order.
    EXPECT_TRUE(_Files->OpenURLs(New<CyPageIndex_GLOBAL_>(Group(1), New<CyPageIndex_LOCAL_>(1)),
                                 TyArrayOfString{URLOf(QStringLiteral("d1.xml")), URLOf(QStringLiteral("d2.xml")),
                                                 URLOf(QStringLiteral("d3.xml"))}));
    EXPECT_EQ(Joined(Names(1)), Joined({"x1.xml", "d1.xml", "d2.xml", "d3.xml", "x2.xml", "x3.xml"}));
}

TEST_F(OpenSave, AFailingFirstURLWarnsOnceAndTheSecondOpens) {
    Write(QStringLiteral("there.xml"), "<t/>");
    EXPECT_TRUE(
        _Files->OpenURLs(TyArrayOfString{URLOf(QStringLiteral("gone.xml")), URLOf(QStringLiteral("there.xml"))}));
    EXPECT_EQ(Asked.size(), 1);
    EXPECT_EQ(Joined(Names(1)), Joined({"there.xml"}));
}

TEST_F(OpenSave, TheOpenDialogOpensTheChosenFilesAndAsksAgainWhenNoneOpens) {
    Write(QStringLiteral("one.xml"), "<o/>");
    Write(QStringLiteral("two.txt"), "two");
    QStringList titles;
    const auto choose = [&](const QStringList &Names) {
        return [&titles, this, Names](QObject &Dialog) {
            auto *dialog = qobject_cast<TOpenFileDialog *>(&Dialog);
            if (!dialog)
                return 0;
            titles << dialog->getTitleW();
            EXPECT_TRUE(dialog->getMultiSelect());
            TyArrayOfString files;
            for (const QString &name : Names)
                files.push_back(PathOf(name));
            dialog->setSelectedFiles(files);
            return 1;
        };
    };
    DialogAnswers.push_back(choose({QStringLiteral("gone.xml")}));
    DialogAnswers.push_back(choose({QStringLiteral("one.xml"), QStringLiteral("two.txt")}));
    EXPECT_TRUE(_Files->LoadFromAnyPath());
    EXPECT_EQ(titles, QStringList({QStringLiteral("Open File"), QStringLiteral("Open File")}));
    EXPECT_EQ(Asked.size(), 1);
    EXPECT_EQ(Joined(Names(1)), Joined({"one.xml", "two.txt"}));
    // Cancelled: nothing more.
    EXPECT_FALSE(_Files->LoadFromAnyPath());
}

// Whichever way several documents open at once, the last of them is in
// front with the keyboard focus in its editor, not left behind a tab. The
// window is not active, as right after the open dialog closed: the focus is
// the one it gets when it is.
TEST_F(OpenSave, TheLastDocumentOpenedIsActiveAndFocused) {
    const auto chooseInDialog = [this](QStringList Names) {
        DialogAnswers.push_back([this, Names](QObject &Dialog) {
            auto *dialog = qobject_cast<TOpenFileDialog *>(&Dialog);
            if (!dialog)
                return 0;
            TyArrayOfString files;
            for (const QString &name : Names)
                files.push_back(PathOf(name));
            dialog->setSelectedFiles(files);
            return 1;
        });
        return _Files->LoadFromAnyPath();
    };
    const auto dropAtStart = [this](QStringList Names) {
        TyArrayOfString urls;
        for (const QString &name : Names)
            urls.push_back(URLOf(name));
        return _Files->OpenURLs(New<CyPageIndex_GLOBAL_>(Group(1), New<CyPageIndex_LOCAL_>(0)), urls);
    };
    const struct {
        const char *How;
        std::function<bool(QStringList)> Open;
        QStringList Names;
        const char *Last;
    } rows[] = {
        {"the open dialog, one file", chooseInDialog, {"one.xml"}, "one.xml"},
        {"the open dialog, two new files", chooseInDialog, {"two.xml", "three.txt"}, "three.txt"},
        {"the open dialog, the last one open already", chooseInDialog, {"four.xml", "one.xml"}, "one.xml"},
        {"a drop at the start", dropAtStart, {"five.xml", "six.xml"}, "six.xml"},
        // A document open already is only moved to the place of a drop.
        {"a drop, the last one open already", dropAtStart, {"seven.xml", "two.xml"}, "seven.xml"},
    };
    ASSERT_TRUE(Open(QStringLiteral("before.xml"), "<b/>"));
    for (const char *name : {"one.xml", "two.xml", "three.txt", "four.xml", "five.xml", "six.xml", "seven.xml"})
        Write(QString::fromLatin1(name), "<x/>");
    for (const auto &row : rows) {
        // Something else is in front before each opening.
        ASSERT_TRUE(Open(QStringLiteral("before.xml")));
        ASSERT_TRUE(row.Open(row.Names)) << row.How;
        const Ref<IxFile> active = _Files->getActive();
        ASSERT_TRUE(active->getEditor()) << row.How;
        EXPECT_EQ(active->getEditor()->getFileNameExtUSER(), QString::fromLatin1(row.Last)) << row.How;
        EXPECT_EQ(Group(1)->getActivePage(), active->getPage()) << row.How;
        EXPECT_EQ(active->getEditor()->window()->focusWidget(), active->getEditor()) << row.How;
    }
}

TEST_F(OpenSave, FoldingThreeGroupsIntoOneKeepsTheGroupsOrder) {
    ShowWindows(3);
    ASSERT_TRUE(OpenIn(1, QStringLiteral("a1.xml"), "<a/>"));
    ASSERT_TRUE(OpenIn(2, QStringLiteral("b1.xml"), "<b/>"));
    ASSERT_TRUE(OpenIn(2, QStringLiteral("b2.xml"), "<b/>"));
    ASSERT_TRUE(OpenIn(3, QStringLiteral("c1.xml"), "<c/>"));
    EditorGroups()->ChangeVisibleFileGroups(1);
    EXPECT_EQ(Joined(Names(1)), Joined({"a1.xml", "b1.xml", "b2.xml", "c1.xml"}));
    EXPECT_TRUE(_Windows[1]->isHidden());
    EXPECT_TRUE(_Windows[2]->isHidden());
}

// An editor whose document names itself by a URN, which no open document
// is ever found by.
class TyStuckEditor : public TxEditor {
public:
    Ref<IyURL> getURL() override { return New<CyURL>(QStringLiteral("urn:example:stuck")); }
    bool getIsUntitled() override { return false; }
};

TEST_F(OpenSave, AGroupWhoseDocumentsCannotAllMoveStaysVisible) {
    ShowWindows(3);
    ASSERT_TRUE(OpenIn(1, QStringLiteral("a1.xml"), "<a/>"));
    ASSERT_TRUE(OpenIn(3, QStringLiteral("c1.xml"), "<c/>"));
    // A page whose document no URL finds again (a URN is never open).
    auto *page = new TPageW(Group(3));
    (new TyStuckEditor())->setParent(page);
    page->findChild<TxEditor *>()->LoadText(QStringLiteral("<s/>"));
    new TyXMLElementNavigator(page);
    new TyXMLErrorBar(page);
    EditorGroups()->Invalidate();
    EditorGroups()->ChangeVisibleFileGroups(1);
    EXPECT_FALSE(_Windows[2]->isHidden());
    EXPECT_FALSE(_Windows[1]->isHidden());
    EXPECT_EQ(Group(3)->getPageCount(), 1);
    EXPECT_EQ(EditorGroups()->getFileCount(), 3);
}

TEST_F(OpenSave, SavingAllWithAskingLeavesTheActiveDocumentOutUnlessAsked) {
    ASSERT_TRUE(Open(QStringLiteral("a.xml"), "<a/>"));
    ASSERT_TRUE(Open(QStringLiteral("b.xml"), "<b/>"));
    Edit(2);
    ASSERT_EQ(EditorGroups()->getActivePageIndex()->getValue(), 2);
    EXPECT_TRUE(_Files->SaveAllWithAsking(false));
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(DialogsShown, 0);
    EXPECT_EQ(Read(QStringLiteral("b.xml")), QByteArray("<b/>"));

    Answers = {idYes};
    EXPECT_TRUE(_Files->SaveAllWithAsking(true));
    EXPECT_EQ(Asked.size(), 1);
    EXPECT_EQ(Read(QStringLiteral("b.xml")), QByteArray("x<b/>"));
}

// An editor that reports a server URL with a password, as a document read
// from a server would.
class TyServerEditor : public TxEditor {
public:
    Ref<IyURL> getURL() override { return New<CyURL>(QStringLiteral("ftp://ann:secret@host/dir/s.xml")); }
    bool getIsUntitled() override { return false; }
};

TEST_F(OpenSave, CancelInTheSaveChangesListSavesNothingAndTheListShowsNoPassword) {
    ASSERT_TRUE(Open(QStringLiteral("a.xml"), "<a/>"));
    auto *page = new TPageW(Group(1));
    (new TyServerEditor())->setParent(page);
    page->findChild<TxEditor *>()->LoadText(QStringLiteral("<s/>"));
    new TyXMLElementNavigator(page);
    new TyXMLErrorBar(page);
    EditorGroups()->Invalidate();
    ASSERT_TRUE(Open(QStringLiteral("c.xml"), "<c/>"));
    Edit(1);
    Edit(2);
    QStringList rows;
    DialogAnswers.push_back([&rows](QObject &Dialog) {
        auto *dialog = qobject_cast<TySaveAllFilesDialog *>(&Dialog);
        for (int32_t row = 0; dialog && row < dialog->getFileCount(); ++row)
            rows << dialog->getFileName(row) + u'@' + dialog->getFileFolder(row) + u'#' +
                        QString::number(dialog->getFileData(row));
        return idCancel;
    });
    EXPECT_FALSE(_Files->SaveAllWithAsking(false));
    ASSERT_EQ(rows.size(), 2) << Joined(rows);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("a.xml@"))) << Joined(rows);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("#1"))) << Joined(rows);
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("s.xml@"))) << Joined(rows);
    EXPECT_FALSE(rows[1].contains(QStringLiteral("secret"))) << Joined(rows);
    EXPECT_TRUE(rows[1].contains(QStringLiteral("host"))) << Joined(rows);
    EXPECT_EQ(Read(QStringLiteral("a.xml")), QByteArray("<a/>"));
    EXPECT_FALSE(Events.contains(QStringLiteral("save")));
}

TEST_F(OpenSave, ClosingAllButTheActiveKeepsTheActiveSecondOfThree) {
    for (const char *name : {"a.xml", "b.xml", "c.xml"})
        ASSERT_TRUE(Open(QString::fromLatin1(name), "<x/>"));
    ASSERT_TRUE(Open(QStringLiteral("b.xml")));
    ASSERT_EQ(EditorGroups()->getActivePageIndex()->getValue(), 2);
    EXPECT_TRUE(_Files->CloseAll(false, false));
    EXPECT_EQ(Joined(Names(1)), Joined({"b.xml"}));
    EXPECT_EQ(Events.count(QStringLiteral("close")), 2);
    EXPECT_TRUE(_Files->CloseAll(true, false));
    EXPECT_EQ(_Files->getCount(), 0);
    EXPECT_FALSE(_Files->CanCloseAll());
}

TEST_F(OpenSave, ServersWaitForTheirWindows) {
    // Folders open in the Files window, archives in the Archive window.
    EXPECT_TRUE(_Files->CanOpenFolder());
    EXPECT_TRUE(_Files->CanOpenZip());
    EXPECT_TRUE(_Files->CanConvertExcelToXML());
    EXPECT_TRUE(Asked.isEmpty());
}

// The server dialog's answer: the folder it walks to and the name typed
// there, as Open or Save takes it.
std::function<int(QObject &)> ServerChoice(const QString &FolderURL, const QString &Name, bool Save) {
    return [FolderURL, Name, Save](QObject &Dialog) {
        auto *form = qobject_cast<TFTPOrWebDAVServerDialog *>(&Dialog);
        if (!form)
            return 0;
        form->OpenServer(Ref<IyURL>(New<CyURL>(FolderURL)));
        form->setFileNameW(Name);
        form->ChooseOrOpenActionExecute(!Save);
        return 0;
    };
}

// Open from and save to a server, here a local folder: the chosen file
// opens; a new name is written; a file that exists is replaced only after
// Yes, and one open in another page is refused.
TEST_F(OpenSave, TheServerDialogsOpenAndSaveTheChosenFiles) {
    Write(QStringLiteral("a.xml"), "<a/>");
    const QString folder = URLOf(QString()) + (URLOf(QString()).endsWith(u'/') ? "" : "/");
    ASSERT_TRUE(_Files->CanLoadFromServer());
    DialogAnswers.push_back(ServerChoice(folder, QStringLiteral("a.xml"), false));
    ASSERT_TRUE(_Files->LoadFromServer(nullptr));
    EXPECT_EQ(Joined(Names(1)), "a.xml");

    ASSERT_TRUE(_Files->LoadText(QStringLiteral("<new/>")));
    const Ref<IxFile> file = _Files->getFiles(2);
    ASSERT_TRUE(file->CanSaveToAnyURL());
    DialogAnswers.push_back(ServerChoice(folder, QStringLiteral("b c.xml"), true));
    ASSERT_TRUE(file->SaveToAnyURL(QStringLiteral("Save File As"), nullptr)) << Joined(Asked);
    EXPECT_EQ(Read(QStringLiteral("b c.xml")), "<new/>");

    Edit(2, QStringLiteral("<!---->"));
    for (const int answer : {idNo, idYes}) {
        Asked.clear();
        Answers = {answer};
        DialogAnswers.push_back(ServerChoice(folder, QStringLiteral("b c.xml"), true));
        EXPECT_EQ(file->SaveToAnyURL(QStringLiteral("Save File As"), nullptr), answer == idYes);
        ASSERT_EQ(Asked.size(), 1);
        EXPECT_TRUE(Asked[0].contains(QStringLiteral("The file already exists."))) << Joined(Asked);
        EXPECT_EQ(Read(QStringLiteral("b c.xml")), answer == idYes ? "<!----><new/>" : "<new/>");
    }

    Asked.clear();
    DialogAnswers.push_back(ServerChoice(folder, QStringLiteral("a.xml"), true));
    EXPECT_FALSE(file->SaveToAnyURL(QStringLiteral("Save File As"), nullptr));
    EXPECT_TRUE(Contains(Asked, QStringLiteral("The file is already open."))) << Joined(Asked);
    EXPECT_EQ(Read(QStringLiteral("a.xml")), "<a/>");
}

// Open URL: a URL that cannot be opened is said, with why a typed password
// is gone, and the dialog comes again; a file URL opens; Cancel ends.
TEST_F(OpenSave, OpenURLRetriesUntilAURLOpensOrCancel) {
    Write(QStringLiteral("u.xml"), QByteArray("<u/>"));
    const auto Typed = [](const QString &Text) {
        return [Text](QObject &Dialog) {
            auto &D = static_cast<TOpenURLDialog &>(Dialog);
            D.getURLComboBoxView()->setCurrentText(Text);
            D.OpenActionExecute();
            return idOK;
        };
    };
    DialogAnswers.push_back(Typed(QStringLiteral("ftps://anna:s3cret@127.0.0.1/a.xml")));
    DialogAnswers.push_back(Typed(URLOf(QStringLiteral("u.xml"))));
    EXPECT_TRUE(_Files->LoadFromAnyURL());
    EXPECT_EQ(DialogsShown, 2);
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_FALSE(Asked[0].contains(QStringLiteral("s3cret"))) << Asked[0].toStdString();
    EXPECT_TRUE(Asked[0].contains(QStringLiteral("never keeps a password"))) << Asked[0].toStdString();
    ASSERT_EQ(_Files->getCount(), 1);
    EXPECT_TRUE(_Files->getFiles(1)->getEditor()->getURL()->getToStr().endsWith(QStringLiteral("/u.xml")));

    EXPECT_FALSE(_Files->LoadFromAnyURL()); // no answer: Cancel
    EXPECT_EQ(DialogsShown, 3);
}

} // namespace
