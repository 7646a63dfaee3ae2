#include "ToolWindows/EditorToolWindow_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Collections/StringUsage_y.h"
#include "Controls/PageControl_y.h"
#include "Controls/StatusBar_y.h"
#include "Controls/SystemImages_y.h"
#include "Drawing/ThemeColors_y.h"
#include "IO/PathOrURL_y.h"
#include "IO/RFC2396_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFDisplay_y.h"
#include "Services/IdleDispatcher_y.h"
#include "Sync/SyncManager30_y.h"
#include "Sync/SyncManager_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/Folders_y.h"
#include "System/Settings_y.h"
#include "Text/DataParts_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "ToolWindows/MainToolWindowActions_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Editor/EditorBackgroundLoad_y.h"
#include "Windows/Views/XMLElementNavigator_y.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "Windows/Views/XMLErrorTreeView_y.h"
#include "Workbench/FontManager_y.h"
#include "XML/Filetype_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

const ResourceString SURLNotValid("EditorToolWindow_y", "The URL is not valid.");
const ResourceString SUntitled("EditorToolWindow_y", "Untitled");
const ResourceString SCaptionInFolder("EditorToolWindow_y", "%s (%s)");

// The file-type icons start here in the main window's small image list.
constexpr int32_t cFiletypeImageOffset = 29;

// Documents made from templates in this run, over all editor windows.
int32_t TemplateCounter = 0;

Ref<IyFiletype> FiletypeOf(TxEditor *Editor) { return Editor ? Editor->getFiletype().as<IyFiletype>() : nullptr; }

QString URLTextOf(const Ref<IyFiletype> &Filetype) {
    const Ref<IyURL> URL = Filetype ? Filetype->getURL() : nullptr;
    return URL ? URL->getToStr() : QString();
}

// The URL a load takes: a valid hierarchical file URL without its fragment;
// none, with Error set, for any other.
Ref<IyURL> LoadableURL(const Ref<IyURL> &URL, QString &Error) {
    if (!CyURLSyntax::IsValidFileURLAndHierarchical(URL)) {
        Error = SURLNotValid.get();
        return nullptr;
    }
    return URL->getSplitParts().Fragment.isEmpty() ? URL : URL->Replace(TyURLPart::urlFragment, QString());
}

Ref<IyURL> LoadableURL(const QString &URL, QString &Error) {
    return LoadableURL(CyURLSyntax::IsValidFileURLAndHierarchical(URL) ? New<CyURL>(URL) : nullptr, Error);
}

// A binary file keeps its page, which says why it shows nothing.
void ShowBinary(TxEditor *Editor, const Ref<IyURL> &URL) {
    Editor->setScrollBars(TxControlScrollBars::ssNone);
    Editor->LoadBinary(URL, BinaryFileMessage());
}

// A page's controls are found again by their type: other bars may come and
// go on it (the progress of a load still under way).
template <class T> T *ChildOnPage(TPageW *Page) {
    return Page ? Page->findChild<T *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// "Untitled-3.xml" beside the program, escaped so that a translated name
// stays a URL.
Ref<IyURL> UntitledTemplateURL(const QString &TemplateURL) {
    ++TemplateCounter;
    const QString Name = SUntitled.get() + QString::asprintf("-%d", TemplateCounter);
    const QString Escaped = QString::fromUtf8(CyRFC2396::Escape(Name.toUtf8()));
    const QString Ext = CyURLSyntax::GetParts(TNeededURLSyntaxParts{TNeededURLSyntaxPart::NeedURLSyntaxFileExt},
                                              TemplateURL, true);
    return New<CyURL>(CyURLSyntax::Combine(AppURLHome(TyTrailingDelimiter::tdInclude), Escaped + Ext));
}

} // namespace

// --- Construction.

