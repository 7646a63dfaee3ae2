// URL validity, resolution against a base, relative references and equality:
// the operations of the URL syntax that ask the back end of a protocol.
#include "Collections/ResourceStrings_y.h"
#include "IO/URLSyntax_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/StringCompare_y.h"
#include "IO/FileSystem_y.h"

namespace {

// ASCII letters only; QChar::isLetter would also take letters of other scripts, which no scheme
// may hold.
bool IsSchemeLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// A scheme followed by ":": a letter, then letters, digits, "+", "-" and ".".
bool IsSchemeProtocol(const QString &Protocol) {
    if (Protocol.isEmpty() || !IsSchemeLetter(Protocol[0]))
        return false;
    for (qsizetype i = 1; i < Protocol.size(); ++i) {
        const QChar c = Protocol[i];
        if (c == u':')
            return true;
        if (!IsSchemeLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return false;
}

bool IsInteger(const QString &S) {
    try {
        yString::ToInteger(S);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// RFC 3986 lets a path segment hold the sub-delimiters and "@" as they are,
// and libxml2 hands a reference over so ("a+b.dtd"); the normal form keeps
// them escaped. The URL with them escaped in its folders and file name.
QString WithPathDelimitersEscaped(const QString &URL) {
    const auto escaped = [](QString Part) {
        for (const char16_t c : u"+,;=@&$") {
            // The range over a string literal includes its closing NUL, which the test on c skips.
            // "%" is not in the list, so escapes already present stay as they are: "a+b%20c"
            // becomes "a%2Bb%20c".
            if (c && Part.contains(QChar(c)))
                Part.replace(QChar(c), u'%' + QString::number(int(c), 16).toUpper());
        }
        return Part;
    };
    // Only the path parts are changed after the split, so the "@" after a user name and the "&"
    // and "=" of a query keep their meaning.
    CyURLSyntax::TyParts p = CyURLSyntax::Split(URL);
    p.Folders = escaped(p.Folders);
    p.FileName = escaped(p.FileName);
    p.FileExt = escaped(p.FileExt);
    return CyURLSyntax::Build(p);
}

[[noreturn]] void RaiseSyntaxNotValid(const QString &URL) {
    throw QuintleException(RESOURCE_STRING("URLSyntax_y", "The URL is not valid (%s)."),
                           {TyVarRec(CyURLSyntax::StripPassword(URL))});
}

} // namespace

bool CyURLSyntax::IsValidURL(const QString &URL) {
    QString error;
    return IsValidURL(URL, error);
}

bool CyURLSyntax::IsValidURL(const QString &URL, QString &Error) {
    Error.clear();
    // A URN is accepted before the split, so none of the checks below apply to it.
    if (IsURN(URL))
        return true;
    try {
        const TyParts p = SplitToUTF16LEUnescaped(URL);
        Ref<IyFileSystem> fs;
        const Ref<IyFileSystems> registry = FileSystems();
        // Without a back end for the protocol fs stays null: the folder and name checks of the
        // back end are skipped, the rest still apply.
        if (registry->getIsSupportedProtocol(p.Protocol))
            fs = registry->getFileSystems(p.Protocol);

        const QString canonical = yString::ToLower(BuildFromUTF16LEUnescaped(p));
        if (canonical != yString::ToLower(URL) && canonical != yString::ToLower(WithPathDelimitersEscaped(URL)))
            Error = QStringLiteral("Encoding and Scaping");
        else if (!IsSchemeProtocol(p.Protocol))
            Error = QStringLiteral("Protocol");
        // A local URL has no host: its folders begin at the prefix's third slash.
        else if (p.Protocol != u"file:///" && p.Protocol != u"zip:file:///" &&
                 (p.HostName.isEmpty() || p.HostName.contains(u'\\')))
            Error = QStringLiteral("HostName");
        else if (!p.PortNr.isEmpty() && !IsInteger(p.PortNr))
            Error = QStringLiteral("PortNr");
        else if (fs && !fs->IsValidFolders(p.Folders))
            Error = QStringLiteral("Folders");
        else if (fs && !fs->IsValidFileNameExt(p.FileName))
            Error = QStringLiteral("FileName");
        else if (p.FileExt.endsWith(u' ') || (fs && !fs->IsValidFileNameExt(p.FileExt)))
            Error = QStringLiteral("FileExt");
    } catch (const std::exception &E) {
        Error = GetExceptionMessage(E);
        // An empty Error means valid, so an exception without a message needs some text to count
        // as a failure.
        if (Error.isEmpty())
            Error = QStringLiteral("?");
    }
    return Error.isEmpty();
}

bool CyURLSyntax::IsValidFileURL(const QString &URL) {
    if (!IsValidURL(URL) || IsURN(URL))
        return false;
    const TyParts p = Split(URL);
    return !(p.FileName + p.FileExt + p.Fragment).isEmpty();
}

bool CyURLSyntax::IsValidFolderURL(const QString &URL) {
    if (!IsValidURL(URL) || IsURN(URL))
        return false;
    const TyParts p = Split(URL);
    return p.FileName.isEmpty() && p.FileExt.isEmpty() && p.Fragment.isEmpty();
}

bool CyURLSyntax::IsValidFileURLAndHierarchical(const QString &URL) {
    return IsValidFileURL(URL) && IsHierarchicalURL(URL);
}

bool CyURLSyntax::IsValidFileURLAndHierarchical(const Ref<IyURL> &URL) {
    // A value is valid by construction; its protocol part holds the scheme.
    if (!URL || URL->getIsURN())
        return false;
    const TyParts &p = URL->getSplitParts();
    return !(p.FileName + p.FileExt + p.Fragment).isEmpty() && IsHierarchicalURL(p.Protocol);
}

bool CyURLSyntax::IsValidURLAndHierarchical(const QString &URL) { return IsValidURL(URL) && IsHierarchicalURL(URL); }

bool CyURLSyntax::IsValidURLAndURN(const QString &URL) { return IsValidURL(URL) && IsURN(URL); }

QString CyURLSyntax::Combine(const QString &URL1, const QString &URL2) {
    yAssert(IsValidURL(URL1), "URLSyntax_y", __LINE__);
    // In both cases the parts of URL1 are not read: an absolute URL2 stands alone and a URN is
    // read from its text. Passing empty parts saves the split.
    if (IsAbsoluteURL(URL2) || IsURN(URL1))
        return Combine(URL1, TyParts(), URL2);
    return Combine(URL1, Split(URL1), URL2);
}

QString CyURLSyntax::Combine(const Ref<IyURL> &URL1, const QString &URL2) {
    return Combine(URL1->getToStr(), URL1->getSplitParts(), URL2);
}

// P1: the parts of URL1; a URN has none and is read as its text.
QString CyURLSyntax::Combine(const QString &URL1, const TyParts &P1, const QString &URL2) {
    const auto parts = [&](TNeededURLSyntaxParts Needed) {
        return IsURN(URL1) ? GetParts(Needed, URL1, true) : GetParts(Needed, P1, true);
    };
    QString combined;
    if (IsAbsoluteURL(URL2))
        combined = URL2;
    else if (URL2.startsWith(u"//"))
        combined = parts({TNeededURLSyntaxPart::NeedURLSyntaxProtocol}) + URL2.mid(2);
    else if (URL2.startsWith(u'/'))
        combined = parts(cNeededURLSyntaxAuthority) + URL2;
    else
        combined = parts(cNeededURLSyntaxAuthorityAndFolders) + URL2;
    // URL2 was not checked on its own, so the joined text is; a reference with a raw space throws
    // here.
    if (!IsValidURL(combined))
        RaiseSyntaxNotValid(combined);
    return Simplify(combined);
}

QString CyURLSyntax::MakeRelative(const QString &URL1, const QString &URL2) {
    // Unless both are valid local file URLs, URL2 comes back whole and no error is raised.
    if (!IsValidFileURL(URL1) || !IsValidFileURL(URL2) || !IsLocalURL(URL1) || !IsLocalURL(URL2))
        return URL2;
    return MakeRelative(URL1, Split(URL1), URL2, Split(URL2));
}

QString CyURLSyntax::MakeRelative(const Ref<IyURL> &URL1, const Ref<IyURL> &URL2) {
    // A value is valid by construction; a file URL names a file or a fragment.
    const auto isLocalFile = [](const Ref<IyURL> &URL) {
        const TyParts &p = URL->getSplitParts();
        return URL->getIsLocal() && !(p.FileName + p.FileExt + p.Fragment).isEmpty();
    };
    if (!isLocalFile(URL1) || !isLocalFile(URL2))
        return URL2->getToStr();
    return MakeRelative(URL1->getToStr(), URL1->getSplitParts(), URL2->getToStr(), URL2->getSplitParts());
}

QString CyURLSyntax::MakeRelative(const QString &, const TyParts &p1, const QString &URL2, const TyParts &p2) {
    if (p1.HostName != p2.HostName)
        return URL2;
    const QString slash = QStringLiteral("/");
    const TyArrayOfString f1 = yString::Split(p1.Folders, slash);
    const TyArrayOfString f2 = yString::Split(p2.Folders, slash);
    size_t common = 0;
    // Only the leading run of equal names counts, compared with regard to case; a match after the
    // first difference is ignored.
    while (common < f1.size() && common < f2.size() && f1[common] == f2[common])
        ++common;
    QString r;
    // One step up for each folder of URL1 past the common ones, then down the rest of URL2's: two
    // left in URL1 and "x" left in URL2 give "../../x/".
    for (size_t i = common; i < f1.size(); ++i)
        r += QStringLiteral("../");
    for (size_t i = common; i < f2.size(); ++i)
        r += f2[i] + u'/';
    return r + p2.FileName + p2.FileExt;
}

// Case matters as the file system of URL1's protocol says.
static bool AreEqualOnProtocol(const QString &Protocol, const QString &URL1, const QString &URL2) {
    bool caseSensitive = true;
    try {
        // When the lookup throws, case counts: the stricter rule, under which two texts that
        // differ in case alone are not taken as equal.
        caseSensitive = FileSystems()->getFileSystems(Protocol)->getCaseSenstive();
    } catch (const std::exception &) {
        caseSensitive = true;
    }
    const QString simple1 = CyURLSyntax::Simplify(URL1), simple2 = CyURLSyntax::Simplify(URL2);
    return caseSensitive ? CyStringCompare::SameTextCaseSensitive(simple1, simple2)
                         : CyStringCompare::SameTextIgnoreCase(simple1, simple2);
}

bool CyURLSyntax::AreEqual(const Ref<IyURL> &URL1, const QString &URL2) {
    // The other text may not be in normal form, so both are brought to it.
    return AreEqualOnProtocol(URL1->getProtocol(), URL1->getToStr(), URL2);
}

bool CyURLSyntax::AreEqual(const QString &URL1, const QString &URL2) {
    QString protocol;
    // A URL1 that cannot be taken apart leaves the protocol empty, and the case rule is then
    // settled in AreEqualOnProtocol.
    try {
        protocol = GetParts({TNeededURLSyntaxPart::NeedURLSyntaxProtocol}, URL1, true);
    } catch (const std::exception &) {
    }
    return AreEqualOnProtocol(protocol, URL1, URL2);
}
