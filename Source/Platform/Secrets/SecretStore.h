#pragma once
// Keeps passwords out of every file the program writes: in the desktop's
// Secret Service when one answers on the session bus, otherwise in this
// process's memory until it ends (the user is then asked again next run).
// Keys are the caller's; the service labels each entry with the product name.
// Safe to call from any thread.

#include <QString>

// Stores Secret under Key, replacing what was there; an empty Secret removes it.
void StoreSecret(const QString &Key, const QString &Secret);
// The secret stored under Key; empty when there is none.
QString LookupSecret(const QString &Key);
void RemoveSecret(const QString &Key);
// True once the Secret Service has answered; false before the first call and
// when it did not (the secrets are then the run's only).
bool SecretServiceInUse();
// Forgets the run's secrets and what the service answered; with TryService
// false the service is never asked (tests, which must pass without one and
// never touch a real keyring).
void ResetSecretStore(bool TryService);
