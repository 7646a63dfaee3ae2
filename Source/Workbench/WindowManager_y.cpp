/*
 * Keeps the registered window groups and windows, makes windows through their groups' classes, and
 * carries the arrangement between live windows and the layout XML. A window is registered as a row
 * first and gets its widget later: while the layout loads or, for a hidden window of a class made
 * when shown, when it is asked for. Reading from the store checks the layout, puts the factory
 * copy in place of a bad one, makes the windows, drops empty boxes and then shows the floating
 * windows. Registration order matters, as the first group and the first row are the main ones.
 */
#include "Workbench/WindowManager_y.h"

#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/NoFlicker_y.h"
#include "System/CommandPrompt_y.h"
#include "System/Settings_y.h"
#include "Workbench/Elbow_y.h"
#include "Workbench/ImageListManager_y.h"
#include "Workbench/WindowBox_y.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <set>
#include <vector>

namespace {

const ResourceString SBadLayout("WindowManager_y",
                                "The window layout cannot be used (%s); the factory layout is used instead.");
// These reasons are put between the parentheses of SBadLayout, so they are fragments without a
// capital or a full stop.
const ResourceString SLayoutNoWindowID("WindowManager_y", "a window without a valid identifier");
const ResourceString SLayoutUnknownGroup("WindowManager_y", "a window of an unknown group");
const ResourceString SLayoutNotMainFirst("WindowManager_y", "the main window is not the first window");
const ResourceString SLayoutTwice("WindowManager_y", "a window named twice");
const ResourceString SLayoutMissingChild("WindowManager_y", "a window element without its parts");
const ResourceString SLayoutWrongPlace("WindowManager_y", "a window docked where it cannot dock");
const ResourceString SLayoutUnknownWindow("WindowManager_y", "a window docked beside a window that does not exist");

// The text form that getParentGroup compares with: a group registered with this parent counts as
// having none.
const QString cNullGUID = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

bool ParseGUID(const QString &Text, TyGUID &GUID) {
    try {
        // The constructor raises before the assignment, so GUID keeps its old value when the text
        // is bad.
        GUID = CyGUID(Text).getGUID();
        return true;
    } catch (const std::exception &) {
        // Not a GUID: the caller reports the layout as unusable.
        return false;
    }
}

// ---------------------------------------------------------------------------

class CyWindowManagerGroup : public CyObject, public virtual IyWindowManagerGroup {
public:
    CyWindowManagerGroup(const Ref<IyWindowManagerGroupID> &GroupID, const TyWindowClass &Class_,
                         const Ref<IyWindowManagerGroupID> &ParentGroupID, const Ref<IyDockHostGeometry2D> &Geometry2D)
        : _GroupID(GroupID), _Class(Class_), _ParentGroupID(ParentGroupID), _Geometry2D(Geometry2D) {}

    // Answers whether windows of ChildGroup may dock into windows of this group, directly or with
    // one group between. With A the root, B under A, C under B and D under C, B takes C directly
    // and takes D with ExtraGroup set to C. ExtraGroup is written only when the answer is true.
    bool CanDock(const Ref<IyWindowManagerGroup> &ChildGroup, Ref<IyWindowManagerGroup> &ExtraGroup) override {
        // No child group, or one without a registered parent, leaves this null, and both tests
        // below then fail.
        const Ref<IyWindowManagerGroup> ChildParent = ChildGroup ? ChildGroup->getParentGroup() : nullptr;
        if (ChildParent && ChildParent->getGroupID()->IsSameAsObject(_GroupID)) {
            ExtraGroup = nullptr;
            return true;
        }
        // A group without a parent of its own does not accept grandchildren: in the example above,
        // A refuses C although C's grandparent is A.
        if (getParentGroup() && ChildParent) {
            const Ref<IyWindowManagerGroup> GrandParent = ChildParent->getParentGroup();
            if (GrandParent && GrandParent->getGroupID()->IsSameAsObject(_GroupID)) {
                ExtraGroup = ChildParent;
                return true;
            }
        }
        return false;
    }
    Ref<IyWindowManagerGroupID> getGroupID() override { return _GroupID; }
    QString getName() override { return _Class.ClassName; }
    Ref<IyWindowManagerGroup> getParentGroup() override;
    Ref<IyWindowManagerGroupID> getParentGroupID() override { return _ParentGroupID; }
    Ref<IyDockHostGeometry2D> getGeometry2D() override { return _Geometry2D; }
    TyWindowClass getWindowClass() override { return _Class; }

private:
    Ref<IyWindowManagerGroupID> _GroupID;
    TyWindowClass _Class;
    Ref<IyWindowManagerGroupID> _ParentGroupID;
    Ref<IyDockHostGeometry2D> _Geometry2D;
};

// A table of groups in registration order, searched from the front. If an identifier is registered
// twice, the earlier row answers.
class CyWindowManagerGroups : public CyObject, public virtual IyWindowManagerGroups {
public:
    void RegisterGroup(const Ref<IyWindowManagerGroupID> &GroupID, const TyWindowClass &Class_,
                       const Ref<IyWindowManagerGroupID> &ParentGroupID, const Ref<IyDockHostGeometry> &GeometryX,
                       const Ref<IyDockHostGeometry> &GeometryY) override {
        // The parent is stored only as an identifier and looked up when asked for, so a child
        // group may be registered before its parent.
        _Rows.push_back({GroupID, New<CyWindowManagerGroup>(GroupID, Class_, ParentGroupID,
                                                            New<CyDockHostGeometry2D>(GeometryX, GeometryY))});
    }
    Ref<IyWindowManagerGroup> getGroups(const Ref<IyWindowManagerGroupID> &GroupID) override {
        if (!GroupID)
            return nullptr;
        for (const TyRow &row : _Rows)
            if (row.GroupID->IsSameAsObject(GroupID))
                return row.Group;
        return nullptr;
    }
    // The main group is simply the first one registered, and IsValidLayout holds the first window
    // of a layout to it. Registering another group ahead of it would make saved layouts fail that
    // check.
    Ref<IyWindowManagerGroup> getMainGroup() override { return _Rows.empty() ? nullptr : _Rows.front().Group; }

private:
    struct TyRow {
        Ref<IyWindowManagerGroupID> GroupID;
        Ref<IyWindowManagerGroup> Group;
    };
    std::vector<TyRow> _Rows;
};

// One row of the window table. The widget is held by a guarded pointer, so a row outlives its
// window and then answers null, as does a row whose window has not been made yet.
class CyWindowManagerWindow : public CyObject, public virtual IyWindowManagerWindow {
public:
    CyWindowManagerWindow(const Ref<IyWindowManagerGroupID> &GroupID, const Ref<IyWindowManagerWindowID> &WindowID,
                          TyWindow *Window)
        : _GroupID(GroupID), _WindowID(WindowID), _Window(Window) {}
    Ref<IyWindowManagerGroupID> getGroupID() override { return _GroupID; }
    Ref<IyWindowManagerWindowID> getWindowID() override { return _WindowID; }
    // A window whose own destructor has run is no window any more: focus
    // changes during the rest of its teardown must not reach it as one.
    TyWindow *getWindow() override { return dynamic_cast<TyWindow *>(_Window.data()); }

private:
    Ref<IyWindowManagerGroupID> _GroupID;
    Ref<IyWindowManagerWindowID> _WindowID;
    QPointer<QWidget> _Window;
};

class CyWindowManagerWindows : public CyObject, public virtual IyWindowManagerWindows {
public:
    // The last active identifier starts as the null one rather than as no reference, because
    // ActiveControlChange calls a method on identifiers without testing them.
    explicit CyWindowManagerWindows(const Ref<IyWindowManagerGroups> &Groups)
        : _Groups(Groups), _LastActiveWindowID(NullWindowID()) {
        if (qApp)
            _FocusChanged = QObject::connect(qApp, &QApplication::focusChanged, qApp,
                                             [this](QWidget *, QWidget *) { ActiveControlChange(); });
    }
    // The connected function holds a bare pointer to this object, and its context is the
    // application, which lives longer. Without the disconnect a later focus change would call into
    // a destroyed object.
    ~CyWindowManagerWindows() override { QObject::disconnect(_FocusChanged); }

