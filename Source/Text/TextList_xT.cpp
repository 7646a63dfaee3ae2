/*
 * Holds a text's lines as records numbered from 1 and moves whole texts in and out of them. A load
 * from a URL opens the stream, detects the encoding, skips the mark and then picks a decoder that
 * works block by block or on one buffer; texts already in memory go in as UTF-16LE. Apart from the
 * FIFO load, these paths end in CyTextListLoader, which fills this list. Inserting, removing,
 * merging, splitting and swapping drop the cached anchor and totals, which are worked out again
 * when next asked for. A save checks the text against the encoding before it opens the target.
 */
#include "Text/TextList_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/AtomicFileSaver_y.h"
#include "IO/DataBuilder_y.h"
#include "IO/EncodingDetector_y.h"
#include "IO/FileSystemID_y.h"
#include "IO/FileSystem_y.h"
#include "Text/DataParts_y.h"
#include "Text/ObjectCrusher_y.h"
#include "Text/TextItems_xT.h"
#include "Text/TextListIterator_y.h"
#include "Text/TextListLoader_y.h"
#include "Text/TextTasks_y.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const ResourceString SFileLocked("TextList_xT", "The specified file is locked.");
const ResourceString SLoadCancelled("TextList_xT", "The load was cancelled.");

// Counts what passes into a load on another thread, and stops it when asked.
class CyWatchedInputStream : public CyObject, public virtual IyInputStream {
public:
    // Watch is kept by reference, so it must outlive this stream and the load that reads from it.
    CyWatchedInputStream(const Ref<IyInputStream> &Stream, TyLoadWatch &Watch) : _Stream(Stream), _Watch(Watch) {}
    // The cancel flag is looked at before each read, so a read already under way finishes first
    // and the exception then unwinds through the loader. Relaxed order is enough: the flag and the
    // counter stand alone and publish no other data.
    Int64 Read(void *P, Int64 Count) override {
        if (_Watch.Cancelled.load(std::memory_order_relaxed))
            throw QuintleException(SLoadCancelled.get());
        const Int64 got = _Stream->Read(P, Count);
        // An end or a failure (0 or less) is passed on but not added, so BytesRead never goes
        // down.
        if (got > 0)
            _Watch.BytesRead.fetch_add(got, std::memory_order_relaxed);
        return got;
    }

private:
    const Ref<IyInputStream> _Stream;
    TyLoadWatch &_Watch;
};

// Hands a notice to the first question about the bytes (which then clears it).
class CyNoticeFirstErrorHandler : public CyObject, public virtual IyUTF8ToCharErrorHandler {
public:
    // Notice is a reference to the caller's string, not a copy: clearing it through the inner
    // handler clears the list's own warning, and the string must outlive this handler.
    CyNoticeFirstErrorHandler(const Ref<IyUTF8ToCharErrorHandler> &Inner, QString &Notice)
        : _Inner(Inner), _Notice(Notice) {}
    void Ask() override { _Inner->Ask(); }
    void Error(bool &Quit) override { _Inner->Error(Quit); }
    // The plain UTF-8 question has no room for a notice, so it is turned into the encoded form,
    // with UTF-8 as the name, to carry it.
    void Ready(Int64 RepairCount) override { _Inner->ReadyEncoded(RepairCount, cEncodingNameUTF8.toString(), _Notice); }
    // The notice passed in by the caller is ignored; the one held here takes its place.
    void ReadyEncoded(Int64 RepairCount, const QString &EncodingName, QString &) override {
        _Inner->ReadyEncoded(RepairCount, EncodingName, _Notice);
    }
    bool getMustRepair() override { return _Inner->getMustRepair(); }

private:
    const Ref<IyUTF8ToCharErrorHandler> _Inner;
    QString &_Notice;
};

} // namespace

// ---------------------------------------------------------------------------

TxTextList::TxTextList() : _ADSStore(New<CyADSStore>()), _TextItems(New<TxTextItems>()) { InvalidateCache(); }

// The crusher gets a reference of its own, which keeps the records alive after this object is
// gone. An empty list has nothing worth handing over and is released here with the member.
TxTextList::~TxTextList() {
    // The records (and their texts) are freed later, off this thread.
    if (_TextItems && _TextItems->getCount() > 0)
        ObjectCrusher()->CrushLater(Ref<IxObject>(_TextItems));
}

