#pragma once
// The program's idle time: one connection to the GUI thread's "about to
// block" runs, each time the event loop is about to wait, first the paints
// that input asked for (once) and then every registered idle hook, in the
// order they were added. Idle work (bringing actions, menus, toolbars and
// the status bar up to date) asks the window system questions, repaints and
// reads files; after the paint it no longer stands between a key and the
// screen showing it. Nor does it compete with that frame on its way to the
// screen: within IdleInputPause of a key, button or wheel the hooks wait
// (the paints do not), and they run once input pauses that long. Fast
// typing thus brings them up to date once per pause, not once per key.

#include <QObject>

#include <chrono>
#include <functional>

inline constexpr std::chrono::milliseconds IdleInputPause{20};

// Hook runs at every idle turn while Owner lives; it is dropped with Owner.
// Adding from inside a hook takes effect from the next turn.
void AddIdleHook(QObject *Owner, std::function<void()> Hook);
// Drops Owner's hooks at once (a destructor that must not be called back
// while its bases are torn down). Safe from inside a hook.
void RemoveIdleHooks(QObject *Owner);
// Called while an event is handled that changes nothing the hooks bring up
// to date (a caret blink): a turn of the loop whose events were only such
// events and paints runs no hooks, so a blinking caret costs its paint alone.
void MarkIdleEventCosmetic();
// While held, idle turns still paint but run no hooks; the first turn after
// the release runs them. The program holds them at start until its main
// window has painted once: before that nobody sees what they bring up to
// date, and run first they would hold that paint back.
void HoldIdleHooks(bool Hold);
