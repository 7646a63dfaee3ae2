#include "Text/MarkupDocument_xT.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryFixed_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"
#include "Text/DataParts_y.h"
#include "Text/MarkupDocumentFiletype_y.h"
#include "Text/MarkupDocumentSnapshot_xT.h"
#include "Text/MarkupMarkers_xT.h"
#include "Text/MarkupPoint_xT.h"
#include "Text/MarkupSelection_xT.h"
#include "Text/MarkupSelections_xT.h"
#include "Text/TextItems_xT.h"
#include "Text/TextListLoader_y.h"

#include <algorithm>
#include <new>
#include <optional>
#include <typeinfo>
#include <utility>

namespace {

const ResourceString SCannotOpen("MarkupDocument_xT", "%s\r\n\r\nCannot open the file.");
const ResourceString SCannotSave("MarkupDocument_xT", "%s\r\n\r\nCannot save the file.");
const ResourceString SNoURL("MarkupDocument_xT", "The document has no file name.");
const ResourceString SStillLoading("MarkupDocument_xT", "The document is still loading.");
const ResourceString SChangedOnDisk("MarkupDocument_xT",
                                    "The file was changed by another program since it was loaded.");
const ResourceString SOverwriteChanged("MarkupDocument_xT",
                                       "%s\r\n\r\nThe file was changed by another program since it was loaded.\r\n"
                                       "\r\n"
                                       "Do you wish to overwrite it with this document?\r\n"
                                       "No keeps the other version and loads it again; your changes are lost.");

bool IsBlank(char16_t C) { return C == 9 || C == 32; }
bool IsWhitespaceChar(char16_t C) { return C == 9 || C == 10 || C == 13 || C == 32; }

bool IsWhitespaceText(const char16_t *P, Int64 Count) {
    for (Int64 i = 0; i < Count; ++i)
        if (!IsWhitespaceChar(P[i]))
            return false;
    return true;
}

// Holds the document's write lock for one edit.
class TyWriteLockGuard {
public:
    explicit TyWriteLockGuard(IxMarkupDocument &Document) : _Document(Document) { _Document.EnterWriteLock(); }
    ~TyWriteLockGuard() { _Document.LeaveWriteLock(); }
    TyWriteLockGuard(const TyWriteLockGuard &) = delete;
    TyWriteLockGuard &operator=(const TyWriteLockGuard &) = delete;

private:
    IxMarkupDocument &_Document;
};

} // namespace

// What an edit must put back when it fails half-way: the identifiers and
// states of the lines it touches, the block identifier, and only the text it
// replaces, never a whole line: a copy of the whole line would cost each edit
// of a line of megabytes a copy of megabytes. An edit within one line puts
// SpanOld back over the SpanNewCount units at SpanHead0 once the line was
// changed; an edit over lines, once they were replaced, puts OldText back
// over From..To; an indentation change puts each line's DentOld back over its
// DentNew.
struct TxMarkupDocument::TyEditRollback {
    Int64 FirstLine = 0;
    std::vector<Int64> UniqueIDs;
    std::vector<uint32_t> StateNumbers;
    Int64 UniqueBlockID = 0;
    bool Grouped = false;
    bool Span = false;
    int32_t SpanHead0 = 0;
    int32_t SpanNewCount = -1;
    QString SpanOld;
    bool Replaced = false;
    Ref<IxMarkupPoint> From, To;
    Ref<IxTextListRD> OldText;
    // The edit took every line: OldText holds their records as they were,
    // but for the first line's, which alone is kept above.
    bool RecordsInOldText = false;
    bool Dent = false, Dented = false;
    QStringList DentOld, DentNew;
};

struct TxMarkupDocument::TyEdit {
    Ref<IxMarkupPoint> MPMin, OldMPMax, NewMPMax;
    Ref<IxTextListRD> OldText, NewText;
    // The first and last position of the range: the replaced one, and once
    // the lines are replaced the one the new text takes.
    Int64 PC = 0, PL = 0, QC = 0, QL = 0;
    Int64 AnchorLine = 0, AnchorRowCount = 0;
    int32_t OldDelta = 0, TotalDelta = 0;
    Int64 OldRowCount = 0, TotalRowCount = 0;
    // With MovesLines, the sums over NewText's lines, taken from the totals
    // its list keeps (a worker that made the lines took them as it went).
    int32_t NewDelta = 0, NewPanic = 0;
    Int64 NewRowCount = 0;
    // Every line of three or more goes: OldText starts empty and takes the
    // document's records as they are when the lines are replaced.
    bool TakesAllLines = false;
    // With TakesAllLines, NewText's records move into the document
    // (setAllLinesMoved), which leaves NewText empty.
    bool MovesLines = false;

    // The edit replaces a span of one line by text without a line break.
    bool getInOneLine() const;
};

TxMarkupDocument::TxMarkupDocument() {
    _TextList = New<TxTextList>();
    _TextList->InsertAtEnd(QString());
    _TextList->setOnCreateUniqueID([this](Int64 Count) { return CreateUniqueIDEvent(Count); });
    _TextListLock = New<CyLock>();
    _MarkupSelections = New<TxMarkupSelections>(this);
    _MarkupSnapshots = New<TxMarkupSnapshots>(this);
}

TxMarkupDocument::~TxMarkupDocument() {
    // The tape's snapshots point back here; drop them while we still exist.
    _MarkupSnapshots = nullptr;
}

// ---------------------------------------------------------------------------
// State

Int64 TxMarkupDocument::CreateUniqueIDEvent(Int64 Count) {
    const Int64 first = _UniqueID.UniqueCurrentID + 1;
    _UniqueID.UniqueCurrentID += Count;
    return first;
}

Ref<IxTextListRD> TxMarkupDocument::getTextList() { return _TextList; }
Ref<IxMarkupSelections> TxMarkupDocument::getMarkupSelections() { return _MarkupSelections; }
Ref<IxMarkupSnapshots> TxMarkupDocument::getMarkupSnapshots() { return _MarkupSnapshots; }

Ref<IyMarkupDocumentFiletype> TxMarkupDocument::getFiletype() {
    const std::lock_guard<std::mutex> lock(_FiletypeLock);
    return _Filetype;
}

void TxMarkupDocument::setFiletype(const Ref<IyMarkupDocumentFiletype> &Value) {
    // The old one is let go outside the lock: its release may run a destructor.
    Ref<IyMarkupDocumentFiletype> old = Value;
    const std::lock_guard<std::mutex> lock(_FiletypeLock);
    std::swap(old, _Filetype);
}

void TxMarkupDocument::EnterWriteLock() { _TextListLock->EnterWriteLock(); }
void TxMarkupDocument::LeaveWriteLock() { _TextListLock->LeaveWriteLock(); }

void TxMarkupDocument::setNL(const QString &Value) {
    const bool valid = Value == QLatin1String("\r") || Value == QLatin1String("\n") || Value == QLatin1String("\r\n");
    yAssert(valid, "MarkupDocument_xT", __LINE__);
    _NL = Value;
}

bool TxMarkupDocument::getIsDirty() { return _MarkupSnapshots->getUniqueID() != _UniqueID.UniqueSavedSnapshotID; }

bool TxMarkupDocument::getIsEmpty() { return _TextList->getCount() == 1 && Item(1)->TextUTF16.Count == 0; }

TxLineChangedType TxMarkupDocument::getIsLineDirty(int32_t Line) {
    const Int64 id = Item(Line)->UniqueID;
    if (id <= _UniqueID.UniqueLoadedID)
        return TxLineChangedType::lcNotChanged;
    if (id <= _UniqueID.UniqueSavedID)
        return TxLineChangedType::lcChangedAndSaved;
    if (id > _UniqueID.UniqueBlockID)
        return TxLineChangedType::lcChangedAndNotSavedAndCurrentBlock;
    return TxLineChangedType::lcChangedAndNotSaved;
}

// ---------------------------------------------------------------------------
// File type, file time

Ref<IyMarkupDocumentFiletype> TxMarkupDocument::RenewFiletype(const Ref<IyURL> &URL, bool URLIsReal, bool BOM,
                                                              const Ref<IyEncoding> &Encoding, bool EncodingFixed) {
    return MarkupDocumentFiletypeFactory()->Renew(_Filetype, URL, URLIsReal, BOM, Encoding, EncodingFixed);
}

Ref<IyURL> TxMarkupDocument::FiletypeURL() { return _Filetype ? _Filetype->getURL() : nullptr; }

TxMarkupDocument::TyFileStamp TxMarkupDocument::FileStampOf(const Ref<IyURL> &URL) {
    if (!URL || !URL->getIsFile())
        return {};
    TyFileStamp stamp;
    if (!FileSystems()->GetFileStamp(URL, stamp.Time, stamp.Size))
        return {};
    return stamp;
}

void TxMarkupDocument::ReadLastWriteTime(const Ref<IyURL> &URL) {
    try {
        if (TyFileStamp stamp = FileStampOf(URL); stamp.Time)
            _LastStamp = std::move(stamp);
    } catch (const std::exception &) {
        // A path that cannot be made leaves the known stamp as it was.
    }
}

