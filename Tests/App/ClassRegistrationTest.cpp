// The program's classes as forms name them: each library's registration
// together, as the module list makes them.
#include "../Controls/ClassRegistrySupport.h"
#include "Controls/ClassRegistry_y.h"
#include "ModelView/ModelViewClasses_y.h"
#include "Windows/Dialogs/DialogsClasses_y.h"
#include "Windows/Editor/EditorClasses_y.h"
#include "Windows/Views/ViewsClasses_y.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace ClassRegistrationTests {

// The class names that the program's forms use: a registration under any
// other name would never be found.
const QStringList cFormClassNames = {"TActionBarItem",
                                     "TActionClientItemW",
                                     "TActionMainMenuBarW",
                                     "TActionManagerW",
                                     "TyActionMenuHelper",
                                     "TyActionToolbarHelper",
                                     "TActionToolBarW",
                                     "TBackground",
                                     "TyBreadCrumbs",
                                     "TyCheckBoxView",
                                     "TCheckBoxW",
                                     "TyCheckListView",
                                     "TColorBoxW",
                                     "TyColorBoxWHelper",
                                     "TComboBoxW",
                                     "TyComboBoxView",
                                     "TyComboBoxListView",
                                     "TyCopyright",
                                     "TyDropDownView",
                                     "TDropLabelW",
                                     "TxEditor",
                                     "TxEditorHelper",
                                     "TyEditorView",
                                     "TyEditView",
                                     "TyFileSystemListExplorer",
                                     "TyFileSystemTreeView",
                                     "TGroupBoxW",
                                     "THyperlinks",
                                     "TyListView",
                                     "TListViewW",
                                     "TyModelA",
                                     "TyModelD",
                                     "TyModelT",
                                     "TyModelV",
                                     "TOpenDialog",
                                     "TPageControlW",
                                     "TPageW",
                                     "TPanelW",
                                     "TPathOrURLEditW",
                                     "TyPreviewer",
                                     "TyPreviewerHelper",
                                     "TxQualityBar",
                                     "TRadioButtonW",
                                     "TyServersComboBox",
                                     "TyShortcutView",
                                     "TySnippetsInspector",
                                     "TSpeedButtonW",
                                     "TxStatusBar",
                                     "TSVGListItem",
                                     "TySVGImageList",
                                     "TTextPreviewW",
                                     "TyVersion",
                                     "TyWebsite",
                                     "TWrappedTextW",
                                     "TXMLDOMNodeListBoxW",
                                     "TyXMLElementInspector",
                                     "TyXMLElementInspectorStack",
                                     "TyXMLEntitiesInspector",
                                     "TyXMLEntitiesInspectorStack",
                                     "TyXMLErrorTreeView",
                                     "TyXMLModelInspector",
                                     "TyXMLModelInspectorStack",
                                     "TyXMLOutline",
                                     "TyXMLOutlineStack",
                                     "TyXMLPreviewer",
                                     "TyXMLSmartOutlineStack",
                                     "TxXMLTagsListBox",
                                     "TyXMLTemplateEditor",
                                     "TyXSLTParametersInspector",
                                     "TyXPathEvaluatorStack"};

// Two loops look at the same list from opposite sides. The first asks whether eight sample names
// arrived, spread over the libraries, so a registration call that did nothing would show up. The
// second walks what was registered and asks whether a form could name it. The form list is
// therefore an upper limit: a name in it that no library registers passes the second loop, and
// fails the first if it is one of the eight.
TEST(ClassRegistration, EveryLibraryRegistersItsClassesUnderTheFormsNames) {
    // These calls take no arguments and return nothing used here, so their effect lies in a shared
    // registry that RegisteredClassNames() reads back. They must all run before that read. A
    // library added to the program needs its call in this group, and a sample name in the loop
    // below, to be covered.
    RegisterControlClasses();
    RegisterModelViewClasses();
    RegisterEditorClasses();
    RegisterViewsClasses();
    RegisterDialogsClasses();
    // The list is copied here, so a class registered after this line would be checked by neither
    // loop.
    const QStringList names = RegisteredClassNames();
    // One of each library's at least.
    for (const char *name : {"TPanelW", "TyModelD", "TyActionToolbarHelper", "TyColorBoxWHelper", "TxEditor",
                             "TyXMLErrorTreeView", "TyXMLOutlineStack", "TyFileSystemTreeView"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    // Going through the registered names, not the form list, is what catches a misspelt
    // registration. A new class therefore has to be entered in cFormClassNames as well, or this
    // loop fails on it.
    for (const QString &name : names) {
        // The comparison respects letter case: "TxEditor" is found, "TXEditor" would not be.
        // EXPECT rather than ASSERT lets the loop go on, so one run reports every stray name, and
        // the name is streamed because a failed contains() by itself says just "false".
        EXPECT_TRUE(cFormClassNames.contains(name)) << name.toStdString() << " is no name a form uses";
        // The helper's result is compared as a value instead of being reduced to true or false, so
        // a failure prints what the helper returned for this class.
        EXPECT_EQ(testsupport::CheckRegisteredClass(name), "");
    }
}

} // namespace ClassRegistrationTests
