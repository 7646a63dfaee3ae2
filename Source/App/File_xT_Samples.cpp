// The Generate Sample XML commands: the schema saved first, then the
// dialog's root element and options, and a new untitled document made from
// the dialog's template with the same sample as its last preview.
#include "App/Command_xT.h"
#include "App/File_xT.h"
#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "ModelView/ModelD_y.h"
#include "Services/Wait_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Dialogs/GenerateSampleXMLDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"
#include "XML/XMLErrs_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"
#include "XMLProcessor/XMLValidator_y.h"
#include "XMLSyntax/XMLSyntaxManager_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

namespace {

// The placeholder takes the editor's long caption, which GenerateSampleXML hands to FileIsSaved
// together with this text.
const ResourceString SSampleSaveFirst("File_xT", "%s\r\n\r\nTo generate sample XML, the file must first be "
                                                 "saved.\r\nDo you want to save the file?");
const ResourceString SSampleFromDTD("File_xT", "Cannot generate sample XML from DTD.");
const ResourceString SSampleFromRelaxNG("File_xT", "Cannot generate sample XML from Relax NG Schema.");
const ResourceString SSampleFromXMLSchema("File_xT", "Cannot generate sample XML from XML Schema.");

// Relax NG and XML Schema files share the ID idXML, so the namespace has to tell them apart. An
// editor without a file type record gives false.
bool IsXMLOfNamespace(const Ref<IyFiletype> &Filetype, TyFiletypeIDNamespace Namespace) {
    return Filetype && Filetype->getID() == TyFiletypeID::idXML && Filetype->getIDNamespace() == Namespace;
}

} // namespace

// A DTD has a file type ID of its own, so no namespace is compared here, unlike in the two queries
// below.
bool TxFile::CanGenerateSampleXMLFromDTD() {
    const Ref<IyFiletype> filetype = getEditor()->getFiletypeRecord();
    return filetype && filetype->getID() == TyFiletypeID::idDTD;
}

bool TxFile::CanGenerateSampleXMLFromRelaxNGSchema() {
    return IsXMLOfNamespace(getEditor()->getFiletypeRecord(), TyFiletypeIDNamespace::idnRelaxNGSchema);
}

bool TxFile::CanGenerateSampleXMLFromXMLSchema() {
    return IsXMLOfNamespace(getEditor()->getFiletypeRecord(), TyFiletypeIDNamespace::idnXMLSchema);
}

// Shared body of the three commands below. Can is a pointer to the matching query and is called
// only after FileIsSaved has agreed, so it judges the file type as it stands after any save.
// CannotGenerate is the first line of the warning for that schema language.
void TxFile::GenerateSampleXML(bool (TxFile::*Can)(), const QString &CannotGenerate) {
    if (!FileIsSaved(SSampleSaveFirst, {getEditor()->getCaptionLong()}) || !(this->*Can)())
        return;
    const Ref<IyURL> url = getEditor()->getURL();
    // Stays false when OpenSchema throws, returns null or returns a grammar that is not valid, so
    // the three failures share one warning below.
    bool valid = false;
    try {
        TyWaitScope wait;
        TyXMLSyntaxManagerSchemaType kind;
        // The schema is opened by its address, which is why the file has to be saved first.
        // OpenSchema needs a variable for kind, but its value is not used afterwards.
        const Ref<IxXMLSyntax> grammar = XMLSyntaxManager()->OpenSchema(
            url->getToStr(), TyXMLSyntaxManagerBuild::smBuildAlways, false, kind);
        valid = grammar && grammar->getIsValid();
    } catch (const std::exception &) {
        // A grammar that cannot be built is reported below like an invalid one.
    }
    if (!valid) {
        // Why there is no grammar: the schema's own first error, when
        // validating it finds one.
        QString text = CannotGenerate;
        // This second try block keeps a failure of the validation itself from replacing the
        // warning; text then still holds CannotGenerate alone.
        try {
            TyWaitScope wait;
            const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
            // The order of the conditions matters: Validate fills the cluster, and both counts are
            // checked before element 0 is read. A schema that validates although its grammar
            // failed gets the warning without a reason.
            if (!New<CyXMLValidator>()->Validate(getEditor()->CreateXMLInputData(), cluster) &&
                cluster->getCount() > 0 && cluster->getXMLErrs(0)->getCount() > 0)
                text += QStringLiteral("\r\n\r\n") + cluster->getXMLErrs(0)->getXMLErr(0)->getReason();
        } catch (const std::exception &) {
            // The warning stands without its reason.
        }
        ShowMessageText(text, TyMessageKind::mkWarning);
        return;
    }
    TyGenerateSampleXMLDialog *dialog = GetGenerateSampleXMLDialog(
        yMainToolWindow ? yMainToolWindow->getActionManagerW() : nullptr,
        yMainToolWindow ? yMainToolWindow->getServersModel() : nullptr, url);
    if (dialog->ShowModal() != idOK)
        return;
    // After the modal dialog _Files is tested before each use. Without it the program's own editor
    // groups are asked, and with no active editor window the command ends silently.
    const Ref<IyEditorGroups> groups = _Files ? _Files->getEditorGroups() : EditorGroups();
    TyEditorToolWindow *window = groups ? groups->getActiveEditorToolWindow() : nullptr;
    if (!window)
        return;
    try {
        TyWaitScope wait;
        // Has to run before LoadTemplate, whose arguments include getParameters: with the seed
        // repeated, the document gets the random values of the last preview instead of new ones.
        dialog->RepeatRandomSeed();
        QString error;
        Ref<IyFiletype> filetype;
        // LoadTemplate reports through its result and fills error and filetype; the steps below
        // run only when it returned true, and filetype is passed on to the callback.
        const bool loaded = window->LoadTemplate(New<CyPageIndex_LOCAL_>(-1), dialog->getTemplateURL()->getToStr(),
                                                 dialog->getParameters(false), true, true,
                                                 dialog->getXMLFormattingOptions(), dialog->getXMLLayoutOptions(),
                                                 getEditorOptions(), false, error, filetype);
        // The sample is untitled and names its schema whole; its first Save
        // As makes that name relative to the file, as the new-file wizard's.
        if (loaded && _Files)
            if (const Ref<IxFile> sample = _Files->getActive(); sample && sample->getEditor())
                sample->getEditor()->setProperty(cRelativeSchemaReferenceProperty, dialog->getSchemaReference());
        // The callback is optional, so it is tested before it is called. It comes after the schema
        // reference has been set, so it finds the sample with that property in place.
        if (loaded && _Files && _Files->getOnOpenWithTemplate())
            _Files->getOnOpenWithTemplate()(_Files, filetype);
    } catch (const std::exception &E) {
        // Exceptions from loading, from setting the property and from the callback all end here; a
        // sample already loaded by then is not taken back.
        ShowException(E);
    }
}

void TxFile::GenerateSampleXMLFromDTD() { GenerateSampleXML(&TxFile::CanGenerateSampleXMLFromDTD, SSampleFromDTD); }

void TxFile::GenerateSampleXMLFromRelaxNGSchema() {
    GenerateSampleXML(&TxFile::CanGenerateSampleXMLFromRelaxNGSchema, SSampleFromRelaxNG);
}

void TxFile::GenerateSampleXMLFromXMLSchema() {
    GenerateSampleXML(&TxFile::CanGenerateSampleXMLFromXMLSchema, SSampleFromXMLSchema);
}
