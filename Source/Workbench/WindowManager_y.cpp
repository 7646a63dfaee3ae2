#include "Workbench/WindowManager_y.h"

#include "System/Settings_y.h"
#include "Windows/Services/NoFlicker_y.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace {

class CyWindowManagerGroup : public CyObject, public virtual IyWindowManagerGroup {
public:
    CyWindowManagerGroup(const TyWindowClass &Class_, const Ref<IyWindowManagerGroupID> &ParentGroupID,
                         const Ref<IyDockHostGeometry> &GeometryX, const Ref<IyDockHostGeometry> &GeometryY)
        : _Class(Class_), _ParentGroupID(ParentGroupID), _GeometryX(GeometryX), _GeometryY(GeometryY) {}
    QString getClassName() override { return _Class.ClassName; }
    TyWindowClass getWindowClass() override { return _Class; }
    Ref<IyWindowManagerGroupID> getParentGroupID() override { return _ParentGroupID; }
    Ref<IyDockHostGeometry> getGeometryX() override { return _GeometryX; }
    Ref<IyDockHostGeometry> getGeometryY() override { return _GeometryY; }

private:
    TyWindowClass _Class;
    Ref<IyWindowManagerGroupID> _ParentGroupID;
    Ref<IyDockHostGeometry> _GeometryX;
    Ref<IyDockHostGeometry> _GeometryY;
};

class CyWindowManagerGroups : public CyObject, public virtual IyWindowManagerGroups {
public:
    void RegisterGroup(const Ref<IyWindowManagerGroupID> &GroupID, const TyWindowClass &Class_,
                       const Ref<IyWindowManagerGroupID> &ParentGroupID, const Ref<IyDockHostGeometry> &GeometryX,
                       const Ref<IyDockHostGeometry> &GeometryY) override {
        _Rows.push_back({GroupID, New<CyWindowManagerGroup>(Class_, ParentGroupID, GeometryX, GeometryY)});
    }
    Ref<IyWindowManagerGroup> getGroups(const Ref<IyWindowManagerGroupID> &GroupID) override {
        for (const TyRow &row : _Rows)
            if (row.GroupID->IsSameAsObject(GroupID))
                return row.Group;
        return nullptr;
    }
    Ref<IyWindowManagerGroup> getMainGroup() override { return _Rows.empty() ? nullptr : _Rows.front().Group; }

private:
    struct TyRow {
        Ref<IyWindowManagerGroupID> GroupID;
        Ref<IyWindowManagerGroup> Group;
    };
    std::vector<TyRow> _Rows;
};

class CyWindowManagerWindows : public CyObject, public virtual IyWindowManagerWindows {
public:
    explicit CyWindowManagerWindows(const Ref<IyWindowManagerGroups> &Groups) : _Groups(Groups) {}

    void RegisterWindow(const Ref<IyWindowManagerWindowID> &WindowID,
                        const Ref<IyWindowManagerGroupID> &GroupID) override {
        _Rows.push_back({WindowID, GroupID, nullptr});
    }

    Ref<IyWindowManagerGroupID> getGroupID(const Ref<IyWindowManagerWindowID> &WindowID) override {
        const TyRow *row = Find(WindowID);
        return row ? row->GroupID : nullptr;
    }

    void Read(const QString &RelativeURL) override {
        // A missing node ends the program in the settings store.
        Settings()->Open(RelativeURL, false)->Open(QStringLiteral("TN:workspace/TN:windows"));
        if (_Rows.empty())
            return;
        if (QWidget *main = CreateWindow(_Rows.front()))
            main->show();
    }

    void Write(const QString &RelativeURL) override {
        Settings()->Open(RelativeURL, false)->Open(QStringLiteral("TN:workspace/TN:windows"));
    }

    void WriteAll() override {}

    void ShowOrHide(const Ref<IyWindowManagerWindowID> &WindowID) override {
        TyRow *row = Find(WindowID);
        if (!row)
            return;
        if (row->Window && row->Window->isVisible()) {
            row->Window->hide();
            return;
        }
        if (QWidget *window = CreateWindow(*row)) {
            window->show();
            window->activateWindow();
            window->setFocus();
        }
    }

