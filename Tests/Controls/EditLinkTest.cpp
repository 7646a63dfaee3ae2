// The cell editors of a three-row grid in a dialog: each key's move with
// and without the vertical jump, commits only of changed texts, Escape
// cancelling without closing the dialog, focus loss committing, the combo
// box editor's keys, the string tree's buttons hot only when the pointer is
// exactly over one, its window theme applied once per mode change, and
// pictures of the grid with an open editor in both schemes.
#include "Coloring/ColoringManager_y.h"
#include "Controls/EditLink_y.h"
#include "Controls/ThemedControlsSupport.h"
#include "Support/TestPaths.h"
#include "Support/ThemeMode.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace themedcontrols {

namespace {

// Names in column 0 (read-only), values in column 1; counts what reaches
// the owner.
class GridLinkModel : public QStandardItemModel {
public:
    // Counts calls of the model's setData, including those that would leave the text unchanged.
    // Filling the model in the constructor does not count, because items store their data without
    // going through this method.
    int Writes = 0;
    GridLinkModel() : QStandardItemModel(3, 2) {
        for (int Row = 0; Row < 3; ++Row) {
            setItem(Row, 0, new QStandardItem(QStringLiteral("name%1").arg(Row)));
            item(Row, 0)->setEditable(false);
            setItem(Row, 1, new QStandardItem(QStringLiteral("value%1").arg(Row)));
            // Rows as tall as the editor that opens on them.
            for (int Column = 0; Column < 2; ++Column)
                item(Row, Column)->setSizeHint(QSize(0, 24));
        }
    }
    bool setData(const QModelIndex &Index, const QVariant &Value, int Role) override {
        ++Writes;
        return QStandardItemModel::setData(Index, Value, Role);
    }
    QString Value(int Row) const { return item(Row, 1)->text(); }
};

// A dialog with the tree under test and a second edit that can take the focus away. Dialog is
// declared before Tree and Other because both are created as its children.
struct GridLinkFixture {
    // The model outlives the dialog that shows it.
    GridLinkModel Model;
    QDialog Dialog;
    TVirtualStringTreeEx *Tree;
    TEditW *Other;
    bool Combo;

    GridLinkFixture(bool JumpVert, bool UseCombo = false)
        : Tree(new TVirtualStringTreeEx(&Dialog)), Other(new TEditW(&Dialog)), Combo(UseCombo) {
        Dialog.resize(360, 220);
        Tree->setGeometry(0, 0, 360, 160);
        Other->setGeometry(0, 170, 200, 24);
        Tree->setModel(&Model);
        // Called for the editor of a cell, so one handler serves every row. Combo picks the kind
        // of link, and both kinds get the same colour group and JumpVert setting.
        Tree->OnCreateEditor = [this, JumpVert](TVirtualStringTreeEx *, const QModelIndex &,
                                                int32_t) -> Ref<IyCellEditLink> {
            if (Combo) {
                const Ref<CyComboBoxWEditLink> Link = New<CyComboBoxWEditLink>(TyColorGroup::colGroupA, false,
                                                                               JumpVert);
                Link->getComboBoxW()->ItemsAssign({QStringLiteral("red"), QStringLiteral("green")});
                return Link;
            }
            return New<CyEditWEditLink>(TyColorGroup::colGroupA, false, JumpVert);
        };
        Dialog.show();
        QApplication::setActiveWindow(&Dialog);
        Settle();
    }
    // The body runs before the members are destroyed, so objects waiting for deferred deletion go
    // while the dialog and model still exist, and none is left over for the next case.
    ~GridLinkFixture() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Gives the index in column 0, which identifies the row; the column to edit is passed to
    // EditNode separately.
    QModelIndex Row(int R) { return Model.index(R, 0); }
    // The edited node is asked for only while editing is on; -1 stands for no open editor, as it
    // does in the table of key cases.
    int EditingRow() { return Tree->getIsEditing() ? Tree->getEditNode().row() : -1; }
    // Opens the value column and checks that focus is in the editor, either on its widget or on a
    // child of it, since typed keys would otherwise go elsewhere. A failed ASSERT leaves just this
    // helper; the calling test goes on.
    void Open(int R) {
        ASSERT_TRUE(Tree->EditNode(Row(R), 1));
        Settle();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        ASSERT_TRUE(Tree->getEditLink()->getEditWidget()->isAncestorOf(QApplication::focusWidget()) ||
                    Tree->getEditLink()->getEditWidget() == QApplication::focusWidget());
    }
};

// Gives the text a real key press would carry. Shift+Tab arrives in Qt as Key_Backtab and falls to
// the default with no text, as the arrow keys do.
QString GridKeyTextOf(int K) {
    switch (K) {
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        return QString();
    }
}

} // namespace