TyEditorToolWindow::TyEditorToolWindow(QWidget *Owner) : TyToolWindow(Owner) {
    if (FilesAssigned()) {
        // The handlers outlive no window: a window gone answers nothing.
        const QPointer<TyEditorToolWindow> W(this);
        const Ref<IxFiles> F = Files();
        F->setOnOpen([W](IxFiles *S, const Ref<IyFiletype> &T) {
            if (W)
                W->OpenEvent(S, T);
        });
        F->setOnOpenWithTemplate([W](IxFiles *S, const Ref<IyFiletype> &T) {
            if (W)
                W->OpenWithTemplateEvent(S, T);
        });
        F->setOnOpenZip([W](IxFiles *S, const Ref<IyURL> &URL) {
            if (W)
                W->OpenZipEvent(S, URL);
        });
        F->setOnReopen([W](IxFiles *S, const QString &G, const Ref<IyFiletype> &T) {
            if (W)
                W->ReopenEvent(S, G, T);
        });
        F->setOnSave([W](IxFiles *S, const QString &G, const Ref<IyFiletype> &T) {
            if (W)
                W->SaveEvent(S, G, T);
        });
        F->setOnSaveAs([W](IxFiles *S, const QString &G, const Ref<IyFiletype> &O, const Ref<IyFiletype> &N) {
            if (W)
                W->SaveAsEvent(S, G, O, N);
        });
        F->setOnClose([W](IxFiles *S, const Ref<IyFiletype> &T) {
            if (W)
                W->CloseEvent(S, T);
        });
    }
    setAutoFillBackground(true);
    ApplyWorkbenchBackground();

    PageControlW = new TPageControlW(this);
    PageControlW->setAlign(TAlign::alClient);
    PageControlW->setColorGroup(TyColorGroup::colGroupB);
    PageControlW->setTabPosition(TPageControlWTabPosition::tpTop);
    PageControlW->setTabsVisible(true);
    PageControlW->setTabsCloseable(true);
    PageControlW->setTabsScrollable(true);
    PageControlW->setBorderVisible(false);
    PageControlW->setBackgroundLineVisible(false);
    PageControlW->setUseThemes(true);
    if (yMainToolWindow)
        PageControlW->setImages(yMainToolWindow->getSmallSVGImageList());

    TabsPopupMenu = new TActionPopupMenuW(this);
    EditorPopupMenu = new TActionPopupMenuW(this);
    for (TActionPopupMenuW *Menu : {TabsPopupMenu, EditorPopupMenu}) {
        Menu->setColorGroup(TyColorGroup::colGroupB);
        if (yMainToolWindow)
            Menu->setActionManagerW(yMainToolWindow->getActionManagerW());
    }
    TyMainToolWindowActions::FillTabsPopupMenu(TabsPopupMenu);
    TyMainToolWindowActions::FillEditorPopupMenu(EditorPopupMenu);
    PageControlW->PopupMenu = EditorPopupMenu;
    PageControlW->setTabsPopupMenu(TabsPopupMenu);

    SeverityImages.setSize(16, 16);
    AddXMLErrorSeverityImages(SeverityImages);

    PageControlW->setOnDragDropEvent(
        [this](TWinControlW *S, const Ref<IyDragDropEvent> &E, bool &A) { PageControlWDragDropEvent(S, E, A); });
    PageControlW->OnDragOLECollectClipData = [this](TWinControlW *S, int32_t X, int32_t Y, const Ref<IyClipData> &C) {
        PageControlWDragOLECollectClipData(S, X, Y, C);
    };
    PageControlW->OnInsertedPage = [this](TPageControlW *S, TPageW *P) { PageControlWInsertedPage(S, P); };
    PageControlW->OnRemovedPage = [this](TPageControlW *S, TPageW *P) { PageControlWRemovedPage(S, P); };
    PageControlW->OnClosePageRequest = [this](TPageControlW *S, TPageW *P) { PageControlWClosePageRequest(S, P); };
    PageControlW->OnMovePage = [this](TPageControlW *S, TPageW *P) { PageControlWMovePage(S, P); };
    PageControlW->OnShowPage = [this](TPageControlW *S, TPageW *P) { PageControlWShowPage(S, P); };
    PageControlW->OnHidePage = [this](TPageControlW *S, TPageW *P) { PageControlWHidePage(S, P); };
    setClientControl(PageControlW);

    // The focus notification of the form: any widget of the program.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *) { FocusChanged(); });
    // The form's idle hook: each time the event loop is about to wait.
    AddIdleHook(this, [this] { UpdateActions(); });
}

TyEditorToolWindow::~TyEditorToolWindow() {
    // Focus changes still arrive while the base destructors run, when this
    // window is only a QWidget: let go of the application's signals first.
    QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    RemoveIdleHooks(this);
    // The page control goes with the window: it must not be numbered after.
    if (PageControlW)
        for (int32_t i = 0; i < EditorGroups()->getPageControlCount(); ++i)
            if (EditorGroups()->getPageControls(i) == PageControlW) {
                EditorGroups()->UnregisterPageControl(PageControlW);
                break;
            }
    if (PageControlW) {
        PageControlW->OnInsertedPage = nullptr;
        PageControlW->OnRemovedPage = nullptr;
        PageControlW->OnShowPage = nullptr;
        PageControlW->OnHidePage = nullptr;
        PageControlW->OnMovePage = nullptr;
    }
}

TyWindowClass TyEditorToolWindow::WindowClass() {
    return {QStringLiteral("TyEditorToolWindow"), [] { return static_cast<TyWindow *>(new TyEditorToolWindow); }};
}

// The workbench's background of the current table; its pages inherit it.
void TyEditorToolWindow::ApplyWorkbenchBackground() {
    QPalette Palette = palette();
    Palette.setColor(QPalette::Window, QColor::fromRgb(Theme().WorkbenchBackground));
    setPalette(Palette);
}

