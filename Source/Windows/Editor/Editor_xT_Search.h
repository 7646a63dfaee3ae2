#pragma once
// What the editor's find and replace operations report to the dialogs: the
// message and offset of a fault in the text the user typed, so the dialog
// can put the cursor there.

#include "Windows/Editor/Editor_xT.h"

struct TxEditorSearchReport {
    QString SearchWhatErrorMessage;
    // -1 when there is no error or the engine gives no offset.
    int32_t SearchWhatErrorOffset = -1;
    bool WrappedAround = false;
};

struct TxEditorReplaceReport {
    QString SearchWhatErrorMessage;
    int32_t SearchWhatErrorOffset = -1;
    QString ReplaceWithErrorMessage;
    int32_t ReplaceWithErrorOffset = -1;
    Int64 ReplaceCount = 0;
};
