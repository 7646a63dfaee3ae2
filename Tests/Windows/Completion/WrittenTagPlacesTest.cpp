// The end tags the editor writes ahead of the caret are places in the text
// that follow every edit: text typed, removed or broken into lines before
// them, after them or on other lines moves them along, and the user's own
// end tag, typed later where it belongs, takes the written copy back. A
// written tag whose text the user changed is theirs and stays.
#include "EditingKeysSupport.h"

#include <gtest/gtest.h>

namespace {

using autocompletiontest::TyAutoCompletionFixture;

struct TyPlaceCase {
    const char *Name;
    const char16_t *Text;  // "|" is the caret
    const char16_t *Keys;  // see editingkeys::Edit
    const char16_t *After; // "|" is the caret
};

// The lines without the leading whitespace that auto-indentation writes.
std::string Unindented(const QString &Text) {
    QStringList lines = Text.split(u'\n');
    for (QString &line : lines)
        while (line.startsWith(u' ') || line.startsWith(u'\t'))
            line.remove(0, 1);
    return lines.join(u'\n').toStdString();
}

void RunPlaceCases(const TyPlaceCase *First, const TyPlaceCase *Last) {
    for (const TyPlaceCase *c = First; c != Last; ++c) {
        TyAutoCompletionFixture f(QString::fromUtf16(c->Text));
        f.Editor->resize(1200, 900);
        editingkeys::Edit(f.Editor.get(), QString::fromUtf16(c->Keys));
        EXPECT_EQ(Unindented(f.TextWithCaret()), Unindented(QString::fromUtf16(c->After))) << c->Name;
    }
}

} // namespace

// An edit elsewhere, then the end tag typed by hand where the written one
// stands: it is written once.
TEST(WrittenTagPlaces, TheWrittenEndTagIsFoundAfterEditsElsewhere) {
    const TyPlaceCase cases[] = {
        {"no edit between", u"<r>\n<s>\n|\n</s>\n<t>\n</t>\n</r>", u"<p>Text</p>",
         u"<r>\n<s>\n<p>Text</p>|\n</s>\n<t>\n</t>\n</r>"},
        {"a line added below", u"<r>\n<s>\n|\n</s>\n<t>\n</t>\n</r>", u"<p>{5:4}\n<u/>{3:4}Text</p>",
         u"<r>\n<s>\n<p>Text</p>|\n</s>\n<t>\n<u/>\n</t>\n</r>"},
        {"a line deleted below", u"<r>\n<s>\n|\n</s>\n<t>\n<u/>\n</t>\n</r>", u"<p>{6:5}{5BS}{3:4}Text</p>",
         u"<r>\n<s>\n<p>Text</p>|\n</s>\n<t>\n</t>\n</r>"},
        {"text typed after the written tag", u"<r>\n<s>\n|\n</s>\n</r>", u"<p>{End} tail{3:4}Text</p>",
         u"<r>\n<s>\n<p>Text</p>| tail\n</s>\n</r>"},
        {"a line broken after the written tag", u"<r>\n<s>\n|\n</s>\n</r>", u"<p>{End}\n<u/>{3:4}Text</p>",
         u"<r>\n<s>\n<p>Text</p>|\n<u/>\n</s>\n</r>"},
        {"text typed before it on its line", u"<r>\n<s>\n|\n</s>\n</r>", u"<p>{Home}x{3:5}Text</p>",
         u"<r>\n<s>\nx<p>Text</p>|\n</s>\n</r>"},
        {"a line added above", u"<r>\n<s>\n|\n</s>\n</r>", u"<p>{C-Home}{End}\n<!-- c -->{4:4}Text</p>",
         u"<r>\n<!-- c -->\n<s>\n<p>Text</p>|\n</s>\n</r>"},
        {"a line deleted above", u"<r>\n<!-- c -->\n<s>\n|\n</s>\n</r>", u"<p>{3:1}{11BS}{3:4}Text</p>",
         u"<r>\n<s>\n<p>Text</p>|\n</s>\n</r>"},
        // "</" took the written end tag back for the name the editor chose;
        // the user typed another: it comes back.
        {"an end tag of another name typed", u"<r>\n|\n</r>", u"<book>\n</year>",
         u"<r>\n<book>\n</year>|\n</book>\n</r>"},
        {"the edit below undone", u"<r>\n<s>\n|\n</s>\n<t>\n</t>\n</r>", u"<p>{5:4}x{Undo}{3:4}Text</p>",
         u"<r>\n<s>\n<p>Text</p>|\n</s>\n<t>\n</t>\n</r>"},
    };
    RunPlaceCases(std::begin(cases), std::end(cases));
}

