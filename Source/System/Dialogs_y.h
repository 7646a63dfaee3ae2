#pragma once
// The application facade's dialogs: the settings dialogs of servers, snippets
// and XPath evaluation.

#include "Collections/Quintle_y.h"

// A model component of the main window (model-view binding).
class TyModel;

class IyDialogs : public virtual IyObject {
public:
    virtual void OpenServersDialog(TyModel *ServersModel) = 0;
    virtual bool CanOpenServersDialog() = 0;
    virtual void OpenSnippetsDialog(TyModel *SnippetsModel) = 0;
    virtual bool CanOpenSnippetsDialog() = 0;
    virtual void OpenXPathSettingsDialog() = 0;
    virtual bool CanOpenXPathSettingsDialog() = 0;
};

class CyDialogs : public CyObject, public virtual IyDialogs {
public:
    void OpenServersDialog(TyModel *ServersModel) override;
    bool CanOpenServersDialog() override;
    void OpenSnippetsDialog(TyModel *SnippetsModel) override;
    bool CanOpenSnippetsDialog() override;
    void OpenXPathSettingsDialog() override;
    bool CanOpenXPathSettingsDialog() override;
};
