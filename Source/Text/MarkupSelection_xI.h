/*
 * Declares how an edit reaches everything that holds a range of the document. The document speaks
 * to the registry, IxMarkupSelections, whose Wipe and event methods have counterparts of the same
 * names on IxMarkupSelection. A text edit is described by its start, its old end and its new end:
 * Wipe takes these to correct positions, the event methods to tell handlers. Events with Before in
 * their name carry only what is known ahead of the edit. A change to a signature here usually has
 * to be made in the callback type and in both interfaces.
 */
#pragma once
// Selections that follow every edit of their document, and the registry of a
// document's selections through which the document reaches them.

#include "Collections/GUID_y.h"
#include "Text/MarkupSnapshot_xI.h"

#include <functional>
#include <span>

class IxMarkupSelection;

using TxMarkupSelectionLoadBinaryEvent = std::function<void(IxObject *Sender)>;
using TxMarkupSelectionLoadBufferedInputStreamEvent =
    std::function<void(IxObject *Sender, const Ref<IyURL> &UntitledURL)>;
using TxMarkupSelectionLoadTemplateEvent = std::function<void(
    IxObject *Sender, const Ref<IyURL> &UntitledURL, bool Check, bool Format,
    TyXMLFormattingOptions StartXMLFormattingOptions, TyXMLLayoutOptions StartXMLLayoutOptions, bool UseStartPoint)>;
using TxMarkupSelectionLoadTextEvent = std::function<void(IxObject *Sender)>;
using TxMarkupSelectionLoadURLEvent = std::function<void(IxObject *Sender)>;
using TxMarkupSelectionSaveEvent = std::function<void(IxObject *Sender)>;
using TxMarkupSelectionBeforeTextEvent =
    std::function<void(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &MPMax)>;
using TxMarkupSelectionTextEvent =
    std::function<void(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                       const Ref<IxMarkupPoint> &NewMPMax, Int64 OldRowCount)>;
// The heads of lines Line on were replaced, Source's by Target's, line by
// line, their rest kept: what is kept of each line may be carried over.
using TxMarkupSelectionDentEvent = std::function<void(
    IxObject *Sender, int32_t Line, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target)>;
// One line of an edit within many lines: its span from column Head to
// OldTail (end excluded) became the one from Head to NewTail, and its
// identity OldUniqueID became NewUniqueID. Before the edit only Line, Head
// and OldTail hold.
struct TxEditedLine {
    // Columns are 1-based. Head 3, OldTail 5 and NewTail 8 mean that columns 3 and 4 gave way to
    // five characters, so whatever stood at column 5 or later moves by NewTail - OldTail = 3. Head
    // equal to OldTail is a pure insertion, Head equal to NewTail a pure deletion.
    int32_t Line, Head, OldTail, NewTail;
    Int64 OldUniqueID, NewUniqueID;
};
// Spans on many lines change in one edit, the lines from the top down, none
// twice and no line added or removed. A selection without this handler is
// told line by line through its text events.
using TxMarkupSelectionLinesEvent = std::function<void(IxObject *Sender, std::span<const TxEditedLine> Lines)>;
using TxMarkupSelectionMoveToEvent = std::function<void(
    IxObject *Sender, const Ref<IxMarkupPoint> &OldMarkupPoint1, const Ref<IxMarkupPoint> &OldMarkupPoint2,
    const Ref<IxMarkupPoint> &NewMarkupPoint1, const Ref<IxMarkupPoint> &NewMarkupPoint2)>;

