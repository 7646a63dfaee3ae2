/*
 * Declares the selection as four coordinates, a reference to its document and a set of optional
 * handlers. Point 1 is the caret and point 2 the other end; they are stored unsorted, and getMPMin
 * and getMPMax put them in order when asked. Calls come from two sides: a user of the selection
 * moves it and edits through it, while the document's registry calls the Wipe and event methods.
 * The event methods forward to the handlers, with the selection as sender.
 */
#pragma once
// A stretch of a markup document between a caret and a sidekick that follows
// every edit of the document; registered with the document for its whole life.

#include "Text/MarkupSelection_xI.h"

class TxMarkupSelection : public TxObject, public virtual IxMarkupSelection {
public:
    // Empty points stand for (1, 1). Nothing is adjusted.
    TxMarkupSelection(const Ref<IxMarkupDocument> &MarkupDocument, const Ref<IxMarkupPoint> &MarkupPoint1,
                      const Ref<IxMarkupPoint> &MarkupPoint2);
    // Takes the selection out of the document's registry.
    ~TxMarkupSelection() override;

    Ref<IxMarkupSelection> Clone() override;
    // Moves the caret to one point; Select decides whether the other end stays or follows.
    void MoveTo(const Ref<IxMarkupPoint> &MarkupPoint, bool Select, bool Wrap, bool SkipInvisible) override;
    // Sets both ends and raises the move event only if one of them really changes.
    void MoveTo(const Ref<IxMarkupPoint> &MarkupPoint1, const Ref<IxMarkupPoint> &MarkupPoint2) override;
    void MoveTo(const Ref<IxMarkupSelection> &MarkupSelection) override;
    // With KeepSelection the new text is selected afterwards; otherwise the ends stay where the
    // edit left them.
    void Replace(const QString &Text, bool KeepSelection) override;
    bool CanClearAllBookmarks() override;
    void ClearAllBookmarks() override;
    bool CanCreateBookmark(int32_t Bookmark) override;
    // Works on the caret's line and acts as a switch: the same number on the same line removes the
    // mark.
    void CreateBookmark(int32_t Bookmark) override;
    bool CanGoToBookmark(int32_t Bookmark) override;
    // Does nothing when CanGoToBookmark is false.
    void GoToBookmark(int32_t Bookmark) override;
    // Without UseSlices the selection is one run of text; with it, the document decides which
    // columns belong to it on the point's line.
    bool Contains(const Ref<IxMarkupPoint> &MarkupPoint, bool UseSlices) override;
    // The three Wipe overloads only update coordinates after a change and never edit text. This
    // one takes an edit of any extent.
    void Wipe(const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
              const Ref<IxMarkupPoint> &NewMPMax) override;
    // For a change within a single line; ends inside it keep their relative place.
    void Wipe(int32_t Line, int32_t CMin, int32_t OldCMax, int32_t NewCMax) override;
    // For new leading text on a block of lines; the only Wipe that calls a handler.
    void Wipe(int32_t Line, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target) override;
    bool CanUndo() override;
    // Block is handed on to the document's tape, where it selects a run of groups instead of one.
    void Undo(bool Block) override;
    bool UndoIsBlock() override;
    bool CanRedo() override;
    void Redo(bool Block) override;
    bool RedoIsBlock() override;
    void LoadBinaryEvent(IxObject *Sender) override;
    void LoadBufferedInputStreamEvent(IxObject *Sender, const Ref<IyURL> &UntitledURL) override;
    void LoadTemplateEvent(IxObject *Sender, const Ref<IyURL> &UntitledURL, bool Check, bool Format,
                           TyXMLFormattingOptions StartXMLFormattingOptions, TyXMLLayoutOptions StartXMLLayoutOptions,
                           bool UseStartPoint) override;
    void LoadTextEvent(IxObject *Sender) override;
    void LoadURLEvent(IxObject *Sender) override;
    void SaveEvent(IxObject *Sender) override;
    void BeforeTextEvent(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &MPMax) override;
    void TextEvent(IxObject *Sender, const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                   const Ref<IxMarkupPoint> &NewMPMax, Int64 OldRowCount) override;
    // Lines is a span, a view that owns nothing, so a handler that needs the entries later must
    // copy them.
    void BeforeLinesEvent(IxObject *Sender, std::span<const TxEditedLine> Lines) override;
    void LinesEvent(IxObject *Sender, std::span<const TxEditedLine> Lines) override;
    void MoveToEvent(IxObject *Sender, const Ref<IxMarkupPoint> &OldMarkupPoint1,
                     const Ref<IxMarkupPoint> &OldMarkupPoint2, const Ref<IxMarkupPoint> &NewMarkupPoint1,
                     const Ref<IxMarkupPoint> &NewMarkupPoint2) override;
    Ref<IxMarkupDocument> getMarkupDocument() override { return _MarkupDocument; }
    Ref<IyGUID> getGUID() override { return _GUID; }
    // This is the condition that getText__NO_NEWLINE__ takes for granted.
    bool getIsSingleLine() override { return _L1 == _L2; }
    Ref<IxMarkupSelectionSnapshot> getSnapshot() override;
    // Restores recorded ends without adjusting them and raises the move event in every case.
    void setSnapshot(const Ref<IxMarkupSelectionSnapshot> &Snapshot) override;
    Ref<IxMarkupPoint> getMarkupPoint1() override;
    Ref<IxMarkupPoint> getMarkupPoint2() override;
    Ref<IxMarkupPoint> getMPMin() override;
    Ref<IxMarkupPoint> getMPMax() override;
    // Caret first, other end second, so the rectangle may be upside down or reversed. The
    // coordinates are narrowed to 32 bits; getRect64 keeps them whole.
    TRect getRect32() override { return TRect{int32_t(_C1), int32_t(_L1), int32_t(_C2), int32_t(_L2)}; }
    TRect64 getRect64() override { return TRect64{_C1, _L1, _C2, _L2}; }
    Ref<IyFIFO> getFIFO() override;
    bool getIsChar(QChar Ch) override;
    // Compares places, not text: both ends must share column and line.
    bool getIsEmpty() override { return _C1 == _C2 && _L1 == _L2; }
    Int64 getLineCount() override;
    bool getIsWhitespace() override;
    QString getText() override;
    void setText(const QString &Text) override;
    // Counts a line break as two units, independent of the order of the ends.
    Int64 getTextCount() override;
    QString getText__NO_NEWLINE__() override;
    void setText__NO_NEWLINE__(const QString &Text__NO_NEWLINE__) override;

