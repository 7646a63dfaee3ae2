/*
 * Holds a grammar's tables while code fills them, then turns them into parsers. Contexts, keyword
 * groups and variables are numbered by their index in their table, and they refer to each other by
 * these numbers. The first CreateParser checks the references and builds each context's sorted
 * keyword caches under a lock; later calls reuse them, so a grammar must be complete before its
 * first parser is made.
 */
#include "Syntax/Syntax_y.h"

#include "Collections/Assert_y.h"

namespace {

TyContext ErrorContextRecord() {
    TyContext error;
    error.Type_ = TyContextType::ctError;
    return error;
}

// Inserts Keyword and its group at the keyword's sorted place.
void InsertSorted(TyArrayOfString &Keywords, TyArrayOfInteger &GroupIDs, const QString &Keyword, int32_t GroupID) {
    // The search result is ignored: the caller has checked that the word is absent, and only the
    // insert position is wanted. Both inserts use it, so a word and its group keep the same index.
    int32_t where = 0;
    KeywordFind(Keywords, Keyword, where);
    Keywords.insert(Keywords.begin() + where, Keyword);
    GroupIDs.insert(GroupIDs.begin() + where, GroupID);
}

} // namespace

// Starting with the error record lets CreateContext take size - 1 as the next ID from the first
// call on.
CySyntax::CySyntax(const QString &Name) : _Name(Name) { _Contexts.getForWrite().push_back(ErrorContextRecord()); }

Ref<IyContext> CySyntax::CreateContext(bool KeywordsCaseSensitive) {
    TyArrayOfContext &contexts = _Contexts.getForWrite();
    const int32_t id = int32_t(contexts.size()) - 1;
    // The error index (id + 1) must fit an entry of the stack word, or the
    // error state would read as the root and parsing would go on unmarked.
    yAssert(id + 1 < cContextIDLimit, __FILE__, __LINE__);
    // The new context takes over the slot of the old error record, and a fresh one goes behind it:
    // the first call turns {error} into {root, error}. The append comes before the reference is
    // taken, as it may move the records.
    contexts.push_back(ErrorContextRecord());
    TyContext &context = contexts[size_t(id)];
    context = TyContext();
    context.ID = id;
    context.Type_ = TyContextType::ctComment;
    context.KeywordsCaseSensitive = KeywordsCaseSensitive;
    return New<CyContext>(&_Contexts, id);
}

Ref<IyKeywordGroup> CySyntax::CreateKeywordGroup(const QString &Name, const TyArrayOfString &Keywords) {
    const Ref<IyKeywordGroup> group = CreateKeywordGroup(Name);
    for (const QString &keyword : Keywords)
        group->Add(keyword);
    return group;
}

Ref<IyKeywordGroup> CySyntax::CreateKeywordGroup(const QString &Name) {
    (void)Name;
    TyArrayOfKeywordGroup &groups = _KeywordGroups.getForWrite();
    const int32_t id = int32_t(groups.size());
    // The ID is the index, which BuildKeywordsCaches relies on to look a group up.
    groups.push_back(TyKeywordGroup{id, {}});
    return New<CyKeywordGroup>(&_KeywordGroups, id);
}

Ref<IyVariable> CySyntax::CreateVariable() {
    TyArrayOfVariable &variables = _Variables.getForWrite();
    const int32_t id = int32_t(variables.size());
    variables.push_back(TyVariable{id, {}, {}});
    return New<CyVariable>(&_Variables, id);
}

// Merges the keyword groups of each context into two sorted tables, one as written and one in
// lower case. A sub-context index must lie below the last record, so the error context can't be
// listed as one.
void CySyntax::BuildKeywordsCaches() {
    TyArrayOfContext &contexts = _Contexts.getForWrite();
    const TyArrayOfKeywordGroup &groups = _KeywordGroups.get();
    for (TyContext &context : contexts) {
        // The tables are fixed in code: a reference past them is a slip of
        // the building code, caught here once rather than on every line.
        for (const int32_t sub : context.SubContexts)
            yAssert(sub >= 0 && size_t(sub) + 1 < contexts.size(), __FILE__, __LINE__);
        for (const int32_t variable : context.Variables)
            yAssert(variable >= 0 && size_t(variable) < _Variables.get().size(), __FILE__, __LINE__);
        TyKeywordsCache &cache = context.KeywordsCache;
        for (const int32_t groupID : context.KeywordGroups) {
            yAssert(groupID >= 0 && size_t(groupID) < groups.size(), __FILE__, __LINE__);
            for (const QString &keyword : groups[size_t(groupID)].Keywords) {
                // With case ignored, "Echo" is dropped when "echo" is already there; in a
                // case-sensitive context both stay.
                const QString lower = context.KeywordsCaseSensitive ? keyword : KeywordToLower(keyword);
                int32_t where = 0;
                // The first group (in the context's order) that holds a word owns it.
                if (KeywordFind(cache.Keywords, keyword, where) || KeywordFind(cache.KeywordsLowercase, lower, where))
                    continue;
                // Each table has its own group list, because lower-casing can change a word's
                // place in the order.
                InsertSorted(cache.Keywords, cache.GroupIDs, keyword, groupID);
                InsertSorted(cache.KeywordsLowercase, cache.GroupIDsLowercase, lower, groupID);
            }
        }
    }
}

Ref<IyGrammarParser> CySyntax::CreateParser() {
    std::lock_guard lock(_KeywordsCacheLock);
    if (!_KeywordsCached) {
        BuildKeywordsCaches();
        _KeywordsCached = true;
    }
    // The index of the error record goes along with the tables: seven contexts have IDs 0 to 6,
    // and the error state is 7.
    return New<CyGrammarParser>(_Name, _Contexts.Share(), Int64(_Contexts.get().size()) - 1, _KeywordGroups.Share(),
                                _Variables.Share());
}

bool CySyntax::getOpensContext(const QString &Text) {
    // Contexts without an open symbol, such as a root, are skipped, so an empty Text gives false.
    for (const TyContext &context : _Contexts.get())
        if (!context.OpenSymbol.isEmpty() && context.OpenSymbol == Text)
            return true;
    return false;
}

Ref<IyContext> CreateDelimitedContext(IySyntax &Syntax, bool KeywordsCaseSensitive, TyContextType Type,
                                      const QString &Open, const QString &Close, const QString &CloseEscape) {
    const Ref<IyContext> context = Syntax.CreateContext(KeywordsCaseSensitive);
    context->setType_(Type);
    context->setOpenSymbol(Open);
    if (!Close.isEmpty())
        context->setCloseSymbol(Close);
    if (!CloseEscape.isEmpty())
        context->setCloseEscapeSymbol(CloseEscape);
    return context;
}
