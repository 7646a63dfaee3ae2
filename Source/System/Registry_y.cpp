/*
 * Keeps a tree of named keys and typed values in one JSON file and serves it through key, value
 * and listing objects. A key object holds only its access mask, root and list of names, never a
 * pointer into the tree. Each operation that touches the store builds a session, which takes the
 * file lock, parses the whole file and then resolves the names again. Changes are made to that
 * in-memory tree and reach the disk only through the session's Save, so a change must look up,
 * edit and save within one exclusive session.
 */
#include "System/Registry_y.h"

#include "Collections/Assert_y.h"
#include "Collections/Exception_y.h"
#include "Collections/Hooks_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/AtomicOutputStream18_y.h"
#include "Platform/Locks/FileLock.h"
#include "Platform/Shell/LocalFile_y.h"
#include "System/Folders_y.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *cModule = "Source/System/Registry_y";

// These three formats go through RaiseFileError, which fills in the path first and the system's
// reason second, so each needs its two placeholders in that order.
const ResourceString SRegistryCannotRead("Registry_y", "Cannot read the registry file \"%s\". %s");
const ResourceString SCannotLock("Registry_y", "Cannot lock the registry file \"%s\". %s");
const ResourceString SCannotCreateFolder("Registry_y", "Cannot create the folder \"%s\". %s");

// One text with the file and the system's reason: a caller that wraps it
// keeps it whole as its first reason.
[[noreturn]] void RaiseFileError(const ResourceString &Format, const QString &Path, int Code) {
    throw QuintleException(int32_t(Code), Format, {Path, QuintleException::SystemMessage(int32_t(Code))});
}
const ResourceString SNotValid("Registry_y", "The registry file \"%s\" is not valid.");
const ResourceString SSetAside("Registry_y",
                               "The registry file \"%s\" is not valid. It has been kept as \"%s\", and %s starts "
                               "with an empty registry.");

// A free name beside Path for a damaged copy: "<name>.invalid-<date>", then
// "-2", "-3" ... when that is taken.
QString InvalidCopyPath(const QString &Path) {
    const QString base = Path + QStringLiteral(".invalid-") + QDate::currentDate().toString(Qt::ISODate);
    QString candidate = base;
    // The number is appended to the base and not to the last candidate, so a third copy on one day
    // ends in "-3", not in "-2-3".
    for (int i = 2; QFileInfo::exists(candidate); ++i)
        candidate = base + u'-' + QString::number(i);
    return candidate;
}

// ---------------------------------------------------------------------------
// The tree of keys and values.

struct TyRegValue {
    // The name as first written. Lookups ignore case, and overwriting a value leaves this spelling
    // alone.
    QString Name;
    Cardinal Type = REG_NONE;
    // The raw bytes whatever the type is. Strings are UTF-16 and numbers 32 bits, both
    // little-endian, so the stored form does not depend on the host's byte order.
    QByteArray Data;
};

struct TyRegKey;

// A vector of a type still incomplete is allowed; a std::pair of it is not.
struct TyRegNode {
    // Both lists are searched from front to back by name. No two entries of one list may differ
    // only in case, because lookups would find just the first and FromJson refuses such a file.
    std::vector<TyRegValue> Values;
    std::vector<TyRegKey> Keys;
};

struct TyRegKey {
    QString Name;
    TyRegNode Node;
};

// Must equal the number of TyRegistryRoot enumerators. The enumerators index the session's root
// array directly, and loops cast 0 to 4 back to the enum.
constexpr int cRootCount = 5;

// These names serve both as the first part of a full key path and as the top-level members of the
// JSON file. Changing one makes Load treat existing files that hold the old name as invalid.
const char *RootName(TyRegistryRoot Root) {
    switch (Root) {
    case TyRegistryRoot::HKEY_CLASSES_ROOT:
        return "HKEY_CLASSES_ROOT";
    case TyRegistryRoot::HKEY_CURRENT_CONFIG:
        return "HKEY_CURRENT_CONFIG";
    case TyRegistryRoot::HKEY_CURRENT_USER:
        return "HKEY_CURRENT_USER";
    case TyRegistryRoot::HKEY_LOCAL_MACHINE:
        return "HKEY_LOCAL_MACHINE";
    case TyRegistryRoot::HKEY_USERS:
        return "HKEY_USERS";
    }
    return "";
}

