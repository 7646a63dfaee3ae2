#include "Remote/Chilkat_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/MemoryFixed_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const ResourceString SZipUnspecified("Chilkat_y", "Unspecified ZIP error.");
const ResourceString SZipDamaged("Chilkat_y", "The archive is either in unknown format or damaged.");
const ResourceString SZipChecksum("Chilkat_y", "An entry of the archive is damaged: its checksum does not match.");
const ResourceString SZipMemory("Chilkat_y", "There is not enough memory for the archive.");

// The archive's bytes as minizip's file: read from them or written into them.
struct TyZipMemoryFile {
    QByteArray Bytes;
    Int64 Pos = 0;
    bool Failed = false;
};

voidpf ZipMemoryOpen(voidpf Opaque, const void *, int) { return Opaque; }

uLong ZipMemoryRead(voidpf, voidpf Stream, void *Buf, uLong Size) {
    auto *File = static_cast<TyZipMemoryFile *>(Stream);
    // minizip reads the directory's fields a byte at a time.
    if (Size == 1 && File->Pos < File->Bytes.size()) {
        *static_cast<char *>(Buf) = File->Bytes.constData()[File->Pos++];
        return 1;
    }
    const Int64 Count = std::clamp<Int64>(File->Bytes.size() - File->Pos, 0, static_cast<Int64>(Size));
    if (Count > 0)
        std::memcpy(Buf, File->Bytes.constData() + File->Pos, static_cast<size_t>(Count));
    File->Pos += Count;
    return static_cast<uLong>(Count);
}

uLong ZipMemoryWrite(voidpf, voidpf Stream, const void *Buf, uLong Size) {
    auto *File = static_cast<TyZipMemoryFile *>(Stream);
    try {
        const Int64 End = File->Pos + static_cast<Int64>(Size);
        if (End > File->Bytes.size())
            File->Bytes.resize(End);
        std::memcpy(File->Bytes.data() + File->Pos, Buf, Size);
        File->Pos = End;
        return Size;
    } catch (const std::bad_alloc &) {
        // minizip sees a short write and fails the archive; the caller raises.
        File->Failed = true;
        return 0;
    }
}

ZPOS64_T ZipMemoryTell(voidpf, voidpf Stream) {
    return static_cast<ZPOS64_T>(static_cast<TyZipMemoryFile *>(Stream)->Pos);
}

long ZipMemorySeek(voidpf, voidpf Stream, ZPOS64_T Offset, int Origin) {
    auto *File = static_cast<TyZipMemoryFile *>(Stream);
    Int64 Base = 0;
    if (Origin == ZLIB_FILEFUNC_SEEK_CUR)
        Base = File->Pos;
    else if (Origin == ZLIB_FILEFUNC_SEEK_END)
        Base = File->Bytes.size();
    const Int64 Where = Base + static_cast<Int64>(Offset);
    if (Where < 0 || Where > File->Bytes.size())
        return -1;
    File->Pos = Where;
    return 0;
}

int ZipMemoryClose(voidpf, voidpf) { return 0; }

int ZipMemoryError(voidpf, voidpf Stream) { return static_cast<TyZipMemoryFile *>(Stream)->Failed ? 1 : 0; }

zlib_filefunc64_def ZipMemoryFunctions(TyZipMemoryFile *File) {
    zlib_filefunc64_def Def{};
    Def.zopen64_file = ZipMemoryOpen;
    Def.zread_file = ZipMemoryRead;
    Def.zwrite_file = ZipMemoryWrite;
    Def.ztell64_file = ZipMemoryTell;
    Def.zseek64_file = ZipMemorySeek;
    Def.zclose_file = ZipMemoryClose;
    Def.zerror_file = ZipMemoryError;
    Def.opaque = File;
    return Def;
}

// The sizes that the central directory leaves at 0xFFFFFFFF, from the
// entry's Zip64 extra field (ID 1), which holds those of them, and only
// those, in this order. Answers whether it found any.
bool ReadZip64Sizes(const unsigned char *Extra, uLong Size, unz_file_info64 &Info) {
    const auto Little = [](const unsigned char *P, int Count) {
        uint64_t Value = 0;
        for (int I = Count - 1; I >= 0; --I)
            Value = (Value << 8) | P[I];
        return Value;
    };
    for (uLong At = 0; At + 4 <= Size;) {
        const uint64_t ID = Little(Extra + At, 2), Length = Little(Extra + At + 2, 2);
        const uLong Data = At + 4;
        if (Data + Length > Size)
            break;
        if (ID == 1) {
            uLong Field = Data;
            bool Found = false;
            for (ZPOS64_T *Value : {&Info.uncompressed_size, &Info.compressed_size})
                if (*Value == 0xFFFFFFFFu && Field + 8 <= Data + Length) {
                    *Value = Little(Extra + Field, 8);
                    Field += 8;
                    Found = true;
                }
            return Found;
        }
        At = Data + Length;
    }
    return false;
}

