#pragma once
// The editable document behind every editor: the text list of its lines, the
// file type and newline it was loaded with, the reader/writer lock, the
// selections attached to it, the undo tape, and a counter of unique line
// identifiers that is the document's version.

#include "Collections/DateTime_y.h"
#include "Text/MarkupSelection_xI.h"
#include "Text/MarkupSnapshot_xI.h"
#include "Text/TextList_xT.h"

#include <mutex>

class TxMarkupSnapshots;
class TxMarkupSpansSnapshot;

class TxMarkupDocument : public TxObject, public virtual IxMarkupDocument {
public:
    TxMarkupDocument();
    ~TxMarkupDocument() override;

    bool CheckReloadFromURLNeeded() override;
    bool ResetReloadFromURLNeeded() override;
    bool CheckDeletedFromURL() override;
    bool LoadBinary__PARALLEL__(const Ref<IyURL> &BaseURL, const QString &Text) override;
    bool LoadBufferedInputStream__PARALLEL__(const Ref<IyURL> &BaseURL, bool BaseURLIsReal,
                                             const Ref<IyBufferedInputStream> &BufferedInputStream) override;
    bool LoadTemplate__NOT_PARALLEL__(const Ref<IyURL> &URL, const Ref<IyParameters> &Parameters,
                                      const Ref<IyURL> &UntitledURL, bool Check, bool Format,
                                      TyXMLFormattingOptions StartXMLFormattingOptions,
                                      TyXMLLayoutOptions StartXMLLayoutOptions, bool UseStartPoint,
                                      QString &Error) override;
    bool LoadText__PARALLEL__(const Ref<IyURL> &BaseURL, bool BaseURLIsReal, const QString &Text) override;
    TyLoadOutcome LoadURL__PARALLEL__(const Ref<IyURL> &URL,
                                      const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) override;
    void setPreparedURLLoad(const std::shared_ptr<TyPreparedURLLoad> &Value) override { _PreparedURLLoad = Value; }
    bool getIsLoading() override { return _IsLoading; }
    // A save to the document's own file that another program changed since
    // it was read asks through the message box: Yes overwrites, No loads the
    // other version instead (the answer is that load's); no answer (no user:
    // a script) saves nothing and fails with an error naming the file. A save
    // to another file is not asked about.
    bool Save(QString &Error) override;
    bool SaveAs(const Ref<IyURL> &URL, bool BOM, const Ref<IyEncoding> &Encoding, const QString &NL,
                QString &Error) override;

    Ref<IxMarkupArea> CreateMarkupArea(const Ref<IxMarkupPoint> &MarkupPoint1,
                                       const Ref<IxMarkupPoint> &MarkupPoint2) override;
    Ref<IxMarkupArea> CreateMarkupArea(int32_t C1, int32_t L1, int32_t C2, int32_t L2) override;
    Ref<IxMarkupArea> CreateMarkupArea() override;
    Ref<IxMarkupMarkers> CreateMarkupMarkers() override;
    Ref<IxMarkupPoint> CreateMarkupPoint(int32_t C, int32_t L) override;
    Ref<IxMarkupPoint> CreateMarkupPoint11(int32_t Line, int32_t Linepos) override;
    Ref<IxMarkupSelection> CreateMarkupSelection(const Ref<IxMarkupPoint> &MarkupPoint1,
                                                 const Ref<IxMarkupPoint> &MarkupPoint2) override;
    Ref<IxMarkupSelection> CreateMarkupSelection(int32_t C1, int32_t L1, int32_t C2, int32_t L2) override;
    Ref<IxMarkupSelection> CreateMarkupSelection() override;
    Ref<IxMarkupSnapshot> CreateMarkupSnapshot(const QString &BlockName, const Ref<IxMarkupPoint> &MPMin,
                                               const Ref<IxMarkupPoint> &OldMPMax, const Ref<IxTextListRD> &OldText,
                                               const Ref<IxMarkupPoint> &NewMPMax,
                                               const Ref<IxTextListRD> &NewText) override;

