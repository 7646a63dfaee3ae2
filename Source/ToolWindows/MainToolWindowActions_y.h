#pragma once
// The main window's commands: its actions (named after their menu and
// command), the fourteen menus of the menu bar, the toolbar, the secondary
// shortcuts, the entries made at run time (templates, recent documents and
// projects, snippets, bookmarks, schema links, colour themes, open windows)
// and the two popup menus of the editor windows. Nearly every action is
// enabled by an availability query of the command layer and runs the
// matching operation on the active document or on Files().

#include "Controls/ActionBars_y.h"
#include "System/Templates_y.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <vector>

class QKeyEvent;
class QWidget;

class QMenu;
class TActionMainMenuBarW;
class TPageControlW;
class TxEditor;
class TyActionMenuHelper;
class TyMainToolWindow;
class TyModelA;
class TyProcessorChoices;

// An entry that stands for a template file or a template group.
class TTemplateActionW : public TActionW {
    Q_OBJECT
public:
    explicit TTemplateActionW(QObject *Owner = nullptr) : TActionW(Owner) {}
    Ref<IyTemplate> _Template;
};

// The icon of an action image index below 29 (the file-type icons follow):
// an empty picture where no action uses the place.
QString ActionImageSVG(int32_t Index);

class TyMainToolWindowActions : public QObject {
    Q_OBJECT
public:
    TyMainToolWindowActions(TyMainToolWindow *Window, TActionManagerW *Manager, TActionMainMenuBarW *MenuBar,
                            TActionToolBarW *Toolbar);
    ~TyMainToolWindowActions() override;

    // The actions of the form, in their order; null for an unknown name.
    const std::vector<TActionW *> &getActions() const { return _Actions; }
    TActionW *Action(const QString &Name) const { return _ByName.value(Name); }
    TyActionMenuHelper *Helper(const QString &Name) const { return _Helpers.value(Name); }
    TyModelA *ModelA(const QString &Name) const { return _Models.value(Name); }
    // The toolbar's Validate and Run XSLT Transformation items.
    TyProcessorChoices *getProcessorChoices() const { return _ProcessorChoices; }

    // What the window does when it is first shown.
    void AddSecondaryShortCuts();
    void UpdateBookmarks();
    // The update handlers of every action, the run-time menus with them, run
    // only when something they read may have changed since the last run
    // (the active page or document, its text, selection or file type, the
    // focus, the clipboard, a key or click); otherwise a cheap comparison.
    void UpdateAll();
    // The next UpdateAll runs every update handler.
    void Invalidate() { _Stale = true; }
    // A key that several actions hold: the first one in the list's order
    // that is enabled after its update runs; false when none is.
    bool ExecuteSharedShortcut(const QKeySequence &Key);
    // A key typed in a floated window (Focused has the focus there) that is
    // a main window's shortcut, claimed neither by Focused nor by a command of
    // that window: runs the main window's command; true when it ran, and for
    // the key press that follows it.
    bool RunFloatedShortcut(QWidget *Focused, QKeyEvent *Key);
    // Whether the key (not one that types text) is the shortcut of an action.
    bool IsActionShortcut(const QKeyEvent *Key) const;

    // The popup menus of an editor window: the tab row's and the editor's.
    static void FillTabsPopupMenu(QMenu *Menu);
    static void FillEditorPopupMenu(QMenu *Menu);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolbar();
    void CreateHelpers();
    void UpdateNewFileEntries();
    // Shipped: the program's own templates, whose names are translated.
    void AddTemplateItems(QMenu *Parent, const Ref<IyTemplateGroup> &Group, bool Extra, bool Shipped = false);
    // RecentProjectsItem: the Project menu's "Open Recent" item, under which
    // one entry per recent project and "Clear History" are built.
    void UpdateRecentProjects(TActionW *RecentProjectsItem);
    QMenu *SubMenu(const QString &Name);
    TyModelA *NewModelA(const QString &Name);
    // What the idle pass compares to find whether anything changed.
    struct TyIdleInputs {
        TPageControlW *PageControl = nullptr;
        TxEditor *Editor = nullptr;
        int32_t FileCount = -1;
        int64_t TextID = -1;
        bool Dirty = false;
        bool operator==(const TyIdleInputs &) const = default;
    };
    TyIdleInputs IdleInputs();
    void Watch(TxEditor *Editor);
    // The idle pass, once typing has paused for ActionsTypingPause.
    void UpdateAfterTyping();

    TyMainToolWindow *_Window;
    QPointer<TActionManagerW> _Manager;
    TActionMainMenuBarW *_MenuBar;
    TActionToolBarW *_Toolbar;
    std::vector<TActionW *> _Actions;
    QHash<QString, TActionW *> _ByName;
    QHash<QString, QMenu *> _SubMenus;
    QHash<QString, TyActionMenuHelper *> _Helpers;
    QHash<QString, TyModelA *> _Models;
    QHash<QString, QMenu *> _TopMenus;
    TyProcessorChoices *_ProcessorChoices = nullptr;
    bool _Updating = false;
    bool _Stale = true;
    TyIdleInputs _IdleInputs;
    bool _InEvalShortcut = false;
    // The keys of the actions' one-key shortcuts, sorted, made again after
    // an action came, went or changed: a key that types nothing looks
    // there, not at every action.
    const std::vector<int> &ShortcutKeys() const;
    mutable std::vector<int> _ShortcutKeys;
    mutable bool _ShortcutKeysStale = true;
    mutable QSet<const QObject *> _ShortcutKeysWatched;
    bool _EscapeSentAgain = false;
    // A main window's shortcut typed in a floated window, which the focused
    // control there did not claim, runs at its ShortcutOverride; its key press
    // is then eaten. The probe of that control is not looked at again.
    int _FloatedShortcutRan = 0;
    bool _InFloatedProbe = false;
    bool _BookmarksMade = false;
    // The project files as the recent projects menu last read them.
    QByteArray _RecentProjectsStamp;
    bool _NewFileEntriesMade = false;
    bool _FromTemplatesEntriesMade = false;
    bool _SecondaryShortCutsAdded = false;
    // The last key that was no action's shortcut, and the turn that runs
    // the idle pass once typing pauses.
    std::chrono::steady_clock::time_point _LastTypingKey;
    QTimer _AfterTyping;
};

// Typing keys that follow each other closer than this share one idle pass
// of the actions, after the last of them: a pass after every key would
// compete with the next key's frame. Nothing waits for it: a menu updates
// its entries as it opens, a shortcut or a click runs the pass first, and
// the action manager updates the toolbar's actions at every idle turn.
inline constexpr std::chrono::milliseconds ActionsTypingPause{150};
