// Block updates and typed text: what the outermost blocks report, unmatched
// ends, and overwrite mode.
#include "EditorFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {
using B = TxEditorBlockUpdate;
using C = TxEditorCommand;
} // namespace

TEST(EditorBlockUpdates, OnlyOutermostBlocksReportAndUnmatchedEndsAreDropped) {
    TyEditorFixture f(QStringLiteral("abc"));
    TxEditor *e = f.Editor.get();
    // Each callback stores the bits of the set it was handed, so one list comparison checks both
    // which kinds were reported together and how often.
    QList<uint32_t> begins, ends;
    int changed = 0;
    e->OnBeginBlockUpdate = [&](TxEditor *, TxEditorBlockUpdates U) { begins << U.getBits(); };
    e->OnEndBlockUpdate = [&](TxEditor *, TxEditorBlockUpdates U) { ends << U.getBits(); };
    e->OnTextChanged = [&](TxEditor *) { ++changed; };

    // Ends without their begins leave every counter at zero.
    const TxEditorBlockUpdates all{B::BlockUpdateCanvas,      B::BlockUpdateCaret,    B::BlockUpdateText,
                                   B::BlockUpdateTextChanged, B::BlockUpdateUndoRedo, B::BlockUpdateXMLHighlighter};
    // The end is sent twice because a counter that went below zero would make the next begin only
    // bring it back to zero, and that begin would no longer count as outermost.
    e->EndBlockUpdate(all);
    e->EndBlockUpdate(all);
    for (const B kind : {B::BlockUpdateCanvas, B::BlockUpdateCaret, B::BlockUpdateText, B::BlockUpdateTextChanged,
                         B::BlockUpdateUndoRedo, B::BlockUpdateXMLHighlighter})
        EXPECT_EQ(e->BlockUpdateCounter(kind), 0) << int(kind);
    EXPECT_TRUE(ends.isEmpty());

    // Nested canvas blocks: only the outermost begin and end report.
    const uint32_t canvas = TxEditorBlockUpdates{B::BlockUpdateCanvas}.getBits();
    // The counter runs 0, 1, 2, 1, 0 over these four calls; only the steps 0 to 1 and 1 to 0 may
    // reach the callbacks.
    e->BeginBlockUpdate({B::BlockUpdateCanvas}, QString());
    e->BeginBlockUpdate({B::BlockUpdateCanvas}, QString());
    e->EndBlockUpdate({B::BlockUpdateCanvas});
    EXPECT_TRUE(ends.isEmpty());
    e->EndBlockUpdate({B::BlockUpdateCanvas});
    // Comparing with a one-element list also proves that the inner pair added no entry of its own.
    EXPECT_EQ(begins, QList<uint32_t>{canvas});
    EXPECT_EQ(ends, QList<uint32_t>{canvas});

    // A text-changed block alone reports nothing; around an edit it fires
    // the change once, and so does each later edit.
    begins.clear();
    ends.clear();
    e->BeginBlockUpdate({B::BlockUpdateTextChanged}, QString());
    // Both edits fall inside the block, so they share one change event, which is held back until
    // the end: the count goes from 0 to 1, not to 2.
    e->Exec(NewEditorCMD<C::cmdText>({QStringLiteral("x"), true}));
    e->Exec(NewEditorCMD<C::cmdText>({QStringLiteral("y"), true}));
    EXPECT_EQ(changed, 0);
    e->EndBlockUpdate({B::BlockUpdateTextChanged});
    EXPECT_EQ(changed, 1);
    // The edits may report block kinds of their own, so the lists are searched for the one kind
    // that must be absent instead of being expected empty.
    for (const uint32_t bits : begins + ends)
        EXPECT_FALSE(TxEditorBlockUpdates::FromBits(bits).contains(B::BlockUpdateTextChanged));
    e->Exec(NewEditorCMD<C::cmdText>({QStringLiteral("z"), true}));
    EXPECT_EQ(changed, 2);
}

TEST(EditorBlockUpdates, NamedTypingBlockMakesOneUndoStep) {
    TyEditorFixture f(QStringLiteral("abc"));
    TxEditor *e = f.Editor.get();
    // Columns and lines count from 1, so column 4 is the place after the last of three characters.
    f.Select(4, 1, 4, 1);
    e->BeginBlockUpdate({B::BlockUpdateUndoRedo}, QStringLiteral("Typing"));
    // Three separate commands run inside one block; a single undo must then go from "abcdef" back
    // to "abc", not to "abcde".
    for (const char16_t *t : {u"d", u"e", u"f"})
        e->Exec(NewEditorCMD<C::cmdText>({QString::fromUtf16(t), true}));
    e->EndBlockUpdate({B::BlockUpdateUndoRedo});
    EXPECT_EQ(e->getFullText(), u"abcdef");
    e->Exec(NewEditorCMD<C::cmdUndo>());
    EXPECT_EQ(e->getFullText(), u"abc");
}

