#include "App/Command_xT.h"

#include "App/File_xT.h"
#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Controls/PageControl_y.h"
#include "Controls/PageDragDrop_y.h"
#include "Controls/VCLFIX_y.h"
#include "IO/FileSystem_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/Path_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/Zip_y.h"
#include "Services/Wait_y.h"
#include "Sync/SyncManager_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/CommandPrompt_y.h"
#include "System/Folders_y.h"
#include "System/Tarnwick_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/EditorToolWindow_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"
#include "Workbench/WindowManager_y.h"
#include "Workbench/Window_y.h"
#include "XMLProcessor/XOMInputTree_y.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>

#include <functional>

namespace {

const ResourceString SCannotOpen("Command_xT", "Cannot open \"%s\".");
const ResourceString SCannotOpenFolder("Command_xT", "\"%s\" is a folder. Folders cannot be opened here yet.");
const ResourceString SCannotOpenZip("Command_xT", "\"%s\" is a ZIP archive. The Archive window cannot show it.");

// Asked through the file systems, so every protocol answers the same way.
bool IsFolder(const Ref<IyURL> &URL) {
    try {
        return FileSystems()->FolderExists(URL->getIsFolder() ? URL : Ref<IyURL>(New<CyURL>(URL->getToStr() + u'/')));
    } catch (const std::exception &E) {
        // No folder syntax or no back end for the protocol: not a folder. A
        // log-on the user refused ends the open instead of asking again.
        if (IsCancelledByUser(E))
            throw;
        return false;
    }
}

bool Exists(const Ref<IyURL> &URL) {
    try {
        return (URL->getIsFile() && FileSystems()->FileExists(URL)) || IsFolder(URL);
    } catch (const std::exception &E) {
        // No back end for the protocol: nothing there to open.
        if (IsCancelledByUser(E))
            throw;
        return false;
    }
}

bool IsZipArchive(const Ref<IyURL> &URL) {
    try {
        return CyZip::IsZip(URL);
    } catch (const std::exception &E) {
        // Not readable as an archive: it is loaded, and fails, as a document.
        if (IsCancelledByUser(E))
            throw;
        return false;
    }
}

QWidget *MainWindow() {
    try {
        return WindowManager()->getWindows()->getMainWindow();
    } catch (const std::exception &) {
        // Before the window manager starts there is no main window.
        return nullptr;
    }
}

} // namespace

TxFiles::TxFiles(const Ref<IyEditorGroups> &EditorGroups) : _EditorGroups(EditorGroups) {}

TxFiles::~TxFiles() = default;

Ref<IyEditorGroups> TxFiles::Groups() { return _EditorGroups ? _EditorGroups : EditorGroups(); }

// --- Window events and toggles.

void TxFiles::ActivateEvent() { WindowManager()->getWindows()->InvalidateAll(); }

void TxFiles::DeactivateEvent() { WindowManager()->getWindows()->InvalidateAll(); }

