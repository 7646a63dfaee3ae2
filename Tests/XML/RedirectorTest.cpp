// The redirector: where each content comes from, what listeners record,
// freshness of cached files, failures kept only for the run that met them,
// and the origin check on every fetch of the DOM layer.
#include "XML/Redirector_y.h"

#include "DOM/MSXML/DOM.h"
#include "DOM/MSXML/Fetch.h"
#include "DOM/MSXML/SchemaCollection.h"
#include "DOM/MSXML/XSLTemplate.h"
#include "DOM/SchemaModel/SchemaModel.h"
#include "IO/BufferedStreams_y.h"
#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "Support/TestPaths.h"
#include "Support/TrickleStream.h"
#include "XML/GlobalUniqueIDCreator_y.h"
#include "XML/MSSAX_xT.h"
#include "XML/MSXMLFactory_y.h"
#include "XML/Resolver_y.h"
#include "XML/XMLCatalog_y.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Records what the redirector reports to a listener. The identifiers that some events carry are
// ignored, so the checks rest on the kind of event and its URL.
class CyRecorder : public CyObject, public virtual IyRedirectorListener {
public:
    // Holds two entries per event: the bare name, then the name, a space and the URL. Its size is
    // therefore twice the number of events.
    std::vector<std::string> Events;
    void OpenFail(const Ref<IyURL> &URL) override { Add("OpenFail", URL); }
    void OpenFromCache(UInt64, const Ref<IyURL> &URL) override { Add("OpenFromCache", URL); }
    void OpenFromEditor(const Ref<IyURL> &URL) override { Add("OpenFromEditor", URL); }
    void OpenFromFileSystem(UInt64, const Ref<IyURL> &URL) override { Add("OpenFromFileSystem", URL); }
    void OpenFromFramework(UInt64, const Ref<IyURL> &URL) override { Add("OpenFromFramework", URL); }
    void AddToCache(const Ref<IyURL> &URL) override { Add("AddToCache", URL); }
    void RemoveFromCache(const Ref<IyURL> &URL) override { Add("RemoveFromCache", URL); }
    // Compares whole strings, so it counts the bare names and not the entries with a URL.
    int Count(const std::string &Event) const { return int(std::count(Events.begin(), Events.end(), Event)); }
    // The space after the event name keeps the bare entries out of the match. The URL is compared
    // by its end, because the temporary folder in front of it changes from run to run.
    bool Has(const std::string &Event, const QString &URLEnd) const {
        for (const auto &e : Events)
            if (e.rfind(Event + " ", 0) == 0 && QString::fromStdString(e).endsWith(URLEnd))
                return true;
        return false;
    }

private:
    void Add(const char *Event, const Ref<IyURL> &URL) {
        Events.push_back(Event);
        Events.push_back(std::string(Event) + " " + URL->getToStr().toStdString());
    }
};

// Gives each test a new temporary folder and ways to name a file in it as a path, as URL text or
// as an IyURL. The redirector's cache belongs to the process and outlives the fixture, which is
// why TearDown clears entries by name.
class RedirectorTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Path(const QString &Name) { return Dir.filePath(Name); }
    QString URL(const QString &Name) { return QUrl::fromLocalFile(Path(Name)).toString(); }
    Ref<IyURL> URLOf(const QString &Name) { return New<CyURL>(URL(Name)); }
    void Write(const QString &Name, const QByteArray &Content) {
        QFile f(Path(Name));
        // A failed ASSERT here leaves Write and not the test that called it; the test then goes on
        // with the file missing.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Content);
    }
    // Reads in pieces of 256 bytes until Read returns 0 or less, so a short read does not end the
    // loop early.
    static QByteArray ReadAll(const Ref<IyInputStream> &S) {
        QByteArray r;
        char b[256];
        for (Int64 n; (n = S->Read(b, sizeof b)) > 0;)
            r.append(b, qsizetype(n));
        return r;
    }
    // Drops the cached content under the listed names. A test that uses other names has to remove
    // them itself. A derived fixture that overrides this must call it as well.
    void TearDown() override {
        for (const char *name :
             {"doc.xml", "r.dtd", "e.ent", "missing.dtd", "a.txt", "secret.dtd", "schema.xsd", "part.xsd"})
            Redirector()->RemoveFromCache(URLOf(QString::fromLatin1(name)));
    }
};

// Validation is off and externals are on: the DTD and the entities are fetched and expanded, while
// a breach of the DTD's declarations is no error. A failed load is not raised; the caller reads
// getParseError.
Ref<IyDOMDocument> LoadWithExternals(const QString &URL) {
    Ref<IyDOMDocument> d = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    d->setValidateOnParse(false);
    d->setResolveExternals(true);
    d->load(URL);
    return d;
}

// Makes the redirector the DOM layer's URL opener for a scope. The previous opener is saved in the
// initializer, before the body replaces it, and put back at the end, so scopes can be nested.
struct TyOpenerScope {
    TyOpenerScope() : _Previous(GetMSXMLURLOpener()) { InstallRedirectorAsMSXMLURLOpener(); }
    ~TyOpenerScope() { SetMSXMLURLOpener(_Previous); }
    TyMSXMLURLOpener _Previous;
};

} // namespace

TEST_F(RedirectorTest, ListenerSeesEveryFetchOfADocumentLoad) {
    // A chain of three files: the document names r.dtd, and r.dtd declares the entity whose text
    // is in e.ent. The x element in the result shows that the whole chain was read.
    Write("doc.xml", "<!DOCTYPE r SYSTEM \"r.dtd\"><r>&e;</r>");
    Write("r.dtd", "<!ELEMENT r ANY><!ENTITY e SYSTEM \"e.ent\">");
    Write("e.ent", "<x/>");
    TyOpenerScope opener;
    Ref<CyRecorder> recorder = New<CyRecorder>();
    Ref<IyFastNativeUIntDictionary> ids = New<CyFastNativeUIntDictionary>();
    Ref<IyURLs> urls = New<CyURLs>();
    {
        // Two listeners are active at once and both must hear the events: the recorder keeps their
        // names, while the redirector's own listener fills ids and urls. The block ends both
        // before the checks.
        TyRedirectorListenerScope scope(recorder);
        TyRedirectorListenerScope recording(New<CyRedirectorListener>(ids, urls));
        Ref<IyDOMDocument> d = LoadWithExternals(URL("doc.xml"));
        EXPECT_EQ(d->getParseError()->getErrorCode(), 0) << d->getParseError()->getReason().toStdString();
        EXPECT_EQ(d->getXML().contains(QStringLiteral("<x/>")), true);
        // The same document again comes from the cache.
        LoadWithExternals(URL("doc.xml"));
    }
    EXPECT_TRUE(recorder->Has("OpenFromFileSystem", QStringLiteral("/r.dtd")));
    EXPECT_TRUE(recorder->Has("OpenFromFileSystem", QStringLiteral("/e.ent")));
    EXPECT_TRUE(recorder->Has("OpenFromCache", QStringLiteral("/r.dtd")));
    EXPECT_TRUE(recorder->Has("OpenFromCache", QStringLiteral("/e.ent")));
    EXPECT_TRUE(urls->Find(URLOf("r.dtd")));
    EXPECT_TRUE(urls->Find(URLOf("e.ent")));
    // At least two, for the DTD and the entity; whether the document itself is counted is left
    // open.
    EXPECT_GE(ids->getCount(), 2);
    EXPECT_TRUE(Redirector()->IsUpToDate(ids));
    // One identifier without a cache entry is enough to make the whole set out of date, while an
    // empty set counts as up to date.
    Redirector()->RemoveFromCache(URLOf("r.dtd"));
    EXPECT_FALSE(Redirector()->IsUpToDate(ids));
    EXPECT_TRUE(Redirector()->IsUpToDate(New<CyFastNativeUIntDictionary>()));
}