bool TyEditorToolWindow::event(QEvent *Event) {
    // Set by hand, the background would keep the table it was made in when
    // the theme turns while the program runs.
    if (Event->type() == QEvent::ApplicationPaletteChange)
        ApplyWorkbenchBackground();
    return TyToolWindow::event(Event);
}

void TyEditorToolWindow::CreateWindowEvent() {
    TyToolWindow::CreateWindowEvent();
    EditorGroups()->RegisterPageControl(PageControlW);
}

void TyEditorToolWindow::DestroyWindowEvent() {
    EditorGroups()->UnregisterPageControl(PageControlW);
    TyToolWindow::DestroyWindowEvent();
}

// --- Pages.

TPageW *TyEditorToolWindow::NewPage(const TyEditorOptions &Options, TxEditor *&Editor) {
    auto *Page = new TPageW();
    Page->setVisible_(false);
    Editor = new TxEditor(Page);
    Page->setPageControl(PageControlW);
    Editor->setAlign(TAlign::alClient);
    Editor->setBorderStyle(TBorderStyle::bsNone);
    Editor->setColorGroup(TyColorGroup::colGroupB);
    Editor->setCtl3D(false);
    Editor->setHideHotHighlight(false);
    Editor->setHideSelection(false);
    Editor->setHighlightingOptions({TxHighlightingOption::hoHighlightText});
    Editor->setParentFont(false);
    Editor->setEditorOptions(Options);
    return Page;
}

void TyEditorToolWindow::FinishPage(TPageW *Page, TxEditor *Editor, const Ref<IyPageIndex_LOCAL_> &PageIndex,
                                    const TyEditorOptions &Options, bool Writable) {
    if (Writable)
        Editor->setIsReadOnly(false);
    Page->setCaptionW(Editor->getCaptionShortUSER());
    if (const Ref<IyFiletype> Filetype = FiletypeOf(Editor))
        Page->setImageIndex(Filetype->getImageIndex() + cFiletypeImageOffset);

    auto *Navigator = new TyXMLElementNavigator(Page);
    auto *ErrorBar = new TyXMLErrorBar(Page);
    for (TWinControlW *Bar : {static_cast<TWinControlW *>(Navigator), static_cast<TWinControlW *>(ErrorBar)}) {
        Bar->setBorderStyle(TBorderStyle::bsNone);
        Bar->setColorGroup(TyColorGroup::colGroupB);
        Bar->setTabStop(false);
        Bar->setParentFont(false);
    }
    Navigator->setAlign(TAlign::alTop);
    Navigator->setVisible_(Options.IsXMLElementNavigatorVisible && Editor->getCanSelectElementByXMLAddressWithText());
    Navigator->OnVisibleChanged = [this](TWinControlW *Sender) { XMLElementNavigatorVisibleChangedEvent(Sender); };
    ErrorBar->setAlign(TAlign::alBottom);
    ErrorBar->setSeverityImages(&SeverityImages);
    ErrorBar->setVisible_(Options.IsXMLErrorBarVisible && Editor->getCanAutomaticValidate());
    ErrorBar->setOnClick([this](const Ref<IyGUID> &Marker, bool MarkerVisible, const Ref<IyMarkupError> &XMLErr) {
        XMLErrorBarClickEvent(Marker, MarkerVisible, XMLErr);
    });

    for (QWidget *Control :
         {static_cast<QWidget *>(Editor), static_cast<QWidget *>(Navigator), static_cast<QWidget *>(ErrorBar)})
        FontManager()->AdjustFontsOfControlAndChildren(Control);

    if (PageControlW->getBulkUpdate()) {
        Page->setVisible_(true);
    } else {
        PageControlW->BeginNoPaint();
        const TyScopeGuard Paint([this] { PageControlW->EndNoPaint(); });
        Page->setVisible_(true);
        if (PageIndex && PageIndex->getIndex() != -1)
            Page->setPageIndex(PageIndex->getIndex());
        PageControlW->setActivePage(Page);
        PageControlW->SetFocus();
    }
    if (yMainToolWindow) {
        Editor->OnDragDrop = [](TxEditor *Sender, const Ref<IyObject> &Event, bool &Accept) {
            if (yMainToolWindow)
                yMainToolWindow->EditorDragDropEvent(Sender, Event, Accept);
        };
        Editor->OnOpenHyperlink = [](TxEditor *Sender, const Ref<IyObject> &Target, bool ShowInBrowser) {
            if (yMainToolWindow)
                yMainToolWindow->EditorOpenHyperlinkEvent(Sender, Target, ShowInBrowser);
        };
    }
}

