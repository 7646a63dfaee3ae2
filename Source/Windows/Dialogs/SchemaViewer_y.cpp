/*
 * Shows one syntax item as a tree in a dialog, with a toolbar switch for its attributes.
 * GetSchemaViewer obtains the dialog through FormMadeOnce and the pointer below, then hands it the
 * item, which Open passes on to the inspector. The inspector holds the real state of the attribute
 * switch, and the check mark of the action is a copy read back from it.
 */
#include "Windows/Dialogs/SchemaViewer_y.h"
#include "Windows/Dialogs/DialogMadeOnce_y.h"

#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Windows/Dialogs/Dialogs_xT.h"
#include "Windows/Views/XMLModelInspector_y.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {
const ResourceString SViewerCaption("SchemaViewer_y", "Schema Viewer");
const ResourceString SViewerShowAttributes("SchemaViewer_y", "Show Attributes");
const ResourceString SViewerClose("SchemaViewer_y", "&Close");

// An element box with its attribute lines.
const char *const cViewerShowAttributesIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
    R"(<rect x="1.5" y="2.5" width="13" height="11" rx="1.5" fill="#FFFFFF" stroke="#4A78B0"/>)"
    R"(<path d="M4 6h2M4 10h2" stroke="#4A78B0" stroke-width="1.5"/>)"
    R"(<path d="M8 6h4M8 10h4" stroke="#C0504D" stroke-width="1.5"/></svg>)";

// A QPointer turns null by itself when its dialog is destroyed, so it never refers to a deleted
// window.
QPointer<TySchemaViewer> SchemaViewer;
} // namespace

TySchemaViewer::TySchemaViewer(QWidget *Owner) : TyDialogWindow(Owner) {
    setObjectName(QStringLiteral("TySchemaViewer"));
    setWindowTitle(SViewerCaption);
    auto *images = new TySVGImageListComponent(this);
    images->setSize(16, 16);
    images->AddSVG(QString::fromUtf8(cViewerShowAttributesIcon));
    _ActionManagerW = new TActionManagerW(this);
    _ActionManagerW->setImages(images);
    _ShowAttributesAction = _ActionManagerW->AddAction(SViewerShowAttributes.get(), 0);
    _ShowAttributesAction->setObjectName(QStringLiteral("ShowAttributesAction"));
    _ShowAttributesAction->setHintW(SViewerShowAttributes.get());
    _ShowAttributesAction->setCheckable(true);
    // Both handlers reach the inspector through this when they run, not when they are set. The
    // inspector is created further down, so neither may run before that assignment.
    _ShowAttributesAction->OnUpdate = [this](TActionW *Sender) {
        Sender->setEnabled(true);
        Sender->setChecked(_XMLModelInspector->getShowAttributes());
    };
    // The mark is read back from the inspector after the flip rather than computed here, so it
    // shows the state the inspector really took.
    _ShowAttributesAction->OnExecute = [this](TActionW *Sender) {
        _XMLModelInspector->setShowAttributes(!_XMLModelInspector->getShowAttributes());
        Sender->setChecked(_XMLModelInspector->getShowAttributes());
    };

    auto *layout = new QVBoxLayout(this);
    _ActionToolBar = new TActionToolBarW(this);
    _ActionToolBar->setObjectName(QStringLiteral("ActionToolBar"));
    _ActionToolBar->setActionManagerW(_ActionManagerW);
    _ActionToolBar->setActionClients({_ShowAttributesAction});
    layout->addWidget(_ActionToolBar);
    _XMLModelInspector = new TyXMLModelInspector(this);
    _XMLModelInspector->setObjectName(QStringLiteral("XMLModelInspector"));
    _XMLModelInspector->setShowAnnotations(true);
    _XMLModelInspector->setShowAttributes(false);
    _XMLModelInspector->setTextView(false);
    // Matches the switch set on the inspector two lines above; a different start value has to be
    // changed in both places.
    _ShowAttributesAction->setChecked(false);
    // Stretch 1 gives the tree the spare height when the window grows, while the toolbar and the
    // button row keep theirs.
    layout->addWidget(_XMLModelInspector, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *close = new TPushButtonW(this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setCaptionW(SViewerClose);
    close->setDefault(true);
    close->setCancel(true);
    close->OnClick = [this](TWinControlW *) { EndModal(idCancel); };
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(560, 600);
}

void TySchemaViewer::Open(const Ref<IyXMLSyntaxItem> &Item) {
    if (Item)
        _XMLModelInspector->Open(Item);
    else
        _XMLModelInspector->Close();
}

TySchemaViewer *GetSchemaViewer(TActionManagerW *ActionManager, const Ref<IyXMLSyntaxItem> &Item) {
    TySchemaViewer *Dialog = FormMadeOnce(SchemaViewer, TyDialogKind::dkSizeable, [&](auto &D) {
        // A tree of any size: the window may be maximised.
        D.setWindowFlags(D.windowFlags() | Qt::WindowMinMaxButtonsHint);
        D.setMainActionManagerW(ActionManager);
    });
    // Runs outside the setup callback, so a dialog that already exists also changes to the new
    // item, or is emptied by a null one.
    Dialog->Open(Item);
    return Dialog;
}
