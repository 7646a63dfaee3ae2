#pragma once
// The bases every own control stands on: the DPI conversions between the
// 96-DPI design space and the DPI of the form that holds a control, the
// virtual control base with its colour group, themed border and overridable
// property accessors, and the wrapper that hosts one ready-made inner widget.

#include "Collections/Quintle_y.h"
#include "Coloring/ColorManager_y.h"
#include "Controls/ControlFont_y.h"
#include "Drawing/Colors_y.h"
#include "Drawing/Font_y.h"
#include "Drawing/ThemeRenderer_y.h"
#include "Services/Windows64_y.h"

#include <QPoint>
#include <QWidget>

class QScreen;

enum class TBorderStyle { bsNone, bsSingle };
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A top-level form that knows the DPI its controls scale to. The form base of
// the workbench implements it; every other top level counts as 96 DPI.
class IyFormDPI {
public:
    virtual ~IyFormDPI() = default;
    virtual int32_t getDPI() const = 0;
};

// The Windows MulDiv: 64-bit product, rounded to the nearest integer (halves
// away from zero); a zero divisor gives -1.
int32_t MulDiv(int32_t Number, int32_t Numerator, int32_t Denominator);

// The program's font description of a Qt font (face, pixel height, bold,
// italic).
TyFont TyFontOfQFont(const QFont &Font);

struct CyDPIExpert {
    // The DPI of the outermost form holding the control: its own when it is
    // a DPI-aware form, else 96.
    static int32_t GetDPI(const QWidget *Control);
    static int32_t GetDPI(const QScreen *Monitor);

    static int32_t AdjustFontHeight(const QWidget *Control, int32_t FontHeight);
    static int32_t AdjustFontHeight(const QScreen *Monitor, int32_t FontHeight);
    static int32_t AdjustFontHeight(int32_t DPI, int32_t FontHeight);
    static int32_t AntiAdjustFontHeight(const QWidget *Control, int32_t FontHeight);
    static int32_t AntiAdjustFontHeight(const QScreen *Monitor, int32_t FontHeight);
    static int32_t AntiAdjustFontHeight(int32_t DPI, int32_t FontHeight);
    static int32_t AdjustValue(const QWidget *Control, int32_t Value);
    static int32_t AdjustValue(const QScreen *Monitor, int32_t Value);
    static int32_t AdjustValue(int32_t DPI, int32_t Value);
    static int32_t AntiAdjustValue(const QWidget *Control, int32_t Value);
    static int32_t AntiAdjustValue(const QScreen *Monitor, int32_t Value);
    static int32_t AntiAdjustValue(int32_t DPI, int32_t Value);
};

// TPoint64 is the one of the 64-bit scroll and cursor positions.
inline bool operator==(const TPoint64 &A, const TPoint64 &B) { return A.X == B.X && A.Y == B.Y; }

class TWinControlVirtual : public QWidget {
    Q_OBJECT
    // Published so that run-time dialogs can set controls by name; the class
    // info names the declared type where the meta type alone loses it.
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(int Left READ x WRITE setLeft)
    Q_PROPERTY(int Top READ y WRITE setTop)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(TColor Color READ getColor WRITE setColor)
    Q_PROPERTY(TyControlFont *Font READ getFontObject)
    Q_CLASSINFO("Color", "TColor")
public:
    explicit TWinControlVirtual(QWidget *Owner = nullptr);

    void setLeft(int Value) { move(Value, y()); }
    void setTop(int Value) { move(x(), Value); }
    void setWidth(int Value) { resize(Value, height()); }
    void setHeight(int Value) { resize(width(), Value); }
    TyControlFont *getFontObject() { return ControlFontOf(this); }

    virtual int32_t AdjustDPIFontHeight(int32_t FontHeight);
    virtual int32_t AntiAdjustDPIFontHeight(int32_t FontHeight);
    virtual int32_t AdjustDPIValue(int32_t Value);
    virtual int32_t AntiAdjustDPIValue(int32_t Value);

    virtual TPoint64 ClientToScreen64(TPoint64 Point);
    virtual TPoint64 ScreenToClient64(TPoint64 Point);

