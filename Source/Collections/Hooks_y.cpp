/*
 * Holds two replaceable callbacks behind one lock and sends every message box through ShowBox,
 * which takes the caption from ProductName. Each callback is copied under the lock and called
 * after its release, so a callback may itself install hooks or show boxes.
 */
#include "Collections/Hooks_y.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex gLock;
TyMessageBoxHook gMessageBox;
std::function<QString()> gProductName;

int DefaultMessageBox(const QString &Caption, const QString &Text) {
    std::fprintf(stderr, "%s: %s\n", Caption.toLocal8Bit().constData(), Text.toLocal8Bit().constData());
    return 0;
}

int ShowBox(TyMessageKind Kind, TyMessageButtons Buttons, const QString &Text) {
    TyMessageBoxHook hook;
    {
        const std::lock_guard<std::mutex> lock(gLock);
        hook = gMessageBox;
    }
    // Must stay outside the block above: ProductName takes gLock too, and std::mutex must not be
    // locked twice by one thread.
    const QString caption = ProductName();
    return hook ? hook(Kind, Buttons, caption, Text) : DefaultMessageBox(caption, Text);
}

} // namespace

void SetMessageBoxHook(TyMessageBoxHook Hook) {
    const std::lock_guard<std::mutex> lock(gLock);
    gMessageBox = std::move(Hook);
}

void SetProductNameHook(std::function<QString()> Hook) {
    const std::lock_guard<std::mutex> lock(gLock);
    gProductName = std::move(Hook);
}

QString ProductName() {
    std::function<QString()> hook;
    {
        const std::lock_guard<std::mutex> lock(gLock);
        // The copy also keeps the callable alive if another thread replaces the hook during the
        // call.
        hook = gProductName;
    }
    return hook ? hook() : QStringLiteral("Tarnwick");
}

int MessageBoxText(const QString &Text, TyMessageKind Kind, TyMessageButtons Buttons) {
    return ShowBox(Kind, Buttons, Text);
}

int MessageBoxFormat(const QString &Format, const TyArgs &Args, TyMessageKind Kind, TyMessageButtons Buttons) {
    return ShowBox(Kind, Buttons, yString::Format(Format, Args));
}

// With OK as the sole button there is no choice to report, so the result is dropped.
void ShowMessageText(const QString &Text, TyMessageKind Kind) { ShowBox(Kind, {TyMessageButton::mbtOK}, Text); }

void ShowMessageFormat(const QString &Format, const TyArgs &Args, TyMessageKind Kind) {
    ShowBox(Kind, {TyMessageButton::mbtOK}, yString::Format(Format, Args));
}