// Caret (Left, Top) and sidekick (Right, Bottom), not ordered.
struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct TRect64 {
    int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// One range in a document, with its bookmarks, its undo steps and a handler for each kind of
// event. TxMarkupMarker is built on it: a marker stores no position of its own and forwards its
// ends, its GUID and Contains to its selection.
class IxMarkupSelection : public virtual IxObject {
public:
    virtual Ref<IxMarkupSelection> Clone() = 0;
    virtual void MoveTo(const Ref<IxMarkupPoint> &MarkupPoint, bool Select, bool Wrap, bool SkipInvisible) = 0;
    virtual void MoveTo(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) = 0;
    virtual void MoveTo(const Ref<IxMarkupSelection> &MarkupSelection) = 0;
    virtual void Replace(const QString &Text, bool KeepSelection) = 0;
    // The Can methods are the way to learn whether a bookmark call applies, since the calls
    // themselves return nothing. The same holds for Undo and Redo below.
    virtual bool CanClearAllBookmarks() = 0;
    virtual void ClearAllBookmarks() = 0;
    virtual bool CanCreateBookmark(int32_t Bookmark) = 0;
    virtual void CreateBookmark(int32_t Bookmark) = 0;
    virtual bool CanGoToBookmark(int32_t Bookmark) = 0;
    virtual void GoToBookmark(int32_t Bookmark) = 0;
    virtual bool Contains(const Ref<IxMarkupPoint> &MarkupPoint, bool UseSlices) = 0;
    virtual void Wipe(const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                      const Ref<IxMarkupPoint> &NewMPMax) = 0;
    // The form for an edit within one line; the arguments correspond to Line, Head, OldTail and
    // NewTail of TxEditedLine. All four are int32_t, so the compiler won't notice two of them
    // swapped.
    virtual void Wipe(int32_t Line, int32_t CMin, int32_t OldCMax, int32_t NewCMax) = 0;
    virtual void Wipe(int32_t Line, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target) = 0;
    virtual bool CanUndo() = 0;
    virtual void Undo(bool Block) = 0;
    virtual bool UndoIsBlock() = 0;
    virtual bool CanRedo() = 0;
    virtual void Redo(bool Block) = 0;
    virtual bool RedoIsBlock() = 0;
    virtual void LoadBinaryEvent(IxObject *Sender) = 0;
    virtual void LoadBufferedInputStreamEvent(IxObject *Sender, const Ref<IyURL> &UntitledURL) = 0;
    virtual void LoadTemplateEvent(IxObject *Sender, const Ref<IyURL> &UntitledURL, bool Check, bool Format,
                                   TyXMLFormattingOptions StartXMLFormattingOptions,
                                   TyXMLLayoutOptions StartXMLLayoutOptions, bool UseStartPoint) = 0;
    virtual void LoadTextEvent(IxObject *Sender) = 0;
    virtual void LoadURLEvent(IxObject *Sender) = 0;
    virtual void SaveEvent(IxObject *Sender) = 0;
    virtual void BeforeTextEvent(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin,
                                 const Ref<IxMarkupPoint> &MPMax) = 0;
    // OldMPMax is a position in the text as it was. The document may no longer have that line or
    // column, so compare it or calculate with it, but don't look up text there.
    virtual void TextEvent(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                           const Ref<IxMarkupPoint> &NewMPMax, Int64 OldRowCount) = 0;
    // The span does not own its lines and is good only during the call; a handler that needs them
    // later must copy them.
    virtual void BeforeLinesEvent(IxObject *Sender, std::span<const TxEditedLine> Lines) = 0;
    virtual void LinesEvent(IxObject *Sender, std::span<const TxEditedLine> Lines) = 0;
    // The registry has no counterpart for this event: a move concerns a single selection, while
    // text and load events concern all of a document's selections.
    virtual void MoveToEvent(IxObject *Sender, const Ref<IxMarkupPoint> &OldMarkupPoint1,
                             const Ref<IxMarkupPoint> &OldMarkupPoint2, const Ref<IxMarkupPoint> &NewMarkupPoint1,
                             const Ref<IxMarkupPoint> &NewMarkupPoint2) = 0;
    virtual Ref<IxMarkupDocument> getMarkupDocument() = 0;
    // Must stay the same while the selection lives: the registry looks selections up by it, and a
    // marker hands it out as its own GUID.
    virtual Ref<IyGUID> getGUID() = 0;
    virtual bool getIsSingleLine() = 0;
    virtual Ref<IxMarkupSelectionSnapshot> getSnapshot() = 0;
    virtual void setSnapshot(const Ref<IxMarkupSelectionSnapshot> &Snapshot) = 0;
    // Points 1 and 2 may lie in either order. Where a range is wanted, as for Wipe or the text
    // events, take getMPMin and getMPMax.
    virtual Ref<IxMarkupPoint> getMarkupPoint1() = 0;
    virtual Ref<IxMarkupPoint> getMarkupPoint2() = 0;
    virtual Ref<IxMarkupPoint> getMPMin() = 0;
    virtual Ref<IxMarkupPoint> getMPMax() = 0;
    // Points hold 64-bit lines and columns, so this form suits only positions that fit in 32 bits;
    // getRect64 has no such limit.
    virtual TRect getRect32() = 0;
    virtual TRect64 getRect64() = 0;
    virtual Ref<IyFIFO> getFIFO() = 0;
    virtual bool getIsChar(QChar Ch) = 0;
    virtual bool getIsEmpty() = 0;
    virtual Int64 getLineCount() = 0;
    virtual bool getIsWhitespace() = 0;
    virtual QString getText() = 0;
    virtual void setText(const QString &Text) = 0;
    virtual Int64 getTextCount() = 0;
    virtual QString getText__NO_NEWLINE__() = 0;
    virtual void setText__NO_NEWLINE__(const QString &Text__NO_NEWLINE__) = 0;
    // Each event has room for one handler. To add to a handler already set, get it first and call
    // it from the new one. It may be empty, and calling an empty std::function throws, so test it
    // first.
    virtual TxMarkupSelectionLoadBinaryEvent getOnLoadBinary() = 0;
    virtual void setOnLoadBinary(const TxMarkupSelectionLoadBinaryEvent &Value) = 0;
    virtual TxMarkupSelectionLoadBufferedInputStreamEvent getOnLoadBufferedInputStream() = 0;
    virtual void setOnLoadBufferedInputStream(const TxMarkupSelectionLoadBufferedInputStreamEvent &Value) = 0;
    virtual TxMarkupSelectionLoadTemplateEvent getOnLoadTemplate() = 0;
    virtual void setOnLoadTemplate(const TxMarkupSelectionLoadTemplateEvent &Value) = 0;
    virtual TxMarkupSelectionLoadTextEvent getOnLoadText() = 0;
    virtual void setOnLoadText(const TxMarkupSelectionLoadTextEvent &Value) = 0;
    virtual TxMarkupSelectionLoadURLEvent getOnLoadURL() = 0;
    virtual void setOnLoadURL(const TxMarkupSelectionLoadURLEvent &Value) = 0;
    virtual TxMarkupSelectionSaveEvent getOnSave() = 0;
    virtual void setOnSave(const TxMarkupSelectionSaveEvent &Value) = 0;
    virtual TxMarkupSelectionBeforeTextEvent getOnBeforeText() = 0;
    virtual void setOnBeforeText(const TxMarkupSelectionBeforeTextEvent &Value) = 0;
    virtual TxMarkupSelectionTextEvent getOnText() = 0;
    virtual void setOnText(const TxMarkupSelectionTextEvent &Value) = 0;
    // An empty handler has a meaning here: the edit then arrives line by line through the text
    // events. Setting one that does nothing would silence those as well.
    virtual TxMarkupSelectionLinesEvent getOnBeforeLines() = 0;
    virtual void setOnBeforeLines(const TxMarkupSelectionLinesEvent &Value) = 0;
    virtual TxMarkupSelectionLinesEvent getOnLines() = 0;
    virtual void setOnLines(const TxMarkupSelectionLinesEvent &Value) = 0;
    virtual TxMarkupSelectionMoveToEvent getOnMoveTo() = 0;
    virtual void setOnMoveTo(const TxMarkupSelectionMoveToEvent &Value) = 0;
    // No event method carries this one; Wipe with the Source and Target lists is the method that
    // takes the same arguments.
    virtual TxMarkupSelectionDentEvent getOnDent() = 0;
    virtual void setOnDent(const TxMarkupSelectionDentEvent &Value) = 0;
};

class IxMarkupSelections : public virtual IxObject {
public:
    // Registration; a selection is in the registry at most once.
    virtual void Attach(IxMarkupSelection *MarkupSelection) = 0;
    // The plain pointer keeps nothing alive, so a selection has to be detached before it is
    // destroyed, or the registry would be left with a dangling pointer.
    virtual void Detach(IxMarkupSelection *MarkupSelection) = 0;
    // Where: 1-based position found, or where it would be inserted.
    virtual bool Find(IxMarkupSelection *MarkupSelection, int32_t &Where) = 0;
    virtual void Snap() = 0;
    virtual void Wipe(const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                      const Ref<IxMarkupPoint> &NewMPMax) = 0;
    virtual void Wipe(int32_t Line, int32_t CMin, int32_t OldCMax, int32_t NewCMax) = 0;
    virtual void Wipe(int32_t Line, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target) = 0;
    virtual void LoadBinaryEvent(IxObject *Sender) = 0;
    virtual void LoadBufferedInputStreamEvent(IxObject *Sender, const Ref<IyURL> &UntitledURL) = 0;
    virtual void LoadTemplateEvent(IxObject *Sender, const Ref<IyURL> &UntitledURL, bool Check, bool Format,
                                   TyXMLFormattingOptions StartXMLFormattingOptions,
                                   TyXMLLayoutOptions StartXMLLayoutOptions, bool UseStartPoint) = 0;
    virtual void LoadTextEvent(IxObject *Sender) = 0;
    virtual void LoadURLEvent(IxObject *Sender) = 0;
    virtual void SaveEvent(IxObject *Sender) = 0;
    virtual void BeforeTextEvent(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin,
                                 const Ref<IxMarkupPoint> &MPMax) = 0;
    // OldRowCount is 32-bit here but Int64 in the selection's TextEvent, so it widens when passed
    // on.
    virtual void TextEvent(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                           const Ref<IxMarkupPoint> &NewMPMax, int32_t OldRowCount) = 0;
    virtual void BeforeLinesEvent(IxObject *Sender, std::span<const TxEditedLine> Lines) = 0;
    virtual void LinesEvent(IxObject *Sender, std::span<const TxEditedLine> Lines) = 0;
    virtual Ref<IxMarkupDocument> getMarkupDocument() = 0;
    virtual int32_t getCount() = 0;
    virtual Ref<IxMarkupSelection> getSelections(const Ref<IyGUID> &GUID) = 0;
    // Snapshots are read and set by GUID, so a caller can keep a GUID with a snapshot and needs no
    // Ref to the selection.
    virtual Ref<IxMarkupSelectionSnapshot> getSnapshots(const Ref<IyGUID> &GUID) = 0;
    virtual void setSnapshots(const Ref<IyGUID> &GUID,
                              const Ref<IxMarkupSelectionSnapshot> &MarkupSelectionSnapshot) = 0;
};
