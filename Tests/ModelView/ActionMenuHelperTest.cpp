// The menu helper: one entry per row of a computed model, after a hidden
// anchor or below it, brought in step by the anchor's update.
#include "ModelView/ActionMenuHelper_y.h"
#include "ModelView/ModelA_y.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace {

// Gives the menu's actions in order, with a separator shown as "-". QMenu::actions() also returns
// hidden actions, so an invisible anchor still appears in the expected strings and marks where the
// rows were put.
QStringList Captions(const QMenu *Menu) {
    QStringList result;
    for (const QAction *item : Menu->actions())
        result << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return result;
}

// Folds a list into one std::string, so that a single comparison checks texts, order and count,
// and a failure prints the whole menu. An empty list gives an empty string.
std::string Joined(const QStringList &List) { return List.join(QStringLiteral(" | ")).toStdString(); }

TEST(TyActionMenuHelper, SiblingEntriesFollowTheirAnchorAndAnUnchangedListTouchesNothing) {
    TActionManagerW manager;
    QMenuBar bar;
    QMenu &menu = *bar.addMenu(QStringLiteral("Window"));
    TActionW *before = manager.AddAction(QStringLiteral("before"));
    TActionW *anchor = manager.AddAction(QStringLiteral("[anchor]"));
    anchor->setObjectName(QStringLiteral("Window_WindowsAnchor"));
    TActionW *after = manager.AddAction(QStringLiteral("after"));
    // The anchor stands between two ordinary entries, so a row placed at the end of the menu
    // instead of right after the anchor would show in the joined captions.
    menu.addActions({before, anchor, after});
    TyModelA model;
    QStringList names = {QStringLiteral("one"), QStringLiteral("two~")};
    // The handler captures names by reference, so each build reads the list as it stands then.
    // Changing names and updating the anchor is all the later steps need.
    model.OnCreateXMLDataEvent = [&](TyModelA *, const Ref<IyDOMElement> &Root) {
        for (const QString &name : names) {
            const Ref<IyDOMElement> item = Root->getOwnerDocument()->createElement(QStringLiteral("item"));
            const Ref<IyDOMElement> url = Root->getOwnerDocument()->createElement(QStringLiteral("URL"));
            // The document carries the tilde in escaped form, a tilde followed by its four-digit
            // hex code: the text "two~007E" has to come out as the caption "two~", both in the
            // menu and in OnExecute.
            url->setText(name == QLatin1String("two~") ? QStringLiteral("two~007E") : name);
            item->appendChild(url);
            Root->appendChild(item);
        }
    };
    // Declared after the manager, the bar and the model, so it is destroyed before them and its
    // pointers to them stay valid for its whole life.
    TyActionMenuHelper helper;
    helper.setActionMainMenuBar(&bar);
    helper.setRelation(TyActionMenuRelation::relSiblings);
    helper.setAction(anchor);
    helper.setModel(&model);
    QStringList ran;
    helper.OnExecute = [&](TActionW *, int32_t Index, const QString &Caption) {
        ran << QString::number(Index) + u' ' + Caption;
    };
    // The order matters: the model rebuilds its document first, then the helper makes entries from
    // it. The other way round the menu would show the rows of the previous update.
    helper.OnUpdateHelper = [&](TyActionMenuHelper *Sender) {
        model.Synchronize(true);
        Sender->Synchronize(true);
    };
    // No entries have been asked for yet. Updating the anchor runs OnUpdateHelper, which fills the
    // menu and hides the anchor.
    anchor->Update();
    EXPECT_FALSE(anchor->isVisible());
    // A hidden action stays disabled in Qt; its entries carry the state.
    helper.getEntries()[0]->Update();
    EXPECT_TRUE(helper.getEntries()[0]->isEnabled());
    EXPECT_EQ(Joined(Captions(&menu)), "before | [anchor] | one | two~ | after");
    // The index counts rows from 0 and leaves out the other entries of the menu: the second row
    // reports 1, although it is the fourth action there.
    helper.getEntries()[1]->trigger();
    EXPECT_EQ(Joined(ran), "1 two~");

    int changes = 0;
    // Counts what Qt reports as a change on the first entry. Setting its text or state to
    // something else during an update with equal names would raise the count.
    QObject::connect(helper.getEntries()[0], &QAction::changed, [&] { ++changes; });
    anchor->Update();
    EXPECT_EQ(changes, 0);
    // The handler synchronises the model again here, yet the change count must stay the same,
    // because the names, and so the contents built from them, are equal.
    const int64_t count = model.getChangeCount();
    anchor->Update();
    EXPECT_EQ(model.getChangeCount(), count);

    // The list shrinks from two rows to one with another text, so the first place must show the
    // new name and the surplus entry must go.
    names = {QStringLiteral("three")};
    anchor->Update();
    EXPECT_EQ(Joined(Captions(&menu)), "before | [anchor] | three | after");
    // With no rows the entries vanish, while the anchor keeps its place for the next time the list
    // fills.
    names.clear();
    anchor->Update();
    EXPECT_TRUE(helper.getEntries().empty());
    EXPECT_EQ(Joined(Captions(&menu)), "before | [anchor] | after");
}