bool SameName(const QString &A, const QString &B) { return QString::compare(A, B, Qt::CaseInsensitive) == 0; }

// Returns a pointer into the parent's vector, or null. It is good only until that vector grows or
// loses an entry, and no longer than the session that owns the tree.
TyRegNode *FindKey(TyRegNode &Parent, const QString &Name) {
    for (TyRegKey &k : Parent.Keys)
        if (SameName(k.Name, Name))
            return &k.Node;
    return nullptr;
}

TyRegValue *FindValue(TyRegNode &Node, const QString &Name) {
    for (TyRegValue &v : Node.Values)
        if (SameName(v.Name, Name))
            return &v;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Errors: errno codes with texts that say what they mean here.

[[noreturn]] void RaiseRegistryError(int Code) {
    QString text;
    switch (Code) {
    case ENOENT:
        text = RESOURCE_STRING("Registry_y", "The registry key or value does not exist.");
        break;
    case EACCES:
        text = RESOURCE_STRING("Registry_y", "Access is denied.");
        break;
    case EOVERFLOW:
        text = RESOURCE_STRING("Registry_y", "More data is available.");
        break;
    case ENOTEMPTY:
        text = RESOURCE_STRING("Registry_y", "The registry key has subkeys.");
        break;
    case EINVAL:
        text = RESOURCE_STRING("Registry_y", "The registry path is invalid.");
        break;
    default:
        // Other codes carry no text of their own here and are raised by number alone.
        throw QuintleException(int32_t(Code));
    }
    throw QuintleException(int32_t(Code), text);
}

// Every needed bit must be present, not just one of them. KEY_READ is 0x20019, which contains
// KEY_QUERY_VALUE (0x1) but not KEY_SET_VALUE (0x2), so a key opened with it can read values and
// gets EACCES on writing.
void CheckAccess(Cardinal Access, Cardinal Needed) {
    if ((Access & Needed) != Needed)
        RaiseRegistryError(EACCES);
}

// The names of a relative key path; empty for the key itself.
QStringList SplitPath(const QString &Path) {
    // Needed as a case of its own, since splitting an empty text gives one empty name, which the
    // loop below would refuse.
    if (Path.isEmpty())
        return {};
    const QStringList names = Path.split(u'\\');
    // An empty name comes from a backslash at the start, at the end or doubled in the middle.
    // FromJson refuses empty key names, so a key created with one would make the whole file
    // invalid at the next load.
    for (const QString &n : names)
        if (n.isEmpty())
            RaiseRegistryError(EINVAL);
    return names;
}

// Runs Body; any failure becomes Format with Arg, keeping the first reason.
template <class F> auto Wrapped(const QString &Format, const QString &Arg, F Body) {
    // Body may return a value or nothing. Errors raised inside it, including those from opening
    // the session, all end up under the one text the caller chose.
    try {
        return Body();
    } catch (const std::exception &e) {
        throw QuintleException(Format, {Arg}, e);
    }
}

// ---------------------------------------------------------------------------
// The store file: JSON, one object per root, each key {"keys": {...},
// "values": {...}}; a value {"type": n} with "text" (a string type), "number"
// (a 32-bit number) or "data" (base64).

QString ConfigFolder() {
    const QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG specification asks; otherwise the store's
    // place would depend on the current directory. The result ends in a slash, so callers append
    // file names directly.
    const QString config = !base.isEmpty() && QDir::isAbsolutePath(base)
                               ? base
                               : QDir::homePath() + QStringLiteral("/.config");
    return config + QLatin1Char('/') + ProductFolderName() + QLatin1Char('/');
}

// A string value whose data is its text and one terminating zero.
bool IsPlainText(const TyRegValue &V) {
    if ((V.Type != REG_SZ && V.Type != REG_EXPAND_SZ) || V.Data.size() < 2 || V.Data.size() % 2 != 0)
        return false;
    const uchar *p = reinterpret_cast<const uchar *>(V.Data.constData());
    const qsizetype n = V.Data.size() / 2;
    // Each unit must be zero exactly when it is the last. "Hi" is 48 00 69 00 00 00: three units,
    // only the third zero, so it passes. Data with a zero inside or with no zero at the end fails
    // and is stored as base64, which keeps its exact bytes.
    for (qsizetype i = 0; i < n; ++i)
        if ((qFromLittleEndian<quint16>(p + 2 * i) == 0) != (i == n - 1))
            return false;
    return true;
}

// Units is the number of 16-bit units to take, without the terminating zero. Nothing is checked
// here: the caller must make sure that Data holds at least twice as many bytes.
QString TextOf(const QByteArray &Data, qsizetype Units) {
    QString text(Units, Qt::Uninitialized);
    qFromLittleEndian<quint16>(Data.constData(), Units, text.data());
    return text;
}

QByteArray DataOf(const QString &Text) {
    // The buffer starts out zeroed and one unit longer than the text, so the terminator is already
    // there after the copy. "Hi" gives 6 bytes.
    QByteArray data((Text.size() + 1) * 2, '\0');
    qToLittleEndian<quint16>(Text.constData(), Text.size(), data.data());
    return data;
}

// A string value's text as a key reads it, or the error it raises for
// (0: none). The size counts the terminating zero: a text stored without one
// loses its last character, and an odd size of more than one byte is more
// data than the even buffer it is read into holds.
int StringValueOf(TyRegNode *Node, const QString &Name, QString &Text) {
    // A null Node is accepted and means a missing key, so callers can pass the result of Find
    // straight in and get ENOENT for a missing key and a missing value alike.
    const TyRegValue *value = Node ? FindValue(*Node, Name) : nullptr;
    if (!value)
        return ENOENT;
    const qsizetype size = value->Data.size();
    if (size > 1 && size % 2 != 0)
        return EOVERFLOW;
    // Six bytes give 3 - 1 = 2 characters. Four bytes holding "Hi" without a terminator give 1, so
    // "H" is read. Sizes 0 and 1 give -1 and size 2 gives 0, all read as an empty text. The
    // value's type is not looked at, and Text is left untouched when an error is returned.
    const qsizetype units = size / 2 - 1;
    Text = units > 0 ? TextOf(value->Data, units) : QString();
    return 0;
}

QJsonObject ToJson(const TyRegNode &Node) {
    QJsonObject keys, values;
    for (const TyRegKey &k : Node.Keys)
        keys.insert(k.Name, ToJson(k.Node));
    for (const TyRegValue &v : Node.Values) {
        // The type is always written, because "text" alone would not tell REG_SZ from
        // REG_EXPAND_SZ.
        QJsonObject value{{QStringLiteral("type"), qint64(v.Type)}};
        // The order of these tests picks the readable form where it loses nothing. A REG_DWORD of
        // FF FF FF FF is written as the number -1, and FromJson turns that back into the same four
        // bytes. A REG_DWORD of another length goes to base64.
        if (IsPlainText(v))
            value.insert(QStringLiteral("text"), TextOf(v.Data, v.Data.size() / 2 - 1));
        else if (v.Type == REG_DWORD && v.Data.size() == 4)
            value.insert(QStringLiteral("number"), qint64(qFromLittleEndian<qint32>(v.Data.constData())));
        else
            value.insert(QStringLiteral("data"), QString::fromLatin1(v.Data.toBase64()));
        values.insert(v.Name, value);
    }
    QJsonObject node;
    // Empty groups are left out, so a key with neither subkeys nor values becomes {}. FromJson
    // accepts a missing group for that reason.
    if (!keys.isEmpty())
        node.insert(QStringLiteral("keys"), keys);
    if (!values.isEmpty())
        node.insert(QStringLiteral("values"), values);
    return node;
}

// False when the object is no key of the store.
bool FromJson(const QJsonObject &Object, TyRegNode &Node) {
    // Unknown members make the object invalid instead of being skipped, since the next Save would
    // drop them without a word.
    for (auto it = Object.begin(); it != Object.end(); ++it)
        if (it.key() != QLatin1String("keys") && it.key() != QLatin1String("values"))
            return false;
    const QJsonValue keys = Object.value(QStringLiteral("keys"));
    const QJsonValue values = Object.value(QStringLiteral("values"));
    if ((!keys.isUndefined() && !keys.isObject()) || (!values.isUndefined() && !values.isObject()))
        return false;
    const QJsonObject keyObjects = keys.toObject();
    for (auto it = keyObjects.begin(); it != keyObjects.end(); ++it) {
        // JSON may hold both "App" and "app", but here they are one key, so the second one fails
        // through FindKey. A backslash in a name could never be reached by a path, as paths are
        // split at it.
        if (!it.value().isObject() || it.key().isEmpty() || it.key().contains(u'\\') || FindKey(Node, it.key()))
            return false;
        Node.Keys.push_back(TyRegKey{it.key(), TyRegNode()});
        // The recursion adds only to the child's own lists, so the reference to the last entry of
        // Node.Keys stays valid while it runs.
        if (!FromJson(it.value().toObject(), Node.Keys.back().Node))
            return false;
    }
    const QJsonObject valueObjects = values.toObject();
    for (auto it = valueObjects.begin(); it != valueObjects.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        const QJsonValue type = o.value(QStringLiteral("type"));
        // The range is tested before the conversion to Cardinal, because converting a double that
        // does not fit an unsigned type is undefined in C++. Unlike a key, a value may have an
        // empty name.
        if (!it.value().isObject() || !type.isDouble() || type.toDouble() < 0 || type.toDouble() > 0xFFFFFFFF ||
            FindValue(Node, it.key()))
            return false;
        TyRegValue v{it.key(), Cardinal(type.toDouble()), {}};
        if (o.value(QStringLiteral("text")).isString()) {
            v.Data = DataOf(o.value(QStringLiteral("text")).toString());
        } else if (o.value(QStringLiteral("number")).isDouble()) {
            v.Data = QByteArray(4, '\0');
            qToLittleEndian<qint32>(qint32(o.value(QStringLiteral("number")).toInteger()), v.Data.data());
        } else if (o.value(QStringLiteral("data")).isString()) {
            // Decoding stops at the first bad character instead of skipping it, so damaged data
            // marks the store as invalid rather than loading as shorter bytes.
            const auto decoded = QByteArray::fromBase64Encoding(o.value(QStringLiteral("data")).toString().toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return false;
            v.Data = *decoded;
        } else {
            return false;
        }
        Node.Values.push_back(std::move(v));
    }
    return true;
}

// One operation on the store: holds the store's lock (shared for reading,
// exclusive for changing) and the tree read under it.
class TyRegistrySession {
public:
    // The lock must be held before Load reads the file. For a change it must be exclusive from the
    // start: the tree is read, edited and written back whole, so another writer in between would
    // have its change overwritten.
    explicit TyRegistrySession(bool Exclusive) {
        const QString folder = ConfigFolder();
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(folder.toStdString()), error);
        // Only the error code counts, as create_directories also returns false when the folder is
        // already there.
        if (error)
            RaiseFileError(SCannotCreateFolder, folder, error.value());
        _Path = folder + QStringLiteral("Registry.json");
        // The lock is on a file of its own because SetAside renames Registry.json, and a lock on
        // that file would move away with it.
        const QString lock = folder + QStringLiteral("Registry.lock");
        // errno is read straight after the failing call. Any call put in between could change the
        // reason that is reported.
        if (!_Lock.Open(lock) || !(Exclusive ? _Lock.LockExclusive() : _Lock.LockShared()))
            RaiseFileError(SCannotLock, lock, errno);
        Load();
    }

    // Walks from the root through the key's names and then through More, giving null at the first
    // missing one. With no names it returns the root itself, which always exists, even in an empty
    // store. The pointer belongs to this session's tree.
    TyRegNode *Find(const TyRegistryKeyHandle &Key, const QStringList &More = {}) {
        TyRegNode *node = &_Roots[int(Key.Root)];
        for (const QString &name : Key.Names + More)
            if (!(node = FindKey(*node, name)))
                return nullptr;
        return node;
    }

    TyRegNode &Existing(const TyRegistryKeyHandle &Key, const QStringList &More = {}) {
        TyRegNode *node = Find(Key, More);
        if (!node)
            RaiseRegistryError(ENOENT);
        return *node;
    }

    // Call only in an exclusive session. It writes the whole tree, all five roots included, so a
    // new store with no keys has five members, each {}. Edits not followed by Save are gone when
    // the session ends.
    void Save() {
        QJsonObject roots;
        for (int r = 0; r < cRootCount; ++r)
            roots.insert(QLatin1String(RootName(TyRegistryRoot(r))), ToJson(_Roots[r]));
        const QByteArray bytes = QJsonDocument(roots).toJson(QJsonDocument::Indented);
        const Ref<CyAtomicOutputStream18> stream = New<CyAtomicOutputStream18>(_Path);
        stream->Write(bytes.constData(), bytes.size());
        stream->Finish();
    }

private:
    void Load() {
        const TyFileHandle file(::open(LocalFileName(_Path).constData(), O_RDONLY | O_CLOEXEC));
        if (!file) {
            // No file yet is a valid, empty store; the first Save creates it.
            if (errno == ENOENT)
                return;
            RaiseFileError(SRegistryCannotRead, _Path, errno);
        }
        QByteArray bytes;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
            // A read interrupted by a signal has delivered nothing and is simply repeated. Other
            // read errors raise here, so an incomplete text is never taken for a damaged store and
            // moved aside.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                RaiseFileError(SRegistryCannotRead, _Path, errno);
            if (n == 0)
                break;
            bytes.append(buffer, n);
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        // A file of zero bytes is not a JSON document, so it counts as invalid, unlike a file that
        // does not exist.
        bool valid = error.error == QJsonParseError::NoError && document.isObject();
        const QJsonObject roots = document.object();
        for (auto it = roots.begin(); valid && it != roots.end(); ++it) {
            int r = 0;
            // Root names are compared with their case. When none matches, r ends at cRootCount and
            // the store is invalid; a root missing from the file just stays empty.
            while (r < cRootCount && it.key() != QLatin1String(RootName(TyRegistryRoot(r))))
                ++r;
            valid = r < cRootCount && it.value().isObject() && FromJson(it.value().toObject(), _Roots[r]);
        }
        if (!valid)
            SetAside();
    }

    // A damaged store is moved aside (never overwritten), said once, and the
    // store starts empty. When it cannot be moved it stays and every
    // operation fails, as before.
    void SetAside() {
        // FromJson may have filled some roots before it met the bad part. They are cleared so that
        // no half-read tree is used or saved later.
        for (TyRegNode &root : _Roots)
            root = TyRegNode();
        const QString aside = InvalidCopyPath(_Path);
        // QFile::rename refuses an existing target: nothing is overwritten.
        if (!QFile::rename(_Path, aside)) {
            // Readers share the lock, so two processes can find the damage at the same moment. The
            // one whose rename comes second sees the file gone and goes on with its cleared roots,
            // without a second message.
            if (!QFileInfo::exists(_Path))
                return; // another process moved it aside meanwhile
            throw QuintleException(SNotValid, {_Path});
        }
        ShowMessageFormat(SSetAside, {_Path, aside, ProductName()}, TyMessageKind::mkWarning);
    }

    QString _Path;
    TyFileLock _Lock;
    TyRegNode _Roots[cRootCount];
};

} // namespace

