#include "App/Modules_y.h"

#include "App/AutoUpdate_xT.h"
#include "App/AutomationBus_y.h"
#include "App/Automation_y.h"
#include "App/Command_xT.h"
#include "App/File_xT.h"
#include "App/Recovery_y.h"
#include "App/SessionEnd_y.h"
#include "App/WindowRegistration_y.h"
#include "Collections/Exception_y.h"
#include "Collections/Log_y.h"
#include "Collections/Profiler_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Coloring/ColoringManager_y.h"
#include "Controls/ActionBarStyle_y.h"
#include "Controls/ClassRegistry_y.h"
#include "Controls/HintWindow_y.h"
#include "Controls/VCLFIX_y.h"
#include "Dialogs/MessageBox_y.h"
#include "Dialogs/SchemaKindOfURL_y.h"
#include "Dialogs/WaitCursor_y.h"
#include "ModelView/ModelD_y.h"
#include "ModelView/ModelViewClasses_y.h"
#include "Platform/TaskDialog/TaskDialog.h"
#include "Remote/ChilkatZip_y.h"
#include "Remote/Chilkat_y.h"
#include "Remote/FileSystemFTPS_y.h"
#include "Remote/FileSystemSFTP_y.h"
#include "Remote/FileSystemWebDAV_y.h"
#include "Remote/FileSystemZip_y.h"
#include "Remote/LoginManager_y.h"
#include "Services/IdleDispatcher_y.h"
#include "Sync/SyncManager_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/AutoUpdate_xI.h"
#include "System/BuildEnvironment_y.h"
#include "System/ComRedirector_y.h"
#include "System/CommandPrompt_y.h"
#include "System/DDEServer_y.h"
#include "System/ExceptionHandler_y.h"
#include "System/Folders_y.h"
#include "System/InternetProtocolFactory_y.h"
#include "System/Settings_y.h"
#include "System/Tarnwick_y.h"
#include "System/Tasks_y.h"
#include "System/Terminator_y.h"
#include "System/WebBrowsers_y.h"
#include "Text/ObjectCrusher_y.h"
#include "Text/PCRE2Escaper_y.h"
#include "Text/TextTasks_y.h"
#include "ToolWindows/EditorGroups_y.h"
#include "Windows/BoundViews/BoundViewsClasses_y.h"
#include "Windows/Completion/EditorAutoCompletions_y.h"
#include "Windows/Completion/XMLCodeCompletion_y.h"
#include "Windows/Completion/XMLRuntimeCodeCompletors_y.h"
#include "Windows/Completion/XPathCodeCompletion_xT.h"
#include "Windows/Completion/XPathCodeCompletors_y.h"
#include "Windows/Dialogs/DialogsClasses_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Dialogs/LoginDialog_y.h"
#include "Windows/Editor/ColoringInvalidator_y.h"
#include "Windows/Editor/EditorClasses_y.h"
#include "Windows/Editor/EditorFiletypeSwitch_xT.h"
#include "Windows/Editor/EditorInMemory_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/EditorServices/EditorHyperlinkDetector_y.h"
#include "Windows/EditorServices/EditorTooltip_y.h"
#include "Windows/Views/ViewsClasses_y.h"
#include "Windows/Views/XMLErrorBar_y.h"
#include "Workbench/ImageListManager_y.h"
#include "Workbench/WindowManager_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/JavaXMLDOM_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/Java_y.h"
#include "XMLProcessor/MS6XMLProcessor_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"
#include "XMLProcessor/Queen_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLProcessor/XSLTExpertDeclarations_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"
#include "XMLSyntax/XMLSyntax_xT.h"
#include "json/JSONProcessor_y.h"
#include "json/JSONXMLDOM_y.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <atomic>
#include <cfenv>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

