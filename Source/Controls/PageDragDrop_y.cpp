/*
 * Turns a pointer position over the tab row into an insertion index and a painted marker. The
 * constructor fixes the marker positions, DragDrop activates the one nearest the pointer, and
 * PaintActiveMarker draws it. FindPage uses the same search, so its index agrees with the marker
 * shown for that position.
 */
#include "Controls/PageDragDrop_y.h"

#include "Controls/PageControl_y.h"

#include <QPainter>

CyPageDragDrop::CyPageDragDrop(TPageControlW *PageControlW) : _PageControlW(PageControlW) {
    // Without tabs to measure _Markers stays empty, which FindMarker, FindPage and
    // PaintActiveMarker all accept.
    if (!_PageControlW->getTabsVisible() || !_PageControlW->getFirstVisiblePage())
        return;
    TPageW *First = _PageControlW->getFirstDisplayedPage();
    TPageW *Last = _PageControlW->getLastDisplayedPage();
    if (!First || !Last)
        return;
    const int32_t F = First->getPageIndex(), L = Last->getPageIndex();
    const int32_t m = _PageControlW->AdjustDPIValue(3);
    auto Tab = [this](int32_t i) { return _PageControlW->getPages(i)->getArea(TPageAreaType::patTab); };
    // Indexes F to L give L − F + 2 markers: the outer two lie m inside the end tabs, the others
    // halfway between neighbours. With m = 3, tabs at 10…60 and 62…120 give 13, 61 and 116.
    _Markers.push_back(Tab(F).Left + m);
    for (int32_t i = 1; i <= L - F; ++i)
        _Markers.push_back((Tab(F + i - 1).Right + Tab(F + i).Left) / 2);
    _Markers.push_back(Tab(L).Right - m - 1);
}

CyPageDragDrop::~CyPageDragDrop() { setActiveMarker(-1); }

void CyPageDragDrop::DragDrop(const Ref<IyDragDropEvent> &DragDropEvent, bool &Accept) {
    // The handler goes first because it may change Accept, and a refused drag moves no marker.
    if (const TWinControlWDragDropEvent Handler = _PageControlW->getOnDragDropEvent())
        Handler(_PageControlW, DragDropEvent, Accept);
    if (!Accept || DragDropEvent->getEventType() != TyDragDropEventType::ddDragOverURLs)
        return;
    if (const Ref<IyDragOverURLsEvent> Over = DragDropEvent.as<IyDragOverURLsEvent>()) {
        int32_t Marker = -1;
        FindMarker(Over->getX(), Over->getY(), Marker);
        setActiveMarker(Marker);
    }
}

bool CyPageDragDrop::FindMarker(int32_t X, int32_t, int32_t &MarkerIndex) {
    const int32_t Count = int32_t(_Markers.size());
    for (int32_t i = 0; i + 1 < Count; ++i)
        // On a tie the walk goes on to the right.
        if (X - _Markers[size_t(i)] < _Markers[size_t(i) + 1] - X) {
            MarkerIndex = i;
            return true;
        }
    // Right of the last midpoint the last marker wins; an empty list gives −1, which means no
    // marker.
    MarkerIndex = Count - 1;
    return true;
}

bool CyPageDragDrop::FindPage(int32_t X, int32_t Y, int32_t &PageIndex) {
    if (_PageControlW->getPageCount() == 0) {
        PageIndex = 0;
        return true;
    }
    TPageW *First = _PageControlW->getFirstDisplayedPage();
    if (!First || _Markers.empty()) {
        // No tab is displayed (hidden tabs): the dropped pages go at the end.
        PageIndex = _PageControlW->getPageCount();
        return true;
    }
    int32_t Marker = -1;
    FindMarker(X, Y, Marker);
    // With First at index 2 and three displayed tabs, marker 3 gives 5, just behind the last of
    // them.
    PageIndex = First->getPageIndex() + Marker;
    return true;
}

void CyPageDragDrop::setActiveMarker(int32_t ActiveMarker) {
    if (ActiveMarker == _ActiveMarker)
        return;
    _ActiveMarker = ActiveMarker;
    _PageControlW->RepaintTabsAndScrollButtons(false);
}

void CyPageDragDrop::PaintActiveMarker() {
    if (_ActiveMarker < 0 || _ActiveMarker >= int32_t(_Markers.size()))
        return;
    const int32_t M = _Markers[size_t(_ActiveMarker)];
    const int32_t m = _PageControlW->AdjustDPIValue(3);
    const int32_t h = _PageControlW->getTabsHeight();
    const bool Top = _PageControlW->getTabPosition() == TPageControlWTabPosition::tpTop;
    const int32_t RowTop = Top ? 0 : _PageControlW->height() - h;
    const Ref<IxCanvas> Canvas = _PageControlW->getCanvas();
    Canvas->getBrush()->setColor(RGBColor(0, 204, 0));
    Canvas->getPen()->setColor(RGBColor(0x80, 0x80, 0x80));
    Canvas->getPen()->setThickness(1);
    // The bar is 2m + 1 wide around M: 58 to 65 for M = 61 and m = 3.
    Canvas->DrawRect(TyRect{M - m, RowTop, M + m + 1, RowTop + h});
}
