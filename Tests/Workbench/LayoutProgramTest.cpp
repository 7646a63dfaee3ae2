// The layout file through the program itself: the real executable on the
// offscreen platform, with its own per-user folders, saves the layout it was
// given and restores it in a second run; a damaged layout is reported once
// and replaced by the factory layout.
#include "Support/ProgramFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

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
    void SetUp() override { ASSERT_TRUE(QFileInfo(cProgram).isExecutable()) << cProgram.toStdString(); }

    QString LayoutPath() const { return _Home.UserPath(QStringLiteral("Project/Windows.xml")); }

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
        TyProgramRun Process(_Home.Environment(QStringLiteral("500")), {});
        EXPECT_TRUE(Process.WaitExit()) << Process.Stderr().toStdString();
        return Process.Stderr();
    }

    // The main window's remembered floating place, without its position
    // (the offscreen platform may shift a window by its frame).
    static QString MainFloating(const QString &Layout) {
        const QRegularExpressionMatch M =
            QRegularExpression(
                QStringLiteral("<floating monitor=\"([^\"]*)\" state=\"([^\"]*)\"[^>]*window_width=\"(\\d+)\" "
                               "window_height=\"(\\d+)\""))
                .match(Layout);
        return M.hasMatch() ? M.captured(1) + u' ' + M.captured(2) + u' ' + M.captured(3) + u'x' + M.captured(4)
                            : QString();
    }

    TyProgramHome _Home;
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

// The layout and the catalogue list are read ahead, while the fonts load: a
// working copy of either that is no XML at all is still set aside and
// reported once each, and the start goes on with the factory copies to its
// end.
TEST_F(LayoutProgram, UnreadableLayoutAndCatalogueListReadAheadAreReportedOnceEach) {
    WriteLayout(QStringLiteral("not XML"));
    const QString Catalogs = _Home.UserPath(QStringLiteral("Settings/XMLCatalogs.xml"));
    QDir().mkpath(QFileInfo(Catalogs).absolutePath());
    QFile File(Catalogs);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("<not closed");
    File.close();
    const QString Err = Run();
    EXPECT_EQ(Err.count(QStringLiteral("cannot be used")), 2) << Err.toStdString();
    EXPECT_TRUE(Err.contains(QStringLiteral("Tarnwick exiting"))) << Err.toStdString();
    EXPECT_TRUE(ReadLayout().contains(QStringLiteral("{2DE6B7D4-995A-4B58-B08E-8FE29ADA0A0E}")))
        << ReadLayout().toStdString();
}
