/*
 * Draws a filled box with a one-pixel border and square or cut corners, on whole pixels. The fill
 * and the straight edges leave out four corner squares, which are then set pixel by pixel. The
 * painter object keeps no state between calls, so one instance can be shared.
 */
#include "Windows/BoundViews/TUCPainter_y.h"

#include <QPainter>

void CyTUCPainter::PaintTUC(QPainter *Canvas, const TyRect &Rect, TyTUCCorners TUCCorners) {
    const QBrush brush = Canvas->brush();
    const QPen pen = Canvas->pen();
    // Given back also when drawing fails.
    struct TyRestore {
        QPainter *Canvas;
        QBrush Brush;
        QPen Pen;
        ~TyRestore() {
            Canvas->setBrush(Brush);
            Canvas->setPen(Pen);
        }
    } restore{Canvas, brush, pen};

    const bool fill = brush.style() != Qt::NoBrush;
    const QColor F = brush.color();
    const QColor P = pen.color();
    const int32_t L = Rect.Left, T = Rect.Top, R = Rect.Right, B = Rect.Bottom;
    // A corner takes a quarter of the height, rounded down: a height of 20 gives 5. Below 4 it is
    // 0, and the edges alone meet at the corners.
    const int32_t g = (B - T) / 4;

    if (fill) {
        Canvas->setPen(Qt::NoPen);
        Canvas->setBrush(F);
        // Everything but the four g by g corner squares.
        Canvas->fillRect(QRect(QPoint(L + g, T), QPoint(R - g - 1, T + g - 1)), F);
        // QRect takes in its second point, hence the -1 on the exclusive right and bottom. For a
        // box 30 by 20 with g = 5 this strip covers x 0 to 29 and y 5 to 14.
        Canvas->fillRect(QRect(QPoint(L, T + g), QPoint(R - 1, B - g - 1)), F);
        Canvas->fillRect(QRect(QPoint(L + g, B - g), QPoint(R - g - 1, B - 1)), F);
    }
    // The straight edges, end points excluded as a line to them draws.
    const auto hLine = [&](int32_t X1, int32_t X2, int32_t Y) {
        if (X2 > X1)
            Canvas->fillRect(QRect(X1, Y, X2 - X1, 1), P);
    };
    const auto vLine = [&](int32_t X, int32_t Y1, int32_t Y2) {
        if (Y2 > Y1)
            Canvas->fillRect(QRect(X, Y1, 1, Y2 - Y1), P);
    };
    hLine(L + g, R - g, T);
    hLine(L + g, R - g, B - 1);
    vLine(L, T + g, B - g);
    vLine(R - 1, T + g, B - g);

    const auto pixel = [&](int32_t X, int32_t Y, bool Border) {
        if (Border)
            Canvas->fillRect(QRect(X, Y, 1, 1), P);
        else if (fill)
            Canvas->fillRect(QRect(X, Y, 1, 1), F);
    };
    // i and j count inwards from the corner's outer point, so one rule serves all four. In a cut
    // corner with g = 5, sums below 5 stay unpainted, 5 is the border and larger sums are fill.
    // The diagonal runs from (1,4) to (4,1) and joins the straight edges, which begin at 5.
    const auto corner = [&](TyTUCCorner Corner, int32_t X, int32_t Y, int32_t i, int32_t j) {
        if (TUCCorners.contains(Corner)) {
            const int32_t s = i + j;
            if (s >= g)
                pixel(X, Y, s == g);
        } else {
            pixel(X, Y, i == 0 || j == 0);
        }
    };
    for (int32_t i = 0; i < g; ++i)
        for (int32_t j = 0; j < g; ++j) {
            // Right and bottom are exclusive, so the mirrored corners count back from R - 1 and B
            // - 1.
            corner(TyTUCCorner::cTopLeft, L + i, T + j, i, j);
            corner(TyTUCCorner::cTopRight, R - 1 - i, T + j, i, j);
            corner(TyTUCCorner::cBottomLeft, L + i, B - 1 - j, i, j);
            corner(TyTUCCorner::cBottomRight, R - 1 - i, B - 1 - j, i, j);
        }
}

Ref<IyTUCPainter> TUCPainter() {
    static const Ref<IyTUCPainter> Painter = New<CyTUCPainter>();
    return Painter;
}
