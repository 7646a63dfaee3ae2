#pragma once
// The drag of a splitter between two docked windows: a dotted bar the size of
// the gap follows the mouse along the area's direction, held inside the
// range where neither neighbour gets shorter than its minimum; Esc cancels;
// the docking area applies the move at the release. The bar is an overlay
// over the area; nothing is laid out during the drag.

#include "Workbench/DockHostWrapper_y.h"

#include <QPointer>

class QWidget;
class TyElbowSplitterBar;
class TyElbowSplitterKeys;

class IyElbowSplitter : public virtual IyObject {
public:
    virtual void MoveTo(int32_t X, int32_t Y) = 0;
    // -1 once the drag is cancelled.
    virtual int32_t getXorY_Start() = 0;
    virtual int32_t getXorY_() = 0;
    // The bar while it shows; none once cancelled or ended.
    virtual QWidget *getBar() = 0;
};

class CyElbowSplitter : public CyObject, public virtual IyElbowSplitter {
public:
    CyElbowSplitter(TyDockHostDirection Direction, QWidget *Elbow, const Ref<IyDockHostWrapper> &DockHostWrapper,
                    int32_t XorY_Min, int32_t XorY_Max, int32_t XorY_Start);
    ~CyElbowSplitter() override;

    virtual void DrawSplitter();
    void MoveTo(int32_t X, int32_t Y) override;
    // Esc cancels; true when the key was taken.
    virtual bool KeyDownEvent(int Key);
    int32_t getXorY_Start() override { return _XorY_Start; }
    int32_t getXorY_() override { return _XorY_; }
    QWidget *getBar() override;

private:
    QPointer<QWidget> _ActiveControl;
    TyElbowSplitterKeys *_Keys = nullptr;
    TyDockHostDirection _Direction;
    QPointer<QWidget> _Elbow;
    Ref<IyDockHostWrapper> _DockHostWrapper;
    QPointer<TyElbowSplitterBar> _Bar;
    int32_t _XorY_Min, _XorY_Max, _XorY_Start, _XorY_;
};