    // Each handler has one slot, so a setter replaces the handler before it; an unset one is
    // skipped when its event arrives.
    TxMarkupSelectionLoadBinaryEvent getOnLoadBinary() override { return _OnLoadBinary; }
    void setOnLoadBinary(const TxMarkupSelectionLoadBinaryEvent &Value) override { _OnLoadBinary = Value; }
    TxMarkupSelectionLoadBufferedInputStreamEvent getOnLoadBufferedInputStream() override {
        return _OnLoadBufferedInputStream;
    }
    void setOnLoadBufferedInputStream(const TxMarkupSelectionLoadBufferedInputStreamEvent &Value) override {
        _OnLoadBufferedInputStream = Value;
    }
    TxMarkupSelectionLoadTemplateEvent getOnLoadTemplate() override { return _OnLoadTemplate; }
    void setOnLoadTemplate(const TxMarkupSelectionLoadTemplateEvent &Value) override { _OnLoadTemplate = Value; }
    TxMarkupSelectionLoadTextEvent getOnLoadText() override { return _OnLoadText; }
    void setOnLoadText(const TxMarkupSelectionLoadTextEvent &Value) override { _OnLoadText = Value; }
    TxMarkupSelectionLoadURLEvent getOnLoadURL() override { return _OnLoadURL; }
    void setOnLoadURL(const TxMarkupSelectionLoadURLEvent &Value) override { _OnLoadURL = Value; }
    TxMarkupSelectionSaveEvent getOnSave() override { return _OnSave; }
    void setOnSave(const TxMarkupSelectionSaveEvent &Value) override { _OnSave = Value; }
    TxMarkupSelectionBeforeTextEvent getOnBeforeText() override { return _OnBeforeText; }
    void setOnBeforeText(const TxMarkupSelectionBeforeTextEvent &Value) override { _OnBeforeText = Value; }
    TxMarkupSelectionTextEvent getOnText() override { return _OnText; }
    void setOnText(const TxMarkupSelectionTextEvent &Value) override { _OnText = Value; }
    // When set, the two batch handlers are called instead of the text handlers for line edits.
    TxMarkupSelectionLinesEvent getOnBeforeLines() override { return _OnBeforeLines; }
    void setOnBeforeLines(const TxMarkupSelectionLinesEvent &Value) override { _OnBeforeLines = Value; }
    TxMarkupSelectionLinesEvent getOnLines() override { return _OnLines; }
    void setOnLines(const TxMarkupSelectionLinesEvent &Value) override { _OnLines = Value; }
    TxMarkupSelectionMoveToEvent getOnMoveTo() override { return _OnMoveTo; }
    void setOnMoveTo(const TxMarkupSelectionMoveToEvent &Value) override { _OnMoveTo = Value; }
    // Called from the list-based Wipe, not from one of the event methods.
    TxMarkupSelectionDentEvent getOnDent() override { return _OnDent; }
    void setOnDent(const TxMarkupSelectionDentEvent &Value) override { _OnDent = Value; }

private:
    // Sets the fields directly, so no move event is raised.
    void ResetToBegin();
    Ref<IxTextList> NewTextList();

    // A counted reference: the document must outlive the selection, whose destructor still needs
    // its registry. The registry holds plain pointers in return, so no reference cycle arises.
    const Ref<IxMarkupDocument> _MarkupDocument;
    // Lets a snapshot find its selection again through the registry, without holding a pointer to
    // it.
    const Ref<IyGUID> _GUID;
    // Columns and lines count from 1. Code that writes these fields directly must raise the move
    // event itself if listeners are to hear of it.
    Int64 _C1 = 1, _L1 = 1, _C2 = 1, _L2 = 1;
    TxMarkupSelectionLoadBinaryEvent _OnLoadBinary;
    TxMarkupSelectionLoadBufferedInputStreamEvent _OnLoadBufferedInputStream;
    TxMarkupSelectionLoadTemplateEvent _OnLoadTemplate;
    TxMarkupSelectionLoadTextEvent _OnLoadText;
    TxMarkupSelectionLoadURLEvent _OnLoadURL;
    TxMarkupSelectionSaveEvent _OnSave;
    TxMarkupSelectionBeforeTextEvent _OnBeforeText;
    TxMarkupSelectionTextEvent _OnText;
    TxMarkupSelectionLinesEvent _OnBeforeLines, _OnLines;
    TxMarkupSelectionMoveToEvent _OnMoveTo;
    TxMarkupSelectionDentEvent _OnDent;
};