bool TyEditorToolWindow::LoadURL(const Ref<IyPageIndex_LOCAL_> &PageIndex, const Ref<IyURL> &URL,
                                 const TyEditorOptions &Options, QString &Error,
                                 const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    const Ref<IyUTF8ToCharErrorHandler> Handler = ErrorHandler ? ErrorHandler
                                                               : New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk);
    const Ref<IyURL> Value = LoadableURL(URL, Error);
    if (!Value)
        return false;
    TxEditor *Editor = nullptr;
    std::unique_ptr<TPageW> Page(NewPage(Options, Editor));
    bool Writable = true;
    // A big file shows its start at once and goes on loading on its page.
    if (TyEditorBackgroundLoad::IsWanted(Value) &&
        TyEditorBackgroundLoad::Start(
            Editor, Value, Handler, Page.get(),
            [Page = QPointer<TPageW>(Page.get()), Value](TxEditor *Editor, const TyLoadOutcome &Outcome) {
                BackgroundLoadEnded(Page, Editor, Value, Outcome);
            })) {
        FinishPage(Page.release(), Editor, PageIndex, Options, false);
        Error.clear();
        return true;
    }
    const TyLoadOutcome Outcome = Editor->LoadURL(Value, Handler);
    switch (Outcome.Result) {
    case TyLoadResult::lrLoaded:
        break;
    case TyLoadResult::lrBinary:
        ShowBinary(Editor, Value);
        Writable = false;
        break;
    case TyLoadResult::lrFailed:
        Error = Outcome.Message;
        return false;
    }
    FinishPage(Page.release(), Editor, PageIndex, Options, Writable);
    Error.clear();
    // Told once the page is painted: the text it is about is on the screen.
    if (!Outcome.Warning.isEmpty())
        QTimer::singleShot(0, this,
                           [Warning = Outcome.Warning] { ShowMessageText(Warning, TyMessageKind::mkWarning); });
    return true;
}

void TyEditorToolWindow::BackgroundLoadEnded(const QPointer<TPageW> &Page, TxEditor *Editor, const Ref<IyURL> &URL,
                                             const TyLoadOutcome &Outcome) {
    if (!Page || !Editor)
        return;
    switch (Outcome.Result) {
    case TyLoadResult::lrLoaded:
        // As a page loaded at once.
        Editor->setIsReadOnly(false);
        if (!Outcome.Warning.isEmpty())
            ShowMessageText(Outcome.Warning, TyMessageKind::mkWarning);
        return;
    case TyLoadResult::lrBinary:
        ShowBinary(Editor, URL);
        return;
    case TyLoadResult::lrFailed:
        break;
    }
    if (!Outcome.Message.isEmpty())
        ShowMessageText(Outcome.Message, TyMessageKind::mkWarning);
    // Cancelled or failed: the page goes, as if its close button was pressed;
    // once the event that ended the load is done with it.
    QTimer::singleShot(0, Page, [Page] {
        TPageControlW *Control = Page ? Page->getPageControl() : nullptr;
        for (QWidget *Parent = Control; Parent; Parent = Parent->parentWidget())
            if (auto *Window = dynamic_cast<TyEditorToolWindow *>(Parent)) {
                Window->PageControlWClosePageRequest(Control, Page);
                return;
            }
    });
}

bool TyEditorToolWindow::LoadTemplate(const Ref<IyPageIndex_LOCAL_> &PageIndex, const QString &URL,
                                      const Ref<IyParameters> &Parameters, bool Check, bool Format,
                                      TyXMLFormattingOptions StartXMLFormattingOptions,
                                      TyXMLLayoutOptions StartXMLLayoutOptions, const TyEditorOptions &Options,
                                      bool UseStartPoint, QString &Error, Ref<IyFiletype> &Filetype) {
    Filetype = nullptr;
    const Ref<IyURL> Value = LoadableURL(URL, Error);
    if (!Value)
        return false;
    TxEditor *Editor = nullptr;
    std::unique_ptr<TPageW> Page(NewPage(Options, Editor));
    const Ref<IyURL> Untitled = UntitledTemplateURL(URL);
    if (!Editor->LoadTemplate(Value, Parameters, Check, Format, StartXMLFormattingOptions, StartXMLLayoutOptions,
                              Untitled, UseStartPoint, Error))
        return false;
    Filetype = FiletypeOf(Editor);
    FinishPage(Page.release(), Editor, PageIndex, Options, true);
    return true;
}

bool TyEditorToolWindow::LoadText(const Ref<IyPageIndex_LOCAL_> &PageIndex, const QString &XML,
                                  const TyEditorOptions &Options) {
    TxEditor *Editor = nullptr;
    std::unique_ptr<TPageW> Page(NewPage(Options, Editor));
    if (!Editor->LoadText(XML))
        return false;
    FinishPage(Page.release(), Editor, PageIndex, Options, true);
    return true;
}

