// URLs written out in a line become Ctrl-click links of the editor.
#include "../Editor/EditorFixture.h"
#include "Windows/EditorServices/EditorHyperlinkDetector_y.h"

#include <gtest/gtest.h>

namespace {
struct TyInText {
    QString Line;
    int32_t Linepos;
    bool Found;
    int32_t Head, Tail;
};

QString Repeat(QChar Ch, int N) { return QString(N, Ch); }
} // namespace

TEST(EditorHyperlinkDetectorTest, URLsInTextRunFromTheirPrefixOverTheURLCharacters) {
    const TyInText rows[] = {
        // The full stop and the closing parenthesis are URL characters.
        {"see http://a.b/c. Next", 12, true, 5, 17},
        {"(http://x.org/p)", 5, true, 2, 16},
        // In quotation marks the apostrophe belongs to the URL, in
        // apostrophes it ends it.
        {"\"http://a/b'c\"", 5, true, 2, 13},
        {"'http://a/b'c'", 5, true, 2, 11},
        // Letters glued before the prefix are not part of the link.
        {"xyhttp://a", 6, true, 3, 10},
        {"https://h/p", 1, true, 1, 11},
        {"sftp://h/p and more", 9, true, 1, 10},
        {"file:///tmp/a.xml", 17, true, 1, 17},
        // An archive URL keeps its "zip:", also at the start of a line.
        {"zip:file:///a/b.zip!/c", 10, true, 1, 22},
        {" zip:https://a/b.zip", 15, true, 2, 20},
        // Non-ASCII letters of a path.
        {QString::fromUtf16(u"http://\u00e4/\u00fc"), 9, true, 1, 10},
        // No link: other protocols, capitals, a blank, no prefix.
        {"ftp://a.b", 3, false, 0, 0},
        {"HTTP://a.b", 3, false, 0, 0},
        {"a http://b", 2, false, 0, 0},
        {"just.some/words", 5, false, 0, 0},
        {"http://a", 9, false, 0, 0},
        // Within 256 columns of the prefix, and beyond.
        {"http://" + Repeat(u'a', 300), 250, true, 1, 307},
        {"http://" + Repeat(u'a', 300), 300, false, 0, 0},
        {"x http://" + Repeat(u'a', 300), 5, false, 0, 0},
    };
    const Ref<CyEditorHyperlinkDetectorInText> detector = New<CyEditorHyperlinkDetectorInText>();
    for (const TyInText &row : rows) {
        TyTextUTF16 text{};
        text.New(row.Line);
        int32_t head = 0, tail = 0;
        const bool found = detector->Detect(&text, row.Linepos, head, tail);
        EXPECT_EQ(found, row.Found) << row.Line.left(40).toStdString() << " @" << row.Linepos;
        if (found && row.Found) {
            EXPECT_EQ(head, row.Head) << row.Line.left(40).toStdString();
            EXPECT_EQ(tail, row.Tail) << row.Line.left(40).toStdString();
        }
        text.Free();
    }
}

TEST(EditorHyperlinkDetectorTest, EditorFollowsTheURLUnderTheCaret) {
    InstallEditorHyperlinkDetector();
    TyEditorFixture fixture(QStringLiteral("<a href=\"http://x.org/doc.xml\">\n  <b>zip:no</b>\n</a>"));
    TxEditor *e = fixture.Editor.get();

    const Ref<IyEditorHyperlinkDetector> detector = New<CyEditorHyperlinkDetector>();
    Ref<IyEditorHyperlinkLocation> source, target;
    ASSERT_TRUE(detector->Detect(e, 1, 15, source, target));
    EXPECT_EQ(source->getURL()->getToStr(), u"file:///tmp/doc.xml");
    EXPECT_EQ((std::array<int32_t, 4>{source->getLine(), source->getLinepos(), source->getLine2(),
                                      source->getLinepos2()}),
              (std::array<int32_t, 4>{1, 10, 1, 30}));
    EXPECT_EQ(target->getURL()->getToStr(), u"http://x.org/doc.xml");
    EXPECT_EQ((std::array<int32_t, 4>{target->getLine(), target->getLinepos(), target->getLine2(),
                                      target->getLinepos2()}),
              (std::array<int32_t, 4>{-1, -1, -1, -1}));
    // The check gives the source only.
    Ref<IyEditorHyperlinkLocation> checked;
    ASSERT_TRUE(detector->DetectCheckOnly(e, 1, 29, checked));
    EXPECT_EQ(checked->getLinepos(), 10);
    for (const auto &[line, linepos] : {std::pair{1, 3}, {2, 8}, {9, 1}})
        EXPECT_FALSE(detector->DetectCheckOnly(e, line, linepos, checked)) << line << ":" << linepos;

    // Through the editor, with the detector the module list installs.
    Ref<IyObject> opened;
    e->OnOpenHyperlink = [&](TxEditor *, const Ref<IyObject> &Target, bool) { opened = Target; };
    fixture.Select(20, 1, 20, 1);
    EXPECT_TRUE(e->getCanFollowHyperlink());
    EXPECT_TRUE(e->FollowHyperlink());
    ASSERT_TRUE(opened.as<IyEditorHyperlinkLocation>());
    EXPECT_EQ(opened.as<IyEditorHyperlinkLocation>()->getURL()->getToStr(), u"http://x.org/doc.xml");
    fixture.Select(4, 2, 4, 2);
    EXPECT_FALSE(e->getCanFollowHyperlink());
    UninstallEditorHyperlinkDetector();
    fixture.Select(20, 1, 20, 1);
    EXPECT_FALSE(e->getCanFollowHyperlink());
}
