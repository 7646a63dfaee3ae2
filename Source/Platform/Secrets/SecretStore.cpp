#include "Platform/Secrets/SecretStore.h"

#include "Collections/ProgramModule_y.h"
#include "Platform/Secrets/SecretStore_libsecret.h"

#include <QHash>
#include <QtGlobal>

#include <mutex>

namespace {

// Without the module or libsecret the service counts as absent.
const TySecretServiceEntry *SecretService() {
    return LoadedProgramModuleTable<TySecretServiceEntry>(cSecretModuleFile, cSecretEntryName).Entries;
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

// Without a session bus GLib would try to launch one on the X display; the
// service is then taken as absent instead.
bool MayAskService(TySecretStore &S) {
    if (S.Service == TyServiceState::ssUntried &&
        (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !SecretService()))
        S.Service = TyServiceState::ssAbsent;
    return S.Service == TyServiceState::ssUntried || S.Service == TyServiceState::ssAnswering;
}

// Any failure of the service leaves it out for the rest of the run, so that
// a missing or broken one costs one round trip, not one per password.
bool Answered(TySecretStore &S, bool Answer) {
    S.Service = Answer ? TyServiceState::ssAnswering : TyServiceState::ssAbsent;
    return Answer;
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
        if (Answered(S, SecretService()->Store(key.constData(), label.constData(), secret.constData()))) {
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
    char *secret = nullptr;
    if (!Answered(S, SecretService()->Lookup(key.constData(), &secret)) || !secret)
        return QString();
    const QString r = QString::fromUtf8(secret);
    SecretService()->Free(secret);
    return r;
}

void RemoveSecret(const QString &Key) {
    TySecretStore &S = Store();
    std::lock_guard Guard(S.Lock);
    S.RunOnly.remove(Key);
    if (!MayAskService(S))
        return;
    const QByteArray key = Key.toUtf8();
    Answered(S, SecretService()->Clear(key.constData()));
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
