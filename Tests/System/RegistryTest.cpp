// The registry store: key paths in both written forms, value types, listings,
// the error texts, and a store that is written atomically and never
// overwritten when damaged.
#include "Collections/Exception_y.h"
#include "System/Registry_y.h"

#include <gtest/gtest.h>

#include "Collections/Hooks_y.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The message and its first reason, as a warning box shows them.
template <class F> QString Raised(F Body) {
    // The text comes from GetExceptionMessage, so a test checks the wording a user would read,
    // with the reason on a second line after \r\n. Only exceptions derived from std::exception are
    // caught; another type would leave this helper and fail the test.
    try {
        Body();
    } catch (const std::exception &e) {
        return GetExceptionMessage(e);
    }
    // A marker instead of an empty string: a body that unexpectedly succeeds shows up in the
    // failed comparison as such.
    return QStringLiteral("<nothing raised>");
}

// Collects the names in index order, so comparisons with the result check the order of the listing
// as well as its content.
QStringList Keys(const Ref<IyRegistryKeys> &K) {
    QStringList r;
    for (int32_t i = 0; i < K->getCount(); ++i)
        r << K->getRegistryKeys(i);
    return r;
}

// Yields value names, not their data. The default value of a key has the empty name and appears as
// "".
QStringList Values(const Ref<IyRegistryValues> &V) {
    QStringList r;
    for (int32_t i = 0; i < V->getCount(); ++i)
        r << V->getRegistryValues(i);
    return r;
}

// Every test starts from a new store holding one key path under the current user. _Registry has
// full access, and _Key is that key opened through its full path.
class Registry : public testing::Test {
protected:
    void SetUp() override {
        // The store is a file shared by all registry objects, so it goes before the registry is
        // made; otherwise values of the previous test would still be there.
        QFile::remove(RegistryStorePath());
        _Registry = New<CyRegistry>(KEY_ALL_ACCESS);
        // CreateSubKey takes a path relative to its root and makes the missing levels in between:
        // in the empty store not even Software exists yet. OpenKey does not create, so the order
        // of these two lines matters.
        _Registry->getCURRENT_USER()->CreateSubKey(QStringLiteral("Software\\Tarnwick 22\\Localization"));
        _Key = _Registry->OpenKey(QStringLiteral("HKEY_CURRENT_USER\\Software\\Tarnwick 22\\Localization"));
    }

    Ref<IyRegistry> _Registry;
    Ref<IyRegistryKey> _Key;
};

} // namespace

