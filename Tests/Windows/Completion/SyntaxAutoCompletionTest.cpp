// The typing reactions of keyword-grammar documents (closing quotes and
// brackets, Enter between braces and after blocks) and JSON formatting.
#include "AutoCompletionSupport.h"

#include "Syntax/LineColoring_y.h"
#include "Text/TextItems_xI.h"
#include "Windows/Editor/EditorCMDInterpreterAC_xT.h"
#include "Windows/Editor/WRAP_Values_y.h"
#include "json/JSONFormatter_y.h"

#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

using autocompletiontest::cUndoKey;
using autocompletiontest::SendKey;
using autocompletiontest::TextOf;
using autocompletiontest::TyAutoCompletionFixture;
using autocompletiontest::TypeKeys;
using O = TxXMLCompletionOption;

} // namespace

TEST(SyntaxAutoCompletion, KeywordPairsAndBraces) {
    struct Case {
        const char *Name;
        const char16_t *Text;
        const char16_t *Keys;
        const char16_t *After;
        TxXMLCompletionOptions Options;
    };
    const TxXMLCompletionOptions on{O::coXMLCompletionEnabled, O::coAddClosingTag};
    const Case cases[] = {
        {"a quote", u"var s = |;", u"\"", u"var s = \"|\";", on},
        {"a brace", u"if (a) |", u"{", u"if (a) {|}", on},
        {"a quote without closing tags", u"var s = |;", u"\"", u"var s = \"|;", {O::coXMLCompletionEnabled}},
        {"Enter between braces", u"  if (a) {|}", u"\r", u"  if (a) {\n    |\n  }", on},
        {"Enter after an opening line", u"  if (a) {\n    x();|\n  }", u"\r", u"  if (a) {\n    x();\n    |\n  }", on},
        {"Enter after a closed block", u"  if (a) {\n    x();\n  }|", u"\r", u"  if (a) {\n    x();\n  }\n  |", on},
    };
    for (const Case &c : cases) {
        TyAutoCompletionFixture f(QString::fromUtf16(c.Text), u"a.js"_qs, TyFiletypeID::idText);
        f.Editor->setXMLCompletionOptions(c.Options);
        TypeKeys(f.Editor.get(), QString::fromUtf16(c.Keys));
        EXPECT_EQ(f.TextWithCaret().toStdString(), QString::fromUtf16(c.After).toStdString()) << c.Name;
    }
    // The closing partner goes with its key in one undo step.
    TyAutoCompletionFixture f(u"x = |"_qs, u"a.js"_qs, TyFiletypeID::idText);
    TypeKeys(f.Editor.get(), u"\""_qs);
    SendKey(f.Editor.get(), cUndoKey);
    EXPECT_EQ(f.TextWithCaret(), u"x = |");
}

