// The order of module start-up and shut-down, the fixed window groups and
// windows the layout file refers to, and when a start loads the schema reader.
#include "App/Modules_y.h"
#include "App/Startup_y.h"
#include "App/WindowRegistration_y.h"
#include "IO/PathSyntax_y.h"
#include "Sync/ToolResultWindows_y.h"
#include "ToolWindows/ErrorsToolWindow_y.h"
#include "ToolWindows/OutputToolWindow_y.h"
#include "Windows/Editor/EditorBackgroundLoad_y.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Module start-up is tested with small functions that append to this trace, so a whole run can be
// compared as one string. The window tests set up the global window manager, register the groups
// and windows, look them up by GUID and take the manager down again. The last test asks for a
// table of file lists whether the schema reader is to be loaded at once. As the trace is global,
// each test that uses it clears it first.
std::string gTrace;

// The letter is a template argument, so each instance is a plain function without state that fits
// the module table: Init<'a'> appends "+a" and Final<'a'> appends "-a".
template <char C> void Init() {
    gTrace += '+';
    gTrace += C;
}
template <char C> void Final() {
    gTrace += '-';
    gTrace += C;
}
// Serves as an initialiser in one test and as a finaliser in another.
void Fail() { throw std::runtime_error("no"); }

TEST(ModuleSequence, FinalisesInReverseOrderOfInitialisation) {
    gTrace.clear();
    TyModuleSequence modules({{"a", &Init<'a'>, &Final<'a'>},
                              {"b", nullptr, &Final<'b'>},
                              {"c", &Init<'c'>, nullptr},
                              {"d", &Init<'d'>, &Final<'d'>}});
    modules.Initialize();
    EXPECT_EQ(gTrace, "+a+c+d");
    // Module b has no initialiser but counts as initialised, which is why its finaliser runs
    // below.
    EXPECT_EQ(modules.getInitializedCount(), 4u);
    modules.Finalize();
    EXPECT_EQ(gTrace, "+a+c+d-d-b-a");
    // A second finalisation finds nothing left to do.
    modules.Finalize();
    EXPECT_EQ(gTrace, "+a+c+d-d-b-a");
}

TEST(ModuleSequence, FailedInitialisationUndoesTheModulesBeforeIt) {
    gTrace.clear();
    TyModuleSequence modules({{"a", &Init<'a'>, &Final<'a'>},
                              {"b", &Init<'b'>, &Final<'b'>},
                              {"c", &Fail, &Final<'c'>},
                              {"d", &Init<'d'>, &Final<'d'>}});
    // c throws: its own finaliser is not run, as it never came up, and d is not started. Only b
    // and a are undone, in that order, and the exception still reaches the caller.
    EXPECT_THROW(modules.Initialize(), std::runtime_error);
    EXPECT_EQ(gTrace, "+a+b-b-a");
    EXPECT_EQ(modules.getInitializedCount(), 0u);
}

TEST(ModuleSequence, FailedFinalisationDoesNotStopTheOthers) {
    gTrace.clear();
    TyModuleSequence modules({{"a", nullptr, &Final<'a'>}, {"b", nullptr, &Fail}, {"c", nullptr, &Final<'c'>}});
    modules.Initialize();
    // The order is c, b, a. b throws in the middle, yet a is still finalised and no exception
    // leaves Finalize.
    modules.Finalize();
    EXPECT_EQ(gTrace, "-c-a");
}

// Wraps the text of a GUID as a group identifier; Window below makes a window identifier in the
// same way. The two are different kinds even for equal GUIDs.
Ref<IyWindowManagerGroupID> Group(const char *GUID) {
    return New<CyWindowManagerGroupID>(New<CyGUID>(QString::fromLatin1(GUID)));
}
Ref<IyWindowManagerWindowID> Window(const QString &GUID) { return New<CyWindowManagerWindowID>(New<CyGUID>(GUID)); }

