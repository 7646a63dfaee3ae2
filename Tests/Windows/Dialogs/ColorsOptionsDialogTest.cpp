// The colours preferences: edits reach the scheme and its sample at once;
// OK keeps them, every way of cancelling leaves the settings files as they
// were on disk and the colours as they were.

#include "Collections/Hooks_y.h"
#include "Coloring/ColoringManager_y.h"
#include "Controls/ColorBoxW_y.h"
#include "Controls/ListViewW_y.h"
#include "Drawing/Canvas_xT.h"
#include "Drawing/DC_xT.h"
#include "System/Folders_y.h"
#include "System/Settings_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/BoundViews/ListView_y.h"
#include "Windows/Dialogs/ColorsOptionsDialog_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/Previewer_y.h"

#include "DialogTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

namespace {

using dialogtest::TyAnswerHookScope;

// Every file of the per-user settings folder with its bytes.
QMap<QString, QByteArray> UserSettingsFilesColors() {
    // A QMap is ordered by key, so two snapshots compare equal whatever order the folder is walked
    // in.
    QMap<QString, QByteArray> Files;
    const QString Root = UserPathSettings(TyTrailingDelimiter::tdExclude);
    QDirIterator It(Root, QDir::Files, QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString Path = It.next();
        QFile File(Path);
        // A file that can't be opened is left out, not stored as empty, so it shows up as a
        // difference between snapshots.
        if (File.open(QIODevice::ReadOnly))
            Files.insert(QDir(Root).relativeFilePath(Path), File.readAll());
    }
    return Files;
}

// Reads the colouring manager itself, not the dialog, so it also sees edits that have not been
// saved.
TColor ItemColorColors(const QString &Category, const QString &Item, bool Background) {
    const Ref<IyColoringManagerItemMarkup> Markup =
        ColoringManager()->getCategories()->getCategories(Category)->getItemMarkups()->getItemMarkups(Item);
    return Background ? Markup->getBackgroundColor() : Markup->getForegroundColor();
}

// Chooses a colour in a box as the user does.
void ChooseColorColors(TColorBoxW *Box, TColor Color) {
    Box->setSelectedColor(Color);
    // The handler is called by hand after the colour is set, to take the path of a user's choice;
    // a box without a handler just keeps the colour.
    if (const TComboBoxWSelectEvent Select = Box->getOnSelect())
        Select(Box->getComboBoxW());
}

// Sets the index and then raises the select event itself, as for the colour boxes. Index 0 is
// "Editor" and 1 is "XML".
void SelectCategoryColors(TxColorsOptionsDialog *Dialog, int32_t Index) {
    Dialog->getCategoriesCB()->setCurrentIndex(Index);
    Dialog->getCategoriesCB()->SelectEvent(Dialog->getCategoriesCB()->getComboBoxW());
}

// The scheme as shipped: no user copy on disk, none in memory.
void DropUserSchemeCopyColors() {
    // The delimiter is included because "Themes" is appended directly. The disk copy goes before
    // the settings are opened again and the manager invalidated, so that neither can pick up the
    // old colours from it.
    QDir(UserPathSettings(TyTrailingDelimiter::tdInclude) + QStringLiteral("Themes")).removeRecursively();
    Settings()->Open(TxColorsOptionsDialog::ActiveSchemeSettingsName(), true);
    ColoringManager()->Invalidate(false);
}

// Must differ from the colour it replaces, or an edit would change nothing and the checks would
// prove nothing; the XML test asserts this first.
constexpr TColor cChosenColors = 0x00123456;

class ColorsOptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Paired with the call in TearDown, so each test gets its own start and end of the
        // colouring manager.
        InitializeColoringManager();
        _Dialog = GetColorsOptionsDialog();
        // What is on disk and in memory agree before each run.
        Settings()->SaveAll(false);
    }
    void TearDown() override { FinalizeColoringManager(); }

    // One run answered by Work, which returns the modal result.
    int Run(const std::function<int(TxColorsOptionsDialog *)> &Work) {
        // The hook stays set until ShowModal has returned, and what Work returns becomes the modal
        // result. Work's checks therefore run inside the dialog's run, not after it.
        TyAnswerHookScope answer([&](QObject &) { return Work(_Dialog); });
        return _Dialog->ShowModal();
    }

    TxColorsOptionsDialog *_Dialog = nullptr;
};

