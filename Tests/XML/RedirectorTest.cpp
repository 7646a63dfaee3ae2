// The redirector: where each content comes from, what listeners record,
// freshness of cached files, failures kept only for the run that met them,
// and the origin check on every fetch of the DOM layer.
#include "XML/Redirector_y.h"

#include "IO/FileSystem_y.h"
#include "IO/MemoryStreams_y.h"
#include "Platform/MSXML/DOM.h"
#include "Platform/MSXML/Fetch.h"
#include "XML/GlobalUniqueIDCreator_y.h"
#include "XML/MSXMLFactory_y.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <thread>

namespace {

class CyRecorder : public CyObject, public virtual IyRedirectorListener {
public:
    std::vector<std::string> Events;
    void OpenFail(const Ref<IyURL> &URL) override { Add("OpenFail", URL); }
    void OpenFromCache(UInt64, const Ref<IyURL> &URL) override { Add("OpenFromCache", URL); }
    void OpenFromEditor(const Ref<IyURL> &URL) override { Add("OpenFromEditor", URL); }
    void OpenFromFileSystem(UInt64, const Ref<IyURL> &URL) override { Add("OpenFromFileSystem", URL); }
    void OpenFromFramework(UInt64, const Ref<IyURL> &URL) override { Add("OpenFromFramework", URL); }
    void AddToCache(const Ref<IyURL> &URL) override { Add("AddToCache", URL); }
    void RemoveFromCache(const Ref<IyURL> &URL) override { Add("RemoveFromCache", URL); }
    int Count(const std::string &Event) const { return int(std::count(Events.begin(), Events.end(), Event)); }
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

class RedirectorTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Path(const QString &Name) { return Dir.filePath(Name); }
    QString URL(const QString &Name) { return QUrl::fromLocalFile(Path(Name)).toString(); }
    Ref<IyURL> URLOf(const QString &Name) { return New<CyURL>(URL(Name)); }
    void Write(const QString &Name, const QByteArray &Content) {
        QFile f(Path(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Content);
    }
    static QByteArray ReadAll(const Ref<IyInputStream> &S) {
        QByteArray r;
        char b[256];
        for (Int64 n; (n = S->Read(b, sizeof b)) > 0;)
            r.append(b, qsizetype(n));
        return r;
    }
    void TearDown() override {
        for (const char *name : {"doc.xml", "r.dtd", "e.ent", "missing.dtd", "a.txt", "secret.dtd"})
            Redirector()->RemoveFromCache(URLOf(QString::fromLatin1(name)));
    }
};

Ref<IyDOMDocument> LoadWithExternals(const QString &URL) {
    Ref<IyDOMDocument> d = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    d->setValidateOnParse(false);
    d->setResolveExternals(true);
    d->load(URL);
    return d;
}

struct TyOpenerScope {
    TyOpenerScope() : _Previous(GetMSXMLURLOpener()) { InstallRedirectorAsMSXMLURLOpener(); }
    ~TyOpenerScope() { SetMSXMLURLOpener(_Previous); }
    TyMSXMLURLOpener _Previous;
};

} // namespace

TEST_F(RedirectorTest, ListenerSeesEveryFetchOfADocumentLoad) {
    Write("doc.xml", "<!DOCTYPE r SYSTEM \"r.dtd\"><r>&e;</r>");
    Write("r.dtd", "<!ELEMENT r ANY><!ENTITY e SYSTEM \"e.ent\">");
    Write("e.ent", "<x/>");
    TyOpenerScope opener;
    Ref<CyRecorder> recorder = New<CyRecorder>();
    Ref<IyFastNativeUIntDictionary> ids = New<CyFastNativeUIntDictionary>();
    Ref<IyURLs> urls = New<CyURLs>();
    {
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
    EXPECT_GE(ids->getCount(), 2);
    EXPECT_TRUE(Redirector()->IsUpToDate(ids));
    Redirector()->RemoveFromCache(URLOf("r.dtd"));
    EXPECT_FALSE(Redirector()->IsUpToDate(ids));
    EXPECT_TRUE(Redirector()->IsUpToDate(New<CyFastNativeUIntDictionary>()));
}

TEST_F(RedirectorTest, MissingFileFailsAlikeWithinOneRunOnly) {
    Ref<CyRecorder> recorder = New<CyRecorder>();
    QString first, second;
    {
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
    EXPECT_EQ(Redirector()->OpenAsFileInMemory(URLOf("a.txt"))->getGlobalUniqueID(), f1->getGlobalUniqueID());

    Write("a.txt", "changed");
    EXPECT_FALSE(Redirector()->IsUpToDate(ids));
    Ref<IyFileInMemory> f2 = Redirector()->OpenAsFileInMemory(URLOf("a.txt"));
    EXPECT_NE(f2->getGlobalUniqueID(), f1->getGlobalUniqueID());
    EXPECT_EQ(ReadAll(f2->CreateRewindableInputStream()), QByteArray("changed"));
}

TEST_F(RedirectorTest, ListenersHearOnlyTheirOwnThread) {
    Write("a.txt", "x");
    Ref<CyRecorder> recorder = New<CyRecorder>();
    TyRedirectorListenerScope scope(recorder);
    std::thread([&] { Redirector()->OpenAsRewindableInputStream(URLOf("a.txt")); }).join();
    EXPECT_TRUE(recorder->Events.empty());
    Redirector()->OpenAsRewindableInputStream(URLOf("a.txt"));
    EXPECT_EQ(recorder->Count("OpenFromCache"), 1);
}

TEST_F(RedirectorTest, EditorSourceWinsOverFileSystemAndIsNotCached) {
    Write("a.txt", "disk");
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
    EXPECT_EQ(ReadAll(Redirector()->OpenAsRewindableInputStream(URLOf("a.txt"))), QByteArray("disk"));
}

TEST_F(RedirectorTest, FrameworkCopyServesARemoteURL) {
    Dir.path();
    QDir(Dir.path()).mkpath(QStringLiteral("fw/example.test/schemas"));
    Write("fw/example.test/schemas/a.xsd", "<copy/>");
    SetRedirectorFrameworksFolder(QUrl::fromLocalFile(Path("fw")).toString() + u'/');
    const Ref<IyURL> remote = New<CyURL>(QStringLiteral("http://example.test/schemas/a.xsd"));
    EXPECT_EQ(GetFrameworkURL(remote), URL("fw/example.test/schemas/a.xsd"));
    EXPECT_TRUE(GetFrameworkURL(New<CyURL>(QStringLiteral("http://h.test:8080/a.dtd")))
                    .endsWith(QStringLiteral("/fw/h.test%3A8080/a.dtd")))
        << GetFrameworkURL(New<CyURL>(QStringLiteral("http://h.test:8080/a.dtd"))).toStdString();
    Ref<CyRecorder> recorder = New<CyRecorder>();
    {
        TyRedirectorListenerScope scope(recorder);
        EXPECT_EQ(ReadAll(Redirector()->OpenAsRewindableInputStream(remote)), QByteArray("<copy/>"));
    }
    SetRedirectorFrameworksFolder(QString());
    Redirector()->RemoveFromCache(remote);
    EXPECT_TRUE(recorder->Has("OpenFromFramework", QStringLiteral("http://example.test/schemas/a.xsd")));
}

TEST(GlobalUniqueID, ConsecutiveFilesInMemoryTakeConsecutiveIDs) {
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///x"));
    Ref<IyFileInMemory> a = New<CyFileInMemory>(url, QByteArray("a"));
    Ref<IyFileInMemory> b = New<CyFileInMemoryFileNotFound>(url, QString());
    EXPECT_EQ(b->getGlobalUniqueID(), a->getGlobalUniqueID() + 1);
    try {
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

namespace {

// Serves "http://remote.test/" from a table; nothing else.
class CyTableFileSystem : public CyFileSystem {
public:
    std::map<QString, QByteArray> Files;
    bool IsValidFileNameExtCharacter(QChar) override { return true; }
    bool getCaseSenstive() override { return true; }
    bool FileExists(const Ref<IyURL> &URL) override { return Files.count(URL->getToStr()) != 0; }
    Ref<IyInputStream> OpenInputStream(const Ref<IyURL> &URL, Ref<IyADSStore> &, QString &) override {
        const auto it = Files.find(URL->getToStr());
        if (it == Files.end())
            throw QuintleException(QStringLiteral("Not on the test server."));
        return New<CyMemoryInputStream>(it->second);
    }
};

} // namespace

TEST_F(RedirectorTest, RemoteContentCannotPullALocalFile) {
    Write("secret.dtd", "<!ENTITY s \"SECRET\">");
    Ref<CyTableFileSystem> server = New<CyTableFileSystem>();
    const QByteArray withDoctype = "<!DOCTYPE r SYSTEM \"" + URL("secret.dtd").toUtf8() + "\"><r>&s;</r>";
    Write("a.txt", "SECRET");
    const QByteArray withEntity = "<!DOCTYPE r [<!ENTITY s SYSTEM \"" + URL("a.txt").toUtf8() + "\">]><r>&s;</r>";
    server->Files[QStringLiteral("http://remote.test/a.xml")] = withDoctype;
    server->Files[QStringLiteral("http://remote.test/b.xml")] = withEntity;
    server->Files[QStringLiteral("http://remote.test/ok.dtd")] = "<!ENTITY s \"FINE\">";
    server->Files[QStringLiteral("http://remote.test/text.ent")] = "REMOTE";
    server->Files[QStringLiteral("http://remote.test/c.xml")] =
        "<!DOCTYPE r SYSTEM \"ok.dtd\"><r>&s;</r>";
    Ref<IyFileSystem> previous;
    if (FileSystems()->getIsSupportedProtocol(QStringLiteral("http://")))
        previous = FileSystems()->getFileSystems(QStringLiteral("http://"));
    FileSystems()->setFileSystems(QStringLiteral("http://"), server);
    TyOpenerScope opener;
    for (const char *doc : {"http://remote.test/a.xml", "http://remote.test/b.xml"}) {
        Ref<IyDOMDocument> d = LoadWithExternals(QString::fromLatin1(doc));
        EXPECT_FALSE(d->getXML().contains(QStringLiteral("SECRET"))) << doc;
        EXPECT_NE(d->getParseError()->getErrorCode(), 0) << doc;
    }
    Ref<IyDOMDocument> same = LoadWithExternals(QStringLiteral("http://remote.test/c.xml"));
    EXPECT_TRUE(same->getXML().contains(QStringLiteral("FINE"))) << same->getParseError()->getReason().toStdString();
    // A local document whose DOCTYPE names a remote DTD reads it (the origin
    // is the DOCTYPE's); a remote entity it names itself is refused.
    Write("doc.xml", "<!DOCTYPE r SYSTEM \"http://remote.test/ok.dtd\"><r>&s;</r>");
    Ref<IyDOMDocument> local = LoadWithExternals(URL("doc.xml"));
    EXPECT_TRUE(local->getXML().contains(QStringLiteral("FINE"))) << local->getParseError()->getReason().toStdString();
    Write("doc.xml", "<!DOCTYPE r [<!ENTITY s SYSTEM \"http://remote.test/text.ent\">]><r>&s;</r>");
    Redirector()->RemoveFromCache(URLOf("doc.xml"));
    Ref<IyDOMDocument> refused = LoadWithExternals(URL("doc.xml"));
    EXPECT_FALSE(refused->getXML().contains(QStringLiteral("REMOTE")));
    EXPECT_NE(refused->getParseError()->getErrorCode(), 0);
    for (const char *u : {"http://remote.test/a.xml", "http://remote.test/b.xml", "http://remote.test/c.xml",
                          "http://remote.test/ok.dtd", "http://remote.test/text.ent"})
        Redirector()->RemoveFromCache(New<CyURL>(QString::fromLatin1(u)));
    if (previous)
        FileSystems()->setFileSystems(QStringLiteral("http://"), previous);
}

TEST_F(RedirectorTest, FileNameThatIsNotUTF8IsRead) {
    const QByteArray name = QFile::encodeName(Dir.path()) + "/caf\xE9.xml";
    {
        QFile f(QFile::decodeName(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<r/>");
    }
    const QString url = QUrl::fromLocalFile(Dir.path()).toString() + QStringLiteral("/caf%E9.xml");
    TyOpenerScope opener;
    Ref<IyInputStream> s = GetMSXMLURLOpener()(url, QString());
    EXPECT_EQ(ReadAll(s), QByteArray("<r/>"));
    Redirector()->RemoveFromCache(New<CyURL>(url));
}

TEST_F(RedirectorTest, InputDataCarriesTheDetectedFiletypeAndOpensPastTheMark) {
    Write("doc.xml", "\xEF\xBB\xBF<r/>");
    const Ref<IyXMLInputData> data = Redirector()->OpenAsXMLInputData(URLOf("doc.xml"));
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
    std::vector<bool> asked;
    SetRedirectorEditorSource([&](const Ref<IyURL> &U, bool WithoutContent, Ref<IyXMLInputData> &D) {
        if (U->getToStr() != URL("a.txt"))
            return false;
        asked.push_back(WithoutContent);
        D = New<CyXMLInputDataFromAnsiString>(QByteArray("<editor/>"));
        return true;
    });
    EXPECT_TRUE(Redirector()->OpenAsFiletype(URLOf("a.txt")));
    EXPECT_EQ(ReadAll(Redirector()->OpenAsRewindableInputStream(URLOf("a.txt"))), QByteArray("<editor/>"));
    SetRedirectorEditorSource(nullptr);
    EXPECT_EQ(asked, std::vector<bool>({true, false}));
}
