/*
 * Takes path texts apart, puts them together again and turns them into URLs. The prefix decides
 * the form: "/" is local, "::" is shell, and other text is split like a local path but has no URL.
 * The work rests on two routines: SplitWith for the four parts and TryToURLSyntax for the URL, on
 * which the validity checks and the comparison are built. No call leaves state behind; only Exists
 * and IsReadOnly look at the file system.
 */
#include "IO/PathSyntax_y.h"

#include "IO/PlainLocalURL_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFUnknown_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void RaisePathInvalid(const QString &Path) {
    throw QuintleException(RESOURCE_STRING("PathSyntax_y", "The path is invalid: \"%s\"."), {TyVarRec(Path)});
}

// Splits with the given separator; with HasDrive the drive is the text up to
// and including the first ":" (shell form), else there is none (POSIX form).
CyPathSyntax::TyParts SplitWith(const QString &Path, QChar Separator, bool HasDrive) {
    CyPathSyntax::TyParts p;
    if (HasDrive && Path.contains(u'/'))
        RaisePathInvalid(Path);
    if (Path.isEmpty())
        return p;
    // These two would otherwise fall to the dot rule below, ".." as name "." and extension "."; as
    // folder text they stay whole.
    if (Path == u"." || Path == u"..") {
        p.Folders = Path;
        return p;
    }
    QString rest = Path;
    if (HasDrive) {
        if (const qsizetype c = Path.indexOf(u':'); c >= 0) {
            p.Drive = Path.left(c + 1);
            rest = Path.mid(c + 1);
        }
    }
    // The last separator stays with the folders and the last dot with the extension:
    // "/home/a/b.tar.gz" gives "/home/a/", "b.tar" and ".gz". A name whose only dot comes first,
    // such as ".profile", is all extension with an empty file name.
    const qsizetype sep = rest.lastIndexOf(Separator);
    p.Folders = rest.left(sep + 1);
    const QString file = rest.mid(sep + 1);
    if (const qsizetype dot = file.lastIndexOf(u'.'); dot >= 0) {
        p.FileName = file.left(dot);
        p.FileExt = file.mid(dot);
    } else {
        p.FileName = file;
    }
    yAssert(p.Drive + p.Folders + p.FileName + p.FileExt == Path, "PathSyntax_y", __LINE__);
    return p;
}

// Folders split at Separator, each escaped into the URL encoding, joined with "/".
QString FoldersToURL(const QString &Folders, QChar Separator, TyUTFEncoding Encoding) {
    const TyArrayOfUTFUnknown plain = CyUTFUnknown::SplitFolders(Folders, TyUTFEncoding::enUTF16LEEncoding,
                                                                 QString(Separator));
    const TyUTFEncoding enc = Encoding;
    return CyUTFUnknown::BuildFolders(
        CyUTFUnknown::ChangeEncodingAndScaping__FOLDERS_ONLY__(
            enc, TyUTFScaping::utfEscaped, plain, TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped),
        enc, QStringLiteral("/"));
}

QString PartToURL(const QString &Part, TyUTFEncoding Encoding) {
    return CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
        Encoding, TyUTFScaping::utfEscaped, Part, TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped);
}

QString ReplaceAll(QString S, const char *Old, const char *New) {
    return S.replace(QLatin1String(Old), QLatin1String(New), Qt::CaseSensitive);
}

} // namespace

QChar CyPathSyntax::SeparatorOf(const QString &Path) { return IsShellPath(Path) ? u'\\' : u'/'; }

bool CyPathSyntax::IsLocalPath(const QString &Path) { return Path.startsWith(u'/'); }
bool CyPathSyntax::IsShellPath(const QString &Path) { return Path.startsWith(u"::"); }
bool CyPathSyntax::IsPath(const QString &Path) { return IsLocalPath(Path) || IsShellPath(Path); }

QString CyPathSyntax::Build(const QString &Drive, const QString &Folders, const QString &FileName,
                            const QString &FileExt) {
    return Drive + Folders + FileName + FileExt;
}

CyPathSyntax::TyParts CyPathSyntax::Split(const QString &Path) {
    // A ":" in a local path is an ordinary character: "/a/x:y.txt" has an empty drive and the file
    // name "x:y".
    return IsShellPath(Path) ? SplitWith(Path, u'\\', true) : SplitWith(Path, u'/', false);
}

