// The code-completion interpreter between the keys, the editor and a
// completion list that records what it is asked to do.
#include "EditorFixture.h"
#include "Windows/Editor/EditorCMDInterpreterCC_xT.h"
#include "Windows/Editor/EditorCMDInterpreterED_xT.h"

#include <gtest/gtest.h>

namespace {

using C = TxEditorCommand;

class TxRecordingCodeCompletion : public TxXMLCodeCompletionNIL {
public:
    bool Show(TxCC CC, TxXMLCompletionOptions, bool ShowAllAlternatives, QString &Error) override {
        Calls << QStringLiteral("Show %1%2").arg(int(CC)).arg(ShowAllAlternatives ? "*" : "");
        if (!ShowError.isNull()) {
            Error = ShowError;
            return false;
        }
        Visible = true;
        return true;
    }
    void Hide() override {
        Calls << QStringLiteral("Hide");
        Visible = false;
    }
    void SkipPrefix() override { Calls << QStringLiteral("SkipPrefix"); }
    bool Update(bool, bool, QString &) override {
        Calls << QStringLiteral("Update");
        return true;
    }
    void SelectPrev() override { Calls << QStringLiteral("SelectPrev"); }
    void SelectNext() override { Calls << QStringLiteral("SelectNext"); }
    void Exec(QChar Ch) override { Calls << QStringLiteral("Exec %1").arg(Ch.unicode()); }
    bool getIsVisible() override { return Visible; }
    bool getIsXPathCompletion() override { return XPath; }
    // As the XML list does: Return and Tab choose once the user typed part
    // of a name or moved the selection.
    bool getChoosesWith(QChar Ch) override { return Ch == u'\r' || Ch == u'\t' ? Worked : true; }
    // As the XML list does: "<" asks for element names.
    Ref<IxEditorCMD> getMapKeyExecAfter(QChar Ch) override {
        if (Ch == u'<')
            return NewEditorCMD<C::cmdShowCodeCompletion>({TxCC::ccElementName});
        return nullptr;
    }

    bool Visible = false;
    bool XPath = false;
    bool Worked = true;
    QString ShowError;
    QStringList Calls;
};

struct TyCCFixture : TyEditorFixture {
    explicit TyCCFixture(const QString &Text) : TyEditorFixture(Text) {
        List = New<TxRecordingCodeCompletion>();
        Editor->setEditorCMDInterpreterCC(New<TxEditorCMDInterpreterCC>(Editor.get(), List));
    }
    template <C Command> void Run(TyEditorCMDParamsOf<Command> Params = {}) {
        Editor->Exec(NewEditorCMD<Command>(std::move(Params)));
    }
    void Key(uint16_t VK) { Editor->Exec(Editor->MapKeyDown(VK, {})); }
    Ref<TxRecordingCodeCompletion> List;
};

} // namespace

TEST(CompletionInterpreterCC, KeyDownTableTakesListKeysOnlyWhileTheListIsOpen) {
    const Ref<TxRecordingCodeCompletion> list = New<TxRecordingCodeCompletion>();
    const Ref<TxEditorCMDInterpreterCC> cc = New<TxEditorCMDInterpreterCC>(nullptr, list);
    const std::pair<uint16_t, C> table[] = {
        {VK_ESCAPE, C::cmdHideCodeCompletion},
        {VK_PRIOR, C::cmdSelectPageUpCodeCompletion},
        {VK_NEXT, C::cmdSelectPageDownCodeCompletion},
        {VK_END, C::cmdSelectEndCodeCompletion},
        {VK_HOME, C::cmdSelectHomeCodeCompletion},
        {VK_UP, C::cmdSelectPrevCodeCompletion},
        {VK_DOWN, C::cmdSelectNextCodeCompletion},
        {VK_LEFT, C::cmdNone},
        {VK_RETURN, C::cmdNone},
    };
    for (const auto &[vk, command] : table) {
        list->Visible = true;
        EXPECT_EQ(cc->MapKeyDown(vk, {TShiftStateMember::ssCtrl})->getCommand(), command) << vk;
        list->Visible = false;
        EXPECT_EQ(cc->MapKeyDown(vk, {})->getCommand(), C::cmdNone) << vk;
    }
    EXPECT_EQ(cc->MapKeyUp(VK_ESCAPE, {})->getCommand(), C::cmdNone);
}