TEST(SyntaxAutoCompletion, JSONFormatting) {
    TyAutoCompletionFixture f(u"{\"a\":[1,2],\"b\":{\"c\":true}}"_qs, u"a.json"_qs, TyFiletypeID::idJSON);
    bool changed = false;
    QString error;
    EXPECT_TRUE(f.Editor->FormatDocument(true, changed, error));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(error.isEmpty());
    const QString formatted = TextOf(f.Editor.get());
    EXPECT_GT(formatted.count(u'\n'), 3) << formatted.toStdString();
    EXPECT_EQ(QString(formatted).remove(u' ').remove(u'\n'), u"{\"a\":[1,2],\"b\":{\"c\":true}}");
    EXPECT_EQ(f.Editor->getLine(), 1);
    EXPECT_EQ(f.Editor->getCharOffset(), 1);

    // Formatted again: no change and no undo step.
    EXPECT_TRUE(f.Editor->FormatDocument(true, changed, error));
    EXPECT_FALSE(changed);
    SendKey(f.Editor.get(), cUndoKey);
    EXPECT_EQ(TextOf(f.Editor.get()), u"{\"a\":[1,2],\"b\":{\"c\":true}}") << "the first format is one step";

    TyAutoCompletionFixture broken(u"{\"a\":"_qs, u"a.json"_qs, TyFiletypeID::idJSON);
    EXPECT_FALSE(broken.Editor->FormatDocument(true, changed, error));
    EXPECT_FALSE(changed);
    EXPECT_EQ(error, u"Cannot format document because it's not well-formed.");
    EXPECT_EQ(TextOf(broken.Editor.get()), u"{\"a\":");

    // The view keeps its first line though every line was written anew.
    QString column = u"["_qs;
    for (int i = 0; i < 300; ++i)
        column += u"\n"_qs + QString::number(i) + (i < 299 ? u","_qs : QString());
    TyAutoCompletionFixture scrolled(column + u"\n]"_qs, u"a.json"_qs, TyFiletypeID::idJSON);
    scrolled.Editor->setFirstFullyVisibleLineRow(MakeLineRow(120, 0));
    ASSERT_EQ(scrolled.Editor->getFirstFullyVisibleLineRow()->getLine()->getLine(), 120);
    EXPECT_TRUE(scrolled.Editor->FormatDocument(true, changed, error));
    EXPECT_TRUE(changed);
    EXPECT_EQ(scrolled.Editor->getFirstFullyVisibleLineRow()->getLine()->getLine(), 120);

    // JSON has no typing reactions.
    TyAutoCompletionFixture typing(u"{|"_qs, u"a.json"_qs, TyFiletypeID::idJSON);
    TypeKeys(typing.Editor.get(), u"\"\r"_qs);
    EXPECT_EQ(typing.TextWithCaret(), u"{\"\n|");
}

TEST(SyntaxAutoCompletion, BigJSONIsFormattedWhileTheWindowGoesOn) {
    // Long enough to be formatted on a worker thread.
    QString text = u"["_qs;
    for (int i = 0; i < 20000; ++i)
        text += (i ? u","_qs : QString()) + u"{\"id\":%1,\"tags\":[\"a\",true,null],\"o\":{}}"_qs.arg(i);
    text += u"]"_qs;
    TyAutoCompletionFixture f(text, u"big.json"_qs, TyFiletypeID::idJSON);
    QString expected;
    ASSERT_TRUE(JSONFormatter()->FormatToString(text, u"\n"_qs, expected));
    // Timers fire while the work runs, as paints do (the end-to-end case
    // sees keys wait for it).
    int ticks = 0;
    bool working = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ticks += working ? 1 : 0; });
    tick.start(0);
    bool changed = false;
    QString error;
    working = true;
    EXPECT_TRUE(f.Editor->FormatDocument(true, changed, error));
    working = false;
    EXPECT_TRUE(changed);
    EXPECT_GT(ticks, 0) << "the event loop stood still while formatting";
    EXPECT_EQ(TextOf(f.Editor.get()), expected);
    EXPECT_EQ(f.Editor->getLine(), 1);
    // The lines came with their colouring states made: a rescan of every
    // line changes none.
    {
        const Ref<IxTextItems> items = f.Editor->getTextItems();
        std::vector<uint32_t> states;
        for (Int64 l = 1; l <= items->getCount(); ++l)
            states.push_back(items->getItems(l)->StateNumber);
        Int64 totalDelta = 0;
        RescanLines(*f.Editor->getLineColoring(), *items, 1, items->getCount(), totalDelta);
        for (Int64 l = 1; l <= items->getCount(); ++l)
            ASSERT_EQ(items->getItems(l)->StateNumber, states[size_t(l - 1)]) << "line " << l;
    }
    // One step undoes it.
    SendKey(f.Editor.get(), cUndoKey);
    EXPECT_EQ(TextOf(f.Editor.get()), text);

    // Not well-formed: the same message, the text as it was.
    TyAutoCompletionFixture broken(text + u","_qs, u"big.json"_qs, TyFiletypeID::idJSON);
    EXPECT_FALSE(broken.Editor->FormatDocument(true, changed, error));
    EXPECT_FALSE(changed);
    EXPECT_EQ(error, u"Cannot format document because it's not well-formed.");
    EXPECT_EQ(TextOf(broken.Editor.get()), text + u","_qs);
}

