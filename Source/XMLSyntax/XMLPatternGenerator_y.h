#pragma once
// The item tree of a parsed pattern facet (an XML Schema regular expression)
// and the random strings it writes: branches, pieces, quantifiers, literal
// characters and the character classes. A tree is built once (by the parser,
// or by the value generator for several patterns) and may write any number
// of values; every value makes fresh random choices.
//
// Characters outside the Basic Multilingual Plane are one atom (a normal
// character or a group member holding a code point), so a quantifier repeats
// the whole pair and no lone surrogate is ever written. Values are capped:
// a value longer than MaxPatternValueLength code units, or one that takes
// more than MaxPatternGenerationSteps atoms, raises CySampleTooLargeException.

#include "XMLSyntax/XMLPatternCharacterSet_y.h"

#include <utility>
#include <vector>

constexpr int32_t MaxPatternValueLength = 10000;
constexpr int64_t MaxPatternGenerationSteps = 1000000;

// Where a tree writes one value, with its caps.
class TyPatternOutput {
public:
    void Write(char32_t Ch);
    // One more atom generated.
    void Step();
    const QString &getText() const { return _Text; }
    // Where the output stands, and a return there.
    std::pair<qsizetype, int64_t> getMark() const { return {_Text.size(), _Steps}; }
    void Rewind(std::pair<qsizetype, int64_t> Mark) {
        _Text.truncate(Mark.first);
        _Steps = Mark.second;
    }

private:
    QString _Text;
    int64_t _Steps = 0;
};

