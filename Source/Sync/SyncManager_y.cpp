#include "Sync/SyncManager_y.h"

#include "Controls/PageControl_y.h"
#include "Sync/EditorSyncControl_y.h"
#include "Sync/SyncManager30_y.h"
#include "Sync/SyncThread_y.h"
#include "Sync/SyncViews_y.h"
#include "Sync/ToolResultWindows_y.h"
#include "Sync/XMLElementInspectorSyncControl_y.h"
#include "Sync/XMLElementNavigatorSyncControl_y.h"
#include "Sync/XMLEntitiesInspectorSyncControl_y.h"
#include "Sync/XMLModelInspectorSyncControl_y.h"
#include "Sync/XMLOutlineSyncControl_y.h"
#include "Sync/XPathEvaluatorSyncControl_y.h"
#include "System/Command_xI.h"
#include "Windows/Editor/Editor_xT.h"
#include "XMLProcessor/Queen_y.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// The editor and error bar of the open document on the page GUID; false when
// no document is on it (yet).
bool FindPage(const QString &GUID, TxEditor *&Editor, TyXMLErrorBar *&XMLErrorBar,
              TyXMLElementNavigator *&XMLElementNavigator) {
    if (GUID.isEmpty() || !FilesAssigned())
        return false;
    const Ref<IxFiles> files = Files();
    for (int32_t i = 1; i <= files->getCount(); ++i) {
        const Ref<IxFile> file = files->getFiles(i);
        TPageW *page = file->getPage();
        if (page && page->getGUID() == GUID) {
            Editor = file->getEditor();
            XMLErrorBar = file->getXMLErrorBar();
            XMLElementNavigator = file->getXMLElementNavigator();
            return Editor;
        }
    }
    return false;
}

template <class F> void ForEachStack(F &&Each) {
    const TySyncViewStacks stacks = SyncViewStacks();
    for (TyXMLPageStack *stack : {static_cast<TyXMLPageStack *>(stacks.XMLOutlineStack),
                                  static_cast<TyXMLPageStack *>(stacks.XMLElementInspectorStack),
                                  static_cast<TyXMLPageStack *>(stacks.XMLEntitiesInspectorStack),
                                  static_cast<TyXMLPageStack *>(stacks.XMLModelInspectorStack),
                                  static_cast<TyXMLPageStack *>(stacks.XPathEvaluatorStack)})
        if (stack)
            Each(*stack);
}

// The page of a stack's current page when its view is shown.
template <class T> Ref<T> ShownPage(TyXMLPageStack *Stack) {
    if (!Stack || !Stack->getIsActuallyVisible())
        return nullptr;
    const Ref<IyXMLStackPage> page = Stack->getCurrentPage();
    return page ? page.as<T>() : nullptr;
}

} // namespace

CySyncManager::CySyncManager() = default;

CySyncManager::~CySyncManager() = default;

void CySyncManager::ShowEditor(const QString &GUID) {
    if (GUID == _ActivePageGUID && _Synchronizing)
        return;
    Stop();
    _ActivePageGUID = GUID;
    // The editor's start (StartSynchronization) brings the tables up to date
    // when its document is there; a document still loading needs none yet.
    if (!GUID.isEmpty())
        ForgetQueenXSLTScenarios();
    ForEachStack([&GUID](TyXMLPageStack &Stack) {
        Stack.setVisible(!GUID.isEmpty());
        Stack.RegisterPageIfNeeded(GUID);
        // A hidden stack makes no page: nothing to bring forward then.
        if (Stack.FindPage(GUID))
            Stack.Select(GUID);
    });
    Start();
}

void CySyncManager::CloseEditor(const QString &GUID) {
    const bool active = GUID == _ActivePageGUID;
    if (active) {
        Stop();
        _ActivePageGUID.clear();
    }
    const bool anyShown = !_ActivePageGUID.isEmpty();
    ForEachStack([&](TyXMLPageStack &Stack) {
        Stack.setVisible(anyShown);
        Stack.UnregisterPageIfNeeded(GUID);
    });
}

void CySyncManager::HideEditor(const QString &GUID) {
    if (GUID.isEmpty() || GUID != _ActivePageGUID)
        return;
    Stop();
    _ActivePageGUID.clear();
}

void CySyncManager::StopSynchronizing(bool &ActualSync) {
    ActualSync = _Synchronizing;
    Stop();
}

