#include "Windows/Editor/EditorRewindableInputStream_y.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/Encoder_y.h"
#include "Services/XYZ30_y.h"
#include "Syntax/LineColoring_y.h"
#include "Text/TextListIterator_y.h"
#include "Windows/Editor/RunnerTracer30_y.h"

#include <algorithm>
#include <cstring>

static const ResourceString SEditorStreamStopped("EditorRewindableInputStream_y",
                                                 "The text changed while it was being read.");

EEditorStreamStopped::EEditorStreamStopped() : QuintleException(SEditorStreamStopped.get()) {}

static constexpr int32_t cNarrowSlice = 1 << 16;

// UTF-8 straight from the lines: a line of one byte per character (nearly
// every line) needs no UTF-16 copy on the way, and its ASCII runs are copied
// as they are. A UTF-16 line goes through the encoder, as the whole text
// would. Units is the lines' count of UTF-16 units, newlines included.
static QByteArray EncodeEditorLinesUTF8(const Ref<IxTextListRD> &Lines, Int64 FirstLine, Int64 To, Int64 Last,
                                        const QString &NL, qsizetype Units, QByteArray Bytes,
                                        const Ref<IyEncoder> &Encoder) {
    const QByteArray nl = Encoder ? Encoder->Encode(NL) : NL.toUtf8();
    // Written through a pointer into a block sized for one byte a unit, as
    // most texts take, and grown when a character above 127 needs more: an
    // append a line costs more than the copy itself.
    qsizetype used = Bytes.size();
    Bytes.resize(used + Units + Units / 16 + 64);
    const auto room = [&](qsizetype Need) {
        if (Bytes.size() - used < Need)
            Bytes.resize(std::max(Bytes.size() * 2, used + Need));
        return Bytes.data() + used;
    };
    for (Int64 l = FirstLine; l <= To; ++l) {
        const TyTextUTF16 &text = Lines->getItems(l)->TextUTF16;
        if (text.Count > 0 && text.getIsNarrow()) {
            // In slices: room for the worst case of a whole long line would
            // double the block, and its squeeze would copy it.
            const auto *from = static_cast<const uint8_t *>(text.getBlock());
            for (int32_t head = 0; head < text.Count; head += cNarrowSlice) {
                const int32_t n = std::min(cNarrowSlice, text.Count - head);
                auto *to = reinterpret_cast<uint8_t *>(room(2 * qsizetype(n)));
                used += qsizetype(OneByteTextToUTF8(from + head, n, to));
            }
        } else if (text.Count > 0) {
            const char16_t *units = text.getWideUnits();
            const QByteArray wide = Encoder ? Encoder->Encode(units, text.Count)
                                            : QStringView(units, text.Count).toUtf8();
            std::memcpy(room(wide.size()), wide.constData(), size_t(wide.size()));
            used += wide.size();
        }
        if (l < Last) {
            std::memcpy(room(nl.size()), nl.constData(), size_t(nl.size()));
            used += nl.size();
        }
    }
    Bytes.truncate(used);
    // A text of many characters above 127 grew the block by doubling.
    if (Bytes.capacity() - used > used / 8)
        Bytes.squeeze();
    return Bytes;
}

QByteArray EncodeEditorLines(const Ref<IxMarkupDocument> &MarkupDocument, const Ref<IyFiletype> &Filetype,
                             Int64 FirstLine, Int64 LastLine, bool WithBOM) {
    const Ref<IxTextListRD> lines = MarkupDocument->getTextList();
    const Int64 last = lines->getCount();
    const QString nl = MarkupDocument->getNL();
    const Int64 to = std::min(LastLine, last);
    // Sized first, so that the block is allocated once.
    qsizetype size = 0;
    for (Int64 l = FirstLine; l <= to; ++l)
        size += lines->getItems(l)->TextUTF16.Count + (l < last ? nl.size() : 0);
    const Ref<IyEncoding> encoding = Filetype ? Filetype->getEncoding() : nullptr;
    if (!encoding || encoding->getCodePage() == cCodePageUTF8)
        return EncodeEditorLinesUTF8(lines, FirstLine, to, last, nl, size,
                                     WithBOM && Filetype && Filetype->getBOM() ? Filetype->getBOMBytes() : QByteArray(),
                                     encoding ? encoding->CreateEncoder() : nullptr);
    QString text;
    text.reserve(size);
    TyLineUnits units;
    for (Int64 l = FirstLine; l <= to; ++l) {
        units.Set(lines->getItems(l)->TextUTF16);
        text.append(units.getView());
        if (l < last)
            text.append(nl);
    }
    QByteArray bytes;
    if (WithBOM && Filetype && Filetype->getBOM())
        bytes = Filetype->getBOMBytes();
    if (encoding)
        bytes.append(encoding->CreateEncoder()->Encode(text));
    else
        bytes.append(text.toUtf8());
    return bytes;
}

// Count units of one line from the 0-based Head0, then the newline when
// WithNL: a line too long for one block goes out in parts.
static QByteArray EncodeEditorLinePart(const Ref<IxMarkupDocument> &MarkupDocument, const Ref<IyFiletype> &Filetype,
                                       Int64 Line, int32_t Head0, int32_t Count, bool WithNL) {
    const TyTextUTF16 &text = MarkupDocument->getTextList()->getItems(Line)->TextUTF16;
    const Ref<IyEncoding> encoding = Filetype ? Filetype->getEncoding() : nullptr;
    const Ref<IyEncoder> encoder = encoding ? encoding->CreateEncoder() : nullptr;
    const bool utf8 = !encoding || encoding->getCodePage() == cCodePageUTF8;
    QByteArray bytes;
    if (text.getIsNarrow()) {
        const auto *from = static_cast<const uint8_t *>(text.getBlock()) + Head0;
        if (utf8) {
            bytes.resize(2 * qsizetype(Count));
            bytes.truncate(qsizetype(OneByteTextToUTF8(from, Count, reinterpret_cast<uint8_t *>(bytes.data()))));
        } else {
            bytes = encoder->Encode(QString::fromLatin1(reinterpret_cast<const char *>(from), Count));
        }
    } else {
        const char16_t *units = text.getWideUnits() + Head0;
        bytes = encoder ? encoder->Encode(units, Count) : QStringView(units, Count).toUtf8();
    }
    if (WithNL)
        bytes.append(encoder ? encoder->Encode(MarkupDocument->getNL()) : MarkupDocument->getNL().toUtf8());
    return bytes;
}

