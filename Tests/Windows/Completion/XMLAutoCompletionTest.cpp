// The typing reactions of XML documents, driven by keys as X11 sends them:
// ">" adds the end tag, "/" closes tags, Enter opens the lines between two
// tags; and the re-indenting commands.
#include "AutoCompletionSupport.h"

#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XML/XMLFootprintRootSchema_y.h"
#include "XMLSyntax/TNWK33ToTNWK66SyntaxManager_y.h"

#include "Windows/Completion/XMLAutoCompletion_xT.h"
#include "Windows/Editor/EditorCMDInterpreterAC_xT.h"
#include "XML/XMLParser_xT.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using autocompletiontest::cUndoKey;
using autocompletiontest::SendKey;
using autocompletiontest::TyAutoCompletionFixture;
using autocompletiontest::TypeKeys;
using O = TxXMLCompletionOption;

// One row of a table: the text with the caret marked in it, the keys to type, and the text with
// the caret expected afterwards. Name appears only in the failure message, so it should tell rows
// of the same key apart.
struct TyTypingCase {
    const char *Name;
    const char16_t *Text; // "|" is the caret
    const char16_t *Keys;
    const char16_t *After; // "|" is the caret
};

// Runs the half-open range First to Last. A new fixture is built for each row, so no row sees the
// text, options or undo steps of the one before, and a failed row is reported by name while the
// rest still run.
void RunTypingCases(const TyTypingCase *First, const TyTypingCase *Last, TxXMLCompletionOptions Options = {}) {
    for (const TyTypingCase *c = First; c != Last; ++c) {
        TyAutoCompletionFixture f(QString::fromUtf16(c->Text));
        // An empty set is the default argument and means "keep the fixture's options". A row that
        // needs all options off therefore cannot be expressed by passing an empty set.
        if (!Options.isEmpty())
            f.Editor->setXMLCompletionOptions(Options);
        TypeKeys(f.Editor.get(), QString::fromUtf16(c->Keys));
        // Compared as std::string so that a failure prints readable text, line breaks and the
        // caret mark included.
        EXPECT_EQ(f.TextWithCaret().toStdString(), QString::fromUtf16(c->After).toStdString()) << c->Name;
    }
}

} // namespace

