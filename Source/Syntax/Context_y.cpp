/*
 * Records context links as IDs while a grammar is built, and packs the nesting of contexts into
 * one 64-bit word for the line records.
 */
#include "Syntax/Context_y.h"

#include "Collections/Assert_y.h"

CyContext::CyContext(PyArrayOfContext Contexts, int32_t ID) : _Contexts(Contexts), _ID(ID) {
    yAssert(ID >= 0 && ID < cContextIDLimit, __FILE__, __LINE__);
}

Ref<IyContext> CyContext::AddSubContext(const Ref<IyContext> &SubContext) {
    Write().SubContexts.push_back(SubContext->getID());
    return SubContext;
}

Ref<IyKeywordGroup> CyContext::AddKeywordGroup(const Ref<IyKeywordGroup> &KeywordGroup) {
    Write().KeywordGroups.push_back(KeywordGroup->getID());
    return KeywordGroup;
}

Ref<IyVariable> CyContext::AddVariable(const Ref<IyVariable> &Variable) {
    Write().Variables.push_back(Variable->getID());
    return Variable;
}

void CyContextStack::Push(int32_t ContextID) {
    // Each level takes four bits: pushing 3 onto 0x2 gives 0x23, and a pop gives 0x2 again.
    if (CanPush())
        _ContextStack = Int64((UInt64(_ContextStack) << 4) | UInt64(ContextID));
    else
        _ContextStack = _ErrorContext;
}

void CyContextStack::Pop() {
    // The unsigned shift brings in zeros; a signed one could copy the top bit downwards.
    if (CanPop())
        _ContextStack = Int64(UInt64(_ContextStack) >> 4);
    else
        _ContextStack = _ErrorContext;
}

bool CyContextStack::CanPush() { return getCurrentID() != _ErrorContext && getDeepestID() == 0; }

bool CyContextStack::CanPop() { return getCurrentID() != _ErrorContext && getCurrentID() != 0; }