// A big format's lines come in with what the worker found out about them as
// it made them: the editor's totals of depth changes, rows and overlong
// lines are what a recount gives, every line has an identity no line had
// before and none shares, and a key typed after it gets one of its own; the
// undo gives the old text back with its totals.
TEST(SyntaxAutoCompletion, BigJSONFormatBringsItsLinesWithTheTotalsARecountGives) {
    QString text = u"[{\"long\":\""_qs + QString(70000, u'x') + u"\"}"_qs;
    for (int i = 0; i < 20000; ++i)
        text += u",{\"id\":%1,\"tags\":[\"a\",true,null],\"o\":{\"p\":[1,[2]]}}"_qs.arg(i);
    text += u"]"_qs;
    TyAutoCompletionFixture f(text, u"big.json"_qs, TyFiletypeID::idJSON);
    TxEditor *const e = f.Editor.get();
    const Ref<IxTextList> list = e->getTextList().as<IxTextList>();
    const Ref<IxTextItems> items = e->getTextItems();
    const auto expectTotals = [&](const char *When) {
        const Int64 count = items->getCount();
        EXPECT_EQ(list->getTotalDelta(), items->CalcDelta(1, count)) << When;
        EXPECT_EQ(list->getTotalRowCount(), items->CalcRowCount(1, count)) << When;
        EXPECT_EQ(list->getTotalPanic(), items->CalcPanic(1, count)) << When;
        EXPECT_EQ(list->getTotalRowCount(), count) << When << ": a row a line, unwrapped";
    };
    expectTotals("as loaded");
    const Int64 handedOut = e->getMarkupDocument()->getUniqueCurrentID();
    bool changed = false;
    QString error;
    ASSERT_TRUE(e->FormatDocument(true, changed, error)) << error.toStdString();
    ASSERT_TRUE(changed);
    ASSERT_GT(items->getCount(), 100000);
    EXPECT_GE(items->getItems(3)->TextUTF16.Count, 70000) << "the long line";
    expectTotals("formatted");
    std::vector<Int64> ids;
    for (Int64 l = 1; l <= items->getCount(); ++l)
        ids.push_back(items->getItems(l)->UniqueID);
    EXPECT_GT(ids.front(), handedOut);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()) && std::adjacent_find(ids.begin(), ids.end()) == ids.end())
        << "two lines share an identity";
    EXPECT_GE(e->getMarkupDocument()->getUniqueCurrentID(), ids.back());
    // A key typed on the second line gives it an identity no line holds.
    e->Exec(NewEditorCMD<TxEditorCommand::cmdMoveSelectionTo>({1, 2, 1, 2}));
    TypeKeys(e, u" "_qs);
    EXPECT_GT(items->getItems(2)->UniqueID, ids.back());
    expectTotals("typed into");
    SendKey(e, cUndoKey);
    SendKey(e, cUndoKey);
    EXPECT_EQ(TextOf(e), text);
    expectTotals("undone");
}

// The text a big format reads is copied a stretch of a quarter of a million
// units at a time between turns of the event loop: stretches that end inside
// a long line, at a line break, and between empty lines give the same text.
TEST(SyntaxAutoCompletion, BigJSONIsCopiedForItsFormatStretchByStretch) {
    const QString record = u"{\"id\":%1,\"tags\":[\"a\",true,null],\"o\":{}}"_qs;
    QString oneLine = u"["_qs, laidOut = u"[\n"_qs;
    for (int i = 0; i < 60000; ++i) {
        oneLine += (i ? u","_qs : QString()) + record.arg(i);
        laidOut += (i ? u",\n"_qs : QString()) + (i % 7 == 0 ? u"\n\n"_qs : QString()) + u"  "_qs + record.arg(i);
    }
    oneLine += u"]"_qs;
    laidOut += u"\n]\n"_qs;
    for (const QString &text : {oneLine, laidOut}) {
        ASSERT_GT(text.size(), 2 << 20);
        TyAutoCompletionFixture f(text, u"big.json"_qs, TyFiletypeID::idJSON);
        QString expected;
        ASSERT_TRUE(JSONFormatter()->FormatToString(text, u"\n"_qs, expected));
        bool changed = false;
        QString error;
        EXPECT_TRUE(f.Editor->FormatDocument(true, changed, error)) << error.toStdString();
        EXPECT_TRUE(changed);
        EXPECT_EQ(TextOf(f.Editor.get()), expected);
    }
}

