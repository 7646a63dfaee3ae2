#pragma once
// The array of line records: contiguous, zero-filled on growth, freed in
// parallel tasks.

#include "Text/MemoryBlockWithZero_y.h"
#include "Text/TextItems_xI.h"

// The text of a fresh record from Count bytes at P, each a character below
// 256 (ASCII read as UTF-8, or Latin-1): copied as they are into the calling
// thread's pack, with no UTF-16 on the way; a line too long for one byte per
// character is widened into a block of its own, as any other text would be.
void NewTextFromLatin1(TyTextUTF16 &Text, const uint8_t *P, int32_t Count);

class TxTextItems : public CyObject, public virtual IxTextItems {
public:
    TxTextItems();
    // Frees the texts of all records (in parallel) and returns the memory.
    ~TxTextItems() override;

    PxItem InsertBefore(Int64 Index, int32_t Count) override;
    PxItem InsertAtEnd() override;
    void InsertAtEnd(Int64 Count) override;
    void Remove(Int64 Index, Int64 Count) override;
    void Clear() override;
    void Trim(Int64 Count) override;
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

private:
    void Resize(Int64 ExtraCount);

    Int64 _Count = 0;
    PyArrayOfItem _Items = nullptr;
    Ref<IyMemoryBlockWithZero> _MemoryBlockWithZero;
};