bool TyEditorToolWindow::LoadBufferedInputStream(const Ref<IyPageIndex_LOCAL_> &PageIndex, const QString &UntitledURL,
                                                 bool URLIsReal, const Ref<IyBufferedInputStream> &BufferedInputStream,
                                                 const TyEditorOptions &Options, QString &Error) {
    const Ref<IyURL> Value = LoadableURL(UntitledURL, Error);
    if (!Value)
        return false;
    TxEditor *Editor = nullptr;
    std::unique_ptr<TPageW> Page(NewPage(Options, Editor));
    if (!Editor->LoadBufferedInputStream(Value, URLIsReal, BufferedInputStream))
        return false;
    FinishPage(Page.release(), Editor, PageIndex, Options, true);
    return true;
}

// --- Accessors.

TxEditor *TyEditorToolWindow::getEditorOnPage(TPageW *Page) { return ChildOnPage<TxEditor>(Page); }

TyXMLElementNavigator *TyEditorToolWindow::getXMLElementNavigatorOnPage(TPageW *Page) {
    return ChildOnPage<TyXMLElementNavigator>(Page);
}

TyXMLErrorBar *TyEditorToolWindow::getXMLErrorBarOnPage(TPageW *Page) { return ChildOnPage<TyXMLErrorBar>(Page); }

TxEditor *TyEditorToolWindow::getActiveEditor() {
    return PageControlW ? getEditorOnPage(PageControlW->getActivePage()) : nullptr;
}

TyXMLElementNavigator *TyEditorToolWindow::getActiveXMLElementNavigator() {
    return PageControlW ? getXMLElementNavigatorOnPage(PageControlW->getActivePage()) : nullptr;
}

TyXMLErrorBar *TyEditorToolWindow::getActiveXMLErrorBar() {
    return PageControlW ? getXMLErrorBarOnPage(PageControlW->getActivePage()) : nullptr;
}

// --- Document events.

void InsertFileHistory(const Ref<IyStringList> &History, const QString &URL, const QString &ImageIndex) {
    if (!History)
        return;
    const Ref<IyStringUsage> Usage = New<CyStringUsage>(15, History, 2);
    Usage->Insert({QStringLiteral("scrollbar"), QStringLiteral("selection"), URL, ImageIndex});
}

void TyEditorToolWindow::OpenEvent(IxFiles *, const Ref<IyFiletype> &Filetype) {
    SyncManager30()->OpenEditor(Filetype);
}

void TyEditorToolWindow::OpenWithTemplateEvent(IxFiles *Sender, const Ref<IyFiletype> &Filetype) {
    // A new document must not inherit a scenario of an earlier one that had
    // the same untitled URL.
    const QString URL = URLTextOf(Filetype);
    if (!Sender)
        return;
    if (const Ref<IyStringDictionary> XML = Sender->GetXMLScenarios())
        XML->Remove(URL);
    if (const Ref<IyStringDictionary> XSLT = Sender->GetXSLTScenarios())
        XSLT->Remove(URL);
}

void TyEditorToolWindow::OpenZipEvent(IxFiles *, const Ref<IyURL> &URL) {
    if (yMainToolWindow && URL)
        InsertFileHistory(yMainToolWindow->getFileHistoryList(), URL->getToStr(), QStringLiteral("2"));
}

void TyEditorToolWindow::ReopenEvent(IxFiles *, const QString &, const Ref<IyFiletype> &Filetype) {
    TNWK33ToTNWK66SyntaxManager()->ClearXMLSyntax(Filetype, URLTextOf(Filetype));
}

void TyEditorToolWindow::SaveEvent(IxFiles *Sender, const QString &, const Ref<IyFiletype> &Filetype) {
    if (Sender)
        Sender->getActive()->UpdateAfterSave();
    TNWK33ToTNWK66SyntaxManager()->ClearXMLSyntax(Filetype, URLTextOf(Filetype));
}

void TyEditorToolWindow::SaveAsEvent(IxFiles *Sender, const QString &, const Ref<IyFiletype> &OldFiletype,
                                     const Ref<IyFiletype> &NewFiletype) {
    SyncManager30()->SaveAsEditor(NewFiletype);
    const QString NewURL = URLTextOf(NewFiletype);
    if (Sender) {
        const Ref<IyURL> Old = OldFiletype ? OldFiletype->getURL() : nullptr;
        const Ref<IyURL> New_ = NewFiletype ? NewFiletype->getURL() : nullptr;
        Sender->UpdateXMLScenarios(Old, New_);
        Sender->UpdateXSLTScenarios(Old, New_);
        Sender->getActive()->UpdateAfterSaveAs();
        Sender->DestroyAllMarkers(NewURL);
    }
    TNWK33ToTNWK66SyntaxManager()->ClearXMLSyntax(NewFiletype, NewURL);
}

