// Clip data, the clipboard formats and their table, dropping into and
// dragging out of windows, and the clipboard service.
#include "Collections/Exception_y.h"
#include "Drawing/ClipFormatKinds_y.h"
#include "Drawing/Clipboard_y.h"
#include "Drawing/DropSource_y.h"
#include "Drawing/DropTarget_y.h"
#include "IO/FileSystemShell_y.h"
#include "IO/FileSystem_y.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Exercises clip data on its way between programs: texts become URLs and paths, a drop source
// renders them into MIME formats, and the format table reads them back from a QMimeData. A drop
// target runs the same reading for drag events and hands the result to a handler that accepts or
// refuses. The clipboard tests go through the one system clipboard of the process, so they first
// put it into a known state. The fixture registers the shell file system once, before the first
// test, because a text yields a URL only when a back end serves its protocol.
class ClipTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterShellFileSystem(FileSystems()); }
};

// Builds clip data from UTF-8 literals, added in the order given. The order matters, since the
// first text is the one getText returns.
Ref<IyClipData> ClipOf(std::initializer_list<const char *> Texts) {
    Ref<IyClipData> data = New<CyClipData>();
    for (const char *t : Texts)
        data->Add(QString::fromUtf8(t));
    return data;
}

// Reads the way a drop target does, through the shared format table. An exception for unreadable
// data passes through to the caller, so use it only with a MIME object that holds at least one
// readable format.
Ref<IyClipData> Read(const QMimeData &Mime) {
    Ref<IyClipData> data;
    ClipFormats()->GetDropTargetClipData(Mime, data);
    return data;
}

} // namespace

TEST_F(ClipTest, ClipDataKeepsTextsAndDerivesURLsOfPaths) {
    const Ref<IyClipData> empty = New<CyClipData>();
    EXPECT_EQ(empty->getText(), QString());
    EXPECT_TRUE(empty->getURLs().empty());
    EXPECT_TRUE(empty->getPaths().empty());
    // The dump keeps its three headings even when there is nothing to list under them.
    EXPECT_EQ(empty->getToStr(),
              QStringLiteral("\r\n--- URLs ---\r\n\r\n--- Paths ---\r\n\r\n--- Text ---\r\n\r\n\r\n"));

    // Two texts go in, but only the first looks like a path, so one URL and one path come out. The
    // file need not exist for that.
    const Ref<IyClipData> data = ClipOf({"/tmp/no such file.xml", "plain words"});
    EXPECT_EQ(data->getText(), QStringLiteral("/tmp/no such file.xml"));
    ASSERT_EQ(data->getURLs().size(), 1u);
    EXPECT_TRUE(data->getURLs()[0].startsWith(QStringLiteral("file:///tmp/")));
    EXPECT_EQ(data->getPaths(), TyArrayOfString{QStringLiteral("/tmp/no such file.xml")});
    // A text added later does not displace the first one.
    data->AddText(QStringLiteral("later"));
    EXPECT_EQ(data->getText(), QStringLiteral("/tmp/no such file.xml"));
    // A URL of a protocol that no back end serves stays text only.
    const Ref<IyClipData> web = ClipOf({"gopher://example.org/a"});
    EXPECT_TRUE(web->getURLs().empty());
}

TEST_F(ClipTest, OwnURLListHasTheFixedByteLayout) {
    const TyArrayOfString urls = {QStringLiteral("0123456789"), QStringLiteral("abcdefghijkl")};
    const QByteArray block = EncodeURLsBlock(urls);
    // The two URLs have 10 + 12 = 22 characters, 44 bytes in UTF-16. The other 6 bytes are three
    // more 16-bit units that mark where lines and the list end.
    EXPECT_EQ(block.size(), 50);
    // Steps through whole 16-bit units: none may be zero, so the block carries no terminating null
    // that a reader could wait for.
    for (qsizetype i = 0; i + 1 < block.size(); i += 2)
        EXPECT_FALSE(block[i] == 0 && block[i + 1] == 0) << i;
    EXPECT_EQ(DecodeURLsBlock(block), urls);
    // A list whose first line is empty holds nothing; lines after the empty
    // line are ignored; a block cut short keeps its complete lines only.
    EXPECT_TRUE(DecodeURLsBlock(EncodeURLsBlock({QString(), QStringLiteral("x")})).empty());
    QByteArray cut = EncodeURLsBlock(urls);
    // Three bytes are one and a half units, so 47 of 50 bytes remain and the end of the second
    // line is damaged. Only the first URL survives.
    cut.chop(3);
    EXPECT_EQ(DecodeURLsBlock(cut), TyArrayOfString{QStringLiteral("0123456789")});
    // Half a unit is no line end, even though its byte is that of a line feed.
    EXPECT_TRUE(DecodeURLsBlock(QByteArray("\x0A", 1)).empty());
}

