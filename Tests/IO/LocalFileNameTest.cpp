// Names that are not UTF-8: the door between names and bytes carries each
// byte that does not decode as a lone surrogate and back, so such a file
// opens, saves and lists under its own name.
#include "IO/AtomicOutputStream18_y.h"
#include "IO/FileSystemShell_y.h"
#include "IO/PIDL_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/ShellFolder_y.h"
#include "Platform/Shell/LocalFile_y.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray Bytes(const QString &Folder, const char *Name) { return LocalFileName(Folder) + '/' + Name; }

QByteArray ReadAll(const QByteArray &Name) {
    QByteArray r;
    const TyFileHandle f(::open(Name.constData(), O_RDONLY));
    char buffer[256];
    for (ssize_t n; f && (n = ::read(f.Get(), buffer, sizeof buffer)) > 0;)
        r.append(buffer, n);
    return f ? r : QByteArray("<missing>");
}

} // namespace

TEST(LocalFileName, EveryByteSequenceComesBackUnchanged) {
    const struct {
        const char *Bytes;
        const char16_t *Text;
    } cases[] = {
        {"caf\xC3\xA9.xml", u"caf\u00E9.xml"},             // UTF-8
        {"caf\xE9.xml", u"caf\xDCE9.xml"},                 // Latin-1
        {"\xF0\x9F\x98\x80", u"\U0001F600"},               // outside the BMP
        {"a\xC3", u"a\xDCC3"},                             // cut short
        {"\xC0\xAF", u"\xDCC0\xDCAF"},                     // overlong
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"}, // past U+10FFFF
        {"\xFF\xFE", u"\xDCFF\xDCFE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Bytes);
        const QString text = LocalFileNameDecoded(c.Bytes);
        EXPECT_EQ(text, QString::fromUtf16(c.Text));
        EXPECT_EQ(LocalFileName(text), QByteArray(c.Bytes));
    }
}

TEST(LocalFileName, ALatin1NameOpensSavesAndListsUnderItsOwnName) {
    QTemporaryDir dir;
    const QByteArray raw = Bytes(dir.path(), "caf\xE9.xml");
    {
        const TyFileHandle f(::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644));
        ASSERT_TRUE(f);
        ASSERT_EQ(::write(f.Get(), "<a/>", 4), 4);
    }
    // Listed under its own bytes.
    const Ref<IyShellFolder> folder = New<CyShellFolder>(ItemIDListFromPath(dir.path()));
    const Ref<IyShellEnumIDList> e = folder->EnumObjects();
    TyItemIDList item;
    ASSERT_TRUE(e->Next(item));
    const QString path = dir.path() + QStringLiteral("/caf") + QChar(char16_t(0xDCE9)) + QStringLiteral(".xml");
    EXPECT_EQ(item.last(), QFileInfo(path).fileName());
    EXPECT_EQ(LocalFileName(ItemIDListToPath(ItemIDListFromPath(dir.path()) + item)), raw);

    // Opened by the local file system's stream.
    const Ref<IyInputStream> in = New<CyShellFileSystemBufferedRewindableInputStream>(path);
    char buffer[8] = {};
    EXPECT_EQ(in->Read(buffer, sizeof buffer), 4);
    EXPECT_EQ(QByteArray(buffer), QByteArray("<a/>"));

    // Saved in place, with nothing beside it under another name.
    const Ref<CyAtomicOutputStream18> out = New<CyAtomicOutputStream18>(path);
    out->Write("<b/>", 4);
    out->Finish();
    EXPECT_EQ(ReadAll(raw), QByteArray("<b/>"));
    const Ref<IyShellEnumIDList> after = folder->EnumObjects();
    ASSERT_TRUE(after->Next(item));
    EXPECT_EQ(LocalFileName(item.last()), QByteArray("caf\xE9.xml"));
    EXPECT_FALSE(after->Next(item));
    ::unlink(raw.constData()); // Qt's own names cannot reach it
}