// Size only sets the starting capacity, and a negative one counts as 0. The stream may hold more
// or less, so callers go by the count of the returned data.
Ref<IyData> TxTextList::ReadAll(const Ref<IyInputStream> &Stream, Int64 Size) {
    Ref<IyData> data = New<CyData>(std::max<Int64>(Size, 0));
    Ref<IyDataBuilder> builder = New<CyDataBuilder>(data);
    builder->Write(Stream);
    builder->Trim(0);
    return data;
}

namespace {

// A load holds two blocks a task ahead of the lines it has made; past this
// many tasks that memory grows faster than the load speeds up.
constexpr Int64 cMaxLoadTasks = 16;

Int64 TasksForBytes(Int64 Bytes) { return std::min<Int64>(TasksForWork(Bytes, cBytesPerTask), cMaxLoadTasks); }

} // namespace

// Passing this list's own _ADSStore matters: SaveToURL hands the same store to the output stream.
Ref<IyBufferedInputStream> TxTextList::OpenURL(const Ref<IyURL> &URL, QString &MIME) {
    return FileSystems()->OpenBufferedInputStream(URL, _ADSStore, MIME);
}

// MIME is filled by the open call; the stream method that follows ignores its own MIME parameter.
void TxTextList::LoadFromURL__PARALLEL__(const Ref<IyURL> &URL, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler,
                                         bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed, QString &MIME,
                                         QString &NL) {
    const Ref<IyBufferedInputStream> stream = FileSystems()->OpenBufferedInputStream(URL, _ADSStore, MIME);
    LoadFromBufferedInputStreamEncoded__PARALLEL__(URL, stream, ErrorHandler, BOM, Encoding, EncodingFixed, MIME, NL);
}

void TxTextList::LoadFromURL__NOT_PARALLEL_BECAUSE_OF_PARAMETERS__(const Ref<IyURL> &URL,
                                                                   const Ref<IyParameters> &Parameters,
                                                                   const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler,
                                                                   bool &BOM, Ref<IyEncoding> &Encoding,
                                                                   bool &EncodingFixed, QString &MIME, QString &NL) {
    const Ref<IyBufferedInputStream> stream = FileSystems()->OpenBufferedInputStream(URL, _ADSStore, MIME);
    LoadFromBufferedInputStreamEncoded__NOT_PARALLEL_BECAUSE_OF_PARAMETERS__(URL, stream, Parameters, ErrorHandler, BOM,
                                                                             Encoding, EncodingFixed, MIME, NL);
}

void TxTextList::LoadFromBufferedInputStreamEncoded__PARALLEL__(const Ref<IyURL> &BaseURL,
                                                                const Ref<IyBufferedInputStream> &BufferedInputStream,
                                                                const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler,
                                                                bool &BOM, Ref<IyEncoding> &Encoding,
                                                                bool &EncodingFixed, QString & /*MIME*/, QString &NL) {
    // Detection has to come first: it settles Encoding, moves the stream past the mark and may
    // leave a text in _LoadWarning. The count to go is taken after it, so the size handed on
    // leaves the mark out. A null ErrorHandler stays null and is not wrapped.
    CyEncodingDetector::DetectUsableEncodingAndSkipBOM(BaseURL, BufferedInputStream, BOM, Encoding, EncodingFixed,
                                                       _LoadWarning);
    // A question about the bytes first says why they were read as they were.
    const Ref<IyUTF8ToCharErrorHandler> handler = ErrorHandler && !_LoadWarning.isEmpty()
                                                      ? Ref<IyUTF8ToCharErrorHandler>(
                                                            New<CyNoticeFirstErrorHandler>(ErrorHandler, _LoadWarning))
                                                      : ErrorHandler;
    LoadFromStreamDecoded__PARALLEL__(BufferedInputStream, BufferedInputStream->getCountToGo(), Encoding, handler, NL);
}

