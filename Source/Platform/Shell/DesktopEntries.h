#pragma once
// The desktop's choice of application for a kind of content, as the XDG
// rules give it: the mimeapps.list files of the configuration and data
// folders, mimeinfo.cache, and the desktop entries (".desktop" files) that
// name each application's command. A command is built as an argument
// vector: a URL handed to it is one argument and never passes through a
// shell.

#include <QString>
#include <QStringList>

// The configuration folders, most important first: $XDG_CONFIG_HOME (or
// ~/.config), then each of $XDG_CONFIG_DIRS (or /etc/xdg). Relative entries
// are ignored, as the rules require.
QStringList XDGConfigFolders();
// The data folders likewise: $XDG_DATA_HOME (or ~/.local/share), then
// $XDG_DATA_DIRS (or /usr/local/share and /usr/share).
QStringList XDGDataFolders();

// One installed application, from the "Desktop Entry" group of its file.
struct TyDesktopEntry {
    QString ID;   // "firefox-esr.desktop"
    QString Path; // the file it was read from
    QString Name;
    QString Icon;
    QString Exec; // as written, string escapes already undone
};

// The entry installed under a desktop ID, from the first data folder that
// has it (in "applications/", a "-" of the ID standing for a subfolder too).
// False when none has it, when it is hidden, is no application or has no
// command; an ID that could reach outside "applications/" is never looked up.
bool FindDesktopEntry(const QString &ID, TyDesktopEntry &Entry);

// The desktop ID of the default application for MimeType
// ("x-scheme-handler/https"): the first installed entry of the "Default
// Applications" groups, else of the "Added Associations" groups, else of the
// mimeinfo.cache files, in the order of the folders, leaving out what a
// "Removed Associations" group removes. Empty when there is none.
QString DefaultApplicationID(const QString &MimeType);

// The argument vector that starts Entry on URL: its Exec line split into
// arguments by its quoting rules, with the field codes replaced (%u %U %f %F
// by URL, a "file:" URL as its path for %f and %F; %i, %c, %k, %%; the
// deprecated codes dropped). A field code inside quotes is left as written,
// so the URL never becomes part of a text that a shell or another program
// would parse again; when the line takes the URL nowhere, it is added at the
// end. Switches go in before the argument that holds the URL. Raises when
// the line cannot be split (an open quote) or names no program.
QStringList DesktopEntryArguments(const TyDesktopEntry &Entry, const QString &URL, const QStringList &Switches = {});
