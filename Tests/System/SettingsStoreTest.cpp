// The settings store over the program's factory copies (build/bin/Settings)
// and a temporary per-user folder: XPath access with TN, defaults, the save
// rules, unusable working copies, projects and the fatal missing node.
#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "IO/PathSyntax_y.h"
#include "System/Folders_y.h"
#include "System/Settings_y.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using enum TyTrailingDelimiter;

QByteArray ReadStoreFile(const QString &Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteStoreFile(const QString &Path, const QByteArray &Bytes) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Path.toStdString();
    file.write(Bytes);
}

Ref<IyURL> URLOfStore(const QString &Path) { return New<CyURL>(CyPathSyntax::ToURLSyntax(Path)); }

const QString cFont = QStringLiteral("/TN:preferences/TN:font/TN:size");
const QString cTheme = QStringLiteral("/TN:preferences/TN:themes/TN:active");
const QString cCompletion = QStringLiteral("/TN:preferences/TN:xml_completion/TN:xpath_completion");
const QString cLastPath = QStringLiteral("/TN:workspace/TN:file_last_active/TN:path");

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(AppPathSettings(tdInclude) + QStringLiteral("Preferences.xsd")).isFile())
            << "the factory copies are missing: build the data_Settings target";
        // Every test starts without working copies.
        QDir(UserPathSettings(tdExclude)).removeRecursively();
        QDir(UserPathProject(tdExclude)).removeRecursively();
        ASSERT_TRUE(_Temp.isValid());
        _Settings = New<CySettings>();
        SetMessageBoxHook([this](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
            _Boxes << Text;
            return idOK;
        });
    }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        SetSettingsWriteAllWindowsHook(nullptr);
    }

    static QString UserFile(const QString &Name) { return UserPathSettings(tdInclude) + Name; }
    static QString DefaultProjectFile(const QString &Name) { return UserPathProject(tdInclude) + Name; }

    QTemporaryDir _Temp;
    Ref<IySettings> _Settings;
    QStringList _Boxes;
};

} // namespace

// XPaths with TN, absolute and relative to the document; one block and one
// document per relative URL; defaults always from the factory copy.
TEST_F(SettingsStoreTest, XPathSelectionWithTN) {
    const Ref<IySettingsBlock> block = _Settings->Open(QStringLiteral("Preferences.xml"), false);
    EXPECT_EQ(_Settings->Open(QStringLiteral("Preferences.xml"), false).identity(), block.identity());
    const Ref<IyDOMNode> size = block->Open(cFont);
    ASSERT_TRUE(size);
    EXPECT_EQ(block->Open(QStringLiteral("TN:preferences/TN:font/TN:size")).identity(), size.identity());
    const int32_t factory = size->getText().toInt();
    size->setText(QString::number(factory + 7));
    EXPECT_EQ(_Settings->Open(QStringLiteral("Preferences.xml"), false)->Open(cFont)->getText().toInt(), factory + 7);
    EXPECT_EQ(block->GetDefaultSettingAsInteger(cFont), factory);
    EXPECT_EQ(block->GetDefaultSettingAsString(cTheme), block->Open(cTheme)->getText());
    EXPECT_TRUE(block->GetDefaultSettingAsBoolean(QStringLiteral("/TN:preferences/TN:general/TN:reopen_files")));
    // The name of a file is taken exactly as given: another spelling is
    // another block.
    EXPECT_NE(_Settings->Open(QStringLiteral("preferences.xml"), false).identity(), block.identity());
    EXPECT_THROW(_Settings->Open(QString(), false), QuintleException);
}

// Which copy a file has, and which files are merged.
TEST_F(SettingsStoreTest, ProjectAndMergeNames) {
    for (const char *name :
         {"Workspace.xml", "windows.XML", "Scenarios.xml", "CSV2XMLScenarios.xml", "Excel2XMLScenariosFiles.xml"})
        EXPECT_TRUE(_Settings->IsPartOfProject(QLatin1String(name))) << name;
    for (const char *name : {"Preferences.xml", "Servers.xml", "Themes/Dark.xml"})
        EXPECT_FALSE(_Settings->IsPartOfProject(QLatin1String(name))) << name;
    EXPECT_TRUE(_Settings->CanMerge(QStringLiteral("PREFERENCES.xml")));
    EXPECT_TRUE(_Settings->CanMerge(QStringLiteral("Workspace.xml")));
    EXPECT_FALSE(_Settings->CanMerge(QStringLiteral("Windows.xml")));
}

