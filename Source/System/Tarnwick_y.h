#pragma once
// The application facade: what the tool windows reach of the application
// without depending on the main window and the command layer. Each object
// forwards to the application's targets below.

#include "System/Dialogs_y.h"
#include "System/Documents_y.h"
#include "System/Models_y.h"
#include "System/Windows_y.h"

#include <functional>

class TActionManagerW;

class IyTarnwick : public virtual IyObject {
public:
    virtual Ref<IyDialogs> getDialogs() = 0;
    virtual Ref<IyDocuments> getDocuments() = 0;
    virtual Ref<IyModels> getModels() = 0;
    virtual Ref<IyWindows> getWindows() = 0;
};

class CyTarnwick : public CyObject, public virtual IyTarnwick {
public:
    CyTarnwick();
    Ref<IyDialogs> getDialogs() override { return _Dialogs; }
    Ref<IyDocuments> getDocuments() override { return _Documents; }
    Ref<IyModels> getModels() override { return _Models; }
    Ref<IyWindows> getWindows() override { return _Windows; }

private:
    Ref<IyDialogs> _Dialogs;
    Ref<IyDocuments> _Documents;
    Ref<IyModels> _Models;
    Ref<IyWindows> _Windows;
};

// The process-wide facade, made on first use.
Ref<IyTarnwick> ApplicationFacade();

// Where the facade's calls go: the application command object (Files), the
// active document's command object, the window manager and the main window
// register these once they exist. A missing target answers false or none
// and does nothing.
struct TyApplicationFacadeTargets {
    std::function<bool(const Ref<IyURL> &URL, QString &Error)> FilesOpenURL;
    std::function<void(TyModel *ServersModel)> FilesCustomizeServers;
    std::function<bool()> FilesCanCustomizeServers;
    std::function<void(TyModel *SnippetsModel)> FilesCustomizeSnippets;
    std::function<bool()> FilesCanCustomizeSnippets;
    std::function<void()> FilesOpenXPathEvaluationOptionsDialog;
    std::function<bool()> FilesCanOpenXPathEvaluationOptionsDialog;
    // The active document: its editor's focus, Snippet and CanSnippet.
    std::function<void()> ActiveEditorSetFocus;
    std::function<void(const QString &SnippetText)> ActiveSnippet;
    std::function<bool()> ActiveCanSnippet;
    std::function<void(TyWindowID WindowID)> WindowManagerShowOrHide;
    std::function<TyModelD *()> ServersModel;
    std::function<TyModelD *()> SnippetsModel;
    std::function<TyModelD *()> WorkspaceModel;
    // The main window's action manager: the styles and images of menus that
    // dialogs of lower layers pop up.
    std::function<TActionManagerW *()> ActionManagerW;
};
void SetApplicationFacadeTargets(const TyApplicationFacadeTargets &Targets);
const TyApplicationFacadeTargets &ApplicationFacadeTargets();
