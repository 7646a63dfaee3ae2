#pragma once
// The array of line records: contiguous, zero-filled on growth, freed in
// parallel tasks.

#include "Text/MemoryBlockWithZero_y.h"
#include "Text/TextItems_xI.h"

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

// The text of a fresh record from Count bytes at P, each a character below
// 256 (ASCII read as UTF-8, or Latin-1): copied as they are into the calling
// thread's pack, with no UTF-16 on the way; a line too long for one byte per
// character is widened into a block of its own, as any other text would be.
void NewTextFromLatin1(TyTextUTF16 &Text, const uint8_t *P, int32_t Count);

// Units below 256 to bytes, one each, and bytes to units.
void NarrowUnits(uint8_t *To, const char16_t *P, Int64 Count);
void WidenBytes(char16_t *To, const uint8_t *P, Int64 Count);

// The fresh text of a record made Count UTF-16 units long, for the caller to
// write in: its units' room, the zero after them written; null, and the text
// left empty, when the system refuses the memory (this alone of the texts'
// allocations answers so, for an undo that reports it rather than ending).
// Expect (if not negative): the units the caller is likely to write, whose
// pages alone are mapped in ahead, for room sized to a bound.
char16_t *NewWideText(TyTextUTF16 &Text, int32_t Count, int32_t Expect = -1);

// Room in the calling thread's pack for a loader that copies the bytes of
// many one-byte lines at once and points their texts into the copy
// (SetPackedText), instead of copying line by line. A run is closed before
// the next text is made on the same thread.
struct TyPackRun {
    uint8_t *P = nullptr;
    size_t Room = 0;
    // A read pack in a large page.
    bool Large = false;
};
// All the room left in the calling thread's pack, or a new pack when less
// than AtLeast bytes are left; AtLeast is at most cNarrowMaxCount. The
// pages of the first Expect bytes are mapped in at once.
TyPackRun OpenPackRun(size_t AtLeast, size_t Expect);

// While one lives, the packs the calling thread starts are taken in large
// pages: for the texts of an edit of very many lines, which fill them whole
// (a 4 KiB page at a time, each would cost a fault per few dozen lines).
class TyLargePacks {
public:
    TyLargePacks();
    ~TyLargePacks();
    TyLargePacks(const TyLargePacks &) = delete;
    TyLargePacks &operator=(const TyLargePacks &) = delete;
};

// Maps in the pages of [P, P + Count) for writing with one call where the
// kernel can: memory about to be filled whole, where a fault per page would
// cost far more (above all in a virtual machine). Only advice.
void PrefaultForWriting(void *P, Int64 Count);
// Keeps the first Used bytes of the run, holding Texts texts; the rest of
// the room stays for the next text.
void ClosePackRun(const TyPackRun &Run, size_t Used, Int64 Texts);
// A fresh pack, all its room, for a loader that reads bytes straight into it
// and points one-byte texts at them (SetPackedText, then HoldPackTexts), so
// that they are never copied; the caller holds it until ReleaseReadPack.
// With Large, the pack is one large page mapped in at once where the system
// has them: for a pack about to be filled whole, since small pages fault one
// at a time (very slow in a virtual machine) and a large one is resident whole.
TyPackRun OpenReadPack(bool Large);
// Whether texts lie in the read pack of Run.
bool ReadPackHoldsTexts(const TyPackRun &Run);
// Counts Texts more texts that lie in the read pack holding P.
void HoldPackTexts(const uint8_t *P, Int64 Texts);
// The caller lets go of its read pack: it goes now unless texts lie in it.
void ReleaseReadPack(const TyPackRun &Run);
// The text of a fresh record: Count bytes at P within an open run, each a
// character, at most cNarrowMaxCount of them; counted by the run's close.
inline void SetPackedText(TyTextUTF16 &Text, const uint8_t *P, int32_t Count) {
    Text.setWord(Count > 0 ? reinterpret_cast<uintptr_t>(P) | TyTextUTF16::cNarrow | TyTextUTF16::cPacked : 0);
    Text.Count = Count > 0 ? Count : 0;
}