uint64_t ZipLittle(const char *P, int Count) {
    uint64_t Value = 0;
    for (int I = Count - 1; I >= 0; --I)
        Value = (Value << 8) | static_cast<unsigned char>(P[I]);
    return Value;
}

void PutZipLittle(char *P, uint64_t Value, int Count) {
    for (int I = 0; I < Count; ++I, Value >>= 8)
        P[I] = static_cast<char>(Value & 0xFF);
}

bool ZipSignatureAt(const QByteArray &Bytes, Int64 At, uint32_t Signature) {
    return At >= 0 && At <= Bytes.size() - 4 && ZipLittle(Bytes.constData() + At, 4) == Signature;
}

constexpr uint32_t cZipLocalSignature = 0x04034b50;
constexpr uint32_t cZipCentralSignature = 0x02014b50;
constexpr uint32_t cZipDescriptorSignature = 0x08074b50;
constexpr uint32_t cZipEndSignature = 0x06054b50;
constexpr uint32_t cZip64EndSignature = 0x06064b50;
constexpr uint32_t cZip64LocatorSignature = 0x07064b50;
constexpr Int64 cZipCentralFixed = 46;
constexpr Int64 cZipLocalFixed = 30;
constexpr Int64 cZipEndLength = 22;
constexpr Int64 cZip64EndLength = 56;
constexpr Int64 cZip64LocatorLength = 20;

// Where a directory record (at R) keeps its local header's offset in its
// Zip64 extra field: after the sizes that the record leaves at 0xFFFFFFFF.
// -1 when the field holds no offset.
Int64 Zip64OffsetSlot(const char *R) {
    const Int64 NameLength = static_cast<Int64>(ZipLittle(R + 28, 2));
    const Int64 ExtraLength = static_cast<Int64>(ZipLittle(R + 30, 2));
    const char *Extra = R + cZipCentralFixed + NameLength;
    for (Int64 At = 0; At + 4 <= ExtraLength;) {
        const Int64 Length = static_cast<Int64>(ZipLittle(Extra + At + 2, 2));
        if (At + 4 + Length > ExtraLength)
            break;
        if (ZipLittle(Extra + At, 2) == 1) {
            Int64 Field = At + 4;
            for (const int Place : {24, 20})
                if (ZipLittle(R + Place, 4) == 0xFFFFFFFFu)
                    Field += 8;
            return Field + 8 <= At + 4 + Length ? cZipCentralFixed + NameLength + Field : -1;
        }
        At += 4 + Length;
    }
    return -1;
}

// The length of the data descriptor at End that follows an entry's data,
// with or without its signature, its sizes in four or eight bytes; -1 when
// none there agrees with the directory.
Int64 ZipDescriptorLength(const QByteArray &Bytes, Int64 End, const TyZipRawEntry &Entry) {
    for (const Int64 Signed : {4, 0})
        for (const int Width : {4, 8}) {
            const Int64 Length = Signed + 4 + 2 * Width;
            if (End > Bytes.size() - Length || (Signed && !ZipSignatureAt(Bytes, End, cZipDescriptorSignature)))
                continue;
            const char *D = Bytes.constData() + End + Signed;
            if (ZipLittle(D, 4) == Entry.CRC && ZipLittle(D + 4, Width) == uint64_t(Entry.CompressedSize) &&
                ZipLittle(D + 4 + Width, Width) == uint64_t(Entry.Size))
                return Length;
        }
    return -1;
}

void CheckZip(int Code) {
    if (Code != UNZ_OK)
        RaiseZipError(Code);
}

// Entry names are written as UTF-8 and flagged so (general purpose bit 11).
constexpr uLong cZipUTF8Flag = 1u << 11;
constexpr Int64 cZipChunk = 1 << 20;
constexpr Int64 cZip32Limit = 0xFFFFFFFFLL;

// Whether an entry of Size bytes needs Zip64 fields. Deflate may grow data
// that does not compress by a little, so an entry just under 4 GiB takes them
// too rather than overflowing its 32-bit compressed size.
bool NeedsZip64(Int64 Size) { return Size >= cZip32Limit - (Size >> 8) - (Int64(1) << 16); }

} // namespace

void RaiseZipError(int Code) {
    switch (Code) {
    case UNZ_BADZIPFILE:
    case Z_DATA_ERROR:
    case UNZ_ERRNO:
    case UNZ_END_OF_LIST_OF_FILE:
        throw QuintleException(SZipDamaged.get());
    case UNZ_CRCERROR:
        throw QuintleException(SZipChecksum.get());
    case Z_MEM_ERROR:
        throw QuintleException(SZipMemory.get());
    default:
        throw QuintleException(SZipUnspecified.get());
    }
}

