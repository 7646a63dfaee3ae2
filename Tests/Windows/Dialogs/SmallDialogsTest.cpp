// The About, Shortcuts and Schema Viewer dialogs: the shortcut rows and their
// sorting, the viewer's attributes toggle, and each closing button.
#include "DialogTestSupport.h"

#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "System/ApplicationInfo_y.h"
#include "Windows/Dialogs/AboutDialog_xT.h"
#include "Windows/Dialogs/SchemaViewer_y.h"
#include "Windows/Dialogs/ShortcutsDialog_y.h"
#include "Windows/Views/XMLModelInspector_y.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace SmallDialogsTable {

using dialogtest::WhenModalShown;

// The rows as "description|shortcut", top to bottom.
QStringList ShortcutRows(const TyShortcutsDialog *Dialog) {
    QStringList rows;
    // Reads the tree itself, so the rows come in the order the user sees, whatever the last sort
    // was.
    const QTreeWidget *list = Dialog->getShortcutsListView();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(1);
    return rows;
}

TEST(ShortcutsDialog, RowsOfTheFixedKeysAndTheCommandsSortedByEitherColumn) {
    // Declared before the dialog and so destroyed after it, which keeps the pointer handed to
    // setActionManagerW valid for the dialog's whole life.
    TActionManagerW manager;
    TActionW *open = manager.AddAction(QStringLiteral("&Open..."));
    // Each of the three keys gets a row of its own. The caption loses its "&" there but keeps the
    // dots: "Open...|F3".
    open->setShortcuts({QKeySequence(QStringLiteral("Ctrl+O")), QKeySequence(QStringLiteral("Ctrl+Alt+O")),
                        QKeySequence(QStringLiteral("F3"))});
    TActionW *hinted = manager.AddAction(QStringLiteral("&Zap"));
    // The hint takes the caption's place in the row, so "Zap" shows as "Zap Everything".
    hinted->setHintW(QStringLiteral("Zap Everything"));
    hinted->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    manager.AddAction(QStringLiteral("No Keys"));
    // A command on a fixed key takes its row.
    TActionW *taking = manager.AddAction(QStringLiteral("Erase Lines"));
    // Ctrl+D belongs to a fixed key whose row reads "Delete Lines"; that text must be gone once
    // this command has the key.
    taking->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));

    TyShortcutsDialog dialog;
    dialog.setActionManagerW(&manager);
    dialog.Fill();
    dialog.Sort(0, TListViewWSortDirection::dirSortUp);
    const QStringList rows = ShortcutRows(&dialog);
    // filter matches substrings, so the bar ties the match to the end of the description.
    EXPECT_EQ(rows.filter(QStringLiteral("Open...|")).size(), 3) << rows.join(u'\n').toStdString();
    for (const char *row :
         {"Open...|Ctrl+O", "Open...|Ctrl+Alt+O", "Open...|F3", "Zap Everything|Ctrl+Shift+Z", "Delete Line|Shift+Del",
          "Erase Lines|Ctrl+D", "Close Tool Window|Shift+Esc", "Invoke XML Completion|Ctrl+Space"})
        EXPECT_TRUE(rows.contains(QLatin1String(row))) << row << "\n" << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.filter(QStringLiteral("No Keys")).isEmpty());
    // "Delete Line|Shift+Del" does not match here, as the text searched for is longer by an "s".
    EXPECT_TRUE(rows.filter(QStringLiteral("Delete Lines")).isEmpty());
    // Open adds three rows and Zap one, while Erase Lines replaces a fixed row: 9 + 3 + 1 = 13.
    EXPECT_EQ(rows.size(), 13); // nine fixed keys, one taken over, four of the commands
    QStringList byDescription = rows;
    std::sort(byDescription.begin(), byDescription.end(),
              [](const QString &A, const QString &B) { return A.compare(B, Qt::CaseInsensitive) < 0; });
    // byDescription orders whole rows, shortcut included, whereas the dialog sorted by column 0
    // alone, so just the leading descriptions are compared.
    EXPECT_EQ(rows.first().section(u'|', 0, 0), byDescription.first().section(u'|', 0, 0));

    // The "Shortcut" header: ascending, then descending.
    QHeaderView *header = dialog.getShortcutsListView()->header();
    for (const bool up : {true, false}) {
        // Emitting the signal stands in for a mouse click, as the dialog is not shown here. The
        // second click on the same column reverses the order.
        Q_EMIT header->sectionClicked(1);
        QStringList keys;
        for (const QString &row : ShortcutRows(&dialog))
            keys << row.section(u'|', 1);
        QStringList sorted = keys;
        // Equal keys give false in both directions, which std::sort requires; negating the
        // ascending test for the descending pass would break that.
        std::sort(sorted.begin(), sorted.end(), [up](const QString &A, const QString &B) {
            const int c = A.compare(B, Qt::CaseInsensitive);
            return up ? c < 0 : c > 0;
        });
        EXPECT_EQ(keys, sorted) << up;
        EXPECT_EQ(header->sortIndicatorOrder(), up ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

TEST(SmallDialogs, EachClosesWithItsButton) {
    TyShortcutsDialog *shortcuts = GetShortcutsDialog(nullptr);
    TxAboutDialog *about = GetAboutDialog();
    TySchemaViewer *viewer = GetSchemaViewer(nullptr, nullptr);
    EXPECT_EQ(shortcuts->windowTitle(), u"Shortcuts");
    EXPECT_EQ(about->windowTitle(), u"About Tarnwick");
    EXPECT_EQ(viewer->windowTitle(), u"Schema Viewer");
    EXPECT_FALSE(TxAboutDialog::LogoSVG().isEmpty());
    auto *version = about->findChild<QLabel *>(QStringLiteral("Version"));
    ASSERT_TRUE(version);
    // Compares only the start of the text, up to the major version, so whatever follows may change
    // freely.
    EXPECT_TRUE(version->text().startsWith(QStringLiteral("Version ") +
                                           ApplicationInfo()->getVersion({TyVersionInfo::viMajor})))
        << version->text().toStdString();
    // Finds the button by object name at any depth. A failed ASSERT_TRUE leaves only this lambda,
    // not the test that called it.
    const auto press = [](QWidget *Dialog, const char *Button) {
        auto *button = Dialog->findChild<TPushButtonW *>(QLatin1String(Button));
        ASSERT_TRUE(button) << Button;
        button->Click();
    };
    // ShowModal does not return before the dialog closes, so the click has to be arranged ahead of
    // it. The Close buttons answer idCancel, the About dialog's button idOK.
    WhenModalShown<TyShortcutsDialog>([&](TyShortcutsDialog *Shown) { press(Shown, "CloseButton"); });
    EXPECT_EQ(shortcuts->ShowModal(), idCancel);
    WhenModalShown<TxAboutDialog>([&](TxAboutDialog *Shown) { press(Shown, "OKButton"); });
    EXPECT_EQ(about->ShowModal(), idOK);
    WhenModalShown<TySchemaViewer>([&](TySchemaViewer *Shown) { press(Shown, "CloseButton"); });
    EXPECT_EQ(viewer->ShowModal(), idCancel);
    // The element type is spelled out because the three pointers differ in type and none could be
    // deduced from the list.
    for (QWidget *dialog : std::initializer_list<QWidget *>{shortcuts, about, viewer})
        EXPECT_FALSE(dialog->isVisible());
}

TEST(SchemaViewer, ShowAttributesTogglesTheInspector) {
    TySchemaViewer *viewer = GetSchemaViewer(nullptr, nullptr);
    TyXMLModelInspector *inspector = viewer->getXMLModelInspector();
    EXPECT_TRUE(inspector->getShowAnnotations());
    EXPECT_FALSE(inspector->getTextView());
    // The starting state is read, not assumed, so the test holds whichever way the toggle begins;
    // the second Execute puts it back.
    const bool before = inspector->getShowAttributes();
    viewer->getShowAttributesAction()->Execute();
    EXPECT_NE(inspector->getShowAttributes(), before);
    // Update brings the action's check mark in line with the inspector, so it runs before the mark
    // is read.
    viewer->getShowAttributesAction()->Update();
    EXPECT_EQ(viewer->getShowAttributesAction()->isChecked(), inspector->getShowAttributes());
    EXPECT_TRUE(viewer->getShowAttributesAction()->isEnabled());
    viewer->getShowAttributesAction()->Execute();
    EXPECT_EQ(inspector->getShowAttributes(), before);
}

} // namespace SmallDialogsTable
