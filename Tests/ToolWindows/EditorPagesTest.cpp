// Documents opened on the main window's pages: one editor per page, read
// through the file systems, and nothing added when a document cannot be read.
#include "System/Command_xI.h"
#include "ToolWindows/EditorPages_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace {

// Opens real files from a temporary directory through TyEditorPages::OpenEditor, which returns the
// new editor, or null with the reason in error. The same pages object then gets a file that does
// not exist, to show that a failed open leaves the earlier page and editor as they were.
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
    // Three line breaks make four lines, the last one empty.
    EXPECT_EQ(editor->getTextList()->getCount(), 4);
    EXPECT_EQ(pages.getActivePage()->getCaptionW(), QStringLiteral("a.xml"));
    EXPECT_TRUE(editor->getURLIsReal());

    // none.xml is never written, so the read fails. Both counts must stay at 1: an empty page left
    // behind would show in getPageCount.
    TxEditor *missing =
        pages.OpenEditor(New<CyURL>(QStringLiteral("file://") + dir.filePath(QStringLiteral("none.xml"))), error, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("none.xml"))) << error.toStdString();
    EXPECT_EQ(pages.getEditorCount(), 1);
    EXPECT_EQ(pages.getPageCount(), 1);
}

TEST(EditorPages, RegistrationEndsWithThePages) {
    {
        // The inner scope destroys the pages while they are still registered. Nothing here resets
        // the registration, so the destructor has to, or EditorPages() would return a dangling
        // pointer.
        TyEditorPages pages;
        SetEditorPages(&pages);
        EXPECT_EQ(EditorPages(), &pages);
    }
    EXPECT_EQ(EditorPages(), nullptr);
}

}  // namespace

// A character typed into a freshly opened document of each kind reaches its
// text: the file-type check after the edit must hold for every kind the
// detector gives.
TEST(EditorPages, TypingIntoEveryKindOfOpenedDocumentWorks) {
    InstallFiletypeTextHooks();
    QTemporaryDir dir;
    const struct {
        const char *Name;
        const char *Text;
    } cases[] = {
        {"a.txt", "plain words\nsecond line\n"},
        {"a.xml", "<a>\n  <b/>\n</a>\n"},
        {"a.dtd", "<!ELEMENT a (#PCDATA)>\n"},
        {"a.json", "{\"a\": [1, 2]}\n"},
        {"a.css", "p { color: red; }\n"},
        {"a.js", "var a = 1;\n"},
        {"empty.txt", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Text);
        file.close();
        // New pages for each case, so no document is affected by the one before.
        TyEditorPages pages;
        pages.resize(640, 480);
        pages.show();
        QString error;
        TxEditor *editor = pages.OpenEditor(New<CyURL>(QStringLiteral("file://") + path), error, nullptr);
        ASSERT_NE(editor, nullptr) << error.toStdString();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        // sendEvent delivers at once and takes no ownership, so the events can live on the stack
        // and the text can be checked straight afterwards.
        QCoreApplication::sendEvent(editor, &press);
        QCoreApplication::sendEvent(editor, &release);
        // The x must come first, so the caret has to stand at the start of a newly opened
        // document. For empty.txt it is the only character.
        EXPECT_TRUE(editor->getText(1, 1, 2, 1).startsWith(u'x')) << editor->getText(1, 1, 2, 1).toStdString();
    }
}
