#pragma once
// The undo and redo tape of a markup document and its four kinds of
// snapshot: a text change, an indentation change, the document's block
// identifier, and the points of one selection.

#include "Collections/ObjectTape18_xT.h"
#include "Text/MarkupSelection_xI.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class TxMarkupDocument;

class TxMarkupDocumentSnapshot : public TxObject, public virtual IxMarkupDocumentSnapshot {
public:
    // Keeps clones of the points and the two text lists themselves. A null
    // NewText stands for the whole text's lines, moved into the document
    // (TxMarkupDocument::setAllLinesMoved): then undo and redo move the
    // lines between the document and this step, which holds only the side
    // the document does not; of a big text that side's records stay, their
    // texts deflated (a fraction of their size) until they go back.
    TxMarkupDocumentSnapshot(IxMarkupDocument *MarkupDocument, const QString &BlockName,
                             const Ref<IxMarkupPoint> &MPMin, const Ref<IxMarkupPoint> &OldMPMax,
                             const Ref<IxTextListRD> &OldText, const Ref<IxMarkupPoint> &NewMPMax,
                             const Ref<IxTextListRD> &NewText);
    ~TxMarkupDocumentSnapshot() override;
    TxMarkupDocumentSnapshot(const TxMarkupDocumentSnapshot &) = delete;
    TxMarkupDocumentSnapshot &operator=(const TxMarkupDocumentSnapshot &) = delete;

    void Exec(TxEditDirection Direction) override;
    Ref<IxMarkupDocument> getMarkupDocument() override { return Ref<IxMarkupDocument>(_MarkupDocumentPtr); }
    bool getMustStoreWithinBlockDo() override { return true; }
    bool Combine(const Ref<IxMarkupDocumentSnapshot> &MarkupDocumentSnapshot) override;
    QString getBlockName() override { return _BlockName; }
    Ref<IxMarkupPoint> getMPMin() override { return _MPMin; }
    Ref<IxMarkupPoint> getOldMPMax() override { return _OldMPMax; }
    Ref<IxTextListRD> getOldText() override;
    Ref<IxMarkupPoint> getNewMPMax() override { return _NewMPMax; }
    Ref<IxTextListRD> getNewText() override;
    // Gives the lines that Exec in Direction moves into the document their
    // texts back, so that a lack of memory raises before anything of the
    // document or the tape changes.
    void Prepare(TxEditDirection Direction);
    // The edit that made the step stands and the step is on the tape: the
    // lines it holds may now be deflated. Until then a failed edit puts them
    // back into the document as they are.
    void Stored();

private:
    // The lines held move into the document, their texts inflated first;
    // the replaced ones come back into Other, deflated, and Held becomes
    // null.
    void MoveIn(Ref<IxTextListRD> &Held, Ref<IxTextListRD> &Other);
    // The texts of Text's lines, all of them in order, deflated on a thread
    // of its own when they are big; their records' texts are emptied once
    // the stream is whole. Left as they are when the memory for it is
    // refused, or when the thread is stopped first.
    void StartDeflating(const Ref<IxTextListRD> &Text);
    void StopDeflating();
    // Units: the texts' units in all.
    void Deflate(const Ref<IxTextListRD> &Text, Int64 Units);
    // Gives Text's lines their texts back. Raises, the lines left as they
    // were, when the memory for them is refused.
    void Inflate(const Ref<IxTextListRD> &Text);
    struct TyDeflated;
    std::unique_ptr<TyDeflated> _Deflated;
    std::thread _Deflating;
    std::atomic<bool> _StopDeflating{false};

    IxMarkupDocument *const _MarkupDocumentPtr;
    const QString _BlockName;
    const Ref<IxMarkupPoint> _MPMin, _OldMPMax;
    Ref<IxTextListRD> _OldText;
    const Ref<IxMarkupPoint> _NewMPMax;
    Ref<IxTextListRD> _NewText;
    // The lines move: the side in the document is null here.
    const bool _Moves;
};

// A change within one line, kept as its two spans and the line's identities:
// a rename over a million lines makes as many steps, and two text lists and
// three points each cost many times the edit. The lists and points are made
// only when asked for.
class TxMarkupSpanSnapshot : public TxObject, public virtual IxMarkupDocumentSnapshot {
public:
    TxMarkupSpanSnapshot(IxMarkupDocument *MarkupDocument, const QString &BlockName, int32_t Line, int32_t Head,
                         const QString &OldSpan, Int64 OldUniqueID, const QString &NewSpan, Int64 NewUniqueID);