    void RegisterWindow(const Ref<IyWindowManagerWindowID> &WindowID,
                        const Ref<IyWindowManagerGroupID> &GroupID) override {
        _Rows.push_back(New<CyWindowManagerWindow>(GroupID, WindowID, nullptr));
    }

    // Registers a row under a new identifier first, since the overload it ends in works only for
    // identifiers that have a row.
    TyWindow *CreateWindow(const Ref<IyWindowManagerGroupID> &GroupID) override {
        const Ref<IyWindowManagerWindowID> WindowID = New<CyWindowManagerWindowID>(New<CyGUID>());
        RegisterWindow(WindowID, GroupID);
        return CreateWindow(WindowID);
    }

    // Takes over a window that exists already: gives it the geometry, group and identifier of its
    // row and ties the row to it. An unregistered identifier or a null window gives null and
    // changes nothing.
    TyWindow *CreateWindow(const Ref<IyWindowManagerWindowID> &WindowID, TyWindow *Window) override {
        const int32_t Row = Find(WindowID);
        if (Row < 0 || !Window)
            return nullptr;
        const Ref<IyWindowManagerGroupID> GroupID = _Rows[Row]->getGroupID();
        // The window gets a pair object of its own, built from the X and Y geometries of the
        // group. An unknown group leaves the window's geometry as it is.
        if (const Ref<IyWindowManagerGroup> Group = _Groups->getGroups(GroupID))
            Window->setGeometry2D(New<CyDockHostGeometry2D>(Group->getGeometry2D()->getGeometryX(),
                                                            Group->getGeometry2D()->getGeometryY()));
        Window->setGroupID(GroupID);
        Window->setWindowID(WindowID);
        // The row object is replaced, not altered, as its window is set only in the constructor.
        // The position stays the same, so the main window remains the first row.
        _Rows[Row] = New<CyWindowManagerWindow>(GroupID, WindowID, Window);
        // Qt hides a widget whose window flags are changed, so this has to come before the window
        // is shown. A window inside a parent keeps its flags.
        if (!Window->parentWidget())
            Window->setWindowFlags(Window->FloatingWindowFlags());
        return Window;
    }

    // Returns the window of the row if there is one; otherwise makes it through the group's class.
    // Null means that the identifier is not registered, its group is unknown or the class has no
    // way to create a window.
    TyWindow *CreateWindow(const Ref<IyWindowManagerWindowID> &WindowID) override {
        const int32_t Row = Find(WindowID);
        if (Row < 0)
            return nullptr;
        if (TyWindow *Existing = _Rows[Row]->getWindow())
            return Existing;
        const Ref<IyWindowManagerGroup> Group = _Groups->getGroups(_Rows[Row]->getGroupID());
        if (!Group || !Group->getWindowClass().Create)
            return nullptr;
        TyWindow *Window = Group->getWindowClass().Create();
        // The row is filled before CreateWindowEvent and Read run, so a lookup by identifier from
        // inside them finds this window.
        CreateWindow(WindowID, Window);
        Window->CreateWindowEvent();
        if (const auto Unmade = FindUnmade(WindowID); Unmade != _Unmade.end()) {
            // The erase below ends the life of the entry and of the iterator, so the element is
            // taken out first. The entry goes before Read, because from here on the window itself,
            // not the kept element, stands for it in the layout.
            const Ref<IyDOMNode> Element = Unmade->Element;
            _Unmade.erase(Unmade);
            Window->Read(Element);
            // Start-up sized the image lists of the windows it read; this
            // one was not there yet.
            ImageListManager()->AdjustImageListsOfForm(Window);
        }
        return Window;
    }

