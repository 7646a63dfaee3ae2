/*
 * Edits the colours of the active scheme through a chain of bound models. The root model reads the
 * scheme's categories into the combo box; the chosen category feeds the item list, and the chosen
 * item feeds the two colour boxes, each link being a TyModelV placed on the view before it. The
 * constructor builds the chain in that order. ShowModal points the root model at the current
 * scheme's file, selects the first category and wraps the run in one block, which is undone unless
 * OK ended it. Drawing of rows and "Use defaults" bypass the chain and go to the coloring manager.
 */
#include "Windows/Dialogs/ColorsOptionsDialog_xT.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Collections/ScopeGuard_y.h"
#include "Coloring/ColoringManager_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/ColorBoxW_y.h"
#include "Drawing/Canvas_xT.h"
#include "IO/URL_y.h"
#include "ModelView/ColorBoxWHelper_y.h"
#include "ModelView/ModelD_y.h"
#include "ModelView/ModelV_y.h"
#include "System/Folders_y.h"
#include "System/Help_y.h"
#include "Windows/BoundViews/ComboBoxView_y.h"
#include "Windows/BoundViews/ListView_y.h"
#include "Windows/Dialogs/PreviewerHelper_y.h"
#include "Windows/Editor/Previewer_y.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

static const ResourceString SColorsCaption("ColorsOptionsDialog_xT", "Colors Preferences");
static const ResourceString SColorsCategories("ColorsOptionsDialog_xT", "Categories:");
static const ResourceString SColorsItems("ColorsOptionsDialog_xT", "Items:");
static const ResourceString SColorsBackground("ColorsOptionsDialog_xT", "Item background color:");
static const ResourceString SColorsForeground("ColorsOptionsDialog_xT", "Item foreground color:");
static const ResourceString SColorsPreview("ColorsOptionsDialog_xT", "Preview:");
static const ResourceString SColorsUseDefaults("ColorsOptionsDialog_xT", "&Use defaults");
static const ResourceString SColorsOK("ColorsOptionsDialog_xT", "OK");
static const ResourceString SColorsCancel("ColorsOptionsDialog_xT", "Cancel");
static const ResourceString SColorsHelp("ColorsOptionsDialog_xT", "&Help");

namespace {

constexpr int32_t cColorsHelpTopic = 112;

// Makes either colour box; the two differ only in name here and in the XPath of the helper bound
// to them later.
TColorBoxW *NewItemColorBox(QWidget *Owner, const char *Name) {
    auto *Box = new TColorBoxW(Owner);
    Box->setObjectName(QString::fromLatin1(Name));
    Box->setStyles({TColorBoxWStyle::cbsCustom, TColorBoxWStyle::cbsTransparent});
    // Enabled by its helper once there is an item.
    Box->setEnabled(false);
    return Box;
}

TPushButtonW *NewColorsButton(QWidget *Owner, const QString &Caption, const char *Name) {
    auto *Button = new TPushButtonW(Owner);
    Button->setCaptionW(Caption);
    Button->setObjectName(QString::fromLatin1(Name));
    return Button;
}

} // namespace

QString TxColorsOptionsDialog::ActiveSchemeSettingsName() {
    const Ref<IyScheme> Scheme = ColoringManager()->getScheme();
    return Scheme ? SchemeSettingsName(Scheme) : QString();
}

