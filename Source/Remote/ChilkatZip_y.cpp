#include "Remote/ChilkatZip_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/AtomicFileSaver_y.h"
#include "IO/AtomicOutputStream18_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/RFC2396_y.h"
#include "IO/TemporaryFile_y.h"
#include "IO/TemporaryStorage_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/Zip_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const ResourceString SZipFileExists("ChilkatZip_y", "The file already exists.");
const ResourceString SZipFolderExists("ChilkatZip_y", "The folder already exists.");
const ResourceString SZipFileMissing("ChilkatZip_y", "The file does not exist.");
const ResourceString SZipFolderMissing("ChilkatZip_y", "The folder does not exist.");
const ResourceString SZipFolderNotEmpty("ChilkatZip_y", "The folder is not empty.");
const ResourceString SZipUnsafeName("ChilkatZip_y", "The name \"%s\" is not allowed inside an archive.");
const ResourceString SZipTotalTooLarge("ChilkatZip_y",
                                       "The archive unpacks to %s bytes, more than the %s bytes allowed; "
                                       "it is not opened.");
const ResourceString SZipEntryTooLarge("ChilkatZip_y",
                                       "The file \"%s\" in the archive unpacks to %s bytes, more than the %s "
                                       "bytes allowed; it is not opened.");
const ResourceString SZipEntryTooPacked("ChilkatZip_y",
                                        "The file \"%s\" in the archive unpacks to %s bytes from %s, more than %s "
                                        "times its packed size, as no ordinary file does; it is not opened.");
const ResourceString SZipWriteFailed("ChilkatZip_y",
                                     "Cannot write the archive \"%s\"; it is unchanged, and the changes are "
                                     "kept until it is written again.\r\n%s");
const ResourceString SZipEndWriteKept("ChilkatZip_y",
                                      "Cannot write the archive \"%s\"; it is unchanged. Its changes are kept "
                                      "in \"%s\".\r\n%s");
const ResourceString SZipEndWriteLost("ChilkatZip_y",
                                      "Cannot write the archive \"%s\"; it is unchanged, and no copy of its "
                                      "changes could be kept.\r\n%s");

const ResourceString SZipChangedMeanwhile("ChilkatZip_y",
                                          "Another program has changed the archive's file since it was opened.");
const ResourceString SZipOpenCancelled("ChilkatZip_y", "Reading the archive \"%s\" was cancelled.");
const ResourceString SZipWriteCancelled("ChilkatZip_y", "Writing was cancelled.");

TyZipProgressHooks &ZipProgressHooks() {
    static TyZipProgressHooks Hooks;
    return Hooks;
}

// The system's "no such file or folder": a place the archive does not hold.
constexpr int32_t cZipPathNotFound = ENOENT;

TyZipSizeCaps &ZipSizeCaps() {
    static TyZipSizeCaps Caps;
    return Caps;
}

// The protocols whose files an archive may lie in, in the order they are
// tried (file:/// before file://).
const std::array<QString (*)(), 6> ZipBaseProtocols = {CyURLSyntax::PROTOCOL_FILE,  CyURLSyntax::PROTOCOL_FILE_NETWORK,
                                                       CyURLSyntax::PROTOCOL_FTP,   CyURLSyntax::PROTOCOL_HTTP,
                                                       CyURLSyntax::PROTOCOL_HTTPS, CyURLSyntax::PROTOCOL_SFTP};

bool IsZipBaseProtocol(const QString &Protocol) {
    for (auto Prefix : ZipBaseProtocols)
        if (Protocol == Prefix())
            return true;
    return false;
}

[[noreturn]] void RaiseZipPathNotFound() { throw QuintleFileNotFoundException(cZipPathNotFound); }

Ref<IyURL> ZipURLToBaseURL(const Ref<IyURL> &URL) {
    const QString Protocol = URL->getProtocol();
    if (!Protocol.startsWith(CyURLSyntax::PROTOCOL_ZIP()) || !IsZipBaseProtocol(Protocol.mid(4)))
        RaiseZipPathNotFound();
    return New<CyURL>(URL->getToStr().mid(4));
}

QString BaseURLToZipText(const Ref<IyURL> &BaseURL) {
    if (!IsZipBaseProtocol(BaseURL->getProtocol()))
        RaiseZipPathNotFound();
    return CyURLSyntax::PROTOCOL_ZIP() + BaseURL->getToStr();
}

