#pragma once
// The program's tab control: a row of tabs (top or bottom) over a stack of
// pages, one of which is shown. It paints itself in the theme's colours,
// measures each tab from its caption, shows an optional image and a close
// button per tab, scroll buttons when the tabs do not fit, keeps a history
// of activated pages, cycles pages with Ctrl+Tab and Ctrl+F6, shows an
// insertion marker while tabs or files are dragged over it, and reports
// insertion, removal, showing, hiding, moving and close requests through
// events. It never frees a page.
//
// A page joins a control with setPageControl (or by construction with the
// control) and leaves it the same way; its content is one child widget
// with the alClient alignment, which fills the page:
//
//     auto *Page = new TPageW(PageControl);
//     Page->setCaptionW(QStringLiteral("a.xml"));
//     auto *Editor = new TxEditor(Page);
//     Editor->setAlign(TAlign::alClient);
//     PageControl->setActivePage(Page);
//
// Only the active page is shown: the others are hidden, so they neither
// paint nor take part in Tab navigation. A page's own Visible flag
// (getVisible/setVisible_) decides whether it has a tab.

#include "Collections/Fast/FastList_y.h"
#include "Controls/PageControlButtons_y.h"
#include "Controls/PageDragDrop_y.h"
#include "Controls/PageHistory_y.h"
#include "Controls/WinControlW_y.h"
#include "Drawing/SVGImageList_y.h"

#include <QTimer>

#include <functional>
#include <vector>

class QMenu;
class TPageW;
class TPageControlW;

enum class TPageControlWTabPosition { tpBottom, tpTop };
enum class TPageControlAreaType { pcatPage, pcatPageClient, pcatTabs, pcatTabsAndScrollButtons, pcatTabsBase };
enum class TPageAreaType { patTab, patTabImage, patTabText, patTabCloseButton };

using TPageControlWPageEvent = std::function<void(TPageControlW *Sender, TPageW *Page)>;
using TPageControlWInsertedPageEvent = TPageControlWPageEvent;
using TPageControlWInsertingPageEvent = TPageControlWPageEvent;
using TPageControlWRemovedPageEvent = TPageControlWPageEvent;
using TPageControlWRemovingPageEvent = TPageControlWPageEvent;
using TPageControlWClosePageRequestEvent = TPageControlWPageEvent;
using TPageControlWMovePageEvent = TPageControlWPageEvent;
using TPageControlWShowPageEvent = TPageControlWPageEvent;
using TPageControlWHidePageEvent = TPageControlWPageEvent;

class TPageControlW : public TWinControlW {
    Q_OBJECT
public:
    explicit TPageControlW(QWidget *Owner = nullptr);
    ~TPageControlW() override;

    virtual void BeginBulkUpdate();
    virtual void EndBulkUpdate();
    virtual void MovePage(TPageW *PageW, const Ref<IyPageIndex_LOCAL_> &PageIndex);
    virtual bool FindPage(int32_t X, int32_t Y, int32_t &PageIndex);
    virtual bool FindPage(const QString &GUID, int32_t &PageIndex);
    virtual bool FindScrollButton(int32_t X, int32_t Y, TScrollButtontype &Buttontype);
    virtual void InvalidateAreaCache(TPageW *Page);
    virtual void SelectFollowingActivePage();
    virtual void SelectPrevVisiblePage(bool Wrap);
    virtual bool CanSelectPrevVisiblePage(bool Wrap);
    virtual void SelectNextVisiblePage(bool Wrap);
    virtual bool CanSelectNextVisiblePage(bool Wrap);
    virtual void SelectPrevPageInHistory();
    virtual bool CanSelectPrevPageInHistory();
    virtual void SelectNextPageInHistory();
    virtual bool CanSelectNextPageInHistory();
    virtual bool EnsureTabLeftDisplayed(int32_t Index);
    virtual bool EnsureTabRightDisplayed(int32_t Index);
    virtual void LayoutTabs(bool Reset);
    virtual void PaintTabBackground(const TyRect &Rect, bool IsActive, bool IsCaptured, bool IsHot);
    virtual void RepaintTabsAndScrollButtons(bool Now);
    virtual void EnterSizeMove();
    virtual void ExitSizeMove();