// Only builds the path; neither the folder nor the file is created or checked.
QString RegistryStorePath() { return ConfigFolder() + QStringLiteral("Registry.json"); }

// ---------------------------------------------------------------------------
// CyRegistry

Ref<IyRegistryKey> CyRegistry::RootKey(TyRegistryRoot Root) {
    // An empty relative path makes the key stand on the root itself, and its getPath is empty.
    return New<CyRegistryKey>(_Access, TyRegistryKeyHandle{Root, {}}, QString());
}

Ref<IyRegistryKey> CyRegistry::OpenKey(const QString &Path) {
    yAssert(!Path.endsWith(u'\\'), cModule, __LINE__);
    // Each root is tried plain and with "Computer\" in front. "Computer\HKEY_USERS\A\B" matches
    // the fifth root, and "A\B" is opened under it. The prefix includes its backslash, so a root
    // name alone matches nothing and raises. Unlike the names below it, the root must be spelled
    // in its exact case.
    for (int r = 0; r < cRootCount; ++r) {
        const QString name = QLatin1String(RootName(TyRegistryRoot(r))) + QLatin1Char('\\');
        for (const QString &prefix : {name, QStringLiteral("Computer\\") + name})
            if (Path.startsWith(prefix))
                return RootKey(TyRegistryRoot(r))->OpenSubKey(Path.mid(prefix.size()));
    }
    throw QuintleException(RESOURCE_STRING("Registry_y", "Cannot open registry key \"%s\"."), {Path});
}

