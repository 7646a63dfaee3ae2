/*
 * Shows the message and severity icon of the marker the editor reports as hot for its selection.
 * Open copies the text and icon index from the marker, UpdateLayout turns them into an icon point
 * and a message rectangle, and painting draws from these stored values. Cursor and click test the
 * same rectangle, so a layout has to follow a change of text, font or image list.
 */
#include "Windows/Views/XMLErrorBar_y.h"

#include "Collections/Assert_y.h"
#include "Drawing/SVGImageList_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Text/MarkupMarkers_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Workbench/ImageListManager_y.h"

#include <algorithm>

TyXMLErrorBar::TyXMLErrorBar(QWidget *Owner) : TWinControlW(Owner) {}

TyXMLErrorBar::~TyXMLErrorBar() = default;

int32_t TyXMLErrorBar::SeverityImageIndex(TyXMLErrSeverity Severity) {
    switch (Severity) {
    case TyXMLErrSeverity::errError:
    case TyXMLErrSeverity::errFatal:
    case TyXMLErrSeverity::errTermination:
        return 1;
    case TyXMLErrSeverity::errWarning:
        return 0;
    case TyXMLErrSeverity::errOk:
        return 2;
    case TyXMLErrSeverity::errInfo:
        return -1;
    }
    // The switch has no default, which lets a compiler warn about an enumerator left out. Only a
    // value outside those listed gets here.
    AssertionFailure(__FILE__, __LINE__);
}

Ref<IxMarkupMarker> TyXMLErrorBar::getMarkupMarker() const { return _MarkupMarker; }

// ReasonCount tells two empty states apart: 0 for a bar opened on an editor with nothing to show,
// -1 for a closed one. The positions go back to -1, so the caller must run UpdateLayout
// afterwards.
void TyXMLErrorBar::Forget(TxEditor *Editor, int32_t ReasonCount) {
    _Editor = Editor;
    _MarkupMarker = nullptr;
    _MarkupMarkerIconPoint = QPoint(-1, -1);
    _MarkupMarkerReason.clear();
    _MarkupMarkerReasonCount = ReasonCount;
    _MarkupMarkerReasonRect = TyRect{-1, -1, -1, -1};
}

void TyXMLErrorBar::Open(TxEditor *Editor) {
    const Ref<IxMarkupMarker> Marker = Editor->getMarkupMarkers()->getHotMarker(
        Editor->getMarkupSelection()->getMPMin());
    // A marker always carries its error; one without counts as no marker.
    const Ref<IyMarkupError> XMLErr = Marker ? Marker->getXMLErr() : nullptr;
    const bool shows = Marker && Marker->getVisible() && XMLErr;
    const QString Reason = shows ? XMLErr->getReason() : QString();
    const int32_t ImageIndex = shows ? SeverityImageIndex(XMLErr->getSeverity()) : -1;
    // The caret moves at every key, mostly where the bar keeps showing the
    // same: nothing is measured or painted again then.
    const bool same = shows ? Marker == _MarkupMarker && Reason == _MarkupMarkerReason
                            : !_MarkupMarker && _MarkupMarkerReasonCount == 0;
    // The other conditions catch what marker and text do not show: a changed severity, another
    // editor, a bar not yet laid out (icon point still -1), and a height made outdated by a new
    // font or scale.
    if (same && ImageIndex == _SeverityImageIndex && Editor == _Editor && _MarkupMarkerIconPoint.x() >= 0 &&
        height() == getCanvasCharHeight() + AdjustDPIValue(4))
        return;
    if (shows) {
        // Has to come before the assignments, as it clears the same fields.
        Forget(Editor, 0);
        _MarkupMarker = Marker;
        _MarkupMarkerReason = Reason;
        _MarkupMarkerReasonCount = int32_t(_MarkupMarkerReason.size());
        _SeverityImageIndex = ImageIndex;
    } else {
        Forget(Editor, 0);
        _SeverityImageIndex = -1;
    }
    UpdateLayout();
}

// The count of -1 makes the next Open lay the bar out even when it finds no marker, because an
// empty bar counts as unchanged only with a count of 0.
void TyXMLErrorBar::Close() {
    // The icon index stays: nothing is painted in front without an editor.
    Forget(nullptr, -1);
    UpdateLayout();
}

