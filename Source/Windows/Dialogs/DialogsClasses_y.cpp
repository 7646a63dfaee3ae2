/*
 * Enters four widget classes in the class registry, each under its own class name as text, the
 * name by which a lookup has to ask for it.
 */
#include "Windows/Dialogs/DialogsClasses_y.h"

#include "Controls/ClassRegistry_y.h"
#include "Windows/Dialogs/BreadCrumbs_y.h"
#include "Windows/Dialogs/FileSystemListExplorer_y.h"
#include "Windows/Dialogs/FileSystemTreeView_y.h"
#include "Windows/Dialogs/ServersComboBox_y.h"

void RegisterDialogsClasses() {
    RegisterClass<TyBreadCrumbs>(QStringLiteral("TyBreadCrumbs"));
    RegisterClass<TyFileSystemListExplorer>(QStringLiteral("TyFileSystemListExplorer"));
    RegisterClass<TyFileSystemTreeView>(QStringLiteral("TyFileSystemTreeView"));
    RegisterClass<TyServersComboBox>(QStringLiteral("TyServersComboBox"));
}