void TyEditorToolWindow::CloseEvent(IxFiles *, const Ref<IyFiletype> &Filetype) {
    SyncManager30()->CloseEditor(Filetype);
    if (Filetype && Filetype->getURLIsReal() && yMainToolWindow)
        InsertFileHistory(yMainToolWindow->getFileHistoryList(), URLTextOf(Filetype),
                          QString::number(Filetype->getImageIndex()));
}

void TyEditorToolWindow::XMLElementNavigatorVisibleChangedEvent(TWinControlW *) {
    bool ActualSync = false;
    SyncManager()->StopSynchronizing(ActualSync);
    SyncManager()->StartSynchronizing(ActualSync);
}

void TyEditorToolWindow::XMLErrorBarClickEvent(const Ref<IyGUID> &Marker, bool MarkerVisible,
                                               const Ref<IyMarkupError> &XMLErr) {
    if (!XMLErr || !FilesAssigned())
        return;
    QString Error;
    // What comes of it shows itself; a failure shows nothing here.
    Files()->OpenURL(XMLErr->getRange().URL, XMLErr->getSeverity(), true, Marker, MarkerVisible, true, Error);
}

// --- Idle update.

void TyEditorToolWindow::UpdateCaption() {
    TxEditor *Editor = getActiveEditor();
    const Ref<IyURL> URL = Editor ? Editor->getURL() : nullptr;
    const TyProjectType Type = Settings()->getProjectType();
    // The caption is made again only when what it is made of changed (the
    // URLs are held, so a new one never takes an old one's address).
    TyCaptionSource Source{Editor,
                           URL,
                           Editor && Editor->getIsReadOnlyFile(),
                           Type,
                           Settings()->getProjectURL(),
                           ApplicationInfo()->getNameWinXX()};
    if (!_CaptionMade || !(Source == _CaptionSource)) {
        QStringList Parts;
        if (Editor) {
            QString Document;
            if (URL) {
                const TyURLParts Name{TyURLPart::urlFileName, TyURLPart::urlFileExt};
                Document = !URL->getParts(Name).isEmpty()
                               ? CyUTFDisplay::DisplayURL(URL, Name, {})
                               : CyUTFDisplay::DisplayURL(URL,
                                                          TyURLParts{TyURLPart::urlProtocol, TyURLPart::urlUserName,
                                                                     TyURLPart::urlPassword, TyURLPart::urlHostName,
                                                                     TyURLPart::urlPortNr, TyURLPart::urlFolders,
                                                                     TyURLPart::urlFileName, TyURLPart::urlFileExt},
                                                          {});
            }
            if (Source.ReadOnlyFile)
                Document += QStringLiteral(" [Read-Only]");
            Parts << Document;
        }
        if (Type == TyProjectType::ptProject || Type == TyProjectType::ptProjectUntitled)
            Parts << QStringLiteral("(") + Settings()->getProjectName() + QStringLiteral(")");
        Parts << Source.Product;
        Parts.removeAll(QString());
        _Caption = Parts.join(QStringLiteral(" - "));
        _CaptionSource = std::move(Source);
        _CaptionMade = true;
    }
    if (GetApplicationTitleW() != _Caption)
        SetApplicationTitleW(_Caption);
    if (QWidget *Main = yMainToolWindow; Main && GetWindowCaptionW(Main) != _Caption)
        SetWindowCaptionW(Main, _Caption);
}

void TyEditorToolWindow::EditorStateChanged(TxEditor *Editor) {
    // The page and window the editor is on now: a page may have moved to
    // another group since its tab was first made.
    TPageW *Page = nullptr;
    for (QWidget *W = Editor->parentWidget(); W; W = W->parentWidget()) {
        if (!Page)
            Page = dynamic_cast<TPageW *>(W);
        else if (auto *Window = dynamic_cast<TyEditorToolWindow *>(W)) {
            if (const auto Found = Window->_TabTexts.find(Page); Found != Window->_TabTexts.end())
                Found->second.Stale = true;
            return;
        }
    }
}

namespace {

// The folder a document lies in, as the user reads it (a path, or a URL for
// a remote one), with its trailing "/"; empty for an untitled one.
QString FolderOfEditor(TxEditor *Editor) {
    if (!Editor || !Editor->getURLIsReal() || !Editor->getURL())
        return QString();
    const QString place = IyURLToPathOrURL(Editor->getURL());
    return place.left(place.lastIndexOf(u'/') + 1);
}

// The editors of the open documents, in the groups' order.
std::vector<TxEditor *> OpenEditors() {
    std::vector<TxEditor *> editors;
    const Ref<IyEditorGroups> groups = EditorGroups();
    if (!groups || !FilesAssigned())
        return editors;
    const int32_t count = groups->getFileCount();
    for (int32_t i = 1; i <= count; ++i)
        if (const Ref<IxFile> file = Files()->getFiles(i))
            if (TxEditor *editor = file->getEditor())
                editors.push_back(editor);
    return editors;
}

} // namespace