TEST(WindowRegistration, GroupsAndWindowsAsTheLayoutFileKnowsThem) {
    InitializeWindowManager();
    RegisterWindows();
    const Ref<IyWindowManagerGroups> groups = WindowManager()->getGroups();
    const char *none = "{00000000-0000-0000-0000-000000000000}";
    const char *main = "{EDA8F5C4-663B-4728-A281-CEA94BB16989}";
    const char *box2 = "{FA2EE6E0-4610-4A77-9BE8-583C5C096B90}";
    const char *box3 = "{27CFA21A-9DC0-41D7-BD45-FE5A7323E387}";
    const char *box4 = "{5DB9317E-380E-4033-BA93-7504BD9F76B0}";
    // The boxes are nested: box4 lies in box3, box3 in box2 and box2 in the main window. Layout
    // files refer to these GUIDs, so a changed GUID or parent no longer matches a stored layout.
    const struct {
        const char *GUID, *ClassName, *Parent;
        int MinX, PreferredX, MinY, PreferredY;
    } cases[] = {
        {main, "TyMainToolWindow", none, 0, -1, 0, -1},
        {box2, "TyWindowBox", main, 0, -1, 0, -1},
        {box3, "TyWindowBox", box2, 0, -1, 0, -1},
        {box4, "TyWindowBox", box3, 0, -1, 0, -1},
        {"{8C2A2C5B-93C4-4D9E-A309-C20BF9FB2B04}", "TyArchiveToolWindow", box4, 0, 200, 21, 200},
        {"{6E842267-A362-4DC7-836D-1DD34EDDF629}", "TyXPathToolWindow", box4, 0, 200, 21, 200},
        {"{F56B7022-BE19-4E35-A7FC-2DF359220564}", "TyEditorToolWindow", box3, 100, -1, 0, -1},
        {"{C596BBC2-C045-4792-B56A-31DAA52B496C}", "TyErrorsToolWindow", box2, 100, -1, 21, 200},
        {"{C5927317-81D4-4B96-8F28-0F457C7B08D8}", "TyOutputToolWindow", box2, 100, -1, 21, 200},
    };
    for (const auto &c : cases) {
        const Ref<IyWindowManagerGroup> group = groups->getGroups(Group(c.GUID));
        // An ASSERT, since the checks below go through the group.
        ASSERT_TRUE(group) << c.GUID;
        EXPECT_EQ(group->getClassName(), QLatin1String(c.ClassName)) << c.GUID;
        EXPECT_TRUE(group->getParentGroupID()->IsSameAsObject(Group(c.Parent))) << c.GUID;
        EXPECT_EQ(group->getGeometryX()->getMin(), c.MinX) << c.GUID;
        EXPECT_EQ(group->getGeometryX()->getPreferred(), c.PreferredX) << c.GUID;
        EXPECT_EQ(group->getGeometryY()->getMin(), c.MinY) << c.GUID;
        EXPECT_EQ(group->getGeometryY()->getPreferred(), c.PreferredY) << c.GUID;
    }
    EXPECT_EQ(groups->getMainGroup()->getClassName(), QLatin1String("TyMainToolWindow"));
    // Every class makes its windows.
    for (const char *made : {main, box2, "{F56B7022-BE19-4E35-A7FC-2DF359220564}",
                             "{C596BBC2-C045-4792-B56A-31DAA52B496C}", "{C5927317-81D4-4B96-8F28-0F457C7B08D8}",
                             "{6E842267-A362-4DC7-836D-1DD34EDDF629}", "{48E1C25A-1D44-4D84-A75A-CE4208C0AB25}"})
        EXPECT_TRUE(groups->getGroups(Group(made))->getWindowClass().Create) << made;

    const Ref<IyWindowManagerWindows> windows = WindowManager()->getWindows();
    // Three editor windows share one group, so a group identifier does not tell which window is
    // meant.
    const Ref<IyWindowManagerGroupID> editors = windows->getGroupID(Window(cEditorToolWindow1GUID));
    ASSERT_TRUE(editors);
    EXPECT_TRUE(editors->IsSameAsObject(windows->getGroupID(Window(cEditorToolWindow2GUID))));
    EXPECT_TRUE(editors->IsSameAsObject(windows->getGroupID(Window(cEditorToolWindow3GUID))));
    EXPECT_TRUE(windows->getGroupID(Window(cMainToolWindowGUID))->IsSameAsObject(Group(main)));
    EXPECT_TRUE(windows->getGroupID(Window(cWindowBoxGUID))->IsSameAsObject(Group(box2)));
    // A window identifier never equals a group identifier of the same GUID.
    EXPECT_FALSE(Window(QString::fromLatin1(main))->IsSameAsObject(Group(main)));
    FinalizeWindowManager();
}