TEST(SyntaxAutoCompletion, AKeyTypedWhileBigJSONIsFormattedIsTakenAndTheFormatDropped) {
    // Long enough that the worker is still formatting when the first timer
    // of the waiting loop fires.
    QString text = u"["_qs;
    for (int i = 0; i < 100000; ++i)
        text += (i ? u","_qs : QString()) + u"{\"id\":%1,\"tags\":[\"a\",true,null],\"o\":{}}"_qs.arg(i);
    text += u"]"_qs;
    TyAutoCompletionFixture f(text, u"big.json"_qs, TyFiletypeID::idJSON);
    bool working = false, typedMeanwhile = false, closedMeanwhile = true;
    QTimer::singleShot(0, [&] {
        // Through the window, which hands the key on to its focus widget.
        QWindow *window = f.Editor->windowHandle();
        ASSERT_NE(window, nullptr);
        const autocompletiontest::TyKey x = autocompletiontest::KeyOf(u'x');
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, x.Key, x.Modifiers, x.ScanCode, x.Keysym, 0, x.Text);
            QApplication::sendEvent(window, &key);
        }
        typedMeanwhile = working && f.Editor->getFullText().startsWith(u"x[{");
        // Input that could end the editor under the waiting command is not.
        closedMeanwhile = f.Editor->close();
    });
    bool changed = true;
    QString error;
    working = true;
    EXPECT_FALSE(f.Editor->FormatDocument(true, changed, error));
    working = false;
    EXPECT_TRUE(typedMeanwhile) << "the key waited for the format";
    EXPECT_FALSE(closedMeanwhile);
    // The user's edit stands and the format is dropped, with a message.
    EXPECT_FALSE(changed);
    EXPECT_EQ(error, u"The document was changed while it was being formatted, so it was left as you changed it.");
    EXPECT_EQ(TextOf(f.Editor.get()), u"x"_qs + text);
    // The key is one undo step of its own, which gives the text back.
    SendKey(f.Editor.get(), cUndoKey);
    EXPECT_EQ(TextOf(f.Editor.get()), text);
}

namespace {

std::vector<Int64> JSONLineIDsOf(TxEditor *Editor) {
    const Ref<IxTextItems> items = Editor->getTextItems();
    std::vector<Int64> ids;
    for (Int64 l = 1; l <= items->getCount(); ++l)
        ids.push_back(items->getItems(l)->UniqueID);
    return ids;
}

} // namespace

