/*
 * Builds a preferences dialog whose sample document shows the chosen indentation at once. A move
 * of the slider or a click on a radio button leads to UpdatePreview, which reads these controls,
 * formats the sample again and renews the button captions. ShowModal loads the sample and takes
 * the same path before it hands over to the base dialog. The check boxes take no part in the
 * preview.
 */
#include "Windows/Dialogs/IndentationOptionsDialog_xT.h"

#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "Controls/ActionBars_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/LabelW_y.h"
#include "IO/URL_y.h"
#include "System/Folders_y.h"
#include "System/Help_y.h"
#include "Windows/Dialogs/XMLPreviewer_y.h"
#include "Windows/Editor/Editor_xT.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

static const ResourceString SIndentationOptionsCaption("IndentationOptionsDialog_xT", "Indentation Preferences");
static const ResourceString SIndentationOptionsPreview("IndentationOptionsDialog_xT", "Preview:");
static const ResourceString SIndentationOptionsSpaces("IndentationOptionsDialog_xT", "Use %d &spaces");
static const ResourceString SIndentationOptionsTab("IndentationOptionsDialog_xT", "Use 1 &tab");
static const ResourceString SIndentationOptionsAutoDetect("IndentationOptionsDialog_xT",
                                                          "&Detect indent when a document is opened");
static const ResourceString SIndentationOptionsOnEnter("IndentationOptionsDialog_xT", "&Indent on Enter");
static const ResourceString SIndentationOptionsSmart("IndentationOptionsDialog_xT", "S&mart indent on Enter");
static const ResourceString SIndentationOptionsActive("IndentationOptionsDialog_xT",
                                                      "&Update indent in active document");
static const ResourceString SIndentationOptionsHelp("IndentationOptionsDialog_xT", "&Help");

namespace {
constexpr int32_t cIndentationHelpTopic = 127;
}

TxIndentationOptionsDialog::TxIndentationOptionsDialog(QWidget *Owner) : TxOptionsDialog(Owner) {
    setObjectName(QStringLiteral("IndentationOptionsDialog"));
    setWindowTitle(SIndentationOptionsCaption);
    // Only the address is put together here. The document is read in ShowModal, so PreviewURL can
    // be pointed at another sample before the dialog runs.
    PreviewURL = AppURLPreview(TyTrailingDelimiter::tdInclude) + QStringLiteral("INDENTATION.xml");

    auto *PreviewLabel = new TLabelW(this);
    PreviewLabel->setCaptionW(SIndentationOptionsPreview);
    Body->addWidget(PreviewLabel);
    XMLEditor = new TxEditor(this);
    XMLEditor->setObjectName(QStringLiteral("XMLEditor"));
    XMLEditor->setMinimumSize(360, 160);
    XMLEditor->setTabStop(false);
    Body->addWidget(XMLEditor, 1);

    IndentWidthTB = new QSlider(Qt::Horizontal, this);
    IndentWidthTB->setObjectName(QStringLiteral("IndentWidthTB"));
    IndentWidthTB->setRange(1, 20);
    IndentWidthTB->setPageStep(1);
    IndentWidthTB->setTickPosition(QSlider::TicksBelow);
    // The connection has to follow setRange: a minimum of 1 moves a new slider from 0 to 1 and
    // emits valueChanged, and UpdatePreview would then use radio buttons that are still null.
    connect(IndentWidthTB, &QSlider::valueChanged, this, [this] { UpdatePreview(); });
    Body->addWidget(IndentWidthTB);
    IndentUsingSpacesRB = new TRadioButtonW(this);
    IndentUsingSpacesRB->setObjectName(QStringLiteral("IndentUsingSpacesRB"));
    IndentUsingTabsRB = new TRadioButtonW(this);
    IndentUsingTabsRB->setObjectName(QStringLiteral("IndentUsingTabsRB"));
    // Neither button gets its caption here; UpdatePreview sets both.
    for (TRadioButtonW *Button : {IndentUsingSpacesRB, IndentUsingTabsRB}) {
        Button->OnClick = [this](TWinControlW *) { UpdatePreview(); };
        Body->addWidget(Button);
    }
    AutoDetectCB = NewCheckBox("AutoDetectCB", SIndentationOptionsAutoDetect);
    IndentOnEnterCB = NewCheckBox("IndentOnEnterCB", SIndentationOptionsOnEnter);
    SmartIndentOnEnterCB = NewCheckBox("SmartIndentOnEnterCB", SIndentationOptionsSmart);
    UpdateActiveDocumentCB = NewCheckBox("UpdateActiveDocumentCB", SIndentationOptionsActive);

    HelpAction = ActionManagerW->AddAction(SIndentationOptionsHelp);
    HelpAction->OnExecute = [this](TActionW *) { HelpActionExecute(); };
    HelpButton = new TPushButtonW(this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setAction(HelpAction);
    Buttons->insertWidget(0, HelpButton);
    // By now the controls that UpdatePreview uses exist. With the slider at its minimum, the first
    // caption names a width of 1.
    UpdatePreview();
}

int TxIndentationOptionsDialog::ShowModal() {
    try {
        XMLEditor->setIsReadOnly(false);
        if (XMLEditor->LoadURL(New<CyURL>(PreviewURL), nullptr).getLoaded()) {
            XMLEditor->setIsReadOnly(true);
            // Visible whitespace lets the user tell a tab from a run of spaces that is just as
            // wide.
            XMLEditor->setTextOptions({TxTextOption::toWhitespaceVisible});
        }
    } catch (const std::exception &) {
        // A missing or unreadable sample leaves the preview as it was.
    }
    // Reached after a load that worked, one that reports failure and a caught exception alike, so
    // the preview does not stay open for typing.
    XMLEditor->setIsReadOnly(true);
    // Cleared for each showing, so a tick from an earlier run does not carry over.
    UpdateActiveDocumentCB->setChecked(false);
    // Has to follow the load: the fresh text has not yet been formatted with the present values of
    // the controls.
    UpdatePreview();
    return TxOptionsDialog::ShowModal();
}

void TxIndentationOptionsDialog::UpdatePreview() {
    const int32_t Width = IndentWidthTB->value();
    SetPreviewIndentation(XMLEditor, IndentUsingSpacesRB->getChecked(), Width);
    try {
        XMLEditor->setIsReadOnly(false);
        bool Changed = false;
        QString Error;
        // Formatting rewrites the text, so read-only is lifted just around it. Changed and Error
        // are there for the call and are not read afterwards.
        XMLEditor->FormatDocument(false, Changed, Error);
    } catch (const std::exception &) {
        // A preview that cannot be formatted stays as it is.
    }
    XMLEditor->setIsReadOnly(true);
    // The width replaces %d: at 4 the caption reads "Use 4 &spaces", where the ampersand marks the
    // shortcut letter.
    IndentUsingSpacesRB->setCaptionW(yString::Format(SIndentationOptionsSpaces, {Width}));
    IndentUsingTabsRB->setCaptionW(SIndentationOptionsTab);
}

void TxIndentationOptionsDialog::HelpActionExecute() { CyHelp::ShowTopic(cIndentationHelpTopic); }
