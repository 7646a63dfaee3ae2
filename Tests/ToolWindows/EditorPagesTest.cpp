// Documents opened on the main window's pages: one editor per page, read
// through the file systems, and nothing added when a document cannot be read.
#include "System/Command_xI.h"
#include "ToolWindows/EditorPages_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(EditorPages, OpenAddsALoadedEditorOnANewPage) {
    InstallFiletypeTextHooks();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<a>\n  <b/>\n</a>\n");
    file.close();
    TyEditorPages pages;
    QString error;
    TxEditor *editor = pages.OpenEditor(New<CyURL>(QStringLiteral("file://") + path), error, nullptr);
    ASSERT_NE(editor, nullptr) << error.toStdString();
    EXPECT_EQ(pages.getEditorCount(), 1);
    EXPECT_EQ(pages.getEditors(0), editor);
    EXPECT_EQ(editor->getTextList()->getCount(), 4);
    EXPECT_EQ(pages.getActivePage()->getCaptionW(), QStringLiteral("a.xml"));
    EXPECT_TRUE(editor->getURLIsReal());

    TxEditor *missing =
        pages.OpenEditor(New<CyURL>(QStringLiteral("file://") + dir.filePath(QStringLiteral("none.xml"))), error, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("none.xml"))) << error.toStdString();
    EXPECT_EQ(pages.getEditorCount(), 1);
    EXPECT_EQ(pages.getPageCount(), 1);
}

TEST(EditorPages, RegistrationEndsWithThePages) {
    {
        TyEditorPages pages;
        SetEditorPages(&pages);
        EXPECT_EQ(EditorPages(), &pages);
    }
    EXPECT_EQ(EditorPages(), nullptr);
}

}  // namespace
