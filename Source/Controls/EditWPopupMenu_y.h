#pragma once
// The context menu of an edit without a menu of its own: Undo, Cut, Copy,
// Paste, Delete and Select All, built anew for every request as a themed
// popup menu in the edit's colour group, with the images and style of the
// main window's action manager once it is registered. One handler serves
// every edit; each request replaces the previous menu.

#include "Collections/Quintle_y.h"
#include "Controls/ActionBars_y.h"

#include <QPointer>

class TEditW;

// A menu item with a wide caption and a hint, as the program's menus use.
class TMenuItemW : public TActionW {
    Q_OBJECT
public:
    explicit TMenuItemW(QObject *Owner = nullptr) : TActionW(Owner) {}
};

class IyEditWPopupMenuHandler : public virtual IyObject {
public:
    virtual void Popup(TEditW *EditW, QPoint Point) = 0;
    virtual void Popup(TEditW *EditW, int32_t X, int32_t Y) = 0;
};

class CyEditWPopupMenuHandler : public CyObject, public virtual IyEditWPopupMenuHandler {
public:
    ~CyEditWPopupMenuHandler() override;
    void Popup(TEditW *EditW, QPoint Point) override { Popup(EditW, Point.x(), Point.y()); }
    void Popup(TEditW *EditW, int32_t X, int32_t Y) override;

    TActionPopupMenuW *getPopupMenu() const { return _PopupMenu; }
    // Run in place of the menu's modal loop when set (tests): gets the menu
    // once it is shown.
    std::function<void(TActionPopupMenuW *Menu)> OnShown;

protected:
    virtual void CopyEvent();
    virtual void CutEvent();
    virtual void DeleteEvent();
    virtual void PasteEvent();
    virtual void SelectAllEvent();
    virtual void UndoEvent();

private:
    QPointer<TEditW> _EditW;
    QPointer<TActionPopupMenuW> _PopupMenu;
};

// The process-wide handler, made on first use.
Ref<IyEditWPopupMenuHandler> EditWPopupMenuHandler();
// The action manager whose images and style every later menu takes; the
// main window sets it.
void SetEditWPopupMenuActionManager(TActionManagerW *ActionManager);
TActionManagerW *EditWPopupMenuActionManager();
