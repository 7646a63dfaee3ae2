#pragma once
// The application facade's models: the main window's settings models of the
// servers ("Servers.xml", TN:servers), the snippets ("Snippets.xml",
// TN:snippets) and the workspace ("Workspace.xml", TN:workspace).

#include "Collections/Quintle_y.h"

class TyModelD;

class IyModels : public virtual IyObject {
public:
    virtual TyModelD *getServers() = 0;
    virtual TyModelD *getSnippets() = 0;
    virtual TyModelD *getWorkspace() = 0;
};

class CyModels : public CyObject, public virtual IyModels {
public:
    TyModelD *getServers() override;
    TyModelD *getSnippets() override;
    TyModelD *getWorkspace() override;
};