Ref<IyRegistryKeys> CyRegistry::OpenSubKeys(const QString &Path) { return OpenKey(Path)->OpenSubKeys(); }

QString CyRegistry::Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString(const QString &Format, const TyArgs &Args,
                                                                    const QString &Name) {
    return Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString(yString::Format(Format, Args), Name);
}

QString CyRegistry::Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString(const QString &Path, const QString &Name) {
    // The user's own value wins over the machine's. An empty value counts as missing: with ""
    // under HKEY_CURRENT_USER and "x" under HKEY_LOCAL_MACHINE, the result is "x".
    for (TyRegistryRoot root : {TyRegistryRoot::HKEY_CURRENT_USER, TyRegistryRoot::HKEY_LOCAL_MACHINE}) {
        try {
            const QString value = RootKey(root)->OpenSubKey(Path)->getValueAsString(Name);
            if (!value.isEmpty())
                return value;
        } catch (const std::exception &) {
            // A root without the key or the value is the normal case of the
            // search: the next root is asked, and when none answers the
            // failure below is raised.
        }
    }
    throw QuintleException(RESOURCE_STRING("Registry_y", "Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString"));
}

// ---------------------------------------------------------------------------
// CyRegistryKey

CyRegistryKey::CyRegistryKey(Cardinal Access, const TyRegistryKeyHandle &Key, const QString &Path)
    : _Access(Access), _Key(Key), _Path(Path) {
    Wrapped(RESOURCE_STRING("Registry_y", "Cannot open registry key \"%s\"."), Path, [&] {
        // The handle starts as a copy of the parent's, so a parent at A opened with "B\C" stands
        // on A, B, C. _Path keeps just "B\C", which is what getPath returns.
        _Key.Names += SplitPath(Path);
        TyRegistrySession session(false);
        // Called only for its ENOENT; the node found is not kept. The key can still be deleted
        // later, which is why the other methods look it up again.
        session.Existing(_Key);
    });
}

