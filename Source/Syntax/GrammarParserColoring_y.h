#pragma once
// The token mapper of the keyword grammars: the item markup that paints the
// current token of a grammar parser, by the token's context type and role,
// from the colour category named after the grammar.

#include "Coloring/GrammarColoring_y.h"
#include "Syntax/GrammarParser_y.h"

class IyGrammarParserColoring : public virtual IyObject {
public:
    virtual TyItemMarkup GetMarkup(const Ref<IyGrammarParser> &GrammarParser) = 0;
    virtual QString getCategoryName() = 0;
};

// Looks the category's colouring up at every call, so a change of scheme
// shows at the next token painted.
class CyGrammarParserColoring : public CyObject, public virtual IyGrammarParserColoring {
public:
    explicit CyGrammarParserColoring(const QString &CategoryName) : _CategoryName(CategoryName) {}
    TyItemMarkup GetMarkup(const Ref<IyGrammarParser> &GrammarParser) override;
    QString getCategoryName() override { return _CategoryName; }

private:
    QString _CategoryName;
};

// The mapper of the category Name, made on the first request and kept for
// the life of the program.
Ref<IyGrammarParserColoring> GrammarParserColoring(const QString &Name);

// The colours of a token after the context stack overflowed: red on white.
constexpr TColor cGrammarErrorBackground = 0x00FFFFFF;
constexpr TColor cGrammarErrorForeground = 0x000000FF;
