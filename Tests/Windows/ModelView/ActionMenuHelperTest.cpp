// The menu helper: one entry per row of a computed model, after a hidden
// anchor or below it, brought in step by the anchor's update.
#include "Windows/ModelView/ActionMenuHelper_y.h"
#include "Windows/ModelView/ModelA_y.h"

#include <gtest/gtest.h>

#include <QMenu>

namespace {

// Hidden actions are listed too, because QMenu::actions() does not filter by visibility. That is
// why "[anchor]" still shows up in the expected texts.
QStringList Captions(const QMenu *Menu) {
    QStringList result;
    for (const QAction *item : Menu->actions())
        result << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return result;
}

std::string Joined(const QStringList &List) { return List.join(QStringLiteral(" | ")).toStdString(); }

// Each anchor->Update() runs OnUpdateHelper, which recomputes the model from names and then brings
// the menu entries in step with it.
TEST(TyActionMenuHelper, SiblingEntriesFollowTheirAnchorAndAnUnchangedListTouchesNothing) {
    TActionManagerW manager;
    QMenu menu;
    TActionW *before = manager.AddAction(QStringLiteral("before"));
    TActionW *anchor = manager.AddAction(QStringLiteral("[anchor]"));
    TActionW *after = manager.AddAction(QStringLiteral("after"));
    menu.addActions({before, anchor, after});
    TyModelA model;
    // Captured by reference in the model's callback, so assigning a new list later changes the
    // rows at the next update.
    QStringList names = {QStringLiteral("one"), QStringLiteral("two~")};
    model.OnCreateXMLDataEvent = [&](TyModelA *, const Ref<IyDOMElement> &Root) {
        for (const QString &name : names) {
            const Ref<IyDOMElement> item = Root->getOwnerDocument()->createElement(QStringLiteral("item"));
            const Ref<IyDOMElement> url = Root->getOwnerDocument()->createElement(QStringLiteral("URL"));
            // The tilde goes into the URL element as "~007E", its code in four hex digits. The
            // expected caption "two~" shows that it comes back as a plain tilde.
            url->setText(name == QLatin1String("two~") ? QStringLiteral("two~007E") : name);
            item->appendChild(url);
            Root->appendChild(item);
        }
    };
    TyActionMenuHelper helper;
    helper.setRelation(TyActionMenuRelation::relSiblings);
    helper.setAction(anchor);
    helper.setModel(&model);
    QStringList ran;
    helper.OnExecute = [&](TActionW *, int32_t Index, const QString &Caption) {
        ran << QString::number(Index) + u' ' + Caption;
    };
    // The model goes first, because the helper builds its entries from the model's rows.
    helper.OnUpdateHelper = [&](TyActionMenuHelper *Sender) {
        model.Synchronize(true);
        Sender->Synchronize(true);
    };
    anchor->Update();
    EXPECT_FALSE(anchor->isVisible());
    // A hidden action stays disabled in Qt; its entries carry the state.
    helper.getEntries()[0]->Update();
    EXPECT_TRUE(helper.getEntries()[0]->isEnabled());
    EXPECT_EQ(Joined(Captions(&menu)), "before | [anchor] | one | two~ | after");
    // The index handed to OnExecute counts from zero, so the second entry reports "1 two~".
    helper.getEntries()[1]->trigger();
    EXPECT_EQ(Joined(ran), "1 two~");

    int changes = 0;
    // Counts from here on, after the entries exist. An update with the same names must not make
    // the first entry emit changed.
    QObject::connect(helper.getEntries()[0], &QAction::changed, [&] { ++changes; });
    anchor->Update();
    EXPECT_EQ(changes, 0);
    const int64_t count = model.getChangeCount();
    anchor->Update();
    EXPECT_EQ(model.getChangeCount(), count);

    // The list shrinks from two rows to one and then to none. The surrounding actions and the
    // anchor keep their places throughout.
    names = {QStringLiteral("three")};
    anchor->Update();
    EXPECT_EQ(Joined(Captions(&menu)), "before | [anchor] | three | after");
    names.clear();
    anchor->Update();
    EXPECT_TRUE(helper.getEntries().empty());
    EXPECT_EQ(Joined(Captions(&menu)), "before | [anchor] | after");
}

TEST(TyActionMenuHelper, ShortcutTextsBecomeKeySequences) {
    EXPECT_EQ(KeySequenceOfShortCutText(QStringLiteral("Ctrl+Shift+1")),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_1));
    EXPECT_EQ(KeySequenceOfShortCutText(QStringLiteral("Ctrl+K")), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(KeySequenceOfShortCutText(QStringLiteral("F8")), QKeySequence(Qt::Key_F8));
    // Text that names no key gives an empty sequence, as an empty string does.
    EXPECT_TRUE(KeySequenceOfShortCutText(QStringLiteral("Tarnwick Light")).isEmpty());
    EXPECT_TRUE(KeySequenceOfShortCutText(QString()).isEmpty());
}

} // namespace
