#include "Text/TextListIterator_y.h"

#include "Collections/ResourceStrings_y.h"

#include <cstring>

namespace {
const ResourceString SNewlineNameMac("TextListIterator_y", "Mac (CR)");
const ResourceString SNewlineNameUnix("TextListIterator_y", "Unix (LF)");
const ResourceString SNewlineNameWindows("TextListIterator_y", "Windows (CR+LF)");
} // namespace

QString NewlineNameMac() { return SNewlineNameMac.get(); }
QString NewlineNameUnix() { return SNewlineNameUnix.get(); }
QString NewlineNameWindows() { return SNewlineNameWindows.get(); }

CyTextListIterator::CyTextListIterator(const Ref<IyEncoder> &Encoder, const QString &Newline,
                                       const Ref<IxTextListRD> &TextList)
    : _Encoder(Encoder), _TextItems(TextList->getTextItems()) {
    const auto *nl = reinterpret_cast<const char16_t *>(Newline.constData());
    _NewlineCount = Newline.isEmpty() ? 0 : _Encoder->Encode(nl, Newline.size(), nullptr, 0);
    const Int64 lines = _TextItems->getCount();
    // One Encode per line inside the bracket: the encoder's line numbers in
    // its report are the text's line numbers.
    _Encoder->BeginErrorHandling();
    try {
        // The records are contiguous and nothing changes them meanwhile.
        const PxItem items = lines > 0 ? _TextItems->getItems(1) : nullptr;
        for (Int64 line = 1; line <= lines; ++line) {
            const TyTextUTF16 &t = items[line - 1].TextUTF16;
            Int64 n = _Encoder->Encode(t.P, t.Count, nullptr, 0);
            if (line < lines)
                n += _NewlineCount;
            _Count += n;
            _LineTextCountMax = std::max(_LineTextCountMax, n);
        }
    } catch (...) {
        // The bracket's own report is the error that matters; without one
        // the step's failure goes on.
        _Encoder->EndErrorHandling();
        throw;
    }
    _Encoder->EndErrorHandling();
    _LineText.resize(size_t(_LineTextCountMax) + 1);
    _Newline.resize(size_t(_NewlineCount) + 1);
    if (_NewlineCount > 0)
        _Encoder->Encode(nl, Newline.size(), _Newline.data(), _NewlineCount);
}

void CyTextListIterator::First() {
    _Line = 0;
    _LineTextCount = 0;
    Next();
}

void CyTextListIterator::Next() {
    if (getIsDone())
        return;
    ++_Line;
    if (getIsDone()) {
        _LineTextCount = 0;
        return;
    }
    const Int64 lines = _TextItems->getCount();
    const TyTextUTF16 &t = _TextItems->getItems(_Line)->TextUTF16;
    _LineTextCount = t.Count > 0 ? _Encoder->Encode(t.P, t.Count, _LineText.data(), _LineTextCountMax) : 0;
    if (_Line < lines) {
        std::memcpy(_LineText.data() + _LineTextCount, _Newline.data(), size_t(_NewlineCount));
        _LineTextCount += _NewlineCount;
    }
}
