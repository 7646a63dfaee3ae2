// The shipped German translation taken through the whole path: the
// program's language files are merged, the catalogue is built and loaded, and
// the program's texts come out in German.
#include "Collections/ResourceStrings_y.h"
#include "Localization/Localizer_y.h"
#include "Localization/ResourcesRedirection_y.h"

#include "Collections/Exception_y.h"
#include "LocalizationTestSupport.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

namespace {

QStringList gShownGerman;
void CaptureShownGerman(const QString &Message) { gShownGerman << Message; }

// The repository's own data folders (CMake copies them beside the program).
QString RepositoryFolderGerman(const char *Name) {
    return QDir::cleanPath(TestDataPath("/../../") + QLatin1String(Name)) + u'/';
}

} // namespace

TEST(GermanTest, TheProgramSpeaksGerman) {
    QTemporaryDir dir;
    TyLocalizerFolders folders;
    folders.ExePath = QCoreApplication::applicationFilePath();
    folders.LanguagesPath = RepositoryFolderGerman("Languages");
    folders.DoNotLocalizePath = RepositoryFolderGerman("Languages - Do Not Localize");
    folders.ResPath = dir.filePath(QStringLiteral("tarnwick"));
    Ref<IyLocalizer> localizer = New<CyLocalizer>(folders);
    bool listed = false;
    for (int32_t i = 0; i < localizer->getCount(); ++i)
        listed = listed || localizer->getLanguages(i) == u"German";
    EXPECT_TRUE(listed);

    gShownGerman.clear();
    SetShowExceptionHandler(CaptureShownGerman);
    localizer->setLanguage(QStringLiteral("German"));
    localizer->Localize();
    SetShowExceptionHandler(nullptr);
    // Every shipped entry obeys the rules and nothing conflicts.
    EXPECT_EQ(gShownGerman, QStringList());
    ASSERT_TRUE(localizer->getIsValid());

    ASSERT_TRUE(LoadResourceModule(folders.ResPath));
    RedirectResourceFunctions();
    EXPECT_EQ(MessageOf([] { New<CyPO>()->getMsgStrByMsgID(QStringLiteral("Datei")); }),
              QStringLiteral("PO-Fehler:\r\nNicht gefunden: \"Datei\""));
    // Texts looked up through Qt's translate, declared here the way the
    // message boxes declare their captions, with the German access keys.
    EXPECT_EQ(RESOURCE_STRING("MessageBox_y", "&Yes"), QStringLiteral("&Ja"));
    EXPECT_EQ(QCoreApplication::translate("MessageBox_y", "&Yes"), QStringLiteral("&Ja"));
    (void)RESOURCE_STRING("Terminator_y", "We are sorry for the inconvenience.");
    EXPECT_EQ(QCoreApplication::translate("Terminator_y", "We are sorry for the inconvenience."),
              QStringLiteral("Wir bitten, die Unannehmlichkeiten zu entschuldigen."));
    // A text over several lines, as the command line's usage text.
    EXPECT_TRUE(RESOURCE_STRING("Tarnwick", "Tarnwick  [options]  file-1 .. file-N  folder-1 .. folder-N\r\n"
                                            "options:\r\n"
                                            "  -new-project\r\n"
                                            "  -project:{path or url}\r\n"
                                            "  -#:{number of tasks}")
                    .startsWith(QStringLiteral("Tarnwick  [Optionen]  Datei-1 .. Datei-N  Ordner-1 .. Ordner-N\r\n"
                                               "Optionen:\r\n")));
    // What Qt writes for a person (the file lists' dates and sizes, the
    // MIME database's type names) follows the language.
    EXPECT_EQ(QLocale().language(), QLocale::German);
    EXPECT_EQ(QLocale().toString(QDateTime(QDate(2026, 12, 31), QTime(20, 9)), QLocale::ShortFormat).toStdString(),
              "31.12.26 20:09");
    EXPECT_EQ(QLocale().formattedDataSize(173).toStdString(), "173 Bytes");
    FreeResourceModule();
    EXPECT_EQ(QCoreApplication::translate("MessageBox_y", "&Yes"), QStringLiteral("&Yes"));
    EXPECT_EQ(QLocale(), QLocale::system());
}