    virtual bool getActive() { return _Active; }
    virtual void setActive(bool Value);
    virtual bool getBulkUpdate() { return _BulkUpdateCount > 0; }
    virtual int32_t getPageCount() { return int32_t(_Pages.size()); }
    virtual TPageW *getPages(int32_t Index);
    virtual TyRect getArea(TPageControlAreaType AreaType);
    virtual int32_t getAreaWidth(TPageControlAreaType AreaType);
    virtual int32_t getTabsBaseHeight();
    virtual int32_t getTabsHeight();
    virtual int32_t getTotalTabWidth();
    virtual int32_t getScrollButtonWidth();
    virtual int32_t getActivePageIndex();
    virtual void setActivePageIndex(int32_t Value);
    virtual int32_t getPageOffset() { return _PageOffset; }
    virtual void setPageOffset(int32_t Value);
    virtual int32_t getVisiblePageCount();
    virtual TPageW *getFirstVisiblePage();
    virtual TPageW *getLastVisiblePage();
    virtual TPageW *getFirstDisplayedPage();
    virtual TPageW *getLastDisplayedPage();
    virtual Ref<IyCloseButton> getCloseButtons(int32_t PageIndex);
    virtual Ref<IyScrollButton> getScrollButtons(TScrollButtontype Type);
    virtual bool getScrollButtonsVisible();
    virtual Ref<IyPageDragDrop> getPageDragDrop() { return _PageDragDrop; }
    virtual Ref<IyPageHistory> getPageHistory() { return _PageHistory; }
    virtual int32_t getPageHistoryCount() { return _PageHistory->getCount(); }
    // The page index of history entry Index (0: the active page); −1 when
    // the entry names no page of this control.
    virtual int32_t getPageHistory(int32_t Index);
    virtual TColor getTabBackgroundColor();
    virtual TPageW *getActivePage() { return _ActivePage; }
    virtual void setActivePage(TPageW *Page);
    virtual bool getBackgroundLineVisible() { return _BackgroundLineVisible; }
    virtual void setBackgroundLineVisible(bool Value);
    virtual bool getBorderVisible() { return _BorderVisible; }
    virtual void setBorderVisible(bool Value);
    virtual TySVGImageList *getImages() { return _Images; }
    virtual void setImages(TySVGImageList *Value);
    virtual TPageControlWTabPosition getTabPosition() { return _TabPosition; }
    virtual void setTabPosition(TPageControlWTabPosition Value);
    virtual bool getTabsCloseable() { return _TabsCloseable; }
    virtual void setTabsCloseable(bool Value);
    virtual bool getTabsScrollable() { return _TabsScrollable; }
    virtual void setTabsScrollable(bool Value);
    virtual bool getTabsVisible() { return _TabsVisible; }
    virtual void setTabsVisible(bool Value);
    virtual QMenu *getTabsPopupMenu() { return _TabsPopupMenu; }
    virtual void setTabsPopupMenu(QMenu *Value) { _TabsPopupMenu = Value; }

    void SetFocus() override;
    bool CanFocus() override { return true; }
    bool Focused() override;
    bool getIsFocusedControlOrAncestorOfFocusedControl() override;
    int32_t getCanvasCharHeightExtra() override { return 0; }
    // From the mouse events the control received (the pointer over it).
    bool getMouseIsWithinRect(const QRect &Rect) override;

    // The close button that holds the mouse capture, −1 for none; and
    // whether the control holds the capture.
    int32_t getCapturedPageIndex() const { return _CapturedPageIndex; }
    bool getHasMouseCapture() const { return _HasMouseCapture; }
    // The running scroll timer's interval in milliseconds, −1 when stopped.
    int32_t getScrollTimerInterval(TScrollButtontype Type) const;

    TPageControlWInsertedPageEvent OnInsertedPage;
    TPageControlWInsertingPageEvent OnInsertingPage;
    TPageControlWRemovedPageEvent OnRemovedPage;
    TPageControlWRemovingPageEvent OnRemovingPage;
    TPageControlWClosePageRequestEvent OnClosePageRequest;
    TPageControlWMovePageEvent OnMovePage;
    TPageControlWShowPageEvent OnShowPage;
    TPageControlWHidePageEvent OnHidePage;

protected:
    void HintShowEvent(int32_t &X, int32_t &Y, QString &Tooltip, QRect &Rect) override;
    void EnterEvent() override;
    void MouseEnterEvent() override;
    void MouseLeaveEvent() override;
    void MouseMoveEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void LeftButtonDoubleClickEvent() override;
    void LeftButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void LeftButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void MiddleButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void MiddleButtonUpEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void RightButtonDownEvent(int32_t X, int32_t Y, Qt::KeyboardModifiers Keys) override;
    void PopupMenuEvent(int32_t X, int32_t Y) override;
    void FocusChangedEvent() override;
    void FontChangedEvent() override;
    void PaintFGEvent() override;
    void SizeEvent() override;
    void DropTargetDragDropEvent(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) override;
    // A press on a close button is no drag start.
    void StartOLEActiveDragDropPending(int32_t X, int32_t Y) override;

    // The child-list steps, run by TPageW when it joins or leaves.
    virtual void InsertingControlEvent(TPageW *Page);
    virtual void InsertedControlEvent(TPageW *Page);
    virtual void RemovingControlEvent(TPageW *Page);
    virtual void RemovedControlEvent(TPageW *Page);

