#pragma once
// Every modal message of the program: one task dialog titled with a blank and
// the product name, an icon by kind, the program's own button captions and
// the classic result numbers. Callable from any thread.

#include "Collections/Quintle_y.h"

#include <initializer_list>

enum class TyMessageKind : uint8_t { mkError, mkInformation, mkConfirmation, mkWarning };

enum class TyMessageButton : uint8_t { mbtOK, mbtYes, mbtNo, mbtCancel };

// A set of TyMessageButton (bit 0 OK, bit 1 Yes, bit 2 No, bit 3 Cancel).
class TyMessageButtons {
public:
    constexpr TyMessageButtons() = default;
    constexpr TyMessageButtons(std::initializer_list<TyMessageButton> Items) {
        for (TyMessageButton b : Items)
            _Bits = uint8_t(_Bits | (1u << unsigned(b)));
    }
    constexpr bool contains(TyMessageButton B) const { return (_Bits >> unsigned(B)) & 1u; }
    constexpr uint8_t getBits() const { return _Bits; }
    friend constexpr bool operator==(TyMessageButtons A, TyMessageButtons B) { return A._Bits == B._Bits; }

private:
    uint8_t _Bits = 0;
};

// Result numbers.
constexpr int idOK = 1;
constexpr int idCancel = 2;
constexpr int idYes = 6;
constexpr int idNo = 7;
constexpr int idClose = 8;

// Shows the box; returns 1 (OK), 2 (Cancel), 6 (Yes), 7 (No) or 0.
int TaskMessageBox(TyMessageKind Kind, TyMessageButtons Buttons, const QString &Caption, const QString &Text);

int MessageBoxText(const QString &Text, TyMessageKind Kind, TyMessageButtons Buttons);
int MessageBoxFormat(const QString &Format, const TyArgs &Args, TyMessageKind Kind, TyMessageButtons Buttons);
void ShowMessageText(const QString &Text, TyMessageKind Kind);
void ShowMessageFormat(const QString &Format, const TyArgs &Args, TyMessageKind Kind);

// Start-up and shut-down of the unit: loads nothing yet but makes
// ShowException show its warning box; finalising clears the captions and
// gives ShowException back its plain form.
void InitializeMessageBoxes();
void FinalizeMessageBoxes();