// Chooses among three routes by encoding: UTF-8 and supported single-byte encodings are decoded in
// blocks straight from the stream, and everything else, the binary code page included, is read
// whole first.
void TxTextList::LoadFromStreamDecoded__PARALLEL__(const Ref<IyInputStream> &Stream, Int64 Size,
                                                   const Ref<IyEncoding> &Encoding,
                                                   const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, QString &NL,
                                                   TyLoadWatch *Watch) {
    // All three routes read through this one wrapper, so counting and cancelling work the same
    // whichever is taken.
    const Ref<IyInputStream> stream = Watch ? Ref<IyInputStream>(New<CyWatchedInputStream>(Stream, *Watch)) : Stream;
    if (Encoding->getCodePage() == cCodePageUTF8) {
        // Decoded a few blocks at a time: the file's bytes are never all held
        // beside their characters.
        CyTextListLoader::LoadTextListUTF8__PARALLEL__(stream, ErrorHandler, NL, Ref<IxTextList>(this),
                                                       TasksForBytes(Size), cLoadBlockBytes, Size);
        return;
    }
    if (Encoding->getEncodingMax() == 1 && Encoding->getSupported() && Encoding->getCodePage() != cCodePageBinary) {
        // One byte a character: decoded a few blocks at a time as well.
        CyTextListLoader::LoadTextListSingleByte__PARALLEL__(stream, Encoding, NL, Ref<IxTextList>(this),
                                                             TasksForBytes(Size) * cLoadBlockBytes, ErrorHandler);
        return;
    }
    // The bytes are all in memory now, so the task count comes from what really arrived and not
    // from the estimate in Size.
    const Ref<IyData> data = ReadAll(stream, Size);
    CyTextListLoader::LoadTextList__PARALLEL__(data, Encoding, ErrorHandler, NL, Ref<IxTextList>(this),
                                               TasksForBytes(data->getCount()));
}

// Reads up to MaxBytes + 1 bytes and leaves the stream there, so a whole load afterwards needs a
// stream set back to the start of the text.
void TxTextList::LoadHeadFromStreamDecoded__PARALLEL__(const Ref<IyInputStream> &Stream, Int64 MaxBytes,
                                                       const Ref<IyEncoding> &Encoding, QString &NL, bool &Whole) {
    Ref<IyData> data = New<CyData>(std::max<Int64>(MaxBytes, 0) + 1);
    auto *p = static_cast<char *>(data->getP());
    // One byte more than asked tells whether the stream goes on.
    Int64 count = 0;
    // A read may return less than asked, so the loop goes on until the extra byte arrives or the
    // stream ends. With MaxBytes 10, a stream of 10 bytes stops at count 10 and is whole; one of
    // 11 or more reaches 11, is not whole, and is cut back to 10.
    while (count <= MaxBytes) {
        const Int64 got = Stream->Read(p + count, MaxBytes + 1 - count);
        if (got <= 0)
            break;
        count += got;
    }
    Whole = count <= MaxBytes;
    count = std::min(count, MaxBytes);
    const Cardinal codePage = Encoding->getCodePage();
    // A UTF-16 unit takes two bytes, so a cut after an odd count would leave half a unit: 7 bytes
    // become 6. A stream that ended by itself is left as it is, odd byte and all.
    if (!Whole && (codePage == cCodePageUTF16LE || codePage == cCodePageUTF16BE))
        count &= ~Int64(1);
    data->Trim(count);
    CyTextListLoader::LoadTextList__PARALLEL__(data, Encoding, New<CyUTF8ToCharErrorHandler>(TyBehavior::dbDontAsk), NL,
                                               Ref<IxTextList>(this), 1);
    // The last line may be cut short, a character or a pair cut in two with
    // it: it comes with the whole load. A first line that goes on shows what
    // there is of it.
    if (!Whole && getCount() > 1)
        Remove(getCount());
}

void TxTextList::LoadFromBufferedInputStreamEncoded__NOT_PARALLEL_BECAUSE_OF_PARAMETERS__(
    const Ref<IyURL> &BaseURL, const Ref<IyBufferedInputStream> &BufferedInputStream,
    const Ref<IyParameters> &Parameters, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, bool &BOM,
    Ref<IyEncoding> &Encoding, bool &EncodingFixed, QString & /*MIME*/, QString &NL) {
    // The order is fixed: detect, read the rest, decode it whole, translate it, then split it into
    // lines. Translate gets the decoded text and not the file's bytes, and its result is loaded as
    // UTF-16LE, so it has to stay in that form. Null Parameters leave the text as decoded.
    CyEncodingDetector::DetectEncodingAndSkipBOM(BaseURL, BufferedInputStream, BOM, Encoding, EncodingFixed);
    const Ref<IyData> data = ReadAll(BufferedInputStream, BufferedInputStream->getCountToGo());
    Ref<IyData> decoded = Encoding->CreateDecoder()->Decode(data, ErrorHandler);
    if (Parameters)
        decoded = Parameters->Translate(decoded);
    LoadFromDataDecoded__PARALLEL__(decoded, NL);
}