void CyRegistryKey::CreateSubKey(const QString &Path) {
    CheckAccess(_Access, KEY_CREATE_SUB_KEY);
    // The path is checked before the session is opened, so a bad one costs no lock and changes
    // nothing.
    const QStringList names = SplitPath(Path);
    TyRegistrySession session(true);
    TyRegNode *node = &session.Existing(_Key);
    for (const QString &name : names) {
        TyRegNode *child = FindKey(*node, name);
        if (!child) {
            // Adding may move the siblings in memory, but node itself lives in its own parent's
            // list, which is not touched, so it stays valid. The new child's address is taken only
            // after the push.
            node->Keys.push_back(TyRegKey{name, TyRegNode()});
            child = &node->Keys.back().Node;
        }
        node = child;
    }
    session.Save();
}

void CyRegistryKey::DeleteSubKey(const QString &Path) {
    Wrapped(RESOURCE_STRING("Registry_y", "Cannot delete registry key \"%s\"."), Path, [&] {
        // Deleting asks for the same right as creating, as the access masks have none of their own
        // for it.
        CheckAccess(_Access, KEY_CREATE_SUB_KEY);
        QStringList names = SplitPath(Path);
        if (names.isEmpty())
            RaiseRegistryError(EINVAL);
        // For "A\B\C" the parent is looked up with A and B, and C is then searched among its keys.
        // An empty path has no last name, so a key cannot delete itself this way.
        const QString last = names.takeLast();
        TyRegistrySession session(true);
        TyRegNode &parent = session.Existing(_Key, names);
        auto it = std::find_if(parent.Keys.begin(), parent.Keys.end(),
                               [&](const auto &k) { return SameName(k.Name, last); });
        if (it == parent.Keys.end())
            RaiseRegistryError(ENOENT);
        if (!it->Node.Keys.empty())
            RaiseRegistryError(ENOTEMPTY);
        // The key's values go with it; only subkeys prevent a deletion.
        parent.Keys.erase(it);
        session.Save();
    });
}

