/*
 * Builds each path by appending a fixed subfolder to a base folder. The program folders go through
 * AppPath, which starts from the location of the running module; the per-user folders go through
 * UserPath, which creates the folder on the way. The URL functions are built on the path
 * functions, so asking for a per-user URL creates the folder too and can raise the same error.
 * Environment variables are read at each call, so a change to them during the run shows in the
 * next result.
 */
#include "System/Folders_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ProgramLayout_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/PathSyntax_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/BuildEnvironment_y.h"
#include "System/CommandPrompt_y.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace {

using enum TyTrailingDelimiter;

// Looks at the last character only. With tdInclude "a" becomes "a/" and "a/" stays; with tdExclude
// "a/" becomes "a". An empty text becomes "/" under tdInclude.
QString ApplyDelimiter(const QString &Text, QChar Delimiter, TyTrailingDelimiter Mode) {
    if (Mode == tdInclude)
        return Text.endsWith(Delimiter) ? Text : Text + Delimiter;
    return Text.endsWith(Delimiter) ? Text.left(Text.size() - 1) : Text;
}

// The URL of a folder path, with the mode applied to the URL.
QString URLOf(const QString &Path, TyTrailingDelimiter Mode) {
    // The path gets its delimiter before the conversion whatever the mode; Mode then decides only
    // how the finished URL ends. For "/a/b" and tdExclude the converter is given "/a/b/", and the
    // slash is taken off the URL afterwards.
    return ApplyURLDelimiter(CyPathSyntax::ToURLSyntax(ApplyPathDelimiter(Path, tdInclude)), Mode);
}

// The data folder of the user by the XDG rules: an absolute $XDG_DATA_HOME,
// else ~/.local/share.
QString UserDataFolder() {
    const QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is passed over, as it would make the folder depend on the current working
    // directory.
    if (!base.isEmpty() && QDir::isAbsolutePath(base))
        return base;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString UserFolder(const QString &SubFolder) {
    // tdInclude keeps the slash single whether or not the base ends in one: "/data" and "/data/"
    // both give "/data/Tarnwick 22/Settings". An empty SubFolder leaves the product folder with a
    // trailing slash.
    return ApplyPathDelimiter(UserDataFolder(), tdInclude) + ProductFolderName() + u'/' + SubFolder;
}

} // namespace

QString ApplyPathDelimiter(const QString &Text, TyTrailingDelimiter Mode) { return ApplyDelimiter(Text, u'/', Mode); }
QString ApplyURLDelimiter(const QString &Text, TyTrailingDelimiter Mode) { return ApplyDelimiter(Text, u'/', Mode); }

namespace {

QString ProgramFolder() {
    using enum TNeededPathSyntaxPart;
    // Keeps the drive and folder parts of the module's path and drops the file name.
    return CyPathSyntax::GetParts({NeedPathSyntaxDrive, NeedPathSyntaxFolders}, CommandPrompt()->getModuleFileName(),
                                  true);
}

} // namespace

QString AppPath(const QString &SubFolder, TyTrailingDelimiter Mode) {
    return ApplyPathDelimiter(ProgramDataFolderOf(ProgramFolder()) + SubFolder, Mode);
}

// The name is appended with no separator, so this relies on ProgramFolder ending in a delimiter.
QString AppPathProgramFile() { return ProgramFolder() + ApplicationInfo()->getExe(); }

// UserFolder puts this name into every per-user path, so a different name or version leads to a
// different folder; nothing here moves files over from the old one.
QString ProductFolderName() {
    const Ref<IyApplicationInfo> info = ApplicationInfo();
    return info->getName() + u' ' + info->getVersion({TyVersionInfo::viMajor, TyVersionInfo::viWinXX});
}

QString UserRuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // All three conditions must hold; no other folder is tried, so the caller has to handle the
    // empty result.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return runtime;
    return QString();
}

