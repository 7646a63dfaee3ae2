/*
 * Ties one open document to the page that shows it, and carries out its saving, reloading and
 * closing. The state lives in the controls on the page, which are looked up on each use, and the
 * owning TxFiles supplies the events, the search for open files and the reloading and painting
 * brackets. Saving under a name, whether from a dialog or a given URL, meets in the Save that
 * takes a URL, while a plain save goes straight to the editor. Reloading loads a new page first
 * and then deletes the old one; closing deletes the page outright. After either one succeeds the
 * page pointer is null, so methods that reach for the editor must not be called on this object
 * again.
 */
#include "App/File_xT.h"

#include "App/Command_xT.h"
#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/GUID_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/PageControl_y.h"
#include "Controls/VCLFIX_y.h"
#include "IO/Encoder_y.h"
#include "IO/Encoding_y.h"
#include "IO/FileSystem_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/URLGUI_y.h"
#include "IO/URLSyntax_y.h"
#include "Platform/TaskDialog/TaskDialog.h"
#include "Services/Wait_y.h"
#include "System/Settings_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/FileFilter_y.h"
#include "Windows/Dialogs/SaveFileDialogForXMLFiles_y.h"
#include "Windows/Dialogs/SaveToFTPOrWebDAVServerDialog_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Views/XMLElementNavigator_y.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "XML/Filetype_y.h"

#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

// The name a save dialog proposes: an untitled document's is the one its
// tab shows ("Untitled-2.xml"), not its extension alone.
QString ProposedFileName(TxEditor *Editor) {
    // The URL holds the name percent-encoded: "My%20File.xml" is proposed as "My File.xml". An
    // empty name falls through to the way titled documents are named.
    if (Editor->getIsUntitled())
        if (const QString name = QUrl::fromPercentEncoding(Editor->getURL()->getFileNameExt().toUtf8());
            !name.isEmpty())
            return name;
    return Editor->getFileNameExtUSER();
}

const ResourceString SBinary("File_xT", "Binary");
const ResourceString SModified("File_xT", "Modified");
const ResourceString SOverwrite("File_xT", "Overwrite");
const ResourceString SInsert("File_xT", "Insert");
const ResourceString SBOM("File_xT", "BOM");
const ResourceString SOneTab("File_xT", "1 Tab");
const ResourceString SOneSpace("File_xT", "1 Space");
const ResourceString SSpaces("File_xT", "%d Spaces");
const ResourceString SDefinedBy("File_xT", "defined by");
// The first placeholder takes the document's caption, the second the product name.
const ResourceString
    SModifiedOutside("File_xT",
                     "%s\r\n\r\nThe file has been modified outside of %s.\r\n\r\nDo you want to reload it?\r\nAll your "
                     "unsaved changes to this file will be lost!\r\n\r\nDo you want to reload it anyway?");

const ResourceString SSaveFileAs("File_xT", "Save File As");
const ResourceString SDeletedOutside("File_xT",
                                     "The file %s was deleted on disk.\r\n\r\nIts text is now only in the editor: save "
                                     "it under a name, close it without saving, or keep it open unsaved.");
const ResourceString SDeletedSaveAs("File_xT", "&Save As...");
const ResourceString SDeletedClose("File_xT", "&Close");
const ResourceString SDeletedKeep("File_xT", "&Keep");
const ResourceString SCannotSave("File_xT", "%s\r\n\r\nCannot save the file.");
const ResourceString SAlreadyOpen("File_xT",
                                  "%s\r\n\r\nThe file is already open.\r\nTry again with a different file name.");
const ResourceString SReloadSaved("File_xT",
                                  "%s\r\n\r\nDo you want to reload the saved file?\r\nAll your unsaved "
                                  "changes to this file will be lost!\r\n\r\nDo you want to reload it anyway?");
const ResourceString SReplaceFile("File_xT", "%s\r\n\r\nThe file already exists.\r\nDo you want to replace it?");
const ResourceString SFileSaveChanges("File_xT", "%s\r\n\r\nDo you want to save changes?");
const ResourceString SNoEditorWindow("File_xT", "No editor window is open.");

