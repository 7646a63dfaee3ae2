#pragma once
// The line records of a text: one TxItem per line, each holding the line's
// characters (one byte each where they allow, else UTF-16) and the per-line
// state the editor, colouring, folding and undo keep beside it.
// Readers get raw record pointers and walk the contiguous array directly.

#include "Collections/Quintle_y.h"
#include "IO/Data_y.h"
#include "IO/FIFO_y.h"

#include <QStringView>

#include <cstdint>
#include <memory>

// A line's characters, without its newline, in one of two widths: one byte
// per character when every character is below 256 and the line is not long
// (almost every line of most documents), UTF-16 units otherwise. Readers take the units through
// TyLineUnits, which widens a one-byte text on the way.
//
// The address and the form share one word: the top bits of a user-space
// address are always clear. An empty text has no block. A text lies either
// in an owned block of its own or in a shared pack of many lines' texts,
// whose count of lines this record holds one of (found from the address, as
// packs are aligned to their size). A long UTF-16 text owns a page mapping
// instead of a heap block, so that splitting or joining a line of megabytes
// moves pages between mappings rather than copying its characters into
// fresh memory. The record stays a plain value: record
// arrays are zero-filled, moved and cleared as raw bytes, and all zero is the
// empty text. UTF-16 texts end in a zero unit; one-byte texts end in none.
struct TyTextUTF16 {
    // Kept as two halves so that the text packs into 12 bytes.
    uint32_t _Word[2];
    int32_t Count;

    // A text copied from a decoded block into the calling thread's pack; the
    // block need not outlive the record. For a fresh record.
    void New(const Ref<IyData> &Data, const char16_t *P, int32_t Count);
    // Owned copy of Count units at P. For a fresh record.
    void New(const char16_t *P, int32_t Count);
    void New(const QString &TextUTF16);
    // Frees the owned block or drops the pack's count; all fields zero after.
    void Free();
    // Appends into a new owned block (the old text is freed or dropped).
    void Add(const char16_t *P, int32_t Count);
    void Add(const QString &TextUTF16);
    // Frees the old text, then makes an owned copy. P may lie in the old text.
    void Replace(const char16_t *P, int32_t Count);
    void Replace(const QString &TextUTF16);
    // Frees the old text, then makes an owned copy of Source (in its width).
    void Replace(const TyTextUTF16 &Source);
    // Replaces OldCount units from the 0-based Head0 by Count units at P (not
    // within this text). A long UTF-16 text in an owned block is changed in
    // place, its tail moved: an edit of a line of megabytes costs no copy of
    // the line. Any other text is made anew, as Replace makes it.
    void Splice(int32_t Head0, int32_t OldCount, const char16_t *P, int32_t Count);
    // One piece of a splice of many: OldCount units from the 0-based Head0
    // become Count units at P.
    struct TyPiece {
        int32_t Head0, OldCount;
        const char16_t *P;
        int32_t Count;
    };
    // Replaces the pieces, in order and apart, in one go, leaving the text as
    // one Splice of their whole span would. A one-byte text whose new pieces
    // fit one byte is put together from its bytes, without a wide copy, in
    // the calling thread's pack.
    void Splice(const TyPiece *Pieces, int32_t PieceCount);
    // Moves the units from the 0-based Head0 on into Tail (whose old text is
    // freed); this text keeps those before. Of a long UTF-16 text in an owned
    // block, the longer part keeps the block and only the shorter is copied.
    void SplitOff(int32_t Head0, TyTextUTF16 &Tail);
    // Appends Next's units and leaves Next empty. A long UTF-16 text in an
    // owned block, on either side, takes the other in: the shorter is copied.
    void Join(TyTextUTF16 &Next);

