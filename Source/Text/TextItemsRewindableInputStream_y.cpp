/*
 * Serves line records as bytes, at most one line's worth per Read, with the newline after every
 * line but the last. Read uses up the current line before it loads the next; the line number, byte
 * offset and byte count carry the place between calls, and Rewind resets them.
 */
#include "Text/TextItemsRewindableInputStream_y.h"

#include <algorithm>
#include <cstring>

CyTextItemsRewindableInputStream::CyTextItemsRewindableInputStream(const Ref<IxTextItems> &TextItems,
                                                                   const QString &Newline)
    : _Memory(New<CyMemory>()), _Newline(Newline), _TextItems(TextItems) {}

Int64 CyTextItemsRewindableInputStream::Read(void *P, Int64 Count) {
    const Int64 lines = _TextItems->getCount();
    if (_CurrentLine == lines + 1)
        return 0;
    Int64 n = std::min(Count, _CurrentLineByteCount - _CurrentLineByteOffset);
    // An empty line with an empty newline yields nothing: go on to the next,
    // so that 0 comes back only at the end.
    while (n <= 0) {
        ++_CurrentLine;
        _CurrentLineByteOffset = 0;
        if (_CurrentLine == lines + 1)
            return 0;
        const TyTextUTF16 &t = _TextItems->getItems(_CurrentLine)->TextUTF16;
        const Int64 nl = _CurrentLine < lines ? _Newline.size() : 0;
        _CurrentLineByteCount = (Int64(t.Count) + nl) * 2;
        _Wide = t.getWideUnits();
        _WideByteCount = Int64(t.Count) * 2;
        // Empty lines come here too, as getWideUnits is null for them; only the newline, if any,
        // is then copied.
        if (!_Wide) {
            _Memory->AllocateBytes(_CurrentLineByteCount);
            auto *w = static_cast<char16_t *>(_Memory->getP());
            t.CopyUnits(w, 0, t.Count);
            if (nl > 0)
                std::memcpy(w + t.Count, _Newline.constData(), size_t(nl) * 2);
        }
        n = std::min(Count, _CurrentLineByteCount);
    }
    auto *to = static_cast<uint8_t *>(P);
    if (_Wide) {
        // Three units and CR LF make 10 bytes, 6 of them text: from offset 4 a large Count gives n
        // = 6, that is 2 bytes of text and then 4 of newline.
        const Int64 units = std::clamp<Int64>(_WideByteCount - _CurrentLineByteOffset, 0, n);
        std::memcpy(to, reinterpret_cast<const uint8_t *>(_Wide) + _CurrentLineByteOffset, size_t(units));
        if (n > units)
            std::memcpy(to + units,
                        reinterpret_cast<const uint8_t *>(_Newline.constData()) +
                            (_CurrentLineByteOffset + units - _WideByteCount),
                        size_t(n - units));
    } else {
        std::memcpy(to, static_cast<const uint8_t *>(_Memory->getP()) + _CurrentLineByteOffset, size_t(n));
    }
    _CurrentLineByteOffset += n;
    return n;
}

void CyTextItemsRewindableInputStream::Rewind() {
    _CurrentLine = 0;
    _CurrentLineByteOffset = 0;
    _CurrentLineByteCount = 0;
    _Wide = nullptr;
    _WideByteCount = 0;
    _Memory = New<CyMemory>();
}
