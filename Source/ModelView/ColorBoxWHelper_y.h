#pragma once
// Ties a colour box to the text of a node ("#RRGGBB"): the box shows the
// node's colour, and a colour the user chooses is written into the node, so
// every view on the same data follows.

#include "Controls/ColorBoxW_y.h"
#include "ModelView/ModelM_y.h"

#include <QPointer>

class TyColorBoxWHelper : public TyModelM {
    Q_OBJECT
public:
    explicit TyColorBoxWHelper(QObject *Owner = nullptr) : TyModelM(Owner) {}
    ~TyColorBoxWHelper() override;

    TColorBoxW *getColorBoxW() const { return _ColorBoxW; }
    // Takes over the box's selection handler (and lets go of the former
    // box's).
    void setColorBoxW(TColorBoxW *Value);

    // Shows the node's colour without calling back; no node disables the
    // box and clears it.
    void Synchronize(bool Reset) override;
    // The user chose a colour: it is written into the node.
    void SelectEvent();

private:
    QPointer<TColorBoxW> _ColorBoxW;
    bool _WriteFailureShown = false;
};
