#include "XPath31/XPath31ParserListenerRules_y.h"

#include <algorithm>

using enum TyXPath31ParserRule;

CyXPath31ParserListenerRulesItem::CyXPath31ParserListenerRulesItem(const QString &Rule,
                                                                   const TyArrayOfString &ParameterRules)
    : _Rule(Rule), _ParameterRules(ParameterRules) {}

bool CyXPath31ParserListenerRulesItem::IsParameterRule(const QString &Rule) const {
    return std::find(_ParameterRules.begin(), _ParameterRules.end(), Rule) != _ParameterRules.end();
}

void CyXPath31ParserListenerRulesItem::Enter(const QString &Rule) {
    if (Rule == _Rule) {
        _StackRules.push_back(true);
        _StackParameters.push_back(0);
    } else if (IsParameterRule(Rule)) {
        _StackRules.push_back(false);
    }
}

void CyXPath31ParserListenerRulesItem::Leave(const QString &Rule, bool Hit, int32_t &RuleArity) {
    if (Rule == _Rule) {
        if (Hit)
            RuleArity = _StackParameters.back();
        _StackRules.pop_back();
        _StackParameters.pop_back();
    } else if (IsParameterRule(Rule)) {
        _StackRules.pop_back();
        // An empty stack stands for a parameter rule outside any counted rule.
        if (!_StackRules.empty() && _StackRules.back())
            ++_StackParameters.back();
    }
}

CyXPath31ParserListenerRules::CyXPath31ParserListenerRules(int32_t Index, int32_t *RuleArity, int32_t *RuleHeadIndex,
                                                           int32_t *RuleTailIndex)
    : _Index(Index), _Items(New<CyFastObjectList<IyXPath31ParserListenerRulesItem>>()), _RuleArityP(RuleArity),
      _RuleHeadIndexP(RuleHeadIndex), _RuleTailIndexP(RuleTailIndex) {
    *_RuleArityP = -1;
    *_RuleHeadIndexP = -1;
    *_RuleTailIndexP = -1;
    Add(xprAttributeTest, {xprAttribNameOrWildcard});
    Add(xprCurlyArrayConstructor, {xprExprSingle});
    Add(xprDocumentTest, {xprElementTest, xprSchemaElementTest});
    Add(xprElementTest, {xprElementNameOrWildcard});
    Add(xprForExpr, {});
    Add(xprFunctionCall, {xprArgument});
    Add(xprFunctionCallP, {xprArgumentP});
    Add(xprIfExpr, {});
    Add(xprInlineFunctionExpr, {xprParam});
    Add(xprLetExpr, {});
    Add(xprMapConstructor, {xprMapConstructorEntry});
    Add(xprQuantifiedExpr, {});
    Add(xprSquareArrayConstructor, {xprExprSingle});
    Add(xprTypedFunctionTest, {xprSequenceType});
}

void CyXPath31ParserListenerRules::Add(TyXPath31ParserRule Rule,
                                       const std::vector<TyXPath31ParserRule> &ParameterRules) {
    TyArrayOfString names;
    for (TyXPath31ParserRule r : ParameterRules)
        names.push_back(XPath31ParserRuleName(r));
    Ref<IyXPath31ParserListenerRulesItem> item = New<CyXPath31ParserListenerRulesItem>(XPath31ParserRuleName(Rule),
                                                                                       names);
    _Items->InsertAtEnd(item);
    const auto reaches = [&](TyXPath31ParserRule R) {
        auto &items = _ItemsByRule[int(R)];
        if (items.empty() || items.back() != item.get())
            items.push_back(item.get());
    };
    reaches(Rule);
    for (TyXPath31ParserRule r : ParameterRules)
        reaches(r);
}

void CyXPath31ParserListenerRules::EnterRule(const QString &Rule, int32_t XPath31TokenIndex) {
    _StackTokenIndex.push_back(XPath31TokenIndex);
    // "Parse" names no rule (xprERROR), which no item has.
    for (IyXPath31ParserListenerRulesItem *item : _ItemsByRule[int(XPath31ParserRuleOfName(Rule))])
        item->Enter(Rule);
}

void CyXPath31ParserListenerRules::LeaveRule(const QString &Rule, int32_t) {
    const int32_t top = _StackTokenIndex.back();
    const bool hit = *_RuleHeadIndexP == -1 && *_RuleTailIndexP == -1 && top <= _Index && _Index < _MatchTailIndex;
    for (IyXPath31ParserListenerRulesItem *item : _ItemsByRule[int(XPath31ParserRuleOfName(Rule))]) {
        item->Leave(Rule, hit, *_RuleArityP);
        if (hit && *_RuleArityP != -1) {
            *_RuleHeadIndexP = top;
            *_RuleTailIndexP = _MatchTailIndex;
        }
    }
    _StackTokenIndex.pop_back();
}

void CyXPath31ParserListenerRules::Match(PyXPath31Step, PyXPath31Step, PyXPath31Step Step) {
    _MatchHeadIndex = Step->XPath31TokenIndex;
    _MatchTailIndex = _MatchHeadIndex + int32_t(Step->XPath31TokenText.size());
}
