// The save dialog for text documents: the encodings offered, the newline
// list, what choosing does, and the real dialog with both lists in place.
#include "DialogTestSupport.h"

#include "IO/Encoding_y.h"
#include "Windows/Dialogs/FileFilter_y.h"
#include "Windows/Dialogs/SaveFileDialogForXMLFiles_y.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dialogtest;

namespace {

// Collects the names in index order, so that comparing with an expected list checks the order as
// well as the contents.
QStringList Names(const Ref<IyCodePageList> &List) {
    QStringList Result;
    for (int32_t i = 0; i < List->getCount(); ++i)
        Result << List->getName(i);
    return Result;
}

QStringList Items(const QComboBox *Box) {
    QStringList Result;
    for (int i = 0; i < Box->count(); ++i)
        Result << Box->itemText(i);
    return Result;
}

TEST(CodePageList, EncodingsOfferedPerDocument) {
    const QString UTF8 = QStringLiteral("UTF-8"), UTF8BOM = QStringLiteral("UTF-8 (with BOM)"),
                  LE = QStringLiteral("Unicode"), BE = QStringLiteral("Unicode big endian");
    // With Fixed false, a Unicode code page gets all four encodings. With Fixed true, the list
    // shrinks to the family of the document's page: 65001 keeps the two UTF-8 entries, while 1200
    // and 1201 both keep the two UTF-16 ones. For 1252 the flag makes no difference.
    const struct {
        uint32_t CodePage;
        bool Fixed;
        QStringList Names;
    } Rows[] = {
        {65001, false, {UTF8, UTF8BOM, LE, BE}},
        {65001, true, {UTF8, UTF8BOM}},
        {1200, false, {UTF8, UTF8BOM, LE, BE}},
        {1201, true, {LE, BE}},
        {1200, true, {LE, BE}},
        // A legacy code page is offered alone, named by the encoding table.
        {1252, false, {GetEncodingNameByCodePage(1252)}},
        {1252, true, {GetEncodingNameByCodePage(1252)}},
    };
    for (const auto &Row : Rows)
        EXPECT_EQ(Names(CreateCodePageList(Row.CodePage, Row.Fixed)), Row.Names) << Row.CodePage << " " << Row.Fixed;

    const Ref<IyCodePageList> List = CreateCodePageList(65001, false);
    // An entry is found by byte-order mark and code page together, and its index is its place in
    // the list: UTF-8 without a mark is 0, big endian with a mark is 3. A pair that is not in the
    // list gives -1.
    EXPECT_EQ(List->IndexOf(false, 65001), 0);
    EXPECT_EQ(List->IndexOf(true, 1201), 3);
    // UTF-16 is always offered with a byte-order mark.
    EXPECT_EQ(List->IndexOf(false, 1200), -1);
    // Append returns the index of the new entry. The four entries take 0 to 3, so the fifth gets
    // 4.
    EXPECT_EQ(List->Append(false, 28591), 4);
    // The 1252 rows of the table take their expected name from this same function, so they would
    // also match if it returned an empty string. This line rules that out.
    EXPECT_FALSE(GetEncodingNameByCodePage(1252).isEmpty());
}

TEST(SaveFileDialogForXMLFiles, ChoosingAnItemSetsTheEncodingOrNewline) {
    TSaveFileDialogForXMLFiles Dialog;
    Dialog.setCodePage(65001);
    Dialog.setBOM(false);
    Dialog.setNL(QStringLiteral("\r\n"));
    TyAnswerHookScope Hook([&](QObject &) {
        // The fixed flag was not set on this new dialog, and it offers the full four encodings for
        // 65001.
        EXPECT_EQ(Names(Dialog.getCodePageList()).size(), 4);
        // Item 2 of list 101 is "Unicode", which sets both the code page 1200 and the byte-order
        // mark. Item 0 of list 201 is the bare carriage return. One choice in the encoding list
        // therefore changes two properties.
        Dialog.ItemSelected(101, 2);
        Dialog.ItemSelected(201, 0);
        Dialog.setFileName(QStringLiteral("/tmp/out.xml"));
        // A nonzero answer makes Execute return true, as if the dialog had been accepted.
        return 1;
    });
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_TRUE(Dialog.getBOM());
    EXPECT_EQ(Dialog.getCodePage(), 1200u);
    EXPECT_EQ(Dialog.getNL(), QStringLiteral("\r"));
    // Newline items beyond the three change nothing.
    Dialog.ItemSelected(201, 7);
    EXPECT_EQ(Dialog.getNL(), QStringLiteral("\r"));
    Dialog.ItemSelected(201, 1);
    EXPECT_EQ(Dialog.getNL(), QStringLiteral("\n"));
}

// Both indexes start at -2 because QComboBox uses -1 for "nothing selected". A test that expects
// -1 can then not pass just because the handler failed to run.
struct TyShownLists {
    QStringList Encodings, Newlines;
    int Encoding = -2, Newline = -2;
};

// Opens the real dialog; Work runs inside it with both lists found.
bool RunRealDialog(TSaveFileDialogForXMLFiles *Dialog, TyShownLists &Shown,
                   std::function<void(TyFileDialogForm *, QComboBox *, QComboBox *)> Work) {
    // The handler runs inside Execute below, while the caller's Shown is still alive, so holding
    // it by reference is fine. It must be registered first, because Execute returns only after the
    // dialog is closed.
    WhenModalShown<TyFileDialogForm>([&Shown, Work](TyFileDialogForm *Form) {
        auto *Encodings = Form->findChild<QComboBox *>(QStringLiteral("EncodingComboBox"));
        auto *Newlines = Form->findChild<QComboBox *>(QStringLiteral("NewlineComboBox"));
        if (!Encodings || !Newlines) {
            ADD_FAILURE() << "the encoding and newline lists are missing";
            // The dialog is closed even on failure. Returning with it still open would leave
            // Execute waiting and hang the test run.
            Form->reject();
            return;
        }
        EXPECT_TRUE(Encodings->isVisible());
        EXPECT_TRUE(Newlines->isVisible());
        // Taken before Work runs, so Shown holds what the dialog preselected and not what Work
        // chooses.
        Shown = {Items(Encodings), Items(Newlines), Encodings->currentIndex(), Newlines->currentIndex()};
        Work(Form, Encodings, Newlines);
    });
    return Dialog->Execute();
}

TEST(SaveFileDialogForXMLFiles, RealDialogShowsBothListsPreselectedAndHandsBackTheChoice) {
    QTemporaryDir Dir;
    TSaveFileDialogForXMLFiles *Dialog = GetSaveFileDialogForXMLFiles(
        QStringLiteral("Save File As"), CyFileFilter::GetFilters({QStringLiteral("doc.xml"), QStringLiteral("*")}), 1,
        Dir.path());
    // Other arguments still give the same object. This call passes an empty title and no filters,
    // which is why the dialog is asked for once more below with the values the test relies on.
    EXPECT_EQ(Dialog, GetSaveFileDialogForXMLFiles(QString(), QString(), 1, Dir.path()));
    Dialog = GetSaveFileDialogForXMLFiles(QStringLiteral("Save File As"),
                                          CyFileFilter::GetFilters({QStringLiteral("doc.xml"), QStringLiteral("*")}), 1,
                                          Dir.path());
    Dialog->setFileName(QStringLiteral("doc.xml"));
    // The dialog is shared, so the test sets the encoding, the fixed flag and the newline itself
    // and does not depend on what an earlier test left in them.
    Dialog->setCodePage(65001);
    Dialog->setBOM(false);
    Dialog->setEncodingFixed(false);
    Dialog->setNL(QStringLiteral("\r\n"));
    Dialog->setOverwritePrompt(true);

    TyShownLists Shown;
    const bool Accepted = RunRealDialog(
        Dialog, Shown, [](TyFileDialogForm *Form, QComboBox *Encodings, QComboBox *Newlines) {
            EXPECT_EQ(Form->windowTitle(), QStringLiteral("Save File As"));
            // Looked up by its text, this is index 3. The newline index 1 set on the next line is
            // "Unix (LF)".
            Encodings->setCurrentIndex(Encodings->findText(QStringLiteral("Unicode big endian")));
            Newlines->setCurrentIndex(1);
            auto *Name = Form->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(Name, nullptr);
            // As a person does: the proposed name is selected and typed over.
            Name->setFocus();
            Name->selectAll();
            TypeText(Name, QStringLiteral("saved.xml"));
            PressReturn(Name);
            // Return may already have accepted and hidden the dialog. It is accepted here only if
            // it is still open.
            if (Form->isVisible())
                Form->accept();
        });
    ASSERT_TRUE(Accepted);
    EXPECT_EQ(Shown.Encodings, (QStringList{QStringLiteral("UTF-8"), QStringLiteral("UTF-8 (with BOM)"),
                                            QStringLiteral("Unicode"), QStringLiteral("Unicode big endian")}));
    EXPECT_EQ(Shown.Newlines, (QStringList{QStringLiteral("Mac (CR)"), QStringLiteral("Unix (LF)"),
                                           QStringLiteral("Windows (CR+LF)")}));
    // UTF-8 without a byte-order mark is the first encoding, and "\r\n" matches the third newline
    // item, so the lists open at 0 and 2.
    EXPECT_EQ(Shown.Encoding, 0);
    EXPECT_EQ(Shown.Newline, 2);
    // Only a bare name was typed; it comes back as a full path in the folder given to the factory.
    EXPECT_EQ(Dialog->getFileName(), Dir.filePath(QStringLiteral("saved.xml")));
    EXPECT_EQ(Dialog->getFilterIndex(), 1);
    // The mark went in as false and comes back true, because the chosen entry is 1201 with a mark.
    EXPECT_TRUE(Dialog->getBOM());
    EXPECT_EQ(Dialog->getCodePage(), 1201u);
    EXPECT_EQ(Dialog->getNL(), QStringLiteral("\n"));
}

TEST(SaveFileDialogForXMLFiles, RealDialogPreselectsNothingForAnUnlistedChoice) {
    QTemporaryDir Dir;
    TSaveFileDialogForXMLFiles *Dialog = GetSaveFileDialogForXMLFiles(QStringLiteral("Save File As"), QString(), 1,
                                                                      Dir.path());
    // UTF-16 without a byte-order mark is not offered; an odd newline matches no item.
    Dialog->setCodePage(1201);
    Dialog->setBOM(false);
    Dialog->setEncodingFixed(true);
    Dialog->setNL(QStringLiteral("\n\r"));
    TyShownLists Shown;
    const bool Accepted = RunRealDialog(Dialog, Shown,
                                        [](TyFileDialogForm *Form, QComboBox *, QComboBox *) { Form->reject(); });
    EXPECT_FALSE(Accepted);
    EXPECT_EQ(Shown.Encodings, (QStringList{QStringLiteral("Unicode"), QStringLiteral("Unicode big endian")}));
    // No current item is the honest answer for a choice that is not in the list. Preselecting the
    // first item instead would show the user an encoding the document does not have.
    EXPECT_EQ(Shown.Encoding, -1);
    EXPECT_EQ(Shown.Newline, -1);
    // After a cancelled dialog the values are those that went in, even though no list item stood
    // for them.
    EXPECT_FALSE(Dialog->getBOM());
    EXPECT_EQ(Dialog->getCodePage(), 1201u);
    EXPECT_EQ(Dialog->getNL(), QStringLiteral("\n\r"));
}

} // namespace
