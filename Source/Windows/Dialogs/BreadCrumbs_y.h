#pragma once
// A one-line bar of crumbs: the names of the levels of a folder, separated
// by arrows. A click on a name cuts the bar to the levels above it and asks
// the owner (OnSelect) to open that level, which adds its crumb again; when
// the owner fails, the bar is as it was before the click. The bar never
// takes the keyboard focus.

#include "Controls/WinControlW_y.h"
#include "IO/URL_y.h"

#include <QRect>
#include <QStringList>

#include <vector>

class TyBreadCrumbs;
using TyBreadCrumbsSelectEvent = std::function<void(TyBreadCrumbs *Sender, const QString &Name, const Ref<IyURL> &URL)>;

class TyBreadCrumbs : public TWinControlW {
    Q_OBJECT
public:
    explicit TyBreadCrumbs(QWidget *Owner = nullptr);

    virtual void Open(const QString &Name, const Ref<IyURL> &URL);
    // The crumbs of the URL; a crumb whose URL is not valid raises, with the
    // crumbs before it kept.
    virtual void Open(const Ref<IyURL> &URL);
    virtual void Add(const QString &Name, const Ref<IyURL> &URL);
    virtual void Remove();
    virtual void Close();
    virtual void GoToLevel(int32_t Level);
    virtual void GoToParent() { GoToLevel(_Count - 2); }
    virtual void UpdateLayout();
    virtual bool MouseIsWithinNameRect(int32_t &Index);

    int32_t getCount() const { return _Count; }
    QString getNames(int32_t Index) const { return _Names.at(size_t(Index)); }
    Ref<IyURL> getURLs(int32_t Index) const { return _URLs.at(size_t(Index)); }
    QRect getNameRects(int32_t Index) const { return _NameRects.at(size_t(Index)); }
    TyBreadCrumbsSelectEvent getOnSelect() const { return _OnSelect; }
    void setOnSelect(const TyBreadCrumbsSelectEvent &Value) { _OnSelect = Value; }
    bool CanFocus() override { return false; }

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void leaveEvent(QEvent *Event) override;
    void FontChangedEvent() override;

private:
    void Resize(int32_t Count);
    void FitHeight();

    int32_t _Count = 0;
    std::vector<QString> _Names;
    std::vector<Ref<IyURL>> _URLs;
    std::vector<QRect> _NameRects;
    std::vector<QRect> _SeparatorRects;
    TyBreadCrumbsSelectEvent _OnSelect;
};