void TxTextList::LoadFromDataDecoded__PARALLEL__(const Ref<IyData> &DataDecoded, QString &NL) {
    CyTextListLoader::LoadTextList__PARALLEL__(DataDecoded, UTF16LEEncoding(), nullptr, NL, Ref<IxTextList>(this),
                                               TasksForBytes(DataDecoded->getCount()));
}

bool TxTextList::LoadFromLinesUTF16__PARALLEL__(const char16_t *P, Int64 Count, std::span<const int32_t> Counts,
                                                QString &NL) {
    // Count is in UTF-16 units of two bytes each, while the task count is reckoned in bytes.
    return CyTextListLoader::LoadTextListFromLinesUTF16__PARALLEL__(P, Count, Counts, NL, Ref<IxTextList>(this),
                                                                    TasksForBytes(Count * 2));
}

void TxTextList::LoadFromText__PARALLEL__(const QString &Text, QString &NL) {
    Ref<IyData> data = New<CyData>(Int64(Text.size()) * 2);
    // An empty text skips the copy but still goes through the loader, with a block of 0 bytes.
    // Otherwise 5 characters make 10 bytes.
    if (!Text.isEmpty())
        std::memcpy(data->getP(), Text.constData(), size_t(Text.size()) * 2);
    data->Trim(Int64(Text.size()) * 2);
    LoadFromDataDecoded__PARALLEL__(data, NL);
}

// The line ending found in Value is dropped; a caller that needs it uses LoadFromText__PARALLEL__.
void TxTextList::setText(const QString &Value) {
    QString nl;
    LoadFromText__PARALLEL__(Value, nl);
}

// Works in two passes over the FIFO's buffer: the first counts line ends and finds the longest
// line, the second fills the records. Zero units and the size check are dealt with in the first
// pass, so an error raised there leaves the old lines in place.
void TxTextList::LoadFromFIFODecoded__NOT_PARALLEL__OBSOLETE__(const Ref<IyFIFO> &FIFODecoded, QString &NL) {
    auto *p = reinterpret_cast<char16_t *>(FIFODecoded->getReaderP());
    const Int64 n = FIFODecoded->getReaderCount() / 2;
    Int64 lf = 0, cr = 0, crlf = 0, longest = 0, lineStart = 0;
    for (Int64 i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (u == 0)
            RaiseBinaryFileError();
        if (u == 10 || u == 13) {
            longest = std::max(longest, i - lineStart);
            // CR LF is one line end, so the LF is stepped over and not counted again. For "a\r\nb"
            // this gives crlf 1, lf 0, cr 0 and a longest line of 1.
            if (u == 13 && i + 1 < n && p[i + 1] == 10) {
                ++crlf;
                ++i;
            } else {
                ++(u == 10 ? lf : cr);
            }
            lineStart = i + 1;
        }
    }
    longest = std::max(longest, n - lineStart);
    // There is one line more than there are line ends, so an empty FIFO gives one empty line. The
    // longest length is checked here, before lengths are narrowed to int32_t below.
    CheckTextSize(lf + cr + crlf + 1, longest);
    // A text without line ends takes the default. Otherwise CR LF stands unless another kind
    // outnumbers it: 3 LF against 1 CR LF gives "\n", while 2 against 2 keeps "\r\n".
    QString nl = lf + cr + crlf == 0 ? DefaultNL() : QStringLiteral("\r\n");
    if (cr > crlf)
        nl = QStringLiteral("\r");
    if (lf > crlf)
        nl = QStringLiteral("\n");
    _TextItems->Clear();
    _TextItems->InsertAtEnd(lf + cr + crlf + 1);
    Int64 line = 1;
    lineStart = 0;
    const uint32_t loaded = LineStateTable::getLoaded();
    // Each call takes the next record, so it must run exactly once a line and in order; the number
    // of calls has to match the count inserted above.
    auto fill = [&](Int64 End) {
        PxItem item = _TextItems->getItems(line++);
        item->TextUTF16.New(p + lineStart, int32_t(End - lineStart));
        item->StateNumber = loaded;
        item->UniqueID = CreateUniqueID();
    };
    for (Int64 i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (u != 10 && u != 13)
            continue;
        const bool pair = u == 13 && i + 1 < n && p[i + 1] == 10;
        // The line end is overwritten with zeros in the FIFO's own buffer, so the same text cannot
        // be read from it again. The pair test stands above this because it needs the units as
        // they were.
        p[i] = 0;
        if (pair)
            p[i + 1] = 0;
        fill(i);
        if (pair)
            ++i;
        lineStart = i + 1;
    }
    // The last line has no line end to trigger it, so it is filled here, even when it is empty.
    fill(n);
    NL = nl;
}

