// The system images: the list chosen for a size, and icons of files drawn
// with and without the link emblem.
#include "Controls/SystemImages_y.h"
#include "IO/FileSystemImages_y.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

TEST(SystemImages, TheSmallestListAtLeastAsWideIsChosen) {
    const Ref<IySystemImages> Images = New<CySystemImages>(96);
    const struct {
        int32_t Width, Size;
    } Cases[] = {{1, 16}, {16, 16}, {17, 32}, {20, 32}, {33, 48}, {49, 256}, {256, 256}, {1000, 256}};
    for (const auto &Case : Cases)
        EXPECT_EQ(Images->GetBestItem(Case.Width, 0)->getImageSize(), QSize(Case.Size, Case.Size)) << Case.Width;
    // At 144 DPI the first three lists grow, the jumbo list stays.
    const Ref<IySystemImages> Scaled = New<CySystemImages>(144);
    EXPECT_EQ(Scaled->GetBestItem(20, 0)->getImageSize(), QSize(24, 24));
    EXPECT_EQ(Scaled->GetBestItem(300, 0)->getImageSize(), QSize(256, 256));
}

TEST(SystemImages, AFilesIconDrawsAndTheLinkEmblemAddsToIt) {
    const int32_t Index = SystemImageIndex(QCoreApplication::applicationFilePath());
    if (Index < 0)
        GTEST_SKIP() << "the desktop offers no file icons here";
    const Ref<IySystemImages> Images = New<CySystemImages>(96);
    QImage Plain(32, 32, QImage::Format_ARGB32), Linked(32, 32, QImage::Format_ARGB32);
    Plain.fill(Qt::transparent);
    Linked.fill(Qt::transparent);
    {
        QPainter P(&Plain), L(&Linked);
        Images->Draw(&P, Index, 0, 0, 32, 32);
        Images->DrawWithShortcutOverlay(&L, Index, 0, 0, 32, 32);
    }
    EXPECT_NE(Plain, Linked);
    EXPECT_EQ(SystemImageIndex(QCoreApplication::applicationFilePath()), Index);
}

TEST(SystemImages, TheFileSystemsImagesHavePictures) {
    const Ref<IyFileSystemImages> Images = FileSystemImages();
    for (const int32_t Index : {Images->GetFileImageIndex(QStringLiteral(".xml"), false),
                                Images->GetFolderImageIndex(false), Images->GetFolderImageIndex(true)})
        EXPECT_FALSE(FileSystemImageIcon(Index).isNull()) << Index;
    EXPECT_TRUE(FileSystemImageIcon(-1).isNull());
    EXPECT_TRUE(FileSystemImageIcon(1 << 30).isNull());
}

// The lists and trees draw the indexes that the entries give: a remote
// back end's by the extension, the local one's by the name, folders alike.
TEST(SystemImages, EveryEntrysImageIndexDrawsAPicture) {
    const Ref<IyFileSystemImages> Images = FileSystemImages();
    const struct {
        const char *What;
        int32_t Index;
    } Cases[] = {
        {"remote file", Images->GetFileImageIndex(QStringLiteral(".xml"), false)},
        {"remote unknown type", Images->GetFileImageIndex(QStringLiteral(".nosuchtype"), false)},
        {"local file", Images->GetFileNameImageIndex(QStringLiteral("/data/a.xml"))},
        {"local file by path", SystemImageIndex(QCoreApplication::applicationFilePath())},
        {"folder", Images->GetFolderImageIndex(false)},
        {"open folder", Images->GetFolderImageIndex(true)},
    };
    const Ref<IySystemImages> Lists = New<CySystemImages>(96);
    for (const auto &C : Cases) {
        QImage Shot(16, 16, QImage::Format_ARGB32);
        Shot.fill(Qt::transparent);
        {
            QPainter P(&Shot);
            Lists->Draw(&P, C.Index, 0, 0, 16, 16);
        }
        bool Painted = false;
        for (int Y = 0; Y < Shot.height() && !Painted; ++Y)
            for (int X = 0; X < Shot.width() && !Painted; ++X)
                Painted = qAlpha(Shot.pixel(X, Y)) != 0;
        EXPECT_TRUE(Painted) << C.What;
    }
}

TEST(WindowTexts, ApplicationTitleAndClearedText) {
    QWidget W;
    W.setWindowTitle(QStringLiteral("Kept"));
    ClearWindowText(&W);
    EXPECT_TRUE(W.windowTitle().isEmpty());
    const QString Before = GetApplicationTitleW();
    const QString Shown = QGuiApplication::applicationDisplayName();
    SetApplicationTitleW(QStringLiteral("books.xml - Tarnwick 22"));
    EXPECT_EQ(GetApplicationTitleW(), QStringLiteral("books.xml - Tarnwick 22"));
    // Qt adds its display name to the titles of the other windows: the
    // document's name stays out of a dialog's title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), Shown);
    SetApplicationTitleW(Before);
}
