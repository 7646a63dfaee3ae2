/*
 * Shows the application's snippets in a three-column read-only list and inserts the chosen one
 * into the active document. The list views SnippetsModel, a model owned by the window, which is
 * connected to the application's snippets only when the window manager attaches models. A double
 * click or Enter reads the current row's text and hands it to the document. Everything outside the
 * window is reached through ApplicationFacade(), which is asked anew each time and may be null.
 * ShowSnippetsToolWindow creates the window, shows it and makes it ready for the keyboard.
 */
#include "ToolWindows/SnippetsToolWindow_y.h"

#include "Collections/GUID_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ListViewW_y.h"
#include "ModelView/ModelD_y.h"
#include "ModelView/ModelT_y.h"
#include "System/Tarnwick_y.h"
#include "Windows/Views/SnippetsInspector_y.h"

#include <QVBoxLayout>

TySnippetsToolWindow *ySnippetsToolWindow = nullptr;

namespace {
const ResourceString SSnippetsWindow("SnippetsToolWindow_y", "Snippets");
const ResourceString SManageSnippets("SnippetsToolWindow_y", "Manage Snippets");
const ResourceString SSnippetsColumnName("SnippetsToolWindow_y", "Name");
const ResourceString SSnippetsColumnShortcut("SnippetsToolWindow_y", "Shortcut");
const ResourceString SSnippetsColumnText("SnippetsToolWindow_y", "Text");

// A snippet's text column.
constexpr int32_t cSnippetTextColumn = 2;

// A list with a pencil over it.
const char *const cManageSnippetsIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect x="1.5" y="1.5" width="10" height="13" rx="1" fill="#FFFFFF" stroke="#4A78B0"/>)"
    R"(<path d="M3.5 5h6M3.5 8h6M3.5 11h3" stroke="#4A78B0"/>)"
    R"(<path d="M8 14l1-3 5-5 2 2-5 5z" fill="#E8A33C" stroke="#8A5A14" stroke-width="0.8"/></svg>)";
} // namespace

TySnippetsToolWindow::TySnippetsToolWindow(QWidget *Owner) : TyToolWindow(Owner) {
    ySnippetsToolWindow = this;
    setCaptionW(SSnippetsWindow.get());
    ToolBarSVGImageList = new TySVGImageListComponent(this);
    ToolBarSVGImageList->setSize(16, 16);
    ToolBarSVGImageList->AddSVG(QString::fromUtf8(cManageSnippetsIcon));
    ToolWindowActionManagerW = new TActionManagerW(this);
    ToolWindowActionManagerW->setImages(ToolBarSVGImageList);
    ManageSnippetsAction = ToolWindowActionManagerW->AddAction(SManageSnippets.get(), 0);
    ManageSnippetsAction->setHintW(SManageSnippets.get());
    // Without a facade the button is disabled; with one, the dialogs decide whether the snippets
    // dialog can open now.
    ManageSnippetsAction->OnUpdate = [](TActionW *Sender) {
        const Ref<IyTarnwick> facade = ApplicationFacade();
        Sender->setEnabled(facade && facade->getDialogs()->CanOpenSnippetsDialog());
    };
    // SnippetsModel is still null at this point, so the handler captures the window and reads the
    // field when it runs.
    ManageSnippetsAction->OnExecute = [this](TActionW *) {
        if (const Ref<IyTarnwick> facade = ApplicationFacade())
            facade->getDialogs()->OpenSnippetsDialog(SnippetsModel);
    };

    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ActionToolBar = new TActionToolBarW(client);
    // The height passes through AdjustDPIValue so that the toolbar scales with the screen.
    ActionToolBar->setFixedHeight(ActionToolBar->AdjustDPIValue(24));
    ActionToolBar->setActionManagerW(ToolWindowActionManagerW);
    ActionToolBar->setActionClients({ManageSnippetsAction});
    layout->addWidget(ActionToolBar);

    // Made empty here, so the inspector has a model from the start; the snippets come in
    // OpenWindowAttachModelsEvent.
    SnippetsModel = new TyModelT(this);
    SnippetsModel->setObjectName(QStringLiteral("SnippetsModel"));
    SnippetsInspector = new TySnippetsInspector(client);
    SnippetsInspector->setObjectName(QStringLiteral("SnippetsInspector"));
    // Must match the captions below, which cover column indexes 0 to 2.
    SnippetsInspector->setVisibleColumns(3);
    SnippetsInspector->setShowColumnHeaders(true);
    SnippetsInspector->setGridLines(true);
    SnippetsInspector->setReadOnly(true);
    SnippetsInspector->setModel(SnippetsModel);
    SnippetsInspector->OnGetColumnCaption = [](TyListView *, const Ref<IyListColumn> &Column, QString &CaptionW) {
        switch (Column->getIndex()) {
        case 0:
            CaptionW = SSnippetsColumnName;
            break;
        case 1:
            CaptionW = SSnippetsColumnShortcut;
            break;
        // The same constant picks the text to insert on a double click, so caption and inserted
        // value stay on one column if it moves.
        case cSnippetTextColumn:
            CaptionW = SSnippetsColumnText;
            break;
        default:
            break;
        }
    };
    // Enter in the list comes here as a double click does.
    SnippetsInspector->setOnDoubleClick([this](TyView *) { SnippetsInspectorDoubleClick(); });
    // Stretch 1 lets the list take the height below the fixed toolbar.
    layout->addWidget(SnippetsInspector, 1);
    setClientControl(client);
}