// Shares UserFolder with UserPath, so the two agree on the place and differ only in creating it.
QString UserPathAsIs(const QString &SubFolder, TyTrailingDelimiter Mode) {
    return ApplyPathDelimiter(UserFolder(SubFolder), Mode);
}

QString UserPath(const QString &SubFolder, TyTrailingDelimiter Mode) {
    const QString path = UserFolder(SubFolder);
    std::error_code error;
    // Creates missing parents as well, and an existing folder is no error. The overload with an
    // error code reports a system failure there instead of throwing, so it can be turned into the
    // program's own exception below.
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()), error);
    // The error is tested and not the return value, which is also false when the folder was there
    // already.
    if (error) {
        // The system's error number becomes an exception of its own, handed on as the reason of
        // the one thrown.
        const QuintleException reason{int32_t(error.value())};
        throw QuintleException(RESOURCE_STRING("Folders_y", "Cannot create the folder \"%s\"."), {path}, reason);
    }
    return ApplyPathDelimiter(path, Mode);
}

// --- program folders

QString AppPathHome(TyTrailingDelimiter Mode) { return AppPath(QString(), Mode); }
QString AppURLHome(TyTrailingDelimiter Mode) { return URLOf(AppPathHome(tdInclude), Mode); }
QString AppPathFrameworks(TyTrailingDelimiter Mode) { return AppPath(QStringLiteral("Frameworks"), Mode); }
QString AppURLFrameworks(TyTrailingDelimiter Mode) { return URLOf(AppPathFrameworks(tdInclude), Mode); }
QString AppPathHelp() { return AppPath(QStringLiteral("Help"), tdInclude); }
// The trailing delimiter matters to CyHelp::HelpURL, which combines this URL with a page name: by
// the usual rules for relative URLs, a base without it would lose its last part, "Help".
QString AppURLHelp() { return URLOf(AppPathHelp(), tdInclude); }
QString AppPathJavaLib() { return AppPath(QStringLiteral("JavaLib"), tdInclude); }
QString AppURLJavaLib() { return URLOf(AppPathJavaLib(), tdInclude); }
QString AppPathLanguages(TyTrailingDelimiter Mode) { return AppPath(QStringLiteral("Languages"), Mode); }
// Here the mode is applied to the path before the conversion, not to the URL after it as in URLOf.
QString AppURLLanguages(TyTrailingDelimiter Mode) { return CyPathSyntax::ToURLSyntax(AppPathLanguages(Mode)); }
QString AppPathLanguagesDoNotLocalize(TyTrailingDelimiter Mode) {
    return AppPath(QStringLiteral("Languages - Do Not Localize"), Mode);
}
QString AppPathPreview(TyTrailingDelimiter Mode) { return AppPath(QStringLiteral("Preview"), Mode); }
QString AppURLPreview(TyTrailingDelimiter Mode) { return CyPathSyntax::ToURLSyntax(AppPathPreview(Mode)); }
QString AppPathSettings(TyTrailingDelimiter Mode) { return AppPath(QStringLiteral("Settings"), Mode); }
QString AppURLSettings(TyTrailingDelimiter Mode) { return URLOf(AppPathSettings(tdInclude), Mode); }
QString AppPathSettingsThemes(TyTrailingDelimiter Mode) { return AppPath(QStringLiteral("Settings/Themes"), Mode); }
QString AppURLSettingsThemes(TyTrailingDelimiter Mode) { return URLOf(AppPathSettingsThemes(tdInclude), Mode); }
QString AppPathFiletypes() { return AppPath(QStringLiteral("Filetypes"), tdInclude); }
QString AppPathTemplates(TyTrailingDelimiter Mode) { return AppPath(QStringLiteral("Templates"), Mode); }
QString AppPathSyntax() { return AppPath(QStringLiteral("Syntax"), tdInclude); }
QString AppURLSyntax() { return URLOf(AppPathSyntax(), tdInclude); }

// --- per-user folders