    // 1-based positions, cut to the slice.
    QString getHeadOfText(int32_t Tail) const;
    QString getMiddOfText(int32_t Head, int32_t Count) const;
    QString getTailOfText(int32_t Head) const;
    QString getAsString() const;
    // The unit at a 0-based index below Count.
    char16_t getUnit(int32_t Index0) const {
        return getIsNarrow() ? char16_t(static_cast<const uint8_t *>(getBlock())[Index0])
                             : static_cast<const char16_t *>(getBlock())[Index0];
    }
    // Copies Count units from the 0-based Head0 to To; the range lies in the text.
    void CopyUnits(char16_t *To, int32_t Head0, int32_t Count) const;
    // True when every unit is below 256, however long the text.
    bool getUnitsFitOneByte() const;
    // Copies the units, all below 256 (getUnitsFitOneByte), to To, one byte
    // each, and frees the text (all fields zero after): a mapped text gives
    // its pages back as they are copied, so it is never held twice.
    void MoveOutNarrowed(uint8_t *To);
    // True when the text holds one byte per character.
    bool getIsNarrow() const { return (getWord() & cNarrow) != 0; }
    // True when the text lies in a shared pack.
    bool getIsPacked() const { return (getWord() & cPacked) != 0; }
    // True when the text owns a page mapping.
    bool getIsMapped() const { return (getWord() & cMapped) != 0; }
    // The stored units of a UTF-16 text, which live as long as the text; null
    // for an empty or one-byte text.
    const char16_t *getWideUnits() const { return getIsNarrow() ? nullptr : static_cast<const char16_t *>(getBlock()); }
    // The text's first byte, or null for an empty text.
    const void *getBlock() const { return reinterpret_cast<const void *>(getWord() & cAddress); }

    // Packs alive in the process (for tests and diagnostics). A loading
    // thread holds the pack it fills until it fills another or ends.
    static Int64 getPackCount();

    // The longest text kept one byte per character.
    static constexpr int32_t cNarrowMaxCount = 16384;
    // The shortest UTF-16 text given a page mapping of its own: 32 MiB.
    static constexpr int32_t cMappedMinCount = 16 * 1024 * 1024;
    static constexpr uint64_t cNarrow = uint64_t(1) << 63;
    static constexpr uint64_t cPacked = uint64_t(1) << 62;
    static constexpr uint64_t cMapped = uint64_t(1) << 61;
    static constexpr uint64_t cAddress = (uint64_t(1) << 56) - 1;

    uint64_t getWord() const { return uint64_t(_Word[0]) | uint64_t(_Word[1]) << 32; }
    void setWord(uint64_t Word) {
        _Word[0] = uint32_t(Word);
        _Word[1] = uint32_t(Word >> 32);
    }
};
static_assert(sizeof(void *) == 8, "the text's form shares the word of a 64-bit address");
static_assert(sizeof(TyTextUTF16) == 12);

// A line's text as UTF-16 units for reading: the stored units of a UTF-16
// text, or a one-byte text widened into this object's buffer. P is never
// null and ends in a zero unit; it stays valid while this object lives, the
// next Set does not come and the text does not change. Kept as a member, the
// buffer is reused from line to line.
class TyLineUnits {
public:
    TyLineUnits() = default;
    explicit TyLineUnits(const TyTextUTF16 &Text) { Set(Text); }
    TyLineUnits(const TyLineUnits &) = delete;
    TyLineUnits &operator=(const TyLineUnits &) = delete;

    const char16_t *Set(const TyTextUTF16 &Text);
    QStringView getView() const { return QStringView(P, Count); }

    const char16_t *P = u"";
    int32_t Count = 0;

private:
    static constexpr int32_t cInline = 160;
    std::unique_ptr<char16_t[]> _Heap;
    int32_t _HeapCapacity = 0;
    char16_t _Inline[cInline];
};

// The state kept beside a line's text: the colouring state at its start,
// the depth changes within it, its fold and rows, its bookmark. Nearly every
// line of a document shares one of a few states, so records hold a number
// into one process-wide table of the distinct states (see LineStateTable) rather
// than the state itself. All zero is number 0.
struct TyLineState {
    Int64 StackG = 0;
    Int64 StackS = 0;
    int32_t Delta = 0;
    int32_t DeltaMin = 0;
    int32_t DeltaMax = 0;
    int32_t FoldCount = 0;
    int32_t RowCount = 0;
    // Where the text after a fold shown on this line begins: a 1-based
    // position in the fold's last line, 0 for none.
    int32_t FoldLeftover = 0;
    uint8_t Bookmark = 0;
    uint8_t Panic = 0;

