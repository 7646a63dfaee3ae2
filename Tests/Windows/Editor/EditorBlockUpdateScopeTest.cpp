// The editor's edit bracket on a real editor whose block end raises (a
// handler of the end that fails): on the normal path the failure reaches the
// caller, while unwinding the failure in flight is the one that comes out,
// and either way the block is ended once, leaving no block open.
#include "Drawing/Clipboard_y.h"
#include "EditorFixture.h"
#include "Windows/Editor/XMLRefactory_xT.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

namespace {
struct TyFailingEnd {
    explicit TyFailingEnd(TxEditor *E) : Editor(E) {
        E->OnEndBlockUpdate = [this](TxEditor *, TxEditorBlockUpdates) {
            ++Ends;
            throw std::runtime_error("the end failed");
        };
    }
    ~TyFailingEnd() { Editor->OnEndBlockUpdate = nullptr; }
    TxEditor *Editor;
    int Ends = 0;
};
} // namespace

TEST(EditorBlockUpdateScope, DoneRaisesWhatTheEndRaises) {
    TyEditorFixture f(QStringLiteral("abc"));
    TxEditor *e = f.Editor.get();
    TyFailingEnd failing(e);
    {
        TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
        EXPECT_EQ(e->BlockUpdateCounter(TxEditorBlockUpdate::BlockUpdateUndoRedo), 1);
        EXPECT_THROW(block.Done(), std::runtime_error);
    }
    EXPECT_EQ(failing.Ends, 1);
    EXPECT_EQ(e->BlockUpdateCounter(TxEditorBlockUpdate::BlockUpdateUndoRedo), 0);
}

TEST(EditorBlockUpdateScope, UnwindingEndsTheBlockSilently) {
    TyEditorFixture f(QStringLiteral("abc"));
    TxEditor *e = f.Editor.get();
    TyFailingEnd failing(e);
    EXPECT_THROW(
        {
            TyEditorBlockUpdateScope block(e, {TxEditorBlockUpdate::BlockUpdateUndoRedo});
            throw std::logic_error("the edit failed");
        },
        std::logic_error);
    EXPECT_EQ(failing.Ends, 1);
    EXPECT_EQ(e->BlockUpdateCounter(TxEditorBlockUpdate::BlockUpdateUndoRedo), 0);
}

// What a person does that edits in one block (cut, paste, delete a line,
// insert a snippet, the refactoring commands): when the block's end fails,
// the failure reaches the command's caller instead of being dropped, and no
// block stays open. Before: the text, "|" at the caret, "^" at the selection's
// other end.
TEST(EditorBlockUpdateScope, EditingCommandsReportAFailedEnd) {
    using C = TxEditorCommand;
    const struct {
        const char *Name;
        const char16_t *Before;
        std::function<void(TxEditor &)> Run;
    } cases[] = {
        {"cut", u"<a>^xy|</a>", [](TxEditor &E) { E.Exec(NewEditorCMD<C::cmdCutToClipboard>()); }},
        {"paste", u"<a>|</a>",
         [](TxEditor &E) {
             ClipboardCopyText(QStringLiteral("pasted"));
             E.Exec(NewEditorCMD<C::cmdPasteFromClipboard>());
         }},
        {"delete line", u"<a>\n|x\n</a>", [](TxEditor &E) { E.Exec(NewEditorCMD<C::cmdDeleteCurrentLine>()); }},
        {"snippet", u"<a>|</a>", [](TxEditor &E) { E.Snippet(QStringLiteral("<b>|</b>")); }},
        {"surround", u"<a>^xy|</a>",
         [](TxEditor &E) { E.getXMLRefactory()->SurroundWithElementTags(QStringLiteral("b")); }},
        {"comment", u"<a>^<b/>|</a>", [](TxEditor &E) { E.getXMLRefactory()->CommentSelection(); }},
        {"split", u"<a>x|y</a>", [](TxEditor &E) { E.getXMLRefactory()->SplitElement(); }},
    };
    for (const auto &c : cases) {
        QString text = QString::fromUtf16(c.Before);
        const qsizetype caret = text.indexOf(u'|');
        text.remove(u'|');
        const qsizetype other = text.indexOf(u'^');
        text.remove(u'^');
        TyEditorFixture f(text);
        TxEditor *e = f.Editor.get();
        const auto at = [&text](qsizetype Offset) {
            const QString before = text.left(Offset);
            return std::pair<int32_t, int32_t>(int32_t(before.size() - (before.lastIndexOf(u'\n') + 1)) + 1,
                                               int32_t(before.count(u'\n')) + 1);
        };
        const auto [cc, cl] = at(other >= 0 && other < caret ? caret - 1 : caret);
        const auto [oc, ol] = other >= 0 ? at(other) : std::pair<int32_t, int32_t>(cc, cl);
        f.Select(cc, cl, oc, ol);
        TyFailingEnd failing(e);
        EXPECT_THROW(c.Run(*e), std::runtime_error) << c.Name;
        EXPECT_NE(e->getFullText(), text) << c.Name;
        for (const TxEditorBlockUpdate kind :
             {TxEditorBlockUpdate::BlockUpdateCanvas, TxEditorBlockUpdate::BlockUpdateText,
              TxEditorBlockUpdate::BlockUpdateUndoRedo})
            EXPECT_EQ(e->BlockUpdateCounter(kind), 0) << c.Name;
    }
}
