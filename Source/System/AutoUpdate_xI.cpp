#include "System/AutoUpdate_xI.h"

namespace {

TyAutoUpdateMaker &Maker() {
    static TyAutoUpdateMaker maker;
    return maker;
}

} // namespace

void SetAutoUpdateMaker(const TyAutoUpdateMaker &Maker_) { Maker() = Maker_; }

Ref<IxAutoUpdate> NewAutoUpdate() { return Maker() ? Maker()() : nullptr; }