// The user changed the written tag: it is theirs, and their own end tag
// typed before it stands beside it.
TEST(WrittenTagPlaces, AWrittenTagChangedByHandIsTheUsers) {
    const TyPlaceCase cases[] = {
        // (A letter typed into its name renames the start tag with it.)
        {"a space typed into it", u"<r>\n|\n</r>", u"<p>{3Right} {2:4}Text</p>", u"<r>\n<p>Text</p>|</p >\n</r>"},
        {"its > deleted and typed again", u"<r>\n|\n</r>", u"<p>{3Right}{Del}>{2:4}Text</p>",
         u"<r>\n<p>Text</p>|</p>\n</r>"},
    };
    RunPlaceCases(std::begin(cases), std::end(cases));
}

// The user went past the written end tag (End, arrows, a click) and typed
// the element's further content there, or wrapped text that was there: their
// end tag closes it, and the written one before gives way.
TEST(WrittenTagPlaces, TheUsersEndTagAfterTheWrittenOneTakesItBack) {
    const TyPlaceCase cases[] = {
        {"End past the parent's written end tag", u"<r>\n|\n</r>", u"<p>a <b></b>{4Left}x{End} c</p>",
         u"<r>\n<p>a <b>x</b> c</p>|\n</r>"},
        {"Right past the child's end tag only", u"<r>\n|\n</r>", u"<p>a <b></b>{4Left}x{4Right} c</p>",
         u"<r>\n<p>a <b>x</b> c</p>|\n</r>"},
        {"a click past it", u"<r>\n|\n</r>", u"<p>a{2:9} b</p>", u"<r>\n<p>a b</p>|\n</r>"},
        {"End past two written end tags", u"<r>\n|\n</r>", u"<p><b>{End}x</b></p>", u"<r>\n<p><b>x</b></p>|\n</r>"},
        {"End past a written element's end tag", u"<r>\n|\n</r>", u"<p>{End}a <i>i</i> b</p>",
         u"<r>\n<p>a <i>i</i> b</p>|\n</r>"},
        {"a word wrapped on its own line", u"<r>\n<p>\n|paragraph.\n</p>\n</r>", u"<em>{End}</em>",
         u"<r>\n<p>\n<em>paragraph.</em>|\n</p>\n</r>"},
        {"a word wrapped in a line", u"<r>\n<h1>|more</h1>\n</r>", u"<strong>{2:26}</strong>",
         u"<r>\n<h1><strong>more</strong>|</h1>\n</r>"},
        {"words wrapped over a line break", u"<r>\n<p>|one\ntwo</p>\n</r>", u"<b>{Down}{Home}{3Right}</b>",
         u"<r>\n<p><b>one\ntwo</b>|</p>\n</r>"},
        // The user's end tag closes another element than the written one
        // did: both stand, as typed.
        {"End past it, then an element typed there", u"<r>\n|\n</r>", u"<p>{End}<q>x</q></p>",
         u"<r>\n<p><q>x</q></p>|\n</r>"},
        // The line Return wrote for the end tag goes with it; Returns the
        // user typed before a written end tag stay.
        {"a line written for it", u"<r>\n|\n</r>", u"<p>\nx{Down}{End} y</p>", u"<r>\n<p>\nx y</p>|\n</r>"},
        {"the user's line breaks before it", u"<r>\n|\n</r>", u"<p>x\n\n{Up}</p>", u"<r>\n<p>x\n</p>|\n\n</r>"},
        // A start tag typed before content and an end tag of its own, where
        // the document around is still unfinished: no second end tag.
        {"a word wrapped after its end tag", u"<r>\n<s>\n|word</b> more\n</r>", u"<b>",
         u"<r>\n<s>\n<b>|word</b> more\n</r>"},
        // The start tag typed before text and its end tag, which were there:
        // the end tag keeps its name while the start tag is typed.
        {"a start tag typed before its content and end tag", u"<html>\n<head>\n|Page</title>\n</head>\n</html>",
         u"<title>", u"<html>\n<head>\n<title>|Page</title>\n</head>\n</html>"},
        // What the user typed between closes another element: their end tag
        // stands beside the written one, as typed.
        {"a stray end tag of the user's between", u"<r>\n|\n</r>", u"<p>{End}x</q></p>",
         u"<r>\n<p></p>x</q></p>|\n</r>"},
        // A written end tag the user typed over is theirs: a second one of
        // theirs stands beside it.
        {"the user's end tag typed over the written one", u"<r>\n|\n</r>", u"<p><b>x</b>{End}</b>",
         u"<r>\n<p><b>x</b></p></b>|\n</r>"},
        // The start tag typed before the user's end tag inside an element
        // of the same name: the editor wrote an end tag before the user's,
        // which may close the element around. The user's next one does:
        // the written one gives way.
        {"the user's end tag again after their own", u"<r>\n<s>\n|</s>\n</r>", u"<s>{End}\n</s>",
         u"<r>\n<s>\n<s></s>\n</s>|\n</r>"},
        // "</" took back the end tag the editor wrote before the user's own,
        // and it came back as the user typed another name: the user's end
        // tag after it is still theirs.
        {"a written end tag given back before the user's", u"<r>\n<s>\n|</s>\n</r>", u"<s>\n</q>{Down}{End}{4Left}<s/>",
         u"<r>\n<s>\n<s>\n</q>\n</s><s/>|</s>\n</r>"},
    };
    RunPlaceCases(std::begin(cases), std::end(cases));
}