    virtual bool getIsActuallyVisible();
    virtual bool getIsFocusedControlOrAncestorOfFocusedControl();
    virtual bool getEmbedded() { return _Embedded; }
    virtual void setEmbedded(bool Value);
    virtual bool getHeightFixedByFont() { return false; }
    // The dialog code: which of the keys a dialog takes for itself (Tab,
    // arrows, Return and Escape) the control keeps; none here.
    virtual int32_t getDlgCode() { return 0; }
    virtual bool getIsRecreatingWindow() { return _IsRecreatingWindow; }

    virtual Ref<IyThemeRendererThemeData> getNCThemeData();
    virtual QString getNCThemeDataName() { return QString(); }
    virtual Ref<IyThemeRendererThemeDetails> getNCThemeDetails() { return nullptr; }

    virtual TColor getHotBackgroundColor() { return getColorManagerGroup()->getHotBackgroundColor(); }
    virtual TColor getHotTextColor() { return getColorManagerGroup()->getHotTextColor(); }
    virtual TColor getNormalBackgroundColor() { return getColorManagerGroup()->getNormalBackgroundColor(); }
    virtual TColor getNormalTextColor() { return getColorManagerGroup()->getNormalTextColor(); }
    virtual TColor getFocusedSelectionBackgroundColor() {
        return getColorManagerGroup()->getFocusedSelectionBackgroundColor();
    }
    virtual TColor getFocusedSelectionTextColor() { return getColorManagerGroup()->getFocusedSelectionTextColor(); }
    virtual TColor getUnfocusedSelectionBackgroundColor() {
        return getColorManagerGroup()->getUnfocusedSelectionBackgroundColor();
    }
    virtual TColor getUnfocusedSelectionTextColor() { return getColorManagerGroup()->getUnfocusedSelectionTextColor(); }
    virtual TColor getWindowExplorerHotBackgroundColor() {
        return getColorManagerGroup()->getWindowExplorerHotBackgroundColor();
    }
    virtual TColor getWindowExplorerHotTextColor() { return getColorManagerGroup()->getWindowExplorerHotTextColor(); }
    virtual TColor getWindowExplorerPressedBackgroundColor() {
        return getColorManagerGroup()->getWindowExplorerPressedBackgroundColor();
    }
    virtual TColor getWindowExplorerPressedTextColor() {
        return getColorManagerGroup()->getWindowExplorerPressedTextColor();
    }
    virtual TColor getXXXBackgroundColor() { return getColorManagerGroup()->getXXXBackgroundColor(); }
    virtual bool getUseSelectionTextColor() { return getColorManagerGroup()->getUseSelectionTextColor(); }

    virtual TAlign getAlign() { return _Align; }
    virtual void setAlign(TAlign Value);
    virtual Qt::Alignment getAnchors() { return _Anchors; }
    virtual void setAnchors(Qt::Alignment Value) { _Anchors = Value; }
    virtual TBorderStyle getBorderStyle() { return _BorderStyle; }
    virtual void setBorderStyle(TBorderStyle Value);
    virtual TColor getColor() { return _Color; }
    virtual void setColor(TColor Value);
    virtual TyColorGroup getColorGroup() { return _ColorGroup; }
    virtual void setColorGroup(TyColorGroup Value);
    virtual Ref<IyColorManagerGroup> getColorManagerGroup();
    virtual bool getCtl3D() { return _Ctl3D; }
    virtual void setCtl3D(bool Value) { _Ctl3D = Value; }
    virtual QFont getFont() { return font(); }
    // The font a hint over the control is shown in.
    virtual QFont getHintFont() { return font(); }
    virtual void setFont(const QFont &Value) { QWidget::setFont(Value); }
    virtual QString getHintW() { return toolTip(); }
    virtual void setHintW(const QString &Value) { setToolTip(Value); }
    virtual bool getParentColor() { return _ParentColor; }
    virtual void setParentColor(bool Value) { _ParentColor = Value; }
    virtual bool getParentCtl3D() { return _ParentCtl3D; }
    virtual void setParentCtl3D(bool Value) { _ParentCtl3D = Value; }
    virtual bool getParentFont() { return !testAttribute(Qt::WA_SetFont); }
    virtual void setParentFont(bool Value);
    virtual bool getParentShowHint() { return _ParentShowHint; }
    virtual void setParentShowHint(bool Value) { _ParentShowHint = Value; }
    virtual bool getShowHint() { return _ShowHint; }
    virtual void setShowHint(bool Value) { _ShowHint = Value; }
    virtual int32_t getTabOrder() { return _TabOrder; }
    virtual void setTabOrder(int32_t Value) { _TabOrder = Value; }
    virtual bool getTabStop() { return focusPolicy() & Qt::TabFocus; }
    virtual void setTabStop(bool Value);
    virtual bool getVisible() { return !isHidden(); }
    virtual void setVisible_(bool Value) { QWidget::setVisible(Value); }
    virtual bool GetEnabled() { return isEnabled(); }
    virtual void SetEnabled(bool Value) { QWidget::setEnabled(Value); }

