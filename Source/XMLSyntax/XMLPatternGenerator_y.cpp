#include "XMLSyntax/XMLPatternGenerator_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XMLSyntax/XMLPatternCharacterSets_y.h"
#include "XMLSyntax/XMLPatternExceptions_y.h"
#include "XMLSyntax/XMLSampleRandom_y.h"

namespace {

const ResourceString SPatternValueTooLong("XMLPatternGenerator_y", "The value would be longer than %d characters.");
const ResourceString SPatternValueTooManySteps("XMLPatternGenerator_y",
                                               "The value would take more than %d steps to make.");

} // namespace

void TyPatternOutput::Write(char32_t Ch) {
    const qsizetype units = Ch > 0xFFFF ? 2 : 1;
    if (_Text.size() + units > MaxPatternValueLength)
        throw CySampleTooLargeException(yString::Format(SPatternValueTooLong, {MaxPatternValueLength}));
    if (units == 2) {
        _Text.append(QChar::highSurrogate(Ch));
        _Text.append(QChar::lowSurrogate(Ch));
    } else
        _Text.append(QChar(char16_t(Ch)));
}

void TyPatternOutput::Step() {
    if (++_Steps > MaxPatternGenerationSteps)
        throw CySampleTooLargeException(
            yString::Format(SPatternValueTooManySteps, {int64_t(MaxPatternGenerationSteps)}));
}

