/*
 * Puts a model inspector stack under a small toolbar and ties one checkable action to the stack's
 * show-attributes flag. That flag lives in the stack alone: both action handlers read it back from
 * there, so the button follows the stack. The opening hook runs the same action as the button
 * does, so a change to its execute handler also changes how the window opens.
 */
#include "ToolWindows/ModelToolWindow_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"

#include <QVBoxLayout>

TyModelToolWindow *yModelToolWindow = nullptr;

namespace {
const ResourceString SModel("ModelToolWindow_y", "Model");
const ResourceString SShowAttributes("ModelToolWindow_y", "Show Attributes");

// An element box with its attribute lines.
const char *const cShowAttributesIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect x="1.5" y="2.5" width="13" height="11" rx="1.5" fill="#FFFFFF" stroke="#4A78B0"/>)"
    R"(<path d="M4 6h2M4 10h2" stroke="#4A78B0" stroke-width="1.5"/>)"
    R"(<path d="M8 6h4M8 10h4" stroke="#C0504D" stroke-width="1.5"/></svg>)";
} // namespace

TyModelToolWindow::TyModelToolWindow(QWidget *Owner) : TyInspectorToolWindow(Owner) {
    yModelToolWindow = this;
    setCaptionW(SModel.get());
    ToolBarSVGImageList = new TySVGImageListComponent(this);
    ToolBarSVGImageList->setSize(16, 16);
    ToolBarSVGImageList->AddSVG(QString::fromUtf8(cShowAttributesIcon));
    ToolBarSVGImageListSmall = new TySVGImageListComponent(this);
    ActionManagerW = new TActionManagerW(this);
    ActionManagerW->setImages(ToolBarSVGImageList);
    ShowAttributesAction = ActionManagerW->AddAction(SShowAttributes.get(), 0);
    ShowAttributesAction->setHintW(SShowAttributes.get());
    ShowAttributesAction->setCheckable(true);
    // The handlers capture the window, not the stack, because XMLModelInspectorStack is still null
    // here. They may run only after the constructor has created it further down.
    ShowAttributesAction->OnUpdate = [this](TActionW *Sender) {
        Sender->setEnabled(true);
        Sender->setChecked(XMLModelInspectorStack->getShowAttributes());
    };
    ShowAttributesAction->OnExecute = [this](TActionW *Sender) {
        // A flip, not a set: with the flag true this writes false, and the next run writes true
        // again.
        XMLModelInspectorStack->setShowAttributes(!XMLModelInspectorStack->getShowAttributes());
        Sender->setChecked(XMLModelInspectorStack->getShowAttributes());
    };
    // The toolbar above the stack, both in one client.
    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ActionToolBar = new TActionToolBarW(client);
    ActionToolBar->setActionManagerW(ActionManagerW);
    ActionToolBar->setActionClients({ShowAttributesAction});
    layout->addWidget(ActionToolBar);
    XMLModelInspectorStack = new TyXMLModelInspectorStack(client);
    // Stretch 1 gives the stack all the height the toolbar leaves.
    layout->addWidget(XMLModelInspectorStack, 1);
    setClientControl(client);
}

TyModelToolWindow::~TyModelToolWindow() {
    // A window that is not the registered one must leave the pointer alone.
    if (yModelToolWindow == this)
        yModelToolWindow = nullptr;
}

TyXMLPageStack *TyModelToolWindow::getStack() { return XMLModelInspectorStack; }

void TyModelToolWindow::OpenWindowAttachViewImagesEvent() {
    TyInspectorToolWindow::OpenWindowAttachViewImagesEvent();
    // Execute flips the flag, so attributes end hidden only because the stack has them on at this
    // point. A second call would show them again.
    ShowAttributesAction->Execute();
}

// Saved layouts find the window by this key, so changing it would orphan their entries.
QString TyModelToolWindow::WindowGUID() { return QStringLiteral("{1E029140-1BB9-4FA9-8042-95390CA8F28D}"); }

TyWindowClass TyModelToolWindow::WindowClass() {
    return {QStringLiteral("TyModelToolWindow"), [] { return static_cast<TyWindow *>(new TyModelToolWindow); }};
}
