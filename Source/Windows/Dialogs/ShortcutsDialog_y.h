#pragma once
// "Shortcuts": every keyboard shortcut of the program with what it does, the
// editor's fixed keys first and then each command's, sortable by either
// column.

#include "Controls/ListViewW_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

class QTreeWidget;
class TActionManagerW;

class TyShortcutsDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TyShortcutsDialog(QWidget *Owner = nullptr);

    TActionManagerW *getActionManagerW() const { return _ActionManagerW; }
    void setActionManagerW(TActionManagerW *Value) { _ActionManagerW = Value; }

    // Rebuilds the rows from the manager's commands.
    void Fill();
    // Column 0 is the description, 1 the shortcut; dirSortChange turns the
    // current direction of that column around.
    void Sort(int32_t Column, TListViewWSortDirection Direction);
    QTreeWidget *getShortcutsListView() const { return _ShortcutsListView; }

    // Fills, sorts by description and runs the modal loop.
    int ShowModal() override;

private:
    TActionManagerW *_ActionManagerW = nullptr;
    QTreeWidget *_ShortcutsListView = nullptr;
    int32_t _SortColumn = -1;
    bool _SortUp = true;
};

// The one instance; the first call's manager stays.
TyShortcutsDialog *GetShortcutsDialog(TActionManagerW *ActionManager);
