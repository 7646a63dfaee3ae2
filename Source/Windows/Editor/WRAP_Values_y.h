#pragma once
// The editor's wrapped layout in small immutable values: lines, rows within
// lines, character offsets within rows, canvas x and y and their pairs and
// boxes; the wrap info of one line and the cache of the most recently used
// wrap infos, keyed by the line record's unique ID.

#include "Collections/Fast/FastList_y.h"
#include "Collections/Quintle_y.h"
#include "Drawing/Display_xT.h"
#include "Text/Editor_xI.h"

#include <array>

class IyOffset : public virtual IyObject {
public:
    virtual Ref<IyOffset> Add(Int64 Offset) = 0;
    virtual Int64 getOffset() = 0;
};

class IyLineRowOffset : public virtual IyObject {
public:
    virtual Ref<IyLineRow> getLineRow() = 0;
    virtual Ref<IyOffset> getOffset() = 0;
};

class IyX : public virtual IyObject {
public:
    virtual Int64 getX() = 0;
};
class IyY : public virtual IyObject {
public:
    virtual Int64 getY() = 0;
};
class IyYY : public virtual IyObject {
public:
    virtual Ref<IyY> getT() = 0;
    virtual Ref<IyY> getB() = 0;
};
class IyXY : public virtual IyObject {
public:
    virtual Ref<IyX> getX() = 0;
    virtual Ref<IyY> getY() = 0;
    virtual Ref<IxDisplayPoint> getDisplayPoint() = 0;
    virtual TyPoint getPoint() = 0;
};
class IyXYXY : public virtual IyObject {
public:
    virtual Ref<IyXY> getLT() = 0;
    virtual Ref<IyXY> getRB() = 0;
};

class CyLine : public CyObject, public virtual IyLine {
public:
    explicit CyLine(Int64 Line) : _Line(Line) {}
    Int64 getLine() override { return _Line; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    Int64 _Line;
};

class CyRow : public CyObject, public virtual IyRow {
public:
    explicit CyRow(Int64 Row) : _Row(Row) {}
    Int64 getRow() override { return _Row; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    Int64 _Row;
};

class CyOffset : public CyObject, public virtual IyOffset {
public:
    explicit CyOffset(Int64 Offset) : _Offset(Offset) {}
    Ref<IyOffset> Add(Int64 Offset) override;
    Int64 getOffset() override { return _Offset; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    Int64 _Offset;
};

class CyLineRow : public CyObject, public virtual IyLineRow {
public:
    CyLineRow(const Ref<IyLine> &Line, const Ref<IyRow> &Row) : _Line(Line), _Row(Row) {}
    Ref<IyLine> getLine() override { return _Line; }
    Ref<IyRow> getRow() override { return _Row; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    Ref<IyLine> _Line;
    Ref<IyRow> _Row;
};

class CyLineRowOffset : public CyObject, public virtual IyLineRowOffset {
public:
    CyLineRowOffset(const Ref<IyLineRow> &LineRow, const Ref<IyOffset> &Offset) : _LineRow(LineRow), _Offset(Offset) {}
    Ref<IyLineRow> getLineRow() override { return _LineRow; }
    Ref<IyOffset> getOffset() override { return _Offset; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    Ref<IyLineRow> _LineRow;
    Ref<IyOffset> _Offset;
};

class CyX : public CyObject, public virtual IyX {
public:
    explicit CyX(Int64 X) : _X(X) {}
    Int64 getX() override { return _X; }

private:
    Int64 _X;
};

class CyY : public CyObject, public virtual IyY {
public:
    explicit CyY(Int64 Y) : _Y(Y) {}
    Int64 getY() override { return _Y; }

private:
    Int64 _Y;
};

class CyYY : public CyObject, public virtual IyYY {
public:
    CyYY(const Ref<IyY> &T, const Ref<IyY> &B) : _T(T), _B(B) {}
    Ref<IyY> getT() override { return _T; }
    Ref<IyY> getB() override { return _B; }

private:
    Ref<IyY> _T;
    Ref<IyY> _B;
};

class CyXY : public CyObject, public virtual IyXY {
public:
    explicit CyXY(const Ref<IxDisplayPoint> &DisplayPoint);
    explicit CyXY(const TyPoint &Point);
    explicit CyXY(const TyPoint64 &Point);
    CyXY(Int64 X, Int64 Y);
    CyXY(const Ref<IyX> &X, const Ref<IyY> &Y) : _X(X), _Y(Y) {}
    Ref<IyX> getX() override { return _X; }
    Ref<IyY> getY() override { return _Y; }
    Ref<IxDisplayPoint> getDisplayPoint() override;
    TyPoint getPoint() override;
    TyPoint64 getPoint64();

private:
    Ref<IyX> _X;
    Ref<IyY> _Y;
};

class CyXYXY : public CyObject, public virtual IyXYXY {
public:
    CyXYXY(const Ref<IyXY> &LT, const Ref<IyXY> &RB) : _LT(LT), _RB(RB) {}
    Ref<IyXY> getLT() override { return _LT; }
    Ref<IyXY> getRB() override { return _RB; }

private:
    Ref<IyXY> _LT;
    Ref<IyXY> _RB;
};

// Shorthands for the values above.
Ref<IyLineRow> MakeLineRow(Int64 Line, Int64 Row);
Ref<IyLineRowOffset> MakeLineRowOffset(Int64 Line, Int64 Row, Int64 Offset);
Int64 LineOf(const Ref<IyLineRow> &LineRow);
Int64 RowOf(const Ref<IyLineRow> &LineRow);

// The layout of one line: see the wrapper for how the arrays are filled.
// A long unwrapped line holds only a window of its positions (entry 0 of the
// arrays is position getBase()) and the x of every LongLineChunk-th position
// measured so far; X and dX read a position wherever it lies and estimate
// what is not measured.
class IyWrapInfo : public virtual IyObject {
public:
    virtual int32_t *getCount() = 0;
    virtual TyArrayOfInteger *getdXs() = 0;
    virtual TyArrayOfInt64 *getXs() = 0;
    virtual TyArrayOfInteger *getYs() = 0;
    virtual TyArrayOfInteger *getOffsetHeads() = 0;
    virtual TyArrayOfInteger *getOffsetTails() = 0;
    virtual TyArrayOfInt64 *getXHeads() = 0;
    virtual TyArrayOfInt64 *getXTails() = 0;
    virtual Int64 X(Int64 P) = 0;
    virtual int32_t dX(Int64 P) = 0;
    // The x right of the end-of-line mark: exact once the line's end was
    // measured, else estimated from its length.
    virtual Int64 getWidth() = 0;
};

constexpr int32_t LongLineChunk = 4096;

class CyWrapInfo : public CyObject, public virtual IyWrapInfo {
public:
    int32_t *getCount() override { return &_Count; }
    TyArrayOfInteger *getdXs() override { return &_dXs; }
    TyArrayOfInt64 *getXs() override { return &_Xs; }
    TyArrayOfInteger *getYs() override { return &_Ys; }
    TyArrayOfInteger *getOffsetHeads() override { return &_OffsetHeads; }
    TyArrayOfInteger *getOffsetTails() override { return &_OffsetTails; }
    TyArrayOfInt64 *getXHeads() override { return &_XHeads; }
    TyArrayOfInt64 *getXTails() override { return &_XTails; }
    Int64 X(Int64 P) override;
    int32_t dX(Int64 P) override;
    Int64 getWidth() override;