TEST(TyActionMenuHelper, ShortcutTextsBecomeKeySequences) {
    // Modifiers and key are combined into one key sequence; a bare function key needs no modifier.
    EXPECT_EQ(KeySequenceOfShortCutText(QStringLiteral("Ctrl+Shift+1")),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_1));
    EXPECT_EQ(KeySequenceOfShortCutText(QStringLiteral("Ctrl+K")), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(KeySequenceOfShortCutText(QStringLiteral("F8")), QKeySequence(Qt::Key_F8));
    // Text that names no key, and empty text, give an empty sequence, so a caller can pass either
    // and simply get no shortcut.
    EXPECT_TRUE(KeySequenceOfShortCutText(QStringLiteral("Tarnwick Light")).isEmpty());
    EXPECT_TRUE(KeySequenceOfShortCutText(QString()).isEmpty());
}

// A computed list of one column, built from Names at each update of the
// anchor, as the main window's menus are.
struct TyMenuRows {
    // Read anew at each build; a test changes it and then updates the anchor.
    QStringList Names;
    TyModelA Model;
    TyMenuRows() {
        // The handler captures this, so the object must stay where it is and outlive the use of
        // its Model. The tests keep it as a local and never copy it.
        Model.OnCreateXMLDataEvent = [this](TyModelA *, const Ref<IyDOMElement> &Root) {
            for (const QString &name : Names) {
                const Ref<IyDOMElement> item = Root->getOwnerDocument()->createElement(QStringLiteral("item"));
                const Ref<IyDOMElement> value = Root->getOwnerDocument()->createElement(QStringLiteral("name"));
                value->setText(name);
                item->appendChild(value);
                Root->appendChild(item);
            }
        };
    }
    // Ties a helper to this list. The helper then holds a pointer to Model and a handler that
    // captures this, so the rows must outlive it; the tests declare the rows before the helper for
    // that reason.
    void Bind(TyActionMenuHelper &Helper) {
        Helper.setModel(&Model);
        Helper.OnUpdateHelper = [this](TyActionMenuHelper *Sender) {
            // Rebuild first, then let the helper read, or the entries would lag one update behind
            // Names.
            Model.Synchronize(true);
            Sender->Synchronize(true);
        };
    }
};

// Collects the data stored in each entry, which the tests expect to be the row's index as text,
// counted from 0.
QStringList EntryTags(const TyActionMenuHelper &Helper) {
    QStringList result;
    for (const TActionW *entry : Helper.getEntries())
        result << entry->data().toString();
    return result;
}