QString UserPathHome(TyTrailingDelimiter Mode) { return UserPath(QString(), Mode); }
QString UserURLHome(TyTrailingDelimiter Mode) { return URLOf(UserPathHome(tdInclude), Mode); }
QString UserPathLocalization(TyTrailingDelimiter Mode) { return UserPath(QStringLiteral("Localization"), Mode); }
QString UserURLLocalization(TyTrailingDelimiter Mode) { return URLOf(UserPathLocalization(tdInclude), Mode); }
QString UserPathProject(TyTrailingDelimiter Mode) { return UserPath(QStringLiteral("Project"), Mode); }
QString UserURLProject(TyTrailingDelimiter Mode) { return URLOf(UserPathProject(tdInclude), Mode); }
QString UserPathProjects(TyTrailingDelimiter Mode) { return UserPath(QStringLiteral("Projects"), Mode); }
QString UserURLProjects(TyTrailingDelimiter Mode) { return URLOf(UserPathProjects(tdInclude), Mode); }
QString UserPathSettings(TyTrailingDelimiter Mode) { return UserPath(QStringLiteral("Settings"), Mode); }
QString UserURLSettings(TyTrailingDelimiter Mode) { return URLOf(UserPathSettings(tdInclude), Mode); }
QString UserPathSyntax() { return UserPath(QStringLiteral("Syntax"), tdInclude); }
QString UserURLSyntax() { return URLOf(UserPathSyntax(), tdInclude); }
QString UserPathTemplates(TyTrailingDelimiter Mode) { return UserPath(QStringLiteral("Templates"), Mode); }
QString UserPathTemporary(TyTrailingDelimiter Mode) { return UserPath(QStringLiteral("Temporary"), Mode); }
// This cache and the two folders below lie under Temporary, so deleting that folder removes them
// too; the next call makes the whole chain again.
QString UserPathMSXMLCache(TyTrailingDelimiter Mode) { return UserPath(QStringLiteral("Temporary/MSXMLCache"), Mode); }
QString UserURLMSXMLCache(TyTrailingDelimiter Mode) { return URLOf(UserPathMSXMLCache(tdInclude), Mode); }
QString UserPathTrang(TyTrailingDelimiter Mode) { return UserPath(QStringLiteral("Temporary/Trang"), Mode); }
QString UserURLTrang(TyTrailingDelimiter Mode) { return URLOf(UserPathTrang(tdInclude), Mode); }
QString UserPathXMLCatalog(TyTrailingDelimiter Mode) { return UserPath(QStringLiteral("Temporary/XMLCatalog"), Mode); }
QString UserURLXMLCatalog(TyTrailingDelimiter Mode) { return URLOf(UserPathXMLCatalog(tdInclude), Mode); }

// --- folders of the desktop

QString DesktopPath(TyTrailingDelimiter Mode) {
    // Qt only names the folder. It need not exist, and unlike the per-user functions this one does
    // not create it.
    return ApplyPathDelimiter(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), Mode);
}
QString DesktopURL(TyTrailingDelimiter Mode) { return URLOf(DesktopPath(tdInclude), Mode); }
QString DocumentsPath() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
QString DocumentsURL() { return CyPathSyntax::ToURLSyntax(DocumentsPath()); }
QString SSHPath() {
    const QString home = QDir::homePath();
    // Without the test an empty home would turn into "/" and the result into "/.ssh/", a folder at
    // the root of the file system.
    return home.isEmpty() ? QString() : ApplyPathDelimiter(home, tdInclude) + QStringLiteral(".ssh/");
}
QString SSHURL() { return CyPathSyntax::ToURLSyntax(SSHPath()); }
// The system's temporary folder, shared with other programs, as opposed to the per-user one of
// UserPathTemporary.
QString TempPath(TyTrailingDelimiter Mode) { return ApplyPathDelimiter(QDir::tempPath(), Mode); }
QString TempURL(TyTrailingDelimiter Mode) { return URLOf(TempPath(tdInclude), Mode); }
