// Start and end tags kept paired while the user types and deletes, with
// keys as X11 sends them; nothing happens in documents whose tags do not
// balance.
#include "AutoCompletionSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using autocompletiontest::cBackspaceKey;
using autocompletiontest::cDeleteKey;
using autocompletiontest::cUndoKey;
using autocompletiontest::SendKey;
using autocompletiontest::TextOf;
using autocompletiontest::TyAutoCompletionFixture;
using autocompletiontest::TyKey;
using autocompletiontest::TypeKeys;

} // namespace

// Each row does a single edit, by typed characters or by one key over the caret or a selection,
// and compares the whole text, so a change to any other tag fails too. The unbalanced rows leave x
// without an end tag: a still has its own, yet it must not follow.
TEST(XMLSmartCompletion, TagsStayPaired) {
    struct Case {
        const char *Name;
        const char16_t *Text;             // "|" is the caret
        std::array<int32_t, 4> Selection; // column, line of both ends; zeros: the caret alone
        const char16_t *Keys;             // typed; empty: the key below
        // Null in rows that only type.
        const TyKey *Key;
        const char16_t *After;
    };
    // Columns and lines count from 1, so four zeros can't be a real selection and can stand for
    // none.
    const std::array<int32_t, 4> caret{0, 0, 0, 0};
    // Selections end before their second column: 4 to 7 in "<r><a>x</a>y</r>" covers "<a>", and 8
    // to 12 in "<r><a>x<b>y</b>z</a></r>" covers "<b>y", whose orphaned "</b>" must go as well.
    // The first row runs backwards, 7 to 6, over the slash alone. A typed slash drops the end tag
    // only when it lands directly before ">", and the text then stays in the parent.
    const Case cases[] = {
        {"deleting the slash of an empty tag", u"<r><a/></r>", {7, 1, 6, 1}, u"", &cDeleteKey, u"<r><a></a></r>"},
        {"backspace over the slash of an empty tag", u"<r><a/|></r>", caret, u"", &cBackspaceKey, u"<r><a></a></r>"},
        {"a slash before the start tag's >", u"<r><a|>text</a></r>", caret, u"/", nullptr, u"<r><a/>text</r>"},
        {"a slash elsewhere in the start tag", u"<r><a| b='1'>text</a></r>", caret, u"/", nullptr,
         u"<r><a/ b='1'>text</a></r>"},
        {"renaming the start tag", u"<r><a|>x</a></r>", caret, u"b", nullptr, u"<r><ab>x</ab></r>"},
        {"renaming the end tag", u"<r>\n<a>x</a|>\n</r>", caret, u"c", nullptr, u"<r>\n<ac>x</ac>\n</r>"},
        {"renaming over lines", u"<r>\n  <a|>\n    x\n  </a>\n</r>", caret, u"bc", nullptr,
         u"<r>\n  <abc>\n    x\n  </abc>\n</r>"},
        {"deleting the name and typing another", u"<r><ab|>x</ab></r>", caret, u"", &cBackspaceKey, u"<r><a>x</a></r>"},
        {"deleting a start tag takes its end tag", u"<r><a>x</a>y</r>", {4, 1, 7, 1}, u"", &cDeleteKey, u"<r>xy</r>"},
        {"deleting the start tags of all", u"<r><a><b>x</b></a></r>", {1, 1, 10, 1}, u"", &cDeleteKey, u"x"},
        {"deleting into an element", u"<r><a>x<b>y</b>z</a></r>", {8, 1, 12, 1}, u"", &cDeleteKey, u"<r><a>xz</a></r>"},
        {"unbalanced: no slash reaction", u"<r><x><a|>text</a></r>", caret, u"/", nullptr, u"<r><x><a/>text</a></r>"},
        {"unbalanced: no renaming", u"<r><x><a|>x</a></r>", caret, u"b", nullptr, u"<r><x><ab>x</a></r>"},
        {"unbalanced: an empty tag loses only its slash", u"<r><x><a/|></r>", caret, u"", &cBackspaceKey,
         u"<r><x><a></r>"},
    };
    for (const Case &c : cases) {
        TyAutoCompletionFixture f(QString::fromUtf16(c.Text));
        // The fixture has already put the caret at the bar; rows with a selection have no bar and
        // set both ends here.
        if (c.Selection != caret)
            f.Editor->ExecMoveSelectionTo(c.Selection[0], c.Selection[1], c.Selection[2], c.Selection[3]);
        // Runs for every row; rows that use Key have an empty string here.
        TypeKeys(f.Editor.get(), QString::fromUtf16(c.Keys));
        if (c.Key)
            SendKey(f.Editor.get(), *c.Key);
        EXPECT_EQ(TextOf(f.Editor.get()).toStdString(), QString::fromUtf16(c.After).toStdString()) << c.Name;
    }
}