bool TxMarkupDocument::ChangedOnDisk(const Ref<IyURL> &URL) {
    TyFileStamp now;
    try {
        now = FileStampOf(URL);
    } catch (const std::exception &) {
        // An unreadable file time means no known change.
        return false;
    }
    // A file that is gone holds nobody's text; one never read has no stamp.
    if (!now.Time || !_LastStamp.Time)
        return false;
    const TyFileTime a = now.Time->getAsFileTime(), b = _LastStamp.Time->getAsFileTime();
    return a.tv_sec != b.tv_sec || a.tv_nsec != b.tv_nsec || now.Size != _LastStamp.Size;
}

bool TxMarkupDocument::CheckReloadFromURLNeeded() {
    if (!_Filetype || !_Filetype->getURLIsReal())
        return false;
    return ChangedOnDisk(FiletypeURL());
}

bool TxMarkupDocument::ResetReloadFromURLNeeded() {
    ReadLastWriteTime(FiletypeURL());
    return true;
}

bool TxMarkupDocument::CheckDeletedFromURL() {
    // Only a file once seen can be missed.
    if (!_Filetype || !_Filetype->getURLIsReal() || !_LastStamp.Time)
        return false;
    try {
        if (FileStampOf(FiletypeURL()).Time)
            return false;
    } catch (const std::exception &) {
        // A file whose state cannot be read now is not known to be gone.
        return false;
    }
    // Told once: the stamp is forgotten until a save or load reads a new one.
    _LastStamp = {};
    _UniqueID.UniqueSavedSnapshotID = -1;
    return true;
}

// ---------------------------------------------------------------------------
// Loads

void TxMarkupDocument::ReplaceTextList(const std::function<void(const Ref<IxTextList> &)> &Loader) {
    // The new lines are built beside the old ones and swapped in: a reader
    // still holding the old list keeps it alive, and a failed load leaves the
    // old text in place. The write lock covers the load too, because the
    // load draws line identifiers and so moves the version readers compare.
    TyWriteLockGuard lock(*this);
    Ref<IxTextList> list = New<TxTextList>();
    list->setOnCreateUniqueID([this](Int64 Count) { return CreateUniqueIDEvent(Count); });
    Loader(list);
    if (list->getCount() == 0)
        list->InsertAtEnd(QString());
    _TextList.swap(list);
}

void TxMarkupDocument::AdoptTextList(const TyPreparedURLLoad &Load) {
    TyWriteLockGuard lock(*this);
    Ref<IxTextList> list = Load.TextList;
    list->setOnCreateUniqueID([this](Int64 Count) { return CreateUniqueIDEvent(Count); });
    if (list->getCount() == 0)
        list->InsertAtEnd(QString());
    // Its identifiers were drawn from the count as it stood when it began.
    _UniqueID.UniqueCurrentID = std::max(_UniqueID.UniqueCurrentID, Load.LastUniqueID);
    _TextList.swap(list);
}

void TxMarkupDocument::EndOfLoad() {
    _MarkupSnapshots->Clear(TxEditDirection::edUndo);
    _MarkupSnapshots->Clear(TxEditDirection::edRedo);
    _UniqueID.UniqueLoadedID = _UniqueID.UniqueCurrentID;
    _UniqueID.UniqueSavedID = _UniqueID.UniqueCurrentID;
    _UniqueID.UniqueSavedSnapshotID = _MarkupSnapshots->getUniqueID();
}

bool TxMarkupDocument::LoadBinary__PARALLEL__(const Ref<IyURL> &BaseURL, const QString &Text) {
    try {
        ReplaceTextList([&](const Ref<IxTextList> &List) {
            QString nl;
            List->LoadFromText__PARALLEL__(Text, nl);
        });
        setFiletype(MarkupDocumentFiletypeFactory()->Binary(BaseURL));
        _FiletypeAfterStart = _Filetype;
        _MIME.clear();
        ReadLastWriteTime(FiletypeURL());
    } catch (const std::bad_alloc &) {
        FatalOutOfMemory();
    } catch (const std::exception &) {
        // This load reports no text: false is its whole answer.
        return false;
    }
    _IsBinary = _IsReadOnly = _IsReadOnlyFile = true;
    _IsSingleLineOnly = false;
    _IsLoading = false;
    _PreparedURLLoad = nullptr;
    _MarkupSelections->LoadBinaryEvent(this);
    EndOfLoad();
    return true;
}

bool TxMarkupDocument::LoadBufferedInputStream__PARALLEL__(const Ref<IyURL> &BaseURL, bool BaseURLIsReal,
                                                           const Ref<IyBufferedInputStream> &BufferedInputStream) {
    try {
        bool bom = false, fixed = false;
        Ref<IyEncoding> encoding;
        QString mime, nl;
        ReplaceTextList([&](const Ref<IxTextList> &List) {
            List->LoadFromBufferedInputStreamEncoded__PARALLEL__(BaseURL, BufferedInputStream, nullptr, bom, encoding,
                                                                 fixed, mime, nl);
        });
        _MIME = mime;
        _NL = nl;
        setFiletype(RenewFiletype(BaseURL, BaseURLIsReal, bom, encoding, fixed));
        _FiletypeAfterStart = _Filetype;
        _MIME.clear();
        ReadLastWriteTime(FiletypeURL());
    } catch (const std::bad_alloc &) {
        FatalOutOfMemory();
    } catch (const std::exception &) {
        // This load reports no text: false is its whole answer.
        return false;
    }
    _IsBinary = _IsReadOnly = _IsReadOnlyFile = _IsSingleLineOnly = false;
    _IsLoading = false;
    _PreparedURLLoad = nullptr;
    _MarkupSelections->LoadBufferedInputStreamEvent(this, BaseURL);
    EndOfLoad();
    return true;
}

bool TxMarkupDocument::LoadText__PARALLEL__(const Ref<IyURL> &BaseURL, bool BaseURLIsReal, const QString &Text) {
    try {
        Ref<IyURL> url = BaseURL;
        bool real = BaseURLIsReal, bom = false, fixed = false;
        Ref<IyEncoding> encoding = UTF8Encoding();
        if (_Filetype) {
            url = _Filetype->getURL();
            real = _Filetype->getURLIsReal();
            bom = _Filetype->getBOM();
            encoding = _Filetype->getEncoding();
            fixed = _Filetype->getEncodingFixed();
        }
        QString nl;
        ReplaceTextList([&](const Ref<IxTextList> &List) { List->LoadFromText__PARALLEL__(Text, nl); });
        _NL = nl;
        setFiletype(RenewFiletype(url, real, bom, encoding, fixed));
        _FiletypeAfterStart = _Filetype;
        _MIME.clear();
        ReadLastWriteTime(url);
    } catch (const std::bad_alloc &) {
        FatalOutOfMemory();
    } catch (const std::exception &) {
        // This load reports no text: false is its whole answer.
        return false;
    }
    _IsBinary = _IsReadOnly = _IsReadOnlyFile = _IsSingleLineOnly = false;
    _IsLoading = false;
    _PreparedURLLoad = nullptr;
    _MarkupSelections->LoadTextEvent(this);
    EndOfLoad();
    return true;
}

TyLoadOutcome TxMarkupDocument::LoadURL__PARALLEL__(const Ref<IyURL> &URL,
                                                    const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    std::shared_ptr<TyPreparedURLLoad> prepared = std::exchange(_PreparedURLLoad, nullptr);
    if (prepared && (!prepared->URL || prepared->URL->getToStr() != URL->getToStr()))
        prepared = nullptr;
    QString warning;
    try {
        bool bom = false, fixed = false;
        Ref<IyEncoding> encoding;
        QString mime, nl;
        if (prepared) {
            warning = prepared->EncodingWarning;
            if (prepared->Failure)
                std::rethrow_exception(prepared->Failure);
            // Its repairs are asked about here, as a load of the file asks,
            // after what the warning says of the bytes' encoding.
            if (ErrorHandler && prepared->RepairCount > 0)
                ErrorHandler->ReadyEncoded(
                    prepared->RepairCount,
                    prepared->Encoding ? prepared->Encoding->getName() : cEncodingNameUTF8.toString(), warning);
            AdoptTextList(*prepared);
            bom = prepared->BOM;
            encoding = prepared->Encoding;
            fixed = prepared->EncodingFixed;
            mime = prepared->MIME;
            nl = prepared->NL;
        } else {
            ReplaceTextList([&](const Ref<IxTextList> &List) {
                List->LoadFromURL__PARALLEL__(URL, ErrorHandler, bom, encoding, fixed, mime, nl);
                warning = List->getLoadWarning();
            });
        }
        _MIME = mime;
        _NL = nl;
        setFiletype(RenewFiletype(URL, true, bom, encoding, fixed));
        _FiletypeAfterStart = _Filetype;
        ReadLastWriteTime(URL);
        _IsBinary = false;
    } catch (const std::bad_alloc &) {
        FatalOutOfMemory();
    } catch (const std::exception &E) {
        const QuintleException failure(SCannotOpen, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL)}, E);
        const bool binary = dynamic_cast<const CyBinaryFileException *>(&E) != nullptr;
        return {binary ? TyLoadResult::lrBinary : TyLoadResult::lrFailed, failure.getMessageWithFirstMessageW(),
                QString()};
    }
    _IsReadOnly = _IsReadOnlyFile = CyURLSyntax::IsReadOnly(URL);
    _IsLoading = prepared && prepared->Head;
    if (_IsLoading)
        _IsReadOnly = true;
    _IsSingleLineOnly = false;
    _MarkupSelections->LoadURLEvent(this);
    EndOfLoad();
    return {TyLoadResult::lrLoaded, QString(), warning};
}