namespace XMLPatternGenerator_y {

class IyRegExprItem : public virtual IyObject {};

class IyAtom : public virtual IyRegExprItem {
public:
    virtual void Generate(TyPatternOutput &Output) = 0;
};

class IyBranch;
class IyPiece;
class IyQuantifier;

class IyRegExpr : public virtual IyAtom {
public:
    virtual void AddBranch(const Ref<IyBranch> &Branch) = 0;
    // A random string the expression matches.
    virtual QString GenerateValue() = 0;
    virtual int32_t getBranchCount() = 0;
    virtual Ref<IyBranch> getBranches(int32_t Index) = 0;
};

class IyBranch : public virtual IyRegExprItem {
public:
    virtual void AddPiece(const Ref<IyPiece> &Piece) = 0;
    virtual void Generate(TyPatternOutput &Output) = 0;
    virtual int32_t getPieceCount() = 0;
    virtual Ref<IyPiece> getPieces(int32_t Index) = 0;
};

class IyPiece : public virtual IyRegExprItem {
public:
    virtual void AddAtom(const Ref<IyAtom> &Atom) = 0;
    virtual void AddQuantifier(const Ref<IyQuantifier> &Quantifier) = 0;
    virtual void Generate(TyPatternOutput &Output) = 0;
    virtual Ref<IyAtom> getAtom() = 0;
    virtual Ref<IyQuantifier> getQuantifier() = 0;
};

// -1 as maximum: no upper bound.
class IyQuantifier : public virtual IyRegExprItem {
public:
    virtual int32_t getMin() = 0;
    virtual int32_t getMax() = 0;
};

class IyZeroOrMore : public virtual IyQuantifier {};
class IyOneOrMore : public virtual IyQuantifier {};
class IyOptional : public virtual IyQuantifier {};

class IyQuantExact : public virtual IyRegExprItem {
public:
    // Raises EConvertError for digits beyond a 32-bit signed integer.
    virtual void AddValue(const QChar *P, int32_t Count) = 0;
    virtual void AddValue(int32_t Value) = 0;
    virtual int32_t getValue() = 0;
};

class IyQuantity : public virtual IyQuantifier {
public:
    // Sets both bounds.
    virtual void AddMin(const Ref<IyQuantExact> &Min) = 0;
    virtual void AddMax(const Ref<IyQuantExact> &Max) = 0;
};

class IyNormalChar : public virtual IyAtom {
public:
    virtual void AddChar(char32_t Ch) = 0;
    virtual char32_t getChar() = 0;
};

// Inclusive ranges of code points above U+FFFF that a class allows besides
// its set of code units.
using TySupplementaryRanges = std::vector<std::pair<char32_t, char32_t>>;

class IyCharClass : public virtual IyAtom {
public:
    // A new set for each call (but for IyCharSet, which hands out its own).
    virtual Ref<IyXMLPatternCharacterSet> getCharacterSet() = 0;
    virtual void CollectSupplementary(TySupplementaryRanges &Ranges) = 0;
};

class IyCharClassExpr : public virtual IyCharClass {};
class IyCharGroupPart : public virtual IyCharClass {};
class IyPosCharGroup;

class IyCharGroup : public virtual IyCharClassExpr {
public:
    virtual void AddPosCharGroup(const Ref<IyPosCharGroup> &PosCharGroup) = 0;
    // The subtracted class.
    virtual void AddCharClassExpr(const Ref<IyCharClassExpr> &CharClassExpr) = 0;
    virtual bool getIsPositive() = 0;
    virtual void setIsPositive(bool IsPositive) = 0;
};

class IyPosCharGroup : public virtual IyRegExprItem {
public:
    virtual void AddCharGroupPart(const Ref<IyCharGroupPart> &CharGroupPart) = 0;
    virtual Ref<IyXMLPatternCharacterSet> getCharacterSet() = 0;
    virtual void CollectSupplementary(TySupplementaryRanges &Ranges) = 0;
};

class IySingleChar : public virtual IyCharClass {
public:
    virtual char32_t getChar() = 0;
};

class IySingleCharEsc : public virtual IySingleChar {
public:
    virtual void AddChar(QChar Ch) = 0;
};

class IySingleCharNoEsc : public virtual IySingleChar {
public:
    virtual void AddChar(char32_t Ch) = 0;
};

class IyCharRange : public virtual IyCharGroupPart {
public:
    // Sets both bounds.
    virtual void AddMin(const Ref<IySingleChar> &Min) = 0;
    virtual void AddMax(const Ref<IySingleChar> &Max) = 0;
};

class IyCharClassEsc : public virtual IyCharGroupPart {};
class IyCharProp;

class IyCatEsc : public virtual IyCharClassEsc {
public:
    virtual void AddCharProp(const Ref<IyCharProp> &CharProp) = 0;
};

class IyComplEsc : public virtual IyCharClassEsc {
public:
    virtual void AddCharProp(const Ref<IyCharProp> &CharProp) = 0;
};

class IyMultiCharEsc : public virtual IyCharClassEsc {
public:
    virtual void AddChar(QChar Ch) = 0;
};

class IyWildcardEsc : public virtual IyCharClass {};

class IyCharSet : public virtual IyCharClass {
public:
    // Narrows the held set by the piece's atom when that is a class (true);
    // leaves it as it is otherwise (false).
    virtual bool Intersect(const Ref<IyPiece> &Piece) = 0;
};

class IyCharProp : public virtual IyRegExprItem {
public:
    virtual Ref<IyXMLPatternCharacterSet> getCharacterSet() = 0;
};

class IyIsBlock : public virtual IyCharProp {
public:
    virtual void AddName(const QChar *P, int32_t Count) = 0;
};

class IyIsCategory : public virtual IyCharProp {
public:
    virtual void AddPropertyID(QChar PropertyID) = 0;
};

// ---------------------------------------------------------------------------
// The classes.

class CyRegExpr : public CyObject, public virtual IyRegExpr {
public:
    void Generate(TyPatternOutput &Output) override;
    void AddBranch(const Ref<IyBranch> &Branch) override { _Branches.push_back(Branch); }
    QString GenerateValue() override;
    int32_t getBranchCount() override { return int32_t(_Branches.size()); }
    Ref<IyBranch> getBranches(int32_t Index) override { return _Branches[size_t(Index)]; }

private:
    std::vector<Ref<IyBranch>> _Branches;
};

class CyBranch : public CyObject, public virtual IyBranch {
public:
    void AddPiece(const Ref<IyPiece> &Piece) override { _Pieces.push_back(Piece); }
    void Generate(TyPatternOutput &Output) override;
    int32_t getPieceCount() override { return int32_t(_Pieces.size()); }
    Ref<IyPiece> getPieces(int32_t Index) override { return _Pieces[size_t(Index)]; }

private:
    std::vector<Ref<IyPiece>> _Pieces;
};

class CyPiece : public CyObject, public virtual IyPiece {
public:
    void AddAtom(const Ref<IyAtom> &Atom) override { _Atom = Atom; }
    void AddQuantifier(const Ref<IyQuantifier> &Quantifier) override { _Quantifier = Quantifier; }
    void Generate(TyPatternOutput &Output) override;
    Ref<IyAtom> getAtom() override { return _Atom; }
    Ref<IyQuantifier> getQuantifier() override { return _Quantifier; }

private:
    Ref<IyAtom> _Atom;
    Ref<IyQuantifier> _Quantifier;
};

class CyZeroOrMore : public CyObject, public virtual IyZeroOrMore {
public:
    int32_t getMin() override { return 0; }
    int32_t getMax() override { return -1; }
};

class CyOneOrMore : public CyObject, public virtual IyOneOrMore {
public:
    int32_t getMin() override { return 1; }
    int32_t getMax() override { return -1; }
};

class CyOptional : public CyObject, public virtual IyOptional {
public:
    int32_t getMin() override { return 0; }
    int32_t getMax() override { return 1; }
};

class CyQuantExact : public CyObject, public virtual IyQuantExact {
public:
    void AddValue(const QChar *P, int32_t Count) override;
    void AddValue(int32_t Value) override { _Value = Value; }
    int32_t getValue() override { return _Value; }

private:
    int32_t _Value = 0;
};

class CyQuantity : public CyObject, public virtual IyQuantity {
public:
    int32_t getMin() override { return _Min->getValue(); }
    int32_t getMax() override { return _Max->getValue(); }
    void AddMin(const Ref<IyQuantExact> &Min) override { _Min = _Max = Min; }
    void AddMax(const Ref<IyQuantExact> &Max) override { _Max = Max; }

private:
    Ref<IyQuantExact> _Min;
    Ref<IyQuantExact> _Max;
};

class CyNormalChar : public CyObject, public virtual IyNormalChar {
public:
    void Generate(TyPatternOutput &Output) override;
    void AddChar(char32_t Ch) override { _Ch = Ch; }
    char32_t getChar() override { return _Ch; }

private:
    char32_t _Ch = 0;
};

// Every class writes one random member of its set. The candidates are
// worked out on the first character and kept: a tree does not change once
// built, and a value of many characters would otherwise build the same
// 64 KiB set for each of them.
class CyCharClass : public CyObject, public virtual IyCharClass {
public:
    void Generate(TyPatternOutput &Output) override;
    void CollectSupplementary(TySupplementaryRanges &) override {}

protected:
    // For a class whose set changes after generating.
    void ForgetCandidates() { _HasCandidates = false; }

private:
    void MakeCandidates();