// ---------------------------------------------------------------------------

CyEditorRewindableInputStream__MAIN_THREAD__::CyEditorRewindableInputStream__MAIN_THREAD__(
    const Ref<IxMarkupDocument> &MarkupDocument, const Ref<IyFiletype> &Filetype)
    : _Bytes(EncodeEditorLines(MarkupDocument, Filetype, 1, MarkupDocument->getTextList()->getCount(), true)) {}

Int64 CyEditorRewindableInputStream__MAIN_THREAD__::Read(void *P, Int64 Count) {
    const Int64 n = std::clamp<Int64>(Count, 0, _Bytes.size() - _Where);
    if (n > 0)
        std::memcpy(P, _Bytes.constData() + _Where, size_t(n));
    _Where += n;
    return n;
}

// ---------------------------------------------------------------------------

static QByteArray BOMBytesOf(const Ref<IyFiletype> &Filetype) {
    return Filetype && Filetype->getBOM() ? Filetype->getBOMBytes() : QByteArray();
}

CyEditorRewindableInputStream__THREAD_SAFE__::CyEditorRewindableInputStream__THREAD_SAFE__(
    const Ref<IxMarkupDocument> &MarkupDocument, const Ref<IyLock> &Lock, const Ref<IyFiletype> &Filetype)
    : _MarkupDocument(MarkupDocument), _Lock(Lock), _Filetype(Filetype),
      _UniqueCurrentID(MarkupDocument->getUniqueCurrentID()), _Segment(BOMBytesOf(Filetype)) {}

void CyEditorRewindableInputStream__THREAD_SAFE__::Rewind() {
    // The version stays the one taken at creation: a rewound stream of a
    // changed text still cancels.
    _Line = 1;
    _Head0 = 0;
    _Segment = BOMBytesOf(_Filetype);
    _SegmentWhere = 0;
}

bool CyEditorRewindableInputStream__THREAD_SAFE__::NextBlock() {
    _Lock->EnterReadLock();
    struct Leave {
        IyLock *Lock;
        ~Leave() { Lock->LeaveReadLock(); }
    } leave{_Lock.get()};
    const uint32_t thread = CyXYZ30::CurrentThreadID();
    if (const Int64 current = _MarkupDocument->getUniqueCurrentID(); current > _UniqueCurrentID) {
        const Ref<IyURL> url = _Filetype ? _Filetype->getURL() : nullptr;
        RunnerTracer30()->Cancel(QStringLiteral("        ~~~~~~~~Cancel %s, ID=%d > ID=%d"),
                                 {url ? url->getToStr() : QString(), _UniqueCurrentID, current});
        // A runner stops its own run, so that its result is old as well; a
        // reader that is no runner has no run to stop but must not go on
        // with a text that is no longer the one it started on.
        if (!CyXYZ30::Registered(thread))
            throw EEditorStreamStopped();
        CyXYZ30::Stop(thread);
    }
    CyXYZ30::Check(thread);
    const Int64 count = _MarkupDocument->getTextList()->getCount();
    if (_Line > count)
        return false;
    const Ref<IxTextListRD> lines = _MarkupDocument->getTextList();
    _SegmentWhere = 0;
    const TyTextUTF16 &text = lines->getItems(_Line)->TextUTF16;
    if (_Head0 > 0 || text.Count > BlockUnitCount) {
        int32_t n = std::min<int32_t>(BlockUnitCount, std::max(0, text.Count - _Head0));
        // A surrogate pair stays in one part.
        if (n > 1 && _Head0 + n < text.Count && !text.getIsNarrow() &&
            QChar::isHighSurrogate(text.getWideUnits()[_Head0 + n - 1]))
            --n;
        const bool end = _Head0 + n >= text.Count;
        _Segment = EncodeEditorLinePart(_MarkupDocument, _Filetype, _Line, _Head0, n, end && _Line < count);
        _Head0 = end ? 0 : _Head0 + n;
        if (end)
            ++_Line;
        return true;
    }
    Int64 last = _Line;
    for (Int64 units = text.Count; last < count && last - _Line + 1 < BlockLineCount;) {
        units += lines->getItems(last + 1)->TextUTF16.Count;
        if (units > BlockUnitCount)
            break;
        ++last;
    }
    _Segment = EncodeEditorLines(_MarkupDocument, _Filetype, _Line, last, false);
    _Line = last + 1;
    return true;
}

Int64 CyEditorRewindableInputStream__THREAD_SAFE__::Read(void *P, Int64 Count) {
    if (Count <= 0)
        return 0;
    // An empty block (an empty last line) gives no bytes: take the next one.
    while (_SegmentWhere >= _Segment.size())
        if (!NextBlock())
            return 0;
    const Int64 n = std::min<Int64>(Count, _Segment.size() - _SegmentWhere);
    std::memcpy(P, _Segment.constData() + _SegmentWhere, size_t(n));
    _SegmentWhere += n;
    return n;
}
