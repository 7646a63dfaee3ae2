#pragma once
// What lower layers ask of higher ones: a message box, the product's name.
// The higher layer installs each hook at start-up (the explicit module list);
// until then a safe default answers, so every layer works and is testable on
// its own.

#include "Collections/Quintle_y.h"
#include "Collections/Set_y.h"

#include <functional>

enum class TyMessageKind : uint8_t { mkError, mkInformation, mkConfirmation, mkWarning };

enum class TyMessageButton : uint8_t { mbtOK, mbtYes, mbtNo, mbtCancel };

// Bit 0 OK, bit 1 Yes, bit 2 No, bit 3 Cancel.
using TyMessageButtons = TySet<TyMessageButton>;

// Result numbers.
constexpr int idOK = 1;
constexpr int idCancel = 2;
constexpr int idYes = 6;
constexpr int idNo = 7;
constexpr int idClose = 8;

// Shows one modal box and answers 1 (OK), 2 (Cancel), 6 (Yes), 7 (No) or 0.
using TyMessageBoxHook =
    std::function<int(TyMessageKind Kind, TyMessageButtons Buttons, const QString &Caption, const QString &Text)>;
// The dialogs install the task-dialog box; empty restores the default, which
// writes the text to standard error and answers 0 (no choice made).
void SetMessageBoxHook(TyMessageBoxHook Hook);

// The product's display name, the caption of every box. Until the program
// installs its own answer: "Tarnwick".
void SetProductNameHook(std::function<QString()> Hook);
QString ProductName();

// Boxes captioned with the product name; callable from any layer and thread.
int MessageBoxText(const QString &Text, TyMessageKind Kind, TyMessageButtons Buttons);
int MessageBoxFormat(const QString &Format, const TyArgs &Args, TyMessageKind Kind, TyMessageButtons Buttons);
void ShowMessageText(const QString &Text, TyMessageKind Kind);
void ShowMessageFormat(const QString &Format, const TyArgs &Args, TyMessageKind Kind);
