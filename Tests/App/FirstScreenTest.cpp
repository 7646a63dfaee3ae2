// Opening a big document: its first screen at once, the rest loading on its
// page with a progress bar, keys typed meanwhile applied after the load,
// Cancel closing the page, and a fault in the file's tail reported as a load
// of the whole file reports it.
#include "EditorWindowsSupport.h"

#include "Windows/Editor/EditorBackgroundLoad_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/LoadProgressBar_y.h"
#include "XML/Filetype_y.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// Lines "line 1" .. "line N" (LF) until the file has at least Bytes bytes,
// then Tail.
QByteArray BigText(Int64 Bytes, const QByteArray &Tail = QByteArray()) {
    QByteArray text;
    text.reserve(Bytes + Tail.size() + 64);
    for (int n = 1; text.size() < Bytes; ++n)
        text += "line " + QByteArray::number(n) + " of a document too big to be read before its window shows\n";
    return text + Tail;
}

class FirstScreen : public TyEditorWindowsTest {
protected:
    TxEditor *ActiveEditor() { return _Files->getActive()->getEditor(); }
    int32_t PageCount() { return Group(1)->getPageCount(); }
    QString Line(TxEditor *Editor, int32_t L) { return Editor->getTextItems()->getItems(L)->TextUTF16.getAsString(); }
    // The root element's schema as the editor's file type has settled it.
    static QString RootSchema(TxEditor *Editor) {
        const Ref<CyFiletype> record = Editor->getFiletypeRecord().as<CyFiletype>();
        const Ref<IyXMLFootprint> footprint = record ? record->getXMLFootprint() : nullptr;
        return footprint ? footprint->getRootElementSchemaURL() : QString();
    }
    // Lets the load end; false when it has not after a minute.
    bool WaitForTheLoad(const QPointer<TxEditor> &Editor) {
        QElapsedTimer clock;
        clock.start();
        while (Editor && TyEditorBackgroundLoad::Of(Editor) && clock.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        QApplication::processEvents();
        return !Editor || !TyEditorBackgroundLoad::Of(Editor);
    }
    // A key as X delivers it: press and release with the text X attaches.
    static void Type(QWidget *Target, int Key, const QString &Text) {
        QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
        QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
        QApplication::sendEvent(Target, &press);
        QApplication::sendEvent(Target, &release);
    }
};

} // namespace

TEST_F(FirstScreen, TheFirstLinesShowBeforeTheLoadEndsAndKeysTypedMeanwhileLandAfterIt) {
    const QByteArray text = BigText(TyEditorBackgroundLoad::cThresholdBytes + 1, "</last>");
    ASSERT_TRUE(Open(QStringLiteral("big.xml"), text)) << LastError.toStdString();
    const QPointer<TxEditor> editor = ActiveEditor();
    ASSERT_TRUE(editor);
    // Nothing has run the event loop yet: the load cannot have ended.
    TyEditorBackgroundLoad *load = TyEditorBackgroundLoad::Of(editor);
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->getReading()) << "the rest is read once the first screen is painted";
    EXPECT_EQ(Line(editor, 1), QStringLiteral("line 1 of a document too big to be read before its window shows"));
    EXPECT_LT(editor->getTextItems()->getCount(), 100000);
    EXPECT_TRUE(editor->getIsReadOnly());
    ASSERT_TRUE(load->getProgressBar());
    EXPECT_EQ(load->getProgressBar()->parentWidget(), Group(1)->getActivePage());
    // The page's own controls are still found with the bar among them.
    const Ref<IxFile> file = _Files->getActive();
    EXPECT_EQ(file->getEditor(), editor.data());
    EXPECT_EQ(file->getXMLElementNavigator(), _Windows[0]->getActiveXMLElementNavigator());
    EXPECT_EQ(file->getXMLErrorBar(), _Windows[0]->getActiveXMLErrorBar());
    EXPECT_TRUE(file->getXMLElementNavigator() && file->getXMLErrorBar());
    // The bar lies across the top of the page, the text below it.
    const QWidget *page = Group(1)->getActivePage();
    const TyLoadProgressBar *bar = load->getProgressBar();
    EXPECT_TRUE(bar->isVisibleTo(page));
    EXPECT_EQ(bar->geometry(), QRect(0, 0, page->width(), bar->height()));
    EXPECT_GE(editor->y(), bar->height());
    EXPECT_EQ(Events, QStringList{"open"});

    Type(editor, Qt::Key_X, QStringLiteral("x"));
    Type(editor, Qt::Key_Y, QStringLiteral("y"));
    EXPECT_EQ(load->getKeptEventCount(), 4);
    EXPECT_EQ(Line(editor, 1).left(6), QStringLiteral("line 1"));

    ASSERT_TRUE(WaitForTheLoad(editor));
    ASSERT_TRUE(editor);
    const Int64 count = editor->getTextItems()->getCount();
    EXPECT_EQ(count, text.count('\n') + 1);
    EXPECT_EQ(Line(editor, int32_t(count)), QStringLiteral("</last>"));
    EXPECT_EQ(Line(editor, 1), QStringLiteral("xyline 1 of a document too big to be read before its window shows"));
    EXPECT_FALSE(editor->getIsReadOnly());
    EXPECT_TRUE(editor->getMarkupDocument()->getIsDirty());
    EXPECT_TRUE(Asked.isEmpty()) << Joined(Asked);
    EXPECT_EQ(PageCount(), 1);

    // The whole text is the document's: its end takes edits.
    editor->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretToEndOfDocument>({false}));
    Type(editor, Qt::Key_Z, QStringLiteral("z"));
    EXPECT_EQ(Line(editor, int32_t(count)), QStringLiteral("</last>z"));
}

