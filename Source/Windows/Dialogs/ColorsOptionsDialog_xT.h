#pragma once
// "Colors Preferences": the categories of the active colour scheme, the
// items of the chosen one drawn in their own colours, the chosen item's two
// colours and a sample document of the category in the scheme. Bound
// straight to the scheme's settings document: an edit shows in the sample at
// once. Each showing is one block of that document: OK keeps every change
// (saved with the other settings); Cancel, Escape and the close box put
// back every item as it was, "Use defaults" included.

#include "Controls/ListViewPlatform_y.h"
#include "Windows/Dialogs/DialogWindow_y.h"

class TColorBoxW;
class TPushButtonW;
class TyColorBoxWHelper;
class TyComboBoxListView;
class TyListView;
class TyModelD;
class TyModelV;
class TyPreviewer;
class TyPreviewerHelper;
class IxCanvas;

class TxColorsOptionsDialog : public TyDialogWindow {
    Q_OBJECT
public:
    explicit TxColorsOptionsDialog(QWidget *Owner = nullptr);

    // Starts at the first category and its first item; idOK or idCancel.
    int ShowModal() override;

    // A category was chosen: its sample and its first item.
    void CategoriesCBSelect();
    // Gives a row the colours of its item; a row that cannot be looked up
    // keeps the list's own.
    void ItemsLVCustomDrawItem(const Ref<IxCanvas> &Canvas, const Ref<IyListItem> &ListItem, bool &DefaultDraw);
    // The scheme's factory colours, shown at once.
    void UseDefaultsActionExecute();
    void OKActionExecute();
    void CancelActionExecute();
    void HelpActionExecute();

    TyModelD *getColorsModel() const { return _ColorsModel; }
    TyComboBoxListView *getCategoriesCB() const { return _CategoriesCB; }
    TyListView *getItemsLV() const { return _ItemsLV; }
    TColorBoxW *getItemBackgroundColor() const { return _ItemBackgroundColor; }
    TColorBoxW *getItemForegroundColor() const { return _ItemForegroundColor; }
    TyPreviewer *getPreviewer() const { return _Previewer; }

    // The settings file of the active scheme ("Themes/<file>"); empty
    // without one.
    static QString ActiveSchemeSettingsName();

    // The item list.
    QWidget *getDefaultFocus() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    TyModelD *_ColorsModel = nullptr;
    TyComboBoxListView *_CategoriesCB = nullptr;
    TyModelV *_SelectedCategoryModel = nullptr;
    TyListView *_ItemsLV = nullptr;
    TyModelV *_SelectedItemModel = nullptr;
    TColorBoxW *_ItemBackgroundColor = nullptr;
    TColorBoxW *_ItemForegroundColor = nullptr;
    TyColorBoxWHelper *_ItemBackgroundColorBoxHelper = nullptr;
    TyColorBoxWHelper *_ItemForegroundColorBoxHelper = nullptr;
    TyPreviewer *_Previewer = nullptr;
    TyPreviewerHelper *_PreviewerHelper = nullptr;
};