TEST_F(ClipTest, HTMLFragmentsAndInvalidText) {
    // With both markers in order only the text between them counts; with no markers the whole
    // block does. A start without an end, or an end ahead of the start, gives an empty string and
    // no exception.
    EXPECT_EQ(DecodeHTMLBlock("<p><!--StartFragment-->frag<!--EndFragment--></p>"), QStringLiteral("frag"));
    EXPECT_EQ(DecodeHTMLBlock("<b>whole</b>"), QStringLiteral("<b>whole</b>"));
    EXPECT_EQ(DecodeHTMLBlock("<!--StartFragment-->open"), QString());
    EXPECT_EQ(DecodeHTMLBlock("<!--EndFragment-->x<!--StartFragment-->"), QString());
    // In UTF-8 the byte C3 must be followed by a continuation byte, and 28 is not one. Decoding
    // has to raise here, because the table relies on that to move on to the next format.
    EXPECT_THROW(DecodeHTMLBlock("bad \xC3\x28 text"), QuintleException);
}

TEST_F(ClipTest, EachKeptFormatRoundTrips) {
    // The space in the first path shows that escaping in the URL list is undone on the way back.
    const Ref<IyClipData> source = ClipOf({"/tmp/a b.xml", "/tmp/c.xml"});
    QMimeData mime;
    const Ref<CyDropSource> drop = New<CyDropSource>(source);
    // Each call renders one format and adds it to the same MIME object, so that the bytes can be
    // picked out one by one below.
    for (const char *format : {TarnwickURLsMIMEType, "text/uri-list", "text/plain"})
        EXPECT_EQ(drop->GetData(QString::fromLatin1(format), mime), CLIP_S_OK) << format;
    // HTML is read from others but not rendered, so asking for it is answered with an error code
    // and not with an exception.
    EXPECT_EQ(drop->GetData(QStringLiteral("text/html"), mime), DV_E_FORMATETC);
    for (const char *format : {TarnwickURLsMIMEType, "text/uri-list"}) {
        QMimeData one;
        // Moves the raw bytes of a single format into a fresh object. Otherwise the table could
        // read the other URL format and hide a fault in this one.
        one.setData(QString::fromLatin1(format), mime.data(QString::fromLatin1(format)));
        const Ref<IyClipData> back = Read(one);
        EXPECT_EQ(back->getURLs(), source->getURLs()) << format;
        EXPECT_EQ(back->getPaths(), source->getPaths()) << format;
    }
    QMimeData text;
    text.setText(QStringLiteral("just text"));
    const Ref<IyClipData> back = Read(text);
    EXPECT_EQ(back->getText(), QStringLiteral("just text"));
    EXPECT_TRUE(back->getURLs().empty());
    QMimeData html;
    html.setHtml(QStringLiteral("<i>x</i>"));
    // This HTML has no fragment markers, so the markup itself arrives as text.
    EXPECT_EQ(Read(html)->getText(), QStringLiteral("<i>x</i>"));
}