TySystemTime ZipDosDateToSystemTime(uint32_t DosDate) {
    TySystemTime T;
    T.Year = static_cast<uint16_t>((DosDate >> 25) + 1980);
    T.Month = static_cast<uint16_t>(std::max<uint32_t>((DosDate >> 21) & 0xF, 1));
    T.Day = static_cast<uint16_t>(std::max<uint32_t>((DosDate >> 16) & 0x1F, 1));
    T.Hour = static_cast<uint16_t>((DosDate >> 11) & 0x1F);
    T.Minute = static_cast<uint16_t>((DosDate >> 5) & 0x3F);
    T.Second = static_cast<uint16_t>((DosDate & 0x1F) * 2);
    return T;
}

// New data for one entry; every write lands in the entry at once.
class CyChilkatZipOutputStream : public CyObject, public virtual IyOutputStream {
public:
    explicit CyChilkatZipOutputStream(std::shared_ptr<CyChilkatZip::TyEntry> Entry) : _ZipEntry(std::move(Entry)) {
        _ZipEntry->Changed = true;
        _ZipEntry->Data.clear();
        _ZipEntry->Raw.Size = 0;
        _ZipEntry->Raw.DosDate = ZipDosDateNow();
    }
    void Write(const void *P, Int64 Count) override {
        if (Count <= 0)
            return;
        _ZipEntry->Data.append(static_cast<const char *>(P), Count);
        _ZipEntry->Raw.Size = _ZipEntry->Data.size();
    }

private:
    std::shared_ptr<CyChilkatZip::TyEntry> _ZipEntry;
};

} // namespace

// One reading or writing of an archive as the progress hooks see it; Step
// raises Cancelled once the user cancelled.
class TyZipProgressScope {
public:
    TyZipProgressScope(const Ref<IyURL> &Archive, bool Writing, QString Cancelled)
        : _Hooks(ZipProgressHooks()), _Cancelled(std::move(Cancelled)) {
        if (_Hooks.Begin)
            _Hooks.Begin(CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(Archive), Writing);
    }
    ~TyZipProgressScope() {
        if (_Hooks.End)
            _Hooks.End();
    }
    TyZipProgressScope(const TyZipProgressScope &) = delete;
    TyZipProgressScope &operator=(const TyZipProgressScope &) = delete;
    void Step(Int64 Done, Int64 Total) {
        if (_Hooks.Step && !_Hooks.Step(Done, Total))
            throw QuintleException(_Cancelled);
    }

private:
    const TyZipProgressHooks _Hooks;
    const QString _Cancelled;
};

CyChilkatZipLocationFragment::CyChilkatZipLocationFragment(const QString &RelativeURL, const QString &ZipName) {
    if (RelativeURL.isEmpty() && ZipName.isEmpty()) {
        _RelativeURL = QStringLiteral("/");
        return;
    }
    if (ZipName.isEmpty()) {
        _RelativeURL = RelativeURL;
        QStringList Parts = RelativeURL.split(u'/');
        for (QString &Part : Parts)
            Part = QString::fromUtf8(CyRFC2396::Unescape(Part.toUtf8()));
        _ZipName = Parts.join(u'/').mid(1);
    } else {
        _ZipName = ZipName;
        QStringList Parts = ZipName.split(u'/');
        for (QString &Part : Parts)
            Part = QString::fromUtf8(CyRFC2396::Escape(Part.toUtf8()));
        _RelativeURL = u'/' + Parts.join(u'/');
    }
}

CyChilkatZipLocation::CyChilkatZipLocation(const Ref<IyURL> &BaseURL, const Ref<IyChilkatZipLocationFragment> &Fragment)
    : _BaseURL(BaseURL), _Fragment(Fragment),
      _URL(New<CyURL>(BaseURLToZipText(BaseURL) + Fragment->getAsRelativeURL())) {}

CyChilkatZipLocation::CyChilkatZipLocation(const Ref<IyURL> &URL) {
    const Ref<IyURL> Plain = ZipURLToBaseURL(URL);
    // Only the parts a "/" ends are folders; the file name never names an
    // archive, and the first archive from the left wins.
    // The folders as written (escaped): they are joined into URLs again.
    const QStringList Parts = Plain->getParts({TyURLPart::urlFolders}).split(u'/');
    for (qsizetype I = 1; I + 1 < Parts.size(); ++I) {
        const qsizetype Dot = Parts[I].lastIndexOf(u'.');
        if (Dot < 0 || !CyZip::IsZipByFileExt(Parts[I].mid(Dot)))
            continue;
        QString Base = Plain->getParts({TyURLPart::urlProtocol, TyURLPart::urlUserName, TyURLPart::urlPassword,
                                        TyURLPart::urlHostName, TyURLPart::urlPortNr});
        for (qsizetype J = 1; J <= I; ++J)
            Base += u'/' + Parts[J];
        QString Relative;
        for (qsizetype J = I + 1; J + 1 < Parts.size(); ++J)
            Relative += u'/' + Parts[J];
        Relative += u'/' + Plain->getParts({TyURLPart::urlFileName, TyURLPart::urlFileExt, TyURLPart::urlQuery,
                                            TyURLPart::urlFragment});
        _BaseURL = New<CyURL>(Base);
        _Fragment = New<CyChilkatZipLocationFragment>(Relative, QString());
        // A URL given in the form this one builds is taken as it is, saving
        // a parse for each folder a listing opens.
        const QString Text = BaseURLToZipText(_BaseURL) + Relative;
        _URL = Text == URL->getToStr() ? URL : Ref<IyURL>(New<CyURL>(Text));
        return;
    }
    RaiseZipPathNotFound();
}