// The archive's bytes in memory, or its file read by offsets. minizip reads
// the fields of headers a few bytes at a time: those come from a stretch
// read ahead, larger reads straight from the file.
struct TyZipArchiveReader::TyState {
    QByteArray Bytes;
    TyFileHandle File;
    Int64 Size = 0;
    QByteArray Ahead;
    Int64 AheadAt = -1;
    // The directory as read, which listings and copies ask for again.
    QByteArray Directory;
    Int64 DirectoryAt = 0;
    // The file's time of last write when it was opened.
    struct timespec Written {};
    // minizip's place in the archive.
    Int64 Pos = 0;
    unzFile Zip = nullptr;
    ~TyState() {
        if (Zip)
            unzClose(Zip);
    }

    static constexpr Int64 cAhead = 1 << 16;

    // Up to Count bytes at At into P; fewer where the file ends. Raises with
    // the system's reason when the file cannot be read.
    Int64 FileRead(Int64 At, char *P, Int64 Count) const {
        Int64 Done = 0;
        while (Done < Count) {
            const ssize_t N = ::pread(File.Get(), P + Done, size_t(std::min<Int64>(Count - Done, 1 << 30)),
                                      off_t(At + Done));
            if (N < 0) {
                if (errno == EINTR)
                    continue;
                RaiseLocalError(errno);
            }
            if (N == 0)
                break;
            Done += N;
        }
        return Done;
    }

    Int64 Read(Int64 At, char *P, Int64 Count) {
        Count = std::clamp<Int64>(Size - At, 0, Count);
        if (Count == 0 || At < 0)
            return 0;
        if (!File) {
            std::memcpy(P, Bytes.constData() + At, size_t(Count));
            return Count;
        }
        if (At >= DirectoryAt && At + Count <= DirectoryAt + Directory.size()) {
            std::memcpy(P, Directory.constData() + (At - DirectoryAt), size_t(Count));
            return Count;
        }
        if (Count >= cAhead / 4)
            return FileRead(At, P, Count);
        if (AheadAt < 0 || At < AheadAt || At + Count > AheadAt + Ahead.size()) {
            // minizip looks for the end records backwards from the end, a
            // kilobyte at a time: a read before the stretch takes the one
            // that ends with it.
            const Int64 From = AheadAt >= 0 && At < AheadAt ? std::max<Int64>(0, At + Count - cAhead) : At;
            Ahead.resize(std::min(cAhead, Size - From));
            Ahead.resize(FileRead(From, Ahead.data(), Ahead.size()));
            AheadAt = From;
        }
        // Short only where the file was cut since it was opened.
        const Int64 Got = std::clamp<Int64>(AheadAt + Ahead.size() - At, 0, Count);
        if (Got == 0)
            return 0;
        std::memcpy(P, Ahead.constData() + (At - AheadAt), size_t(Got));
        return Got;
    }

    // The file functions minizip reads the archive through.
    static uLong ZipRead(voidpf, voidpf Stream, void *Buf, uLong Count) {
        auto *State = static_cast<TyState *>(Stream);
        try {
            const Int64 Got = State->Read(State->Pos, static_cast<char *>(Buf), static_cast<Int64>(Count));
            State->Pos += Got;
            return static_cast<uLong>(Got);
        } catch (const std::exception &) {
            // minizip sees a short read and fails; the caller raises.
            return 0;
        }
    }
    static uLong ZipWrite(voidpf, voidpf, const void *, uLong) { return 0; }
    static ZPOS64_T ZipTell(voidpf, voidpf Stream) {
        return static_cast<ZPOS64_T>(static_cast<TyState *>(Stream)->Pos);
    }
    static long ZipSeek(voidpf, voidpf Stream, ZPOS64_T Offset, int Origin) {
        auto *State = static_cast<TyState *>(Stream);
        Int64 Base = 0;
        if (Origin == ZLIB_FILEFUNC_SEEK_CUR)
            Base = State->Pos;
        else if (Origin == ZLIB_FILEFUNC_SEEK_END)
            Base = State->Size;
        const Int64 Where = Base + static_cast<Int64>(Offset);
        if (Where < 0 || Where > State->Size)
            return -1;
        State->Pos = Where;
        return 0;
    }
    static int ZipError(voidpf, voidpf) { return 0; }
    zlib_filefunc64_def ZipFunctions() {
        zlib_filefunc64_def Def{};
        Def.zopen64_file = ZipMemoryOpen;
        Def.zread_file = ZipRead;
        Def.zwrite_file = ZipWrite;
        Def.ztell64_file = ZipTell;
        Def.zseek64_file = ZipSeek;
        Def.zclose_file = ZipMemoryClose;
        Def.zerror_file = ZipError;
        Def.opaque = this;
        return Def;
    }
};

namespace {
std::atomic<bool> MinizipWalkOnly = false;
} // namespace

void TyZipArchiveReader::SetMinizipWalkOnly(bool Value) { MinizipWalkOnly = Value; }