QString DistinguishingFolder(const QString &Folder, const QStringList &Others) {
    if (Others.isEmpty())
        return QString();
    const QStringList parts = Folder.split(u'/', Qt::SkipEmptyParts);
    const auto tail = [](const QStringList &Parts, qsizetype Count) {
        return Parts.mid(std::max<qsizetype>(0, Parts.size() - Count)).join(u'/');
    };
    for (qsizetype count = 1; count <= parts.size(); ++count) {
        const QString mine = tail(parts, count);
        const bool apart = std::none_of(Others.begin(), Others.end(), [&](const QString &Other) {
            return tail(Other.split(u'/', Qt::SkipEmptyParts), count) == mine;
        });
        if (apart)
            return mine;
    }
    return Folder;
}

QString DistinguishedCaptionShort(TxEditor *Editor) {
    const QString caption = Editor->getCaptionShortUSER();
    const QString folder = FolderOfEditor(Editor);
    if (folder.isEmpty())
        return caption;
    QStringList others;
    for (TxEditor *other : OpenEditors())
        if (other != Editor && other->getCaptionShortUSER() == caption)
            if (const QString place = FolderOfEditor(other); !place.isEmpty() && place != folder)
                others << place;
    const QString apart = DistinguishingFolder(folder, others);
    return apart.isEmpty() ? caption : yString::Format(SCaptionInFolder.get(), {caption, apart});
}

void TyEditorToolWindow::UpdateTabs() {
    // Only what the editors reported, new pages and pages hidden or shown
    // since are looked at: an idle pass over unchanged pages reads no
    // document. A document opened, closed or renamed elsewhere may change
    // which folder tells a tab's document apart: then every tab is made anew.
    QString open;
    for (TxEditor *editor : OpenEditors())
        open += editor->getCaptionShortUSER() + u'\n' + FolderOfEditor(editor) + u'\n';
    if (open != _OpenDocuments) {
        _OpenDocuments = open;
        for (auto &[page, texts] : _TabTexts)
            texts.Stale = true;
    }
    for (int32_t i = 0; i < PageControlW->getPageCount(); ++i) {
        TPageW *Page = PageControlW->getPages(i);
        const auto [Found, Added] = _TabTexts.try_emplace(Page);
        TyTabTexts &Texts = Found->second;
        if (!Texts.Editor) {
            Texts.Editor = getEditorOnPage(Page);
            if (TxEditor *Editor = Texts.Editor) {
                // Chained: whoever set them before keeps being told.
                const auto Chain = [](TxEditorNotifyEvent Before) -> TxEditorNotifyEvent {
                    return [Before](TxEditor *Sender) {
                        EditorStateChanged(Sender);
                        if (Before)
                            Before(Sender);
                    };
                };
                Editor->OnFiletypeChange = Chain(std::move(Editor->OnFiletypeChange));
                Editor->OnText = [Before = std::move(Editor->OnText)](TxEditor *Sender, const Ref<IxMarkupPoint> &MPMin,
                                                                      const Ref<IxMarkupPoint> &OldMPMax,
                                                                      const Ref<IxMarkupPoint> &NewMPMax) {
                    EditorStateChanged(Sender);
                    if (Before)
                        Before(Sender, MPMin, OldMPMax, NewMPMax);
                };
                Texts.Stale = true;
            }
        }
        TxEditor *Editor = Texts.Editor;
        // Every setter repaints the tab strip: only what changed is set, so
        // that an idle update of unchanged pages paints nothing.
        const bool Shown = Page->getVisible() && Editor;
        if (!Added && !Texts.Stale && Texts.Shown == Shown)
            continue;
        Texts.Stale = false;
        Texts.Shown = Shown;
        if (Shown) {
            const Ref<IyURL> URL = Editor->getURL();
            Texts.Caption = DistinguishedCaptionShort(Editor);
            Texts.Hint = URL ? IyURLToPathOrURL(URL) : QString();
        } else {
            Texts.Caption = QStringLiteral("?");
            Texts.Hint = QStringLiteral("?");
        }
        if (Page->getCaptionW() != Texts.Caption)
            Page->setCaptionW(Texts.Caption);
        if (Page->getHintW() != Texts.Hint)
            Page->setHintW(Texts.Hint);
        if (Shown && Page->getIsDirty() != Editor->getIsDirty())
            Page->setIsDirty(Editor->getIsDirty());
    }
}