void TxTextList::ResetItem(PxItem Item) {
    // Built and interned once, on first use; after that every reset line shares the one state
    // number. It marks the line as not scanned and counts it as a single row until its real state
    // is known.
    static const uint32_t reset = [] {
        TyLineState s;
        s.DeltaMin = cNotScanned;
        s.DeltaMax = cNotScanned;
        s.RowCount = 1;
        s.StackG = cNotScanned;
        s.StackS = cNotScanned;
        return LineStateTable::Intern(s);
    }();
    Item->StateNumber = reset;
}

// Index runs from 1 to the count plus 1, where the last appends: InsertAfter and InsertAtEnd rely
// on that.
void TxTextList::InsertBefore(Int64 Index, const QString &Text) {
    InvalidateCache();
    PxItem item = _TextItems->InsertBefore(Index, 1);
    ResetItem(item);
    item->TextUTF16.New(Text);
    item->UniqueID = CreateUniqueID();
}

void TxTextList::InsertBefore(Int64 Index, const Ref<IxTextListRD> &TextList, Int64 FirstLine, Int64 LastLine) {
    InvalidateCache();
    const Int64 count = LastLine - FirstLine + 1;
    if (count <= 0)
        return;
    if (TextList.identity() == Ref<IxTextListRD>(this).identity()) {
        // Lines of this very list move while records are inserted: copy first.
        Ref<TxTextList> copy = New<TxTextList>();
        // The copy is a different list, so this call does not come back to this branch. It has no
        // identifier event, so its records carry 0 until the second insert gives them identifiers
        // from this list's event. In the copy the lines are numbered from 1, whatever FirstLine
        // was.
        copy->InsertBefore(1, TextList, FirstLine, LastLine);
        InsertBefore(Index, Ref<IxTextListRD>(copy), 1, count);
        return;
    }
    // The records are copied in one go, their packed texts shared: a
    // document's lines go into an undo step or come from a replacement
    // without a copy of each text. Both ends are taken through the list's
    // own accessor, so that one that cannot give its records fails here,
    // before this list changes.
    const PxItem source = TextList->getItems(FirstLine);
    if (count > 1)
        TextList->getItems(LastLine);
    PxItem items = dynamic_cast<TxTextItems &>(*_TextItems).InsertCopiesBefore(Index, source, count);
    const Int64 first = CreateUniqueID(count);
    // The copied records still carry the source's identifiers, so each is overwritten. One request
    // covers the run: with first 41 and 3 lines they become 41, 42 and 43. A first of 0 means
    // there are no identifiers, and then all lines get 0 and not 0, 1, 2.
    for (Int64 k = 0; k < count; ++k)
        items[k].UniqueID = first ? first + k : 0;
}

void TxTextList::Remove(Int64 Index, Int64 Count) {
    InvalidateCache();
    _TextItems->Remove(Index, Count);
}

// With an empty TextList the range from 1 to 0 inserts nothing, so this becomes a plain removal.
void TxTextList::Replace(Int64 Index, Int64 Count, const Ref<IxTextListRD> &TextList) {
    Remove(Index, Count);
    InsertBefore(Index, TextList, 1, TextList->getCount());
}

// Only the head of each line changes, in place: a long line is not copied.
int32_t TxTextList::Dent(Int64 L, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target) {
    int32_t changed = 0;
    const int32_t count = Target->getCount();
    for (int32_t j = 0; j < count; ++j) {
        PxItem item = _TextItems->getItems(L + j);
        const QString target = Target->getValues(j);
        // A line may be shorter than its old head, so the length is clamped to the text. For a
        // line of two spaces and "x", with two spaces as source and a tab as target, skip is 2 and
        // the line becomes a tab and "x".
        const int32_t skip = std::min<int32_t>(int32_t(Source->getValues(j).size()), item->TextUTF16.Count);
        // A line whose head already matches the target keeps its text and its identifier and is
        // not counted.
        if (QStringView(target) == TyLineUnits(item->TextUTF16).getView().first(skip))
            continue;
        item->TextUTF16.Splice(0, skip, reinterpret_cast<const char16_t *>(target.constData()), int32_t(target.size()));
        item->UniqueID = CreateUniqueID();
        ++changed;
    }
    return changed;
}

