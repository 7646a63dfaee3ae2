#pragma once
// The end of a session (logout, `kill`, the session manager) goes the way of
// closing the main window: SIGTERM and SIGHUP, and Qt session management's
// commit-data request, close the main window, so the settings, the project
// lists and the per-user files are saved and the modules are finalised
// (the DDE socket goes). Before that, the documents with unsaved changes are
// written to recovery copies (see Recovery_y). A second signal while that
// runs ends the process at once, as the signal's default does.

// Module entries: the handlers are installed for the program's run.
void InitializeSessionEnd();
void FinalizeSessionEnd();
