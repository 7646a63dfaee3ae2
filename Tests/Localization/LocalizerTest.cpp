// The localizer: the languages on offer, the registry values, when the
// translated catalogue counts as valid, rebuilding it, and the failures that
// must leave it recorded as out of date.
#include "Localization/Localizer_y.h"
#include "Localization/ResourcesRedirection_y.h"
#include "Localization/Resources_y.h"

#include "Collections/Exception_y.h"
#include "System/ApplicationInfo_y.h"
#include "System/Registry_y.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

const ResourceString SSaveLocalizer("LocalizerTest", "&Save");

QStringList gShown;
void CaptureShown(const QString &Message) { gShown << Message; }

void WriteText(const QString &Path, const QByteArray &Bytes, qint64 AgeInSeconds) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Path.toStdString();
    f.write(Bytes);
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-AgeInSeconds), QFileDevice::FileModificationTime));
}

void SetAge(const QString &Path, qint64 AgeInSeconds) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-AgeInSeconds), QFileDevice::FileModificationTime));
}

QDateTime Modified(const QString &Path) { return QFileInfo(Path).fileTime(QFileDevice::FileModificationTime); }

void SetInstalledVersionID(const QString &VersionID) {
    const Ref<IyRegistryKey> root = New<CyRegistry>(KEY_ALL_ACCESS)->getCLASSES_ROOT();
    const QString path = ApplicationInfo()->getRegistryPathVersionID();
    root->CreateSubKey(path);
    root->OpenSubKey(path)->setValueAsString(QString(), VersionID);
}

const QByteArray cGerman =
    "msgid \"\"\r\nmsgstr \"\"\r\n\"Language: de\\n\"\r\n\r\nmsgid \"Save\"\r\nmsgstr \"Speichern\"\r\n";
const QByteArray cIDE = "msgid \"XML\"\r\nmsgstr \"XML\"\r\n";
const QByteArray cTarnwick =
    "msgid \"\"\r\nmsgstr \"\"\r\n\"Language: en\\n\"\r\n\r\nmsgid \"Tarnwick\"\r\nmsgstr \"Tarnwick\"\r\n";

class LocalizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString root = _Dir.path() + u'/';
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Languages")));
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("DoNotLocalize")));
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Localization")));
        _Folders.ExePath = root + QStringLiteral("program");
        _Folders.LanguagesPath = root + QStringLiteral("Languages/");
        _Folders.DoNotLocalizePath = root + QStringLiteral("DoNotLocalize/");
        _Folders.ResPath = root + QStringLiteral("Localization/tarnwick");
        WriteText(_Folders.ExePath, "program", 86400);
        WriteText(_Folders.LanguagesPath + QStringLiteral("German.po"), cGerman, 3600);
        WriteText(_Folders.LanguagesPath + QStringLiteral("Dutch.po"), "msgid \"Save\"\r\nmsgstr \"Opslaan\"\r\n",
                  3600);
        WriteText(_Folders.LanguagesPath + QStringLiteral("German.po.bak"), cGerman, 3600);
        WriteText(_Folders.LanguagesPath + QStringLiteral("Readme.txt"), "text", 3600);
        WriteText(_Folders.DoNotLocalizePath + CyLocalizer::cIDEDoNotLocalize, cIDE, 3600);
        WriteText(_Folders.DoNotLocalizePath + CyLocalizer::cTarnwickDoNotLocalize, cTarnwick, 3600);
        SetInstalledVersionID(QStringLiteral("build-1"));
        _Localizer = New<CyLocalizer>(_Folders);
        gShown.clear();
        SetShowExceptionHandler(CaptureShown);
    }
    void TearDown() override {
        SetShowExceptionHandler(nullptr);
        FreeResourceModule();
    }
    // The text of the test's resource string in the catalogue as written now.
    QString CatalogueText() {
        if (!LoadResourceModule(_Folders.ResPath))
            return QStringLiteral("(no catalogue)");
        const QString text = SSaveLocalizer.get();
        FreeResourceModule();
        return text;
    }

    QTemporaryDir _Dir;
    TyLocalizerFolders _Folders;
    Ref<IyLocalizer> _Localizer;
};

} // namespace

TEST_F(LocalizerTest, ListsTheLanguagesOfTheLanguagesFolder) {
    ASSERT_EQ(_Localizer->getCount(), 2);
    EXPECT_EQ(_Localizer->getLanguages(0), QStringLiteral("Dutch"));
    EXPECT_EQ(_Localizer->getLanguages(1), QStringLiteral("German"));
    EXPECT_EQ(_Localizer->getResPath()->getToStr(), _Folders.ResPath);
    EXPECT_EQ(_Localizer->getExePath()->getToStr(), _Folders.ExePath);
}

