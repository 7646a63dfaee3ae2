#include "XMLSyntax/XMLPatternExceptions_y.h"

#include "Collections/ResourceStrings_y.h"

namespace {

const ResourceString SSyntaxErrorInPattern("XMLPatternExceptions_y", "Syntax error in pattern: %s.");
const ResourceString SUnexpectedEndInPattern("XMLPatternExceptions_y", "Unexpected end in pattern.");
const ResourceString SUnsupportedSyntaxInPattern("XMLPatternExceptions_y", "Unsupported syntax in pattern: %s.");

} // namespace

// The frame is applied after the inner text is formatted, so a percent sign
// of the inner text stays as it is.
CySyntaxErrorException::CySyntaxErrorException(const QString &FormatStr, const TyArgs &Arguments)
    : CyException(yString::Format(SSyntaxErrorInPattern, {yString::Format(FormatStr, Arguments)})) {}

CyUnexpectedEndException::CyUnexpectedEndException() : CyException(SUnexpectedEndInPattern) {}

CyUnsupportedSyntaxException::CyUnsupportedSyntaxException(const QString &FormatStr, const TyArgs &Arguments)
    : CyException(yString::Format(SUnsupportedSyntaxInPattern, {yString::Format(FormatStr, Arguments)})) {}

CySemanticErrorException::CySemanticErrorException(const QString &FormatStr, const TyArgs &Arguments)
    : CyException(yString::Format(FormatStr, Arguments)) {}
