/*
 * Splits a URL, brings its folder names, file name and extension to one escaping, and builds it
 * again.
 */
#include "XML/MSWeirdURL_y.h"

#include "IO/RFC2396_y.h"
#include "IO/URLSyntax_y.h"

#include <QStringList>

QString MSReescapeURLPart(const QString &Part) {
    // Unescaping first keeps an escaped "%20" from turning into "%2520".
    return QString::fromUtf8(CyRFC2396::Escape(CyRFC2396::Unescape(Part.toUtf8())));
}

QString CyMSWeirdURL::MSWeirdURLToURL(const QString &URL) {
    TyURLSplitParts p = CyURLSyntax::Split(URL);
    QStringList folders = p.Folders.split(u'/');
    for (QString &folder : folders)
        folder = MSReescapeURLPart(folder);
    p.Folders = folders.join(u'/');
    p.FileName = MSReescapeURLPart(p.FileName);
    p.FileExt = MSReescapeURLPart(p.FileExt);
    return CyURLSyntax::Build(p);
}
