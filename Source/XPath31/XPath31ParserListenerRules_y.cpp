#include "XPath31/XPath31ParserListenerRules_y.h"

using enum TyXPath31ParserRule;

CyXPath31ParserListenerRulesItem::CyXPath31ParserListenerRulesItem(const QString &Rule,
                                                                   const TyArrayOfString &ParameterRules)
    : _Rule(Rule), _ParameterRules(New<CyFastStringDictionary>()), _StackRules(New<CyFastBooleanList>()),
      _StackParameters(New<CyFastIntegerList>()) {
    for (const QString &r : ParameterRules)
        _ParameterRules->Insert(r);
    // Never empty: a parameter rule outside any counted rule sees False.
    _StackRules->InsertAtEnd(false);
}

void CyXPath31ParserListenerRulesItem::Enter(const QString &Rule) {
    if (Rule == _Rule) {
        _StackRules->InsertAtEnd(true);
        _StackParameters->InsertAtEnd(0);
    } else if (_ParameterRules->Find(Rule)) {
        _StackRules->InsertAtEnd(false);
    }
}

void CyXPath31ParserListenerRulesItem::Leave(const QString &Rule, bool Hit, int32_t &RuleArity) {
    if (Rule == _Rule) {
        const int32_t top = _StackParameters->getCount() - 1;
        if (Hit)
            RuleArity = _StackParameters->getValues(top);
        _StackRules->RemoveAtEnd();
        _StackParameters->RemoveAtEnd();
    } else if (_ParameterRules->Find(Rule)) {
        _StackRules->RemoveAtEnd();
        if (_StackRules->getValues(_StackRules->getCount() - 1)) {
            const int32_t top = _StackParameters->getCount() - 1;
            _StackParameters->setValues(top, _StackParameters->getValues(top) + 1);
        }
    }
}

CyXPath31ParserListenerRules::CyXPath31ParserListenerRules(int32_t Index, int32_t *RuleArity, int32_t *RuleHeadIndex,
                                                           int32_t *RuleTailIndex)
    : _Index(Index), _Items(New<CyFastObjectList<IyXPath31ParserListenerRulesItem>>()), _RuleArityP(RuleArity),
      _RuleHeadIndexP(RuleHeadIndex), _RuleTailIndexP(RuleTailIndex), _StackTokenIndex(New<CyFastIntegerList>()) {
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
    Ref<IyXPath31ParserListenerRulesItem> item =
        New<CyXPath31ParserListenerRulesItem>(XPath31ParserRuleName(Rule), names);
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
    _StackTokenIndex->InsertAtEnd(XPath31TokenIndex);
    // "Parse" names no rule (xprERROR), which no item has.
    for (IyXPath31ParserListenerRulesItem *item : _ItemsByRule[int(XPath31ParserRuleOfName(Rule))])
        item->Enter(Rule);
}

void CyXPath31ParserListenerRules::LeaveRule(const QString &Rule, int32_t) {
    const int32_t top = _StackTokenIndex->getValues(_StackTokenIndex->getCount() - 1);
    const bool hit =
        *_RuleHeadIndexP == -1 && *_RuleTailIndexP == -1 && top <= _Index && _Index < _MatchTailIndex;
    for (IyXPath31ParserListenerRulesItem *item : _ItemsByRule[int(XPath31ParserRuleOfName(Rule))]) {
        item->Leave(Rule, hit, *_RuleArityP);
        if (hit && *_RuleArityP != -1) {
            *_RuleHeadIndexP = top;
            *_RuleTailIndexP = _MatchTailIndex;
        }
    }
    _StackTokenIndex->RemoveAtEnd();
}

void CyXPath31ParserListenerRules::Match(PyXPath31Step, PyXPath31Step, PyXPath31Step Step) {
    _MatchHeadIndex = Step->XPath31TokenIndex;
    _MatchTailIndex = _MatchHeadIndex + int32_t(Step->XPath31TokenText.size());
}
