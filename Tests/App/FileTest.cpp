// The document command objects: the null document that stands for no
// document, and the command object over one page (its status texts, options,
// outside changes and the last active file it records).
#include "EditorPagesSupport.h"

#include "Collections/Hooks_y.h"
#include "IO/Encoding_y.h"
#include "IO/URLSyntax_y.h"
#include "Platform/TaskDialog/TaskDialog.h"
#include "Support/TestStrings.h"
#include "System/Settings_y.h"
#include "Windows/Editor/FoldingService_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/Filetype_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <utime.h>

namespace {

TEST(NullDocument, AnswersNoToEveryQueryAndIsCalledFiles) {
    const Ref<IxFile> nil = New<TxFileNil>();
    using Query = bool (IxFile::*)();
    const Query queries[] = {
        &IxFile::CanAssociateDTDOrSchema,
        &IxFile::CanGenerateSampleXMLFromDTD,
        &IxFile::CanGenerateSampleXMLFromRelaxNCSchema,
        &IxFile::CanGenerateSampleXMLFromRelaxNGSchema,
        &IxFile::CanGenerateSampleXMLFromXMLSchema,
        &IxFile::CanGenerate,
        &IxFile::CanGenerateDTD,
        &IxFile::CanGenerateRelaxNCSchema,
        &IxFile::CanGenerateRelaxNGSchema,
        &IxFile::CanGenerateXMLSchema,
        &IxFile::CanLearnXMLStructure,
        &IxFile::CanReloadFromStream,
        &IxFile::CanReloadFromURL,
        &IxFile::CanSave,
        &IxFile::CanSaveToAnyPath,
        &IxFile::CanSaveToAnyURL,
        &IxFile::CanClose,
        &IxFile::CanFollowHyperlink,
        &IxFile::CanPrint,
        &IxFile::CanCopyPathToClipboard,
        &IxFile::CanCopyURLToClipboard,
        &IxFile::CanCopyXPath,
        &IxFile::CanPreviewInDefaultBrowser,
        &IxFile::CanFindAnyText,
        &IxFile::CanFindPreviousText,
        &IxFile::CanFindNextText,
        &IxFile::CanGoToAnyLine,
        &IxFile::CanSearchAndReplaceAnyText,
        &IxFile::CanScanForDTDsXSDs,
        &IxFile::CanRenameElements,
        &IxFile::CanRenameNamespacePrefix,
        &IxFile::CanCommentSelection,
        &IxFile::CanUncommentSelection,
        &IxFile::CanSurroundWithElementTags,
        &IxFile::CanRemoveElementTags,
        &IxFile::CanDeleteAttributes,
        &IxFile::CanDeleteAttribute,
        &IxFile::CanJoinElements,
        &IxFile::CanSplitElement,
        &IxFile::CanCopyTextInSelection,
        &IxFile::CanDeleteTextInSelection,
        &IxFile::CanLowercaseTextInSelection,
        &IxFile::CanUppercaseTextInSelection,
        &IxFile::CanFormatDocument,
        &IxFile::CanSmartIndentDocument,
        &IxFile::CanSmartIndentSelectedLines,
        &IxFile::CanSnippet,
        &IxFile::CanClearAllBookmarks,
        &IxFile::CanZoomIn,
        &IxFile::CanZoomOut,
        &IxFile::CanResetZoom,
        &IxFile::CanGoToBeginOfCurrentElement,
        &IxFile::CanGoToEndOfCurrentElement,
        &IxFile::CanSelectCurrentElement,
        &IxFile::CanSelectElementByXMLAddressWithText,
    };
    int count = 0;
    for (const Query q : queries) {
        EXPECT_FALSE((nil.get()->*q)()) << count;
        ++count;
    }
    const bool withArguments[] = {
        nil->CanSearch(QStringLiteral("a")),
        nil->CanReplace(QStringLiteral("a"), QStringLiteral("b")),
        nil->CanReplaceAll(QStringLiteral("a"), QStringLiteral("b")),
        nil->CanReplaceRest(QStringLiteral("a"), QStringLiteral("b")),
        nil->CanCreateBookmark(1),
        nil->CanGoToBookmark(1),
        nil->CanExecuteFoldingService(TyFoldingOperation::foFoldDeep, TyFoldingSelection::fsAll),
    };
    for (const bool answer : withArguments) {
        EXPECT_FALSE(answer) << count;
        ++count;
    }
    EXPECT_EQ(count, 62);
    EXPECT_FALSE(nil->getIsActive() || nil->getIsBinary() || nil->getIsFocused() || nil->getIsReadOnly());
    EXPECT_EQ(nil->getCaptionLong(), QStringLiteral("Files"));
    EXPECT_TRUE(nil->getCaptionShortUSER().isEmpty());
    EXPECT_TRUE(nil->getStatus().empty());
    EXPECT_EQ(nil->getEditor(), nullptr);
    EXPECT_EQ(nil->getPage(), nullptr);
    // The notifications pass.
    nil->CheckReloadFromURLNeeded();
    nil->UpdateAfterActivation();
    nil->setIsActive(true);
}

// Operations with no document are programming errors: the impossible state.
TEST(NullDocumentDeath, OperationsAndOptionsAreImpossible) {
    const Ref<IxFile> nil = New<TxFileNil>();
    EXPECT_EXIT(nil->Save(false), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    EXPECT_EXIT(nil->getIndentWidth(), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    EXPECT_EXIT(nil->setIsXMLErrorBarVisible(true), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

class Document : public ::testing::Test {
protected:
    void SetUp() override { InstallFiletypeTextHooks(); }
    void TearDown() override {
        SetMessageBoxHook(nullptr);
        UninstallFiletypeTextHooks();
    }
    Ref<IxFile> Open(const QString &URL, const QString &Text) {
        _Test.Groups->AddPage(URL, Text);
        return _Test.Files->getFiles(_Test.Files->getCount());
    }
    QString URLOf(const QString &Name) { return QStringLiteral("file://") + _Dir.filePath(Name); }
    // A document read from its file, as opening one reads it.
    Ref<IxFile> OpenFile(const QString &Name, const QByteArray &Bytes) {
        QFile out(_Dir.filePath(Name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(Bytes);
        out.close();
        auto *editor = new TxEditor();
        const TyLoadOutcome outcome = editor->LoadURL(New<CyURL>(URLOf(Name)), nullptr);
        EXPECT_TRUE(outcome.getLoaded()) << outcome.Message.toStdString();
        _Test.Groups->AddPage(editor);
        return _Test.Files->getFiles(_Test.Files->getCount());
    }

    QTemporaryDir _Dir;
    TyTestFiles _Test;
};

TEST_F(Document, ReadsItsPageChildren) {
    const Ref<IxFile> file = Open(URLOf(QStringLiteral("a.xml")), QStringLiteral("<a/>"));
    TPageW *page = _Test.Groups->Pages[0];
    EXPECT_EQ(file->getPage(), page);
    EXPECT_EQ(file->getEditor(), page->findChild<TxEditor *>());
    EXPECT_EQ(file->getXMLElementNavigator(), page->findChild<TyXMLElementNavigator *>());
    EXPECT_EQ(file->getXMLErrorBar(), page->findChild<TyXMLErrorBar *>());
}

TEST_F(Document, StatusTexts) {
    const Ref<IxFile> binary = Open(URLOf(QStringLiteral("b.bin")), QString());
    ASSERT_TRUE(
        binary->getEditor()->LoadBinary(New<CyURL>(URLOf(QStringLiteral("b.bin"))), QStringLiteral("\x01\x02")));
    EXPECT_EQ(binary->getStatus(), TyArrayOfString{QStringLiteral("Binary")});

    const Ref<IxFile> file = Open(URLOf(QStringLiteral("a.xml")), QStringLiteral("<a/>"));
    TxEditor *editor = file->getEditor();
    const struct {
        bool Spaces;
        int32_t Width;
        QString Text;
    } indentations[] = {{false, 4, QStringLiteral("1 Tab")},
                        {true, 1, QStringLiteral("1 Space")},
                        {true, 4, QStringLiteral("4 Spaces")}};
    for (const auto &c : indentations) {
        editor->setIndentUsingSpaces(c.Spaces);
        editor->setIndentWidth(c.Width);
        const TyArrayOfString status = file->getStatus();
        ASSERT_EQ(status.size(), 9u) << c.Text.toStdString();
        EXPECT_EQ(status[5], c.Text);
    }
    // A clean document without panic leaves those places empty.
    const TyArrayOfString status = file->getStatus();
    EXPECT_EQ(status[0], QStringLiteral("1:1"));
    EXPECT_TRUE(status[2].isEmpty());
    EXPECT_EQ(status[3], QStringLiteral("Insert"));
    EXPECT_TRUE(status[4].startsWith(QStringLiteral("UTF-8"))) << status[4].toStdString();
    EXPECT_TRUE(status[8].isEmpty());
}

TEST_F(Document, IndentWidthSetsTheTabWidthToo) {
    const Ref<IxFile> file = Open(URLOf(QStringLiteral("a.xml")), QStringLiteral("<a/>"));
    file->setIndentWidth(3);
    EXPECT_EQ(file->getIndentWidth(), 3);
    EXPECT_EQ(file->getEditor()->getTabWidth(), 3);
}

TEST_F(Document, OnlyXMLShowsTheElementNavigator) {
    const struct {
        TyFiletypeID ID;
        bool Shown;
    } cases[] = {{TyFiletypeID::idXML, true}, {TyFiletypeID::idJSON, false}, {TyFiletypeID::idDTD, false}};
    const Ref<IxFile> file = Open(URLOf(QStringLiteral("a.xml")), QStringLiteral("<a/>"));
    TxEditor *editor = file->getEditor();
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.ID));
        editor->getMarkupDocument()->setFiletype(New<CyFiletype>(
            editor->getURL(), true, c.ID, TyFiletypeIDNamespace::idnXMLFile,
            TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3, nullptr));
        editor->UpdateFiletype();
        file->setIsXMLElementNavigatorVisible(true);
        EXPECT_EQ(file->getIsXMLElementNavigatorVisible(), c.Shown);
        file->setIsXMLElementNavigatorVisible(false);
        EXPECT_FALSE(file->getIsXMLElementNavigatorVisible());
    }
}

TEST_F(Document, AnOutsideChangeToUnsavedTextIsAskedAboutOnce) {
    const QByteArray local = QFile::encodeName(_Dir.filePath(QStringLiteral("r.xml")));
    const Ref<IxFile> file = OpenFile(QStringLiteral("r.xml"), "<r/>");
    struct utimbuf early {
        1000000, 1000000
    };
    ASSERT_EQ(::utime(local.constData(), &early), 0);
    // The time the document knows is the one it read last.
    file->getEditor()->ResetReloadFromURLNeeded();
    TxEditor *editor = file->getEditor();
    const Ref<IxMarkupDocument> doc = editor->getMarkupDocument();
    doc->setText(doc->getBeginOfDocument(), doc->getBeginOfDocument(), QStringLiteral("x"));
    ASSERT_TRUE(editor->getIsDirty());
    QStringList asked;
    SetMessageBoxHook([&](TyMessageKind, TyMessageButtons, const QString &, const QString &Text) {
        asked << Text;
        return idNo;
    });
    file->CheckReloadFromURLNeeded();
    EXPECT_TRUE(asked.isEmpty());
    struct utimbuf later {
        2000000, 2000000
    };
    ASSERT_EQ(::utime(local.constData(), &later), 0);
    file->CheckReloadFromURLNeeded();
    file->CheckReloadFromURLNeeded();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("has been modified outside of"))) << asked[0].toStdString();
    EXPECT_TRUE(editor->getIsDirty());
    // While a reload replaces a page, the new page does not ask.
    ASSERT_EQ(::utime(local.constData(), &early), 0);
    _Test.Files->BeginReloading();
    file->CheckReloadFromURLNeeded();
    _Test.Files->EndReloading();
    EXPECT_EQ(asked.size(), 1);
}

// A file another program deleted is asked about once when its page is
// shown; from then on the document counts as unsaved, so closing it asks.
// Escape keeps the page as Keep does, and Close closes it unasked once the
// activation that asked has ended.
TEST_F(Document, AFileDeletedOnDiskIsAskedAboutOnceAndLeavesTheTextUnsaved) {
    const struct {
        const char *Answer;
        bool Closed;
    } cases[] = {{"&Keep", false}, {"Escape", false}, {"&Close", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Answer);
        const Ref<IxFile> file = OpenFile(QStringLiteral("d.xml"), "<d/>");
        TPageW *page = file->getPage();
        QPointer<TPageW> alive(page);
        // The fake groups list their pages; a closed one leaves the list.
        QObject::connect(page, &QObject::destroyed, [this, page] { std::erase(_Test.Groups->Pages, page); });
        TxEditor *editor = file->getEditor();
        file->CheckReloadFromURLNeeded();
        EXPECT_FALSE(editor->getHasUnsavedText());
        QStringList asked, captions;
        SetTaskDialogTestHook([&](TyTaskDialogWindow *Dialog) {
            asked << Dialog->getContent();
            captions = Dialog->getButtonCaptions();
            if (QLatin1String(c.Answer) == QLatin1String("Escape"))
                Dialog->reject();
            else
                for (const auto &[id, caption] : {std::pair{100, "&Save As..."}, {101, "&Close"}, {102, "&Keep"}})
                    if (QLatin1String(caption) == QLatin1String(c.Answer))
                        Dialog->Press(id);
        });
        ASSERT_TRUE(QFile::remove(_Dir.filePath(QStringLiteral("d.xml"))));
        file->CheckReloadFromURLNeeded();
        file->CheckReloadFromURLNeeded();
        SetTaskDialogTestHook(nullptr);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("d.xml was deleted on disk"))) << asked[0].toStdString();
        EXPECT_EQ(captions,
                  (QStringList{QStringLiteral("&Save As..."), QStringLiteral("&Close"), QStringLiteral("&Keep")}));
        QCoreApplication::processEvents();
        EXPECT_EQ(alive.isNull(), c.Closed);
        if (!c.Closed) {
            EXPECT_TRUE(editor->getIsDirty());
            EXPECT_TRUE(editor->getHasUnsavedText());
            file->CloseWithoutAsking();
        }
    }
}

