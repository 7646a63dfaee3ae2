/*
 * Picks keys by their content, not their file names: the constructor scans one folder without
 * descending into subfolders, and a function-local static keeps the list.
 */
#include "Remote/ChilkatSSHKeys_y.h"

#include "Remote/Chilkat_y.h"

#include <QDir>
#include <QFile>

// Key files are small; anything larger is no key and is not read whole.
static constexpr qint64 cSSHKeyFileLimit = 64 * 1024;

CyChilkatSSHKeys::CyChilkatSSHKeys(const QString &Folder) {
    const QDir Dir(Folder);
    for (const QFileInfo &Info : Dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::Readable, QDir::Name)) {
        if (Info.size() > cSSHKeyFileLimit)
            continue;
        QFile File(Info.filePath());
        // A file that cannot be opened is passed over, so it does not cost the user the other
        // keys.
        if (!File.open(QIODevice::ReadOnly))
            continue;
        const QByteArray Text = File.readAll();
        if (IsSSHPrivateKeyWithoutPassphrase(Text))
            _SSHKeys.push_back(New<CyChilkatSSHKey>(Text, Info.filePath()));
    }
}

Ref<IyChilkatSSHKeys> ChilkatSSHKeys() {
    static const Ref<IyChilkatSSHKeys> Keys = New<CyChilkatSSHKeys>(QDir::homePath() + QStringLiteral("/.ssh"));
    return Keys;
}