    // Closes and deletes a window for good. Its row goes first, so lookups made during the closing
    // steps no longer find it; a window without a row is still closed and deleted.
    void DestroyWindow(TyWindow *Window) override {
        for (size_t i = 0; i < _Rows.size(); ++i)
            if (_Rows[i]->getWindow() == Window) {
                _Rows.erase(_Rows.begin() + i);
                break;
            }
        Window->CloseWindow();
        Window->DestroyWindowEvent();
        delete Window;
    }

    void DestroyDisposableWindows() override {
        // A box that held only disposable boxes is disposable once they go.
        for (;;) {
            // The list is made anew on each pass. If box A holds only box B, the first pass
            // removes B, the second finds A empty and removes it, and the third finds nothing and
            // returns.
            std::vector<TyWindow *> Created = getCreatedWindows();
            std::vector<QPointer<TyWindow>> Disposable;
            for (TyWindow *W : Created) {
                TyWindowBox *Box = qobject_cast<TyWindowBox *>(W);
                if (!Box || Box->getChildWindowIDs()->getCount() > 0)
                    continue;
                // An empty box is still needed while a window outside it, made or not, names it as
                // its docked parent: that is where the window goes back when shown.
                bool Named = false;
                for (TyWindow *Other : Created)
                    if (SameWindowID(Other->getDockedParentWindowID(), Box->getWindowID()) && Other != Box &&
                        (Other->getParentWindow() != Box))
                        Named = true;
                for (const TyUnmade &Unmade : _Unmade)
                    if (SameWindowID(Unmade.DockedParentWindowID, Box->getWindowID()))
                        Named = true;
                if (!Named)
                    Disposable.push_back(Box);
            }
            if (Disposable.empty())
                return;
            // Collecting first and destroying afterwards keeps the Created list valid during the
            // search. The guarded pointers skip a box that went away with one destroyed earlier in
            // this pass.
            for (const QPointer<TyWindow> &Box : Disposable)
                if (Box) {
                    // The box leaves its parent's area before it is deleted, and its index is
                    // asked for only now, after any earlier removals of the pass.
                    if (TyWindow *Parent = Box->getParentWindow())
                        if (TyElbow *Area = Parent->getElbow())
                            Area->UndockWindow(Box->getChildIndex());
                    DestroyWindow(Box);
                }
        }
    }

    // Sets the main window's blending and copies it to the other shown floating windows. Invisible
    // means fully transparent, not hidden, so the windows keep their shown state. Without a main
    // window nothing happens.
    void UpdateVisibility(bool Visible) override {
        TyWindow *Main = getMainWindow();
        if (!Main)
            return;
        if (Visible) {
            if (QGuiApplication::applicationState() == Qt::ApplicationActive)
                Main->setAlphaBlend(false, Main->getAlphaBlendValue());
            else if (Main->windowFlags() & Qt::WindowStaysOnTopHint)
                Main->setAlphaBlend(true, 200);
            else
                Main->setAlphaBlend(false, Main->getAlphaBlendValue());
        } else {
            Main->setAlphaBlend(true, 0);
        }
        // Docked windows are left out, as they are drawn inside a floating one.
        for (TyWindow *W : getCreatedWindows())
            if (W != Main && !W->isHidden() && W->getIsFloating())
                W->setAlphaBlend(Main->getAlphaBlend(), Main->getAlphaBlendValue());
    }
    // Applies the present state again, for example after the application became active or
    // inactive. Hidden stays hidden: a blend value of 0 makes getVisible false, which sets 0 once
    // more.
    void UpdateVisibility() override { UpdateVisibility(getVisible()); }

    void BeginNoPaint() override {
        // Only the outermost bracket acts: of Begin, Begin, End, End, the first call holds the
        // windows and the last releases them. Windows made or shown in between are not held.
        if (++_NoPaintDepth != 1)
            return;
        for (TyWindow *W : getCreatedWindows())
            if (!W->isHidden()) {
                ::BeginNoRedraw(W);
                _NoPaint.push_back(W);
            }
    }
    void EndNoPaint() override {
        // An End without a Begin is ignored, so the depth cannot fall below 0.
        if (_NoPaintDepth == 0 || --_NoPaintDepth != 0)
            return;
        // The release works on a list of its own, with _NoPaint emptied first, so a bracket opened
        // by code that runs during the repaints below starts from a clean list.
        const std::vector<QPointer<TyWindow>> Held = std::move(_NoPaint);
        _NoPaint.clear();
        for (const QPointer<TyWindow> &W : Held)
            if (W)
                ::EndNoRedraw(W);
        // A top-level window is painted at once when its updates come back:
        // its update request may have been taken while they were off (some
        // brackets run events inside), and Qt posts no new one for a region
        // still dirty, so the update() calls that follow would leave the
        // screen as it was (a group shown at its old width, a blank strip)
        // until something painted the window directly.
        for (const QPointer<TyWindow> &W : Held)
            if (W && W->isWindow() && W->isVisible())
                W->repaint();
    }

