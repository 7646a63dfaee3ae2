#pragma once
// One sample text for the pattern facets of a type. One pattern writes its
// own random match; several are combined into one piece whose class is the
// intersection of their classes and whose range the intersection of their
// ranges, and patterns beyond that shape answer a fixed text.

#include "XMLSyntax/XMLSyntaxItem_y.h"

class IyXMLValueGeneratorByPattern : public virtual IyObject {
public:
    // Narrows the class and range by one piece; false when the piece's atom is
    // no character class.
    virtual bool Intersect(const Ref<XMLPatternGenerator_y::IyPiece> &Piece) = 0;
    virtual QString GenerateValue() = 0;
};

class CyXMLValueGeneratorByPattern : public CyObject, public virtual IyXMLValueGeneratorByPattern {
public:
    CyXMLValueGeneratorByPattern();
    bool Intersect(const Ref<XMLPatternGenerator_y::IyPiece> &Piece) override;
    QString GenerateValue() override;
    // -1 as a maximum: unbounded.
    static void IntersectRanges(int32_t &QMin, int32_t &QMax, int32_t PieceMin, int32_t PieceMax);
    // Narrows the range to the length facets (-1: none); false when nothing
    // is left.
    bool IntersectLengths(int32_t MinLength, int32_t MaxLength);

private:
    Ref<XMLPatternGenerator_y::IyCharSet> _CharSet;
    int32_t _QMin = 0;
    int32_t _QMax = -1;
};

// Raises what parsing or generating raises (pattern exceptions, the caps).
QString GenerateValueFromPatterns(const Ref<IyPatterns> &Patterns);
// The same combination for one pattern or several, with the range narrowed
// to the length facets as well, so that [a-z]+ of length 5 gives five
// characters.
QString GenerateValueFromPatterns(const Ref<IyPatterns> &Patterns, int32_t MinLength, int32_t MaxLength);
