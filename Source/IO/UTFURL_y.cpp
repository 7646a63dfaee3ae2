#include "IO/UTFURL_y.h"

#include "IO/URLSyntax_y.h"
#include "IO/UTFUnknown_y.h"

namespace {

const QString cSlashUTFURL = QStringLiteral("/");

// Brings folders, file name and extension from escaped form to Scaping_OUT
// in Encoding, empties every part not wanted and builds the rest.
QString GetPartsOf(TyUTFScaping Scaping_OUT, TyURLParts URLParts, const QString &URL, TyUTFEncoding Encoding) {
    using enum TyURLPart;
    CyURLSyntax::TyParts p = CyURLSyntax::Split(URL);
    p.Folders = CyUTFUnknown::BuildFolders(
        CyUTFUnknown::ChangeScaping__FOLDERS_ONLY__(Scaping_OUT,
                                                    CyUTFUnknown::SplitFolders(p.Folders, Encoding, cSlashUTFURL),
                                                    Encoding, TyUTFScaping::utfEscaped),
        Encoding, cSlashUTFURL);
    p.FileName = CyUTFUnknown::ChangeScaping__SINGLE_PART_ONLY__(Scaping_OUT, p.FileName, Encoding,
                                                                 TyUTFScaping::utfEscaped);
    p.FileExt = CyUTFUnknown::ChangeScaping__SINGLE_PART_ONLY__(Scaping_OUT, p.FileExt, Encoding,
                                                                TyUTFScaping::utfEscaped);
    QString *parts[] = {&p.Protocol, &p.UserName, &p.Password, &p.HostName, &p.PortNr,
                        &p.Folders,  &p.FileName, &p.FileExt,  &p.Query,    &p.Fragment};
    for (int i = 0; i < 10; ++i)
        if (!URLParts.contains(static_cast<TyURLPart>(i)))
            parts[i]->clear();
    return CyURLSyntax::Build(p);
}

} // namespace

TyUTFEncoding GetURLEncoding(const QString &URL) {
    // A local URL names a file by the bytes the file system stores.
    return URL.startsWith(CyURLSyntax::PROTOCOL_FILE(), Qt::CaseInsensitive) ? CyURLSyntax::PROTOCOL_FILE_ENCODING()
                                                                             : TyUTFEncoding::enUTF8Encoding;
}

// ---------------------------------------------------------------------------

void CyURLUTF8Escaped::Split(const QByteArray &URL, QByteArray &Protocol, QByteArray &UserName, QByteArray &Password,
                             QByteArray &HostName, QByteArray &PortNr, QByteArray &Folders, QByteArray &FileName,
                             QByteArray &FileExt, QByteArray &Query, QByteArray &Fragment) {
    const CyURLSyntax::TyParts p = CyURLSyntax::Split(CyUTFUnknown::Widen(URL));
    Protocol = CyUTFUnknown::Narrow(p.Protocol);
    UserName = CyUTFUnknown::Narrow(p.UserName);
    Password = CyUTFUnknown::Narrow(p.Password);
    HostName = CyUTFUnknown::Narrow(p.HostName);
    PortNr = CyUTFUnknown::Narrow(p.PortNr);
    Folders = CyUTFUnknown::Narrow(p.Folders);
    FileName = CyUTFUnknown::Narrow(p.FileName);
    FileExt = CyUTFUnknown::Narrow(p.FileExt);
    Query = CyUTFUnknown::Narrow(p.Query);
    Fragment = CyUTFUnknown::Narrow(p.Fragment);
}

void CyURLUTF8Escaped::Build(const QByteArray &Protocol, const QByteArray &UserName, const QByteArray &Password,
                             const QByteArray &HostName, const QByteArray &PortNr, const QByteArray &Folders,
                             const QByteArray &FileName, const QByteArray &FileExt, const QByteArray &Query,
                             const QByteArray &Fragment, QByteArray &URL) {
    URL = CyUTFUnknown::Narrow(CyURLSyntax::Build(CyUTFUnknown::Widen(Protocol), CyUTFUnknown::Widen(UserName),
                                                  CyUTFUnknown::Widen(Password), CyUTFUnknown::Widen(HostName),
                                                  CyUTFUnknown::Widen(PortNr), CyUTFUnknown::Widen(Folders),
                                                  CyUTFUnknown::Widen(FileName), CyUTFUnknown::Widen(FileExt),
                                                  CyUTFUnknown::Widen(Query), CyUTFUnknown::Widen(Fragment)));
}

QByteArray CyURLUTF8Escaped::GetParts(TyUTFScaping Scaping_OUT, TyURLParts URLParts, const QByteArray &URLEncoded) {
    return CyUTFUnknown::Narrow(
        GetPartsOf(Scaping_OUT, URLParts, CyUTFUnknown::Widen(URLEncoded), TyUTFEncoding::enUTF8Encoding));
}

// ---------------------------------------------------------------------------

void CyURLUTF16LEEscaped::Split(const QString &URL, QString &Protocol, QString &UserName, QString &Password,
                                QString &HostName, QString &PortNr, QString &Folders, QString &FileName,
                                QString &FileExt, QString &Query, QString &Fragment) {
    CyURLSyntax::Split(URL, Protocol, UserName, Password, HostName, PortNr, Folders, FileName, FileExt, Query,
                       Fragment);
}