TyZipArchiveReader::TyZipArchiveReader(const QByteArray &Bytes) : _State(std::make_unique<TyState>()) {
    _State->Bytes = Bytes;
    _State->Size = Bytes.size();
    Open();
}

TyZipArchiveReader::TyZipArchiveReader(int File) : _State(std::make_unique<TyState>()) {
    _State->File.Reset(File);
    struct stat St {};
    if (::fstat(File, &St) != 0)
        RaiseLocalError(errno);
    _State->Size = St.st_size;
    _State->Written = St.st_mtim;
    Open();
}

void TyZipArchiveReader::Open() {
    // minizip refuses an archive that is nothing but its end record; that
    // is simply an archive without entries.
    const QByteArray Head = ReadBytes(0, 22);
    if (Head.size() == 22 && Head.startsWith(QByteArrayLiteral("PK\x05\x06")) && Head[10] == 0 && Head[11] == 0)
        return;
    zlib_filefunc64_def Def = _State->ZipFunctions();
    _State->Zip = unzOpen2_64("", &Def);
    if (!_State->Zip)
        throw QuintleException(SZipDamaged.get());
    unz_global_info64 Global{};
    if (unzGetGlobalInfo64(_State->Zip, &Global) != UNZ_OK)
        throw QuintleException(SZipDamaged.get());
    if (Global.number_entry == 0)
        return;
    _Entries.reserve(static_cast<size_t>(std::min<ZPOS64_T>(Global.number_entry, 1u << 20)));
    if (!MinizipWalkOnly && ReadDirectory(Global.number_entry))
        return;
    // Whatever the directory's own reading did not take apart, minizip
    // walks, entry by entry.
    _Entries.clear();
    _State->Directory.clear();
    int Result = unzGoToFirstFile(_State->Zip);
    while (Result == UNZ_OK) {
        unz_file_info64 Info{};
        char Name[65536];
        unsigned char Extra[65536];
        if (unzGetCurrentFileInfo64(_State->Zip, &Info, Name, sizeof Name, Extra, sizeof Extra, nullptr, 0) != UNZ_OK)
            throw QuintleException(SZipDamaged.get());
        const bool Zip64Sizes = ReadZip64Sizes(Extra, std::min<uLong>(Info.size_file_extra, sizeof Extra), Info);
        unz64_file_pos Pos{};
        unzGetFilePos64(_State->Zip, &Pos);
        TyZipRawEntry Entry;
        Entry.Name = QString::fromUtf8(Name,
                                       static_cast<qsizetype>(std::min<uLong>(Info.size_filename, sizeof Name - 1)));
        Entry.IsFolder = Entry.Name.endsWith(u'/');
        Entry.Size = static_cast<Int64>(Info.uncompressed_size);
        Entry.CompressedSize = static_cast<Int64>(Info.compressed_size);
        Entry.CRC = static_cast<uint32_t>(Info.crc);
        Entry.Method = static_cast<int>(Info.compression_method);
        Entry.DosDate = static_cast<uint32_t>(Info.dosDate);
        Entry.Zip64Sizes = Zip64Sizes;
        Entry.PosInCentralDir = Pos.pos_in_zip_directory;
        Entry.NumFile = Pos.num_of_file;
        _Entries.push_back(std::move(Entry));
        Result = unzGoToNextFile(_State->Zip);
    }
    if (Result != UNZ_END_OF_LIST_OF_FILE)
        throw QuintleException(SZipDamaged.get());
}

TyZipArchiveReader::~TyZipArchiveReader() = default;

Int64 TyZipArchiveReader::getSize() const { return _State->Size; }

QByteArray TyZipArchiveReader::ReadBytes(Int64 At, Int64 Count) const {
    QByteArray Out;
    if (At < 0 || Count <= 0 || At >= _State->Size)
        return Out;
    Out.resize(std::min(Count, _State->Size - At));
    Out.resize(_State->Read(At, Out.data(), Out.size()));
    return Out;
}

bool TyZipArchiveReader::getChangedSinceOpened() const {
    if (!_State->File)
        return false;
    struct stat St {};
    if (::fstat(_State->File.Get(), &St) != 0)
        return true;
    return St.st_size != _State->Size || St.st_mtim.tv_sec != _State->Written.tv_sec ||
           St.st_mtim.tv_nsec != _State->Written.tv_nsec;
}

void TyZipArchiveReader::ReadTo(Int64 At, Int64 Count,
                                const std::function<void(const char *Data, Int64 Count)> &Sink) const {
    if (At < 0 || Count < 0 || Count > _State->Size - At)
        throw QuintleException(SZipDamaged.get());
    if (!_State->File) {
        Sink(_State->Bytes.constData() + At, Count);
        return;
    }
    // A piece at a time through one buffer: the data of a large entry never
    // lies in memory whole.
    QByteArray Buffer(std::min<Int64>(Count, cZipChunk), Qt::Uninitialized);
    for (Int64 Done = 0; Done < Count;) {
        const Int64 Want = std::min<Int64>(Count - Done, Buffer.size());
        // Shorter only when the file was cut since it was opened.
        if (_State->FileRead(At + Done, Buffer.data(), Want) != Want)
            throw QuintleException(SZipDamaged.get());
        Sink(Buffer.constData(), Want);
        Done += Want;
    }
}

