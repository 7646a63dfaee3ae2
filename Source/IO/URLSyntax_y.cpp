/*
 * Cuts URL text into parts, joins parts again, and builds the other operations on that pair. Split
 * works on the text as it stands; the UTF16LEUnescaped forms add decoding after the cut and
 * encoding before the join, for folders, file name and extension only. Folders, extension, query
 * and fragment keep their own delimiters, while the ":" and "@" of the authority are dropped by
 * Split and put back by Build. URNs have no such parts, so callers have to sort them out before
 * Split. Nothing is stored between calls.
 */
#include "IO/URLSyntax_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUnknown_y.h"

namespace {

const QString cSlash = QStringLiteral("/");

// Plain ASCII on purpose: QChar::isLetter would also accept accented and non-Latin letters, which
// a URL scheme cannot contain.
bool IsASCIILetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsASCIIDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// "file:///" and "zip:file:///": the prefix's third slash is the root of the
// folders; such URLs have no host.
bool IsLocalRootProtocol(const QString &Protocol) { return Protocol == u"file:///" || Protocol == u"zip:file:///"; }

bool ProtocolSupportsQuery(const QString &Protocol) {
    return Protocol == u"file:///" || Protocol == u"http://" || Protocol == u"https://" || Protocol == u"zip:http://" ||
           Protocol == u"zip:https://";
}

// For other protocols Split keeps any "@" and ":" in the host name and leaves user name, password
// and port empty.
bool ProtocolSupportsAuthority(const QString &Protocol) {
    return Protocol == u"ftp://" || Protocol == u"ftps://" || Protocol == u"http://" || Protocol == u"https://" ||
           Protocol == u"sftp://" || Protocol == u"zip:ftp://" || Protocol == u"zip:http://" ||
           Protocol == u"zip:https://" || Protocol == u"zip:sftp://";
}

// Concatenates the authority and the rest; for a local-root protocol without
// authority text the leading "/" of the rest is the prefix's own third slash.
QString JoinAuthorityAndRest(const QString &Protocol, const QString &Authority, const QString &Rest) {
    if (IsLocalRootProtocol(Protocol) && Authority == Protocol && Rest.startsWith(u'/'))
        return Authority + Rest.mid(1);
    return Authority + Rest;
}

// Splits first and decodes each folder afterwards, so that an escaped slash within a folder name
// is not taken for a separator.
TyArrayOfUTFUnknown FoldersToPlain(const QString &Folders, TyUTFEncoding Encoding) {
    return CyUTFUnknown::ChangeEncodingAndScaping__FOLDERS_ONLY__(
        TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped,
        CyUTFUnknown::SplitFolders(Folders, Encoding, cSlash), Encoding, TyUTFScaping::utfEscaped);
}

QString PartToPlain(const QString &Part, TyUTFEncoding Encoding) {
    return CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
        TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped, Part, Encoding, TyUTFScaping::utfEscaped);
}

// The reverse of PartToPlain, with Encoding as the target instead of the source.
QString PartToEscaped(const QString &Part, TyUTFEncoding Encoding) {
    return CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
        Encoding, TyUTFScaping::utfEscaped, Part, TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped);
}

// The parts handed out through the ten-variable forms of the splits.
void GiveParts(CyURLSyntax::TyParts &&P, QString &Protocol, QString &UserName, QString &Password, QString &HostName,
               QString &PortNr, QString &Folders, QString &FileName, QString &FileExt, QString &Query,
               QString &Fragment) {
    // Every output is overwritten, with an empty string where the URL lacks the part.
    Protocol = std::move(P.Protocol);
    UserName = std::move(P.UserName);
    Password = std::move(P.Password);
    HostName = std::move(P.HostName);
    PortNr = std::move(P.PortNr);
    Folders = std::move(P.Folders);
    FileName = std::move(P.FileName);
    FileExt = std::move(P.FileExt);
    Query = std::move(P.Query);
    Fragment = std::move(P.Fragment);
}

} // namespace

// ---------------------------------------------------------------------------
// Build and Split

