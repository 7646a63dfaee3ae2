#pragma once
// Unsaved documents outlive an end the user did not choose (SIGTERM, SIGHUP,
// the session's end, a crash report): before the program goes down, each
// document of the main window with unsaved changes is written to a recovery
// copy in the per-user folder "Recovery"; the next start asks about each copy
// whether to restore it or discard it.
//
// A copy is two files with one base name: "<name>.txt" holds the text in
// UTF-8, "<name>.info" the lines "URL=", "Encoding=", "BOM=" (0 or 1) and
// "NL=" (CRLF, LF, CR or empty). Each is written atomically and readable by
// its owner only; the info file is written last, so a copy without one is
// incomplete and ignored.

#include <QString>

#include <vector>

struct TyRecoveryCopy {
    QString Name; // the base name in the folder
    QString URL;
    // Never saved: URL is only the name it was shown under.
    bool Untitled = false;
    QString Encoding;
    bool BOM = false;
    QString NL;
    QString Text;
};

// "Recovery" in the per-user folder, created when missing.
QString RecoveryFolder();
// Writes Copy into Folder under a new name, which it records in Copy.Name.
// Raises a QuintleException naming the file that could not be written.
void WriteRecoveryCopy(const QString &Folder, TyRecoveryCopy &Copy);
// The complete copies in Folder, in name order.
std::vector<TyRecoveryCopy> ReadRecoveryCopies(const QString &Folder);
void DeleteRecoveryCopy(const QString &Folder, const TyRecoveryCopy &Copy);

// Writes a copy of every document with unsaved changes on the main window's
// pages and returns how many were written. Never raises: a copy that cannot
// be written is reported on standard error (nobody may be left to answer a
// box) and the others are still written.
int WriteRecoveryCopies();
// Asks about each copy in the recovery folder: Yes opens its document on the
// main window's pages under its original URL with the recovered text, marked
// modified; No discards the copy; no answer (no user) keeps it for the next
// start.
void OfferRecoveredDocuments();

// Module entries: a fatal report writes the copies first.
void InitializeRecovery();
void FinalizeRecovery();