void TyEditorToolWindow::UpdateActions() {
    if (!PageControlW)
        return;
    const bool Active = EditorGroups()->getActiveEditorToolWindow() == this;
    if (Active)
        UpdateCaption();
    if (FilesAssigned()) {
        TxEditor *Editor = getActiveEditor();
        if (TyXMLElementNavigator *Navigator = getActiveXMLElementNavigator();
            Editor && Navigator && Files()->getIsXMLElementNavigatorVisible()) {
            const bool Visible = Editor->getCanSelectElementByXMLAddressWithText();
            if (Navigator->getVisible() != Visible)
                Navigator->setVisible_(Visible);
        }
        if (TyXMLErrorBar *ErrorBar = getActiveXMLErrorBar();
            Editor && ErrorBar && Files()->getIsXMLErrorBarVisible()) {
            const bool Visible = Editor->getCanAutomaticValidate();
            if (ErrorBar->getVisible() != Visible)
                ErrorBar->setVisible_(Visible);
        }
    }
    UpdateTabs();
    if (Active && yMainToolWindow && FilesAssigned())
        if (TxStatusBar *StatusBar = yMainToolWindow->getStatusBar())
            StatusBar->Open(Files()->getActive()->getStatus());
}

// --- Page control events.

void TyEditorToolWindow::PageControlWInsertedPage(TPageControlW *, TPageW *Page) {
    EditorGroups()->Invalidate();
    SyncManager()->OpenEditor(Page->getGUID());
}

void TyEditorToolWindow::PageControlWRemovedPage(TPageControlW *, TPageW *Page) {
    _TabTexts.erase(Page);
    EditorGroups()->Invalidate();
    SyncManager()->CloseEditor(Page->getGUID());
}

void TyEditorToolWindow::PageControlWMovePage(TPageControlW *, TPageW *) { EditorGroups()->Invalidate(); }

void TyEditorToolWindow::PageControlWShowPage(TPageControlW *, TPageW *Page) {
    EditorGroups()->Invalidate();
    SyncManager()->ShowEditor(Page->getGUID());
    if (FilesAssigned()) {
        Files()->getActive()->CheckReloadFromURLNeeded();
        // A reload replaces the document's page and its file object: the
        // document active now is the one told.
        Files()->getActive()->UpdateAfterActivation();
    }
}

void TyEditorToolWindow::PageControlWHidePage(TPageControlW *, TPageW *Page) {
    EditorGroups()->Invalidate();
    SyncManager()->HideEditor(Page->getGUID());
    EditorGroups()->Invalidate();
}

void TyEditorToolWindow::PageControlWClosePageRequest(TPageControlW *, TPageW *Page) {
    const int32_t N = Page ? EditorGroups()->HACK2__GET_INDEX__(Page)->getValue() : -1;
    if (N < 1 || N > EditorGroups()->getFileCount()) {
        // A page the groups do not number has no document to close.
        qWarning("Editor tool window: close request for a page without a document; ignored");
        return;
    }
    const Ref<IxFile> File = EditorGroups()->getFiles(N);
    File->setIsActive(true);
    File->Close();
}

void TyEditorToolWindow::PageControlWDragOLECollectClipData(TWinControlW *, int32_t, int32_t,
                                                            const Ref<IyClipData> &ClipData) {
    if (TxEditor *Editor = getActiveEditor(); Editor && ClipData)
        if (const Ref<IyURL> URL = Editor->getURL())
            ClipData->Add(URL->getToStr());
}

void TyEditorToolWindow::PageControlWDragDropEvent(TWinControlW *, const Ref<IyDragDropEvent> &DragDropEvent,
                                                   bool &Accept) {
    if (!DragDropEvent)
        return;
    switch (DragDropEvent->getEventType()) {
    case TyDragDropEventType::ddDragOverURLs:
        Accept = DragDropEvent->getActionType() == TyDragDropActionType::daCopy;
        break;
    case TyDragDropEventType::ddDropURLs: {
        const Ref<IyDragDropURLsEvent> Drop = DragDropEvent.as<IyDragDropURLsEvent>();
        int32_t PageIndex = -1;
        // The drag object lives from the drag's entry to its drop.
        const Ref<IyPageDragDrop> Drag = PageControlW->getPageDragDrop();
        if (Drop && Drag && FilesAssigned() && Drag->FindPage(Drop->getX(), Drop->getY(), PageIndex))
            Files()->OpenURLs(New<CyPageIndex_GLOBAL_>(PageControlW, New<CyPageIndex_LOCAL_>(PageIndex)),
                              Drop->getURLs());
        break;
    }
    default:
        break;
    }
}

// --- Focus.

void TyEditorToolWindow::FocusChanged() {
    if (PageControlW && PageControlW->getIsFocusedControlOrAncestorOfFocusedControl())
        EditorGroups()->setActivePageControl(PageControlW);
}
