#include "ToolWindows/MainToolWindow_y.h"

#include "System/Command_xI.h"
#include "System/Terminator_y.h"
#include "Dialogs/MessageBox_y.h"
#include "IO/PathOrURL_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/CommandPrompt_y.h"
#include "System/DDEServer_y.h"
#include "System/Settings_y.h"
#include "ToolWindows/EditorPages_y.h"
#include "Windows/Services/VCLFIX_y.h"

#include <QAction>
#include <QApplication>
#include <QVBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

TyMainToolWindow *yMainToolWindow = nullptr;

namespace {

const ResourceString SFile("MainToolWindow_y", "&File");
const ResourceString SNewProject("MainToolWindow_y", "New &Project");
const ResourceString SExit("MainToolWindow_y", "E&xit");

void ShowWarning(const QString &Text) { ShowMessageText(Text, TyMessageKind::mkWarning); }

} // namespace

TyMainToolWindow::TyMainToolWindow() {
    yMainToolWindow = this;
    setWindowTitle(Caption());
    resize(960, 640);

    _MenuBar = new QMenuBar(this);
    _Elbow = new TyElbow(this);
    _Elbow->setBorder(true);
    _Elbow->setDirection(TyDockHostDirection::dirHorizontal);
    // Documents open on pages here until the editor tool windows take them.
    _Pages = new TyEditorPages(this);
    SetEditorPages(_Pages);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(_MenuBar);
    layout->addWidget(_Elbow);
    layout->addWidget(_Pages, 1);

    // Activation and deactivation of the program fade the workbench in and out.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [](Qt::ApplicationState) { WindowManager()->getWindows()->UpdateVisibility(); });

    InitializeMenuBarCues(menuBar());
    QMenu *file = menuBar()->addMenu(SFile.get());
    QAction *newProject = file->addAction(SNewProject.get());
    connect(newProject, &QAction::triggered, this, [] {
        try {
            if (Files()->CanNewProject())
                Files()->NewProject();
        } catch (const std::exception &e) {
            ShowException(e);
        }
    });
    file->addSeparator();
    QAction *exit = file->addAction(SExit.get());
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

TyMainToolWindow::~TyMainToolWindow() {
    if (const Ref<IyDDEServer> server = DDEServer())
        server->setOnDDE(nullptr);
    if (yMainToolWindow == this)
        yMainToolWindow = nullptr;
    if (EditorPages() == _Pages)
        SetEditorPages(nullptr);
}

void TyMainToolWindow::UpdateRealTextWrapOption() {
    const Ref<IyDOMNode> wrap = Settings()
                                    ->Open(QStringLiteral("Preferences.xml"), false)
                                    ->Open(QStringLiteral("TN:preferences/TN:editor/TN:text_wrap"));
    if (wrap->getText() == QLatin1String("true"))
        Files()->setTextOptions(Files()->getTextOptions() + TxTextOption::toTextWrap);
}

void TyMainToolWindow::DDEEvent(const QString &PathOrURL) {
    if (PathOrURL.isEmpty())
        return;
    // Neither a path nor a URL: nothing to open, as before.
    if (const Ref<IyURL> url = PathOrURLToIyURL(PathOrURL))
        OpenURL(url);
}

QString TyMainToolWindow::Caption() {
    QStringList parts;
    const TyProjectType type = Settings()->getProjectType();
    if (type == TyProjectType::ptProject || type == TyProjectType::ptProjectUntitled)
        parts << QStringLiteral("(") + Settings()->getProjectName() + QStringLiteral(")");
    parts << ApplicationInfo()->getNameWinXX();
    return parts.join(QStringLiteral(" - "));
}

TyWindowClass TyMainToolWindow::WindowClass() {
    return {QStringLiteral("TyMainToolWindow"), [] { return static_cast<TyWindow *>(new TyMainToolWindow); }};
}

QStringList TyMainToolWindow::getOpenedURLs() const {
    return _OpenedURLs;
}

void TyMainToolWindow::ShowWindowEvent() {
    if (_Opened)
        return;
    _Opened = true;
    if (const Ref<IyDDEServer> server = DDEServer())
        server->setOnDDE([this](const Ref<IyDDEServer> &, const QString &PathOrURL) { DDEEvent(PathOrURL); });
    // After the show, so that warnings about the documents come up over the
    // window.
    QTimer::singleShot(0, this, [this] { OpenWindowReadSettings(); });
}

void TyMainToolWindow::OpenWindowReadSettings() {
    if (CommandPrompt()->getIsEmbedding())
        return;
    const Ref<IyFastObjectList<IyURL>> urls = CommandPrompt()->getURLs();
    for (int32_t i = 0; i < urls->getCount(); ++i)
        OpenURL(urls->getItems(i));
}

bool TyMainToolWindow::OpenURL(const Ref<IyURL> &URL) {
    QString error;
    bool opened = false;
    try {
        opened = Files()->OpenURL(URL, error, nullptr);
    } catch (const std::exception &e) {
        error = GetExceptionMessage(e);
    }
    if (!opened) {
        ShowWarning(error);
        return false;
    }
    _OpenedURLs << URL->getToStr();
    return true;
}

void TyMainToolWindow::WriteSettings() { WindowManager()->getWindows()->CloseAll(); }

void TyMainToolWindow::CloseWindowWriteSettingsEvent() { SaveWindows(); }

void TyMainToolWindow::closeEvent(QCloseEvent *Event) {
    if (!ApplicationRunning) {
        Event->ignore();
        return;
    }
    try {
        WriteSettings();
    } catch (const std::exception &e) {
        // The settings stay as they were; closing goes on.
        ShowException(e);
    }
    Event->accept();
    QCoreApplication::quit();
}
