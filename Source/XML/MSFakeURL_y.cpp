#include "XML/MSFakeURL_y.h"

#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"
#include "XML/MSWeirdURL_y.h"

#include <QStringList>

namespace {
const QString cThree = QStringLiteral("internalprotocolthreeslashes://");
const QString cTwo = QStringLiteral("internalprotocoltwoslashes://");
const QString cFile3 = QStringLiteral("file:///");
const QString cFile2 = QStringLiteral("file://");
} // namespace

QString URLToInternalProtocolURL(const QString &URL) {
    QString r = URL;
    // Three slashes first, so a local URL never takes the network form.
    r.replace(cFile3, cThree);
    r.replace(cFile2, cTwo);
    return r;
}

QString InternalProtocolURLToURL(const QString &URL) {
    QString r = URL;
    r.replace(cThree, cFile3);
    r.replace(cTwo, cFile2);
    return r;
}

QString MSFakeURLToURL(const QString &URL) {
    // Linux paths are POSIX paths: the text after "file://" (with the root
    // slash) is the path. Network shares have no Linux form; a "file://" URL
    // with a host passes as it is.
    if (URL.startsWith(cFile3))
        return CyPathSyntax::ToURLSyntax(URL.mid(cFile3.size() - 1));
    if (URL.startsWith(cFile2))
        return URL;
    return InternalProtocolURLToURL(URL);
}

QString MSFileURLToURL(const QString &URL) {
    TyURLSplitParts p = CyURLSyntax::Split(URL);
    QStringList folders = p.Folders.split(u'/');
    for (QString &folder : folders)
        folder = MSReescapeURLPart(folder);
    p.Folders = folders.join(u'/');
    p.FileName = MSReescapeURLPart(p.FileName);
    p.FileExt = MSReescapeURLPart(p.FileExt);
    return CyURLSyntax::Build(p);
}

QString MSProtocolURLToURL(const QString &URL) {
    // Drive and network paths written after the prefix have no Linux form.
    if (URL.startsWith(cFile2))
        return MSFileURLToURL(URL);
    if (URL.startsWith(QLatin1String("http://")) || URL.startsWith(QLatin1String("https://")))
        return CyMSWeirdURL::MSWeirdURLToURL(URL);
    return URL;
}