TEST(CompletionInterpreterCC, KeyPressTableAcceptsItemsByListKind) {
    const Ref<TxRecordingCodeCompletion> list = New<TxRecordingCodeCompletion>();
    const Ref<TxEditorCMDInterpreterCC> cc = New<TxEditorCMDInterpreterCC>(nullptr, list);
    struct Case {
        char16_t Ch;
        bool Visible, XPath;
        C Command;
        const char16_t *Param;
    };
    const Case cases[] = {
        {u'\t', true, false, C::cmdExecCodeCompletion, u""},
        {u'\r', true, false, C::cmdExecCodeCompletion, u""},
        {u' ', true, false, C::cmdExecCodeCompletion, u" "},
        {u'/', true, false, C::cmdExecCodeCompletion, u"/"},
        {u'>', true, false, C::cmdExecCodeCompletion, u">"},
        {u'a', true, false, C::cmdNone, nullptr},
        {u'\t', true, true, C::cmdExecCodeCompletion, u""},
        {u'\r', true, true, C::cmdExecCodeCompletion, u""},
        {u' ', true, true, C::cmdNone, nullptr},
        {u'/', true, true, C::cmdNone, nullptr},
        {u'>', true, true, C::cmdNone, nullptr},
        {u'\t', false, false, C::cmdNone, nullptr},
        {u' ', false, false, C::cmdNone, nullptr},
    };
    for (const Case &c : cases) {
        list->Visible = c.Visible;
        list->XPath = c.XPath;
        const Ref<IxEditorCMD> cmd = cc->MapKeyPress(QChar(c.Ch), {});
        EXPECT_EQ(cmd->getCommand(), c.Command) << int(c.Ch) << c.Visible << c.XPath;
        if (c.Param) {
            EXPECT_EQ(ParamsOf<C::cmdExecCodeCompletion>(cmd).Ch, QChar(c.Param[0])) << int(c.Ch);
        }
    }
}

TEST(CompletionInterpreterCC, OpenListOwnsItsKeysAndLetsEditingThrough) {
    TyCCFixture f(QStringLiteral("<root>\n<a/>\n</root>"));
    TxEditor *e = f.Editor.get();
    f.Select(3, 2, 3, 2);
    f.Run<C::cmdShowCodeCompletion>();
    ASSERT_TRUE(f.List->Visible);

    // Up and Down move in the list, never the caret; Insert is swallowed.
    f.Key(VK_UP);
    f.Key(VK_DOWN);
    f.Key(VK_INSERT);
    EXPECT_EQ(f.Selection(), (std::array<int32_t, 4>{3, 2, 3, 2}));
    EXPECT_FALSE(e->getOverwrite());
    EXPECT_EQ(f.List->Calls, (QStringList{"Show 0", "SelectPrev", "SelectNext"}));

    // Delete edits the text and refilters the open list.
    f.List->Calls.clear();
    f.Key(VK_DELETE);
    EXPECT_EQ(e->getText(1, 2, 4, 2), u"<a>");
    EXPECT_TRUE(f.List->Visible);
    EXPECT_EQ(f.List->Calls, QStringList{"Update"});

    // A colon is typed and skips the prefix.
    f.List->Calls.clear();
    f.Run<C::cmdText>({QStringLiteral(":"), true});
    EXPECT_EQ(e->getText(1, 2, 5, 2), u"<a:>");
    EXPECT_EQ(f.List->Calls, QStringList{"SkipPrefix"});

    // Escape closes the list; Left closes it and moves the caret.
    f.Key(VK_ESCAPE);
    EXPECT_FALSE(f.List->Visible);
    EXPECT_EQ(e->MapKeyDown(VK_ESCAPE, {})->getCommand(), C::cmdNone);
    f.Run<C::cmdShowCodeCompletionAlternatives>();
    f.List->Calls.clear();
    f.Key(VK_LEFT);
    EXPECT_FALSE(f.List->Visible);
    EXPECT_EQ(f.List->Calls, QStringList{"Hide"});
    EXPECT_EQ(e->getLinepos1(), 3);
}

