#include "App/Startup_y.h"
#include "App/Startup_y_Application.h"

#include "App/AutomationBus_y.h"
#include "App/Command_xT.h"
#include "App/Modules_y.h"
#include "App/Recovery_y.h"
#include "App/SessionEnd_y.h"
#include "App/WindowRegistration_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ThreadScheduling_y.h"
#include "Controls/ActionBarStyle_y.h"
#include "DOM/SchemaModel/SchemaModel.h"
#include "Dialogs/MessageBox_y.h"
#include "Localization/Localizer_y.h"
#include "Localization/ResourcesRedirection_y.h"
#include "Services/IdleDispatcher_y.h"
#include "System/ApplicationCounter_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/CommandPrompt_y.h"
#include "System/Command_xI.h"
#include "System/CriticalSection_y.h"
#include "System/DDEServer_y.h"
#include "System/ExceptionHandler_y.h"
#include "System/InternetProtocolFactory_y.h"
#include "System/Projects_y.h"
#include "System/Settings_y.h"
#include "System/Tasks_y.h"
#include "System/Terminator_y.h"
#include "ToolWindows/MainToolWindow_y.h"
#include "Windows/Editor/EditorBackgroundLoad_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Workbench/FontManager_y.h"
#include "Workbench/ImageListManager_y.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

const ResourceString SCannotStart("Tarnwick", "Cannot start Tarnwick.");
const ResourceString SHelpHint("Tarnwick", "Tarnwick -help for help.");
const ResourceString SUsage("Tarnwick", "Tarnwick  [options]  file-1 .. file-N  folder-1 .. folder-N\r\n"
                                        "options:\r\n"
                                        "  -new-project\r\n"
                                        "  -project:{path or url}\r\n"
                                        "  -#:{number of tasks}");

const QString cCRLF = QStringLiteral("\r\n");

// Shows the warning and ends the process at once: no finalisation runs and
// nothing is saved. A refused start is no fault: its exit code is 0.
[[noreturn]] void ShowAndStop(const QString &Text) {
    // No main window will come to be closed: an end signal ends the process
    // as its default does, while the box is up.
    FinalizeSessionEnd();
    ShowMessageText(Text, TyMessageKind::mkWarning);
    std::_Exit(0);
}

void WriteTestLine(const QString &Line) {
    if (!qEnvironmentVariableIsSet(cTestCloseVariable))
        return;
    std::fprintf(stderr, "%s\n", Line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void CloseMainWindow() {
    // The documents that reached the main window, for the scripted run.
    if (yMainToolWindow)
        WriteTestLine(QStringLiteral("Tarnwick documents ") + yMainToolWindow->getOpenedURLs().join(u' '));
    if (QWidget *main = WindowManager()->getWindows()->getMainWindow())
        main->close();
}

// Each character as X sends its key on a US keyboard (the X key codes of
// a..z; others without one), pressed and released on the active page's editor.
void TypeIntoActiveEditor(const QString &Text) {
    static constexpr quint32 cLetterCodes[26] = {38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,
                                                 57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52};
    TxEditor *editor = FilesAssigned() ? Files()->getActive()->getEditor() : nullptr;
    if (editor) {
        for (const QChar c : Text) {
            const int key = c.toUpper().unicode();
            const quint32 code = c >= u'a' && c <= u'z' ? cLetterCodes[c.unicode() - u'a'] : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, code, c.unicode(), 0, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, code, c.unicode(), 0, QString(c));
            QCoreApplication::sendEvent(editor, &press);
            QCoreApplication::sendEvent(editor, &release);
        }
    }
    WriteTestLine(QStringLiteral("Tarnwick typed ") + (editor ? QStringLiteral("yes") : QStringLiteral("no")));
}

void GoToLineInActiveEditor(int32_t Line) {
    TxEditor *editor = FilesAssigned() ? Files()->getActive()->getEditor() : nullptr;
    if (editor && Line > 0)
        Files()->EditorGoToLine(Line, 1);
    WriteTestLine(QStringLiteral("Tarnwick went to ") + QString::number(editor ? editor->getLine() : 0));
}

// See cTestCloseVariable.
void InstallTestClose() {
    if (!qEnvironmentVariableIsSet(cTestCloseVariable))
        return;
    const QString how = qEnvironmentVariable(cTestCloseVariable);
    QTimer::singleShot(0, qApp, [] {
        const Ref<IyURL> url = Settings()->getProjectURL();
        WriteTestLine(QStringLiteral("Tarnwick running ") + (url ? url->getToStr() : QString()));
    });
    bool isNumber = false;
    const int delay = how.toInt(&isNumber);
    if (isNumber) {
        QTimer::singleShot(delay, qApp, &CloseMainWindow);
        return;
    }
    if (how != QLatin1String("stdin"))
        return;
    auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            notifier->setEnabled(false);
            CloseMainWindow();
        } else {
            for (const QByteArray &line : QByteArray(buffer, int(n)).split('\n')) {
                if (line.startsWith("type "))
                    TypeIntoActiveEditor(QString::fromUtf8(line.mid(5)));
                else if (line.startsWith("goto "))
                    GoToLineInActiveEditor(line.mid(5).trimmed().toInt());
                else if (line.contains("close"))
                    CloseMainWindow();
            }
        }
    });
}

