#pragma once
// The drop-down list of colours of the colour options: the 16 named
// colours, optionally after a "Custom..." item that opens the colour dialog
// and before a "Transparent" item, each with a swatch. The selected colour
// reads and writes as a value and as "#RRGGBB".

#include "Controls/ComboBoxW_y.h"
#include "Controls/WinControl_y.h"

#include <array>

class IyColor : public virtual IyObject {
public:
    virtual TColor getColor() = 0;
    virtual void setColor(TColor Value) = 0;
};

// A colour as an item's object: two match when their colours are equal.
class CyColor : public CyObject, public virtual IyColor {
public:
    explicit CyColor(TColor Color) : _Color(Color) {}
    TColor getColor() override { return _Color; }
    void setColor(TColor Value) override { _Color = Value; }
    Int64 CompareToObject(const Ref<IyObject> &O) override;

private:
    TColor _Color;
};

enum class TColorBoxWStyle { cbsCustom, cbsTransparent };
using TColorBoxWStyles = TySet<TColorBoxWStyle>;

class TColorBoxW;

// The swatches of a colour box: image i shows the colour of item i.
class TColorBoxImageListW : public TCustomImageListW {
    Q_OBJECT
public:
    explicit TColorBoxImageListW(TColorBoxW *Owner);
    // The image-list manager sets the size for a form's DPI.
    virtual void AdjustSize(int32_t Width, int32_t Height) { SetSize(Width, Height); }
    TColorBoxW *getColorBoxW() const { return _ColorBoxW; }
    void Draw(QPainter *DC, int32_t X, int32_t Y, int32_t Index, bool Enabled) override;

private:
    TColorBoxW *_ColorBoxW;
};

class TColorBoxW : public TWinControlWrapper {
    Q_OBJECT
public:
    explicit TColorBoxW(QWidget *Owner = nullptr);

    TComboBoxW *getComboBoxW() const { return _ComboBoxW; }
    int32_t getColorsCount() const { return _ComboBoxW->getItemsCount(); }
    QString getColorNames(int32_t Index) const;
    TColor getColors(int32_t Index) const;
    int32_t getItemIndex() const { return _ComboBoxW->getItemIndex(); }
    void setItemIndex(int32_t Value) { _ComboBoxW->setItemIndex(Value); }
    // clNoColor when nothing is selected.
    TColor getSelectedColor() const;
    void setSelectedColor(TColor Value);
    QString getSelectedColorHex() const { return ColorToHex(getSelectedColor()); }
    void setSelectedColorHex(const QString &Value) { setSelectedColor(HexToColor(Value)); }
    TColorBoxWStyles getStyles() const { return _Styles; }
    void setStyles(TColorBoxWStyles Value);
    TComboBoxWSelectEvent getOnSelect() const { return _ComboBoxW->OnSelect; }
    void setOnSelect(const TComboBoxWSelectEvent &Value) { _ComboBoxW->OnSelect = Value; }
    TColorBoxImageListW *getImages() const { return _Images; }

    // Asks the user for a colour, starting from Color; true when one was
    // chosen. The colour dialog unless set (tests).
    std::function<bool(TColor &Color)> OnPickColor;

protected:
    QWidget *CreateWinControl() override;
    virtual void RollUpEvent();
    virtual void SizeEvent();

private:
    void Fill();
    void SelectQuietly(int32_t Index);

    TComboBoxW *_ComboBoxW = nullptr;
    TColorBoxImageListW *_Images = nullptr;
    TColorBoxWStyles _Styles;
};

// The 16 named colours in list order.
const std::array<TColor, 16> &ColorBoxNamedColors();