// The format's one undo step keeps the lines it replaced and gives them back
// exactly, with their identities, as redo gives back the formatted ones: the
// lines move between the document and the step, none copied, in place and on
// the worker; over lines of one byte a character, of UTF-16, and of a line
// too long for one byte a character in the records; and over texts of a
// megabyte or more, whose step keeps their texts deflated meanwhile, undone
// while that runs or after.
TEST(SyntaxAutoCompletion, JSONFormatUndoAndRedoGiveBackTheExactTexts) {
    const QString record = u"{\"name\":\"caf\u00e9 \u4e2d\u6587 \U0001F600\",\"n\":-1.5e3,\"esc\":\"\\u00e9\\n\","
                           u"\"list\":[true,false,null,[],{}]}"_qs;
    // One byte a character would do for this one, but the records keep a
    // line this long in UTF-16.
    const QString latin1 = u"{\"name\":\"caf\u00e9 \u00ff\",\"n\":[0.5,{}],\"e\":\"\\u4e2d\"}"_qs;
    const QString ascii = u"{\"id\":12345,\"tags\":[\"a\",true,null],\"o\":{},\"s\":\"plain text\"}"_qs;
    // Count records in brackets, apart by Separator after each comma.
    const auto array = [](const QString &Record, int Count, const QString &Separator) {
        QString text = u"["_qs + Separator;
        for (int i = 0; i < Count; ++i)
            text += (i ? u","_qs + Separator : QString()) + Record;
        return text + Separator + u"]"_qs;
    };
    struct Case {
        const char *Name;
        QString Text;
    };
    const Case cases[] = {
        {"a small text, formatted in place", u"{\"a\":[\"\u00e9\",\"\u4e2d\"],\n\"b\":{}}"_qs},
        {"lines of a big text, on the worker", array(record, 3000, u"\n"_qs)},
        {"one line of a big text, on the worker", array(record, 3000, QString())},
        {"one line of one-byte characters, on the worker", array(latin1, 3000, QString())},
        // Of a megabyte or more: the step's texts deflated.
        {"one line of a megabyte of ASCII", array(ascii, 20000, QString())},
        {"one line of a megabyte beyond one byte a character", array(record, 15000, QString())},
        {"a megabyte of one-byte characters in one line", array(latin1, 24000, QString())},
        {"lines of a megabyte apart by CR LF", array(record, 15000, u"\r\n"_qs)},
        {"long lines of a megabyte", array(array(latin1, 400, QString()), 60, u"\n"_qs)},
        // A line the records keep in pages of its own, which go back as the
        // step deflates it: an undo at once waits for the whole stream.
        {"one line in pages of its own", array(ascii, TyTextUTF16::cMappedMinCount / 50, QString())},
    };
    for (const Case &c : cases) {
        TyAutoCompletionFixture f(c.Text, u"a.json"_qs, TyFiletypeID::idJSON);
        TxEditor *const e = f.Editor.get();
        const QString before = e->getFullText();
        ASSERT_TRUE(before == c.Text) << c.Name;
        const std::vector<Int64> beforeIDs = JSONLineIDsOf(e);
        QString expected;
        ASSERT_TRUE(JSONFormatter()->FormatToString(before, e->getMarkupDocument()->getNL(), expected)) << c.Name;
        bool changed = false;
        QString error;
        ASSERT_TRUE(e->FormatDocument(true, changed, error)) << c.Name;
        ASSERT_TRUE(changed) << c.Name;
        EXPECT_TRUE(e->getFullText() == expected) << c.Name;
        const std::vector<Int64> formattedIDs = JSONLineIDsOf(e);
        // Twice over, as the lines go back and forth.
        for (int round = 0; round < 2; ++round) {
            SendKey(e, cUndoKey);
            EXPECT_TRUE(e->getFullText() == before) << c.Name << ", round " << round;
            EXPECT_TRUE(JSONLineIDsOf(e) == beforeIDs) << c.Name << ", round " << round;
            e->Exec(NewEditorCMD<TxEditorCommand::cmdRedo>());
            EXPECT_TRUE(e->getFullText() == expected) << c.Name << ", round " << round;
            EXPECT_TRUE(JSONLineIDsOf(e) == formattedIDs) << c.Name << ", round " << round;
        }
        // An edit after them is undone on its own, then the format.
        e->Exec(NewEditorCMD<TxEditorCommand::cmdMoveCaretToBeginOfDocument>({false}));
        TypeKeys(e, u" "_qs);
        EXPECT_TRUE(e->getFullText() == u" "_qs + expected) << c.Name;
        SendKey(e, cUndoKey);
        EXPECT_TRUE(e->getFullText() == expected) << c.Name;
        SendKey(e, cUndoKey);
        EXPECT_TRUE(e->getFullText() == before) << c.Name;
    }
}