    // The long-line state (the wrapper fills it): whether the arrays hold a
    // window, its first position, the x of position k * LongLineChunk at
    // index k, the exact width once known (else -1) and the width per
    // character to estimate with.
    bool Windowed = false;
    Int64 Base = 0;
    TyArrayOfInt64 ChunkXs;
    Int64 EndX = -1;
    int32_t CharWidth = 1;

private:
    Int64 EstimateX(Int64 P);

    int32_t _Count = 0;
    TyArrayOfInteger _dXs, _Ys, _OffsetHeads, _OffsetTails;
    TyArrayOfInt64 _Xs, _XHeads, _XTails;
};

class IyWrapInfoCache : public virtual IyObject {
public:
    virtual void Clear() = 0;
    // True and the cached info on a hit; false and a fresh empty info, now
    // held in the least recently used slot, on a miss.
    virtual bool Retrieve(Int64 UniqueID, Ref<IyWrapInfo> &WrapInfo) = 0;
    // Line OldUniqueID, measured in pieces, is now NewUniqueID, Count units
    // long, unchanged before the 0-based Head0: the piece starts before
    // the edit are kept for it, so that an edit near the end of a line of
    // megabytes measures only the pieces around it again.
    virtual void Carry(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Count, Int64 Head0) = 0;
};

class CyWrapInfoCache : public CyObject, public virtual IyWrapInfoCache {
public:
    static constexpr int SlotCount = 100;
    CyWrapInfoCache();
    void Clear() override;
    bool Retrieve(Int64 UniqueID, Ref<IyWrapInfo> &WrapInfo) override;
    void Carry(Int64 OldUniqueID, Int64 NewUniqueID, int32_t Count, Int64 Head0) override;

private:
    // 64 bits wide so that the least-recently-used order stays defined for
    // the life of the program.
    Int64 _LastAccess = 0;
    std::array<Int64, SlotCount> _LastAccesses{};
    std::array<Int64, SlotCount> _UniqueIDs{};
    std::array<Ref<IyWrapInfo>, SlotCount> _WrapInfos;
};
