#pragma once
// The completion objects as the editor drives them through its completion
// interpreters: the code-completion list and the auto-completion (smart
// tags, smart new lines, formatting, re-indenting). The real objects come
// with the completion subsystem; until one is put in place the editor holds
// the null objects below, which show nothing and change nothing.

#include "Text/XMLFormattingOptions_y.h"
#include "Windows/Editor/EditorCMD_xT.h"
#include "Windows/Editor/Editor_xT.h"

#include <functional>

class IyXMLPrefixMappings;

class IxXMLCodeCompletion : public virtual IxObject {
public:
    // Opens the list; False with a reason in Error when it cannot.
    virtual bool Show(TxCC CC, TxXMLCompletionOptions Options, bool ShowAllAlternatives, QString &Error) = 0;
    virtual void Hide() = 0;
    virtual void SkipPrefix() = 0;
    virtual Ref<IxXMLCodeCompletion> Cascade() = 0;
    // Refilters the list; False with a reason in Error when it cannot.
    virtual bool Update(bool Show, bool ShowAllAlternatives, QString &Error) = 0;
    virtual void SelectHome() = 0;
    virtual void SelectEnd() = 0;
    virtual void SelectPrev() = 0;
    virtual void SelectNext() = 0;
    virtual void SelectPageUp() = 0;
    virtual void SelectPageDown() = 0;
    // Inserts the selected item followed by Ch (character 0: nothing).
    virtual void Exec(QChar Ch) = 0;
    // Whether Ch (space, "/", ">"), typed while the list is open, chooses the
    // selected item; otherwise it is typed as it is.
    virtual bool getChoosesWith(QChar) { return true; }
    virtual bool getIsVisible() = 0;
    virtual bool getIsXPathCompletion() = 0;
    // The follow-up command for a typed character, or null.
    virtual Ref<IxEditorCMD> getMapKeyExecAfter(QChar Ch) = 0;
    // The options of the last Show.
    virtual TxXMLCompletionOptions getOptions() = 0;
};

class IxXMLAutoCompletion : public virtual IxObject {
public:
    virtual bool FormatDocument(bool CheckXML, const QString &Indentation, const QString &NL,
                                TyXMLFormattingOptions XMLFormattingOptions, const QString &XMLFormattingTextDefault,
                                const QString &XMLFormattingTextPreserve, TyXMLLayoutOptions XMLLayoutOptions,
                                const Ref<IyXMLPrefixMappings> &XMLPrefixMappings, bool &Changed, QString &Error) = 0;
    virtual void SmartBeginTag() = 0;
    virtual void SmartEndTag() = 0;
    virtual void SmartNewline() = 0;
    // True when something changed.
    virtual bool SmartIndentDocument(const QString &Indentation) = 0;
    virtual bool SmartIndentLines(const QString &Indentation, int32_t FirstLine, int32_t LastLine) = 0;
    // Indents the new line Line after Enter; the editor's own unit applies.
    virtual void SmartIndentLineAfterUserPressedEnter(const QString &Indentation, int32_t Line) = 0;
    // The line above Line whose indentation Line is measured from (0: none),
    // the units to add to it, and the leading whitespace of both lines. The
    // out-arguments keep their values where nothing is found.
    virtual void FindLinePartner(int32_t Line, bool IndentText, int32_t &LinePartner, QString &IndentationExtra,
                                 QString &IndentationLine, QString &IndentationLinePartner) = 0;
    // The follow-up command for typed text, or null.
    virtual Ref<IxEditorCMD> getMapKeyExecAfter(const QString &Text) = 0;
};

// A list that never opens.
class TxXMLCodeCompletionNIL : public TxObject, public virtual IxXMLCodeCompletion {
public:
    bool Show(TxCC, TxXMLCompletionOptions, bool, QString &) override { return false; }
    void Hide() override {}
    void SkipPrefix() override {}
    Ref<IxXMLCodeCompletion> Cascade() override { return nullptr; }
    bool Update(bool, bool, QString &) override { return false; }
    void SelectHome() override {}
    void SelectEnd() override {}
    void SelectPrev() override {}
    void SelectNext() override {}
    void SelectPageUp() override {}
    void SelectPageDown() override {}
    void Exec(QChar) override {}
    bool getIsVisible() override { return false; }
    bool getIsXPathCompletion() override { return false; }
    Ref<IxEditorCMD> getMapKeyExecAfter(QChar) override { return nullptr; }
    TxXMLCompletionOptions getOptions() override { return {}; }
};

// The completion list of XPath text until the completion library installs
// its own: it opens no list.
class TxXPathCodeCompletionNIL : public TxXMLCodeCompletionNIL {
public:
    explicit TxXPathCodeCompletionNIL(TxEditor *Editor) : _Editor(Editor) {}
    bool getIsXPathCompletion() override { return true; }
    TxEditor *getEditor() const { return _Editor; }

private:
    TxEditor *_Editor;
};

// Auto-completion that leaves the text alone: formatting reports no change.
class TxXMLAutoCompletionNIL : public TxObject, public virtual IxXMLAutoCompletion {
public:
    bool FormatDocument(bool, const QString &, const QString &, TyXMLFormattingOptions, const QString &,
                        const QString &, TyXMLLayoutOptions, const Ref<IyXMLPrefixMappings> &, bool &Changed,
                        QString &Error) override {
        Changed = false;
        Error.clear();
        return true;
    }
    void SmartBeginTag() override {}
    void SmartEndTag() override {}
    void SmartNewline() override {}
    bool SmartIndentDocument(const QString &) override { return false; }
    bool SmartIndentLines(const QString &, int32_t, int32_t) override { return false; }
    void SmartIndentLineAfterUserPressedEnter(const QString &, int32_t) override {}
    void FindLinePartner(int32_t, bool, int32_t &, QString &, QString &, QString &) override {}
    Ref<IxEditorCMD> getMapKeyExecAfter(const QString &) override { return nullptr; }
};

// Tests of the caret's place in the XML text. The completion subsystem
// installs its own answers at start-up; until then both answer False.
class CyXMLCodeCompletionHelper {
public:
    using TyTest = std::function<bool(TxEditor *Editor)>;
    static bool CursorIsWithinAttributeValue(TxEditor *Editor);
    static bool CursorIsWithinElementOpenOrEntity(TxEditor *Editor);
    // Null puts the default back.
    static void SetCursorIsWithinAttributeValue(const TyTest &Test);
    static void SetCursorIsWithinElementOpenOrEntity(const TyTest &Test);
};
