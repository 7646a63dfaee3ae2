/*
 * Fills a drop-down combo box with colours and turns its current item into a colour value and
 * back. Each item carries a CyColor object, and the swatch list draws image i by asking the box
 * for the colour of item i, so Fill must hand out image numbers in item order. With cbsCustom set,
 * setSelectedColor may also write a new colour into the first item, either for a caller or after
 * RollUpEvent has asked the user.
 */
#include "Controls/ColorBoxW_y.h"

#include "Collections/ResourceStrings_y.h"

#include <QColorDialog>
#include <QPainter>
#include <QScopeGuard>

static const ResourceString SColorBoxCustom("ColorBoxW_y", "Custom...");
static const ResourceString SColorBoxTransparent("ColorBoxW_y", "Transparent");

const std::array<TColor, 16> &ColorBoxNamedColors() {
    static const std::array<TColor, 16> Colors = {0x000000, 0xFF0000, 0xFFFF00, 0x808080, 0x008000, 0x00FF00,
                                                  0xFF00FF, 0x000080, 0x800000, 0x008080, 0x800080, 0x0000FF,
                                                  0xC0C0C0, 0x808000, 0xFFFFFF, 0x00FFFF};
    return Colors;
}

// Zero means equal colours, which lets setSelectedColor look an item up with a newly made CyColor.
// Both sides widen to 64 bits first, so the difference can't wrap.
Int64 CyColor::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyColor> Other = O.as<IyColor>();
    if (!Other)
        return CyObject::CompareToObject(O);
    return Int64(_Color) - Int64(Other->getColor());
}

// ---------------------------------------------------------------------------
// Swatches

TColorBoxImageListW::TColorBoxImageListW(TColorBoxW *Owner) : TCustomImageListW(Owner), _ColorBoxW(Owner) {
    SetSize(16, 16);
}

void TColorBoxImageListW::Draw(QPainter *DC, int32_t X, int32_t Y, int32_t Index, bool) {
    if (Index < 0 || Index >= _ColorBoxW->getColorsCount())
        return;
    const TColor Color = _ColorBoxW->getColors(Index);
    DC->save();
    QPen Pen(Qt::black);
    if (Color == clNoColor) {
        DC->setBrush(Qt::white);
    } else if (Color == clNone) {
        DC->setBrush(Qt::NoBrush);
        Pen.setStyle(Qt::DotLine);
    } else {
        DC->setBrush(ToQColor(Color));
    }
    DC->setPen(Pen);
    // The one-pixel outline adds a pixel to each dimension, so a 16 by 16 swatch is drawn as 15 by
    // 15.
    DC->drawRect(X, Y, getWidth() - 1, getHeight() - 1);
    DC->restore();
}

// ---------------------------------------------------------------------------
// The colour box

TColorBoxW::TColorBoxW(QWidget *Owner) : TWinControlWrapper(Owner) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    InitializeWrapper();
    SizeEvent();
}

QWidget *TColorBoxW::CreateWinControl() {
    _ComboBoxW = new TComboBoxW(this);
    _ComboBoxW->setObjectName(QStringLiteral("ComboBoxW"));
    _ComboBoxW->setDropDownCount(-1);
    _Images = new TColorBoxImageListW(this);
    _ComboBoxW->setImages(_Images);
    _ComboBoxW->setShowFocusRect(false);
    _ComboBoxW->setStyle(TComboBoxWStyle::boxDropDownList);
    _ComboBoxW->OnRollUp = [this](TComboBoxW *) { RollUpEvent(); };
    _ComboBoxW->OnSize = [this](TWinControlW *) { SizeEvent(); };
    // Comes after setStyle, because selecting an item writes to the text part that the style
    // shows.
    Fill();
    return _ComboBoxW;
}

void TColorBoxW::SizeEvent() {
    if (_ComboBoxW && height() != _ComboBoxW->height())
        setFixedHeight(_ComboBoxW->height());
}