    Ref<IxMarkupPoint> Adjust(const Ref<IxMarkupPoint> &MarkupPoint, bool Wrap, bool SkipInvisible) override;
    Ref<IxMarkupArea> Slice(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2, int32_t L,
                            bool &NewLine) override;
    bool SliceIsEmpty(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2,
                      int32_t L) override;

    void BeginDoBlock(const QString &Name) override;
    void EndDoBlock() override;
    int32_t ChangeIndent__1__(int32_t Line, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target,
                              const TyArrayOfInt64 &TargetUniqueIDs) override;
    int32_t ChangeIndent__2__(int32_t Line, const Ref<IyFastStringList> &Source,
                              const Ref<IyFastStringList> &Target) override;
    void IncreaseIndent(int32_t Line1, int32_t Line2, const QString &Indentation) override;
    void DecreaseIndent(int32_t Line1, int32_t Line2, const QString &Indentation) override;
    void ReplaceOnLine(int32_t Line, const TxArrayOfTextListMarker &Markers) override;
    void ReplaceOnLines(const std::vector<TxLineMarkers> &Lines, const TxArrayOfTextListMarker &Markers) override;
    // An undo or redo of such an edit: the lines change as ReplaceOnLines
    // changes them, record no step, and take the identities UniqueIDs, one
    // per line with markers.
    void ReplayOnLines(const std::vector<TxLineMarkers> &Lines, const TxArrayOfTextListMarker &Markers,
                       const std::vector<Int64> &UniqueIDs);

    void EnterWriteLock() override;
    void LeaveWriteLock() override;
    Int64 CreateUniqueIDEvent(Int64 Count) override;

    Ref<IxTextListRD> getTextList() override;
    // A check's thread reads the file type while the UI thread may replace it.
    Ref<IyMarkupDocumentFiletype> getFiletype() override;
    void setFiletype(const Ref<IyMarkupDocumentFiletype> &Value) override;
    Ref<IyMarkupDocumentFiletype> getFiletypeAfterStart() override { return _FiletypeAfterStart; }
    QString getMIME() override { return _MIME; }
    QString getNL() override { return _NL; }
    void setNL(const QString &Value) override;
    bool getIsBinary() override { return _IsBinary; }
    bool getIsDirty() override;
    bool getIsEmpty() override;
    TxLineChangedType getIsLineDirty(int32_t Line) override;
    bool getIsReadOnly() override { return _IsReadOnly; }
    void setIsReadOnly(bool Value) override { _IsReadOnly = Value; }
    bool getIsReadOnlyFile() override { return _IsReadOnlyFile; }
    bool getIsSingleLineOnly() override { return _IsSingleLineOnly; }
    void setIsSingleLineOnly(bool Value) override { _IsSingleLineOnly = Value; }