// Line Index + 1 must exist. "ab" followed by "cd" becomes the single line "abcd", with a new
// identifier and a state that is not scanned, since neither old state fits the joined text.
void TxTextList::Merge(Int64 Index) {
    InvalidateCache();
    PxItem item = _TextItems->getItems(Index);
    _TextItems->setBookmark(Index, 0);
    ResetItem(item);
    const PxItem next = _TextItems->getItems(Index + 1);
    item->TextUTF16.Join(next->TextUTF16);
    item->UniqueID = CreateUniqueID();
    // The second line goes last, because its record is read by the join above.
    Remove(Index + 1);
}

// Where is a column counted from 1, and the character there starts the second line. "abcd" split
// at 3 gives "ab" and "cd".
void TxTextList::Split(Int64 Index, int32_t Where) {
    const PxItem item = _TextItems->getItems(Index);
    // A split at either end only adds an empty line, so the existing record keeps its text, state,
    // bookmark and identifier.
    if (Where == 1) {
        InsertBefore(Index, QString());
        return;
    }
    if (Where == item->TextUTF16.Count + 1) {
        InsertAfter(Index, QString());
        return;
    }
    // The halves are made in place: a long line's text moves, uncopied, to
    // the longer one.
    InvalidateCache();
    _TextItems->setBookmark(Index, 0);
    _TextItems->InsertBefore(Index + 1, 1);
    // Both records are fetched again after the insertion, since inserting can move them and the
    // pointer taken at the top may no longer hold.
    PxItem head = _TextItems->getItems(Index), tail = _TextItems->getItems(Index + 1);
    ResetItem(head);
    ResetItem(tail);
    head->TextUTF16.SplitOff(Where - 1, tail->TextUTF16);
    head->UniqueID = CreateUniqueID();
    tail->UniqueID = CreateUniqueID();
}

// The event is asked for Count identifiers in a row and returns the first. Without an event the
// result is 0, which callers take as no identifier.
Int64 TxTextList::CreateUniqueID(Int64 Count) { return _OnCreateUniqueID ? _OnCreateUniqueID(Count) : 0; }

// Only the records change sides, with their texts, states and identifiers. Each list keeps its own
// attribute store, load warning and identifier event, and both drop their cached totals because
// these belonged to the old lines.
void TxTextList::SwapLines(TxTextList &Other) {
    InvalidateCache();
    Other.InvalidateCache();
    dynamic_cast<TxTextItems &>(*_TextItems).SwapRecords(dynamic_cast<TxTextItems &>(*Other._TextItems));
}

// The flags alone decide whether a total is used; the -1 values are just fillers. Code that
// changes lines calls this so that no total outlives the text it was worked out from.
void TxTextList::InvalidateCache() {
    _AnchorLine = 1;
    _AnchorRowCount = 0;
    _TotalDelta = -1;
    _TotalDeltaValid = false;
    _TotalPanic = -1;
    _TotalPanicValid = false;
    _TotalRowCount = -1;
    _TotalRowCountValid = false;
}

// Worked out over all lines on the first call and then kept until InvalidateCache. The panic and
// row totals below work the same way.
int32_t TxTextList::getTotalDelta() {
    if (!_TotalDeltaValid) {
        _TotalDeltaValid = true;
        _TotalDelta = _TextItems->CalcDelta(1, getCount());
    }
    return _TotalDelta;
}

// Lets a caller that already knows the total store it, which spares the next getter a pass over
// all lines.
void TxTextList::setTotalDelta(int32_t Value) {
    _TotalDelta = Value;
    _TotalDeltaValid = true;
}

int32_t TxTextList::getTotalPanic() {
    if (!_TotalPanicValid) {
        _TotalPanicValid = true;
        _TotalPanic = _TextItems->CalcPanic(1, getCount());
    }
    return _TotalPanic;
}

void TxTextList::setTotalPanic(int32_t Value) {
    _TotalPanic = Value;
    _TotalPanicValid = true;
}