    bool operator==(const TyLineState &) const = default;
};

// The table of distinct line states. A state once added stays for the
// process: the table grows with the variety of states, never with the number
// of lines. Adding takes a lock only for a state the calling thread has not
// met lately; reading takes none, since an entry is written before its number
// is handed out and never changes after.
namespace LineStateTable {
constexpr int cChunkBits = 12;
constexpr uint32_t cChunkMask = (uint32_t(1) << cChunkBits) - 1;
extern TyLineState *Chunks[size_t(1) << (32 - cChunkBits)];
// The number of State, added to the table when new.
uint32_t Intern(const TyLineState &State);
// The number of the state of a line just loaded: one row, all else zero.
uint32_t getLoaded();
// The number of states in the table (for tests and diagnostics).
uint32_t getCount();
inline const TyLineState &Of(uint32_t Number) { return Chunks[Number >> cChunkBits][Number & cChunkMask]; }
} // namespace LineStateTable

// The line record. Zero bytes are a valid fresh record: text empty, state
// number 0 (all zero). A document holds one record per line, so all but the
// text and the line's ID live in the shared state table; a setter finds or
// adds the changed state. Set several fields at once through setState.
struct TxItem {
    Int64 UniqueID;
    TyTextUTF16 TextUTF16;
    uint32_t StateNumber;

    const TyLineState &getState() const { return LineStateTable::Of(StateNumber); }
    void setState(const TyLineState &State) { StateNumber = LineStateTable::Intern(State); }

    Int64 getStackG() const { return getState().StackG; }
    Int64 getStackS() const { return getState().StackS; }
    int32_t getDelta() const { return getState().Delta; }
    int32_t getDeltaMin() const { return getState().DeltaMin; }
    int32_t getDeltaMax() const { return getState().DeltaMax; }
    int32_t getFoldCount() const { return getState().FoldCount; }
    int32_t getRowCount() const { return getState().RowCount; }
    int32_t getFoldLeftover() const { return getState().FoldLeftover; }
    uint8_t getBookmark() const { return getState().Bookmark; }
    uint8_t getPanic() const { return getState().Panic; }

    void setStacks(Int64 StackG, Int64 StackS) {
        TyLineState s = getState();
        s.StackG = StackG;
        s.StackS = StackS;
        setState(s);
    }
    void setDeltas(int32_t Delta, int32_t DeltaMin, int32_t DeltaMax) {
        TyLineState s = getState();
        s.Delta = Delta;
        s.DeltaMin = DeltaMin;
        s.DeltaMax = DeltaMax;
        setState(s);
    }
    void setStackG(Int64 V) { Set(&TyLineState::StackG, V); }
    void setStackS(Int64 V) { Set(&TyLineState::StackS, V); }
    void setDelta(int32_t V) { Set(&TyLineState::Delta, V); }
    void setDeltaMin(int32_t V) { Set(&TyLineState::DeltaMin, V); }
    void setDeltaMax(int32_t V) { Set(&TyLineState::DeltaMax, V); }
    void setFoldCount(int32_t V) { Set(&TyLineState::FoldCount, V); }
    void setRowCount(int32_t V) { Set(&TyLineState::RowCount, V); }
    void setFoldLeftover(int32_t V) { Set(&TyLineState::FoldLeftover, V); }
    // The record's own field only: a line of a list changes its bookmark
    // through IxTextItems::setBookmark, which keeps the list's counts.
    void setBookmark(uint8_t V) { Set(&TyLineState::Bookmark, V); }
    void setPanic(uint8_t V) { Set(&TyLineState::Panic, V); }

private:
    template <class T> void Set(T TyLineState::*Field, T V) {
        if (getState().*Field == V)
            return;
        TyLineState s = getState();
        s.*Field = V;
        setState(s);
    }
};
static_assert(sizeof(TxItem) == 24, "a line record without padding between its fields");
using PxItem = TxItem *;
using PyArrayOfItem = TxItem *;

