// Messages raised below the localisation (the file layer, a platform
// stand-in) reach the user in the active language: the shipped German
// translation is built and loaded, and their failures come out in German.
#include "Localization/Localizer_y.h"
#include "Localization/ResourcesRedirection_y.h"

#include "IO/FileSystem_y.h"
#include "IO/PathOrURL_y.h"
#include "LocalizationTestSupport.h"
#include "Platform/Processes/ProcessStart.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(GermanMessages, FileLayerAndPlatformFailuresComeOutInGerman) {
    QTemporaryDir work;
    const QString folder = work.filePath(QStringLiteral("full/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("kept.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const Ref<IyURL> folderURL = PathOrURLToIyURL(folder);
    ASSERT_TRUE(folderURL);
    const auto deleteFolder = [&] { FileSystems()->DeleteFolder(folderURL, nullptr); };
    const auto startMissing = [] { StartProcess(QStringLiteral("/nonexistent/tarnwick-helper"), {}); };

    // Built in: English.
    EXPECT_TRUE(MessageOf(deleteFolder).contains(QStringLiteral("Folder is not empty.")));

    {
        const TyGermanCatalogue german;
        ASSERT_TRUE(german.getLoaded());
        const QString io = MessageOf(deleteFolder);
        EXPECT_TRUE(io.contains(QStringLiteral("Der Ordner kann nicht gelöscht werden."))) << io.toStdString();
        EXPECT_TRUE(io.contains(QStringLiteral("Der Ordner ist nicht leer."))) << io.toStdString();
        EXPECT_FALSE(io.contains(QStringLiteral("not empty"))) << io.toStdString();

        const QString platform = MessageOf(startMissing);
        EXPECT_TRUE(platform.startsWith(
            QStringLiteral("Das Programm \"/nonexistent/tarnwick-helper\" kann nicht gestartet werden.")))
            << platform.toStdString();
    }

    // The catalogue released, the built-in texts are back.
    EXPECT_TRUE(MessageOf(startMissing)
                    .startsWith(QStringLiteral("Cannot start the program \"/nonexistent/tarnwick-helper\".")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("kept.xml")));
}
