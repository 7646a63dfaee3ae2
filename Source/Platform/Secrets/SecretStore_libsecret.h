#pragma once
// libsecret, reached through a module of the program's own that links it
// (libtarnwick_secret.so, SecretStore_libsecret.cpp): the module is loaded
// when a password is first stored, looked up or removed, so a start that
// needs none loads neither it nor libsecret and GIO. The module keeps the
// schema the program's entries are stored under.

struct TySecretServiceEntry {
    // Each answers false when the service failed.
    bool (*Store)(const char *Key, const char *Label, const char *Secret);
    // *Secret: null when none is stored under Key, else to be given to Free.
    bool (*Lookup)(const char *Key, char **Secret);
    bool (*Clear)(const char *Key);
    void (*Free)(char *Secret);
};

inline constexpr char cSecretModuleFile[] = "libtarnwick_secret.so";
inline constexpr char cSecretEntryName[] = "TarnwickSecretOpen";