TEST_F(RedirectorTest, MissingFileFailsAlikeWithinOneRunOnly) {
    Ref<CyRecorder> recorder = New<CyRecorder>();
    QString first, second;
    {
        // A run lasts as long as a listener scope. A failure met inside it is kept and repeated,
        // so that one run does not see the same file both missing and present.
        TyRedirectorListenerScope scope(recorder);
        try {
            Redirector()->OpenAsRewindableInputStream(URLOf("missing.dtd"));
            ADD_FAILURE() << "no exception";
        } catch (const QuintleFileNotFoundException &E) {
            first = E.getMessage();
        }
        // Created meanwhile: within the run the failure holds.
        Write("missing.dtd", "<!ELEMENT r ANY>");
        try {
            Redirector()->OpenAsRewindableInputStream(URLOf("missing.dtd"));
            ADD_FAILURE() << "no exception";
        } catch (const QuintleFileNotFoundException &E) {
            second = E.getMessage();
        }
    }
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);
    // The failure itself was cached once, and the second open was answered from it. Each open
    // still reports its failure, hence two OpenFail events.
    EXPECT_EQ(recorder->Count("AddToCache"), 1);
    EXPECT_EQ(recorder->Count("OpenFail"), 2);
    // The run is over: the failure does not outlive it.
    EXPECT_EQ(ReadAll(Redirector()->OpenAsRewindableInputStream(URLOf("missing.dtd"))), QByteArray("<!ELEMENT r ANY>"));
}

TEST_F(RedirectorTest, EditedLocalFileIsReadAgain) {
    Write("a.txt", "one");
    Ref<IyFileInMemory> f1 = Redirector()->OpenAsFileInMemory(URLOf("a.txt"));
    EXPECT_EQ(ReadAll(f1->CreateRewindableInputStream()), QByteArray("one"));
    Ref<IyFastNativeUIntDictionary> ids = New<CyFastNativeUIntDictionary>();
    ids->Insert(UInt64(f1->getGlobalUniqueID()));
    EXPECT_TRUE(Redirector()->IsUpToDate(ids));
    // An unchanged file gives the same identifier, which means the cached content was used again.
    EXPECT_EQ(Redirector()->OpenAsFileInMemory(URLOf("a.txt"))->getGlobalUniqueID(), f1->getGlobalUniqueID());

    // The write alone must outdate the identifier, before anything opens the file again. The next
    // open then reads anew and hands out a new identifier.
    Write("a.txt", "changed");
    EXPECT_FALSE(Redirector()->IsUpToDate(ids));
    Ref<IyFileInMemory> f2 = Redirector()->OpenAsFileInMemory(URLOf("a.txt"));
    EXPECT_NE(f2->getGlobalUniqueID(), f1->getGlobalUniqueID());
    EXPECT_EQ(ReadAll(f2->CreateRewindableInputStream()), QByteArray("changed"));
}

// A plain name and names whose URL needs decoding reach the same file when
// it is read and when its stamp is checked, so an edit is seen either way.
TEST_F(RedirectorTest, AnEditedFileIsReadAgainWhateverItsName) {
    // Each name tries another part of the URL coding: dots that are no step to a parent folder, a
    // space that becomes %20, a letter outside ASCII that becomes two encoded bytes, and a percent
    // sign that becomes %25.
    for (const char *name : {"plain-1_a.txt", "two..dots.txt", "with space.txt", "caf\u00E9.txt", "100%.txt"}) {
        const QString file = QString::fromUtf8(name);
        const Ref<IyURL> url = New<CyURL>(QUrl::fromLocalFile(Path(file)).toString(QUrl::FullyEncoded));
        Write(file, "one");
        const Ref<IyFileInMemory> f1 = Redirector()->OpenAsFileInMemory(url);
        EXPECT_EQ(ReadAll(f1->CreateRewindableInputStream()), QByteArray("one")) << name;
        const Ref<IyFastNativeUIntDictionary> ids = New<CyFastNativeUIntDictionary>();
        ids->Insert(UInt64(f1->getGlobalUniqueID()));
        EXPECT_TRUE(Redirector()->IsUpToDate(ids)) << name;
        Write(file, "changed");
        EXPECT_FALSE(Redirector()->IsUpToDate(ids)) << name;
        EXPECT_EQ(ReadAll(Redirector()->OpenAsFileInMemory(url)->CreateRewindableInputStream()), QByteArray("changed"))
            << name;
        // TearDown does not know these names, so they are removed here.
        Redirector()->RemoveFromCache(url);
    }
}

TEST_F(RedirectorTest, ListenersHearOnlyTheirOwnThread) {
    Write("a.txt", "x");
    Ref<CyRecorder> recorder = New<CyRecorder>();
    TyRedirectorListenerScope scope(recorder);
    // The thread is joined before Events is read, so the check races with nothing.
    std::thread([&] { Redirector()->OpenAsRewindableInputStream(URLOf("a.txt")); }).join();
    EXPECT_TRUE(recorder->Events.empty());
    // The other thread has already put the file into the cache. The event heard here is therefore
    // OpenFromCache, which shows that the cache is shared although the listeners belong to a
    // thread.
    Redirector()->OpenAsRewindableInputStream(URLOf("a.txt"));
    EXPECT_EQ(recorder->Count("OpenFromCache"), 1);
}

TEST_F(RedirectorTest, EditorSourceWinsOverFileSystemAndIsNotCached) {
    Write("a.txt", "disk");
    // Returning false passes the URL on to the next source; returning true means that D has been
    // filled. The function captures the fixture, so it must be taken out before the test ends.
    SetRedirectorEditorSource([this](const Ref<IyURL> &U, bool, Ref<IyXMLInputData> &D) {
        if (U->getToStr() != URL("a.txt"))
            return false;
        D = New<CyXMLInputDataFromAnsiString>(QByteArray("editor"));
        return true;
    });
    Ref<CyRecorder> recorder = New<CyRecorder>();
    {
        TyRedirectorListenerScope scope(recorder);
        EXPECT_EQ(ReadAll(Redirector()->OpenAsRewindableInputStream(URLOf("a.txt"))), QByteArray("editor"));
    }
    SetRedirectorEditorSource(nullptr);
    EXPECT_EQ(recorder->Count("OpenFromEditor"), 1);
    EXPECT_EQ(recorder->Count("AddToCache"), 0);
    // With the editor source gone the text on disk appears. Had the editor's text been cached, it
    // would still be served here.
    EXPECT_EQ(ReadAll(Redirector()->OpenAsRewindableInputStream(URLOf("a.txt"))), QByteArray("disk"));
}