bool IsSafeZipName(const QString &ZipName) {
    if (ZipName.startsWith(u'/') || ZipName.startsWith(u'\\'))
        return false;
    // A backslash separates on the systems many archives come from. Asked of
    // every name a listing passes, so it scans without making strings.
    qsizetype Start = 0;
    for (qsizetype I = 0; I <= ZipName.size(); ++I) {
        if (I < ZipName.size() && ZipName[I] != u'/' && ZipName[I] != u'\\')
            continue;
        const qsizetype Length = I - Start;
        if ((Length == 1 || Length == 2) && ZipName[Start] == u'.' && (Length == 1 || ZipName[Start + 1] == u'.'))
            return false;
        Start = I + 1;
    }
    return true;
}

TyZipProgressHooks SetZipProgressHooks(TyZipProgressHooks Hooks) {
    std::swap(ZipProgressHooks(), Hooks);
    return Hooks;
}

TyZipSizeCaps CyChilkatZip::SetSizeCaps(const TyZipSizeCaps &Caps) {
    const TyZipSizeCaps Previous = ZipSizeCaps();
    ZipSizeCaps() = Caps;
    return Previous;
}

namespace {

// The last archive downloaded from a server, kept while its server says it
// is as it was: one save of an entry opens the archive several times (is
// the entry there, its attributes, the write), and each would download the
// whole archive again.
struct TyDownloadedZip {
    std::mutex Lock;
    QString URL;
    TyFileTime Time{};
    Int64 Size = -1;
    TyFileHandle File;
};

TyDownloadedZip &DownloadedZip() {
    static TyDownloadedZip Kept;
    return Kept;
}

// The archive's stamp on its server; false when the back end gives none
// (then nothing is kept).
bool ServerStampOf(const Ref<IyURL> &URL, TyFileTime &Time, Int64 &Size) {
    try {
        Ref<IyLocalDateTime> When;
        if (!FileSystems()->GetFileStamp(URL, When, Size))
            return false;
        Time = When->ToUTCDateTime()->getAsFileTime();
        return true;
    } catch (const std::exception &) {
        // No stamp to be had (no connection, a back end without times): the
        // archive is downloaded as always.
        return false;
    }
}

// The archive at URL, read by offsets from a file: a local archive where it
// lies, any other downloaded into an unnamed temporary file that lives as
// long as the reader (once while its server's stamp stands). Only the end
// records and the directory are read into memory.
std::unique_ptr<TyZipArchiveReader> OpenZipArchiveReader(const Ref<IyURL> &URL, TyZipProgressScope &Progress) {
    if (URL->getIsLocal()) {
        TyFileHandle File(::open(LocalFileName(CyURLSyntax::ToPathSyntax(URL)).constData(), O_RDONLY | O_CLOEXEC));
        struct stat St {};
        if (File && ::fstat(File.Get(), &St) == 0 && S_ISREG(St.st_mode)) {
            Progress.Step(0, St.st_size);
            auto Reader = std::make_unique<TyZipArchiveReader>(File.Release());
            Progress.Step(Reader->getSize(), Reader->getSize());
            return Reader;
        }
        // Anything else (missing, not allowed, no plain file) the file
        // system opens or refuses in its own words.
    }
    // Asked before the download: a change made while it runs shows at the
    // next open, which then downloads again.
    TyFileTime Time{};
    Int64 Size = -1;
    const bool Stamped = ServerStampOf(URL, Time, Size);
    TyDownloadedZip &Kept = DownloadedZip();
    if (Stamped) {
        std::lock_guard Guard(Kept.Lock);
        if (Kept.File && Kept.URL == URL->getToStr() && Kept.Size == Size && Kept.Time.tv_sec == Time.tv_sec &&
            Kept.Time.tv_nsec == Time.tv_nsec) {
            // Read by offsets: the two descriptors share no position.
            if (const int Copy = ::fcntl(Kept.File.Get(), F_DUPFD_CLOEXEC, 0); Copy >= 0) {
                Progress.Step(Size, Size);
                return std::make_unique<TyZipArchiveReader>(Copy);
            }
        }
    }
    const Ref<IyInputStream> Input = FileSystems()->OpenInputStream(URL);
    Int64 Total = -1;
    if (const auto Buffered = Input.as<IyBufferedInputStream>())
        Total = Buffered->getCount();
    Progress.Step(0, Total);
    TyFileHandle File = OpenUnnamedTemporaryFile();
    QByteArray Buffer(1 << 20, Qt::Uninitialized);
    for (Int64 Done = 0;;) {
        const Int64 Read = Input->Read(Buffer.data(), Buffer.size());
        if (Read <= 0)
            break;
        WriteFileFully(File.Get(), Buffer.constData(), Read);
        Done += Read;
        Progress.Step(Done, Total);
    }
    if (Stamped) {
        std::lock_guard Guard(Kept.Lock);
        const int Copy = ::fcntl(File.Get(), F_DUPFD_CLOEXEC, 0);
        Kept.File.Reset(Copy);
        Kept.URL = Copy >= 0 ? URL->getToStr() : QString();
        Kept.Time = Time;
        Kept.Size = Size;
    }
    return std::make_unique<TyZipArchiveReader>(File.Release());
}

} // namespace

