// Application information: version texts, registry paths, the user agent and
// file times.
#include "System/ApplicationInfo_y.h"
#include "System/BuildEnvironment_y.h"
#include "System/FileInfo_y.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

using enum TyVersionInfo;

// The parts asked for are joined by a dot. The integer form has a value only when that text is one
// plain number: "22" gives 22, while "22.20240131" gives 0, as does the empty text. viWinXX adds
// nothing here, alone or beside the others.
TEST(ApplicationInfo, VersionTexts) {
    // Name, version and build are given outright, so the expected texts do not depend on the date
    // of the program file.
    const Ref<IyApplicationInfo> info = New<CyApplicationInfo>(QStringLiteral("Tarnwick"), QStringLiteral("22"),
                                                               QStringLiteral("20240131"));
    struct Case {
        TyVersionInfos Infos;
        const char *Text;
        int32_t Integer;
    };
    const Case cases[] = {
        {{}, "", 0},
        {{viMajor}, "22", 22},
        {{viBuild}, "20240131", 20240131},
        {{viMajor, viBuild}, "22.20240131", 0},
        {{viMajor, viBuild, viWinXX}, "22.20240131", 0},
        {{viWinXX}, "", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(info->getVersion(c.Infos), QString::fromLatin1(c.Text));
        EXPECT_EQ(info->getVersionAsInteger(c.Infos), c.Integer) << c.Text;
    }
}

TEST(ApplicationInfo, NamesAndRegistryPaths) {
    const Ref<IyApplicationInfo> info = ApplicationInfo();
    EXPECT_EQ(info->getName(), QStringLiteral("Tarnwick"));
    EXPECT_EQ(info->getNameWinXX(), QStringLiteral("Tarnwick"));
    EXPECT_EQ(info->getExe(), QStringLiteral("tarnwick"));
    EXPECT_EQ(info->getRegistryPathApplication(), QStringLiteral("Software\\Tarnwick 22"));
    EXPECT_EQ(info->getRegistryPathApplicationID(), QStringLiteral("Applications\\Tarnwick.exe\\Tarnwick ID"));
    EXPECT_EQ(info->getRegistryPathApplicationLocalization(), QStringLiteral("Software\\Tarnwick 22\\Localization"));
    EXPECT_EQ(info->getRegistryPathVersionID(), QStringLiteral("Applications\\Tarnwick.exe\\Version ID"));
    EXPECT_EQ(GetUserAgent(), QStringLiteral("Tarnwick/22"));
}

TEST(ApplicationInfo, BuildTextIsTheUTCDateOfTheProgramFile) {
    // The build text follows the UTC date, so the expected text does not change with the machine's
    // time zone. Month and day are padded to two digits: 31 January 2024 becomes "20240131".
    const TySystemTime built = BuildEnvironment()->GetBuiltUTCDateTime()->getAsSystemTime();
    const QString expected = QStringLiteral("%1%2%3")
                                 .arg(built.Year)
                                 .arg(built.Month, 2, 10, QLatin1Char('0'))
                                 .arg(built.Day, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(ApplicationInfo()->getVersion({viBuild}), expected);
    EXPECT_EQ(expected.size(), 8);
}

TEST(FileInfo, FileTimes) {
    Ref<IyLocalDateTime> created, accessed, written;
    // A file that cannot be found is reported through the return value, not by an exception.
    EXPECT_FALSE(GetFileTimes(QStringLiteral("/nonexistent/file"), created, accessed, written));

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/f.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed before its times are set, so that no later write can move them.
    file.close();
    // Access 2001-09-09 01:46:40 UTC, write one day later.
    const struct timespec times[2] = {{1000000000, 0}, {1000086400, 0}};
    // The first entry is the access time and the second the modification time, so swapped results
    // would show up below.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0), 0);
    ASSERT_TRUE(GetFileTimes(path, created, accessed, written));
    // The results are local times. Converting them back to UTC makes the comparison hold in every
    // time zone.
    EXPECT_EQ(accessed->ToUTCDateTime()->getAsFileTime().tv_sec, 1000000000);
    EXPECT_EQ(written->ToUTCDateTime()->getAsFileTime().tv_sec, 1000086400);
    // One day is 86400 seconds, or 86400000 milliseconds. The result is positive because the later
    // time is the object the method is called on.
    EXPECT_EQ(written->DiffInMSec(accessed), 86400000);
    // utimensat cannot set a creation time, so only the presence of a value is checked.
    EXPECT_TRUE(created);
}