// With both extras the custom item is 0, the named colours are 1 to 16 and the transparent item is
// 17; without the custom item the named colours start at 0. Every call makes new objects and
// selects the first named colour, so set the styles before the colour.
void TColorBoxW::Fill() {
    _ComboBoxW->ItemsClear();
    int32_t Image = 0;
    const bool Custom = _Styles.contains(TColorBoxWStyle::cbsCustom);
    if (Custom)
        _ComboBoxW->ItemsAdd(TFontStyles(), Image++, SColorBoxCustom, New<CyColor>(clNoColor));
    for (const TColor Color : ColorBoxNamedColors())
        _ComboBoxW->ItemsAdd(TFontStyles(), Image++, ColorToText(Color), New<CyColor>(Color));
    _ComboBoxW->setItemIndex(Custom ? 1 : 0);
    if (_Styles.contains(TColorBoxWStyle::cbsTransparent))
        _ComboBoxW->ItemsAdd(TFontStyles(), Image, SColorBoxTransparent, New<CyColor>(clNone));
}

void TColorBoxW::setStyles(TColorBoxWStyles Value) {
    _Styles = Value;
    Fill();
}

TColor TColorBoxW::getColors(int32_t Index) const {
    const Ref<IyColor> Color = _ComboBoxW->getItemsObjects(Index).as<IyColor>();
    return Color ? Color->getColor() : clNoColor;
}

QString TColorBoxW::getColorNames(int32_t Index) const { return ColorToText(getColors(Index)); }

TColor TColorBoxW::getSelectedColor() const {
    const int32_t Index = _ComboBoxW->getItemIndex();
    return Index == -1 ? clNoColor : getColors(Index);
}

void TColorBoxW::SelectQuietly(int32_t Index) {
    // Selecting tells nobody: the caller set the colour.
    const TComboBoxWSelectEvent Kept = _ComboBoxW->OnSelect;
    _ComboBoxW->OnSelect = nullptr;
    // The guard puts the handler back even when the selection throws.
    const auto Restore = qScopeGuard([this, Kept] { _ComboBoxW->OnSelect = Kept; });
    _ComboBoxW->setItemIndex(Index);
}

void TColorBoxW::setSelectedColor(TColor Value) {
    const int32_t Found = _ComboBoxW->ItemsIndexOfObject(New<CyColor>(Value));
    if (Found != -1) {
        SelectQuietly(Found);
        return;
    }
    if (!_Styles.contains(TColorBoxWStyle::cbsCustom))
        return;
    // No item has this colour, so the custom item takes it. Fill put an IyColor at 0, so the cast
    // holds.
    _ComboBoxW->getItemsObjects(0).as<IyColor>()->setColor(Value);
    if (_ComboBoxW->getItemIndex() != 0) {
        SelectQuietly(0);
        return;
    }
    // The custom item is current already and the index stays the same, so the handler is called
    // and the swatch repainted from here.
    if (_ComboBoxW->OnSelect)
        _ComboBoxW->OnSelect(_ComboBoxW);
    _ComboBoxW->update();
    _ComboBoxW->getTextW()->update();
}

void TColorBoxW::RollUpEvent() {
    // Choosing the custom item again asks again; another item needs no dialog.
    if (!_Styles.contains(TColorBoxWStyle::cbsCustom) || _ComboBoxW->getItemIndex() != 0)
        return;
    TColor Color = getColors(0);
    bool Chosen = false;
    if (OnPickColor) {
        Chosen = OnPickColor(Color);
    } else {
        QColorDialog Dialog;
        // clNoColor marks a custom item not filled yet; the dialog then starts from white.
        Dialog.setCurrentColor(ToQColor(Color == clNoColor ? clWhite : Color));
        if (Color != clNoColor)
            QColorDialog::setCustomColor(0, ToQColor(Color));
        Chosen = Dialog.exec() == QDialog::Accepted;
        if (Chosen)
            Color = FromQColor(Dialog.currentColor());
    }
    if (Chosen)
        setSelectedColor(Color);
}
