/*
 * Paints one line of text taken from an error object, with an icon in front for errors and
 * warnings. Open copies text and icon index, so the label keeps no reference to the error and
 * paints from the copies. The height depends on the font and is set only once the window exists.
 */
#include "Windows/Views/XMLErrorLabel_y.h"

#include "Drawing/Canvas_xT.h"
#include "Drawing/SVGImageList_y.h"
#include "Drawing/ThemeColors_y.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "XML/XMLErrs_y.h"

TyXMLErrorLabel::TyXMLErrorLabel(QWidget *Owner) : TWinControlW(Owner) { setFocusPolicy(Qt::NoFocus); }

// XMLErr must not be null; it is read without a check.
void TyXMLErrorLabel::Open(const Ref<IyXMLErr> &XMLErr) {
    const TyXMLErrSeverity Severity = XMLErr->getSeverity();
    QString Text = XMLErr->getReason();
    switch (Severity) {
    case TyXMLErrSeverity::errError:
    case TyXMLErrSeverity::errFatal:
    case TyXMLErrSeverity::errTermination:
    case TyXMLErrSeverity::errWarning:
        _SeverityImageIndex = TyXMLErrorBar::SeverityImageIndex(Severity);
        break;
    case TyXMLErrSeverity::errInfo:
        _SeverityImageIndex = -1;
        break;
    case TyXMLErrSeverity::errOk:
        // Reasons end in punctuation, which a count ("3x.") reads without.
        _SeverityImageIndex = -1;
        // Removes exactly one character, whatever it is: "3x." becomes "3x". An empty text stays
        // empty.
        Text.chop(1);
        break;
    }
    _Text = Text;
    update();
}

void TyXMLErrorLabel::Close() {
    _SeverityImageIndex = -1;
    _Text.clear();
    update();
}

void TyXMLErrorLabel::AdjustHeight() {
    // Returns without effect before the window is created; CreateWnd and showEvent call again
    // later.
    if (!testAttribute(Qt::WA_WState_Created))
        return;
    // With a character height of 16 and unscaled values the label is 24 high with the 3D frame and
    // 22 without.
    resize(width(), getCanvasCharHeight() + AdjustDPIValue(getCtl3D() ? 8 : 6));
}

void TyXMLErrorLabel::setSeverityImages(TySVGImageList *Value) {
    _SeverityImages = Value;
    update();
}

void TyXMLErrorLabel::CreateWnd() {
    TWinControlW::CreateWnd();
    AdjustHeight();
}

void TyXMLErrorLabel::showEvent(QShowEvent *Event) {
    TWinControlW::showEvent(Event);
    // The window exists from the first show on.
    AdjustHeight();
}

void TyXMLErrorLabel::HintShowEvent(int32_t &, int32_t &, QString &Tooltip, QRect &) { Tooltip = _Text; }

void TyXMLErrorLabel::PaintBGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const TColor Background = Theme().ErrorLabelBackground;
    Canvas->getBrush()->setColor(Background);
    Canvas->getPen()->setColor(Background);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
}

void TyXMLErrorLabel::PaintFGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const int32_t H = height();
    // Text starts at 1 without an icon. With one 16 wide and unscaled values it starts at 1 + 16 +
    // 3 = 20.
    int32_t X = 1;
    if (_SeverityImages && _SeverityImageIndex != -1) {
        Canvas->DrawSVGIcon(_SeverityImages, AdjustDPIValue(1), (H - _SeverityImages->getHeight()) / 2,
                            _SeverityImageIndex, true);
        X = AdjustDPIValue(1) + _SeverityImages->getWidth() + AdjustDPIValue(3);
    }
    // A text wider than the label ends in an ellipsis, so that it reads as
    // cut; its tooltip holds the whole text.
    Canvas->getFont()->setColor(Theme().ErrorLabelText);
    // A label 100 wide with X at 20 leaves 78 for the text; one narrower than its icon gives 0,
    // not a negative width. The named copy keeps the characters alive for the pointer passed
    // below.
    const QString Shown = fontMetrics().elidedText(_Text, Qt::ElideRight, std::max(width() - X - AdjustDPIValue(2), 0));
    Canvas->DrawText(TyPoint{X, (H - getCanvasCharHeight()) / 2}, Shown.constData(), int32_t(Shown.size()), TA_LEFT);
}
