/*
 * Fetches each settings model by calling the application facade's matching callback anew every
 * time; a callback that is not set gives null.
 */
#include "System/Models_y.h"

#include "System/Tarnwick_y.h"

namespace {
TyModelD *Model(const std::function<TyModelD *()> &Target) { return Target ? Target() : nullptr; }
} // namespace

TyModelD *CyModels::getServers() { return Model(ApplicationFacadeTargets().ServersModel); }

TyModelD *CyModels::getSnippets() { return Model(ApplicationFacadeTargets().SnippetsModel); }

TyModelD *CyModels::getWorkspace() { return Model(ApplicationFacadeTargets().WorkspaceModel); }
