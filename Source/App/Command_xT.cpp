#include "App/Command_xT.h"

#include "IO/PathOrURL_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/Path_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/Folders_y.h"
#include "System/Tarnwick_y.h"
#include "ToolWindows/EditorPages_y.h"

#include <QFileInfo>

namespace {

const ResourceString SCannotOpen("Command_xT", "Cannot open \"%s\".");

} // namespace

bool TxFiles::OpenURL(const Ref<IyURL> &URL, QString &Error, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    if (!URL) {
        Error = yString::Format(SCannotOpen, {QString()});
        return false;
    }
    QString path;
    if (URL->getIsLocal()) {
        try {
            path = New<CyLocalURL>(URL)->getAsPath()->getToStr();
        } catch (const std::exception &) {
            // A local URL without a path form: nothing can open it.
        }
    }
    // A document goes into an editor on the main window's pages, read
    // through the file systems; a folder is left to the caller.
    if (TyEditorPages *pages = EditorPages(); pages && !QFileInfo(path).isDir())
        return pages->OpenEditor(URL, Error, ErrorHandler) != nullptr;
    // Through the file-name door: a name that is not UTF-8 is found by its bytes.
    if (!path.isEmpty() && CyPathSyntax::Exists(path))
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