TEST_F(RedirectorTest, FrameworkCopyServesARemoteURL) {
    Dir.path();
    // Write creates files but no folders, so the path below the frameworks folder has to exist
    // first.
    QDir(Dir.path()).mkpath(QStringLiteral("fw/example.test/schemas"));
    Write("fw/example.test/schemas/a.xsd", "<copy/>");
    // The folder is given as a URL with its final slash. The host and the path of the remote URL
    // follow it directly to name the copy.
    SetRedirectorFrameworksFolder(QUrl::fromLocalFile(Path("fw")).toString() + u'/');
    const Ref<IyURL> remote = New<CyURL>(QStringLiteral("http://example.test/schemas/a.xsd"));
    EXPECT_EQ(GetFrameworkURL(remote), URL("fw/example.test/schemas/a.xsd"));
    // The port is part of the folder name, and its colon is written as %3A in the copy's URL.
    EXPECT_TRUE(GetFrameworkURL(New<CyURL>(QStringLiteral("http://h.test:8080/a.dtd")))
                    .endsWith(QStringLiteral("/fw/h.test%3A8080/a.dtd")))
        << GetFrameworkURL(New<CyURL>(QStringLiteral("http://h.test:8080/a.dtd"))).toStdString();
    // Only files of the web have shipped copies: a server of the user's names
    // no file of the program's folder, whatever its path.
    for (const char *other : {"sftp://user@127.0.0.1:2222/example.test/schemas/a.xsd",
                              "sftp://example.test/schemas/a.xsd", "ftps://example.test/schemas/a.xsd",
                              "zip:https://example.test/b.zip!/schemas/a.xsd", "https://u@example.test/schemas/a.xsd"})
        EXPECT_EQ(GetFrameworkURL(New<CyURL>(QString::fromLatin1(other))), QString()) << other;
    Ref<CyRecorder> recorder = New<CyRecorder>();
    {
        TyRedirectorListenerScope scope(recorder);
        EXPECT_EQ(ReadAll(Redirector()->OpenAsRewindableInputStream(remote)), QByteArray("<copy/>"));
    }
    // The order matters for later tests: the folder setting is cleared and the entry cached under
    // the remote URL dropped, so neither can serve the copy again.
    SetRedirectorFrameworksFolder(QString());
    Redirector()->RemoveFromCache(remote);
    // Listeners are told the URL that was asked for, not the one of the copy.
    EXPECT_TRUE(recorder->Has("OpenFromFramework", QStringLiteral("http://example.test/schemas/a.xsd")));
}

// A file kept only as a failure takes an identifier like any other. The difference of 1 holds
// because nothing else creates a file in memory between the two.
TEST(GlobalUniqueID, ConsecutiveFilesInMemoryTakeConsecutiveIDs) {
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///x"));
    Ref<IyFileInMemory> a = New<CyFileInMemory>(url, QByteArray("a"));
    Ref<IyFileInMemory> b = New<CyFileInMemoryFileNotFound>(url, QString());
    EXPECT_EQ(b->getGlobalUniqueID(), a->getGlobalUniqueID() + 1);
    try {
        // Creating the object for a missing file succeeds; the exception is raised when its
        // content is asked for, with the message given at creation, here an empty one.
        b->CreateRewindableInputStream();
        ADD_FAILURE() << "no exception";
    } catch (const QuintleFileNotFoundException &E) {
        EXPECT_TRUE(E.getMessage().isEmpty());
    }
}

TEST(FileInMemory, StreamsShareBytesAndReadIndependently) {
    Ref<IyFileInMemory> f = New<CyFileInMemory>(New<CyURL>(QStringLiteral("file:///x")), QByteArray("abcdef"));
    Ref<IyRewindableInputStream> s1 = f->CreateRewindableInputStream(), s2 = f->CreateRewindableInputStream();
    char b[8] = {};
    // Of the six bytes, s1 takes "abcd" and keeps its place through a read of length 0. s2 then
    // gets all six from the start. s1 still has "ef" left, and after Rewind it begins at 'a'
    // again.
    EXPECT_EQ(s1->Read(b, 4), 4);
    EXPECT_EQ(s1->Read(b, 0), 0);
    EXPECT_EQ(s2->Read(b, 8), 6);
    EXPECT_EQ(s2->Read(b, 8), 0);
    EXPECT_EQ(s1->Read(b, 8), 2);
    s1->Rewind();
    EXPECT_EQ(s1->Read(b, 1), 1);
    EXPECT_EQ(b[0], 'a');
    Ref<IyFileInMemory> empty = New<CyFileInMemory>(New<CyURL>(QStringLiteral("file:///x")), QByteArray());
    EXPECT_EQ(empty->CreateRewindableInputStream()->Read(b, 8), 0);
}

TEST(FileInMemory, KeepsEveryByteOfTheStreamItIsMadeFrom) {
    struct Case {
        qsizetype Size;
        Int64 Step; // 0: a memory stream that knows how much is left
    };
    // Covers an empty file, a single byte, sizes that are a whole number of steps and sizes that
    // are not. With 1048579 bytes and a step of 65536 there are 16 full steps and a rest of 3
    // bytes; with 200001 and 7 the rest is 4.
    const Case cases[] = {{0, 0},
                          {0, 5},
                          {1, 0},
                          {1, 1},
                          {65536, 0},
                          {65536, 65536},
                          {200001, 7},
                          {200001, 0},
                          {(1 << 20) + 3, 65536},
                          {(1 << 20) + 3, 100000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.Size) + " bytes, step " + std::to_string(c.Step));
        QByteArray bytes(c.Size, Qt::Uninitialized);
        // A line feed at every 81st byte over a cycle of 26 letters repeats only after 2106 bytes.
        // Since 65536 is no multiple of that, a block of this size that was lost or swapped would
        // change the content.
        for (qsizetype i = 0; i < c.Size; ++i)
            bytes[i] = i % 81 == 80 ? '\n' : char('a' + i % 26);
        const Ref<IyInputStream> stream = c.Step ? Ref<IyInputStream>(New<CyTrickleStream>(bytes, c.Step))
                                                 : Ref<IyInputStream>(New<CyMemoryInputStream>(bytes));
        Ref<IyFileInMemory> f = New<CyFileInMemory>(New<CyURL>(QStringLiteral("file:///x.txt")), stream);
        // One byte longer than the content, so that a stream with surplus data returns more than
        // Size and fails the check below.
        QByteArray read(c.Size + 1, Qt::Uninitialized);
        Ref<IyRewindableInputStream> in = f->CreateRewindableInputStream();
        // The content must arrive in one call, as this is a single Read without a loop.
        EXPECT_EQ(in->Read(read.data(), read.size()), c.Size);
        read.truncate(c.Size);
        // Compared inside EXPECT_TRUE, so a failure does not print up to a megabyte of bytes.
        EXPECT_TRUE(read == bytes);
    }
}

namespace {

// Serves "http://remote.test/" from a table; nothing else.
class CyTableFileSystem : public CyFileSystem {
public:
    // The key is the complete URL text, so a different spelling of the same address is not found.
    std::map<QString, QByteArray> Files;
    bool IsValidFileNameExtCharacter(QChar) override { return true; }
    bool getCaseSenstive() override { return true; }
    bool FileExists(const Ref<IyURL> &URL) override { return Files.count(URL->getToStr()) != 0; }
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &, QString &) override {
        const auto it = Files.find(URL->getToStr());
        // An unknown URL raises, so a load that asks for something the test did not plan for
        // becomes an error.
        if (it == Files.end())
            throw QuintleException(QStringLiteral("Not on the test server."));
        return New<CyMemoryInputStream>(it->second);
    }
};

} // namespace

