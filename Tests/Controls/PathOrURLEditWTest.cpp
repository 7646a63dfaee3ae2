// The path-or-URL field: its error mark follows what it accepts, a drop
// puts the first URL in, and only a copy of something acceptable may be
// dropped.
#include "Controls/PathOrURLEditW_y.h"
#include "Controls/ThemedControlsSupport.h"

#include <gtest/gtest.h>

namespace themedcontrols {

namespace {

// Puts the text in the field, then runs the edit's own painters over it by hand, so the error mark
// can be read from the style array without drawing. One struck-out character is enough for true.
bool MarkedPathOrURL(TPathOrURLEditW &Field, const QString &Text) {
    Field.setPathOrURL(Text);
    TyArrayOfColor BG, FG;
    TyArrayOfFontStyles Styles;
    CyTextPainters::InitialMarks(int32_t(Text.size()), BG, FG, Styles);
    const Ref<IyTextPainters> Chain = Field.getEditW()->getTextPainters();
    for (int32_t I = 0; I < Chain->getCount(); ++I)
        Chain->getTextPainters(I)->PaintText(Text, BG, FG, Styles);
    bool Marked = false;
    for (qsizetype I = 0; I < Text.size(); ++I)
        Marked |= Styles[size_t(I)].contains(TFontStyle::fsStrikeOut);
    // The last entry must stay plain even when the text is marked. It is read for empty text too,
    // so the array needs at least one entry then.
    EXPECT_FALSE(Styles.back().contains(TFontStyle::fsStrikeOut));
    return Marked;
}

} // namespace

// The same folder URL is marked or not depending on the folder setting alone. A bare file name
// such as books.xml is marked, while empty text is not.
TEST(PathOrURLEditW, MarksWhatItCannotAccept) {
    TPathOrURLEditW Field;
    const struct {
        QString Text;
        bool AcceptFolders, Marked;
    } Cases[] = {
        {QString(), true, false},
        {QStringLiteral("/home/user/books.xml"), true, false},
        {QStringLiteral("file:///home/user/data/"), true, false},
        {QStringLiteral("file:///home/user/data/"), false, true},
        {QStringLiteral("http://example.org/a.xsl"), false, false},
        {QStringLiteral("not a path nor a URL"), true, true},
        {QStringLiteral("books.xml"), true, true},
    };
    for (const auto &Case : Cases) {
        // Set on every round because one field serves all cases and would keep the previous
        // setting.
        Field.setAcceptFolders(Case.AcceptFolders);
        EXPECT_EQ(MarkedPathOrURL(Field, Case.Text), Case.Marked) << qPrintable(Case.Text);
    }
}

TEST(PathOrURLEditW, TakesACopiedDropOfTheFirstURLOnly) {
    TPathOrURLEditW Field;
    const TyArrayOfString Two{QStringLiteral("file:///home/user/a.xml"), QStringLiteral("file:///home/user/b.xml")};
    const TyArrayOfString Folder{QStringLiteral("file:///home/user/data/")};
    const struct {
        TyDragDropActionType Action;
        TyArrayOfString URLs;
        bool AcceptFolders, Accepted;
    } Cases[] = {
        {TyDragDropActionType::daCopy, Two, true, true},
        {TyDragDropActionType::daMove, Two, true, false},
        {TyDragDropActionType::daCopy, Folder, true, true},
        {TyDragDropActionType::daCopy, Folder, false, false},
    };
    for (const auto &Case : Cases) {
        Field.setAcceptFolders(Case.AcceptFolders);
        // Starts as true, so a refusal shows only if the handler itself clears it.
        bool Accept = true;
        Field.DragDropEvent(New<CyDragOverURLsEvent>(Case.Action, 1, 1, Case.URLs), Accept);
        EXPECT_EQ(Accept, Case.Accepted);
    }
    bool Accept = true;
    // Folders are still refused here, left over from the last case; that does not matter because
    // both URLs name files.
    Field.DragDropEvent(New<CyDropURLsEvent>(TyDragDropActionType::daCopy, 1, 1, Two), Accept);
    EXPECT_EQ(Field.getPathOrURL(), QStringLiteral("/home/user/a.xml"));
}

TEST(PathOrURLEditW, FollowsTheHeightOfItsEdit) {
    TyForm Form;
    auto *Field = new TPathOrURLEditW(&Form.Form);
    Field->show();
    EXPECT_EQ(Field->height(), Field->getEditW()->height());
    EXPECT_EQ(Field->getBorderStyle(), TBorderStyle::bsSingle);
    QFont Big = Field->font();
    Big.setPixelSize(28);
    Field->setFont(Big);
    Settle();
    EXPECT_EQ(Field->height(), Field->getEditW()->height());
    // Equal heights alone would also hold if the edit had ignored the new font and stayed smaller
    // than its 28 pixels.
    EXPECT_GT(Field->height(), 28);
}

} // namespace themedcontrols
