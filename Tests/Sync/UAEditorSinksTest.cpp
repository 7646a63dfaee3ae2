// The sinks that write errors, texts and output into a read-only editor: what
// the editor holds afterwards, its options, and what the error sink keeps of
// the error it wrote.
#include "Sync/UAEditorSinks_y.h"

#include "IO/BufferedStreams_y.h"
#include "IO/URL_y.h"
#include "Windows/Editor/Editor_xT.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XMLProcessor/XMLErr_y.h"

#include <gtest/gtest.h>

namespace {

// Each test gets one editor and hands its address to the sink under test. SetUp gives the editor a
// text, margins, options and a tab width that all differ from what ExpectReadOnlyWith asks for, so
// a check there passes only if the sink itself changed the editor.
class UAEditorSinksTest : public ::testing::Test {
protected:
    // Tests also call this by hand to start afresh, so it has to work on an editor that a sink
    // left read-only. In such a call a failed ASSERT returns from SetUp alone and the test goes
    // on.
    void SetUp() override {
        InstallFiletypeTextHooks();
        // What a previous use of the editor left: text, margins, options.
        Editor.setIsReadOnly(false);
        ASSERT_TRUE(Editor.LoadText(QStringLiteral("<old/>\n")));
        Editor.setMarginOptions({TxMarginOption::moLineNumbers, TxMarginOption::moMarginVisible});
        Editor.setTextOptions({TxTextOption::toFolding, TxTextOption::toWhitespaceVisible});
        Editor.setTabWidth(4);
    }
    // The text options are a parameter because the sinks differ in them: none after the error
    // sink, toTextWrap after the output sink.
    void ExpectReadOnlyWith(const QString &Text, TxTextOptions Options) {
        EXPECT_EQ(Editor.getFullText(), Text);
        EXPECT_TRUE(Editor.getIsReadOnly());
        EXPECT_EQ(Editor.getMarginOptions(), TxMarginOptions());
        EXPECT_EQ(Editor.getTextOptions(), Options);
        EXPECT_EQ(Editor.getTabWidth(), 16);
    }