QString CyURLSyntax::Build(const QString &Protocol, const QString &UserName, const QString &Password,
                           const QString &HostName, const QString &PortNr, const QString &Folders,
                           const QString &FileName, const QString &FileExt, const QString &Query,
                           const QString &Fragment) {
    QString authority = Protocol + UserName;
    if (!Password.isEmpty())
        authority += u':' + Password;
    if (!UserName.isEmpty() || !Password.isEmpty())
        authority += u'@';
    authority += HostName;
    if (!PortNr.isEmpty())
        authority += u':' + PortNr;
    return JoinAuthorityAndRest(Protocol, authority, Folders + FileName + FileExt + Query + Fragment);
}

QString CyURLSyntax::Build(const TyParts &P) {
    return Build(P.Protocol, P.UserName, P.Password, P.HostName, P.PortNr, P.Folders, P.FileName, P.FileExt, P.Query,
                 P.Fragment);
}

CyURLSyntax::TyParts CyURLSyntax::Split(const QString &URL) {
    yAssert(!URL.startsWith(u"urn:"), "URLSyntax_y", __LINE__);
    TyParts p;
    if (URL.isEmpty())
        return p;
    // Without this case the search for the last dot would cut ".." into the file name "." and the
    // extension ".".
    if (URL == u"." || URL == u"..") {
        p.Folders = URL;
        return p;
    }

    int kind;
    QString rest;
    if (URL.startsWith(u"file:///")) {
        kind = 1;
        p.Protocol = QStringLiteral("file:///");
    } else if (URL.startsWith(u"file://")) {
        kind = 2;
        p.Protocol = QStringLiteral("file://");
    } else if (URL.startsWith(u"zip:file:///")) {
        kind = 3;
        p.Protocol = QStringLiteral("zip:file:///");
    } else if (URL.startsWith(u"zip:file://")) {
        kind = 4;
        p.Protocol = QStringLiteral("zip:file://");
    } else if (const qsizetype i = URL.indexOf(u"://"); i >= 0) {
        kind = 5;
        p.Protocol = URL.left(i + 3);
    } else if (const qsizetype j = URL.indexOf(u':'); j >= 0) {
        // A scheme without slashes: "mailto:a@b" gives the protocol "mailto:" and the file name
        // "a@b".
        kind = 6;
        p.Protocol = URL.left(j + 1);
    } else {
        kind = 7;
    }
    rest = URL.mid(p.Protocol.size());

    QString path;
    if (kind == 1 || kind == 3) {
        path = u'/' + rest;
    } else if (kind == 7) {
        path = rest;
    } else {
        // The host name holds the whole authority at first; user name, password and port are cut
        // from it further down. With no slash at all, the rest is the path for a scheme such as
        // "mailto:" and the host for the others.
        const qsizetype slash = rest.indexOf(u'/');
        if (slash >= 0) {
            p.HostName = rest.left(slash);
            path = rest.mid(slash);
        } else if (kind == 6) {
            path = rest;
        } else {
            p.HostName = rest;
        }
    }

    // The fragment goes first because it may contain "?": "/a#c?d" has the fragment "#c?d" and no
    // query, and cutting the query first would tear it apart.
    if (ProtocolSupportsFragments(p.Protocol)) {
        if (const qsizetype i = path.indexOf(u'#'); i >= 0) {
            p.Fragment = path.mid(i);
            path.truncate(i);
        }
    }
    if (ProtocolSupportsQuery(p.Protocol)) {
        if (const qsizetype i = path.indexOf(u'?'); i >= 0) {
            p.Query = path.mid(i);
            path.truncate(i);
        }
    }
    // Searched after query and fragment are gone, so their slashes do not count. Without a slash
    // the index is -1, which leaves the folders empty and takes the whole path as the file.
    const qsizetype lastSlash = path.lastIndexOf(u'/');
    p.Folders = path.left(lastSlash + 1);
    const QString file = path.mid(lastSlash + 1);
    // The extension starts at the last dot and includes it: "a.tar.gz" gives "a.tar" and ".gz",
    // and ".profile" gives an empty name with the extension ".profile".
    if (const qsizetype dot = file.lastIndexOf(u'.'); dot >= 0) {
        p.FileName = file.left(dot);
        p.FileExt = file.mid(dot);
    } else {
        p.FileName = file;
    }

    // The separators Split leaves out, remembered for the check below.
    bool at = false, passwordSep = false, portSep = false;
    if (ProtocolSupportsAuthority(p.Protocol)) {
        if (const qsizetype i = p.HostName.indexOf(u'@'); i >= 0) {
            at = true;
            p.UserName = p.HostName.left(i);
            p.HostName = p.HostName.mid(i + 1);
            // The first colon ends the user name, so a password may contain more of them: "u:p:q"
            // gives the password "p:q".
            if (const qsizetype c = p.UserName.indexOf(u':'); c >= 0) {
                passwordSep = true;
                p.Password = p.UserName.mid(c + 1);
                p.UserName.truncate(c);
            }
        }
        // Done after the user name and password are removed, or the colon between them could be
        // taken for the port's.
        if (const qsizetype c = p.HostName.lastIndexOf(u':'); c >= 0) {
            portSep = true;
            p.PortNr = p.HostName.mid(c + 1);
            p.HostName.truncate(c);
        }
    }

    QString authority = p.Protocol + p.UserName;
    if (passwordSep)
        authority += u':' + p.Password;
    if (at)
        authority += u'@';
    authority += p.HostName;
    if (portSep)
        authority += u':' + p.PortNr;
    yAssert(JoinAuthorityAndRest(p.Protocol, authority, p.Folders + p.FileName + p.FileExt + p.Query + p.Fragment) ==
                URL,
            "URLSyntax_y", __LINE__);
    return p;
}

