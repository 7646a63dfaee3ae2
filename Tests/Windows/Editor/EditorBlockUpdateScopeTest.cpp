// The editor's edit bracket on a real editor whose block end raises (a
// handler of the end that fails): on the normal path the failure reaches the
// caller, while unwinding the failure in flight is the one that comes out,
// and either way the block is ended once, leaving no block open.
#include "EditorFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