TEST_F(ColorsOptionsDialogTest, RunStartsAtTheFirstCategoryWithItsSampleAndFirstItem) {
    Run([](TxColorsOptionsDialog *D) {
        EXPECT_EQ(D->getCategoriesCB()->getCurrentText(), QStringLiteral("Editor"));
        EXPECT_EQ(D->getItemsLV()->getCurrentIndex(), 0);
        EXPECT_TRUE(D->getItemBackgroundColor()->isEnabled());
        EXPECT_EQ(D->getItemBackgroundColor()->getSelectedColor(), ItemColorColors("Editor", "Text", true));
        // The sample must have at least six lines, which shows that a text was really loaded into
        // the previewer.
        EXPECT_GT(D->getPreviewer()->getEditor()->getTextList()->getCount(), 5);
        // Another category brings its own sample and starts at its first item.
        SelectCategoryColors(D, 1);
        EXPECT_EQ(D->getCategoriesCB()->getCurrentText(), QStringLiteral("XML"));
        EXPECT_EQ(D->getItemsLV()->getCurrentIndex(), 0);
        EXPECT_EQ(D->getItemForegroundColor()->getSelectedColor(), ItemColorColors("XML", "CDATA marker", false));
        // Cancelling keeps this look at the dialog from leaving changes to later tests.
        return idCancel;
    });
}

TEST_F(ColorsOptionsDialogTest, EditReachesTheSchemeAtOnceAndOKKeepsIt) {
    const TColor Before = ItemColorColors("XML", "CDATA text", false);
    ASSERT_NE(Before, cChosenColors);
    EXPECT_EQ(Run([](TxColorsOptionsDialog *D) {
                  // The category comes first because it decides what the item list holds: within
                  // "XML", index 0 is "CDATA marker" and index 1 is "CDATA text".
                  SelectCategoryColors(D, 1);
                  D->getItemsLV()->setCurrentIndex(1);
                  ChooseColorColors(D->getItemForegroundColor(), cChosenColors);
                  // The sample's colours are read again while the dialog is open.
                  EXPECT_EQ(ItemColorColors("XML", "CDATA text", false), cChosenColors);
                  return idOK;
              }),
              idOK);
    EXPECT_EQ(ItemColorColors("XML", "CDATA text", false), cChosenColors);
    // Accepting changes the colours in memory; the files are searched only after this save has
    // written them.
    Settings()->SaveAll(false);
    // The user's copy of the scheme holds the colour now.
    bool Found = false;
    // Looks for the colour's hex text in every settings file, so the test does not depend on which
    // file holds the scheme.
    for (const QByteArray &Bytes : UserSettingsFilesColors())
        Found = Found || Bytes.contains(ColorToHex(cChosenColors).toUtf8());
    EXPECT_TRUE(Found);
}

// Each way of leaving without OK, after each kind of edit, leaves every
// settings file byte for byte and the colours as they were, with and
// without a user copy of the scheme.
TEST_F(ColorsOptionsDialogTest, CancelRestoresEveryEditUseDefaultsIncluded) {
    // The flags stand in the order in which the steps run. "use defaults then colour" is false,
    // true, true: no first edit, then the defaults, then a colour.
    const struct {
        const char *Name;
        bool Change, UseDefaults, ChangeAfter;
    } Cases[] = {
        {"one colour", true, false, false},
        {"use defaults", false, true, false},
        {"colour then use defaults", true, true, false},
        {"use defaults then colour", false, true, true},
    };
    // The first round starts from the shipped scheme; the second first accepts a colour, different
    // from the one used in the cases, so that a user copy exists.
    for (bool WithUserCopy : {false, true}) {
        DropUserSchemeCopyColors();
        if (WithUserCopy)
            Run([](TxColorsOptionsDialog *D) {
                ChooseColorColors(D->getItemBackgroundColor(), 0x00ABCDEF);
                return idOK;
            });
        Settings()->SaveAll(false);
        for (const auto &Case : Cases) {
            SCOPED_TRACE(std::string(Case.Name) + (WithUserCopy ? ", user copy" : ", no user copy"));
            // Writes anything pending before the snapshot. Otherwise the save after the run could
            // write it then, and the files would differ although the cancel had worked.
            Settings()->SaveAll(false);
            const QMap<QString, QByteArray> Files = UserSettingsFilesColors();
            const TColor Text = ItemColorColors("Editor", "Text", true);
            EXPECT_EQ(Run([&](TxColorsOptionsDialog *D) {
                          if (Case.Change)
                              ChooseColorColors(D->getItemBackgroundColor(), cChosenColors);
                          if (Case.UseDefaults)
                              D->UseDefaultsActionExecute();
                          if (Case.ChangeAfter)
                              ChooseColorColors(D->getItemBackgroundColor(), cChosenColors);
                          return idCancel;
                      }),
                      idCancel);
            EXPECT_EQ(ItemColorColors("Editor", "Text", true), Text);
            // Brings out leftovers: an edit that survived the cancel in memory would reach the
            // disk here and break the comparison.
            Settings()->SaveAll(false);
            EXPECT_EQ(UserSettingsFilesColors(), Files);
        }
    }
}

