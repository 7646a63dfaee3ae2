#pragma once
// The few POSIX calls on local files that the shell namespace and the local
// file-system back end share. Every failure raises with errno as the code and
// the system's text as the message: ENOENT and ENOTDIR (a missing file or
// folder on the way) as QuintleFileNotFoundException, any other error as
// QuintleException. Interrupted calls are repeated.

#include "Collections/Exception_y.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// The bytes of a path as the file system stores them.
QByteArray LocalFileName(const QString &Path);
QString LocalFileNameDecoded(const char *Name);

[[noreturn]] void RaiseLocalError(int Error);

// lstat, or stat when FollowLink; false when the item does not exist (ENOENT,
// ENOTDIR), raises for every other failure.
bool LocalStat(const QString &Path, struct stat &St, bool FollowLink);
bool LocalIsFolder(const QString &Path);
bool LocalExists(const QString &Path);

// open() with O_CLOEXEC; raises on failure.
int LocalOpen(const QString &Path, int Flags, mode_t Mode = 0666);
void LocalClose(int File);

// Renames without ever replacing an existing item: EEXIST when To exists.
// Names that differ only in letter case are different names here, so a
// rename from "a.xml" to "A.xml" is a real rename.
void LocalRenameNoReplace(const QString &From, const QString &To);

// A file read-only for the program has no write bit at all.
bool LocalModeIsReadOnly(mode_t Mode);
// The mode with every write bit cleared, or with write bits given back where
// read bits are, less the process's umask.
mode_t LocalModeToggledReadOnly(mode_t Mode);