    // A scroll timer fired (the auto-repeat of the scroll buttons).
    virtual void ScrollTimerEvent(TScrollButtontype Timer);
    // Whether the left mouse button is down now.
    virtual bool getIsLeftButtonDown();

    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;

private:
    // One history step back or forward, activated without being recorded.
    void SelectPageInHistory(bool Next);
    friend class TPageW;
    friend class CyPageDragDrop;
    friend class CyCloseButton;
    friend class CyScrollButton;

    void ScrollStep(TScrollButtontype Type, int32_t Interval);
    void ComputeTabAreaCache();
    void PaintTab(TPageW *Page, bool Focused);
    void SetPageBounds(TPageW *Page);

    bool _Active = false;
    TPageW *_ActivePage = nullptr;
    bool _BackgroundLineVisible = false;
    bool _BorderVisible = true;
    TySVGImageList *_Images = nullptr;
    int32_t _PageOffset = 0;
    std::vector<TPageW *> _Pages;
    TPageControlWTabPosition _TabPosition = TPageControlWTabPosition::tpTop;
    bool _TabsCloseable = false;
    bool _TabsScrollable = false;
    bool _TabsVisible = true;
    QMenu *_TabsPopupMenu = nullptr;
    Ref<IyPageDragDrop> _PageDragDrop;
    Ref<IyPageHistory> _PageHistory;
    // The real history while a history step records into a throw-away one.
    Ref<IyPageHistory> _PageHistoryAside;
    int32_t _TotalTabWidth = -1;
    int32_t _CapturedPageIndex = -1;
    int32_t _BulkUpdateCount = 0;
    int32_t _SizeMoveCount = 0;
    bool _HasMouseCapture = false;
    bool _MouseInside = false;
    QPoint _MousePos{-1, -1};
    QTimer _ScrollTimers[2];
};

class TPageW : public TWinControlW {
    Q_OBJECT
public:
    explicit TPageW(TPageControlW *PageControl = nullptr);
    // An active page first hands the activation on, then leaves.
    ~TPageW() override;

    virtual void InvalidateTabAreaCache(bool InvalidateTabWidth);
    virtual TPageControlW *getPageControl() { return _PageControl; }
    // Joins Value (none: leaves the control it is in).
    virtual void setPageControl(TPageControlW *Value);
    virtual TPageW *getPrevVisiblePage(bool Wrap);
    virtual TPageW *getNextVisiblePage(bool Wrap);
    virtual QString getGUID() { return _GUID; }
    virtual TyRect getArea(TPageAreaType AreaType);
    virtual int32_t getAreaWidth(TPageAreaType Area);
    virtual bool getIsActivePage();
    virtual void setIsActivePage(bool Value);
    virtual bool getIsCapturedPage();
    virtual bool getIsHotPage();
    virtual bool getIsFirstVisiblePage();
    virtual bool getIsLastVisiblePage();
    // −1 left of the tab row, 1 right of it, 0 displayed.
    virtual int32_t getIsDisplayed(bool Fully);
    virtual QString getCaptionW() { return _CaptionW; }
    virtual void setCaptionW(const QString &Value);
    virtual int32_t getImageIndex() { return _ImageIndex; }
    virtual void setImageIndex(int32_t Value);
    virtual bool getIsDirty() { return _IsDirty; }
    virtual void setIsDirty(bool Value);
    virtual int32_t getPageIndex();
    virtual void setPageIndex(int32_t Value);
    virtual Ref<IyPageIndex_LOCAL_> getPageIndex_LOCAL_();
    virtual void setPageIndex_LOCAL_(const Ref<IyPageIndex_LOCAL_> &Value);

    // Whether the page has a tab (kept apart from the widget's own
    // visibility, which follows the activation).
    bool getVisible() override { return _Visible; }
    void setVisible_(bool Value) override;

    // Inside a control the requested bounds give way to its page client area.
    void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
    void SetFocus() override;
    bool CanFocus() override { return false; }
    bool Focused() override;

    // Ctrl+Tab and Ctrl+F6 pressed in any control inside the page (Shift:
    // backwards); true when consumed.
    virtual bool ChildKeyEvent(int Key, Qt::KeyboardModifiers Keys);

protected:
    void EnterEvent() override;
    void FocusChangedEvent() override;
    void PaintBGEvent() override {}
    void PaintFGEvent() override;
    void SizeEvent() override;
    bool event(QEvent *Event) override;

private:
    friend class TPageControlW;

    TPageControlW *_PageControl = nullptr;
    QString _CaptionW;
    QString _GUID;
    int32_t _ImageIndex = -1;
    bool _IsDirty = false;
    bool _Visible = true;
    bool _InSetPageControl = false;
    int32_t _TabAreaCacheLeft = -1;
    int32_t _TabAreaCacheRight = -1;
    int32_t _TabAreaCacheWidth = -1;
};