bool TxMarkupDocument::LoadTemplate__NOT_PARALLEL__(const Ref<IyURL> &URL, const Ref<IyParameters> &Parameters,
                                                    const Ref<IyURL> &UntitledURL, bool Check, bool Format,
                                                    TyXMLFormattingOptions StartXMLFormattingOptions,
                                                    TyXMLLayoutOptions StartXMLLayoutOptions, bool UseStartPoint,
                                                    QString &Error) {
    try {
        bool bom = false, fixed = false;
        Ref<IyEncoding> encoding;
        QString mime, nl;
        ReplaceTextList([&](const Ref<IxTextList> &List) {
            List->LoadFromURL__NOT_PARALLEL_BECAUSE_OF_PARAMETERS__(URL, Parameters, nullptr, bom, encoding, fixed,
                                                                    mime, nl);
        });
        _MIME = mime;
        // A new document: the template's line ends are not its own.
        _NL = DefaultNL();
        setFiletype(RenewFiletype(nullptr, false, bom, encoding, fixed));
        _FiletypeAfterStart = _Filetype;
        _IsBinary = _IsReadOnly = _IsReadOnlyFile = _IsSingleLineOnly = false;
        _IsLoading = false;
        _PreparedURLLoad = nullptr;
    } catch (const std::bad_alloc &) {
        FatalOutOfMemory();
    } catch (const std::exception &E) {
        Error = GetExceptionMessage(E);
        return false;
    }
    try {
        _MarkupSelections->LoadTemplateEvent(this, UntitledURL, Check, Format, StartXMLFormattingOptions,
                                             StartXMLLayoutOptions, UseStartPoint);
    } catch (const std::bad_alloc &) {
        FatalOutOfMemory();
    } catch (const std::exception &E) {
        Error = GetExceptionMessage(E);
        return false;
    }
    EndOfLoad();
    return true;
}

// ---------------------------------------------------------------------------
// Saves

bool TxMarkupDocument::OverwritesOtherVersion(const Ref<IyURL> &URL) {
    const Ref<IyURL> own = FiletypeURL();
    if (!own || !_Filetype->getURLIsReal() || own->getToStr() != URL->getToStr())
        return false;
    return ChangedOnDisk(URL);
}

bool TxMarkupDocument::Save(QString &Error) {
    const Ref<IyURL> url = _Filetype ? _Filetype->getURL() : nullptr;
    const bool bom = _Filetype && _Filetype->getBOM();
    const Ref<IyEncoding> encoding = _Filetype ? _Filetype->getEncoding() : UTF8Encoding();
    const QString nl = _NL.isEmpty() ? DefaultNL() : _NL;
    return SaveAs(url, bom, encoding, nl, Error);
}

bool TxMarkupDocument::SaveAs(const Ref<IyURL> &URL, bool BOM, const Ref<IyEncoding> &Encoding, const QString &NL,
                              QString &Error) {
    try {
        if (!URL)
            throw QuintleException(SNoURL.get());
        // Only the start is here: saving it would cut the file short.
        if (_IsLoading)
            throw QuintleException(SStillLoading.get());
        if (OverwritesOtherVersion(URL)) {
            const QString display = CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL);
            // No box could be shown (a script, no user), or the user chose
            // neither: the other program's text stays.
            switch (MessageBoxFormat(SOverwriteChanged.get(), {display}, TyMessageKind::mkConfirmation,
                                     {TyMessageButton::mbtYes, TyMessageButton::mbtNo})) {
            case idYes:
                break;
            case idNo: {
                const TyLoadOutcome outcome = LoadURL__PARALLEL__(URL, nullptr);
                Error = outcome.Message;
                return outcome.getLoaded();
            }
            default:
                throw QuintleException(SChangedOnDisk.get());
            }
        }
        _TextList->SaveToURL(URL, BOM, Encoding, NL);
        const bool fixed = _Filetype && _Filetype->getEncodingFixed();
        setFiletype(RenewFiletype(URL, true, BOM, Encoding, fixed));
        _FiletypeAfterStart = _Filetype;
        _NL = NL;
        ReadLastWriteTime(URL);
        _IsBinary = false;
    } catch (const std::bad_alloc &) {
        FatalOutOfMemory();
    } catch (const std::exception &E) {
        const QString display = URL ? CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(URL) : QString();
        const QuintleException failure(SCannotSave, {display}, E);
        Error = failure.getMessageWithFirstMessageW();
        return false;
    }
    _IsReadOnly = _IsReadOnlyFile = CyURLSyntax::IsReadOnly(URL);
    _IsSingleLineOnly = false;
    _MarkupSelections->SaveEvent(this);
    _UniqueID.UniqueSavedID = _UniqueID.UniqueCurrentID;
    _UniqueID.UniqueSavedSnapshotID = _MarkupSnapshots->getUniqueID();
    return true;
}

// ---------------------------------------------------------------------------
// Factories

Ref<IxMarkupPoint> TxMarkupDocument::CreateMarkupPoint(int32_t C, int32_t L) {
    return TxMarkupPoint::Create(this, C, L);
}

Ref<IxMarkupPoint> TxMarkupDocument::CreateMarkupPoint11(int32_t Line, int32_t Linepos) {
    return TxMarkupPoint::Create(this, Linepos, Line);
}

Ref<IxMarkupArea> TxMarkupDocument::CreateMarkupArea(const Ref<IxMarkupPoint> &MarkupPoint1,
                                                     const Ref<IxMarkupPoint> &MarkupPoint2) {
    return TxMarkupArea::Create(MarkupPoint1, MarkupPoint2);
}

Ref<IxMarkupArea> TxMarkupDocument::CreateMarkupArea(int32_t C1, int32_t L1, int32_t C2, int32_t L2) {
    return TxMarkupArea::Create(CreateMarkupPoint(C1, L1), CreateMarkupPoint(C2, L2));
}

// Missing points cannot be ordered: the empty area lies at the document's start.
Ref<IxMarkupArea> TxMarkupDocument::CreateMarkupArea() { return CreateMarkupArea(1, 1, 1, 1); }

Ref<IxMarkupMarkers> TxMarkupDocument::CreateMarkupMarkers() { return New<TxMarkupMarkers>(this); }

Ref<IxMarkupSelection> TxMarkupDocument::CreateMarkupSelection(const Ref<IxMarkupPoint> &MarkupPoint1,
                                                               const Ref<IxMarkupPoint> &MarkupPoint2) {
    return New<TxMarkupSelection>(Ref<IxMarkupDocument>(this), MarkupPoint1, MarkupPoint2);
}

Ref<IxMarkupSelection> TxMarkupDocument::CreateMarkupSelection(int32_t C1, int32_t L1, int32_t C2, int32_t L2) {
    return CreateMarkupSelection(CreateMarkupPoint(C1, L1), CreateMarkupPoint(C2, L2));
}

Ref<IxMarkupSelection> TxMarkupDocument::CreateMarkupSelection() { return CreateMarkupSelection(1, 1, 1, 1); }

Ref<IxMarkupSnapshot> TxMarkupDocument::CreateMarkupSnapshot(const QString &BlockName, const Ref<IxMarkupPoint> &MPMin,
                                                             const Ref<IxMarkupPoint> &OldMPMax,
                                                             const Ref<IxTextListRD> &OldText,
                                                             const Ref<IxMarkupPoint> &NewMPMax,
                                                             const Ref<IxTextListRD> &NewText) {
    return New<TxMarkupDocumentSnapshot>(this, BlockName, MPMin, OldMPMax, OldText, NewMPMax, NewText);
}

// ---------------------------------------------------------------------------
// Positions

int32_t TxMarkupDocument::getLastLine() { return int32_t(_TextList->getCount()); }

int32_t TxMarkupDocument::getCharCount(int32_t L) { return Item(L)->TextUTF16.Count; }

int32_t TxMarkupDocument::getHeadOfNonWhitespace(int32_t L) {
    const TyTextUTF16 &t = Item(L)->TextUTF16;
    int32_t c = 1;
    while (c <= t.Count && IsBlank(t.getUnit(c - 1)))
        ++c;
    return c;
}

int32_t TxMarkupDocument::getTailOfNonWhitespace(int32_t L) {
    const TyTextUTF16 &t = Item(L)->TextUTF16;
    int32_t c = t.Count;
    while (c >= 1 && IsBlank(t.getUnit(c - 1)))
        --c;
    return c + 1;
}