// The first paint of any widget of the main window is its first paint (its
// children cover it); with cTestFirstPaintVariable "document", the first
// paint of an editor that shows a document's lines. The moment is written and
// the loop ends. Nothing else waits for that paint: the Java VM is made when a
// Java processor, validation or completion first needs it, so that a session
// that never uses Java neither waits for it nor carries its threads and
// memory.
class TyFirstPaintWatch : public QObject {
public:
    explicit TyFirstPaintWatch(QObject *Owner)
        : QObject(Owner), _Document(qgetenv(cTestFirstPaintVariable) == "document") {
        _Started.start();
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        if (Event->type() == QEvent::Paint && !_Seen && yMainToolWindow) {
            auto *widget = qobject_cast<QWidget *>(Watched);
            if (widget && widget->window() == yMainToolWindow && (!_Document || ShowsDocument(widget))) {
                _Seen = true;
                const qint64 elapsed = _Started.elapsed();
                const int groups = yMainToolWindow->getReopenLayoutCount();
                const char *what = _Document ? "first document paint" : "first paint";
                QTimer::singleShot(0, qApp, [elapsed, groups, what] {
                    std::fprintf(stderr, "Tarnwick %s %lld ms, editor groups laid out while reopening: %d\n", what,
                                 static_cast<long long>(elapsed), groups);
                    std::fflush(stderr);
                    QCoreApplication::exit(0);
                });
            }
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    static bool ShowsDocument(QWidget *Widget) {
        auto *editor = dynamic_cast<TxEditor *>(Widget);
        return editor && editor->getURL() && editor->getTextList()->getCount() > 1;
    }

    QElapsedTimer _Started;
    const bool _Document;
    bool _Seen = false;
};

// Idle work waits for the main window's first paint (see HoldIdleHooks).
// A window that does not paint (started hidden, or by the bus while its
// windows stay transparent) holds it back no longer than cIdleHoldLimit.
constexpr int cIdleHoldLimitMs = 2000;

class TyIdleHoldUntilFirstPaint : public QObject {
public:
    // The schema reader is loaded on its thread once the hold ends, unless
    // the start loaded it already (see PreloadSchemaModelForDocuments).
    explicit TyIdleHoldUntilFirstPaint(QObject *Owner) : QObject(Owner) {
        HoldIdleHooks(true);
        qApp->installEventFilter(this);
        QTimer::singleShot(cIdleHoldLimitMs, this, &TyIdleHoldUntilFirstPaint::Release);
    }
    void Release() {
        HoldIdleHooks(false);
        // Beside the first idle turns, which may read a schema set; once
        // only, whether or not the start loaded it already.
        PreloadSchemaModel();
        deleteLater();
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override {
        if (Event->type() == QEvent::Paint && yMainToolWindow) {
            // Released once the whole paint is done, not amid it.
            if (auto *widget = qobject_cast<QWidget *>(Watched); widget && widget->window() == yMainToolWindow) {
                qApp->removeEventFilter(this);
                QTimer::singleShot(0, this, &TyIdleHoldUntilFirstPaint::Release);
            }
        }
        return QObject::eventFilter(Watched, Event);
    }
};

void InstallFirstPaintWatch() {
    if (qEnvironmentVariableIsSet(cTestFirstPaintVariable))
        qApp->installEventFilter(new TyFirstPaintWatch(qApp));
}

// Loading the font configuration (its files and caches) is the largest part
// of the first font the program measures, and nothing before the fonts are
// registered needs it: a thread loads it from the start, beside the modules,
// the project and the language. Qt's font database then finds it loaded;
// should a message box measure a font first, fontconfig lets the two loads
// race and keeps one, as Qt's database, which locks itself, fills only once.
class TyFontConfigWarmUp {
public:
    TyFontConfigWarmUp() : _Thread([] { FcInit(); }) {}
    ~TyFontConfigWarmUp() { Wait(); }
    // Once the application object is there, the same thread fills Qt's font
    // database: the list of every installed font, and the fallback families
    // of the application's font, which Qt keeps for all threads (the fonts'
    // own engines stay with the thread that measured them).
    void FillFontDatabase() {
        _Thread = std::thread([Config = std::move(_Thread)]() mutable {
            Config.join();
            QFontDatabase::families();
            QFontMetrics(QGuiApplication::font()).height();
        });
    }
    void Wait() {
        if (_Thread.joinable())
            _Thread.join();
    }

private:
    std::thread _Thread;
};

// Exactly one branch chooses the project, under the instances' start-up lock.
void ChooseProject(const Ref<IyCommandPrompt> &Prompt) {
    const Ref<IyApplicationCounter> counter = ApplicationCounter();
    if (const Ref<IyCommandPromptValue> project = Prompt->getNamedValues(QStringLiteral("project"))) {
        const bool newProject = bool(Prompt->getNamedValues(QStringLiteral("new-project")));
        const Ref<IyURL> projectURL = project->getAsURL();
        QString error;
        counter->EnterStarting();
        TyScopeGuard leaveStarting([&] { counter->LeaveStarting(Settings()->getProjectURL()); });
        // The start-up lock ends with the process; the next process takes it.
        if (!Settings()->OpenProject(projectURL, newProject, error))
            ShowAndStop(SCannotStart.get() + cCRLF + error);
        leaveStarting.Done();
    } else if (Prompt->getNamedValues(QStringLiteral("new-project"))) {
        counter->EnterStarting();
        TyScopeGuard leaveStarting([&] { counter->LeaveStarting(Settings()->getProjectURL()); });
        Settings()->NewProject();
        leaveStarting.Done();
    } else {
        counter->EnterStarting();
        TyScopeGuard leaveStarting([&] { counter->LeaveStarting(nullptr); });
        // The project lists stay entered until the project is open, so no
        // other process changes them between reading the active project and
        // opening it; opening records the project in a bracket nested in this
        // one, and only this outermost bracket writes the lists back.
        const Ref<IyProjects> projects = Projects();
        projects->Enter();
        TyScopeGuard leaveProjects([&] { projects->Leave(); });
        QString error;
        if (const Ref<IyURL> active = projects->getActiveProjectURL())
            if (!Settings()->OpenExistingProject(active, error))
                ShowMessageText(error, TyMessageKind::mkWarning);
        leaveProjects.Done();
        leaveStarting.Done();
    }
}

// Only the last process of a project saves its settings and records the
// active project; only the last of the application writes the per-user files.
void Exit() {
    const Ref<IyApplicationCounter> counter = ApplicationCounter();
    bool lastOfApplication = false;
    bool lastOfProject = false;
    counter->EnterExiting(lastOfApplication, lastOfProject);
    TyScopeGuard leaveExiting([&] { counter->LeaveExiting(); });
    if (lastOfProject) {
        Settings()->SaveAll(!lastOfApplication);
        const Ref<IyProjects> projects = Projects();
        projects->Enter();
        TyScopeGuard leaveProjects([&] { projects->Leave(); });
        switch (Settings()->getProjectType()) {
        case TyProjectType::ptProject:
            projects->setActiveProjectURL(Settings()->getProjectURL());
            break;
        case TyProjectType::ptProjectNil:
            projects->setActiveProjectURL(nullptr);
            break;
        case TyProjectType::ptProjectUntitled:
            break;
        default:
            throw CyShouldNeverHappenException();
        }
        leaveProjects.Done();
    }
    leaveExiting.Done();
    const auto yesNo = [](bool B) { return B ? QStringLiteral("yes") : QStringLiteral("no"); };
    WriteTestLine(QStringLiteral("Tarnwick exiting, last of application: %1, last of project: %2")
                      .arg(yesNo(lastOfApplication), yesNo(lastOfProject)));
}

// Started with documents only while the program already runs for this user
// (a file opened from the desktop): the running program takes them, as it
// does from the shell, and this start ends. What it refuses opens here.
bool HandOverToRunningProgram(const Ref<IyCommandPrompt> &Prompt) {
    const Ref<IyFastObjectList<IyURL>> urls = Prompt->getURLs();
    if (urls->getCount() == 0 || urls->getCount() != Prompt->getParameters()->getCount())
        return false;
    const QString socket = RunningDDEServerSocketPath();
    if (socket.isEmpty())
        return false;
    QStringList items;
    for (int32_t i = 0; i < urls->getCount(); ++i) {
        const QString item = urls->getItems(i)->getToStr();
        // The command's end marker inside a name would cut it short there.
        if (item.contains(QStringLiteral("\")]")))
            return false;
        items << item;
    }
    QStringList refused;
    if (!HandOverToDDEServer(socket, items, refused))
        return false;
    for (int32_t i = urls->getCount() - 1; i >= 0; --i)
        if (!refused.contains(urls->getItems(i)->getToStr()))
            urls->Remove(i);
    WriteTestLine(QStringLiteral("Tarnwick handed over ") + QString::number(items.size() - refused.size()));
    return urls->getCount() == 0;
}

// Whether a settings table that opening a document reads (the frameworks)
// or that its page reads when shown (the scenarios) has rows: only a row
// needs the table's schema set, and so the schema reader.
bool DocumentTablesHaveRows() {
    const auto hasRows = [](const QString &File, const QString &XPath) {
        try {
            const Ref<IyDOMNode> table = Settings()->Open(File, false)->Open(XPath);
            return table && table->selectSingleNode(QStringLiteral("*"));
        } catch (const std::exception &) {
            // Reading the table itself reports it, or goes without it.
            return false;
        }
    };
    const QString scenarios = QStringLiteral("Scenarios.xml");
    return hasRows(QStringLiteral("Frameworks.xml"), QStringLiteral("/TN:frameworks")) ||
           hasRows(scenarios, QStringLiteral("/TN:scenarios/TN:xml_x_xslt_scenarios")) ||
           hasRows(scenarios, QStringLiteral("/TN:scenarios/TN:xslt_x_xml_scenarios"));
}

// Loading the schema reader takes longer than anything else on the way to a
// document's first screen, holds the dynamic loader's lock throughout (which
// a thread made, or a thread's first thread-local object, waits for) and
// slows what runs beside it: it is loaded beside the building of the windows
// only when a document to be opened will wait for it (a table it reads has
// rows, and it is no big file that shows only its start first), and
// otherwise after the first paint (TyIdleHoldUntilFirstPaint), ready for the
// first schema set read later.
void PreloadSchemaModelForDocuments(const Ref<IyCommandPrompt> &Prompt) {
    const bool wanted = SchemaModelWantedBesideTheWindows(Prompt->getURLs(), [] {
        const Ref<IyDOMNode> groups = Settings()
                                          ->Open(QStringLiteral("Workspace.xml"), false)
                                          ->Open(QStringLiteral("/TN:workspace/TN:editor_groups"));
        return groups && groups->selectSingleNode(QStringLiteral("*/TN:file"));
    });
    if (!wanted || !DocumentTablesHaveRows())
        return;
    // The loader's lock is held throughout the reader's load, and building
    // the main window loads Qt's image plugins (the menu bar's icons): those
    // are loaded first, so that the window does not wait.
    QImageReader::supportedImageFormats();
    PreloadSchemaModel();
}

void ProgramBody(TyFontConfigWarmUp &FontConfig) {
    // The system allocator has no strategy to switch to.

    const Ref<IyCommandPrompt> prompt = CommandPrompt();
    prompt->AddRecognizedOption(QStringLiteral("help"), New<CyCommandPromptOption>());
    prompt->AddRecognizedOption(QStringLiteral("new-project"), New<CyCommandPromptOption>());
    prompt->AddRecognizedOption(QStringLiteral("project"), New<CyCommandPromptOptionPathOrURLAndFile>());
    prompt->AddRecognizedOption(QStringLiteral("#"), New<CyCommandPromptOptionPositiveInt64>(cMaxNumberOfTasks));

    // The refusal comes before the help: an invalid option wins over -help.
    Ref<IyFastStringList> errors;
    prompt->ScanActualOptions(errors);
    if (errors->getCount() > 0)
        ShowAndStop(CommandLineRefusalText(errors));
    if (prompt->getNamedValues(QStringLiteral("help")))
        ShowAndStop(UsageText());
    if (const Ref<IyCommandPromptValue> tasks = prompt->getNamedValues(QStringLiteral("#")))
        SetNumberOfTasks(tasks->getAsPositiveInt64());

    if (HandOverToRunningProgram(prompt))
        return;

    ChooseProject(prompt);

    InstallFirstPaintWatch();

    // From here on every resource string comes from the user's language.
    Localizer()->Localize();
    LoadResourcesRedirection();
    // After the language: reading the workspace may tell of an unusable file.
    PreloadSchemaModelForDocuments(prompt);

    SetFiles(New<TxFiles>());

    // The application object itself was made before the modules, as the class
    // library makes it. The URL protocol class must be there from here on.
    RequireInternetProtocolClassObject();

    QGuiApplication::setApplicationDisplayName(ApplicationInfo()->getName());

    // The layout and the catalogue list, which the main window reads while it
    // is made and shown, need no font: they are read while the font thread
    // still loads the font configuration, which the fonts below wait for.
    for (const char *name : {"Windows.xml", "XMLCatalogs.xml"})
        Settings()->Open(QLatin1String(name), false);
    FontConfig.Wait();
    RegisterFonts();
    RegisterWindows();
    auto *idleHold = new TyIdleHoldUntilFirstPaint(qApp);
    // The windows get their fonts and image sizes before they are shown:
    // shown first, each would be measured and laid out again with them.
    LoadWindows();
    FontManager()->Start();
    ImageListManager()->Start();
    ShowLoadedWindows();
    // Started by the bus for an outside program: the windows stay transparent
    // until it sets Visible, which it can only do when the bus is there.
    if (prompt->getIsEmbedding() && AutomationBusRunning()) {
        Files()->setIsVisible(false);
        idleHold->Release();
        EndAutomationProcessWhenIdle();
    }

    if (yMainToolWindow)
        yMainToolWindow->UpdateRealTextWrapOption();

    ApplicationRunning = true;
    InstallTestClose();
    // After the documents the main window opens on its first show.
    QTimer::singleShot(0, qApp, &OfferRecoveredDocuments);
    QApplication::exec();
    ApplicationRunning = false;

    Exit();
}

} // namespace

bool SchemaModelWantedBesideTheWindows(const Ref<IyFastObjectList<IyURL>> &URLs, const std::function<bool()> &Reopens) {
    bool bigOnly = URLs && URLs->getCount() > 0;
    for (int32_t i = 0; bigOnly && i < URLs->getCount(); ++i)
        bigOnly = TyEditorBackgroundLoad::IsWanted(URLs->getItems(i));
    if (URLs && URLs->getCount() > 0 && !bigOnly)
        return true;
    return Reopens();
}

QString CommandLineRefusalText(const Ref<IyFastStringList> &Errors) {
    return SCannotStart.get() + cCRLF + yString::Trim(Errors->getText(cCRLF) + SHelpHint.get());
}

QString UsageText() { return SUsage.get(); }

int RunTarnwick(int argc, char **argv) {
    if (!qEnvironmentVariableIsSet(cTestOrdinaryTurnsVariable))
        MakeThisThreadInteractive();
    TyFontConfigWarmUp fontConfig;
    const std::unique_ptr<QApplication> application = MakeApplication(argc, argv);
    // The application object takes the C library's locale from the
    // environment; libxml2 and libxslt write numbers by it, and a decimal
    // comma in an XPath string or a transformation's output is wrong. What a
    // person reads takes its numbers from QLocale, which reads the
    // environment on its own.
    std::setlocale(LC_NUMERIC, "C");
    fontConfig.FillFontDatabase();
    // The font thread asks the application object for its fonts: a start
    // that ends before the fonts are waited for (one that hands its documents
    // over, say) waits for it here, before that object goes.
    const TyScopeGuard waitForTheFontThread([&fontConfig] { fontConfig.Wait(); });
    InstallDeferredExtensionIconsStyle();
    // What Qt's options left is the program's command line.
    SetProcessArguments(argc, argv);
    // The loop ends when the main window closes, not when a message box
    // shown before it does.
    QApplication::setQuitOnLastWindowClosed(false);
    TyModuleSequence modules(ProgramModules());
    try {
        modules.Initialize();
        ProgramBody(fontConfig);
    } catch (...) {
        if (!HandleUnhandledException(std::current_exception()))
            std::terminate();
    }
    modules.Finalize();
    return 0;
}