    // A window that has not been made counts as hidden, so the first use makes and shows it.
    void ShowOrHide(const Ref<IyWindowManagerWindowID> &WindowID) override {
        TyWindow *W = getWindows(WindowID);
        if (W && !W->isHidden())
            Hide(WindowID);
        else
            Show(WindowID, true);
    }

    // Shows the window, making it if necessary. An identifier for which no window can be made is
    // passed over silently, and Focus then has no effect.
    void Show(const Ref<IyWindowManagerWindowID> &WindowID, bool Focus) override {
        TyWindow *W = getWindows(WindowID);
        if (W) {
            W->ShowDockOrFloat();
        } else {
            // A window made from its layout element goes back where it was.
            const bool Remembered = FindUnmade(WindowID) != _Unmade.end();
            W = CreateWindow(WindowID);
            if (!W)
                return;
            if (Remembered)
                W->ShowDockOrFloat();
            else
                W->show();
        }
        if (Focus) {
            W->activateWindow();
            W->setFocus();
        }
    }

    void Hide(const Ref<IyWindowManagerWindowID> &WindowID) override {
        if (TyWindow *W = getWindows(WindowID); W && !W->isHidden())
            W->hide();
    }

    // A window's step may delete boxes (writing the layout does): the loops
    // hold guarded pointers.
    void CloseAll() override {
        // Each window is tested just before its step, as the step of an earlier one may have
        // deleted it.
        for (const QPointer<TyWindow> &W : GuardedCreatedWindows())
            if (W)
                W->CloseWindow();
    }

    void WriteAll() override {
        for (const QPointer<TyWindow> &W : GuardedCreatedWindows())
            if (W)
                W->CloseWindowWriteSettingsEvent();
    }

    std::vector<QPointer<TyWindow>> GuardedCreatedWindows() {
        std::vector<QPointer<TyWindow>> Result;
        for (TyWindow *W : getCreatedWindows())
            Result.push_back(W);
        return Result;
    }

    void SelectPreviousSiblingWindow() override { SelectSibling(false); }
    void SelectNextSiblingWindow() override { SelectSibling(true); }

    // Unlike the painting bracket, each call here holds the windows again and records its own
    // list. The matching End so releases just the windows that its Begin held; one made in between
    // is not released without having been held. Boxes are not held.
    void BeginNoAlign() override {
        std::vector<QPointer<TyWindow>> Held;
        for (TyWindow *W : getCreatedWindows())
            if (!qobject_cast<TyWindowBox *>(W)) {
                ::BeginNoAlign(W);
                Held.push_back(W);
            }
        _NoAlign.push_back(std::move(Held));
    }
    void EndNoAlign() override {
        if (_NoAlign.empty())
            return;
        // Brackets close in reverse order, so the last list belongs to this End. It is taken off
        // the stack before the releases, which may run other code.
        const std::vector<QPointer<TyWindow>> Held = std::move(_NoAlign.back());
        _NoAlign.pop_back();
        for (const QPointer<TyWindow> &W : Held)
            if (W)
                ::EndNoAlign(W);
    }

    void Read(const QString &RelativeURL) override {
        Load(RelativeURL);
        ShowLoaded();
    }

    // Read without the showing: the windows are made and docked, and the
    // floating ones that the layout has visible wait for ShowLoaded.
    void Load(const QString &RelativeURL) {
        // A missing node ends the program in the settings store.
        const Ref<IySettingsBlock> Block = Settings()->Open(RelativeURL, false);
        Ref<IyDOMNode> Node = Block->Open(QStringLiteral("TN:workspace/TN:windows"));
        QString Reason;
        // An empty layout is one that no run has written yet (the first form
        // of the program wrote none): the factory layout, without a word.
        const bool Empty = !Node->selectSingleNode(QStringLiteral("*"));
        // Validation comes before any window is made, so a bad layout is replaced as a whole and
        // not left half loaded.
        const bool Valid = !Empty && IsValidLayout(Node, Reason);
        if (!Valid) {
            if (!Empty)
                ShowMessageFormat(SBadLayout.get(), {Reason}, TyMessageKind::mkWarning);
            // The factory copy replaces the damaged layout in the store, so
            // that the next write starts from it.
            const Ref<IyDOMNode> Factory = Block->OpenFactory(QStringLiteral("TN:workspace/TN:windows"));
            // The children are removed but the node stays, as it is the place in the store that
            // Load reads below and Write fills later.
            while (const Ref<IyDOMNode> Child = Node->getFirstChild())
                Node->removeChild(Child);
            // If the factory layout is missing or fails the check too, the node stays empty and no
            // window is made.
            if (Factory && IsValidLayout(Factory, Reason))
                for (Ref<IyDOMNode> Child = Factory->getFirstChild(); Child; Child = Child->getNextSibling())
                    Node->appendChild(Child->cloneNode(true));
        }
        // Under -Embedding the program's start-up makes the windows transparent
        // once they are read, when the bus is there to show them again.
        Load(Node);
    }

    void Write(const QString &RelativeURL) override {
        Write(Settings()->Open(RelativeURL, false)->Open(QStringLiteral("TN:workspace/TN:windows")));
    }

    void Read(const Ref<IyDOMNode> &XMLDOMNode) override {
        Load(XMLDOMNode);
        ShowLoaded();
    }

