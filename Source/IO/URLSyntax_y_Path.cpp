// Conversions of URLs to paths: local URLs become absolute POSIX paths,
// shell URLs shell parsing names.
#include "Collections/ResourceStrings_y.h"
#include "IO/URLSyntax_y.h"

#include "Collections/Exception_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/RFC2396_y.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUnknown_y.h"

namespace {

[[noreturn]] void RaiseCannotConvert(const QString &URL) {
    throw QuintleException(RESOURCE_STRING("URLSyntax_y", "Cannot convert the URL to a path: \"%s\"."),
                           {TyVarRec(CyURLSyntax::StripPassword(URL))});
}

// A name whose escapes stand for a "/" or a NUL byte is no POSIX file name:
// converting it would step into other folders (".." hidden as "%2F..%2F") or
// cut the name short. Both bytes stand only for themselves in UTF-8.
void CheckLocalName(const QString &EscapedName, const QString &URL) {
    // The check reads the unescaped bytes, since in the escaped text "%2F" and "%00" are ordinary
    // characters.
    const QString bytes = CyRFC2396::Unescape(EscapedName);
    if (bytes.contains(u'/') || bytes.contains(QChar(u'\0')))
        RaiseCannotConvert(URL);
}

} // namespace

QString CyURLSyntax::ToPathSyntax(const QString &URL) {
    // Only local and shell URLs have a path form; for other protocols this throws before the URL
    // is split.
    if (!IsLocalURL(URL) && !IsShellURL(URL))
        RaiseCannotConvert(URL);
    return ToPathSyntax(URL, Split(URL));
}

QString CyURLSyntax::ToPathSyntax(const Ref<IyURL> &URL) {
    const QString text = URL->getToStr();
    if (!IsLocalURL(text) && !IsShellURL(text))
        RaiseCannotConvert(text);
    return ToPathSyntax(text, URL->getSplitParts());
}

QString CyURLSyntax::ToPathSyntax(const QString &URL, const TyParts &p) {
    const bool local = IsLocalURL(URL);
    const TyUTFEncoding enc = GetURLEncoding(URL);
    // The folders are split while still escaped: only real separators count, and an escaped "/"
    // inside a name reaches the check below instead of becoming a folder boundary.
    const TyArrayOfUTFUnknown escapedFolders = CyUTFUnknown::SplitFolders(p.Folders, enc, QStringLiteral("/"));
    if (local) {
        for (const QString &f : escapedFolders)
            CheckLocalName(f, URL);
        CheckLocalName(p.FileName + p.FileExt, URL);
    }
    const TyArrayOfUTFUnknown folders = CyUTFUnknown::ChangeEncodingAndScaping__FOLDERS_ONLY__(
        TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped, escapedFolders, enc, TyUTFScaping::utfEscaped);
    auto plain = [&](const QString &Part) {
        return CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
            TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped, Part, enc, TyUTFScaping::utfEscaped);
    };
    const QString name = plain(p.FileName);
    const QString ext = plain(p.FileExt);
    if (local)
        return CyPathSyntax::Build(
            QString(), CyUTFUnknown::BuildFolders(folders, TyUTFEncoding::enUTF16LEEncoding, QStringLiteral("/")), name,
            ext);
    // A shell parsing name is joined with backslashes and has no leading one: folders "/a/b/"
    // become "\a\b\", and mid(1) leaves "a\b\".
    const QString shellFolders =
        CyUTFUnknown::BuildFolders(folders, TyUTFEncoding::enUTF16LEEncoding, QStringLiteral("\\")).mid(1);
    return CyPathSyntax::Build(QString(), shellFolders, name, ext);
}

TyArrayOfString CyURLSyntax::ToPathSyntax(const TyArrayOfString &URLs) {
    TyArrayOfString r;
    // URLs that are not local, shell URLs among them, are left out, so positions in the result
    // need not match the input. A local URL that cannot be converted still throws and ends the
    // whole call.
    for (const QString &u : URLs)
        if (IsLocalURL(u))
            r.push_back(ToPathSyntax(u));
    return r;
}

QString CyURLSyntax::ToPathSyntaxEncoding(const QString &URL, bool RespectMarkers) {
    QString s = URL;
    auto rep = [&s](const char *Old, const char *New) {
        s.replace(QLatin1String(Old), QLatin1String(New), Qt::CaseSensitive);
    };
    // With RespectMarkers these characters stay escaped: "a%26b%20c" gives "a%26b c", without it
    // "a&b c".
    if (!RespectMarkers) {
        rep("%26", "&");
        rep("%2b", "+");
        rep("%2B", "+");
        rep("%2e", ".");
        rep("%2E", ".");
        rep("%3e", ">");
        rep("%3E", ">");
        rep("%3f", "?");
        rep("%3F", "?");
        rep("%40", "@");
        rep("%5b", "[");
        rep("%5B", "[");
        rep("%5d", "]");
        rep("%5D", "]");
        rep("%7b", "{");
        rep("%7B", "{");
        rep("%7d", "}");
        rep("%7D", "}");
    }
    rep("%20", " ");
    rep("%22", "\"");
    rep("%23", "#");
    rep("%27", "'");
    // Each escape from %80 to %ff becomes the single character with that code, so "%e9" gives
    // U+00E9. Two hex letters must have the same case to match.
    for (int code = 128; code <= 255; ++code) {
        const QString hex = QString::number(code, 16);
        s.replace(u'%' + hex, QString(QChar(char16_t(code))), Qt::CaseSensitive);
        s.replace(u'%' + hex.toUpper(), QString(QChar(char16_t(code))), Qt::CaseSensitive);
    }
    // This comes last so that a "%" it yields cannot begin another escape: "%2520" ends as "%20",
    // not as a space.
    rep("%25", "%");
    return s;
}

bool CyURLSyntax::IsReadOnly(const QString &URL) {
    if (!IsLocalURL(URL))
        return false;
    // The conversion throws for a name holding an escaped "/" or NUL; the answer is then false,
    // and the caller sees no exception.
    try {
        return CyPathSyntax::IsReadOnly(ToPathSyntax(URL));
    } catch (const std::exception &) {
        return false;
    }
}

bool CyURLSyntax::IsReadOnly(const Ref<IyURL> &URL) {
    if (!URL->getIsLocal())
        return false;
    try {
        return CyPathSyntax::IsReadOnly(ToPathSyntax(URL));
    } catch (const std::exception &) {
        return false;
    }
}

QString CyURLSyntax::GetLongURL(const QString &ShortURL) {
    // Anything but a valid local URL comes back unchanged.
    if (!IsLocalURL(ShortURL) || !IsValidURL(ShortURL))
        return ShortURL;
    return CyPathSyntax::ToURLSyntax(CyPathSyntax::GetLongPath(ToPathSyntax(ShortURL)));
}