bool TyZipArchiveReader::ReadDirectory(uint64_t Count) {
    // The directory read in one piece and taken apart here: minizip reads
    // each record twice, a field at a time, through the file functions.
    const Int64 Size = _State->Size;
    // The end record nearest the end, and the Zip64 end record its locator
    // names, as minizip finds them.
    const Int64 TailAt = std::max<Int64>(0, Size - cZipEndLength - 0xFFFF);
    const QByteArray Tail = ReadBytes(TailAt, Size - TailAt);
    Int64 End = -1;
    for (Int64 At = Tail.size() - cZipEndLength; At >= 0; --At)
        if (ZipSignatureAt(Tail, At, cZipEndSignature)) {
            End = At;
            break;
        }
    if (End < 0)
        return false;
    uint64_t DirectorySize = ZipLittle(Tail.constData() + End + 12, 4),
             DirectoryOffset = ZipLittle(Tail.constData() + End + 16, 4);
    Int64 Record = TailAt + End;
    const QByteArray Locator = ReadBytes(Record - cZip64LocatorLength, cZip64LocatorLength);
    if (Record >= cZip64LocatorLength && ZipSignatureAt(Locator, 0, cZip64LocatorSignature)) {
        const uint64_t At = ZipLittle(Locator.constData() + 8, 8);
        if (Size < cZip64EndLength || At > uint64_t(Size - cZip64EndLength))
            return false;
        const QByteArray Zip64End = ReadBytes(Int64(At), cZip64EndLength);
        if (!ZipSignatureAt(Zip64End, 0, cZip64EndSignature))
            return false;
        Record = Int64(At);
        DirectorySize = ZipLittle(Zip64End.constData() + 40, 8);
        DirectoryOffset = ZipLittle(Zip64End.constData() + 48, 8);
    }
    if (DirectoryOffset > uint64_t(Record) || DirectorySize > uint64_t(Record) - DirectoryOffset)
        return false;
    // Bytes before the archive (a self-extractor's program) shift every
    // offset it records.
    const Int64 Shift = Record - Int64(DirectoryOffset + DirectorySize);
    // minizip must read the same directory for its own reading of entries.
    unz64_file_pos First{};
    if (unzGoToFirstFile(_State->Zip) != UNZ_OK || unzGetFilePos64(_State->Zip, &First) != UNZ_OK ||
        First.pos_in_zip_directory != DirectoryOffset)
        return false;
    // The records lie between the directory's start and the end records.
    const Int64 Start = Shift + Int64(DirectoryOffset);
    const QByteArray Directory = ReadBytes(Start, Record - Start);
    if (Directory.size() != Record - Start)
        return false;
    const char *B = Directory.constData();
    const Int64 DirectoryLength = Directory.size();
    Int64 At = 0;
    for (uint64_t I = 0; I < Count; ++I) {
        if (At > DirectoryLength - cZipCentralFixed || !ZipSignatureAt(Directory, At, cZipCentralSignature))
            return false;
        const char *R = B + At;
        const Int64 NameLength = static_cast<Int64>(ZipLittle(R + 28, 2));
        const Int64 ExtraLength = static_cast<Int64>(ZipLittle(R + 30, 2));
        const Int64 Length = cZipCentralFixed + NameLength + ExtraLength + static_cast<Int64>(ZipLittle(R + 32, 2));
        if (At > DirectoryLength - Length)
            return false;
        unz_file_info64 Info{};
        Info.compressed_size = ZipLittle(R + 20, 4);
        Info.uncompressed_size = ZipLittle(R + 24, 4);
        TyZipRawEntry Entry;
        Entry.Zip64Sizes = ReadZip64Sizes(reinterpret_cast<const unsigned char *>(R + cZipCentralFixed + NameLength),
                                          static_cast<uLong>(ExtraLength), Info);
        uint64_t Local = ZipLittle(R + 42, 4);
        if (Local == 0xFFFFFFFFu) {
            const Int64 Slot = Zip64OffsetSlot(R);
            if (Slot < 0)
                return false;
            Local = ZipLittle(R + Slot, 8);
        }
        Entry.Name = QString::fromUtf8(R + cZipCentralFixed, NameLength);
        Entry.IsFolder = Entry.Name.endsWith(u'/');
        Entry.Size = static_cast<Int64>(Info.uncompressed_size);
        Entry.CompressedSize = static_cast<Int64>(Info.compressed_size);
        Entry.CRC = static_cast<uint32_t>(ZipLittle(R + 16, 4));
        Entry.Method = static_cast<int>(ZipLittle(R + 10, 2));
        Entry.DosDate = static_cast<uint32_t>(ZipLittle(R + 12, 4));
        Entry.PosInCentralDir = uint64_t(Start + At - Shift);
        Entry.NumFile = I;
        Entry.CentralAt = Start + At;
        Entry.CentralLength = Length;
        // An offset past the bytes leaves the entry to be copied another way.
        Entry.LocalAt = Local < uint64_t(Size) ? Int64(Local) + Shift : -1;
        _Entries.push_back(std::move(Entry));
        At += Length;
    }
    // Kept where a file is read: copies and minizip's own walk ask for the
    // records again.
    if (_State->File) {
        _State->Directory = Directory;
        _State->DirectoryAt = Start;
    }
    return true;
}

