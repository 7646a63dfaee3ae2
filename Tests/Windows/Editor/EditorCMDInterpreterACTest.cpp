// The auto-completion interpreter between the editor and an auto-completion
// that records what it is asked to do.
#include "EditorFixture.h"
#include "Windows/Editor/EditorCMDInterpreterAC_xT.h"
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"

#include <gtest/gtest.h>

namespace {

using C = TxEditorCommand;

// Writes each request to one list of strings, so a test compares content, order and number of
// calls at once. It never edits the text, so any change in the editor comes from somewhere else.
class TxRecordingAutoCompletion : public TxXMLAutoCompletionNIL {
public:
    bool FormatDocument(bool CheckXML, const QString &Indentation, const QString &NL, TyXMLFormattingOptions Options,
                        const QString &, const QString &, TyXMLLayoutOptions, const Ref<IyXMLPrefixMappings> &,
                        bool &Changed, QString &Error) override {
        // The flag is logged as 0 or 1 and the options as their bits, so the expected string must
        // be built the same way.
        Calls << QStringLiteral("Format %1 [%2] %3").arg(CheckXML).arg(Indentation).arg(Options.getBits());
        LastNL = NL;
        Changed = FormatChanges;
        Error = FormatError;
        // Success follows from the error text alone: a test makes formatting fail by setting
        // FormatError, independently of the change flag.
        return FormatError.isEmpty();
    }
    void SmartBeginTag() override { Calls << QStringLiteral("SmartBeginTag"); }
    void SmartEndTag() override { Calls << QStringLiteral("SmartEndTag"); }
    void SmartNewline() override { Calls << QStringLiteral("SmartNewline"); }
    bool SmartIndentLines(const QString &, int32_t FirstLine, int32_t LastLine) override {
        Calls << QStringLiteral("SmartIndentLines %1 %2").arg(FirstLine).arg(LastLine);
        return true;
    }
    // As the XML auto-completion answers.
    Ref<IxEditorCMD> getMapKeyExecAfter(const QString &Text) override {
        // A line break is recognized by its first character, so "\r\n" matches. The other two must
        // be the whole text: "/>" gets no follow-up. Null means that nothing runs after the text.
        if (Text.startsWith(u'\r'))
            return NewEditorCMD<C::cmdAutoCompleteSmartNewline>();
        if (Text == u"/")
            return NewEditorCMD<C::cmdAutoCompleteSmartEndTag>();
        if (Text == u">")
            return NewEditorCMD<C::cmdAutoCompleteSmartBeginTag>();
        return nullptr;
    }

    bool FormatChanges = false;
    QString FormatError;
    QString LastNL;
    QStringList Calls;
};

// The test and the interpreter hold the same completion object, so calls made through the editor
// can be read here.
struct TyACFixture : TyEditorFixture {
    explicit TyACFixture(const QString &Text) : TyEditorFixture(Text) {
        Completion = New<TxRecordingAutoCompletion>();
        Editor->setEditorCMDInterpreterAC(New<TxEditorCMDInterpreterAC>(Editor.get(), Completion));
    }
    Ref<TxRecordingAutoCompletion> Completion;
};

} // namespace

TEST(CompletionInterpreterAC, TypedTextRunsTheSmartFollowUp) {
    struct Case {
        const char16_t *Text;
        const char16_t *Call;
    };
    const Case cases[] = {
        {u">", u"SmartBeginTag"}, {u"/", u"SmartEndTag"}, {u"\r\n", u"SmartNewline"}, {u"a", nullptr}, {u"", nullptr}};
    for (const Case &c : cases) {
        // A new editor for each case, with the caret behind "<a", keeps the call list and the text
        // free of earlier cases.
        TyACFixture f(QStringLiteral("<a"));
        f.Select(3, 1, 3, 1);
        f.Editor->Exec(NewEditorCMD<C::cmdText>({QString::fromUtf16(c.Text), true}));
        EXPECT_EQ(f.Completion->Calls, c.Call ? QStringList{QString::fromUtf16(c.Call)} : QStringList{})
            << QString::fromUtf16(c.Text).toStdString();
        // The text itself is typed by the editing interpreter; a text
        // without line breaks takes LF as its own.
        EXPECT_EQ(f.Editor->getFullText(), QStringLiteral("<a") + QString::fromUtf16(c.Text).replace(
                                                                      QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // Even with no editor the key tables can be asked. They claim neither Escape nor ">", since
    // the smart commands follow typed text and are not bound to keys.
    const Ref<TxEditorCMDInterpreterAC> ac = New<TxEditorCMDInterpreterAC>(nullptr, New<TxXMLAutoCompletionNIL>());
    EXPECT_EQ(ac->MapKeyDown(VK_ESCAPE, {})->getCommand(), C::cmdNone);
    EXPECT_EQ(ac->MapKeyPress(QChar(u'>'), {})->getCommand(), C::cmdNone);
}

TEST(CompletionInterpreterAC, FormattingReportsChangeAndError) {
    TyACFixture f(QStringLiteral("<a><b/></a>"));
    const TyXMLFormattingOptions options{TyXMLFormattingOption::xfoFormatText};
    bool changed = false;
    QString error;
    f.Completion->FormatChanges = true;
    EXPECT_TRUE(f.Editor->FormatDocument(true, options, changed, error));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(error.isEmpty());
    // Indentation and line break are not passed by the caller: the editor adds its own.
    EXPECT_EQ(f.Completion->Calls,
              QStringList{QStringLiteral("Format 1 [%1] %2").arg(f.Editor->getIndentation()).arg(options.getBits())});
    EXPECT_EQ(f.Completion->LastNL, f.Editor->getNL());

    f.Completion->FormatChanges = false;
    f.Completion->FormatError = QStringLiteral("Cannot format document because it's not well-formed.");
    // The flag is still true from the first call, so this also shows that a failed run sets it
    // back to false.
    EXPECT_FALSE(f.Editor->FormatDocument(false, options, changed, error));
    EXPECT_FALSE(changed);
    EXPECT_EQ(error, f.Completion->FormatError);
}

TEST(CompletionInterpreterAC, SmartIndentTakesTheSelectedLines) {
    TyACFixture f(QStringLiteral("<a>\n<b/>\n<c/>\n<d/>\n</a>"));
    f.Select(2, 4, 1, 2);
    bool changed = false;
    f.Editor->SmartIndentSelectedLines(changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(f.Completion->Calls, QStringList{"SmartIndentLines 2 4"});
}

TEST(CompletionInterpreterAC, ReadOnlyEditorRunsNoAutoCompletion) {
    TyACFixture f(QStringLiteral("<a"));
    f.Editor->setIsReadOnly(true);
    // Sent as a command, not as a key, so the refusal has to come from executing it. Neither the
    // text nor its smart follow-up may get through.
    f.Editor->Exec(NewEditorCMD<C::cmdText>({QStringLiteral(">"), true}));
    bool changed = true;
    QString error;
    f.Editor->FormatDocument(true, changed, error);
    EXPECT_TRUE(f.Completion->Calls.isEmpty());
    EXPECT_EQ(f.Editor->getFullText(), u"<a");
}
