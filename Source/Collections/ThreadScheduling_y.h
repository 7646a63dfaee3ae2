#pragma once
// How the program's threads ask the kernel for their turns on a busy machine.
// Neither call changes a thread's share of the processor nor needs a
// privilege; both only change who runs first when several want to.
//
// A key reaches the screen through several wake-ups (the toolkit's reader of
// the window system's events, then the thread that paints, which may wait on
// a reply of the window system again). Each woken thread waited out the turn
// of whatever was computing on its processor, up to a few milliseconds per
// wake-up beside other programs' work.

// The thread that takes keys and paints: short turns, so that it runs soon
// after it wakes. Called before the application object is made, so that the
// toolkit's event reader, started with it, inherits them.
void MakeThisThreadInteractive();

// A thread that computes in the background (the check, the views' passes,
// the load of a big document, releases): the batch policy and the ordinary
// turn length. Its wake-ups no longer take the processor from the thread
// that paints; the threads it starts inherit the policy.
void MakeThisThreadBackground();

// Whether this thread runs as MakeThisThreadBackground left it.
bool IsThisThreadBackground();
