/*
 * Ties the visibility of the outline, attributes and entities windows to the pages of their
 * stacks. The shared base class does the work on show and hide and reaches the concrete stack
 * through getStack; each derived window creates its stack, its caption and its entry in a global
 * pointer. Pages are keyed by the GUID of the sync manager's active page.
 */
#include "ToolWindows/InspectorToolWindows_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Sync/SyncManager_y.h"

TyOutlineToolWindow *yOutlineToolWindow = nullptr;
TyAttributesToolWindow *yAttributesToolWindow = nullptr;
TyEntitiesToolWindow *yEntitiesToolWindow = nullptr;

namespace {
const ResourceString SOutline("InspectorToolWindows_y", "Outline");
const ResourceString SAttributes("InspectorToolWindows_y", "Attributes");
const ResourceString SEntities("InspectorToolWindows_y", "Entities");
} // namespace

void TyInspectorToolWindow::ShowWindowEvent() {
    TyToolWindow::ShowWindowEvent();
    bool actualSync = false;
    // The same actualSync goes to the stop and to the start below, so the two calls belong
    // together around the page changes.
    SyncManager()->StopSynchronizing(actualSync);
    TyXMLPageStack *stack = getStack();
    // Registering comes first so that Select finds a page for this GUID, also when the editor page
    // became active while the window was hidden.
    stack->RegisterPageIfNeeded(SyncManager()->getActivePageGUID());
    stack->Select(SyncManager()->getActivePageGUID());
    SyncManager()->StartSynchronizing(actualSync);
}

void TyInspectorToolWindow::HideWindowEvent() {
    TyToolWindow::HideWindowEvent();
    bool actualSync = false;
    SyncManager()->StopSynchronizing(actualSync);
    getStack()->CloseAll();
    SyncManager()->StartSynchronizing(actualSync);
}

TyOutlineToolWindow::TyOutlineToolWindow(QWidget *Owner)
    : TyInspectorToolWindow(Owner), XMLOutlineStack(new TyXMLOutlineStack(this)) {
    yOutlineToolWindow = this;
    setCaptionW(SOutline.get());
    // Comes after the stack is made in the initialiser list, because the commands work on its
    // current page.
    CreateCommands();
}

TyOutlineToolWindow::~TyOutlineToolWindow() {
    // A newer window may have taken over the global; it is cleared only if it still names this
    // one.
    if (yOutlineToolWindow == this)
        yOutlineToolWindow = nullptr;
}

TyXMLPageStack *TyOutlineToolWindow::getStack() { return XMLOutlineStack; }

QString TyOutlineToolWindow::WindowGUID() { return QStringLiteral("{02F37FB2-2EE0-4C25-8123-8682FF91DF81}"); }

TyWindowClass TyOutlineToolWindow::WindowClass() {
    return {QStringLiteral("TyOutlineToolWindow"), [] { return static_cast<TyWindow *>(new TyOutlineToolWindow); }};
}

TyAttributesToolWindow::TyAttributesToolWindow(QWidget *Owner)
    : TyInspectorToolWindow(Owner), XMLElementInspectorStack(new TyXMLElementInspectorStack(this)) {
    yAttributesToolWindow = this;
    setCaptionW(SAttributes.get());
    setClientControl(XMLElementInspectorStack);
}

TyAttributesToolWindow::~TyAttributesToolWindow() {
    if (yAttributesToolWindow == this)
        yAttributesToolWindow = nullptr;
}

// Valid once the constructor's initialiser list has run; the base class calls it only on show and
// hide.
TyXMLPageStack *TyAttributesToolWindow::getStack() { return XMLElementInspectorStack; }

QString TyAttributesToolWindow::WindowGUID() { return QStringLiteral("{257942DC-3588-4FC4-A68D-6046F80F5033}"); }

TyWindowClass TyAttributesToolWindow::WindowClass() {
    return {QStringLiteral("TyAttributesToolWindow"),
            [] { return static_cast<TyWindow *>(new TyAttributesToolWindow); }};
}

TyEntitiesToolWindow::TyEntitiesToolWindow(QWidget *Owner)
    : TyInspectorToolWindow(Owner), XMLEntitiesInspectorStack(new TyXMLEntitiesInspectorStack(this)) {
    yEntitiesToolWindow = this;
    setCaptionW(SEntities.get());
    setClientControl(XMLEntitiesInspectorStack);
}

TyEntitiesToolWindow::~TyEntitiesToolWindow() {
    if (yEntitiesToolWindow == this)
        yEntitiesToolWindow = nullptr;
}

TyXMLPageStack *TyEntitiesToolWindow::getStack() { return XMLEntitiesInspectorStack; }

QString TyEntitiesToolWindow::WindowGUID() { return QStringLiteral("{CC9DC5C4-B538-4FCB-923F-1A2A92FD5C68}"); }

TyWindowClass TyEntitiesToolWindow::WindowClass() {
    return {QStringLiteral("TyEntitiesToolWindow"), [] { return static_cast<TyWindow *>(new TyEntitiesToolWindow); }};
}
