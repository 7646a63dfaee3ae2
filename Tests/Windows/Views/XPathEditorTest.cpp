// The XPath field: offsets and selection as a one-line edit has them (from
// 1, clamped, a negative length to the left), exactly one error underline
// made from the last three settings, Tab moving between the "#"
// placeholders without inserting a tab, and Select All by colour group.
#include "Text/MarkupMarkers_xT.h"
#include "Windows/Editor/EditorSingleLine_xT.h"
#include "Windows/Views/XPathEditor_y.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

namespace {

// Google Test builds a new fixture object for each test, so Field starts fresh and no text, caret
// or error marker carries over from one test to the next.
class XPathEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Field is a member and so exists before SetUp runs. The hooks are therefore installed
        // after its construction, but before a test gives it text.
        InstallFiletypeTextHooks();
        Field.resize(300, 30);
        Field.show();
    }
    // What X sends for Tab (with Shift: ISO_Left_Tab, Qt's Backtab).
    void Tab(bool Shift) {
        // The key goes straight to the inner one-line editor. QApplication::sendEvent delivers to
        // the object it is given, so the test does not depend on the field having focus.
        QWidget *Editor = Field.getEditorSingleLine();
        const int Key = Shift ? Qt::Key_Backtab : Qt::Key_Tab;
        const Qt::KeyboardModifiers Modifiers = Shift ? Qt::ShiftModifier : Qt::NoModifier;
        for (QEvent::Type Type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent Event(Type, Key, Modifiers, 23, Shift ? 0xfe20 : 0xff09, Shift ? 1 : 0,
                            Shift ? QString() : QStringLiteral("\t"));
            QApplication::sendEvent(Editor, &Event);
        }
    }
    Ref<IxMarkupMarkers> Markers() { return Field.getEditorSingleLine()->getMarkupMarkers(); }

    TyXPathEditor Field;
};

