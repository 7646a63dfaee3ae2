/*
 * Makes a random text from a parsed pattern by walking its tree: an expression picks one branch, a
 * branch runs its pieces in order, a piece repeats its atom, and a character atom writes one
 * character. Text and step count sit in one TyPatternOutput passed down the tree, whose two limits
 * end the walk with CySampleTooLargeException. A character class is worked out in two parts, a set
 * for code units up to 0xFFFF and a list of ranges for characters above, and the candidates drawn
 * from both are cached on first use.
 */
#include "XMLSyntax/XMLPatternGenerator_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XMLSyntax/XMLPatternCharacterSets_y.h"
#include "XMLSyntax/XMLPatternExceptions_y.h"
#include "XMLSyntax/XMLSampleRandom_y.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

const ResourceString SPatternValueTooLong("XMLPatternGenerator_y", "The value would be longer than %d characters.");
const ResourceString SPatternValueTooManySteps("XMLPatternGenerator_y",
                                               "The value would take more than %d steps to make.");

} // namespace

// Length counts UTF-16 units, so a character above 0xFFFF costs two. The check comes before the
// append: the text may reach the limit exactly, and a refused character leaves no half of a
// surrogate pair behind.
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

// Charged per occurrence even if nothing is written, so nested repetitions of an empty group are
// stopped as well; the length limit alone would not notice them.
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
        // A max of -1 means no upper limit. {0,}, {0,1} and {1,} are treated like the three signs,
        // while {2,5} gives two occurrences and {0,5} gives none.
        const int32_t min = _Quantifier->getMin(), max = _Quantifier->getMax();
        const bool once = (min == 0 && (max == -1 || max == 1)) || (min == 1 && max == -1);
        count = once ? 1 : min;
        if (min == 0 && once) {
            // An occurrence too large to make is one that may be left out.
            const auto mark = Output.getMark();
            // Partial text of the optional occurrence is cut back to the mark and the walk goes
            // on. Other exceptions, such as unsupported syntax, still pass through, and a required
            // occurrence in the loop below has no such way out.
            try {
                Output.Step();
                _Atom->Generate(Output);
            } catch (const CySampleTooLargeException &) {
                Output.Rewind(mark);
            }
            return;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        Output.Step();
        _Atom->Generate(Output);
    }
}

// P need not end in a null character, since just Count characters are read.
void CyQuantExact::AddValue(const QChar *P, int32_t Count) { _Value = yString::ToInteger(QString(P, Count)); }

void CyNormalChar::Generate(TyPatternOutput &Output) { Output.Write(_Ch); }

void CyCharClass::MakeCandidates() {
    Ref<IyXMLPatternCharacterSet> set = getCharacterSet();
    TyArrayOfChar part;
    _LettersAndDigits.clear();
    for (auto [lo, hi] : {std::pair(u'a', u'z'), std::pair(u'A', u'Z'), std::pair(u'0', u'9')}) {
        set->CollectCharacters(QChar(lo), QChar(hi), part);
        _LettersAndDigits.insert(_LettersAndDigits.end(), part.begin(), part.end());
    }
    // This span holds the letters and digits again, so _Fallback stays empty only if the set has
    // no visible ASCII character. The space and then the whole set are asked for only while
    // nothing has been found.
    set->CollectCharacters(QChar(0x21), QChar(0x7E), _Fallback);
    if (_Fallback.empty())
        set->CollectCharacters(QChar(0x20), QChar(0x20), _Fallback);
    if (_Fallback.empty())
        set->CollectCharacters(_Fallback);
    _Supplementary.clear();
    CollectSupplementary(_Supplementary);
    // Set last, so that after an exception from getCharacterSet() the next call starts over
    // instead of using unfinished lists.
    _HasCandidates = true;
}

