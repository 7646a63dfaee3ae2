/*
 * Keeps a set of 16-bit code units as a sorted list of flagged ranges plus a polarity, and
 * computes union, intersection and difference on those lists. The combining operations go through
 * one sweep that takes two lists and a rule and returns a new list. Each operation picks its rule
 * from the two polarities and then stores the polarity that makes the new flags mean the right
 * members, so the two must change together. The lookup table and the record of stripping are
 * derived from the ranges and must be dropped when the flags change.
 */
#include "XMLSyntax/XMLPatternCharacterSet_y.h"

#include <algorithm>

namespace {

constexpr uint32_t LastCodeUnit = 0xFFFF;

// Each run of set flags becomes one inclusive range, so the result is sorted with a gap between
// neighbours. Flags at 3, 4, 5 and 9 give {3,5} and {9,9}.
TyPatternFlagRanges RangesOfTable(const TyCharacterSet &Table) {
    TyPatternFlagRanges ranges;
    for (uint32_t c = 0; c <= LastCodeUnit; ++c) {
        if (!Table[c])
            continue;
        uint32_t end = c;
        while (end < LastCodeUnit && Table[end + 1])
            ++end;
        ranges.push_back({c, end});
        c = end;
    }
    return ranges;
}

// One sweep over the boundaries of both lists, writing the ranges where
// Rule(flag in A, flag in B) holds.
template <class F>
TyPatternFlagRanges CombineFlagRanges(const TyPatternFlagRanges &A, const TyPatternFlagRanges &B, F Rule) {
    TyPatternFlagRanges out;
    out.reserve(A.size() + B.size() + 1);
    size_t i = 0, j = 0;
    uint32_t pos = 0;
    // Each turn handles one stretch from pos in which neither flag changes. With A {0x61,0x66}, B
    // {0x63,0x64} and the rule a && !f, the stretches end at 0x60, 0x62, 0x64, 0x66 and 0xFFFF,
    // and the output is {0x61,0x62} and {0x65,0x66}.
    while (pos <= LastCodeUnit) {
        while (i < A.size() && A[i].ChMax < pos)
            ++i;
        while (j < B.size() && B[j].ChMax < pos)
            ++j;
        const bool a = i < A.size() && A[i].ChMin <= pos;
        const bool b = j < B.size() && B[j].ChMin <= pos;
        // A flag holds up to ChMax inside a range, up to one below the next ChMin before a range,
        // and to the end after the last one. ChMin - 1 cannot wrap, because ChMin is above pos in
        // that case.
        const uint32_t endA = a ? A[i].ChMax : i < A.size() ? A[i].ChMin - 1 : LastCodeUnit;
        const uint32_t endB = b ? B[j].ChMax : j < B.size() ? B[j].ChMin - 1 : LastCodeUnit;
        const uint32_t end = std::min(endA, endB);
        if (Rule(a, b)) {
            if (!out.empty() && out.back().ChMax + 1 == pos)
                out.back().ChMax = end;
            else
                out.push_back({pos, end});
        }
        pos = end + 1;
    }
    return out;
}

// Scratch is filled only for another implementation of the interface, and must live as long as the
// returned reference is used. Otherwise the reference is to the set's own list.
const TyPatternFlagRanges &FlagRangesOf(const Ref<IyXMLPatternCharacterSet> &Set, TyPatternFlagRanges &Scratch) {
    if (auto *own = dynamic_cast<CyXMLPatternCharacterSet *>(Set.get()))
        return own->getFlagRanges();
    Scratch = RangesOfTable(*Set->getP());
    return Scratch;
}

} // namespace

CyXMLPatternCharacterSet::CyXMLPatternCharacterSet(const TyCharacterSet &CharacterSet)
    : _Ranges(RangesOfTable(CharacterSet)) {}

CyXMLPatternCharacterSet::CyXMLPatternCharacterSet(bool IsMember) {
    if (IsMember)
        _Ranges.push_back({0, LastCodeUnit});
}