// A slip taken back with Backspace where the editor wrote the rest of the
// tag before the caret: the keys typed after it are those the editor wrote,
// and the tag stands once.
TEST(WrittenTagPlaces, ASlipTakenBackLeavesTheWrittenRestOfTheTag) {
    const TyPlaceCase cases[] = {
        {"a slip after the / of />", u"<r>\n|\n</r>", u"<a/z{BS}>", u"<r>\n<a/>|\n</r>"},
        {"a slip in the end tag's name", u"<r>\n|\n</r>", u"<quiz>x</quiz{BS}z>", u"<r>\n<quiz>x</quiz>|\n</r>"},
        {"two keys taken back in the name", u"<r>\n|\n</r>", u"<quiz>x</qui{BS}{BS}uiz>",
         u"<r>\n<quiz>x</quiz>|\n</r>"},
    };
    RunPlaceCases(std::begin(cases), std::end(cases));
}

// The user's end tag of an element whose end tag the editor wrote before
// the user's content (a start tag typed before lines that were there, or
// the content's start tag typed last): the written one gives way, and the
// one written further on for the element around stays.
TEST(WrittenTagPlaces, AnEndTagWrittenBeforeTheUsersContentGivesWayToTheirs) {
    const TyPlaceCase cases[] = {
        {"\"</\" after content past the written end tag", u"<r>\n|\n</r>", u"<s>\n<s>{End}x\n</s>",
         u"<r>\n<s>\n<s>x\n</s>|\n</s>\n</r>"},
        {"a start tag typed last inside the user's element", u"<r>\n|\n</r>", u"<ol>{End}x</b></ol>{2:10}<b>",
         u"<r>\n<ol><b>|x</b></ol>\n</r>"},
        // The line written for it goes with it; what the user typed after
        // it on that line joins the line before.
        {"the line written for it, with the user's text after it", u"<r>\n|\n</r>", u"<s>\n{4:5}x</q>{3:3}<q>",
         u"<r>\n<s>\n<q>|x</q>\n</r>"},
        // The user's end tag typed before content that stands: the end tag
        // written after that content goes.
        {"\"</\" before the user's content", u"<r>\n|\n</r>", u"<p>one two{4Left}</p>", u"<r>\n<p>one</p>| two\n</r>"},
        {"\"</\" before the user's element", u"<r>\n|\n</r>", u"<p>one <b>two</b>{11Left}</p>",
         u"<r>\n<p>one</p>| <b>two</b>\n</r>"},
        // The start tag of a next element typed before the user's end tag,
        // then the end tag of the element before it typed: the end tag
        // written for the next one goes, the user's after it stays theirs.
        {"the next element's written end tag, then another end tag", u"<r>\n|\n</r>",
         u"<a>x{End}</a>{4Left}<a>{3Left}</a>{End}\n</a>", u"<r>\n<a>x</a><a></a>\n</a>|\n</r>"},
        // The same with content typed in the next element first; the line
        // Return wrote for the written end tag goes with it.
        {"the next element's written end tag after the user's content", u"<r>\n|\n</r>",
         u"<a>x{End}</a>{4Left}<a>y{4Left}</a>", u"<r>\n<a>x</a>|<a>y</a>\n</r>"},
        {"the line written for the next element's end tag", u"<r>\n|\n</r>",
         u"<a>x{End}</a>{4Left}<a>\ny\n{2Up}{End}{3Left}</a>", u"<r>\n<a>x</a>|<a>\ny\n</a>\n</r>"},
        // A start tag typed before the user's content and end tags inside an
        // element of its name, which their end tags after close too: no end
        // tag is written for it, the document around still unfinished.
        {"a start tag inside an element of its name, both ends typed", u"<r>\n<s>\n|\n<t>x</t>\n</s>\n</s>", u"<s>",
         u"<r>\n<s>\n<s>|\n<t>x</t>\n</s>\n</s>"},
        // The same before one end tag of theirs, which closes the new
        // element: the end tag of the element around, typed after it, takes
        // back the one the editor wrote.
        {"a start tag inside an element of its name, its end typed first", u"<r>\n<s>\n|</s>\n</r>", u"<s>x{End}\n</s>",
         u"<r>\n<s>\n<s>x</s>\n</s>|\n</r>"},
    };
    RunPlaceCases(std::begin(cases), std::end(cases));
}