const QString cFileWorkspace = QStringLiteral("Workspace.xml");
// The last active document is recorded in two forms, as a path and as a URL, because a document on
// a server has no path.
const QString cFileLastActivePath = QStringLiteral("TN:workspace/TN:file_last_active/TN:path");
const QString cFileLastActiveURL = QStringLiteral("TN:workspace/TN:file_last_active/TN:url");

// The first From that ends a quoted value (a system literal or href, or the
// location after the namespace of xsi:schemaLocation) becomes To; false when
// there is none.
bool ReplaceQuoted(TxEditor *Editor, const QString &From, const QString &To) {
    const Ref<IxMarkupDocument> doc = Editor->getMarkupDocument();
    const QString text = doc->getText(doc->getBeginOfDocument(), doc->getEndOfDocument());
    qsizetype at = -1;
    // Requiring the closing quote right after From keeps "a.xsd" from matching the start of
    // "a.xsd2". The character before must be a quote or a blank, so the "a.xsd" in "data.xsd" is
    // passed over. Looking at from - 1 needs from above 0.
    for (qsizetype from = text.indexOf(From + u'"'); from > 0 && at < 0; from = text.indexOf(From + u'"', from + 1))
        if (text[from - 1] == u'"' || text[from - 1] == u' ')
            at = from;
    if (at < 0)
        return false;
    // Line and column (1-based) of From.
    const qsizetype lineStart = text.lastIndexOf(u'\n', at) + 1;
    const int32_t line = int32_t(text.left(at).count(u'\n')) + 1;
    const int32_t column = int32_t(at - lineStart) + 1;
    doc->BeginDoBlock(QString());
    // Closes the block on each way out, also when setting the text throws.
    TyScopeGuard endBlock([&] { doc->EndDoBlock(); });
    doc->setText(doc->CreateMarkupPoint11(line, column), doc->CreateMarkupPoint11(line, column + int32_t(From.size())),
                 To);
    return true;
}

// Before the first Save As of a new document that names its DTD or schema
// relative to itself: the reference as it will stand in the file at URL (a
// reference on another server or protocol stays whole); empty for none.
QString RelativeSchemaReference(TxEditor *Editor, const Ref<IyURL> &URL) {
    const QString reference = Editor->property(cRelativeSchemaReferenceProperty).toString();
    // An untitled document is required, so this must be asked before the editor saves: afterwards
    // the document has a name and the answer would be empty.
    if (reference.isEmpty() || !Editor->getIsUntitled())
        return QString();
    try {
        return CyURLSyntax::MakeRelative(URL, New<CyURL>(reference));
    } catch (const std::exception &) {
        // No URL to be relative to: the reference stays whole.
        return QString();
    }
}

// The text of the editor's URL, empty when there is none or it cannot be read.
QString URLTextOf(TxEditor *Editor) {
    try {
        const Ref<IyURL> url = Editor->getURL();
        return url ? url->getToStr() : QString();
    } catch (const std::exception &) {
        // Recording the last active file never fails: such a URL is not recorded.
        return {};
    }
}

void WriteFileWorkspace(const QString &XPath, const QString &Text) {
    // A path that opens no node is passed over without a word.
    if (const Ref<IyDOMNode> node = Settings()->Open(cFileWorkspace, false)->Open(XPath))
        node->setText(Text);
}

} // namespace

TxFile::TxFile(TxFiles *Files, TPageW *Page) : _Files(Files), _Page(Page) {}

// The control must be a direct child of the page. A page without it is a broken state and stops at
// the assertion, so the getters built on this never return null.
template <class T> T *TxFile::Child() {
    // By type, not position: a page may hold more bars for a while (the
    // progress of a load still under way comes and goes).
    T *child = _Page->findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
    yAssert(child != nullptr, __FILE__, __LINE__);
    return child;
}