TEST_F(ClipTest, TheTablePrefersURLsAndFallsBackPastUnreadableFormats) {
    EXPECT_EQ(ClipFormats()->getCount(), 4);
    // The order of these lines is the order of preference when reading: both URL formats come
    // before HTML, and HTML before plain text.
    EXPECT_EQ(ClipFormats().as<CyClipFormats>()->getToStr(),
              QStringLiteral("Quintle - URLs - MultiURL - Unicode\r\ntext/uri-list - MultiURL - Unicode\r\n"
                             "HTML Format - Text - Unicode\r\nQuintle - TextW - Text - Unicode\r\n"));
    // Invalid HTML: the plain text is read instead.
    QMimeData both;
    both.setData(QStringLiteral("text/html"), QByteArray("bad \xC3\x28"));
    both.setText(QStringLiteral("fallback"));
    EXPECT_EQ(Read(both)->getText(), QStringLiteral("fallback"));
    // A drop with URLs and text is read as URLs.
    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.xml"))});
    urls.setText(QStringLiteral("text"));
    EXPECT_EQ(Read(urls)->getPaths(), TyArrayOfString{QStringLiteral("/tmp/x.xml")});
    QMimeData nothing;
    nothing.setData(QStringLiteral("image/png"), QByteArray("x"));
    Ref<IyClipData> data;
    // The call raises, yet it still leaves an empty clip data object in the output argument, so a
    // caller that catches the exception can go on using it.
    EXPECT_THROW(ClipFormats()->GetDropTargetClipData(nothing, data), QuintleException);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->getText().isEmpty());
}

TEST_F(ClipTest, OnlyKnownFormatNamesAreAccepted) {
    // A minimal format whose name can be chosen freely, since the name is what the table judges on
    // adding.
    class TyNamed : public CyClipFormat {
    public:
        explicit TyNamed(const char *Name) : _Name(QString::fromLatin1(Name)) {}
        QString getFormatEtc() override { return QStringLiteral("x/y"); }
        QString getName() override { return _Name; }
        TyClipFormatSupport getSupport() override { return TyClipFormatSupport::supNone; }
        bool getUnicode() override { return false; }

    private:
        QString _Name;
    };
    const Ref<IyClipFormats> table = New<CyClipFormats>();
    table->Add(New<TyNamed>("CF_SOURCESAFE"));
    // The refused format must not stay behind in the table, which is why the count is still 1
    // afterwards.
    EXPECT_THROW(table->Add(New<TyNamed>("Something else")), QuintleException);
    EXPECT_EQ(table->getCount(), 1);
    table->Add(New<CyURLsClipFormat>());
    // Added second but found at index 0: the table puts formats in its own order and does not
    // simply append them.
    EXPECT_EQ(table->getClipFormat(0)->getName(), QStringLiteral("Quintle - URLs"));
}

TEST_F(ClipTest, TheEnumeratorListsEveryFormatAndBlanksThoseThatCannotRender) {
    const Ref<IyEnumFormatEtc> e = ClipFormats()->OpenEnumFormatEtc(ClipOf({"only words"}));
    QStringList listed;
    QString element;
    // Starts at a value no call returns, so a fetched count that is never written would be
    // noticed.
    int32_t fetched = -1;
    // Five elements are asked for, but each call delivers one, because there is room for a single
    // string only. Callers must loop until the result is no longer CLIP_S_OK.
    while (e->Next(5, element, &fetched) == CLIP_S_OK) {
        EXPECT_EQ(fetched, 1);
        listed.append(element);
    }
    EXPECT_EQ(fetched, 0);
    EXPECT_EQ(listed.size(), 4);
    // Clip data of plain words cannot fill the two URL formats or HTML. These three keep their
    // places as empty strings, so a caller has to skip blanks and must not take one for the end.
    EXPECT_EQ(listed.count(QString()), 3);
    EXPECT_TRUE(listed.contains(QStringLiteral("text/plain")));
    // The fetched count is optional, and asking again past the end keeps giving CLIP_S_FALSE until
    // Reset.
    EXPECT_EQ(e->Next(1, element, nullptr), CLIP_S_FALSE);
    EXPECT_EQ(e->Reset(), CLIP_S_OK);
    EXPECT_EQ(e->Next(1, element, nullptr), CLIP_S_OK);
    EXPECT_EQ(e->Skip(1), CLIP_E_NOTIMPL);
    // Set to a live object on purpose: the failing Clone must clear it, not leave the old
    // reference in place.
    Ref<IyEnumFormatEtc> clone = e;
    EXPECT_EQ(e->Clone(clone), CLIP_E_NOTIMPL);
    EXPECT_FALSE(clone);
}