// The short one-byte lines already copied into the open run of a pack, by
// a hash of their bytes: a writer's lines repeat a lot (a formatted text's
// closing brackets, its indented keys with the same value), and a packed
// text never changes in place, so a line met again points at the bytes of
// the first, the pack counting one more holder. Lost entries only cost
// room, never a wrong text: the bytes are compared before they are shared.
class TyRepeatedLines {
public:
    // Lines longer than this are seldom repeated and costly to compare.
    static constexpr int32_t cMaxCount = 64;

    // Forgets every line: a new run begins.
    void Clear() { _Entries.fill({}); }
    // The bytes of a line earlier in the run equal to the Count bytes at
    // Text (which lie in the run's room, after all its lines), or null; when
    // none, the line at Text is noted (at Offset within the run at Run).
    const uint8_t *Find(const uint8_t *Run, uint32_t Offset, const uint8_t *Text, int32_t Count) {
        if (Count > cMaxCount)
            return nullptr;
        TyEntry &entry = _Entries[Hash(Text, Count)];
        if (entry.Count == Count && std::memcmp(Run + entry.Offset, Text, size_t(Count)) == 0)
            return Run + entry.Offset;
        entry = {Offset, Count};
        return nullptr;
    }

private:
    static constexpr int cBits = 10;
    struct TyEntry {
        uint32_t Offset = 0;
        int32_t Count = 0;
    };
    static size_t Hash(const uint8_t *P, int32_t Count) {
        uint64_t h = uint64_t(Count) * 0x9E3779B97F4A7C15u;
        int32_t i = 0;
        for (; i + 8 <= Count; i += 8) {
            uint64_t w;
            std::memcpy(&w, P + i, 8);
            h = (h ^ w) * 0x9E3779B97F4A7C15u;
        }
        uint64_t w = 0;
        std::memcpy(&w, P + i, size_t(Count - i));
        h = (h ^ w) * 0x9E3779B97F4A7C15u;
        return size_t(h >> (64 - cBits));
    }
    std::array<TyEntry, size_t(1) << cBits> _Entries{};
};

// One-byte texts written one at a time into runs of the calling thread's
// pack; a short text met before in the run shares the bytes of the first.
class TyPackedLines {
public:
    TyPackedLines() = default;
    TyPackedLines(const TyPackedLines &) = delete;
    TyPackedLines &operator=(const TyPackedLines &) = delete;
    ~TyPackedLines() { Close(); }

    // Room for Count bytes (at most cNarrowMaxCount) after the run's texts;
    // Expect: about how many bytes are still to come.
    uint8_t *Room(int32_t Count, size_t Expect) {
        if (!_Run.P || size_t(Count) > _Run.Room - _Used) {
            Close();
            _Run = OpenPackRun(size_t(Count), std::max(Expect, size_t(Count)));
        }
        return _Run.P + _Used;
    }
    // Text becomes the Count bytes written at Room, or an earlier copy of them.
    void Keep(TyTextUTF16 &Text, int32_t Count) {
        if (const uint8_t *same = _Repeated.Find(_Run.P, uint32_t(_Used), _Run.P + _Used, Count)) {
            SetPackedText(Text, same, Count);
        } else {
            SetPackedText(Text, _Run.P + _Used, Count);
            _Used += size_t(Count);
        }
        ++_Texts;
    }
    // Ends the run: before any other text is made on this thread.
    void Close() {
        if (_Run.P)
            ClosePackRun(_Run, _Used, _Texts);
        _Run = {};
        _Used = 0;
        _Texts = 0;
        _Repeated.Clear();
    }

private:
    TyPackRun _Run;
    size_t _Used = 0;
    Int64 _Texts = 0;
    TyRepeatedLines _Repeated;
};

class TxTextItems : public CyObject, public virtual IxTextItems {
public:
    TxTextItems();
    // Frees the texts of all records (in parallel) and returns the memory.
    ~TxTextItems() override;

