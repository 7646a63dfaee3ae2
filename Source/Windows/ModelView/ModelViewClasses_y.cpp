/*
 * Registers the action helpers, the colour box helper and the models, each under a string equal to
 * its type name.
 */
#include "Windows/ModelView/ModelViewClasses_y.h"

#include "Windows/Controls/ClassRegistry_y.h"
#include "Windows/ModelView/ActionMenuHelper_y.h"
#include "Windows/ModelView/ActionToolbarHelper_y.h"
#include "Windows/ModelView/ColorBoxWHelper_y.h"
#include "Windows/ModelView/ModelA_y.h"
#include "Windows/ModelView/ModelD_y.h"
#include "Windows/ModelView/ModelT_y.h"
#include "Windows/ModelView/ModelV_y.h"

// The names are literals, so renaming a class in code leaves its registered name as it was; a new
// class needs its header and a line here.
void RegisterModelViewClasses() {
    RegisterClass<TyActionMenuHelper>(QStringLiteral("TyActionMenuHelper"));
    RegisterClass<TyActionToolbarHelper>(QStringLiteral("TyActionToolbarHelper"));
    RegisterClass<TyColorBoxWHelper>(QStringLiteral("TyColorBoxWHelper"));
    RegisterClass<TyModelA>(QStringLiteral("TyModelA"));
    RegisterClass<TyModelD>(QStringLiteral("TyModelD"));
    RegisterClass<TyModelT>(QStringLiteral("TyModelT"));
    RegisterClass<TyModelV>(QStringLiteral("TyModelV"));
}