void TxFile::CheckReloadFromURLNeeded() {
    // Loading a new page can activate pages, and activation leads to this check; while a reload is
    // under way it must not start another.
    if (_Files && _Files->getIsReloading())
        return;
    TxEditor *editor = getEditor();
    // Deletion comes first: with the file gone there is nothing to reload, and the user has other
    // choices to make.
    if (editor->CheckDeletedFromURL()) {
        AskAboutDeletedFile();
        return;
    }
    if (!editor->CheckReloadFromURLNeeded())
        return;
    // Reset first, so that the question comes once per change.
    editor->ResetReloadFromURLNeeded();
    // Without unsaved changes nothing can be lost, so the page is reloaded without a question.
    if (!editor->getIsDirty()) {
        ReloadFromURLWithoutAsking();
        return;
    }
    _Page->SetFocus();
    // With No the text stays as it is, and since the flag was reset above, the question returns
    // just after a further change.
    if (MessageBoxFormat(SModifiedOutside, {editor->getCaptionLong(), ProductName()}, TyMessageKind::mkWarning,
                         {TyMessageButton::mbtYes, TyMessageButton::mbtNo}) == idYes)
        ReloadFromURLWithoutAsking();
}

void TxFile::AskAboutDeletedFile() {
    enum { idSaveAs = 100, idCloseUnsaved, idKeep };
    TxEditor *editor = getEditor();
    _Page->SetFocus();
    TyTaskDialogConfig config;
    config.WindowTitle = QLatin1Char(' ') + ProductName();
    config.Content = yString::Format(SDeletedOutside, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(editor->getURL())});
    config.Icon = TyTaskDialogIcon::Warning;
    config.Buttons = {{idSaveAs, SDeletedSaveAs}, {idCloseUnsaved, SDeletedClose}, {idKeep, SDeletedKeep}};
    // Escape keeps the page, as the question found it.
    config.CancelId = idKeep;
    CyWait::Update();
    const int answer = ShowTaskDialog(config);
    CyWait::Update();
    if (answer == idSaveAs) {
        // If the user leaves the save dialog the page stays open unsaved, the same outcome as
        // Keep.
        SaveToAnyPath(SSaveFileAs);
    } else if (answer == idCloseUnsaved) {
        // Closed once the page's activation that asked has ended: the page
        // and its file object are still in use by it.
        const Ref<IxFile> self(this);
        QTimer::singleShot(0, _Page, [self, page = QPointer<TPageW>(_Page)] {
            if (page && self->getPage() == page)
                self->CloseWithoutAsking();
        });
    }
}

void TxFile::UpdateAfterActivation() {
    // An untitled document has no place on disk or server to come back to, so it is not recorded
    // as the last active one.
    if (!getEditor()->getIsUntitled())
        UpdateAfterSaveAs();
}

void TxFile::UpdateAfterSave() {}

void TxFile::UpdateAfterSaveAs() {
    // A password never goes into the settings, which are plain files that a
    // project may share.
    const QString url = CyURLSyntax::StripPassword(URLTextOf(getEditor()));
    QString path;
    try {
        path = url.isEmpty() ? QString() : CyURLSyntax::ToPathSyntax(url);
    } catch (const std::exception &) {
        // A URL without a path form (a server's) records no path.
    }
    if (!path.isEmpty())
        WriteFileWorkspace(cFileLastActivePath, path);
    if (!url.isEmpty())
        WriteFileWorkspace(cFileLastActiveURL, url);
}

void TxFile::UpdateFiletypeAfterChangeInSettings() { getEditor()->UpdateFiletype(true, true); }

bool TxFile::getIsActive() { return _Page->getIsActivePage(); }

void TxFile::setIsActive(bool IsActive) { _Page->setIsActivePage(IsActive); }

bool TxFile::getIsBinary() { return getEditor()->getIsBinary(); }

bool TxFile::getIsFocused() { return HasInputFocus(getEditor()); }

bool TxFile::getIsReadOnly() { return getEditor()->getIsReadOnly(); }

// The page's own bar and navigator: inactive pages are hidden, so the
// controls' own flags, not their visibility on screen, are the answer.
TyEditorOptions TxFile::getEditorOptions() {
    TyEditorOptions options = getEditor()->getEditorOptions();
    options.IsXMLElementNavigatorVisible = getXMLElementNavigator()->getVisible();
    options.IsXMLErrorBarVisible = getXMLErrorBar()->getVisible();
    return options;
}

