/*
 * Derives the program's folders from the running executable's location, choosing the data folder
 * by testing which candidate holds a Settings directory.
 */
#include "Collections/ProgramLayout_y.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ProgramFileFolder() { return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath(); }

QString ProgramDataFolderOf(const QString &ProgramFolder) {
    // The build tree's program has its settings beside it.
    if (QFileInfo(ProgramFolder + QStringLiteral("Settings")).isDir())
        return ProgramFolder;
    // For /opt/x/bin/ this gives /opt/x/share/tarnwick/; cleanPath drops a trailing slash, so one
    // is added.
    const QString installed = QDir::cleanPath(ProgramFolder + QStringLiteral("../share/tarnwick")) + u'/';
    return QFileInfo(installed + QStringLiteral("Settings")).isDir() ? installed : ProgramFolder;
}

QString ProgramModulePath(const QString &FileName) {
    return QDir::cleanPath(ProgramFileFolder() + QStringLiteral("/../lib/tarnwick/") + FileName);
}