Ref<IxMarkupPoint> TxMarkupDocument::getBeginOfDocument() { return Point(1, 1); }
Ref<IxMarkupPoint> TxMarkupDocument::getEndOfDocument() { return Point(getTailOfLine(getLastLine()), getLastLine()); }
Ref<IxMarkupPoint> TxMarkupDocument::getBeginOfLine(const Ref<IxMarkupPoint> &P) { return Point(1, P->getL()); }
Ref<IxMarkupPoint> TxMarkupDocument::getEndOfLine(const Ref<IxMarkupPoint> &P) {
    return Point(getTailOfLine(int32_t(P->getL())), P->getL());
}
Ref<IxMarkupPoint> TxMarkupDocument::getBeginOfNonWhitespace(const Ref<IxMarkupPoint> &P) {
    return Point(getHeadOfNonWhitespace(int32_t(P->getL())), P->getL());
}
Ref<IxMarkupPoint> TxMarkupDocument::getEndOfNonWhitespace(const Ref<IxMarkupPoint> &P) {
    return Point(getTailOfNonWhitespace(int32_t(P->getL())), P->getL());
}

Ref<IxMarkupArea> TxMarkupDocument::getLinesExtent(int32_t L1, int32_t L2) {
    const int32_t lo = std::min(L1, L2), hi = std::max(L1, L2);
    return CreateMarkupArea(1, lo, getTailOfLine(hi), hi);
}

Ref<IxMarkupArea> TxMarkupDocument::getLineExtent(int32_t C1, int32_t C2, int32_t L) {
    return CreateMarkupArea(C1, L, C2, L);
}

Ref<IxMarkupArea> TxMarkupDocument::Slice(const Ref<IxMarkupPoint> &MarkupPoint1,
                                          const Ref<IxMarkupPoint> &MarkupPoint2, int32_t L, bool &NewLine) {
    NewLine = false;
    Ref<IxMarkupPoint> p1 = MarkupPoint1, p2 = MarkupPoint2;
    if (p1->getL() > p2->getL())
        std::swap(p1, p2);
    const Ref<IxMarkupArea> empty = CreateMarkupArea(1, L, 1, L);
    if (p1->getL() < p2->getL()) {
        if (L < p1->getL() || L > p2->getL())
            return empty;
        if (L == p1->getL()) {
            NewLine = true;
            return CreateMarkupArea(p1, getEndOfLine(p1));
        }
        if (L < p2->getL()) {
            NewLine = true;
            return getLinesExtent(L, L);
        }
        return CreateMarkupArea(getBeginOfLine(p2), p2);
    }
    if (p1->getC() > p2->getC())
        std::swap(p1, p2);
    if (p1->getC() == p2->getC() || p1->getL() != L)
        return empty;
    return CreateMarkupArea(p1, p2);
}

bool TxMarkupDocument::SliceIsEmpty(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2,
                                    int32_t L) {
    Ref<IxMarkupPoint> p1 = MarkupPoint1, p2 = MarkupPoint2;
    if (p1->getL() > p2->getL())
        std::swap(p1, p2);
    if (p1->getL() < p2->getL()) {
        if (L < p1->getL() || L > p2->getL())
            return true;
        if (L == p1->getL())
            return p1->getC() == getTailOfLine(L);
        if (L < p2->getL())
            return false;
        return p2->getC() == 1;
    }
    return p1->getC() == p2->getC() || p1->getL() != L;
}

Ref<IxMarkupPoint> TxMarkupDocument::Adjust(const Ref<IxMarkupPoint> &MarkupPoint, bool Wrap, bool SkipInvisible) {
    const Int64 last = getLastLine();
    Int64 i = std::clamp<Int64>(MarkupPoint->getL(), 1, last);
    Int64 c = MarkupPoint->getC();
    if (Wrap) {
        while (c < 1 && i > 1) {
            --i;
            c += getCharCount(int32_t(i)) + 1;
        }
        while (c > getTailOfLine(int32_t(i)) && i < last) {
            c -= getCharCount(int32_t(i)) + 1;
            ++i;
        }
    }
    c = std::clamp<Int64>(c, 1, getTailOfLine(int32_t(i)));
    if (SkipInvisible && Item(i)->getRowCount() < 1) {
        const Ref<IxMarkupPoint> adjusted = Point(c, i);
        if (TxMarkupPoint::CompareSignOnly(adjusted, MarkupPoint) > 0) {
            for (Int64 j = i + 1; j <= last; ++j)
                if (Item(j)->getRowCount() >= 1)
                    return Point(1, j);
        }
        for (Int64 j = i - 1; j >= 1; --j)
            if (Item(j)->getRowCount() >= 1)
                return Point(getTailOfLine(int32_t(j)), j);
        throw CyShouldNeverHappenException();
    }
    return Point(c, i);
}

// ---------------------------------------------------------------------------
// Reading

Ref<IyFIFO> TxMarkupDocument::getFIFO(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    Ref<IxMarkupPoint> p1 = MarkupPoint1, p2 = MarkupPoint2;
    if (p1->getL() > p2->getL())
        std::swap(p1, p2);
    Ref<IyFIFO> fifo = New<CyFIFO>();
    TyLineUnits units;
    auto write = [&](const char16_t *P, Int64 Count) {
        if (Count > 0)
            fifo->Write(P, Count * 2);
    };
    auto line = [&](Int64 L) { return units.Set(Item(L)->TextUTF16); };
    static const char16_t crlf[2] = {13, 10};
    if (p1->getL() == p2->getL()) {
        const Int64 lo = std::min(p1->getC(), p2->getC()), hi = std::max(p1->getC(), p2->getC());
        write(line(p1->getL()) + lo - 1, hi - lo);
        return fifo;
    }
    // Each line is read before its count: arguments have no set order.
    const char16_t *first = line(p1->getL());
    write(first + p1->getC() - 1, units.Count - p1->getC() + 1);
    for (Int64 l = p1->getL() + 1; l < p2->getL(); ++l) {
        write(crlf, 2);
        const char16_t *text = line(l);
        write(text, units.Count);
    }
    write(crlf, 2);
    write(line(p2->getL()), p2->getC() - 1);
    return fifo;
}

bool TxMarkupDocument::getIsWhitespace(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    Ref<IxMarkupPoint> p1 = MarkupPoint1, p2 = MarkupPoint2;
    if (p1->getL() > p2->getL())
        std::swap(p1, p2);
    TyLineUnits units;
    auto line = [&](Int64 L) { return units.Set(Item(L)->TextUTF16); };
    if (p1->getL() == p2->getL()) {
        const Int64 lo = std::min(p1->getC(), p2->getC()), hi = std::max(p1->getC(), p2->getC());
        return IsWhitespaceText(line(p1->getL()) + lo - 1, hi - lo);
    }
    // Each line is read before its count: arguments have no set order.
    const char16_t *first = line(p1->getL());
    if (!IsWhitespaceText(first + p1->getC() - 1, units.Count - p1->getC() + 1))
        return false;
    for (Int64 l = p1->getL() + 1; l < p2->getL(); ++l) {
        const char16_t *text = line(l);
        if (!IsWhitespaceText(text, units.Count))
            return false;
    }
    return IsWhitespaceText(line(p2->getL()), p2->getC() - 1);
}

Ref<IxTextListRD> TxMarkupDocument::getTextInterval(const Ref<IxMarkupPoint> &MarkupPoint1,
                                                    const Ref<IxMarkupPoint> &MarkupPoint2) {
    if (MarkupPoint1->getL() > MarkupPoint2->getL())
        return getTextInterval(MarkupPoint2, MarkupPoint1);
    Ref<TxTextList> list = New<TxTextList>();
    const Int64 l1 = MarkupPoint1->getL(), l2 = MarkupPoint2->getL();
    if (l1 == l2) {
        const Int64 lo = std::min(MarkupPoint1->getC(), MarkupPoint2->getC());
        const Int64 hi = std::max(MarkupPoint1->getC(), MarkupPoint2->getC());
        list->InsertAtEnd(Item(l1)->TextUTF16.getMiddOfText(int32_t(lo), int32_t(hi - lo)));
        return list;
    }
    list->InsertAtEnd(Item(l1)->TextUTF16.getTailOfText(int32_t(MarkupPoint1->getC())));
    if (l2 - l1 > 1)
        list->InsertAtEnd(Ref<IxTextListRD>(_TextList), l1 + 1, l2 - 1);
    list->InsertAtEnd(Item(l2)->TextUTF16.getHeadOfText(int32_t(MarkupPoint2->getC())));
    return list;
}

QString TxMarkupDocument::getText(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) {
    return getTextInterval(MarkupPoint1, MarkupPoint2)->getText();
}

// ---------------------------------------------------------------------------
// Edits

TxEditDirection TxMarkupDocument::Direction() { return _MarkupSnapshots->getDirection(); }

void TxMarkupDocument::OpenEditGroup() {
    _MarkupSnapshots->BeginGroup();
    // Inside a block the tape drops all but text changes: no entry is made.
    const bool block = _MarkupSnapshots->getBlock();
    if (!block) {
        _MarkupSnapshots->Push(nullptr);
        _MarkupSnapshots->Push(New<TxMarkupBlockIDSnapshot>(this, _UniqueID.UniqueBlockID));
    }
    _MarkupSelections->Snap();
    if (!block)
        _UniqueID.UniqueBlockID = _UniqueID.UniqueCurrentID;
}

