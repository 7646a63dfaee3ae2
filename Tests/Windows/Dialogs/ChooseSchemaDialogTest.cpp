// Choosing a DTD or schema: the open documents a chooser offers, what
// choosing one fills in, and the choose-schema dialog's buttons and result.
#include "DialogTestSupport.h"

#include "Controls/ButtonsW_y.h"
#include "Controls/EditW_y.h"
#include "Drawing/DropTarget_y.h"
#include "Drawing/SVGImageList_y.h"
#include "IO/PathOrURL_y.h"
#include "Support/FilesNil.h"
#include "Windows/Dialogs/ChooseSchemaDialog_y.h"
#include "Windows/Dialogs/FTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/SchemaChooser_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ChooseSchemaTable {

// Checks the schema chooser and its dialog against a list of open documents that the tests build
// themselves. The fixture installs that list with SetFiles, and each Open call writes a file to a
// temporary folder, loads it in an editor and appends the editor. The chooser and dialog then find
// the documents through the installed list, by an index that starts at one. The dialog comes from
// a getter that returns the same object again, so its edit keeps text between runs and tests.
class TxChooserFile : public TxFileNil {
public:
    // The editor is borrowed: it belongs to TxChooserFiles::Editors and must outlive this wrapper.
    explicit TxChooserFile(TxEditor *Editor) : _Editor(Editor) {}
    TxEditor *getEditor() override { return _Editor; }

private:
    TxEditor *_Editor;
};

// The open documents: editors of files written in a folder (untitled when
// the name is empty).
class TxChooserFiles : public TxTestFilesNil {
public:
    int32_t getCount() override { return int32_t(Editors.size()); }
    // Indexes start at one, so 1 gives Editors[0]; callers must stay within 1 to getCount(). Each
    // call makes a new wrapper, so two calls for one index share the editor but not the object.
    Ref<IxFile> getFiles(int32_t Index) override { return New<TxChooserFile>(Editors[size_t(Index - 1)].get()); }
    // Held by pointer so that an editor keeps its address when the vector grows; the wrappers hold
    // that address.
    std::vector<std::unique_ptr<TxEditor>> Editors;
};