TEST(WindowRegistration, TheToolsGetTheErrorsAndOutputWindowsMadeByTheWindowManager) {
    // Drops whatever manager an earlier test may have left, so that no window exists when this one
    // begins.
    FinalizeWindowManager();
    InitializeWindowManager();
    RegisterWindows();
    InstallToolsResultWindows();
    const Ref<IyWindowManagerWindows> windows = WindowManager()->getWindows();
    // Looking a window up does not make it. The call to ToolsErrorsWindow below does, and a second
    // call returns the same window.
    EXPECT_EQ(windows->getWindows(Window(cErrorsToolWindowGUID)), nullptr);
    IyToolsErrorsWindow *errors = ToolsErrorsWindow();
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(windows->getWindows(Window(cErrorsToolWindowGUID)), yErrorsToolWindow);
    // The cast matters: the interface may lie at another address inside the window object than the
    // object itself, so the pointers are compared as the same type.
    EXPECT_EQ(static_cast<IyToolsErrorsWindow *>(yErrorsToolWindow), errors);
    EXPECT_EQ(ToolsErrorsWindow(), errors);
    IyToolsOutputWindow *output = ToolsOutputWindow();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(windows->getWindows(Window(cOutputToolWindowGUID)), yOutputToolWindow);
    EXPECT_EQ(static_cast<IyToolsOutputWindow *>(yOutputToolWindow), output);
    // Shown by their window identifiers.
    output->Show();
    EXPECT_FALSE(yOutputToolWindow->isHidden());
    // From here on the tools get no window, although the manager still holds the ones it made.
    // Those go with FinalizeWindowManager, which also leaves both global pointers null.
    UninstallToolsResultWindows();
    EXPECT_EQ(ToolsErrorsWindow(), nullptr);
    FinalizeWindowManager();
    EXPECT_EQ(yErrorsToolWindow, nullptr);
    EXPECT_EQ(yOutputToolWindow, nullptr);
}

// A big file shows only its start before its first screen, which reads no
// schema set: the reader, whose load holds the dynamic loader's lock that
// start would wait for, comes once the window has painted when such files
// are all there is to open; any other document, or one to reopen, has it
// loaded at once.
TEST(SchemaModelPreload, BigFilesAloneHaveItLoadedAfterTheFirstPaint) {
    QTemporaryDir folder;
    // Sets the size without writing any content, since only the size is to matter. EXPECT is used
    // because ASSERT returns without a value and so cannot stand in a lambda that returns one.
    const auto file = [&](const QString &Name, Int64 Size) {
        QFile f(folder.filePath(Name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(Size));
        return f.fileName();
    };
    // The limit itself already counts as big; one byte less is small.
    const QString big = file(QStringLiteral("big.xml"), TyEditorBackgroundLoad::cThresholdBytes);
    const QString big2 = file(QStringLiteral("big2.xml"), TyEditorBackgroundLoad::cThresholdBytes + 1);
    const QString small = file(QStringLiteral("small.xml"), TyEditorBackgroundLoad::cThresholdBytes - 1);
    const QString missing = folder.filePath(QStringLiteral("missing.xml"));
    // A single small or missing file among the paths is enough to want the reader at once,
    // wherever it stands in the list. With nothing to open, the answer depends on reopening alone.
    const struct {
        QStringList Paths;
        bool Reopens;
        bool BesideTheWindows;
    } cases[] = {
        {{}, false, false},          {{}, true, true},
        {{small}, false, true},      {{missing}, false, true},
        {{big}, false, false},       {{big, big2}, false, false},
        {{big}, true, true},         {{big, small}, false, true},
        {{small, big}, false, true},
    };
    for (const auto &c : cases) {
        const Ref<IyFastObjectList<IyURL>> urls = New<CyFastObjectList<IyURL>>();
        for (const QString &path : c.Paths)
            urls->InsertAtEnd(New<CyURL>(CyPathSyntax::ToURLSyntax(path)));
        // Whether documents are to be reopened is passed as a function, not as a value. For
        // example, big.xml alone gives false, but true when that function answers true.
        EXPECT_EQ(SchemaModelWantedBesideTheWindows(urls, [&] { return c.Reopens; }), c.BesideTheWindows)
            << c.Paths.join(u' ').toStdString() << " reopens " << c.Reopens;
    }
}

} // namespace