TEST_F(RedirectorTest, RemoteContentCannotPullALocalFile) {
    Write("secret.dtd", "<!ENTITY s \"SECRET\">");
    Ref<CyTableFileSystem> server = New<CyTableFileSystem>();
    // Two ways to name a local file from remote content: as the external DTD, which declares the
    // entity itself, and, in withEntity, as the entity's own text. The word SECRET in the result
    // would give away either.
    const QByteArray withDoctype = "<!DOCTYPE r SYSTEM \"" + URL("secret.dtd").toUtf8() + "\"><r>&s;</r>";
    Write("a.txt", "SECRET");
    const QByteArray withEntity = "<!DOCTYPE r [<!ENTITY s SYSTEM \"" + URL("a.txt").toUtf8() + "\">]><r>&s;</r>";
    server->Files[QStringLiteral("http://remote.test/a.xml")] = withDoctype;
    server->Files[QStringLiteral("http://remote.test/b.xml")] = withEntity;
    server->Files[QStringLiteral("http://remote.test/ok.dtd")] = "<!ENTITY s \"FINE\">";
    server->Files[QStringLiteral("http://remote.test/text.ent")] = "REMOTE";
    // The relative name is resolved against the document's own URL, so it leads back to the same
    // server.
    server->Files[QStringLiteral("http://remote.test/c.xml")] = "<!DOCTYPE r SYSTEM \"ok.dtd\"><r>&s;</r>";
    Ref<IyFileSystem> previous;
    // Keeps the handler for http if there is one, so that it can be put back at the end; the
    // registration is shared by the process.
    if (FileSystems()->getIsSupportedProtocol(QStringLiteral("http://")))
        previous = FileSystems()->getFileSystems(QStringLiteral("http://"));
    FileSystems()->setFileSystems(QStringLiteral("http://"), server);
    TyOpenerScope opener;
    for (const char *doc : {"http://remote.test/a.xml", "http://remote.test/b.xml"}) {
        Ref<IyDOMDocument> d = LoadWithExternals(QString::fromLatin1(doc));
        // Two conditions together: the text must not appear, and the load must report an error
        // instead of dropping the content silently.
        EXPECT_FALSE(d->getXML().contains(QStringLiteral("SECRET"))) << doc;
        EXPECT_NE(d->getParseError()->getErrorCode(), 0) << doc;
    }
    // Remote content may still read from its own server, so the refusal above depends on where the
    // named file lies.
    Ref<IyDOMDocument> same = LoadWithExternals(QStringLiteral("http://remote.test/c.xml"));
    EXPECT_TRUE(same->getXML().contains(QStringLiteral("FINE"))) << same->getParseError()->getReason().toStdString();
    // Local content reads remote resources: the DTD its DOCTYPE names and an
    // entity it names itself.
    Write("doc.xml", "<!DOCTYPE r SYSTEM \"http://remote.test/ok.dtd\"><r>&s;</r>");
    Ref<IyDOMDocument> local = LoadWithExternals(URL("doc.xml"));
    EXPECT_TRUE(local->getXML().contains(QStringLiteral("FINE"))) << local->getParseError()->getReason().toStdString();
    Write("doc.xml", "<!DOCTYPE r [<!ENTITY s SYSTEM \"http://remote.test/text.ent\">]><r>&s;</r>");
    // The same name now has other content; the entry is dropped so that the second load sees the
    // new DOCTYPE.
    Redirector()->RemoveFromCache(URLOf("doc.xml"));
    Ref<IyDOMDocument> entity = LoadWithExternals(URL("doc.xml"));
    EXPECT_TRUE(entity->getXML().contains(QStringLiteral("REMOTE")))
        << entity->getParseError()->getReason().toStdString();
    // These URLs exist on the test's server alone and are not on TearDown's list; left in the
    // cache, they would answer later tests.
    for (const char *u : {"http://remote.test/a.xml", "http://remote.test/b.xml", "http://remote.test/c.xml",
                          "http://remote.test/ok.dtd", "http://remote.test/text.ent"})
        Redirector()->RemoveFromCache(New<CyURL>(QString::fromLatin1(u)));
    if (previous)
        FileSystems()->setFileSystems(QStringLiteral("http://"), previous);
}