class ChooseSchema : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFiletypeTextHooks();
        SetFiles(_Files);
    }
    void TearDown() override {
        // The list is taken out while _Files still exists, because the fixture's members are
        // destroyed only after TearDown.
        SetFiles(nullptr);
        UninstallFiletypeTextHooks();
    }
    // Documents are numbered in the order of these calls, and the index lists expected by the
    // tests depend on it.
    void Open(const QString &Name, const QByteArray &Text) {
        auto editor = std::make_unique<TxEditor>();
        if (Name.isEmpty()) {
            // The null URL is what makes the document untitled; no file is written.
            editor->LoadText(nullptr, false, QString::fromUtf8(Text));
        } else {
            QFile file(_Dir.filePath(Name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(Text);
            // Closing flushes the buffered bytes, so the file on disk is complete before the
            // editor gets its URL.
            file.close();
            editor->LoadText(PathOrURLToIyURL(file.fileName()), true, QString::fromUtf8(Text));
        }
        _Files->Editors.push_back(std::move(editor));
    }
    QString PathOf(const QString &Name) const { return _Dir.filePath(Name); }

    // Declared before _Files and so destroyed after it: the fixture lets go of the editors before
    // the folder is deleted.
    QTemporaryDir _Dir;
    Ref<TxChooserFiles> _Files = New<TxChooserFiles>();
};

TEST_F(ChooseSchema, OpenDocumentsOfferedAndWhatChoosingFills) {
    Open(QStringLiteral("plain.xml"), "<a/>");
    Open(QStringLiteral("a&b.xsd"),
         "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:ab'/>");
    Open(QString(), "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'/>"); // untitled
    Open(QStringLiteral("d.dtd"), "<!ELEMENT a EMPTY>");
    Open(QStringLiteral("c.rnc"), "element a { empty }");
    Open(QStringLiteral("s.xsl"), "<xsl:stylesheet xmlns:xsl='http://www.w3.org/1999/XSL/Transform' version='1.0'/>");
    TEditW path, ns, version, root;
    // The six documents have indexes 1 to 6 in opening order. Plain XML (1) and the stylesheet (6)
    // are no schemas, and 3 is a schema without a file, which leaves 2, 4 and 5.
    EXPECT_EQ(New<CySchemaChooser>(true, true, &path)->getSchemas(), (std::vector<int32_t>{2, 4, 5}));
    // With the second flag off the RNC file (5) drops out; with the first off as well, the DTD (4)
    // does too.
    EXPECT_EQ(New<CySchemaChooser>(true, false, &path)->getSchemas(), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(New<CySchemaChooser>(false, false, &path)->getSchemas(), (std::vector<int32_t>{2}));

    // Filled beforehand so that the empty edits at the end prove that choosing a schema clears
    // them.
    version.setText(QStringLiteral("1.0"));
    root.setText(QStringLiteral("r"));
    QWidget button;
    QMenu menu;
    New<CySchemaChooser>(false, false, &ns, &version, &root, &path)->Choose(&button, &menu);
    // The actions outlast the hiding, so the test can trigger one itself instead of clicking.
    menu.hide();
    ASSERT_EQ(menu.actions().size(), 1);
    // The "&" of the name is shown, not taken as an access key.
    EXPECT_EQ(menu.actions()[0]->text().toStdString(), "a&&b.xsd");
    menu.actions()[0]->trigger();
    EXPECT_EQ(path.getText(), PathOf(QStringLiteral("a&b.xsd")));
    EXPECT_EQ(ns.getText().toStdString(), "urn:ab");
    EXPECT_TRUE(version.getText().isEmpty());
    EXPECT_TRUE(root.getText().isEmpty());
}

TEST_F(ChooseSchema, DialogButtonsResultAndMemory) {
    TyChooseSchemaDialog *dialog = GetChooseSchemaDialog(nullptr, nullptr, QStringLiteral("Associate DTD or Schema"));
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Associate DTD or Schema");
    // The dialog may still hold the text of an earlier test, so the edit is emptied before the
    // buttons are checked.
    dialog->getPathOrURLEditW()->setText(QString());
    EXPECT_FALSE(dialog->getOKEnabled());
    EXPECT_FALSE(dialog->getChooseEnabled()); // nothing saved is open
    Open(QString(), "<!ELEMENT a EMPTY>");
    EXPECT_FALSE(dialog->getChooseEnabled()); // an untitled DTD is not offered
    Open(QStringLiteral("x.dtd"), "<!ELEMENT a EMPTY>");
    // Nothing is called on the dialog between Open and this check, so the answer has to follow the
    // current list of documents.
    EXPECT_TRUE(dialog->getChooseEnabled());

    dialog->getPathOrURLEditW()->setText(PathOf(QStringLiteral("x.dtd")));
    EXPECT_TRUE(dialog->getOKEnabled());
    EXPECT_EQ(dialog->getURL()->getParts(cAllURLParts),
              QUrl::fromLocalFile(PathOf(QStringLiteral("x.dtd"))).toString());
    // Changed here only to be found again in the next run.
    dialog->getUseRelativePathCB()->setChecked(false);
    {
        const dialogtest::TyAnswerHookScope hook([](QObject &) { return idOK; });
        EXPECT_EQ(dialog->ShowModal(), idOK);
    }
    // The next run shows what the last one had.
    TyChooseSchemaDialog *again = GetChooseSchemaDialog(nullptr, nullptr, QStringLiteral("Other"));
    EXPECT_EQ(again, dialog);
    EXPECT_EQ(again->getPathOrURLEditW()->getText(), PathOf(QStringLiteral("x.dtd")));
    EXPECT_FALSE(again->getUseRelativePathCB()->getChecked());
    // A text that is neither a path nor a URL raises the URL error.
    again->getPathOrURLEditW()->setText(QStringLiteral("not a URL"));
    EXPECT_ANY_THROW(again->getURL());
}

// The other ways to fill the edit: the servers' open dialog, a URL dropped
// (copied, never moved), and the menu's file-type pictures.
TEST_F(ChooseSchema, ServersDropsAndMenuPictures) {
    Open(QStringLiteral("x.xsd"), "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'/>");
    TyChooseSchemaDialog *dialog = GetChooseSchemaDialog(nullptr, nullptr, QStringLiteral("Associate DTD or Schema"));
    TEditW *edit = dialog->getPathOrURLEditW();
    edit->setText(QStringLiteral("kept"));
    // The closing slash makes the URL name a folder, and lets the file name be appended directly
    // in the check below.
    const QString folder = QUrl::fromLocalFile(_Dir.path()).toString() + u'/';
    QString title;
    // The hook reads this by reference, so one hook serves a cancelled run and then a choosing
    // one.
    bool choose = false;
    {
        const dialogtest::TyAnswerHookScope hook([&](QObject &Shown) {
            auto *form = qobject_cast<TFTPOrWebDAVServerDialog *>(&Shown);
            if (!form)
                return 0;
            title = form->windowTitle();
            form->OpenServer(New<CyURL>(folder));
            if (choose) {
                form->setFileNameW(QStringLiteral("x.xsd"));
                form->ChooseOrOpenActionExecute(true);
            }
            // Both runs return 0, yet the second fills the edit: the choice is settled by
            // ChooseOrOpenActionExecute, not by this answer.
            return 0;
        });
        dialog->ServersActionExecute();
        EXPECT_EQ(title, u"Select DTD or Schema");
        EXPECT_EQ(edit->getText(), u"kept"); // cancelled: nothing changes
        choose = true;
        dialog->ServersActionExecute();
        EXPECT_EQ(edit->getText(), folder + QStringLiteral("x.xsd"));
    }

    // Starts as the opposite of the expected answer, so the handler itself must refuse the move;
    // the copy then starts from false in the same way.
    bool accept = true;
    const TyArrayOfString urls{QUrl::fromLocalFile(PathOf(QStringLiteral("d.dtd"))).toString(),
                               QStringLiteral("https://h/second.xsd")};
    edit->getOnDragDropEvent()(edit, New<CyDragOverURLsEvent>(TyDragDropActionType::daMove, 0, 0, urls), accept);
    EXPECT_FALSE(accept);
    edit->getOnDragDropEvent()(edit, New<CyDragOverURLsEvent>(TyDragDropActionType::daCopy, 0, 0, urls), accept);
    EXPECT_TRUE(accept);
    edit->getOnDragDropEvent()(edit, New<CyDropURLsEvent>(TyDragDropActionType::daCopy, 0, 0, urls), accept);
    // Of the two dropped URLs the first is taken, and a file URL becomes a local path. The file
    // need not exist: this test never writes d.dtd.
    EXPECT_EQ(edit->getText(), PathOf(QStringLiteral("d.dtd")));

    TySVGImageList images;
    const QString square = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                                          "<rect width='16' height='16' fill='#4A78B0'/></svg>");
    // Gives a picture to each index from 0 to 63, so the test need not know which one the file
    // type uses.
    for (int i = 0; i < 64; ++i)
        images.AddSVG(square);
    QWidget button;
    QMenu menu;
    TEditW path;
    for (TySVGImageList *list : {static_cast<TySVGImageList *>(nullptr), &images}) {
        New<CySchemaChooser>(true, true, &path)->Choose(&button, &menu, list);
        menu.hide();
        // The same menu is filled twice and still has one entry, so Choose must replace the
        // earlier entries.
        ASSERT_EQ(menu.actions().size(), 1);
        EXPECT_EQ(menu.actions()[0]->icon().isNull(), list == nullptr);
    }
}

} // namespace ChooseSchemaTable
