#pragma once
// TxXMLParser: the one incremental XML lexer of the program. It cuts a
// NUL-terminated UTF-16 text (as a rule one line without its break) into
// tokens classified by group and symbol, never rejects anything (unterminated
// markup yields zero-length "missing" tokens) and keeps its whole state between
// texts in two 64-bit words, so that every line of a document can be tokenized
// from the pair saved at its start.
//
// Nesting of content-model parentheses deeper than the words hold is kept
// exact: a run of nested groups below the innermost one is folded into a
// counter (cells with the otherwise unused groups 30 and 31) and unfolded again
// as the groups close, so the state after a deep model is the same as without
// it. The counter is used only where the plain stack would lose cells, so the
// encoding of a stack is unique and equal states still mean equal words.

#include "XML/XMLParser_xI.h"

// The interface is the first, non-virtual base: it shares the class's own
// table, so a call through Ref<IxXMLParser> (the colouring loop makes several
// per token) lands on the member without a this-adjusting thunk. The counted
// root stays one shared virtual IxObject, so Ref and as<>() are unchanged.
class TxXMLParser final : public IxXMLParser, public TxObject {
public:
    TxXMLParser() = default;

    void First(const char16_t *XML, bool EOF_, Int64 StackG, Int64 StackS) override;
    // First from the 0-based Head0 of the text at XML with the state saved
    // there: offsets still count from XML. For a restart inside a long line.
    void FirstAt(const char16_t *XML, int32_t Head0, bool EOF_, Int64 StackG, Int64 StackS);
    // Nothing of the depth count waits for a later token (the flags of the
    // current token alone go with the next step) and the token is no missing
    // one: a scan restarted at its end with the state after it (getStackG1,
    // getStackS1) goes on as this one would, its depths counted from there.
    bool getIsSettled() const { return !_DeltaUpWaiting && !_DeltaDownWaiting && !_TextMissing1 && !_Stuck; }
    void Next() override;
    void Scan() override;
    void ScanUntilEOL(const char16_t *XML, bool EOF_, int32_t &Delta, int32_t &DeltaMin, int32_t &DeltaMax,
                      Int64 &StackG, Int64 &StackS) override;
    void LowerExtra() override { _StackG1 &= ~UInt64(32); }
    void RaiseExtra() override;
    void GoToState(int32_t Symbol, int32_t Group) override;
    void GoToStateForgetExtra(int32_t Symbol) override;
    void PushState(int32_t Symbol, int32_t Group) override;
    void PopState() override;

    bool getIsDone() override {
        if (((_StackG1 | _StackS1) & 63) == 0 || _Stuck)
            return true;
        return *_Text0 == 0 && ((_StackS0 | _StackS1) & 32) == 0;
    }
    Int64 getStackG0() override { return Int64(_StackG0); }
    Int64 getStackS0() override { return Int64(_StackS0); }
    int32_t getGroup0() override { return int32_t(_StackG0 & 31); }
    int32_t getGroupExtra0() override { return int32_t(_StackG0 & 63); }
    bool getExtra0() override { return (_StackG0 & 32) != 0; }
    int32_t getSymbol0() override { return int32_t(_StackS0 & 63); }
    QString getGroupStr0() override { return XMLParserGroupToStr(getGroup0()); }
    QString getSymbolStr0() override { return XMLParserSymbolToStr(getSymbol0()); }
    Int64 getStackG1() override { return Int64(_StackG1); }
    Int64 getStackS1() override { return Int64(_StackS1); }
    int32_t getGroup1() override { return int32_t(_StackG1 & 31); }
    int32_t getGroupExtra1() override { return int32_t(_StackG1 & 63); }
    bool getExtra1() override { return (_StackG1 & 32) != 0; }
    int32_t getSymbol1() override { return int32_t(_StackS1 & 63); }
    QString getGroupStr1() override { return XMLParserGroupToStr(getGroup1()); }
    QString getSymbolStr1() override { return XMLParserSymbolToStr(getSymbol1()); }
    Int64 getDeltaPos() override { return _Delta; }
    Int64 getDeltaNeg() override { return _DeltaUp ? _Delta - 1 : _Delta; }
    bool getDeltaUp() override { return _DeltaUp; }
    bool getDeltaDown() override { return _DeltaDown; }
    int32_t getOffset0() override { return int32_t(_Text0 - _TStart) + 1; }
    int32_t getOffset1() override { return int32_t(_Text1 - _TStart) + 1; }
    bool getIsWhitespace() override;
    const char16_t *getText() override { return _Text0; }
    bool getTextIsMissing() override { return _TextMissing1; }
    bool getTextWasMissing() override { return _TextMissing0; }
    int32_t getCount() override { return int32_t(_Text1 - _Text0); }

private:
    // An empty text for a new instance, so that the readers never see null.
    static const char16_t _Empty[1];

    const char16_t *_TStart = _Empty;
    bool _EOF = false;
    const char16_t *_Text0 = _Empty;
    bool _TextMissing0 = false;
    UInt64 _StackG0 = 0;
    UInt64 _StackS0 = 0;
    const char16_t *_Text1 = _Empty;
    bool _TextMissing1 = false;
    UInt64 _StackG1 = 0;
    UInt64 _StackS1 = 0;
    Int64 _Delta = 0;
    bool _DeltaUp = false;
    bool _DeltaUpWaiting = false;
    bool _DeltaDown = false;
    bool _DeltaDownWaiting = false;
    // A state in which nothing can move (a group the tokenizer never enters,
    // handed in by a caller) ends the text instead of looping.
    bool _Stuck = false;

    // Chain: also take the zero-length steps that Next would pass over.
    template <bool Chain> void ScanStep();
    void Pop();
    void PushBracketR();
    void PopSlow(UInt64 PoppedGroupCell);
};