namespace {

const ResourceString SZipProgressReading("Modules_y", "Reading the archive \"%s\"\u2026");
const ResourceString SZipProgressWriting("Modules_y", "Writing the archive \"%s\"\u2026");
const ResourceString SZipProgressCancel("Modules_y", "Cancel");
const ResourceString SSFTPProgressReading("Modules_y", "Reading \"%s\"\u2026");
const ResourceString SSFTPProgressWriting("Modules_y", "Writing \"%s\"\u2026");
const ResourceString SSSHHostKeyQuestion(
    "Modules_y", "The server \"%s\" (port %d) is not known yet. It shows this %s host key:\r\n\r\n%s\r\n\r\nConnect "
                 "only when this is the fingerprint of that server's key. Do you trust it and keep its key for later "
                 "connections?");
const ResourceString STransferProgress("Modules_y", "Transferring \"%s\"\u2026");

// An archive that takes more than a second to read or write shows a
// progress window with Cancel over the active window. The window is held
// weakly: the window it stands over may take it along, and it never outlives
// the application (the module list's end deletes it).
struct TyZipProgressWindow {
    QPointer<QProgressDialog> Dialog;
    QElapsedTimer Since, LastShown;
    QString Label;
    // Transfers begun on the UI thread and not yet ended; an SFTP stream
    // opened there may be ended by the thread that read it.
    std::atomic<int> Depth = 0;
};

TyZipProgressWindow &ZipProgressWindow() {
    static TyZipProgressWindow Window;
    return Window;
}

} // namespace

namespace {

// Only the UI thread shows the window; work on other threads goes unseen.
bool ProgressOnUIThread() {
    return qobject_cast<QApplication *>(QCoreApplication::instance()) &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

void CloseProgressWindow() {
    TyZipProgressWindow &W = ZipProgressWindow();
    delete W.Dialog.data();
    W.Dialog.clear();
}

void BeginRemoteProgress(const QString &Label) {
    TyZipProgressWindow &W = ZipProgressWindow();
    // Reading an entry while the archive is written, or the archive's file
    // from its server, belongs to the outer operation.
    if (!ProgressOnUIThread() || W.Depth++ > 0)
        return;
    // A window left by a transfer that another thread ended goes: its
    // label and its Cancel were that transfer's.
    CloseProgressWindow();
    W.Label = Label;
    W.Since.start();
}

bool StepRemoteProgress(Int64 Done, Int64 Total) {
    TyZipProgressWindow &W = ZipProgressWindow();
    if (!ProgressOnUIThread() || W.Depth == 0)
        return true;
    if (!W.Dialog) {
        if (W.Since.elapsed() < 1000)
            return true;
        W.Dialog = new QProgressDialog(W.Label, SZipProgressCancel.get(), 0, 1000, QApplication::activeWindow());
        W.Dialog->setWindowModality(Qt::ApplicationModal);
        W.Dialog->setMinimumDuration(0);
        W.Dialog->setAutoClose(false);
        W.Dialog->setAutoReset(false);
        W.LastShown.invalidate();
    }
    // The window's own update lets the events through; a few times a second
    // is enough to see it move.
    if (!W.LastShown.isValid() || W.LastShown.elapsed() >= 50) {
        W.Dialog->setMaximum(Total > 0 ? 1000 : 0);
        W.Dialog->setValue(Total > 0 ? static_cast<int>(Done * 1000 / Total) : 0);
        W.LastShown.start();
    }
    return !W.Dialog || !W.Dialog->wasCanceled();
}

// Ends a transfer whose Begin was on the UI thread, from any thread: the
// window is closed on the UI thread once no transfer is left.
void EndRemoteProgressBegunOnUIThread() {
    TyZipProgressWindow &W = ZipProgressWindow();
    // Never below none: an End without its Begin changes nothing.
    int Depth = W.Depth.load();
    while (Depth > 0 && !W.Depth.compare_exchange_weak(Depth, Depth - 1)) {
    }
    if (Depth != 1)
        return;
    if (ProgressOnUIThread()) {
        CloseProgressWindow();
    } else if (QCoreApplication *App = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            App,
            [] {
                if (ZipProgressWindow().Depth == 0)
                    CloseProgressWindow();
            },
            Qt::QueuedConnection);
    }
}

// Archives and transfers begin and end on one thread; those off the UI
// thread were never counted.
void EndRemoteProgress() {
    if (ProgressOnUIThread())
        EndRemoteProgressBegunOnUIThread();
}

// Holds the idle hook that puts the automation objects on the bus.
QObject *gAutomationBusStarter = nullptr;

void StartAutomationBusWhenIdle() {
    gAutomationBusStarter = new QObject(qApp);
    AddIdleHook(gAutomationBusStarter, [] {
        QObject *starter = std::exchange(gAutomationBusStarter, nullptr);
        if (!starter)
            return;
        RemoveIdleHooks(starter);
        starter->deleteLater();
        StartAutomationBus();
    });
}

} // namespace