TySnippetsToolWindow::~TySnippetsToolWindow() {
    if (ySnippetsToolWindow == this)
        ySnippetsToolWindow = nullptr;
}

void TySnippetsToolWindow::OpenWindowAttachModelsEvent() {
    TyToolWindow::OpenWindowAttachModelsEvent();
    // With no facade or no models, the list keeps its empty model and the window still opens.
    const Ref<IyTarnwick> facade = ApplicationFacade();
    if (facade && facade->getModels())
        SnippetsModel->setModel(facade->getModels()->getSnippets());
}

void TySnippetsToolWindow::SnippetsInspectorDoubleClick() {
    const int32_t index = SnippetsInspector->getCurrentIndex();
    // A negative index means no row is current, as in an empty list.
    if (index < 0)
        return;
    const Ref<IyTarnwick> facade = ApplicationFacade();
    const Ref<IyDocument> active = facade ? facade->getDocuments()->getActive() : nullptr;
    // Covers three cases at once: no facade, no active document, and an active document that
    // cannot take a snippet now. Each ends quietly.
    if (!active || !active->CanExecuteSnippet())
        return;
    const Ref<IyStringList> list = SnippetsInspector->GetAsMV()->getAsList();
    // The index comes from the view but the value from the model's list, so it is checked against
    // that list: with 3 snippets, 0 to 2 pass and 3 is refused.
    if (index >= list->getCount0())
        return;
    // The snippet's text is passed on, not its name or shortcut.
    active->ExecuteSnippet(list->getValueByIndex(index, cSnippetTextColumn));
}

// ShowSnippetsToolWindow asks the window manager for the window by this key, so it must be the one
// the class is known by there.
QString TySnippetsToolWindow::WindowGUID() { return QStringLiteral("{E5B4967A-874B-4E16-A1AF-5877B4577520}"); }

TyWindowClass TySnippetsToolWindow::WindowClass() {
    return {QStringLiteral("TySnippetsToolWindow"), [] { return static_cast<TyWindow *>(new TySnippetsToolWindow); }};
}

TySnippetsToolWindow *ShowSnippetsToolWindow() {
    const Ref<IyWindowManagerWindowID> id = New<CyWindowManagerWindowID>(
        New<CyGUID>(TySnippetsToolWindow::WindowGUID()));
    // The cast gives null both when no window was made and when the key led to a window of another
    // class; callers must therefore expect null.
    auto *window = qobject_cast<TySnippetsToolWindow *>(WindowManager()->getWindows()->CreateWindow(id));
    if (!window)
        return nullptr;
    WindowManager()->getWindows()->Show(id, true);
    // The keys go to the list at once, a snippet current, so that Enter
    // inserts it.
    TySnippetsInspector *list = window->SnippetsInspector;
    // A row that is already current is kept. With none current and at least one snippet, the first
    // is chosen; in an empty list nothing is, and Enter then does nothing.
    if (list->getCurrentIndex() < 0 && list->getItemsCount() > 0)
        list->setCurrentIndex(0);
    // Focus goes to the inner list control, not to the inspector around it, and only after Show
    // has made the window visible.
    list->getListViewW()->SetFocus();
    return window;
}
