// Formatting a whole XML document in the editor: the text, the caret on the
// same characters, one undo step, nothing done when nothing changes, and the
// refusal of a document that is not well-formed.
#include "AutoCompletionSupport.h"

#include "Collections/ScopeGuard_y.h"
#include "Support/JavaStartup.h"
#include "Support/TestPaths.h"
#include "Text/TextTasks_y.h"

#include <QFile>

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace XMLFormatDocumentTable {

using autocompletiontest::TextOf;
using autocompletiontest::TyAutoCompletionFixture;
using C = TxEditorCommand;

bool CanUndoFormat(TxEditor *E) { return E->Query(TxEditorQuery::cmdCanUndo).toBool(); }

TEST(XMLFormatDocument, TextCaretAndOneUndo) {
    struct Case {
        const char *Name;
        const char16_t *Before; // "|" at the caret
        const char16_t *After;
    };
    const Case cases[] = {
        {"caret in a word", u"<r><a>ab|c</a><b/></r>", u"<r>\n  <a>ab|c</a>\n  <b/>\n</r>"},
        // Six of ten blanks in: two thirds into CR LF and two blanks.
        {"caret in shortened whitespace", u"<r>      |    <a/></r>", u"<r>\n|  <a/>\n</r>"},
        {"caret before a tag after new whitespace", u"<r><a/>|</r>", u"<r>\n  <a/>\n|</r>"},
        {"caret in a tag", u"<r><a| k='1'></a></r>", u"<r>\n  <a| k='1'></a>\n</r>"},
        // The walk to the caret crosses lines of one byte and of two a
        // character, and whitespace runs over line ends.
        {"caret lines down", u"<r>\n<a>\u00e9</a>   \n <b>\u2192</b>\n\n<c>x|y</c></r>",
         u"<r>\n  <a>\u00e9</a>\n  <b>\u2192</b>\n\n  <c>x|y</c>\n</r>"},
    };
    for (const Case &c : cases) {
        TyAutoCompletionFixture f(QString::fromUtf16(c.Before));
        const QString before = TextOf(f.Editor.get());
        bool changed = false;
        QString error;
        EXPECT_TRUE(f.Editor->FormatDocument(false, changed, error)) << c.Name;
        EXPECT_TRUE(changed) << c.Name;
        EXPECT_TRUE(error.isEmpty()) << c.Name;
        EXPECT_EQ(f.TextWithCaret().toStdString(), QString::fromUtf16(c.After).toStdString()) << c.Name;
        f.Editor->Exec(NewEditorCMD<C::cmdUndo>());
        EXPECT_EQ(TextOf(f.Editor.get()).toStdString(), before.toStdString()) << c.Name << ": one undo";
    }
}

// Each line's colouring state: where its scan starts and its depth change.
std::vector<std::array<Int64, 5>> LineStatesOf(TxEditor *E) {
    const Ref<IxTextItems> items = E->getTextItems();
    std::vector<std::array<Int64, 5>> states;
    for (Int64 l = 1; l <= items->getCount(); ++l) {
        const PxItem item = items->getItems(l);
        states.push_back(
            {item->getStackG(), item->getStackS(), item->getDelta(), item->getDeltaMin(), item->getDeltaMax()});
    }
    return states;
}

// A long document replaced whole, recoloured line by line or in parallel
// tasks: the lines' states are those a load of the same text gives, and undo
// and redo bring back each text exactly, with its states.
TEST(XMLFormatDocument, LongDocumentColouredAsLoadedAndUndoneAndRedoneExactly) {
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<r><!-- a comment\nover lines -->");
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("<a n=\"%1\"><b>x &amp; y</b><![CDATA[<c>\n]]></a>").arg(i) +
                (i % 7 ? QString() : QStringLiteral("\n"));
    text += QStringLiteral("<!--\nend --></r>\n");
    for (const int32_t tasks : {1, 4}) {
        SetNumberOfTasksHook([tasks] { return tasks; });
        SetFreeProcessorsHook([tasks] { return tasks; });
        auto restore = TyScopeGuard([] {
            SetNumberOfTasksHook({});
            SetFreeProcessorsHook({});
        });
        TyAutoCompletionFixture f(text);
        TxEditor *e = f.Editor.get();
        const QString before = TextOf(e);
        const auto beforeStates = LineStatesOf(e);
        bool changed = false;
        QString error;
        ASSERT_TRUE(e->FormatDocument(false, changed, error)) << tasks;
        ASSERT_TRUE(changed) << tasks;
        const QString formatted = TextOf(e);
        ASSERT_GT(formatted.count(u'\n'), 10000) << tasks;
        TyAutoCompletionFixture loaded(formatted);
        EXPECT_TRUE(LineStatesOf(e) == LineStatesOf(loaded.Editor.get())) << tasks;
        EXPECT_EQ(e->getTextList()->getTotalDelta(), loaded.Editor->getTextList()->getTotalDelta()) << tasks;

        e->Exec(NewEditorCMD<C::cmdUndo>());
        EXPECT_TRUE(TextOf(e) == before) << tasks;
        EXPECT_TRUE(LineStatesOf(e) == beforeStates) << tasks;
        e->Exec(NewEditorCMD<C::cmdRedo>());
        EXPECT_TRUE(TextOf(e) == formatted) << tasks;
        EXPECT_TRUE(LineStatesOf(e) == LineStatesOf(loaded.Editor.get())) << tasks;
    }
}

// The states the command gives the new lines without scanning them are
// those a load of the same text gives, under several layouts; for a long line
// too; and undo and redo bring back the text with its states. The fixtures
// hold tags, text, comments and CDATA over lines, the XML declaration, a
// DOCTYPE with an internal subset, namespaces and mixed content.
TEST(XMLFormatDocument, NewLinesCarryTheStatesALoadGives) {
    QFile file(TestDataPath("/XML/formatter/varied.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString varied = QString::fromUtf8(file.readAll());
    const QString long_ = QStringLiteral("<r>\n<a>") + QString(70000, u'x') +
                          QStringLiteral("</a><b/>\n<c\nd='1'/></r>");
    const QString items = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<c xmlns:x=\"urn:x\">\n  <!-- item -->\n  <item id=\"i1\" x:kind=\"book\">\n"
        "    <t>Title &amp; more</t>\n    <d>Text &#169; and <em>this</em>.</d>\n    <data><![CDATA[raw <d> & "
        "more]]></data>\n"
        "    <?process item=\"1\"?>\n    <x:note\n        lang=\"en\">A note that continues\n      on the next "
        "line.</x:note>\n"
        "    <empty flag=\"yes\"/>\n  </item>\n</c>\n");
    const struct {
        const char *Name;
        QString Text;
        TyXMLFormattingOptions Formatting;
        TyXMLLayoutOptions Layout;
    } cases[] = {
        {"varied", varied, {}, {}},
        {"varied, all options",
         varied,
         {TyXMLFormattingOption::xfoClearWhitespaceOnlyElements, TyXMLFormattingOption::xfoFormatAttributes,
          TyXMLFormattingOption::xfoFormatEmptyElements, TyXMLFormattingOption::xfoFormatText,
          TyXMLFormattingOption::xfoRemoveWhitespaceOnlyLines},
         {TyXMLLayoutOption::xloAttributesInline, TyXMLLayoutOption::xloEmptyElementExpand,
          TyXMLLayoutOption::xloTextInline}},
        {"varied, attributes and text",
         varied,
         {TyXMLFormattingOption::xfoFormatAttributes, TyXMLFormattingOption::xfoFormatText},
         {}},
        {"catalogue items", items, {}, {}},
        {"a long line", long_, {}, {}},
    };
    for (const auto &c : cases) {
        TyAutoCompletionFixture f(c.Text);
        TxEditor *e = f.Editor.get();
        e->setXMLFormattingOptions(c.Formatting);
        e->setXMLLayoutOptions(c.Layout);
        const QString before = TextOf(e);
        const auto beforeStates = LineStatesOf(e);
        bool changed = false;
        QString error;
        ASSERT_TRUE(e->FormatDocument(false, changed, error)) << c.Name;
        ASSERT_TRUE(changed) << c.Name;
        const QString formatted = TextOf(e);
        TyAutoCompletionFixture loaded(formatted);
        EXPECT_TRUE(LineStatesOf(e) == LineStatesOf(loaded.Editor.get())) << c.Name;
        EXPECT_EQ(e->getTextList()->getTotalDelta(), loaded.Editor->getTextList()->getTotalDelta()) << c.Name;
        e->Exec(NewEditorCMD<C::cmdUndo>());
        EXPECT_TRUE(TextOf(e) == before) << c.Name;
        EXPECT_TRUE(LineStatesOf(e) == beforeStates) << c.Name;
        e->Exec(NewEditorCMD<C::cmdRedo>());
        EXPECT_TRUE(TextOf(e) == formatted) << c.Name;
        EXPECT_TRUE(LineStatesOf(e) == LineStatesOf(loaded.Editor.get())) << c.Name;
    }
}

TEST(XMLFormatDocument, SelectionKeepsItsDirectionAndTheViewItsFirstLine) {
    QString text = QStringLiteral("<r>\n");
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("<a>x%1</a>\n").arg(i);
    text += QStringLiteral("</r>");
    TyAutoCompletionFixture f(text);
    TxEditor *e = f.Editor.get();
    // From the end of "x150" back to its start.
    e->ExecMoveSelectionTo(4, 152, 8, 152);
    const Ref<IyLineRow> first = e->getFirstFullyVisibleLineRow();
    const Int64 firstLine = first && first->getLine() ? first->getLine()->getLine() : 0;
    bool changed = false;
    QString error;
    ASSERT_TRUE(e->FormatDocument(false, changed, error));
    ASSERT_TRUE(changed);
    EXPECT_EQ(e->getLine1(), 152);
    EXPECT_EQ(e->getLinepos1(), 6);
    EXPECT_EQ(e->getLine2(), 152);
    EXPECT_EQ(e->getLinepos2(), 10);
    const Ref<IyLineRow> after = e->getFirstFullyVisibleLineRow();
    EXPECT_EQ(after && after->getLine() ? after->getLine()->getLine() : 0, firstLine);
}

TEST(XMLFormatDocument, UnchangedAndNotWellFormedDocumentsStayAsTheyAre) {
    StartJavaForTests();
    struct Case {
        const char *Name;
        const char16_t *Text;
        bool Check;
        bool Result;
    };
    const Case cases[] = {
        {"already formatted", u"<r>\n  <a/>\n</r>", true, true},
        {"already formatted, characters beyond one byte", u"<r>\n  <a>\u2192</a>\n  <b>\u00e9</b>\n</r>", false, true},
        {"not well-formed, checked", u"<r><a></r>", true, false},
        {"not well-formed, unchecked", u"<r><a>", false, false},
    };
    for (const Case &c : cases) {
        TyAutoCompletionFixture f(QString::fromUtf16(c.Text));
        const QString before = TextOf(f.Editor.get());
        bool changed = true;
        QString error;
        EXPECT_EQ(f.Editor->FormatDocument(c.Check, changed, error), c.Result) << c.Name;
        EXPECT_FALSE(changed) << c.Name;
        EXPECT_EQ(error.toStdString(),
                  c.Result ? std::string() : "Cannot format document because it's not well-formed.")
            << c.Name;
        EXPECT_EQ(TextOf(f.Editor.get()).toStdString(), before.toStdString()) << c.Name;
        EXPECT_FALSE(CanUndoFormat(f.Editor.get())) << c.Name;
    }
}

} // namespace XMLFormatDocumentTable