CyChilkatZip::CyChilkatZip(const Ref<IyURL> &URL) : _BaseURL(URL) {
    {
        TyZipProgressScope Progress(
            URL, false, yString::Format(SZipOpenCancelled, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL)}));
        _Reader = OpenZipArchiveReader(URL, Progress);
    }
    Int64 Total = 0;
    const Int64 Cap = ZipSizeCaps().Total;
    for (const TyZipRawEntry &Raw : _Reader->getEntries()) {
        // Sizes come from the archive: a negative or overflowing sum is as
        // much a refusal as a large one.
        if (Raw.Size < 0 || Raw.Size > Cap - Total)
            throw QuintleException(
                SZipTotalTooLarge,
                {Raw.Size < 0 ? QStringLiteral("?") : QString::number(Total + Raw.Size), QString::number(Cap)});
        Total += Raw.Size;
        auto Entry = std::make_shared<TyEntry>();
        Entry->Raw = Raw;
        _Entries.push_back(std::move(Entry));
    }
}

CyChilkatZip::~CyChilkatZip() = default;

QString CyChilkatZip::RelativeURLToZipName(const QString &RelativeURL) {
    return CyChilkatZipLocationFragment(RelativeURL, QString()).getAsZipName();
}

QString CyChilkatZip::ZipNameToRelativeURL(const QString &ZipName) {
    return CyChilkatZipLocationFragment(QString(), ZipName).getAsRelativeURL();
}

QString CyChilkatZip::SafeZipName(const QString &RelativeURL) {
    const QString Name = RelativeURLToZipName(RelativeURL);
    if (!IsSafeZipName(Name))
        throw QuintleException(SZipUnsafeName, {Name});
    return Name;
}

std::vector<size_t> CyChilkatZip::NamesStartingWith(const QString &Prefix) {
    const auto NameOf = [this](size_t I) -> const QString & { return _Entries[I]->Raw.Name; };
    if (!_ByNameValid) {
        _ByName.resize(_Entries.size());
        std::iota(_ByName.begin(), _ByName.end(), size_t(0));
        std::stable_sort(_ByName.begin(), _ByName.end(), [&](size_t A, size_t B) { return NameOf(A) < NameOf(B); });
        _ByNameValid = true;
    }
    std::vector<size_t> Found;
    for (auto It = std::lower_bound(_ByName.begin(), _ByName.end(), Prefix,
                                    [&](size_t I, const QString &P) { return NameOf(I) < P; });
         It != _ByName.end() && NameOf(*It).startsWith(Prefix); ++It)
        Found.push_back(*It);
    std::sort(Found.begin(), Found.end());
    return Found;
}

std::shared_ptr<CyChilkatZip::TyEntry> CyChilkatZip::Find(const QString &ZipName) {
    // The first of that name in archive order, as a reader of the archive
    // would find it.
    for (size_t I : NamesStartingWith(ZipName))
        if (_Entries[I]->Raw.Name == ZipName)
            return IsSafeZipName(ZipName) ? _Entries[I] : nullptr;
    return nullptr;
}

std::shared_ptr<CyChilkatZip::TyEntry> CyChilkatZip::Append(const QString &ZipName) {
    auto Entry = std::make_shared<TyEntry>();
    Entry->Raw.Name = ZipName;
    Entry->Raw.IsFolder = ZipName.endsWith(u'/');
    Entry->Raw.DosDate = ZipDosDateNow();
    Entry->Changed = true;
    _Entries.push_back(Entry);
    _ByNameValid = false;
    _MustWrite = true;
    return Entry;
}