void TxMarkupDocument::CloseEditGroup() {
    _MarkupSelections->Snap();
    if (!_MarkupSnapshots->getBlock()) {
        _MarkupSnapshots->Push(New<TxMarkupBlockIDSnapshot>(this, _UniqueID.UniqueBlockID));
        _MarkupSnapshots->Push(nullptr);
    }
    _MarkupSnapshots->CommitGroup();
}

// Both lists' records are contiguous: a whole text's identities are copied
// without a call per line.
void TxMarkupDocument::CopyUniqueIDs(const Ref<IxTextListRD> &Target, Int64 FirstLine) {
    const Int64 count = std::min(Target->getCount(), _TextList->getCount() - FirstLine + 1);
    if (count <= 0)
        return;
    const PxItem to = Target->getItems(1), from = Item(FirstLine);
    for (Int64 k = 0; k < count; ++k)
        to[k].UniqueID = from[k].UniqueID;
}

void TxMarkupDocument::SetUniqueIDs(const Ref<IxTextListRD> &Source, Int64 FirstLine) {
    const Int64 count = std::min(Source->getCount(), _TextList->getCount() - FirstLine + 1);
    if (count <= 0)
        return;
    const PxItem to = Item(FirstLine), from = Source->getItems(1);
    for (Int64 k = 0; k < count; ++k)
        to[k].UniqueID = from[k].UniqueID;
}

TxMarkupDocument::TyEditRollback TxMarkupDocument::CaptureRollback(Int64 First, Int64 Last) {
    TyEditRollback undo;
    undo.FirstLine = First;
    if (Last >= First) {
        const PxItem items = Item(First);
        undo.UniqueIDs.resize(size_t(Last - First + 1));
        undo.StateNumbers.resize(size_t(Last - First + 1));
        for (size_t k = 0; k < undo.UniqueIDs.size(); ++k) {
            undo.UniqueIDs[k] = items[k].UniqueID;
            undo.StateNumbers[k] = items[k].StateNumber;
        }
    }
    undo.UniqueBlockID = _UniqueID.UniqueBlockID;
    return undo;
}

void TxMarkupDocument::Rollback(const TyEditRollback &Undo) {
    const auto splice = [](PxItem Item, int32_t Head0, int32_t OldCount, const QString &Text) {
        Item->TextUTF16.Splice(Head0, OldCount, reinterpret_cast<const char16_t *>(Text.constData()),
                               int32_t(Text.size()));
    };
    if (Undo.Span) {
        if (Undo.SpanNewCount >= 0)
            splice(Item(Undo.FirstLine), Undo.SpanHead0, Undo.SpanNewCount, Undo.SpanOld);
    } else if (Undo.Dent) {
        // A line was changed when its identifier was; once every line was
        // seen, exactly when its new head differs from its old one.
        for (qsizetype j = 0; j < Undo.DentOld.size(); ++j) {
            PxItem item = Item(Undo.FirstLine + j);
            const bool changed = Undo.Dented ? Undo.DentOld[j] != Undo.DentNew[j]
                                             : item->UniqueID != Undo.UniqueIDs[size_t(j)];
            if (changed)
                splice(item, 0, int32_t(Undo.DentNew[j].size()), Undo.DentOld[j]);
        }
    } else if (Undo.Replaced) {
        // The edit's inverse, on a copy of the replaced text.
        Ref<TxTextList> oldText = New<TxTextList>();
        oldText->InsertAtEnd(Undo.OldText, 1, Undo.OldText->getCount());
        TyEdit inverse;
        inverse.PC = Undo.From->getC();
        inverse.PL = Undo.From->getL();
        inverse.QC = Undo.To->getC();
        inverse.QL = Undo.To->getL();
        inverse.NewText = oldText;
        ReplaceLines(inverse);
    }
    const Ref<IxTextItems> items = _TextList->getTextItems();
    if (Undo.Replaced && Undo.RecordsInOldText) {
        const Int64 count = std::min(Undo.OldText->getCount(), items->getCount() - Undo.FirstLine + 1);
        for (Int64 k = 1; k < count; ++k) {
            const Int64 l = Undo.FirstLine + k;
            const TxItem &old = *Undo.OldText->getItems(k + 1);
            items->getItems(l)->UniqueID = old.UniqueID;
            items->setStateNumber(l, old.StateNumber);
        }
    }
    for (size_t k = 0; k < Undo.UniqueIDs.size(); ++k) {
        const Int64 l = Undo.FirstLine + Int64(k);
        items->getItems(l)->UniqueID = Undo.UniqueIDs[k];
        if (k < Undo.StateNumbers.size())
            items->setStateNumber(l, Undo.StateNumbers[k]);
    }
    _TextList->InvalidateCache();
    _UniqueID.UniqueBlockID = Undo.UniqueBlockID;
    if (Undo.Grouped)
        _MarkupSnapshots->RollbackGroup();
}

TxMarkupDocument::TyEditRollback TxMarkupDocument::CaptureSpanRollback(const TyEdit &Edit) {
    TyEditRollback undo;
    undo.FirstLine = Edit.PL;
    undo.UniqueIDs.push_back(Item(Edit.PL)->UniqueID);
    undo.UniqueBlockID = _UniqueID.UniqueBlockID;
    undo.Span = true;
    undo.SpanHead0 = int32_t(Edit.PC - 1);
    undo.SpanOld = Edit.OldText->getItems(1)->TextUTF16.getAsString();
    return undo;
}

TxMarkupDocument::TyEdit TxMarkupDocument::CaptureEdit(const Ref<IxMarkupPoint> &MarkupPoint1,
                                                       const Ref<IxMarkupPoint> &MarkupPoint2,
                                                       const Ref<IxTextListRD> &TextList) {
    TyEdit edit;
    edit.MPMin = TxMarkupPoint::Min(MarkupPoint1, MarkupPoint2)->Clone();
    edit.OldMPMax = TxMarkupPoint::Max(MarkupPoint1, MarkupPoint2)->Clone();
    edit.PC = edit.MPMin->getC();
    edit.PL = edit.MPMin->getL();
    edit.QC = edit.OldMPMax->getC();
    edit.QL = edit.OldMPMax->getL();
    edit.NewText = TextList;
    if (TextList->getCount() == 0) {
        // No lines is the empty text.
        Ref<TxTextList> one = New<TxTextList>();
        one->InsertAtEnd(QString());
        edit.NewText = one;
    }
    // The whole text of a long document is not copied for the undo step:
    // its records move there. With three lines or more on either side the
    // edit replaces whole lines, none split or joined (a minified text of
    // one line laid out anew is the common case of the new side).
    edit.TakesAllLines = edit.PL == 1 && edit.PC == 1 && edit.QL == _TextList->getCount() &&
                         (edit.QL >= 3 || edit.NewText->getCount() >= 3) && edit.QC == getTailOfLine(int32_t(edit.QL));
    edit.OldText = edit.TakesAllLines ? Ref<IxTextListRD>(New<TxTextList>())
                                      : getTextInterval(edit.MPMin, edit.OldMPMax);
    edit.MovesLines = edit.TakesAllLines && _MovedLines && edit.NewText.get() == _MovedLines;
    if (edit.MovesLines) {
        edit.NewDelta = _MovedLines->getTotalDelta();
        edit.NewRowCount = _MovedLines->getTotalRowCount();
        edit.NewPanic = _MovedLines->getTotalPanic();
    }
    return edit;
}

// The row totals are kept up to date by the difference the edit makes; the
// anchor is parked at line 1 while lines come and go.
void TxMarkupDocument::CaptureLayout(TyEdit &Edit) {
    Edit.AnchorLine = _TextList->getAnchorLine();
    Edit.AnchorRowCount = _TextList->getAnchorRowCount();
    _TextList->setAnchorLine(1);
    _TextList->setAnchorRowCount(0);
    const Ref<IxTextItems> items = _TextList->getTextItems();
    Edit.TotalDelta = _TextList->getTotalDelta();
    Edit.TotalRowCount = _TextList->getTotalRowCount();
    // The old lines are all lines: their sums are the totals kept, and a
    // second pass over millions of records would hold the window up.
    Edit.OldDelta = Edit.TakesAllLines ? Edit.TotalDelta : items->CalcDelta(Edit.PL, Edit.QL);
    Edit.OldRowCount = Edit.TakesAllLines ? Edit.TotalRowCount : items->CalcRowCount(Edit.PL, Edit.QL);
}

void TxMarkupDocument::OpenUndoStep(const TyEdit &Edit, TyEditRollback &Undo) {
    CopyUniqueIDs(Edit.OldText, Edit.PL);
    // From here a failure takes the group back too.
    Undo.Grouped = true;
    OpenEditGroup();
}

bool TxMarkupDocument::TyEdit::getInOneLine() const { return PL == QL && NewText->getCount() == 1; }

