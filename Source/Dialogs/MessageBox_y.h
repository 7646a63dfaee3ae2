#pragma once
// Every modal message of the program: one task dialog titled with a blank and
// the product name, an icon by kind, the program's own button captions and
// the classic result numbers. Callable from any thread.

#include "Collections/Hooks_y.h"

// Shows the box; returns 1 (OK), 2 (Cancel), 6 (Yes), 7 (No) or 0.
int TaskMessageBox(TyMessageKind Kind, TyMessageButtons Buttons, const QString &Caption, const QString &Text);

// MessageBoxText and kin (Collections/Hooks_y.h) reach TaskMessageBox
// once InitializeMessageBoxes has run.

// Start-up and shut-down of the unit: installs the task-dialog box as the
// message-box hook and makes ShowException show its warning box; finalising
// clears the captions and gives both back their plain forms.
void InitializeMessageBoxes();
void FinalizeMessageBoxes();