void TyXMLErrorBar::UpdateLayout() {
    const int32_t Height = getCanvasCharHeight() + AdjustDPIValue(4);
    setFixedHeight(Height);
    // Without images only the height is set; setSeverityImages runs the layout again when a list
    // arrives.
    if (!_SeverityImages)
        return;
    // Where AdjustDPIValue returns its argument unchanged, a character height of 16 gives a bar 20
    // high. An icon of 16 by 16 then sits at (7, 2), and the message starts at 7 + 16 + 3 = 26.
    _MarkupMarkerIconPoint = QPoint(AdjustDPIValue(7), (Height - _SeverityImages->getHeight()) / 2);
    const Ref<IxCanvas> Canvas = getCanvas();
    {
        TxCanvasPaint Measuring(Canvas.get(), {TxGDI::xFont}, false);
        const int32_t FontHeight = Canvas->getFontHeight();
        QSize Size(0, FontHeight);
        // The closed state's count of -1 becomes 0 here, so no negative length reaches the canvas.
        Canvas->TextSize(_MarkupMarkerReason.constData(), std::max(0, _MarkupMarkerReasonCount), false, Size);
        TyRect &R = _MarkupMarkerReasonRect;
        R.Left = _MarkupMarkerIconPoint.x() + _SeverityImages->getWidth() + AdjustDPIValue(3);
        R.Top = (Height - FontHeight) / 2;
        R.Bottom = R.Top + FontHeight;
        R.Right = R.Left + Size.width();
    }
    update();
}

bool TyXMLErrorBar::MouseIsWithinMarkupMarkerReason() {
    const TyRect &R = _MarkupMarkerReasonRect;
    if (!_MouseInControl || !_MarkupMarker ||
        !getMouseIsWithinRect(QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top)))
        return false;
    // Read from the marker at each call rather than kept from Open, so the answer follows the
    // severity the marker has now.
    const Ref<IyMarkupError> XMLErr = _MarkupMarker->getXMLErr();
    return XMLErr && XMLErr->getSeverity() != TyXMLErrSeverity::errOk;
}

void TyXMLErrorBar::setSeverityImages(TySVGImageList *Value) {
    _SeverityImages = Value;
    UpdateLayout();
}

void TyXMLErrorBar::HintShowEvent(int32_t &, int32_t &, QString &Tooltip, QRect &) { Tooltip = _MarkupMarkerReason; }

void TyXMLErrorBar::UpdateCursor() {
    if (MouseIsWithinMarkupMarkerReason())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void TyXMLErrorBar::MouseEnterEvent() {
    _MouseInControl = true;
    UpdateCursor();
}

void TyXMLErrorBar::MouseMoveEvent(int32_t, int32_t, Qt::KeyboardModifiers) { UpdateCursor(); }

void TyXMLErrorBar::MouseLeaveEvent() {
    _MouseInControl = false;
    unsetCursor();
    update();
}

void TyXMLErrorBar::LeftButtonDownEvent(int32_t, int32_t, Qt::KeyboardModifiers) {
    // The test also proves that marker and error exist, so the marker is used without a check of
    // its own. Visibility is passed as it is at the click, which may differ from what Open found.
    if (MouseIsWithinMarkupMarkerReason() && _OnClick)
        _OnClick(_MarkupMarker->getGUID(), _MarkupMarker->getVisible(), _MarkupMarker->getXMLErr());
}

void TyXMLErrorBar::FontChangedEvent() { UpdateLayout(); }

void TyXMLErrorBar::PaintBGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const TColor Background = Theme().ErrorBarBackground;
    Canvas->getBrush()->setColor(Background);
    Canvas->getPen()->setColor(Background);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
}

void TyXMLErrorBar::PaintFGEvent() {
    if (!_Editor)
        return;
    const Ref<IxCanvas> Canvas = getCanvas();
    // Without an icon the message does not move left, since the layout reserves the icon's width
    // whatever the index is.
    if (_SeverityImages && _SeverityImageIndex != -1)
        Canvas->DrawSVGIcon(_SeverityImages, _MarkupMarkerIconPoint.x(), _MarkupMarkerIconPoint.y(),
                            _SeverityImageIndex, true);
    // Not cut to the bar's width: the window clips it.
    Canvas->getFont()->setColor(Theme().ErrorBarText);
    Canvas->DrawText(TyPoint{_MarkupMarkerReasonRect.Left, _MarkupMarkerReasonRect.Top},
                     _MarkupMarkerReason.constData(), std::max(0, _MarkupMarkerReasonCount), TA_LEFT);
}

void InstallXMLErrorBarImageListsAdjusted() {
    // Icon sizes enter both the icon point and the message rectangle, so new sizes need a new
    // layout. Components of other types fail the cast and are passed over.
    SetImageListsAdjustedHook([](QObject *Component) {
        if (auto *Bar = qobject_cast<TyXMLErrorBar *>(Component))
            Bar->UpdateLayout();
    });
}

void UninstallXMLErrorBarImageListsAdjusted() { SetImageListsAdjustedHook(nullptr); }
