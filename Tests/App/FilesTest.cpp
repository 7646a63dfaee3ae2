#include "App/Command_xT.h"
#include "ToolWindows/EditorPages_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

Ref<IyURL> URLOf(const QString &Path) { return New<CyURL>(QUrl::fromLocalFile(Path).toString(QUrl::FullyEncoded)); }

class FilesOpenURL : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_Dir.isValid());
        ASSERT_TRUE(QDir(_Dir.path()).mkdir(QStringLiteral("folder")));
        QFile file(_Dir.filePath(QStringLiteral("a.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<a/>");
    }
    void TearDown() override { SetEditorPages(nullptr); }

    bool Open(const QString &URLText, QString &Error) { return _Files->OpenURL(New<CyURL>(URLText), Error, nullptr); }

    QTemporaryDir _Dir;
    Ref<IxFiles> _Files = New<TxFiles>();
};

TEST_F(FilesOpenURL, FoldersAreOnlyCheckedAndDocumentsGoIntoEditors) {
    TyEditorPages pages;
    SetEditorPages(&pages);
    const QString folder = URLOf(_Dir.filePath(QStringLiteral("folder")))->getToStr();
    for (const QString &url : {folder, folder + u'/'}) {
        QString error;
        EXPECT_TRUE(Open(url, error)) << url.toStdString();
        EXPECT_EQ(pages.getEditorCount(), 0) << url.toStdString();
    }
    QString error;
    EXPECT_TRUE(Open(URLOf(_Dir.filePath(QStringLiteral("a.xml")))->getToStr(), error)) << error.toStdString();
    EXPECT_EQ(pages.getEditorCount(), 1);
}

TEST_F(FilesOpenURL, WithoutPagesWhatIsThereIsFoundAndWhatIsNotIsReported) {
    const struct {
        QString Name;
        bool Found;
    } cases[] = {{QStringLiteral("a.xml"), true}, {QStringLiteral("folder"), true}, {QStringLiteral("gone.xml"), false}};
    for (const auto &c : cases) {
        QString error;
        EXPECT_EQ(Open(URLOf(_Dir.filePath(c.Name))->getToStr(), error), c.Found) << c.Name.toStdString();
        EXPECT_EQ(error.contains(QStringLiteral("Cannot open")), !c.Found) << error.toStdString();
    }
}

}  // namespace