// The new key inherits this key's access mask and is checked for existence at once.
Ref<IyRegistryKey> CyRegistryKey::OpenSubKey(const QString &Path) { return New<CyRegistryKey>(_Access, _Key, Path); }

Ref<IyRegistryKeys> CyRegistryKey::OpenSubKeys() { return New<CyRegistryKeys>(_Access, _Key); }

Ref<IyRegistryValues> CyRegistryKey::OpenValues() { return New<CyRegistryValues>(_Access, _Key); }

Cardinal CyRegistryKey::ReadData(const QString &Name, void *Data, Cardinal DataLength) {
    return Wrapped(RESOURCE_STRING("Registry_y", "Cannot read registry value \"%s\"."), Name, [&] {
        CheckAccess(_Access, KEY_QUERY_VALUE);
        TyRegistrySession session(false);
        const TyRegValue *value = FindValue(session.Existing(_Key), Name);
        if (!value)
            RaiseRegistryError(ENOENT);
        // The size is known before anything is copied, so a buffer that is too small is left
        // untouched. A caller that first asks for the size and then reads does so in two sessions,
        // and the value may have grown in between.
        const Cardinal size = Cardinal(value->Data.size());
        if (Data) {
            if (DataLength < size)
                RaiseRegistryError(EOVERFLOW);
            std::memcpy(Data, value->Data.constData(), size);
        }
        return size;
    });
}

