#pragma once
// What the server and archive back ends share: they cannot lock (WebDAV
// overrides that), hide or write-protect a file, and refuse each with the
// same words, naming the protocol; their names are case-sensitive.

#include "IO/FileSystem_y.h"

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
