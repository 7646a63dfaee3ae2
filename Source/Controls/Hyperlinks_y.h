#pragma once
// Two small controls: a plain surface in the normal background colour of
// its colour group that never takes the focus, and a transparent list of
// clickable links, one a row, each with an optional icon and a target that
// a click hands to the owner.

#include "Controls/ImageListW_y.h"
#include "Controls/WinControlW_y.h"

#include <QPointer>

#include <vector>

class TBackground : public TWinControlW {
    Q_OBJECT
public:
    explicit TBackground(QWidget *Owner = nullptr);
    bool CanFocus() override { return false; }
    // A surface is never focused.
    void SetFocus() override {}

protected:
    void PaintBGEvent() override;
};

struct TyHyperlinkRecord {
    QString Caption;
    int32_t ImageIndex = -1;
    QString URL;
};

class THyperlinks;
using THyperlinksClickEvent = std::function<void(THyperlinks *Sender, const QString &URL)>;

class THyperlinks : public TWinControlW {
    Q_OBJECT
public:
    explicit THyperlinks(QWidget *Owner = nullptr);

    virtual void Append(const QString &Caption, int32_t ImageIndex, const QString &URL);
    virtual void Clear();
    // Nestable; the last EndUpdate repaints.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    virtual bool FindHyperlink(int32_t X, int32_t Y, int32_t &Index);
    virtual QRect getHyperlinkRect(int32_t Index);
    virtual TCustomImageListW *getImages() { return _Images; }
    virtual void setImages(TCustomImageListW *Value);
    int32_t getCount() const { return int32_t(_Hyperlinks.size()); }
    bool getIsTransparent() override { return true; }

    THyperlinksClickEvent OnClick;

protected:
    void MouseEnterEvent() override { update(); }
    void MouseLeaveEvent() override { update(); }
    void MouseMoveEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void PaintFGEvent() override;

private:
    int32_t FontHeight();
    void Changed();

    std::vector<TyHyperlinkRecord> _Hyperlinks;
    QPointer<TCustomImageListW> _Images;
    int32_t _UpdateCount = 0;
};