// Which names the options to apply; the others keep their state whatever Value holds for them.
void TxFile::setEditorOptions(const TyEditorOptions &Value, TyEditorOptionSet Which) {
    using enum TyEditorOption;
    TxEditor *editor = getEditor();
    // The editor's own options first; the bars are the page's.
    editor->setEditorOptions(Value, Which);
    if (Which.contains(eoIsXMLElementNavigatorVisible)) {
        const Ref<IyFiletype> filetype = editor->getFiletypeRecord();
        const bool isXML = filetype && filetype->getID() == TyFiletypeID::idXML;
        // The wish alone is not enough: the navigator shows for XML documents only, and the error
        // bar below just where automatic validation is possible. Asking for them elsewhere hides
        // them.
        getXMLElementNavigator()->setVisible_(isXML && Value.IsXMLElementNavigatorVisible);
    }
    if (Which.contains(eoIsXMLErrorBarVisible))
        getXMLErrorBar()->setVisible_(editor->getCanAutomaticValidate() && Value.IsXMLErrorBarVisible);
}

QString TxFile::getCaptionLong() { return getEditor()->getCaptionLong(); }

QString TxFile::getCaptionShortUSER() { return getEditor()->getCaptionShortUSER(); }

// The texts come in a fixed order, and parts that do not apply are empty strings, so that each
// later text keeps its position. A binary document is the exception and gives a single text.
TyArrayOfString TxFile::getStatus() {
    TxEditor *editor = getEditor();
    const Ref<IyFiletype> filetype = editor->getFiletypeRecord();
    if (filetype && filetype->getID() == TyFiletypeID::idBinary)
        return {SBinary};
    QString encoding;
    if (const Ref<IyEncoding> e = filetype ? filetype->getEncoding() : nullptr) {
        encoding = e->getName();
        if (filetype->getBOM())
            encoding += QStringLiteral(" (") + SBOM + u')';
        // The mark follows the byte order mark note: an unsupported encoding named X that has one
        // reads "X (BOM)?".
        if (!e->getSupported())
            encoding += u'?';
    }
    const QString indentation = editor->getIndentation();
    // Indentation that does not begin with a blank, the empty one included, is reported as one
    // tab. Four blanks give "4 Spaces" and a single one has its own singular text.
    QString indent = SOneTab;
    if (indentation.startsWith(u' '))
        indent = indentation.size() == 1 ? SOneSpace.get() : yString::Format(SSpaces, {int32_t(indentation.size())});
    return {QString::number(editor->getLine()) + u':' + QString::number(editor->getLinepos()),
            editor->getCharacterCodeUnderCursor(),
            editor->getIsDirty() ? SModified.get() : QString(),
            editor->getOverwrite() ? SOverwrite.get() : SInsert.get(),
            encoding,
            indent,
            editor->getPlatform(),
            filetype ? filetype->getDisplayNameLong(SDefinedBy) : QString(),
            editor->getPanic() ? QStringLiteral("!") : QString()};
}

TxEditor *TxFile::getEditor() { return Child<TxEditor>(); }

TyXMLElementNavigator *TxFile::getXMLElementNavigator() { return Child<TyXMLElementNavigator>(); }

TyXMLErrorBar *TxFile::getXMLErrorBar() { return Child<TyXMLErrorBar>(); }

TPageW *TxFile::getPage() { return _Page; }

// --- Saving.

bool TxFile::CanSave() {
    TxEditor *editor = getEditor();
    // An untitled document can be saved even when unchanged, since it has no file yet; a titled
    // one needs changes.
    return !editor->getIsBinary() && (editor->getIsUntitled() || editor->getIsDirty());
}

bool TxFile::CanSaveToAnyPath() { return !getEditor()->getIsBinary(); }

// Needed after each save: the caption can lose its sign of changes, and a new name may bring
// another filetype and so another image.
void TxFile::UpdatePageTab() {
    TxEditor *editor = getEditor();
    _Page->setCaptionW(editor->getCaptionShortUSER());
    if (const Ref<IyFiletype> filetype = editor->getFiletypeRecord())
        _Page->setImageIndex(filetype->getImageIndex() + 29);
}