// A file whose byte-order mark contradicts its declaration is read by the
// mark, told once when it opens, and an edit and a save write it again in
// the encoding it was read in, with its mark, not in the declared one; a
// declaration the mark agrees with tells nothing.
TEST_F(Document, ASaveKeepsTheEncodingAFileWasReadInByItsMark) {
    const QByteArray utf8BOM("\xEF\xBB\xBF"), utf16BOM("\xFF\xFE");
    const auto utf16 = [](const QString &Text) {
        return QByteArray(reinterpret_cast<const char *>(Text.utf16()), Text.size() * 2);
    };
    const struct {
        const char *Name;
        QByteArray Bytes;
        QByteArray Saved;
        const char *Warning; // empty: none
    } rows[] = {
        {"utf8-latin1.xml", utf8BOM + "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>caf\xC3\xA9</r>\n",
         utf8BOM + "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r>caf\xC3\xA9!</r>\n",
         "The document declares the encoding \"ISO-8859-1\", but it begins with the byte-order mark of UTF-8: it was "
         "read as UTF-8 and is saved so."},
        {"utf16-utf8.xml",
         utf16BOM + utf16(testsupport::S(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>caf\u00E9</r>\n")),
         utf16BOM + utf16(testsupport::S(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>caf\u00E9!</r>\n")),
         "The document declares the encoding \"UTF-8\", but it begins with the byte-order mark of UTF-16LE: it was "
         "read as UTF-16LE and is saved so."},
        {"utf8-utf8.xml", utf8BOM + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>caf\xC3\xA9</r>\n",
         utf8BOM + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>caf\xC3\xA9!</r>\n", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        const QString name = QString::fromLatin1(row.Name);
        QFile out(_Dir.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(row.Bytes);
        out.close();
        auto *editor = new TxEditor();
        const TyLoadOutcome outcome = editor->LoadURL(New<CyURL>(URLOf(name)), nullptr);
        ASSERT_TRUE(outcome.getLoaded()) << outcome.Message.toStdString();
        EXPECT_EQ(outcome.Warning, QString::fromUtf8(row.Warning));
        _Test.Groups->AddPage(editor);
        const Ref<IxMarkupDocument> doc = editor->getMarkupDocument();
        // "!" typed before "</r>".
        doc->setText(doc->CreateMarkupPoint11(2, 8), doc->CreateMarkupPoint11(2, 8), QStringLiteral("!"));
        QString error;
        ASSERT_TRUE(editor->Save(error)) << error.toStdString();
        QFile saved(_Dir.filePath(name));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll().toHex(' '), row.Saved.toHex(' '));
    }
}

QString Workspace(const QString &Name) {
    return Settings()
        ->Open(QStringLiteral("Workspace.xml"), false)
        ->Open(QStringLiteral("TN:workspace/TN:file_last_active/TN:") + Name)
        ->getText();
}

TEST_F(Document, ActivationRecordsTheLastActiveFileWithoutPassword) {
    Open(URLOf(QStringLiteral("a.xml")), QStringLiteral("<a/>"))->UpdateAfterActivation();
    EXPECT_EQ(Workspace(QStringLiteral("path")), _Dir.filePath(QStringLiteral("a.xml")));
    EXPECT_EQ(Workspace(QStringLiteral("url")), URLOf(QStringLiteral("a.xml")));

    // An untitled document leaves the record as it is.
    Open(QString(), QStringLiteral("<u/>"))->UpdateAfterActivation();
    EXPECT_EQ(Workspace(QStringLiteral("url")), URLOf(QStringLiteral("a.xml")));

    // A server document whose URL text holds a password is recorded without it.
    class TyPasswordURL : public CyURL {
    public:
        TyPasswordURL() : CyURL(QStringLiteral("sftp://ann@example.org/a.xml")) {}
        QString getToStr() override { return QStringLiteral("sftp://ann:secret@example.org/a.xml"); }
    };
    _Test.Groups->AddPage(new TyURLEditor(New<TyPasswordURL>()));
    _Test.Files->getFiles(_Test.Files->getCount())->UpdateAfterSaveAs();
    EXPECT_EQ(Workspace(QStringLiteral("url")), QStringLiteral("sftp://ann@example.org/a.xml"));
    EXPECT_FALSE(Workspace(QStringLiteral("path")).contains(QStringLiteral("secret")));
}

} // namespace
