#pragma once
// The program's registry: a small key/value store of our own with the key
// paths, value types, listings and error texts of the Windows registry, kept
// per user in "$XDG_CONFIG_HOME/Tarnwick 22/Registry.json" (default
// "~/.config/Tarnwick 22/Registry.json"). Keys are opened by full paths
// ("HKEY_CURRENT_USER\Software\Tarnwick 22", also with "Computer\" in front);
// key and value names ignore letter case and keep the case they were created
// with. Every change is written at once and atomically; processes exclude each
// other with a lock beside the store, and every operation reads the store
// anew, so one process sees what another wrote.

#include "Collections/StringDictionary_y.h"

#include <QStringList>

// Access masks.
inline constexpr Cardinal KEY_QUERY_VALUE = 0x0001;
inline constexpr Cardinal KEY_SET_VALUE = 0x0002;
inline constexpr Cardinal KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr Cardinal KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr Cardinal KEY_READ = 131097;
inline constexpr Cardinal KEY_WRITE = 131078;
inline constexpr Cardinal KEY_ALL_ACCESS = 983103;

// Value types.
inline constexpr Cardinal REG_NONE = 0;
inline constexpr Cardinal REG_SZ = 1;
inline constexpr Cardinal REG_EXPAND_SZ = 2;
inline constexpr Cardinal REG_BINARY = 3;
inline constexpr Cardinal REG_DWORD = 4;
inline constexpr Cardinal REG_MULTI_SZ = 7;
inline constexpr Cardinal REG_QWORD = 11;

enum class TyRegistryRoot { HKEY_CLASSES_ROOT, HKEY_CURRENT_CONFIG, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS };

// What an open key stands on: its root and the names from the root down.
struct TyRegistryKeyHandle {
    TyRegistryRoot Root = TyRegistryRoot::HKEY_CURRENT_USER;
    QStringList Names;
};

class IyRegistryKey;

class IyRegistryKeys : public virtual IyObject {
public:
    virtual int32_t getCount() = 0;
    virtual QString getRegistryKeys(int32_t Index) = 0;
};

class IyRegistryValues : public virtual IyObject {
public:
    virtual int32_t getCount() = 0;
    virtual QString getRegistryValues(int32_t Index) = 0;
};

class IyRegistryKey : public virtual IyObject {
public:
    // Creates the key (and every missing one on the way) under this key.
    virtual void CreateSubKey(const QString &Path) = 0;
    // Deletes a key that has no subkeys.
    virtual void DeleteSubKey(const QString &Path) = 0;
    virtual Ref<IyRegistryKey> OpenSubKey(const QString &Path) = 0;
    virtual Ref<IyRegistryKeys> OpenSubKeys() = 0;
    virtual Ref<IyRegistryValues> OpenValues() = 0;
    // Copies the value's data into Data and returns its size in bytes; with
    // no buffer it only returns the size. A buffer too small raises.
    virtual Cardinal ReadData(const QString &Name, void *Data, Cardinal DataLength) = 0;
    virtual void WriteData(const QString &Name, Cardinal Type_, const void *Data, Cardinal DataLength) = 0;
    // Never raises.
    virtual bool ValueExists(const QString &Name) = 0;
    virtual QString getPath() = 0;
    virtual bool getValueAsBoolean(const QString &Name) = 0;
    virtual void setValueAsBoolean(const QString &Name, bool Value) = 0;
    virtual int32_t getValueAsInteger(const QString &Name) = 0;
    virtual void setValueAsInteger(const QString &Name, int32_t Value) = 0;
    virtual QString getValueAsString(const QString &Name) = 0;
    // The value Name of the key Path under this key (empty: this key), as
    // getValueAsString reads it. False, raising nothing, where that raises for
    // the key, the value, its size or the access; a store that cannot be read
    // or locked raises as everywhere.
    virtual bool TryGetValueAsString(const QString &Path, const QString &Name, QString &Value) = 0;
    // An empty text deletes the value (which must exist).
    virtual void setValueAsString(const QString &Name, const QString &Value) = 0;
};

