#pragma once
// The grammar of the program's URL texts: the ten parts, the fixed protocol
// prefixes, splitting, building, taking out parts, the normal form, the kind
// tests, validity, resolution, equality and the conversions to paths.
//
// A stored URL is escaped ASCII. A local file is an absolute POSIX path; its
// URL is "file:///" followed by the escaped path without its leading "/":
// the third slash of the prefix is the root of the folders, so a local URL
// has no host ("file:///home/a/My%20Data/" has the folders "/home/a/My%20Data/").

#include "IO/URL_y.h"
#include "IO/UTF_y.h"

enum class TNeededURLSyntaxPart {
    NeedURLSyntaxProtocol,
    NeedURLSyntaxUserName,
    NeedURLSyntaxUserNameSep,
    NeedURLSyntaxPassword,
    NeedURLSyntaxPasswordSep,
    NeedURLSyntaxHostName,
    NeedURLSyntaxPortNr,
    NeedURLSyntaxPortNrSep,
    NeedURLSyntaxFolders,
    NeedURLSyntaxFileName,
    NeedURLSyntaxFileExt,
    NeedURLSyntaxQuery,
    NeedURLSyntaxFragment
};
using TNeededURLSyntaxParts = TySet<TNeededURLSyntaxPart>;

// Protocol, user, password and host with all separators; and with the folders.
inline constexpr TNeededURLSyntaxParts cNeededURLSyntaxAuthority = TNeededURLSyntaxParts::FromBits(255);
inline constexpr TNeededURLSyntaxParts cNeededURLSyntaxAuthorityAndFolders = TNeededURLSyntaxParts::FromBits(511);

class CyURLSyntax {
public:
    // The ten parts as Split returns them.
    using TyParts = TyURLSplitParts;

    static QString Build(const QString &Protocol, const QString &UserName, const QString &Password,
                         const QString &HostName, const QString &PortNr, const QString &Folders,
                         const QString &FileName, const QString &FileExt, const QString &Query,
                         const QString &Fragment);
    static QString Build(const TyParts &P);
    static QString BuildFromUTF16LEUnescaped(const QString &Protocol, const QString &UserName, const QString &Password,
                                             const QString &HostName, const QString &PortNr, const QString &Folders,
                                             const QString &FileName, const QString &FileExt, const QString &Query,
                                             const QString &Fragment);
    static QString BuildFromUTF16LEUnescaped(const TyParts &P);
    static void Split(const QString &URL, QString &Protocol, QString &UserName, QString &Password, QString &HostName,
                      QString &PortNr, QString &Folders, QString &FileName, QString &FileExt, QString &Query,
                      QString &Fragment);
    static TyParts Split(const QString &URL);
    static void SplitToUTF16LEUnescaped(const QString &URL, QString &Protocol, QString &UserName, QString &Password,
                                        QString &HostName, QString &PortNr, QString &Folders, QString &FileName,
                                        QString &FileExt, QString &Query, QString &Fragment);
    static TyParts SplitToUTF16LEUnescaped(const QString &URL);
    static QString CorrectEncodingAndScaping(const QString &URL);
    static QString GetParts(TNeededURLSyntaxParts NeededURLSyntaxParts, const QString &URL, bool Positive);
    // The same over parts Split has already taken apart (no URN).
    static QString GetParts(TNeededURLSyntaxParts NeededURLSyntaxParts, const TyParts &P, bool Positive);
    static QString GetFirstDirectory(const QString &URL, bool Negative);
    static QString Simplify(const QString &URL);
    // The URL with its password left out (unchanged when it has none): the
    // form in which a text that may hold one is shown, logged or reported.
    static QString StripPassword(const QString &URL);
    // A URL value never holds a password: its text as it stands.
    static QString StripPassword(const Ref<IyURL> &URL);

    static QString PROTOCOL_FILE() { return QStringLiteral("file:///"); }
    static QString PROTOCOL_FILE_NETWORK() { return QStringLiteral("file://"); }
    static QString PROTOCOL_FTP() { return QStringLiteral("ftp://"); }
    static QString PROTOCOL_FTPS() { return QStringLiteral("ftps://"); }
    static QString PROTOCOL_HTTP() { return QStringLiteral("http://"); }
    static QString PROTOCOL_HTTPS() { return QStringLiteral("https://"); }
    static QString PROTOCOL_SFTP() { return QStringLiteral("sftp://"); }
    static QString PROTOCOL_SHELL() { return QStringLiteral("shell://"); }
    static QString PROTOCOL_URN() { return QStringLiteral("urn:"); }
    static QString PROTOCOL_ZIP() { return QStringLiteral("zip:"); }
    static QString PROTOCOL_ZIP_FILE() { return QStringLiteral("zip:file:///"); }
    static QString PROTOCOL_ZIP_FILE_NETWORK() { return QStringLiteral("zip:file://"); }
    static QString PROTOCOL_ZIP_FTP() { return QStringLiteral("zip:ftp://"); }
    static QString PROTOCOL_ZIP_FTPS() { return QStringLiteral("zip:ftps://"); }
    static QString PROTOCOL_ZIP_HTTP() { return QStringLiteral("zip:http://"); }
    static QString PROTOCOL_ZIP_HTTPS() { return QStringLiteral("zip:https://"); }
    static QString PROTOCOL_ZIP_SFTP() { return QStringLiteral("zip:sftp://"); }
    static QString PROTOCOL_ZIP_SHELL() { return QStringLiteral("zip:shell://"); }

