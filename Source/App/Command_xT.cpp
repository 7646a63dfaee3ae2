#include "App/Command_xT.h"

#include "IO/FileSystem_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/Path_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/Folders_y.h"
#include "System/Tarnwick_y.h"
#include "ToolWindows/EditorPages_y.h"

namespace {

const ResourceString SCannotOpen("Command_xT", "Cannot open \"%s\".");

// Asked through the file systems, so every protocol answers the same way.
bool IsFolder(const Ref<IyURL> &URL) {
    try {
        return FileSystems()->FolderExists(URL->getIsFolder() ? URL : Ref<IyURL>(New<CyURL>(URL->getToStr() + u'/')));
    } catch (const std::exception &) {
        // No folder syntax or no back end for the protocol: not a folder.
        return false;
    }
}

bool Exists(const Ref<IyURL> &URL) {
    try {
        return (URL->getIsFile() && FileSystems()->FileExists(URL)) || IsFolder(URL);
    } catch (const std::exception &) {
        // No back end for the protocol: nothing there to open.
        return false;
    }
}

} // namespace

bool TxFiles::OpenURL(const Ref<IyURL> &URL, QString &Error, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    if (!URL) {
        Error = yString::Format(SCannotOpen, {QString()});
        return false;
    }
    // A document goes into an editor on the main window's pages, read
    // through the file systems; a folder is left to the caller.
    if (TyEditorPages *pages = EditorPages(); pages && !IsFolder(URL))
        return pages->OpenEditor(URL, Error, ErrorHandler) != nullptr;
    if (Exists(URL))
        return true;
    Error = yString::Format(SCannotOpen, {IyURLToPathOrURL(URL)});
    return false;
}

Ref<IyCommandPromptBuilder> TxFiles::SecondProcessCommandPrompt(const Ref<IyURL> &ProjectURL) {
    const Ref<IyCommandPromptBuilder> builder = New<CyCommandPromptBuilder>();
    builder->AddModuleFileName(AppPathHome(TyTrailingDelimiter::tdInclude) + ApplicationInfo()->getExe());
    if (ProjectURL)
        builder->AddOptionURL(QStringLiteral("project"), ProjectURL);
    else
        builder->AddOption(QStringLiteral("new-project"));
    return builder;
}

bool TxFiles::NewProject() {
    StartCommandPromptProcess(SecondProcessCommandPrompt(nullptr));
    return true;
}

bool TxFiles::OpenProject(const Ref<IyURL> &ProjectURL) {
    StartCommandPromptProcess(SecondProcessCommandPrompt(ProjectURL));
    return true;
}



Ref<IxFile> TxFiles::getActive() { return New<TxFileNil>(); }

Ref<IxFile> TxFiles::getFiles(int32_t) { return New<TxFileNil>(); }
