#pragma once
// Small controls of forms: a plain panel that holds others, the font
// sample of the font options, a block of wrapped text, and the program's
// version and copyright as one-line labels.

#include "Controls/ControlsAccessible_y.h"
#include "Controls/WinControlW_y.h"

class TPanelW : public TWinControlW {
    Q_OBJECT
public:
    explicit TPanelW(QWidget *Owner = nullptr);
    bool CanFocus() override { return false; }

protected:
    void CreateWnd() override;
    void PaintBGEvent() override;
};

// The sample text centred both ways in the colour group's colours, cut
// at both sides when wider than the control.
class TTextPreviewW : public TWinControlW, public TyAccessibleControl {
    Q_OBJECT
public:
    explicit TTextPreviewW(QWidget *Owner = nullptr);
    QString getText() const { return _Text; }
    void setText(const QString &Value);
    QString getNCThemeDataName() override { return QStringLiteral("EDIT"); }
    Ref<IyThemeRendererThemeDetails> getNCThemeDetails() override;
    QAccessible::Role getAccessibleRole() const override { return QAccessible::StaticText; }
    QString getAccessibleName() const override { return _Text; }

protected:
    void PaintBGEvent() override {}
    void PaintFGEvent() override;

private:
    QString _Text;
};

class TWrappedTextW : public TWinControlW, public TyAccessibleControl {
    Q_OBJECT
public:
    explicit TWrappedTextW(QWidget *Owner = nullptr);
    QString getTextW() const { return _TextW; }
    void setTextW(const QString &Value);
    bool CanFocus() override { return true; }
    bool getIsTransparent() override { return true; }
    QAccessible::Role getAccessibleRole() const override { return QAccessible::StaticText; }
    QString getAccessibleName() const override { return _TextW; }

protected:
    void PaintBGEvent() override {}
    void PaintFGEvent() override;

private:
    QString _TextW;
};

// The program's version: the major version only, or with the build.
class TyVersion : public TWinControlW, public TyAccessibleControl {
    Q_OBJECT
public:
    explicit TyVersion(QWidget *Owner = nullptr);
    bool getMajorOnly() const { return _MajorOnly; }
    void setMajorOnly(bool Value);
    QString getVersionText() const;
    bool CanFocus() override { return false; }
    bool getIsTransparent() override { return true; }
    QAccessible::Role getAccessibleRole() const override { return QAccessible::StaticText; }
    QString getAccessibleName() const override { return getVersionText(); }

protected:
    void FontChangedEvent() override;
    void PaintBGEvent() override {}
    void PaintFGEvent() override;

private:
    bool _MajorOnly = true;
};

class TyCopyright : public TWinControlW, public TyAccessibleControl {
    Q_OBJECT
public:
    explicit TyCopyright(QWidget *Owner = nullptr);
    static QString getNotice();
    bool CanFocus() override { return false; }
    bool getIsTransparent() override { return true; }
    QAccessible::Role getAccessibleRole() const override { return QAccessible::StaticText; }
    QString getAccessibleName() const override { return getNotice(); }

protected:
    void FontChangedEvent() override;
    void PaintBGEvent() override {}
    void PaintFGEvent() override;
};