void CyChilkatZip::Remove(const std::shared_ptr<TyEntry> &Entry) {
    std::erase(_Entries, Entry);
    _ByNameValid = false;
    _MustWrite = true;
}

void CyChilkatZip::KeepParent(const QString &ParentRelativeURL) {
    // A folder exists only while something lies below it: keep the parent.
    if (!FolderExists(ParentRelativeURL))
        Append(SafeZipName(ParentRelativeURL));
}

bool CyChilkatZip::FileExists(const QString &RelativeURL) {
    const QString Name = RelativeURLToZipName(RelativeURL);
    const auto Entry = Find(Name);
    return Entry && !Entry->Raw.IsFolder;
}

bool CyChilkatZip::FolderExists(const QString &RelativeURL) {
    const QString Name = RelativeURLToZipName(RelativeURL);
    if (!IsSafeZipName(Name))
        return false;
    if (_Entries.empty())
        return RelativeURL == QLatin1String("/");
    for (size_t I : NamesStartingWith(Name))
        if (IsSafeZipName(_Entries[I]->Raw.Name))
            return true;
    return false;
}

void CyChilkatZip::CreateFile(const QString &RelativeURL) {
    const QString Name = SafeZipName(RelativeURL);
    if (FileExists(RelativeURL) || FolderExists(RelativeURL + u'/'))
        throw QuintleException(SZipFileExists.get());
    Append(Name);
}

void CyChilkatZip::CreateFolder(const QString &RelativeURL) {
    const QString Name = SafeZipName(RelativeURL);
    if (FolderExists(RelativeURL) || FileExists(RelativeURL.chopped(1)))
        throw QuintleException(SZipFolderExists.get());
    Append(Name);
}

void CyChilkatZip::DeleteFile(const QString &RelativeURL) {
    const QString Name = SafeZipName(RelativeURL);
    if (!FileExists(RelativeURL))
        throw QuintleException(SZipFileMissing.get());
    Remove(Find(Name));
    KeepParent(RelativeURL.left(RelativeURL.lastIndexOf(u'/') + 1));
}

void CyChilkatZip::DeleteFolder(const QString &RelativeURL) {
    const QString Name = SafeZipName(RelativeURL);
    if (!FolderExists(RelativeURL))
        throw QuintleException(SZipFolderMissing.get());
    // Without an entry of its own the folder is there only through what lies
    // below it, and deleting nothing would leave it there: say so instead.
    const auto Own = Name.isEmpty() ? nullptr : Find(Name);
    if (!Own)
        throw QuintleException(SZipFolderNotEmpty.get());
    Remove(Own);
    const QString Trimmed = RelativeURL.chopped(1);
    KeepParent(Trimmed.left(Trimmed.lastIndexOf(u'/') + 1));
}

void CyChilkatZip::MoveFile(const QString &RelativeURLFrom, const QString &RelativeURLTo) {
    const QString From = SafeZipName(RelativeURLFrom);
    const QString To = SafeZipName(RelativeURLTo);
    if (!FileExists(RelativeURLFrom))
        throw QuintleException(SZipFileMissing.get());
    // Nor beside a folder of that name, where it could not be listed.
    if (FileExists(RelativeURLTo) || FolderExists(RelativeURLTo + u'/'))
        throw QuintleException(SZipFileExists.get());
    Find(From)->Raw.Name = To;
    _ByNameValid = false;
    _MustWrite = true;
}

void CyChilkatZip::MoveFolder(const QString &RelativeURLFrom, const QString &RelativeURLTo) {
    SafeZipName(RelativeURLFrom);
    SafeZipName(RelativeURLTo);
    if (!FolderExists(RelativeURLFrom))
        throw QuintleException(SZipFolderMissing.get());
    if (FolderExists(RelativeURLTo))
        throw QuintleException(SZipFolderExists.get());
    for (const auto &Entry : _Entries) {
        if (!IsSafeZipName(Entry->Raw.Name))
            continue;
        const QString Relative = ZipNameToRelativeURL(Entry->Raw.Name);
        if (!Relative.startsWith(RelativeURLFrom))
            continue;
        const QString Name = RelativeURLToZipName(RelativeURLTo + Relative.mid(RelativeURLFrom.size()));
        if (Name != Entry->Raw.Name) {
            Entry->Raw.Name = Name;
            Entry->Raw.IsFolder = Name.endsWith(u'/');
            _ByNameValid = false;
            _MustWrite = true;
        }
    }
}

Ref<IyChilkatZipLocation> CyChilkatZipItem::getLocation() {
    if (!_Location)
        _Location = New<CyChilkatZipLocation>(_BaseURL, New<CyChilkatZipLocationFragment>(_RelativeURL, QString()));
    return _Location;
}