TEST(XMLAutoCompletion, TypedCharactersCloseTags) {
    // Some rows hold a rule that is easy to break. The second ">" of "twice" is plain text, since
    // the first one has already closed the tag. Where a ">" already follows, "/" writes the name
    // up to it and leaves the caret in front of it. Enter on a blank line empties the line left
    // behind and carries its four spaces to the new one.
    const TyTypingCase cases[] = {
        {"> after the name", u"<a|", u">", u"<a>|</a>"},
        {"> after a prefixed name", u"<x:a|", u">", u"<x:a>|</x:a>"},
        {"> after an attribute value", u"<a b=\"1\"|", u">", u"<a b=\"1\">|</a>"},
        {"> after whitespace", u"<a |", u">", u"<a >|</a>"},
        {"> after a slash", u"<a/|", u">", u"<a/>|"},
        {"> in an attribute value", u"<a b=\"|\"/>", u">", u"<a b=\">|\"/>"},
        {"> twice", u"<a|", u">>", u"<a>>|</a>"},
        {"> nested", u"<r>\n  <a|\n</r>", u">", u"<r>\n  <a>|</a>\n</r>"},
        {"> where the element has its end tag", u"<a|</a>", u">", u"<a>|</a>"},
        {"> where the element has its end tag, nested", u"<r><a b=\"1\"|x</a></r>", u">", u"<r><a b=\"1\">|x</a></r>"},
        {"> where the end tag closes another element", u"<r><a|</r>", u">", u"<r><a>|</a></r>"},
        {"> where an element of the same name encloses", u"<a><a|</a>", u">", u"<a><a>|</a></a>"},
        {"/ in an unfinished start tag", u"<r><a|</r>", u"/", u"<r><a/>|</r>"},
        {"/ after an attribute", u"<r>\n<a b|\n</r>", u"/", u"<r>\n<a b/>|\n</r>"},
        {"/ after < at the end", u"<a>x<|", u"/", u"<a>x</a>|"},
        {"/ after <", u"<r>\n  <a>x<|\n</r>", u"/", u"<r>\n  <a>x</a>|\n</r>"},
        {"/ after < before its >", u"<a>x<|>", u"/", u"<a>x</a|>"},
        {"/ after < before a wrong name", u"<a>x<|b>", u"/", u"<a>x</a|>"},
        {"Enter between tags", u"<a>|</a>", u"\r", u"<a>\n  |\n</a>"},
        {"Enter between indented tags", u"<r>\n  <a>|</a>\n</r>", u"\r", u"<r>\n  <a>\n    |\n  </a>\n</r>"},
        {"Enter before an end tag of another name", u"<r>\n  <a>|</b>\n</r>", u"\r", u"<r>\n  <a>\n  |</b>\n</r>"},
        {"Enter after a start tag", u"<r>\n  <a>|\n</r>", u"\r", u"<r>\n  <a>\n    |\n</r>"},
        {"Enter after an empty element", u"<r>\n  <a/>|\n</r>", u"\r", u"<r>\n  <a/>\n  |\n</r>"},
        {"Enter after an end tag", u"<r>\n  <a>\n  </a>|\n</r>", u"\r", u"<r>\n  <a>\n  </a>\n  |\n</r>"},
        {"Enter on a blank line", u"<r>\n  <a>\n    |\n</r>", u"\r", u"<r>\n  <a>\n\n    |\n</r>"},
        {"Enter before text", u"<r>\n  <a>|text</a>\n</r>", u"\r", u"<r>\n  <a>\n  |text</a>\n</r>"},
        {"Enter in text", u"<r>\n  <a>\n    some|text\n  </a>\n</r>", u"\r",
         u"<r>\n  <a>\n    some\n    |text\n  </a>\n</r>"},
    };
    RunTypingCases(std::begin(cases), std::end(cases));
}

TEST(XMLAutoCompletion, OptionsTurnReactionsOff) {
    // Each set passed below names the options that stay on. This one lacks coAddClosingTag: ">" is
    // then a plain character, while "/" depends on coAutoCloseTag and still adds its ">".
    const TyTypingCase noClosingTag[] = {
        {"> without closing tags", u"<a|", u">", u"<a>|"},
        {"/ still closes the start tag", u"<r><a|</r>", u"/", u"<r><a/>|</r>"},
    };
    RunTypingCases(std::begin(noClosingTag), std::end(noClosingTag), {O::coXMLCompletionEnabled, O::coAutoCloseTag});
    const TyTypingCase noAutoClose[] = {
        {"/ without auto close", u"<r><a|</r>", u"/", u"<r><a/|</r>"},
        {"/ after < without auto close", u"<a>x<|", u"/", u"<a>x</|"},
    };
    RunTypingCases(std::begin(noAutoClose), std::end(noAutoClose), {O::coXMLCompletionEnabled, O::coAddClosingTag});
    // Without coXMLCompletionEnabled the other two options have no effect on ">", although both
    // are set.
    const TyTypingCase disabled[] = {
        {"> with completion off", u"<a|", u">", u"<a>|"},
    };
    RunTypingCases(std::begin(disabled), std::end(disabled), {O::coAddClosingTag, O::coAutoCloseTag});

    TyAutoCompletionFixture f(u"<a>|</a>"_qs);
    // With no indentation options Enter between two tags is one plain line break: no second break
    // before the end tag and no spaces.
    f.Editor->setIndentationOptions({});
    TypeKeys(f.Editor.get(), u"\r"_qs);
    EXPECT_EQ(f.TextWithCaret(), u"<a>\n|</a>");
}