TEST(CompletionInterpreterCC, DeletingAndTypingOpenTheList) {
    TyCCFixture f(QStringLiteral("<a b=\"xy\"/>x<c/>"));
    TxEditor *e = f.Editor.get();
    bool inValue = false;
    CyXMLCodeCompletionHelper::SetCursorIsWithinAttributeValue([&](TxEditor *) { return inValue; });
    auto reset = qScopeGuard([] { CyXMLCodeCompletionHelper::SetCursorIsWithinAttributeValue(nullptr); });

    // Backspace that leaves the caret inside an attribute value: any kind.
    inValue = true;
    f.Select(9, 1, 9, 1);
    f.Key(VK_BACK);
    EXPECT_EQ(f.List->Calls, QStringList{"Show 0"});

    // Backspace before "<": all alternatives.
    inValue = false;
    f.List->Hide();
    f.List->Calls.clear();
    f.Select(12, 1, 12, 1);
    f.Key(VK_BACK);
    EXPECT_EQ(e->getText(11, 1, 12, 1), u"<");
    EXPECT_EQ(f.List->Calls, QStringList{"Show 0*"});

    // Typed "<": the list's follow-up opens element names.
    f.List->Hide();
    f.List->Calls.clear();
    f.Run<C::cmdText>({QStringLiteral("<"), true});
    EXPECT_EQ(f.List->Calls, QStringList{"Show 3"});
}

TEST(CompletionInterpreterCC, ShowFailureRaisesOnlyWithAReason) {
    TyCCFixture f(QStringLiteral("<a/>"));
    f.List->ShowError = QStringLiteral("No grammar.");
    EXPECT_THROW(f.Run<C::cmdShowCodeCompletion>(), QuintleException);
    f.List->ShowError = QStringLiteral("");
    EXPECT_NO_THROW(f.Run<C::cmdShowCodeCompletion>());
    // The editor's block updates were closed on the way out: it still edits.
    f.Run<C::cmdText>({QStringLiteral("x"), true});
    EXPECT_EQ(f.Editor->getText(1, 1, 2, 1), u"x");
}

TEST(CompletionInterpreterCC, ReadOnlyEditorOpensNoList) {
    TyCCFixture f(QStringLiteral("<a/>"));
    f.Editor->setIsReadOnly(true);
    f.Run<C::cmdText>({QStringLiteral("<"), true});
    f.Run<C::cmdShowCodeCompletion>();
    EXPECT_TRUE(f.List->Calls.isEmpty());
    EXPECT_FALSE(f.List->Visible);
}

TEST(CompletionInterpreterCC, NilCompletionLeavesKeysAndTextToTheEditor) {
    TyEditorFixture f(QStringLiteral("<a/>"));
    TxEditor *e = f.Editor.get();
    e->setEditorCMDInterpreterCC(New<TxEditorCMDInterpreterCC>(e, New<TxXMLCodeCompletionNIL>()));
    EXPECT_EQ(e->MapKeyDown(VK_ESCAPE, {})->getCommand(), C::cmdNone);
    EXPECT_EQ(e->MapKeyPress(QChar(u'>'), {})->getCommand(), C::cmdText);
    e->Exec(NewEditorCMD<C::cmdShowCodeCompletion>());
    e->Exec(NewEditorCMD<C::cmdText>({QStringLiteral("<"), true}));
    EXPECT_EQ(e->getText(1, 1, 3, 1), u"<<");
    const Ref<TxXPathCodeCompletionNIL> xpath = New<TxXPathCodeCompletionNIL>(e);
    EXPECT_TRUE(xpath->getIsXPathCompletion());
    EXPECT_FALSE(xpath->getIsVisible());
}