Ref<IyChilkatZipIterator> CyChilkatZip::OpenIterator(const QString &RelativeURL) {
    SafeZipName(RelativeURL);
    QMap<QString, Ref<IyChilkatZipItem>> Items;
    if (_Entries.empty()) {
        if (RelativeURL != QLatin1String("/"))
            RaiseZipPathNotFound();
        return New<CyChilkatZipIterator>(Items);
    }
    // Only the segment right below the folder is escaped, and only for the
    // names that lie below it, so listing each folder of a large archive
    // stays cheap.
    const QString Below = RelativeURLToZipName(RelativeURL);
    QStringView Previous;
    bool HasPrevious = false;
    for (size_t I : NamesStartingWith(Below)) {
        const std::shared_ptr<TyEntry> &Entry = _Entries[I];
        const QString &Name = Entry->Raw.Name;
        // An entry whose name would lead outside the tree is kept in the
        // archive but never shown.
        if (!IsSafeZipName(Name))
            continue;
        const qsizetype Slash = Name.indexOf(u'/', Below.size());
        const QStringView Here = QStringView(Name).mid(Below.size(), Slash < 0 ? -1 : Slash - Below.size());
        // The entries of one folder mostly lie together: one below the same
        // child as the entry before adds nothing and is not escaped again.
        if (HasPrevious && Here == Previous)
            continue;
        Previous = Here;
        HasPrevious = true;
        const QString Segment = Here.toString();
        const QString Key = QString::fromUtf8(CyRFC2396::Escape(Segment.toUtf8()));
        if (Items.contains(Key))
            continue;
        const bool IsFolder = Slash >= 0;
        Items.insert(Key, New<CyChilkatZipItem>(
                              _BaseURL, RelativeURL + Key + (IsFolder ? QStringLiteral("/") : QString()), Segment,
                              IsFolder ? -1 : Entry->Raw.Size,
                              New<CyUTCDateTime>(ZipDosDateToSystemTime(Entry->Raw.DosDate)), !IsFolder, IsFolder));
    }
    if (Items.isEmpty())
        RaiseZipPathNotFound();
    // The folder's own entry is no child of itself.
    Items.remove(QString());
    return New<CyChilkatZipIterator>(Items);
}

QByteArray CyChilkatZip::EntryData(const QString &RelativeURL) {
    if (RelativeURL.endsWith(u'/'))
        RaiseZipPathNotFound();
    const auto Entry = Find(SafeZipName(RelativeURL));
    if (!Entry || Entry->Raw.IsFolder)
        RaiseZipPathNotFound();
    if (Entry->Changed)
        return Entry->Data;
    const TyZipSizeCaps &Caps = ZipSizeCaps();
    if (Entry->Raw.Size > Caps.Entry)
        throw QuintleException(SZipEntryTooLarge,
                               {Entry->Raw.Name, QString::number(Entry->Raw.Size), QString::number(Caps.Entry)});
    if (Entry->Raw.Size > Caps.RatioFrom && Entry->Raw.Size / Caps.Ratio > Entry->Raw.CompressedSize)
        throw QuintleException(SZipEntryTooPacked,
                               {Entry->Raw.Name, QString::number(Entry->Raw.Size),
                                QString::number(Entry->Raw.CompressedSize), QString::number(Caps.Ratio)});
    TyZipProgressScope Progress(
        _BaseURL, false, yString::Format(SZipOpenCancelled, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_BaseURL)}));
    return _Reader->ReadEntry(Entry->Raw, [&](Int64 Done, Int64 Total) { Progress.Step(Done, Total); });
}

Ref<IyBufferedInputStream> CyChilkatZip::OpenBufferedInputStream(const QString &RelativeURL) {
    return New<CyMemoryInputStream>(EntryData(RelativeURL));
}

Ref<IyRewindableInputStream> CyChilkatZip::OpenRewindableInputStream(const QString &RelativeURL) {
    return New<CyMemoryInputStream>(EntryData(RelativeURL));
}

Ref<IyOutputStream> CyChilkatZip::OpenOutputStream(const QString &RelativeURL) {
    if (RelativeURL.endsWith(u'/'))
        RaiseZipPathNotFound();
    const QString Name = SafeZipName(RelativeURL);
    auto Entry = Find(Name);
    // A file beside a folder of the same name could be neither listed nor
    // opened as itself.
    if (!Entry && FolderExists(RelativeURL + u'/'))
        throw QuintleException(SZipFolderExists.get());
    if (!Entry)
        Entry = Append(Name);
    _MustWrite = true;
    return New<CyChilkatZipOutputStream>(Entry);
}