namespace {

void GoToZipEntry(unzFile Zip, const TyZipRawEntry &Entry) {
    unz64_file_pos Pos{Entry.PosInCentralDir, Entry.NumFile};
    CheckZip(unzGoToFilePos64(Zip, &Pos));
}

// Reads exactly Count bytes of the open entry, then closes it; fewer bytes
// than the directory promised, or more, is damage. Stored bytes of the
// entry lie in memory already.
QByteArray ReadOpenZipEntry(unzFile Zip, Int64 Count, Int64 Stored, const std::function<void(Int64, Int64)> &Step) {
    // The size is the directory's word, not yet the data's: grow towards it
    // as the data arrives, so a forged size costs no more than the entry.
    // A size that markup commonly reaches from its stored bytes is taken at
    // once and in large pages: growing by steps costs a fault for every
    // 4 KiB of each new step.
    constexpr Int64 cZipCommonRatio = 8;
    QByteArray Data;
    const bool AtOnce = Stored >= 0 && Count / cZipCommonRatio <= Stored;
    Data.resize(AtOnce ? Count : std::min(Count, cZipChunk));
    if (AtOnce)
        AdviseLargePages(Data.data(), Data.size());
    Int64 Done = 0;
    while (Done < Count) {
        if (Data.size() - Done < std::min(cZipChunk, Count - Done))
            Data.resize(std::min(Count, std::max<Int64>(Data.size() * 2, Done + cZipChunk)));
        if (Step) {
            try {
                Step(Done, Count);
            } catch (...) {
                unzCloseCurrentFile(Zip);
                throw;
            }
        }
        const int Read = unzReadCurrentFile(Zip, Data.data() + Done,
                                            static_cast<unsigned>(std::min(cZipChunk, Count - Done)));
        if (Read < 0) {
            unzCloseCurrentFile(Zip);
            RaiseZipError(Read);
        }
        if (Read == 0)
            break;
        Done += Read;
    }
    char Extra;
    const int More = Done == Count ? unzReadCurrentFile(Zip, &Extra, 1) : 0;
    const int Closed = unzCloseCurrentFile(Zip);
    if (Done != Count || More != 0)
        throw QuintleException(SZipDamaged.get());
    CheckZip(Closed);
    return Data;
}

} // namespace

QByteArray TyZipArchiveReader::ReadEntry(const TyZipRawEntry &Entry, const std::function<void(Int64, Int64)> &Step) {
    GoToZipEntry(_State->Zip, Entry);
    CheckZip(unzOpenCurrentFile(_State->Zip));
    QByteArray Data = ReadOpenZipEntry(_State->Zip, Entry.Size, Entry.CompressedSize, Step);
    if (Entry.Zip64Sizes) {
        uLong CRC = crc32(0, nullptr, 0);
        for (Int64 Done = 0; Done < Data.size(); Done += cZipChunk)
            CRC = crc32(CRC, reinterpret_cast<const Bytef *>(Data.constData() + Done),
                        static_cast<uInt>(std::min<Int64>(cZipChunk, Data.size() - Done)));
        if (static_cast<uint32_t>(CRC) != Entry.CRC)
            throw QuintleException(SZipChecksum.get());
    }
    return Data;
}

QByteArray TyZipArchiveReader::ReadRawEntry(const TyZipRawEntry &Entry) {
    GoToZipEntry(_State->Zip, Entry);
    int Method = 0, Level = 0;
    CheckZip(unzOpenCurrentFile2(_State->Zip, &Method, &Level, 1));
    // Taken straight from the archive's bytes where minizip found them: its
    // own raw read copies byte by byte. A raw read checks no checksum; the
    // entry's own CRC goes across with it.
    const ZPOS64_T Where = unzGetCurrentFileZStreamPos64(_State->Zip);
    unzCloseCurrentFile(_State->Zip);
    const auto Size = static_cast<ZPOS64_T>(_State->Size);
    if (Where == 0 || Entry.CompressedSize < 0 || Where > Size ||
        static_cast<ZPOS64_T>(Entry.CompressedSize) > Size - Where)
        throw QuintleException(SZipDamaged.get());
    QByteArray Raw = ReadBytes(static_cast<Int64>(Where), Entry.CompressedSize);
    if (Raw.size() != Entry.CompressedSize)
        throw QuintleException(SZipDamaged.get());
    return Raw;
}

