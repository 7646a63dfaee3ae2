#include "Windows/Dialogs/GeneralOptionsDialog_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"
#include "Controls/LabelW_y.h"
#include "System/ApplicationInfo_y.h"

#include <QVBoxLayout>

static const ResourceString SGeneralOptionsCaption("GeneralOptionsDialog_xT", "General Preferences");
static const ResourceString SGeneralOptionsStartup("GeneralOptionsDialog_xT", "When %s starts:");
static const ResourceString SGeneralOptionsCheckForUpdates("GeneralOptionsDialog_xT", "&Check for updates");
static const ResourceString SGeneralOptionsReopenFiles("GeneralOptionsDialog_xT", "&Reopen files");

TxGeneralOptionsDialog::TxGeneralOptionsDialog(QWidget *Owner) : TxOptionsDialog(Owner) {
    setObjectName(QStringLiteral("GeneralOptionsDialog"));
    setWindowTitle(SGeneralOptionsCaption);
    StartupLabel = new TLabelW(this);
    StartupLabel->setObjectName(QStringLiteral("StartupLabel"));
    StartupLabel->setCaptionW(SGeneralOptionsStartup);
    Body->addWidget(StartupLabel);
    CheckForUpdatesOnStartupCB = NewCheckBox("CheckForUpdatesOnStartupCB", SGeneralOptionsCheckForUpdates);
    ReopenDocumentsOnStartupCB = NewCheckBox("ReopenDocumentsOnStartupCB", SGeneralOptionsReopenFiles);
}

int TxGeneralOptionsDialog::ShowModal() {
    // The label keeps the named text: later runs find nothing to replace.
    StartupLabel->setCaptionW(StartupLabel->getCaptionW().replace(QStringLiteral("%s"), ApplicationInfo()->getName()));
    return TxOptionsDialog::ShowModal();
}
