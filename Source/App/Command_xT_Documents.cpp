// The application command object: texts and streams as documents, jumps to
// markers, the open dialog, and saving and closing every open document.
#include "App/Command_xT.h"

#include "Collections/Exception_y.h"
#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/PageControl_y.h"
#include "Dialogs/Excel_y.h"
#include "IO/FileSystemShell_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFDisplay_y.h"
#include "System/Folders_y.h"
#include "System/Settings_y.h"
#include "ToolWindows/ArchiveToolWindow_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "ToolWindows/FilesToolWindow_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileDialogs_y.h"
#include "Windows/Dialogs/FileFilter_y.h"
#include "Windows/Dialogs/OpenFromFTPOrWebDAVServerDialog_y.h"
#include "Windows/Dialogs/OpenURLDialog_y.h"
#include "Windows/Dialogs/SaveAllFilesDialog_y.h"
#include "Windows/Dialogs/ServersDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <set>

namespace {

// Loads texts, streams, files and URLs into editor pages, moves to markers, and saves or closes
// the open documents in bulk. The open dialogs start in the last active folder, read from the
// workspace settings, and come back until something opens or the user gives up. Bulk work walks
// the documents by index, counted from 1. Closing everything first asks about unsaved texts and
// saves the chosen ones, and pages go only when that succeeded. Painting, layout and validation
// are held off by paired begin and end calls, so each pair must stay balanced on every way out.
const ResourceString SOpenFile("Command_xT", "Open File");
const ResourceString SSaveChanges("Command_xT", "%s\r\n\r\nDo you want to save changes?");
const ResourceString SPasswordLeftOut("Command_xT",
                                      "The password in the URL was left out: Tarnwick never keeps a password in a "
                                      "URL and asks for it when the server wants one.");

const QString cWorkspace = QStringLiteral("Workspace.xml");
const QString cLastActivePath = QStringLiteral("TN:workspace/TN:file_last_active/TN:path");
const QString cLastActiveURL = QStringLiteral("TN:workspace/TN:file_last_active/TN:url");

// A missing node reads as an empty string, which the callers treat as no record.
QString ReadWorkspace(const QString &XPath) {
    const Ref<IyDOMNode> node = Settings()->Open(cWorkspace, false)->Open(XPath);
    return node ? node->getText() : QString();
}

// The text goes into a node that Open finds; without one nothing is written.
void WriteWorkspace(const QString &XPath, const QString &Text) {
    if (const Ref<IyDOMNode> node = Settings()->Open(cWorkspace, false)->Open(XPath))
        node->setText(Text);
}

// The window of a page control, when it is an editor window.
TyEditorToolWindow *WindowOf(TPageControlW *PageControl) {
    // Gives null both for a missing page control and for one whose parent is some other kind of
    // widget, so callers need a single check.
    return PageControl ? qobject_cast<TyEditorToolWindow *>(PageControl->parentWidget()) : nullptr;
}

// Where the open dialogs start without a record of their own: the documents
// folder while it exists, else the home folder (a fresh home has no
// Documents, and a dialog would open on a message about it).
QString StartFolderPath() {
    const QString documents = DocumentsPath();
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString StartFolderURL() {
    // The trailing delimiter marks the last part as a folder; without it, that part would read as
    // a file name in the URL.
    return CyPathSyntax::ToURLSyntax(ApplyPathDelimiter(StartFolderPath(), TyTrailingDelimiter::tdInclude));
}

} // namespace

QString TxFiles::LastActiveFolder() {
    try {
        using enum TNeededPathSyntaxPart;
        // Only drive and folders are asked for, so a record of C:\Data\a.xml leads to the Data
        // folder on C:.
        const QString folder = CyPathSyntax::GetParts({NeedPathSyntaxDrive, NeedPathSyntaxFolders},
                                                      ReadWorkspace(cLastActivePath), true);
        // The recorded folder may have been deleted or unplugged since, so it must still exist on
        // disk.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    } catch (const std::exception &) {
        // No usable record: the documents folder below.
    }
    return StartFolderPath();
}

QString TxFiles::LastActiveFolderURL() {
    try {
        using enum TyURLPart;
        const Ref<IyURL> url = CyURL::TryNew(ReadWorkspace(cLastActiveURL));
        // The file name and any password are not among the parts asked for, so neither reaches the
        // dialog. An unusable record gives an empty string and ends in the start folder below.
        const QString folder = url ? url->getParts({urlProtocol, urlUserName, urlHostName, urlPortNr, urlFolders})
                                   : QString();
        // A local folder that went since is no place to start.
        if (const Ref<IyURL> folderURL = CyURL::TryNew(folder);
            folderURL && (!folderURL->getIsLocal() || QFileInfo(CyShellFileSystem::LocalPathOf(folderURL)).isDir()))
            return folder;
    } catch (const std::exception &) {
        // No usable record: the documents folder below.
    }
    return StartFolderURL();
}

// --- Texts and streams.

bool TxFiles::LoadText(const QString &Text) {
    const Ref<IyEditorGroups> groups = Groups();
    TyEditorToolWindow *window = groups ? groups->getActiveEditorToolWindow() : nullptr;
    // The index -1 names no existing page, unlike the reload below, which passes the place of the
    // page it replaces.
    return window && window->LoadText(New<CyPageIndex_LOCAL_>(-1), Text, getEditorOptions());
}

bool TxFiles::LoadOrReloadBufferedInputStream(const QString &BaseURL, bool BaseURLIsReal,
                                              const Ref<IyBufferedInputStream> &BufferedInputStream,
                                              const Ref<IyFiletype> &) {
    const Ref<IyEditorGroups> groups = Groups();
    if (!groups)
        return false;
    QString error;
    Ref<IyInteger> where;
    // A document that is already open is replaced in its own place: its page control gets the
    // focus, the new page is loaded at the old index, and then the old page goes.
    if (Find(BaseURL, where)) {
        TPageW *old = getFiles(where->getValue())->getPage();
        TPageControlW *pageControl = old->getPageControl();
        groups->HACK1__FOCUS_PG__(pageControl);
        TyEditorToolWindow *window = WindowOf(pageControl);
        // When the page control does not sit in an editor window, the active window is used,
        // looked up after the focus call above.
        if (!window)
            window = groups->getActiveEditorToolWindow();
        if (!window || !window->LoadBufferedInputStream(old->getPageIndex_LOCAL_(), BaseURL, BaseURLIsReal,
                                                        BufferedInputStream, getEditorOptions(), error))
            return false;
        // Deleted only after the load succeeded, so a failed reload leaves the old page standing.
        // Its index was read before this point, as it must be.
        delete old;
        return true;
    }
    TyEditorToolWindow *window = groups->getActiveEditorToolWindow();
    return window && window->LoadBufferedInputStream(New<CyPageIndex_LOCAL_>(-1), BaseURL, BaseURLIsReal,
                                                     BufferedInputStream, getEditorOptions(), error);
}

// --- Markers.

bool TxFiles::OpenURL(const QString &URL, TyXMLErrSeverity ErrSeverity, bool HyperAllowed, const Ref<IyGUID> &Marker,
                      bool MarkerVisible, bool FocusEditor, QString &Error) {
    Ref<IyInteger> where;
    const bool open = Find(URL, where);
    // With HyperAllowed the marker is visited first if the document is open, and the URL is opened
    // in either case; that opening decides the result. Without it, nothing new is opened.
    if (HyperAllowed) {
        if (open)
            if (TxEditor *editor = getFiles(where->getValue())->getEditor())
                editor->GoToMarker(Marker, MarkerVisible, FocusEditor);
        return OpenURL(CyURL::TryNew(URL), Error, nullptr);
    }
    // A document that is not open, or is open but not active, counts as success: there is simply
    // nothing to show.
    if (!open)
        return true;
    const Ref<IxFile> file = getFiles(where->getValue());
    if (!file->getIsActive())
        return true;
    if (const Ref<IyEditorGroups> groups = Groups())
        groups
            ->HACK1c_MOET_REKENING_HOUDEN_MET_FOCUS_EDITORs__DE_AANROEPER_MOET_ZEKER_WETEN_DAT_GEWENSTE_EDITOR_AL_ACTIVE_IS_(
                file->getPage()->getPageControl(), FocusEditor);
    // With errOk there is no problem to point at, so the caret stays where it is.
    if (ErrSeverity != TyXMLErrSeverity::errOk)
        if (TxEditor *editor = getActive()->getEditor())
            editor->GoToMarker(Marker, MarkerVisible, FocusEditor);
    return true;
}

// --- The open dialog; folders and archives.

bool TxFiles::LoadFromAnyPath() {
    TOpenFileDialog *dialog = GetOpenFileDialogNoStorage(SOpenFile, CyFileFilter::GetFilter_LoadFromAnyPath(), -1,
                                                         LastActiveFolder(), true);
    _OpenFileDialog = dialog;
    // The dialog comes back when none of the chosen files could be opened, and the loop ends with
    // false once the user cancels.
    while (dialog->Execute()) {
        TyArrayOfString urls;
        for (const QString &path : dialog->getPaths()) {
            QString url;
            // A path that has no URL form is skipped, and the others are still opened.
            if (CyPathSyntax::TryToURLSyntax(path, url))
                urls.push_back(url);
        }
        if (OpenURLs(urls))
            return true;
    }
    return false;
}

bool TxFiles::LoadFromServer(TyModel *ServersModel) {
    // Its own place, apart from the other uses of the server dialog.
    static const TyGUID cOpenFromServerPurpose =
        CyGUID(QStringLiteral("{EFE54F9F-AA94-46C0-92C4-23106BFB009B}")).getGUID();
    TyOpenFromFTPOrWebDAVServerDialog *dialog = GetOpenFromFTPOrWebDAVServerDialogNoStorage(
        cOpenFromServerPurpose, yMainToolWindow ? yMainToolWindow->getActionManagerW() : nullptr, ServersModel,
        SOpenFile, CyFileFilter::GetFilter_LoadFromAnyPath(), -1, LastActiveFolderURL(), true);
    _OpenFromFTPOrWebDAVServerDialog = dialog;
    // The list has a name so that begin and end belong to the same object; two calls of getURLs
    // could give iterators of different lists.
    while (dialog->ShowModal() == 1)
        if (const QStringList urls = dialog->getURLs(); OpenURLs(TyArrayOfString(urls.begin(), urls.end())))
            return true;
    return false;
}

// The active document's selection is proposed: as it stands when it is an
// absolute URL, else resolved against the document's URL when that gives one.
static QString ProposedURL(const Ref<IxFile> &Active) {
    try {
        TxEditor *editor = Active ? Active->getEditor() : nullptr;
        const QString selection = editor ? editor->getSelectedText().trimmed() : QString();
        // A selection of blanks alone is empty after trimming and proposes nothing. Past this line
        // the editor is known to exist, because a selection came from it.
        if (selection.isEmpty())
            return QString();
        if (CyURLSyntax::IsValidURL(selection))
            return selection;
        const Ref<IyURL> base = editor->getURL();
        const QString combined = base ? CyURLSyntax::Combine(base, selection) : QString();
        // Selecting img/b.xml in a document kept in a folder docs proposes docs/img/b.xml. If
        // combining gives no valid URL, the bare selection is proposed for the user to complete.
        return CyURLSyntax::IsValidURL(combined) ? combined : selection;
    } catch (const std::exception &) {
        // Nothing is proposed.
        return QString();
    }
}

bool TxFiles::LoadFromAnyURL() {
    TOpenURLDialog *dialog = GetOpenURLDialog();
    // With nothing to propose, the dialog's own text is left alone.
    if (const QString proposed = ProposedURL(getActive()); !proposed.isEmpty())
        dialog->setURL(proposed);
    while (dialog->ShowModal() == idOK) {
        QString error;
        if (OpenURL(CyURL::TryNew(dialog->getURL()), error, nullptr))
            return true;
        // The note about the password joins the failure message, since a missing password may be
        // why the opening failed.
        if (dialog->getDroppedPassword())
            error += QStringLiteral("\r\n\r\n") + SPasswordLeftOut;
        ShowMessageText(error, TyMessageKind::mkWarning);
    }
    return false;
}

void TxFiles::CustomizeServers(TyModel *ServersModel) {
    if (ServersModel)
        GetServersDialog(ServersModel)->ShowModal();
}

bool TxFiles::OpenFolder(const Ref<IyURL> &URL) {
    TyFilesToolWindow *window = ShowFilesToolWindow();
    if (!window)
        return false;
    // The folder is shown in its window; a folder it cannot read is said
    // there, once, and the command is done.
    try {
        // A failure is shown by the handler and still counts as done, so false means only that
        // there was no window.
        window->OpenByPathOrURL(IyURLToPathOrURL(URL));
    } catch (const std::exception &E) {
        ShowException(E);
    }
    return true;
}

void TxFiles::OpenExplorer(const TyArrayOfString &Tab) {
    // Tab is a path of names: "Files" alone just shows the window, "Files" followed by a server
    // name also opens that server. Any other first name is ignored.
    if (Tab.empty() || Tab[0] != QLatin1String("Files"))
        return;
    if (TyFilesToolWindow *window = ShowFilesToolWindow(); window && Tab.size() > 1)
        window->OpenByServerName(Tab[1]);
}

bool TxFiles::OpenZip(const Ref<IyURL> &URL) {
    TyArchiveToolWindow *window = ShowArchiveToolWindow();
    if (!window)
        return false;
    // An archive that cannot be read is said once, here; the command is done.
    try {
        window->OpenArchive(URL->getToStr());
    } catch (const std::exception &E) {
        ShowException(E);
    }
    return true;
}

bool TxFiles::CanConvertExcelToXML() {
    // Three states: 0 is not asked yet, 1 is installed, -1 is not installed. Excel is looked up
    // once and the answer kept, so an installation made later goes unnoticed while the field holds
    // -1.
    if (_CanConvertExcelToXML == 0)
        _CanConvertExcelToXML = IsExcelInstalled() ? 1 : -1;
    return _CanConvertExcelToXML == 1;
}

// --- Saving every document.

bool TxFiles::CanFormatAll() {
    // Documents are numbered from 1, so the loop includes count itself.
    const int32_t count = getCount();
    for (int32_t i = 1; i <= count; ++i)
        if (getFiles(i)->CanFormatDocument())
            return true;
    return false;
}

void TxFiles::FormatAll() {
    const int32_t count = getCount();
    for (int32_t i = 1; i <= count; ++i) {
        const Ref<IxFile> file = getFiles(i);
        // A read-only document is left as it is.
        if (!file->CanFormatDocument())
            continue;
        bool changed = false;
        QString error;
        file->getEditor()->FormatDocument(true, changed, error);
    }
}

bool TxFiles::CanSaveAll() {
    const int32_t count = getCount();
    for (int32_t i = 1; i <= count; ++i)
        if (getFiles(i)->CanSave())
            return true;
    return false;
}

bool TxFiles::SaveAll() {
    const Ref<IyEditorGroups> groups = Groups();
    if (!groups)
        return true;
    // Untitled documents are activated while saving, so the active page is remembered here and
    // brought back at the end, after a failure too.
    const Ref<IyInteger> active = groups->getActivePageIndex();
    bool result = true;
    {
        BeginNoPaint();
        TyScopeGuard endPaint([this] { EndNoPaint(); });
        const int32_t count = getCount();
        for (int32_t i = 1; i <= count; ++i) {
            const Ref<IxFile> file = getFiles(i);
            if (!file->CanSave())
                continue;
            bool saved = false;
            if (file->getEditor()->getIsUntitled()) {
                // The user must see which document the dialog names.
                EndNoPaint();
                // Turns painting off again when this branch ends, even by an exception. The outer
                // guard then finds the one open BeginNoPaint it expects.
                TyScopeGuard again([this] { BeginNoPaint(); });
                groups->ActivateAndFocusPage(CyInteger::Create(i));
                saved = file->Save(false);
            } else
                saved = file->Save(false);
            // The first document that is not saved stops the run. Those before it stay saved,
            // those after it are not tried.
            if (!saved) {
                result = false;
                break;
            }
        }
    }
    groups->ActivateAndFocusPage(active);
    return result;
}

namespace {

// The rows of the save-changes list: name and folder as shown to the user,
// never a user name or password.
void FileRowTexts(TxEditor *Editor, QString &Name, QString &Folder) {
    using enum TyURLPart;
    const Ref<IyURL> url = Editor->getURL();
    Name.clear();
    Folder.clear();
    if (!url)
        return;
    Name = CyUTFDisplay::DisplayURL(url, {urlFileName, urlFileExt}, {});
    // An untitled document has no folder worth showing, so only its name is given.
    if (Editor->getIsUntitled())
        return;
    // A URL without a file name would leave a blank row, so the whole address goes into the name
    // and the folder stays empty.
    if (Name.isEmpty()) {
        Name = CyUTFDisplay::DisplayURL(url, {urlProtocol, urlHostName, urlPortNr, urlFolders, urlFileName, urlFileExt},
                                        {});
        return;
    }
    Folder = CyUTFDisplay::DisplayURL(url, {urlProtocol, urlHostName, urlPortNr, urlFolders}, {});
}

} // namespace

bool TxFiles::SaveAllWithAsking(bool SaveActive) {
    const Ref<IyEditorGroups> groups = Groups();
    if (!groups)
        return true;
    const Ref<IyInteger> active = groups->getActivePageIndex();
    // Without an active page the index is -1, which matches no document, so none is passed over
    // below.
    const int32_t activeIndex = active ? active->getValue() : -1;
    std::vector<int32_t> modified;
    const int32_t count = getCount();
    for (int32_t i = 1; i <= count; ++i) {
        TxEditor *editor = getFiles(i)->getEditor();
        // With unsaved documents 1, 2 and 3, document 2 active and SaveActive false, the list
        // becomes 1 and 3.
        if (editor && editor->getHasUnsavedText() && (SaveActive || i != activeIndex))
            modified.push_back(i);
    }
    std::set<int32_t> save;
    // One document gets a plain question, several get a list with check boxes, and none goes
    // straight on.
    if (modified.size() == 1) {
        const int answer = MessageBoxFormat(
            SSaveChanges, {getFiles(modified[0])->getEditor()->getCaptionShortUSER()}, TyMessageKind::mkConfirmation,
            {TyMessageButton::mbtYes, TyMessageButton::mbtNo, TyMessageButton::mbtCancel});
        // No goes on without saving. Cancel, or any answer other than Yes and No, returns false
        // before anything is saved, which also stops CloseAll.
        if (answer == idYes)
            save.insert(modified[0]);
        else if (answer != idNo)
            return false;
    } else if (modified.size() > 1) {
        // The rows show the file types' pictures of the main window's list.
        TySaveAllFilesDialog *dialog = GetSaveAllFilesDialog(yMainToolWindow ? yMainToolWindow->getActionManagerW()
                                                                             : nullptr);
        dialog->ClearFiles();
        for (const int32_t i : modified) {
            TxEditor *editor = getFiles(i)->getEditor();
            QString name, folder;
            FileRowTexts(editor, name, folder);
            const Ref<IyFiletype> filetype = editor->getFiletypeRecord();
            // The document index travels as the row's data, so a checked row leads back to its
            // document. Without a file type record the picture is -1.
            dialog->AddFile(filetype ? filetype->getImageIndex() + 29 : -1, name, folder, i);
        }
        const int answer = dialog->ShowModal();
        // Empties the list on every way out of this block, but only after the checked rows were
        // read.
        TyScopeGuard clear([dialog] { dialog->ClearFiles(); });
        if (answer == idYes) {
            for (int32_t row = 0; row < dialog->getFileCount(); ++row)
                if (dialog->getFileChecked(row))
                    save.insert(dialog->getFileData(row));
        } else if (answer != idNo)
            return false;
    }
    // Saving starts once all answers are in. The set holds each index once in ascending order, and
    // the first failed save returns false, so CloseAll closes nothing.
    for (const int32_t i : save)
        if (!getFiles(i)->Save(false))
            return false;
    groups->ActivateAndFocusPage(active);
    return true;
}

// --- Closing every document.

bool TxFiles::CloseAll(bool CloseActive, bool AppTerminating) {
    // The same flag goes to both steps, so a document that stays open is not asked about. A
    // cancelled question or failed save keeps the second step from running.
    return SaveAllWithAsking(CloseActive) && CloseAllWithoutAsking(CloseActive, AppTerminating);
}

bool TxFiles::CloseAllWithoutAsking(bool CloseActive, bool) {
    const Ref<IyEditorGroups> groups = Groups();
    if (!groups)
        return true;
    // Closing pages records other documents as the last active one.
    const QString path = ReadWorkspace(cLastActivePath);
    const QString url = ReadWorkspace(cLastActiveURL);
    // The page to keep is remembered by its GUID, since its index shifts as pages before it close.
    // An empty string means that every page is to go.
    QString keep;
    if (!CloseActive)
        if (TPageW *page = getActive()->getPage())
            keep = page->getGUID();
    {
        bool validation = false;
        BeginNoAutomaticValidation(validation);
        BeginNoLayoutAndPaint();
        // Ended whatever happens: a program that goes on after this must
        // paint and validate again.
        TyScopeGuard end([this, &validation] {
            EndNoLayoutAndPaint();
            EndNoAutomaticValidation(validation);
        });
        // Closing pages may destroy the page control; QPointer then turns null, and the focus call
        // below is skipped.
        QPointer<TPageControlW> pageControl = groups->getActivePageControl();
        const int32_t left = keep.isEmpty() ? 0 : 1;
        for (int32_t count = getCount(); count > left;) {
            TPageW *first = getFiles(1)->getPage();
            // Closes the first page, or the second when the first is the one to keep. With A, B, C
            // and B kept, A goes first; then B is first, so C at index 2 goes, and one page is
            // left.
            const int32_t i = !keep.isEmpty() && first && first->getGUID() == keep ? 2 : 1;
            groups->ActivatePageControlForPage(CyInteger::Create(i));
            getFiles(i)->CloseWithoutAsking();
            // The count is read afresh and must have dropped, or the loop would try the same page
            // for ever.
            const int32_t now = getCount();
            // A page that does not go away (a document being printed) stops
            // the closing: the program must not end under it.
            if (now >= count)
                return false;
            count = now;
        }
        if (pageControl)
            pageControl->SetFocus();
    }
    // Written back after the last page has closed and the focus is set, so that the closings
    // cannot overwrite the record again. LastActiveFolder and LastActiveFolderURL read these
    // values.
    WriteWorkspace(cLastActivePath, path);
    WriteWorkspace(cLastActiveURL, url);
    return true;
}
