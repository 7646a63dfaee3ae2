#pragma once
// The editable document behind every editor: lines, file type, lock, edits,
// positions and the undo tape, as its points, selections and snapshots see it.

#include "Collections/Object_xT.h"
#include "Collections/Quintle_y.h"
#include "Text/Lock_y.h"
#include "Text/MarkupDocumentFiletype_y.h"
#include "Text/TextList_xI.h"
#include "Text/XMLFormattingOptions_y.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

class IxMarkupPoint;
class IxMarkupArea;
class IxMarkupSelection;
class IxMarkupSelections;
class IxMarkupSnapshot;
class IxMarkupSnapshots;
class IxMarkupMarkers;

// Whether an edit is new or the replay of an undo or redo step.
enum class TxEditDirection : uint8_t { edNormal, edUndo, edRedo };

enum class TxLineChangedType : uint8_t {
    lcNotChanged,
    lcChangedAndNotSaved,
    lcChangedAndNotSavedAndCurrentBlock,
    lcChangedAndSaved
};

// One replacement within a line: OldTextCount characters from column Offset
// become the NewTextCount characters at NewText (owned by the caller).
struct TxTextListMarker {
    int32_t Offset = 0;
    int32_t OldTextCount = 0;
    const char16_t *NewText = nullptr;
    int32_t NewTextCount = 0;
};
// Sorted by Offset, without overlaps.
using TxArrayOfTextListMarker = std::vector<TxTextListMarker>;
// The markers of one line within an array that holds many lines' markers:
// Count markers from index First.
struct TxLineMarkers {
    int32_t Line = 0;
    int32_t First = 0;
    int32_t Count = 0;
};

// The lines of a file loaded ahead, off the document (on another thread, or
// only its start while the rest loads), with what its bytes told of
// themselves, the repairs of invalid bytes still to be reported, and the
// last line identifier drawn (from the document's count when it began).
struct TyPreparedURLLoad {
    Ref<IyURL> URL;
    Ref<IxTextList> TextList;
    bool BOM = false;
    Ref<IyEncoding> Encoding;
    bool EncodingFixed = false;
    // What the load is to say of its encoding (see TyLoadOutcome).
    QString EncodingWarning;
    QString MIME;
    QString NL;
    Int64 RepairCount = 0;
    Int64 LastUniqueID = 0;
    // Only the start of the file: the document stays read-only and loading.
    bool Head = false;
    // The load failed: the document's load fails with this.
    std::exception_ptr Failure;
};

// What a load of a URL came to. A binary file loads no text and leaves the
// document as it was; Message says why, as for a failure.
enum class TyLoadResult { lrLoaded, lrBinary, lrFailed };
struct TyLoadOutcome {
    TyLoadResult Result = TyLoadResult::lrFailed;
    // Empty when loaded.
    QString Message;
    // Loaded, with this to be told: the encoding the declaration names could
    // not be used, and the text was read in another. Empty otherwise.
    QString Warning;
    bool getLoaded() const { return Result == TyLoadResult::lrLoaded; }
};

class IxMarkupDocument : public virtual IxObject {
public:
    // Reload check against the file's last-write time.
    virtual bool CheckReloadFromURLNeeded() = 0;
    virtual bool ResetReloadFromURLNeeded() = 0;
    // True once when the file the document last read or wrote is gone (or
    // no longer a file): its text is then in no file, so the document counts
    // as unsaved from then on.
    virtual bool CheckDeletedFromURL() = 0;

