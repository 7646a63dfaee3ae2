#pragma once
// Keyword completion of the documents a keyword grammar colours (HTML, CSS,
// Java, JavaScript, PHP, Pascal): the keywords of the grammar context at the
// caret that begin with the word typed so far. Only the show commands open
// the list; typing refilters an open one.

#include "Syntax/Syntax_y.h"
#include "Windows/Editor/XMLCompletion_y.h"

class TxSyntaxCodeCompletion : public TxObject, public virtual IxXMLCodeCompletion {
public:
    TxSyntaxCodeCompletion(TxEditor *Editor, const Ref<IySyntax> &Syntax) : _Editor(Editor), _Syntax(Syntax) {}
    bool Show(TxCC CC, TxXMLCompletionOptions Options, bool ShowAllAlternatives, QString &Error) override;
    void Hide() override;
    void SkipPrefix() override {}
    Ref<IxXMLCodeCompletion> Cascade() override;
    bool Update(bool Show, bool ShowAllAlternatives, QString &Error) override;
    void SelectHome() override;
    void SelectEnd() override;
    void SelectPrev() override;
    void SelectNext() override;
    void SelectPageUp() override;
    void SelectPageDown() override;
    // The character that chose the keyword is not inserted.
    void Exec(QChar Ch) override;
    TxXMLCompletionOptions getOptions() override { return _Options; }
    bool getIsVisible() override;
    bool getIsXPathCompletion() override { return false; }
    Ref<IxEditorCMD> getMapKeyExecAfter(QChar Ch) override;
    // Fills the list from the caret's context; false without rows.
    bool Adjust(bool ShowAllAlternatives, QString &Error);

private:
    TxEditor *_Editor;
    Ref<IySyntax> _Syntax;
    TxXMLCompletionOptions _Options;
    bool _ShowAllAlternatives = false;
    // Columns of the word at the caret (end exclusive); 0 outside a word.
    int32_t _KeywordBegin = 0, _KeywordEnd = 0;
};