// Settling the schemas asks the catalogs and the frameworks, which load the
// schema reader: the start of the text is shown without them, and the whole
// text's file type has its schema again.
TEST_F(FirstScreen, TheSchemaIsSettledWhenTheWholeTextIsIn) {
    const QByteArray head = "<?xml version=\"1.0\"?>\n<list xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                            "xsi:noNamespaceSchemaLocation=\"list.xsd\">\n";
    ASSERT_TRUE(Open(QStringLiteral("big.xml"), head + BigText(TyEditorBackgroundLoad::cThresholdBytes, "</list>")))
        << LastError.toStdString();
    const QPointer<TxEditor> editor = ActiveEditor();
    ASSERT_TRUE(editor && TyEditorBackgroundLoad::Of(editor));
    EXPECT_EQ(editor->getFiletypeRecord()->getID(), TyFiletypeID::idXML);
    EXPECT_EQ(RootSchema(editor), QString());

    ASSERT_TRUE(WaitForTheLoad(editor));
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->getMarkupDocument()->getIsLoading());
    EXPECT_TRUE(RootSchema(editor).endsWith(QStringLiteral("/list.xsd"))) << RootSchema(editor).toStdString();
}

TEST_F(FirstScreen, CancelClosesThePageAndFreesTheDocument) {
    ASSERT_TRUE(Open(QStringLiteral("big.xml"), BigText(TyEditorBackgroundLoad::cThresholdBytes * 2)));
    const QPointer<TxEditor> editor = ActiveEditor();
    TyEditorBackgroundLoad *load = TyEditorBackgroundLoad::Of(editor);
    ASSERT_TRUE(load);
    ASSERT_EQ(PageCount(), 1);
    QPushButton *cancel = load->getProgressBar()->getCancelButton();
    const QPoint middle = cancel->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, middle, cancel->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, cancel->mapToGlobal(middle), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(cancel, &press);
    QApplication::sendEvent(cancel, &release);
    for (int i = 0; i < 10 && editor; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(editor);
    EXPECT_EQ(PageCount(), 0);
    EXPECT_TRUE(Asked.isEmpty()) << Joined(Asked);
}

TEST_F(FirstScreen, InvalidBytesInTheTailAreAskedAboutAsInALoadAtOnce) {
    const QByteArray text = BigText(TyEditorBackgroundLoad::cThresholdBytes + 1, "bad \xFF byte");
    // Yes: the page stays with the character replaced.
    Answers = {idYes};
    ASSERT_TRUE(Open(QStringLiteral("yes.xml"), text));
    QPointer<TxEditor> editor = ActiveEditor();
    ASSERT_TRUE(TyEditorBackgroundLoad::Of(editor));
    EXPECT_TRUE(Asked.isEmpty());
    ASSERT_TRUE(WaitForTheLoad(editor));
    ASSERT_TRUE(editor);
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked[0].contains(QStringLiteral("Invalid characters were found"))) << Joined(Asked);
    EXPECT_EQ(Line(editor, int32_t(editor->getTextItems()->getCount())), QString::fromUtf16(u"bad \uFFFD byte"));
    EXPECT_EQ(PageCount(), 1);

    // No: the page goes, and why is shown.
    Asked.clear();
    Answers = {idNo};
    ASSERT_TRUE(Open(QStringLiteral("no.xml"), text));
    editor = ActiveEditor();
    ASSERT_EQ(PageCount(), 2);
    ASSERT_TRUE(WaitForTheLoad(editor));
    for (int i = 0; i < 10 && editor; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(editor);
    EXPECT_EQ(PageCount(), 1);
    ASSERT_EQ(Asked.size(), 2) << Joined(Asked);
    EXPECT_TRUE(Asked[1].contains(QStringLiteral("no.xml"))) << Joined(Asked);
    EXPECT_TRUE(Asked[1].contains(QStringLiteral("Cannot open the file."))) << Joined(Asked);
}

TEST_F(FirstScreen, ABinaryTailKeepsThePageAsABinaryFile) {
    ASSERT_TRUE(Open(QStringLiteral("binary.xml"),
                     BigText(TyEditorBackgroundLoad::cThresholdBytes + 1, QByteArray("zero \0 byte", 11))));
    const QPointer<TxEditor> editor = ActiveEditor();
    ASSERT_TRUE(WaitForTheLoad(editor));
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->getIsBinary());
    EXPECT_TRUE(editor->getIsReadOnly());
    EXPECT_EQ(PageCount(), 1);
    EXPECT_TRUE(Asked.isEmpty()) << Joined(Asked);
}

TEST_F(FirstScreen, ASmallDocumentOpensAtOnce) {
    ASSERT_TRUE(Open(QStringLiteral("small.xml"), BigText(1000)));
    EXPECT_FALSE(TyEditorBackgroundLoad::Of(ActiveEditor()));
    EXPECT_FALSE(ActiveEditor()->getIsReadOnly());
}