Int64 TxTextList::getTotalRowCount() {
    if (!_TotalRowCountValid) {
        _TotalRowCountValid = true;
        _TotalRowCount = _TextItems->CalcRowCount(1, getCount());
    }
    return _TotalRowCount;
}

void TxTextList::setTotalRowCount(Int64 Value) {
    _TotalRowCount = Value;
    _TotalRowCountValid = true;
}

Ref<IyFIFO> TxTextList::getFIFOUTF16LE(bool BOM, const QString &NL, Int64 FirstLine, Int64 LastLine) {
    return _TextItems->getFIFOUTF16LE(BOM, NL, FirstLine, LastLine);
}

// Lines are joined with CR LF whatever line ending the text was loaded with.
Ref<IyFIFO> TxTextList::getTextFIFO() { return getFIFOUTF16LE(false, QStringLiteral("\r\n"), 1, getCount()); }

QString TxTextList::getText() {
    const Ref<IyFIFO> fifo = getTextFIFO();
    // The FIFO counts bytes, so half of that is the number of characters. QString makes its own
    // copy here, which is why the text may outlive the FIFO.
    return QString(reinterpret_cast<const QChar *>(fifo->getReaderP()), qsizetype(fifo->getReaderCount() / 2));
}

// ---------------------------------------------------------------------------
// Saving

namespace {

// BOM matters only for UTF-8: both UTF-16 orders get their mark even when BOM is false, and other
// encodings never get one. An empty result means nothing is written ahead of the text.
QByteArray BOMOf(const Ref<IyEncoding> &Encoding, bool BOM) {
    switch (Encoding->getCodePage()) {
    case cCodePageUTF16LE:
        return cBOMBytesUTF16LE.toByteArray();
    case cCodePageUTF16BE:
        return cBOMBytesUTF16BE.toByteArray();
    case cCodePageUTF8:
        return BOM ? cBOMBytesUTF8.toByteArray() : QByteArray();
    default:
        return QByteArray();
    }
}

} // namespace

void TxTextList::SaveToURL(const Ref<IyURL> &URL, bool BOM, const Ref<IyEncoding> &Encoding, const QString &NL) {
    // Dry run, before anything is opened: where the encoding cannot fail on
    // this text (UTF-16, or UTF-8 without a lone surrogate) each line is
    // encoded once, straight into the output. Otherwise the iterator
    // measures every line inside the encoder's error bracket, so every
    // character the encoding cannot represent is reported here; the same
    // iterator then writes, each line passing the encoder twice.
    const Ref<IxTextListRD> self(this);
    const bool direct = CanWriteTextListDirect(Encoding, self);
    Ref<IyTextListIterator> iterator;
    if (!direct)
        iterator = New<CyTextListIterator>(Encoding->CreateEncoder(), NL, self);
    const Ref<IyFileSystems> fileSystems = FileSystems();
    Ref<IyOutputStream> output;
    // Where the file system offers atomic saving, the saver opens the output and the checks for a
    // locked or read-only file are not made here.
    if (fileSystems->getAtomicSave(URL)) {
        output = AtomicFileSaver()->OpenOutputStream(URL, _ADSStore);
    } else {
        // This path opens the target itself, so a locked or read-only file is refused before the
        // output stream is opened. A file that does not exist yet has no attributes to ask for.
        if (fileSystems->FileExists(URL)) {
            const Ref<IyFileSystemAttributes> attributes = fileSystems->GetFileAttributes(URL);
            if (attributes->getIsLocked())
                throw QuintleException(SFileLocked.get());
            if (attributes->getIsReadOnly())
                throw QuintleException(EACCES, QuintleException::SystemMessage(EACCES));
        }
        output = fileSystems->OpenOutputStream(URL, _ADSStore);
    }
    const QByteArray bom = BOMOf(Encoding, BOM);
    if (!bom.isEmpty())
        output->Write(bom.constData(), bom.size());
    if (direct) {
        WriteTextListDirect(Encoding, NL, self, output.get());
    } else {
        // First() goes back to the first line after the dry run. No line ending is written here,
        // because the iterator was given NL when it was made.
        for (iterator->First(); !iterator->getIsDone(); iterator->Next())
            output->Write(iterator->getLineText(), iterator->getLineTextCount());
    }
    ReleaseStream(output);
}