bool TxFiles::IsAlwaysOnTop() {
    QWidget *main = MainWindow();
    return main && main->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TxFiles::ToggleAlwaysOnTop() {
    if (QWidget *main = MainWindow()) {
        const bool wasVisible = main->isVisible();
        main->setWindowFlag(Qt::WindowStaysOnTopHint, !IsAlwaysOnTop());
        // Changing the flags hides a top-level window.
        if (wasVisible)
            main->show();
    }
}

bool TxFiles::IsFullScreen() {
    QWidget *main = MainWindow();
    return main && main->windowFlags().testFlag(Qt::FramelessWindowHint);
}

void TxFiles::ToggleFullScreen() {
    QWidget *main = MainWindow();
    if (!main)
        return;
    const bool toFull = !IsFullScreen();
    BeginNoLayoutAndPaint();
    main->setWindowFlag(Qt::FramelessWindowHint, toFull);
    if (toFull)
        main->showMaximized();
    else
        main->showNormal();
    EndNoLayoutAndPaint();
}

// --- The active document's editor.

void TxFiles::EditorBeginBlockUpdate(TxEditorBlockUpdates EditorBlockUpdates) {
    if (TxEditor *editor = getActive()->getEditor())
        editor->BeginBlockUpdate(EditorBlockUpdates, QString());
}

void TxFiles::EditorEndBlockUpdate(TxEditorBlockUpdates EditorBlockUpdates) {
    if (TxEditor *editor = getActive()->getEditor())
        editor->EndBlockUpdate(EditorBlockUpdates);
}

void TxFiles::EditorGoToLine(int32_t Line, int32_t Linepos) {
    if (TxEditor *editor = getActive()->getEditor())
        editor->GoToLine(Line, Linepos);
}

// --- Opening.

bool TxFiles::Load(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const Ref<IyURL> &URL, QString &Error,
                   const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    if (!URL) {
        Error = yString::Format(SCannotOpen, {QString()});
        return false;
    }
    // The first look at a server logs on; a log-on or certificate the user
    // refused there is the end of this open, asked once.
    try {
        return LoadChecked(PageIndex_GLOBAL_, URL, Error, ErrorHandler);
    } catch (const std::exception &E) {
        if (!IsCancelledByUser(E))
            throw;
        // The refusal itself, not the step it ended (the look at the URL as
        // a folder comes first, and its message would name a folder).
        Error = yString::Format(SCannotOpen, {IyURLToPathOrURL(URL)}) + QStringLiteral("\r\n\r\n") +
                GetExceptionFirstMessage(E, GetExceptionMessage(E));
        return false;
    }
}

bool TxFiles::LoadChecked(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const Ref<IyURL> &URL, QString &Error,
                          const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    // A URL of folder syntax names a folder even where its listing cannot
    // be had: the Files window says why, which no file open could.
    if (URL->getIsFolder() || IsFolder(URL)) {
        if (OpenFolder(URL))
            return true;
        Error = yString::Format(SCannotOpenFolder, {IyURLToPathOrURL(URL)});
        return false;
    }
    if (IsZipArchive(URL)) {
        if (!OpenZip(URL)) {
            Error = yString::Format(SCannotOpenZip, {IyURLToPathOrURL(URL)});
            return false;
        }
        if (_OnOpenZip)
            _OnOpenZip(this, URL);
        return true;
    }
    const Ref<IyEditorGroups> groups = Groups();
    // An open document is brought forward (or moved to the place asked for),
    // never opened twice.
    Ref<IyInteger> where;
    if (groups && Find(URL, where)) {
        const Ref<IxFile> file = getFiles(where->getValue());
        RaiseOpen(file);
        if (PageIndex_GLOBAL_)
            PageIndex_GLOBAL_->getPageControlW()->MovePage(file->getPage(), PageIndex_GLOBAL_->getPageIndex_LOCAL_());
        else
            groups->ActivateAndFocusPage(where);
        Error.clear();
        return true;
    }
    Ref<IyPageIndex_LOCAL_> at = New<CyPageIndex_LOCAL_>(-1);
    TyEditorToolWindow *window = nullptr;
    if (PageIndex_GLOBAL_ && groups) {
        // Focusing the page control makes its group the active one; the
        // document goes into that group's window even where the focus cannot
        // move (no active window on screen).
        TPageControlW *pageControl = PageIndex_GLOBAL_->getPageControlW();
        groups->HACK1__FOCUS_PG__(pageControl);
        window = pageControl ? qobject_cast<TyEditorToolWindow *>(pageControl->parentWidget()) : nullptr;
        at = PageIndex_GLOBAL_->getPageIndex_LOCAL_();
    }
    if (!window && groups)
        window = groups->getActiveEditorToolWindow();
    if (!window) {
        if (Exists(URL))
            return true;
        Error = yString::Format(SCannotOpen, {IyURLToPathOrURL(URL)});
        return false;
    }
    CyWait::BeginWait(true);
    TyScopeGuard endWait([] { CyWait::EndWait(); });
    const bool loaded = window->LoadURL(at, URL, getEditorOptions(), Error, ErrorHandler);
    endWait.Done();
    if (!loaded || !Find(URL, where))
        return loaded;
    const Ref<IxFile> file = getFiles(where->getValue());
    // Inside a bulk update the window appends; the page goes where it was
    // asked for all the same.
    TPageW *page = file->getPage();
    if (page && at->getIndex() != -1 && page->getPageIndex() != at->getIndex())
        if (TPageControlW *pageControl = page->getPageControl())
            pageControl->MovePage(page, at);
    RaiseOpen(file);
    return loaded;
}

void TxFiles::RaiseOpen(const Ref<IxFile> &File) {
    if (!_OnOpen)
        return;
    TxEditor *editor = File->getEditor();
    _OnOpen(this, editor ? editor->getFiletypeRecord() : nullptr);
}

bool TxFiles::OpenURL(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const Ref<IyURL> &URL, QString &Error,
                      const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    return Load(PageIndex_GLOBAL_, URL, Error, ErrorHandler);
}

bool TxFiles::OpenURL(const Ref<IyURL> &URL, QString &Error, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    return Load(nullptr, URL, Error, ErrorHandler);
}

bool TxFiles::OpenURLs(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const Ref<IyFastObjectList<IyURL>> &URLs) {
    bool validation = false;
    BeginNoAutomaticValidation(validation);
    BeginNoPaint();
    TyScopeGuard end([this, &validation] {
        EndNoPaint();
        EndNoAutomaticValidation(validation);
    });
    const Ref<IyEditorGroups> groups = Groups();
    if (PageIndex_GLOBAL_ && groups)
        groups->HACK1__FOCUS_PG__(PageIndex_GLOBAL_->getPageControlW());
    // The tab strip of the group the documents go to is laid out once, at
    // the end, not once per document.
    QPointer<TPageControlW> bulk = PageIndex_GLOBAL_ ? PageIndex_GLOBAL_->getPageControlW()
                                   : groups          ? groups->getActivePageControl()
                                                     : nullptr;
    if (bulk)
        bulk->BeginBulkUpdate();
    TyScopeGuard endBulk([bulk] {
        if (bulk)
            bulk->EndBulkUpdate();
    });
    Ref<IyPageIndex_GLOBAL_> place = PageIndex_GLOBAL_;
    bool any = false;
    // The document that opening one after the other leaves in front: the
    // last one loaded or brought forward; an open one only moved to the
    // place asked for stays where it was in its group's order of pages.
    Ref<IyURL> front;
    for (int32_t i = 0; URLs && i < URLs->getCount(); ++i) {
        const Ref<IyURL> url = URLs->getItems(i);
        Ref<IyInteger> open;
        const bool moved = place && Find(url, open);
        QString error;
        if (!Load(place, url, error, nullptr)) {
            ShowMessageText(error, TyMessageKind::mkWarning);
            continue;
        }
        any = true;
        if (!moved)
            front = url;
        // The next document goes right behind this one.
        Ref<IyInteger> where;
        if (place && Find(url, where))
            place = New<CyPageIndex_GLOBAL_>(
                place->getPageControlW(),
                New<CyPageIndex_LOCAL_>(getFiles(where->getValue())->getPage()->getPageIndex() + 1));
    }
    endBulk.Done();
    end.Done();
    // Inside the bulk update no page was activated: that document comes to
    // the front and takes the focus, as one opened alone does. The open
    // dialog has just closed, so the main window may not be active yet: the
    // page shown is told to take the focus when it is, not the one shown
    // before.
    Ref<IyInteger> where;
    if (front && groups && Find(front, where)) {
        groups->ActivateAndFocusPage(where);
        if (TPageW *page = getFiles(where->getValue())->getPage())
            page->SetFocus();
    }
    return any;
}

bool TxFiles::OpenURLs(const Ref<IyPageIndex_GLOBAL_> &PageIndex_GLOBAL_, const TyArrayOfString &URLs) {
    const Ref<IyFastObjectList<IyURL>> list = New<CyFastObjectList<IyURL>>();
    for (const QString &text : URLs)
        try {
            list->InsertAtEnd(New<CyURL>(text));
        } catch (const std::exception &e) {
            // Not a URL: said like a document that does not open, and the next follows.
            ShowMessageText(GetExceptionMessage(e), TyMessageKind::mkWarning);
        }
    return OpenURLs(PageIndex_GLOBAL_, list);
}

bool TxFiles::OpenURLs(const TyArrayOfString &URLs) { return OpenURLs(nullptr, URLs); }

// --- Projects.

Ref<IyCommandPromptBuilder> TxFiles::SecondProcessCommandPrompt(const Ref<IyURL> &ProjectURL) {
    const Ref<IyCommandPromptBuilder> builder = New<CyCommandPromptBuilder>();
    builder->AddModuleFileName(AppPathProgramFile());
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

// --- Shortcuts of tool windows.

bool TxFiles::EvalShortcut(uint16_t CharCode, TShiftState Keys) {
    const Ref<IyEditorGroups> groups = Groups();
    QWidget *editorWindow = groups ? groups->getActiveEditorToolWindow() : nullptr;
    const Ref<IyWindowManagerWindows> windows = WindowManager()->getWindows();
    QWidget *active = windows->getActiveWindow();
    const bool inToolWindow = active && active != editorWindow && active != windows->getMainWindow();
    if (CharCode == 9) {
        if (!Keys.contains(TShiftStateMember::ssCtrl) || !inToolWindow)
            return false;
        if (Keys.contains(TShiftStateMember::ssShift))
            windows->SelectPreviousSiblingWindow();
        else
            windows->SelectNextSiblingWindow();
        return true;
    }
    if (CharCode != 27)
        return false;
    // Escape closes an open completion list and still goes on to the control.
    if (TyPopup *popup = GetPopup(); popup->isVisible()) {
        popup->Hide();
        return false;
    }
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return false;
    // The focused control may want the key first (a dialog's Escape).
    Qt::KeyboardModifiers modifiers;
    if (Keys.contains(TShiftStateMember::ssShift))
        modifiers |= Qt::ShiftModifier;
    if (Keys.contains(TShiftStateMember::ssCtrl))
        modifiers |= Qt::ControlModifier;
    if (Keys.contains(TShiftStateMember::ssAlt))
        modifiers |= Qt::AltModifier;
    // As X sends it: key code 9, keysym Escape.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, modifiers, 9, 0xff1b, 0, QStringLiteral("\x1b"));
    QCoreApplication::sendEvent(focused, &escape);
    // Taken by the control itself: nothing is left for the shortcut to do.
    if (escape.isAccepted())
        return false;
    if (!inToolWindow)
        return false;
    if (Keys.contains(TShiftStateMember::ssShift))
        active->hide();
    if (groups)
        if (TPageControlW *pages = groups->getActivePageControl())
            pages->setFocus();
    return true;
}

// --- Brackets.

// The views follow the documents' validation state only when their
// synchronisation is restarted around the change.
static void WithSynchronizationRestarted(const std::function<void()> &Change) {
    bool actualSync = false;
    SyncManager()->StopSynchronizing(actualSync);
    TyScopeGuard restart([actualSync] { SyncManager()->StartSynchronizing(actualSync); });
    Change();
}

void TxFiles::BeginNoAutomaticValidation(bool &AutomaticValidationREM) {
    if (++_AutomaticValidationCount != 1)
        return;
    AutomaticValidationREM = getIsXMLErrorBarVisible();
    _ErrorBarWishInBracket.reset();
    WithSynchronizationRestarted([this] { ApplyIsXMLErrorBarVisible(false); });
}

void TxFiles::EndNoAutomaticValidation(bool AutomaticValidationREM) {
    if (--_AutomaticValidationCount != 0)
        return;
    // Options applied inside the bracket (the settings read while documents
    // open at start-up) win over the value remembered at its start.
    const bool visible = _ErrorBarWishInBracket.value_or(AutomaticValidationREM);
    _ErrorBarWishInBracket.reset();
    WithSynchronizationRestarted([this, visible] { ApplyIsXMLErrorBarVisible(visible); });
}

void TxFiles::BeginNoLayoutAndPaint() {
    const Ref<IyEditorGroups> groups = Groups();
    if (groups)
        groups->BeginNoPaint();
    IxFiles::BeginNoLayoutAndPaint();
    if (groups)
        groups->BeginNoLayout();
}

void TxFiles::EndNoLayoutAndPaint() {
    const Ref<IyEditorGroups> groups = Groups();
    if (groups)
        groups->EndNoLayout();
    IxFiles::EndNoLayoutAndPaint();
    if (groups)
        groups->EndNoPaint();
}

void TxFiles::BeginNoPaint() {
    if (const Ref<IyEditorGroups> groups = Groups())
        groups->BeginNoPaint();
    CyWait::BeginWait(true);
}

void TxFiles::EndNoPaint() {
    if (const Ref<IyEditorGroups> groups = Groups())
        groups->EndNoPaint();
    CyWait::EndWait();
}

// --- The focused control.

namespace {

TxEditor *FocusedEditor() { return qobject_cast<TxEditor *>(InputFocusWidget()); }

bool EditorCan(TxEditorQuery Query) {
    TxEditor *editor = FocusedEditor();
    return editor && editor->Query(Query).toBool();
}

bool PropertyOr(QWidget *Widget, const char *Name, bool Default) {
    const QVariant v = Widget->property(Name);
    return v.isValid() ? v.toBool() : Default;
}

// Qt's edit fields (line and text edits) take these commands as slots; the
// field's own property tells, where it has one, whether the command applies
// now, and a read-only field takes nothing that writes.
bool WidgetCan(const char *Slot, const char *Applies, bool Writes) {
    QWidget *focused = InputFocusWidget();
    if (!focused || FocusedEditor() || focused->metaObject()->indexOfMethod(Slot) < 0)
        return false;
    return (!Applies || PropertyOr(focused, Applies, true)) && !(Writes && PropertyOr(focused, "readOnly", false));
}

void Invoke(const char *Slot) {
    if (QWidget *focused = InputFocusWidget())
        QMetaObject::invokeMethod(focused, Slot);
}

} // namespace

bool TxFiles::CanCopyToClipboard() {
    return EditorCan(TxEditorQuery::cmdCanCopyToClipboard) || WidgetCan("copy()", "hasSelectedText", false);
}

void TxFiles::CopyToClipboard() {
    if (!CanCopyToClipboard())
        return;
    if (TxEditor *editor = FocusedEditor())
        editor->Exec(NewEditorCMD<TxEditorCommand::cmdCopyToClipboard>());
    else
        Invoke("copy");
}

bool TxFiles::CanCutToClipboard() {
    return EditorCan(TxEditorQuery::cmdCanCutToClipboard) || WidgetCan("cut()", "hasSelectedText", true);
}

void TxFiles::CutToClipboard() {
    if (!CanCutToClipboard())
        return;
    if (TxEditor *editor = FocusedEditor())
        editor->Exec(NewEditorCMD<TxEditorCommand::cmdCutToClipboard>());
    else
        Invoke("cut");
}

bool TxFiles::CanPasteFromClipboard() {
    return EditorCan(TxEditorQuery::cmdCanPasteFromClipboard) ||
           (WidgetCan("paste()", nullptr, true) && QApplication::clipboard()->mimeData() &&
            QApplication::clipboard()->mimeData()->hasText());
}

void TxFiles::PasteFromClipboard() {
    if (!CanPasteFromClipboard())
        return;
    if (TxEditor *editor = FocusedEditor())
        editor->Exec(NewEditorCMD<TxEditorCommand::cmdPasteFromClipboard>());
    else
        Invoke("paste");
}

bool TxFiles::CanUndo() { return EditorCan(TxEditorQuery::cmdCanUndo) || WidgetCan("undo()", "undoAvailable", true); }

void TxFiles::Undo() {
    if (!CanUndo())
        return;
    if (TxEditor *editor = FocusedEditor())
        editor->Exec(NewEditorCMD<TxEditorCommand::cmdUndo>());
    else
        Invoke("undo");
}

bool TxFiles::CanRedo() { return EditorCan(TxEditorQuery::cmdCanRedo) || WidgetCan("redo()", "redoAvailable", true); }

void TxFiles::Redo() {
    if (!CanRedo())
        return;
    if (TxEditor *editor = FocusedEditor())
        editor->Exec(NewEditorCMD<TxEditorCommand::cmdRedo>());
    else
        Invoke("redo");
}

// --- Documents by URL.

int32_t TxFiles::IndexOf(const Ref<IyURL> &Wanted) {
    const int32_t count = getCount();
    if (!Wanted || count == 0 || CyURLSyntax::IsURN(Wanted))
        return 0;
    const Ref<IyURL> url = Wanted->Replace(TyURLPart::urlFragment, QString());
    const QString text = url->getToStr();
    std::vector<Ref<IyURL>> urls;
    for (int32_t i = 1; i <= count; ++i) {
        TxEditor *editor = getFiles(i)->getEditor();
        urls.push_back(editor ? editor->getURL() : nullptr);
        if (urls.back() && urls.back()->getToStr() == text)
            return i;
    }
    for (int32_t i = 1; i <= count; ++i)
        if (urls[size_t(i - 1)] && url->IsSameAsObject(urls[size_t(i - 1)]))
            return i;
    return 0;
}

bool TxFiles::Find(const Ref<IyURL> &URL, Ref<IyInteger> &Where) {
    try {
        const int32_t index = IndexOf(URL);
        if (index == 0)
            return false;
        Where = CyInteger::Create(index);
        return true;
    } catch (const std::exception &) {
        // A URL that cannot be compared names no open document.
        return false;
    }
}

bool TxFiles::Find(const QString &URL, Ref<IyInteger> &Where) {
    const Ref<IyURL> url = CyURL::TryNew(URL);
    return url && Find(url, Where);
}

namespace {

// The editor of the open document with that URL, none when none is open.
TxEditor *EditorOf(TxFiles *Files, const Ref<IyURL> &URL) {
    Ref<IyInteger> where;
    return Files->Find(URL, where) ? Files->getFiles(where->getValue())->getEditor() : nullptr;
}

} // namespace

bool TxFiles::OpenXMLInputData(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XMLInputData) {
    TxEditor *editor = EditorOf(this, URL);
    if (!editor)
        return false;
    XMLInputData = editor->CreateXMLInputData();
    return true;
}

bool TxFiles::OpenXMLInputDataWithoutContent(const Ref<IyURL> &URL, Ref<IyXMLInputData> &XMLInputData) {
    TxEditor *editor = EditorOf(this, URL);
    if (!editor)
        return false;
    XMLInputData = editor->CreateXMLInputDataWithoutContent();
    return true;
}

bool TxFiles::OpenXOMInputTree(const Ref<IyURL> &URL, Ref<IyXOMInputTree> &XOMInputTree) {
    TxEditor *editor = EditorOf(this, URL);
    if (!editor)
        return false;
    XOMInputTree = editor->CreateXOMInputTree().as<IyXOMInputTree>();
    return true;
}

// --- Error markers.

void TxFiles::CreateMarker(const QString &URL, const Ref<IyXMLLocation> &Location, bool Visible,
                           const Ref<IyXMLErr> &XMLErr, Ref<IyGUID> &Marker) {
    Ref<IyInteger> where;
    if (Find(URL, where))
        getFiles(where->getValue())->CreateMarker(Location, Visible, XMLErr, Marker);
}

void TxFiles::CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker) {
    Ref<IyInteger> where;
    if (Find(XMLErr->getLocation()->getURL(), where))
        getFiles(where->getValue())->CreateMarker(XMLErr, Visible, Marker);
}

namespace {

// The active document shows an error too when it comes from another
// document (a schema it uses), at a place that names only itself: the active
// file then, else null.
Ref<IxFile> ActiveFileOfAnotherDocument(TxFiles *Files, const Ref<IyXMLErr> &XMLErr) {
    try {
        const Ref<IxFile> active = Files->getActive();
        TxEditor *editor = active->getEditor();
        const Ref<IyFiletype> filetype = editor ? editor->getFiletypeRecord() : nullptr;
        if (!filetype || !filetype->getURL() ||
            CyURLSyntax::AreEqual(filetype->getURL(), XMLErr->getLocation()->getURL()))
            return nullptr;
        return active;
    } catch (const std::exception &) {
        return nullptr;
    }
}

} // namespace

void TxFiles::CreateMarker(const Ref<IyXMLErr> &XMLErr, bool Visible, Ref<IyGUID> &Marker,
                           Ref<IyXMLErr> &XMLErrImproved) {
    Ref<IyInteger> where;
    XMLErrImproved = XMLErr;
    if (Find(XMLErr->getLocation()->getURL(), where))
        getFiles(where->getValue())->CreateMarker(XMLErr, Visible, Marker, XMLErrImproved);
    const Ref<IxFile> active = ActiveFileOfAnotherDocument(this, XMLErr);
    if (!active)
        return;
    try {
        Ref<IyGUID> second;
        active->CreateMarker(New<CyXMLLocation>(active->getEditor()->getFiletypeRecord()->getURL()), true,
                             XMLErrImproved, second);
    } catch (const std::exception &) {
        // The second marker is a courtesy; the first one stands without it.
    }
}

bool TxFiles::MarkerIsCurrent(const Ref<IyXMLErr> &XMLErr, const Ref<IyGUID> &Marker,
                              const Ref<IyXMLErr> &XMLErrShown) {
    // The courtesy marker keeps no GUID to be found again by: such an error
    // is marked anew.
    if (ActiveFileOfAnotherDocument(this, XMLErr))
        return false;
    Ref<IyInteger> where;
    if (!Find(XMLErr->getLocation()->getURL(), where))
        return !Marker && XMLErrsAreAlike(XMLErr, XMLErrShown);
    return getFiles(where->getValue())->MarkerIsCurrent(XMLErr, Marker, XMLErrShown);
}

void TxFiles::DestroyAllMarkers(const QString &URL) {
    Ref<IyInteger> where;
    if (Find(URL, where))
        getFiles(where->getValue())->DestroyAllMarkers();
}

void TxFiles::DestroyMarker(const QString &URL, const Ref<IyGUID> &Marker) {
    Ref<IyInteger> where;
    if (Find(URL, where))
        if (TxEditor *editor = getFiles(where->getValue())->getEditor())
            editor->getEditorMarkers().DestroyMarker(Marker);
}

void TxFiles::UpdateFiletypeAfterChangeInSettings() {
    ForEachFile([](const Ref<IxFile> &File) { File->UpdateFiletypeAfterChangeInSettings(); });
}

// --- The active document and the main window.

bool TxFiles::CanScanForDTDsXSDs() { return getActive()->CanScanForDTDsXSDs(); }

Ref<IxFile> TxFiles::getActive() {
    const Ref<IyEditorGroups> groups = Groups();
    const Ref<IxFile> file = groups ? groups->getActiveFile() : nullptr;
    return file ? file : Ref<IxFile>(New<TxFileNil>());
}

bool TxFiles::getIsComServer() { return CommandPrompt()->getIsEmbedding(); }

bool TxFiles::getIsVisible() { return WindowManager()->getWindows()->getVisible(); }

void TxFiles::setIsVisible(bool IsVisible) { WindowManager()->getWindows()->setVisible(IsVisible); }

// --- The defaults of new documents, passed on to the open ones.

void TxFiles::ForEachFile(const std::function<void(const Ref<IxFile> &File)> &Action) {
    const int32_t count = getCount();
    if (count == 0)
        return;
    BeginNoPaint();
    struct TyEnd {
        TxFiles *Files;
        ~TyEnd() { Files->EndNoPaint(); }
    } end{this};
    for (int32_t i = 1; i <= count; ++i)
        Action(getFiles(i));
}

void TxFiles::setEditorOptions(const TyEditorOptions &Value, TyEditorOptionSet Which) {
    using enum TyEditorOption;
    const TyEditorOptionSet passedOn = Which - eoIsXMLErrorBarVisible;
    if (!passedOn.isEmpty()) {
        AssignEditorOptions(_EditorOptions, Value, passedOn);
        ForEachFile([&](const Ref<IxFile> &File) { File->setEditorOptions(Value, passedOn); });
    }
    if (!Which.contains(eoIsXMLErrorBarVisible))
        return;
    // While validation is suspended the bar stays off; the wish is kept for
    // the end of the suspension.
    if (_AutomaticValidationCount > 0) {
        _ErrorBarWishInBracket = Value.IsXMLErrorBarVisible;
        return;
    }
    ApplyIsXMLErrorBarVisible(Value.IsXMLErrorBarVisible);
}

void TxFiles::ApplyIsXMLErrorBarVisible(bool IsXMLErrorBarVisible) {
    _EditorOptions.IsXMLErrorBarVisible = IsXMLErrorBarVisible;
    TyEditorOptions options;
    options.IsXMLErrorBarVisible = IsXMLErrorBarVisible;
    ForEachFile(
        [&](const Ref<IxFile> &File) { File->setEditorOptions(options, {TyEditorOption::eoIsXMLErrorBarVisible}); });
}

TxWorkspaceOptions TxFiles::getWorkspaceOptions() { return _WorkspaceOptions; }

void TxFiles::setWorkspaceOptions(TxWorkspaceOptions WorkspaceOptions) { _WorkspaceOptions = WorkspaceOptions; }

// --- The open documents.

int32_t TxFiles::getCount() {
    const Ref<IyEditorGroups> groups = Groups();
    return groups ? groups->getFileCount() : 0;
}

Ref<IxFile> TxFiles::getFiles(int32_t Index) {
    const Ref<IyEditorGroups> groups = Groups();
    const Ref<IxFile> file = groups && Index >= 1 && Index <= groups->getFileCount() ? groups->getFiles(Index)
                                                                                     : nullptr;
    return file ? file : Ref<IxFile>(New<TxFileNil>());
}
