/*
 * Enters seven model and helper classes in the class registry, each under its own class name as a
 * string. Nothing here registers by static initialisation, so RegisterModelViewClasses has to run
 * before these registrations can be relied on.
 */
#include "ModelView/ModelViewClasses_y.h"

#include "Controls/ClassRegistry_y.h"
#include "ModelView/ActionMenuHelper_y.h"
#include "ModelView/ActionToolbarHelper_y.h"
#include "ModelView/ColorBoxWHelper_y.h"
#include "ModelView/ModelA_y.h"
#include "ModelView/ModelD_y.h"
#include "ModelView/ModelT_y.h"
#include "ModelView/ModelV_y.h"

void RegisterModelViewClasses() {
    RegisterClass<TyActionMenuHelper>(QStringLiteral("TyActionMenuHelper"));
    RegisterClass<TyActionToolbarHelper>(QStringLiteral("TyActionToolbarHelper"));
    RegisterClass<TyColorBoxWHelper>(QStringLiteral("TyColorBoxWHelper"));
    RegisterClass<TyModelA>(QStringLiteral("TyModelA"));
    RegisterClass<TyModelD>(QStringLiteral("TyModelD"));
    RegisterClass<TyModelT>(QStringLiteral("TyModelT"));
    RegisterClass<TyModelV>(QStringLiteral("TyModelV"));
}
