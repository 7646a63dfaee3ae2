/*
 * Implements a text label and a framed group box, which can both hand the focus to another control
 * when their accelerator is typed. In each, DialogChar matches the character against the caption
 * and FocusForAccelerator moves the focus and reports whether it arrived. The label also fits its
 * own geometry to its caption in CalcLayout, while the group box reserves margins for its children
 * and leaves a gap in its frame for the caption. The UI state usHideAccelerators is read at each
 * paint.
 */
#include "Controls/LabelW_y.h"

#include "Drawing/ThemeColors_y.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

bool FocusForAccelerator(QWidget *Owner, QWidget *Control) {
    if (!Control)
        return false;
    // A TWinControlW is focused through its own SetFocus, which a class may override, even to do
    // nothing as TBackground does.
    if (auto *W = qobject_cast<TWinControlW *>(Control))
        W->SetFocus();
    else
        Control->setFocus(Qt::ShortcutFocusReason);
    CyUIState::Show(Owner, TyUIState::usHideFocus);
    QWidget *Focus = QApplication::focusWidget();
    // The result is read back from the application because the request may have had no effect.
    // Focus on a child of Control counts as well, as when a control passes it to an inner field.
    return Focus && (Focus == Control || Control->isAncestorOf(Focus));
}

// ---------------------------------------------------------------------------
// Label

TLabelW::TLabelW(QWidget *Owner) : TWinControlW(Owner) {
    InstallControlsAccessible();
    FollowThemePalette(this);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    InstallDialogKeys();
    setFocusPolicy(Qt::NoFocus);
    resize(65, 21);
}

void TLabelW::CreateWnd() {
    TWinControlW::CreateWnd();
    CalcLayout();
}

// Measures the caption and resizes the label to it, keeping the edge that the alignment names in
// place. A centred direction keeps its size, and the text is centred in it when painted.
void TLabelW::CalcLayout() {
    const bool ShowAccel = !(getUIStates() & TyUIState::usHideAccelerators) && _ShowAccelChar;
    QSize Size;
    getCanvas()->CalcTextWithAccelerator(_Caption.constData(), int32_t(_Caption.size()), ShowAccel, _ShowAccelChar,
                                         Size);
    QRect R = geometry();
    switch (_Alignment) {
    case TAlignment::taLeftJustify:
        R.setWidth(Size.width());
        break;
    case TAlignment::taRightJustify:
        // QRect's right() is the last column inside, hence the + 1. A label at x 10 with width 65
        // has right() 74; a 40 pixel caption moves the left edge to 35 and the right edge stays.
        R.setLeft(R.right() + 1 - Size.width());
        break;
    case TAlignment::taCenter:
        break;
    }
    switch (_AlignmentVert) {
    case TAlignmentVert::avTopJustify:
        R.setHeight(Size.height());
        break;
    case TAlignmentVert::avBottomJustify:
        R.setTop(R.bottom() + 1 - Size.height());
        break;
    case TAlignmentVert::avCenter:
        break;
    }
    setGeometry(R);
    // Tells a parent layout that the size hint may have changed.
    updateGeometry();
}

QSize TLabelW::sizeHint() const {
    const QFontMetrics Metrics(font());
    return QSize(Metrics.horizontalAdvance(getAccessibleName()), Metrics.height());
}

void TLabelW::setAlignment(TAlignment Value) {
    if (Value == _Alignment)
        return;
    _Alignment = Value;
    update();
}

void TLabelW::setAlignmentVert(TAlignmentVert Value) {
    if (Value == _AlignmentVert)
        return;
    _AlignmentVert = Value;
    update();
}

void TLabelW::setCaption(const QString &Value) {
    // An equal text ends here, so OnChange fires for real changes only, and after CalcLayout, when
    // the handler can read the new geometry.
    if (Value == _Caption)
        return;
    _Caption = Value;
    CalcLayout();
    update();
    if (OnChange)
        OnChange(this);
}

void TLabelW::setFocusControl(QWidget *Value) { _FocusControl = Value; }

void TLabelW::setShowAccelChar(bool Value) {
    if (Value == _ShowAccelChar)
        return;
    _ShowAccelChar = Value;
    update();
}

// True only when the focus really ended up in _FocusControl. A disabled label, a missing control,
// accelerators switched off or another character give false and leave the focus alone.
bool TLabelW::DialogChar(QChar Char) {
    if (!isEnabled() || !_FocusControl || !_ShowAccelChar || !MatchesAccelerator(Char, _Caption))
        return false;
    return FocusForAccelerator(this, _FocusControl);
}

