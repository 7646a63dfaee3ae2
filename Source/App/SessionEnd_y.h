#pragma once
// The end of a session (logout, `kill`, the session manager) goes the way of
// closing the main window, so the settings, the project lists and the
// per-user files are saved and the modules are finalised (the DDE socket
// goes). SIGTERM and SIGHUP ask nothing: the documents with unsaved changes
// are written to recovery copies (see Recovery_y) and the close counts as
// confirmed. Qt session management's commit-data request asks the usual
// questions where the session manager allows it, and Cancel cancels the end
// of the session; otherwise it goes the signals' way. A second signal while
// that runs ends the process at once, as the signal's default does. A fatal
// signal sent from another process comes through the same pipe: its report
// runs in the event loop, after the recovery copies.

// Module entries: the handlers are installed for the program's run.
void InitializeSessionEnd();
void FinalizeSessionEnd();