TEST_F(ColorsOptionsDialogTest, UseDefaultsThenOKKeepsTheFactoryColours) {
    Run([](TxColorsOptionsDialog *D) {
        ChooseColorColors(D->getItemBackgroundColor(), cChosenColors);
        return idOK;
    });
    // Without this the later check that the colour has gone could pass although the first run had
    // changed nothing.
    ASSERT_EQ(ItemColorColors("Editor", "Text", true), cChosenColors);
    Run([](TxColorsOptionsDialog *D) {
        D->UseDefaultsActionExecute();
        // The boxes show the factory colours at once.
        EXPECT_NE(D->getItemBackgroundColor()->getSelectedColor(), cChosenColors);
        return idOK;
    });
    // The factory colour is read from the manager after the run, so the test holds no copy of the
    // shipped value.
    const TColor Factory = ItemColorColors("Editor", "Text", true);
    EXPECT_NE(Factory, cChosenColors);
    // A third run checks that the box starts from the kept factory colour, not from the one
    // accepted in the first run.
    Run([&](TxColorsOptionsDialog *D) {
        EXPECT_EQ(D->getItemBackgroundColor()->getSelectedColor(), Factory);
        return idCancel;
    });
}

// The real window: Escape and the close box end the run as Cancel does.
TEST_F(ColorsOptionsDialogTest, EscapeAndCloseBoxUndoTheRun) {
    for (bool Escape : {true, false}) {
        SCOPED_TRACE(Escape ? "Escape" : "close box");
        Settings()->SaveAll(false);
        const QMap<QString, QByteArray> Files = UserSettingsFilesColors();
        const TColor Text = ItemColorColors("Editor", "Text", true);
        // Set up before ShowModal, which blocks: the polling timer fires inside the dialog's own
        // event loop. No answer hook is set here, so the real window shows.
        dialogtest::WhenModalShown<TxColorsOptionsDialog>([Escape](TxColorsOptionsDialog *D) {
            ChooseColorColors(D->getItemBackgroundColor(), cChosenColors);
            D->UseDefaultsActionExecute();
            ChooseColorColors(D->getItemForegroundColor(), cChosenColors);
            // The key goes to the widget with the focus, as a real key press does, and to the
            // dialog itself when none has it.
            if (Escape)
                dialogtest::SendKey(QApplication::focusWidget() ? QApplication::focusWidget() : D, Qt::Key_Escape,
                                    QStringLiteral("\x1b"), 0xff1b);
            else
                D->close();
        });
        // Both ways out must give idCancel, though the work itself returns no result.
        EXPECT_EQ(_Dialog->ShowModal(), idCancel);
        EXPECT_EQ(ItemColorColors("Editor", "Text", true), Text);
        Settings()->SaveAll(false);
        EXPECT_EQ(UserSettingsFilesColors(), Files);
    }
}

// Runs without the fixture, so it starts and ends the colouring manager itself.
TEST(ColorsOptionsDialogRows, RowTakesItsItemColoursUnlessTransparent) {
    InitializeColoringManager();
    TxColorsOptionsDialog *Dialog = GetColorsOptionsDialog();
    TyAnswerHookScope answer([](QObject &Form) {
        auto *D = static_cast<TxColorsOptionsDialog *>(&Form);
        // Each row tells whether the drawing handler should set the brush (background) and the
        // font colour. "Caret" sets only the font, "Selection inactive" neither.
        const struct {
            const char *Item;
            bool BrushSet, FontSet;
        } Rows[] = {
            {"Text", true, true},
            {"Caret", false, true},
            {"Selection inactive", false, false},
        };
        TListViewW *List = D->getItemsLV()->getListViewW();
        // The canvas has no real device behind it; only the brush and font colours set on it are
        // read.
        const Ref<IxCanvas> Canvas = New<TxCanvas>(New<TxDC>(nullptr));
        for (const auto &Row : Rows) {
            SCOPED_TRACE(Row.Item);
            Ref<IyListItem> Found;
            // Searches by caption, as the position of an item is not fixed here, and stops at the
            // first match.
            for (int32_t i = 0; i < List->getCount() && !Found; ++i)
                if (List->getItem(i)->getCaptionW(0) == QLatin1String(Row.Item))
                    Found = List->getItem(i);
            if (!Found) {
                ADD_FAILURE() << "no row";
                // A missing row is reported and skipped, so the remaining rows are still checked.
                continue;
            }
            // Marker colours, set again for each row so that nothing carries over from the row
            // before. A colour that still equals its marker after the call counts as not set.
            Canvas->getBrush()->setColor(0x00010101);
            Canvas->getFont()->setColor(0x00020202);
            bool DefaultDraw = true;
            D->ItemsLVCustomDrawItem(Canvas, Found, DefaultDraw);
            // The handler only prepares the colours and leaves the drawing to the list, so the
            // flag must stay true.
            EXPECT_TRUE(DefaultDraw);
            EXPECT_EQ(Canvas->getBrush()->getColor() != 0x00010101, Row.BrushSet);
            EXPECT_EQ(Canvas->getFont()->getColor() != 0x00020202, Row.FontSet);
        }
        return idCancel;
    });
    Dialog->ShowModal();
    FinalizeColoringManager();
}

} // namespace
