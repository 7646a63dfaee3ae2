#pragma once
// The colour categories of the keyword grammars: the seven items of the
// scheme category named after the grammar ("CSS", "HTML", ...), one object
// per name, shared by every editor of that grammar until invalidated.

#include "Coloring/XMLColoring_y.h"

class IyGrammarColoring : public virtual IyObject {
public:
    virtual TyItemMarkup getCommentMarker() = 0;
    virtual TyItemMarkup getCommentText() = 0;
    virtual TyItemMarkup getStringQuote() = 0;
    virtual TyItemMarkup getStringValue() = 0;
    virtual TyItemMarkup getKeyword() = 0;
    virtual TyItemMarkup getSymbol() = 0;
    virtual TyItemMarkup getToken() = 0;
};

class CyGrammarColoring : public CyObject, public virtual IyGrammarColoring {
public:
    explicit CyGrammarColoring(const QString &CategoryName);
    TyItemMarkup getCommentMarker() override { return CommentMarker; }
    TyItemMarkup getCommentText() override { return CommentText; }
    TyItemMarkup getStringQuote() override { return StringQuote; }
    TyItemMarkup getStringValue() override { return StringValue; }
    TyItemMarkup getKeyword() override { return Keyword; }
    TyItemMarkup getSymbol() override { return Symbol; }
    TyItemMarkup getToken() override { return Token; }

private:
    TyItemMarkup CommentMarker, CommentText, StringQuote, StringValue, Keyword, Symbol, Token;
};

// The colouring of the category Name, made on the first request after start
// or after an invalidation.
Ref<IyGrammarColoring> GrammarColoring(const QString &Name);
void InvalidateGrammarColorings();