void TxMarkupDocument::ReplaceLines(TyEdit &Edit, TyEditRollback *Undo) {
    Int64 &pC = Edit.PC, &pL = Edit.PL, &qC = Edit.QC, &qL = Edit.QL;
    const Ref<IxTextListRD> &newText = Edit.NewText;
    // The first line keeps its bookmark and its scanner state.
    PxItem first = Item(pL);
    const uint8_t bookmark = first->getBookmark();
    const Int64 stackG = first->getStackG(), stackS = first->getStackS();
    _TextList->getTextItems()->setBookmark(pL, 0);
    first->setStacks(cNotScanned, cNotScanned);

    const Int64 n = newText->getCount();
    auto isEmptyLine = [&](Int64 Index) { return newText->getItems(Index)->TextUTF16.Count == 0; };
    if (Edit.getInOneLine()) {
        PxItem item = Item(pL);
        const TyLineUnits inserted(newText->getItems(1)->TextUTF16);
        item->TextUTF16.Splice(int32_t(pC - 1), int32_t(qC - pC), inserted.P, inserted.Count);
        if (Undo)
            Undo->SpanNewCount = inserted.Count;
        item->UniqueID = _TextList->CreateUniqueID();
        qC = pC + inserted.Count;
    } else if (pL == qL && pC == qC && n == 2 && isEmptyLine(1) && isEmptyLine(2)) {
        _TextList->Split(qL, int32_t(qC));
        ++qL;
        qC = 1;
    } else if (qL == pL + 1 && pC == getTailOfLine(int32_t(pL)) && qC == 1 && n == 1 && isEmptyLine(1)) {
        --qL;
        qC = getTailOfLine(int32_t(qL));
        _TextList->Merge(qL);
    } else {
        const bool atBegin = pC == 1;
        const bool atEnd = qC == getTailOfLine(int32_t(qL));
        if (!atEnd)
            _TextList->Split(qL, int32_t(qC));
        ++qL;
        qC = 1;
        if (!atBegin) {
            _TextList->Split(pL, int32_t(pC));
            ++pL;
            pC = 1;
            ++qL;
        }
        const Int64 k = qL - pL;
        if (Edit.TakesAllLines) {
            dynamic_cast<TxTextList &>(*Edit.OldText).SwapLines(dynamic_cast<TxTextList &>(*_TextList));
            if (Edit.MovesLines) {
                dynamic_cast<TxTextList &>(*_TextList).SwapLines(*_MovedLines);
                // New lines get identities, as copies would; a replay's
                // lines come back with those they had. Lines that were
                // given the very identities the document hands out now
                // keep them, unwritten.
                const Int64 id = _TextList->CreateUniqueID(n);
                if (Direction() == TxEditDirection::edNormal && !(id != 0 && id == _MovedUniqueIDsFrom)) {
                    const PxItem items = Item(1);
                    for (Int64 j = 0; j < n; ++j)
                        items[j].UniqueID = id ? id + j : 0;
                }
            } else {
                _TextList->InsertBefore(1, newText, 1, n);
            }
        } else {
            _TextList->Replace(pL, k, newText);
        }
        qL += n - k;
        if (!atBegin) {
            --pL;
            pC = getTailOfLine(int32_t(pL));
            --qL;
            _TextList->Merge(pL);
        }
        --qL;
        qC = getTailOfLine(int32_t(qL));
        if (!atEnd)
            _TextList->Merge(qL);
    }
    first = Item(pL);
    _TextList->getTextItems()->setBookmark(pL, bookmark);
    first->setStacks(stackG, stackS);
    Edit.NewMPMax = Point(qC, qL);
}

void TxMarkupDocument::CloseUndoStep(const TyEdit &Edit) {
    CopyUniqueIDs(Edit.NewText, Edit.PL);
    if (!Edit.MovesLines) {
        _MarkupSnapshots->Push(CreateMarkupSnapshot(_MarkupSnapshots->getBlockName(), Edit.MPMin, Edit.OldMPMax,
                                                    Edit.OldText, Edit.NewMPMax, Edit.NewText));
        CloseEditGroup();
        return;
    }
    // Moved lines are the document's own now: the step takes them at undo.
    const Ref<TxMarkupDocumentSnapshot> step = New<TxMarkupDocumentSnapshot>(
        this, _MarkupSnapshots->getBlockName(), Edit.MPMin, Edit.OldMPMax, Edit.OldText, Edit.NewMPMax, nullptr);
    _MarkupSnapshots->Push(step);
    CloseEditGroup();
    step->Stored();
}

void TxMarkupDocument::RestoreLayout(const TyEdit &Edit) {
    if (Edit.MPMin->getL() >= Edit.AnchorLine) {
        _TextList->setAnchorLine(Edit.AnchorLine);
        _TextList->setAnchorRowCount(Edit.AnchorRowCount);
    }
    // Moved lines are every line now: their sums were taken before they moved.
    if (Edit.MovesLines) {
        _TextList->setTotalDelta(Edit.TotalDelta + Edit.NewDelta - Edit.OldDelta);
        _TextList->setTotalRowCount(Edit.TotalRowCount + Edit.NewRowCount - Edit.OldRowCount);
        _TextList->setTotalPanic(Edit.NewPanic);
        return;
    }
    const Ref<IxTextItems> items = _TextList->getTextItems();
    _TextList->setTotalDelta(Edit.TotalDelta + items->CalcDelta(Edit.PL, Edit.QL) - Edit.OldDelta);
    _TextList->setTotalRowCount(Edit.TotalRowCount + items->CalcRowCount(Edit.PL, Edit.QL) - Edit.OldRowCount);
}

namespace {

// A list of the text model's own kind, not one that reads its records in a
// way of its own, and not the document's own lines.
bool IsPlainOtherTextList(const Ref<IxTextListRD> &List, const Ref<IxTextList> &Own) {
    const IxTextListRD *const list = List.get();
    return list && typeid(*list) == typeid(TxTextList) && List.identity() != Ref<IxTextListRD>(Own).identity();
}

} // namespace

void TxMarkupDocument::setTextInterval(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2,
                                       const Ref<IxTextListRD> &TextList) {
    TyWriteLockGuard lock(*this);
    if (_IsReadOnly)
        return;
    TyEdit edit = CaptureEdit(MarkupPoint1, MarkupPoint2, TextList);
    _MarkupSelections->BeforeTextEvent(this, edit.MPMin, edit.OldMPMax);
    // After the event: what it unfolds changes the row counts.
    CaptureLayout(edit);
    const bool inOneLine = edit.getInOneLine();
    // An edit of every line keeps only the first line's record here: the
    // others move whole into OldText, and a copy of millions of them would
    // sit beside both texts at the edit's peak.
    TyEditRollback undo = inOneLine ? CaptureSpanRollback(edit)
                                    : CaptureRollback(edit.PL, edit.TakesAllLines ? edit.PL : edit.QL);
    undo.RecordsInOldText = !inOneLine && edit.TakesAllLines;
    // Undo and redo replay a step: they record none and put the old line
    // identities back.
    const bool normal = Direction() == TxEditDirection::edNormal;
    bool moved = false;
    try {
        if (normal)
            OpenUndoStep(edit, undo);
        if (!inOneLine) {
            // The new lines are read whole before any line changes, so that
            // the lines are either as before or replaced whole when
            // something fails. A plain list of other lines gives its records
            // without fail and stays as it is meanwhile: it is read as it
            // stands, which spares a copy of every record of a long text.
            TyEdit own = edit;
            if (!IsPlainOtherTextList(edit.NewText, _TextList)) {
                Ref<TxTextList> lines = New<TxTextList>();
                lines->InsertAtEnd(edit.NewText, 1, edit.NewText->getCount());
                own.NewText = lines;
            }
            ReplaceLines(own);
            edit.PC = own.PC;
            edit.PL = own.PL;
            edit.QC = own.QC;
            edit.QL = own.QL;
            edit.NewMPMax = own.NewMPMax;
            undo.Replaced = true;
            undo.From = edit.MPMin;
            undo.To = edit.NewMPMax;
            undo.OldText = edit.OldText;
        } else {
            ReplaceLines(edit, &undo);
        }
        moved = true;
        _MarkupSelections->Wipe(edit.MPMin, edit.OldMPMax, edit.NewMPMax);
        if (normal)
            CloseUndoStep(edit);
        else
            SetUniqueIDs(edit.NewText, edit.PL);
    } catch (const std::bad_alloc &) {
        FatalOutOfMemory();
    } catch (...) {
        Rollback(undo);
        if (moved)
            _MarkupSelections->Wipe(edit.MPMin, edit.NewMPMax, edit.OldMPMax);
        throw;
    }
    RestoreLayout(edit);
    if (_MovedLines && TextList.get() == _MovedLines)
        _MovedOut = edit.OldText;
    _MarkupSelections->TextEvent(this, edit.MPMin, edit.OldMPMax, edit.NewMPMax, int32_t(edit.OldRowCount));
}

Ref<IxTextListRD> TxMarkupDocument::setAllLinesMoved(const Ref<TxTextList> &Lines, Int64 UniqueIDsFrom) {
    _MovedLines = Lines.get();
    _MovedUniqueIDsFrom = UniqueIDsFrom;
    _MovedOut = nullptr;
    auto done = TyScopeGuard([this] {
        _MovedLines = nullptr;
        _MovedUniqueIDsFrom = 0;
        _MovedOut = nullptr;
    });
    setTextInterval(getBeginOfDocument(), getEndOfDocument(), Lines);
    return _MovedOut;
}

