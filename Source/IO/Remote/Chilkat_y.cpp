/*
 * Reads and builds ZIP archives by giving minizip file callbacks that work on a byte array instead
 * of a disk file. The reader walks the central directory once, in its constructor, and keeps each
 * entry's position so that later reads can jump straight to it. The writer takes entries one after
 * another, and its bytes are complete only when Finish has closed the archive. To carry an entry
 * over unchanged, pass what ReadRawEntry returns to AddRaw together with the same entry. Failures
 * reported by minizip become exceptions through RaiseZipError.
 */
#include "IO/Remote/Chilkat_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <unzip.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

const ResourceString SZipUnspecified("Chilkat_y", "Unspecified ZIP error.");
const ResourceString SZipDamaged("Chilkat_y", "The archive is either in unknown format or damaged.");
const ResourceString SZipChecksum("Chilkat_y", "An entry of the archive is damaged: its checksum does not match.");
const ResourceString SZipMemory("Chilkat_y", "There is not enough memory for the archive.");

// The archive's bytes as minizip's file: read from them or written into them.
struct TyZipMemoryFile {
    QByteArray Bytes;
    // Stays between 0 and the size of Bytes: reads are clamped, writes grow Bytes first and seeks
    // outside the range are refused.
    Int64 Pos = 0;
    bool Failed = false;
};

// The opaque pointer, a TyZipMemoryFile, serves as the stream itself and the file name is ignored.
// That object must therefore stay at its address for as long as the minizip handle is open.
voidpf ZipMemoryOpen(voidpf Opaque, const void *, int) { return Opaque; }

uLong ZipMemoryRead(voidpf, voidpf Stream, void *Buf, uLong Size) {
    auto *File = static_cast<TyZipMemoryFile *>(Stream);
    // minizip reads the directory's fields a byte at a time.
    if (Size == 1 && File->Pos < File->Bytes.size()) {
        *static_cast<char *>(Buf) = File->Bytes.constData()[File->Pos++];
        return 1;
    }
    // Near the end this gives a short count, and 0 at the end itself, which is how minizip learns
    // that no more bytes follow.
    const Int64 Count = std::clamp<Int64>(File->Bytes.size() - File->Pos, 0, static_cast<Int64>(Size));
    if (Count > 0)
        std::memcpy(Buf, File->Bytes.constData() + File->Pos, static_cast<size_t>(Count));
    File->Pos += Count;
    return static_cast<uLong>(Count);
}