    bool _HasCandidates = false;
    // The ASCII letters and digits, in the order a-z, A-Z, 0-9.
    TyArrayOfChar _LettersAndDigits;
    // Printable ASCII, else the space, else every member XML can hold.
    TyArrayOfChar _Fallback;
    TySupplementaryRanges _Supplementary;
};

class CyCharGroup : public CyCharClass, public virtual IyCharGroup {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
    void CollectSupplementary(TySupplementaryRanges &Ranges) override;
    void AddPosCharGroup(const Ref<IyPosCharGroup> &PosCharGroup) override { _PosCharGroup = PosCharGroup; }
    void AddCharClassExpr(const Ref<IyCharClassExpr> &CharClassExpr) override { _CharClassExpr = CharClassExpr; }
    bool getIsPositive() override { return _IsPositive; }
    void setIsPositive(bool IsPositive) override { _IsPositive = IsPositive; }

private:
    Ref<IyPosCharGroup> _PosCharGroup;
    Ref<IyCharClassExpr> _CharClassExpr;
    bool _IsPositive = true;
};

class CyPosCharGroup : public CyObject, public virtual IyPosCharGroup {
public:
    void AddCharGroupPart(const Ref<IyCharGroupPart> &CharGroupPart) override {
        _CharGroupParts.push_back(CharGroupPart);
    }
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
    void CollectSupplementary(TySupplementaryRanges &Ranges) override;

private:
    std::vector<Ref<IyCharGroupPart>> _CharGroupParts;
};

class CyCharRange : public CyCharClass, public virtual IyCharRange {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
    void CollectSupplementary(TySupplementaryRanges &Ranges) override;
    void AddMin(const Ref<IySingleChar> &Min) override { _Min = _Max = Min; }
    void AddMax(const Ref<IySingleChar> &Max) override { _Max = Max; }
    // Adds the range's flags to a set: what a union with its own set does to
    // a positive set, without making that 64 KiB set.
    void AddTo(const Ref<IyXMLPatternCharacterSet> &Set);

private:
    Ref<IySingleChar> _Min;
    Ref<IySingleChar> _Max;
};

class CyMultiCharEsc : public CyCharClass, public virtual IyMultiCharEsc {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
    void AddChar(QChar Ch) override { _Ch = Ch; }

private:
    QChar _Ch;
};

class CyCatEsc : public CyCharClass, public virtual IyCatEsc {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override { return _CharProp->getCharacterSet(); }
    void AddCharProp(const Ref<IyCharProp> &CharProp) override { _CharProp = CharProp; }

private:
    Ref<IyCharProp> _CharProp;
};

class CyComplEsc : public CyCharClass, public virtual IyComplEsc {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
    void AddCharProp(const Ref<IyCharProp> &CharProp) override { _CharProp = CharProp; }

private:
    Ref<IyCharProp> _CharProp;
};

class CySingleCharEsc : public CyCharClass, public virtual IySingleCharEsc {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
    // The character the escape stands for: n, r, t give LF, CR, TAB.
    char32_t getChar() override;
    void AddChar(QChar Ch) override { _Ch = Ch; }

private:
    QChar _Ch;
};

class CySingleCharNoEsc : public CyCharClass, public virtual IySingleCharNoEsc {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
    void CollectSupplementary(TySupplementaryRanges &Ranges) override;
    char32_t getChar() override { return _Ch; }
    void AddChar(char32_t Ch) override { _Ch = Ch; }

private:
    char32_t _Ch = 0;
};

class CyWildcardEsc : public CyCharClass, public virtual IyWildcardEsc {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
};

// A class over a ready set: every code unit at first.
class CyCharSet : public CyCharClass, public virtual IyCharSet {
public:
    CyCharSet();
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override { return _CharacterSet; }
    bool Intersect(const Ref<IyPiece> &Piece) override;

private:
    Ref<IyXMLPatternCharacterSet> _CharacterSet;
};

class CyIsBlock : public CyObject, public virtual IyIsBlock {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
    void AddName(const QChar *P, int32_t Count) override { _Name = QString(P, Count); }

private:
    QString _Name;
};

// The categories L, M, N, P, Z, S and C; PropertyID is the second letter or
// U+0000.
class CyIsCategory : public CyObject, public virtual IyIsCategory {
public:
    void AddPropertyID(QChar PropertyID) override { _PropertyID = PropertyID; }

protected:
    QChar _PropertyID;
};

class CyLetters : public CyIsCategory {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
};
class CyMarks : public CyIsCategory {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
};
class CyNumbers : public CyIsCategory {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
};
class CyPunctuation : public CyIsCategory {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
};
class CySeparators : public CyIsCategory {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
};
class CySymbols : public CyIsCategory {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
};
class CyOthers : public CyIsCategory {
public:
    Ref<IyXMLPatternCharacterSet> getCharacterSet() override;
};

} // namespace XMLPatternGenerator_y

using XMLPatternGenerator_y::IyRegExpr;