TEST_F(ClipTest, TheDropSourceOffersWhatItsDataCanFill) {
    const Ref<CyDropSource> text = New<CyDropSource>(ClipOf({"only words"}));
    EXPECT_EQ(text->QueryGetData(QStringLiteral("text/uri-list")), DV_E_FORMATETC);
    EXPECT_EQ(text->QueryGetData(QStringLiteral("text/plain")), CLIP_S_OK);
    // The caller owns the MIME object, hence the unique_ptr.
    std::unique_ptr<QMimeData> mime(text->CreateMimeData());
    // Formats that cannot be filled are left out altogether here, whereas the enumerator lists
    // them as blanks.
    EXPECT_EQ(mime->formats(), QStringList{QStringLiteral("text/plain")});
    Ref<IyEnumFormatEtc> e;
    // Only the reading direction can be enumerated. For the other one the output stays null.
    EXPECT_EQ(text->EnumFormatEtc(DATADIR_SET, e), CLIP_E_NOTIMPL);
    EXPECT_FALSE(e);
    EXPECT_EQ(text->EnumFormatEtc(DATADIR_GET, e), CLIP_S_OK);
    EXPECT_TRUE(e);
    const Ref<CyDropSource> files = New<CyDropSource>(ClipOf({"/tmp/a.xml"}));
    std::unique_ptr<QMimeData> all(files->CreateMimeData());
    EXPECT_TRUE(all->hasUrls());
    EXPECT_EQ(all->urls(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a.xml"))});
    EXPECT_TRUE(all->hasFormat(QLatin1String(TarnwickURLsMIMEType)));
    // A path is offered as plain text too, so programs that know nothing of URLs still receive
    // something.
    EXPECT_EQ(all->text(), QStringLiteral("/tmp/a.xml"));
    EXPECT_EQ(DragDropActionOfDrop(Qt::MoveAction), TyDragDropAction::ddMove);
    // A drag that ends without any action is reported as cancelled.
    EXPECT_EQ(DragDropActionOfDrop(Qt::IgnoreAction), TyDragDropAction::ddCancel);
}

TEST_F(ClipTest, TheDropTargetTurnsDragEventsIntoItsOwnEvents) {
    QWidget window;
    const Ref<CyDropTarget> target = New<CyDropTarget>(&window);
    std::vector<Ref<IyDragDropEvent>> seen;
    // The handler holds this by reference, so changing it later changes the answer given to the
    // events that follow.
    bool answer = true;
    target->setOnDragDrop([&](CyDropTarget *, const Ref<IyDragDropEvent> &E, bool &Accept) {
        seen.push_back(E);
        Accept = answer;
    });
    QMimeData text;
    text.setText(QStringLiteral("dragged"));
    QDragEnterEvent enter(QPoint(7, 9), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    target->DragEnter(&enter);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->getEventType(), TyDragDropEventType::ddDragEnterText);
    // Both actions are allowed and no key is held, so moving wins for text. The handler's consent
    // then puts the same action into the Qt event.
    EXPECT_EQ(seen[0]->getActionType(), TyDragDropActionType::daMove);
    const Ref<IyDragDropTextEvent> t = seen[0].as<IyDragDropTextEvent>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getText(), QStringLiteral("dragged"));
    EXPECT_EQ(t->getX(), 7);
    EXPECT_EQ(t->getY(), 9);
    EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
    // Ctrl asks for a copy; a source that allows only copying gives nothing
    // without Ctrl.
    QDragMoveEvent copy(QPoint(1, 2), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::ControlModifier);
    target->DragOver(&copy);
    EXPECT_EQ(seen.back()->getActionType(), TyDragDropActionType::daCopy);
    QDragMoveEvent onlyCopy(QPoint(1, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    target->DragOver(&onlyCopy);
    EXPECT_EQ(seen.back()->getActionType(), TyDragDropActionType::daCancel);
    // Refused drop: no action, and nothing of the drag is kept.
    answer = false;
    // Keeps the clip data of the running drag alive, so that its reference count can be looked at
    // once the target has let go of it.
    const Ref<IyClipData> during = target->getClipData();
    ASSERT_TRUE(during);
    QDropEvent drop(QPointF(3, 4), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    target->Drop(&drop);
    EXPECT_EQ(seen.back()->getEventType(), TyDragDropEventType::ddDropText);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_FALSE(target->getClipData());
    // The recorded events go first, so that no reference they may hold enters the count below.
    seen.clear();
    EXPECT_EQ(during.as<CyClipData>()->getRefCount(), 2); // this reference and the cast
}

TEST_F(ClipTest, URLDragsAreOfferedForCopyingWhateverTheKeys) {
    QWidget window;
    const Ref<CyDropTarget> target = New<CyDropTarget>(&window);
    std::vector<Ref<IyDragDropEvent>> seen;
    target->setOnDragDrop([&](CyDropTarget *, const Ref<IyDragDropEvent> &E, bool &Accept) {
        seen.push_back(E);
        Accept = true;
    });
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/f.xml"))});
    // The text comes along to show that URLs take precedence: the event must be of the URL kind.
    files.setText(QStringLiteral("and text"));
    QDragEnterEvent enter(QPoint(0, 0), Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    target->DragEnter(&enter);
    EXPECT_EQ(seen.back()->getEventType(), TyDragDropEventType::ddDragEnterURLs);
    // The same keys and allowed actions give a move for text, but a copy for URLs.
    EXPECT_EQ(seen.back()->getActionType(), TyDragDropActionType::daCopy);
    QDragMoveEvent moveOnly(QPoint(0, 0), Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    target->DragOver(&moveOnly);
    // A source that allows only moving leaves no action for URLs, even though the handler accepts.
    EXPECT_EQ(seen.back()->getActionType(), TyDragDropActionType::daCancel);
    QDropEvent drop(QPointF(0, 0), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    target->Drop(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(seen.back().as<IyDragDropURLsEvent>()->getURLs().size(), 1u);
    // Without a handler every drag is refused.
    const Ref<CyDropTarget> deaf = New<CyDropTarget>(&window);
    QDragEnterEvent again(QPoint(0, 0), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    deaf->DragEnter(&again);
    EXPECT_EQ(again.dropAction(), Qt::IgnoreAction);
}

TEST_F(ClipTest, ClipboardServiceCopiesAndPastesText) {
    ClipboardCopyText(QStringLiteral("abc"));
    EXPECT_TRUE(ClipboardCanPasteText());
    EXPECT_EQ(ClipboardPasteText(), QStringLiteral("abc"));
    // The program's CR LF becomes the LF of Linux clipboards.
    ClipboardCopyText(QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\nb\n"));
    const Ref<IyFIFO> fifo = New<CyFIFO>();
    const QString text = QStringLiteral("from a fifo");
    // FIFOs count bytes, and a UTF-16 character takes two: 11 characters make 22 bytes.
    fifo->Write(text.constData(), Int64(text.size()) * 2);
    const Int64 before = fifo->getReaderCount();
    ClipboardCopyFIFO(fifo);
    // Copying must look at the FIFO without consuming it, so the caller can still read everything.
    EXPECT_EQ(fifo->getReaderCount(), before);
    EXPECT_EQ(ClipboardPasteText(), text);
    const Ref<IyClipboard> clipboard = New<CyClipboard>();
    Ref<IyData> data;
    ASSERT_TRUE(clipboard->PasteData(data));
    // Exactly 22 bytes come back, with no terminating null counted in.
    EXPECT_EQ(data->getCount(), Int64(text.size()) * 2);
    Ref<IyFIFO> pasted;
    ASSERT_TRUE(clipboard->PasteFIFO(pasted));
    EXPECT_EQ(pasted->getReaderCount(), Int64(text.size()) * 2);
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(ClipboardCanPasteText());
    EXPECT_EQ(ClipboardPasteText(), QString());
}

TEST_F(ClipTest, WhetherTextCanBePastedFollowsEveryChangeOfTheClipboard) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Asked twice between changes: the second answer may be the first's.
    const auto can = [] {
        const bool first = ClipboardCanPasteText();
        EXPECT_EQ(ClipboardCanPasteText(), first);
        return first;
    };
    // The clipboard may still hold text from an earlier test. From here on the expected answer
    // flips with nearly every change, so an answer kept too long shows up.
    clipboard->clear();
    EXPECT_FALSE(can());
    clipboard->setText(QStringLiteral("from another program"));
    EXPECT_TRUE(can());
    auto *image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    // QClipboard takes ownership of the MIME object, so it must not be deleted here.
    clipboard->setMimeData(image);
    EXPECT_FALSE(can());
    ClipboardCopyText(QStringLiteral("ours"));
    EXPECT_TRUE(can());
    clipboard->clear();
    EXPECT_FALSE(can());
}

TEST_F(ClipTest, ShortAndOddBlocksAreReadWithinTheirSize) {
    const QString format = QStringLiteral("application/x-tarnwick-test");
    {
        const Ref<IyClipboard> clipboard = New<CyClipboard>();
        clipboard->Clear();
        // A single byte is half a UTF-16 character. Reading it as wide text succeeds with an empty
        // string and must not touch the byte after it, while reading it as narrow text returns it
        // unchanged.
        clipboard->CopyTextA(format, QByteArray("a"));
        clipboard->Close();
    }
    const Ref<IyClipboard> clipboard = New<CyClipboard>();
    QString u;
    EXPECT_TRUE(clipboard->PasteTextU(format, u));
    EXPECT_EQ(u, QString());
    QByteArray a;
    EXPECT_TRUE(clipboard->PasteTextA(format, a));
    EXPECT_EQ(a, QByteArray("a"));
    clipboard->Clear();
    // Two formats are filled between one Clear and one Close, and both must be there afterwards.
    // The second is empty but still counts as text that can be pasted.
    clipboard->CopyTextU(format, QStringLiteral("xyz"));
    clipboard->CopyTextU(QStringLiteral("text/plain"), QString());
    clipboard->Close();
    EXPECT_TRUE(clipboard->PasteTextU(format, u));
    EXPECT_EQ(u, QStringLiteral("xyz"));
    EXPECT_TRUE(clipboard->CanPasteTextU(QStringLiteral("text/plain")));
}

TEST_F(ClipTest, ARegisteredWindowRefusesDragsItCannotRead) {
    QWidget window;
    const Ref<CyDropTarget> target = New<CyDropTarget>(&window);
    bool called = false;
    target->setOnDragDrop([&](CyDropTarget *, const Ref<IyDragDropEvent> &, bool &Accept) {
        called = true;
        Accept = true;
    });
    // Registration switches on acceptDrops and lets the target see events sent to the window, so
    // the test uses sendEvent and does not call the target directly.
    target->Register();
    EXPECT_TRUE(window.acceptDrops());
    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("x"));
    QDragEnterEvent enter(QPoint(0, 0), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    // Accepted beforehand, so that the refusal seen below must come from the target and not from
    // the event's initial state.
    enter.accept();
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_FALSE(enter.isAccepted());
    // Data that no format can read is refused before the handler is asked, and no clip data is
    // kept.
    EXPECT_FALSE(called);
    EXPECT_FALSE(target->getClipData());
    QMimeData text;
    text.setText(QStringLiteral("t"));
    // Ctrl is needed here: the source allows only copying, and a text drag without the key would
    // be cancelled.
    QDragEnterEvent readable(QPoint(0, 0), Qt::CopyAction, &text, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(&window, &readable);
    EXPECT_TRUE(called);
    EXPECT_EQ(readable.dropAction(), Qt::CopyAction);
    target->Revoke();
    EXPECT_FALSE(window.acceptDrops());
}