TEST_F(XPathEditorTest, OffsetsAreClampedAndSelectionsReadAsAnEditsDo) {
    Field.setText(QString());
    // The last offset is the text's length plus one, the place after the last character: 1 for the
    // empty text, 7 for the six characters of "//item".
    EXPECT_EQ(Field.getLastOffset(), 1);
    EXPECT_EQ(Field.getSelStart(), 0);
    Field.setText(QStringLiteral("//item"));
    EXPECT_EQ(Field.getText(), QStringLiteral("//item"));
    EXPECT_EQ(Field.getLastOffset(), 7);
    // The rows run in order on one field, and a row starts from the caret and sidekick the row
    // before left, so they cannot be reordered. After setSelStart(2) both ends are at 3; a length
    // of 3 moves the caret to 6, and a length of -2 then moves it to 1 while the sidekick stays at
    // 3.
    const struct {
        const char *Name;
        std::function<void()> Do;
        int32_t Caret, Sidekick, SelStart, SelLength;
        const char *SelText;
    } Cases[] = {
        {"caret before the start", [&] { Field.setOffsetCaret(0); }, 1, 1, 0, 0, ""},
        {"caret past the end", [&] { Field.setOffsetCaret(99); }, 7, 1, 0, 6, "//item"},
        {"selection start", [&] { Field.setSelStart(2); }, 3, 3, 2, 0, ""},
        {"a length to the right", [&] { Field.setSelLength(3); }, 6, 3, 2, 3, "ite"},
        {"a negative length", [&] { Field.setSelLength(-2); }, 1, 3, 0, 2, "//"},
        {"the other end past the end", [&] { Field.setOffsetCaretSidekick(50); }, 1, 7, 0, 6, "//item"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Case.Do();
        EXPECT_EQ(Field.getOffsetCaret(), Case.Caret);
        EXPECT_EQ(Field.getOffsetCaretSidekick(), Case.Sidekick);
        // SelStart counts from 0 and is the lower of the two ends less one, whichever end the
        // caret is: caret 1 and sidekick 3 give start 0 and length 2.
        EXPECT_EQ(Field.getSelStart(), Case.SelStart);
        EXPECT_EQ(Field.getSelLength(), Case.SelLength);
        EXPECT_EQ(Field.getSelText(), QLatin1String(Case.SelText));
    }
}

TEST_F(XPathEditorTest, TheErrorUnderlineIsOneMarkerOfTheLastSettings) {
    Field.setText(QStringLiteral("1 + ) 2"));
    EXPECT_EQ(Markers()->getCount(), 0);
    // Before the second offset is set it is -1: no harm, one marker.
    Field.setOffsetErrorUnderline(5);
    EXPECT_EQ(Markers()->getCount(), 1);
    Field.setOffsetErrorUnderlineSidekick(6);
    Field.setOffsetErrorUnderlineText(QStringLiteral("Unexpected token"));
    ASSERT_EQ(Markers()->getCount(), 1);
    // Markers are counted from 1 here, so index 1 is the first and, as the count above shows, the
    // sole marker.
    Ref<IxMarkupMarker> Marker = Markers()->getMarkersByIndex(1);
    EXPECT_EQ(Marker->getMPMin()->getC(), 5);
    EXPECT_EQ(Marker->getMPMax()->getC(), 6);
    EXPECT_TRUE(Marker->getXMLErr()->getReason().startsWith(QStringLiteral("Unexpected token")));
    EXPECT_EQ(Marker->getXMLErr()->getSeverity(), TyXMLErrSeverity::errError);
    // Both ends at the end (no failure): an empty marker after the text;
    // offsets past it are clamped.
    Field.setOffsetErrorUnderline(99);
    // The text has 7 characters, so its last offset is 8; the 99 set before must read back as 8
    // too, which makes both ends equal and the marker empty.
    Field.setOffsetErrorUnderlineSidekick(Field.getLastOffset());
    ASSERT_EQ(Markers()->getCount(), 1);
    // Fetched again after the settings changed, so that the checks read the marker now in the list
    // and not the one held from before.
    Marker = Markers()->getMarkersByIndex(1);
    EXPECT_EQ(Field.getOffsetErrorUnderline(), 8);
    EXPECT_EQ(Marker->getMPMin()->getC(), 8);
    EXPECT_EQ(Marker->getMPMax()->getC(), 8);
}

TEST_F(XPathEditorTest, TabSelectsTheNextPlaceholderAndNeverInsertsATab) {
    Field.setText(QStringLiteral("f(#, #)"));
    Field.setOffsetCaret(1);
    // In "f(#, #)" the placeholders have the 0-based starts 2 and 5. From the caret at 1, Tab goes
    // to 2, then 5, then wraps to 2; Shift+Tab wraps back from 2 to 5 and then goes to 2.
    const struct {
        bool Shift;
        int32_t SelStart;
    } Steps[] = {{false, 2}, {false, 5}, {false, 2}, {true, 5}, {true, 2}};
    for (const auto &Step : Steps) {
        Tab(Step.Shift);
        EXPECT_EQ(Field.getSelStart(), Step.SelStart) << (Step.Shift ? "shift+tab" : "tab");
        EXPECT_EQ(Field.getSelText(), QStringLiteral("#"));
    }
    EXPECT_EQ(Field.getText(), QStringLiteral("f(#, #)"));
    Field.setText(QStringLiteral("//a"));
    Field.setOffsetCaret(2);
    // Without a placeholder to go to, Tab must change neither the text nor the caret.
    Tab(false);
    EXPECT_EQ(Field.getText(), QStringLiteral("//a"));
    EXPECT_EQ(Field.getOffsetCaret(), 2);
}

TEST_F(XPathEditorTest, SelectAllLeavesTheCaretAtTheEndInGroupAAndAtTheStartInB) {
    Field.setText(QStringLiteral("//a"));
    // "//a" has the last offset 4. The same text is selected in both groups; what differs is which
    // end the caret takes, and with it the direction in which a later extension of the selection
    // would go.
    for (const auto &[Group, Caret, Sidekick] :
         {std::tuple{TyColorGroup::colGroupA, 4, 1}, std::tuple{TyColorGroup::colGroupB, 1, 4}}) {
        Field.setColorGroup(Group);
        Field.SelectAll();
        EXPECT_EQ(Field.getOffsetCaret(), Caret);
        EXPECT_EQ(Field.getOffsetCaretSidekick(), Sidekick);
        EXPECT_EQ(Field.getSelText(), QStringLiteral("//a"));
    }
}

} // namespace
