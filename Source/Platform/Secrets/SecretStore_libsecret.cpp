// The module that links libsecret (SecretStore_libsecret.h): its one export
// answers the three calls of the Secret Service the store makes.
#include "Platform/Secrets/SecretStore_libsecret.h"

#include <libsecret/secret.h>

namespace {

// The attribute list ends at the entry with a null name. With SECRET_SCHEMA_NONE the schema name
// takes part in matching, so renaming it or "key" would leave entries already stored unfound.
const SecretSchema *Schema() {
    static const SecretSchema S = {"org.tarnwick.Password",
                                   SECRET_SCHEMA_NONE,
                                   {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
    return &S;
}

// Takes ownership of Error and frees it; a null Error means the call went through.
bool Answered(GError *Error) {
    if (!Error)
        return true;
    g_error_free(Error);
    return false;
}

bool Store(const char *Key, const char *Label, const char *Secret) {
    GError *Error = nullptr;
    secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, Label, Secret, nullptr, &Error, "key", Key,
                               nullptr);
    return Answered(Error);
}

// A key without an entry leaves *Secret null and Error unset, so this still returns true: "nothing
// stored" is an answer, not a failure.
bool Lookup(const char *Key, char **Secret) {
    GError *Error = nullptr;
    *Secret = secret_password_lookup_sync(Schema(), nullptr, &Error, "key", Key, nullptr);
    return Answered(Error);
}

bool Clear(const char *Key) {
    GError *Error = nullptr;
    // The call's own result is also false when nothing matched, so only Error decides.
    secret_password_clear_sync(Schema(), nullptr, &Error, "key", Key, nullptr);
    return Answered(Error);
}

void Free(char *Secret) { secret_password_free(Secret); }

} // namespace

// C linkage keeps the symbol's name equal to cSecretEntryName.
extern "C" __attribute__((visibility("default"))) const TySecretServiceEntry *TarnwickSecretOpen() {
    static const TySecretServiceEntry entry{&Store, &Lookup, &Clear, &Free};
    return &entry;
}
