#include "ToolWindows/MainToolWindow_y.h"

#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include "System/Command_xI.h"
#include "System/Terminator_y.h"
#include "Dialogs/MessageBox_y.h"
#include "IO/PathOrURL_y.h"
#include "Collections/ResourceStrings_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/CommandPrompt_y.h"
#include "System/DDEServer_y.h"
#include "System/Settings_y.h"
#include "Drawing/DropTarget_y.h"
#include "Windows/Controls/ActionBars_y.h"
#include "Windows/Controls/PageControl_y.h"
#include "Windows/Controls/StatusBar_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "Windows/ModelView/ModelD_y.h"
#include "Windows/Services/VCLFIX_y.h"

#include <QAction>
#include <QPointer>
#include <QApplication>
#include <QVBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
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

// A file-type icon: a page with its kind written across it.
QString FiletypeSVG(const char *Label, const char *Color) {
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'>"
                          "<path d='M3 .5h7l3.5 3.5v11.5H3Z' fill='#FFF' stroke='#777'/>"
                          "<rect x='1' y='8' width='14' height='6' fill='%2'/>"
                          "<text x='8' y='13' font-family='sans-serif' font-size='5' font-weight='bold' "
                          "text-anchor='middle' fill='#FFF'>%1</text></svg>")
        .arg(QLatin1String(Label), QLatin1String(Color));
}

// The actions' icons come with the actions; until then their places are
// empty, so that the file-type icons keep their index.
void FillSmallSVGImageList(TySVGImageList &Images) {
    static const struct {
        const char *Label, *Color;
    } cFiletypes[] = {{"DTD", "#8A5A00"}, {"HTM", "#C0392B"}, {"TXT", "#606060"},
                      {"XML", "#1F6FB2"}, {"XSD", "#6A3FA0"}, {"XSL", "#1E8449"},
                      {"RNG", "#A04000"}, {"SCH", "#117A8B"}, {"RNC", "#A04000"}};
    const QString empty = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'/>");
    Images.setSize(16, 16);
    for (int i = 0; i < 29; ++i)
        Images.AddSVG(empty);
    for (const auto &type : cFiletypes)
        Images.AddSVG(FiletypeSVG(type.Label, type.Color));
}

} // namespace

TyMainToolWindow::TyMainToolWindow() {
    yMainToolWindow = this;
    setWindowTitle(Caption());
    resize(960, 640);

    _MenuBar = new QMenuBar(this);
    _Elbow = new TyElbow(this);
    _Elbow->setBorder(true);
    _Elbow->setDirection(TyDockHostDirection::dirHorizontal);
    _StatusBar = new TxStatusBar(this);
    _StatusBar->setFixedHeight(24);
    _ActionManagerW = new TActionManagerW(this);
    auto *images = new TySVGImageListComponent(this);
    FillSmallSVGImageList(*images);
    _ActionManagerW->setImages(images);
    _WorkspaceModel = new TyModelD(this);
    _WorkspaceModel->setFileName(QStringLiteral("Workspace.xml"));
    _WorkspaceModel->setXPath(QStringLiteral("TN:workspace"));
    _FileHistoryModel = new TyModelD(this);
    _FileHistoryModel->setFileName(QStringLiteral("Workspace.xml"));
    _FileHistoryModel->setXPath(QStringLiteral("TN:workspace/TN:file_history"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(_MenuBar);
    layout->addWidget(_Elbow, 1);
    layout->addWidget(_StatusBar);

    // Activation and deactivation of the program fade the workbench in and out.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [](Qt::ApplicationState) { WindowManager()->getWindows()->UpdateVisibility(); });

    // A grammar build can take seconds: say what is being built, at once.
    TNWK33ToTNWK66SyntaxManager()->setOnBuilding([Bar = QPointer<TxStatusBar>(_StatusBar)](const Ref<IyObject> &,
                                                                                           const QString &Message) {
        if (Bar) {
            Bar->Open(Message);
            Bar->repaint();
        }
    });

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
    TNWK33ToTNWK66SyntaxManager()->setOnBuilding(nullptr);
    if (const Ref<IyDDEServer> server = DDEServer())
        server->setOnDDE(nullptr);
    if (yMainToolWindow == this)
        yMainToolWindow = nullptr;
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

TySVGImageList *TyMainToolWindow::getSmallSVGImageList() { return _ActionManagerW->getSmallSVGImageList(); }

Ref<IyStringList> TyMainToolWindow::getFileHistoryList() { return _FileHistoryModel->GetAsMV()->getAsList(); }

void TyMainToolWindow::EditorDragDropEvent(TxEditor *Sender, const Ref<IyObject> &DragDropEvent, bool &Accept) {
    const Ref<IyDragDropEvent> event = DragDropEvent.as<IyDragDropEvent>();
    auto *page = Sender ? qobject_cast<TPageW *>(Sender->parentWidget()) : nullptr;
    // As if it had been dropped on the page control itself.
    if (const Ref<CyDropTarget> target =
            event && page && page->getPageControl() ? page->getPageControl()->getDropTarget().as<CyDropTarget>()
                                                    : nullptr)
        target->DragDrop(event, Accept);
}

void TyMainToolWindow::EditorOpenHyperlinkEvent(TxEditor *, const Ref<IyObject> &HyperlinkLocationTarget,
                                                bool ShowInBrowser) {
    const Ref<IyEditorHyperlinkLocation> target = HyperlinkLocationTarget.as<IyEditorHyperlinkLocation>();
    if (!target || !target->getURL())
        return;
    if (ShowInBrowser) {
        QDesktopServices::openUrl(QUrl(target->getURL()->getToStr()));
        return;
    }
    QString error;
    bool opened = false;
    try {
        opened = Files()->OpenURL(target->getURL(), error, nullptr);
    } catch (const std::exception &e) {
        error = GetExceptionMessage(e);
    }
    if (!opened) {
        ShowWarning(error);
        return;
    }
    TxEditor *editor = Files()->getActive()->getEditor();
    if (!editor || target->getLine() < 1)
        return;
    if (editor->getCanSelectCurrentElement()) {
        editor->ExecEvent(nullptr, NewEditorCMD<TxEditorCommand::cmdMoveCaretTo>(
                                       {std::max(1, target->getLinepos()), target->getLine(), false, false}));
        editor->SelectCurrentElement();
    } else {
        editor->ExecEvent(nullptr, NewEditorCMD<TxEditorCommand::cmdSelectLine>({target->getLine()}));
    }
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