    void Exec(TxEditDirection Direction) override;
    Ref<IxMarkupDocument> getMarkupDocument() override { return Ref<IxMarkupDocument>(_MarkupDocumentPtr); }
    bool getMustStoreWithinBlockDo() override { return true; }
    bool Combine(const Ref<IxMarkupDocumentSnapshot> &MarkupDocumentSnapshot) override;
    QString getBlockName() override { return _BlockName; }
    Ref<IxMarkupPoint> getMPMin() override;
    Ref<IxMarkupPoint> getOldMPMax() override;
    Ref<IxTextListRD> getOldText() override;
    Ref<IxMarkupPoint> getNewMPMax() override;
    Ref<IxTextListRD> getNewText() override;

private:
    IxMarkupDocument *const _MarkupDocumentPtr;
    const QString _BlockName;
    const int32_t _Line, _Head;
    const QString _OldSpan;
    const Int64 _OldUniqueID;
    const QString _NewSpan;
    const Int64 _NewUniqueID;
};

// Changes within many lines made as one edit, kept as one entry that makes
// no object per line: each line is a few bytes of a packed code (its
// distance from the line before, its identities as differences, and per
// piece its distance from the piece before and its kind), and a piece's
// kind names its old and new units, stored once however many pieces share
// them (a name renamed on every line). A line coded as the line before it
// is (the same distances, differences and pieces: the lines of a rename of
// ordinary text, one after the other) only counts one more in that code's
// repeat count, so that such a run of lines costs its entry a few bytes in
// all, and no fresh memory a line. A line's whole changed span is put
// together again from its text when the entry runs, and the entry runs as
// single-line entries would (undone last line first); points and lists are
// made only when asked for.
class TxMarkupSpansSnapshot : public TxObject, public virtual IxMarkupDocumentSnapshot {
public:
    // Offset: the column in the line before the change; Kind: from KindOf.
    struct TyPiece {
        int32_t Offset, Kind;
    };
    // One line as it is read back: its pieces are Count from First.
    struct TyLine {
        int32_t Line, Head;
        int32_t FirstPiece, PieceCount;
        Int64 OldUniqueID, NewUniqueID;
    };

    TxMarkupSpansSnapshot(IxMarkupDocument *MarkupDocument, const QString &BlockName)
        : _MarkupDocumentPtr(MarkupDocument), _BlockName(BlockName) {}

    // Filled by the document while it edits, one line after the other, top
    // down.
    // The kind of a piece whose OldCount units at Old become the NewCount
    // units at New; a kind seen lately is found again, else one is added.
    int32_t KindOf(const char16_t *Old, int32_t OldCount, const char16_t *New, int32_t NewCount);
    // A changed line, its pieces from left to right, after its change.
    void AddLine(int32_t Line, Int64 OldUniqueID, Int64 NewUniqueID, const TyPiece *Pieces, int32_t Count);
    size_t getLineCount() const { return _LineCount; }
    // The last line added, 0 before the first.
    int32_t getLastLine() const { return _LineCount > 0 ? _LastLine : 0; }
    // Bytes held for the lines and kinds.
    size_t getBytes() const;
    // Every line read back, with their pieces (lines coded alike share
    // theirs).
    void Decode(std::vector<TyLine> &Lines, std::vector<TyPiece> &Pieces) const;
    // Where a reading of the lines stands, for reading them some at a time.
    struct TyCursor {
        size_t At = 0, Done = 0;
        int32_t Line = 0;
        Int64 OldUniqueID = 0, NewUniqueID = 0;
        // The lines still to come of the code read last, and its steps.
        uint64_t Repeats = 0;
        int32_t LineStep = 0;
        Int64 OldStep = 0, NewStep = 0;
        std::vector<TyPiece> RepeatPieces;
    };
    // The next lines from Cursor on, at most Most, in place of those in
    // Lines and Pieces.
    void Decode(TyCursor &Cursor, size_t Most, std::vector<TyLine> &Lines, std::vector<TyPiece> &Pieces) const;

