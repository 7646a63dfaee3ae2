/*
 * Builds the fixed list of comma, pipe, semicolon, space and tab, pairing each character with its
 * name from the string resources. Delimiters() makes the list on its first call and hands the same
 * one to each later caller.
 */
#include "Dialogs/Delimiters_y.h"

#include "Collections/ResourceStrings_y.h"

static const ResourceString SDelimiterComma("Delimiters_y", "Comma");
static const ResourceString SDelimiterPipe("Delimiters_y", "Pipe");
static const ResourceString SDelimiterSemicolon("Delimiters_y", "Semicolon");
static const ResourceString SDelimiterSpace("Delimiters_y", "Space");
static const ResourceString SDelimiterTab("Delimiters_y", "Tab");

CyDelimiters::CyDelimiters() {
    // The names are fetched here, once, so the shared list keeps the texts in force at the first
    // call.
    _Delimiters << New<CyDelimiter>(SDelimiterComma.get(), QChar(u','))
                << New<CyDelimiter>(SDelimiterPipe.get(), QChar(u'|'))
                << New<CyDelimiter>(SDelimiterSemicolon.get(), QChar(u';'))
                << New<CyDelimiter>(SDelimiterSpace.get(), QChar(u' '))
                << New<CyDelimiter>(SDelimiterTab.get(), QChar(u'\t'));
}

QString CyDelimiters::Value2Name(QChar Value) {
    for (const Ref<IyDelimiter> &delimiter : _Delimiters)
        if (delimiter->getValue() == Value)
            return delimiter->getName();
    return QString(Value);
}

Ref<IyDelimiters> Delimiters() {
    static const Ref<IyDelimiters> delimiters = New<CyDelimiters>();
    return delimiters;
}