void CyURLSyntax::Split(const QString &URL, QString &Protocol, QString &UserName, QString &Password, QString &HostName,
                        QString &PortNr, QString &Folders, QString &FileName, QString &FileExt, QString &Query,
                        QString &Fragment) {
    // Split has finished before any output is assigned, so the variable passed as URL may also be
    // one of the outputs.
    GiveParts(Split(URL), Protocol, UserName, Password, HostName, PortNr, Folders, FileName, FileExt, Query, Fragment);
}

CyURLSyntax::TyParts CyURLSyntax::SplitToUTF16LEUnescaped(const QString &URL) {
    const TyUTFEncoding enc = GetURLEncoding(URL);
    TyParts p;
    // Cutting comes before decoding, so an escaped "#" or "?" in a file name stays part of the
    // name. Query, fragment and the authority parts are returned without decoding.
    CyURLUTFUnknownEscaped::Split(URL, enc, p.Protocol, p.UserName, p.Password, p.HostName, p.PortNr, p.Folders,
                                  p.FileName, p.FileExt, p.Query, p.Fragment);
    p.Folders = CyUTFUnknown::BuildFolders(FoldersToPlain(p.Folders, enc), TyUTFEncoding::enUTF16LEEncoding, cSlash);
    p.FileName = PartToPlain(p.FileName, enc);
    p.FileExt = PartToPlain(p.FileExt, enc);
    return p;
}

void CyURLSyntax::SplitToUTF16LEUnescaped(const QString &URL, QString &Protocol, QString &UserName, QString &Password,
                                          QString &HostName, QString &PortNr, QString &Folders, QString &FileName,
                                          QString &FileExt, QString &Query, QString &Fragment) {
    GiveParts(SplitToUTF16LEUnescaped(URL), Protocol, UserName, Password, HostName, PortNr, Folders, FileName, FileExt,
              Query, Fragment);
}

QString CyURLSyntax::BuildFromUTF16LEUnescaped(const TyParts &P) {
    // The encoding is chosen from the protocol alone here, whereas SplitToUTF16LEUnescaped looks
    // at the whole URL.
    const TyUTFEncoding enc = GetURLEncoding(P.Protocol);
    const TyArrayOfUTFUnknown plain = CyUTFUnknown::SplitFolders(P.Folders, TyUTFEncoding::enUTF16LEEncoding, cSlash);
    TyArrayOfUTFUnknown escaped = CyUTFUnknown::ChangeEncodingAndScaping__FOLDERS_ONLY__(
        enc, TyUTFScaping::utfEscaped, plain, TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped);
    // The copy carries the unconverted parts through as they are; the caller has to supply query,
    // fragment and authority already escaped.
    TyParts b = P;
    b.Folders = CyUTFUnknown::BuildFolders(escaped, enc, cSlash);
    b.FileName = PartToEscaped(P.FileName, enc);
    b.FileExt = PartToEscaped(P.FileExt, enc);
    return Build(b);
}