    // Escapes of every protocol stand for UTF-8 bytes; those of local files
    // for the bytes of the name, which need not be UTF-8.
    static TyUTFEncoding PROTOCOL_FILE_ENCODING() { return TyUTFEncoding::enUTF8FileNameEncoding; }
    static TyUTFEncoding PROTOCOL_FILE_NETWORK_ENCODING() { return TyUTFEncoding::enUTF8Encoding; }
    static TyUTFEncoding PROTOCOL_FTP_ENCODING() { return TyUTFEncoding::enUTF8Encoding; }
    static TyUTFEncoding PROTOCOL_FTPS_ENCODING() { return TyUTFEncoding::enUTF8Encoding; }
    static TyUTFEncoding PROTOCOL_HTTP_ENCODING() { return TyUTFEncoding::enUTF8Encoding; }
    static TyUTFEncoding PROTOCOL_HTTPS_ENCODING() { return TyUTFEncoding::enUTF8Encoding; }
    static TyUTFEncoding PROTOCOL_SFTP_ENCODING() { return TyUTFEncoding::enUTF8Encoding; }
    static TyUTFEncoding PROTOCOL_SHELL_ENCODING() { return TyUTFEncoding::enUTF8Encoding; }
    static TyUTFEncoding PROTOCOL_URN_ENCODING() { return TyUTFEncoding::enUTF8Encoding; }
    // Names inside an archive are UTF-8.
    static TyUTFEncoding PROTOCOL_ZIP_FILE_ENCODING() { return TyUTFEncoding::enUTF8Encoding; }
    static TyUTFEncoding PROTOCOL_ZIP_FILE_NETWORK_ENCODING() { return PROTOCOL_FILE_NETWORK_ENCODING(); }
    static TyUTFEncoding PROTOCOL_ZIP_FTP_ENCODING() { return PROTOCOL_FTP_ENCODING(); }
    static TyUTFEncoding PROTOCOL_ZIP_FTPS_ENCODING() { return PROTOCOL_FTPS_ENCODING(); }
    static TyUTFEncoding PROTOCOL_ZIP_HTTP_ENCODING() { return PROTOCOL_HTTP_ENCODING(); }
    static TyUTFEncoding PROTOCOL_ZIP_HTTPS_ENCODING() { return PROTOCOL_HTTPS_ENCODING(); }
    static TyUTFEncoding PROTOCOL_ZIP_SFTP_ENCODING() { return PROTOCOL_SFTP_ENCODING(); }
    static TyUTFEncoding PROTOCOL_ZIP_SHELL_ENCODING() { return PROTOCOL_SHELL_ENCODING(); }

    static bool IsAbsoluteURL(const QString &URL);
    static bool IsHierarchicalURL(const QString &URL);
    static bool IsLocalURL(const QString &URL);
    static bool IsLocalOrNetworkURL(const QString &URL);
    static bool IsLocalOrNetworkOrShellURL(const QString &URL);
    static bool IsShellURL(const QString &URL);
    static bool IsURN(const QString &URL);
    static bool IsURN(const Ref<IyURL> &URL);
    static bool ProtocolSupportsFragments(const QString &Protocol);

    // Validity, resolution and equality (they ask the back end of the protocol).
    static bool IsValidURL(const QString &URL);
    static bool IsValidURL(const QString &URL, QString &Error);
    static bool IsValidFileURL(const QString &URL);
    static bool IsValidFileURLAndHierarchical(const QString &URL);
    static bool IsValidFolderURL(const QString &URL);
    static bool IsValidURLAndHierarchical(const QString &URL);
    static bool IsValidURLAndURN(const QString &URL);
    static QString Combine(const QString &URL1, const QString &URL2);
    static QString MakeRelative(const QString &URL1, const QString &URL2);
    static bool AreEqual(const QString &URL1, const QString &URL2);
    // The same for URL values, from the parts they hold.
    static QString Combine(const Ref<IyURL> &URL1, const QString &URL2);
    static QString MakeRelative(const Ref<IyURL> &URL1, const Ref<IyURL> &URL2);
    static bool AreEqual(const Ref<IyURL> &URL1, const QString &URL2);
    static bool IsValidFileURLAndHierarchical(const Ref<IyURL> &URL);

    // Conversions to paths.
    static QString ToPathSyntax(const QString &URL);
    static QString ToPathSyntax(const Ref<IyURL> &URL);
    static TyArrayOfString ToPathSyntax(const TyArrayOfString &URLs);
    static QString ToPathSyntaxEncoding(const QString &URL, bool RespectMarkers);
    static bool IsReadOnly(const QString &URL);
    static bool IsReadOnly(const Ref<IyURL> &URL);
    static QString GetLongURL(const QString &ShortURL);

private:
    static QString ToPathSyntax(const QString &URL, const TyParts &P);
    static QString Combine(const QString &URL1, const TyParts &P1, const QString &URL2);
    static QString MakeRelative(const QString &URL1, const TyParts &P1, const QString &URL2, const TyParts &P2);
};