    Ref<IxMarkupPoint> getBeginOfDocument() override;
    Ref<IxMarkupPoint> getEndOfDocument() override;
    Ref<IxMarkupPoint> getBeginOfLine(const Ref<IxMarkupPoint> &MarkupPoint) override;
    Ref<IxMarkupPoint> getEndOfLine(const Ref<IxMarkupPoint> &MarkupPoint) override;
    Ref<IxMarkupPoint> getBeginOfNonWhitespace(const Ref<IxMarkupPoint> &MarkupPoint) override;
    Ref<IxMarkupPoint> getEndOfNonWhitespace(const Ref<IxMarkupPoint> &MarkupPoint) override;
    bool getIsBeginOfDocument(int32_t C, int32_t L) override { return L == 1 && C == 1; }
    bool getIsEndOfDocument(int32_t C, int32_t L) override { return L == getLastLine() && C == getTailOfLine(L); }
    bool getIsBeginOfLine(int32_t C, int32_t L) override { return C == getHeadOfLine(L); }
    bool getIsEndOfLine(int32_t C, int32_t L) override { return C == getTailOfLine(L); }
    bool getIsBeginOfNonWhitespace(int32_t C, int32_t L) override { return C == getHeadOfNonWhitespace(L); }
    bool getIsEndOfNonWhitespace(int32_t C, int32_t L) override { return C == getTailOfNonWhitespace(L); }
    bool getIsFirstLine(int32_t L) override { return L == 1; }
    bool getIsLastLine(int32_t L) override { return L == getLastLine(); }
    Ref<IxMarkupArea> getLinesExtent(int32_t L1, int32_t L2) override;
    Ref<IxMarkupArea> getLineExtent(int32_t C1, int32_t C2, int32_t L) override;
    int32_t getHeadOfLine(int32_t) override { return 1; }
    int32_t getTailOfLine(int32_t L) override { return 1 + getCharCount(L); }
    int32_t getHeadOfNonWhitespace(int32_t L) override;
    int32_t getTailOfNonWhitespace(int32_t L) override;
    int32_t getCharCount(int32_t L) override;
    int32_t getFirstLine() override { return 1; }
    int32_t getLastLine() override;

    Ref<IxMarkupSelections> getMarkupSelections() override;
    Ref<IxMarkupSnapshots> getMarkupSnapshots() override;

    Ref<IyFIFO> getFIFO(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) override;
    bool getIsWhitespace(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) override;
    QString getText(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) override;
    void setText(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2,
                 const QString &Text) override;
    Ref<IxTextListRD> getTextInterval(const Ref<IxMarkupPoint> &MarkupPoint1,
                                      const Ref<IxMarkupPoint> &MarkupPoint2) override;
    void setTextInterval(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2,
                         const Ref<IxTextListRD> &TextList) override;

    Int64 getUniqueBlockID() override { return _UniqueID.UniqueBlockID; }
    void setUniqueBlockID(Int64 Value) override { _UniqueID.UniqueBlockID = Value; }
    Int64 getUniqueCurrentID() override { return _UniqueID.UniqueCurrentID; }

    // The document's lock, shared with background readers.
    Ref<IyLock> getLock() { return _TextListLock; }
    // setTextInterval of the whole text by Lines, whose records move into
    // the document rather than being copied: Lines is left empty. The
    // replaced lines, which move out the same way, are returned (null when
    // the document takes no edit); the undo step keeps them, to be left as
    // they are, and, as Lines' records are the document's now, no second
    // copy of those. Undo and redo move the records back and forth. A text
    // of fewer than three lines on both sides is copied, as setTextInterval
    // copies it. The sums the edit needs of Lines (depth changes, rows,
    // marks of overlong lines) are taken from the totals its list keeps, so
    // lines made on another thread come quickest with those taken there.
    // UniqueIDsFrom, when not 0, says Lines' identities run up one by one
    // from it: when that is the identity the document hands out next (no
    // edit came between), they are kept as they are, not written anew.
    Ref<IxTextListRD> setAllLinesMoved(const Ref<TxTextList> &Lines, Int64 UniqueIDsFrom = 0);

private:
    struct TyUniqueID {
        Int64 UniqueLoadedID = -1;
        Int64 UniqueBlockID = 0;
        Int64 UniqueCurrentID = 0;
        Int64 UniqueSavedID = -1;
        Int64 UniqueSavedSnapshotID = -1;
    };

    // What an edit must put back when it fails half-way.
    struct TyEditRollback;
    // One edit of setTextInterval: the range it replaces, then the range the
    // new text takes, and the layout totals from before.
    struct TyEdit;