TxColorsOptionsDialog::TxColorsOptionsDialog(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("ColorsOptionsDialog"));
    setWindowTitle(SColorsCaption);

    _ColorsModel = new TyModelD(this);
    _ColorsModel->setObjectName(QStringLiteral("ColorsModel"));
    // The other paths continue from this one: a category is chosen below it, "TN:items" is read
    // from that category, and "TN:background" or "TN:foreground" from the chosen item.
    _ColorsModel->setXPath(QStringLiteral("TN:colors/TN:categories"));

    auto *Layout = new QVBoxLayout(this);
    auto *CategoriesLabel = new QLabel(SColorsCategories, this);
    _CategoriesCB = new TyComboBoxListView(this);
    _CategoriesCB->setObjectName(QStringLiteral("CategoriesCB"));
    _CategoriesCB->setModel(_ColorsModel);
    _CategoriesCB->OnSelect = [this](TComboBoxW *) { CategoriesCBSelect(); };
    KeepWrapperHeight(_CategoriesCB);
    CategoriesLabel->setBuddy(_CategoriesCB);
    Layout->addWidget(CategoriesLabel);
    Layout->addWidget(_CategoriesCB);

    _SelectedCategoryModel = new TyModelV(this);
    _SelectedCategoryModel->setObjectName(QStringLiteral("SelectedCategoryModel"));
    // This model stands for the row chosen in the combo box, so the combo box must exist before
    // it, just as the item list must exist before _SelectedItemModel.
    _SelectedCategoryModel->setView(_CategoriesCB);

    auto *Middle = new QGridLayout;
    auto *ItemsLabel = new QLabel(SColorsItems, this);
    _ItemsLV = new TyListView(this);
    _ItemsLV->setObjectName(QStringLiteral("ItemsLV"));
    _ItemsLV->setVisibleColumns(1);
    _ItemsLV->setReadOnly(true);
    _ItemsLV->setShowColumnHeaders(false);
    _ItemsLV->setGridLines(false);
    _ItemsLV->setModel(_SelectedCategoryModel);
    _ItemsLV->setXPath(QStringLiteral("TN:items"));
    _ItemsLV->setMinimumSize(180, 120);
    // The handler only alters the canvas and leaves DefaultDraw alone, so the list still paints
    // the row itself, with the colours it finds there.
    _ItemsLV->OnCustomDrawItem = [this](TyListView *, const Ref<IxCanvas> &Canvas, const Ref<IyListItem> &Item,
                                        TyListDrawState,
                                        bool &DefaultDraw) { ItemsLVCustomDrawItem(Canvas, Item, DefaultDraw); };
    ItemsLabel->setBuddy(_ItemsLV);
    Middle->addWidget(ItemsLabel, 0, 0);
    // The list spans the five rows 1 to 5, while the labels and colour boxes fill 1 to 4 beside
    // it. Row 5 takes the spare height, which keeps those four together at the top.
    Middle->addWidget(_ItemsLV, 1, 0, 5, 1);

    _SelectedItemModel = new TyModelV(this);
    _SelectedItemModel->setObjectName(QStringLiteral("SelectedItemModel"));
    _SelectedItemModel->setView(_ItemsLV);

    auto *BackgroundLabel = new QLabel(SColorsBackground, this);
    _ItemBackgroundColor = NewItemColorBox(this, "ItemBackgroundColor");
    BackgroundLabel->setBuddy(_ItemBackgroundColor);
    auto *ForegroundLabel = new QLabel(SColorsForeground, this);
    _ItemForegroundColor = NewItemColorBox(this, "ItemForegroundColor");
    ForegroundLabel->setBuddy(_ItemForegroundColor);
    Middle->addWidget(BackgroundLabel, 1, 1);
    Middle->addWidget(_ItemBackgroundColor, 2, 1);
    Middle->addWidget(ForegroundLabel, 3, 1);
    Middle->addWidget(_ItemForegroundColor, 4, 1);
    Middle->setRowStretch(5, 1);
    Middle->setColumnStretch(0, 1);
    Layout->addLayout(Middle, 1);

    _ItemBackgroundColorBoxHelper = new TyColorBoxWHelper(this);
    _ItemBackgroundColorBoxHelper->setObjectName(QStringLiteral("ItemBackgroundColorBoxHelper"));
    _ItemBackgroundColorBoxHelper->setXPath(QStringLiteral("TN:background"));
    // Both helpers share _SelectedItemModel, so choosing another item moves the two colour boxes
    // together.
    _ItemBackgroundColorBoxHelper->setModel(_SelectedItemModel);
    _ItemBackgroundColorBoxHelper->setColorBoxW(_ItemBackgroundColor);
    _ItemForegroundColorBoxHelper = new TyColorBoxWHelper(this);
    _ItemForegroundColorBoxHelper->setObjectName(QStringLiteral("ItemForegroundColorBoxHelper"));
    _ItemForegroundColorBoxHelper->setXPath(QStringLiteral("TN:foreground"));
    _ItemForegroundColorBoxHelper->setModel(_SelectedItemModel);
    _ItemForegroundColorBoxHelper->setColorBoxW(_ItemForegroundColor);

    auto *PreviewLabel = new QLabel(SColorsPreview, this);
    _Previewer = new TyPreviewer(this);
    _Previewer->setObjectName(QStringLiteral("Previewer"));
    _Previewer->setMinimumSize(360, 160);
    PreviewLabel->setBuddy(_Previewer);
    Layout->addWidget(PreviewLabel);
    Layout->addWidget(_Previewer, 2);

    _PreviewerHelper = new TyPreviewerHelper(this);
    _PreviewerHelper->setObjectName(QStringLiteral("PreviewerHelper"));
    _PreviewerHelper->setPreviewer(_Previewer);
    // Bound to the root model and not to a selection, because ShowModal takes from this helper the
    // object on which it opens the block for the whole run.
    _PreviewerHelper->setModel(_ColorsModel);

    auto *Buttons = new QHBoxLayout;
    auto *UseDefaults = NewColorsButton(this, SColorsUseDefaults, "UseDefaultsButton");
    auto *OK = NewColorsButton(this, SColorsOK, "OKButton");
    OK->setDefault(true);
    auto *Cancel = NewColorsButton(this, SColorsCancel, "CancelButton");
    Cancel->setCancel(true);
    auto *Help = NewColorsButton(this, SColorsHelp, "HelpButton");
    Buttons->addWidget(UseDefaults);
    Buttons->addStretch(1);
    Buttons->addWidget(OK);
    Buttons->addWidget(Cancel);
    Buttons->addWidget(Help);
    Layout->addLayout(Buttons);

    UseDefaults->OnClick = [this](TWinControlW *) { UseDefaultsActionExecute(); };
    OK->OnClick = [this](TWinControlW *) { OKActionExecute(); };
    Cancel->OnClick = [this](TWinControlW *) { CancelActionExecute(); };
    Help->OnClick = [this](TWinControlW *) { HelpActionExecute(); };
    resize(560, 520);
}

