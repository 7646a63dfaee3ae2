/*
 * Refuses the verbs that no plain server back end carries out, and decides which names may be
 * made, reached or listed. The rules differ on purpose: a name made here may hold no wildcard,
 * while a name the server already lists may. The quick way to a child's URL answers empty whenever
 * appending would not give the finished text, and its callers then build the URL the general way.
 */
#include "Remote/FileSystemRemote_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/URL_y.h"

namespace {

const ResourceString SRemoteNoLocking("FileSystemRemote_y", "Protocol \"%s\" does not support locking.");
const ResourceString SRemoteNoHidden("FileSystemRemote_y", "Protocol \"%s\" does not support hidden file attribute.");
const ResourceString SRemoteNoReadOnly("FileSystemRemote_y",
                                       "Protocol \"%s\" does not support read-only file attribute.");

[[noreturn]] void RaiseRemoteNotSupported(const ResourceString &Message, const Ref<IyURL> &URL) {
    // A null URL is allowed here and leaves the protocol's name in the message empty.
    throw QuintleException(Message.get(), {TyVarRec(URL ? URL->getParts({TyURLPart::urlProtocol}) : QString())});
}

} // namespace

void CyRemoteFileSystem::Lock(const Ref<IyURL> &URL) { RaiseRemoteNotSupported(SRemoteNoLocking, URL); }

void CyRemoteFileSystem::Unlock(const Ref<IyURL> &URL, const QString &) {
    RaiseRemoteNotSupported(SRemoteNoLocking, URL);
}

void CyRemoteFileSystem::ToggleHiddenFileAttribute(const Ref<IyURL> &FileURL) {
    RaiseRemoteNotSupported(SRemoteNoHidden, FileURL);
}

void CyRemoteFileSystem::ToggleReadOnlyFileAttribute(const Ref<IyURL> &FileURL) {
    RaiseRemoteNotSupported(SRemoteNoReadOnly, FileURL);
}

bool IsValidServerFileNameExtCharacter(QChar Ch) {
    const char16_t C = Ch.unicode();
    return C >= 32 && C != u'*' && C != u'/' && C != u'?' && C != u'\\';
}

bool HasListedEntryURL(const Ref<IyFileSystemAttributes> &Entry) {
    try {
        // Called only to see whether it raises. An entry that keeps its URL, as the SFTP one does,
        // has it ready afterwards.
        Entry->getURL();
        return true;
    } catch (const QuintleException &) {
        return false;
    }
}

bool IsValidServerURLFileNameExt(QStringView FileNameExt) {
    for (const QChar Ch : FileNameExt)
        if (Ch.unicode() < 32 || Ch.unicode() == 127 || Ch == u'/')
            return false;
    return true;
}

QString PlainChildURL(const Ref<IyURL> &Folder, QStringView Name, bool IsFolder) {
    const TyURLSplitParts &P = Folder->getSplitParts();
    // The folder's text must end with its folder path, or the appended name would land behind a
    // query or a fragment.
    if (Folder->getIsURN() || !P.FileName.isEmpty() || !P.FileExt.isEmpty() || !P.Query.isEmpty() ||
        !P.Fragment.isEmpty() || !P.Folders.endsWith(u'/') || !Folder->getToStr().endsWith(P.Folders))
        return QString();
    // Dots alone or at the end are what normalising would change.
    if (Name.isEmpty() || Name.startsWith(u'.') || Name.endsWith(u'.'))
        return QString();
    // "a-1.txt" passes; "a 1.txt" would need escaping and gives the empty answer.
    for (const QChar Ch : Name) {
        const char16_t C = Ch.unicode();
        if (!((C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'-' ||
              C == u'_' || C == u'.'))
            return QString();
    }
    QString URL = Folder->getToStr();
    URL += Name;
    if (IsFolder)
        URL += u'/';
    return URL;
}

bool IsListableRemoteEntry(QStringView Name, std::optional<Int64> Size) {
    // A missing size is no reason to drop an entry, and neither is a size of 0.
    if (Name.isEmpty() || Name == u"." || Name == u".." || (Size && *Size < 0))
        return false;
    for (const QChar Ch : Name)
        if (Ch.unicode() < 32 || Ch.unicode() == 127 || Ch == u'/')
            return false;
    return true;
}
