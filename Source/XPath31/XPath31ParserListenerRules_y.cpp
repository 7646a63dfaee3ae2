#include "XPath31/XPath31ParserListenerRules_y.h"

using enum TyXPath31ParserRule;

namespace {

struct TyItemKind {
    TyXPath31ParserRule Rule;
    int ParameterCount;
    TyXPath31ParserRule ParameterRules[2];
};

// The counted rules and the rules that count for them, in list order.
struct TyItemTable {
    TyItemKind Kinds[CyXPath31ParserListenerRules::ItemCount] = {
        {xprAttributeTest, 1, {xprAttribNameOrWildcard}},
        {xprCurlyArrayConstructor, 1, {xprExprSingle}},
        {xprDocumentTest, 2, {xprElementTest, xprSchemaElementTest}},
        {xprElementTest, 1, {xprElementNameOrWildcard}},
        {xprForExpr, 0, {}},
        {xprFunctionCall, 1, {xprArgument}},
        {xprFunctionCallP, 1, {xprArgumentP}},
        {xprIfExpr, 0, {}},
        {xprInlineFunctionExpr, 1, {xprParam}},
        {xprLetExpr, 0, {}},
        {xprMapConstructor, 1, {xprMapConstructorEntry}},
        {xprQuantifiedExpr, 0, {}},
        {xprSquareArrayConstructor, 1, {xprExprSingle}},
        {xprTypedFunctionTest, 1, {xprSequenceType}},
    };
    // For each rule, the items it reaches in list order; -1 ends the list.
    int8_t ByRule[XPath31ParserRuleCount][3] = {};
    // The counted rules, a bit per rule.
    uint64_t Counted[2] = {0, 0};

    constexpr TyItemTable() {
        for (auto &row : ByRule)
            row[0] = row[1] = row[2] = -1;
        const auto reaches = [&](TyXPath31ParserRule R, int Item) {
            int8_t *row = ByRule[int(R)];
            int n = 0;
            while (row[n] >= 0)
                ++n;
            if (n == 0 || row[n - 1] != Item)
                row[n] = int8_t(Item);
        };
        for (int i = 0; i < CyXPath31ParserListenerRules::ItemCount; ++i) {
            reaches(Kinds[i].Rule, i);
            Counted[int(Kinds[i].Rule) >> 6] |= uint64_t(1) << (int(Kinds[i].Rule) & 63);
            for (int p = 0; p < Kinds[i].ParameterCount; ++p)
                reaches(Kinds[i].ParameterRules[p], i);
        }
    }
};

constexpr TyItemTable Table;

} // namespace

CyXPath31ParserListenerRulesItem::CyXPath31ParserListenerRulesItem(const QString &Rule,
                                                                   const TyArrayOfString &ParameterRules)
    : _Rule(XPath31ParserRuleOfName(Rule)) {
    for (const QString &name : ParameterRules) {
        const int r = int(XPath31ParserRuleOfName(name));
        _ParameterRules[r >> 6] |= uint64_t(1) << (r & 63);
    }
}

CyXPath31ParserListenerRulesItem::CyXPath31ParserListenerRulesItem(TyXPath31ParserRule Rule,
                                                                   std::span<const TyXPath31ParserRule> ParameterRules)
    : _Rule(Rule) {
    for (TyXPath31ParserRule r : ParameterRules)
        _ParameterRules[int(r) >> 6] |= uint64_t(1) << (int(r) & 63);
}

CyXPath31ParserListenerRules::CyXPath31ParserListenerRules(int32_t Index, int32_t *RuleArity, int32_t *RuleHeadIndex,
                                                           int32_t *RuleTailIndex)
    : _Index(Index), _RuleArityP(RuleArity), _RuleHeadIndexP(RuleHeadIndex), _RuleTailIndexP(RuleTailIndex) {
    *_RuleArityP = -1;
    *_RuleHeadIndexP = -1;
    *_RuleTailIndexP = -1;
    _HeardNow[0] = Table.Counted[0];
    _HeardNow[1] = Table.Counted[1];
}

bool CyXPath31ParserListenerRules::HearsRule(TyXPath31ParserRule Rule) { return Table.ByRule[int(Rule)][0] >= 0; }

void CyXPath31ParserListenerRules::EnterRuleValue(TyXPath31ParserRule Rule, int32_t XPath31TokenIndex) {
    _StackTokenIndex.push_back(XPath31TokenIndex);
    // "Parse" names no rule (xprERROR), which no item has.
    const TyItemTable &table = Table;
    for (const int8_t *i = table.ByRule[int(Rule)]; *i >= 0; ++i) {
        Ref<CyXPath31ParserListenerRulesItem> &item = _Items[*i];
        if (!item) {
            if (table.Kinds[*i].Rule != Rule)
                continue;
            const TyItemKind &kind = table.Kinds[*i];
            item = New<CyXPath31ParserListenerRulesItem>(
                Rule, std::span<const TyXPath31ParserRule>(kind.ParameterRules, size_t(kind.ParameterCount)));
            for (int p = 0; p < kind.ParameterCount; ++p)
                _HeardNow[int(kind.ParameterRules[p]) >> 6] |= uint64_t(1) << (int(kind.ParameterRules[p]) & 63);
        }
        item->EnterRule(Rule);
    }
}

void CyXPath31ParserListenerRules::LeaveRuleValue(TyXPath31ParserRule Rule, int32_t, int32_t MatchTailIndex) {
    _MatchTailIndex = MatchTailIndex;
    const int32_t top = _StackTokenIndex.back();
    const bool hit = *_RuleHeadIndexP == -1 && *_RuleTailIndexP == -1 && top <= _Index && _Index < _MatchTailIndex;
    for (const int8_t *i = Table.ByRule[int(Rule)]; *i >= 0; ++i) {
        if (CyXPath31ParserListenerRulesItem *item = _Items[*i].get())
            item->LeaveRule(Rule, hit, *_RuleArityP);
        if (hit && *_RuleArityP != -1) {
            *_RuleHeadIndexP = top;
            *_RuleTailIndexP = _MatchTailIndex;
            // The answer is found and nothing later changes it: no rule
            // entered from here on needs telling.
            _HeardNow[0] = _HeardNow[1] = 0;
        }
    }
    _StackTokenIndex.pop_back();
}

void CyXPath31ParserListenerRules::Match(PyXPath31Step, PyXPath31Step, PyXPath31Step Step) {
    _MatchHeadIndex = Step->XPath31TokenIndex;
    _MatchTailIndex = _MatchHeadIndex + Step->getXPath31TokenTextLength();
}