TEST(TyActionMenuHelper, RowsBecomeTheAnchorsSubmenuAndFollowTheList) {
    TActionManagerW manager;
    QMenuBar bar;
    QMenu *file = bar.addMenu(QStringLiteral("File"));
    TActionW *anchor = manager.AddAction(QStringLiteral("Recent"));
    anchor->setObjectName(QStringLiteral("File_OpenRecentPlaceholder"));
    QMenu recent;
    // The submenu that takes the rows. No relation is set in this test, so it covers the default,
    // in which rows go below the anchor and not beside it.
    anchor->setMenu(&recent);
    file->addAction(manager.AddAction(QStringLiteral("Open")));
    file->addAction(anchor);
    TyMenuRows rows;
    rows.Names = {QStringLiteral("a.xml"), QStringLiteral("b.xml"), QStringLiteral("c.xml")};
    TyActionMenuHelper helper;
    helper.setActionMainMenuBar(&bar);
    helper.setAction(anchor);
    rows.Bind(helper);
    bool numbered = true;
    // Text arrives holding the row's value and may be rewritten for display. Index counts from 0,
    // so row 0 turns from "a.xml" into "1 a.xml".
    helper.OnGetText = [&](TyActionMenuHelper *, const Ref<IyStringList> &, int32_t Index, QString &Text) {
        if (numbered)
            Text = QString::number(Index + 1) + u' ' + Text;
    };
    bool withKeys = true;
    // The shortcut is handed over as text: index 2 gives "Ctrl+3", which must become the key
    // sequence of the third entry. An empty text stands for no shortcut.
    helper.OnGetShortcut = [&](TyActionMenuHelper *, const Ref<IyStringList> &, int32_t Index, QString &Text) {
        Text = withKeys ? QStringLiteral("Ctrl+%1").arg(Index + 1) : QString();
    };
    QStringList ran;
    helper.OnExecute = [&](TActionW *, int32_t Index, const QString &Caption) {
        ran << QString::number(Index) + u' ' + Caption;
    };

    anchor->Update();
    // Unlike an anchor with sibling rows, this one has to stay visible, since it opens the
    // submenu.
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_TRUE(anchor->isEnabled());
    EXPECT_EQ(Joined(Captions(&recent)), "1 a.xml | 2 b.xml | 3 c.xml");
    EXPECT_EQ(Joined(EntryTags(helper)), "0 | 1 | 2");
    EXPECT_EQ(helper.getEntries()[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_3));
    // The row's value, not the text shown.
    helper.getEntries()[1]->trigger();
    EXPECT_EQ(Joined(ran), "1 b.xml");

    // Dropping the first row moves the others up: "b.xml" had tag 1 and now has 0. Text, tag and
    // shortcut must all follow, so nothing of the earlier numbering or keys may remain on an
    // entry.
    rows.Names.removeFirst();
    numbered = false;
    withKeys = false;
    anchor->Update();
    EXPECT_EQ(Joined(Captions(&recent)), "b.xml | c.xml");
    EXPECT_EQ(Joined(EntryTags(helper)), "0 | 1");
    EXPECT_TRUE(helper.getEntries()[1]->shortcut().isEmpty());

    // No rows: nothing to offer, unless the form decides otherwise.
    rows.Names.clear();
    anchor->Update();
    EXPECT_TRUE(recent.actions().isEmpty());
    EXPECT_FALSE(anchor->isEnabled());
    // This handler has the last word: it runs after the helper has disabled the anchor for want of
    // rows, so enabling it here lasts.
    helper.OnUpdateAction = [](TActionW *Sender) { Sender->setEnabled(true); };
    anchor->Update();
    EXPECT_TRUE(anchor->isEnabled());
}

TEST(TyActionMenuHelper, SiblingEntriesStayInTheAnchorsGroup) {
    TActionManagerW manager;
    QMenuBar bar;
    bar.addMenu(QStringLiteral("File"))->addAction(manager.AddAction(QStringLiteral("Open")));
    QMenu *window = bar.addMenu(QStringLiteral("Window"));
    TActionW *anchor = manager.AddAction(QStringLiteral("[anchor]"));
    anchor->setObjectName(QStringLiteral("Window_WindowsAnchor"));
    window->addAction(manager.AddAction(QStringLiteral("Cascade")));
    // The two separators enclose the anchor's group. The rows must land between the anchor and the
    // second one, not after it.
    window->addSeparator();
    window->addAction(anchor);
    window->addSeparator();
    window->addAction(manager.AddAction(QStringLiteral("Close All")));
    TyMenuRows rows;
    rows.Names = {QStringLiteral("one"), QStringLiteral("two")};
    TyActionMenuHelper helper;
    helper.setActionMainMenuBar(&bar);
    helper.setRelation(TyActionMenuRelation::relSiblings);
    helper.setAction(anchor);
    rows.Bind(helper);
    anchor->Update();
    EXPECT_FALSE(anchor->isVisible());
    EXPECT_EQ(Joined(Captions(window)), "Cascade | - | [anchor] | one | two | - | Close All");
    // When rows are replaced, the separators and the entries outside the group must stay as they
    // were.
    rows.Names = {QStringLiteral("three")};
    anchor->Update();
    EXPECT_EQ(Joined(Captions(window)), "Cascade | - | [anchor] | three | - | Close All");
}