// With the vertical jump, Enter and Tab commit and open the next row, or the previous one with
// Shift. On the last row Enter still commits, but editing ends. Without the jump both keys commit
// and end, while Up and Down still move. An EditingRow of -1 means that no editor is open
// afterwards, and FocusedRow is then the row left focused and selected.
TEST(CellEditors, EachKeyMovesTheEditingAcrossTheGrid) {
    const struct {
        const char *Name;
        bool JumpVert;
        int Start;
        int K;
        Qt::KeyboardModifiers Mods;
        int EditingRow;
        bool Committed;
        int FocusedRow;
    } Cases[] = {
        {"Enter goes on down", true, 1, Qt::Key_Return, Qt::NoModifier, 2, true, 2},
        {"Shift+Enter goes up", true, 1, Qt::Key_Return, Qt::ShiftModifier, 0, true, 0},
        {"Tab goes on down", true, 1, Qt::Key_Tab, Qt::NoModifier, 2, true, 2},
        {"Shift+Tab goes up", true, 1, Qt::Key_Backtab, Qt::ShiftModifier, 0, true, 0},
        {"Enter on the last row ends", true, 2, Qt::Key_Return, Qt::NoModifier, -1, true, 2},
        {"Escape cancels", true, 1, Qt::Key_Escape, Qt::NoModifier, -1, false, 1},
        {"Enter ends without the jump", false, 1, Qt::Key_Return, Qt::NoModifier, -1, true, 1},
        {"Tab ends without the jump", false, 1, Qt::Key_Tab, Qt::NoModifier, -1, true, 1},
        {"Up moves without the jump", false, 1, Qt::Key_Up, Qt::NoModifier, 0, true, 0},
        {"Down moves without the jump", false, 1, Qt::Key_Down, Qt::NoModifier, 2, true, 2},
        {"Escape cancels without the jump", false, 0, Qt::Key_Escape, Qt::NoModifier, -1, false, 0},
    };
    for (const auto &Case : Cases) {
        // Every case gets a grid of its own, so the values start as "value0" to "value2" and
        // Writes starts at 0.
        GridLinkFixture F(Case.JumpVert);
        F.Open(Case.Start);
        // An opened editor has all of its text selected, so typing replaces it: row 1 becomes
        // "typed" and not "value1typed".
        Type(QStringLiteral("typed"));
        Key(Case.K, Case.Mods, GridKeyTextOf(Case.K));
        Settle();
        EXPECT_EQ(F.EditingRow(), Case.EditingRow) << Case.Name;
        EXPECT_EQ(F.Model.Value(Case.Start),
                  Case.Committed ? QStringLiteral("typed") : QStringLiteral("value%1").arg(Case.Start))
            << Case.Name;
        // Exactly one write for a commit: neither closing the old editor nor opening the next may
        // write again.
        EXPECT_EQ(F.Model.Writes, Case.Committed ? 1 : 0) << Case.Name;
        EXPECT_EQ(F.Tree->getFocusedNode().row(), Case.FocusedRow) << Case.Name;
        // A QDialog closes on Escape and can react to Enter, so the editor must keep these keys
        // from reaching it.
        EXPECT_TRUE(F.Dialog.isVisible()) << Case.Name;
        if (Case.EditingRow < 0) {
            EXPECT_TRUE(F.Tree->selectionModel()->isRowSelected(Case.FocusedRow, QModelIndex())) << Case.Name;
            // When editing ends, focus has to return to the tree, so that the arrow keys go on
            // working in the grid.
            EXPECT_TRUE(F.Tree->hasFocus()) << Case.Name;
        } else {
            // The next cell's editor holds that cell's text, all selected.
            auto *Edit = qobject_cast<TEditW *>(QApplication::focusWidget());
            ASSERT_NE(Edit, nullptr) << Case.Name;
            // The row moved to was not typed into, so it still holds its first value.
            EXPECT_EQ(Edit->getText(), QStringLiteral("value%1").arg(Case.EditingRow)) << Case.Name;
            EXPECT_EQ(Edit->getSelLength(), Edit->getText().size()) << Case.Name;
        }
    }
}