    Ref<IyMarkupDocumentFiletype> RenewFiletype(const Ref<IyURL> &URL, bool URLIsReal, bool BOM,
                                                const Ref<IyEncoding> &Encoding, bool EncodingFixed);
    // What the file looked like: its last-write time (null when unknown)
    // and its size.
    struct TyFileStamp {
        Ref<IyLocalDateTime> Time;
        Int64 Size = -1;
    };
    void ReadLastWriteTime(const Ref<IyURL> &URL);
    TyFileStamp FileStampOf(const Ref<IyURL> &URL);
    // The file's time or size differs from what this document last read or
    // wrote.
    bool ChangedOnDisk(const Ref<IyURL> &URL);
    // A save to the document's own file that another program changed since.
    bool OverwritesOtherVersion(const Ref<IyURL> &URL);
    Ref<IyURL> FiletypeURL();
    void EndOfLoad();
    // Replaces the lines by a text list the given loader filled, under the
    // write lock, so a background reader never sees a freed text.
    void ReplaceTextList(const std::function<void(const Ref<IxTextList> &)> &Loader);
    // Puts the lines of a load made ahead in place of the document's.
    void AdoptTextList(const TyPreparedURLLoad &Load);
    Ref<IxMarkupPoint> Point(Int64 C, Int64 L) { return CreateMarkupPoint(int32_t(C), int32_t(L)); }
    PxItem Item(Int64 L) { return _TextList->getItems(L); }
    TxEditDirection Direction();
    void OpenEditGroup();
    void CloseEditGroup();
    // What an edit of lines First..Last must keep to put them back.
    TyEditRollback CaptureRollback(Int64 First, Int64 Last);
    // What an edit within one line must keep: the span it replaces.
    TyEditRollback CaptureSpanRollback(const TyEdit &Edit);
    void Rollback(const TyEditRollback &Undo);
    void CopyUniqueIDs(const Ref<IxTextListRD> &Target, Int64 FirstLine);
    void SetUniqueIDs(const Ref<IxTextListRD> &Source, Int64 FirstLine);
    // The steps of setTextInterval, in the order it takes them.
    TyEdit CaptureEdit(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2,
                       const Ref<IxTextListRD> &TextList);
    void CaptureLayout(TyEdit &Edit);
    void OpenUndoStep(const TyEdit &Edit, TyEditRollback &Undo);
    // Notes in Undo, if given, what a failure after it must put back.
    void ReplaceLines(TyEdit &Edit, TyEditRollback *Undo = nullptr);
    void CloseUndoStep(const TyEdit &Edit);
    void RestoreLayout(const TyEdit &Edit);
    // The lines' change, for ReplaceOnLines (noting it in Spans) and
    // ReplayOnLines (giving the lines UniqueIDs).
    void EditOnLines(const std::vector<TxLineMarkers> &Lines, const TxArrayOfTextListMarker &Markers,
                     TxMarkupSpansSnapshot *Spans, const Int64 *UniqueIDs);

    // While setAllLinesMoved runs: the list whose records move in, and the
    // replaced lines.
    TxTextList *_MovedLines = nullptr;
    Int64 _MovedUniqueIDsFrom = 0;
    Ref<IxTextListRD> _MovedOut;

    // Written under _FiletypeLock; read without it only by the thread that writes.
    Ref<IyMarkupDocumentFiletype> _Filetype;
    std::mutex _FiletypeLock;
    Ref<IyMarkupDocumentFiletype> _FiletypeAfterStart;
    QString _MIME;
    QString _NL;
    TyFileStamp _LastStamp;
    bool _IsBinary = false;
    bool _IsReadOnly = false;
    bool _IsReadOnlyFile = false;
    bool _IsSingleLineOnly = false;
    bool _IsLoading = false;
    std::shared_ptr<TyPreparedURLLoad> _PreparedURLLoad;
    Ref<IxTextList> _TextList;
    Ref<IyLock> _TextListLock;
    Ref<IxMarkupSelections> _MarkupSelections;
    Ref<TxMarkupSnapshots> _MarkupSnapshots;
    TyUniqueID _UniqueID;
    // The room of the last edit of many lines' list of lines, for the next.
    std::vector<TxEditedLine> _EditedLines;
};