    // Loads; false on failure (Error filled where the operation has one).
    virtual bool LoadBinary__PARALLEL__(const Ref<IyURL> &BaseURL, const QString &Text) = 0;
    virtual bool LoadBufferedInputStream__PARALLEL__(const Ref<IyURL> &BaseURL, bool BaseURLIsReal,
                                                     const Ref<IyBufferedInputStream> &BufferedInputStream) = 0;
    // Parameters fill the template's placeholders; null leaves them.
    virtual bool LoadTemplate__NOT_PARALLEL__(const Ref<IyURL> &URL, const Ref<IyParameters> &Parameters,
                                              const Ref<IyURL> &UntitledURL, bool Check, bool Format,
                                              TyXMLFormattingOptions StartXMLFormattingOptions,
                                              TyXMLLayoutOptions StartXMLLayoutOptions, bool UseStartPoint,
                                              QString &Error) = 0;
    virtual bool LoadText__PARALLEL__(const Ref<IyURL> &BaseURL, bool BaseURLIsReal, const QString &Text) = 0;
    virtual TyLoadOutcome LoadURL__PARALLEL__(const Ref<IyURL> &URL,
                                              const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) = 0;
    // The next LoadURL__PARALLEL__ of the load's URL takes its lines instead
    // of reading the file, and tells ErrorHandler of its repairs; any other
    // load drops it.
    virtual void setPreparedURLLoad(const std::shared_ptr<TyPreparedURLLoad> &Value) = 0;
    // Showing the start of a file whose rest is still loading: read-only,
    // and no save writes it.
    virtual bool getIsLoading() = 0;
    virtual bool Save(QString &Error) = 0;
    virtual bool SaveAs(const Ref<IyURL> &URL, bool BOM, const Ref<IyEncoding> &Encoding, const QString &NL,
                        QString &Error) = 0;

    // Factories; the created objects refer back to this document.
    virtual Ref<IxMarkupArea> CreateMarkupArea(const Ref<IxMarkupPoint> &MarkupPoint1,
                                               const Ref<IxMarkupPoint> &MarkupPoint2) = 0;
    virtual Ref<IxMarkupArea> CreateMarkupArea(int32_t C1, int32_t L1, int32_t C2, int32_t L2) = 0;
    virtual Ref<IxMarkupArea> CreateMarkupArea() = 0;
    virtual Ref<IxMarkupMarkers> CreateMarkupMarkers() = 0;
    // A point of this document at column C, line L; nothing is checked.
    virtual Ref<IxMarkupPoint> CreateMarkupPoint(int32_t C, int32_t L) = 0;
    virtual Ref<IxMarkupPoint> CreateMarkupPoint11(int32_t Line, int32_t Linepos) = 0;
    virtual Ref<IxMarkupSelection> CreateMarkupSelection(const Ref<IxMarkupPoint> &MarkupPoint1,
                                                         const Ref<IxMarkupPoint> &MarkupPoint2) = 0;
    virtual Ref<IxMarkupSelection> CreateMarkupSelection(int32_t C1, int32_t L1, int32_t C2, int32_t L2) = 0;
    virtual Ref<IxMarkupSelection> CreateMarkupSelection() = 0;
    virtual Ref<IxMarkupSnapshot> CreateMarkupSnapshot(const QString &BlockName, const Ref<IxMarkupPoint> &MPMin,
                                                       const Ref<IxMarkupPoint> &OldMPMax,
                                                       const Ref<IxTextListRD> &OldText,
                                                       const Ref<IxMarkupPoint> &NewMPMax,
                                                       const Ref<IxTextListRD> &NewText) = 0;

    // Geometry.
    virtual Ref<IxMarkupPoint> Adjust(const Ref<IxMarkupPoint> &MarkupPoint, bool Wrap, bool SkipInvisible) = 0;
    virtual Ref<IxMarkupArea> Slice(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2,
                                    int32_t L, bool &NewLine) = 0;
    virtual bool SliceIsEmpty(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2,
                              int32_t L) = 0;

    // Edits.
    virtual void BeginDoBlock(const QString &Name) = 0;
    virtual void EndDoBlock() = 0;
    virtual int32_t ChangeIndent__1__(int32_t Line, const Ref<IyFastStringList> &Source,
                                      const Ref<IyFastStringList> &Target, const TyArrayOfInt64 &TargetUniqueIDs) = 0;
    virtual int32_t ChangeIndent__2__(int32_t Line, const Ref<IyFastStringList> &Source,
                                      const Ref<IyFastStringList> &Target) = 0;
    virtual void IncreaseIndent(int32_t Line1, int32_t Line2, const QString &Indentation) = 0;
    virtual void DecreaseIndent(int32_t Line1, int32_t Line2, const QString &Indentation) = 0;
    virtual void ReplaceOnLine(int32_t Line, const TxArrayOfTextListMarker &Markers) = 0;
    // ReplaceOnLine for many lines (ascending) as one undo entry: each line
    // changes and is announced as ReplaceOnLine would do it.
    virtual void ReplaceOnLines(const std::vector<TxLineMarkers> &Lines, const TxArrayOfTextListMarker &Markers) = 0;