TEST(CellEditors, AnUnchangedTextIsNotWrittenAndFocusLossCommits) {
    {
        // The block destroys this grid and its dialog before the second one is built and takes the
        // focus.
        GridLinkFixture F(false);
        F.Open(1);
        Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        Settle();
        EXPECT_FALSE(F.Tree->getIsEditing());
        // Enter commits here too, but the text equals the model's, so setData must not be called
        // at all.
        EXPECT_EQ(F.Model.Writes, 0);
    }
    GridLinkFixture F(true);
    F.Open(0);
    Type(QStringLiteral("zz"));
    // Losing the focus commits as Enter does, but it does not jump: the vertical jump is on here,
    // yet editing ends.
    F.Other->setFocus(Qt::MouseFocusReason);
    Settle();
    EXPECT_FALSE(F.Tree->getIsEditing());
    EXPECT_EQ(F.Model.Value(0), QStringLiteral("zz"));
    EXPECT_EQ(F.Model.Writes, 1);
    // The tree must not pull the focus back when its editor closes, or the control the user
    // clicked would lose it again.
    EXPECT_EQ(QApplication::focusWidget(), F.Other);
}

TEST(CellEditors, TheComboBoxEditorCancelsOnTabAndReopensAfterEnterInTheList) {
    GridLinkFixture F(true, true);
    F.Open(1);
    Type(QStringLiteral("q"));
    // The jump is on, yet Tab in the combo box editor throws away the typed "q" and opens no
    // further row, unlike Tab in the plain edit.
    Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    Settle();
    EXPECT_FALSE(F.Tree->getIsEditing());
    EXPECT_EQ(F.Model.Writes, 0);

    F.Open(1);
    auto *Combo = qobject_cast<TComboBoxW *>(F.Tree->getEditLink()->getEditWidget());
    ASSERT_NE(Combo, nullptr);
    Combo->DropDown();
    ASSERT_TRUE(Combo->getDropped());
    // The cell's text "value1" matches no item, so the first Down lands on "red".
    Key(Qt::Key_Down);
    // Enter in the open list commits the choice once and then edits the same row again; with the
    // plain edit it would have moved on to row 2.
    Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    Settle();
    EXPECT_EQ(F.Model.Value(1), QStringLiteral("red"));
    EXPECT_EQ(F.Model.Writes, 1);
    EXPECT_EQ(F.EditingRow(), 1);
    // The list was a window of its own: the dialog is active again.
    QApplication::setActiveWindow(&F.Dialog);
    Settle();
    Key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    Settle();
    EXPECT_FALSE(F.Tree->getIsEditing());
    // Escape ended the reopened editor and went no further, so the dialog stays open.
    EXPECT_TRUE(F.Dialog.isVisible());
}