void TxMarkupDocument::setText(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2,
                               const QString &Text) {
    Ref<TxTextList> list = New<TxTextList>();
    list->setText(Text);
    setTextInterval(MarkupPoint1, MarkupPoint2, list);
}

namespace {

// Room for Count elements, its pages made present at once and in large pages
// where the kernel gives them: the arrays of an edit of a million lines are
// filled whole, and a fault for each 4 KiB of them costs more than the filling.
template <class T> void ReservePresent(std::vector<T> &V, size_t Count) {
    V.reserve(Count);
    AdviseLargePages(V.data(), Int64(Count * sizeof(T)));
    PrefaultForWriting(V.data(), Int64(Count * sizeof(T)));
}

// True when Count units of Text from the 0-based Head0 are those at P.
bool UnitsEqual(const TyTextUTF16 &Text, int32_t Head0, const char16_t *P, int32_t Count) {
    if (Text.getIsNarrow()) {
        const auto *bytes = static_cast<const uint8_t *>(Text.getBlock()) + Head0;
        for (int32_t k = 0; k < Count; ++k)
            if (bytes[k] != P[k])
                return false;
        return true;
    }
    return Count == 0 || std::equal(P, P + Count, Text.getWideUnits() + Head0);
}

// The most edited lines whose list's room a document keeps for its next
// edit of many lines (8 MiB).
constexpr size_t cEditedLinesKept = (size_t(8) << 20) / sizeof(TxEditedLine);

} // namespace

// Only the span from the first marker to the end of the last changes, in
// place, and only that span goes into the undo step, as two strings: the rest
// of a long line is neither copied nor kept.
void TxMarkupDocument::ReplaceOnLine(int32_t Line, const TxArrayOfTextListMarker &Markers) {
    TyWriteLockGuard lock(*this);
    yAssert(Direction() == TxEditDirection::edNormal, "MarkupDocument_xT", __LINE__);
    if (_IsReadOnly || Markers.empty())
        return;
    const int32_t head = Markers.front().Offset;
    const int32_t tail = Markers.back().Offset + Markers.back().OldTextCount;
    const Ref<IxMarkupPoint> mpMin = Point(head, Line);
    const Ref<IxMarkupPoint> oldMPMax = Point(tail, Line);
    const QString oldSpan = Item(Line)->TextUTF16.getMiddOfText(head, tail - head);
    _MarkupSelections->BeforeTextEvent(this, mpMin, oldMPMax);
    const Int64 anchorLine = _TextList->getAnchorLine(), anchorRowCount = _TextList->getAnchorRowCount();
    _TextList->setAnchorLine(1);
    _TextList->setAnchorRowCount(0);

    TyEditRollback undo = CaptureRollback(Line, Line);
    undo.Grouped = true;
    undo.Span = true;
    undo.SpanHead0 = head - 1;
    undo.SpanOld = oldSpan;

    Ref<IxMarkupPoint> newMPMax;
    try {
        const Int64 oldUniqueID = Item(Line)->UniqueID;
        OpenEditGroup();
        const QString &old = undo.SpanOld;
        Int64 length = old.size();
        for (const TxTextListMarker &m : Markers)
            length += m.NewTextCount - m.OldTextCount;
        QString span;
        span.reserve(qsizetype(length));
        int32_t read = head;
        for (const TxTextListMarker &m : Markers) {
            span.append(old.constData() + (read - head), qsizetype(m.Offset - read));
            const int32_t write = head + int32_t(span.size());
            _MarkupSelections->Wipe(Line, write, write + m.OldTextCount, write + m.NewTextCount);
            span.append(reinterpret_cast<const QChar *>(m.NewText), m.NewTextCount);
            read = m.Offset + m.OldTextCount;
        }
        PxItem item = Item(Line);
        item->TextUTF16.Splice(head - 1, int32_t(old.size()), reinterpret_cast<const char16_t *>(span.constData()),
                               int32_t(span.size()));
        undo.SpanNewCount = int32_t(span.size());
        item->UniqueID = _TextList->CreateUniqueID();
        newMPMax = Point(head + int32_t(span.size()), Line);
        _MarkupSnapshots->Push(New<TxMarkupSpanSnapshot>(this, _MarkupSnapshots->getBlockName(), Line, head, oldSpan,
                                                         oldUniqueID, span, item->UniqueID));
        CloseEditGroup();
    } catch (const std::bad_alloc &) {
        FatalOutOfMemory();
    } catch (...) {
        Rollback(undo);
        throw;
    }
    if (mpMin->getL() >= anchorLine) {
        _TextList->setAnchorLine(anchorLine);
        _TextList->setAnchorRowCount(anchorRowCount);
    }
    _MarkupSelections->TextEvent(this, mpMin, oldMPMax, newMPMax, -1);
}

// The lines change as ReplaceOnLine changes each, but the undo entry is one
// for them all, put on the tape before the first line changes and filled as
// each line does: so the tape always holds what was applied, and a line
// costs no entry, group or copy of its own.
void TxMarkupDocument::ReplaceOnLines(const std::vector<TxLineMarkers> &Lines, const TxArrayOfTextListMarker &Markers) {
    TyWriteLockGuard lock(*this);
    yAssert(Direction() == TxEditDirection::edNormal, "MarkupDocument_xT", __LINE__);
    if (_IsReadOnly || std::none_of(Lines.begin(), Lines.end(), [](const TxLineMarkers &L) { return L.Count > 0; }))
        return;
    // Outside a block the lines still make one step.
    const bool ownBlock = !_MarkupSnapshots->getBlock();
    if (ownBlock)
        BeginDoBlock(QString());
    auto endBlock = TyScopeGuard([&] {
        if (ownBlock)
            EndDoBlock();
    });
    // A block that edits its lines a stretch at a time, top down, adds each
    // stretch to the entry the first began: the block stays one entry of a
    // few bytes a line, however many stretches it takes. Only an entry on
    // top of the tape, made in this block, whose lines all lie above these.
    const int32_t firstLine = std::find_if(Lines.begin(), Lines.end(), [](const TxLineMarkers &L) {
                                  return L.Count > 0;
                              })->Line;
    Ref<TxMarkupSpansSnapshot> spans;
    if (!ownBlock) {
        spans = _MarkupSnapshots->Peek(TxEditDirection::edUndo, 0).as<TxMarkupSpansSnapshot>();
        if (spans &&
            (spans->getMarkupDocument().get() != this || spans->getBlockName() != _MarkupSnapshots->getBlockName() ||
             spans->getLineCount() == 0 || spans->getLastLine() >= firstLine))
            spans = nullptr;
    }
    OpenEditGroup();
    if (!spans)
        _MarkupSnapshots->Push(spans = New<TxMarkupSpansSnapshot>(this, _MarkupSnapshots->getBlockName()));
    CloseEditGroup();
    EditOnLines(Lines, Markers, spans.get(), nullptr);
}

void TxMarkupDocument::ReplayOnLines(const std::vector<TxLineMarkers> &Lines, const TxArrayOfTextListMarker &Markers,
                                     const std::vector<Int64> &UniqueIDs) {
    TyWriteLockGuard lock(*this);
    yAssert(Direction() != TxEditDirection::edNormal, "MarkupDocument_xT", __LINE__);
    if (_IsReadOnly || std::none_of(Lines.begin(), Lines.end(), [](const TxLineMarkers &L) { return L.Count > 0; }))
        return;
    EditOnLines(Lines, Markers, nullptr, UniqueIDs.data());
    // The lines take back their identities, but the text is another version
    // than the one before: those who follow it by the current ID (the text
    // changed event, validate-as-you-type) see a change.
    _TextList->CreateUniqueID();
}