// The saving under a name that the dialogs and SaveToURL share. It shows no message itself: a
// failure is returned as false with the text in Error, and the caller decides whether to show it.
bool TxFile::Save(const QString &URL, bool BOM, const Ref<IyEncoding> &Encoding, const QString &NL, QString &Error) {
    TxEditor *editor = getEditor();
    // Read before the save, which may change the filetype; the event reports both the old and the
    // new one.
    const Ref<IyFiletype> oldFiletype = editor->getFiletypeRecord();
    const Ref<IyURL> url = CyURL::TryNew(URL);
    if (!url) {
        Error = yString::Format(SCannotSave, {URL});
        return false;
    }
    const QString reference = editor->property(cRelativeSchemaReferenceProperty).toString();
    const QString relative = RelativeSchemaReference(editor, url);
    // The text is changed before the save, so that the file is written with the relative
    // reference. The flag is true only if the text was really changed, which tells the failure
    // branch whether there is something to put back.
    const bool madeRelative = !relative.isEmpty() && relative != reference &&
                              ReplaceQuoted(editor, reference, relative);
    if (!editor->SaveAs(url, BOM, Encoding, NL, Error)) {
        // Still untitled: the whole reference is the one that is found.
        if (madeRelative)
            ReplaceQuoted(editor, relative, reference);
        return false;
    }
    // The reference is dealt with once. Without the property, a later save under another name
    // leaves the text alone.
    editor->setProperty(cRelativeSchemaReferenceProperty, QVariant());
    UpdatePageTab();
    if (_Files && _Files->getOnSaveAs())
        _Files->getOnSaveAs()(_Files, editor->getGUID(), oldFiletype, editor->getFiletypeRecord());
    return true;
}

// MustBeLocal turns the save of a document on a server into a save to a path. This branch needs no
// tab update or event here, because SaveToAnyPath ends in the other Save, which does both.
bool TxFile::Save(bool MustBeLocal) {
    TxEditor *editor = getEditor();
    if (editor->getIsUntitled() || (MustBeLocal && !editor->getIsLocalOrNetworkURL()))
        return SaveToAnyPath(SSaveFileAs);
    QString error;
    if (!editor->Save(error)) {
        ShowMessageText(error, TyMessageKind::mkWarning);
        return false;
    }
    UpdatePageTab();
    if (_Files && _Files->getOnSave())
        _Files->getOnSave()(_Files, editor->getGUID(), editor->getFiletypeRecord());
    return true;
}

// Tries out the encoder before a dialog opens, so the user does not pick a name for a text that
// cannot be written. No encoding, no encoder and an exception all lead to the same message, so
// callers just return.
bool TxFile::HasEncoder(const Ref<IyEncoding> &Encoding) {
    try {
        if (Encoding && Encoding->CreateEncoder())
            return true;
    } catch (const std::exception &) {
        // Said below.
    }
    ShowException(QuintleException(SCannotSave, {CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(getEditor()->getURL())}));
    return false;
}

