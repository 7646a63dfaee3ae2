// The colours, font and XML formatting preference commands.

#include "App/Command_xT.h"

#include "Collections/Hooks_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/ActionBars_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Dialogs/ColorsOptionsDialog_xT.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FontsOptionsDialog_xT.h"
#include "Windows/Dialogs/XMLFormattingOptionsDialog_xT.h"
#include "Windows/Editor/ColoringInvalidator_y.h"
#include "Workbench/FontManager_y.h"
#include "Workbench/ImageListManager_y.h"

// Shows modal dialogs for colours, fonts and XML formatting, and applies what was chosen. The font
// and XML commands fill their dialog with the current settings first and write back only on idOK,
// so a cancelled dialog changes nothing. A font change runs with layout and painting held off.
void TxFiles::CustomizeColors() {
    // Whatever the answer, every window repaints in the colours the scheme
    // has now.
    const TyScopeGuard invalidate([] { ColoringInvalidator()->Invalidate(); });
    GetColorsOptionsDialog()->ShowModal();
}

bool TxFiles::CustomizeFonts() {
    TActionMainMenuBarW *menuBar = yMainToolWindow ? qobject_cast<TActionMainMenuBarW *>(yMainToolWindow->menuBar())
                                                   : nullptr;
    TxFontsOptionsDialog *dialog = GetFontsOptionsDialog(menuBar);
    const TyManagedFont editors = FontManager()->getFonts(ContentFontGUID);
    // The height is converted for the screen's DPI on the way in, and converted back below before
    // it is stored.
    dialog->setSampleFont(editors.Name, dialog->AdjustDPIFontHeight(editors.Height));
    if (dialog->ShowModal() != idOK)
        return false;
    BeginNoLayoutAndPaint();
    {
        const TyScopeGuard endNoLayout([this] { EndNoLayoutAndPaint(); });
        const Ref<IyFontManager> fonts = FontManager();
        fonts->BeginUpdate();
        // Guards end in reverse order: the font update closes first, while layout and painting are
        // still held off.
        const TyScopeGuard endUpdate([&fonts] { fonts->EndUpdate(); });
        const TyManagedFont chosen{dialog->getSampleFontName(),
                                   dialog->AntiAdjustDPIFontHeight(dialog->getSampleFontHeight())};
        fonts->setFonts(ContentFontGUID, chosen);
        // The bars keep their own font name and take over only the editors' height.
        TyManagedFont bars = fonts->getFonts(BarFontGUID);
        bars.Height = chosen.Height;
        fonts->setFonts(BarFontGUID, bars);
    }
    // Runs after the block, once the new fonts are set and layout is on again.
    ImageListManager()->AdjustImageListsOfForms();
    return true;
}

void TxFiles::OpenXMLFormattingOptionsDialog() {
    TxXMLFormattingOptionsDialog *dialog = GetXMLFormattingOptionsDialog();
    dialog->SetOptions(getXMLFormattingOptions(), getXMLLayoutOptions());
    if (dialog->ShowModal() != idOK)
        return;
    setXMLFormattingOptions(dialog->GetXMLFormattingOptions());
    setXMLLayoutOptions(dialog->GetXMLLayoutOptions());
}
