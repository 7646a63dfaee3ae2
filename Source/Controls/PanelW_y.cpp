/*
 * Paints a few small form controls straight onto their canvas. The panel and the font sample fill
 * their whole area, while the wrapped text and the two labels draw only glyphs and leave the
 * background alone. The labels share two helpers, one that draws the line and one that sets the
 * control's height, which has to run again whenever the font changes.
 */
#include "Controls/PanelW_y.h"

#include "Collections/ResourceStrings_y.h"
#include "System/ApplicationInfo_y.h"

static const ResourceString SCopyrightNotice("PanelW_y", "Copyright \u00A9 The Tarnwick authors");

namespace {

void DrawOneLine(TWinControlW *Control, const QString &Text) {
    const Ref<IxCanvas> Canvas = Control->getCanvas();
    // The colour is read from the palette at each paint, so a changed palette shows at the next
    // repaint.
    Canvas->getFont()->setColor(FromQColor(Control->palette().color(QPalette::WindowText)));
    Canvas->DrawText(TyPoint{0, 0}, Text.constData(), int32_t(Text.size()), nullptr, 0);
}

// One text line of the control's font.
void FitHeightToFont(TWinControlW *Control) {
    // FontExtent fills all five values, but only the height is used. The width stays free for the
    // layout, and a text wider than the control is cut at its right edge.
    int32_t Height = 0, Ascent = 0, Descent = 0, Width = 0;
    bool Fixed = false;
    Control->getCanvas()->FontExtent(Height, Ascent, Descent, Width, Fixed);
    Control->setFixedHeight(Height);
}

} // namespace

// ---------------------------------------------------------------------------

TPanelW::TPanelW(QWidget *Owner) : TWinControlW(Owner) {
    setFocusPolicy(Qt::NoFocus);
    FollowThemePalette(this);
    setColor(clBtnFace);
}

void TPanelW::CreateWnd() {
    TWinControlW::CreateWnd();
    setColor(clBtnFace);
}

void TPanelW::PaintBGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    Canvas->getBrush()->setColor(clBtnFace);
    // The pen draws the outline of the rectangle, so it needs the brush's colour too, or a frame
    // would show.
    Canvas->getPen()->setColor(clBtnFace);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
}

// ---------------------------------------------------------------------------

TTextPreviewW::TTextPreviewW(QWidget *Owner) : TWinControlW(Owner) {
    InstallControlsAccessible();
    FollowThemePalette(this);
    setFocusPolicy(Qt::NoFocus);
}

void TTextPreviewW::setText(const QString &Value) {
    _Text = Value;
    update();
}

Ref<IyThemeRendererThemeDetails> TTextPreviewW::getNCThemeDetails() {
    constexpr int EP_EDITBORDER_NOSCROLL = 6;
    // Disabled is tested first and so wins over focused.
    const int State = !isEnabled() ? 4 : hasFocus() ? 3 : 1;
    return ThemeRenderer()->GetDetails(TyThemedElement::teEdit, EP_EDITBORDER_NOSCROLL, State);
}

void TTextPreviewW::PaintFGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    const TColor Back = getColorManagerGroup()->getNormalBackgroundColor();
    // PaintBGEvent is empty in this class, so the background has to be filled here, before the
    // text.
    Canvas->getBrush()->setColor(Back);
    Canvas->getPen()->setColor(Back);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
    // The font must be set before TextSize, or the centring would rest on the measure of another
    // font.
    Canvas->getFont()->setFont(TyFontOfQFont(font()));
    Canvas->getFont()->setColor(getColorManagerGroup()->getNormalTextColor());
    QSize Size;
    Canvas->TextSize(_Text.constData(), int32_t(_Text.size()), false, Size);
    // Centred while it fits; a longer text shows from its start, not its
    // middle.
    const int32_t Margin = 4;
    // In a width of 200, a text of 150 starts at 25 and one of 300 at 4. At the limit of 192 both
    // branches give 4, so a growing text does not jump.
    const int32_t Left = Size.width() <= width() - 2 * Margin ? (width() - Size.width()) / 2 : Margin;
    Canvas->DrawText(TyPoint{Left, (height() - Size.height()) / 2}, _Text.constData(), int32_t(_Text.size()), nullptr,
                     0);
}

// ---------------------------------------------------------------------------

TWrappedTextW::TWrappedTextW(QWidget *Owner) : TWinControlW(Owner) {
    InstallControlsAccessible();
    FollowThemePalette(this);
    // Only glyphs are painted, so the control must not claim to cover all its pixels; with the
    // attribute set, Qt would not clear the old ones first.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TWrappedTextW::setTextW(const QString &Value) {
    if (Value == _TextW)
        return;
    _TextW = Value;
    update();
}

void TWrappedTextW::PaintFGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    Canvas->getFont()->setColor(FromQColor(palette().color(QPalette::WindowText)));
    Canvas->DrawWrappedText(TyRect{0, 0, width(), height()}, _TextW.constData(), int32_t(_TextW.size()), false);
}

// ---------------------------------------------------------------------------

TyVersion::TyVersion(QWidget *Owner) : TWinControlW(Owner) {
    InstallControlsAccessible();
    FollowThemePalette(this);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
    // The first fit; FontChangedEvent repeats it for later fonts.
    FitHeightToFont(this);
}

void TyVersion::setMajorOnly(bool Value) {
    // A repaint is enough, since the height depends on the font and not on the text.
    _MajorOnly = Value;
    update();
}

QString TyVersion::getVersionText() const {
    const TyVersionInfos Infos = _MajorOnly ? TyVersionInfos{TyVersionInfo::viMajor}
                                            : TyVersionInfos{TyVersionInfo::viMajor, TyVersionInfo::viBuild};
    // Painting and the accessible name both come through here, so they cannot differ.
    return ApplicationInfo()->getVersion(Infos);
}

void TyVersion::FontChangedEvent() { FitHeightToFont(this); }

void TyVersion::PaintFGEvent() { DrawOneLine(this, getVersionText()); }

// ---------------------------------------------------------------------------

TyCopyright::TyCopyright(QWidget *Owner) : TWinControlW(Owner) {
    InstallControlsAccessible();
    FollowThemePalette(this);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
    FitHeightToFont(this);
}

QString TyCopyright::getNotice() { return SCopyrightNotice; }

void TyCopyright::FontChangedEvent() { FitHeightToFont(this); }

void TyCopyright::PaintFGEvent() { DrawOneLine(this, getNotice()); }
