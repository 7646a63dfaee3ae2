#include "Windows/ModelView/ModelM_y.h"

#include "Collections/Assert_y.h"

void TyModelM::EndNoSynchronize() {
    yAssert(_NoSynchronize > 0, "ModelM_y", __LINE__);
    if (--_NoSynchronize == 0)
        Synchronize(true);
}

void TyModelM::Synchronize(bool) {}