uLong ZipMemoryWrite(voidpf, voidpf Stream, const void *Buf, uLong Size) {
    auto *File = static_cast<TyZipMemoryFile *>(Stream);
    // The caller is minizip's C code, which an exception must not pass through, so running out of
    // memory is turned into a flag and a short count.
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

// A target before the start or past the end answers -1 and leaves Pos where it was.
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

// Nothing is released here: the bytes belong to the state object, and the writer still hands them
// out after closing.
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
    // ZIP stores numbers with the lowest byte first, so the loop starts at the last byte: 34 12
    // gives 0x1234.
    const auto Little = [](const unsigned char *P, int Count) {
        uint64_t Value = 0;
        for (int I = Count - 1; I >= 0; --I)
            Value = (Value << 8) | P[I];
        return Value;
    };
    // The extra field is a chain of records, each with a 2-byte ID, a 2-byte length and then its
    // data. A record that claims to run past the end stops the search.
    for (uLong At = 0; At + 4 <= Size;) {
        const uint64_t ID = Little(Extra + At, 2), Length = Little(Extra + At + 2, 2);
        const uLong Data = At + 4;
        if (Data + Length > Size)
            break;
        if (ID == 1) {
            // Field moves on only when a value is taken. If just the compressed size is
            // 0xFFFFFFFF, the first 8 bytes belong to it and the uncompressed size stays as it
            // was.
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

// UNZ_OK and ZIP_OK are both 0, so this serves calls of the reader and the writer alike.
void CheckZip(int Code) {
    if (Code != UNZ_OK)
        RaiseZipError(Code);
}

// Entry names are written as UTF-8 and flagged so (general purpose bit 11).
constexpr uLong cZipUTF8Flag = 1u << 11;
// The step for reading, writing and checksums: 1 MiB, well inside the 32-bit lengths these calls
// take. It also sets how often Step is called.
constexpr Int64 cZipChunk = 1 << 20;
// The largest size a 32-bit field can hold. The margin taken off it below is Size / 256 plus 64
// KiB, about 16 MiB for an entry near 4 GiB.
constexpr Int64 cZip32Limit = 0xFFFFFFFFLL;

// Whether an entry of Size bytes needs Zip64 fields. Deflate may grow data
// that does not compress by a little, so an entry just under 4 GiB takes them
// too rather than overflowing its 32-bit compressed size.
bool NeedsZip64(Int64 Size) { return Size >= cZip32Limit - (Size >> 8) - (Int64(1) << 16); }

} // namespace

// Takes codes from both the zip and the unzip side, which share their values in minizip. It does
// not return, so callers need no code after it.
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

// The callbacks hold the address of File, so the state lives on the heap and is not moved. The
// destructor closes Zip while File still exists, since members are destroyed only after its body
// has run.
struct TyZipArchiveReader::TyState {
    TyZipMemoryFile File;
    unzFile Zip = nullptr;
    ~TyState() {
        if (Zip)
            unzClose(Zip);
    }
};

// An end record without a comment is 22 bytes long and holds the number of entries in bytes 10 and
// 11. On that early return Zip stays null and the list of entries empty, which the destructor
// allows for.
TyZipArchiveReader::TyZipArchiveReader(const QByteArray &Bytes) : _State(std::make_unique<TyState>()) {
    // minizip refuses an archive that is nothing but its end record; that
    // is simply an archive without entries.
    if (Bytes.size() >= 22 && Bytes.startsWith(QByteArrayLiteral("PK\x05\x06")) && Bytes[10] == 0 && Bytes[11] == 0)
        return;
    _State->File.Bytes = Bytes;
    zlib_filefunc64_def Def = ZipMemoryFunctions(&_State->File);
    _State->Zip = unzOpen2_64("", &Def);
    if (!_State->Zip)
        throw QuintleException(SZipDamaged.get());
    unz_global_info64 Global{};
    if (unzGetGlobalInfo64(_State->Zip, &Global) != UNZ_OK)
        throw QuintleException(SZipDamaged.get());
    if (Global.number_entry == 0)
        return;
    // The number of entries is only what the archive claims, so the reservation stops at 1048576.
    // A longer list still fits, as the vector grows.
    _Entries.reserve(static_cast<size_t>(std::min<ZPOS64_T>(Global.number_entry, 1u << 20)));
    int Result = unzGoToFirstFile(_State->Zip);
    while (Result == UNZ_OK) {
        unz_file_info64 Info{};
        // The lengths of name and extra field are 16-bit in the format, at most 65535, so both
        // buffers hold the longest possible value, the name with its terminator.
        char Name[65536];
        unsigned char Extra[65536];
        if (unzGetCurrentFileInfo64(_State->Zip, &Info, Name, sizeof Name, Extra, sizeof Extra, nullptr, 0) != UNZ_OK)
            throw QuintleException(SZipDamaged.get());
        // Has to run before the sizes are copied into Entry, because it replaces them in Info.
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
    // The walk ends properly only with the end-of-list code; any other result means that the
    // directory could not be followed.
    if (Result != UNZ_END_OF_LIST_OF_FILE)
        throw QuintleException(SZipDamaged.get());
}

// Defined here and not in the header, because unique_ptr needs the complete TyState to delete it.
TyZipArchiveReader::~TyZipArchiveReader() = default;

namespace {

void GoToZipEntry(unzFile Zip, const TyZipRawEntry &Entry) {
    unz64_file_pos Pos{Entry.PosInCentralDir, Entry.NumFile};
    CheckZip(unzGoToFilePos64(Zip, &Pos));
}

// Reads exactly Count bytes of the open entry, then closes it; fewer bytes
// than the directory promised, or more, is damage.
QByteArray ReadOpenZipEntry(unzFile Zip, Int64 Count, const std::function<void(Int64, Int64)> &Step) {
    // The size is the directory's word, not yet the data's: grow towards it
    // as the data arrives, so a forged size costs no more than the entry.
    QByteArray Data;
    // With full reads, an entry of 5 MiB makes the buffer grow through 1, 2, 4 and 5 MiB. A
    // smaller entry gets its exact size at once, and an empty one skips the loop.
    Data.resize(std::min(Count, cZipChunk));
    Int64 Done = 0;
    while (Done < Count) {
        if (Data.size() - Done < std::min(cZipChunk, Count - Done))
            Data.resize(std::min(Count, std::max<Int64>(Data.size() * 2, Done + cZipChunk)));
        if (Step) {
            try {
                Step(Done, Count);
            } catch (...) {
                // The entry is closed before the exception goes on, so a reader stopped by Step
                // can open another entry.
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
    // Once Count bytes have arrived, one more is asked for. Getting it, or an error in its place,
    // means that the data does not match the declared size.
    char Extra;
    const int More = Done == Count ? unzReadCurrentFile(Zip, &Extra, 1) : 0;
    // minizip reports a wrong checksum when the entry is closed, so the result is kept. Closing
    // also comes before either exception, so no entry is left open.
    const int Closed = unzCloseCurrentFile(Zip);
    if (Done != Count || More != 0)
        throw QuintleException(SZipDamaged.get());
    CheckZip(Closed);
    return Data;
}

} // namespace

// Entry must come from this reader's own list, since it carries a position within this archive's
// directory.
QByteArray TyZipArchiveReader::ReadEntry(const TyZipRawEntry &Entry, const std::function<void(Int64, Int64)> &Step) {
    GoToZipEntry(_State->Zip, Entry);
    CheckZip(unzOpenCurrentFile(_State->Zip));
    QByteArray Data = ReadOpenZipEntry(_State->Zip, Entry.Size, Step);
    if (Entry.Zip64Sizes) {
        // Computed over the finished data in place of the check minizip leaves out for these
        // entries. The call with a null buffer gives the starting value.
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
    // The last argument opens the entry without decompression. Opening is still needed, as minizip
    // then reads the local header and so learns where the data begins.
    CheckZip(unzOpenCurrentFile2(_State->Zip, &Method, &Level, 1));
    // Taken straight from the archive's bytes where minizip found them: its
    // own raw read copies byte by byte. A raw read checks no checksum; the
    // entry's own CRC goes across with it.
    const ZPOS64_T Where = unzGetCurrentFileZStreamPos64(_State->Zip);
    unzCloseCurrentFile(_State->Zip);
    const QByteArray &Bytes = _State->File.Bytes;
    // The remaining length is found by subtraction, after Where is known to lie inside the
    // archive. Adding the two values instead could overflow and let a huge size through.
    if (Where == 0 || Entry.CompressedSize < 0 || Where > static_cast<ZPOS64_T>(Bytes.size()) ||
        static_cast<ZPOS64_T>(Entry.CompressedSize) > static_cast<ZPOS64_T>(Bytes.size()) - Where)
        throw QuintleException(SZipDamaged.get());
    return Bytes.mid(static_cast<qsizetype>(Where), Entry.CompressedSize);
}

// A writer dropped without Finish still closes its archive here, and the bytes are then discarded
// with File.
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

// Zip64 has to be settled now, because the local header is written ahead of the data. The negative
// window size asks for bare deflate data without a zlib header, as ZIP requires, and method 0
// stores the data as it is.
void OpenZipWriterEntry(zipFile Zip, const QString &Name, uint32_t DosDate, int Method, bool Raw, bool Zip64) {
    zip_fileinfo Info{};
    Info.dosDate = DosDate;
    const QByteArray UTF8 = Name.toUtf8();
    CheckZip(zipOpenNewFileInZip4_64(Zip, UTF8.constData(), &Info, nullptr, 0, nullptr, 0, nullptr, Method,
                                     Method == 0 ? 0 : Z_DEFAULT_COMPRESSION, Raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                     Z_DEFAULT_STRATEGY, nullptr, 0, 0, cZipUTF8Flag, Zip64 ? 1 : 0));
}

// Empty data makes no call at all, while 2.5 MiB goes out in three: two full chunks and one half.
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

// Raw must be the stored data of this same Entry. The size and CRC are written from Entry
// unchecked, since minizip cannot work them out from compressed bytes.
void TyZipArchiveWriter::AddRaw(const TyZipRawEntry &Entry, const QByteArray &Raw) {
    OpenZipWriterEntry(_State->Zip, Entry.Name, Entry.DosDate, Entry.Method, true,
                       NeedsZip64(Entry.Size) || NeedsZip64(Entry.CompressedSize));
    WriteZipWriterData(_State->Zip, Raw);
    CheckZip(zipCloseFileInZipRaw64(_State->Zip, static_cast<ZPOS64_T>(Entry.Size), Entry.CRC));
}

QByteArray TyZipArchiveWriter::Finish() {
    const int Result = zipClose(_State->Zip, nullptr);
    // Cleared before anything can raise, or the destructor would close the same handle a second
    // time.
    _State->Zip = nullptr;
    // A failed allocation counts before minizip's own code, which would only tell of a failed
    // write.
    if (Result != ZIP_OK || _State->File.Failed)
        RaiseZipError(_State->File.Failed ? Z_MEM_ERROR : Result);
    return std::move(_State->File.Bytes);
}

// From the top, the bits hold the year since 1980 (7), month (4), day (5), hour (5), minute (6)
// and half seconds (5). Odd seconds are rounded down: 10:30:21 gives 0x53CA in the low half, which
// reads back as 10:30:20.
uint32_t ZipDosDateNow() {
    const QDateTime Now = QDateTime::currentDateTimeUtc();
    const QDate D = Now.date();
    const QTime T = Now.time();
    return (static_cast<uint32_t>(D.year() - 1980) << 25) | (static_cast<uint32_t>(D.month()) << 21) |
           (static_cast<uint32_t>(D.day()) << 16) | (static_cast<uint32_t>(T.hour()) << 11) |
           (static_cast<uint32_t>(T.minute()) << 5) | static_cast<uint32_t>(T.second() / 2);
}

// An invalid date becomes 1 January 1980 and an invalid time midnight, each without affecting the
// other. A DosDate of 0 has month 0 and day 0, so it gives 315532800.
Int64 ZipDosDateToUnixSeconds(uint32_t DosDate) {
    const QDate D(static_cast<int>(DosDate >> 25) + 1980, static_cast<int>((DosDate >> 21) & 0xF),
                  static_cast<int>((DosDate >> 16) & 0x1F));
    const QTime T(static_cast<int>((DosDate >> 11) & 0x1F), static_cast<int>((DosDate >> 5) & 0x3F),
                  static_cast<int>((DosDate & 0x1F) * 2));
    const QDateTime Value(D.isValid() ? D : QDate(1980, 1, 1), T.isValid() ? T : QTime(0, 0), Qt::UTC);
    return Value.toSecsSinceEpoch();
}
