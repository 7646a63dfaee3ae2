// What a typed key repaints with the program's typing reactions installed:
// the rows the key and its reactions changed, not the rows between them nor
// the whole window, and the screen then shows what a full repaint shows.
#include "AutoCompletionSupport.h"
#include "Support/PaintRecorder.h"
#include "Windows/Completion/XMLCodeCompletion_y.h"
#include "Windows/Editor/EditorXMLExpert_xT.h"
#include "Windows/Editor/XMLCompletionPopup_y.h"

#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QThread>

namespace {

using autocompletiontest::SendKey;
using autocompletiontest::TextOf;
using autocompletiontest::TyAutoCompletionFixture;
using autocompletiontest::TypeKeys;

// The completion list as the program installs it, for a test's span.
struct TyCodeCompletionInstalled {
    TyCodeCompletionInstalled() { InstallXMLCodeCompletion(); }
    ~TyCodeCompletionInstalled() {
        GetPopup()->Hide();
        UninstallXMLCodeCompletion();
    }
};

// The pending paints and what follows them (the file type's detection, the
// matching-tag underline), until two grabs some milliseconds apart agree.
QImage OnScreen(TxEditor *Editor) { return SettledGrab(Editor); }

// The window rows of lines L1 to L2.
QRect Rows(TxEditor *Editor, int32_t L1, int32_t L2) {
    const Ref<IxCanvas> canvas = Editor->getCanvas();
    const Int64 top = canvas->CanvasY2WindowY(Editor->getLineExtent(New<CyLine>(L1))->getT()->getY());
    const Int64 bottom = canvas->CanvasY2WindowY(Editor->getLineExtent(New<CyLine>(L2))->getB()->getY());
    return QRect(0, int(top), Editor->width(), int(bottom - top));
}

// The root element, then Count items, then the root's end tag.
QString Items(int Count) {
    QStringList lines{QStringLiteral("<root>")};
    for (int i = 0; i < Count; ++i)
        lines << QStringLiteral("  <item id=\"n%1\">Text %1</item>").arg(i);
    lines << QStringLiteral("</root>");
    return lines.join(u'\n');
}

TEST(TypingRepaint, AKeyRepaintsTheRowsItAndItsReactionsChanged) {
    struct Case {
        const char *What;
        int32_t Column, Line; // the caret before the key
        const char16_t *Typed;
        int Items;                  // lines between the root's tags
        const char16_t *Renamed;    // the root's end tag after the key; empty: unchanged
        int32_t Between1, Between2; // lines whose rows no paint may touch
    } cases[] = {
        // The end tag follows the start tag's new name: its row and the
        // typed one are repainted, the rows between are not.
        {"a character in the root's start tag, its end tag on screen", 3, 1, u"x", 12, u"</rxoot>", 3, 12},
        {"a character in the root's start tag, its end tag far below", 3, 1, u"x", 400, u"</rxoot>", 3, 20},
        // "<", or a character after a space in a start tag, opens the
        // completion list: the typed row alone is repainted, not the window
        // with its bars.
        {"a tag's start in an item's text", 23, 5, u"<", 400, u"", 7, 20},
        {"a character starting an attribute name", 9, 5, u"x", 400, u"", 7, 20},
    };
    const TyCodeCompletionInstalled completion;
    for (const Case &c : cases) {
        TyAutoCompletionFixture f(Items(c.Items));
        f.Editor->ExecMoveSelectionTo(c.Column, c.Line, c.Column, c.Line);
        OnScreen(f.Editor.get());
        TyPaintRecorder paints(f.Editor.get());
        TypeKeys(f.Editor.get(), QString::fromUtf16(c.Typed));
        const QImage shown = OnScreen(f.Editor.get());
        if (*c.Renamed) {
            EXPECT_TRUE(TextOf(f.Editor.get()).endsWith(QString::fromUtf16(c.Renamed))) << c.What;
        }
        EXPECT_FALSE(paints.Painted.isEmpty()) << c.What;
        EXPECT_TRUE(paints.Painted.boundingRect().intersects(Rows(f.Editor.get(), c.Line, c.Line))) << c.What;
        const QRect between = Rows(f.Editor.get(), c.Between1, c.Between2);
        EXPECT_FALSE(paints.Painted.intersects(between))
            << c.What << ": painted " << paints.Painted.boundingRect().top() << ".."
            << paints.Painted.boundingRect().bottom() << ", rows between " << between.top() << ".." << between.bottom();
        // Nothing the key changed was left unpainted.
        f.Editor->update();
        EXPECT_EQ(shown, OnScreen(f.Editor.get())) << c.What;
    }
}

// What the editor showed when the first paint after a key reached it: the
// typed row goes to the screen before the completion check and the search
// for the matching tag's underline, which that key leaves for after it.
class TyFirstPaint : public QObject {
public:
    explicit TyFirstPaint(TxEditor *Editor) : _Editor(Editor) { Editor->installEventFilter(this); }
    bool Painted = false, ListShown = false, Underlined = false;

protected:
    bool eventFilter(QObject *, QEvent *Event) override {
        if (Event->type() == QEvent::Paint && !Painted) {
            Painted = true;
            ListShown = GetPopup()->isVisible();
            const auto expert = _Editor->getXMLExpert().as<TxEditorXMLExpert>();
            Underlined = expert->getWavyAllow1() || expert->getWavyAllow2();
        }
        return false;
    }

private:
    TxEditor *_Editor;
};

Ref<TxEditorXMLExpert> ExpertOf(TxEditor *Editor) { return Editor->getXMLExpert().as<TxEditorXMLExpert>(); }

TEST(TypingRepaint, TheTypedRowIsPaintedBeforeTheCompletionListAndTheTagUnderline) {
    const TyCodeCompletionInstalled completion;
    {
        // In an item's start tag name: its end tag on the same line is
        // renamed with it, and both names get the underline.
        TyAutoCompletionFixture f(Items(12));
        f.Editor->ExecMoveSelectionTo(5, 5, 5, 5);
        // The first edit detects the file type, which a test's record
        // leaves to the text; the underline then waits for that.
        TypeKeys(f.Editor.get(), QStringLiteral("x"));
        OnScreen(f.Editor.get());
        TyFirstPaint first(f.Editor.get());
        TypeKeys(f.Editor.get(), QStringLiteral("y"));
        OnScreen(f.Editor.get());
        EXPECT_TRUE(first.Painted);
        EXPECT_FALSE(first.Underlined);
        const Ref<TxEditorXMLExpert> expert = ExpertOf(f.Editor.get());
        ASSERT_TRUE(expert->getWavyAllow1() && expert->getWavyAllow2());
        // "  <ixytem id=\"n3\">Text 3</ixytem>": the names from columns 4 and 27.
        EXPECT_EQ(f.Editor->getTextList()->getItems(5)->TextUTF16.getAsString().mid(26, 6), QStringLiteral("ixytem"));
        EXPECT_EQ(expert->getTailPoint1().X - expert->getHeadPoint1().X, 23 * f.Editor->getCharWidth());
        EXPECT_EQ(expert->getTailPoint1().Y, expert->getHeadPoint1().Y);
        const TyPoint tail = f.Editor->getCanvas()->Canvas2Window(expert->getTailPoint1());
        EXPECT_TRUE(Rows(f.Editor.get(), 5, 5).contains(QPoint(tail.X, tail.Y)));
    }
    {
        TyAutoCompletionFixture f(Items(12));
        f.Editor->ExecMoveSelectionTo(23, 5, 23, 5);
        OnScreen(f.Editor.get());
        TyFirstPaint first(f.Editor.get());
        TypeKeys(f.Editor.get(), QStringLiteral("<"));
        OnScreen(f.Editor.get());
        EXPECT_TRUE(first.Painted);
        EXPECT_FALSE(first.ListShown);
        EXPECT_TRUE(GetPopup()->isVisible());
        GetPopup()->Hide();
    }
}

// The last line's text when the first paint after a key reached the editor.
class TyLastLineAtFirstPaint : public QObject {
public:
    explicit TyLastLineAtFirstPaint(TxEditor *Editor) : _Editor(Editor) { Editor->installEventFilter(this); }
    bool Painted = false;
    QString LastLine;

protected:
    bool eventFilter(QObject *, QEvent *Event) override {
        if (Event->type() == QEvent::Paint && !Painted) {
            Painted = true;
            const Ref<IxTextListRD> list = _Editor->getTextList();
            LastLine = list->getItems(list->getCount())->TextUTF16.getAsString();
        }
        return false;
    }

private:
    TxEditor *_Editor;
};

TEST(TypingRepaint, AnEndTagOnAnotherLineIsRenamedAfterTheTypedRowsPaintInTheKeysUndoStep) {
    struct Case {
        const char *What;
        int Items;
        bool Delete; // else "x" is typed
        // The end tag after the first key, which finds it by parsing, and
        // after the second, which starts from where the first left it.
        const char16_t *Renamed[2];
        bool RenamedAtFirstPaint; // else the typed row was painted first
    } cases[] = {
        {"characters typed, the end tag far below", 400, false, {u"</rxoot>", u"</rxxoot>"}, false},
        {"characters deleted, the end tag far below", 400, true, {u"</rot>", u"</rt>"}, false},
        // One paint shows both tags.
        {"characters typed, the end tag on screen", 12, false, {u"</rxoot>", u"</rxxoot>"}, true},
    };
    for (const Case &c : cases) {
        TyAutoCompletionFixture f(Items(c.Items));
        f.Editor->ExecMoveSelectionTo(3, 1, 3, 1);
        QStringList texts{TextOf(f.Editor.get())};
        for (int key = 0; key < 2; ++key) {
            OnScreen(f.Editor.get());
            TyLastLineAtFirstPaint first(f.Editor.get());
            if (c.Delete)
                SendKey(f.Editor.get(), autocompletiontest::cDeleteKey);
            else
                TypeKeys(f.Editor.get(), QStringLiteral("x"));
            // Renamed within the key, so whatever comes next reads both
            // tags; one far below only once the typed row was painted.
            texts << TextOf(f.Editor.get());
            EXPECT_TRUE(texts.last().endsWith(QString::fromUtf16(c.Renamed[key]))) << c.What << key;
            OnScreen(f.Editor.get());
            EXPECT_TRUE(first.Painted) << c.What << key;
            EXPECT_TRUE(texts[c.RenamedAtFirstPaint ? key + 1 : key].endsWith(first.LastLine))
                << c.What << key << ": " << first.LastLine.toStdString();
        }
        // Each undo takes a key's two tags back together.
        for (int key = 1; key >= 0; --key) {
            SendKey(f.Editor.get(), autocompletiontest::cUndoKey);
            EXPECT_EQ(TextOf(f.Editor.get()), texts[key]) << c.What << key;
        }
    }
}

TEST(TypingRepaint, KeysThatComeTogetherSearchOnceAndMeetTheListThatTheKeysBeforeOpened) {
    const TyCodeCompletionInstalled completion;
    {
        TyAutoCompletionFixture f(Items(12));
        f.Editor->ExecMoveSelectionTo(5, 5, 5, 5);
        TypeKeys(f.Editor.get(), QStringLiteral("w"));
        OnScreen(f.Editor.get());
        const Int64 before = ExpertOf(f.Editor.get())->getSearchCount();
        TypeKeys(f.Editor.get(), QStringLiteral("xyz"));
        OnScreen(f.Editor.get());
        EXPECT_EQ(ExpertOf(f.Editor.get())->getSearchCount() - before, 1);
        EXPECT_TRUE(f.Editor->getTextList()->getItems(5)->TextUTF16.getAsString().endsWith(u"</iwxyztem>"));
        EXPECT_TRUE(ExpertOf(f.Editor.get())->getWavyAllow2());
    }
    // The list "<" opens meets the next key, whether or not the paint of
    // "<" came between them: "!" keeps the rows of comments and CDATA
    // sections, Escape closes the list.
    for (const bool together : {false, true}) {
        for (const bool escape : {false, true}) {
            TyAutoCompletionFixture f(Items(12));
            f.Editor->ExecMoveSelectionTo(23, 5, 23, 5);
            OnScreen(f.Editor.get());
            TypeKeys(f.Editor.get(), QStringLiteral("<"));
            if (!together)
                OnScreen(f.Editor.get());
            if (escape)
                SendKey(f.Editor.get(), autocompletiontest::cEscapeKey);
            else
                TypeKeys(f.Editor.get(), QStringLiteral("!"));
            OnScreen(f.Editor.get());
            EXPECT_EQ(GetPopup()->isVisible(), !escape) << together << escape;
            QStringList rows;
            for (int32_t i = 0; !escape && i < GetPopup()->getPopupItems()->getCount(); ++i)
                rows << GetPopup()->getPopupItems()->getItems(i)->getCaptionW(0);
            if (!escape) {
                EXPECT_EQ(rows, QStringList({QStringLiteral("!---->"), QStringLiteral("![CDATA[]]>")})) << together;
            }
            GetPopup()->Hide();
        }
    }
}

} // namespace
