// Snippets, indentation changes and what the formatting commands allow.
#include "EditorFixture.h"

#include <gtest/gtest.h>

// Drives a real editor through snippets, line indentation and permission queries, and compares
// text, caret and return values with expected ones. The table tests build a new fixture for each
// row, so no text, selection or read-only state carries over to the next one. The indentation test
// instead keeps one editor and lets each call build on the text the last one left.
TEST(EditorFormattingTest, SnippetsWrapTheSelectionOrPutTheCaretAtTheBar) {
    // A single bar marks where the selected text goes, or the caret if nothing is selected.
    // Without a bar the snippet goes in at the caret, which ends up behind it: column 1 plus three
    // characters gives 4. With two bars the text and caret stay as they were.
    const struct {
        const char16_t *Text;
        std::array<int32_t, 4> Selection;
        const char16_t *Snippet;
        const char16_t *Result;
        int32_t CaretC, CaretL; // -1: not checked
    } rows[] = {
        {u"word here", {1, 1, 5, 1}, u"<b>|</b>", u"<b>word</b> here", -1, -1},
        {u"word here", {6, 1, 6, 1}, u"<i>|</i>", u"word <i></i>here", 9, 1},
        {u"word here", {1, 1, 1, 1}, u"xyz", u"xyzword here", 4, 1},
        {u"word here", {1, 1, 1, 1}, u"a|b|c", u"word here", 1, 1},
        // \n is the document's own newline, \t a tab.
        {u"word\nhere", {1, 1, 1, 1}, u"a\\n\\tb", u"a\n\tbword\nhere", -1, -1},
        {u"word\r\nhere", {1, 2, 1, 2}, u"<p>\\n|\\n</p>", u"word\r\n<p>\r\n\r\n</p>here", 1, 3},
    };
    for (const auto &row : rows) {
        TyEditorFixture fixture(QString::fromUtf16(row.Text));
        const auto &s = row.Selection;
        fixture.Select(s[0], s[1], s[2], s[3]);
        fixture.Editor->Snippet(QString::fromUtf16(row.Snippet));
        EXPECT_EQ(fixture.Editor->getFullText(), QString::fromUtf16(row.Result))
            << QString::fromUtf16(row.Snippet).toStdString();
        if (row.CaretC != -1) {
            EXPECT_EQ(fixture.Editor->getLinepos(), row.CaretC) << QString::fromUtf16(row.Snippet).toStdString();
            EXPECT_EQ(fixture.Editor->getLine(), row.CaretL);
        }
        // The whole insertion is one undo step.
        fixture.Editor->Exec(NewEditorCMD<TxEditorCommand::cmdUndo>());
        EXPECT_EQ(fixture.Editor->getFullText(), QString::fromUtf16(row.Text))
            << QString::fromUtf16(row.Snippet).toStdString();
    }
}

TEST(EditorFormattingTest, ChangeIndentReplacesOnlyDifferingLines) {
    TyEditorFixture fixture(QStringLiteral("<a>\n<b/>\n</a>"));
    EXPECT_EQ(fixture.Editor->ChangeIndent(2, QStringLiteral("<b/>"), QStringLiteral("  <b/>")), 1);
    EXPECT_EQ(fixture.Editor->getFullText(), u"<a>\n  <b/>\n</a>");
    // Old and new text are equal here, so nothing is replaced and the count is 0.
    EXPECT_EQ(fixture.Editor->ChangeIndent(2, QStringLiteral("  <b/>"), QStringLiteral("  <b/>")), 0);
    fixture.Editor->setIsReadOnly(true);
    // The two strings differ again, so the 0 comes from the read-only state alone.
    EXPECT_EQ(fixture.Editor->ChangeIndent(2, QStringLiteral("  <b/>"), QStringLiteral("<b/>")), 0);
}

TEST(EditorFormattingTest, WhatEachFileTypeAllows) {
    using F = TyFiletypeID;
    // Read-only takes formatting and smart indent away from XML but leaves validation and
    // navigation. JSON can be formatted but not smart indented.
    const struct {
        F ID;
        bool ReadOnly, Format, SmartIndent, Validate, Navigate;
    } rows[] = {
        {F::idXML, false, true, true, true, true},
        {F::idXML, true, false, false, true, true},
        {F::idJSON, false, true, false, true, false},
        {F::idDTD, false, false, false, true, false},
        {F::idRelaxNCSchema, false, false, false, true, false},
        {F::idText, false, false, false, false, false},
        {F::idHTML, false, false, false, false, false},
    };
    for (const auto &row : rows) {
        TyEditorFixture fixture(QStringLiteral("<a/>"), row.ID);
        TxEditor *e = fixture.Editor.get();
        e->setIsReadOnly(row.ReadOnly);
        EXPECT_EQ(e->getCanFormatDocument(), row.Format) << int(row.ID);
        EXPECT_EQ(e->getCanSmartIndentDocument(), row.SmartIndent) << int(row.ID);
        EXPECT_EQ(e->getCanSmartIndentSelectedLines(), row.SmartIndent) << int(row.ID);
        EXPECT_EQ(e->getCanAutomaticValidate(), row.Validate) << int(row.ID);
        // Expected for every row, the read-only one included.
        EXPECT_TRUE(e->getCanSnippet());
        for (bool can :
             {e->getCanGoToBeginOfCurrentElement(), e->getCanGoToEndOfCurrentElement(), e->getCanSelectCurrentElement(),
              e->getCanGetCurrentElementQName(), e->getCanGoToBeginOfElement(), e->getCanGoToEndOfElement(),
              e->getCanSelectElementByXMLMoodyLocation(), e->getCanSelectElementByXMLMoodyLocationNoText(),
              e->getCanSelectElementByXMLMoodyPint(), e->getCanSelectElementByXMLAddressWithText(),
              e->getCanCopyXPath()})
            EXPECT_EQ(can, row.Navigate) << int(row.ID);
    }
}