void TLabelW::PaintFGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    // Taken from the widget at each paint, so a changed font or palette shows without being copied
    // anywhere else.
    Canvas->getFont()->setFont(TyFontOfQFont(font()));
    Canvas->getFont()->setColor(isEnabled() ? FromQColor(palette().color(QPalette::WindowText)) : clBtnShadow);
    const bool ShowAccel = !(getUIStates() & TyUIState::usHideAccelerators) && _ShowAccelChar;
    const TxCanvasHorzAlign Horz = _Alignment == TAlignment::taLeftJustify    ? TxCanvasHorzAlign::haLeft
                                   : _Alignment == TAlignment::taRightJustify ? TxCanvasHorzAlign::haRight
                                                                              : TxCanvasHorzAlign::haCenter;
    const TxCanvasVertAlign Vert = _AlignmentVert == TAlignmentVert::avTopJustify      ? TxCanvasVertAlign::vaTop
                                   : _AlignmentVert == TAlignmentVert::avBottomJustify ? TxCanvasVertAlign::vaBottom
                                                                                       : TxCanvasVertAlign::vaCenter;
    Canvas->DrawTextWithAccelerator(TyRect{0, 0, width(), height()}, _Caption.constData(), int32_t(_Caption.size()),
                                    ShowAccel, _ShowAccelChar, Horz, Vert);
}

// ---------------------------------------------------------------------------
// Group box

TGroupBoxW::TGroupBoxW(QWidget *Owner) : TWinControlW(Owner) {
    InstallControlsAccessible();
    FollowThemePalette(this);
    InstallDialogKeys();
    setFocusPolicy(Qt::NoFocus);
    setColor(clBtnFace);
    // The children's layout keeps below the caption and inside the frame.
    const int32_t H = QFontMetrics(font()).height();
    // H is already in pixels, so only the constants are scaled. Where scaling changes nothing, a
    // font height of 16 gives a top margin of 20 and 8 on the other sides. The margins are set
    // once, from the font at construction.
    setContentsMargins(AdjustDPIValue(8), H + AdjustDPIValue(4), AdjustDPIValue(8), AdjustDPIValue(8));
}

void TGroupBoxW::setCaptionW(const QString &Value) {
    _CaptionW = Value;
    update();
}

void TGroupBoxW::setFocusControl(QWidget *Value) { _FocusControl = Value; }

void TGroupBoxW::setShowAccelChar(bool Value) {
    if (Value == _ShowAccelChar)
        return;
    _ShowAccelChar = Value;
    update();
}

bool TGroupBoxW::DialogChar(QChar Char) {
    // The guarded pointer is empty once the control is gone.
    if (!isEnabled() || !_FocusControl || !_ShowAccelChar || !MatchesAccelerator(Char, _CaptionW))
        return false;
    return FocusForAccelerator(this, _FocusControl);
}

Ref<IyThemeRendererThemeDetails> TGroupBoxW::getNCThemeDetails() {
    return ThemeRenderer()->GetDetails(TyThemedElement::teButton, BP_GROUPBOX, isEnabled() ? PBS_NORMAL : PBS_DISABLED);
}

// The caption starts one digit width from the left and has half a digit width of room on each
// side. With a digit of 7 and a text of 50 pixels the rectangle starts at x 7 and is 56 wide. An
// empty caption still leaves a gap of 6.
QRect TGroupBoxW::getCaptionRect() const {
    const QFontMetrics Metrics(font());
    const int32_t Z = Metrics.horizontalAdvance(u'0');
    const int32_t W = Metrics.horizontalAdvance(CaptionWithoutAccelerator(_CaptionW));
    return QRect(Z, 0, W + 2 * (Z / 2), Metrics.height());
}

void TGroupBoxW::PaintFGEvent() {
    const Ref<IxCanvas> Canvas = getCanvas();
    QPainter *DC = Canvas->getDC();
    const TColor Back = ResolveSystemColor(getColor());
    Canvas->getBrush()->setColor(Back);
    Canvas->getPen()->setColor(Back);
    Canvas->DrawRect(TyRect{0, 0, width(), height()});
    if (!DC)
        return;
    const QRect Caption = getCaptionRect();
    DC->save();
    // Keeps the frame's top line, which runs through the middle of the caption's height, from
    // crossing the text.
    DC->setClipRegion(QRegion(rect()).subtracted(QRegion(Caption)));
    DC->setPen(ToQColor(ResolveSystemColor(clWindowFrame)));
    DC->setBrush(ToQColor(ResolveSystemColor(clBtnFace)));
    // drawRect with a thin pen covers one pixel more than the size given, hence the - 1. With
    // height 100 and caption height 16 the frame runs from y 8 to 99, the last row.
    DC->drawRect(QRect(0, Caption.height() / 2, width() - 1, height() - Caption.height() / 2 - 1));
    // Drops the clip; with it still set the caption, drawn in the excluded rectangle, would not
    // appear.
    DC->restore();
    DC->save();
    DC->setFont(font());
    DC->setPen(ToQColor(GetGroupBoxTextColor(ThemeRenderer()->getDarkMode(), isEnabled())));
    const bool ShowAccel = !(getUIStates() & TyUIState::usHideAccelerators) && _ShowAccelChar;
    // With 0 an ampersand is drawn as it stands. TextShowMnemonic underlines the letter after it,
    // and TextHideMnemonic removes the ampersand without an underline.
    const int Mnemonic = !_ShowAccelChar ? 0 : ShowAccel ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    DC->drawText(Caption, Qt::AlignCenter | Qt::TextSingleLine | Mnemonic, _CaptionW);
    DC->restore();
}
