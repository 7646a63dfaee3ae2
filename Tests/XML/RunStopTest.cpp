// A worker whose run was stopped ends at the redirector's next open and at
// the next read of an in-memory stream it holds.
#include "Services/XYZ30_y.h"

#include "IO/URL_y.h"
#include "XML/FileInMemory_y.h"
#include "XML/Redirector_y.h"

#include "Support/OnWorker.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

TEST(RunStop, AStoppedRunEndsAtTheRedirectorAndAtTheNextReadOfAnInMemoryStream) {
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
