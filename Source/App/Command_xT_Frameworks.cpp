// The commands that edit the program's lists in the settings: frameworks,
// XML catalogs and snippets. Each dialog undoes its own edits unless it ends
// with OK.
#include "App/Command_xT.h"

#include "Collections/Hooks_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Dialogs/FrameworksDialog_y.h"
#include "Windows/Dialogs/SnippetsDialog_y.h"
#include "Windows/Dialogs/XMLCatalogsDialog_y.h"

namespace {
TActionManagerW *MainActionManagerOfSettings() {
    return yMainToolWindow ? yMainToolWindow->getActionManagerW() : nullptr;
}
} // namespace

void TxFiles::CustomizeFrameworks(TyModel *FrameworksModel, TyModel *ServersModel) {
    if (!FrameworksModel)
        return;
    if (GetFrameworksDialog(MainActionManagerOfSettings(), FrameworksModel, ServersModel)->ShowModal() == idOK)
        UpdateFiletypeAfterChangeInSettings();
}

bool TxFiles::CustomizeXMLCatalogs(TyModel *ServersModel, TyModel *XMLCatalogsModel) {
    if (!XMLCatalogsModel)
        return false;
    if (GetXMLCatalogsDialog(MainActionManagerOfSettings(), ServersModel, XMLCatalogsModel)->ShowModal() != idOK)
        return false;
    UpdateXMLCatalog(XMLCatalogsModel);
    UpdateFiletypeAfterChangeInSettings();
    return true;
}

void TxFiles::CustomizeSnippets(TyModel *SnippetsModel) {
    if (SnippetsModel)
        GetSnippetsDialog(SnippetsModel)->ShowModal();
}