TEST(EditorTyping, OverwriteReplacesOneCharacterAndEnterReplacesNothing) {
    struct Case {
        const char16_t *Text;
        // Caret column and line, then anchor column and line; equal pairs mean that nothing is
        // selected.
        std::array<int32_t, 4> Selection;
        bool Overwrite;
        const char16_t *Input;
        const char16_t *Result;
        std::array<int32_t, 2> Caret;
    };
    // Overwrite mode takes one character for the whole input, however long: "XYZ" at column 2
    // replaces just the "b" and leaves the caret at 2 + 3 = 5. At the end of the line there is
    // nothing to replace, so the input is appended. With "ab" selected the input replaces the
    // selection and spares the "c" after it.
    const Case cases[] = {
        {u"abc", {2, 1, 2, 1}, false, u"X", u"aXbc", {3, 1}},
        {u"abc", {2, 1, 2, 1}, true, u"X", u"aXc", {3, 1}},
        {u"abc", {2, 1, 2, 1}, true, u"XYZ", u"aXYZc", {5, 1}},
        {u"abc", {4, 1, 4, 1}, true, u"X", u"abcX", {5, 1}},
        {u"abc", {3, 1, 1, 1}, true, u"X", u"Xc", {2, 1}},
        // Enter starts a new line and keeps the next character.
        {u"abc", {2, 1, 2, 1}, true, u"\r\n", u"a\nbc", {1, 2}},
        {u"abc", {2, 1, 2, 1}, true, u"\n", u"a\nbc", {1, 2}},
    };
    for (const Case &c : cases) {
        TyEditorFixture f(QString::fromUtf16(c.Text));
        TxEditor *e = f.Editor.get();
        f.Select(c.Selection[0], c.Selection[1], c.Selection[2], c.Selection[3]);
        e->setOverwrite(c.Overwrite);
        e->Exec(NewEditorCMD<C::cmdText>({QString::fromUtf16(c.Input), true}));
        const QString input = QString::fromUtf16(c.Input);
        // Line ends are brought to a single form first, so the expected texts can use a plain
        // newline.
        EXPECT_EQ(e->getFullText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), QString::fromUtf16(c.Result))
            << input.toStdString() << c.Overwrite;
        EXPECT_EQ(e->getLinepos1(), c.Caret[0]) << input.toStdString();
        EXPECT_EQ(e->getLine1(), c.Caret[1]) << input.toStdString();
    }
}

TEST(EditorBlockUpdates, PaintingWithAMatchingTagUnderlineSettles) {
    TyEditorFixture f(QStringLiteral("<root>\n  <a/>\n</root>"));
    TxEditor *e = f.Editor.get();
    // Column 3 lies inside the name of the opening tag, which gives the editor a matching closing
    // tag to underline.
    f.Select(3, 1, 3, 1);
    struct TyPaintCounter : QObject {
        int Paints = 0;
        // Returning false passes the event on, so the editor still paints and the filter merely
        // counts.
        bool eventFilter(QObject *, QEvent *Event) override {
            if (Event->type() == QEvent::Paint)
                ++Paints;
            return false;
        }
    } counter;
    e->installEventFilter(&counter);
    e->repaint();
    // A paint that requested another paint would keep the counter rising. The first five rounds
    // let the follow-up work of the first paint run out, and the next five must then add nothing.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const int settled = counter.Paints;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(counter.Paints, settled);
    e->removeEventFilter(&counter);
}

// A plain-text record without a footprint (copied, or set by a caller) is
// checked again after typing instead of stopping the program.
TEST(EditorTextFlow, TypingIntoPlainTextWithoutAFootprintDetectsAgain) {
    TyEditorFixture fixture(QStringLiteral("plain words\n"), TyFiletypeID::idText);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    // The key goes in as a Qt event rather than through Exec, so the whole path from key press to
    // typed text is run.
    QCoreApplication::sendEvent(fixture.Editor.get(), &press);
    EXPECT_TRUE(fixture.Editor->getText(1, 1, 2, 1).startsWith(u'x'));
}