// Unchanged files are not created; a changed one is; ProjectOnly writes no
// per-user file; a reset block writes the factory content over an existing
// working copy.
TEST_F(SettingsStoreTest, SaveRules) {
    const Ref<IySettingsBlock> preferences = _Settings->Open(QStringLiteral("Preferences.xml"), false);
    const Ref<IySettingsBlock> workspace = _Settings->Open(QStringLiteral("Workspace.xml"), false);
    _Settings->SaveAll(false);
    EXPECT_FALSE(QFileInfo::exists(UserFile(QStringLiteral("Preferences.xml"))));
    EXPECT_FALSE(QFileInfo::exists(DefaultProjectFile(QStringLiteral("Workspace.xml"))));

    preferences->Open(cTheme)->setText(QStringLiteral("Mine"));
    workspace->Open(cLastPath)->setText(QStringLiteral("/home/a/b.xml"));
    _Settings->SaveAll(true);
    EXPECT_FALSE(QFileInfo::exists(UserFile(QStringLiteral("Preferences.xml"))));
    EXPECT_TRUE(ReadStoreFile(DefaultProjectFile(QStringLiteral("Workspace.xml")))
                    .contains("\r\n\t<file_last_active>\r\n\t\t<path>/home/a/b.xml</path>\r\n"));

    _Settings->SaveAll(false);
    const QByteArray saved = ReadStoreFile(UserFile(QStringLiteral("Preferences.xml")));
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<preferences ")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\t\t<active>Mine</active>\r\n"));

    // Read back by a new store: the merged copy keeps the change.
    const Ref<IySettings> again = New<CySettings>();
    EXPECT_EQ(again->Open(QStringLiteral("Preferences.xml"), false)->Open(cTheme)->getText(), QStringLiteral("Mine"));
    EXPECT_EQ(again->Open(QStringLiteral("Workspace.xml"), false)->Open(cLastPath)->getText(),
              QStringLiteral("/home/a/b.xml"));

    const Ref<IySettingsBlock> reset = _Settings->Open(QStringLiteral("Preferences.xml"), true);
    EXPECT_NE(reset.identity(), preferences.identity());
    EXPECT_EQ(reset->Open(QStringLiteral("/"))->getXML(), reset->OpenFactory(QStringLiteral("/"))->getXML());
    _Settings->SaveAll(false);
    EXPECT_EQ(ReadStoreFile(UserFile(QStringLiteral("Preferences.xml"))),
              ReadStoreFile(AppPathSettings(tdInclude) + QStringLiteral("Preferences.xml")));
    EXPECT_TRUE(_Boxes.isEmpty()) << _Boxes.join(u'|').toStdString();
}

// An older per-user copy: a setting the schema added comes from the
// factory, a value it no longer allows falls back, the rest is kept.
TEST_F(SettingsStoreTest, OlderPreferencesAreMerged) {
    QByteArray older = ReadStoreFile(AppPathSettings(tdInclude) + QStringLiteral("Preferences.xml"));
    older.replace("\t<themes>\r\n\t\t<active>Tarnwick Light</active>\r\n\t</themes>\r\n", "");
    older.replace("<xpath_completion>true</xpath_completion>", "<xpath_completion>perhaps</xpath_completion>");
    older.replace("<size>13</size>", "<size>14</size>");
    older.replace("version=\"1\"", "version=\"0\"");
    WriteStoreFile(UserFile(QStringLiteral("Preferences.xml")), older);
    const Ref<IySettingsBlock> block = _Settings->Open(QStringLiteral("Preferences.xml"), false);
    EXPECT_EQ(block->Open(cTheme)->getText(), block->GetDefaultSettingAsString(cTheme));
    EXPECT_EQ(block->Open(cCompletion)->getText(), block->GetDefaultSettingAsString(cCompletion));
    EXPECT_EQ(block->Open(cFont)->getText(), QStringLiteral("14"));
    EXPECT_EQ(block->Open(QStringLiteral("/TN:preferences/@version"))->getText(), QStringLiteral("1"));
    EXPECT_TRUE(_Boxes.isEmpty()) << _Boxes.join(u'|').toStdString();
}

