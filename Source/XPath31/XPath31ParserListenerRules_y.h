#pragma once
// A parser listener that finds, for one character position, the innermost
// counted construct around it (a function call, constructor, test or keyword
// expression), its extent and its number of arguments.

#include "Collections/Fast/FastDictionary_y.h"
#include "XPath31/XPath31Parser_y.h"

class IyXPath31ParserListenerRulesItem : public virtual IyObject {
public:
    virtual void Enter(const QString &Rule) = 0;
    virtual void Leave(const QString &Rule, bool Hit, int32_t &RuleArity) = 0;
};

class CyXPath31ParserListenerRulesItem : public CyObject, public virtual IyXPath31ParserListenerRulesItem {
public:
    CyXPath31ParserListenerRulesItem(const QString &Rule, const TyArrayOfString &ParameterRules);

    void Enter(const QString &Rule) override;
    void Leave(const QString &Rule, bool Hit, int32_t &RuleArity) override;

private:
    bool IsParameterRule(const QString &Rule) const;

    // A listener is made for every question asked of a parse, so its items
    // keep plain containers, which allocate only once used.
    QString _Rule;
    TyArrayOfString _ParameterRules;
    // One flag per open instance of the counted rule (true) and of a
    // parameter rule (false).
    std::vector<bool> _StackRules;
    // The running count of every open instance of the counted rule.
    std::vector<int32_t> _StackParameters;
};

// Only the counted rules and their parameter rules change the results, so the
// listener hears only those: a rule between them would be recorded nowhere.
class CyXPath31ParserListenerRules : public CyObject,
                                     public virtual IyXPath31ParserListener,
                                     public virtual IyXPath31ParserListenerFilter {
public:
    // The three results are written through the pointers; all start at -1.
    CyXPath31ParserListenerRules(int32_t Index, int32_t *RuleArity, int32_t *RuleHeadIndex, int32_t *RuleTailIndex);

    void Add(TyXPath31ParserRule Rule, const std::vector<TyXPath31ParserRule> &ParameterRules);
    void EnterRule(const QString &Rule, int32_t XPath31TokenIndex) override;
    void LeaveRule(const QString &Rule, int32_t XPath31TokenIndex) override;
    void Match(PyXPath31Step PreviousPreviousStep, PyXPath31Step PreviousStep, PyXPath31Step Step) override;
    bool HearsRule(TyXPath31ParserRule Rule) override { return !_ItemsByRule[int(Rule)].empty(); }

private:
    int32_t _Index;
    Ref<IyFastObjectList<IyXPath31ParserListenerRulesItem>> _Items;
    // For each rule, the items (in list order) whose counted rule or
    // parameter rule it is; the list holds the items.
    std::vector<IyXPath31ParserListenerRulesItem *> _ItemsByRule[XPath31ParserRuleCount];
    int32_t _MatchHeadIndex = -1;
    int32_t _MatchTailIndex = -1;
    int32_t *_RuleArityP;
    int32_t *_RuleHeadIndexP;
    int32_t *_RuleTailIndexP;
    // The token index of every open rule it hears.
    std::vector<int32_t> _StackTokenIndex;
};
