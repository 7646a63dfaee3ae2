#include "IO/UTFDisplay_y.h"

#include "IO/URLSyntax_y.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUser_y.h"

#include <QUrl>

namespace {

TyPathParts ToPathParts(TyURLParts URLParts) {
    using enum TyURLPart;
    using enum TyPathPart;
    TyPathParts r;
    if (URLParts.contains(urlHostName))
        r += pathDrive;
    if (URLParts.contains(urlFolders))
        r += pathFolders;
    if (URLParts.contains(urlFileName))
        r += pathFileName;
    if (URLParts.contains(urlFileExt))
        r += pathFileExt;
    return r;
}

} // namespace

QString CyUTFDisplay::DisplayPath(const QString &Path, TyURLParts URLParts) {
    try {
        return CyPathSyntax::GetParts(ToNeededPathSyntaxParts(ToPathParts(URLParts)), Path, true);
    } catch (const std::exception &) {
        return QStringLiteral("?1? ") + Path + QStringLiteral(" ?1?");
    }
}

QString CyUTFDisplay::DisplayPath(const Ref<IyPath> &Path, TyURLParts URLParts) {
    return Path ? DisplayPath(Path->getToStr(), URLParts) : QStringLiteral("???");
}

QString CyUTFDisplay::DisplayURL(const QString &URL, TyURLParts URLParts, TyURLParts AltURLParts) {
    using enum TyURLPart;
    QString r;
    if (!CyURLSyntax::IsValidURLAndHierarchical(URL)) {
        // A character a part may hold as written ("&", "=", "+", ...) that
        // our own form escapes still makes a valid URL: it is shown as its
        // escaped form reads.
        QString escaped;
        try {
            // A URN or another valid URL without a hierarchy has no other form.
            if (!CyURLSyntax::IsValidURL(URL))
                escaped = CyURLSyntax::CorrectEncodingAndScaping(URL);
        } catch (const std::exception &) {
            // Not splittable: shown as written below.
        }
        // Only escapes may differ: a URL our form completes ("http://h" to
        // "http://h/") is shown as written.
        const auto plain = [](const QString &Text) { return QUrl::fromPercentEncoding(Text.toUtf8()); };
        if (escaped.isEmpty() || escaped == URL || plain(escaped) != plain(URL) ||
            !CyURLSyntax::IsValidURLAndHierarchical(escaped))
            return CyURLSyntax::StripPassword(URL);
        return DisplayURL(escaped, URLParts, AltURLParts);
    }
    if (CyURLSyntax::IsLocalURL(URL)) {
        try {
            r = DisplayPath(CyURLSyntax::ToPathSyntax(URL), URLParts);
        } catch (const std::exception &) {
            return QStringLiteral("?3? ") + CyURLSyntax::StripPassword(URL) + QStringLiteral(" ?3?");
        }
    } else {
        try {
            r = CyUTFUserURL::__OUTPUT__(URL, GetURLEncoding(URL), URLParts - urlUserName - urlPassword);
        } catch (const std::exception &) {
            return QStringLiteral("?2? ") + CyURLSyntax::StripPassword(URL) + QStringLiteral(" ?2?");
        }
    }
    if (r.isEmpty() && !AltURLParts.isEmpty())
        return DisplayURL(URL, AltURLParts, TyURLParts());
    return r;
}

QString CyUTFDisplay::DisplayURL(const Ref<IyURL> &URL, TyURLParts URLParts, TyURLParts AltURLParts) {
    return URL ? DisplayURL(URL->getToStr(), URLParts, AltURLParts) : QStringLiteral("???");
}
