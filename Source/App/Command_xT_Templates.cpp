// New documents from templates: the template sources of the application
// object and loading a template into a new untitled page.
#include "App/Command_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "System/Folders_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"

namespace {

const ResourceString SCannotOpenTemplate("Command_xT", "Cannot open \"%s\".");
const ResourceString SWizardNotAvailable("Command_xT", "The wizard \"%s\" is not available.");
const ResourceString SAssignSchemaWizard("Command_xT", "New XML File with DTD or Schema");

// The template that asks for a DTD or schema first, by the end of its URL
// (blanks and commas encoded), compared exactly.
bool IsTemplateWithDTDOrSchema(const QString &URL) {
    return URL.endsWith(QLatin1String("/XML%20File%20with%20DTD%20or%20Schema.xml"));
}

} // namespace

Ref<IyTemplateGroup> TxFiles::getFiletypeTemplates() {
    if (!_FiletypeTemplates)
        _FiletypeTemplates = New<CyTemplateGroupFiletypes>();
    return _FiletypeTemplates;
}

Ref<IyTemplateGroup> TxFiles::getFixedTemplates() {
    if (!_FixedTemplates)
        _FixedTemplates = New<CyTemplateGroupFolder>(AppPathTemplates(TyTrailingDelimiter::tdInclude));
    return _FixedTemplates;
}

Ref<IyTemplateGroup> TxFiles::getUserTemplates() {
    if (!_UserTemplates)
        _UserTemplates = New<CyTemplateGroupFolder>(UserPathTemplates(TyTrailingDelimiter::tdInclude));
    return _UserTemplates;
}

Ref<IyTemplateFile> TxFiles::getNewFileTemplate() {
    if (!_NewFileTemplate)
        _NewFileTemplate = New<CyTemplateFile>(QString(), AppPathFiletypes() + QStringLiteral("File"), -1);
    return _NewFileTemplate;
}

bool TxFiles::LoadTemplate(const QString &URL, TyModel * /*ServersModel*/, QString &Error) {
    // That template is only the wizard's entry; without the wizard there is
    // nothing to fill it with.
    if (IsTemplateWithDTDOrSchema(URL)) {
        Error = yString::Format(SWizardNotAvailable, {SAssignSchemaWizard.get()});
        return false;
    }
    const Ref<IyEditorGroups> groups = Groups();
    TyEditorToolWindow *window = groups ? groups->getActiveEditorToolWindow() : nullptr;
    if (!window) {
        Error = yString::Format(SCannotOpenTemplate, {URL});
        return false;
    }
    Ref<IyFiletype> filetype;
    const bool loaded = window->LoadTemplate(New<CyPageIndex_LOCAL_>(-1), URL, nullptr, true, true, {}, {},
                                             getEditorOptions(), true, Error, filetype);
    if (loaded && _OnOpenWithTemplate)
        _OnOpenWithTemplate(this, filetype);
    return loaded;
}
