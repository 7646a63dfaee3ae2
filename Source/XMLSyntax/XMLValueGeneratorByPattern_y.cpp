/*
 * Combines patterns by narrowing one character class and one repeat range. The free functions feed
 * the first branch of each pattern to a generator's Intersect, and GenerateValue then turns what
 * is left into a single piece that writes the text. Patterns that cannot be combined end in a
 * fixed text and not in an exception, so a caller has to check the answer against the patterns.
 */
#include "XMLSyntax/XMLValueGeneratorByPattern_y.h"

#include "Collections/ResourceStrings_y.h"

#include <algorithm>

using XMLPatternGenerator_y::CyCharSet;
using XMLPatternGenerator_y::CyPiece;
using XMLPatternGenerator_y::CyQuantExact;
using XMLPatternGenerator_y::CyQuantity;
using XMLPatternGenerator_y::IyBranch;
using XMLPatternGenerator_y::IyPiece;
using XMLPatternGenerator_y::IyQuantExact;
using XMLPatternGenerator_y::IyQuantifier;
using XMLPatternGenerator_y::IyQuantity;

namespace {

const ResourceString SPatternsTooComplex("XMLValueGeneratorByPattern_y",
                                         "PATTERNS ARE TOO COMPLEX TO GENERATE SAMPLE VALUE");

} // namespace

CyXMLValueGeneratorByPattern::CyXMLValueGeneratorByPattern() : _CharSet(New<CyCharSet>()) {}

bool CyXMLValueGeneratorByPattern::Intersect(const Ref<IyPiece> &Piece) {
    if (!_CharSet->Intersect(Piece))
        return false;
    Ref<IyQuantifier> quantifier = Piece->getQuantifier();
    // A piece without a quantifier stands for exactly one character, so it counts as 1 to 1.
    IntersectRanges(_QMin, _QMax, quantifier ? quantifier->getMin() : 1, quantifier ? quantifier->getMax() : 1);
    return true;
}

void CyXMLValueGeneratorByPattern::IntersectRanges(int32_t &QMin, int32_t &QMax, int32_t PieceMin, int32_t PieceMax) {
    QMin = std::max(QMin, PieceMin);
    // -1 must not reach std::min, where it would beat a real maximum. From 0..-1, [a-z]+ gives
    // 1..-1, and {2,5} after it gives 2..5.
    QMax = QMax == -1 ? PieceMax : PieceMax == -1 ? QMax : std::min(QMax, PieceMax);
}

QString CyXMLValueGeneratorByPattern::GenerateValue() {
    Ref<IyQuantExact> min = New<CyQuantExact>(), max = New<CyQuantExact>();
    min->AddValue(_QMin);
    max->AddValue(_QMax);
    Ref<IyQuantity> quantity = New<CyQuantity>();
    quantity->AddMin(min);
    quantity->AddMax(max);
    Ref<IyPiece> piece = New<CyPiece>();
    piece->AddAtom(_CharSet);
    piece->AddQuantifier(quantity);
    TyPatternOutput output;
    piece->Generate(output);
    return output.getText();
}

namespace {

// The generator of what every pattern's first branch allows, each branch a
// single piece; null where one is not. Only the first branch counts: any
// answer inside it is inside the pattern.
Ref<CyXMLValueGeneratorByPattern> IntersectFirstBranches(const Ref<IyPatterns> &Patterns) {
    Ref<CyXMLValueGeneratorByPattern> generator = New<CyXMLValueGeneratorByPattern>();
    for (int32_t i = 0; i < Patterns->getCount(); ++i) {
        Ref<IyRegExpr> regExpr = Patterns->getPatterns(i)->getRegExp();
        if (regExpr->getBranchCount() == 0)
            return nullptr;
        Ref<IyBranch> branch = regExpr->getBranches(0);
        if (branch->getPieceCount() != 1 || !generator->Intersect(branch->getPieces(0)))
            return nullptr;
    }
    return generator;
}

} // namespace

QString GenerateValueFromPatterns(const Ref<IyPatterns> &Patterns) {
    // A lone pattern writes its own value and so may have several branches or pieces.
    if (Patterns->getCount() == 1)
        return Patterns->getPatterns(0)->getRegExp()->GenerateValue();
    const Ref<CyXMLValueGeneratorByPattern> generator = IntersectFirstBranches(Patterns);
    return generator ? generator->GenerateValue() : SPatternsTooComplex.get();
}

QString GenerateValueFromPatterns(const Ref<IyPatterns> &Patterns, int32_t MinLength, int32_t MaxLength) {
    const Ref<CyXMLValueGeneratorByPattern> generator = IntersectFirstBranches(Patterns);
    if (!generator || !generator->IntersectLengths(MinLength, MaxLength))
        return SPatternsTooComplex;
    return generator->GenerateValue();
}

bool CyXMLValueGeneratorByPattern::IntersectLengths(int32_t MinLength, int32_t MaxLength) {
    // A MinLength of -1 becomes 0. For [a-z]+ with length 5 the range 1..-1 becomes 5..5.
    IntersectRanges(_QMin, _QMax, std::max(MinLength, 0), MaxLength);
    // An empty range, such as 6..5, is reported here before anything is generated from it.
    return _QMax == -1 || _QMin <= _QMax;
}