int TxColorsOptionsDialog::ShowModal() {
    // Set at each showing, as another scheme may have become active since the dialog was made. It
    // comes first because the categories counted below, and the block opened after them, belong to
    // this file.
    _ColorsModel->setFileName(ActiveSchemeSettingsName());
    // Selecting by code is followed by an explicit SelectEvent, so that the sample and the first
    // item are set up as after a choice by the user. Without any category both steps are skipped.
    if (_CategoriesCB->getItemsCount() > 0) {
        _CategoriesCB->setCurrentIndex(0);
        _CategoriesCB->SelectEvent(_CategoriesCB->getComboBoxW());
    }
    // The block is opened before the window runs, so that every edit made in it falls inside. The
    // reference is held in a local, which makes sure that the block is ended on the same object
    // that started it.
    const Ref<IyMV> Colors = _PreviewerHelper->GetAsMV();
    Colors->StartBlock();
    // Cancel is the starting value for the case that the run throws: the guard then calls
    // EndBlock(true) and the edits are taken back. After OK the guard's lambda, which reads Result
    // by reference, calls EndBlock(false) instead.
    int Result = idCancel;
    // The form is hidden: only OK keeps what was changed in it, and whatever
    // else ended the run leaves Result at Cancel.
    auto end = TyScopeGuard([&] { Colors->EndBlock(Result != idOK); });
    Result = TyDialogWindow::ShowModal();
    end.Done();
    return Result;
}