    QWidget *getWindows(const Ref<IyWindowManagerWindowID> &WindowID) override {
        const TyRow *row = Find(WindowID);
        return row ? row->Window.data() : nullptr;
    }

    QWidget *getMainWindow() override { return _Rows.empty() ? nullptr : _Rows.front().Window.data(); }

    // Each bracket remembers the windows it held back, so that a window made
    // or deleted in between is released exactly once.
    void BeginNoAlign() override { _NoAlign.push_back(Hold(::BeginNoAlign)); }
    void EndNoAlign() override { Release(_NoAlign, ::EndNoAlign); }
    void BeginNoPaint() override { _NoPaint.push_back(Hold(::BeginNoRedraw)); }
    void EndNoPaint() override { Release(_NoPaint, ::EndNoRedraw); }

    void DeleteWindows() {
        // Children first: the main window goes last.
        for (auto it = _Rows.rbegin(); it != _Rows.rend(); ++it)
            delete it->Window.data();
    }

private:
    struct TyRow {
        Ref<IyWindowManagerWindowID> WindowID;
        Ref<IyWindowManagerGroupID> GroupID;
        QPointer<QWidget> Window;
    };

    TyRow *Find(const Ref<IyWindowManagerWindowID> &WindowID) {
        for (TyRow &row : _Rows)
            if (row.WindowID->IsSameAsObject(WindowID))
                return &row;
        return nullptr;
    }

    QWidget *CreateWindow(TyRow &Row) {
        if (Row.Window)
            return Row.Window;
        const Ref<IyWindowManagerGroup> group = _Groups->getGroups(Row.GroupID);
        if (!group || !group->getWindowClass().Create)
            return nullptr;
        Row.Window = group->getWindowClass().Create();
        return Row.Window;
    }

    using TyHeld = std::vector<QPointer<QWidget>>;
    TyHeld Hold(void (*Begin)(QWidget *)) {
        TyHeld Held;
        for (const TyRow &row : _Rows)
            if (row.Window) {
                Begin(row.Window);
                Held.push_back(row.Window);
            }
        return Held;
    }
    static void Release(std::vector<TyHeld> &Stack, void (*End)(QWidget *)) {
        if (Stack.empty())
            return;
        const TyHeld Held = std::move(Stack.back());
        Stack.pop_back();
        for (const QPointer<QWidget> &window : Held)
            if (window)
                End(window);
    }

    Ref<IyWindowManagerGroups> _Groups;
    std::vector<TyRow> _Rows;
    std::vector<TyHeld> _NoAlign;
    std::vector<TyHeld> _NoPaint;
};

class CyWindowManager : public CyObject, public virtual IyWindowManager {
public:
    CyWindowManager() : _Groups(New<CyWindowManagerGroups>()), _Windows(New<CyWindowManagerWindows>(_Groups)) {}
    Ref<IyWindowManagerGroups> getGroups() override { return _Groups; }
    Ref<IyWindowManagerWindows> getWindows() override { return _Windows; }
    void DeleteWindows() { _Windows->DeleteWindows(); }

private:
    Ref<IyWindowManagerGroups> _Groups;
    Ref<CyWindowManagerWindows> _Windows;
};

Ref<CyWindowManager> &Instance() {
    static Ref<CyWindowManager> instance;
    return instance;
}

} // namespace

Ref<IyWindowManager> WindowManager() {
    if (!Instance())
        InitializeWindowManager();
    return Instance();
}

void InitializeWindowManager() {
    if (Instance())
        return;
    Instance() = New<CyWindowManager>();
    // A project's settings are written after every window has written its own.
    SetSettingsWriteAllWindowsHook([] {
        if (Instance())
            Instance()->getWindows()->WriteAll();
    });
}

void FinalizeWindowManager() {
    SetSettingsWriteAllWindowsHook(nullptr);
    if (Instance())
        Instance()->DeleteWindows();
    Instance() = nullptr;
}

void LoadWindows() { WindowManager()->getWindows()->Read(QStringLiteral("Windows.xml")); }

void SaveWindows() { WindowManager()->getWindows()->Write(QStringLiteral("Windows.xml")); }
