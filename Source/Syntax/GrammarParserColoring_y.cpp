/*
 * Maps the current token of a grammar parser to a markup item, first by the type of its context
 * and then by the token's role in it. Mappers are shared by category name through a map behind a
 * lock, and they hold nothing but that name.
 */
#include "Syntax/GrammarParserColoring_y.h"

#include "Coloring/EditorColoring_y.h"

#include <mutex>

TyItemMarkup CyGrammarParserColoring::GetMarkup(const Ref<IyGrammarParser> &GrammarParser) {
    const PyContext context = GrammarParser->getCurrentContext();
    // The parser has no context until its First has run, so a mapper must not be asked before
    // that.
    if (!context)
        throw CyShouldNeverHappenException();
    const TyContextState state = GrammarParser->getCurrentContextState();
    const bool marker = state == TyContextState::csOpenSymbol || state == TyContextState::csCloseSymbol;
    switch (context->Type_) {
    case TyContextType::ctComment:
        if (marker)
            return GrammarColoring(_CategoryName)->getCommentMarker();
        if (state == TyContextState::csBody)
            return GrammarColoring(_CategoryName)->getCommentText();
        // A comment has only marker and body tokens here, and a delimiter or whitespace token ends
        // in the throw below. A grammar must therefore give comment contexts no delimiters or
        // whitespace; the same holds for strings.
        break;
    case TyContextType::ctString:
        if (marker)
            return GrammarColoring(_CategoryName)->getStringQuote();
        if (state == TyContextState::csBody)
            return GrammarColoring(_CategoryName)->getStringValue();
        break;
    case TyContextType::ctText:
        switch (state) {
        case TyContextState::csOpenSymbol:
        case TyContextState::csCloseSymbol:
        case TyContextState::csDelimiter:
            return GrammarColoring(_CategoryName)->getSymbol();
        case TyContextState::csBody:
            // FindKeyword gives a keyword group or -1, and all groups share one colour.
            return GrammarParser->FindKeyword() != -1 ? GrammarColoring(_CategoryName)->getKeyword()
                                                      : GrammarColoring(_CategoryName)->getToken();
        case TyContextState::csWhitespace: {
            const TColor background = EditorColoring()->getTextNormal()->getBackgroundColor();
            // Foreground equals background, so nothing drawn for whitespace is visible.
            return New<CyColoringManagerItemMarkupFixed>(QString(), background, background);
        }
        }
        break;
    case TyContextType::ctError:
        return New<CyColoringManagerItemMarkupFixed>(QString(), cGrammarErrorBackground, cGrammarErrorForeground);
    }
    throw CyShouldNeverHappenException();
}

Ref<IyGrammarParserColoring> GrammarParserColoring(const QString &Name) {
    static std::mutex lock;
    static Ref<IyFastObjectMap<IyGrammarParserColoring>> map;
    // Held over both the lookup and the insertion, so two threads asking for the same new name get
    // one mapper.
    std::lock_guard guard(lock);
    if (!map)
        map = New<CyFastObjectMap<IyGrammarParserColoring>>();
    if (map->Find(Name))
        return map->getValuesByID(Name);
    const Ref<IyGrammarParserColoring> made = New<CyGrammarParserColoring>(Name);
    map->setValuesByID(Name, made);
    return made;
}