    void Load(const Ref<IyDOMNode> &XMLDOMNode) {
        // The elements are gathered before the first window is made, so the walk does not depend
        // on what the windows do to the tree while they read.
        std::vector<Ref<IyDOMNode>> Elements;
        for (Ref<IyDOMNode> E = XMLDOMNode->getFirstChild(); E; E = E->getNextSibling())
            if (E->getNodeType() == TyDOMNodeType::ntElement)
                Elements.push_back(E);
        for (size_t i = 0; i < Elements.size(); ++i) {
            const Ref<IyDOMNode> &E = Elements[i];
            bool Present = false;
            // A malformed identifier raises here. Loading by URL has run IsValidLayout first; a
            // caller that passes a node directly has to pass a valid layout.
            const Ref<IyWindowManagerGroupID> GroupID = New<CyWindowManagerGroupID>(
                New<CyGUID>(LayoutAttribute(E, QStringLiteral("group_id"), Present)));
            const Ref<IyWindowManagerWindowID> WindowID = New<CyWindowManagerWindowID>(
                New<CyGUID>(LayoutAttribute(E, QStringLiteral("window_id"), Present)));
            // The row is registered even if no window follows. That keeps the order of the layout
            // and lets a later Show find the window's group.
            RegisterWindow(WindowID, GroupID);
            // The first element is the main window and is made at once, whatever its class or its
            // visible attribute says.
            if (i > 0 && KeptUnmade(WindowID, GroupID, E))
                continue;
            if (TyWindow *W = CreateWindow(WindowID))
                W->Read(E);
        }
        // A box whose windows this program does not make (the shipped layout
        // names tool windows that are not there) would show as a blank strip
        // of its remembered width; writing drops it, so reading does too.
        DestroyDisposableWindows();
        // Appended, not assigned: two loads before one ShowLoaded have the windows of both shown.
        _Loaded.insert(_Loaded.end(), Elements.begin(), Elements.end());
    }

    void ShowLoaded() {
        // The list is taken over and cleared before anything is shown, so a call made from inside
        // a Show does not go through the same elements again.
        const std::vector<Ref<IyDOMNode>> Elements = std::move(_Loaded);
        _Loaded.clear();
        for (const Ref<IyDOMNode> &E : Elements) {
            bool Present = false;
            const Ref<IyWindowManagerWindowID> WindowID = New<CyWindowManagerWindowID>(
                New<CyGUID>(LayoutAttribute(E, QStringLiteral("window_id"), Present)));
            // The window is looked up afresh, as it may be unmade or destroyed since the loading.
            // Docked windows are passed over too.
            TyWindow *W = getWindows(WindowID);
            if (!W || !W->getIsFloating())
                continue;
            // Clears the blending of every floating window in the list, also of those that stay
            // hidden, so that a later Show brings them up opaque.
            W->setAlphaBlend(false, 255);
            if (LayoutAttribute(E, QStringLiteral("visible"), Present) != QLatin1String("true"))
                continue;
            // The main window takes the focus; a floated tool window comes up
            // beside it without, so that the first keys of a run go to the
            // editor.
            if (W == getMainWindow()) {
                Show(WindowID, true);
                continue;
            }
            // The old value is restored afterwards, so the window takes the activation as usual
            // the next time it is shown.
            const bool without = W->testAttribute(Qt::WA_ShowWithoutActivating);
            W->setAttribute(Qt::WA_ShowWithoutActivating, true);
            Show(WindowID, false);
            W->setAttribute(Qt::WA_ShowWithoutActivating, without);
        }
    }

    void Write(const Ref<IyDOMNode> &XMLDOMNode) override {
        // The old elements go first, so the node ends up with just what is written below. Unmade
        // windows lose nothing, since their entries hold copies.
        while (const Ref<IyDOMNode> Child = XMLDOMNode->getFirstChild())
            XMLDOMNode->removeChild(Child);
        DestroyDisposableWindows();
        // Floating windows are written first and in row order, which puts a floating main window
        // at the front, where IsValidLayout wants it. Of the docked windows only hidden ones get
        // an element here; the shown ones are skipped.
        for (const bool Floating : {true, false}) {
            for (TyWindow *W : getCreatedWindows())
                if (W->getIsFloating() == Floating && (Floating || W->isHidden()))
                    W->Write(XMLDOMNode);
            for (const TyUnmade &Unmade : _Unmade)
                if (Unmade.Floating == Floating)
                    XMLDOMNode->appendChild(Unmade.Element->cloneNode(true));
        }
    }

    void InvalidateAll() override {
        for (TyWindow *W : getCreatedWindows())
            if (!W->isHidden()) {
                // update() only queues the painting, so nothing is drawn before the event loop
                // runs. The search for children goes through all levels.
                W->update();
                for (QWidget *Child : W->findChildren<QWidget *>())
                    Child->update();
            }
    }

    // Null stands both for an unknown identifier and for a registered window that has not been
    // made; getGroupID tells the two apart.
    TyWindow *getWindows(const Ref<IyWindowManagerWindowID> &WindowID) override {
        const int32_t Row = Find(WindowID);
        return Row >= 0 ? _Rows[Row]->getWindow() : nullptr;
    }

    // Climbs from the focused widget to the nearest window of this kind, so a docked window is
    // found before the one that holds it. Null when nothing has the focus or it lies outside such
    // windows.
    TyWindow *getActiveWindow() override {
        for (QWidget *W = QApplication::focusWidget(); W; W = W->parentWidget())
            if (TyWindow *Window = qobject_cast<TyWindow *>(W))
                return Window;
        return nullptr;
    }

    // The first row is the main window, so its registration has to come before any other. Null
    // until it has been made.
    TyWindow *getMainWindow() override { return _Rows.empty() ? nullptr : _Rows.front()->getWindow(); }

    bool getVisible() override {
        TyWindow *Main = getMainWindow();
        // Reads the state back from the blending that UpdateVisibility set, with no flag of its
        // own. Without a main window the answer is true.
        return !Main || !Main->getAlphaBlend() || Main->getAlphaBlendValue() != 0;
    }
    void setVisible(bool Visible) override { UpdateVisibility(Visible); }