TEST_F(LocalizerTest, RegistryValues) {
    _Localizer->setVersionID(QStringLiteral("build-1"));
    _Localizer->setLanguage(QStringLiteral("Dutch"));
    EXPECT_EQ(_Localizer->getLanguage(), QStringLiteral("Dutch"));
    EXPECT_EQ(_Localizer->getVersionID(), QStringLiteral("---"));
    EXPECT_EQ(_Localizer->getTarnwickVersionID(), QStringLiteral("build-1"));
    // An empty version ID removes the value, also when it is already gone.
    _Localizer->setVersionID(QString());
    EXPECT_EQ(_Localizer->getVersionID(), QString());
    _Localizer->setVersionID(QString());
    EXPECT_EQ(_Localizer->getVersionID(), QString());
}

TEST_F(LocalizerTest, RebuildsOnlyWhenOutOfDate) {
    _Localizer->setLanguage(QStringLiteral("German"));
    EXPECT_FALSE(_Localizer->getIsValid());
    _Localizer->Localize();
    EXPECT_EQ(gShown, QStringList());
    EXPECT_EQ(_Localizer->getVersionID(), QStringLiteral("build-1"));
    EXPECT_TRUE(_Localizer->getIsValid());
    EXPECT_EQ(CatalogueText(), QStringLiteral("Speichern"));

    // Current: Localize leaves the catalogue alone.
    SetAge(_Folders.ResPath, 600);
    const QDateTime written = Modified(_Folders.ResPath);
    _Localizer->Localize();
    EXPECT_EQ(Modified(_Folders.ResPath), written);

    // A language file newer than the catalogue makes it stale.
    WriteText(_Folders.LanguagesPath + QStringLiteral("German.po"), "msgid \"Save\"\r\nmsgstr \"Sichern\"\r\n", 60);
    EXPECT_FALSE(_Localizer->getIsValid());
    _Localizer->Localize();
    EXPECT_EQ(gShown, QStringList());
    EXPECT_TRUE(_Localizer->getIsValid());
    EXPECT_EQ(CatalogueText(), QStringLiteral("Sichern"));

    // So do a do-not-localize file, a newer program file and another installation.
    SetAge(_Folders.LanguagesPath + QStringLiteral("German.po"), 3600);
    SetAge(_Folders.ResPath, 600);
    ASSERT_TRUE(_Localizer->getIsValid());
    SetAge(_Folders.DoNotLocalizePath + CyLocalizer::cTarnwickDoNotLocalize, 0);
    EXPECT_FALSE(_Localizer->getIsValid());
    SetAge(_Folders.DoNotLocalizePath + CyLocalizer::cTarnwickDoNotLocalize, 3600);
    ASSERT_TRUE(_Localizer->getIsValid());
    SetAge(_Folders.ExePath, 0);
    EXPECT_FALSE(_Localizer->getIsValid());
    SetAge(_Folders.ExePath, 86400);
    ASSERT_TRUE(_Localizer->getIsValid());
    SetInstalledVersionID(QStringLiteral("build-2"));
    EXPECT_FALSE(_Localizer->getIsValid());
    SetInstalledVersionID(QStringLiteral("build-1"));
    ASSERT_TRUE(_Localizer->getIsValid());
    // Choosing the language already chosen still asks for a rebuild.
    _Localizer->setLanguage(QStringLiteral("German"));
    EXPECT_FALSE(_Localizer->getIsValid());
    QFile::remove(_Folders.ResPath);
    _Localizer->setVersionID(QStringLiteral("build-1"));
    EXPECT_FALSE(_Localizer->getIsValid());
}

TEST_F(LocalizerTest, EnglishRemovesTheCatalogue) {
    _Localizer->setLanguage(QStringLiteral("German"));
    _Localizer->Localize();
    ASSERT_TRUE(QFile::exists(_Folders.ResPath));
    _Localizer->setLanguage(QStringLiteral("English"));
    _Localizer->Localize();
    EXPECT_FALSE(QFile::exists(_Folders.ResPath));
    EXPECT_EQ(gShown, QStringList());
}