    void Exec(TxEditDirection Direction) override;
    Ref<IxMarkupDocument> getMarkupDocument() override { return Ref<IxMarkupDocument>(_MarkupDocumentPtr); }
    bool getMustStoreWithinBlockDo() override { return true; }
    // Only changes on a single line combine, by the rule of a span.
    bool Combine(const Ref<IxMarkupDocumentSnapshot> &MarkupDocumentSnapshot) override;
    QString getBlockName() override { return _BlockName; }
    // From the first change's start to the last change's end.
    Ref<IxMarkupPoint> getMPMin() override;
    Ref<IxMarkupPoint> getOldMPMax() override;
    Ref<IxMarkupPoint> getNewMPMax() override;
    // One line per changed line, holding the pieces it lost (gained).
    Ref<IxTextListRD> getOldText() override;
    Ref<IxTextListRD> getNewText() override;

private:
    struct TyKind {
        size_t OldAt, NewAt;
        int32_t OldCount, NewCount;
    };
    // A line's head and spans, for the points: the line coded at At.
    struct TyEnds {
        int32_t Head, OldSpan, NewSpan;
    };
    TyEnds Ends(int32_t Line, size_t At) const;
    // One line per changed line, holding the pieces it lost (Old) or gained.
    Ref<IxTextListRD> PiecesText(bool Old) const;
    // Replays the lines (Undo: back to their old texts) in one edit of the
    // document; the lists are the caller's, reused.
    void ReplayStretch(TxMarkupDocument &Document, bool Undo, const std::vector<TyLine> &Lines,
                       const std::vector<TyPiece> &Pieces, std::vector<TxLineMarkers> &LineMarkers,
                       TxArrayOfTextListMarker &Markers, std::vector<Int64> &UniqueIDs) const;
    int32_t OldSpanCount(const TyLine &Line, const TyPiece *Pieces) const;
    int32_t NewSpanCount(const TyLine &Line, const TyPiece *Pieces) const;
    // The line's span as it becomes when its pieces go the given way, made
    // from the line's text as it stands.
    QString Rebuilt(const TyLine &Line, const TyPiece *Pieces, bool ToOld) const;

    IxMarkupDocument *const _MarkupDocumentPtr;
    const QString _BlockName;
    // Room for Bytes of code, what is written kept.
    void Grow(size_t Bytes);

    // The code's first _Used bytes of _CodeRoom are written. The room is a
    // mapping of its own: the kernel grows it, or moves its pages, without
    // copying what is written (an entry that takes stretch after stretch of
    // a rename grows many times).
    struct TyUnmap {
        size_t Room;
        void operator()(uint8_t *P) const;
    };
    std::unique_ptr<uint8_t, TyUnmap> _Code{nullptr, TyUnmap{0}};
    size_t _CodeRoom = 0, _Used = 0;
    std::vector<TyKind> _Kinds;
    std::vector<char16_t> _OldUnits, _NewUnits;
    size_t _LineCount = 0;
    // What the code's differences are taken from: the line before's; where
    // the last line's code begins and ends (its repeat count follows it, the
    // last bytes written), and that count.
    int32_t _LastLine = 0, _FirstLine = 0;
    Int64 _LastOldUniqueID = 0, _LastNewUniqueID = 0;
    size_t _LastAt = 0, _LastEnd = 0;
    uint64_t _LastRepeats = 0;
    // That code as values, to tell a line coded alike without coding it.
    int32_t _LastLineStep = 0;
    Int64 _LastOldStep = 0, _LastNewStep = 0;
    std::vector<TyPiece> _LastPieces;
    int32_t _LastKind = -1;
};

class TxMarkupDentSnapshot : public TxObject, public virtual IxMarkupDocumentSnapshot {
public:
    TxMarkupDentSnapshot(IxMarkupDocument *MarkupDocument, int32_t Line, const Ref<IyFastStringList> &Source,
                         const TyArrayOfInt64 &SourceUniqueIDs, const Ref<IyFastStringList> &Target,
                         const TyArrayOfInt64 &TargetUniqueIDs);

    void Exec(TxEditDirection Direction) override;
    Ref<IxMarkupDocument> getMarkupDocument() override { return Ref<IxMarkupDocument>(_MarkupDocumentPtr); }
    bool getMustStoreWithinBlockDo() override { return true; }
    bool Combine(const Ref<IxMarkupDocumentSnapshot> &) override { return false; }
    QString getBlockName() override { return QString(); }
    // An indentation change has no points or texts.
    Ref<IxMarkupPoint> getMPMin() override;
    Ref<IxMarkupPoint> getOldMPMax() override;
    Ref<IxTextListRD> getOldText() override;
    Ref<IxMarkupPoint> getNewMPMax() override;
    Ref<IxTextListRD> getNewText() override;

private:
    IxMarkupDocument *const _MarkupDocumentPtr;
    const int32_t _Line;
    const Ref<IyFastStringList> _Source;
    const TyArrayOfInt64 _SourceUniqueIDs;
    const Ref<IyFastStringList> _Target;
    const TyArrayOfInt64 _TargetUniqueIDs;
};

class TxMarkupBlockIDSnapshot : public TxObject, public virtual IxMarkupBlockIDSnapshot {
public:
    TxMarkupBlockIDSnapshot(IxMarkupDocument *MarkupDocument, Int64 BlockID)
        : _MarkupDocumentPtr(MarkupDocument), _BlockID(BlockID) {}