    Ref<IyWindowManagerGroupID> getGroupID(const Ref<IyWindowManagerWindowID> &WindowID) override {
        const int32_t Row = Find(WindowID);
        return Row >= 0 ? _Rows[Row]->getGroupID() : nullptr;
    }

    // Gives the windows in row order, each once even if two rows hold it. Rows without a window
    // are left out.
    std::vector<TyWindow *> getCreatedWindows() override {
        std::vector<TyWindow *> Result;
        for (const Ref<IyWindowManagerWindow> &Row : _Rows)
            if (TyWindow *W = Row->getWindow(); W && std::find(Result.begin(), Result.end(), W) == Result.end())
                Result.push_back(W);
        return Result;
    }

    void DeleteWindows() {
        // Deleting a widget deletes its children with it. The guarded pointers turn null for
        // those, and deleting null does nothing.
        std::vector<QPointer<TyWindow>> Windows;
        for (TyWindow *W : getCreatedWindows())
            Windows.push_back(W);
        // Children first: the main window goes last.
        for (auto it = Windows.rbegin(); it != Windows.rend(); ++it)
            delete it->data();
        _Rows.clear();
        _Unmade.clear();
        _Loaded.clear();
    }

private:
    // A window the layout keeps hidden, not made yet: its element (a copy)
    // and what the boxes and the writing ask of it.
    struct TyUnmade {
        Ref<IyWindowManagerWindowID> WindowID;
        // Null when the docked part names no parent. DestroyDisposableWindows keeps the box named
        // here.
        Ref<IyWindowManagerWindowID> DockedParentWindowID;
        bool Floating;
        // Independent of the store's tree, which Write empties before it puts this element back.
        Ref<IyDOMNode> Element;
    };

    // Gives end() when there is no entry. Adding or erasing an entry makes the result unusable.
    std::vector<TyUnmade>::iterator FindUnmade(const Ref<IyWindowManagerWindowID> &WindowID) {
        return std::find_if(_Unmade.begin(), _Unmade.end(),
                            [&](const TyUnmade &U) { return SameWindowID(U.WindowID, WindowID); });
    }

    // Keeps the element instead of making the window when its class is made
    // when shown, the layout has it hidden and it holds no docked windows.
    bool KeptUnmade(const Ref<IyWindowManagerWindowID> &WindowID, const Ref<IyWindowManagerGroupID> &GroupID,
                    const Ref<IyDOMNode> &Element) {
        const Ref<IyWindowManagerGroup> Group = _Groups->getGroups(GroupID);
        // A window that exists or is kept already is not kept a second time, so an identifier has
        // at most one entry here.
        if (!Group || !Group->getWindowClass().Create || !Group->getWindowClass().MadeWhenShown ||
            getWindows(WindowID) || FindUnmade(WindowID) != _Unmade.end())
            return false;
        bool Present = false;
        if (LayoutAttribute(Element, QStringLiteral("visible"), Present) == QLatin1String("true"))
            return false;
        // A window with others nested in its element has to exist so that they have a place to
        // dock.
        if (const Ref<IyDOMNode> Nested = LayoutChild(Element, QStringLiteral("windows")))
            if (Nested->selectSingleNode(QStringLiteral("*")))
                return false;
        Ref<IyWindowManagerWindowID> Parent;
        if (const Ref<IyDOMNode> Docked = LayoutChild(Element, QStringLiteral("docked"))) {
            const QString Text = LayoutAttribute(Docked, QStringLiteral("parent_window_id"), Present);
            if (Present)
                Parent = New<CyWindowManagerWindowID>(New<CyGUID>(Text));
        }
        const bool Floating = LayoutAttribute(Element, QStringLiteral("floating"), Present) == QLatin1String("true");
        _Unmade.push_back({WindowID, Parent, Floating, Element->cloneNode(true)});
        return true;
    }

    // Row index of an identifier, or -1 for none or an unknown one. The index holds only until a
    // row is removed; with a repeated identifier the first row wins.
    int32_t Find(const Ref<IyWindowManagerWindowID> &WindowID) {
        if (!WindowID)
            return -1;
        for (size_t i = 0; i < _Rows.size(); ++i)
            if (_Rows[i]->getWindowID()->IsSameAsObject(WindowID))
                return int32_t(i);
        return -1;
    }

    void SelectSibling(bool Next) {
        TyWindow *Active = getActiveWindow();
        if (!Active)
            return;
        const Ref<IyWindowManagerWindowIDs> Previous = Active->getPreviousSiblingWindowIDs();
        const Ref<IyWindowManagerWindowIDs> Following = Active->getNextSiblingWindowIDs();
        // Focuses the first usable window of a list, walking it forwards or backwards. Identifiers
        // without a window are skipped, and so are boxes.
        auto Try = [this](const Ref<IyWindowManagerWindowIDs> &IDs, bool Forward) {
            const int32_t Count = IDs->getCount();
            for (int32_t k = 0; k < Count; ++k) {
                TyWindow *W = getWindows(IDs->getWindowIDs(Forward ? k : Count - 1 - k));
                if (W && !qobject_cast<TyWindowBox *>(W)) {
                    W->setFocus();
                    return true;
                }
            }
            return false;
        };
        // Wraps round at the ends. With A and B before the active window and D and E after it,
        // Next tries D, E, A, B and Previous tries B, A, E, D.
        if (Next) {
            if (!Try(Following, true))
                Try(Previous, true);
        } else if (!Try(Previous, false)) {
            Try(Following, false);
        }
    }

