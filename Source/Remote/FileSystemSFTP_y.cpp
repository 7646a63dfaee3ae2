/*
 * Carries out the file verbs of SFTP URLs on cached connections and turns a server's folder into
 * entries with URLs. Saving over a file takes two steps: the mode bits seen by the first question
 * travel in a TyReplaceableFile and come back when the file is replaced or its attributes are
 * kept. The iterator reads the folder in its constructor and then steps through that list, and an
 * entry makes its URL on the first request and keeps it.
 */
#include "Remote/FileSystemSFTP_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/ADS_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFUnknown_y.h"

namespace {

const ResourceString SSFTPCannotOpenFolder("FileSystemSFTP_y", "%s\r\n\r\nCannot open the folder.");
const ResourceString SSFTPNoConnection("FileSystemSFTP_y", "No connection.");
} // namespace

std::optional<TyReplaceableFile> CySFTPFileSystem::getCanReplaceFile(const Ref<IyURL> &URL) {
    if (!URL->getIsFile())
        return std::nullopt;
    const std::optional<uint32_t> Mode = WithSFTPConnection(
        URL, [&](const Ref<IyChilkatSFTPConnection> &C) { return C->getPlainFileMode(URL); });
    if (!Mode)
        return std::nullopt;
    return TyReplaceableFile{Mode};
}

void CySFTPFileSystem::KeepFileAttributes(const Ref<IyURL> &Old, const TyReplaceableFile &Seen, const Ref<IyURL> &New) {
    // New is reached over the connection taken for Old, so both must lie on one server.
    WithSFTPConnection(Old, [&](const Ref<IyChilkatSFTPConnection> &C) {
        if (Seen.Mode)
            C->SetFileMode(New, *Seen.Mode);
        else
            C->CopyFileMode(Old, New);
    });
}

Ref<IyOutputStream> CySFTPFileSystem::OpenNewOutputStream(const Ref<IyURL> &URL) {
    return WithSFTPConnection(URL, [&](const Ref<IyChilkatSFTPConnection> &C) { return C->OpenNewOutputStream(URL); });
}

bool CySFTPFileSystem::ReplaceFile(const Ref<IyURL> &From, const Ref<IyURL> &To, const TyReplaceableFile &Seen) {
    // Without a mode seen there is none to give the replacement, so the answer is no before any
    // connection is taken.
    if (!Seen.Mode)
        return false;
    return WithSFTPConnection(
        From, [&](const Ref<IyChilkatSFTPConnection> &C) { return C->ReplaceFile(From, To, *Seen.Mode); });
}

bool CySFTPFileSystem::GetFileStamp(const Ref<IyURL> &FileURL, Ref<IyLocalDateTime> &LastWriteTime, Int64 &Size) {
    if (!FileURL->getIsFile())
        return false;
    const Ref<IyChilkatSFTPConnection> Connection = ChilkatSFTPCache()->Find(FileURL);
    // Raised rather than answered with false, which would read as a file that has no stamp.
    if (!Connection)
        throw QuintleException(SSFTPNoConnection.get());
    Ref<IyUTCDateTime> Time;
    if (!Connection->GetFileStamp(FileURL, Time, Size))
        return false;
    LastWriteTime = Time->ToLocalDateTime();
    return true;
}

// Replaces the inherited rename, which goes through MoveFile, with the connection's own
// RenameFile.
void CySFTPFileSystem::RenameFile(const Ref<IyURL> &From, const Ref<IyURL> &To) {
    WithSFTPConnection(From, [&](const Ref<IyChilkatSFTPConnection> &C) { C->RenameFile(From, To); });
}

Ref<IyURL> CySFTPFileSystemAttributes::getURL() {
    if (_URL)
        return _URL;
    const QString Plain = PlainChildURL(_BaseURL, _ChilkatSFTPFile->getName(), _ChilkatSFTPFile->getIsFolder());
    if (!Plain.isEmpty()) {
        _URL = New<CyURL>(Plain, false);
        return _URL;
    }
    QString Node = CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
        TyUTFEncoding::enUTF8Encoding, TyUTFScaping::utfEscaped, _ChilkatSFTPFile->getName(),
        TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped);
    // Added after the escaping, so that it stays a separator and does not become part of the name.
    if (_ChilkatSFTPFile->getIsFolder())
        Node += u'/';
    _URL = _BaseURL->getHost()->Add(_BaseURL->getNodes()->Add(Ref<IyURLNode>(New<CyURLNode>(Node))));
    return _URL;
}

CySFTPFileSystemIterator::CySFTPFileSystemIterator(const Ref<IyURL> &URL) : _URL(URL) {
    try {
        _ChilkatSFTPFolder = WithSFTPConnection(
            URL, [&](const Ref<IyChilkatSFTPConnection> &C) { return C->OpenFolder(URL); });
    } catch (const std::exception &E) {
        throw QuintleException(SSFTPCannotOpenFolder.get(), {TyVarRec(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL))},
                               E);
    }
    // The index starts at -1, so this step lands on item 0, or on the first item after it that has
    // a URL.
    Next();
}

void CySFTPFileSystemIterator::Next() {
    // Cleared first, so that running off the end leaves no current entry. With three items of
    // which the second makes no URL, the index goes 0, 2, 3, and at 3 getIsDone is true.
    _Current = nullptr;
    while (++_ChilkatSFTPCurrent < _ChilkatSFTPFolder->getCount()) {
        const Ref<IyChilkatSFTPFile> Item = _ChilkatSFTPFolder->getItems(_ChilkatSFTPCurrent);
        const Ref<IyFileSystemAttributes> Entry = New<CySFTPFileSystemAttributes>(_URL, Item);
        if (HasListedEntryURL(Entry)) {
            _Current = Entry;
            return;
        }
    }
}

Ref<IyFileSystemAttributes> CySFTPFileSystemIterator::getCurrentAttributes() { return _Current; }

Ref<IyFileSystemIDNode> CySFTPFileSystemIterator::getCurrentIDNode() {
    // Needs a current entry: after the last one getCurrentAttributes gives null, so getIsDone must
    // be asked first.
    return New<CySFTPFileSystemIDNode>(getCurrentAttributes()->getURL()->getNodes()->getLast());
}

void RegisterSFTPFileSystem() { FileSystems()->setFileSystems(CyURLSyntax::PROTOCOL_SFTP(), New<CySFTPFileSystem>()); }

void FinalizeSFTPFileSystem() { SetChilkatSFTPCache(nullptr); }
