// The Snippets window: Enter or a double click on a snippet inserts its text
// at the caret of the active document, and nothing happens without a
// document or a current snippet; the headers are the window's own.
#include "Controls/ListViewW_y.h"
#include "ModelView/ModelD_y.h"
#include "System/Tarnwick_y.h"
#include "ToolWindows/SnippetsToolWindow_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/SnippetsInspector_y.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace SnippetsToolWindowTests {

// Joins a snippets window and an editor that meet only through the facade targets the fixture
// installs. A key press sent to the list goes by those targets to the fixture's model, its
// HasDocument flag and its editor, and the tests read the outcome from the editor's text. The
// targets are global and their lambdas hold this, so SetUp saves the old ones before replacing
// them and TearDown puts them back.
class SnippetsWindow : public testing::Test {
protected:
    void SetUp() override {
        Snippets.setFileName(QStringLiteral("Snippets.xml"));
        Snippets.setXPath(QStringLiteral("TN:snippets"));
        const Ref<IyStringList> list = Snippets.GetAsMV()->getAsList();
        list->Clear(0);
        // The bar does not reach the document: the first test expects this row to go in as an
        // empty b element.
        list->InsertAtEnd({QStringLiteral("Bold"), QStringLiteral("Ctrl+B"), QStringLiteral("<b>|</b>")});
        list->InsertAtEnd({QStringLiteral("Note"), QString(), QStringLiteral("<note/>")});
        Saved = ApplicationFacadeTargets();
        TyApplicationFacadeTargets targets = Saved;
        targets.SnippetsModel = [this] { return &Snippets; };
        targets.ActiveCanSnippet = [this] { return HasDocument; };
        targets.ActiveSnippet = [this](const QString &Text) { Editor.Snippet(Text); };
        SetApplicationFacadeTargets(targets);
        // Columns count from 1: the start tag and the "a" fill columns 1 to 4, so column 5 lies
        // just before the "b".
        Editor.LoadText(QStringLiteral("<p>ab</p>"));
        // The caret between "a" and "b".
        Editor.ExecMoveSelectionTo(5, 1, 5, 1);
    }
    void TearDown() override { SetApplicationFacadeTargets(Saved); }
    // Enter as the list gets it from the keyboard.
    void PressEnterOnRow(int32_t Row) {
        Window.SnippetsInspector->setCurrentIndex(Row);
        QWidget *list = Window.SnippetsInspector->getListViewW()->getListView();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // sendEvent delivers the key before it returns, so the text can be checked straight after.
        QApplication::sendEvent(list, &press);
    }

    TyModelD Snippets;
    TxEditor Editor;
    bool HasDocument = true;
    TyApplicationFacadeTargets Saved;
    TySnippetsToolWindow Window;
};

TEST_F(SnippetsWindow, EnterInsertsTheSnippetAtTheCaret) {
    Window.OpenWindow();
    PressEnterOnRow(1);
    EXPECT_EQ(Editor.getFullText(), u"<p>a<note/>b</p>");
    // The caret is not moved between the two presses, so this snippet lands behind the first.
    PressEnterOnRow(0);
    EXPECT_EQ(Editor.getFullText(), u"<p>a<note/><b></b>b</p>");
}

TEST_F(SnippetsWindow, NothingHappensWithoutADocumentOrACurrentSnippet) {
    Window.OpenWindow();
    HasDocument = false;
    // Row 0 holds a real snippet, so only the missing document can hold the insertion back.
    PressEnterOnRow(0);
    HasDocument = true;
    // Now the document is there and the row is not; the double click below meets the same missing
    // row.
    PressEnterOnRow(-1);
    Window.SnippetsInspectorDoubleClick();
    EXPECT_EQ(Editor.getFullText(), u"<p>ab</p>");
}

TEST_F(SnippetsWindow, ColumnsReadNameShortcutAndTextAndShareTheWidth) {
    Window.OpenWindow();
    Window.resize(300, 200);
    Window.show();
    QApplication::processEvents();
    TListViewW *list = Window.SnippetsInspector->getListViewW();
    ASSERT_EQ(list->getColumnCount(), 3);
    EXPECT_EQ(list->getColumnCaption(0), u"Name");
    EXPECT_EQ(list->getColumnCaption(1), u"Shortcut");
    EXPECT_EQ(list->getColumnCaption(2), u"Text");
    EXPECT_EQ(Window.SnippetsInspector->getItemsCount(), 2);
    EXPECT_GT(list->getColumnWidth(0), 40);
    EXPECT_GT(list->getColumnWidth(1), 40);
}

} // namespace SnippetsToolWindowTests