CyXMLPatternCharacterSet::CyXMLPatternCharacterSet() = default;

void CyXMLPatternCharacterSet::SetMembership(QChar ChMin, QChar ChMax, bool IsMember) {
    const uint32_t lo = ChMin.unicode(), hi = ChMax.unicode();
    if (lo > hi)
        return;
    Changed();
    // Adding after the last range, the common case while a class is built.
    if (IsMember && (_Ranges.empty() || _Ranges.back().ChMax + 1 < lo)) {
        // Reached only when at least one unflagged unit lies between, so ranges that touch are
        // merged below instead: after {0x61,0x63}, adding 0x64 gives {0x61,0x64}, not two ranges.
        _Ranges.push_back({lo, hi});
        return;
    }
    const TyPatternFlagRanges one{{lo, hi}};
    if (IsMember)
        _Ranges = CombineFlagRanges(_Ranges, one, [](bool a, bool f) { return a || f; });
    else
        _Ranges = CombineFlagRanges(_Ranges, one, [](bool a, bool f) { return a && !f; });
}

// The search finds the first range that starts after Ch. As ranges are sorted and disjoint, the
// one before it is the only one that can hold Ch.
bool CyXMLPatternCharacterSet::getIsMember(QChar Ch) {
    const uint32_t c = Ch.unicode();
    auto it = std::upper_bound(_Ranges.begin(), _Ranges.end(), c,
                               [](uint32_t Value, const TyPatternFlagRange &Range) { return Value < Range.ChMin; });
    return it != _Ranges.begin() && std::prev(it)->ChMax >= c;
}

const TyCharacterSet *CyXMLPatternCharacterSet::getP() {
    if (!_Table) {
        _Table = std::make_unique<TyCharacterSet>();
        _Table->fill(false);
        for (const TyPatternFlagRange &range : _Ranges)
            std::fill(_Table->begin() + range.ChMin, _Table->begin() + range.ChMax + 1, true);
    }
    return _Table.get();
}

// The new polarity is chosen so that no complementing pass is needed; the
// other set's ranges are read before this one's are replaced, so a set may
// meet itself.
void CyXMLPatternCharacterSet::Intersect(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) {
    const bool otherPositive = XMLPatternCharacterSet->getIsPositive();
    TyPatternFlagRanges scratch;
    const TyPatternFlagRanges &b = FlagRangesOf(XMLPatternCharacterSet, scratch);
    // Each rule is the wanted membership rewritten as a flag. For a negative set met with a
    // positive one, the members are !a && f; the polarity stays negative, so the flag stored is
    // the opposite, a || !f.
    const bool thisPositive = getIsPositive();
    if (thisPositive && otherPositive)
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return a && f; });
    else if (thisPositive)
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return a && !f; });
    else if (otherPositive)
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return a || !f; });
    else
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return a || f; });
    _IsPositive = thisPositive;
    Changed();
}

// The result is positive only if both sets are. Joining {0x61,0x63} with a negative set that flags
// {0x62,0x70} leaves {0x64,0x70} as the non-members, stored as flags under negative polarity.
void CyXMLPatternCharacterSet::Join(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) {
    const bool otherPositive = XMLPatternCharacterSet->getIsPositive();
    TyPatternFlagRanges scratch;
    const TyPatternFlagRanges &b = FlagRangesOf(XMLPatternCharacterSet, scratch);
    const bool thisPositive = getIsPositive();
    if (thisPositive && otherPositive && _Ranges.empty())
        _Ranges = b; // a copy of a fixed set
    else if (thisPositive && otherPositive)
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return a || f; });
    else if (thisPositive)
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return f && !a; });
    else if (otherPositive)
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return a && !f; });
    else
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return a && f; });
    _IsPositive = thisPositive && otherPositive;
    Changed();
}