    virtual void EnterWriteLock() = 0;
    virtual void LeaveWriteLock() = 0;
    virtual Int64 CreateUniqueIDEvent(Int64 Count) = 0;

    // State.
    virtual Ref<IxTextListRD> getTextList() = 0;
    // The file-type record; null before a load.
    virtual Ref<IyMarkupDocumentFiletype> getFiletype() = 0;
    virtual void setFiletype(const Ref<IyMarkupDocumentFiletype> &Value) = 0;
    virtual Ref<IyMarkupDocumentFiletype> getFiletypeAfterStart() = 0;
    virtual QString getMIME() = 0;
    virtual QString getNL() = 0;
    virtual void setNL(const QString &Value) = 0;
    virtual bool getIsBinary() = 0;
    virtual bool getIsDirty() = 0;
    virtual bool getIsEmpty() = 0;
    virtual TxLineChangedType getIsLineDirty(int32_t Line) = 0;
    virtual bool getIsReadOnly() = 0;
    virtual void setIsReadOnly(bool Value) = 0;
    virtual bool getIsReadOnlyFile() = 0;
    virtual bool getIsSingleLineOnly() = 0;
    virtual void setIsSingleLineOnly(bool Value) = 0;

    // Positions.
    virtual Ref<IxMarkupPoint> getBeginOfDocument() = 0;
    virtual Ref<IxMarkupPoint> getEndOfDocument() = 0;
    virtual Ref<IxMarkupPoint> getBeginOfLine(const Ref<IxMarkupPoint> &MarkupPoint) = 0;
    virtual Ref<IxMarkupPoint> getEndOfLine(const Ref<IxMarkupPoint> &MarkupPoint) = 0;
    virtual Ref<IxMarkupPoint> getBeginOfNonWhitespace(const Ref<IxMarkupPoint> &MarkupPoint) = 0;
    virtual Ref<IxMarkupPoint> getEndOfNonWhitespace(const Ref<IxMarkupPoint> &MarkupPoint) = 0;
    virtual bool getIsBeginOfDocument(int32_t C, int32_t L) = 0;
    virtual bool getIsEndOfDocument(int32_t C, int32_t L) = 0;
    virtual bool getIsBeginOfLine(int32_t C, int32_t L) = 0;
    virtual bool getIsEndOfLine(int32_t C, int32_t L) = 0;
    virtual bool getIsBeginOfNonWhitespace(int32_t C, int32_t L) = 0;
    virtual bool getIsEndOfNonWhitespace(int32_t C, int32_t L) = 0;
    virtual bool getIsFirstLine(int32_t L) = 0;
    virtual bool getIsLastLine(int32_t L) = 0;
    virtual Ref<IxMarkupArea> getLinesExtent(int32_t L1, int32_t L2) = 0;
    virtual Ref<IxMarkupArea> getLineExtent(int32_t C1, int32_t C2, int32_t L) = 0;
    // Column of the head (1) and of the tail (count + 1) of line L.
    virtual int32_t getHeadOfLine(int32_t L) = 0;
    virtual int32_t getTailOfLine(int32_t L) = 0;
    virtual int32_t getHeadOfNonWhitespace(int32_t L) = 0;
    virtual int32_t getTailOfNonWhitespace(int32_t L) = 0;
    virtual int32_t getCharCount(int32_t L) = 0;
    virtual int32_t getFirstLine() = 0;
    virtual int32_t getLastLine() = 0;

    virtual Ref<IxMarkupSelections> getMarkupSelections() = 0;
    virtual Ref<IxMarkupSnapshots> getMarkupSnapshots() = 0;

    // Reading.
    virtual Ref<IyFIFO> getFIFO(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) = 0;
    virtual bool getIsWhitespace(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) = 0;
    virtual QString getText(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) = 0;
    virtual void setText(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2,
                         const QString &Text) = 0;
    virtual Ref<IxTextListRD> getTextInterval(const Ref<IxMarkupPoint> &MarkupPoint1,
                                              const Ref<IxMarkupPoint> &MarkupPoint2) = 0;
    virtual void setTextInterval(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2,
                                 const Ref<IxTextListRD> &TextList) = 0;

    virtual Int64 getUniqueBlockID() = 0;
    virtual void setUniqueBlockID(Int64 Value) = 0;
    virtual Int64 getUniqueCurrentID() = 0;
};