// The archive to write: pieces of the archives read, or one block built
// entry by entry.
struct TyZipNewArchive {
    TyZipArchiveCopier Copier;
    bool Copied = true;
    QByteArray Block;
    Int64 getSize() const { return Copied ? Copier.getArchiveSize() : Block.size(); }
    void WriteTo(const std::function<void(const char *, Int64)> &Sink) const {
        if (Copied)
            Copier.WriteTo(Sink);
        else
            Sink(Block.constData(), Block.size());
    }
};

std::unique_ptr<TyZipNewArchive> CyChilkatZip::NewArchive(TyZipProgressScope &Progress) {
    // Its unchanged entries are copied from where the directory read said
    // they lie, which a write into the file since may have overwritten.
    if (_Reader->getChangedSinceOpened())
        throw QuintleException(SZipChangedMeanwhile.get());
    // Progress by the bytes each entry brings: its new data or its stored
    // form; the file written counts as much again.
    Int64 Total = 0, Done = 0;
    for (const auto &Entry : _Entries)
        Total += Entry->Changed ? Entry->Data.size() : Entry->Raw.CompressedSize;
    Total *= 2;
    // Entries not changed go across record for record; a changed one is
    // compressed into an archive of its own first and taken from there.
    auto Archive = std::make_unique<TyZipNewArchive>();
    for (const auto &Entry : _Entries) {
        Progress.Step(Done, Total);
        if (!Entry->Changed && Archive->Copier.Add(*_Reader, Entry->Raw)) {
            Done += Entry->Raw.CompressedSize;
            continue;
        }
        TyZipArchiveWriter Writer;
        if (Entry->Changed)
            Writer.Add(Entry->Raw.Name, Entry->Data, Entry->Raw.DosDate);
        else
            Writer.AddRaw(Entry->Raw, _Reader->ReadRawEntry(Entry->Raw));
        const TyZipArchiveReader &Own = Archive->Copier.Own(Writer.Finish());
        // Only offsets past 4 GiB in records without room for them stop
        // this; the archive is then built entry by entry.
        if (Own.getEntries().size() != 1 || !Archive->Copier.Add(Own, Own.getEntries().front())) {
            Archive = std::make_unique<TyZipNewArchive>();
            Archive->Copied = false;
            Archive->Block = ArchiveBytesEntryByEntry(Progress);
            return Archive;
        }
        Done += Entry->Changed ? Entry->Data.size() : Entry->Raw.CompressedSize;
    }
    return Archive;
}

QByteArray CyChilkatZip::ArchiveBytesEntryByEntry(TyZipProgressScope &Progress) {
    Int64 Total = 0, Done = 0;
    for (const auto &Entry : _Entries)
        Total += Entry->Changed ? Entry->Data.size() : Entry->Raw.CompressedSize;
    Total *= 2;
    TyZipArchiveWriter Writer;
    for (const auto &Entry : _Entries) {
        Progress.Step(Done, Total);
        if (Entry->Changed) {
            Writer.Add(Entry->Raw.Name, Entry->Data, Entry->Raw.DosDate);
            Done += Entry->Data.size();
        } else {
            Writer.AddRaw(Entry->Raw, _Reader->ReadRawEntry(Entry->Raw));
            Done += Entry->Raw.CompressedSize;
        }
    }
    return Writer.Finish();
}

void CyChilkatZip::Write() {
    if (!_MustWrite)
        return;
    try {
        TyZipProgressScope Progress(_BaseURL, true, SZipWriteCancelled.get());
        WriteArchive(*NewArchive(Progress), Progress);
    } catch (const std::exception &E) {
        throw QuintleException(SZipWriteFailed,
                               {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_BaseURL), GetExceptionMessage(E)});
    }
    _MustWrite = false;
}

void CyChilkatZip::WriteAtEnd() {
    if (!_MustWrite)
        return;
    std::unique_ptr<TyZipNewArchive> Archive;
    try {
        TyZipProgressScope Progress(_BaseURL, true, SZipWriteCancelled.get());
        Archive = NewArchive(Progress);
        WriteArchive(*Archive, Progress);
        _MustWrite = false;
        return;
    } catch (const std::exception &E) {
        const QString Name = CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(_BaseURL);
        const QString Copy = Archive ? WriteRescueCopy(*Archive) : QString();
        if (Copy.isEmpty())
            throw QuintleException(SZipEndWriteLost, {Name, GetExceptionMessage(E)});
        throw QuintleException(SZipEndWriteKept, {Name, Copy, GetExceptionMessage(E)});
    }
}

