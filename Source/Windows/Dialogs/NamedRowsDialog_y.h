#pragma once
// What the dialogs over a list of named rows in the settings share: the
// names in a list (editable in place) with New, Clone and Delete beside it,
// the current row's fields bound through a second model, and OK and Cancel.
// Each showing is one block of the rows' model: OK keeps every change;
// Cancel, Escape, the close box or a failure undo them all.

#include "Collections/Quintle_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

class QBoxLayout;
class QVBoxLayout;
class IyStringList;
class TPushButtonW;
class TyListView;
class TyModelT;
class TyModelV;

class TyNamedRowsDialog : public TyDialogWindow {
    Q_OBJECT
public:
    TyListView *getNameListView() const { return _NameListView; }

    // Appends a new row and starts editing its name.
    void NewActionExecute();
    // Appends a copy of the current row and starts editing its name.
    void CloneActionExecute();
    void DeleteActionExecute();
    bool getCloneEnabled();
    bool getDeleteEnabled();

    // idOK or idCancel.
    int ShowModal() override;

protected:
    struct TyCaptions {
        QString Name, New, Clone, Delete, OK, Cancel;
    };
    // The models are named RowsName and RowName; the rows' model is filled
    // by the caller.
    TyNamedRowsDialog(QWidget *Owner, const QString &RowsName, const QString &RowName);

    // The name label and list, and the row buttons under it (after a stretch
    // when ButtonsRight), into Layout.
    void AddNameList(QBoxLayout *Layout, const TyCaptions &Captions, int MinimumHeight, bool ButtonsRight);
    // OK and Cancel at the bottom right of Layout, and every button's click.
    void AddOKAndCancel(QBoxLayout *Layout, const TyCaptions &Captions);

    // A new row, and a copy of the row at Current, named "Untitled".
    virtual TyArrayOfString NewRow() = 0;
    virtual TyArrayOfString CloneRow(const Ref<IyStringList> &Rows, int32_t Current) = 0;
    // Whether OK may end the dialog; a refusal has told the user why.
    virtual bool RowsMayBeKept() { return true; }
    // The buttons (and fields) that need a current row follow it.
    virtual void UpdateActions();
    // Rows change only after the name being edited in place is written.
    void EndNameEditing();
    // Ends with idOK unless a name is being edited (that edit ends) or the
    // rows may not be kept.
    bool AcceptRows();
    Ref<IyStringList> Rows();

    TyModelT *_RowsModel = nullptr;
    TyModelV *_RowModel = nullptr;
    TyListView *_NameListView = nullptr;
    TPushButtonW *_CloneButton = nullptr;
    TPushButtonW *_DeleteButton = nullptr;

private:
    void AppendRow(const TyArrayOfString &Row);
    TPushButtonW *_NewButton = nullptr;
};
