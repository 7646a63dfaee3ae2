/*
 * Turns a MIME type into the ID of an installed application, and an application's entry into the
 * argument vector that starts it. One small key-file reader serves the association lists, the
 * cache and the desktop entries alike. DefaultApplicationID accepts an ID only once
 * FindDesktopEntry has read a usable entry for it, and the entry FindDesktopEntry fills is what
 * DesktopEntryArguments takes. The environment and the files are read anew on each call; no state
 * is kept between calls.
 */
#include "Platform/Shell/DesktopEntries.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QUrl>

#include <utility>

namespace {

// Lists the home folder first and then the others, each once at its first place. Paths are
// compared after cleaning, so "/usr/share/:data:/usr/share" in the variable gives "/usr/share"
// once and drops "data".
QStringList XDGFolders(const char *HomeVariable, const char *HomeDefault, const char *DirsVariable,
                       const char *DirsDefault) {
    QStringList folders;
    const auto add = [&folders](const QString &Folder) {
        // Only absolute names count; a relative one would depend on where
        // the program was started.
        if (QDir::isAbsolutePath(Folder) && !folders.contains(QDir::cleanPath(Folder)))
            folders.append(QDir::cleanPath(Folder));
    };
    const QString home = qEnvironmentVariable(HomeVariable);
    // An unset and an empty variable both take the default. A relative value does not: add skips
    // it and the list starts with the folders of DirsVariable.
    add(home.isEmpty() ? QDir::homePath() + QLatin1Char('/') + QLatin1String(HomeDefault) : home);
    QString dirs = qEnvironmentVariable(DirsVariable);
    if (dirs.isEmpty())
        dirs = QLatin1String(DirsDefault);
    for (const QString &folder : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        add(folder);
    return folders;
}

// One group of a key file: its keys in the order written, localized keys
// ("Name[de]") left out.
using TyKeyGroup = QList<std::pair<QString, QString>>;

// A file that is missing or cannot be opened gives no groups, so callers may pass paths without
// testing them first.
QHash<QString, TyKeyGroup> ReadKeyFile(const QString &Path) {
    QHash<QString, TyKeyGroup> groups;
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        return groups;
    TyKeyGroup *group = nullptr;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Inserting into the hash can move its values, which would leave an older pointer
            // dangling. That is harmless only because group is set again at each insertion. A
            // group name that comes twice goes on filling the same list.
            group = &groups[line.mid(1, line.size() - 2)];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines before the first group header, lines without "=" and lines with nothing
        // before it.
        if (!group || equals <= 0)
            continue;
        // The first "=" splits the line, so "Exec=env A=1 app" gives the value "env A=1 app".
        const QString key = line.left(equals).trimmed();
        if (!key.contains(QLatin1Char('[')))
            group->append({key, line.mid(equals + 1).trimmed()});
    }
    return groups;
}

// The first of several equal keys wins. A missing key and an empty value look the same to the
// caller.
QString KeyValue(const TyKeyGroup &Group, const QString &Key) {
    for (const auto &[key, value] : Group)
        if (key == Key)
            return value;
    return QString();
}

// The escapes of a string value: \s \n \t \r \\.
QString UnescapedValue(const QString &Value) {
    QString r;
    r.reserve(Value.size());
    for (qsizetype i = 0; i < Value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (Value[i] != QLatin1Char('\\') || i + 1 == Value.size()) {
            r += Value[i];
            continue;
        }
        switch (Value[++i].unicode()) {
        case 's':
            r += QLatin1Char(' ');
            break;
        case 'n':
            r += QLatin1Char('\n');
            break;
        case 't':
            r += QLatin1Char('\t');
            break;
        case 'r':
            r += QLatin1Char('\r');
            break;
        case '\\':
            r += QLatin1Char('\\');
            break;
        default:
            // An unknown escape keeps its backslash, so that "\$" in an Exec value is still there
            // for SplitExec to interpret.
            r += QLatin1Char('\\');
            r += Value[i];
        }
    }
    return r;
}

// "a-b-c.desktop" may lie in applications/ as itself, as a/b-c.desktop,
// a-b/c.desktop, a/b/c.desktop.
void DesktopEntryCandidates(const QString &Folder, const QString &Rest, QStringList &Candidates) {
    // The undivided name goes in first, and FindDesktopEntry takes the first candidate that is a
    // file. For "a-b-c.desktop" with both folders present the order is itself, a/b-c.desktop,
    // a/b/c.desktop, a-b/c.desktop.
    Candidates.append(Folder + Rest);
    for (qsizetype dash = Rest.indexOf(QLatin1Char('-')); dash > 0; dash = Rest.indexOf(QLatin1Char('-'), dash + 1))
        if (QFileInfo(Folder + Rest.left(dash)).isDir())
            DesktopEntryCandidates(Folder + Rest.left(dash) + QLatin1Char('/'), Rest.mid(dash + 1), Candidates);
}

bool ReadDesktopEntry(const QString &ID, const QString &Path, TyDesktopEntry &Entry) {
    const QHash<QString, TyKeyGroup> groups = ReadKeyFile(Path);
    const auto group = groups.constFind(QStringLiteral("Desktop Entry"));
    if (group == groups.cend())
        return false;
    if (KeyValue(*group, QStringLiteral("Type")) != QLatin1String("Application") ||
        KeyValue(*group, QStringLiteral("Hidden")) == QLatin1String("true"))
        return false;
    Entry.ID = ID;
    Entry.Path = Path;
    Entry.Name = UnescapedValue(KeyValue(*group, QStringLiteral("Name")));
    Entry.Icon = UnescapedValue(KeyValue(*group, QStringLiteral("Icon")));
    Entry.Exec = UnescapedValue(KeyValue(*group, QStringLiteral("Exec")));
    // An entry without a command returns false with its fields already filled, so Entry counts
    // only when the result is true.
    return !Entry.Exec.trimmed().isEmpty();
}

bool IsSafeDesktopID(const QString &ID) {
    return ID.endsWith(QLatin1String(".desktop")) && ID.size() > 8 && !ID.contains(QLatin1Char('/')) &&
           !ID.startsWith(QLatin1Char('.'));
}

QStringList ListValue(const QString &Value) { return Value.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// The mimeapps.list files in the order of the rules: per desktop first
// ("xfce-mimeapps.list"), in the configuration folders, then in the data
// folders' "applications/".
QStringList MimeAppsLists() {
    QStringList desktops;
    for (const QString &desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops.append(desktop.toLower() + QLatin1String("-mimeapps.list"));
    desktops.append(QStringLiteral("mimeapps.list"));
    QStringList lists;
    // Folders form the outer loop: the plain mimeapps.list of a more important folder comes before
    // the per-desktop file of a less important one.
    for (const QString &folder : XDGConfigFolders())
        for (const QString &name : desktops)
            lists.append(folder + QLatin1Char('/') + name);
    for (const QString &folder : XDGDataFolders())
        for (const QString &name : desktops)
            lists.append(folder + QLatin1String("/applications/") + name);
    return lists;
}

// One piece of an Exec argument, and whether it stood in quotes.
struct TyExecPiece {
    QString Text;
    bool Quoted;
};
using TyExecArgument = QList<TyExecPiece>;

// The quoting rules of Exec: arguments apart by spaces; within double
// quotes a backslash escapes ", `, $ and \.
bool SplitExec(const QString &Exec, QList<TyExecArgument> &Arguments) {
    TyExecArgument argument;
    bool open = false; // an argument has begun
    for (qsizetype i = 0; i < Exec.size(); ++i) {
        const QChar c = Exec[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (open)
                Arguments.append(argument);
            argument.clear();
            open = false;
            continue;
        }
        // Set for a quote as well, so that "" counts as an argument, though an empty one.
        open = true;
        if (c != QLatin1Char('"')) {
            // Unquoted characters in a row share one piece, which lets a field code such as %u be
            // found whole later on.
            if (argument.isEmpty() || argument.last().Quoted)
                argument.append({QString(), false});
            argument.last().Text += c;
            continue;
        }
        QString quoted;
        // Leaves i on the closing quote; the outer loop then steps past it.
        for (++i;; ++i) {
            if (i == Exec.size())
                return false;
            if (Exec[i] == QLatin1Char('"'))
                break;
            // A backslash before any other character stays in the text.
            if (Exec[i] == QLatin1Char('\\') && i + 1 < Exec.size() && QStringView(u"\"`$\\").contains(Exec[i + 1]))
                ++i;
            quoted += Exec[i];
        }
        argument.append({quoted, true});
    }
    if (open)
        Arguments.append(argument);
    return !Arguments.isEmpty();
}

const ResourceString SBadExec("DesktopEntries", "The application \"%s\" has no command that can be started (%s).");

} // namespace

QStringList XDGConfigFolders() { return XDGFolders("XDG_CONFIG_HOME", ".config", "XDG_CONFIG_DIRS", "/etc/xdg"); }

QStringList XDGDataFolders() {
    return XDGFolders("XDG_DATA_HOME", ".local/share", "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

bool FindDesktopEntry(const QString &ID, TyDesktopEntry &Entry) {
    if (!IsSafeDesktopID(ID))
        return false;
    for (const QString &folder : XDGDataFolders()) {
        QStringList candidates;
        DesktopEntryCandidates(folder + QLatin1String("/applications/"), ID, candidates);
        for (const QString &path : candidates)
            if (QFileInfo(path).isFile())
                // The first folder that has the ID decides, even when its
                // entry is hidden: that is how a user hides a system entry.
                return ReadDesktopEntry(ID, path, Entry);
    }
    return false;
}

QString DefaultApplicationID(const QString &MimeType) {
    const QStringList lists = MimeAppsLists();
    QStringList added;
    QStringList removed;
    // Filled only to test that an ID is usable; its content is not returned.
    TyDesktopEntry entry;
    for (const QString &list : lists) {
        const QHash<QString, TyKeyGroup> groups = ReadKeyFile(list);
        // Returns at once, so a default named in any list, even the last, comes before every added
        // association.
        for (const QString &id : ListValue(KeyValue(groups.value(QStringLiteral("Default Applications")), MimeType)))
            if (FindDesktopEntry(id, entry))
                return id;
        // An association removed by a more important file stays removed.
        for (const QString &id : ListValue(KeyValue(groups.value(QStringLiteral("Added Associations")), MimeType)))
            if (!removed.contains(id) && !added.contains(id))
                added.append(id);
        // Collected after this file's own additions, so a removal holds back less important files
        // and the cache, but not what the same file adds.
        removed += ListValue(KeyValue(groups.value(QStringLiteral("Removed Associations")), MimeType));
    }
    for (const QString &id : std::as_const(added))
        if (FindDesktopEntry(id, entry))
            return id;
    for (const QString &folder : XDGDataFolders()) {
        const QHash<QString, TyKeyGroup> cache = ReadKeyFile(folder + QLatin1String("/applications/mimeinfo.cache"));
        for (const QString &id : ListValue(KeyValue(cache.value(QStringLiteral("MIME Cache")), MimeType)))
            if (!removed.contains(id) && FindDesktopEntry(id, entry))
                return id;
    }
    return QString();
}

QStringList DesktopEntryArguments(const TyDesktopEntry &Entry, const QString &URL, const QStringList &Switches) {
    // The line is split before the URL goes in, so spaces or quotes in the URL cannot make further
    // arguments.
    QList<TyExecArgument> split;
    if (!SplitExec(Entry.Exec, split))
        throw QuintleException(SBadExec.get(), {Entry.Name, Entry.Exec});
    const QUrl url(URL);
    const QString localFile = url.isLocalFile() ? url.toLocalFile() : URL;
    QStringList arguments;
    // Index of the first argument that holds the URL, or -1 while there is none.
    qsizetype urlAt = -1;
    for (const TyExecArgument &argument : std::as_const(split)) {
        QString text;
        bool takesURL = false;
        bool dropped = false; // an argument that was a field code alone and gave nothing
        for (const TyExecPiece &piece : argument) {
            if (piece.Quoted) {
                text += piece.Text;
                continue;
            }
            for (qsizetype i = 0; i < piece.Text.size(); ++i) {
                // A "%" at the end of a piece has no code after it and is copied as text.
                if (piece.Text[i] != QLatin1Char('%') || i + 1 == piece.Text.size()) {
                    text += piece.Text[i];
                    continue;
                }
                const QChar code = piece.Text[++i];
                switch (code.unicode()) {
                case 'u':
                case 'U':
                    text += URL;
                    takesURL = true;
                    break;
                case 'f':
                case 'F':
                    text += localFile;
                    takesURL = true;
                    break;
                case 'c':
                    text += Entry.Name;
                    break;
                case 'k':
                    text += Entry.Path;
                    break;
                case 'i':
                    // Two arguments of their own, only when it stands alone.
                    if (argument.size() == 1 && piece.Text == QLatin1String("%i")) {
                        if (!Entry.Icon.isEmpty())
                            arguments << QStringLiteral("--icon") << Entry.Icon;
                        // Set even without an icon, since the argument itself must vanish rather
                        // than be passed on empty.
                        dropped = true;
                    }
                    break;
                case '%':
                    text += QLatin1Char('%');
                    break;
                default:
                    // The deprecated codes (%d %D %n %N %v %m) and unknown
                    // ones stand for nothing.
                    dropped = argument.size() == 1 && piece.Text.size() == 2;
                    break;
                }
            }
        }
        // Only arguments marked as dropped disappear. A written "" or a %c with an empty name
        // remains as an empty argument and keeps its position.
        if (dropped && text.isEmpty())
            continue;
        if (takesURL && urlAt < 0)
            urlAt = arguments.size();
        arguments.append(text);
    }
    // An index of 0 means the URL would stand where the program's name belongs, so it is refused
    // like an empty command.
    if (arguments.isEmpty() || arguments.first().isEmpty() || urlAt == 0)
        throw QuintleException(SBadExec.get(), {Entry.Name, Entry.Exec});
    // Without a URL code the line "app --new" gets the URL as its third argument, and the switches
    // then go in at index 2.
    if (urlAt < 0) {
        urlAt = arguments.size();
        arguments.append(URL);
    }
    // Flatpak's launcher hands on what stands between "@@u" and "@@" as
    // files: the switches go before that bracket.
    while (urlAt > 1 && (arguments[urlAt - 1] == QLatin1String("@@u") || arguments[urlAt - 1] == QLatin1String("@@")))
        --urlAt;
    // Adding i keeps the switches in their given order. With "flatpak run app @@u %u @@" the URL
    // is at 4 and the step back gives 3, so two switches land at 3 and 4, ahead of "@@u". The step
    // back stops at 1, which keeps the program first.
    for (qsizetype i = 0; i < Switches.size(); ++i)
        arguments.insert(urlAt + i, Switches[i]);
    return arguments;
}