void CySyncManager::StartSynchronizing(bool ActualSync) {
    if (ActualSync)
        Start();
}

void CySyncManager::Start() {
    if (_Synchronizing)
        return;
    TxEditor *editor = nullptr;
    TyXMLErrorBar *bar = nullptr;
    TyXMLElementNavigator *navigator = nullptr;
    if (!FindPage(_ActivePageGUID, editor, bar, navigator)) {
        // A page is shown before its document is listed: try again once
        // the event that showed it has been handled.
        if (!_ActivePageGUID.isEmpty() && !_RetryPending)
            if (QCoreApplication *app = QCoreApplication::instance()) {
                _RetryPending = true;
                const Ref<CySyncManager> self(this);
                QTimer::singleShot(0, app, [self] {
                    self->_RetryPending = false;
                    self->Start();
                });
            }
        return;
    }
    // A shown error window lists each run's errors and marks them itself.
    SyncManager30()->StartSynchronization(editor, bar, ShownErrorTree());
    _Synchronizing = true;

    // The views whose page for this editor is shown take part; the others
    // are represented by nobody.
    const TySyncViewStacks stacks = SyncViewStacks();
    const auto nobody = [] { return Ref<IySyncControl>(New<CySyncControlNIL>()); };
    Ref<IySyncControl> inspector = nobody(), entities = nobody(), model = nobody(), outline = nobody(),
                       xpath = nobody();
    if (const Ref<IyXMLElementInspector> page = ShownPage<IyXMLElementInspector>(stacks.XMLElementInspectorStack))
        inspector = New<CyXMLElementInspectorSyncControl>(page);
    if (const Ref<IyXMLEntitiesInspector> page = ShownPage<IyXMLEntitiesInspector>(stacks.XMLEntitiesInspectorStack))
        entities = New<CyXMLEntitiesInspectorSyncControl>(page);
    if (const Ref<IyXMLModelInspector> page = ShownPage<IyXMLModelInspector>(stacks.XMLModelInspectorStack))
        model = New<CyXMLModelInspectorSyncControl>(page);
    if (const Ref<IyXMLOutlineWrapper> page = ShownPage<IyXMLOutlineWrapper>(stacks.XMLOutlineStack))
        outline = New<CyXMLOutlineSyncControl>(page);
    if (const Ref<IyXPathEvaluator> page = ShownPage<IyXPathEvaluator>(stacks.XPathEvaluatorStack))
        xpath = New<CyXPathEvaluatorSyncControl>(page);
    // The path bar of the editor's page, whether shown or not: the thread
    // asks it whether it is shown.
    const Ref<IySyncControl> path = navigator ? Ref<IySyncControl>(New<CyXMLElementNavigatorSyncControl>(navigator))
                                              : nobody();
    _SyncThread = std::make_unique<TySyncThread>(New<CyEditorSyncControl>(editor), inspector, path, entities, model,
                                                 outline, xpath);
}

void CySyncManager::Stop() {
    if (!_Synchronizing)
        return;
    _Synchronizing = false;
    // At most one thread: the old one ends before anything starts again.
    _SyncThread.reset();
    SyncManager30()->StopSynchronization();
}

namespace {
Ref<IySyncManager> &ManagerInstance() {
    static Ref<IySyncManager> Manager;
    return Manager;
}
} // namespace

Ref<IySyncManager> SyncManager() {
    if (!ManagerInstance())
        ManagerInstance() = New<CySyncManager>();
    return ManagerInstance();
}

void SetSyncManager(const Ref<IySyncManager> &Manager) { ManagerInstance() = Manager; }

namespace {
QMetaObject::Connection &QuitConnection() {
    static QMetaObject::Connection connection;
    return connection;
}
void StopAtQuit() {
    bool actualSync = false;
    SyncManager()->StopSynchronizing(actualSync);
}
} // namespace

void InitializeSynchronization() {
    if (QCoreApplication *app = QCoreApplication::instance())
        QuitConnection() = QObject::connect(app, &QCoreApplication::aboutToQuit, &StopAtQuit);
}

void FinalizeSynchronization() {
    QObject::disconnect(QuitConnection());
    if (ManagerInstance())
        StopAtQuit();
    // A pass a stop left behind may still evaluate: it gets a moment to end
    // before the libraries it uses are freed, and no more.
    TySyncThread::WaitForAbandonedPasses(3000);
    SetSyncManager(nullptr);
    SetSyncManager30(nullptr);
}
