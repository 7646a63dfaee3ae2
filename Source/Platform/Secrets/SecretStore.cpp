#include "Platform/Secrets/SecretStore.h"

#include <QHash>
#include <QtGlobal>

#include <libsecret/secret.h>

#include <dlfcn.h>
#include <mutex>
#include <type_traits>

namespace {

// libsecret (and GIO, which it brings) is loaded when a password is first
// stored, looked up or removed, not at every start of the program. Without
// it the service counts as absent.
struct TySecretLibrary {
    decltype(&secret_password_store_sync) StoreSync = nullptr;
    decltype(&secret_password_lookup_sync) LookupSync = nullptr;
    decltype(&secret_password_clear_sync) ClearSync = nullptr;
    decltype(&secret_password_free) Free = nullptr;
    decltype(&g_error_free) ErrorFree = nullptr;
};

const TySecretLibrary *SecretLibrary() {
    static const TySecretLibrary Library = [] {
        TySecretLibrary L;
        // Never closed: GLib keeps its types and threads to the end.
        void *handle = ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return L;
        const auto resolve = [handle](auto &Entry, const char *Name) {
            Entry = reinterpret_cast<std::remove_reference_t<decltype(Entry)>>(::dlsym(handle, Name));
            return Entry != nullptr;
        };
        const bool all = resolve(L.StoreSync, "secret_password_store_sync") &&
                         resolve(L.LookupSync, "secret_password_lookup_sync") &&
                         resolve(L.ClearSync, "secret_password_clear_sync") &&
                         resolve(L.Free, "secret_password_free") && resolve(L.ErrorFree, "g_error_free");
        return all ? L : TySecretLibrary{};
    }();
    return Library.StoreSync ? &Library : nullptr;
}

enum class TyServiceState { ssUntried, ssAnswering, ssAbsent, ssNeverAsk };

struct TySecretStore {
    std::mutex Lock;
    TyServiceState Service = TyServiceState::ssUntried;
    QHash<QString, QString> RunOnly;
};

TySecretStore &Store() {
    static TySecretStore S;
    return S;
}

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

// Without a session bus GLib would try to launch one on the X display; the
// service is then taken as absent instead.
bool MayAskService(TySecretStore &S) {
    if (S.Service == TyServiceState::ssUntried &&
        (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !SecretLibrary()))
        S.Service = TyServiceState::ssAbsent;
    return S.Service == TyServiceState::ssUntried || S.Service == TyServiceState::ssAnswering;
}

// Any failure of the service leaves it out for the rest of the run, so that
// a missing or broken one costs one round trip, not one per password.
bool Answered(TySecretStore &S, GError *Error) {
    if (Error) {
        SecretLibrary()->ErrorFree(Error);
        S.Service = TyServiceState::ssAbsent;
        return false;
    }
    S.Service = TyServiceState::ssAnswering;
    return true;
}

} // namespace

void StoreSecret(const QString &Key, const QString &Secret) {
    if (Secret.isEmpty()) {
        RemoveSecret(Key);
        return;
    }
    TySecretStore &S = Store();
    std::lock_guard Guard(S.Lock);
    if (MayAskService(S)) {
        const QByteArray key = Key.toUtf8();
        const QByteArray secret = Secret.toUtf8();
        const QByteArray label = QStringLiteral("Tarnwick: %1").arg(Key).toUtf8();
        GError *Error = nullptr;
        SecretLibrary()->StoreSync(Schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(), nullptr,
                                   &Error, "key", key.constData(), nullptr);
        if (Answered(S, Error)) {
            S.RunOnly.remove(Key);
            return;
        }
    }
    S.RunOnly.insert(Key, Secret);
}

QString LookupSecret(const QString &Key) {
    TySecretStore &S = Store();
    std::lock_guard Guard(S.Lock);
    if (const auto found = S.RunOnly.constFind(Key); found != S.RunOnly.constEnd())
        return found.value();
    if (!MayAskService(S))
        return QString();
    const QByteArray key = Key.toUtf8();
    GError *Error = nullptr;
    gchar *secret = SecretLibrary()->LookupSync(Schema(), nullptr, &Error, "key", key.constData(), nullptr);
    if (!Answered(S, Error) || !secret)
        return QString();
    const QString r = QString::fromUtf8(secret);
    SecretLibrary()->Free(secret);
    return r;
}

void RemoveSecret(const QString &Key) {
    TySecretStore &S = Store();
    std::lock_guard Guard(S.Lock);
    S.RunOnly.remove(Key);
    if (!MayAskService(S))
        return;
    const QByteArray key = Key.toUtf8();
    GError *Error = nullptr;
    SecretLibrary()->ClearSync(Schema(), nullptr, &Error, "key", key.constData(), nullptr);
    Answered(S, Error);
}

bool SecretServiceInUse() {
    TySecretStore &S = Store();
    std::lock_guard Guard(S.Lock);
    return S.Service == TyServiceState::ssAnswering;
}

void ResetSecretStore(bool TryService) {
    TySecretStore &S = Store();
    std::lock_guard Guard(S.Lock);
    S.RunOnly.clear();
    S.Service = TryService ? TyServiceState::ssUntried : TyServiceState::ssNeverAsk;
}