    // Whether the control may take the focus: it and every ancestor below
    // its outermost form are visible, enabled and not re-creating.
    virtual bool CanFocus();
    // Throws the window away and makes it anew (a changed style); the
    // window is the widget's native state here, so only the two steps and
    // the flag remain.
    void RecreateWnd();
    // How many times RecreateWnd ran (tests and descendants that count).
    int32_t getRecreateCount() const { return _RecreateCount; }
    // The border width drawn inside the widget, 0 when there is none.
    int32_t getNCBorderWidth();

protected:
    virtual void CreateWnd() {}
    virtual void DestroyWnd();
    bool event(QEvent *Event) override;
    // Paints the client area in the parent's colour (black without parent).
    void PrintClient(QPainter &Painter);
    void UpdateNCMargins();

private:
    void PaintNCBorder();

    TBorderStyle _BorderStyle = TBorderStyle::bsNone;
    TyColorGroup _ColorGroup = TyColorGroup::colGroupA;
    Ref<IyColorManagerGroup> _ColorManagerGroup;
    bool _Embedded = false;
    bool _IsRecreatingWindow = false;
    bool _IsDestroying = false;
    TAlign _Align = TAlign::alNone;
    Qt::Alignment _Anchors = Qt::AlignLeft | Qt::AlignTop;
    TColor _Color = 0xFFFFFF;
    bool _Ctl3D = true;
    bool _ParentColor = true;
    bool _ParentCtl3D = true;
    bool _ParentShowHint = true;
    bool _ShowHint = false;
    int32_t _TabOrder = -1;
    int32_t _RecreateCount = 0;
    QRect _ExplicitBounds;

    friend class TWinControlWrapper;
};

// A control that hosts exactly one inner widget, made by CreateWinControl,
// kept filling the client area and fed the wrapper's colour, 3D look,
// enabled state, font, hint flag, tab stop and visibility.
class TWinControlWrapper : public TWinControlVirtual {
    Q_OBJECT
public:
    explicit TWinControlWrapper(QWidget *Owner = nullptr);
    // Descendants call this at the end of their constructor (the factory is
    // virtual and cannot run from the base constructor).
    void InitializeWrapper();

    int32_t AdjustDPIValue(int32_t Value) override;
    bool CanFocus() override { return false; }
    void SetFocus();
    bool Focused();
    bool getHeightFixedByFont() override;
    bool getIsRecreatingWindow() override;
    TyColorGroup getColorGroup() override;
    void setColorGroup(TyColorGroup Value) override;
    void setColor(TColor Value) override;
    void setCtl3D(bool Value) override;
    void setShowHint(bool Value) override;
    void setTabStop(bool Value) override;
    void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
    QWidget *getWinControl() const { return _WinControl; }

protected:
    virtual QWidget *CreateWinControl() = 0;
    virtual void EnterWinControlEvent(QObject *) {}
    virtual void ExitWinControlEvent(QObject *) {}
    virtual void ResizeWinControlEvent(QObject *Sender);
    virtual void ColorChangedEvent() {}
    virtual void Ctl3DChangedEvent() {}
    virtual void EnabledChangedEvent() {}
    virtual void FocusChangedEvent() {}
    virtual void FontChangedEvent() {}
    virtual void ShowHintChangedEvent() {}
    virtual void SizeChangedEvent() {}
    virtual void TabStopChangedEvent() {}
    virtual void VisibleChangedEvent() {}

    bool event(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TWinControlVirtual *InnerVirtual() const;
    QWidget *_WinControl = nullptr;
};
