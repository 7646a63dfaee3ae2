// The application command object: projects. A process works in one project;
// a new or another project opens in a second process of the program, which
// counts itself into that project at start-up.
#include "App/Command_xT.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/PathSyntax_y.h"
#include "System/ApplicationCounter_y.h"
#include "System/Folders_y.h"
#include "System/Projects_y.h"
#include "System/Settings_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileDialogs_y.h"
#include "Windows/Dialogs/FileFilter_y.h"

namespace {

const ResourceString SOpenProject("Command_xT", "Open Project");
const ResourceString SSaveProjectAs("Command_xT", "Save Project As");
const ResourceString SSaveNewProject("Command_xT", "Do you want to save the new project?");

QString FolderOf(const Ref<IyPath> &Path) {
    using enum TNeededPathSyntaxPart;
    return Path ? CyPathSyntax::GetParts({NeedPathSyntaxDrive, NeedPathSyntaxFolders}, Path->getToStr(), true)
                : QString();
}

// Where the project dialogs start: the current project's folder, else the
// most recent project's, else the documents folder.
QString ProjectFolder() {
    try {
        QString folder;
        switch (Settings()->getProjectType()) {
        case TyProjectType::ptProject:
            folder = FolderOf(Settings()->getProjectPath());
            break;
        case TyProjectType::ptProjectNil:
        case TyProjectType::ptProjectUntitled: {
            Projects()->Enter();
            TyScopeGuard leave([] { Projects()->Leave(); });
            folder = FolderOf(Projects()->getMostRecentProjectPath());
            break;
        }
        default:
            throw CyShouldNeverHappenException();
        }
        if (!folder.isEmpty())
            return folder;
    } catch (const std::exception &) {
        // No project folder to be had: the documents folder below.
    }
    return DocumentsPath();
}

} // namespace

QString TxFiles::WithFilterExtension(const QString &FileName, const QString &Filter, int32_t FilterIndex) {
    if (!CyPathSyntax::Split(FileName).FileExt.isEmpty())
        return FileName;
    const QStringList parts = Filter.split(u'|');
    const qsizetype at = qsizetype(FilterIndex) * 2 - 1;
    if (at < 1 || at >= parts.size())
        return FileName;
    const QString pattern = parts[at];
    if (pattern == QStringLiteral("*.*") || !pattern.startsWith(u'*'))
        return FileName;
    return FileName + pattern.mid(1);
}

bool TxFiles::OpenAnyProject() {
    TOpenFileDialog *dialog = GetOpenFileDialogNoStorage(SOpenProject, CyFileFilter::GetFilter_Project(), 1,
                                                         ProjectFolder(), false);
    _OpenProjectDialogW = dialog;
    while (dialog->Execute()) {
        const TyArrayOfString paths = dialog->getPaths();
        if (!paths.empty() && OpenProject(New<CyURL>(PathOrURLToURL(paths.front()))))
            return true;
    }
    return false;
}

bool TxFiles::SaveProjectAs() {
    TSaveFileDialog *dialog = GetSaveFileDialogNoStorage(SSaveProjectAs, CyFileFilter::GetFilter_Project(), 1,
                                                         ProjectFolder());
    _SaveProjectAsDialogW = dialog;
    dialog->setDefaultExt(QString());
    dialog->setFileName(QString());
    dialog->setOverwritePrompt(false);
    if (!dialog->Execute())
        return false;
    const QString name = WithFilterExtension(dialog->getFileName(), dialog->getFilter(), dialog->getFilterIndex());
    QString error;
    if (SaveProjectAs(New<CyURL>(PathOrURLToURL(name)), error))
        return true;
    ShowMessageText(error, TyMessageKind::mkWarning);
    return false;
}

bool TxFiles::SaveProjectAs(const Ref<IyURL> &ProjectURL, QString &Error) {
    bool lastOfProject = false;
    ApplicationCounter()->EnterSwitching(lastOfProject);
    bool saved = false;
    // Counted again under the project the process is in afterwards: the new
    // one, or the old one when saving failed.
    TyScopeGuard leave([&] {
        Ref<IyURL> current;
        if (saved)
            current = ProjectURL;
        else if (Settings()->getProjectType() == TyProjectType::ptProject)
            current = Settings()->getProjectURL();
        ApplicationCounter()->LeaveSwitching(current);
    });
    saved = Settings()->SaveProjectAs(ProjectURL, Error);
    return saved;
}

bool TxFiles::SaveProjectIfUntitled() {
    if (Settings()->getProjectType() != TyProjectType::ptProjectUntitled)
        return true;
    switch (MessageBoxText(SSaveNewProject, TyMessageKind::mkConfirmation,
                           {TyMessageButton::mbtYes, TyMessageButton::mbtNo, TyMessageButton::mbtCancel})) {
    case idYes:
        return SaveProjectAs();
    case idNo:
        return true;
    case 0:
        // No box could be shown (no display to ask on): the documents were
        // settled before this question, so closing goes on as with No
        // rather than never ending.
        return true;
    default:
        // Cancel or a closed box: the caller stops, and the new project is
        // kept.
        return false;
    }
}

bool TxFiles::CloseProject() {
    bool lastOfProject = false;
    ApplicationCounter()->EnterSwitching(lastOfProject);
    TyScopeGuard leave([] { ApplicationCounter()->LeaveSwitching(nullptr); });
    Settings()->CloseProject();
    return true;
}

bool TxFiles::CanCloseProject() {
    const TyProjectType type = Settings()->getProjectType();
    return type == TyProjectType::ptProject || type == TyProjectType::ptProjectUntitled;
}