    TxEditor Editor;
};

Ref<IyBlob> BlobOf(const QByteArray &Bytes) {
    return New<CyBlob>(Ref<IyInputStream>(New<CyBufferedInputStream>(Bytes)));
}

TEST_F(UAEditorSinksTest, ErrorEditorWritesTextsFormatsAndTheFirstReasonOfAList) {
    // The empty URL tells this error from the second one, which has a URL. The reason has no full
    // stop, yet the text expected below is "First reason.", so the sink has to add it.
    const Ref<IyXMLErr> NoURL = New<CyXMLErr>(New<CyXMLLocation>(QString(), 2, 3), QStringLiteral("First reason"),
                                              QString(), QStringLiteral("cvc-id.1"), TyXMLErrSeverity::errError);
    const Ref<IyXMLErrs> List = New<CyXMLErrs>(
        std::vector<Ref<IyXMLErr>>{NoURL, New<CyXMLErr>(QStringLiteral("file:///tmp/a.xml"), QStringLiteral("Second"),
                                                        TyXMLErrSeverity::errError)});
    const struct {
        const char *Name;
        std::function<void(IyUAError &)> Write;
        QString Shown;
    } Cases[] = {
        {"empty text", [](IyUAError &S) { S.Write(QString()); }, QString()},
        {"no arguments", [](IyUAError &S) { S.Write(); }, QStringLiteral("<old/>\n")},
        {"format",
         [](IyUAError &S) {
             S.Write(QStringLiteral("%s failed (%d)."), {QStringLiteral("a.xml"), 3});
         },
         QStringLiteral("a.xml failed (3).")},
        {"list", [&](IyUAError &S) { S.Write(QStringLiteral("not shown"), List); }, QStringLiteral("First reason.")},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The framework runs SetUp once per test, not per case; without this call the third case
        // would start from the read-only, empty editor of the first.
        SetUp();
        const Ref<IyUAError> Sink = New<CyUAErrorEditor>(&Editor);
        Case.Write(*Sink);
        // The text SetUp loads doubles as the sign for "left alone", so the two literals must stay
        // equal.
        if (Case.Shown == QStringLiteral("<old/>\n")) {
            // Writing nothing clears, which the editor sink leaves alone.
            EXPECT_EQ(Editor.getFullText(), Case.Shown);
            EXPECT_FALSE(Editor.getIsReadOnly());
            continue;
        }
        ExpectReadOnlyWith(Case.Shown, {});
    }
    // The list's first error is kept; its location names no document.
    const Ref<IyUAError> Sink = New<CyUAErrorEditor>(&Editor);
    // The editor still shows the last case's text, but a new sink knows no error: what it keeps is
    // its own, not read back from the editor.
    EXPECT_FALSE(Sink->CanGetReason());
    Sink->Write(QString(), List);
    EXPECT_TRUE(Sink->CanGetReasonID());
    EXPECT_EQ(Sink->GetReasonID(), QStringLiteral("cvc-id.1"));
    EXPECT_EQ(Sink->GetReason(), QStringLiteral("First reason."));
    EXPECT_TRUE(Sink->CanGetLocation());
    EXPECT_EQ(Sink->GetLocation()->getLine(), 2);
    EXPECT_FALSE(Sink->CanGetURL());
    // A cluster is not written.
    Sink->Write(New<CyXMLErrCluster>(List));
    EXPECT_EQ(Editor.getFullText(), QStringLiteral("First reason."));
}

TEST_F(UAEditorSinksTest, AnEmptyListWritesAnEmptyTextAndForgetsTheLastError) {
    const Ref<IyUAError> Sink = New<CyUAErrorEditor>(&Editor);
    Sink->Write(QString(),
                New<CyXMLErrs>(Ref<IyXMLErr>(New<CyXMLErr>(QStringLiteral("file:///tmp/a.xml"), QStringLiteral("Bad"),
                                                           TyXMLErrSeverity::errError))));
    // Holds only because this error names a document; it gives the EXPECT_FALSE after the empty
    // list something to disprove.
    EXPECT_TRUE(Sink->CanGetURL());
    Sink->Write(QString(), New<CyXMLErrs>());
    ExpectReadOnlyWith(QString(), {});
    EXPECT_FALSE(Sink->CanGetURL());
    EXPECT_FALSE(Sink->CanGetReason());
    EXPECT_FALSE(Sink->CanGetLocation());
}

TEST_F(UAEditorSinksTest, OutputEditorClearsAndLoadsSoftWrappedAndReadOnly) {
    const Ref<IyUAOutput> Sink = New<CyUAOutputEditor>(&Editor);
    Sink->Clear();
    ExpectReadOnlyWith(QString(), {TxTextOption::toTextWrap});

    // Clear has already emptied the editor, so the old text must be back for Write without
    // arguments to show that it clears too, unlike the error sink's.
    SetUp();
    Sink->Write();
    ExpectReadOnlyWith(QString(), {TxTextOption::toTextWrap});

    SetUp();
    Sink->Write(QStringLiteral("file:///tmp/out/style.xsl.output.html"), false, BlobOf("<p>result</p>\n"), nullptr);
    ExpectReadOnlyWith(QStringLiteral("<p>result</p>\n"), {TxTextOption::toTextWrap});
    EXPECT_EQ(Editor.getURL()->getToStr(), QStringLiteral("file:///tmp/out/style.xsl.output.html"));
}

TEST_F(UAEditorSinksTest, AnInvalidBaseURLRaisesAndLeavesTheEditorReadOnly) {
    const Ref<IyUAOutput> Sink = New<CyUAOutputEditor>(&Editor);
    try {
        Sink->Write(QStringLiteral("no url at all"), true, BlobOf("x"), nullptr);
        FAIL() << "no exception";
    } catch (const QuintleException &E) {
        EXPECT_EQ(QString::fromUtf8(E.what()), QStringLiteral("The URL is not valid (no url at all)."));
    }
    // SetUp switched read-only off, so the sink set it before the exception got out, while the old
    // text was not yet replaced.
    EXPECT_TRUE(Editor.getIsReadOnly());
    EXPECT_EQ(Editor.getFullText(), QStringLiteral("<old/>\n"));
}

} // namespace