TEST(VirtualStringTreeEx, ButtonsAreHotOnlyExactlyUnderThePointerAndTheThemeFollowsTheMode) {
    TyForm Form(300, 200);
    QStandardItemModel Model;
    auto *Parent = new QStandardItem(QStringLiteral("parent"));
    Parent->appendRow(new QStandardItem(QStringLiteral("child")));
    Model.appendRow(Parent);
    Model.appendRow(new QStandardItem(QStringLiteral("leaf")));
    auto *Tree = new TVirtualStringTreeEx(&Form.Form);
    Tree->setModel(&Model);
    Tree->setGeometry(0, 0, 300, 200);
    Tree->show();
    Settle();
    const QModelIndex ParentIndex = Model.index(0, 0);
    const QRect Button = Tree->getButtonRect(ParentIndex);
    ASSERT_FALSE(Button.isEmpty());
    EXPECT_EQ(Button.size(), VirtualTreeViewRenderer()->getButtonSize());
    const QRect Row = Tree->visualRect(ParentIndex);
    // The button is centred in its row, with an odd pixel left below it. For instance, a button of
    // 9 in a row of 24 would start 7 pixels down.
    EXPECT_EQ(Button.top() - Row.top(), (Row.height() - Button.height()) / 2);
    // A row without children has no button, which is reported as an empty rectangle.
    EXPECT_TRUE(Tree->getButtonRect(Model.index(1, 0)).isEmpty());
    EXPECT_EQ(Tree->ButtonAt(Button.center()), ParentIndex);
    EXPECT_FALSE(Tree->ButtonAt(Row.center()).isValid());

    // Moves the pointer to a point in the viewport and returns a picture of the button's area
    // alone, so the comparisons depend on nothing else in the tree.
    const auto Move = [&](QPoint P) {
        QMouseEvent E(QEvent::MouseMove, QPointF(P), QPointF(Tree->viewport()->mapToGlobal(P)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Tree->viewport(), &E);
        Settle();
        return Tree->viewport()->grab().toImage().copy(Button);
    };
    // The cold picture is taken with the pointer on the same row but off the button. A highlight
    // of the row would then be in all three pictures, and a difference can come only from the
    // button.
    const QImage Cold = Move(Row.center());
    EXPECT_NE(Move(Button.center()), Cold);
    // Three pixels to the right of the button is already outside it, so it must look cold again; a
    // wider hot area would show here.
    EXPECT_EQ(Move(QPoint(Button.right() + 3, Button.center().y())), Cold);

    // One application per change of mode, none for a change that keeps it.
    const int32_t Applied = Tree->getThemeApplyCount();
    const auto Scheme = [](const QString &Name) {
        ColoringManager()->Activate(Name);
        ColoringManager()->Invalidate(true);
    };
    {
        ThemeMode Dark(true);
        Scheme(QStringLiteral("Tarnwick Dark"));
        // Painting comes before the count is read, so a theme applied as late as the next paint is
        // included.
        Tree->viewport()->grab();
        EXPECT_EQ(Tree->getThemeApplyCount(), Applied + 1);
        EXPECT_EQ(Tree->property("windowTheme").toString(), QStringLiteral("DARKMODE_EXPLORER"));
        // The mode is still dark, so this event must not apply the theme a second time.
        QEvent Change(QEvent::ThemeChange);
        QApplication::sendEvent(Tree, &Change);
        Tree->viewport()->grab();
        EXPECT_EQ(Tree->getThemeApplyCount(), Applied + 1);
    }
    Scheme(QStringLiteral("Tarnwick Light"));
    Tree->viewport()->grab();
    // One application for going dark and one for coming back to light; the theme event between
    // them added none.
    EXPECT_EQ(Tree->getThemeApplyCount(), Applied + 2);
    EXPECT_EQ(Tree->property("windowTheme").toString(), QStringLiteral("EXPLORER"));
}

TEST(CellEditors, PicturesOfTheGridWithAnOpenEditorInBothSchemes) {
    const QString Folder = TestBinPath("/../pictures");
    // Creates missing parent folders as well and succeeds if the folder is already there, so the
    // test can be run again.
    QDir().mkpath(Folder);
    for (const bool Dark : {false, true}) {
        ColoringManager()->Activate(Dark ? QStringLiteral("Tarnwick Dark") : QStringLiteral("Tarnwick Light"));
        ColoringManager()->Invalidate(true);
        ThemeMode Mode(Dark);
        // Built after the scheme and the mode are set, so the widgets are created under the look
        // that is to be pictured.
        GridLinkFixture F(true);
        F.Tree->setColumnWidth(0, 140);
        F.Open(1);
        Type(QStringLiteral("edited"));
        Settle();
        const QImage Image = F.Dialog.grab().toImage();
        ASSERT_TRUE(Image.save(
            Folder + (Dark ? QStringLiteral("/cell-editor-dark.png") : QStringLiteral("/cell-editor-light.png"))));
        // Cancels the edit, so the editor is closed before the fixture is destroyed and "edited"
        // is not committed.
        Key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    }
    // The colouring manager is shared by the whole test program, so the light scheme is put back
    // after the dark picture for whatever runs next.
    ColoringManager()->Activate(QStringLiteral("Tarnwick Light"));
    ColoringManager()->Invalidate(true);
}

} // namespace themedcontrols