void InstallZipProgress() {
    SetZipProgressHooks({[](const QString &Archive, bool Writing) {
                             BeginRemoteProgress(
                                 yString::Format(Writing ? SZipProgressWriting : SZipProgressReading, {Archive}));
                         },
                         &StepRemoteProgress, &EndRemoteProgress});
    SetSFTPProgressHooks({[](const QString &File, bool Writing) {
                              BeginRemoteProgress(
                                  yString::Format(Writing ? SSFTPProgressWriting : SSFTPProgressReading, {File}));
                          },
                          &StepRemoteProgress, &EndRemoteProgressBegunOnUIThread});
    SetTransferProgressHooks(
        {[](const QString &URL) { BeginRemoteProgress(yString::Format(STransferProgress, {URL})); },
         &StepRemoteProgress, &EndRemoteProgress});
}

void TyModuleSequence::Initialize() {
    try {
        for (; _Initialized < _Modules.size(); ++_Initialized)
            if (_Modules[_Initialized].Initialize)
                _Modules[_Initialized].Initialize();
    } catch (...) {
        Finalize();
        throw;
    }
}

void TyModuleSequence::Finalize() {
    while (_Initialized > 0) {
        const TyModule &module = _Modules[--_Initialized];
        if (!module.Finalize)
            continue;
        try {
            module.Finalize();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "Finalising %s failed: %s\n", module.Name, e.what());
        } catch (...) {
            std::fprintf(stderr, "Finalising %s failed.\n", module.Name);
        }
    }
}

