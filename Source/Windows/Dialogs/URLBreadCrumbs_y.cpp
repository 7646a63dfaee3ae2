#include "Windows/Dialogs/URLBreadCrumbs_y.h"

#include "IO/UTFUnknown_y.h"

namespace {

// The folders of a folders text, each one a "/" ends; the first is the
// empty text before the leading "/".
QStringList CrumbFolderParts(const QString &Folders) {
    QStringList parts = Folders.split(u'/');
    parts.removeLast();
    return parts;
}

} // namespace

void CyURLBreadCrumbs::GetNamesAndURLs(const Ref<IyURL> &URL, QStringList &Names, QStringList &URLs) {
    Names.clear();
    URLs.clear();
    if (URL->getIsLocalOrNetworkOrShell()) {
        GetNamesAndURLs(Ref<IyPIDL>(New<CyPIDL>(URL)), Names, URLs);
        return;
    }
    using enum TyURLPart;
    Names.append(URL->getParts({urlProtocol, urlHostName}) + u'/');
    URLs.append(URL->getParts({urlProtocol, urlUserName, urlPassword, urlHostName, urlPortNr}) + u'/');
    const QStringList parts = CrumbFolderParts(URL->getParts({urlFolders}));
    QString folders = QStringLiteral("/");
    for (qsizetype i = 1; i < parts.size(); ++i) {
        folders += parts[i] + u'/';
        Names.append(CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
            TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped, parts[i], TyUTFEncoding::enUTF8Encoding,
            TyUTFScaping::utfEscaped));
        URLs.append(URL->Replace(urlFolders, folders)->getToStr());
    }
}

void CyURLBreadCrumbs::GetNamesAndURLs(const Ref<IyPIDL> &PIDL, QStringList &Names, QStringList &URLs) {
    Names.clear();
    URLs.clear();
    const Ref<IyURL> url = PIDL->getURL();
    // A display name holding two backslashes in a row stays one name. The
    // pair is held by a character no display name has while splitting: the
    // file system root's own name is "/", which must stay as it is.
    QString crumbs = PIDL->getBreadCrumbs();
    crumbs.replace(QStringLiteral("\\\\"), QString(QChar(u'\0')));
    QStringList names = crumbs.split(u'\\');
    for (QString &name : names)
        name.replace(QChar(u'\0'), QStringLiteral("\\\\"));
    QStringList folders = CrumbFolderParts(url->getParts({TyURLPart::urlFolders}));
    // Paired from the deepest level up; names above the first folder (the
    // computer above the file system) have no URL of their own.
    while (!names.isEmpty() && !folders.isEmpty()) {
        Names.prepend(names.takeLast());
        URLs.prepend(url->Replace(TyURLPart::urlFolders, folders.join(u'/') + u'/')->getToStr());
        folders.removeLast();
    }
}
