#pragma once
// Every folder the program reads from or writes to, each as a local path and
// as a URL: the program folder (the executable's folder) with its data
// folders, the per-user folder "$XDG_DATA_HOME/Tarnwick 22/" (default
// "~/.local/share/Tarnwick 22/") with its subfolders, and a few folders of the
// desktop. Nothing is cached; every per-user function makes sure its folder
// exists, and one that cannot be created raises a clear error.
//
// Paths are POSIX paths ("/" separates); URLs are "file:///" URLs.

#include <QString>

#include <cstdint>

// tdInclude: the result ends in exactly one delimiter (one is added when
// missing); tdExclude: one trailing delimiter is removed when there is one.
enum class TyTrailingDelimiter : uint8_t { tdInclude, tdExclude };

QString ApplyPathDelimiter(const QString &Text, TyTrailingDelimiter Mode);
QString ApplyURLDelimiter(const QString &Text, TyTrailingDelimiter Mode);

// The program folder followed by SubFolder, mode applied.
QString AppPath(const QString &SubFolder, TyTrailingDelimiter Mode);
// The per-user folder followed by SubFolder, created when missing, mode
// applied. Raises QuintleException "Cannot create the folder "%s"." with the
// system's reason when it cannot be created.
QString UserPath(const QString &SubFolder, TyTrailingDelimiter Mode);
// The same path, neither made nor checked: for a reader that only looks
// whether something is there (an idle pass asks at every turn).
QString UserPathAsIs(const QString &SubFolder, TyTrailingDelimiter Mode);
// The name every per-user folder of this version bears: "<name> <version>",
// e.g. "Tarnwick 22".
QString ProductFolderName();
// $XDG_RUNTIME_DIR as it stands when it names an existing folder by an
// absolute path; else empty.
QString UserRuntimeFolder();

// Program folders. The home is the folder of the data folders: the program
// file's own folder in the build tree, ../share/tarnwick from it installed.
QString AppPathHome(TyTrailingDelimiter Mode);
// The program file: the one named "tarnwick" in the running program's folder.
QString AppPathProgramFile();
QString AppURLHome(TyTrailingDelimiter Mode);
QString AppPathFrameworks(TyTrailingDelimiter Mode);
QString AppURLFrameworks(TyTrailingDelimiter Mode);
QString AppPathHelp();
QString AppURLHelp();
QString AppPathJavaLib();
QString AppURLJavaLib();
QString AppPathLanguages(TyTrailingDelimiter Mode);
QString AppURLLanguages(TyTrailingDelimiter Mode);
QString AppPathLanguagesDoNotLocalize(TyTrailingDelimiter Mode);
QString AppPathPreview(TyTrailingDelimiter Mode);
QString AppURLPreview(TyTrailingDelimiter Mode);
QString AppPathSettings(TyTrailingDelimiter Mode);
QString AppURLSettings(TyTrailingDelimiter Mode);
QString AppPathSettingsThemes(TyTrailingDelimiter Mode);
QString AppURLSettingsThemes(TyTrailingDelimiter Mode);
QString AppPathFiletypes();
QString AppPathTemplates(TyTrailingDelimiter Mode);
QString AppPathSyntax();
QString AppURLSyntax();

// Per-user folders.
QString UserPathHome(TyTrailingDelimiter Mode);
QString UserURLHome(TyTrailingDelimiter Mode);
QString UserPathLocalization(TyTrailingDelimiter Mode);
QString UserURLLocalization(TyTrailingDelimiter Mode);
QString UserPathProject(TyTrailingDelimiter Mode);
QString UserURLProject(TyTrailingDelimiter Mode);
QString UserPathProjects(TyTrailingDelimiter Mode);
QString UserURLProjects(TyTrailingDelimiter Mode);
QString UserPathSettings(TyTrailingDelimiter Mode);
QString UserURLSettings(TyTrailingDelimiter Mode);
QString UserPathSyntax();
QString UserURLSyntax();
QString UserPathTemplates(TyTrailingDelimiter Mode);
QString UserPathTemporary(TyTrailingDelimiter Mode);
QString UserPathMSXMLCache(TyTrailingDelimiter Mode);
QString UserURLMSXMLCache(TyTrailingDelimiter Mode);
QString UserPathTrang(TyTrailingDelimiter Mode);
QString UserURLTrang(TyTrailingDelimiter Mode);
QString UserPathXMLCatalog(TyTrailingDelimiter Mode);
QString UserURLXMLCatalog(TyTrailingDelimiter Mode);

// Folders of the desktop.
QString DesktopPath(TyTrailingDelimiter Mode);
QString DesktopURL(TyTrailingDelimiter Mode);
// As the desktop names it: no delimiter added or removed.
QString DocumentsPath();
QString DocumentsURL();
// "~/.ssh/"; empty when the home folder is unknown.
QString SSHPath();
QString SSHURL();
QString TempPath(TyTrailingDelimiter Mode);
QString TempURL(TyTrailingDelimiter Mode);
