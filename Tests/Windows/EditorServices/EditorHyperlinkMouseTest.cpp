// What Ctrl shows over a link: the hand cursor and the link's text
// underlined, both gone when Ctrl is let go or the mouse leaves. Keys and
// the mouse come as the X server reports them.
#include "../Editor/EditorFixture.h"
#include "Support/TestPaths.h"
#include "Windows/Editor/LinePainters_xT.h"
#include "Windows/EditorServices/EditorHyperlinkDetector_y.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Ctrl as X reports it: the modifiers held before the key.
void SendControl(QWidget *W, QEvent::Type Type) {
    const Qt::KeyboardModifiers held = Type == QEvent::KeyPress ? Qt::NoModifier : Qt::ControlModifier;
    QKeyEvent event(Type, Qt::Key_Control, held, 37, 0xffe3, Type == QEvent::KeyPress ? 0 : 4, QString());
    QApplication::sendEvent(W, &event);
}

// The window point in the middle of a text position's cell.
QPoint WindowPointOf(TxEditor *E, int32_t Col, int32_t Line) {
    const TRect r = E->getDCaret2(TPoint{Col, Line});
    const TyPoint w = E->getCanvas()->Canvas2Window(TyPoint{r.Left, (r.Top + r.Bottom) / 2});
    return QPoint(int(w.X) + 2, int(w.Y));
}

// The pointer moves there, and the widget under it hears of it as X tells it.
void MoveMouse(QWidget *W, QPoint At, Qt::KeyboardModifiers Held) {
    QCursor::setPos(W->mapToGlobal(At));
    QMouseEvent event(QEvent::MouseMove, QPointF(At), QPointF(W->mapToGlobal(At)), Qt::NoButton, Qt::NoButton, Held);
    QApplication::sendEvent(W, &event);
}

QImage Picture(QWidget *W) { return W->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The box around the pixels that differ within the band of rows Y0..Y1.
QRect Difference(const QImage &A, const QImage &B, int Y0, int Y1) {
    QRect box;
    for (int y = std::max(Y0, 0); y <= std::min(Y1, A.height() - 1); ++y)
        for (int x = 0; x < A.width(); ++x)
            if (A.pixel(x, y) != B.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

TEST(EditorHyperlinkMouseTest, CtrlOverALinkUnderlinesItAndShowsTheHandUntilCtrlIsLetGoOrTheMouseLeaves) {
    InstallEditorHyperlinkDetector();
    const auto uninstall = qScopeGuard([] { UninstallEditorHyperlinkDetector(); });
    // The link covers columns 5 to 22 of line 1.
    TyEditorFixture f(QStringLiteral("see http://x.org/a.xml then\nplain words here\nthird"));
    TxEditor *e = f.Editor.get();
    e->setTextOptions(e->getTextOptions() + TxTextOption::toHyperlinkDetection);
    // Focused first: gaining the focus hides the links.
    e->activateWindow();
    e->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([e] { return e->hasFocus(); }, 3000));
    f.Select(1, 3, 1, 3);
    const QPoint onLink = WindowPointOf(e, 12, 1), onPlain = WindowPointOf(e, 4, 2);
    const int rowHeight = int(e->getCharHeight());
    const auto band = [&](int32_t Line) {
        const int mid = WindowPointOf(e, 1, Line).y();
        return std::pair{mid - rowHeight / 2, mid + rowHeight / 2};
    };
    const auto [top1, bottom1] = band(1);
    const auto [top2, bottom2] = band(2);

    MoveMouse(e, onLink, Qt::NoModifier);
    EXPECT_EQ(e->cursor().shape(), Qt::IBeamCursor);
    const QImage plain = Picture(e);

    // Ctrl down over the link: the hand, and a line under the link's text only.
    SendControl(e, QEvent::KeyPress);
    ASSERT_TRUE(e->getIsHyperlinksVisible());
    EXPECT_EQ(e->cursor().shape(), Qt::PointingHandCursor);
    const QImage underlined = Picture(e);
    const QRect box = Difference(plain, underlined, top1, bottom1);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), WindowPointOf(e, 5, 1).x() - 3);
    EXPECT_LE(box.right(), WindowPointOf(e, 23, 1).x());
    EXPECT_GT(box.right(), WindowPointOf(e, 21, 1).x());
    EXPECT_GT(box.top(), WindowPointOf(e, 1, 1).y());
    EXPECT_TRUE(Difference(plain, underlined, top2, bottom2).isEmpty());
    {
        const QString folder = TestBinPath("/../pictures");
        QDir().mkpath(folder);
        EXPECT_TRUE(underlined.save(folder + QStringLiteral("/editor-hyperlink-under-mouse.png")));
    }

    // Over plain text with Ctrl still held: the text cursor, nothing underlined.
    MoveMouse(e, onPlain, Qt::ControlModifier);
    EXPECT_EQ(e->cursor().shape(), Qt::IBeamCursor);
    EXPECT_TRUE(Difference(plain, Picture(e), top1, bottom2).isEmpty());
    MoveMouse(e, onLink, Qt::ControlModifier);
    EXPECT_EQ(e->cursor().shape(), Qt::PointingHandCursor);

    // The mouse leaves the editor: the underline goes.
    QCursor::setPos(e->mapToGlobal(QPoint(-50, -50)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(e, &leave);
    EXPECT_TRUE(Difference(plain, Picture(e), top1, bottom2).isEmpty());

    // Over a link inside the selection a press begins a drag: no link shows.
    f.Select(1, 1, 1, 2);
    MoveMouse(e, WindowPointOf(e, 13, 1), Qt::ControlModifier);
    EXPECT_EQ(e->cursor().shape(), Qt::ArrowCursor);
    {
        TColor margin = 0;
        TyLineCells cells;
        cells.BGColors.resize(40);
        cells.FGColors.resize(40);
        cells.Styles.resize(40);
        New<TxLinePainterHyperlink>(e, 1)->Paint(1, e->getTextItems(), false, 0, 0, 1, 39, margin, cells);
        EXPECT_TRUE(std::none_of(cells.Styles.begin(), cells.Styles.end(),
                                 [](const TFontStyles &S) { return S.contains(TFontStyle::fsUnderline); }));
    }
    f.Select(1, 3, 1, 3);

    // Back over the link, then Ctrl let go: the text cursor and no underline.
    MoveMouse(e, onLink, Qt::ControlModifier);
    EXPECT_EQ(e->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(Difference(plain, Picture(e), top1, bottom1).isEmpty());
    SendControl(e, QEvent::KeyRelease);
    EXPECT_FALSE(e->getIsHyperlinksVisible());
    EXPECT_EQ(e->cursor().shape(), Qt::IBeamCursor);
    EXPECT_TRUE(Difference(plain, Picture(e), top1, bottom2).isEmpty());
}