TEST_F(Registry, PathsInBothFormsAndTheirErrors) {
    _Key->setValueAsString(QStringLiteral("Language"), QStringLiteral("de"));
    // The "Computer\" prefix is optional and leads to the same key. getPath returns neither the
    // prefix nor the root name.
    const Ref<IyRegistryKey> other = _Registry->OpenKey(
        QStringLiteral("Computer\\HKEY_CURRENT_USER\\Software\\Tarnwick 22\\Localization"));
    EXPECT_EQ(other->getValueAsString(QStringLiteral("Language")), QStringLiteral("de"));
    EXPECT_EQ(other->getPath(), QStringLiteral("Software\\Tarnwick 22\\Localization"));
    // Key and value names ignore case below the root.
    EXPECT_EQ(_Registry->OpenKey(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\tarnwick 22\\localization"))
                  ->getValueAsString(QStringLiteral("LANGUAGE")),
              QStringLiteral("de"));

    // Unlike the names below it, the root name is compared with case. An unknown root gives the
    // whole path as written and no reason line, while the errors below the root quote the path
    // without its root.
    EXPECT_EQ(Raised([&] { _Registry->OpenKey(QStringLiteral("hkey_current_user\\Software")); }),
              QStringLiteral("Cannot open registry key \"hkey_current_user\\Software\"."));
    EXPECT_EQ(
        Raised([&] { _Registry->OpenKey(QStringLiteral("HKEY_CURRENT_USER\\Software\\Nowhere")); }),
        QStringLiteral("Cannot open registry key \"Software\\Nowhere\".\r\nThe registry key or value does not exist."));
    // The doubled backslash means an empty key name, which is reported as an invalid path rather
    // than as a missing key.
    EXPECT_EQ(Raised([&] { _Registry->OpenKey(QStringLiteral("HKEY_CURRENT_USER\\Software\\\\x")); }),
              QStringLiteral("Cannot open registry key \"Software\\\\x\".\r\nThe registry path is invalid."));
    // A trailing backslash is an assertion, not an exception: it ends the process, so Raised
    // cannot catch it. EXPECT_EXIT runs the call in a child process and checks its exit code and
    // its error output.
    EXPECT_EXIT(_Registry->OpenKey(QStringLiteral("HKEY_CURRENT_USER\\Software\\")),
                testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

TEST_F(Registry, ValueTypes) {
    _Key->setValueAsInteger(QStringLiteral("Count"), -5);
    _Key->setValueAsBoolean(QStringLiteral("On"), true);
    _Key->setValueAsString(QStringLiteral("Text"), QStringLiteral("Bär"));
    _Key->setValueAsString(QStringLiteral("Short"), QStringLiteral("a"));
    EXPECT_EQ(_Key->getValueAsInteger(QStringLiteral("Count")), -5);
    EXPECT_TRUE(_Key->getValueAsBoolean(QStringLiteral("On")));
    EXPECT_EQ(_Key->getValueAsString(QStringLiteral("Text")), QStringLiteral("Bär"));
    // With no buffer the call returns the size needed: three characters and the zero are four
    // UTF-16 units, 8 bytes.
    EXPECT_EQ(_Key->ReadData(QStringLiteral("Text"), nullptr, 0), 8u); // terminating zero counted

    // The stored type is not checked: a short string reads as its first four
    // bytes, a longer one does not fit.
    EXPECT_EQ(_Key->getValueAsInteger(QStringLiteral("Short")), 'a');
    // An integer read has room for 4 bytes and this text takes 8, so it fails instead of being cut
    // off. "Short" passes above because "a" and its zero are exactly 61 00 00 00.
    EXPECT_EQ(Raised([&] { _Key->getValueAsInteger(QStringLiteral("Text")); }),
              QStringLiteral("Cannot read registry value \"Text\".\r\nMore data is available."));
    // A text stored without its terminating zero loses its last character.
    const char16_t raw[] = {u'a', u'b', u'c'};
    // WriteData stores the 6 bytes as given and adds no zero. The text read takes the last unit
    // for the terminator and drops it, whatever it is.
    _Key->WriteData(QStringLiteral("Raw"), REG_SZ, raw, sizeof raw);
    EXPECT_EQ(_Key->getValueAsString(QStringLiteral("Raw")), QStringLiteral("ab"));

    EXPECT_TRUE(_Key->ValueExists(QStringLiteral("count")));
    EXPECT_FALSE(_Key->ValueExists(QStringLiteral("Missing")));
    EXPECT_EQ(Raised([&] { _Key->getValueAsString(QStringLiteral("Missing")); }),
              QStringLiteral("Cannot read registry value \"Missing\".\r\nThe registry key or value does not exist."));
}

// The start reads the language through the non-raising look-up: it answers
// the text the raising read gives, and false exactly where that one raises,
// for a missing key or value, an odd size, a bad path and a key without read
// access alike.
TEST_F(Registry, TheNonRaisingReadAnswersAsTheRaisingOne) {
    const char16_t raw[] = {u'a', u'b', u'c'};
    _Key->WriteData(QStringLiteral("Raw"), REG_SZ, raw, sizeof raw);
    _Key->setValueAsString(QStringLiteral("Text"), QStringLiteral("Bär"));
    // Three bytes are one and a half UTF-16 units. The values Odd and One cover sizes that cannot
    // be text, and Empty covers a value that exists with no bytes at all.
    const char odd[] = {'a', 0, 'b'};
    _Key->WriteData(QStringLiteral("Odd"), REG_BINARY, odd, sizeof odd);
    _Key->WriteData(QStringLiteral("One"), REG_BINARY, odd, 1);
    _Key->WriteData(QStringLiteral("Empty"), REG_SZ, nullptr, 0);
    // Stored as the bytes 41 00 43 00, which are the two units 'A' and 'C' when read as text: an
    // even size, although the value was written as a number.
    _Key->setValueAsInteger(QStringLiteral("Number"), 0x430041);
    const Ref<IyRegistryKey> user = _Registry->getCURRENT_USER();
    // The access rights given to the registry object carry over to the root keys it hands out, so
    // the same store can be seen here with and without the right to read.
    const Ref<IyRegistryKey> readOnly = New<CyRegistry>(KEY_READ)->getCURRENT_USER();
    const Ref<IyRegistryKey> noQuery = New<CyRegistry>(KEY_WRITE)->getCURRENT_USER();
    const QString path = QStringLiteral("Software\\Tarnwick 22\\Localization");
    // Each row is a starting key, a path below it and a value name. The local machine row fails
    // because SetUp creates the path under the current user only, and the last row uses an empty
    // path to mean the starting key itself.
    const struct {
        Ref<IyRegistryKey> Root;
        QString Path, Name;
    } cases[] = {
        {user, path, QStringLiteral("Text")},
        {user, path, QStringLiteral("text")},
        {user, path, QStringLiteral("Raw")},
        {user, path, QStringLiteral("Odd")},
        {user, path, QStringLiteral("One")},
        {user, path, QStringLiteral("Empty")},
        {user, path, QStringLiteral("Number")},
        {user, path, QStringLiteral("Missing")},
        {readOnly, path, QStringLiteral("Text")},
        {noQuery, path, QStringLiteral("Text")},
        {user, QStringLiteral("Software\\Nothing"), QStringLiteral("Text")},
        {user, QStringLiteral("Software\\\\Tarnwick 22"), QStringLiteral("Text")},
        {_Registry->getLOCAL_MACHINE(), path, QStringLiteral("Text")},
        {_Key, QString(), QStringLiteral("Text")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.Path + u' ' + c.Name));
        bool raised = false;
        QString expected;
        try {
            // The raising read supplies the expected answer, so the table needs no results of its
            // own. Either step may raise, the opening of the key or the reading of the value, and
            // both count the same.
            expected = (c.Path.isEmpty() ? c.Root : c.Root->OpenSubKey(c.Path))->getValueAsString(c.Name);
        } catch (const std::exception &) {
            raised = true;
        }
        // Preset so that a failed look-up can be seen to leave the caller's variable alone; a
        // default put there beforehand survives.
        QString value = QStringLiteral("unchanged");
        EXPECT_EQ(c.Root->TryGetValueAsString(c.Path, c.Name, value), !raised);
        EXPECT_EQ(value, raised ? QStringLiteral("unchanged") : expected);
    }
    EXPECT_EQ(Raised([&] { _Key->getValueAsString(QStringLiteral("Odd")); }),
              QStringLiteral("Cannot read registry value \"Odd\".\r\nMore data is available."));
}

TEST_F(Registry, EmptyTextDeletesAndLineBreaksAreRefused) {
    _Key->setValueAsString(QStringLiteral("Language"), QStringLiteral("fr"));
    // The refusal comes before anything is stored, so the earlier "fr" is still read afterwards.
    EXPECT_EQ(Raised([&] { _Key->setValueAsString(QStringLiteral("Language"), QStringLiteral("a\r\nb")); }),
              QStringLiteral("Cannot write registry value \"Language\".\r\nInvalid registry value."));
    EXPECT_EQ(_Key->getValueAsString(QStringLiteral("Language")), QStringLiteral("fr"));
    _Key->setValueAsString(QStringLiteral("Language"), QString());
    EXPECT_FALSE(_Key->ValueExists(QStringLiteral("Language")));
    // Since empty text means delete, a second time there is nothing to delete, and that is an
    // error, worded as a failed write.
    EXPECT_EQ(Raised([&] { _Key->setValueAsString(QStringLiteral("Language"), QString()); }),
              QStringLiteral("Cannot write registry value \"Language\".\r\nThe registry key or value does not exist."));
}

TEST_F(Registry, ListingsAndDeletingKeys) {
    const Ref<IyRegistryKey> software = _Registry->OpenKey(QStringLiteral("HKEY_CURRENT_USER\\Software"));
    // Creates Zeta as well as Inner.
    software->CreateSubKey(QStringLiteral("Zeta\\Inner"));
    software->CreateSubKey(QStringLiteral("Alpha"));
    // Sorted by name, not by creation, and limited to direct children: Inner is not listed here.
    EXPECT_EQ(Keys(software->OpenSubKeys()), QStringList({"Alpha", "Tarnwick 22", "Zeta"}));
    EXPECT_EQ(Keys(_Registry->OpenSubKeys(QStringLiteral("HKEY_CURRENT_USER\\Software\\Zeta"))),
              QStringList({"Inner"}));
    _Key->setValueAsString(QStringLiteral("Version ID"), QStringLiteral("7"));
    _Key->setValueAsInteger(QStringLiteral("Language"), 1);
    _Key->setValueAsInteger(QString(), 2); // the key's default value
    EXPECT_EQ(Values(_Key->OpenValues()), QStringList({"", "Language", "Version ID"}));

    // Deleting does not reach down into subkeys; they have to go first, from the innermost
    // outwards.
    EXPECT_EQ(Raised([&] { software->DeleteSubKey(QStringLiteral("Zeta")); }),
              QStringLiteral("Cannot delete registry key \"Zeta\".\r\nThe registry key has subkeys."));
    software->DeleteSubKey(QStringLiteral("Zeta\\Inner"));
    software->DeleteSubKey(QStringLiteral("zeta"));
    EXPECT_EQ(Raised([&] { software->DeleteSubKey(QStringLiteral("Zeta")); }),
              QStringLiteral("Cannot delete registry key \"Zeta\".\r\nThe registry key or value does not exist."));
    EXPECT_EQ(Keys(software->OpenSubKeys()), QStringList({"Alpha", "Tarnwick 22"}));
}

TEST_F(Registry, CurrentUserOrLocalMachine) {
    const QString path = QStringLiteral("Software\\Tarnwick 22");
    const Ref<IyRegistryKey> machine = _Registry->getLOCAL_MACHINE();
    machine->CreateSubKey(path);
    machine->OpenSubKey(path)->setValueAsString(QStringLiteral("Install"), QStringLiteral("machine"));
    // The path may be a format with its arguments: %s and %d are filled in and give the same text
    // as path. The user has no such value yet, so the machine's is returned.
    EXPECT_EQ(_Registry->Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString(
                  QStringLiteral("Software\\%s %d"), {QStringLiteral("Tarnwick"), 22}, QStringLiteral("Install")),
              QStringLiteral("machine"));
    // An empty per-user value falls through; a non-empty one wins.
    const char16_t empty[] = {0};
    // Written raw because setValueAsString with empty text would delete the value. This one exists
    // and holds just the terminating zero.
    _Registry->getCURRENT_USER()->OpenSubKey(path)->WriteData(QStringLiteral("Install"), REG_SZ, empty, sizeof empty);
    EXPECT_EQ(_Registry->Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString(path, QStringLiteral("Install")),
              QStringLiteral("machine"));
    _Registry->getCURRENT_USER()->OpenSubKey(path)->setValueAsString(QStringLiteral("Install"), QStringLiteral("user"));
    EXPECT_EQ(_Registry->Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString(path, QStringLiteral("Install")),
              QStringLiteral("user"));
    // With the value in neither root, the message is just the method's name, without a path or a
    // reason.
    EXPECT_EQ(Raised([&] { _Registry->Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString(path, QStringLiteral("No")); }),
              QStringLiteral("Get_CURRENT_USER_or_LOCAL_MACHINE_ValueAsString"));
}

TEST_F(Registry, ReadAccessCannotChange) {
    const Ref<IyRegistryKey> key = New<CyRegistry>(KEY_READ)->OpenKey(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Tarnwick 22\\Localization"));
    EXPECT_EQ(Raised([&] { key->setValueAsString(QStringLiteral("Language"), QStringLiteral("de")); }),
              QStringLiteral("Cannot write registry value \"Language\".\r\nAccess is denied."));
    EXPECT_THROW(key->CreateSubKey(QStringLiteral("X")), QuintleException);
    // Listing needs read access only, and the empty result shows that the refused write left
    // nothing behind.
    EXPECT_EQ(Values(key->OpenValues()), QStringList());
}

TEST_F(Registry, StoreIsSharedAndAtomic) {
    _Key->setValueAsString(QStringLiteral("Language"), QStringLiteral("de"));
    // Another registry object (as another process) reads what was written.
    EXPECT_EQ(New<CyRegistry>(KEY_READ)
                  ->OpenKey(QStringLiteral("HKEY_CURRENT_USER\\Software\\Tarnwick 22\\Localization"))
                  ->getValueAsString(QStringLiteral("Language")),
              QStringLiteral("de"));
    const QString store = RegistryStorePath();
    // No temporary file remains after a write, and the lock is a file of its own beside the store.
    EXPECT_EQ(QDir(QFileInfo(store).path()).entryList(QDir::Files), QStringList({"Registry.json", "Registry.lock"}));
    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\"text\": \"de\""));
}

// A damaged store is moved aside under a dated name (never overwritten), said
// once, and the registry goes on empty; a second damaged store the same day
// takes the next free name.
TEST_F(Registry, DamagedStoreIsKeptAsideAndTheRegistryStartsEmpty) {
    const QString store = RegistryStorePath();
    const QDir folder(QFileInfo(store).path());
    // Files kept by an earlier run on the same day would occupy the names expected below and shift
    // the numbering.
    for (const QString &old : folder.entryList({QStringLiteral("Registry.json.invalid-*")}, QDir::Files))
        QFile::remove(folder.filePath(old));
    const QString aside = store + QStringLiteral(".invalid-") + QDate::currentDate().toString(Qt::ISODate);
    QStringList boxes;
    SetMessageBoxHook([&](TyMessageKind Kind, TyMessageButtons, const QString &, const QString &Text) {
        EXPECT_EQ(Kind, TyMessageKind::mkWarning);
        boxes << Text;
        return idOK;
    });
    // Two kinds of damage: JSON that breaks off, and well-formed JSON with a root name the
    // registry does not know. Both count as invalid.
    const QByteArray damaged[] = {"{\"HKEY_CURRENT_USER\": [", "{\"HKEY_NOWHERE\": {}}"};
    const QString names[] = {aside, aside + QStringLiteral("-2")};
    for (int i = 0; i < 2; ++i) {
        // In the second round this works through the _Key opened in SetUp, although the store was
        // lost and its path created anew in between: a key object finds its place by path at each
        // access.
        _Key->setValueAsString(QStringLiteral("Language"), QStringLiteral("de"));
        QFile file(store);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged[i]);
        // Closing flushes the bytes to disk before the registry reads the file.
        file.close();

        // Opening the key finds an empty store; creating it again works.
        EXPECT_EQ(Raised([&] { _Registry->OpenKey(QStringLiteral("HKEY_CURRENT_USER\\Software")); }).toStdString(),
                  "Cannot open registry key \"Software\".\r\n"
                  "The registry key or value does not exist.");
        // Reading moves the damaged file away but writes no empty one in its place; a store
        // appears again with the next change.
        EXPECT_FALSE(QFile::exists(store));
        QFile kept(names[i]);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damaged[i]);
        // One more box per damaged file. It must hold before boxes[i] is read, hence ASSERT.
        ASSERT_EQ(boxes.size(), i + 1);
        EXPECT_EQ(boxes[i], QStringLiteral("The registry file \"%1\" is not valid. It has been kept as \"%2\", and "
                                           "Tarnwick starts with an empty registry.")
                                .arg(store, names[i]));
        _Registry->getCURRENT_USER()->CreateSubKey(QStringLiteral("Software\\Tarnwick 22\\Localization"));
        // Creating the key reads and writes the new store without a further warning.
        EXPECT_EQ(boxes.size(), i + 1);
    }
    // The hook refers to the local list boxes, so a message box shown after this function returns
    // would write to a destroyed object.
    SetMessageBoxHook(nullptr);
}

TEST_F(Registry, ErrorsNameTheFileAndTheSystemsReason) {
    const QString store = RegistryStorePath();
    // A folder in the store's place cannot be read.
    QFile::remove(store);
    // A folder fails with EISDIR for root too, which file permissions would not ensure.
    ASSERT_TRUE(QDir().mkpath(store));
    // The message goes from the outside in: the value asked for, then the store file, then the
    // system's reason. A store that cannot be read is thus an error for the caller, not a damaged
    // store to be moved aside.
    EXPECT_EQ(Raised([&] { _Key->getValueAsString(QStringLiteral("Language")); }).toStdString(),
              QStringLiteral("Cannot read registry value \"Language\".\r\nCannot read the registry file \"%1\". %2")
                  .arg(store, QuintleException::SystemMessage(EISDIR))
                  .toStdString());
    // QFile::remove does not delete folders, so SetUp of a following test could not clear this one
    // away.
    ASSERT_TRUE(QDir().rmdir(store));
}
