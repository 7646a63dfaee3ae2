#pragma once
// A simple language grammar: a name (also its colour category) and three
// tables: contexts, keyword groups and variables. Built once in code, then
// only read by the parsers it makes.

#include "Syntax/GrammarParser_y.h"

#include <initializer_list>
#include <mutex>

class IySyntax : public virtual IyObject {
public:
    // The first context created is the root (ID 0).
    virtual Ref<IyContext> CreateContext(bool KeywordsCaseSensitive) = 0;
    virtual Ref<IyKeywordGroup> CreateKeywordGroup(const QString &Name, const TyArrayOfString &Keywords) = 0;
    // Name documents the group in the building code; it is not kept.
    virtual Ref<IyKeywordGroup> CreateKeywordGroup(const QString &Name) = 0;
    virtual Ref<IyVariable> CreateVariable() = 0;
    // Builds the keyword caches on the first call.
    virtual Ref<IyGrammarParser> CreateParser() = 0;
    virtual QString getName() = 0;
    // Whether some context opens with Text.
    virtual bool getOpensContext(const QString &Text) = 0;
};

// A context of Type that opens with Open and, where given, closes with
// Close unless CloseEscape stands before it: what most grammar contexts are.
Ref<IyContext> CreateDelimitedContext(IySyntax &Syntax, bool KeywordsCaseSensitive, TyContextType Type,
                                      const QString &Open, const QString &Close = QString(),
                                      const QString &CloseEscape = QString());

// The last context record is always the error context; its index is the
// error state of the context stack word, so a grammar has at most fifteen
// contexts of its own.
class CySyntax : public CyObject, public virtual IySyntax {
public:
    explicit CySyntax(const QString &Name);
    Ref<IyContext> CreateContext(bool KeywordsCaseSensitive) override;
    Ref<IyKeywordGroup> CreateKeywordGroup(const QString &Name, const TyArrayOfString &Keywords) override;
    Ref<IyKeywordGroup> CreateKeywordGroup(const QString &Name) override;
    Ref<IyVariable> CreateVariable() override;
    Ref<IyGrammarParser> CreateParser() override;
    QString getName() override { return _Name; }
    bool getOpensContext(const QString &Text) override;

private:
    void BuildKeywordsCaches();

    QString _Name;
    TyGrammarArray<TyContext> _Contexts;
    TyGrammarArray<TyKeywordGroup> _KeywordGroups;
    TyGrammarArray<TyVariable> _Variables;
    // Parsers may be made on several threads; the first builds the caches.
    std::mutex _KeywordsCacheLock;
    bool _KeywordsCached = false;
};

// Helpers of the grammars built in code: tab, line feed, carriage return and
// space, and a word list from ASCII literals.
inline QString StandardWhitespace() { return QStringLiteral("\t\n\r "); }
inline TyArrayOfString SyntaxWords(std::initializer_list<const char *> Words) {
    TyArrayOfString words;
    words.reserve(Words.size());
    for (const char *word : Words)
        words.push_back(QString::fromLatin1(word));
    return words;
}
