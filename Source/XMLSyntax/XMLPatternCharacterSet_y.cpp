#include "XMLSyntax/XMLPatternCharacterSet_y.h"

#include <algorithm>

CyXMLPatternCharacterSet::CyXMLPatternCharacterSet(const TyCharacterSet &CharacterSet) : _CharacterSet(CharacterSet) {}

CyXMLPatternCharacterSet::CyXMLPatternCharacterSet(bool IsMember) { _CharacterSet.fill(IsMember); }

CyXMLPatternCharacterSet::CyXMLPatternCharacterSet() { _CharacterSet.fill(false); }

void CyXMLPatternCharacterSet::SetMembership(QChar ChMin, QChar ChMax, bool IsMember) {
    if (ChMin.unicode() > ChMax.unicode())
        return;
    std::fill(_CharacterSet.begin() + ChMin.unicode(), _CharacterSet.begin() + ChMax.unicode() + 1, IsMember);
}

namespace {

// One pass writing F(a, b) into A: one loop per rule, so that each is a
// plain byte loop the compiler vectorises.
template <class F> void CombinePatternFlags(TyCharacterSet &A, const TyCharacterSet &B, F Rule) {
    for (size_t c = 0; c < A.size(); ++c)
        A[c] = Rule(A[c], B[c]);
}

} // namespace

// Each pass reads both flags before it writes, so a set may meet itself; the
// new polarity is chosen so that no complementing pass is needed.
void CyXMLPatternCharacterSet::Intersect(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) {
    const bool otherPositive = XMLPatternCharacterSet->getIsPositive();
    const TyCharacterSet &b = *XMLPatternCharacterSet->getP();
    const bool thisPositive = getIsPositive();
    if (thisPositive && otherPositive)
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return a && f; });
    else if (thisPositive)
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return a && !f; });
    else if (otherPositive)
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return a || !f; });
    else
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return a || f; });
    _IsPositive = thisPositive;
}

void CyXMLPatternCharacterSet::Join(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) {
    const bool otherPositive = XMLPatternCharacterSet->getIsPositive();
    const TyCharacterSet &b = *XMLPatternCharacterSet->getP();
    const bool thisPositive = getIsPositive();
    if (thisPositive && otherPositive)
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return a || f; });
    else if (thisPositive)
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return f && !a; });
    else if (otherPositive)
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return a && !f; });
    else
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return a && f; });
    _IsPositive = thisPositive && otherPositive;
}

void CyXMLPatternCharacterSet::Substract(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) {
    const bool otherPositive = XMLPatternCharacterSet->getIsPositive();
    const TyCharacterSet &b = *XMLPatternCharacterSet->getP();
    const bool thisPositive = getIsPositive();
    if (thisPositive && otherPositive)
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return a && !f; });
    else if (thisPositive)
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return a && f; });
    else if (otherPositive)
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return a || f; });
    else
        CombinePatternFlags(_CharacterSet, b, [](bool a, bool f) { return f && !a; });
    _IsPositive = thisPositive || !otherPositive;
}

void CyXMLPatternCharacterSet::CollectCharacters(QChar ChMin, QChar ChMax, TyArrayOfChar &Characters) {
    const bool stripped = !getIsPositive();
    SetMembership(QChar(0x0000), QChar(0x0008), stripped);
    SetMembership(QChar(0x000B), QChar(0x000C), stripped);
    SetMembership(QChar(0x000E), QChar(0x001F), stripped);
    SetMembership(QChar(0xD800), QChar(0xDFFF), stripped);
    SetMembership(QChar(0xFFFE), QChar(0xFFFF), stripped);
    Characters.clear();
    if (ChMin.unicode() > ChMax.unicode())
        return;
    const bool positive = getIsPositive();
    size_t count = 0;
    for (uint32_t c = ChMin.unicode(); c <= ChMax.unicode(); ++c)
        count += _CharacterSet[c] == positive;
    Characters.reserve(count);
    for (uint32_t c = ChMin.unicode(); c <= ChMax.unicode(); ++c)
        if (_CharacterSet[c] == positive)
            Characters.push_back(QChar(char16_t(c)));
}

void CyXMLPatternCharacterSet::CollectCharacters(TyArrayOfChar &Characters) {
    CollectCharacters(QChar(0x0000), QChar(0xFFFF), Characters);
}