void CyRegistryKey::WriteData(const QString &Name, Cardinal Type_, const void *Data, Cardinal DataLength) {
    Wrapped(RESOURCE_STRING("Registry_y", "Cannot write registry value \"%s\"."), Name, [&] {
        CheckAccess(_Access, KEY_SET_VALUE);
        // Without a buffer the value becomes empty, whatever DataLength says.
        const QByteArray data(static_cast<const char *>(Data), qsizetype(Data ? DataLength : 0));
        if (Type_ == REG_SZ) {
            // A line break would not survive the texts built from the value.
            const uchar *p = reinterpret_cast<const uchar *>(data.constData());
            // Looks at whole 16-bit units up to the first zero, so a single odd byte at the end
            // and anything after the terminator are not tested.
            for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
                const quint16 c = qFromLittleEndian<quint16>(p + i);
                if (c == 0)
                    break;
                if (c == '\n' || c == '\r')
                    throw QuintleException(RESOURCE_STRING("Registry_y", "Invalid registry value."));
            }
        }
        TyRegistrySession session(true);
        TyRegNode &node = session.Existing(_Key);
        // An existing value gets a new type and new data but keeps the spelling of its name:
        // writing "path" over "Path" leaves "Path". The key itself must exist; it is not created
        // here.
        if (TyRegValue *value = FindValue(node, Name)) {
            value->Type = Type_;
            value->Data = data;
        } else {
            node.Values.push_back({Name, Type_, data});
        }
        session.Save();
    });
}

bool CyRegistryKey::ValueExists(const QString &Name) {
    try {
        CheckAccess(_Access, KEY_QUERY_VALUE);
        TyRegistrySession session(false);
        // Find and not Existing, so a missing key is an ordinary false. The catch covers missing
        // access and a store that cannot be locked or read.
        TyRegNode *node = session.Find(_Key);
        return node && FindValue(*node, Name);
    } catch (const std::exception &) {
        return false;
    }
}