    void RedrawFrame(const Ref<IyWindowManagerWindowID> &WindowID) {
        if (TyWindow *W = getWindows(WindowID)) {
            // A docked window has its parent repainted instead of itself; a top-level one has no
            // parent and is repainted directly.
            if (QWidget *Parent = W->parentWidget())
                Parent->update();
            else
                W->update();
        }
    }

    // Runs on every focus change of the application and repaints the frames of the window that
    // lost the activity and the one that gained it. Focus outside all windows counts as the null
    // identifier.
    void ActiveControlChange() {
        TyWindow *Active = getActiveWindow();
        const Ref<IyWindowManagerWindowID> NewID = Active && Active->getWindowID() ? Active->getWindowID()
                                                                                   : NullWindowID();
        // A move between two controls of the same window ends here, without repainting.
        if (NewID->IsSameAsObject(_LastActiveWindowID))
            return;
        const Ref<IyWindowManagerWindowID> OldID = _LastActiveWindowID;
        // While the old frame is being redrawn no window counts as the active one; the new
        // identifier is set only before its own frame is redrawn.
        _LastActiveWindowID = NullWindowID();
        RedrawFrame(OldID);
        _LastActiveWindowID = NewID;
        RedrawFrame(NewID);
    }

    Ref<IyWindowManagerGroups> _Groups;
    // Registration order, with the main window at index 0.
    std::vector<Ref<IyWindowManagerWindow>> _Rows;
    Ref<IyWindowManagerWindowID> _LastActiveWindowID;
    int32_t _NoPaintDepth = 0;
    // The windows held by the outermost painting bracket; empty outside one.
    std::vector<QPointer<TyWindow>> _NoPaint;
    // One list for each open alignment bracket, the innermost last.
    std::vector<std::vector<QPointer<TyWindow>>> _NoAlign;
    std::vector<TyUnmade> _Unmade;
    // The elements of a layout read and not shown yet.
    std::vector<Ref<IyDOMNode>> _Loaded;
    QMetaObject::Connection _FocusChanged;
};

// Joins the two tables. It holds the window table by its concrete class to reach DeleteWindows,
// Load(URL) and ShowLoaded, which split a reading into steps.
class CyWindowManager : public CyObject, public virtual IyWindowManager {
public:
    CyWindowManager() : _Groups(New<CyWindowManagerGroups>()), _Windows(New<CyWindowManagerWindows>(_Groups)) {}
    Ref<IyWindowManagerGroups> getGroups() override { return _Groups; }
    Ref<IyWindowManagerWindows> getWindows() override { return _Windows; }
    void DeleteWindows() { _Windows->DeleteWindows(); }
    void LoadWindows(const QString &RelativeURL) { _Windows->Load(RelativeURL); }
    void ShowLoadedWindows() { _Windows->ShowLoaded(); }

private:
    // Declared before _Windows because members are built in this order and _Windows is constructed
    // from it.
    Ref<IyWindowManagerGroups> _Groups;
    Ref<CyWindowManagerWindows> _Windows;
};

// The one shared manager, null before InitializeWindowManager and again after
// FinalizeWindowManager. The reference lets both of them assign it.
Ref<CyWindowManager> &Instance() {
    static Ref<CyWindowManager> instance;
    return instance;
}

// Null for a missing parent, the null GUID or a parent that is not registered. It is defined down
// here because it goes through WindowManager() to the shared table.
Ref<IyWindowManagerGroup> CyWindowManagerGroup::getParentGroup() {
    if (!_ParentGroupID || _ParentGroupID->getToStr() == cNullGUID)
        return nullptr;
    return WindowManager()->getGroups()->getGroups(_ParentGroupID);
}

// ---------------------------------------------------------------------------
// The check of a layout before it is read.

struct TyLayoutCheck {
    Ref<IyWindowManager> Manager;
    std::set<QString> WindowIDs; // of the file and of the registrations
    QString Reason;

    bool Fail(const ResourceString &Text) {
        Reason = Text.get();
        return false;
    }

    // Null when the attribute is no GUID or names no registered group; Collect turns both into the
    // same reason.
    Ref<IyWindowManagerGroup> GroupOf(const Ref<IyDOMNode> &E) {
        bool Present = false;
        TyGUID G;
        if (!ParseGUID(LayoutAttribute(E, QStringLiteral("group_id"), Present), G))
            return nullptr;
        return Manager->getGroups()->getGroups(New<CyWindowManagerGroupID>(New<CyGUID>(G)));
    }

    // Identifiers and groups of every element, nested ones included.
    bool Collect(const Ref<IyDOMNode> &Windows) {
        // Stops at the first fault, so Reason tells of the first one in document order.
        for (Ref<IyDOMNode> E = Windows->getFirstChild(); E; E = E->getNextSibling()) {
            if (E->getNodeType() != TyDOMNodeType::ntElement)
                continue;
            if (E->getBaseName() != QLatin1String("window"))
                return Fail(SLayoutMissingChild);
            bool Present = false;
            TyGUID G;
            if (!ParseGUID(LayoutAttribute(E, QStringLiteral("window_id"), Present), G))
                return Fail(SLayoutNoWindowID);
            // Passing the text through CyGUID gives one spelling for each GUID, so the same
            // identifier written in two ways is still found twice.
            const QString ID = CyGUID(G).getToStr();
            if (!WindowIDs.insert(ID).second)
                return Fail(SLayoutTwice);
            if (!GroupOf(E))
                return Fail(SLayoutUnknownGroup);
            // CheckPlaces reads the docked part without testing it and relies on this check.
            if (!LayoutChild(E, QStringLiteral("docked")) || !LayoutChild(E, QStringLiteral("floating")))
                return Fail(SLayoutMissingChild);
            // Nested windows add to the same set, so an identifier has to be unique across all
            // levels.
            if (const Ref<IyDOMNode> Nested = LayoutChild(E, QStringLiteral("windows")); Nested && !Collect(Nested))
                return false;
        }
        return true;
    }

