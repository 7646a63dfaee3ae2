#pragma once
// Failures of parsing a pattern facet and of making the character sets of
// its escapes. Their messages reach the user inside a sample, in place of a
// value.

#include "Collections/Quintle_y.h"

// A character the pattern grammar does not allow where it stands.
class CySyntaxErrorException : public CyException {
public:
    CySyntaxErrorException(const QString &FormatStr, const TyArgs &Arguments);
};

// The pattern ends where the grammar requires more.
class CyUnexpectedEndException : public CyException {
public:
    CyUnexpectedEndException();
};

// A category or block for which the program has no character set.
class CyUnsupportedSyntaxException : public CyException {
public:
    CyUnsupportedSyntaxException(const QString &FormatStr, const TyArgs &Arguments);
};

// A quantity whose minimum exceeds its maximum.
class CySemanticErrorException : public CyException {
public:
    CySemanticErrorException(const QString &FormatStr, const TyArgs &Arguments);
    explicit CySemanticErrorException(const QString &Error) : CyException(Error) {}
};

// A generated value or sample that would pass its cap (length or work); the
// generation stops instead of running on.
class CySampleTooLargeException : public CyException {
public:
    using CyException::CyException;
};
