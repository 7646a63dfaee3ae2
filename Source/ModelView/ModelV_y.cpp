/*
 * Asks the view for its current item on each getXMLData call and selects below it, so no node is
 * cached; a lookup that throws counts as no data.
 */
#include "ModelView/ModelV_y.h"

#include "ModelView/View_y.h"

TyModelV::TyModelV(QObject *Owner) : TyModel(Owner) { SetMV(New<CyComponentMV<TyModelV>>(this)); }

TyModelV::~TyModelV() { DetachMV(); }

void TyModelV::setView(TyView *View) { RebindMV(this, GetAsMV(), _View, View, _ViewWatch); }

Ref<IyDOMNode> TyModelV::getXMLData() {
    try {
        return _View ? SelectBelow(_View->getXMLCurrent(), getXPath()) : nullptr;
    } catch (const std::exception &) {
        // No current item that can be read: no data.
        return nullptr;
    }
}

Ref<IyMV> TyModelV::SourceMV() { return _View ? _View->GetAsMV() : nullptr; }
