#pragma once
// A box: a managed window that is nothing but one docking area filling it.
// Boxes give the workbench its nested rows and columns.

#include "Workbench/Elbow_y.h"
#include "Workbench/Window_y.h"

struct TyWindowClass;

class TyWindowBox : public TyWindow {
    Q_OBJECT
public:
    explicit TyWindowBox(QWidget *Owner = nullptr);
    TyElbow *getElbowBox() { return _Elbow; }
    // The class the window groups name.
    static TyWindowClass WindowClass();

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    TyElbow *_Elbow;
};
