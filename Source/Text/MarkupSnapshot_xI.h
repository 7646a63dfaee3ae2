#pragma once
// The undo and redo tape of a markup document and the snapshots on it: each
// snapshot reapplies one recorded change in either direction.

#include "Collections/GUID_y.h"
#include "Text/MarkupPoint_xI.h"

class IxMarkupSnapshot : public virtual IxObject {
public:
    // Direction is edUndo or edRedo.
    virtual void Exec(TxEditDirection Direction) = 0;
    virtual Ref<IxMarkupDocument> getMarkupDocument() = 0;
    // Kept inside an open do-block (the text changes) or dropped there.
    virtual bool getMustStoreWithinBlockDo() = 0;
};

class IxMarkupDocumentSnapshot : public virtual IxMarkupSnapshot {
public:
    // Undone or redone together with MarkupDocumentSnapshot.
    virtual bool Combine(const Ref<IxMarkupDocumentSnapshot> &MarkupDocumentSnapshot) = 0;
    virtual QString getBlockName() = 0;
    virtual Ref<IxMarkupPoint> getMPMin() = 0;
    virtual Ref<IxMarkupPoint> getOldMPMax() = 0;
    virtual Ref<IxTextListRD> getOldText() = 0;
    virtual Ref<IxMarkupPoint> getNewMPMax() = 0;
    virtual Ref<IxTextListRD> getNewText() = 0;
};

class IxMarkupBlockIDSnapshot : public virtual IxMarkupSnapshot {};

class IxMarkupSelectionSnapshot : public virtual IxMarkupSnapshot {
public:
    virtual Ref<IyGUID> getGUID() = 0;
    virtual Ref<IxMarkupPoint> getMarkupPoint1() = 0;
    virtual Ref<IxMarkupPoint> getMarkupPoint2() = 0;
};

// One entry of the tape; a boundary has no snapshot.
class IxMarkupSnapshotItem : public virtual IxObject {
public:
    virtual Ref<IxMarkupSnapshot> getMarkupSnapshot() = 0;
    virtual Int64 getUniqueID() = 0;
};

class IxMarkupSnapshots : public virtual IxObject {
public:
    virtual void BeginDoBlock(const QString &Name) = 0;
    virtual void EndDoBlock() = 0;
    // Null pushes a boundary. Returns the argument.
    virtual Ref<IxMarkupSnapshot> Push(const Ref<IxMarkupSnapshot> &MarkupSnapshot) = 0;
    virtual Ref<IxMarkupSnapshot> Pop(TxEditDirection Direction) = 0;
    virtual Ref<IxMarkupSnapshot> Peek(TxEditDirection Direction, int32_t Offset) = 0;
    virtual bool CanExec(TxEditDirection Direction) = 0;
    // One group, or with Block a run of groups whose text changes combine.
    virtual void Exec(TxEditDirection Direction, bool Block) = 0;
    virtual void Exec(TxEditDirection Direction) = 0;
    virtual void Clear(TxEditDirection Direction) = 0;
    virtual Ref<IxMarkupDocument> getMarkupDocument() = 0;
    virtual TxEditDirection getDirection() = 0;
    virtual bool getBlock() = 0;
    virtual QString getBlockName() = 0;
    // Number of the newest undo entry; 0 when there is none.
    virtual Int64 getUniqueID() = 0;
};
