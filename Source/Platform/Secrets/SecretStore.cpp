#include "Platform/Secrets/SecretStore.h"

#include <QHash>
#include <QtGlobal>

#include <libsecret/secret.h>

#include <mutex>

namespace {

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
    if (S.Service == TyServiceState::ssUntried && qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        S.Service = TyServiceState::ssAbsent;
    return S.Service == TyServiceState::ssUntried || S.Service == TyServiceState::ssAnswering;
}

// Any failure of the service leaves it out for the rest of the run, so that
// a missing or broken one costs one round trip, not one per password.
bool Answered(TySecretStore &S, GError *Error) {
    if (Error) {
        g_error_free(Error);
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
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(), nullptr,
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
    gchar *secret = secret_password_lookup_sync(Schema(), nullptr, &Error, "key", key.constData(), nullptr);
    if (!Answered(S, Error) || !secret)
        return QString();
    const QString r = QString::fromUtf8(secret);
    secret_password_free(secret);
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
    secret_password_clear_sync(Schema(), nullptr, &Error, "key", key.constData(), nullptr);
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
