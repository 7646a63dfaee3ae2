#pragma once
// The few POSIX calls on local files that the shell namespace and the local
// file-system back end share. Every failure raises with errno as the code and
// the system's text as the message: ENOENT and ENOTDIR (a missing file or
// folder on the way) as QuintleFileNotFoundException, any other error as
// QuintleException. Interrupted calls are repeated.

#include "Collections/Exception_y.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// The one door between names as the program holds them and the bytes the
// file system stores: UTF-8, and a byte that is no part of valid UTF-8 as
// the lone surrogate U+DC80..U+DCFF (U+DC00 + byte), so a name that is not
// UTF-8 (Latin-1 "caf\xE9.xml") opens, saves and lists under its own bytes.
QByteArray LocalFileName(const QString &Path);
QString LocalFileNameDecoded(const char *Name);
QString LocalFileNameDecoded(QByteArrayView Name);

[[noreturn]] void RaiseLocalError(int Error);
// The same kinds, with a text that names the file: Format has two %s, the
// file and the system's reason.
[[noreturn]] void RaiseLocalFileError(int Error, const QString &Format, const QString &Path);

// Owns an open file descriptor and closes it when it goes.
class TyFileHandle {
public:
    TyFileHandle() = default;
    explicit TyFileHandle(int File) : _File(File) {}
    TyFileHandle(TyFileHandle &&Other) noexcept : _File(Other.Release()) {}
    TyFileHandle &operator=(TyFileHandle &&Other) noexcept {
        Reset(Other.Release());
        return *this;
    }
    TyFileHandle(const TyFileHandle &) = delete;
    TyFileHandle &operator=(const TyFileHandle &) = delete;
    ~TyFileHandle() { Reset(); }

    int Get() const { return _File; }
    explicit operator bool() const { return _File >= 0; }
    int Release() {
        const int file = _File;
        _File = -1;
        return file;
    }
    // Closes silently: for paths where the close's answer cannot matter.
    void Reset(int File = -1);
    // Closes and raises what the system reports (a delayed write error).
    void Close();

private:
    int _File = -1;
};

// lstat, or stat when FollowLink; false when the item does not exist (ENOENT,
// ENOTDIR), raises for every other failure.
bool LocalStat(const QString &Path, struct stat &St, bool FollowLink);
bool LocalIsFolder(const QString &Path);
bool LocalExists(const QString &Path);

// open() with O_CLOEXEC; raises on failure.
int LocalOpen(const QString &Path, int Flags, mode_t Mode = 0666);
void LocalClose(int File);

// Fills To, just made or cut to nothing, with the whole content of From, just
// opened: as shared extents where the file system clones, else copied inside
// the kernel, else through a buffer (another kind of file system, a file that
// tells the kernel no size). Raises with errno; To may then hold a part.
void LocalCopyContent(int From, int To);

// Renames without ever replacing an existing item: EEXIST when To exists.
// Names that differ only in letter case are different names here, so a
// rename from "a.xml" to "A.xml" is a real rename.
void LocalRenameNoReplace(const QString &From, const QString &To);

// The process's file-creation mask, read without changing it.
mode_t LocalProcessUmask();

// A file read-only for the program has no write bit at all.
bool LocalModeIsReadOnly(mode_t Mode);
// The mode with every write bit cleared, or with write bits given back where
// read bits are, less the process's umask.
mode_t LocalModeToggledReadOnly(mode_t Mode);
