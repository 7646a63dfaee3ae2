/*
 * Shows a path as a row of names with arrows between them and reports a click on a name through
 * _OnSelect. Names, URLs and rectangles lie in parallel vectors whose length is _Count; Resize
 * alters them together, and UpdateLayout must follow, since painting and hit testing rely on its
 * rectangles. A press grabs the mouse, and that grab is itself the pressed state; the release ends
 * it and leads to GoToLevel.
 */
#include "Windows/Dialogs/BreadCrumbs_y.h"

#include "Collections/Exception_y.h"
#include "Windows/Dialogs/URLBreadCrumbs_y.h"
#include "Workbench/WindowRenderer_y.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

// Lengths are in device-independent pixels; Qt scales them to the screen.
namespace {

constexpr int32_t cCrumbsLeft = 5;
constexpr int32_t cCrumbsSeparator = 18;
constexpr int32_t cCrumbsHotMargin = 3;
constexpr int32_t cCrumbsExtraHeight = 8;

} // namespace

TyBreadCrumbs::TyBreadCrumbs(QWidget *Owner) : TWinControlW(Owner) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    FitHeight();
}

// A font 16 high gives a bar of 24, and UpdateLayout then centres the text with 4 above it.
void TyBreadCrumbs::FitHeight() { setFixedHeight(QFontMetrics(font()).height() + cCrumbsExtraHeight); }

void TyBreadCrumbs::FontChangedEvent() {
    FitHeight();
    UpdateLayout();
}

void TyBreadCrumbs::Resize(int32_t Count) {
    _Count = Count;
    _Names.resize(size_t(Count));
    _URLs.resize(size_t(Count));
    _NameRects.resize(size_t(Count));
    _SeparatorRects.resize(size_t(Count));
}

void TyBreadCrumbs::Open(const QString &Name, const Ref<IyURL> &URL) {
    Close();
    Add(Name, URL);
}

void TyBreadCrumbs::Open(const Ref<IyURL> &URL) {
    // The lists are filled before Close, so an exception here leaves the bar as it was.
    QStringList names, urls;
    CyURLBreadCrumbs::GetNamesAndURLs(URL, names, urls);
    Close();
    for (qsizetype i = 0; i < names.size(); ++i)
        Add(names[i], New<CyURL>(urls[i]));
    UpdateLayout();
}

void TyBreadCrumbs::Add(const QString &Name, const Ref<IyURL> &URL) {
    Resize(_Count + 1);
    _Names.back() = Name;
    _URLs.back() = URL;
    UpdateLayout();
}

void TyBreadCrumbs::Remove() {
    if (_Count == 0)
        return;
    Resize(_Count - 1);
    UpdateLayout();
}

void TyBreadCrumbs::Close() {
    Resize(0);
    UpdateLayout();
}

// Cuts the bar before calling the handler: with a, b and c, level 1 leaves a, and the handler gets
// b and can add it anew. The copies are needed because Resize drops the entries, and they restore
// the bar if the handler throws.
void TyBreadCrumbs::GoToLevel(int32_t Level) {
    if (Level < 0 || Level >= _Count)
        return;
    const QString name = _Names[size_t(Level)];
    const Ref<IyURL> url = _URLs[size_t(Level)];
    const std::vector<QString> names = _Names;
    const std::vector<Ref<IyURL>> urls = _URLs;
    Resize(Level);
    UpdateLayout();
    try {
        if (_OnSelect)
            _OnSelect(this, name, url);
    } catch (...) {
        Resize(int32_t(names.size()));
        _Names = names;
        _URLs = urls;
        UpdateLayout();
        throw;
    }
}

void TyBreadCrumbs::UpdateLayout() {
    const QFontMetrics metrics(font());
    const int32_t top = (height() - metrics.height()) / 2;
    const int32_t bottom = top + metrics.height();
    // Names 30 and 40 wide give a first name from 3 to 34, a separator from 33 to 52 and a second
    // name from 51 to 92.
    int32_t right = cCrumbsLeft - 1;
    for (int32_t i = 0; i < _Count; ++i) {
        if (i > 0) {
            _SeparatorRects[size_t(i)] = QRect(QPoint(right - 1, top), QPoint(right + cCrumbsSeparator, bottom));
            right += cCrumbsSeparator;
        } else {
            _SeparatorRects[0] = QRect();
        }
        const int32_t w = metrics.horizontalAdvance(_Names[size_t(i)]);
        _NameRects[size_t(i)] = QRect(QPoint(right - 1, top), QPoint(right + w, bottom));
        right += w;
    }
    update();
}

