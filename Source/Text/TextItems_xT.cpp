#include "Text/TextItems_xT.h"

#include "Text/ObjectCrusher_y.h"
#include "Text/TextTasks_y.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------------------
// TyTextUTF16

namespace {

char16_t *AllocateText(Int64 Count) {
    auto *p = static_cast<char16_t *>(std::malloc(size_t(Count + 1) * sizeof(char16_t)));
    if (!p)
        FatalOutOfMemory();
    p[Count] = 0;
    return p;
}

const char16_t *Units(const QString &S) { return reinterpret_cast<const char16_t *>(S.constData()); }

QString Cut(const TyTextUTF16 &T, Int64 Head0, Int64 Count) {
    Head0 = std::clamp<Int64>(Head0, 0, T.Count);
    Count = std::clamp<Int64>(Count, 0, T.Count - Head0);
    return Count == 0 ? QString() : QString(reinterpret_cast<const QChar *>(T.P + Head0), qsizetype(Count));
}

} // namespace

void TyTextUTF16::New(const Ref<IyData> &NewData, const char16_t *NewP, int32_t NewCount) {
    if (NewData)
        NewData->_AddRef();
    Data = NewData.get();
    P = NewP;
    Count = NewCount;
}

void TyTextUTF16::New(const char16_t *NewP, int32_t NewCount) {
    char16_t *p = AllocateText(NewCount);
    if (NewCount > 0)
        std::memcpy(p, NewP, size_t(NewCount) * sizeof(char16_t));
    if (Data)
        Data->_Release();
    Data = nullptr;
    P = p;
    Count = NewCount;
}

void TyTextUTF16::New(const QString &TextUTF16) { New(Units(TextUTF16), int32_t(TextUTF16.size())); }

void TyTextUTF16::Free() {
    if (Data)
        Data->_Release();
    else if (P)
        std::free(const_cast<char16_t *>(P));
    Data = nullptr;
    P = nullptr;
    Count = 0;
}

void TyTextUTF16::Add(const char16_t *AddP, int32_t AddCount) {
    const Int64 total = Int64(Count) + AddCount;
    if (total > MAX_STRING_LENGTH)
        FatalOutOfMemory();
    char16_t *p = AllocateText(total);
    if (Count > 0)
        std::memcpy(p, P, size_t(Count) * sizeof(char16_t));
    if (AddCount > 0)
        std::memcpy(p + Count, AddP, size_t(AddCount) * sizeof(char16_t));
    Free();
    P = p;
    Count = int32_t(total);
}

void TyTextUTF16::Add(const QString &TextUTF16) { Add(Units(TextUTF16), int32_t(TextUTF16.size())); }

void TyTextUTF16::Replace(const char16_t *NewP, int32_t NewCount) {
    // Copy first: the new text may lie inside the old one.
    char16_t *p = AllocateText(NewCount);
    if (NewCount > 0)
        std::memcpy(p, NewP, size_t(NewCount) * sizeof(char16_t));
    Free();
    P = p;
    Count = NewCount;
}

void TyTextUTF16::Replace(const QString &TextUTF16) { Replace(Units(TextUTF16), int32_t(TextUTF16.size())); }

QString TyTextUTF16::getHeadOfText(int32_t Tail) const { return Cut(*this, 0, Int64(Tail) - 1); }

QString TyTextUTF16::getMiddOfText(int32_t Head, int32_t MiddCount) const {
    if (MiddCount < 0)
        return QString();
    return Cut(*this, Int64(Head) - 1, MiddCount);
}

QString TyTextUTF16::getTailOfText(int32_t Head) const { return Cut(*this, Int64(Head) - 1, Count); }

QString TyTextUTF16::getAsString() const { return Cut(*this, 0, Count); }

// ---------------------------------------------------------------------------
// TxTextItems

namespace {
// A few records are freed on the calling thread without asking for the task
// count (which may look for a debugger on every call).
Int64 TasksFor(Int64 Count) { return Count <= CyTextItemsCrusher::cMinCountPerTask ? 1 : NumberOfTasks(); }
} // namespace

TxTextItems::TxTextItems() : _MemoryBlockWithZero(New<CyMemoryBlockWithZero>(Int64(sizeof(TxItem)))) {}

TxTextItems::~TxTextItems() {
    // Counting is off during destruction: the crusher gets a plain reference.
    if (_Count > 0)
        CyTextItemsCrusher::Crush__PARALLEL__(Ref<IxTextItems>(this), 1, _Count, TasksFor(_Count));
}

void TxTextItems::Resize(Int64 ExtraCount) {
    _Count = _MemoryBlockWithZero->AllocateExtraBlocks(ExtraCount);
    _Items = static_cast<PyArrayOfItem>(_MemoryBlockWithZero->getP());
}

PxItem TxTextItems::InsertBefore(Int64 Index, int32_t Count) {
    if (Count <= 0)
        return nullptr;
    const Int64 old = _Count;
    Resize(Count);
    void *at = _Items + (Index - 1);
    std::memmove(static_cast<void *>(_Items + (Index - 1 + Count)), at, size_t(old - (Index - 1)) * sizeof(TxItem));
    std::memset(at, 0, size_t(Count) * sizeof(TxItem));
    return _Items + (Index - 1);
}

