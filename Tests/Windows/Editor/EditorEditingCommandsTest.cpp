// The editing commands as the user reaches them: the clipboard, paging,
// where a found range lands, Ctrl-hyperlinks, undo by blocks and dragging
// over the line numbers. Keys and the mouse come as Qt delivers them.
#include "Collections/Exception_y.h"
#include "EditorFixture.h"
#include "Windows/Editor/Editor_xT_Search.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

namespace {
using C = TxEditorCommand;
using Sel = std::array<int32_t, 4>;

// A key as the X server reports it: Qt's key, the modifiers held before it,
// its scan code and keysym, and the text X11 attaches.
struct TyXKey {
    int Key;
    quint32 ScanCode, KeySym;
    QString Text;
};
const TyXKey XPageUp{Qt::Key_PageUp, 112, 0xff55, {}};
const TyXKey XPageDown{Qt::Key_PageDown, 117, 0xff56, {}};
const TyXKey XControl{Qt::Key_Control, 37, 0xffe3, {}};
const TyXKey XCtrlC{Qt::Key_C, 54, 0x63, QStringLiteral("\x03")};
const TyXKey XCtrlV{Qt::Key_V, 55, 0x76, QStringLiteral("\x16")};
const TyXKey XCtrlX{Qt::Key_X, 53, 0x78, QStringLiteral("\x18")};
const TyXKey XCtrlZ{Qt::Key_Z, 52, 0x7a, QStringLiteral("\x1a")};
const TyXKey XTyped[] = {{Qt::Key_A, 38, 0x61, QStringLiteral("a")},
                         {Qt::Key_B, 56, 0x62, QStringLiteral("b")},
                         {Qt::Key_C, 54, 0x63, QStringLiteral("c")}};

void SendX11(QWidget *W, QEvent::Type Type, const TyXKey &K, Qt::KeyboardModifiers Held) {
    const quint32 state = Held & Qt::ControlModifier ? 4 : 0;
    QKeyEvent event(Type, K.Key, Held, K.ScanCode, K.KeySym, state, K.Text);
    QApplication::sendEvent(W, &event);
}

void Stroke(QWidget *W, const TyXKey &K, Qt::KeyboardModifiers Held = Qt::NoModifier) {
    SendX11(W, QEvent::KeyPress, K, Held);
    SendX11(W, QEvent::KeyRelease, K, Held);
}

void CtrlStroke(QWidget *W, const TyXKey &K) { Stroke(W, K, Qt::ControlModifier); }

QStringList LinesOfEditor(TxEditor *E) {
    QStringList lines;
    for (int32_t l = 1; l <= E->getLineCount(); ++l) {
        lines << E->getTextList()->getItems(l)->TextUTF16.getAsString();
    }
    return lines;
}

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

void SetClipboardText(const QString &Text) { QGuiApplication::clipboard()->setText(Text); }

bool CanUndo(TxEditor *E) { return E->Query(TxEditorQuery::cmdCanUndo).toBool(); }

QString Numbered(int32_t Count) {
    QStringList lines;
    for (int32_t i = 1; i <= Count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(u'\n');
}

int64_t Top(TxEditor *E) { return E->getFirstFullyVisibleLineRow()->getLine()->getLine(); }

void ScrollTo(TxEditor *E, int32_t Line) { E->setFirstFullyVisibleLineRow(MakeLineRow(Line, 0)); }

// The window point in the middle of a text position's row.
QPoint WindowPointOf(TxEditor *E, int32_t Col, int32_t Line) {
    const TRect r = E->getDCaret2(TPoint{Col, Line});
    const TyPoint w = E->getCanvas()->Canvas2Window(TyPoint{r.Left, (r.Top + r.Bottom) / 2});
    return QPoint(int(w.X) + 1, int(w.Y));
}

void Mouse(QWidget *W, QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Held,
           Qt::KeyboardModifiers Keys = Qt::NoModifier) {
    QMouseEvent event(Type, QPointF(At), QPointF(W->mapToGlobal(At)), Button, Held, Keys);
    QApplication::sendEvent(W, &event);
}
} // namespace

// ---------------------------------------------------------------------------
// Clipboard

TEST(EditorClipboard, PasteWithoutTextOnTheClipboardChangesNothing) {
    TyEditorFixture f(QStringLiteral("abc\ndef"));
    TxEditor *e = f.Editor.get();
    f.Select(2, 1, 3, 2);
    auto *image = new QMimeData;
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(image);
    CtrlStroke(e, XCtrlV);
    e->Exec(NewEditorCMD<C::cmdPasteFromClipboard>());
    EXPECT_EQ(LinesOfEditor(e), (QStringList{"abc", "def"}));
    EXPECT_EQ(f.Selection(), (Sel{2, 1, 3, 2}));
    EXPECT_FALSE(CanUndo(e));
}

TEST(EditorClipboard, CopyAndCutPutLFLineEndsWhateverTheDocumentUses) {
    for (const char *text : {"ab\ncd", "ab\r\ncd", "ab\rcd"}) {
        TyEditorFixture f(QString::fromLatin1(text));
        TxEditor *e = f.Editor.get();
        f.Select(2, 1, 2, 2);
        SetClipboardText(QString());
        CtrlStroke(e, XCtrlC);
        EXPECT_EQ(ClipboardText(), u"b\nc") << text;
        SetClipboardText(QString());
        CtrlStroke(e, XCtrlX);
        EXPECT_EQ(ClipboardText(), u"b\nc") << text;
        EXPECT_EQ(LinesOfEditor(e), QStringList{"ad"}) << text;
    }
}

TEST(EditorClipboard, PasteTakesEveryLineEndAndTheDocumentKeepsItsOwn) {
    for (const char *doc : {"abc\ndef", "abc\r\ndef"}) {
        for (const char *pasted : {"x\r\ny", "x\ry", "x\ny"}) {
            TyEditorFixture f(QString::fromLatin1(doc));
            TxEditor *e = f.Editor.get();
            const QString nl = e->getMarkupDocument()->getNL();
            f.Select(2, 1, 3, 2);
            SetClipboardText(QString::fromLatin1(pasted));
            CtrlStroke(e, XCtrlV);
            EXPECT_EQ(LinesOfEditor(e), (QStringList{"ax", "yf"})) << doc << " + " << pasted;
            EXPECT_EQ(e->getMarkupDocument()->getNL(), nl);
            // One undo step takes the paste back.
            CtrlStroke(e, XCtrlZ);
            EXPECT_EQ(LinesOfEditor(e), (QStringList{"abc", "def"}));
        }
    }
}

TEST(EditorClipboard, AFailedCopyRaisesAndTheCutKeepsItsText) {
    TyEditorFixture f(QStringLiteral("abc\ndef"));
    TxEditor *e = f.Editor.get();
    // Another client takes the clipboard over as soon as we hand it text.
    QClipboard *clipboard = QGuiApplication::clipboard();
    QMetaObject::Connection taken;
    taken = QObject::connect(clipboard, &QClipboard::dataChanged, [&] {
        QObject::disconnect(taken);
        clipboard->clear();
    });
    f.Select(2, 1, 2, 2);
    try {
        e->Exec(NewEditorCMD<C::cmdCutToClipboard>());
        ADD_FAILURE() << "the failed copy was not reported";
    } catch (const QuintleException &E) {
        EXPECT_EQ(E.getMessageW(), u"Cannot copy to the clipboard.");
    }
    QObject::disconnect(taken);
    EXPECT_EQ(LinesOfEditor(e), (QStringList{"abc", "def"}));
    EXPECT_FALSE(CanUndo(e));
}

// ---------------------------------------------------------------------------
// Paging and where a found range lands

TEST(EditorPaging, PagesKeepOneRowOfTheOldPageInView) {
    TyEditorFixture f(Numbered(300));
    TxEditor *e = f.Editor.get();
    const int32_t n = e->getAverageFullyVisibleLineCountRow();
    ASSERT_GT(n, 12);
    struct {
        const char *Name;
        std::function<void()> Act;
        int64_t Top, Caret; // after, from the top at 100 and the caret on 110
    } cases[] = {
        {"Page Down", [&] { Stroke(e, XPageDown); }, 100 + n - 1, 110 + n - 1},
        {"Page Up", [&] { Stroke(e, XPageUp); }, 100 - (n - 1), 110 - (n - 1)},
        {"scroll page down", [&] { e->Exec(NewEditorCMD<C::cmdScrollPageDown>()); }, 100 + n - 1, 110},
        {"scroll page up", [&] { e->Exec(NewEditorCMD<C::cmdScrollPageUp>()); }, 100 - (n - 1), 110},
    };
    for (const auto &c : cases) {
        f.Select(1, 110, 1, 110);
        ScrollTo(e, 100);
        ASSERT_EQ(Top(e), 100);
        c.Act();
        EXPECT_EQ(Top(e), c.Top) << c.Name;
        EXPECT_EQ(e->getLine1(), c.Caret) << c.Name;
    }
}

TEST(EditorPaging, AFoundRangeGetsTwoRowsOfContextByMode) {
    TyEditorFixture f(Numbered(300));
    TxEditor *e = f.Editor.get();
    const int32_t n = e->getAverageFullyVisibleLineCountRow();
    struct {
        int32_t FromTop, Line, Mode;
        int64_t Top;
    } cases[] = {
        {1, 150, 1, 148},          // two rows below the top
        {1, 150, -1, 152 - n + 1}, // two rows above the bottom
        {1, 150, 0, 152 - n + 1},  // scrolled down: context below
        {200, 150, 0, 148},        // scrolled up: context above
        {1, 150, 7, 150 - n + 1},  // an unknown mode only brings it into view
        {100, 110, 1, 100},        // in view with context: no scroll
    };
    for (const auto &c : cases) {
        ScrollTo(e, c.FromTop);
        e->MoveSelectionToWithScroll(1, c.Line, 5, c.Line, c.Mode);
        EXPECT_EQ(Top(e), c.Top) << c.Line << " mode " << c.Mode << " from " << c.FromTop;
    }
    // A search lands its match two rows below the top.
    ScrollTo(e, 1);
    f.Select(1, 1, 1, 1);
    TxEditorSearchReport report;
    ASSERT_TRUE(e->Search(QStringLiteral("line 150"), {TxEuroSearcherOption::eusForward}, report));
    EXPECT_EQ(e->getLine1(), 150);
    EXPECT_EQ(Top(e), 148);
}

// ---------------------------------------------------------------------------
// Options: Ctrl-hyperlinks and undo by blocks

TEST(EditorOptions, CtrlShowsAndClicksOpenHyperlinksOnlyWithDetection) {
    for (const bool detection : {false, true}) {
        TyEditorFixture f(QStringLiteral("one two three\nfour"));
        TxEditor *e = f.Editor.get();
        if (detection)
            e->setTextOptions(e->getTextOptions() + TxTextOption::toHyperlinkDetection);
        e->repaint();
        // Focused first: gaining the focus hides the links.
        e->activateWindow();
        e->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([e] { return e->hasFocus(); }, 3000));
        f.Select(1, 2, 1, 2);
        // X reports the modifiers before the key: none on pressing Ctrl.
        SendX11(e, QEvent::KeyPress, XControl, Qt::NoModifier);
        EXPECT_EQ(e->getIsHyperlinksVisible(), detection);
        // A Ctrl-click opens the link under the mouse; otherwise it places the caret.
        const QPoint p = WindowPointOf(e, 5, 1);
        Mouse(e, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
        Mouse(e, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
        EXPECT_EQ(e->getLine1(), detection ? 2 : 1) << detection;
        SendX11(e, QEvent::KeyRelease, XControl, Qt::ControlModifier);
        EXPECT_FALSE(e->getIsHyperlinksVisible());
    }
}

TEST(EditorOptions, UndoAndRedoTakeWholeBlocksOnlyWhenAsked) {
    for (const bool block : {false, true}) {
        TyEditorFixture f{QString()};
        TxEditor *e = f.Editor.get();
        if (block)
            e->setTextOptions(e->getTextOptions() + TxTextOption::toBlockUndoRedo);
        for (const TyXKey &key : XTyped)
            Stroke(e, key);
        ASSERT_EQ(LinesOfEditor(e), QStringList{"abc"});
        CtrlStroke(e, XCtrlZ);
        EXPECT_EQ(LinesOfEditor(e), QStringList{block ? "" : "ab"}) << block;
        e->Exec(NewEditorCMD<C::cmdRedo>());
        EXPECT_EQ(LinesOfEditor(e), QStringList{"abc"}) << block;
    }
}

// ---------------------------------------------------------------------------
// The gutter

TEST(EditorGutter, DraggingOverTheLineNumbersSelectsWholeLines) {
    TyEditorFixture f(Numbered(20));
    TxEditor *e = f.Editor.get();
    e->setMarginOptions({TxMarginOption::moMarginVisible, TxMarginOption::moLineNumbers});
    e->repaint();
    ASSERT_GT(e->getXGutter(), 4);
    const auto gutter = [e](int32_t Line) { return QPoint(2, WindowPointOf(e, 1, Line).y()); };
    Mouse(e, QEvent::MouseButtonPress, gutter(5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(f.Selection(), (Sel{1, 5, 1, 6}));
    // Down: whole lines up to the one under the pointer, its break included.
    Mouse(e, QEvent::MouseMove, gutter(8), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.Selection(), (Sel{1, 9, 1, 5}));
    // Up: from the line under the pointer to the end of the clicked line.
    Mouse(e, QEvent::MouseMove, gutter(3), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.Selection(), (Sel{1, 3, 1, 6}));
    Mouse(e, QEvent::MouseButtonRelease, gutter(3), Qt::LeftButton, Qt::NoButton);
    // After the release a move selects nothing more.
    Mouse(e, QEvent::MouseMove, gutter(10), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.Selection(), (Sel{1, 3, 1, 6}));
}