// A working copy that cannot be used is kept beside as
// "<name>.invalid-<date>", the user is told once, and the factory copy
// serves; nothing is written over the kept file.
TEST_F(SettingsStoreTest, UnusableWorkingCopyIsKeptAside) {
    struct TyCase {
        const char *Name;
        QByteArray Bytes;
        const char *Reason;
    };
    const TyCase cases[] = {
        {"Snippets.xml", "<snippets xmlns=\"http://tarnwick.example/settings/Snippets\"><unknown/></snippets>",
         "Reason: "},
        {"Preferences.xml", "<preferences xmlns=\"http://tarnwick.example/settings/Preferences\"><general>", "Line: 1"},
        // well-formed and valid on its own terms, but two settings where the
        // schema has one: the merge refuses it
        {"Preferences.xml",
         "<preferences xmlns=\"http://tarnwick.example/settings/Preferences\"><font><name>a</name><name>b</name>"
         "</font></preferences>",
         "Assertion failure"},
    };
    const QString aside = QStringLiteral(".invalid-") + QDate::currentDate().toString(Qt::ISODate);
    for (const TyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = QLatin1String(c.Name);
        const QString path = UserFile(name);
        QFile::remove(path + aside);
        WriteStoreFile(path, c.Bytes);
        _Boxes.clear();
        const Ref<IySettings> settings = New<CySettings>();
        const Ref<IySettingsBlock> block = settings->Open(name, false);
        EXPECT_EQ(block->Open(QStringLiteral("/"))->getXML(), block->OpenFactory(QStringLiteral("/"))->getXML());
        EXPECT_EQ(ReadStoreFile(path + aside), c.Bytes);
        EXPECT_FALSE(QFileInfo::exists(path));
        ASSERT_EQ(_Boxes.size(), 1);
        EXPECT_TRUE(_Boxes[0].contains(path + aside)) << _Boxes[0].toStdString();
        EXPECT_TRUE(_Boxes[0].contains(QLatin1String(c.Reason))) << _Boxes[0].toStdString();

        // The next store finds no unusable copy and says nothing.
        New<CySettings>()->Open(name, false);
        EXPECT_EQ(_Boxes.size(), 1);
        settings->SaveAll(false);
        EXPECT_EQ(ReadStoreFile(path + aside), c.Bytes);
    }
    // A second unusable copy on the same day does not replace the first one.
    WriteStoreFile(UserFile(QStringLiteral("Snippets.xml")), "not xml");
    New<CySettings>()->Open(QStringLiteral("Snippets.xml"), false);
    EXPECT_EQ(ReadStoreFile(UserFile(QStringLiteral("Snippets.xml")) + aside), cases[0].Bytes);
    EXPECT_EQ(ReadStoreFile(UserFile(QStringLiteral("Snippets.xml")) + aside + QStringLiteral("-2")),
              QByteArray("not xml"));
}