QString CyChilkatZip::WriteRescueCopy(const TyZipNewArchive &Archive) {
    QStringList Folders;
    if (_BaseURL->getIsLocal())
        Folders << QFileInfo(CyURLSyntax::ToPathSyntax(_BaseURL)).absolutePath();
    Folders << TemporaryFolder();
    const QFileInfo Plain(_BaseURL->getFileNameExt());
    const QString Name = Plain.completeBaseName();
    const QString Ext = Plain.suffix().isEmpty() ? QString() : u'.' + Plain.suffix();
    for (const QString &Folder : Folders)
        for (int N = 1; N <= 99; ++N) {
            // A new name each time: an older copy or another file is never
            // overwritten.
            QFile File(QDir(Folder).filePath(Name + QStringLiteral(" (unsaved %1)").arg(N) + Ext));
            if (File.exists())
                continue;
            if (!File.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                break;
            bool Written = true;
            try {
                Archive.WriteTo(
                    [&](const char *Data, Int64 Count) { Written = Written && File.write(Data, Count) == Count; });
            } catch (const std::exception &) {
                // The archive read can no longer be read whole.
                Written = false;
            }
            // Synced: the program may be ending because the machine is.
            if (Written && File.flush() && ::fsync(File.handle()) == 0) {
                File.close();
                return File.fileName();
            }
            File.remove();
            break;
        }
    return QString();
}

void CyChilkatZip::ReadAgain() {
    const QByteArray Path = LocalFileName(CyURLSyntax::ToPathSyntax(_BaseURL));
    TyFileHandle File(::open(Path.constData(), O_RDONLY | O_CLOEXEC));
    if (!File)
        RaiseLocalError(errno);
    auto Reader = std::make_unique<TyZipArchiveReader>(File.Release());
    // The archive just written holds the entries in their order here.
    const std::vector<TyZipRawEntry> &Read = Reader->getEntries();
    if (Read.size() != _Entries.size())
        return;
    for (size_t I = 0; I < Read.size(); ++I)
        if (Read[I].Name != _Entries[I]->Raw.Name)
            return;
    for (size_t I = 0; I < Read.size(); ++I) {
        _Entries[I]->Raw = Read[I];
        _Entries[I]->Changed = false;
        _Entries[I]->Data.clear();
    }
    _Reader = std::move(Reader);
}

void CyChilkatZip::WriteArchive(const TyZipNewArchive &Archive, TyZipProgressScope &Progress) {
    const Int64 Size = Archive.getSize();
    const auto WriteAll = [&](const Ref<IyOutputStream> &Output) {
        constexpr Int64 Chunk = 1 << 20;
        Int64 Done = 0;
        const auto Put = [&](const char *Data, Int64 Count) {
            Progress.Step(Size + Done, 2 * Size);
            Output->Write(Data, Count);
            Done += Count;
        };
        // Directory records come in small pieces: they are gathered into
        // chunks, while entries' data goes out as it lies.
        QByteArray Pending;
        Pending.reserve(Chunk);
        Archive.WriteTo([&](const char *Data, Int64 Count) {
            while (Count > 0) {
                Int64 Take = std::min(Count, Chunk);
                if (Pending.isEmpty() && Take == Chunk) {
                    Put(Data, Take);
                } else {
                    Take = std::min<Int64>(Count, Chunk - Pending.size());
                    Pending.append(Data, Take);
                    if (Pending.size() == Chunk) {
                        Put(Pending.constData(), Pending.size());
                        Pending.resize(0);
                    }
                }
                Data += Take;
                Count -= Take;
            }
        });
        if (!Pending.isEmpty())
            Put(Pending.constData(), Pending.size());
    };
    if (_BaseURL->getIsLocal()) {
        // A temporary file beside the archive takes its place only once it is
        // complete, so a failure or a cancel leaves the archive as it was.
        const Ref<CyAtomicOutputStream18> Output = New<CyAtomicOutputStream18>(CyURLSyntax::ToPathSyntax(_BaseURL));
        WriteAll(Output);
        Output->Finish();
        // A file with several links is written in place: the offsets read
        // before now lie in the new archive, whose directory is read again.
        if (_Reader->getChangedSinceOpened()) {
            try {
                ReadAgain();
            } catch (const std::exception &) {
                // Written all the same; the next write-back refuses to copy
                // from the changed file and says so.
            }
        }
        return;
    }
    // On a server the saver writes a new file beside the archive and renames
    // it into place once whole: a full disk or a lost connection leaves the
    // archive as it was, and the failure is raised here.
    {
        // The copy downloaded is no longer the server's archive once this
        // write begins.
        TyDownloadedZip &Kept = DownloadedZip();
        std::lock_guard Guard(Kept.Lock);
        if (Kept.URL == _BaseURL->getToStr()) {
            Kept.File.Reset();
            Kept.URL.clear();
        }
    }
    const Ref<IyOutputStream> Output = AtomicFileSaver()->OpenOutputStream(_BaseURL, nullptr);
    WriteAll(Output);
    Output.as<IyFinishable>()->Finish();
}