QString CyURLSyntax::BuildFromUTF16LEUnescaped(const QString &Protocol, const QString &UserName,
                                               const QString &Password, const QString &HostName, const QString &PortNr,
                                               const QString &Folders, const QString &FileName, const QString &FileExt,
                                               const QString &Query, const QString &Fragment) {
    return BuildFromUTF16LEUnescaped(
        TyParts{Protocol, UserName, Password, HostName, PortNr, Folders, FileName, FileExt, Query, Fragment});
}

// Decodes and encodes again, so that different spellings of folders, file name and extension come
// out in the form BuildFromUTF16LEUnescaped writes.
QString CyURLSyntax::CorrectEncodingAndScaping(const QString &URL) {
    const TyParts p = SplitToUTF16LEUnescaped(URL);
    // A relative URL has no protocol from which to choose the encoding, so it is returned
    // unchanged.
    if (p.Protocol.isEmpty())
        return URL;
    return BuildFromUTF16LEUnescaped(p);
}

// ---------------------------------------------------------------------------
// Parts

QString CyURLSyntax::GetParts(TNeededURLSyntaxParts NeededURLSyntaxParts, const QString &URL, bool Positive) {
    using enum TNeededURLSyntaxPart;
    if (URL.isEmpty())
        return QString();
    // Answered before Split, which asserts that it gets no URN.
    if (IsURN(URL))
        return NeededURLSyntaxParts == TNeededURLSyntaxParts{NeedURLSyntaxProtocol} ? QStringLiteral("urn:")
                                                                                    : QString();
    return GetParts(NeededURLSyntaxParts, Split(URL), Positive);
}

QString CyURLSyntax::GetParts(TNeededURLSyntaxParts NeededURLSyntaxParts, const TyParts &p, bool Positive) {
    using enum TNeededURLSyntaxPart;
    // Positive selects the listed parts, otherwise all the others: the fragment alone with
    // Positive false gives the URL without its fragment. Separators are parts of their own, so a
    // password taken without its separator comes without the colon.
    auto taken = [&](TNeededURLSyntaxPart b) { return NeededURLSyntaxParts.contains(b) == Positive; };

    QString protocol = taken(NeedURLSyntaxProtocol) ? p.Protocol : QString();
    // Local URLs: the third slash belongs to the folders. Taken without them,
    // the authority (protocol with host) is "file://", to which a run of
    // folders beginning with "/" attaches; the protocol alone keeps its slash.
    if (IsLocalRootProtocol(p.Protocol) && taken(NeedURLSyntaxProtocol) && taken(NeedURLSyntaxHostName) &&
        !taken(NeedURLSyntaxFolders))
        protocol.chop(1);

    QString authority = protocol;
    if (taken(NeedURLSyntaxUserName))
        authority += p.UserName;
    // As in Build, a separator appears only when the URL has the part it belongs to, even if that
    // part itself is not taken.
    if (taken(NeedURLSyntaxPasswordSep) && !p.Password.isEmpty())
        authority += u':';
    if (taken(NeedURLSyntaxPassword))
        authority += p.Password;
    if (taken(NeedURLSyntaxUserNameSep) && (!p.UserName.isEmpty() || !p.Password.isEmpty()))
        authority += u'@';
    if (taken(NeedURLSyntaxHostName))
        authority += p.HostName;
    if (taken(NeedURLSyntaxPortNrSep) && !p.PortNr.isEmpty())
        authority += u':';
    if (taken(NeedURLSyntaxPortNr))
        authority += p.PortNr;

    QString rest;
    if (taken(NeedURLSyntaxFolders))
        rest += p.Folders;
    if (taken(NeedURLSyntaxFileName))
        rest += p.FileName;
    if (taken(NeedURLSyntaxFileExt))
        rest += p.FileExt;
    if (taken(NeedURLSyntaxQuery))
        rest += p.Query;
    if (taken(NeedURLSyntaxFragment))
        rest += p.Fragment;
    // Receives the full protocol, not the shortened one, so the comparison with the authority can
    // tell the cases apart. Folders taken without the protocol keep their leading slash.
    return JoinAuthorityAndRest(p.Protocol, authority, rest);
}