// Mostly an ASCII letter or digit when the set has any (the draw of index 0
// goes to printable ASCII instead); else printable ASCII, else the space,
// else any member that XML can hold, else a character beyond the BMP that a
// group names, else "?".
void CyCharClass::Generate(TyPatternOutput &Output) {
    if (!_HasCandidates)
        MakeCandidates();
    // Index 0 doubles as the way to the fallback, so this relies on a draw from an empty list
    // giving 0. For [a-c=] the draws 1 and 2 write b or c, and 0 picks from =, a, b and c, the
    // only way to reach "=". For [a] the draw is 0 and the fallback supplies "a".
    const int32_t i = SampleRandom(int32_t(_LettersAndDigits.size()));
    if (i != 0) {
        Output.Write(_LettersAndDigits[size_t(i)].unicode());
        return;
    }
    if (!_Fallback.empty()) {
        Output.Write(_Fallback[size_t(SampleRandom(int32_t(_Fallback.size())))].unicode());
        return;
    }
    if (!_Supplementary.empty()) {
        // A range is drawn first, whatever its size, and then a character within it, both ends
        // included.
        const auto &[lo, hi] = _Supplementary[size_t(SampleRandom(int32_t(_Supplementary.size())))];
        Output.Write(lo + char32_t(SampleRandom(int32_t(hi - lo + 1))));
        return;
    }
    Output.Write(U'?');
}

// Negation must come before subtraction. [^a-z-[0-9]] flags a-z, turns negative and then flags 0-9
// too, so the members are what lies outside both.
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
    for (const Ref<IyCharGroupPart> &part : _CharGroupParts) {
        CyCharRange *range = dynamic_cast<CyCharRange *>(part.get());
        // Add sets flags, which excludes units once a negative part has made the set negative. In
        // [\D5-7] the set has 0-9 flagged when the range arrives; Join clears 5-7, leaving 0-4 and
        // 8-9 as non-members, while Add would change nothing.
        if (range && set->getIsPositive())
            range->AddTo(set);
        else
            set->Join(part->getCharacterSet());
    }
    return set;
}

void CyPosCharGroup::CollectSupplementary(TySupplementaryRanges &Ranges) {
    for (const Ref<IyCharGroupPart> &part : _CharGroupParts)
        part->CollectSupplementary(Ranges);
}

// A reversed range stands for no character.
Ref<IyXMLPatternCharacterSet> CyCharRange::getCharacterSet() {
    Ref<IyXMLPatternCharacterSet> set = New<CyXMLPatternCharacterSet>();
    AddTo(set);
    return set;
}

void CyCharRange::AddTo(const Ref<IyXMLPatternCharacterSet> &Set) {
    const char32_t lo = _Min->getChar(), hi = _Max->getChar();
    // The set takes the part up to 0xFFFF and CollectSupplementary the rest: U+FF00 to U+10010
    // splits into 0xFF00-0xFFFF and 0x10000-0x10010.
    if (lo <= hi && lo <= 0xFFFF)
        Set->Add(QChar(char16_t(lo)), QChar(char16_t(std::min<char32_t>(hi, 0xFFFF))));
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
    // The cast loses nothing, because getChar() returns only ASCII values.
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
    // A character above 0xFFFF leaves the set empty and is offered only through
    // CollectSupplementary.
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

// Every code unit starts as a member, so the first Intersect leaves exactly the set of its class.
CyCharSet::CyCharSet() : _CharacterSet(New<CyXMLPatternCharacterSet>(true)) {}

// The quantifier of Piece plays no part. False means that Piece is null or its atom is no
// character class, and the set is then unchanged.
bool CyCharSet::Intersect(const Ref<IyPiece> &Piece) {
    Ref<IyCharClass> charClass = Piece ? Piece->getAtom().as<IyCharClass>() : nullptr;
    if (!charClass)
        return false;
    _CharacterSet->Intersect(charClass->getCharacterSet());
    // Without this, characters that the intersection has just removed could still be drawn from
    // the cached lists.
    ForgetCandidates();
    return true;
}

Ref<IyXMLPatternCharacterSet> CyIsBlock::getCharacterSet() { return CyXMLPatternCharacterSets::CreateBlock(_Name); }

// This and the following category classes look up their set when asked, so an unsupported category
// throws at that moment.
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
// Throws with or without a second letter, as marks and symbols do.
Ref<IyXMLPatternCharacterSet> CyOthers::getCharacterSet() {
    return CyXMLPatternCharacterSets::CreateCategoryOther(_PropertyID);
}

} // namespace XMLPatternGenerator_y
