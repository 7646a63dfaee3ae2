#pragma once
// The box drawn around a name in the content-model rows: a filled rectangle
// with a one-pixel border whose corners are each square or cut diagonally.
// The fill is the painter's brush colour, the border its pen colour, both
// read at the call and given back afterwards.

#include "Collections/Quintle_y.h"
#include "Collections/Set_y.h"

class QPainter;

enum class TyTUCCorner : uint8_t { cTopLeft, cTopRight, cBottomLeft, cBottomRight };
using TyTUCCorners = TySet<TyTUCCorner>;

class IyTUCPainter : public virtual IyObject {
public:
    // Rect: right and bottom exclusive. A brush of Qt::NoBrush fills nothing.
    virtual void PaintTUC(QPainter *Canvas, const TyRect &Rect, TyTUCCorners TUCCorners) = 0;
};

class CyTUCPainter : public CyObject, public virtual IyTUCPainter {
public:
    void PaintTUC(QPainter *Canvas, const TyRect &Rect, TyTUCCorners TUCCorners) override;
};

// The one instance, made on first use.
Ref<IyTUCPainter> TUCPainter();
