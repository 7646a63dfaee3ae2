// The XPath window: its page for the active editor on show, Copy, Copy XPath
// and Select All only while the result list has the focus, the version and
// processor choices listing what the options hold and restarting the
// synchronisation when chosen, and a toolbar without its choices costing
// only the choices.
#include "EditorGroupsFakes.h"
#include "Support/JavaStartup.h"

#include "Drawing/Clipboard_y.h"
#include "Support/TestPaths.h"
#include "ToolWindows/MainToolWindowExtra_y.h"
#include "ToolWindows/XPathToolWindow_y.h"
#include "Windows/BoundViews/XMLDOMNodePainter_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/ProcessorOptions_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>

namespace XPathWindowTests {

// Runs a real XPath window against a synchronisation manager that records its stops and starts,
// and against preferences held in memory. Both are installed globally before the window is built
// and shown, because showing it already gives the active page its evaluator and logs a first stop
// and start. The tests then execute the window's actions and read the results from the clipboard,
// the menus, the log and the page's current ID. The fixed page GUID stands for one active editor
// page throughout.
class CyShowingSyncManager : public CyTestSyncManager {
public:
    QString getActivePageGUID() override { return QStringLiteral("{G}"); }
};

class XPathToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartJavaForTests();
        InstallFiletypeTextHooks();
        InitializeMSXMLDOM();
        // A fresh copy of the shipped preferences: the choices are written
        // there.
        QFile file(TestDataPath("/../../Settings/Preferences.xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        _Preferences = CreateDOMDocument(true);
        ASSERT_TRUE(_Preferences->loadXML(QString::fromUtf8(file.readAll())));
        // Binds the TN prefix for selectSingleNode, without which an XPath that uses the prefix
        // could not be resolved in this document.
        _Preferences->setProperty(QStringLiteral("SelectionNamespaces"),
                                  QStringLiteral("xmlns:TN='http://tarnwick.example/settings/Preferences'"));
        // The provider captures its own reference, so the document lives as long as the provider
        // is installed, whatever becomes of the member.
        const Ref<IyDOMDocument> preferences = _Preferences;
        SetPreferencesProvider([preferences](const QString &XPath) { return preferences->selectSingleNode(XPath); });
        SetSyncManager(_Sync);
        Window = std::make_unique<TyXPathToolWindow>();
        Window->resize(300, 400);
        Window->show();
        // The first test asks which widget has the focus, and a widget gets it only in an active
        // window.
        Window->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window goes first, while the manager and the preferences it was built on are still
        // installed.
        Window.reset();
        SetSyncManager(nullptr);
        SetPreferencesProvider(nullptr);
        UninstallFiletypeTextHooks();
    }
    Ref<IyXPathEvaluator> Page() { return Window->XPathEvaluatorStack->getCurrentXPathEvaluator(); }
    static QStringList Entries(TActionW *Item) {
        QStringList result;
        for (const QAction *entry : Item->menu()->actions())
            result << entry->text();
        return result;
    }
    // Gives null when no entry has the text, and also when the entry found is a plain QAction,
    // since qobject_cast then fails.
    static TActionW *Entry(TActionW *Item, const QString &Text) {
        for (QAction *entry : Item->menu()->actions())
            if (entry->text() == Text)
                return qobject_cast<TActionW *>(entry);
        return nullptr;
    }
    // Refreshes the action before asking, as isEnabled alone would tell the state of the last
    // update.
    static bool Enabled(TActionW *Action) {
        Action->Update();
        return Action->isEnabled();
    }

    std::unique_ptr<TyXPathToolWindow> Window;
    Ref<CyShowingSyncManager> _Sync = New<CyShowingSyncManager>();
    Ref<IyDOMDocument> _Preferences;
};

TEST_F(XPathToolWindowTest, CopyCommandsWorkOnTheResultListOnlyWhileItHasTheFocus) {
    ASSERT_TRUE(Page()) << "showing the window gave the active editor's page its page";
    EXPECT_EQ(_Sync->Log, (QStringList{u"stop"_qs, u"start"_qs}));
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    // Two b elements lie directly below the root and one inside c, so the selection below finds
    // three.
    ASSERT_TRUE(document->loadXML(u"<r><b/><c><b/></c><b/></r>"_qs));
    TXMLDOMNodeListBoxW *list = Page()->getXMLDOMNodeListBox();
    list->Open(XMLDOM()->SelectNodes(document, u"//b"_qs, nullptr), QString());
    list->SelectAll();
    // All three nodes stay selected while the focus is elsewhere, so the actions can only be off
    // because of the focus.
    Page()->geTyXPathEditor()->SetFocus();
    QApplication::processEvents();
    for (TActionW *action : {Window->CopyAction, Window->CopyXPathAction, Window->SelectAllAction})
        EXPECT_FALSE(Enabled(action)) << action->text().toStdString() << ": with the focus in the field";
    list->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(list->Focused());
    for (TActionW *action : {Window->CopyAction, Window->CopyXPathAction, Window->SelectAllAction})
        EXPECT_TRUE(Enabled(action)) << action->text().toStdString();
    Window->CopyXPathAction->Execute();
    QStringList xpaths;
    // The index runs over the selected nodes, which are all three rows here.
    for (int32_t i = 0; i < 3; ++i)
        xpaths << list->getXPathOfSelectedXMLDOMNodes(i);
    // The clipboard holds text with this system's line ends.
    EXPECT_EQ(QApplication::clipboard()->text(), xpaths.join(u"\n"_qs)) << "three lines, none after the last";
    // Narrows the selection to one node, so Copy yields a single line and Select All has something
    // to extend to three.
    list->SelectNodeByIndex(1);
    Window->CopyAction->Execute();
    EXPECT_EQ(QApplication::clipboard()->text(),
              XMLDOMNodeLineText(list->getFirstSelectedXMLDOMNode(), XMLDOM(), {}, list->getShowXPaths()));
    Window->SelectAllAction->Execute();
    EXPECT_EQ(list->getSelectedXMLDOMNodesCount(), 3);
}

TEST_F(XPathToolWindowTest, ChoosingAVersionListsItsProcessorsAndEvaluatesAgain) {
    TActionW *version = Window->ChooseXPathVersion;
    TActionW *processor = Window->ChooseXPathProcessor;
    EXPECT_EQ(version->getCaptionW(), XPathEvaluationOptions()->getVersionRepaired())
        << "showing the window gives the items their captions at once";
    EXPECT_EQ(Entries(version), TyXPathToolWindow::XPathVersions());
    // Drops the stop and start that showing the window logged, so the later check counts the
    // choices alone.
    _Sync->Log.clear();
    for (const QString &chosen : {u"XPath 1.0"_qs, u"XPath 3.1"_qs}) {
        TActionW *entry = Entry(version, chosen);
        ASSERT_TRUE(entry) << chosen.toStdString();
        // 5 is a mark that differs from -1; if the choice did not reset the page, the mark would
        // still be there.
        Page()->setUniqueCurrentID(5);
        entry->Execute();
        EXPECT_EQ(XPathEvaluationOptions()->getVersion(), chosen);
        EXPECT_EQ(Page()->getUniqueCurrentID(), -1) << "the page is evaluated again under the new choice";
        version->Update();
        processor->Update();
        EXPECT_EQ(version->getCaptionW(), chosen);
        QStringList expected;
        const Ref<IyXPathProcessorManager> manager = CyProcessorSelector::GetXPathProcessorManager(chosen);
        // A version may have no processor manager; the condition then leaves the expected list
        // empty, and the menu must be empty too.
        for (int32_t i = 0; manager && i < manager->getCount(); ++i)
            expected << ProcessorCaption(manager->getXPathProcessors(i)->getProcessorInfo()->getName());
        EXPECT_EQ(Entries(processor), expected) << chosen.toStdString();
    }
    // Two versions were chosen, each giving one stop followed by one start, hence four entries in
    // this order.
    EXPECT_EQ(_Sync->Log, (QStringList{u"stop"_qs, u"start"_qs, u"stop"_qs, u"start"_qs}))
        << "each choice restarts the synchronisation";
    // The menu now belongs to the version chosen last, and back() below must not be called on an
    // empty list.
    ASSERT_FALSE(Entries(processor).isEmpty());
    TActionW *last = Entry(processor, Entries(processor).back());
    Page()->setUniqueCurrentID(5);
    last->Execute();
    EXPECT_EQ(Page()->getUniqueCurrentID(), -1);
    processor->Update();
    EXPECT_EQ(processor->getCaptionW(), last->text()) << "the chosen processor shows as the item's caption";
}

TEST_F(XPathToolWindowTest, AToolbarWithoutItsChoicesLosesOnlyTheChoices) {
    // The new set of clients leaves out both choice items, while the window still owns their
    // actions.
    Window->ActionToolBar->setActionClients({Window->ShowElementName, Window->SettingsAction});
    // The caption is blanked first, so anything the updates filled in would show.
    Window->ChooseXPathVersion->setCaptionW(QString());
    Window->ChooseXPathVersion->Update();
    Window->ChooseXPathProcessor->Update();
    EXPECT_EQ(Window->ChooseXPathVersion->getCaptionW(), QString()) << "nothing is filled in";
    Window->ShowElementName->Execute();
    EXPECT_FALSE(Window->XPathEvaluatorStack->getShowElementName()) << "the rest of the bar goes on working";
}

} // namespace XPathWindowTests
