#pragma once
// The program body: the one fixed sequence from the command line to the end
// of the process. It reads the command line, chooses the project under the
// instances' start-up lock, brings the user-interface language up to date,
// makes the application command object, registers the windows and loads the
// layout, runs the message loop, and afterwards, under the exit lock, lets
// only the last process of a project save its settings and record the active
// project. Every path ends the process with exit code 0.

#include "Collections/Fast/FastList_y.h"
#include "IO/URL_y.h"

#include <atomic>
#include <functional>

#include "System/Terminator_y.h"

// The whole process: the application object, the modules in their order, the
// program body, the modules' finalisation. Returns the exit code (0).
int RunTarnwick(int argc, char **argv);

// Whether a start's documents may want the schema reader before the main
// window's first paint, so that it is loaded on a thread of its own beside
// the building of the windows: any document to open or to reopen (Reopens
// tells whether the last run left some), except when all there is to open is
// big files named on the command line (see TyEditorBackgroundLoad::IsWanted),
// whose first screens read no schema set. Otherwise it is loaded once the
// window has painted.
bool SchemaModelWantedBesideTheWindows(const Ref<IyFastObjectList<IyURL>> &URLs, const std::function<bool()> &Reopens);

// The warning text of a refused command line: "Cannot start Tarnwick.", then
// each error on its own line, then the hint to -help.
QString CommandLineRefusalText(const Ref<IyFastStringList> &Errors);
// The usage text that -help shows.
QString UsageText();

// For tests and scripted runs, the environment variable TARNWICK_TEST_CLOSE
// closes the main window through its usual path once the message loop runs:
// a number closes it after that many milliseconds; "stdin" closes it when a
// line "close" arrives on the standard input or the input ends, and a line
// "type " followed by text types that text, key by key, into the editor of
// the active page, then writes "Tarnwick typed" and yes (an editor took it) or
// no to stderr; a line "goto " followed by a line number puts the active
// page's caret at the start of that line, shown in its window, then writes
// "Tarnwick went to" and the caret's line. While it is
// set, the program writes the line "Tarnwick running" and the project's URL
// to stderr when the loop has started, "Tarnwick documents" with the URLs of
// the documents the main window holds when it is closed this way, and
// "Tarnwick exiting" with
// "last of application" and "last of project" (yes or no) when it has left.
inline constexpr const char *cTestCloseVariable = "TARNWICK_TEST_CLOSE";
// When this environment variable is set, the first paint of the main window
// writes "Tarnwick first paint" to stderr with the milliseconds since the
// program body began and the number of editor groups laid out while
// reopening, and ends the message loop at once (nothing is asked and the main
// window writes nothing); the start-up benchmark times it. Set to "document",
// the same comes as "Tarnwick first document paint" at the first paint of an
// editor showing the lines of a document.
inline constexpr const char *cTestFirstPaintVariable = "TARNWICK_TEST_FIRST_PAINT";
// When this environment variable is set, the UI thread keeps the kernel's
// ordinary turn length instead of asking for short turns, as on a kernel that
// grants none (Debian 12's); the key-to-screen benchmark compares the two.
inline constexpr const char *cTestOrdinaryTurnsVariable = "TARNWICK_TEST_ORDINARY_TURNS";