// Key after key in one name, the partner on its line or another follows each; an
// edit, an undo or a caret moved into another name between two keys leaves
// nothing of the last key's rename in use.
TEST(XMLSmartCompletion, PartnerFollowsKeyAfterKey) {
    // One action on the editor. Fields are filled by position, so a Move has to pass an empty Text
    // to reach its column and line.
    struct Step {
        enum { Type, Back, Undo, Move, Insert } Kind;
        const char16_t *Text = u"";
        int32_t C = 0, L = 0;
    };
    struct Case {
        const char *Name;
        const char16_t *Text; // "|" is the caret
        std::vector<Step> Steps;
        const char16_t *After;
    };
    const Case cases[] = {
        {"typing and deleting in a start tag's name",
         u"<r>\n  <a|>\n    x\n  </a>\n</r>",
         {{Step::Type, u"bcd"}, {Step::Back}, {Step::Back}},
         u"<r>\n  <ab>\n    x\n  </ab>\n</r>"},
        {"typing in an end tag's name", u"<r>\n<a>\n</a|>\n</r>", {{Step::Type, u"bc"}}, u"<r>\n<abc>\n</abc>\n</r>"},
        {"typing and deleting in a start tag's name, its end tag on the line",
         u"<r><a|>x</a><a>y</a></r>",
         {{Step::Type, u"bcd"}, {Step::Back}},
         u"<r><abc>x</abc><a>y</a></r>"},
        {"typing and deleting in an end tag's name, its start tag on the line",
         u"<r><a>y</a><a>x</a|></r>",
         {{Step::Type, u"bcd"}, {Step::Back}},
         u"<r><a>y</a><abc>x</abc></r>"},
        {"typing before a name's first letter",
         u"<r>\n<|a>\n</a>\n</r>",
         {{Step::Type, u"xy"}},
         u"<r>\n<xya>\n</xya>\n</r>"},
        {"an edit before the end tag between two keys",
         u"<r>\n<a|>\n</a>\n</r>",
         {{Step::Type, u"b"},
          {Step::Move, u"", 1, 3},
          {Step::Insert, u"  "},
          {Step::Move, u"", 4, 2},
          {Step::Type, u"c"}},
         u"<r>\n<abc>\n  </abc>\n</r>"},
        {"an undo between two keys",
         u"<r>\n<a|>\n</a>\n</r>",
         {{Step::Type, u"b"}, {Step::Undo}, {Step::Type, u"c"}},
         u"<r>\n<ac>\n</ac>\n</r>"},
        {"the next key in another name of the same line",
         u"<r>\n<a|><b>\n</b>\n</a>\n</r>",
         {{Step::Type, u"x"}, {Step::Move, u"", 7, 2}, {Step::Type, u"y"}},
         u"<r>\n<ax><by>\n</by>\n</ax>\n</r>"},
    };
    for (const Case &c : cases) {
        // One editor serves all steps of a row, since what carries over from key to key is under
        // test; the next row starts afresh.
        TyAutoCompletionFixture f(QString::fromUtf16(c.Text));
        for (const Step &s : c.Steps) {
            switch (s.Kind) {
            case Step::Type:
                TypeKeys(f.Editor.get(), QString::fromUtf16(s.Text));
                break;
            case Step::Back:
                SendKey(f.Editor.get(), cBackspaceKey);
                break;
            case Step::Undo:
                SendKey(f.Editor.get(), cUndoKey);
                break;
            case Step::Move:
                // Both ends are equal, so the caret moves and nothing is selected.
                f.Editor->ExecMoveSelectionTo(s.C, s.L, s.C, s.L);
                break;
            case Step::Insert:
                // Goes in as text at the caret, not as key presses.
                f.Editor->ExecText(QString::fromUtf16(s.Text));
                break;
            }
        }
        // Compared as std::string, which gtest prints readably; a mismatch doesn't stop the
        // remaining rows.
        EXPECT_EQ(TextOf(f.Editor.get()).toStdString(), QString::fromUtf16(c.After).toStdString()) << c.Name;
    }
}
