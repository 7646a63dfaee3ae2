#pragma once
// The SSH private keys an SFTP log-on tries before a password: the files of
// the user's ".ssh" folder that are private keys without a passphrase, in
// the sorted order of their names. The list is read once and kept for the
// run; no passphrase is ever asked for.

#include "Collections/Quintle_y.h"

#include <QByteArray>
#include <QString>

#include <vector>

class IyChilkatSSHKey : public virtual IyObject {
public:
    // The key file's text, as the SSH component takes it.
    virtual QByteArray getChilkatSshKey() = 0;
    // The file it came from, for the user's messages.
    virtual QString getPath() = 0;
};

class CyChilkatSSHKey : public CyObject, public virtual IyChilkatSSHKey {
public:
    CyChilkatSSHKey(const QByteArray &ChilkatSshKey, const QString &Path)
        : _ChilkatSshKey(ChilkatSshKey), _Path(Path) {}
    QByteArray getChilkatSshKey() override { return _ChilkatSshKey; }
    QString getPath() override { return _Path; }

private:
    QByteArray _ChilkatSshKey;
    QString _Path;
};

class IyChilkatSSHKeys : public virtual IyObject {
public:
    virtual int32_t getCount() = 0;
    virtual Ref<IyChilkatSSHKey> getChilkatSSHKeys(int32_t Index) = 0;
};

class CyChilkatSSHKeys : public CyObject, public virtual IyChilkatSSHKeys {
public:
    // The keys of Folder; a missing or unreadable folder gives none.
    explicit CyChilkatSSHKeys(const QString &Folder);
    int32_t getCount() override { return int32_t(_SSHKeys.size()); }
    Ref<IyChilkatSSHKey> getChilkatSSHKeys(int32_t Index) override { return _SSHKeys.at(size_t(Index)); }

private:
    std::vector<Ref<IyChilkatSSHKey>> _SSHKeys;
};

// The keys of "~/.ssh", read on the first call.
Ref<IyChilkatSSHKeys> ChilkatSSHKeys();
