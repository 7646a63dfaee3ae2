/*
 * Sorts a text into path or URL by asking the path rules first and the URL rules second, and
 * converts between the two forms. The rules themselves live in CyPathSyntax, CyURLSyntax and
 * CyURL; nothing is kept between calls.
 */
#include "IO/PathOrURL_y.h"

#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"

bool IsValidPathOrURL(const QString &Text) { return CyPathSyntax::IsValidPath(Text) || CyURLSyntax::IsValidURL(Text); }

bool IsValidFilePathOrFileURL(const QString &Text) {
    return CyPathSyntax::IsValidFilePath(Text) || CyURLSyntax::IsValidFileURL(Text);
}

bool IsValidFilePathOrFileURLOrEmpty(const QString &Text) {
    return IsValidFilePathOrFileURL(Text) || yString::IsWhitespace(Text);
}

QString PathOrURLToURL(const QString &Text) {
    QString url;
    if (CyPathSyntax::TryToURLSyntax(Text, url) && CyURLSyntax::IsValidURL(url))
        return url;
    if (CyURLSyntax::IsValidURL(Text))
        return Text;
    return QString();
}

Ref<IyURL> PathOrURLToIyURL(const QString &Text) {
    // A path's URL text is checked once, by the URL value that takes it.
    QString url;
    if (CyPathSyntax::TryToURLSyntax(Text, url))
        if (Ref<IyURL> value = CyURL::TryNew(url))
            return value;
    // A path whose URL text was refused ends here with no value; only a text that is no path gets
    // a second try as a URL.
    return CyPathSyntax::IsPath(Text) ? nullptr : CyURL::TryNew(Text);
}

QString URLToPathOrURL(const QString &Text) {
    try {
        // Tested before the general check, since a valid local URL would pass that too and come
        // back unconverted.
        if (CyURLSyntax::IsLocalURL(Text) || CyURLSyntax::IsShellURL(Text))
            return CyURLSyntax::ToPathSyntax(Text);
        if (CyURLSyntax::IsValidURL(Text))
            return Text;
    } catch (const std::exception &) {
        // Neither form can be made: the answer is empty, as documented.
    }
    return QString();
}

QString IyURLToPathOrURL(const Ref<IyURL> &URL) { return URLToPathOrURL(URL->getToStr()); }
