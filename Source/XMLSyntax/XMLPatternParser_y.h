#pragma once
// XML Schema regular expressions (pattern facets), compiled with libxml2's
// own engine for them. A pattern it refuses raises with libxml2's reason.

#include "Collections/Exception_y.h"

class IyRegExpr : public virtual IyObject {
public:
    // Whether the whole text is one the expression describes.
    virtual bool Matches(const QString &Text) = 0;
    virtual QString getPattern() = 0;
};

class EXMLPatternException : public QuintleException {
public:
    using QuintleException::QuintleException;
};

class CyXMLPatternParser : public CyObject {
public:
    explicit CyXMLPatternParser(const QString &Pattern) : _Pattern(Pattern) {}
    // Raises EXMLPatternException for a pattern that is no XML Schema
    // regular expression.
    Ref<IyRegExpr> Parse();

private:
    const QString _Pattern;
};
