// The About, Shortcuts and Schema Viewer commands.
#include "App/Command_xT.h"
#include "Collections/Exception_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Dialogs/AboutDialog_xT.h"
#include "Windows/Dialogs/SchemaViewer_y.h"
#include "Windows/Dialogs/ShortcutsDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLFootprint_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"
#include "XMLSyntax/XMLSyntaxDeclarations_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

namespace {

// The grammar the active document already has, none when it has no valid
// one: the viewer never starts a build.
Ref<IxXMLSyntax> ActiveValidGrammar(TxFiles *Files) {
    // Every link from the active file to its filetype may be null. A null at one step carries
    // through to the test below, so no document, no editor and no filetype all end as no grammar.
    const Ref<IxFile> file = Files->getActive();
    TxEditor *editor = file ? file->getEditor() : nullptr;
    const Ref<IyFiletype> filetype = editor ? editor->getFiletypeRecord() : nullptr;
    if (!filetype)
        return nullptr;
    try {
        const Ref<IxXMLSyntax> grammar = TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_PreferSchema_smBuildNever_False(
            filetype);
        return grammar && grammar->getIsValid() ? grammar : nullptr;
    } catch (const std::exception &) {
        // A grammar that cannot be read is none to view.
        return nullptr;
    }
}

// Null while there is no main window; the dialogs below are then handed that null.
TActionManagerW *MainActionManager() { return yMainToolWindow ? yMainToolWindow->getActionManagerW() : nullptr; }

} // namespace

// The result is true however the dialog is left.
bool TxFiles::CustomizeShortcuts() {
    GetShortcutsDialog(MainActionManager())->ShowModal();
    return true;
}

// Runs the same lookup as the command itself, so the two agree on what counts as a grammar to
// view.
bool TxFiles::CanOpenSchemaViewerDialog() { return bool(ActiveValidGrammar(this)); }

void TxFiles::OpenSchemaViewerDialog() {
    // Looked up again, because the active document may have changed since the command was enabled.
    // A grammar found here also means that file, editor and filetype exist, which the chained
    // calls below rely on.
    const Ref<IxXMLSyntax> grammar = ActiveValidGrammar(this);
    if (!grammar)
        return;
    try {
        const Ref<IxFile> file = getActive();
        const Ref<IyFiletype> filetype = file->getEditor()->getFiletypeRecord();
        const Ref<IyXMLFootprint> footprint = filetype->getAsXML();
        Ref<IyXMLPrefixMappings> mappings = footprint ? footprint->getXMLPrefixMappings() : nullptr;
        // A filetype that is not XML, or has no mappings of its own, gets a new set, so the item
        // below is built with mappings in either case.
        if (!mappings)
            mappings = New<CyXMLPrefixMappings>();
        const Ref<IyXMLSyntaxItem> item = GetXMLSyntaxGlobalElementsItem(grammar, mappings);
        TySchemaViewer *viewer = GetSchemaViewer(MainActionManager(), item);
        // The viewer needs its filetype before it is shown, as ShowModal holds control until the
        // user leaves it.
        viewer->setFiletype(filetype);
        viewer->ShowModal();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void TxFiles::ShowAbout() { GetAboutDialog()->ShowModal(); }
