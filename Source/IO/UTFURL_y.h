#pragma once
// Splitting, building and taking parts of whole URLs in a given encoding.

#include "IO/URL_y.h"
#include "IO/UTF_y.h"

// The encoding of a URL's escapes: the file-name form for local URLs, UTF-8
// for every other protocol.
TyUTFEncoding GetURLEncoding(const QString &URL);

struct CyURLUTF8Escaped {
    static void Split(const QByteArray &URL, QByteArray &Protocol, QByteArray &UserName, QByteArray &Password,
                      QByteArray &HostName, QByteArray &PortNr, QByteArray &Folders, QByteArray &FileName,
                      QByteArray &FileExt, QByteArray &Query, QByteArray &Fragment);
    static void Build(const QByteArray &Protocol, const QByteArray &UserName, const QByteArray &Password,
                      const QByteArray &HostName, const QByteArray &PortNr, const QByteArray &Folders,
                      const QByteArray &FileName, const QByteArray &FileExt, const QByteArray &Query,
                      const QByteArray &Fragment, QByteArray &URL);
    static QByteArray GetParts(TyUTFScaping Scaping_OUT, TyURLParts URLParts, const QByteArray &URLEncoded);
};

struct CyURLUTF16LEEscaped {
    static void Split(const QString &URL, QString &Protocol, QString &UserName, QString &Password, QString &HostName,
                      QString &PortNr, QString &Folders, QString &FileName, QString &FileExt, QString &Query,
                      QString &Fragment);
    static void Build(const QString &Protocol, const QString &UserName, const QString &Password,
                      const QString &HostName, const QString &PortNr, const QString &Folders, const QString &FileName,
                      const QString &FileExt, const QString &Query, const QString &Fragment, QString &URL);
    static QString GetParts(TyUTFScaping Scaping_OUT, TyURLParts URLParts, const QString &URL16LE);
};

struct CyURLUTFUnknownEscaped {
    static void Split(const QString &URL_IN, TyUTFEncoding Encoding_IN, QString &Protocol, QString &UserName,
                      QString &Password, QString &HostName, QString &PortNr, QString &Folders, QString &FileName,
                      QString &FileExt, QString &Query, QString &Fragment);
    static void Build(TyUTFEncoding Encoding_OUT, const QString &Protocol, const QString &UserName,
                      const QString &Password, const QString &HostName, const QString &PortNr, const QString &Folders,
                      const QString &FileName, const QString &FileExt, const QString &Query, const QString &Fragment,
                      QString &URL_OUT);
    static QString GetParts(TyUTFScaping Scaping_OUT, TyURLParts URLParts, const QString &URL_IN,
                            TyUTFEncoding Encoding_IN);
    static QString ChangeEncoding(TyUTFEncoding Encoding_OUT, const QString &URL_IN, TyUTFEncoding Encoding_IN);
};
