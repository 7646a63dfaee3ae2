#pragma once
// XPath completion in an editor whose whole text is one expression: XPath
// fields and ".xpath" documents (the values of XPath-valued attributes are
// the attribute-value completion's). After every typed character the list is
// gathered afresh; a chosen item replaces the token with its continuation
// and its first "#" (where an argument goes) is selected.

#include "Windows/Completion/XMLCodeCompletion_y.h"

class TxXPathCompletionKind : public TxXMLCodeCompletionKind {
public:
    using TxXMLCodeCompletionKind::TxXMLCodeCompletionKind;
    bool getIsXPathCompletion() override { return true; }
    void SkipPrefix() override;
    Ref<IxXMLCodeCompletion> Cascade() override;
    void Exec(QChar Ch) override;
    Ref<IxEditorCMD> getMapKeyExecAfter(QChar Ch) override;
    // The replaced range of the last Update (-1 before the first).
    int32_t getTokenLine() const { return _TokenLine; }
    int32_t getTokenLinepos() const { return _TokenLinepos; }
    int32_t getTokenLine2() const { return _TokenLine2; }
    int32_t getTokenLinepos2() const { return _TokenLinepos2; }

protected:
    TxCC OwnKind() override { return TxCC::ccAttributeValue; }
    bool Anchor(TPoint &Position) override;

    int32_t _TokenLine = -1, _TokenLinepos = -1, _TokenLine2 = -1, _TokenLinepos2 = -1;
};

// The text of the editor is one XPath expression.
class TxXPathCodeCompletion : public TxXPathCompletionKind {
public:
    using TxXPathCompletionKind::TxXPathCompletionKind;
    bool Update(bool Show, bool ShowAllAlternatives, QString &Error) override;
};

// Puts the XPath field completion into the editor, and takes it out.
void InstallXPathCodeCompletion();
void UninstallXPathCodeCompletion();
