// The run registry's stop checks, and the redirector and in-memory streams
// stopping a worker whose run was stopped.
#include "Sync/XYZ30_y.h"

#include "IO/URL_y.h"
#include "XML/FileInMemory_y.h"
#include "XML/Redirector_y.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <thread>

namespace {

// Runs F on a fresh worker thread and reports what it raised, if anything:
// "" for nothing, "stop" for the empty-message stop, else the message.
std::string OnWorker(const std::function<void()> &F) {
    std::string r;
    std::thread([&] {
        try {
            F();
        } catch (const CyException &E) {
            r = E.getMessage().isEmpty() ? "stop" : E.getMessage().toStdString();
        } catch (const std::exception &E) {
            r = E.what();
        }
    }).join();
    return r;
}

struct TyChecksInstalled {
    TyChecksInstalled() { InstallXYZ30Checks(); }
    ~TyChecksInstalled() { UninstallXYZ30Checks(); }
};

} // namespace

TEST(XYZ30Test, CheckRaisesOnlyForAStoppedRunOfARegisteredThread) {
    // Never registered: nothing, whoever else was stopped.
    EXPECT_EQ(OnWorker([] { CyXYZ30::Check(); }), "");
    EXPECT_NO_THROW(CyXYZ30::Stop(0));
    EXPECT_EQ(OnWorker([] {
                  const uint32_t id = CyXYZ30::Add();
                  CyXYZ30::Start();
                  CyXYZ30::Check();  // running: nothing
                  CyXYZ30::Stop(id);
                  try {
                      CyXYZ30::Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_();
                  } catch (...) {
                      CyXYZ30::Remove(id);
                      throw;
                  }
              }),
              "stop");
    // A new run after the stop passes again; a fresh Add resets the state.
    EXPECT_EQ(OnWorker([] {
                  const uint32_t id = CyXYZ30::Add();
                  const Int64 first = CyXYZ30::Start();
                  CyXYZ30::Stop(id);
                  EXPECT_EQ(CyXYZ30::Start(), first + 2);
                  CyXYZ30::Check();
                  CyXYZ30::Add();
                  EXPECT_EQ(CyXYZ30::Start(), 0);
                  CyXYZ30::Remove(id);
              }),
              "");
}

TEST(XYZ30Test, OnTheMainThreadTheResolverCheckDoesNothing) {
    ASSERT_TRUE(CyXYZ30::IsMainThread());
    EXPECT_NO_THROW(CyXYZ30::Check_HACK_NO_THREAD_CHECK_ONLY_RESOLVER_());
    EXPECT_NO_THROW(CyXYZ30::MUST_BE_MAIN_THREAD());
    EXPECT_EQ(OnWorker([] { CyXYZ30::MUST_BE_THREAD(); }), "");
}

TEST(XYZ30Test, AStoppedRunEndsAtTheRedirectorAndAtTheNextReadOfAnInMemoryStream) {
    TyChecksInstalled checks;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.xml"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<a/>");
    }
    const Ref<IyURL> url = New<CyURL>(QUrl::fromLocalFile(path).toString());
    EXPECT_EQ(OnWorker([&] {
                  const uint32_t id = CyXYZ30::Add();
                  CyXYZ30::Start();
                  const Ref<IyRewindableInputStream> s = Redirector()->OpenAsRewindableInputStream(url);
                  char b[2];
                  EXPECT_EQ(s->Read(b, 2), 2);
                  CyXYZ30::Stop(id);
                  std::string second;
                  try {
                      s->Read(b, 2);
                  } catch (const CyException &E) {
                      second = E.getMessage().isEmpty() ? "stop" : "other";
                  }
                  EXPECT_EQ(second, "stop");
                  try {
                      Redirector()->OpenAsRewindableInputStream(url);
                  } catch (...) {
                      CyXYZ30::Remove(id);
                      throw;
                  }
              }),
              "stop");
    // The main thread is never stopped, and reads its own streams freely.
    char b[4];
    EXPECT_EQ(Redirector()->OpenAsRewindableInputStream(url)->Read(b, 4), 4);
    Redirector()->RemoveFromCache(url);
}