class IyRegistry : public virtual IyObject {
public:
    virtual Ref<IyRegistryKey> OpenKey(const QString &Path) = 0;
    virtual Ref<IyRegistryKeys> OpenSubKeys(const QString &Path) = 0;
    virtual QString Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString(const QString &Format, const TyArgs &Args,
                                                                    const QString &Name) = 0;
    // The non-empty value under HKEY_CURRENT_USER, else under HKEY_LOCAL_MACHINE.
    virtual QString Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString(const QString &Path, const QString &Name) = 0;
    virtual Ref<IyRegistryKey> getCLASSES_ROOT() = 0;
    virtual Ref<IyRegistryKey> getCURRENT_CONFIG() = 0;
    virtual Ref<IyRegistryKey> getCURRENT_USER() = 0;
    virtual Ref<IyRegistryKey> getLOCAL_MACHINE() = 0;
    virtual Ref<IyRegistryKey> getUSERS() = 0;
};

class CyRegistry : public CyObject, public virtual IyRegistry {
public:
    explicit CyRegistry(Cardinal Access) : _Access(Access) {}

    Ref<IyRegistryKey> OpenKey(const QString &Path) override;
    Ref<IyRegistryKeys> OpenSubKeys(const QString &Path) override;
    QString Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString(const QString &Format, const TyArgs &Args,
                                                            const QString &Name) override;
    QString Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString(const QString &Path, const QString &Name) override;
    Ref<IyRegistryKey> getCLASSES_ROOT() override { return RootKey(TyRegistryRoot::HKEY_CLASSES_ROOT); }
    Ref<IyRegistryKey> getCURRENT_CONFIG() override { return RootKey(TyRegistryRoot::HKEY_CURRENT_CONFIG); }
    Ref<IyRegistryKey> getCURRENT_USER() override { return RootKey(TyRegistryRoot::HKEY_CURRENT_USER); }
    Ref<IyRegistryKey> getLOCAL_MACHINE() override { return RootKey(TyRegistryRoot::HKEY_LOCAL_MACHINE); }
    Ref<IyRegistryKey> getUSERS() override { return RootKey(TyRegistryRoot::HKEY_USERS); }

private:
    Ref<IyRegistryKey> RootKey(TyRegistryRoot Root);
    Cardinal _Access;
};

class CyRegistryKey : public CyObject, public virtual IyRegistryKey {
public:
    // Opens Path under Key; raises "Cannot open registry key "%s"." when it
    // does not exist.
    CyRegistryKey(Cardinal Access, const TyRegistryKeyHandle &Key, const QString &Path);

    void CreateSubKey(const QString &Path) override;
    void DeleteSubKey(const QString &Path) override;
    Ref<IyRegistryKey> OpenSubKey(const QString &Path) override;
    Ref<IyRegistryKeys> OpenSubKeys() override;
    Ref<IyRegistryValues> OpenValues() override;
    Cardinal ReadData(const QString &Name, void *Data, Cardinal DataLength) override;
    void WriteData(const QString &Name, Cardinal Type_, const void *Data, Cardinal DataLength) override;
    bool ValueExists(const QString &Name) override;
    QString getPath() override { return _Path; }
    bool getValueAsBoolean(const QString &Name) override { return getValueAsInteger(Name) != 0; }
    void setValueAsBoolean(const QString &Name, bool Value) override { setValueAsInteger(Name, Value ? 1 : 0); }
    int32_t getValueAsInteger(const QString &Name) override;
    void setValueAsInteger(const QString &Name, int32_t Value) override;
    QString getValueAsString(const QString &Name) override;
    bool TryGetValueAsString(const QString &Path, const QString &Name, QString &Value) override;
    void setValueAsString(const QString &Name, const QString &Value) override;

private:
    Cardinal _Access;
    TyRegistryKeyHandle _Key;
    QString _Path;
};

class CyRegistryKeys : public CyObject, public virtual IyRegistryKeys {
public:
    CyRegistryKeys(Cardinal Access, const TyRegistryKeyHandle &Key);
    int32_t getCount() override { return _Keys->getCount0(); }
    QString getRegistryKeys(int32_t Index) override { return _Keys->getValues(Index, 0); }

private:
    Ref<IyStringDictionary> _Keys;
};

class CyRegistryValues : public CyObject, public virtual IyRegistryValues {
public:
    CyRegistryValues(Cardinal Access, const TyRegistryKeyHandle &Key);
    int32_t getCount() override { return _Values->getCount0(); }
    QString getRegistryValues(int32_t Index) override { return _Values->getValues(Index, 0); }

private:
    Ref<IyStringDictionary> _Values;
};

// The file of the store.
QString RegistryStorePath();