// Creating, opening, saving as and closing projects in a temporary folder.
TEST_F(SettingsStoreTest, ProjectLifecycle) {
    int windowsWritten = 0;
    SetSettingsWriteAllWindowsHook([&windowsWritten] { ++windowsWritten; });
    QString error;

    EXPECT_EQ(_Settings->getProjectType(), TyProjectType::ptProjectNil);
    EXPECT_EQ(_Settings->getProjectName(), QStringLiteral("PROJECT"));
    EXPECT_EQ(_Settings->getProjectDataFolderURL()->getToStr(), UserURLProject(tdInclude));

    // The extension test is case-sensitive; an existing file is refused too.
    const Ref<IyURL> upper = URLOfStore(_Temp.filePath(QStringLiteral("x.TNPRJ")));
    EXPECT_FALSE(_Settings->CreateProject(upper, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create project: "))) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral("x.TNPRJ."))) << error.toStdString();
    WriteStoreFile(_Temp.filePath(QStringLiteral("old.tnprj")), QByteArray());
    EXPECT_FALSE(_Settings->CreateProject(URLOfStore(_Temp.filePath(QStringLiteral("old.tnprj"))), error));
    EXPECT_EQ(_Settings->getProjectType(), TyProjectType::ptProjectNil);

    // Untitled: the settings stay in memory.
    EXPECT_TRUE(_Settings->NewProject());
    EXPECT_EQ(_Settings->getProjectType(), TyProjectType::ptProjectUntitled);
    EXPECT_EQ(_Settings->getProjectName(), QStringLiteral("Untitled"));
    _Settings->Open(QStringLiteral("Workspace.xml"), false)->Open(cLastPath)->setText(QStringLiteral("/p/q.xml"));
    _Settings->SaveAll(false);
    EXPECT_FALSE(QFileInfo::exists(AppPathHome(tdInclude) + QStringLiteral("Workspace.xml")));

    // Save as: the empty project file, the data folder beside it, the recent list.
    const QString projectPath = _Temp.filePath(QStringLiteral("New Books.tnprj"));
    const Ref<IyURL> project = URLOfStore(projectPath);
    ASSERT_TRUE(_Settings->SaveProjectAs(project, error)) << error.toStdString();
    EXPECT_EQ(windowsWritten, 1);
    EXPECT_EQ(_Settings->getProjectType(), TyProjectType::ptProject);
    EXPECT_EQ(_Settings->getProjectName(), QStringLiteral("New Books"));
    EXPECT_EQ(_Settings->getProjectPath()->getToStr(), projectPath);
    EXPECT_TRUE(
        _Settings->getProjectDataFolderURL()->getToStr().endsWith(QStringLiteral("/New%20Books.Tarnwick%20Project/")));
    EXPECT_TRUE(QFileInfo(projectPath).isFile());
    EXPECT_EQ(QFileInfo(projectPath).size(), 0);
    const QString dataFolder = _Temp.filePath(QStringLiteral("New Books.Tarnwick Project/"));
    EXPECT_TRUE(ReadStoreFile(dataFolder + QStringLiteral("Workspace.xml")).contains("<path>/p/q.xml</path>"));
    // The recent list's file: UTF-16LE, newest first, CR LF after each URL.
    const QByteArray recent = ReadStoreFile(UserPathProjects(tdInclude) + QStringLiteral("Recent.txt"));
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t *>(recent.constData()), recent.size() / 2)
                    .startsWith(project->getToStr() + QStringLiteral("\r\n")));
    EXPECT_FALSE(_Settings->SaveProjectAs(project, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot save project as: "))) << error.toStdString();

    // Open it in a new store: its own settings come back.
    const Ref<IySettings> other = New<CySettings>();
    EXPECT_FALSE(other->OpenExistingProject(URLOfStore(_Temp.filePath(QStringLiteral("none.tnprj"))), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open project: "))) << error.toStdString();
    ASSERT_TRUE(other->OpenProject(project, false, error)) << error.toStdString();
    EXPECT_EQ(other->Open(QStringLiteral("Workspace.xml"), false)->Open(cLastPath)->getText(),
              QStringLiteral("/p/q.xml"));

    // Closing saves the project and goes back to the default project.
    other->Open(QStringLiteral("Workspace.xml"), false)->Open(cLastPath)->setText(QStringLiteral("/closed.xml"));
    EXPECT_TRUE(other->CloseProject());
    EXPECT_EQ(windowsWritten, 2);
    EXPECT_EQ(other->getProjectType(), TyProjectType::ptProjectNil);
    EXPECT_EQ(other->getProjectDataFolderURL()->getToStr(), UserURLProject(tdInclude));
    EXPECT_TRUE(ReadStoreFile(dataFolder + QStringLiteral("Workspace.xml")).contains("<path>/closed.xml</path>"));

    // A new project through OpenProject(..., true).
    ASSERT_TRUE(other->OpenProject(URLOfStore(_Temp.filePath(QStringLiteral("Fresh.tnprj"))), true, error));
    EXPECT_TRUE(ReadStoreFile(_Temp.filePath(QStringLiteral("Fresh.Tarnwick Project/Workspace.xml")))
                    .contains("<path>/closed.xml</path>"));
}

// A missing node ends the process with the message, after the main window
// had its chance to offer documents for saving.
TEST_F(SettingsStoreTest, MissingNodeIsFatal) {
    const auto stop = [this](const QString &RelativeURL, const QString &XPath, bool Factory) {
        SetMessageBoxHook(nullptr); // the message goes to stderr
        SetSettingsFatalStopHook([] {
            std::fputs("OFFERED DOCUMENTS FOR SAVING\n", stderr);
            std::fflush(stderr);
        });
        const Ref<IySettingsBlock> block = _Settings->Open(RelativeURL, false);
        if (Factory)
            block->OpenFactory(XPath);
        else
            block->Open(XPath);
    };
    EXPECT_EXIT(stop(QStringLiteral("Preferences.xml"), QStringLiteral("/TN:preferences/TN:nope"), false),
                testing::ExitedWithCode(cFatalStopExitCode),
                "Tarnwick cannot find XPath \"/TN:preferences/TN:nope\" in settings file \"Preferences.xml\" \\(or "
                "settings file is corrupt\\)\\..*Tarnwick will stop now\\..*Please contact .*OFFERED DOCUMENTS");
    EXPECT_EXIT(stop(QStringLiteral("Preferences.xml"), QStringLiteral("/TN:preferences/TN:nope"), true),
                testing::ExitedWithCode(cFatalStopExitCode),
                "in default settings file \"Preferences.xml\".*OFFERED DOCUMENTS");
    EXPECT_EXIT(stop(QStringLiteral("Nothing.xml"), QStringLiteral("/"), false),
                testing::ExitedWithCode(cFatalStopExitCode),
                "Tarnwick cannot open settings file \"Nothing.xml\"\\..*Tarnwick will stop now.*OFFERED DOCUMENTS");
}