    // The set is complete before CheckPlaces starts, so a window may name one that comes later in
    // the file. Windows registered with the manager count as known too.
    bool KnownID(const QString &Text) {
        TyGUID G;
        if (!ParseGUID(Text, G))
            return false;
        return WindowIDs.count(CyGUID(G).getToStr()) > 0 ||
               bool(Manager->getWindows()->getGroupID(New<CyWindowManagerWindowID>(New<CyGUID>(G))));
    }

    // Owner is the group of the enclosing window and null at the top level, where no docking rule
    // applies.
    bool CheckPlaces(const Ref<IyDOMNode> &Windows, const Ref<IyWindowManagerGroup> &Owner) {
        for (Ref<IyDOMNode> E = Windows->getFirstChild(); E; E = E->getNextSibling()) {
            if (E->getNodeType() != TyDOMNodeType::ntElement)
                continue;
            const Ref<IyWindowManagerGroup> Group = GroupOf(E);
            if (Owner) {
                Ref<IyWindowManagerGroup> Extra;
                // A case that needs an extra group between is refused as well: the layout has to
                // contain the window of that group as an element of its own.
                if (!Owner->CanDock(Group, Extra) || Extra)
                    return Fail(SLayoutWrongPlace);
            }
            const Ref<IyDOMNode> Docked = LayoutChild(E, QStringLiteral("docked"));
            bool Present = false;
            const QString Parent = LayoutAttribute(Docked, QStringLiteral("parent_window_id"), Present);
            if (Present && !KnownID(Parent))
                return Fail(SLayoutUnknownWindow);
            // Siblings only say where a hidden window goes back: one that is
            // gone (a box emptied of windows whose class does not exist) is
            // skipped when placing it, so it need not exist, only be an
            // identifier.
            for (const char *Name : {"previous_sibling_window_ids", "next_sibling_window_ids"}) {
                const QString Text = LayoutAttribute(Docked, QLatin1String(Name), Present);
                if (!Present)
                    continue;
                const QStringList Parts = Text.split(u';');
                TyGUID G;
                // The part after the last separator is left out, as setText does not take it
                // either: "A;B;" splits into A, B and an empty part, and only A and B are checked.
                for (qsizetype k = 0; k + 1 < Parts.size(); ++k)
                    if (!ParseGUID(Parts[k], G))
                        return Fail(SLayoutNoWindowID);
            }
            if (const Ref<IyDOMNode> Nested = LayoutChild(E, QStringLiteral("windows"));
                Nested && !CheckPlaces(Nested, Group))
                return false;
        }
        return true;
    }
};

} // namespace

bool IsValidLayout(const Ref<IyDOMNode> &XMLDOMNode, QString &Reason) {
    // Without a node Reason keeps its old text; in every other case it is overwritten, with an
    // empty text on success.
    if (!XMLDOMNode)
        return false;
    TyLayoutCheck Check{WindowManager(), {}, {}};
    const bool Ok = [&] {
        // This goes first because the steps after it use the groups of the elements without
        // testing them for null.
        if (!Check.Collect(XMLDOMNode))
            return false;
        Ref<IyDOMNode> First = XMLDOMNode->getFirstChild();
        while (First && First->getNodeType() != TyDOMNodeType::ntElement)
            First = First->getNextSibling();
        const Ref<IyWindowManagerGroup> Main = Check.Manager->getGroups()->getMainGroup();
        // Skipped for a layout without elements, which passes as valid, and when no group is
        // registered yet. Load catches the empty layout itself beforehand.
        if (First && Main && !Check.GroupOf(First)->getGroupID()->IsSameAsObject(Main->getGroupID()))
            return Check.Fail(SLayoutNotMainFirst);
        // A window registered at start-up may be named as a neighbour.
        return Check.CheckPlaces(XMLDOMNode, nullptr);
    }();
    Reason = Check.Reason;
    return Ok;
}

// Makes the manager on first use, so callers need not test the result, but a call after
// FinalizeWindowManager starts a new, empty one.
Ref<IyWindowManager> WindowManager() {
    if (!Instance())
        InitializeWindowManager();
    return Instance();
}

void InitializeWindowManager() {
    // A second call changes nothing, so groups and windows registered already are kept.
    if (Instance())
        return;
    Instance() = New<CyWindowManager>();
    // A project's settings are written after every window has written its own.
    SetSettingsWriteAllWindowsHook([] {
        // The hook is a plain callback that may run whenever settings are written, so it tests for
        // the manager instead of creating one.
        if (Instance())
            Instance()->getWindows()->WriteAll();
    });
}

void FinalizeWindowManager() {
    // The hook is taken off first, so no settings write can reach windows that are being deleted.
    SetSettingsWriteAllWindowsHook(nullptr);
    if (Instance())
        Instance()->DeleteWindows();
    Instance() = nullptr;
}

void LoadWindows() {
    // Called only to make sure that the manager exists; the loading goes through Instance(), which
    // has the concrete type.
    WindowManager();
    Instance()->LoadWindows(QStringLiteral("Windows.xml"));
}

// The second half of LoadWindows, kept apart so that start-up can do other work between making the
// windows and showing them. Without a manager, or with nothing loaded, it does nothing.
void ShowLoadedWindows() {
    if (Instance())
        Instance()->ShowLoadedWindows();
}

// Writes to the same place that LoadWindows reads. It has to run before FinalizeWindowManager,
// after which no windows are left to write.
void SaveWindows() { WindowManager()->getWindows()->Write(QStringLiteral("Windows.xml")); }