    void Exec(TxEditDirection Direction) override;
    Ref<IxMarkupDocument> getMarkupDocument() override { return Ref<IxMarkupDocument>(_MarkupDocumentPtr); }
    bool getMustStoreWithinBlockDo() override { return false; }
    Int64 getBlockID() const { return _BlockID; }

private:
    IxMarkupDocument *const _MarkupDocumentPtr;
    const Int64 _BlockID;
};

class TxMarkupSelectionSnapshot : public TxObject, public virtual IxMarkupSelectionSnapshot {
public:
    // The document and GUID come from the selection; the points are cloned.
    TxMarkupSelectionSnapshot(IxMarkupSelection *MarkupSelection, const Ref<IxMarkupPoint> &MarkupPoint1,
                              const Ref<IxMarkupPoint> &MarkupPoint2);

    void Exec(TxEditDirection Direction) override;
    Ref<IxMarkupDocument> getMarkupDocument() override { return Ref<IxMarkupDocument>(_MarkupDocumentPtr); }
    bool getMustStoreWithinBlockDo() override { return false; }
    Ref<IyGUID> getGUID() override { return _GUID; }
    Ref<IxMarkupPoint> getMarkupPoint1() override { return _MarkupPoint1; }
    Ref<IxMarkupPoint> getMarkupPoint2() override { return _MarkupPoint2; }

private:
    IxMarkupDocument *const _MarkupDocumentPtr;
    const Ref<IyGUID> _GUID;
    const Ref<IxMarkupPoint> _MarkupPoint1, _MarkupPoint2;
};

class TxMarkupSnapshotItem : public TxObject, public virtual IxMarkupSnapshotItem {
public:
    TxMarkupSnapshotItem(const Ref<IxMarkupSnapshot> &MarkupSnapshot, Int64 UniqueID)
        : _MarkupSnapshot(MarkupSnapshot), _UniqueID(UniqueID) {}
    Ref<IxMarkupSnapshot> getMarkupSnapshot() override { return _MarkupSnapshot; }
    Int64 getUniqueID() override { return _UniqueID; }

private:
    const Ref<IxMarkupSnapshot> _MarkupSnapshot;
    const Int64 _UniqueID;
};

class TxMarkupSnapshots : public TxObject, public virtual IxMarkupSnapshots {
public:
    // The document is not counted: it owns the tape.
    explicit TxMarkupSnapshots(IxMarkupDocument *MarkupDocument);

    void BeginDoBlock(const QString &Name) override;
    void EndDoBlock() override;
    Ref<IxMarkupSnapshot> Push(const Ref<IxMarkupSnapshot> &MarkupSnapshot) override;
    Ref<IxMarkupSnapshot> Pop(TxEditDirection Direction) override;
    Ref<IxMarkupSnapshot> Peek(TxEditDirection Direction, int32_t Offset) override;
    bool CanExec(TxEditDirection Direction) override;
    void Exec(TxEditDirection Direction, bool Block) override;
    void Exec(TxEditDirection Direction) override;
    void Clear(TxEditDirection Direction) override;
    Ref<IxMarkupDocument> getMarkupDocument() override { return Ref<IxMarkupDocument>(_MarkupDocumentPtr); }
    TxEditDirection getDirection() override { return _Direction; }
    bool getBlock() override { return _Block; }
    QString getBlockName() override { return _BlockName; }
    Int64 getUniqueID() override;

    // Entries of one edit are held back until the edit has succeeded, so a
    // failing edit leaves the tape exactly as it was.
    void BeginGroup();
    void CommitGroup();
    void RollbackGroup();
    // The entries held back so far (for restoring selections on a rollback).
    const std::vector<Ref<IxMarkupSnapshot>> &getPending() const { return _Pending; }

    // Entries on one side, for tests and the editor's menus.
    int32_t getCount(TxEditDirection Direction);

private:
    static int32_t DirectionToSign(TxEditDirection Direction);
    void Store(const Ref<IxMarkupSnapshot> &MarkupSnapshot);
    Ref<IxMarkupDocumentSnapshot> FindDocumentSnapshot(TxEditDirection Direction);

    IxMarkupDocument *const _MarkupDocumentPtr;
    TxEditDirection _Direction = TxEditDirection::edNormal;
    Ref<IxObjectTape18<IxMarkupSnapshotItem>> _Snapshots;
    Int64 _UniqueID = 1;
    bool _Block = false;
    QString _BlockName;
    bool _Holding = false;
    std::vector<Ref<IxMarkupSnapshot>> _Pending;
};
