// The layout file through the program itself: the real executable on the
// offscreen platform, with its own per-user folders, saves the layout it was
// given and restores it in a second run; a damaged layout is reported once
// and replaced by the factory layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString cProgram = QStringLiteral(TARNWICK_BIN_DIR "/tarnwick");

const QString cLayout = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<workspace xmlns="http://tarnwick.example/settings/Windows" version="1">
  <windows>
    <window hint="MainToolWindow" group_id="{EDA8F5C4-663B-4728-A281-CEA94BB16989}" window_id="{2DE6B7D4-995A-4B58-B08E-8FE29ADA0A0E}" floating="true" visible="true">
      <docked/>
      <floating monitor="Screen0" state="Normal" window_left="30" window_top="40" window_width="%1" window_height="%2"/>
      <windows/>
    </window>%3
  </windows>
</workspace>
)");

class LayoutProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(cProgram).isExecutable()) << cProgram.toStdString();
        for (const char *Sub : {"home", "data", "config", "cache", "run"})
            QDir(_Home.path()).mkpath(QLatin1String(Sub));
        QFile::setPermissions(Path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString Path(const char *Relative) const { return _Home.path() + u'/' + QLatin1String(Relative); }
    QString LayoutPath() const { return Path("data/Tarnwick 22/Project/Windows.xml"); }

    void WriteLayout(const QString &Text) {
        QDir().mkpath(QFileInfo(LayoutPath()).absolutePath());
        QFile File(LayoutPath());
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Text.toUtf8());
    }
    QString ReadLayout() {
        QFile File(LayoutPath());
        return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
    }

    // One run that closes itself; its standard error.
    QString Run() {
        QProcess Process;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        Environment.insert(QStringLiteral("HOME"), Path("home"));
        Environment.insert(QStringLiteral("XDG_DATA_HOME"), Path("data"));
        Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
        Environment.insert(QStringLiteral("XDG_CACHE_HOME"), Path("cache"));
        Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("run"));
        Environment.insert(QStringLiteral("TARNWICK_TEST_CLOSE"), QStringLiteral("500"));
        Process.setProcessEnvironment(Environment);
        Process.start(cProgram, {});
        EXPECT_TRUE(Process.waitForFinished(60000));
        EXPECT_EQ(Process.exitCode(), 0);
        return QString::fromLocal8Bit(Process.readAllStandardError());
    }

    // The main window's remembered floating place, without its position
    // (the offscreen platform may shift a window by its frame).
    static QString MainFloating(const QString &Layout) {
        const QRegularExpressionMatch M =
            QRegularExpression(QStringLiteral("<floating monitor=\"([^\"]*)\" state=\"([^\"]*)\"[^>]*window_width=\"(\\d+)\" "
                                              "window_height=\"(\\d+)\""))
                .match(Layout);
        return M.hasMatch() ? M.captured(1) + u' ' + M.captured(2) + u' ' + M.captured(3) + u'x' + M.captured(4)
                            : QString();
    }

    QTemporaryDir _Home;
};

} // namespace

TEST_F(LayoutProgram, SavesTheLayoutAndRestoresItInTheNextRun) {
    WriteLayout(cLayout.arg(700).arg(500).arg(QString()));
    const QString First = Run();
    EXPECT_FALSE(First.contains(QStringLiteral("cannot be used"))) << First.toStdString();
    const QString Saved = ReadLayout();
    EXPECT_TRUE(Saved.contains(QStringLiteral("\r\n"))) << "not saved by the program";
    EXPECT_EQ(MainFloating(Saved), QStringLiteral("Screen0 Normal 700x500")) << Saved.toStdString();

    Run();
    EXPECT_EQ(MainFloating(ReadLayout()), QStringLiteral("Screen0 Normal 700x500")) << ReadLayout().toStdString();
}

TEST_F(LayoutProgram, DamagedLayoutIsReportedOnceAndReplaced) {
    const QString Unknown = QStringLiteral(R"(
    <window group_id="{11111111-2222-3333-4444-555555555555}" window_id="{66666666-2222-3333-4444-555555555555}" floating="true" visible="true">
      <docked/><floating/><windows/>
    </window>)");
    WriteLayout(cLayout.arg(700).arg(500).arg(Unknown));
    const QString Err = Run();
    EXPECT_EQ(Err.count(QStringLiteral("cannot be used")), 1) << Err.toStdString();
    EXPECT_TRUE(Err.contains(QStringLiteral("Tarnwick exiting"))) << Err.toStdString();
    const QString Saved = ReadLayout();
    EXPECT_FALSE(Saved.contains(QStringLiteral("{66666666"))) << Saved.toStdString();
    EXPECT_TRUE(Saved.contains(QStringLiteral("{2DE6B7D4-995A-4B58-B08E-8FE29ADA0A0E}"))) << Saved.toStdString();
}