// Steps of the order that have nothing to do on Linux: the suppression of
// message pumping (the event loop is never pumped from inside a wait), the
// stream-splitter lock of the form translation (made on first use), the COM
// folder of the remote file-system components (libcurl and minizip take
// their place), the URL protocol class factory (published by its own unit).
// The flicker-suppression tables and the wait cursor's timer are made on
// first use on the UI thread; waits before the cursor is installed show none.
//
// Entries are named after the library whose code they set up and follow the
// libraries' floors (top CMakeLists.txt), lowest first: a library's set-up
// may rely on what lies below it, never on what lies above.
std::vector<TyModule> ProgramModules() {
    return {
        {"Collections", [] { Log::Open(); }, [] { Log::Close(); }},
        {"Collections", [] { Profiler(); }, nullptr},
        // All floating-point exceptions stay masked for the UI thread.
        {"Collections",
         [] {
             std::fenv_t environment;
             std::feholdexcept(&environment);
         },
         nullptr},
        // Files inside ZIP archives, under every "zip:" prefix.
        {"IO_Remote", &RegisterZipFileSystem, nullptr},
        // Files on SSH servers, "sftp://".
        {"IO_Remote", &RegisterSFTPFileSystem, &FinalizeSFTPFileSystem},
        // WebDAV folders and files under "http://" and "https://"; the
        // redirector reads what no catalog resolves through them too.
        {"IO_Remote", &RegisterWebDAVFileSystem, nullptr},
        // Files and folders on FTPS servers.
        {"IO_Remote", &RegisterFTPSFileSystem, nullptr},
        // The text model's task count comes from here; its crusher thread is
        // stopped and joined at the end.
        {"Text", [] { SetNumberOfTasksHook([] { return GetNumberOfTasks(); }); },
         [] {
             FinalizeObjectCrusher();
             SetNumberOfTasksHook(nullptr);
         }},
        // The plain-text escaper checks itself against its table once.
        {"Text", &CyPCRE2Escaper::SelfCheck, nullptr},
        // Every file the DOM layer fetches comes from the redirector, origin-checked.
        {"XML",
         [] {
             SetRedirectorFrameworksFolder(AppURLFrameworks(TyTrailingDelimiter::tdInclude));
             InstallRedirectorAsMSXMLURLOpener();
             PublishInternetProtocolClass([] { return Ref<IyObject>(CreateInternetProtocol()); });
             // Open documents are served with their current text.
             SetRedirectorEditorSource([](const Ref<IyURL> &URL, bool WithoutContent, Ref<IyXMLInputData> &Data) {
                 if (!FilesAssigned())
                     return false;
                 return WithoutContent ? Files()->OpenXMLInputDataWithoutContent(URL, Data)
                                       : Files()->OpenXMLInputData(URL, Data);
             });
         },
         [] {
             SetRedirectorEditorSource(nullptr);
             UninstallRedirectorAsMSXMLURLOpener();
             SetRedirectorFrameworksFolder(QString());
         }},
        // Markup documents hold the XML layer's file-type records.
        {"XML", &InstallFiletypeTextHooks, &UninstallFiletypeTextHooks},
        // The XML layer makes its errors and serves MSXML nodes through these.
        {"XMLProcessor", &InitializeXMLErr, &FinalizeXMLErr},
        {"XMLProcessor", &InitializeMSXMLDOM, &FinalizeMSXMLDOM},
        // Schema compile errors are placed with the XPath 3.1 tokenizer.
        {"XMLProcessor", &InstallXPathTokenizeHook, &UninstallXPathTokenizeHook},
        // XPath tooltips find stylesheet functions and variables through the XSLT expert.
        {"XMLProcessor", &InitializeXSLTExpertDeclarations, &FinalizeXSLTExpertDeclarations},
        // The queen search reads the command layer's scenario tables on the UI
        // thread, and a snapshot of them on the workers.
        {"XMLProcessor",
         [] {
             SetScenarioTablesProvider(
                 {[]() -> Ref<IyStringDictionary> { return FilesAssigned() ? Files()->GetXMLScenarios() : nullptr; },
                  []() -> Ref<IyStringDictionary> { return FilesAssigned() ? Files()->GetXSLTScenarios() : nullptr; },
                  // Before the files are assigned there are no tables yet.
                  []() -> uint64_t { return FilesAssigned() ? GetScenariosStamp() : 0; }});
         },
         [] {
             SetScenarioTablesProvider({});
             ClearQueenXSLTScenarioCache();
         }},
        // The redirector's contents give Saxon-HE trees, which the JVM builds once it runs.
        {"XMLProcessor", &InstallXOMInputTreeOpener, &UninstallXOMInputTreeOpener},
        // Selections in Java trees evaluate as XPath 1.0 with Saxon-HE.
        {"XMLProcessor",
         [] {
             SetJavaXMLDOMXPathProcessorFactory([](const QString &Version) -> Ref<IyXPathProcessor> {
                 return New<CySaxonHE12XPathProcessor>(Version);
             });
         },
         [] { SetJavaXMLDOMXPathProcessorFactory(nullptr); }},
        // Grammar files carry the program's major version and build number.
        {"XMLSyntax",
         [] {
             SetXMLSyntaxVersionHook([] {
                 return ApplicationInfo()->getVersion(TyVersionInfos{TyVersionInfo::viMajor, TyVersionInfo::viBuild});
             });
         },
         [] { SetXMLSyntaxVersionHook(nullptr); }},
        // Every box is captioned with the product's name (the built-in default
        // names the same product until here).
        {"System",
         [] {
             SetProductNameHook([] { return ApplicationInfo()->getName(); });
             QGuiApplication::setApplicationDisplayName(ApplicationInfo()->getName());
         },
         [] { SetProductNameHook(nullptr); }},
        {"System", &InitializeTerminator, &FinalizeTerminator},
        // Web links in message boxes open in the user's default browser.
        {"System", [] { SetTaskDialogWebLinkHook(&ShowInDefaultWebBrowser); },
         [] { SetTaskDialogWebLinkHook(nullptr); }},
        {"System", [] { ComRedirector(); }, nullptr},
        {"System", &InitializeExceptionHandler, &FinalizeExceptionHandler},
        // The JVM of the Java processors is made after the crash handlers,
        // to which it chains its signal handlers: on first use, or in the
        // background once the main window has painted (Startup_y.cpp); the
        // processor layer gets the program's folders and fatal report from
        // here.
        {"System",
         [] {
             if (BuildEnvironment()->IsDesignTime())
                 return;
             SetJavaStartup(
                 {AppPathHome(TyTrailingDelimiter::tdExclude), AppPathJavaLib(),
                  [](const QString &Reason, const QString &StackTrace) { CyTerminator::Terminate(Reason, StackTrace); },
                  UserPathTrang(TyTrailingDelimiter::tdInclude)});
             InitializeJavaProcessorHostOnFirstUse();
         },
         &FinalizeJavaProcessorHost},
        {"System",
         [] {
             if (!BuildEnvironment()->IsDesignTime())
                 InitializeDDEServer();
         },
         &FinalizeDDEServer},
        // The processor choices and the XPath version live in the preferences.
        {"System",
         [] {
             SetPreferencesProvider([](const QString &XPath) {
                 return Settings()->Open(QStringLiteral("Preferences.xml"), false)->Open(XPath);
             });
         },
         [] { SetPreferencesProvider(nullptr); }},
        {"Dialogs", &InitializeMessageBoxes, &FinalizeMessageBoxes},
        // Long waits show the wait cursor, held back while a box is open.
        {"Dialogs", &InstallWaitCursor, &UninstallWaitCursor},
        // Schema resolution learns a schema's kind from its local or shipped copy.
        {"Dialogs", &InstallSchemaKindOfURLHook, &UninstallSchemaKindOfURLHook},
        {"Dialogs", &InstallFootprintFoldersHook, &UninstallFootprintFoldersHook},
        // The XML processors check JSON documents with the JSON support's processor.
        {"json", [] { SetJSONProcessorFactory(&JSONProcessor); }, [] { SetJSONProcessorFactory(nullptr); }},
        // The XML view of JSON documents is served by the JSON support's node services.
        {"json", &InstallJSONXMLDOM, [] { SetJSONXMLDOM(nullptr); }},
        // The scheme named in the preferences; it also sets the dark or light mode.
        {"Coloring", &InitializeColoringManager, &FinalizeColoringManager},
        // The fixes of the widget library stay until the process ends.
        {"Windows_Controls", &InitializeVCLFixes, nullptr},
        // Bar styles are found by name.
        {"Windows_Controls", &InitializeActionBarStyle, &FinalizeActionBarStyle},
        // Hints show in the program's hint window after 500 ms, for 5000 ms.
        {"Windows_Controls", &InstallHintManager, &UninstallHintManager},
        // Forms described as text find their classes by name; each library
        // registers its own, once (nothing is undone at the end).
        {"Windows_Controls", &RegisterControlClasses, nullptr},
        // The frameworks table is read on the UI thread into the snapshot workers read.
        {"Windows_ModelView", &InitializeFrameworksTable, &FinalizeFrameworksTable},
        {"Windows_ModelView", &RegisterModelViewClasses, nullptr},
        {"Workbench", &InitializeWindowManager, &FinalizeWindowManager},
        // Tab rows draw the window renderer's glyphs at the bar font's size.
        {"Workbench", &InstallPageControlGlyphs, &UninstallPageControlGlyphs},
        // Bars and menus: the bar font, its glyph sizes and the arrow.
        {"Workbench", &InstallActionBarServices, &UninstallActionBarServices},
        // Colour changes reach every window through the invalidator, which
        // first brings what exists to the scheme already active.
        {"Windows_Editor", &InitializeColoringInvalidator, &FinalizeColoringInvalidator},
        {"Windows_Editor", &RegisterEditorClasses, nullptr},
        // Editors open their documents' grammars ahead through the grammar
        // manager; snapshots of the editor text give Saxon-HE trees.
        {"Windows_Editor",
         [] {
             TxEditorFiletypeSwitch::SetPreloadXMLSyntaxHook([](TxEditor *Editor) {
                 PreloadXMLSyntax(Editor->getFiletypeRecord(),
                                  Editor->getXMLCompletionOptions().contains(TxXMLCompletionOption::coLearnStructure),
                                  Editor->getTextList()->getCount());
             });
             SetXOMInputTreeOpener(&OpenSaxonHE12XOMInputTree);
         },
         [] {
             SetXOMInputTreeOpener(nullptr);
             TxEditorFiletypeSwitch::SetPreloadXMLSyntaxHook(nullptr);
         }},
        // Editors find Ctrl-click hyperlinks and tooltips through the editor services.
        {"Windows_EditorServices", &InstallEditorHyperlinkDetector, &UninstallEditorHyperlinkDetector},
        {"Windows_EditorServices", &InstallEditorTooltip, &UninstallEditorTooltip},
        // The error improvers find the XPath completors of attributes.
        {"Windows_Completion", [] { InstallXPathCodeCompletors(); }, &UninstallXPathCodeCompletors},
        // Completion and hyperlinks find the attributes whose values the document gives.
        {"Windows_Completion", &InstallXMLRuntimeCodeCompletors, &UninstallXMLRuntimeCodeCompletors},
        // Editors react to typing in XML, keyword-grammar and JSON documents.
        {"Windows_Completion", &InstallEditorAutoCompletion, &UninstallEditorAutoCompletion},
        // Editors get their code completion per file type from the completion library.
        {"Windows_Completion", &InstallXMLCodeCompletion, &UninstallXMLCodeCompletion},
        // XPath fields and ".xpath" documents complete XPath 3.1.
        {"Windows_Completion", &InstallXPathCodeCompletion, &UninstallXPathCodeCompletion},
        {"Windows_BoundViews", &RegisterBoundViewsClasses, nullptr},
        // Error bars lay themselves out again when the icon lists change size.
        {"Windows_Views", &InstallXMLErrorBarImageListsAdjusted, &UninstallXMLErrorBarImageListsAdjusted},
        {"Windows_Views", &RegisterViewsClasses, nullptr},
        {"Windows_Dialogs", &RegisterDialogsClasses, nullptr},
        // Validate-as-you-type stops when the event loop ends, before the
        // editors it reads go.
        {"Sync", &InitializeSynchronization, &FinalizeSynchronization},
        // The tools show their results in the Errors and Output windows,
        // which the window manager makes when a result first comes.
        {"App", &InstallToolsResultWindows, &UninstallToolsResultWindows},
        {"App", &InstallSyncViewStacks, &UninstallSyncViewStacks},
        // Logout, `kill` and the session manager close the main window.
        {"App", &InitializeSessionEnd, &FinalizeSessionEnd},
        // A fatal report or stop writes the unsaved documents' recovery copies first.
        {"App", &InitializeRecovery, &FinalizeRecovery},
        // A missing settings node ends the process: the open documents are
        // offered for saving first, and what stays unsaved gets its copy.
        {"App",
         [] {
             SetSettingsFatalStopHook([] {
                 if (FilesAssigned() && ApplicationRunning) {
                     try {
                         Files()->SaveAllWithAsking(true);
                     } catch (...) {
                         // The copies below keep what could not be saved.
                     }
                 }
                 WriteRecoveryCopies();
             });
         },
         [] { SetSettingsFatalStopHook(nullptr); }},
        // Remote log-ons ask through the login dialog while the message loop
        // runs; the password does not stay in the dialog after it is read.
        {"App",
         [] {
             SetLoginHooks({[] { return ApplicationRunning.load(); },
                            [](const QString &Domain, QString &UserName, QString &Password, bool Refused) {
                                TyLoginDialog *dialog = GetLoginDialog();
                                dialog->setDomain(Domain);
                                dialog->setRefused(Refused);
                                dialog->setUserName(UserName);
                                dialog->setPassword(Password);
                                const bool ok = dialog->ShowModal() == idOK;
                                UserName = dialog->getUserName();
                                Password = dialog->getPassword();
                                dialog->setPassword(QString());
                                return ok;
                            }});
         },
         [] { SetLoginHooks({}); }},
        // An SSH server's unknown host key is kept only when the user trusts
        // it; without the message loop it is refused.
        {"App",
         [] {
             SetSSHHooks({[](const TySSHHostKeyQuestion &Question) {
                 return ApplicationRunning.load() &&
                        MessageBoxFormat(SSSHHostKeyQuestion.get(),
                                         {TyVarRec(Question.Host), TyVarRec(Question.Port), TyVarRec(Question.KeyType),
                                          TyVarRec(Question.Fingerprint)},
                                         TyMessageKind::mkWarning,
                                         TyMessageButtons{TyMessageButton::mbtYes, TyMessageButton::mbtNo}) == idYes;
             }});
         },
         [] { SetSSHHooks({}); }},
        // A server certificate that fails verification is used only when the
        // user accepts it, asked on the UI thread while the message loop
        // runs; the per-user extra CAs join the system's.
        {"App",
         [] {
             SetCertificateHooks({[](const QString &, const QString &Details) {
                                      return ApplicationRunning.load() &&
                                             MessageBoxText(Details, TyMessageKind::mkWarning,
                                                            {TyMessageButton::mbtYes, TyMessageButton::mbtNo}) == idYes;
                                  },
                                  [] {
                                      return UserPathAsIs(QString(), TyTrailingDelimiter::tdInclude) +
                                             QStringLiteral("TrustedCertificates.pem");
                                  }});
         },
         [] { SetCertificateHooks({}); }},
        // The main window's update check.
        {"App", [] { SetAutoUpdateMaker([] { return Ref<IxAutoUpdate>(New<TxAutoUpdate>()); }); },
         [] { SetAutoUpdateMaker(nullptr); }},
        // The group manager's document command objects belong to Files.
        {"App",
         [] {
             SetEditorFileMaker([](TPageW *Page) -> Ref<IxFile> {
                 TxFiles *files = FilesAssigned() ? dynamic_cast<TxFiles *>(Files().get()) : nullptr;
                 if (!Page || !files)
                     return New<TxFileNil>();
                 return New<TxFile>(files, Page);
             });
         },
         [] { SetEditorFileMaker(nullptr); }},
        // The script facade's snippet calls go to the active document.
        {"App",
         [] {
             TyApplicationFacadeTargets targets = ApplicationFacadeTargets();
             targets.ActiveSnippet = [](const QString &SnippetText) {
                 if (!FilesAssigned())
                     return;
                 const Ref<IxFile> active = Files()->getActive();
                 if (active->CanSnippet())
                     active->Snippet(SnippetText);
             };
             targets.ActiveCanSnippet = [] { return FilesAssigned() && Files()->getActive()->CanSnippet(); };
             SetApplicationFacadeTargets(targets);
         },
         [] {
             TyApplicationFacadeTargets targets = ApplicationFacadeTargets();
             targets.ActiveSnippet = nullptr;
             targets.ActiveCanSnippet = nullptr;
             SetApplicationFacadeTargets(targets);
         }},
        // Archives that take a while show their progress, also when written
        // at the end.
        {"App", &InstallZipProgress,
         [] {
             SetZipProgressHooks({});
             SetSFTPProgressHooks({});
             SetTransferProgressHooks({});
             CloseProgressWindow();
         }},
        // Archives still in use at the end are written back while a failure
        // can still be shown.
        {"App", nullptr,
         [] {
             try {
                 FinalizeZipFileSystem();
             } catch (const QuintleException &E) {
                 ShowQuintleException(E);
             }
         }},
        {"App", nullptr, [] { SetFiles(nullptr); }},
        // Outside programs reach the automation objects over the session bus;
        // they are gone before the command object. Joining the bus waits for
        // Qt's bus thread and, with a bus, for its answers: a start by the bus
        // joins it here, as its windows wait on it; any other start once the
        // main window has painted.
        {"App",
         [] {
             if (CommandPrompt()->getIsEmbedding()) {
                 InitializeAutomation();
                 return;
             }
             RegisterAutomationClasses();
             StartAutomationBusWhenIdle();
         },
         [] {
             delete std::exchange(gAutomationBusStarter, nullptr);
             FinalizeAutomation();
         }},
    };
}