void CyURLUTF16LEEscaped::Build(const QString &Protocol, const QString &UserName, const QString &Password,
                                const QString &HostName, const QString &PortNr, const QString &Folders,
                                const QString &FileName, const QString &FileExt, const QString &Query,
                                const QString &Fragment, QString &URL) {
    URL = CyURLSyntax::Build(Protocol, UserName, Password, HostName, PortNr, Folders, FileName, FileExt, Query,
                             Fragment);
}

QString CyURLUTF16LEEscaped::GetParts(TyUTFScaping Scaping_OUT, TyURLParts URLParts, const QString &URL16LE) {
    return GetPartsOf(Scaping_OUT, URLParts, URL16LE, TyUTFEncoding::enUTF16LEEncoding);
}

// ---------------------------------------------------------------------------

void CyURLUTFUnknownEscaped::Split(const QString &URL_IN, TyUTFEncoding Encoding_IN, QString &Protocol,
                                   QString &UserName, QString &Password, QString &HostName, QString &PortNr,
                                   QString &Folders, QString &FileName, QString &FileExt, QString &Query,
                                   QString &Fragment) {
    if (Encoding_IN == TyUTFEncoding::enUTF16LEEncoding) {
        CyURLUTF16LEEscaped::Split(URL_IN, Protocol, UserName, Password, HostName, PortNr, Folders, FileName, FileExt,
                                   Query, Fragment);
        return;
    }
    QByteArray parts[10];
    CyURLUTF8Escaped::Split(CyUTFUnknown::Narrow(URL_IN), parts[0], parts[1], parts[2], parts[3], parts[4], parts[5],
                            parts[6], parts[7], parts[8], parts[9]);
    QString *out[] = {&Protocol, &UserName, &Password, &HostName, &PortNr,
                      &Folders,  &FileName, &FileExt,  &Query,    &Fragment};
    for (int i = 0; i < 10; ++i)
        *out[i] = CyUTFUnknown::Widen(parts[i]);
}

void CyURLUTFUnknownEscaped::Build(TyUTFEncoding Encoding_OUT, const QString &Protocol, const QString &UserName,
                                   const QString &Password, const QString &HostName, const QString &PortNr,
                                   const QString &Folders, const QString &FileName, const QString &FileExt,
                                   const QString &Query, const QString &Fragment, QString &URL_OUT) {
    if (Encoding_OUT == TyUTFEncoding::enUTF16LEEncoding) {
        CyURLUTF16LEEscaped::Build(Protocol, UserName, Password, HostName, PortNr, Folders, FileName, FileExt, Query,
                                   Fragment, URL_OUT);
        return;
    }
    QByteArray url;
    CyURLUTF8Escaped::Build(CyUTFUnknown::Narrow(Protocol), CyUTFUnknown::Narrow(UserName),
                            CyUTFUnknown::Narrow(Password), CyUTFUnknown::Narrow(HostName),
                            CyUTFUnknown::Narrow(PortNr), CyUTFUnknown::Narrow(Folders), CyUTFUnknown::Narrow(FileName),
                            CyUTFUnknown::Narrow(FileExt), CyUTFUnknown::Narrow(Query), CyUTFUnknown::Narrow(Fragment),
                            url);
    URL_OUT = CyUTFUnknown::Widen(url);
}

QString CyURLUTFUnknownEscaped::GetParts(TyUTFScaping Scaping_OUT, TyURLParts URLParts, const QString &URL_IN,
                                         TyUTFEncoding Encoding_IN) {
    if (Encoding_IN == TyUTFEncoding::enUTF16LEEncoding)
        return CyURLUTF16LEEscaped::GetParts(Scaping_OUT, URLParts, URL_IN);
    return CyUTFUnknown::Widen(CyURLUTF8Escaped::GetParts(Scaping_OUT, URLParts, CyUTFUnknown::Narrow(URL_IN)));
}

QString CyURLUTFUnknownEscaped::ChangeEncoding(TyUTFEncoding Encoding_OUT, const QString &URL_IN,
                                               TyUTFEncoding Encoding_IN) {
    CyURLSyntax::TyParts p;
    Split(URL_IN, Encoding_IN, p.Protocol, p.UserName, p.Password, p.HostName, p.PortNr, p.Folders, p.FileName,
          p.FileExt, p.Query, p.Fragment);
    const QString folders = CyUTFUnknown::BuildFolders(
        CyUTFUnknownEscaped::ChangeEncoding__FOLDERS_ONLY__(
            Encoding_OUT, CyUTFUnknown::SplitFolders(p.Folders, Encoding_IN, cSlashUTFURL), Encoding_IN),
        Encoding_OUT, cSlashUTFURL);
    const QString name = CyUTFUnknownEscaped::ChangeEncoding__SINGLE_PART_ONLY__(Encoding_OUT, p.FileName, Encoding_IN);
    const QString ext = CyUTFUnknownEscaped::ChangeEncoding__SINGLE_PART_ONLY__(Encoding_OUT, p.FileExt, Encoding_IN);
    QString r;
    Build(Encoding_OUT, p.Protocol, p.UserName, p.Password, p.HostName, p.PortNr, folders, name, ext, p.Query,
          p.Fragment, r);
    return r;
}