void CyPathSyntax::Split(const QString &Path, QString &Drive, QString &Folders, QString &FileName, QString &FileExt) {
    // The parts are complete before the first output is written, so Path may be the same variable
    // as one of the outputs, and a raise leaves them untouched.
    TyParts p = Split(Path);
    Drive = p.Drive;
    Folders = p.Folders;
    FileName = p.FileName;
    FileExt = p.FileExt;
}

// Path1's own file name and Path2's drive are dropped: "/a/b.xml" with "c/d.txt" gives
// "/a/c/d.txt".
QString CyPathSyntax::Combine(const QString &Path1, const QString &Path2) {
    const TyParts p1 = Split(Path1);
    const TyParts p2 = Split(Path2);
    return Build(p1.Drive, p1.Folders + p2.Folders, p2.FileName, p2.FileExt);
}

QString CyPathSyntax::Simplify(const QString &Path) {
    if (IsShellPath(Path))
        return Path;
    try {
        TyParts p = Split(Path);
        const TyArrayOfString elements = yString::Split(p.Folders, QStringLiteral("/"));
        TyArrayOfString list{QString()}; // the root
        for (size_t i = 1; i < elements.size(); ++i) {
            const QString &e = elements[i];
            if (e.isEmpty() || e == u".")
                continue;
            if (e == u"..") {
                // Entry 0 is the root and is never popped, so ".." at the top stays at the top:
                // "/../a/" keeps just the folder "a".
                if (list.size() > 1)
                    list.pop_back();
                continue;
            }
            list.push_back(e);
        }
        return Build(p.Drive, yString::Combine(list, QStringLiteral("/")), p.FileName, p.FileExt);
    } catch (const std::exception &) {
        return QString();
    }
}

// Positive true keeps the named parts, false keeps the others: with file name and extension named,
// "/a/b.xml" gives "b.xml" or "/a/". The order in the result is fixed, whatever the set.
QString CyPathSyntax::GetParts(TNeededPathSyntaxParts NeededPathSyntaxParts, const QString &Path, bool Positive) {
    using enum TNeededPathSyntaxPart;
    if (Path.isEmpty())
        return QString();
    const TyParts p = Split(Path);
    QString r;
    if (NeededPathSyntaxParts.contains(NeedPathSyntaxDrive) == Positive)
        r += p.Drive;
    if (NeededPathSyntaxParts.contains(NeedPathSyntaxFolders) == Positive)
        r += p.Folders;
    if (NeededPathSyntaxParts.contains(NeedPathSyntaxFileName) == Positive)
        r += p.FileName;
    if (NeededPathSyntaxParts.contains(NeedPathSyntaxFileExt) == Positive)
        r += p.FileExt;
    return r;
}

// The separator goes with the first piece: "/home/a" gives "/", and with Negative "home/a".
// Without a separator the whole text is the first piece and the rest is empty.
QString CyPathSyntax::GetFirstDirectory(const QString &Path, bool Negative) {
    const qsizetype i = Path.indexOf(SeparatorOf(Path));
    if (i < 0)
        return Negative ? QString() : Path;
    return Negative ? Path.mid(i + 1) : Path.left(i + 1);
}

QString CyPathSyntax::GetLongPath(const QString &ShortPath) { return ShortPath; }

bool CyPathSyntax::TryToURLSyntax(const QString &Path, QString &URL) {
    QString url;
    // Most paths on disk are plain: their URL is the path behind "file://",
    // as the full conversion below would build it.
    if (IsLocalPath(Path) && IsPlainLocalFileURL(QStringLiteral("file://") + Path)) {
        URL = QStringLiteral("file://") + Path;
        return true;
    }
    try {
        // Text that is neither local nor shell passes both branches, leaves url empty and so
        // answers false.
        if (IsLocalPath(Path)) {
            const TyParts p = SplitWith(Path, u'/', false);
            const TyUTFEncoding enc = CyURLSyntax::PROTOCOL_FILE_ENCODING();
            url = CyURLSyntax::Build(CyURLSyntax::PROTOCOL_FILE(), QString(), QString(), QString(), QString(),
                                     FoldersToURL(p.Folders, u'/', enc), PartToURL(p.FileName, enc),
                                     PartToURL(p.FileExt, enc), QString(), QString());
        } else if (IsShellPath(Path)) {
            // "pc:" stands as the drive of the shell namespace.
            const TyParts p = SplitWith(QStringLiteral("pc:\\") + Path, u'\\', true);
            // For "::A\b.c" the split has given the drive "pc:", the folders "\::A\", the name "b"
            // and the extension ".c". A "/" anywhere in the path makes SplitWith raise, which ends
            // below as "no URL".
            const TyUTFEncoding enc = CyURLSyntax::PROTOCOL_SHELL_ENCODING();
            url = CyURLSyntax::Build(CyURLSyntax::PROTOCOL_SHELL(), QString(), QString(), p.Drive, QString(),
                                     FoldersToURL(p.Folders, u'\\', enc), PartToURL(p.FileName, enc),
                                     PartToURL(p.FileExt, enc), QString(), QString());
        }
    } catch (const std::exception &) {
        // A part the URL encoding cannot take: the answer is "no URL".
        url.clear();
    }
    // Written after the last use of Path, so Path and URL may be the same variable, and a failed
    // call clears what URL held before.
    URL = url;
    return !url.isEmpty();
}

