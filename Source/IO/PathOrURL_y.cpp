#include "IO/PathOrURL_y.h"

#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"

bool IsValidPathOrURL(const QString &Text) {
    return CyPathSyntax::IsValidPath(Text) || CyURLSyntax::IsValidURL(Text);
}

bool IsValidFilePathOrFileURL(const QString &Text) {
    return CyPathSyntax::IsValidFilePath(Text) || CyURLSyntax::IsValidFileURL(Text);
}

bool IsValidFilePathOrFileURLOrEmpty(const QString &Text) {
    return IsValidFilePathOrFileURL(Text) || yString::IsWhitespace(Text);
}

QString PathOrURLToURL(const QString &Text) {
    try {
        if (CyPathSyntax::IsValidPath(Text))
            return CyPathSyntax::ToURLSyntax(Text);
        if (CyURLSyntax::IsValidURL(Text))
            return Text;
    } catch (const std::exception &) {
    }
    return QString();
}

QString URLToPathOrURL(const QString &Text) {
    try {
        if (CyURLSyntax::IsLocalURL(Text) || CyURLSyntax::IsShellURL(Text))
            return CyURLSyntax::ToPathSyntax(Text);
        if (CyURLSyntax::IsValidURL(Text))
            return Text;
    } catch (const std::exception &) {
    }
    return QString();
}

QString IyURLToPathOrURL(const Ref<IyURL> &URL) { return URLToPathOrURL(URL->getToStr()); }
