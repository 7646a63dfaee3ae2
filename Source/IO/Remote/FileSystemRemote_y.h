#pragma once
// What the server and archive back ends share: they cannot lock (WebDAV
// overrides that), hide or write-protect a file, and refuse each with the
// same words, naming the protocol; their names are case-sensitive.

#include "IO/FileSystem_y.h"
#include "IO/URL_y.h"

#include <QString>
#include <QStringView>

#include <optional>

class CyRemoteFileSystem : public CyFileSystem {
public:
    void Lock(const Ref<IyURL> &URL) override;
    void Unlock(const Ref<IyURL> &URL, const QString &LockToken) override;
    void ToggleHiddenFileAttribute(const Ref<IyURL> &FileURL) override;
    void ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL) override;
    bool getCaseSenstive() override { return true; }
    bool getHiddenFileAttributeSupport() override { return false; }
    bool getLockSupport() override { return false; }
    bool getReadOnlyFileAttributeSupport() override { return false; }
};

// The URL text of the entry Name in the folder Folder, made by appending when
// Name is plain (ASCII letters, digits, "-", "_" and inner dots, which no
// escaping or normalising changes) and Folder names a folder alone; empty
// otherwise, for the general way. A listing of thousands of entries spends
// most of its time checking and normalising each entry's full URL.
QString PlainChildURL(const Ref<IyURL> &Folder, QStringView Name, bool IsFolder);

// Whether an entry of a server's folder listing is one to show: a name that
// is one plain name in its folder (not empty, not "." or "..", no "/", no
// NUL or other control character) and a size, when the server gave one,
// that is not negative. Every remote listing drops the other entries, which
// would name a file elsewhere, break a command sent with the name, or
// confuse what is shown.
bool IsListableRemoteEntry(QStringView Name, std::optional<Int64> Size);