QString CyPathSyntax::ToURLSyntax(const QString &Path) {
    QString url;
    if (!TryToURLSyntax(Path, url))
        RaisePathInvalid(Path);
    return url;
}

TyArrayOfString CyPathSyntax::ToURLSyntax(const TyArrayOfString &Paths) {
    TyArrayOfString r;
    r.reserve(Paths.size());
    for (const QString &p : Paths)
        r.push_back(ToURLSyntax(p));
    return r;
}

QString CyPathSyntax::ToURLSyntaxEncoding(const QString &Path, bool RespectMarkers) {
    // "%" must go first: done later, it would escape the "%" of the sequences just written,
    // turning "%20" into "%2520". For "a b%.x" the result is "a%20b%25.x" with RespectMarkers and
    // "a%20b%25%2ex" without.
    QString s = ReplaceAll(Path, "%", "%25");
    if (!RespectMarkers) {
        static const char *const markers[][2] = {{"&", "%26"}, {"+", "%2b"}, {".", "%2e"}, {">", "%3e"}, {"?", "%3f"},
                                                 {"[", "%5b"}, {"]", "%5d"}, {"{", "%7b"}, {"}", "%7d"}};
        for (const auto &m : markers)
            s = ReplaceAll(s, m[0], m[1]);
    }
    s = ReplaceAll(s, " ", "%20");
    s = ReplaceAll(s, "\"", "%22");
    s = ReplaceAll(s, "#", "%23");
    s = ReplaceAll(s, "'", "%27");
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        // The upper half of Latin-1 is written as one byte, code 233 as "%E9"; in this range the
        // hex number always has two digits. Code units above 255 pass unchanged.
        if (c.unicode() >= 128 && c.unicode() <= 255)
            r += u'%' + QString::number(c.unicode(), 16).toUpper();
        else
            r += c;
    }
    return r;
}

bool CyPathSyntax::Exists(const QString &Path) {
    // Through the file-name door, so a name that is not UTF-8 is found; any
    // failure (no such item, no access) answers false, as the check promises.
    struct stat st;
    return !Path.isEmpty() && ::stat(LocalFileName(Path).constData(), &st) == 0;
}

bool CyPathSyntax::IsReadOnly(const QString &Path) {
    // The file attributes' rule: no write bit at all. Whether this process
    // could write anyway (root) is not what read-only means.
    struct stat st;
    // An item that is missing or cannot be examined is not reported as read-only, so false does
    // not prove that it can be written.
    return !Path.isEmpty() && ::stat(LocalFileName(Path).constData(), &st) == 0 && LocalModeIsReadOnly(st.st_mode);
}

bool CyPathSyntax::IsValidPath(const QString &Path) {
    QString url;
    return TryToURLSyntax(Path, url) && (IsPlainLocalFileURL(url) || CyURLSyntax::IsValidURL(url));
}

bool CyPathSyntax::IsValidFilePath(const QString &Path) {
    QString url;
    return TryToURLSyntax(Path, url) && CyURLSyntax::IsValidFileURL(url);
}

bool CyPathSyntax::IsValidFolderPath(const QString &Path) {
    QString url;
    return TryToURLSyntax(Path, url) && CyURLSyntax::IsValidFolderURL(url);
}

bool CyPathSyntax::AreEqual(const QString &Path1, const QString &Path2) {
    try {
        // Comparison is done on the URL forms. A text without a URL raises here and equals
        // nothing, not even itself.
        return CyURLSyntax::AreEqual(ToURLSyntax(Path1), ToURLSyntax(Path2));
    } catch (const std::exception &) {
        return false;
    }
}