// The focus goes to the inner list view, not to the TyListView around it, so that the arrow keys
// reach the rows at once.
QWidget *TxColorsOptionsDialog::getDefaultFocus() { return _ItemsLV->getListViewW()->getListView(); }

void TxColorsOptionsDialog::showEvent(QShowEvent *Event) {
    TyDialogWindow::showEvent(Event);
    KeepWrapperHeight(_CategoriesCB);
    // Without a window manager nothing else gives the new window the keys.
    activateWindow();
}

void TxColorsOptionsDialog::CategoriesCBSelect() {
    const QString Category = _CategoriesCB->getCurrentText();
    try {
        // The sample's address is the preview folder, with its trailing delimiter, plus "COLORS."
        // and the category: a category "HTML" would give "COLORS.HTML".
        const Ref<IyURL> URL = New<CyURL>(AppURLPreview(TyTrailingDelimiter::tdInclude) + QStringLiteral("COLORS.") +
                                          Category);
        // The second argument is true only for the extension ".Editor" in any case of letters. A
        // category "Editor" gives "COLORS.Editor" and so true, while "HTML" gives the extension
        // ".HTML" and false.
        _Previewer->Preview(URL, URL->getFileExt().compare(QStringLiteral(".Editor"), Qt::CaseInsensitive) == 0);
    } catch (const std::exception &) {
        // A sample that is missing leaves the preview as it was.
    }
    // Stands after the try block, so the first item is selected even when the sample could not be
    // shown.
    _ItemsLV->setCurrentIndex(0);
}

// Called while a row is drawn, and looks its colours up afresh each time, so a changed colour
// appears at the next repaint without anything being stored in the list.
void TxColorsOptionsDialog::ItemsLVCustomDrawItem(const Ref<IxCanvas> &Canvas, const Ref<IyListItem> &ListItem,
                                                  bool &) {
    try {
        // The keys are the captions on screen: the combo box's text names the category and the
        // row's first column names the item. A failed lookup at any step lands in the catch below.
        const Ref<IyColoringManagerItemMarkup> Markup = ColoringManager()
                                                            ->getCategories()
                                                            ->getCategories(_CategoriesCB->getCurrentText())
                                                            ->getItemMarkups()
                                                            ->getItemMarkups(ListItem->getCaptionW(0));
        // Each colour is applied on its own, and clNone means that the item sets none: an item
        // with clNone as background and red as foreground changes only the text.
        if (const TColor Background = Markup->getBackgroundColor(); Background != clNone)
            Canvas->getBrush()->setColor(Background);
        if (const TColor Foreground = Markup->getForegroundColor(); Foreground != clNone)
            Canvas->getFont()->setColor(Foreground);
    } catch (const std::exception &) {
        // The row keeps the list's colours.
    }
}

void TxColorsOptionsDialog::UseDefaultsActionExecute() {
    // The bound controls read the settings store at each request, so they
    // find the reset document by themselves.
    ColoringManager()->Invalidate(true);
    // Row colours are looked up only while drawing, so the reset shows once the rows are painted
    // again. The inner widgets are asked directly, as the painting is done inside the list view.
    for (QWidget *Part : _ItemsLV->findChildren<QWidget *>())
        Part->update();
    // The colour boxes show values fetched earlier, so their helpers are told to fetch again; this
    // has to come after Invalidate, or they would read the old colours.
    _ItemBackgroundColorBoxHelper->Synchronize(true);
    _ItemForegroundColorBoxHelper->Synchronize(true);
}

void TxColorsOptionsDialog::OKActionExecute() { EndModal(idOK); }

void TxColorsOptionsDialog::CancelActionExecute() { EndModal(idCancel); }

void TxColorsOptionsDialog::HelpActionExecute() {
    // The error is shown here because an exception must not pass out of a click handler into Qt's
    // event loop; the dialog stays open and its edits are untouched.
    try {
        CyHelp::ShowTopic(cColorsHelpTopic);
    } catch (const std::exception &E) {
        ShowException(E);
    }
}