struct TyZipArchiveWriter::TyState {
    TyZipMemoryFile File;
    zipFile Zip = nullptr;
    ~TyState() {
        if (Zip)
            zipClose(Zip, nullptr);
    }
};

TyZipArchiveWriter::TyZipArchiveWriter() : _State(std::make_unique<TyState>()) {
    zlib_filefunc64_def Def = ZipMemoryFunctions(&_State->File);
    _State->Zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &Def);
    if (!_State->Zip)
        RaiseZipError(ZIP_INTERNALERROR);
}

TyZipArchiveWriter::~TyZipArchiveWriter() = default;

namespace {

void OpenZipWriterEntry(zipFile Zip, const QString &Name, uint32_t DosDate, int Method, bool Raw, bool Zip64) {
    zip_fileinfo Info{};
    Info.dosDate = DosDate;
    const QByteArray UTF8 = Name.toUtf8();
    CheckZip(zipOpenNewFileInZip4_64(Zip, UTF8.constData(), &Info, nullptr, 0, nullptr, 0, nullptr, Method,
                                     Method == 0 ? 0 : Z_DEFAULT_COMPRESSION, Raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                     Z_DEFAULT_STRATEGY, nullptr, 0, 0, cZipUTF8Flag, Zip64 ? 1 : 0));
}

void WriteZipWriterData(zipFile Zip, const QByteArray &Data) {
    for (Int64 Done = 0; Done < Data.size(); Done += cZipChunk)
        CheckZip(zipWriteInFileInZip(Zip, Data.constData() + Done,
                                     static_cast<unsigned>(std::min<Int64>(cZipChunk, Data.size() - Done))));
}

} // namespace

void TyZipArchiveWriter::Add(const QString &Name, const QByteArray &Data, uint32_t DosDate) {
    const bool Folder = Name.endsWith(u'/');
    OpenZipWriterEntry(_State->Zip, Name, DosDate, Folder ? 0 : Z_DEFLATED, false, NeedsZip64(Data.size()));
    WriteZipWriterData(_State->Zip, Data);
    CheckZip(zipCloseFileInZip(_State->Zip));
}

void TyZipArchiveWriter::AddRaw(const TyZipRawEntry &Entry, const QByteArray &Raw) {
    OpenZipWriterEntry(_State->Zip, Entry.Name, Entry.DosDate, Entry.Method, true,
                       NeedsZip64(Entry.Size) || NeedsZip64(Entry.CompressedSize));
    WriteZipWriterData(_State->Zip, Raw);
    CheckZip(zipCloseFileInZipRaw64(_State->Zip, static_cast<ZPOS64_T>(Entry.Size), Entry.CRC));
}

QByteArray TyZipArchiveWriter::Finish() {
    const int Result = zipClose(_State->Zip, nullptr);
    _State->Zip = nullptr;
    if (Result != ZIP_OK || _State->File.Failed)
        RaiseZipError(_State->File.Failed ? Z_MEM_ERROR : Result);
    return std::move(_State->File.Bytes);
}

bool TyZipArchiveCopier::Add(const TyZipArchiveReader &Reader, const TyZipRawEntry &Entry) {
    if (Entry.CentralLength == 0 || Entry.CompressedSize < 0)
        return false;
    QByteArray Central = Reader.ReadBytes(Entry.CentralAt, Entry.CentralLength);
    if (Central.size() != Entry.CentralLength)
        return false;
    const char *R = Central.constData();
    const Int64 NameLength = static_cast<Int64>(ZipLittle(R + 28, 2));
    const QByteArray Name = Entry.Name.toUtf8();
    if (Name.size() != NameLength || std::memcmp(Name.constData(), R + cZipCentralFixed, Name.size()) != 0)
        return false;
    const Int64 Size = Reader.getSize();
    const Int64 Local = Entry.LocalAt;
    const QByteArray Header = Reader.ReadBytes(Local, cZipLocalFixed);
    if (Local < 0 || Header.size() != cZipLocalFixed || !ZipSignatureAt(Header, 0, cZipLocalSignature))
        return false;
    const char *L = Header.constData();
    Int64 End = Local + cZipLocalFixed + static_cast<Int64>(ZipLittle(L + 26, 2) + ZipLittle(L + 28, 2));
    if (Entry.CompressedSize > Size - End)
        return false;
    End += Entry.CompressedSize;
    if (ZipLittle(L + 6, 2) & 8) {
        // The longest descriptor: signature, checksum and two 8-byte sizes.
        const Int64 Descriptor = ZipDescriptorLength(Reader.ReadBytes(End, 24), 0, Entry);
        if (Descriptor < 0)
            return false;
        End += Descriptor;
    }
    // The local header moves to where the new archive has come to; its
    // directory record says so.
    const Int64 Offset = _Size;
    if (ZipLittle(R + 42, 4) == 0xFFFFFFFFu) {
        const Int64 Slot = Zip64OffsetSlot(R);
        if (Slot < 0)
            return false;
        PutZipLittle(Central.data() + Slot, uint64_t(Offset), 8);
    } else if (Offset >= cZip32Limit) {
        return false;
    } else {
        PutZipLittle(Central.data() + 42, uint64_t(Offset), 4);
    }
    _DirectorySize += Central.size();
    _Pieces.push_back({&Reader, Local, End - Local, std::move(Central)});
    _Size += End - Local;
    return true;
}

