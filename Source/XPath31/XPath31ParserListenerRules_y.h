#pragma once
// A parser listener that finds, for one character position, the innermost
// counted construct around it (a function call, constructor, test or keyword
// expression), its extent and its number of arguments.

#include "Collections/Fast/FastDictionary_y.h"
#include "XPath31/XPath31Parser_y.h"

#include <QVarLengthArray>

#include <span>

class IyXPath31ParserListenerRulesItem : public virtual IyObject {
public:
    virtual void Enter(const QString &Rule) = 0;
    virtual void Leave(const QString &Rule, bool Hit, int32_t &RuleArity) = 0;
};

class CyXPath31ParserListenerRulesItem final : public CyObject, public virtual IyXPath31ParserListenerRulesItem {
public:
    CyXPath31ParserListenerRulesItem(const QString &Rule, const TyArrayOfString &ParameterRules);
    CyXPath31ParserListenerRulesItem(TyXPath31ParserRule Rule, std::span<const TyXPath31ParserRule> ParameterRules);

    void Enter(const QString &Rule) override { EnterRule(XPath31ParserRuleOfName(Rule)); }
    void Leave(const QString &Rule, bool Hit, int32_t &RuleArity) override {
        LeaveRule(XPath31ParserRuleOfName(Rule), Hit, RuleArity);
    }
    void EnterRule(TyXPath31ParserRule Rule) {
        if (Rule == _Rule)
            _Stack.push_back(0);
        else if (IsParameterRule(Rule) && !_Stack.empty())
            _Stack.push_back(ParameterEntry);
    }
    void LeaveRule(TyXPath31ParserRule Rule, bool Hit, int32_t &RuleArity) {
        if (Rule == _Rule) {
            if (Hit)
                RuleArity = _Stack.back();
            _Stack.pop_back();
        } else if (IsParameterRule(Rule) && !_Stack.empty()) {
            _Stack.pop_back();
            if (!_Stack.empty() && _Stack.back() != ParameterEntry)
                ++_Stack.back();
        }
    }

private:
    static constexpr int32_t ParameterEntry = -1;
    bool IsParameterRule(TyXPath31ParserRule Rule) const {
        return (_ParameterRules[int(Rule) >> 6] >> (int(Rule) & 63)) & 1;
    }

    TyXPath31ParserRule _Rule;
    uint64_t _ParameterRules[2] = {0, 0};
    // One entry per open instance of the counted rule (its running count) and
    // of a parameter rule (ParameterEntry) above the outermost open counted
    // rule: a parameter rule with no counted rule around it counts nowhere,
    // so it is not kept.
    // A listener lives for one parse: a shallow stack needs no allocation.
    QVarLengthArray<int32_t, 16> _Stack;
};

// Only the counted rules and their parameter rules change the results, so the
// listener hears only those: a rule between them would be recorded nowhere.
class CyXPath31ParserListenerRules final : public CyObject,
                                           public virtual IyXPath31ParserListener,
                                           public virtual IyXPath31ParserListenerFilter,
                                           public virtual IyXPath31ParserRuleListener {
public:
    // The three results are written through the pointers; all start at -1.
    CyXPath31ParserListenerRules(int32_t Index, int32_t *RuleArity, int32_t *RuleHeadIndex, int32_t *RuleTailIndex);

    void EnterRule(const QString &Rule, int32_t XPath31TokenIndex) override {
        EnterRuleValue(XPath31ParserRuleOfName(Rule), XPath31TokenIndex);
    }
    void LeaveRule(const QString &Rule, int32_t XPath31TokenIndex) override {
        LeaveRuleValue(XPath31ParserRuleOfName(Rule), XPath31TokenIndex, _MatchTailIndex);
    }
    const uint64_t *getHeardRules() override { return _HeardNow; }
    void EnterRuleValue(TyXPath31ParserRule Rule, int32_t XPath31TokenIndex) override;
    void LeaveRuleValue(TyXPath31ParserRule Rule, int32_t XPath31TokenIndex, int32_t MatchTailIndex) override;
    void Match(PyXPath31Step PreviousPreviousStep, PyXPath31Step PreviousStep, PyXPath31Step Step) override;
    bool HearsRule(TyXPath31ParserRule Rule) override;

    static constexpr int ItemCount = 14;

private:
    int32_t _Index;
    // The counted rules, and the parameter rules of the items made so far: a
    // parameter rule without its item changes nothing.
    uint64_t _HeardNow[2];
    // The items in the order of the fixed table, each made when its counted
    // rule is first entered: until then its parameter rules count nowhere.
    Ref<CyXPath31ParserListenerRulesItem> _Items[ItemCount];
    int32_t _MatchHeadIndex = -1;
    int32_t _MatchTailIndex = -1;
    int32_t *_RuleArityP;
    int32_t *_RuleHeadIndexP;
    int32_t *_RuleTailIndexP;
    // The token index of every open rule it hears; shallow nesting needs no
    // allocation.
    QVarLengthArray<int32_t, 64> _StackTokenIndex;
};