namespace XMLPatternGenerator_y {

void CyRegExpr::Generate(TyPatternOutput &Output) {
    if (_Branches.empty())
        return;
    _Branches[size_t(SampleRandom(int32_t(_Branches.size())))]->Generate(Output);
}

QString CyRegExpr::GenerateValue() {
    TyPatternOutput output;
    Generate(output);
    return output.getText();
}

void CyBranch::Generate(TyPatternOutput &Output) {
    for (const Ref<IyPiece> &piece : _Pieces)
        piece->Generate(Output);
}

// "*", "?" and "+" give one occurrence, any other quantifier its minimum.
void CyPiece::Generate(TyPatternOutput &Output) {
    if (!_Atom)
        return;
    int32_t count = 1;
    if (_Quantifier) {
        const int32_t min = _Quantifier->getMin(), max = _Quantifier->getMax();
        const bool once = (min == 0 && (max == -1 || max == 1)) || (min == 1 && max == -1);
        count = once ? 1 : min;
    }
    for (int32_t i = 0; i < count; ++i) {
        Output.Step();
        _Atom->Generate(Output);
    }
}

void CyQuantExact::AddValue(const QChar *P, int32_t Count) { _Value = yString::ToInteger(QString(P, Count)); }

void CyNormalChar::Generate(TyPatternOutput &Output) { Output.Write(_Ch); }

// Mostly an ASCII letter or digit when the set has any; else printable
// ASCII, else the space, else any member the set has that XML can hold.
void CyCharClass::Generate(TyPatternOutput &Output) {
    Ref<IyXMLPatternCharacterSet> set = getCharacterSet();
    TyArrayOfChar lower, upper, digits;
    set->CollectCharacters(QChar(u'a'), QChar(u'z'), lower);
    set->CollectCharacters(QChar(u'A'), QChar(u'Z'), upper);
    set->CollectCharacters(QChar(u'0'), QChar(u'9'), digits);
    const int32_t n = int32_t(lower.size() + upper.size() + digits.size());
    const int32_t i = SampleRandom(n);
    if (i != 0) {
        if (size_t(i) < lower.size())
            Output.Write(lower[size_t(i)].unicode());
        else if (size_t(i) - lower.size() < upper.size())
            Output.Write(upper[size_t(i) - lower.size()].unicode());
        else
            Output.Write(digits[size_t(i) - lower.size() - upper.size()].unicode());
        return;
    }
    TyArrayOfChar candidates;
    set->CollectCharacters(QChar(0x21), QChar(0x7E), candidates);
    if (candidates.empty())
        set->CollectCharacters(QChar(0x20), QChar(0x20), candidates);
    if (candidates.empty())
        set->CollectCharacters(candidates);
    if (!candidates.empty()) {
        Output.Write(candidates[size_t(SampleRandom(int32_t(candidates.size())))].unicode());
        return;
    }
    TySupplementaryRanges supplementary;
    CollectSupplementary(supplementary);
    if (!supplementary.empty()) {
        const auto &[lo, hi] = supplementary[size_t(SampleRandom(int32_t(supplementary.size())))];
        Output.Write(lo + char32_t(SampleRandom(int32_t(hi - lo + 1))));
        return;
    }
    Output.Write(U'?');
}

Ref<IyXMLPatternCharacterSet> CyCharGroup::getCharacterSet() {
    Ref<IyXMLPatternCharacterSet> set = _PosCharGroup->getCharacterSet();
    if (!getIsPositive())
        set->setIsPositive(!set->getIsPositive());
    if (_CharClassExpr)
        set->Substract(_CharClassExpr->getCharacterSet());
    return set;
}

// Only a plain positive group offers its characters beyond the BMP: the
// complement or a subtraction of them is not worked out.
void CyCharGroup::CollectSupplementary(TySupplementaryRanges &Ranges) {
    if (getIsPositive() && !_CharClassExpr)
        _PosCharGroup->CollectSupplementary(Ranges);
}

Ref<IyXMLPatternCharacterSet> CyPosCharGroup::getCharacterSet() {
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    for (const Ref<IyCharGroupPart> &part : _CharGroupParts)
        set->Join(part->getCharacterSet());
    return set;
}

void CyPosCharGroup::CollectSupplementary(TySupplementaryRanges &Ranges) {
    for (const Ref<IyCharGroupPart> &part : _CharGroupParts)
        part->CollectSupplementary(Ranges);
}

// A reversed range stands for no character.
Ref<IyXMLPatternCharacterSet> CyCharRange::getCharacterSet() {
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    const char32_t lo = _Min->getChar(), hi = _Max->getChar();
    if (lo <= hi && lo <= 0xFFFF)
        set->Add(QChar(char16_t(lo)), QChar(char16_t(std::min<char32_t>(hi, 0xFFFF))));
    return set;
}

void CyCharRange::CollectSupplementary(TySupplementaryRanges &Ranges) {
    const char32_t lo = _Min->getChar(), hi = _Max->getChar();
    if (lo <= hi && hi > 0xFFFF)
        Ranges.emplace_back(std::max<char32_t>(lo, 0x10000), hi);
}

Ref<IyXMLPatternCharacterSet> CyMultiCharEsc::getCharacterSet() {
    return CyXMLPatternCharacterSets::CreateMultiCharEsc(_Ch);
}

Ref<IyXMLPatternCharacterSet> CyComplEsc::getCharacterSet() {
    Ref<IyXMLPatternCharacterSet> set = _CharProp->getCharacterSet();
    set->setIsPositive(!set->getIsPositive());
    return set;
}

Ref<IyXMLPatternCharacterSet> CySingleCharEsc::getCharacterSet() {
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    set->Add(QChar(char16_t(getChar())));
    return set;
}

char32_t CySingleCharEsc::getChar() {
    switch (_Ch.unicode()) {
    case u'n':
        return U'\n';
    case u'r':
        return U'\r';
    case u't':
        return U'\t';
    case u'(':
    case u')':
    case u'*':
    case u'+':
    case u'-':
    case u'.':
    case u'?':
    case u'[':
    case u'\\':
    case u']':
    case u'^':
    case u'{':
    case u'|':
    case u'}':
        return _Ch.unicode();
    default:
        throw CyShouldNeverHappenException();
    }
}

Ref<IyXMLPatternCharacterSet> CySingleCharNoEsc::getCharacterSet() {
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    if (_Ch <= 0xFFFF)
        set->Add(QChar(char16_t(_Ch)));
    return set;
}

void CySingleCharNoEsc::CollectSupplementary(TySupplementaryRanges &Ranges) {
    if (_Ch > 0xFFFF)
        Ranges.emplace_back(_Ch, _Ch);
}

Ref<IyXMLPatternCharacterSet> CyWildcardEsc::getCharacterSet() {
    return CyXMLPatternCharacterSets::CreateWildcardEsc();
}

CyCharSet::CyCharSet() : _CharacterSet(New<CyXMLPatternCharacterSet>(true)) {}

bool CyCharSet::Intersect(const Ref<IyPiece> &Piece) {
    Ref<IyCharClass> charClass = Piece ? Piece->getAtom().as<IyCharClass>() : nullptr;
    if (!charClass)
        return false;
    _CharacterSet->Intersect(charClass->getCharacterSet());
    return true;
}

Ref<IyXMLPatternCharacterSet> CyIsBlock::getCharacterSet() { return CyXMLPatternCharacterSets::CreateBlock(_Name); }

Ref<IyXMLPatternCharacterSet> CyLetters::getCharacterSet() {
    return CyXMLPatternCharacterSets::CreateCategoryLetter(_PropertyID);
}
Ref<IyXMLPatternCharacterSet> CyMarks::getCharacterSet() {
    return CyXMLPatternCharacterSets::CreateCategoryMark(_PropertyID);
}
Ref<IyXMLPatternCharacterSet> CyNumbers::getCharacterSet() {
    return CyXMLPatternCharacterSets::CreateCategoryNumber(_PropertyID);
}
Ref<IyXMLPatternCharacterSet> CyPunctuation::getCharacterSet() {
    return CyXMLPatternCharacterSets::CreateCategoryPunctuation(_PropertyID);
}
Ref<IyXMLPatternCharacterSet> CySeparators::getCharacterSet() {
    return CyXMLPatternCharacterSets::CreateCategorySeparator(_PropertyID);
}
Ref<IyXMLPatternCharacterSet> CySymbols::getCharacterSet() {
    return CyXMLPatternCharacterSets::CreateCategorySymbol(_PropertyID);
}
Ref<IyXMLPatternCharacterSet> CyOthers::getCharacterSet() {
    return CyXMLPatternCharacterSets::CreateCategoryOther(_PropertyID);
}

} // namespace XMLPatternGenerator_y