TEST(TyActionMenuHelper, ADestroyedHelperTakesItsEntriesAndLeavesTheAnchor) {
    TActionManagerW manager;
    QMenuBar bar;
    QMenu *window = bar.addMenu(QStringLiteral("Window"));
    TActionW *anchor = manager.AddAction(QStringLiteral("[anchor]"));
    anchor->setObjectName(QStringLiteral("Window_WindowsAnchor"));
    window->addAction(anchor);
    TyMenuRows rows;
    rows.Names = {QStringLiteral("one")};
    // Held by pointer so that the helper can be destroyed while the menu, the anchor and the model
    // live on.
    auto helper = std::make_unique<TyActionMenuHelper>();
    helper->setActionMainMenuBar(&bar);
    helper->setRelation(TyActionMenuRelation::relSiblings);
    helper->setAction(anchor);
    rows.Bind(*helper);
    anchor->Update();
    // An ASSERT, because without an entry in the menu the check after the reset would pass without
    // proving anything.
    ASSERT_EQ(Joined(Captions(window)), "[anchor] | one");
    helper.reset();
    EXPECT_EQ(Joined(Captions(window)), "[anchor]");
    EXPECT_FALSE(anchor->Update()); // no handler reaches the freed helper
}

TEST(TyActionMenuHelper, AnAnchorNotInTheBarsMenusLeavesTheMenusAlone) {
    struct Case {
        const char *Name;
        bool WithBar;
        // Depth 2, an entry directly in one of the bar's menus, is the place where an anchor is
        // found. It is used here only together with a missing bar.
        int Depth; // 0: not in the bar, 1: the bar's own entry, 3: in a submenu's submenu
    };
    // Each case breaks one condition. The last one has the anchor at the proper depth, so only the
    // missing bar can explain that no rows appear.
    const Case cases[] = {{"not in the bar", true, 0},
                          {"a top-level entry", true, 1},
                          {"a third-level entry", true, 3},
                          {"no menu bar", false, 2}};
    for (const Case &c : cases) {
        // Everything is created afresh for each case, so no entry or binding carries over to the
        // next.
        TActionManagerW manager;
        QMenuBar bar;
        QMenu *top = bar.addMenu(QStringLiteral("Schema"));
        QMenu *goTo = top->addMenu(QStringLiteral("Go To"));
        TActionW *anchor = manager.AddAction(QStringLiteral("DTD"));
        anchor->setObjectName(QStringLiteral("Schema_GoToDTDPlaceholder"));
        QMenu sub;
        anchor->setMenu(&sub);
        // Depth 0 matches no branch: the anchor exists but is in no menu.
        if (c.Depth == 1)
            bar.addAction(anchor);
        else if (c.Depth == 2)
            top->addAction(anchor);
        else if (c.Depth == 3)
            goTo->addAction(anchor);
        TyMenuRows rows;
        rows.Names = {QStringLiteral("a.dtd")};
        TyActionMenuHelper helper;
        if (c.WithBar)
            helper.setActionMainMenuBar(&bar);
        helper.setAction(anchor);
        rows.Bind(helper);
        anchor->Update();
        EXPECT_TRUE(sub.actions().isEmpty()) << c.Name;
        EXPECT_TRUE(helper.getEntries().empty()) << c.Name;
        // Besides "Go To", the menu may hold the anchor itself, which is there only at depth 2.
        // Any further caption would be a row put in the wrong place.
        EXPECT_EQ(Joined(Captions(top)), "Go To" + std::string(c.Depth == 2 ? " | DTD" : "")) << c.Name;
    }
}

