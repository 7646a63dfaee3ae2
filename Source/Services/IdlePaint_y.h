#pragma once
// The program's idle-time work (bringing actions and menus up to date) hangs
// on the event loop's aboutToBlock, which the loop emits before it delivers
// the paints that input posted in the same turn. That work asks the X server
// questions (the clipboard's owner, the focus, the pointer) and reads files,
// so run first it stands between a key and the screen showing it. The idle
// dispatcher (IdleDispatcher_y) calls this once a turn before its hooks: what
// input marked dirty is painted, then the idle work runs.
void PaintPendingUpdatesBeforeIdleWork();