TEST(XMLAutoCompletion, OneUndoTakesTheReactionWithItsKey) {
    struct Case {
        const char16_t *Text;
        const char16_t *Keys;
        const char16_t *AfterUndo;
    };
    // The row with two keys shows that each key is an undo step of its own: ">" and Enter are
    // typed, one undo removes both line breaks and the indentation of Enter, and the end tag
    // written by ">" stays.
    const Case cases[] = {
        {u"<r><a|</r>", u">", u"<r><a|</r>"}, {u"<r><a|</r>", u"/", u"<r><a|</r>"},
        {u"<a>x<|", u"/", u"<a>x<|"},         {u"<a>|</a>", u"\r", u"<a>|</a>"},
        {u"<a|", u">\r", u"<a>|</a>"},        {u"<r>\n  <a>|\n</r>", u"\r", u"<r>\n  <a>|\n</r>"},
    };
    for (const Case &c : cases) {
        TyAutoCompletionFixture f(QString::fromUtf16(c.Text));
        TypeKeys(f.Editor.get(), QString::fromUtf16(c.Keys));
        // A single undo must restore text and caret together, because TextWithCaret compares both.
        SendKey(f.Editor.get(), cUndoKey);
        EXPECT_EQ(f.TextWithCaret().toStdString(), QString::fromUtf16(c.AfterUndo).toStdString())
            << QString::fromUtf16(c.Text).toStdString();
    }
}

TEST(XMLAutoCompletion, GrammarContentComesWithTheEndTag) {
    // The grammar manager and the redirector are set up for the whole binary.
    const QString url = QStringLiteral("file://") + TestDataPath("/Windows/Completion/order.xml");
    // The schema location is relative, so it resolves against the URL handed to the fixture. The
    // head ends with a line break; the typed part of each row starts on a line of its own.
    const QString head = u"<order xmlns=\"urn:order\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                         "       xsi:schemaLocation=\"urn:order order.xsd\">\n"_qs;
    struct Case {
        const char *Name;
        TxXMLCompletionOptions Options;
        const char16_t *Typed, *After;
    };
    const TxXMLCompletionOptions all{O::coXMLCompletionEnabled, O::coAddClosingTag, O::coAutoCloseTag,
                                     O::coAddMandatoryElements};
    // New children stand one level below the start tag: item is indented by two spaces, name and
    // qty by four. In the row without an end tag the two spaces that would lead it remain as a
    // line of their own.
    const Case cases[] = {
        {"required children", all, u"  <item|\n</order>",
         u"  <item>|\n    <name></name>\n    <qty></qty>\n  </item>\n</order>"},
        {"without required content", all, u"  <remark|\n</order>", u"  <remark>|</remark>\n</order>"},
        {"without the option", all - O::coAddMandatoryElements, u"  <item|\n</order>", u"  <item>|</item>\n</order>"},
        {"content without end tag", all - O::coAddClosingTag, u"  <item|\n</order>",
         u"  <item>|\n    <name></name>\n    <qty></qty>\n  \n</order>"},
        // A start tag typed above content that is there: that content is
        // the element's, and the grammar's is not written again.
        {"content typed already", all, u"  <item|\n    <name>N</name>\n    <qty>1</qty>\n</order>",
         u"  <item>|</item>\n    <name>N</name>\n    <qty>1</qty>\n</order>"},
    };
    for (const Case &c : cases) {
        TyAutoCompletionFixture f(head + QString::fromUtf16(c.Typed), url);
        f.Editor->setXMLCompletionOptions(c.Options);
        // Opens the grammar, building it if needed, before the key is typed, so the expected
        // children do not depend on what ran earlier. If it is missing or invalid the assertion
        // ends the whole test, as the remaining rows would fail for the same reason.
        const Ref<IxXMLSyntax> grammar = TNWK33ToTNWK66SyntaxManager()->OpenXMLSyntax_smBuildIfNeeded_False(
            f.Editor->getFiletypeRecord());
        ASSERT_TRUE(grammar && grammar->getIsValid()) << c.Name;
        TypeKeys(f.Editor.get(), u">"_qs);
        EXPECT_EQ(f.TextWithCaret().toStdString(), (head + QString::fromUtf16(c.After)).toStdString()) << c.Name;
    }
}
