/*
 * Keeps one colour snapshot per category name in a process-wide map guarded by a mutex. A request
 * looks in the map, builds the snapshot unlocked when it is absent, then looks again before
 * storing. Invalidation drops the whole map, so the next request reads the scheme afresh.
 */
#include "Coloring/GrammarColoring_y.h"

#include <mutex>

namespace {

struct TyGrammarColorings {
    std::mutex Lock;
    Ref<IyFastObjectMap<IyGrammarColoring>> Map;
};

TyGrammarColorings &Colorings() {
    static TyGrammarColorings colorings;
    return colorings;
}

} // namespace

CyGrammarColoring::CyGrammarColoring(const QString &CategoryName) {
    const Ref<IyColoringManagerItemMarkups> items = ColoringCategoryItems(CategoryName);
    const auto item = [&](const char *Name) { return items->getItemMarkups(QString::fromLatin1(Name)); };
    CommentMarker = item("Comment marker");
    CommentText = item("Comment text");
    StringQuote = item("String quote");
    StringValue = item("String value");
    Keyword = item("Keyword");
    Symbol = item("Symbol");
    Token = item("Token");
}

Ref<IyGrammarColoring> GrammarColoring(const QString &Name) {
    TyGrammarColorings &c = Colorings();
    {
        std::lock_guard lock(c.Lock);
        if (c.Map && c.Map->Find(Name))
            return c.Map->getValuesByID(Name);
    }
    // Made outside the lock: it reads the scheme through the manager.
    const Ref<IyGrammarColoring> made = New<CyGrammarColoring>(Name);
    std::lock_guard lock(c.Lock);
    if (!c.Map)
        c.Map = New<CyFastObjectMap<IyGrammarColoring>>();
    // Another thread may have stored the same name while this one was building; the first one
    // stored wins, so callers share one object.
    if (c.Map->Find(Name))
        return c.Map->getValuesByID(Name);
    c.Map->setValuesByID(Name, made);
    return made;
}

void InvalidateGrammarColorings() {
    // Declared before the lock, so it is destroyed after the unlock.
    Ref<IyFastObjectMap<IyGrammarColoring>> old;
    TyGrammarColorings &c = Colorings();
    std::lock_guard lock(c.Lock);
    old.swap(c.Map);
}