bool TxFile::SaveToAnyPath(const QString &Caption) {
    TxEditor *editor = getEditor();
    const Ref<IyFiletype> filetype = editor->getFiletypeRecord();
    const Ref<IyEncoding> encoding = filetype ? filetype->getEncoding() : nullptr;
    // Also guards the code below: without a filetype the encoding is null and the method ends
    // here, so both may be used without further tests.
    if (!HasEncoder(encoding))
        return false;
    // Brings the page to the front, so that the user sees which document the dialog asks about.
    setIsActive(true);
    const QString name = FileSystems()->MakeValidFileNameExt(New<CyURL>(CyURLSyntax::PROTOCOL_FILE()),
                                                             ProposedFileName(editor));
    TSaveFileDialogForXMLFiles *dialog = GetSaveFileDialogForXMLFiles(
        Caption, CyFileFilter::GetFilters({name, QStringLiteral("*")}), 1, TxFiles::LastActiveFolder());
    if (_Files)
        _Files->_SaveFileDialogForXMLFiles = dialog;
    dialog->setDefaultExt(QString());
    dialog->setFileName(name);
    dialog->setBOM(filetype->getBOM());
    dialog->setCodePage(encoding->getCodePage());
    dialog->setEncodingFixed(filetype->getEncodingFixed());
    dialog->setEncodingSupported(encoding->getSupported());
    dialog->setNL(editor->getNL());
    dialog->setOverwritePrompt(true);
    // A save that fails shows its reason and opens the dialog again with what the user entered;
    // the loop ends with success, with a cancelled dialog or with a name that is already open.
    while (dialog->Execute()) {
        QString fileName = TxFiles::WithFilterExtension(dialog->getFileName(), dialog->getFilter(),
                                                        dialog->getFilterIndex());
        // A bare name is completed from the dialog's folder, not from the working directory of the
        // process: "a.xml" with the folder C:/Docs becomes "C:/Docs/a.xml".
        if (!QDir::isAbsolutePath(fileName) && !dialog->getInitialDir().isEmpty())
            fileName = QDir(dialog->getInitialDir()).absoluteFilePath(fileName);
        const QString url = CyPathSyntax::ToURLSyntax(fileName);
        Ref<IyInteger> where;
        // Two pages must not hold the same file. Finding this very page is fine, as that is the
        // document being saved over itself.
        if (_Files && _Files->Find(url, where) && _Files->getFiles(where->getValue())->getPage() != _Page) {
            ShowMessageFormat(SAlreadyOpen, {fileName}, TyMessageKind::mkWarning);
            return false;
        }
        QString error;
        if (Save(url, dialog->getBOM(), Encodings()->getEncodingByCodePage(dialog->getCodePage()), dialog->getNL(),
                 error))
            return true;
        ShowMessageText(error, TyMessageKind::mkWarning);
    }
    return false;
}

bool TxFile::SaveToPath(const QString &Path) {
    QString url;
    // A path that has no URL form gives false without a message.
    if (!CyPathSyntax::TryToURLSyntax(Path, url))
        return false;
    return SaveToURL(url);
}

// The counterpart of SaveToAnyPath for servers: the same encoder test, the same proposals and the
// same loop, but the dialog delivers a URL.
bool TxFile::SaveToAnyURL(const QString &Caption, TyModel *ServersModel) {
    // Its own place, apart from the other uses of the server dialog.
    static const TyGUID cSaveToServerPurpose =
        CyGUID(QStringLiteral("{F8419349-A775-4DEE-86EF-476772E6789C}")).getGUID();
    TxEditor *editor = getEditor();
    const Ref<IyFiletype> filetype = editor->getFiletypeRecord();
    const Ref<IyEncoding> encoding = filetype ? filetype->getEncoding() : nullptr;
    if (!HasEncoder(encoding))
        return false;
    const Ref<IyURL> folder = CyURL::TryNew(TxFiles::LastActiveFolderURL());
    const QString name = FileSystems()->MakeValidFileNameExt(editor->getURL(), ProposedFileName(editor));
    TySaveToFTPOrWebDAVServerDialog *dialog = GetSaveToFTPOrWebDAVServerDialogNoStorage(
        cSaveToServerPurpose, yMainToolWindow ? yMainToolWindow->getActionManagerW() : nullptr, ServersModel, Caption,
        CyFileFilter::GetFilters({name, QStringLiteral("*")}), 1, folder);
    if (_Files)
        _Files->_SaveToFTPOrWebDAVServerDialog = dialog;
    dialog->setBOM(filetype->getBOM());
    dialog->setCodePage(encoding->getCodePage());
    dialog->setDefaultFileNameW(name);
    dialog->setEncodingFixed(filetype->getEncodingFixed());
    dialog->setEncodingSupported(encoding->getSupported());
    dialog->setNL(editor->getNL());
    while (dialog->ShowModal() == 1) {
        const QString url = dialog->getFirstURL();
        // Messages use this display form, not the raw URL that is saved to.
        const QString shown = CyURLGUI::DisplayAbsoluteURL__NO_INPUT__(New<CyURL>(url));
        Ref<IyInteger> where;
        if (_Files && _Files->Find(url, where) && _Files->getFiles(where->getValue())->getPage() != _Page) {
            ShowMessageFormat(SAlreadyOpen, {shown}, TyMessageKind::mkWarning);
            return false;
        }
        // The replace question is asked here, where the dialog for paths is told to ask it itself.
        // Any answer but Yes goes back to the dialog for another name.
        if (FileSystems()->FileExists(New<CyURL>(url)) &&
            MessageBoxFormat(SReplaceFile, {shown}, TyMessageKind::mkConfirmation,
                             {TyMessageButton::mbtYes, TyMessageButton::mbtNo}) != idYes)
            continue;
        QString error;
        if (Save(url, dialog->getBOM(), Encodings()->getEncodingByCodePage(dialog->getCodePage()), dialog->getNL(),
                 error))
            return true;
        ShowMessageText(error, TyMessageKind::mkWarning);
    }
    return false;
}

