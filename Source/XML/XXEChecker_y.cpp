#include "XML/XXEChecker_y.h"

#include "IO/URLSyntax_y.h"

namespace {

// Local content: a local or network file, or an archive inside one. An
// empty referrer is the program's own request.
bool IsLocalContent(const QString &URL) {
    return URL.isEmpty() || CyURLSyntax::IsLocalOrNetworkURL(URL) || URL.startsWith(CyURLSyntax::PROTOCOL_ZIP_FILE()) ||
           URL.startsWith(CyURLSyntax::PROTOCOL_ZIP_FILE_NETWORK());
}

QString Origin(const QString &URL) { return CyURLSyntax::GetParts(cNeededURLSyntaxAuthority, URL, true); }

} // namespace

bool CyXXEChecker::IsAllowed(const QString &URL1, const QString &URL2) {
    if (!URL2.isEmpty() && IsLocalContent(URL2))
        return IsLocalContent(URL1);
    return Origin(URL1) == Origin(URL2);
}

void CyXXEChecker::Check(const QString &URL1, const QString &URL2) {
    if (!IsAllowed(URL1, URL2))
        throw QuintleException(QString());
}