// Taking away a negative set keeps just the units it flags, so two negative sets give a positive
// result with the members f && !a.
void CyXMLPatternCharacterSet::Substract(const Ref<IyXMLPatternCharacterSet> &XMLPatternCharacterSet) {
    const bool otherPositive = XMLPatternCharacterSet->getIsPositive();
    TyPatternFlagRanges scratch;
    const TyPatternFlagRanges &b = FlagRangesOf(XMLPatternCharacterSet, scratch);
    const bool thisPositive = getIsPositive();
    if (thisPositive && otherPositive)
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return a && !f; });
    else if (thisPositive)
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return a && f; });
    else if (otherPositive)
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return a || f; });
    else
        _Ranges = CombineFlagRanges(_Ranges, b, [](bool a, bool f) { return f && !a; });
    _IsPositive = thisPositive || !otherPositive;
    Changed();
}

void CyXMLPatternCharacterSet::CollectCharacters(QChar ChMin, QChar ChMax, TyArrayOfChar &Characters) {
    // Code units XML cannot hold, as ranges: one sweep instead of five, and
    // none again until the set changes.
    static const TyPatternFlagRanges Unholdable{
        {0x0000, 0x0008}, {0x000B, 0x000C}, {0x000E, 0x001F}, {0xD800, 0xDFFF}, {0xFFFE, 0xFFFF}};
    // The polarity is compared too, because setIsPositive does not call Changed(). Stripping a
    // positive set clears the surrogate flags; after a flip to negative those cleared flags would
    // make surrogates members, so the stripping must run again the other way.
    if (!_Stripped || _StrippedPositive != getIsPositive()) {
        if (getIsPositive())
            _Ranges = CombineFlagRanges(_Ranges, Unholdable, [](bool a, bool f) { return a && !f; });
        else
            _Ranges = CombineFlagRanges(_Ranges, Unholdable, [](bool a, bool f) { return a || f; });
        _Table.reset();
        _Stripped = true;
        _StrippedPositive = getIsPositive();
    }
    Characters.clear();
    const uint32_t lo = ChMin.unicode(), hi = ChMax.unicode();
    if (lo > hi)
        return;
    // The members within lo..hi: the flagged ranges, or the gaps between them.
    // Ranges ending before lo are skipped by a search: the ASCII asked for
    // first is a handful of ranges at the start of sets of hundreds.
    const auto first = std::lower_bound(
        _Ranges.begin(), _Ranges.end(), lo,
        [](const TyPatternFlagRange &Range, uint32_t Value) { return Range.ChMax < Value; });
    auto eachMember = [&](auto Visit) {
        if (getIsPositive()) {
            for (auto it = first; it != _Ranges.end() && it->ChMin <= hi; ++it)
                Visit(std::max(it->ChMin, lo), std::min(it->ChMax, hi));
            return;
        }
        // gap is the lowest unit not yet passed. A negative set flagging LF and CR has, once
        // stripped, the flags {0x00,0x08}, {0x0A,0x1F}, {0xD800,0xDFFF} and {0xFFFE,0xFFFF}; a
        // full request visits 0x09, 0x20 to 0xD7FF and 0xE000 to 0xFFFD. gap then reaches 0x10000,
        // which needs more than 16 bits, and the last visit is skipped.
        uint32_t gap = lo;
        for (auto it = first; it != _Ranges.end() && it->ChMin <= hi; ++it) {
            if (it->ChMin > gap)
                Visit(gap, it->ChMin - 1);
            gap = it->ChMax + 1;
        }
        if (gap <= hi)
            Visit(gap, hi);
    };
    size_t count = 0;
    eachMember([&](uint32_t A, uint32_t B) { count += B - A + 1; });
    Characters.reserve(count);
    eachMember([&](uint32_t A, uint32_t B) {
        for (uint32_t c = A; c <= B; ++c)
            Characters.push_back(QChar(char16_t(c)));
    });
}

void CyXMLPatternCharacterSet::CollectCharacters(TyArrayOfChar &Characters) {
    CollectCharacters(QChar(0x0000), QChar(0xFFFF), Characters);
}
