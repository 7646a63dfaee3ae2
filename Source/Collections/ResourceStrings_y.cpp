#include "Collections/ResourceStrings_y.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct TyRegistry {
    std::mutex Lock;
    // The literals as declared, repeats included. Some thousand texts register
    // before main; turning each into strings and sorting them there cost every
    // start several million instructions for a list only the catalogue's
    // writer reads, so that is done when the list is asked for.
    std::vector<std::pair<const char *, const char *>> Entries;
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
    r.Entries.emplace_back(Context, BuiltIn);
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
    for (const auto &[context, builtIn] : r.Entries)
        result.push_back({QString::fromUtf8(context), QString::fromUtf8(builtIn)});
    // By context, then by text: the order in which the catalogue numbers them.
    const auto key = [](const TyResourceStringEntry &E) { return std::tie(E.Context, E.BuiltIn); };
    std::sort(result.begin(), result.end(),
              [&](const TyResourceStringEntry &A, const TyResourceStringEntry &B) { return key(A) < key(B); });
    result.erase(
        std::unique(result.begin(), result.end(),
                    [&](const TyResourceStringEntry &A, const TyResourceStringEntry &B) { return key(A) == key(B); }),
        result.end());
    return result;
}

QString ResourceStringKey(const QString &Context, const QString &BuiltIn) { return Context + QChar(u'\0') + BuiltIn; }
