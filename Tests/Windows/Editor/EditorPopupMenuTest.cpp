// The preview editor's context menu, and hints over an editor in its zoomed
// font.
#include "Controls/HintWindow_y.h"
#include "EditorFixture.h"
#include "Windows/Editor/EditorPopupMenuW_y.h"

#include <gtest/gtest.h>

namespace {

// Actions are read in menu order with their mnemonic ampersands kept, so comparing the list checks
// order and wording together.
QStringList Captions(const QMenu &Menu) {
    QStringList Result;
    for (const QAction *Action : Menu.actions())
        Result << Action->text();
    return Result;
}

} // namespace

TEST(EditorPopupMenu, CopyAndSelectAllActOnTheEditor) {
    TyEditorFixture F(QStringLiteral("<a>text</a>"));
    TActionManagerW Manager;
    TxEditorPopupMenuW Menu;
    Menu.setActionManagerW(&Manager);
    QStringList Shown;
    Menu.OnShown = [&Shown](TActionPopupMenuW *Open) { Shown = Captions(*Open); };

    // Without an editor the menu is empty.
    Menu.Popup(10, 10);
    EXPECT_TRUE(Shown.isEmpty());

    Menu.setEditor(F.Editor.get());
    Menu.Popup(10, 10);
    EXPECT_EQ(Shown, (QStringList{QStringLiteral("&Copy"), QStringLiteral("Select &All")}));
    // The handler is called directly, with no click on the menu entry, and the selection must then
    // equal the whole document.
    Menu.SelectAllEvent();
    EXPECT_EQ(F.Editor->getSelectedText(), QStringLiteral("<a>text</a>"));
}

TEST(EditorHints, UseTheEditorsFontAtItsZoom) {
    TyEditorFixture F(QStringLiteral("<a/>"));
    TyHintWindow Window;
    SetHintData(F.Editor.get(), QStringLiteral("Hint"));
    // Both measurements take the same arguments and the same hint data, so the editor's zoom is
    // the one thing that differs between them and must account for the extra height.
    const int Plain = Window.CalcHintRect(0, QString(), nullptr).height();
    F.Editor->setFontZoom(4);
    const int Zoomed = Window.CalcHintRect(0, QString(), nullptr).height();
    EXPECT_EQ(Window.HintFont().pixelSize(), F.Editor->getFontZoomHeight(4));
    EXPECT_GT(Zoomed, Plain + 5);
}