TEST_F(LocalizerTest, UnsetLanguageIsTheBuiltInOne) {
    _Localizer->setLanguage(QStringLiteral("German"));
    _Localizer->Localize();
    ASSERT_TRUE(QFile::exists(_Folders.ResPath));
    _Localizer->setLanguage(QString());
    _Localizer->Localize();
    EXPECT_FALSE(QFile::exists(_Folders.ResPath));
    EXPECT_EQ(gShown, QStringList());
}

TEST_F(LocalizerTest, FailedRebuildsAreShownAndNotRecorded) {
    struct Case {
        const char *Language;
        QByteArray LanguageFile;
        QString Message;
    };
    const Case cases[] = {
        {"German", "msgid \"XML\"\r\nmsgstr \"XML-Datei\"\r\n",
         QStringLiteral("PO syntax error:\r\nConflict: XML - XML or XML-Datei")},
        {"German", "msgid \"Save\"\r\nmsgstr \"&Spei&chern\"\r\n",
         QStringLiteral("PO syntax error:\r\n& not allowed\r\n&Spei&chern")},
        {"Klingon", QByteArray(), QStringLiteral("Cannot open \"%1Klingon.po\".")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Language);
        if (!c.LanguageFile.isEmpty())
            WriteText(_Folders.LanguagesPath + QLatin1String(c.Language) + QStringLiteral(".po"), c.LanguageFile, 3600);
        _Localizer->setLanguage(QLatin1String(c.Language));
        gShown.clear();
        _Localizer->Localize();
        ASSERT_EQ(gShown.size(), 1);
        const QString expected = QString(c.Message).replace(QStringLiteral("%1"), _Folders.LanguagesPath);
        EXPECT_TRUE(gShown[0].startsWith(expected)) << gShown[0].toStdString();
        EXPECT_EQ(_Localizer->getVersionID(), QStringLiteral("---"));
        EXPECT_FALSE(_Localizer->getIsValid());
    }
}

// The catalogue is written twice: untranslated, then translated. When the
// second write fails (here: the file-size limit lets only the first one
// through), the version ID must not be recorded, or the broken catalogue
// would count as valid from then on.
TEST_F(LocalizerTest, FailedWriteIsNeverRecordedValid) {
    const QString longText = QString(30000, u'x');
    WriteText(_Folders.LanguagesPath + QStringLiteral("Long.po"),
              "msgid \"Save\"\r\nmsgstr \"" + longText.toUtf8() + "\"\r\n", 3600);
    _Localizer->setLanguage(QStringLiteral("Long"));
    const rlim_t limit = rlim_t(EncodeResourceModule(ProgramResources()).size() + 4096);

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = limit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    _Localizer->Localize();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(gShown.size(), 1);
    EXPECT_TRUE(gShown[0].startsWith(QStringLiteral("Cannot write the file \"%1\".").arg(_Folders.ResPath)))
        << gShown[0].toStdString();
    EXPECT_EQ(_Localizer->getVersionID(), QStringLiteral("---"));
    EXPECT_FALSE(_Localizer->getIsValid());
    // The untranslated catalogue stays whole.
    EXPECT_EQ(CatalogueText(), QStringLiteral("&Save"));

    // Without the limit the next start succeeds.
    gShown.clear();
    _Localizer->Localize();
    EXPECT_EQ(gShown, QStringList());
    EXPECT_TRUE(_Localizer->getIsValid());
    EXPECT_EQ(CatalogueText(), longText);
}

TEST_F(LocalizerTest, CollectBuildsALanguageTemplate) {
    WriteProgramResources(_Folders.ResPath);
    WriteText(_Folders.DoNotLocalizePath + CyLocalizer::cTarnwickDoNotLocalize, "msgid \"Save\"\r\nmsgstr \"Save\"\r\n",
              3600);
    Ref<IyPO> po = New<CyPO>();
    _Localizer->Collect(_Localizer->getResPath(), po);
    ASSERT_GT(po->getCount(), 1);
    EXPECT_EQ(po->getMsgIDByIndex(0), QString());
    EXPECT_TRUE(po->getMsgStrByIndex(0).startsWith(QStringLiteral("Project-Id-Version: \r\nPOT-Creation-Date: \r\n")));
    EXPECT_TRUE(po->getMsgStrByIndex(0).endsWith(QStringLiteral("Language: en\r\nX-Generator: Poedit 2.3.1\r\n")));
    // Texts that stay untranslated are left out; every other text is in,
    // untranslated.
    EXPECT_FALSE(po->getText().contains(QStringLiteral("msgid \"Save\"")));
    EXPECT_EQ(po->getMsgStrByMsgID(QStringLiteral("PO syntax error:")), QString());
}
