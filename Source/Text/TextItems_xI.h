#pragma once
// The line records of a text: one TxItem per line, each holding the line's
// UTF-16 characters as a slice (shared with a loaded data block or owned) and
// the per-line state the editor, colouring, folding and undo keep beside it.
// Readers get raw record pointers and walk the contiguous array directly.

#include "Collections/Quintle_y.h"
#include "IO/Data_y.h"
#include "IO/FIFO_y.h"

#include <cstdint>

// A line's characters, without its newline. Three states:
// - all zero: the empty text of a fresh record;
// - Data null, P set: P is an owned block of Count + 1 units ending in zero;
// - Data set: P points into Data's memory, which Data keeps alive.
// The reference in Data is counted by hand so that the record stays a plain
// value: record arrays are zero-filled, moved and cleared as raw bytes.
struct TyTextUTF16 {
    IyData *Data;
    const char16_t *P;
    int32_t Count;

    // Shared view of Data's memory; copies nothing. For a slice that holds
    // no owned block (a fresh record).
    void New(const Ref<IyData> &Data, const char16_t *P, int32_t Count);
    // Owned copy of Count units at P plus a zero unit. For a fresh record.
    void New(const char16_t *P, int32_t Count);
    void New(const QString &TextUTF16);
    // Frees the owned block or drops the data reference; all fields zero after.
    void Free();
    // Appends into a new owned block (the old text is freed or dropped).
    void Add(const char16_t *P, int32_t Count);
    void Add(const QString &TextUTF16);
    // Frees the old text, then makes an owned copy.
    void Replace(const char16_t *P, int32_t Count);
    void Replace(const QString &TextUTF16);

    // 1-based positions, cut to the slice.
    QString getHeadOfText(int32_t Tail) const;
    QString getMiddOfText(int32_t Head, int32_t Count) const;
    QString getTailOfText(int32_t Head) const;
    QString getAsString() const;
    const char16_t *getAsText() const { return P; }
    Ref<IyData> getData() const { return Ref<IyData>(Data); }
};

// The line record. Zero bytes are a valid fresh record. The fields go from
// the widest to the narrowest, so that no padding falls between them: a
// document holds one record per line.
struct TxItem {
    TyTextUTF16 TextUTF16;
    const char16_t *FoldLeftover;
    Int64 StackG;
    Int64 StackS;
    Int64 UniqueID;
    int32_t Delta;
    int32_t DeltaMin;
    int32_t DeltaMax;
    int32_t FoldCount;
    int32_t RowCount;
    uint8_t Bookmark;
    uint8_t Panic;
};
static_assert(sizeof(TxItem) == 80, "a line record without padding between its fields");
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
};