int32_t CyRegistryKey::getValueAsInteger(const QString &Name) {
    // Zeroed first because shorter data fills only the low bytes: 01 02 reads as 0x0201, or 513.
    // More than four bytes raise EOVERFLOW in ReadData. The stored type is not checked.
    char bytes[4] = {};
    ReadData(Name, bytes, sizeof bytes);
    return qFromLittleEndian<qint32>(bytes);
}

void CyRegistryKey::setValueAsInteger(const QString &Name, int32_t Value) {
    char bytes[4];
    // 258 is stored as 02 01 00 00 on any host, the order that getValueAsInteger and the JSON
    // "number" form expect.
    qToLittleEndian<qint32>(Value, bytes);
    WriteData(Name, REG_DWORD, bytes, sizeof bytes);
}

QString CyRegistryKey::getValueAsString(const QString &Name) {
    return Wrapped(RESOURCE_STRING("Registry_y", "Cannot read registry value \"%s\"."), Name, [&] {
        CheckAccess(_Access, KEY_QUERY_VALUE);
        TyRegistrySession session(false);
        QString text;
        if (const int error = StringValueOf(session.Find(_Key), Name, text))
            RaiseRegistryError(error);
        return text;
    });
}

bool CyRegistryKey::TryGetValueAsString(const QString &Path, const QString &Name, QString &Value) {
    if ((_Access & KEY_QUERY_VALUE) != KEY_QUERY_VALUE)
        return false;
    TyRegistryKeyHandle key = _Key;
    if (!Path.isEmpty()) {
        // Splits by itself because SplitPath raises on an empty name, where this method must
        // return false. A null QString compares equal to an empty one, so contains finds such a
        // name.
        const QStringList names = Path.split(u'\\');
        if (names.contains(QString()))
            return false;
        key.Names += names;
    }
    // Stands outside any catch, so failures to lock or read the store do raise, while a missing
    // key or value only gives false and leaves Value as it was.
    TyRegistrySession session(false);
    return StringValueOf(session.Find(key), Name, Value) == 0;
}

void CyRegistryKey::setValueAsString(const QString &Name, const QString &Value) {
    if (!Value.isEmpty()) {
        // The terminating zero is part of the stored data, as StringValueOf always takes one unit
        // off. WriteData adds the error text, so this branch needs no Wrapped of its own.
        const QByteArray data = DataOf(Value);
        WriteData(Name, REG_SZ, data.constData(), Cardinal(data.size()));
        return;
    }
    Wrapped(RESOURCE_STRING("Registry_y", "Cannot write registry value \"%s\"."), Name, [&] {
        CheckAccess(_Access, KEY_SET_VALUE);
        TyRegistrySession session(true);
        TyRegNode &node = session.Existing(_Key);
        auto it = std::find_if(node.Values.begin(), node.Values.end(),
                               [&](const TyRegValue &v) { return SameName(v.Name, Name); });
        // Setting an empty text twice therefore raises the second time, because the first call has
        // already removed the value.
        if (it == node.Values.end())
            RaiseRegistryError(ENOENT);
        node.Values.erase(it);
        session.Save();
    });
}

// ---------------------------------------------------------------------------
// Listings

CyRegistryKeys::CyRegistryKeys(Cardinal Access, const TyRegistryKeyHandle &Key) : _Keys(New<CyStringDictionary>(1)) {
    CheckAccess(Access, KEY_ENUMERATE_SUB_KEYS);
    // The names are copied here and the session ends with the constructor, so the listing is a
    // snapshot: keys created or deleted later do not show in it, and reading it takes no lock.
    TyRegistrySession session(false);
    for (const auto &k : session.Existing(Key).Keys)
        _Keys->Insert({k.Name});
}

CyRegistryValues::CyRegistryValues(Cardinal Access, const TyRegistryKeyHandle &Key)
    : _Values(New<CyStringDictionary>(1)) {
    // Listing value names needs the same right as reading values, while listing subkeys has a
    // right of its own.
    CheckAccess(Access, KEY_QUERY_VALUE);
    TyRegistrySession session(false);
    for (const TyRegValue &v : session.Existing(Key).Values)
        _Values->Insert({v.Name});
}