const TyZipArchiveReader &TyZipArchiveCopier::Own(const QByteArray &Archive) {
    return *_Own.emplace_back(std::make_unique<TyZipArchiveReader>(Archive));
}

Int64 TyZipArchiveCopier::getArchiveSize() const { return _Size + _DirectorySize + EndRecords().size(); }

void TyZipArchiveCopier::WriteTo(const std::function<void(const char *Data, Int64 Count)> &Sink) const {
    for (const TyPiece &Piece : _Pieces)
        Piece.Reader->ReadTo(Piece.LocalAt, Piece.LocalLength, Sink);
    for (const TyPiece &Piece : _Pieces)
        Sink(Piece.Central.constData(), Piece.Central.size());
    const QByteArray End = EndRecords();
    Sink(End.constData(), End.size());
}

QByteArray TyZipArchiveCopier::Finish() const {
    QByteArray Out;
    Out.reserve(getArchiveSize());
    WriteTo([&](const char *Data, Int64 Count) { Out.append(Data, Count); });
    return Out;
}

QByteArray TyZipArchiveCopier::EndRecords() const {
    const Int64 DirectoryOffset = _Size;
    const uint64_t Count = _Pieces.size();
    const bool Zip64 = Count >= 0xFFFF || DirectoryOffset >= cZip32Limit || _DirectorySize >= cZip32Limit;
    QByteArray Out(cZipEndLength + (Zip64 ? cZip64EndLength + cZip64LocatorLength : 0), '\0');
    char *P = Out.data();
    if (Zip64) {
        const Int64 Record = DirectoryOffset + _DirectorySize;
        PutZipLittle(P, cZip64EndSignature, 4);
        PutZipLittle(P + 4, cZip64EndLength - 12, 8);
        PutZipLittle(P + 12, 45, 2);
        PutZipLittle(P + 14, 45, 2);
        PutZipLittle(P + 24, Count, 8);
        PutZipLittle(P + 32, Count, 8);
        PutZipLittle(P + 40, uint64_t(_DirectorySize), 8);
        PutZipLittle(P + 48, uint64_t(DirectoryOffset), 8);
        P += cZip64EndLength;
        PutZipLittle(P, cZip64LocatorSignature, 4);
        PutZipLittle(P + 8, uint64_t(Record), 8);
        PutZipLittle(P + 16, 1, 4);
        P += cZip64LocatorLength;
    }
    PutZipLittle(P, cZipEndSignature, 4);
    PutZipLittle(P + 8, std::min<uint64_t>(Count, 0xFFFF), 2);
    PutZipLittle(P + 10, std::min<uint64_t>(Count, 0xFFFF), 2);
    PutZipLittle(P + 12, uint64_t(std::min<Int64>(_DirectorySize, cZip32Limit)), 4);
    PutZipLittle(P + 16, uint64_t(std::min<Int64>(DirectoryOffset, cZip32Limit)), 4);
    return Out;
}

uint32_t ZipDosDateNow() {
    const QDateTime Now = QDateTime::currentDateTimeUtc();
    const QDate D = Now.date();
    const QTime T = Now.time();
    return (static_cast<uint32_t>(D.year() - 1980) << 25) | (static_cast<uint32_t>(D.month()) << 21) |
           (static_cast<uint32_t>(D.day()) << 16) | (static_cast<uint32_t>(T.hour()) << 11) |
           (static_cast<uint32_t>(T.minute()) << 5) | static_cast<uint32_t>(T.second() / 2);
}

Int64 ZipDosDateToUnixSeconds(uint32_t DosDate) {
    const QDate D(static_cast<int>(DosDate >> 25) + 1980, static_cast<int>((DosDate >> 21) & 0xF),
                  static_cast<int>((DosDate >> 16) & 0x1F));
    const QTime T(static_cast<int>((DosDate >> 11) & 0x1F), static_cast<int>((DosDate >> 5) & 0x3F),
                  static_cast<int>((DosDate & 0x1F) * 2));
    const QDateTime Value(D.isValid() ? D : QDate(1980, 1, 1), T.isValid() ? T : QTime(0, 0), Qt::UTC);
    return Value.toSecsSinceEpoch();
}