QString CyURLSyntax::GetFirstDirectory(const QString &URL, bool Negative) {
    const qsizetype i = URL.indexOf(u'/');
    if (i < 0)
        return Negative ? QString() : URL;
    return Negative ? URL.mid(i + 1) : URL.left(i + 1);
}

QString CyURLSyntax::Simplify(const QString &URL) {
    if (IsURN(URL))
        return URL;
    try {
        const TyUTFEncoding enc = GetURLEncoding(URL);
        TyParts p = Split(CorrectEncodingAndScaping(URL));
        // Relative URLs have no normal form; the empty result is the same as for a failure.
        if (p.Protocol.isEmpty())
            return QString();
        p.Folders = CyUTFUnknown::BuildFolders(
            CyUTFUnknown::SimplifyFolders(CyUTFUnknown::SplitFolders(p.Folders, enc, cSlash), enc), enc, cSlash);
        if ((p.Protocol == u"file:///" || p.Protocol == u"file://" || p.Protocol == u"shell://") && p.FileExt == u".")
            p.FileExt.clear();
        // The normal form is what gets stored: it never carries a password.
        p.Password.clear();
        return Build(p);
    } catch (const std::exception &) {
        return QString();
    }
}

QString CyURLSyntax::StripPassword(const QString &URL) {
    if (URL.isEmpty() || IsURN(URL))
        return URL;
    TyParts p = Split(URL);
    if (p.Password.isEmpty())
        return URL;
    p.Password.clear();
    return Build(p);
}

QString CyURLSyntax::StripPassword(const Ref<IyURL> &URL) { return URL->getToStr(); }

// ---------------------------------------------------------------------------
// Kind tests

bool CyURLSyntax::IsHierarchicalURL(const QString &URL) {
    // "zip:" may be nested, so every leading one is skipped before the inner scheme is tested.
    QStringView v(URL);
    while (v.startsWith(u"zip:"))
        v = v.mid(4);
    // The test for empty text has to come first, because v[0] needs at least one character.
    if (v.isEmpty() || !IsASCIILetter(v[0]))
        return false;
    qsizetype i = 1;
    while (i < v.size() && (IsASCIILetter(v[i]) || IsASCIIDigit(v[i]) || v[i] == u'+' || v[i] == u'-' || v[i] == u'.'))
        ++i;
    return v.mid(i).startsWith(u"://");
}

bool CyURLSyntax::IsURN(const QString &URL) { return URL.startsWith(u"urn:"); }
bool CyURLSyntax::IsURN(const Ref<IyURL> &URL) { return URL->getIsURN(); }
// Having a scheme is not enough: "mailto:a@b" is neither hierarchical nor a URN.
bool CyURLSyntax::IsAbsoluteURL(const QString &URL) { return IsHierarchicalURL(URL) || IsURN(URL); }
bool CyURLSyntax::IsLocalURL(const QString &URL) { return URL.startsWith(u"file:///"); }
bool CyURLSyntax::IsLocalOrNetworkURL(const QString &URL) { return URL.startsWith(u"file://"); }
bool CyURLSyntax::IsLocalOrNetworkOrShellURL(const QString &URL) { return IsLocalOrNetworkURL(URL) || IsShellURL(URL); }
bool CyURLSyntax::IsShellURL(const QString &URL) { return URL.startsWith(u"shell://"); }

bool CyURLSyntax::ProtocolSupportsFragments(const QString &Protocol) {
    return Protocol == u"file:///" || Protocol == u"file://" || Protocol == u"zip:file:///" ||
           Protocol == u"zip:file://" || Protocol == u"http://" || Protocol == u"https://" ||
           Protocol == u"zip:http://" || Protocol == u"zip:https://";
}