void TxMarkupDocument::EditOnLines(const std::vector<TxLineMarkers> &Lines, const TxArrayOfTextListMarker &Markers,
                                   TxMarkupSpansSnapshot *Spans, const Int64 *UniqueIDs) {
    size_t changed = 0, oldTotal = 0, newTotal = 0;
    for (const TxLineMarkers &line : Lines) {
        if (line.Count <= 0)
            continue;
        ++changed;
        for (int32_t k = 0; k < line.Count; ++k) {
            oldTotal += size_t(Markers[size_t(line.First + k)].OldTextCount);
            newTotal += size_t(Markers[size_t(line.First + k)].NewTextCount);
        }
    }
    // The lines' events go out once for them all, before the first line
    // changes and after the last: per line, the listeners' work for one
    // edit cost a rename over a million lines more than its edits.
    // The lines' records are not read here: each is read once, as its line
    // changes, which also gives its identity. The list's room is kept from
    // one edit to the next (a long rename makes one edit a stretch of
    // lines); an edit made while the lines' events run takes its own.
    std::vector<TxEditedLine> edited;
    edited.swap(_EditedLines);
    edited.clear();
    if (edited.capacity() < changed)
        ReservePresent(edited, changed);
    auto keep = TyScopeGuard([&] {
        if (edited.capacity() <= cEditedLinesKept)
            edited.swap(_EditedLines);
    });
    // The lines' new texts fill packs whole when there are megabytes of them
    // (the lines' units up to their last pieces tell enough).
    Int64 newUnits = Int64(newTotal) - Int64(oldTotal);
    for (const TxLineMarkers &line : Lines) {
        if (line.Count <= 0)
            continue;
        const TxTextListMarker &first = Markers[size_t(line.First)],
                               &last = Markers[size_t(line.First + line.Count - 1)];
        const int32_t tail = last.Offset + last.OldTextCount;
        newUnits += tail - 1;
        edited.push_back({line.Line, first.Offset, tail, tail, -1, -1});
    }
    std::optional<TyLargePacks> largePacks;
    if (newUnits >= Int64(2) << 20)
        largePacks.emplace();
    _MarkupSelections->BeforeLinesEvent(this, edited);
    const Int64 anchorLine = _TextList->getAnchorLine(), anchorRowCount = _TextList->getAnchorRowCount();
    _TextList->setAnchorLine(1);
    _TextList->setAnchorRowCount(0);
    // As line after line would leave it: the anchor stays only above the
    // first changed line.
    size_t done = 0;
    const auto finish = [&] {
        if (edited.front().Line >= anchorLine) {
            _TextList->setAnchorLine(anchorLine);
            _TextList->setAnchorRowCount(anchorRowCount);
        }
        if (done > 0)
            _MarkupSelections->LinesEvent(this, std::span<const TxEditedLine>(edited.data(), done));
    };
    // A line's pieces and a piece's old units, reused from line to line.
    std::vector<TyTextUTF16::TyPiece> pieces;
    std::vector<TxMarkupSpansSnapshot::TyPiece> kept;
    std::vector<char16_t> oldPiece;
    // The last piece's kind, new units and count of old units (in oldPiece).
    int32_t lastKind = -1, lastNewCount = -1, lastOldCount = -1;
    const char16_t *lastNew = nullptr;
    for (const TxLineMarkers &line : Lines) {
        if (line.Count <= 0)
            continue;
        TxEditedLine &edit = edited[done];
        const TxTextListMarker *first = Markers.data() + line.First, *last = first + line.Count - 1;
        try {
            const PxItem item = Item(line.Line);
            pieces.clear();
            kept.clear();
            int32_t delta = 0;
            for (const TxTextListMarker *m = first; m <= last; ++m) {
                const int32_t write = m->Offset + delta;
                _MarkupSelections->Wipe(line.Line, write, write + m->OldTextCount, write + m->NewTextCount);
                if (Spans) {
                    // A piece that replaces the units of the piece before
                    // with the same new units is of its kind (a rename's
                    // every piece but the first).
                    if (m->NewText != lastNew || m->NewTextCount != lastNewCount || m->OldTextCount != lastOldCount ||
                        !UnitsEqual(item->TextUTF16, m->Offset - 1, oldPiece.data(), m->OldTextCount)) {
                        if (oldPiece.size() < size_t(m->OldTextCount))
                            oldPiece.resize(size_t(m->OldTextCount));
                        item->TextUTF16.CopyUnits(oldPiece.data(), m->Offset - 1, m->OldTextCount);
                        lastKind = Spans->KindOf(oldPiece.data(), m->OldTextCount, m->NewText, m->NewTextCount);
                        lastNew = m->NewText;
                        lastNewCount = m->NewTextCount;
                        lastOldCount = m->OldTextCount;
                    }
                    kept.push_back({m->Offset, lastKind});
                }
                pieces.push_back({m->Offset - 1, m->OldTextCount, m->NewText, m->NewTextCount});
                delta += m->NewTextCount - m->OldTextCount;
            }
            edit.OldUniqueID = item->UniqueID;
            item->TextUTF16.Splice(pieces.data(), int32_t(pieces.size()));
            // A replay gives each line back the identity it had with its text.
            item->UniqueID = UniqueIDs ? UniqueIDs[done] : _TextList->CreateUniqueID();
            if (Spans)
                Spans->AddLine(line.Line, edit.OldUniqueID, item->UniqueID, kept.data(), int32_t(kept.size()));
            edit.NewTail = edit.OldTail + delta;
            edit.NewUniqueID = item->UniqueID;
            ++done;
        } catch (const std::bad_alloc &) {
            FatalOutOfMemory();
        } catch (...) {
            // The line did not change (a splice either happens or fails
            // whole): nothing of it was kept. The lines before it did
            // change, and are told.
            finish();
            throw;
        }
    }
    largePacks.reset();
    finish();
}

int32_t TxMarkupDocument::ChangeIndent__1__(int32_t Line, const Ref<IyFastStringList> &Source,
                                            const Ref<IyFastStringList> &Target,
                                            const TyArrayOfInt64 &TargetUniqueIDs) {
    TyWriteLockGuard lock(*this);
    const int32_t n = Source->getCount();
    const Ref<IxMarkupPoint> mp = Point(1, Line);
    const Int64 anchorLine = _TextList->getAnchorLine(), anchorRowCount = _TextList->getAnchorRowCount();
    _TextList->setAnchorLine(1);
    _TextList->setAnchorRowCount(0);
    const bool normal = Direction() == TxEditDirection::edNormal;
    const Int64 lastLine = std::max<Int64>(Line, Int64(Line) + n - 1);

    // Each line's head as it is and as it becomes, for a failure to put back.
    TyEditRollback undo = CaptureRollback(Line, lastLine);
    undo.Dent = true;
    for (int32_t k = 0; k < Target->getCount() && Line + k <= _TextList->getCount(); ++k) {
        const int32_t skip = std::min<int32_t>(int32_t(Source->getValues(k).size()), Item(Line + k)->TextUTF16.Count);
        undo.DentOld.append(Item(Line + k)->TextUTF16.getHeadOfText(skip + 1));
        undo.DentNew.append(Target->getValues(k));
    }

    int32_t changed = 0;
    Ref<IxMarkupPoint> oldEnd, newEnd;
    try {
        TyArrayOfInt64 sourceUniqueIDs;
        if (normal) {
            for (int32_t k = 0; k < n; ++k)
                sourceUniqueIDs.push_back(Item(Line + k)->UniqueID);
            undo.Grouped = true;
            OpenEditGroup();
        }
        oldEnd = Point(getTailOfLine(int32_t(lastLine)), lastLine);
        _MarkupSelections->BeforeTextEvent(this, mp, oldEnd);
        changed = _TextList->Dent(Line, Source, Target);
        undo.Dented = true;
        newEnd = Point(getTailOfLine(int32_t(lastLine)), lastLine);
        _MarkupSelections->Wipe(Line, Source, Target);
        if (normal) {
            TyArrayOfInt64 targetUniqueIDs;
            for (int32_t k = 0; k < Target->getCount(); ++k)
                targetUniqueIDs.push_back(Item(Line + k)->UniqueID);
            _MarkupSnapshots->Push(
                New<TxMarkupDentSnapshot>(this, Line, Source, sourceUniqueIDs, Target, targetUniqueIDs));
            CloseEditGroup();
        } else {
            for (size_t k = 0; k < TargetUniqueIDs.size(); ++k)
                Item(Line + Int64(k))->UniqueID = TargetUniqueIDs[k];
        }
    } catch (const std::bad_alloc &) {
        FatalOutOfMemory();
    } catch (...) {
        Rollback(undo);
        throw;
    }
    if (Line >= anchorLine) {
        _TextList->setAnchorLine(anchorLine);
        _TextList->setAnchorRowCount(anchorRowCount);
    }
    _MarkupSelections->TextEvent(this, mp, oldEnd, newEnd, -1);
    return changed;
}

int32_t TxMarkupDocument::ChangeIndent__2__(int32_t Line, const Ref<IyFastStringList> &Source,
                                            const Ref<IyFastStringList> &Target) {
    if (_IsReadOnly || Source->getText(QStringLiteral("\r\n")) == Target->getText(QStringLiteral("\r\n")))
        return 0;
    return ChangeIndent__1__(Line, Source, Target, TyArrayOfInt64());
}

void TxMarkupDocument::IncreaseIndent(int32_t Line1, int32_t Line2, const QString &Indentation) {
    Ref<IyFastStringList> source = New<CyFastStringList>(), target = New<CyFastStringList>();
    for (int32_t l = Line1; l <= Line2; ++l) {
        source->InsertAtEnd(QString());
        target->InsertAtEnd(Indentation);
    }
    ChangeIndent__2__(Line1, source, target);
}

void TxMarkupDocument::DecreaseIndent(int32_t Line1, int32_t Line2, const QString &Indentation) {
    Ref<IyFastStringList> source = New<CyFastStringList>(), target = New<CyFastStringList>();
    for (int32_t l = Line1; l <= Line2; ++l) {
        const TyLineUnits t(Item(l)->TextUTF16);
        const bool starts = t.Count >= Indentation.size() && t.getView().first(Indentation.size()) == Indentation;
        source->InsertAtEnd(starts ? Indentation : QString());
        target->InsertAtEnd(QString());
    }
    ChangeIndent__2__(Line1, source, target);
}

void TxMarkupDocument::BeginDoBlock(const QString &Name) {
    _MarkupSnapshots->BeginDoBlock(Name);
    _UniqueID.UniqueBlockID = _UniqueID.UniqueCurrentID;
}

void TxMarkupDocument::EndDoBlock() { _MarkupSnapshots->EndDoBlock(); }
