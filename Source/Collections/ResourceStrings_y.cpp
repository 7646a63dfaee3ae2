#include "Collections/ResourceStrings_y.h"

#include <atomic>
#include <map>
#include <mutex>

namespace {

struct TyRegistry {
    std::mutex Lock;
    // Keyed by context and text, so the map's order is the numbering order.
    std::map<std::pair<QString, QString>, bool> Entries;
};

// Made on first use and never destroyed: texts register during static
// initialisation, in no fixed order with the rest of the program.
TyRegistry &Registry() {
    static TyRegistry *r = new TyRegistry;
    return *r;
}

} // namespace

ResourceString::ResourceString(const char *Context, const char *BuiltIn) : _Context(Context), _BuiltIn(BuiltIn) {
    TyRegistry &r = Registry();
    const std::lock_guard<std::mutex> lock(r.Lock);
    r.Entries.emplace(std::make_pair(QString::fromUtf8(Context), QString::fromUtf8(BuiltIn)), true);
}

namespace {
std::atomic<TyResourceStringLookup> gLookup{nullptr};
} // namespace

void SetResourceStringLookup(TyResourceStringLookup Lookup) { gLookup.store(Lookup); }

QString ResourceString::get() const {
    const QString builtIn = getBuiltIn();
    const TyResourceStringLookup lookup = gLookup.load();
    if (!lookup)
        return builtIn;
    const QString text = lookup(getContext(), builtIn);
    return text.isEmpty() ? builtIn : text;
}

std::vector<TyResourceStringEntry> RegisteredResourceStrings() {
    TyRegistry &r = Registry();
    const std::lock_guard<std::mutex> lock(r.Lock);
    std::vector<TyResourceStringEntry> result;
    result.reserve(r.Entries.size());
    for (const auto &e : r.Entries)
        result.push_back({e.first.first, e.first.second});
    return result;
}

QString ResourceStringKey(const QString &Context, const QString &BuiltIn) { return Context + QChar(u'\0') + BuiltIn; }