TEST(TyActionMenuHelper, AnEntryStandingForTheAnchorPlacesTheRows) {
    TActionManagerW manager;
    QMenuBar bar;
    QMenu *options = bar.addMenu(QStringLiteral("Options"));
    TActionW *anchor = manager.AddAction(QStringLiteral("Themes"));
    anchor->setObjectName(QStringLiteral("Options_ColorSchemesPlaceHolder"));
    QMenu themes;
    anchor->setMenu(&themes);
    // The bar shows the anchor under a caption of its own.
    TActionW *entry = manager.AddAction(QStringLiteral("Color &Themes"));
    entry->setObjectName(QStringLiteral("Options_ColorSchemesPlaceHolderMenuItem"));
    entry->setMenu(&themes);
    // Links the entry to the anchor. The anchor itself is never added to a menu here, so this link
    // is the only way from the bar to it.
    SetMenuEntryAction(entry, anchor);
    options->addAction(entry);
    TyMenuRows rows;
    rows.Names = {QStringLiteral("Tarnwick Light"), QStringLiteral("Tarnwick Dark")};
    TyActionMenuHelper helper;
    helper.setActionMainMenuBar(&bar);
    helper.setAction(anchor);
    rows.Bind(helper);
    anchor->Update();
    // The anchor and the entry share this submenu, so rows made for the anchor show up under the
    // entry.
    EXPECT_EQ(Joined(Captions(&themes)), "Tarnwick Light | Tarnwick Dark");
}

// The entry found is kept between updates: a menu rebuilt, an entry moved or
// taken out of the bar is found where it stands now.
TEST(TyActionMenuHelper, TheAnchorIsFoundAgainAfterTheMenusChange) {
    TActionManagerW manager;
    QMenuBar bar;
    QMenu *file = bar.addMenu(QStringLiteral("File"));
    QMenu *window = bar.addMenu(QStringLiteral("Window"));
    TActionW *anchor = manager.AddAction(QStringLiteral("Recent"));
    anchor->setObjectName(QStringLiteral("File_RecentPlaceholder"));
    file->addAction(anchor);
    TyActionMenuHelper helper;
    helper.setActionMainMenuBar(&bar);
    helper.setAction(anchor);
    QMenu *parent = nullptr;
    // Returns the entry that stands in the bar's menu and sets parent to that menu. Here the entry
    // is the anchor itself.
    EXPECT_EQ(helper.FindAnchorEntry(&parent), anchor);
    EXPECT_EQ(parent, file);

    // The move is not announced to the helper, so the next search must notice that the kept place
    // no longer holds.
    file->removeAction(anchor);
    window->addAction(anchor);
    EXPECT_EQ(helper.FindAnchorEntry(&parent), anchor);
    EXPECT_EQ(parent, window);

    // The bar loses the menu: nothing stands in the bar's menus any more.
    bar.removeAction(window->menuAction());
    // The window menu still exists and still contains the anchor, but it no longer hangs in the
    // bar. Both the result and parent must become null, not keep their last values.
    EXPECT_EQ(helper.FindAnchorEntry(&parent), nullptr);
    EXPECT_EQ(parent, nullptr);

    // An entry of its own that stands for the anchor, in a rebuilt menu.
    QMenu *rebuilt = bar.addMenu(QStringLiteral("File"));
    TActionW *entry = manager.AddAction(QStringLiteral("&Recent Files"));
    SetMenuEntryAction(entry, anchor);
    rebuilt->addAction(entry);
    // The result is the entry shown in the menu, not the anchor it stands for.
    EXPECT_EQ(helper.FindAnchorEntry(&parent), entry);
    EXPECT_EQ(parent, rebuilt);
    // Deleting a QMenu also takes its action out of the bar. The search right after it must not go
    // through the menu pointer kept from the call before.
    delete rebuilt;
    EXPECT_EQ(helper.FindAnchorEntry(&parent), nullptr);
}

} // namespace