TEST_F(RedirectorTest, FileNameThatIsNotUTF8IsRead) {
    // The byte E9 followed by a period is no valid UTF-8. A file name on this system is a row of
    // bytes, so such a file can exist.
    const QByteArray name = QFile::encodeName(Dir.path()) + "/caf\xE9.xml";
    {
        QFile f(QFile::decodeName(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<r/>");
    }
    // The escape is written by hand: built from a QString, the URL would carry the two UTF-8 bytes
    // of the letter and name another file.
    const QString url = QUrl::fromLocalFile(Dir.path()).toString() + QStringLiteral("/caf%E9.xml");
    TyOpenerScope opener;
    // Calls the installed opener directly, without a document load around it.
    Ref<IyInputStream> s = GetMSXMLURLOpener()(url, QString());
    EXPECT_EQ(ReadAll(s), QByteArray("<r/>"));
    Redirector()->RemoveFromCache(New<CyURL>(url));
}

TEST_F(RedirectorTest, InputDataCarriesTheDetectedFiletypeAndOpensPastTheMark) {
    Write("doc.xml", "\xEF\xBB\xBF<r/>");
    const Ref<IyXMLInputData> data = Redirector()->OpenAsXMLInputData(URLOf("doc.xml"));
    // The file starts with the UTF-8 byte order mark. Detection reports it, the plain open still
    // returns all its bytes, and the two opens that skip it start at the tag.
    EXPECT_TRUE(data->getFiletype()->getBOM());
    EXPECT_EQ(data->getFiletype()->getURL()->getToStr(), URL("doc.xml"));
    EXPECT_EQ(ReadAll(Redirector()->OpenAsRewindableInputStream(URLOf("doc.xml"))), QByteArray("\xEF\xBB\xBF<r/>"));
    EXPECT_EQ(ReadAll(Redirector()->OpenAsRewindableInputStreamAndSkipBOM(URLOf("doc.xml"))), QByteArray("<r/>"));
    const Ref<IyRewindableInputSource> source = Redirector()->OpenAsRewindableInputSourceAndSkipBOM(URLOf("doc.xml"));
    EXPECT_EQ(source->getURL()->getToStr(), URL("doc.xml"));
    EXPECT_TRUE(source->getURLIsReal());
    EXPECT_EQ(ReadAll(source->getRewindableInputStream()), QByteArray("<r/>"));
}

TEST_F(RedirectorTest, AFiletypeOfAnOpenEditorIsAskedWithoutItsText) {
    Write("a.txt", "disk");
    // Collects, for each time the editor source is asked about a.txt, whether the caller could do
    // without the text.
    std::vector<bool> asked;
    SetRedirectorEditorSource([&](const Ref<IyURL> &U, bool WithoutContent, Ref<IyXMLInputData> &D) {
        if (U->getToStr() != URL("a.txt"))
            return false;
        asked.push_back(WithoutContent);
        D = New<CyXMLInputDataFromAnsiString>(QByteArray("<editor/>"));
        return true;
    });
    // A file type needs no text, so the source is asked with true; the read after it needs the
    // text and asks with false.
    EXPECT_TRUE(Redirector()->OpenAsFiletype(URLOf("a.txt")));
    EXPECT_EQ(ReadAll(Redirector()->OpenAsRewindableInputStream(URLOf("a.txt"))), QByteArray("<editor/>"));
    // The function captures local variables by reference and must be gone before they are.
    SetRedirectorEditorSource(nullptr);
    EXPECT_EQ(asked, std::vector<bool>({true, false}));
}

namespace {

// A web server on the loopback interface, on a thread of its own: it records
// every request that reaches it and answers from its table (404 otherwise).
class TyLoopbackServer {
public:
    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back. After a failure _Port stays 0 and no thread runs, which the fixture's SetUp checks.
    TyLoopbackServer() {
        _Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_Socket < 0 || ::bind(_Socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(_Socket, 8) != 0 || ::getsockname(_Socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        _Port = ntohs(address.sin_port);
        // Started last, once the socket listens and the port is known, as Serve uses the socket at
        // once.
        _Thread = std::thread([this] { Serve(); });
    }
    // The thread is stopped and joined before the socket is closed; otherwise it could still poll
    // a descriptor that is closed or already reused. After a failed constructor there may be no
    // thread to join.
    ~TyLoopbackServer() {
        _Stop = true;
        if (_Thread.joinable())
            _Thread.join();
        if (_Socket >= 0)
            ::close(_Socket);
    }
    int Port() const { return _Port; }
    void Put(const QByteArray &Path, const QByteArray &Body) {
        const std::lock_guard<std::mutex> lock(_Lock);
        _Files[Path] = Body;
    }
    // Returns a copy made under the lock, because the server's thread may add to the list at the
    // same time.
    std::vector<QByteArray> Requests() {
        const std::lock_guard<std::mutex> lock(_Lock);
        return _Requests;
    }

private:
    void Serve() {
        // Waits at most 20 ms for a connection, so a stop is noticed soon even when nobody
        // connects. Clients are served one after the other.
        while (!_Stop) {
            pollfd p{_Socket, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int client = ::accept(_Socket, nullptr, nullptr);
            if (client < 0)
                continue;
            QByteArray request;
            char buffer[1024];
            // Reads up to the empty line that ends the headers. After 2 seconds without data, or
            // at the end of the stream, it goes on with what has arrived.
            while (!request.contains("\r\n\r\n")) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 2000) <= 0)
                    break;
                const ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                request.append(buffer, n);
            }
            // The second word of the request line is the target, as in "GET /missed.xsd HTTP/1.0".
            // value(1) gives an empty array when there is no second word.
            const QByteArray target = request.split(' ').value(1);
            bool found = false;
            QByteArray body;
            {
                const std::lock_guard<std::mutex> lock(_Lock);
                // Recorded before the answer is sent, so a client that has its answer will find
                // its request in the list. The lock covers the two containers and not the slow
                // write to the socket.
                _Requests.push_back(target);
                const auto it = _Files.find(target);
                found = it != _Files.end();
                if (found)
                    body = it->second;
            }
            const QByteArray answer = QByteArray(found ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.0 404 Not Found\r\n") +
                                      "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
            // write may accept only a part, so the rest is sent in further rounds; an error ends
            // the loop.
            for (qsizetype done = 0; done < answer.size();) {
                const ssize_t n = ::write(client, answer.constData() + done, size_t(answer.size() - done));
                if (n <= 0)
                    break;
                done += n;
            }
            ::close(client);
        }
    }

    std::map<QByteArray, QByteArray> _Files;
    int _Socket = -1;
    int _Port = 0;
    // Atomic, since the destructor sets it on one thread while Serve reads it on another.
    std::atomic<bool> _Stop{false};
    std::mutex _Lock;
    std::vector<QByteArray> _Requests;
    // Declared last: members are built in order, so the lock, the flag and the tables exist before
    // a thread can use them.
    std::thread _Thread;
};

// The network as the program would reach it: every http request, whatever
// its host, goes to the loopback server, which so sees every fetch that
// leaves the machine.
class CyLoopbackFileSystem : public CyFileSystem {
public:
    explicit CyLoopbackFileSystem(int Port) : _Port(Port) {}
    bool IsValidFileNameExtCharacter(QChar) override { return true; }
    bool getCaseSenstive() override { return true; }
    // Asks by fetching the whole file, so a question about existence is recorded by the server
    // like a read.
    bool FileExists(const Ref<IyURL> &URL) override { return !Get(URL).isNull(); }
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &, QString &) override {
        const QByteArray body = Get(URL);
        // A null array stands for a failed fetch and is told apart from an empty one.
        if (body.isNull())
            throw QuintleException(QStringLiteral("Not on the loopback server."));
        return New<CyMemoryInputStream>(body);
    }

private:
    // The body of a 200 answer; a null array for anything else.
    QByteArray Get(const Ref<IyURL> &URL) {
        QTcpSocket socket;
        // The host of the URL goes into the Host header, but the connection is made to this
        // machine whatever it says. Only the path is sent as the target.
        socket.connectToHost(QHostAddress::LocalHost, quint16(_Port));
        if (!socket.waitForConnected(2000))
            return QByteArray();
        socket.write("GET " + QUrl(URL->getToStr()).path().toUtf8() +
                     " HTTP/1.0\r\nHost: " + QUrl(URL->getToStr()).host().toUtf8() + "\r\n\r\n");
        socket.waitForBytesWritten(2000);
        QByteArray answer;
        // The server closes the connection after its answer, and that marks the end. Data may
        // still lie in the buffer when the state changes, so the rest is read after the loop.
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(2000))
            answer += socket.readAll();
        answer += socket.readAll();
        const qsizetype head = answer.indexOf("\r\n\r\n");
        // Anything but a 200 answer with a complete header block counts as no file.
        if (!answer.startsWith("HTTP/1.0 200") || head < 0)
            return QByteArray();
        return answer.mid(head + 4);
    }
    int _Port;
};

QString FetchData(const char *Name) {
    return QUrl::fromLocalFile(TestDataPath("/XML/fetch/") + QLatin1String(Name)).toString();
}

// The shipped Frameworks folder, the fixture catalog, the loopback network
// and the redirector as the DOM layer's fetcher, for one test.
class RedirectorFetchTest : public RedirectorTest {
protected:
    // A member of the fixture, so it runs before SetUp and until after TearDown, which still needs
    // its port.
    TyLoopbackServer Server;
    void SetUp() override {
        // Without a port the test body is skipped.
        ASSERT_GT(Server.Port(), 0);
        // The one file a test can get from the network without putting it there itself.
        Server.Put("/missed.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                                  "targetNamespace=\"urn:missed\"><xs:element name=\"m\"/></xs:schema>");
        if (FileSystems()->getIsSupportedProtocol(QStringLiteral("http://")))
            _PreviousHTTP = FileSystems()->getFileSystems(QStringLiteral("http://"));
        FileSystems()->setFileSystems(QStringLiteral("http://"), New<CyLoopbackFileSystem>(Server.Port()));
        // absolutePath resolves the parent steps in the path and leaves no slash at the end, so
        // one is added for the folder URL.
        SetRedirectorFrameworksFolder(
            QUrl::fromLocalFile(QDir(TestDataPath("/../../Frameworks")).absolutePath()).toString() + u'/');
        const Ref<IyXMLCatalog> catalog = New<CyXMLCatalog>(true);
        catalog->AddCatalog(FetchData("catalog.xml"));
        // Replaces the catalogs for the whole process; TearDown gives null to drop them again.
        SetXMLCatalogCache(New<CyXMLCatalogCache>(catalog));
    }
    void TearDown() override {
        SetXMLCatalogCache(nullptr);
        SetRedirectorFrameworksFolder(QString());
        if (_PreviousHTTP)
            FileSystems()->setFileSystems(QStringLiteral("http://"), _PreviousHTTP);
        // The shipped copy was cached under the remote URL. If it stayed, a later test without the
        // Frameworks folder would still be given it.
        for (const char *u : {"http://www.w3.org/2001/xml.xsd"})
            Redirector()->RemoveFromCache(New<CyURL>(QString::fromLatin1(u)));
        // The port changes with each server, so the URLs are put together here while Server still
        // exists.
        for (const QByteArray &path : {QByteArray("/missed.xsd"), QByteArray("/remote.xsd")})
            Redirector()->RemoveFromCache(
                New<CyURL>(QStringLiteral("http://127.0.0.1:%1").arg(Server.Port()) + QString::fromLatin1(path)));
        RedirectorTest::TearDown();
    }
    QString ServerURL(const char *Path) {
        return QStringLiteral("http://127.0.0.1:%1/").arg(Server.Port()) + QLatin1String(Path);
    }
    // A schema of namespace urn:t in the test's folder that takes the XML
    // namespace from the W3C's location and Extra after it.
    QString LocalSchema(const QString &Extra) {
        // Imports and includes must come before the declarations in a schema, so Extra goes
        // between the first import and the element. The reference to xml:lang resolves only if
        // that import was really read, so a schema that loads proves the copy was found.
        Write("schema.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\">"
                            "<xs:import namespace=\"http://www.w3.org/XML/1998/namespace\" "
                            "schemaLocation=\"http://www.w3.org/2001/xml.xsd\"/>" +
                                Extra.toUtf8() +
                                "<xs:element name=\"r\"><xs:complexType><xs:attribute ref=\"xml:lang\"/>"
                                "</xs:complexType></xs:element></xs:schema>");
        // A test may call this twice with different content under the same name.
        Redirector()->RemoveFromCache(URLOf("schema.xsd"));
        return URL("schema.xsd");
    }

private:
    // Set while the fixture is constructed, so the redirector is already the DOM layer's opener in
    // SetUp, and it is put back after TearDown.
    TyOpenerScope _Opener;
    Ref<IyFileSystem> _PreviousHTTP;
};

// Validates only a document that parsed and only when schemas are given; with null it simply
// loads. An invalid document is reported as a failure and still returned.
Ref<IyDOMDocument> LoadAndValidate(const QString &URL, const Ref<IySchemaCollection> &Schemas) {
    Ref<IyDOMDocument> d = LoadWithExternals(URL);
    if (Schemas && d->getParseError()->getErrorCode() == 0) {
        d->setSchemas(Schemas);
        const Ref<IyDOMParseError> e = d->validate();
        EXPECT_EQ(e->getErrorCode(), 0) << e->getReason().toStdString();
    }
    return d;
}

} // namespace

// The W3C's XML namespace schema, an XHTML 1.0 document and a DocBook 5
// document, read by schema imports and includes, DTDs and document().
TEST_F(RedirectorFetchTest, LocalContentReadsShippedAndCatalogCopiesWithoutTheNetwork) {
    // A local schema takes the XML namespace from the W3C's location (a copy
    // in Frameworks) and includes a local file after it.
    Write("part.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\">"
                      "<xs:element name=\"more\"/></xs:schema>");
    // The collection is used again at the end of the test, where a second schema for urn:t is
    // added to it.
    Ref<IySchemaCollection> schemas = MSXMLFactories()->getCurrent()->CreateXMLDOMSchemaCache();
    EXPECT_NO_THROW(schemas->addURL(QStringLiteral("urn:t"),
                                    LocalSchema(QStringLiteral("<xs:include schemaLocation=\"part.xsd\"/>"))));
    // XHTML 1.0: the DTD and its entity set by public identifier.
    Ref<IyDOMDocument> page = LoadAndValidate(FetchData("xhtml/page.xhtml"), nullptr);
    EXPECT_EQ(page->getParseError()->getErrorCode(), 0) << page->getParseError()->getReason().toStdString();
    // The element is tested first, because a failed load leaves it null.
    EXPECT_TRUE(page->getDocumentElement() && page->getDocumentElement()->getText().contains(u"caf\u00e9\u00a0!"));
    // DocBook 5: its schema by URI, a file beside it, and the XML namespace.
    Ref<IySchemaCollection> docbook = MSXMLFactories()->getCurrent()->CreateXMLDOMSchemaCache();
    // The location is a web address; it works without the network only if the catalog maps it to a
    // file.
    EXPECT_NO_THROW(docbook->addURL(QStringLiteral("http://docbook.org/ns/docbook"),
                                    QStringLiteral("http://docbook.org/xml/5.0/xsd/docbook.xsd")));
    Ref<IyDOMDocument> article = LoadAndValidate(FetchData("docbook/article.xml"), docbook);
    EXPECT_EQ(article->getParseError()->getErrorCode(), 0) << article->getParseError()->getReason().toStdString();
    // document() of a local stylesheet: the shipped copy and the catalog's.
    Write(
        "doc.xml",
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"text\"/><xsl:template match=\"/\">"
        "<xsl:value-of select=\"document('http://www.w3.org/2001/xml.xsd')/*/@targetNamespace\"/><xsl:text> </xsl:text>"
        "<xsl:value-of select=\"document('http://docbook.org/xml/5.0/xsd/docbook.xsd')/*/@targetNamespace\"/>"
        "</xsl:template></xsl:stylesheet>");
    Ref<IyDOMDocument> stylesheet = LoadWithExternals(URL("doc.xml"));
    // The document function is off unless this property allows it, so it is set before the
    // stylesheet is handed over.
    stylesheet->setProperty(QStringLiteral("AllowDocumentFunction"), true);
    Ref<IyXSLTemplate> style = MSXMLFactories()->getCurrent()->CreateXSLTemplate();
    style->putStylesheet(stylesheet);
    Ref<IyXSLProcessor> processor = style->createProcessor();
    // The template matches the root and takes its values from document() alone, so any parsed
    // document would do as input.
    processor->setInput(article);
    EXPECT_TRUE(processor->transform());
    EXPECT_EQ(processor->getOutput(), u"http://www.w3.org/XML/1998/namespace http://docbook.org/ns/docbook");
    // Everything up to here must have come from copies. The check has to stand before the next
    // step, which does use the network.
    EXPECT_TRUE(Server.Requests().empty());

    // What no copy holds is fetched from the network for local content.
    EXPECT_NO_THROW(
        schemas->addURL(QStringLiteral("urn:t"),
                        LocalSchema(QStringLiteral("<xs:import namespace=\"urn:missed\" schemaLocation=\"%1\"/>")
                                        .arg(ServerURL("missed.xsd")))));
    // One request and no more: the import of the XML namespace schema in the same document still
    // came from its copy.
    EXPECT_EQ(Server.Requests(), std::vector<QByteArray>{"/missed.xsd"});
}

TEST_F(RedirectorFetchTest, RemoteContentReadsNoLocalFileAfterAShippedCopy) {
    // The remote schema imports a shipped copy first; the local file it names
    // after it still counts as named by remote content.
    Write("part.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:secret\"/>");
    Server.Put("/remote.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:r\">"
                              "<xs:import namespace=\"http://www.w3.org/XML/1998/namespace\" "
                              "schemaLocation=\"http://www.w3.org/2001/xml.xsd\"/>"
                              "<xs:import namespace=\"urn:secret\" schemaLocation=\"" +
                                  URL("part.xsd").toUtf8() + "\"/></xs:schema>");
    Ref<IySchemaCollection> schemas = MSXMLFactories()->getCurrent()->CreateXMLDOMSchemaCache();
    try {
        // The order of the imports is the point: having just read a local copy on behalf of a
        // remote schema must not make the next name count as local.
        schemas->addURL(QStringLiteral("urn:r"), ServerURL("remote.xsd"));
        ADD_FAILURE() << "the local file was read";
    } catch (const std::exception &E) {
        // Checks the message too, since another failure, such as a syntax error in the schema,
        // would also raise.
        EXPECT_TRUE(GetExceptionMessage(E).contains(QStringLiteral("may not be read from"))) << E.what();
    }
    // The remote schema itself was the only thing asked of the server.
    EXPECT_EQ(Server.Requests(), std::vector<QByteArray>{"/remote.xsd"});
}

// The schema model's reader (Xerces-C) reads a schema's includes under the
// same rule: one from a server includes no local file; a local one may.
TEST_F(RedirectorFetchTest, TheSchemaModelReadsNoLocalFileForRemoteContent) {
    TyOpenerScope opener;
    Write("part.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"secret\"/>"
                      "</xs:schema>");
    const QByteArray schema = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:include schemaLocation=\"" +
                              URL("part.xsd").toUtf8() + "\"/></xs:schema>";
    // The same text is loaded under an http and an sftp address, so the rule is not tied to one
    // protocol. The text is passed in, which means that the address serves as its origin and is
    // not fetched.
    for (const QString &remote : {ServerURL("m.xsd"), QStringLiteral("sftp://u@127.0.0.1:2222/m.xsd")}) {
        SCOPED_TRACE(remote.toStdString());
        try {
            (void)LoadSchemaSetFromDocument(remote, schema);
            ADD_FAILURE() << "the local file was read";
        } catch (const ESchemaLoadException &E) {
            EXPECT_TRUE(E.getReason().contains(QStringLiteral("may not be read from"))) << E.getReason().toStdString();
            // The error names the included file that was refused, not the schema that included it.
            EXPECT_EQ(E.getURL(), URL("part.xsd"));
        }
    }
    // The control case: the same text under a local address loads, so the refusals above came from
    // the origin and not from the schema.
    EXPECT_NO_THROW((void)LoadSchemaSetFromDocument(URL("m.xsd"), schema));
    EXPECT_TRUE(Server.Requests().empty());
}

TEST_F(RedirectorTest, AnExternalDTDReadsTheFileBesideIt) {
    // doc.xml names sub/doc.dtd, which names beside.ent relative to itself.
    TyOpenerScope opener;
    Ref<IyDOMDocument> d = LoadWithExternals(FetchData("dtd/doc.xml"));
    EXPECT_EQ(d->getParseError()->getErrorCode(), 0) << d->getParseError()->getReason().toStdString();
    EXPECT_TRUE(d->getDocumentElement() && d->getDocumentElement()->getText() == u"found beside the DTD");
    // The same entity is reached in two ways: through the document that names the DTD, and by
    // reading the DTD file itself, which the document type has to announce.
    const struct {
        const char *URL;
        TxMSSAXDocType DocType;
    } sax[] = {{"dtd/doc.xml", TxMSSAXDocType::dtInternalDTD}, {"dtd/sub/doc.dtd", TxMSSAXDocType::dtExternalDTD}};
    for (const auto &c : sax) {
        SCOPED_TRACE(c.URL);
        const Ref<TxMSSAX> reader = New<TxMSSAX>(true, true, false,
                                                 TxDeclarationHandlerOptions{TxDeclarationHandlerOption::ElementDecl},
                                                 TxLexicalHandlerOptions{TxLexicalHandlerOption::DTD});
        QString text;
        // Value is a view into the reader's data, so its text is copied. The variable lives
        // outside the handler, to be compared after the parse.
        reader->setOnInternalEntityDecl([&](const Ref<IxMSSAX> &, QStringView Name, QStringView Value, bool &) {
            if (Name == u"text")
                text = Value.toString();
        });
        // Quits after the DTD, as nothing behind it matters here. The parse still returns true, so
        // a stop asked for by a handler is no error.
        reader->setOnEndDTD([](const Ref<IxMSSAX> &, bool &Quit) { Quit = true; });
        EXPECT_TRUE(reader->ParseURL(FetchData(c.URL), c.DocType)) << reader->getErrorMessage().toStdString();
        EXPECT_EQ(text, u"found beside the DTD");
    }
}

namespace {

// XML_CATALOG_FILES for one test; the system's catalog is read anew on both
// sides.
class TySystemCatalogScope {
public:
    // The old state is saved in the initializers, before the variable is overwritten. The variable
    // is set first and the catalogs are reset after it, so the next lookup reads the new list.
    explicit TySystemCatalogScope(const QString &Files)
        : _WasSet(qEnvironmentVariableIsSet("XML_CATALOG_FILES")), _Before(qgetenv("XML_CATALOG_FILES")) {
        qputenv("XML_CATALOG_FILES", Files.toLocal8Bit());
        ResetSystemXMLCatalog();
        SetXMLCatalogCache(nullptr);
    }
    ~TySystemCatalogScope() {
        // A variable that was not set is removed again and not set to empty, since the two can
        // mean different things to a reader.
        if (_WasSet)
            qputenv("XML_CATALOG_FILES", _Before);
        else
            qunsetenv("XML_CATALOG_FILES");
        ResetSystemXMLCatalog();
        SetXMLCatalogCache(nullptr);
    }

private:
    bool _WasSet;
    QByteArray _Before;
};

// Unlike LoadWithExternals this validates, so a document that breaks its DTD ends with a parse
// error. The tests below use that error to tell which DTD was read.
Ref<IyDOMDocument> LoadValidating(const QString &URL) {
    Ref<IyDOMDocument> d = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    d->setValidateOnParse(true);
    d->setResolveExternals(true);
    d->load(URL);
    return d;
}

// The environment variable takes a file path, documents and catalogs take a URL; hence two helpers
// for the same folder.
QString SystemData(const char *Name) { return TestDataPath("/XML/system/") + QLatin1String(Name); }
QString SystemDataURL(const char *Name) { return QUrl::fromLocalFile(SystemData(Name)).toString(); }

} // namespace

// What the user's catalogs do not resolve, the system's do (as libxml2's
// tools read them): a DTD by a delegated public identifier, a module by a
// public identifier no catalog lists (beside the DTD's copy, not beside the
// remote URL the document named), a module by a rewritten system identifier,
// a schema by a rewritten URI. What no catalog holds is said so.
TEST_F(RedirectorTest, TheSystemCatalogsResolveAfterTheUsers) {
    TyOpenerScope opener;
    const TySystemCatalogScope system(SystemData("catalog.xml"));
    Ref<IyDOMDocument> book = LoadValidating(SystemDataURL("book.xml"));
    EXPECT_EQ(book->getParseError()->getErrorCode(), 0) << book->getParseError()->getReason().toStdString();
    // This text comes from a file beside the module, so the module was resolved and its own
    // relative names start from where it was found.
    EXPECT_TRUE(book->getDocumentElement() && book->getDocumentElement()->getText() == u"found beside the module");

    Ref<IyURL> catalog;
    EXPECT_EQ(XMLCatalogCache()->ResolveURI(QStringLiteral("http://example.org/schemas/note.xsd"), catalog),
              SystemDataURL("extra/note.xsd"));

    const QString nowhere = QStringLiteral("http://example.org/nowhere/book.dtd");
    Ref<IyDOMDocument> missing = LoadValidating(SystemDataURL("nowhere.xml"));
    EXPECT_NE(missing->getParseError()->getErrorCode(), 0);
    // The reason has to name the identifier that was looked up, so the user can see what to add to
    // a catalog.
    EXPECT_TRUE(
        missing->getParseError()->getReason().contains(QStringLiteral("No XML catalog holds \"%1\"").arg(nowhere)))
        << missing->getParseError()->getReason().toStdString();

    // The user's catalog is asked first: its module fixes another language.
    XMLCatalogCache()->AddCatalog(SystemDataURL("user/catalog.xml"));
    // The document's own entry is dropped, so that it is loaded again under the larger set of
    // catalogs.
    Redirector()->RemoveFromCache(New<CyURL>(SystemDataURL("book.xml")));
    book = LoadValidating(SystemDataURL("book.xml"));
    // The book is unchanged and was valid before, so the error, which mentions fr, shows that the
    // user's module took the place of the system's.
    EXPECT_NE(book->getParseError()->getErrorCode(), 0);
    EXPECT_TRUE(book->getParseError()->getReason().contains(u"fr")) << book->getParseError()->getReason().toStdString();
}

// An empty key (a root element in no namespace, no location given) is no
// reason to read the system's catalogs: they are read at the first key they
// may map, then as they are.
TEST_F(RedirectorTest, AnEmptyKeyLeavesTheSystemCatalogsUnread) {
    // The variable names a file that does not exist yet; reading it too early would leave an empty
    // catalog in place.
    const TySystemCatalogScope system(Path(QStringLiteral("late-catalog.xml")));
    Ref<IyURL> catalog;
    // Three lookups with empty keys, by URI, by document type and by schema. Each must answer with
    // the empty string and must not open the catalog.
    EXPECT_EQ(XMLCatalogCache()->ResolveURI(QString(), catalog), QString());
    EXPECT_EQ(XMLCatalogCache()->ResolveDoctype(QString(), QString(), catalog), QString());
    EXPECT_EQ(XMLCatalogResolver()->ResolveSchema(QString(), QString()), QString());
    // Written only now: read by the lookups above, the catalogs would hold
    // nothing.
    Write(QStringLiteral("late-catalog.xml"), "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">"
                                              "<uri name=\"urn:example:late\" uri=\"late.xsd\"/></catalog>");
    // The relative entry is resolved against the catalog's own folder. The lookup only maps names,
    // so late.xsd itself need not exist.
    EXPECT_EQ(XMLCatalogCache()->ResolveURI(QStringLiteral("urn:example:late"), catalog),
              URL(QStringLiteral("late.xsd")));
}

// A cached DTD older than a day is read again, so a changed schema takes
// effect; when its server cannot be reached the old copy still serves.
TEST_F(RedirectorTest, ACachedRemoteDTDOlderThanADayIsReadAgain) {
    TyOpenerScope opener;
    struct TyServer {
        std::mutex Lock;
        QByteArray DTD = "<!ELEMENT book (#PCDATA)>";
        bool Offline = false;
        int Reads = 0;
    };
    // Held by shared pointer and captured by value, so the state lives as long as the reading
    // function that was installed.
    const auto server = std::make_shared<TyServer>();
    // Replaces real remote reading with this function, and sets the wait to 5000 ms, the size cap
    // to 1048576 bytes and the cache folder to one inside the test's own folder.
    SetRedirectorRemoteReading(
        [server](const QString &) -> Ref<IyInputStream> {
            std::lock_guard<std::mutex> lock(server->Lock);
            // Counted before the offline check, so an attempt that fails counts as well.
            ++server->Reads;
            if (server->Offline)
                throw QuintleException(QStringLiteral("offline"));
            return New<CyBufferedInputStream>(server->DTD);
        },
        5000, 1 << 20, Path("cache"));
    Write(QStringLiteral("aged.xml"), "<!DOCTYPE book SYSTEM \"http://example.org/remote/aged.dtd\"><book>x</book>");
    // Drops the document but not the DTD, loads again and returns the reason; an empty string
    // means a valid document.
    const auto load = [&] {
        Redirector()->RemoveFromCache(URLOf(QStringLiteral("aged.xml")));
        return LoadValidating(URL(QStringLiteral("aged.xml")))->getParseError()->getReason();
    };
    // Sets the cached files' modification time back, since a test cannot wait a day. The file must
    // be open for that. An ASSERT that fails here leaves the lambda and not the test.
    const auto age = [&](int Hours) {
        for (const QString &Name : QDir(Path("cache")).entryList(QDir::Files)) {
            QFile F(Path("cache") + QLatin1Char('/') + Name);
            ASSERT_TRUE(F.open(QIODevice::ReadWrite));
            ASSERT_TRUE(
                F.setFileTime(QDateTime::currentDateTime().addSecs(-Hours * 3600), QFileDevice::FileModificationTime));
        }
    };
    EXPECT_EQ(load(), QString());
    {
        std::lock_guard<std::mutex> lock(server->Lock);
        // The new DTD declares tome and no book, so the unchanged document becomes invalid as soon
        // as this version is used.
        server->DTD = "<!ELEMENT tome (#PCDATA)>";
    }
    // Younger than a day: the cached copy, the server not asked.
    age(23);
    EXPECT_EQ(load(), QString());
    EXPECT_EQ(server->Reads, 1);
    // Older: the server's new declaration, which the document breaks.
    age(25);
    const QString changed = load();
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(server->Reads, 2);
    // Older again and the server gone: the copy read last serves.
    age(48);
    server->Offline = true;
    // The same error as before shows that the second DTD served; the first one would have accepted
    // the document.
    EXPECT_EQ(load(), changed);
    // The server was tried a third time, and only its failure led back to the cached copy.
    EXPECT_EQ(server->Reads, 3);
    ResetRedirectorRemoteReading();
}

// A DTD on a web server that no catalog holds is read once, into the cache,
// and served from there afterwards, also when the server is gone; one past
// the size cap is refused with a reason; one that overruns the wait is
// reported and still arrives in the cache for the next load.
TEST_F(RedirectorTest, ARemoteDTDIsReadOnceIntoTheCacheAndRefusedPastTheCap) {
    TyOpenerScope opener;
    struct TyServer {
        std::mutex Lock;
        // Together with SlowOpen this holds back the read of slow.dtd until the test lets it go.
        std::condition_variable Opened;
        bool SlowOpen = false, Offline = false;
        int Reads = 0;
    };
    const auto server = std::make_shared<TyServer>();
    // The wait is long while reads must arrive in time (a loaded machine
    // reads 2 MiB slowly), and short for the read that is held back.
    const auto serve = [&](int32_t WaitMs) {
        SetRedirectorRemoteReading(
            [server](const QString &U) -> Ref<IyInputStream> {
                std::unique_lock<std::mutex> lock(server->Lock);
                ++server->Reads;
                if (server->Offline)
                    throw QuintleException(QStringLiteral("offline"));
                // Waiting releases the lock, so the test can set SlowOpen meanwhile. The condition
                // is checked before waiting too, so a read that starts after the release does not
                // hang.
                if (U.endsWith(u"slow.dtd"))
                    server->Opened.wait(lock, [&] { return server->SlowOpen; });
                // The declaration plus 2097152 spaces, about twice the cap of 1048576 bytes. The
                // spaces are harmless in a DTD, so size is the only ground for refusal.
                if (U.endsWith(u"big.dtd"))
                    return New<CyBufferedInputStream>(QByteArray("<!ELEMENT book (#PCDATA)>") +
                                                      QByteArray(2 << 20, ' '));
                return New<CyBufferedInputStream>(QByteArray("<!ELEMENT book (#PCDATA)>"));
            },
            WaitMs, 1 << 20, Path("cache"));
    };
    serve(30000);
    // The name gives both the document and the remote DTD it asks for, and with that the server's
    // behaviour.
    const auto load = [&](const char *Name) {
        Write(QStringLiteral("%1.xml").arg(Name),
              QStringLiteral("<!DOCTYPE book SYSTEM \"http://example.org/remote/%1.dtd\"><book>x</book>")
                  .arg(Name)
                  .toUtf8());
        Redirector()->RemoveFromCache(URLOf(QStringLiteral("%1.xml").arg(Name)));
        return LoadValidating(URL(QStringLiteral("%1.xml").arg(Name)))->getParseError()->getReason();
    };
    EXPECT_EQ(load("book"), QString());
    EXPECT_EQ(server->Reads, 1);
    // One file for one DTD: the cache folder holds nothing besides it.
    EXPECT_EQ(QDir(Path("cache")).entryList(QDir::Files).size(), 1);
    server->Offline = true;
    // The server is offline now and the count below does not move, so the copy served without an
    // attempt to reach it.
    EXPECT_EQ(load("book"), QString());
    EXPECT_EQ(server->Reads, 1);
    server->Offline = false;

    // The load behind the stream operator runs only when the check fails, so it does not disturb
    // the normal course.
    EXPECT_TRUE(load("big").contains(u"larger than 1 MiB")) << load("big").toStdString();

    // The read of slow.dtd cannot finish by itself, so 300 ms are enough to see the wait run out.
    serve(300);
    EXPECT_TRUE(load("slow").contains(u"takes longer than")) << load("slow").toStdString();
    {
        std::lock_guard<std::mutex> lock(server->Lock);
        // Changed under the lock and announced after it, so that the waiting read cannot miss the
        // change.
        server->SlowOpen = true;
    }
    server->Opened.notify_all();
    QString reason = load("slow");
    // The late read finishes at its own pace, so the load is tried again up to 50 times with
    // pauses of 100 ms, about 5 seconds plus the loads themselves. An empty reason ends the loop
    // early.
    for (int i = 0; i < 50 && !reason.isEmpty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        reason = load("slow");
    }
    EXPECT_EQ(reason, QString());
    // Removes the test's reading function and its settings, which later tests would otherwise
    // inherit.
    ResetRedirectorRemoteReading();
}