// Saves without a dialog, keeping the byte order mark, encoding and line ends the document has.
// The text of an error stays here; the caller learns just that the save failed.
bool TxFile::SaveToURL(const QString &URL) {
    TxEditor *editor = getEditor();
    const Ref<IyFiletype> filetype = editor->getFiletypeRecord();
    if (!filetype)
        return false;
    QString error;
    return Save(URL, filetype->getBOM(), filetype->getEncoding(), editor->getNL(), error);
}

// For work that needs the file on disk as the editor shows it. Format and Args word the question;
// true means the document has a name and no unsaved changes.
bool TxFile::FileIsSaved(const QString &Format, const TyArgs &Args) {
    TxEditor *editor = getEditor();
    const auto ask = [&] {
        if (MessageBoxFormat(Format, Args, TyMessageKind::mkConfirmation,
                             {TyMessageButton::mbtYes, TyMessageButton::mbtCancel}) == idYes)
            Save(false);
    };
    if (editor->getIsUntitled())
        ask();
    // Asked anew, because the user may have declined the question or left the save dialog. A
    // document that did get a name goes on to the test for changes, and is asked about again only
    // if it still has some.
    if (editor->getIsUntitled())
        return false;
    if (editor->getIsDirty())
        ask();
    return !editor->getIsDirty();
}

// --- Reloading.

bool TxFile::CanReloadFromURL() {
    TxEditor *editor = getEditor();
    return !editor->getIsBinary() && !editor->getIsUntitled();
}

// The frame for both kinds of reload; Load does the actual loading and gets the window, the place
// of the old page and its options. The new page is made while the old one still exists, so a
// failed load leaves the document as it was.
bool TxFile::Reload(const std::function<bool(TyEditorToolWindow *Window, const Ref<IyPageIndex_LOCAL_> &At,
                                             const TyEditorOptions &Options, QString &Error)> &Load) {
    if (_Files)
        _Files->BeginReloading();
    // Ends the reloading state on failure and on exceptions too; otherwise the check for outside
    // changes would stay switched off. The guards run in reverse order, so the wait ends first.
    TyScopeGuard endReloading([this] {
        if (_Files)
            _Files->EndReloading();
    });
    TPageControlW *pageControl = _Page->getPageControl();
    if (pageControl)
        pageControl->SetFocus();
    CyWait::BeginWait(true);
    TyScopeGuard endWait([] { CyWait::EndWait(); });
    // The new page goes into the window of the old one, whichever has the
    // focus.
    TyEditorToolWindow *window = pageControl ? qobject_cast<TyEditorToolWindow *>(pageControl->parentWidget())
                                             : nullptr;
    if (!window)
        if (const Ref<IyEditorGroups> groups = _Files ? _Files->getEditorGroups() : EditorGroups())
            window = groups->getActiveEditorToolWindow();
    TxEditor *editor = getEditor();
    // Preset for the case without a window: the condition below then stops before Load is called,
    // and this text is the one shown.
    QString error = SNoEditorWindow;
    if (!window || !Load(window, _Page->getPageIndex_LOCAL_(), getEditorOptions(), error)) {
        ShowMessageText(error, TyMessageKind::mkWarning);
        return false;
    }
    // Must precede the deletion, since the editor that supplies the identifier and the filetype
    // belongs to the old page.
    if (_Files && _Files->getOnReopen())
        _Files->getOnReopen()(_Files, editor->getGUID(), editor->getFiletypeRecord());
    delete _Page;
    _Page = nullptr;
    return true;
}