// The value in DeltaMin, DeltaMax, StackG and StackS of a line not yet scanned.
constexpr int32_t cNotScanned = 99;

// Line numbers are 1-based and unchecked: callers keep them in range. A
// PxItem stays valid only until the next insert, remove, clear or trim.
class IxTextItems : public virtual IxObject {
public:
    // Count all-zero records before Index (count + 1 appends); the first of
    // them, or null for Count 0.
    virtual PxItem InsertBefore(Int64 Index, int32_t Count) = 0;
    virtual PxItem InsertAtEnd() = 0;
    virtual void InsertAtEnd(Int64 Count) = 0;
    // Frees the texts of the records and removes them.
    virtual void Remove(Int64 Index, Int64 Count) = 0;
    // Frees every text and returns all memory.
    virtual void Clear() = 0;
    // Drops the last Count records, freeing their texts.
    virtual void Trim(Int64 Count) = 0;
    virtual int32_t CalcDelta(Int64 FirstLine, Int64 LastLine) = 0;
    virtual int32_t CalcPanic(Int64 FirstLine, Int64 LastLine) = 0;
    virtual Int64 CalcRowCount(Int64 FirstLine, Int64 LastLine) = 0;
    // Character offset of a position, counting NL after every line.
    virtual void ConvertLineLineposToOffset(const QString &NL, Int64 Line, Int64 Linepos, Int64 &Offset) = 0;
    virtual void ConvertOffsetToLineLinepos(const QString &NL, Int64 Offset, Int64 &Line, Int64 &Linepos) = 0;
    virtual Int64 getCount() = 0;
    virtual PxItem getItems(Int64 Index) = 0;
    virtual PxItem getLastItem() = 0;
    // The lines joined by NL (none after the last) as UTF-16LE bytes, after
    // FF FE when BOM. NL is CR, LF, CR LF or empty.
    virtual Ref<IyFIFO> getFIFOUTF16LE(bool BOM, const QString &NL, Int64 FirstLine, Int64 LastLine) = 0;
    // True when no line of the range changes the depth within itself.
    virtual bool getDelta(Int64 FirstLine, Int64 LastLine) = 0;
    // Sum of Count + 2 over the range.
    virtual int32_t getTextCount(Int64 FirstLine, Int64 LastLine) = 0;
    // The number of lines holding Bookmark (1 to 255), or for 0 holding any:
    // kept as lines come, go and change, so that asking whether a bookmark
    // is set costs nothing however long the document.
    virtual Int64 getBookmarkCount(uint8_t Bookmark) = 0;
    // Line Index's bookmark (0 takes it away), counted.
    virtual void setBookmark(Int64 Index, uint8_t Bookmark) = 0;
    // Puts a whole line state on line Index, its bookmark counted.
    virtual void setStateNumber(Int64 Index, uint32_t StateNumber) = 0;
    // Walks up from line Last to line First with Depth, the lowest depth met
    // from the end of Last to the place asked about, counted from the end of
    // Last (as CyXMLFront's walks count): passes every line that opens no node
    // still open at that place, adding its Delta to Depth, and answers the
    // first line that does (Depth still counted from its end), or First - 1.
    // Summaries of runs of lines stand in for the lines they cover, so a walk
    // from the end of a long document to its root reads a few runs and the
    // lines of those that open something, not every line above.
    virtual Int64 FindOpeningLineAbove(Int64 Last, Int64 First, Int64 &Depth) = 0;
    // The states of lines FirstLine..LastLine were written through their
    // records (a rescan, a whole colouring): the run summaries covering them
    // are made again when next needed. A change through this interface
    // (inserting, removing, setStateNumber) needs no note.
    virtual void NoteStatesChanged(Int64 FirstLine, Int64 LastLine) = 0;
};
