// The elements that enclose a caret, read from the depth summaries the line
// list keeps as it is edited, against the same text loaded afresh.
#include "EditorFixture.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "XML/XMLFront_y.h"
#include "XML/XMLParser_xT.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using C = TxEditorCommand;

// Name and start of every node open at column Linepos of Line, outermost
// first, as completion and the hyperlink check ask for it.
QString EnclosingPath(TxEditor *Editor, int32_t Linepos, int32_t Line) {
    const TyXMLFrontEntries path = New<CyXMLFront>(New<TxXMLParser>())
                                       ->GetPathHeadToCursor_FASTER_(-1, false, Editor->getTextItems(), Linepos, Line,
                                                                     -1);
    QString text;
    for (int32_t k = 0; k < path.getCount(); ++k)
        text += QStringLiteral("/%1@%2:%3")
                    .arg(path.NodeNames->getValues(k))
                    .arg(path.Lines->getValues(k))
                    .arg(path.Chars->getValues(k));
    return text;
}

// A document some levels deep and longer than a few runs of summaries, with
// comments, CDATA sections and an element whose start tag spans two lines.
QString GroupsDocument() {
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<root>\r\n");
    for (int g = 1; g <= 12; ++g) {
        text += QStringLiteral("  <group n=\"%1\">\r\n").arg(g);
        for (int i = 1; i <= 120; ++i) {
            text += QStringLiteral("    <item id=\"g%1i%2\" kind='a'>text %2</item>\r\n").arg(g).arg(i);
            if (i % 40 == 0)
                text += QStringLiteral("    <!-- note <x> -->\r\n    <![CDATA[ <raw> ]]>\r\n    <long\r\n"
                                       "      a=\"1\">v</long>\r\n");
        }
        text += QStringLiteral("  </group>\r\n");
    }
    return text + QStringLiteral("</root>");
}

void Replace(TyEditorFixture &F, int32_t C1, int32_t L1, int32_t C2, int32_t L2, const QString &Text) {
    F.Select(C1, L1, C2, L2);
    F.Editor->Exec(NewEditorCMD<C::cmdText>({Text, false}));
}

TEST(XMLEnclosingPath, EditedDocumentAnswersAsTheSameTextLoadedAfresh) {
    TyEditorFixture edited(GroupsDocument());
    TxEditor *e = edited.Editor.get();
    const struct {
        const char *What;
        std::function<void()> Edit;
    } edits[] = {
        {"a start tag on a line of its own", [&] { Replace(edited, 1, 5, 1, 5, QStringLiteral("    <open>\r\n")); }},
        {"its end tag far below", [&] { Replace(edited, 1, 900, 1, 900, QStringLiteral("    </open>\r\n")); }},
        {"a group's start tag removed", [&] { Replace(edited, 1, 3, 1, 4, QString()); }},
        {"a comment over many lines",
         [&] {
             Replace(edited, 1, 1300, 1, 1300, QStringLiteral("-->\r\n"));
             Replace(edited, 1, 700, 1, 700, QStringLiteral("<!--\r\n"));
         }},
        {"a CDATA section over many lines",
         [&] {
             Replace(edited, 1, 1100, 1, 1100, QStringLiteral("]]>\r\n"));
             Replace(edited, 1, 200, 1, 200, QStringLiteral("<![CDATA[\r\n"));
         }},
        {"the comment's opening undone", [&] { e->Exec(NewEditorCMD<C::cmdUndo>()); }},
        {"a key in an attribute value near the end",
         [&] {
             const int32_t line = int32_t(e->getTextItems()->getCount()) - 3;
             Replace(edited, 15, line, 15, line, QStringLiteral("x"));
         }},
        {"start and end tags typed on one line", [&] { Replace(edited, 1, 400, 1, 400, QStringLiteral("<a><b>")); }},
        {"lines joined across a group's end",
         [&] {
             const int32_t line = int32_t(e->getTextItems()->getCount()) - 2;
             Replace(edited, 1, line - 200, 1, line, QString());
         }},
        {"everything undone",
         [&] {
             while (e->getMarkupSelection()->CanUndo())
                 e->Exec(NewEditorCMD<C::cmdUndo>());
         }},
    };
    for (const auto &edit : edits) {
        edit.Edit();
        TyEditorFixture fresh(e->getFullText());
        const int32_t count = int32_t(e->getTextItems()->getCount());
        ASSERT_EQ(int32_t(fresh.Editor->getTextItems()->getCount()), count) << edit.What;
        for (int32_t line = count; line >= 1; line -= 97)
            for (const int32_t linepos : {1, 8, 20})
                ASSERT_EQ(EnclosingPath(e, linepos, line), EnclosingPath(fresh.Editor.get(), linepos, line))
                    << edit.What << ", at " << line << ":" << linepos;
    }
    // The walk found the elements that enclose the end at all.
    EXPECT_TRUE(EnclosingPath(e, 8, int32_t(e->getTextItems()->getCount()) - 3).startsWith(u"/root@2:1/group@"));
}

} // namespace