bool TxFile::ReloadFromURL() {
    TxEditor *editor = getEditor();
    // Only unsaved changes call for a question; the caption is the long one, so that files of
    // equal name in different folders can be told apart.
    if (editor->getIsDirty() &&
        MessageBoxFormat(SReloadSaved, {editor->getCaptionLong()}, TyMessageKind::mkConfirmation,
                         {TyMessageButton::mbtYes, TyMessageButton::mbtNo}) != idYes)
        return false;
    return ReloadFromURLWithoutAsking();
}

bool TxFile::ReloadFromURLWithoutAsking() {
    // Held by its own reference, independent of the old editor. Capturing it by reference is
    // enough, because Reload calls the function before it returns.
    const Ref<IyURL> url = getEditor()->getURL();
    return Reload([&url](TyEditorToolWindow *Window, const Ref<IyPageIndex_LOCAL_> &At, const TyEditorOptions &Options,
                         QString &Error) { return Window->LoadURL(At, url, Options, Error, nullptr); });
}

bool TxFile::ReloadFromBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream) {
    TxEditor *editor = getEditor();
    // The content comes from the stream, but the new page keeps the identity of the old one: the
    // URL text, empty when there is none, and whether that URL is a real one.
    const Ref<IyURL> url = editor->getURL();
    const QString text = url ? url->getToStr() : QString();
    const bool isReal = editor->getURLIsReal();
    return Reload([&](TyEditorToolWindow *Window, const Ref<IyPageIndex_LOCAL_> &At, const TyEditorOptions &Options,
                      QString &Error) {
        return Window->LoadBufferedInputStream(At, text, isReal, BufferedInputStream, Options, Error);
    });
}

// --- Closing.

bool TxFile::Close() {
    TxEditor *editor = getEditor();
    // Tested before the question, so that nobody is asked to save a page that then cannot close
    // because it is printing.
    if (!CanClose())
        return false;
    if (editor->getHasUnsavedText()) {
        setIsActive(true);
        const int answer = MessageBoxFormat(
            SFileSaveChanges, {editor->getCaptionShortUSER()}, TyMessageKind::mkConfirmation,
            {TyMessageButton::mbtYes, TyMessageButton::mbtNo, TyMessageButton::mbtCancel});
        // Yes closes only after a successful save, so leaving the save dialog keeps the page. No
        // goes on and drops the changes; Cancel, or any other way out of the question, keeps the
        // page.
        if (answer == idYes) {
            if (!Save(false))
                return false;
        } else if (answer != idNo)
            return false;
    }
    return CloseWithoutAsking();
}

bool TxFile::CanClose() { return !getEditor()->getIsPrinting(); }

bool TxFile::CloseWithoutAsking() {
    // The page printing holds the text it prints: it stays until the job ends.
    if (!CanClose())
        return false;
    // Filled by the Begin call and handed back to the matching End call, so the two belong
    // together.
    bool validation = false;
    if (_Files) {
        _Files->BeginNoAutomaticValidation(validation);
        _Files->BeginNoPaint();
    }
    // Undoes the two brackets in reverse order. It runs when the method is left, so the close
    // event is still raised with painting and automatic validation held back.
    TyScopeGuard end([this, &validation] {
        if (_Files) {
            _Files->EndNoPaint();
            _Files->EndNoAutomaticValidation(validation);
        }
    });
    // Taken while the editor exists; the reference keeps the filetype usable for the event after
    // the page is gone.
    const Ref<IyFiletype> filetype = getEditor()->getFiletypeRecord();
    delete _Page;
    // Cleared at once, so that the event handler and the deferred close find no pointer to a
    // deleted page.
    _Page = nullptr;
    if (_Files && _Files->getOnClose())
        _Files->getOnClose()(_Files, filetype);
    return true;
}
