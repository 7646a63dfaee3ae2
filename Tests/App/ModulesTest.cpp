#include "App/Modules_y.h"
#include "IO/URL_y.h"
#include "Remote/ChilkatSFTP_y.h"
#include "Remote/ChilkatZip_y.h"
#include "Remote/Chilkat_y.h"
#include "Support/TestPaths.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// The libraries in the order the top CMakeLists.txt declares them, lowest floor first.
QStringList DeclaredLibraries() {
    QFile file(TestDataPath("/../../CMakeLists.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    static const QRegularExpression declaration(QStringLiteral(R"(^\s*tarnwick_library\(\s*(\w+))"),
                                                QRegularExpression::MultilineOption);
    for (auto it = declaration.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

} // namespace

TEST(ProgramModules, AreNamedByLibraryAndFollowTheFloors) {
    const QStringList libraries = DeclaredLibraries();
    ASSERT_GT(libraries.size(), 10);
    qsizetype previous = -1;
    QString previousName;
    for (const TyModule &module : ProgramModules()) {
        const QString name = QString::fromLatin1(module.Name);
        const qsizetype floor = libraries.indexOf(name);
        ASSERT_GE(floor, 0) << "not a library: " << module.Name;
        EXPECT_GE(floor, previous) << module.Name << " is set up after the higher " << previousName.toStdString();
        previous = floor;
        previousName = name;
    }
}

// An archive that reads quickly shows nothing; one that takes more than a
// second shows a window with its name and Cancel, which stops the work, and
// the window goes with the outermost operation.
TEST(ArchiveProgress, AppearsAfterASecondAndCancels) {
    InstallZipProgress();
    const TyZipProgressHooks Hooks = SetZipProgressHooks({});
    const auto Window = [] {
        for (QWidget *Top : QApplication::topLevelWidgets())
            if (auto *Dialog = qobject_cast<QProgressDialog *>(Top); Dialog && Dialog->isVisible())
                return Dialog;
        return static_cast<QProgressDialog *>(nullptr);
    };
    Hooks.Begin(QStringLiteral("/tmp/book.docx"), false);
    EXPECT_TRUE(Hooks.Step(0, 100));
    EXPECT_EQ(Window(), nullptr);
    QThread::msleep(1100);
    // Unpacking an entry inside the same operation belongs to it.
    Hooks.Begin(QStringLiteral("/tmp/book.docx"), false);
    EXPECT_TRUE(Hooks.Step(50, 100));
    QProgressDialog *Dialog = Window();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->labelText(), QStringLiteral("Reading the archive \"/tmp/book.docx\"\u2026"));
    EXPECT_EQ(Dialog->value(), 500);
    Dialog->cancel();
    EXPECT_FALSE(Hooks.Step(60, 100));
    Hooks.End();
    EXPECT_FALSE(Hooks.Step(70, 100)) << "the cancel holds for the whole operation";
    Hooks.End();
    for (QWidget *Top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QProgressDialog *>(Top), nullptr);
}

// A server transfer shows the same window, named by its URL, and only on the
// UI thread: a transfer on another thread is never shown and never cancelled.
TEST(TransferProgress, AppearsOnTheUIThreadOnly) {
    InstallZipProgress();
    const TyTransferProgressHooks Hooks = SetTransferProgressHooks({});
    SetZipProgressHooks({});
    bool Elsewhere = false;
    std::thread Worker([&] {
        Hooks.Begin(QStringLiteral("https://h/far.xml"));
        QThread::msleep(1100);
        Elsewhere = Hooks.Step(1, 2);
        Hooks.End();
    });
    Worker.join();
    EXPECT_TRUE(Elsewhere);
    for (QWidget *Top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QProgressDialog *>(Top), nullptr);

    Hooks.Begin(QStringLiteral("https://h/a.xml"));
    QThread::msleep(1100);
    EXPECT_TRUE(Hooks.Step(1, 4));
    QProgressDialog *Dialog = nullptr;
    for (QWidget *Top : QApplication::topLevelWidgets())
        if (auto *D = qobject_cast<QProgressDialog *>(Top); D && D->isVisible())
            Dialog = D;
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->labelText(), QStringLiteral("Transferring \"https://h/a.xml\"\u2026"));
    Dialog->cancel();
    EXPECT_FALSE(Hooks.Step(2, 4));
    Hooks.End();
}

// An SFTP stream opened on the UI thread and released by a background load's
// thread ends its progress there: the next transfer shows its own window, a
// Cancel stops that transfer only, and no window is left behind.
TEST(SFTPProgress, EndsFromAnyThreadAndCancelsOneTransferOnly) {
    InstallZipProgress();
    const auto Window = [] {
        for (QWidget *Top : QApplication::topLevelWidgets())
            if (auto *Dialog = qobject_cast<QProgressDialog *>(Top); Dialog && Dialog->isVisible())
                return Dialog;
        return static_cast<QProgressDialog *>(nullptr);
    };
    auto Loaded = std::make_unique<TySFTPProgress>(New<CyURL>(QStringLiteral("sftp://h/big.xml")), false);
    std::thread([&] { Loaded.reset(); }).join();
    QCoreApplication::processEvents();

    {
        TySFTPProgress Save(New<CyURL>(QStringLiteral("sftp://h/small.xml")), true);
        QThread::msleep(1100);
        EXPECT_NO_THROW(Save.Step(1, 2));
        QProgressDialog *Dialog = Window();
        ASSERT_NE(Dialog, nullptr);
        EXPECT_EQ(Dialog->labelText(), QStringLiteral("Writing \"sftp://h/small.xml\"\u2026"));
        Dialog->cancel();
        EXPECT_THROW(Save.Step(2, 2), QuintleException);
    }
    EXPECT_EQ(Window(), nullptr);
    {
        TySFTPProgress Next(New<CyURL>(QStringLiteral("sftp://h/small.xml")), true);
        QThread::msleep(1100);
        EXPECT_NO_THROW(Next.Step(1, 2)) << "the cancel was the earlier transfer's";
    }
    EXPECT_EQ(Window(), nullptr);
    SetZipProgressHooks({});
    SetSFTPProgressHooks({});
    SetTransferProgressHooks({});
}