PxItem TxTextItems::InsertAtEnd() { return InsertBefore(_Count + 1, 1); }

void TxTextItems::InsertAtEnd(Int64 Count) {
    if (Count > 0)
        Resize(Count);
}

void TxTextItems::Remove(Int64 Index, Int64 Count) {
    if (Count <= 0)
        return;
    CyTextItemsCrusher::Crush__PARALLEL__(Ref<IxTextItems>(this), Index, Count, TasksFor(Count));
    const Int64 after = _Count - (Index - 1 + Count);
    std::memmove(static_cast<void *>(_Items + (Index - 1)), _Items + (Index - 1 + Count),
                 size_t(after) * sizeof(TxItem));
    std::memset(static_cast<void *>(_Items + (_Count - Count)), 0, size_t(Count) * sizeof(TxItem));
    Resize(-Count);
}

void TxTextItems::Clear() {
    if (_Count > 0)
        CyTextItemsCrusher::Crush__PARALLEL__(Ref<IxTextItems>(this), 1, _Count, TasksFor(_Count));
    _Count = 0;
    _Items = nullptr;
    _MemoryBlockWithZero = New<CyMemoryBlockWithZero>(Int64(sizeof(TxItem)));
}

void TxTextItems::Trim(Int64 Count) {
    if (Count <= 0)
        return;
    // The dropped records' texts are freed: dropping them unfreed would leak
    // an owned block or a data reference per record.
    for (Int64 i = _Count - Count; i < _Count; ++i)
        _Items[i].TextUTF16.Free();
    Resize(-Count);
}

int32_t TxTextItems::CalcDelta(Int64 FirstLine, Int64 LastLine) {
    int32_t sum = 0;
    for (Int64 i = FirstLine; i <= LastLine; ++i)
        sum += _Items[i - 1].Delta;
    return sum;
}

int32_t TxTextItems::CalcPanic(Int64 FirstLine, Int64 LastLine) {
    int32_t sum = 0;
    for (Int64 i = FirstLine; i <= LastLine; ++i)
        sum += _Items[i - 1].Panic;
    return sum;
}

Int64 TxTextItems::CalcRowCount(Int64 FirstLine, Int64 LastLine) {
    Int64 sum = 0;
    for (Int64 i = FirstLine; i <= LastLine; ++i)
        sum += _Items[i - 1].RowCount;
    return sum;
}

void TxTextItems::ConvertLineLineposToOffset(const QString &NL, Int64 Line, Int64 Linepos, Int64 &Offset) {
    const Int64 nl = NL.size();
    Int64 offset = 0;
    for (Int64 i = 1; i < Line; ++i)
        offset += _Items[i - 1].TextUTF16.Count + nl;
    Offset = offset + Linepos - 1;
}

void TxTextItems::ConvertOffsetToLineLinepos(const QString &NL, Int64 Offset, Int64 &Line, Int64 &Linepos) {
    const Int64 nl = NL.size();
    Int64 rest = Offset;
    for (Int64 i = 1; i <= _Count; ++i) {
        const Int64 next = rest - (_Items[i - 1].TextUTF16.Count + nl);
        if (next < 0) {
            Line = i;
            Linepos = rest + 1;
            return;
        }
        rest = next;
    }
    Line = _Count;
    Linepos = Int64(_Items[_Count - 1].TextUTF16.Count) + 1;
}

Ref<IyFIFO> TxTextItems::getFIFOUTF16LE(bool BOM, const QString &NL, Int64 FirstLine, Int64 LastLine) {
    Ref<IyFIFO> fifo = New<CyFIFO>();
    if (BOM)
        fifo->Write("\xFF\xFE", 2);
    const bool known = NL == u"\r" || NL == u"\n" || NL == u"\r\n" || NL.isEmpty();
    if (!known || LastLine < FirstLine)
        return fifo;
    const Int64 nl = NL.size();
    Int64 units = 0;
    for (Int64 i = FirstLine; i <= LastLine; ++i)
        units += _Items[i - 1].TextUTF16.Count + nl;
    fifo->ClaimForWriter(units * 2);
    auto *w = reinterpret_cast<char16_t *>(fifo->getWriterP());
    for (Int64 i = FirstLine; i <= LastLine; ++i) {
        const TyTextUTF16 &t = _Items[i - 1].TextUTF16;
        if (t.Count > 0)
            std::memcpy(w, t.P, size_t(t.Count) * sizeof(char16_t));
        w += t.Count;
        for (Int64 k = 0; k < nl; ++k)
            *w++ = NL[k].unicode();
    }
    fifo->SkipWriter((units - nl) * 2);
    return fifo;
}

bool TxTextItems::getDelta(Int64 FirstLine, Int64 LastLine) {
    for (Int64 i = FirstLine; i <= LastLine; ++i) {
        const TxItem &item = _Items[i - 1];
        if (item.DeltaMax > 0 || item.DeltaMin < 0)
            return false;
    }
    return true;
}

int32_t TxTextItems::getTextCount(Int64 FirstLine, Int64 LastLine) {
    int32_t sum = 0;
    for (Int64 i = FirstLine; i <= LastLine; ++i)
        sum += _Items[i - 1].TextUTF16.Count + 2;
    return sum;
}