    PxItem InsertBefore(Int64 Index, int32_t Count) override;
    // Count records before Index with the texts and states (bookmarks
    // counted) of the Count records at Source, which lie in another list;
    // their unique IDs are left zero. A text in a pack is shared with its
    // source, the pack counting one more holder: packed texts never change
    // in place. Any other text is copied. The first of them, or null.
    PxItem InsertCopiesBefore(Int64 Index, const TxItem *Source, Int64 Count);
    PxItem InsertAtEnd() override;
    void InsertAtEnd(Int64 Count) override;
    void Remove(Int64 Index, Int64 Count) override;
    void Clear() override;
    void Trim(Int64 Count) override;
    // Count records after the last, left as they come, for a caller that
    // writes every byte of each before anything reads them (a load); the
    // first of them, or null for Count 0.
    PxItem InsertAtEndUnfilled(Int64 Count);
    // Exchanges all records with those of Other.
    void SwapRecords(TxTextItems &Other);
    int32_t CalcDelta(Int64 FirstLine, Int64 LastLine) override;
    int32_t CalcPanic(Int64 FirstLine, Int64 LastLine) override;
    Int64 CalcRowCount(Int64 FirstLine, Int64 LastLine) override;
    void ConvertLineLineposToOffset(const QString &NL, Int64 Line, Int64 Linepos, Int64 &Offset) override;
    void ConvertOffsetToLineLinepos(const QString &NL, Int64 Offset, Int64 &Line, Int64 &Linepos) override;
    Int64 getCount() override { return _Count; }
    PxItem getItems(Int64 Index) override { return _Items + (Index - 1); }
    PxItem getLastItem() override { return _Items + (_Count - 1); }
    Ref<IyFIFO> getFIFOUTF16LE(bool BOM, const QString &NL, Int64 FirstLine, Int64 LastLine) override;
    bool getDelta(Int64 FirstLine, Int64 LastLine) override;
    int32_t getTextCount(Int64 FirstLine, Int64 LastLine) override;
    Int64 getBookmarkCount(uint8_t Bookmark) override { return _BookmarkCounts ? (*_BookmarkCounts)[Bookmark] : 0; }
    void setBookmark(Int64 Index, uint8_t Bookmark) override;
    void setStateNumber(Int64 Index, uint32_t StateNumber) override;
    Int64 FindOpeningLineAbove(Int64 Last, Int64 First, Int64 &Depth) override;
    void NoteStatesChanged(Int64 FirstLine, Int64 LastLine) override;

    // Lines per depth summary.
    static constexpr Int64 cDepthRunLines = 512;

private:
    void Resize(Int64 ExtraCount);
    // Takes the bookmarks of Count lines from Index off the counts.
    void UncountBookmarks(Int64 Index, Int64 Count);
    void CountBookmark(uint8_t Bookmark, Int64 By);

    Int64 _Count = 0;
    PyArrayOfItem _Items = nullptr;
    Ref<CyMemoryBlockWithZero> _MemoryBlockWithZero;
    // Lines per bookmark; [0] counts the lines holding any. Made with the
    // first bookmark: most lists hold none (a typed text's, an undo step's,
    // of which every key keeps some).
    std::unique_ptr<std::array<Int64, 256>> _BookmarkCounts;

    // The depth step of run R (lines R * cDepthRunLines + 1 on), taken from
    // its end up to its start: a depth M at its end becomes
    // min(M + Delta, Low) at its start, and some line of the run opens a node
    // still open below it exactly when M + Delta > Low.
    struct TyDepthRun {
        Int64 Delta = 0;
        Int64 Low = 0;
        bool Valid = false;
    };
    const TyDepthRun &DepthRun(Int64 R);
    // Runs from the one holding Line to the last are made again when asked:
    // lines came or went there, so every later run holds other lines.
    void ForgetDepthsFrom(Int64 Line);
    std::vector<TyDepthRun> _DepthRuns;
    // Readers of one list may walk on several threads; the runs are made
    // while a walk asks.
    std::mutex _DepthMutex;
};