// Uses the cursor's present position and not an event's, so paintEvent can call it too. Index is
// -1 when no name is hit.
bool TyBreadCrumbs::MouseIsWithinNameRect(int32_t &Index) {
    const QPoint at = mapFromGlobal(QCursor::pos());
    for (int32_t i = 0; i < _Count; ++i)
        if (_NameRects[size_t(i)].contains(at)) {
            Index = i;
            return true;
        }
    Index = -1;
    return false;
}

void TyBreadCrumbs::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(ColorToRGB(clBtnFace)));
    painter.setPen(ToQColor(ColorToRGB(clWindowFrame)));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const TColor text = ColorToRGB(SystemColor(COLOR_BTNTEXT));
    const QSize arrow = WindowRenderer()->GetRightArrowSize();
    for (int32_t i = 1; i < _Count; ++i) {
        const QRect r = _SeparatorRects[size_t(i)];
        WindowRenderer()->PaintRightArrow(&painter, r.left() + (r.width() - 1) / 2, r.top() + (r.height() - 1) / 2,
                                          arrow.width(), text);
    }
    int32_t hot = -1;
    MouseIsWithinNameRect(hot);
    const bool pressed = QWidget::mouseGrabber() == this;
    const Ref<IyColorManagerGroup> colors = getColorManagerGroup();
    for (int32_t i = 0; i < _Count; ++i) {
        const QRect r = _NameRects[size_t(i)];
        QColor ink = ToQColor(text);
        QPoint at = r.topLeft();
        if (i == hot) {
            // Both corners belong to the rectangle, so two rows stay free above and below the
            // band.
            const QRect band(QPoint(r.left() - cCrumbsHotMargin, 2),
                             QPoint(r.right() + cCrumbsHotMargin - 1, height() - 3));
            painter.fillRect(band, ToQColor(pressed ? colors->getWindowExplorerPressedBackgroundColor()
                                                    : colors->getWindowExplorerHotBackgroundColor()));
            ink = ToQColor(pressed ? colors->getWindowExplorerPressedTextColor()
                                   : colors->getWindowExplorerHotTextColor());
            if (pressed)
                at += QPoint(1, 1);
        }
        painter.setPen(ink);
        painter.drawText(QRect(at, r.size()), Qt::AlignLeft | Qt::AlignTop, _Names[size_t(i)]);
    }
}

void TyBreadCrumbs::mouseMoveEvent(QMouseEvent *) {
    int32_t index = -1;
    setCursor(MouseIsWithinNameRect(index) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The highlighted name is found while painting, so each move needs a repaint.
    update();
}

void TyBreadCrumbs::leaveEvent(QEvent *) {
    unsetCursor();
    update();
}

void TyBreadCrumbs::mousePressEvent(QMouseEvent *Event) {
    if (Event->button() != Qt::LeftButton || (QWidget::mouseGrabber() && QWidget::mouseGrabber() != this))
        return;
    // With the grab the release arrives here even when the button is let go outside the bar.
    grabMouse();
    update();
}

void TyBreadCrumbs::mouseReleaseEvent(QMouseEvent *Event) {
    if (Event->button() != Qt::LeftButton || QWidget::mouseGrabber() != this)
        return;
    // Released before the handler runs, since other windows it opens would get no mouse input
    // during a grab. The name under the cursor now counts, not the one pressed; letting go
    // elsewhere selects nothing.
    releaseMouse();
    update();
    int32_t index = -1;
    if (!MouseIsWithinNameRect(index))
        return;
    // A level that cannot be opened is reported here: nothing above a click
    // could catch it, and the bar is back as it was.
    try {
        GoToLevel(index);
    } catch (const std::exception &E) {
        ShowException(E);
    }
}