TEST(CompletionInterpreterCC, FocusLossAndCancelModeCloseTheList) {
    TyCCFixture f(QStringLiteral("<a/>"));
    TxEditor *e = f.Editor.get();
    f.Run<C::cmdShowCodeCompletion>();
    e->LeaveEvent();
    EXPECT_FALSE(f.List->Visible);
    f.Run<C::cmdShowCodeCompletion>();
    e->CancelModeEvent(nullptr);
    EXPECT_FALSE(f.List->Visible);

    // An empty read-only editor keeps the list through a focus change.
    TyCCFixture empty(QStringLiteral(""));
    empty.Run<C::cmdShowCodeCompletion>();
    empty.Editor->setIsReadOnly(true);
    empty.Editor->LeaveEvent();
    EXPECT_TRUE(empty.List->Visible);
}

TEST(CompletionInterpreterCC, ReturnChoosesFromAListThatOpenedByItselfOnlyOnceTheUserWorkedWithIt) {
    TyCCFixture f(QStringLiteral("<root>\n<a>\n</root>"));
    TxEditor *e = f.Editor.get();
    f.List->Worked = false;
    const auto returnKey = [e] { return e->MapKeyPress(u'\r', {}); };
    // Opened by typing "<": Return and Tab are the editor's.
    f.Select(4, 2, 4, 2);
    f.Run<C::cmdText>({QStringLiteral("<"), true});
    ASSERT_TRUE(f.List->Visible);
    EXPECT_EQ(returnKey()->getCommand(), C::cmdText);
    EXPECT_EQ(e->MapKeyPress(u'\t', {})->getCommand(), C::cmdText);
    // Return then breaks the line and the list closes.
    f.List->Calls.clear();
    e->Exec(returnKey());
    EXPECT_FALSE(f.List->Visible);
    EXPECT_EQ(f.List->Calls, QStringList{"Hide"});
    EXPECT_EQ(e->getTextList()->getCount(), 4);
    // Once the user typed part of a name or moved the selection, it chooses.
    f.Run<C::cmdShowCodeCompletion>();
    f.List->Worked = true;
    EXPECT_EQ(returnKey()->getCommand(), C::cmdExecCodeCompletion);
    // Asked for with Ctrl+Space, it chooses at once, until a reaction opens
    // a list of its own.
    f.List->Worked = false;
    e->Exec(e->MapKeyDown(VK_SPACE, {TShiftStateMember::ssCtrl}));
    ASSERT_TRUE(f.List->Visible);
    EXPECT_EQ(returnKey()->getCommand(), C::cmdExecCodeCompletion);
    EXPECT_EQ(e->MapKeyPress(u'\t', {})->getCommand(), C::cmdExecCodeCompletion);
    f.Run<C::cmdText>({QStringLiteral("<"), true});
    EXPECT_EQ(returnKey()->getCommand(), C::cmdText);
    // A choice's next list opened by itself as well.
    e->Exec(e->MapKeyDown(VK_SPACE, {TShiftStateMember::ssCtrl}));
    f.Run<C::cmdExecCodeCompletion>();
    f.List->Visible = true;
    EXPECT_EQ(returnKey()->getCommand(), C::cmdText);
}

// Saving a file is covered where a file is saved (the completion tests); the
// commands that copy the document's path run the same way.
TEST(CompletionInterpreterCC, CommandsOfTheDocumentAreNoKeysOfAnOpenList) {
    TyCCFixture f(QStringLiteral("<root/>"));
    TxEditor *e = f.Editor.get();
    f.Run<C::cmdShowCodeCompletion>();
    ASSERT_TRUE(f.List->Visible);
    int reached = 0;
    e->OnExec = [&reached](TxEditor *, const Ref<IxEditorCMD> &) { ++reached; };
    f.Run<C::cmdCopyPathToClipboard>();
    f.Run<C::cmdCopyURLToClipboard>();
    EXPECT_EQ(reached, 2);
    // The list stays as it was; a key of the editor is still the list's.
    EXPECT_TRUE(f.List->Visible);
    f.Key(VK_INSERT);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(f.List->Calls, QStringList{"Show 0"});
}
