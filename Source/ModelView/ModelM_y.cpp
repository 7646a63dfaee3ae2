/*
 * Looks its node up afresh on each request, below the parent model's data, and holds back
 * synchronisation with a nesting counter.
 */
#include "ModelView/ModelM_y.h"

#include "Collections/Assert_y.h"

TyModelM::TyModelM(QObject *Owner) : TyModel(Owner) { SetMV(New<CyComponentMV<TyModelM>>(this)); }

TyModelM::~TyModelM() { DetachMV(); }

void TyModelM::setModel(TyModel *Model) { RebindMV(this, GetAsMV(), _Model, Model, _ModelWatch); }

Ref<IyDOMNode> TyModelM::getXMLData() { return _Model ? SelectBelow(_Model->getXMLData(), getXPath()) : nullptr; }

void TyModelM::EndNoSynchronize() {
    yAssert(_Synchronize > 0, "ModelM_y", __LINE__);
    // Counted down first, so getSynchronizing already answers true inside Synchronize.
    if (--_Synchronize == 0)
        Synchronize(true);
}
