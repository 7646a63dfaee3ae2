#include "Windows/Dialogs/WorkspaceOptionsDialog_xT.h"

#include "Collections/ResourceStrings_y.h"
#include "Controls/ButtonsW_y.h"

static const ResourceString SWorkspaceOptionsCaption("WorkspaceOptionsDialog_xT", "Workspace Preferences");
static const ResourceString SWorkspaceOptionsToolbar("WorkspaceOptionsDialog_xT", "&Toolbar");
static const ResourceString SWorkspaceOptionsLargeIcons("WorkspaceOptionsDialog_xT", "&Large toolbar icons");
static const ResourceString SWorkspaceOptionsStatusBar("WorkspaceOptionsDialog_xT", "&Status bar");

TxWorkspaceOptionsDialog::TxWorkspaceOptionsDialog(QWidget *Owner) : TxOptionsDialog(Owner) {
    setObjectName(QStringLiteral("WorkspaceOptionsDialog"));
    setWindowTitle(SWorkspaceOptionsCaption);
    ToolbarVisibleCB = NewCheckBox("ToolbarVisibleCB", SWorkspaceOptionsToolbar);
    LargeToolbarIconsCB = NewCheckBox("LargeToolbarIconsCB", SWorkspaceOptionsLargeIcons);
    StatusBarVisibleCB = NewCheckBox("StatusBarVisibleCB", SWorkspaceOptionsStatusBar);
}
