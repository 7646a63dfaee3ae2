#pragma once
// The ZIP component: whole archives held in memory and written to memory,
// over minizip with memory I/O, UTF-8 entry names and Zip64 (sizes and
// offsets past 4 GiB). Entries that are not changed are copied across
// still compressed, so a write-back leaves them byte for byte as they were.

#include "Collections/Quintle_y.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One entry as the archive's central directory describes it.
struct TyZipRawEntry {
    QString Name;
    bool IsFolder = false;
    Int64 Size = 0;
    Int64 CompressedSize = 0;
    uint32_t CRC = 0;
    int Method = 0;
    uint32_t DosDate = 0;
    // The sizes came from the entry's Zip64 field, which minizip leaves to
    // us; it then checks no checksum of its own when the entry is read.
    bool Zip64Sizes = false;
    // Where the entry lies in the archive read (minizip's position).
    uint64_t PosInCentralDir = 0;
    uint64_t NumFile = 0;
};

// Reads an archive from its bytes. Raises "The archive is either in unknown
// format or damaged." for anything that is no readable archive.
class TyZipArchiveReader {
public:
    explicit TyZipArchiveReader(const QByteArray &Bytes);
    ~TyZipArchiveReader();
    TyZipArchiveReader(const TyZipArchiveReader &) = delete;
    TyZipArchiveReader &operator=(const TyZipArchiveReader &) = delete;

    const std::vector<TyZipRawEntry> &getEntries() const { return _Entries; }
    // The uncompressed data; a checksum or size that does not match what the
    // directory says raises, so a lying header never yields more than it
    // declared.
    // Step hears of each chunk unpacked (done, total) and may raise to stop.
    QByteArray ReadEntry(const TyZipRawEntry &Entry, const std::function<void(Int64, Int64)> &Step = {});
    // The data as stored (compressed), for copying across unchanged.
    QByteArray ReadRawEntry(const TyZipRawEntry &Entry);

private:
    struct TyState;
    std::unique_ptr<TyState> _State;
    std::vector<TyZipRawEntry> _Entries;
};

// Builds a new archive in memory, entry by entry.
class TyZipArchiveWriter {
public:
    TyZipArchiveWriter();
    ~TyZipArchiveWriter();
    TyZipArchiveWriter(const TyZipArchiveWriter &) = delete;
    TyZipArchiveWriter &operator=(const TyZipArchiveWriter &) = delete;

    // A folder entry (Name ends with "/") or a file compressed from Data.
    void Add(const QString &Name, const QByteArray &Data, uint32_t DosDate);
    // An entry copied as stored.
    void AddRaw(const TyZipRawEntry &Entry, const QByteArray &Raw);
    // The whole archive; the writer is spent afterwards.
    QByteArray Finish();

private:
    struct TyState;
    std::unique_ptr<TyState> _State;
};

// The DOS date and time of now, as new entries carry it.
uint32_t ZipDosDateNow();
// The DOS date and time of an entry as seconds since 1970, read as UTC.
Int64 ZipDosDateToUnixSeconds(uint32_t DosDate);

// Raises the component's error: the text of a minizip result, or
// "Unspecified ZIP error." when it has none.
[[noreturn]] void RaiseZipError(int Code);
