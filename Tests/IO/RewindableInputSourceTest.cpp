// A rewindable stream with the URL it comes from.
#include "FileSystemTestSupport.h"

#include "IO/MemoryStreams_y.h"
#include "IO/RewindableInputSource_y.h"

using namespace fstest;

namespace {

// Checks a source that pairs a URL with one rewindable stream, built either from a ready stream or
// from a URL it opens itself. The first test hands everything over and expects the same objects
// back. The second opens a file in a temporary folder and follows the shared read position through
// repeated reads and a rewind.
TEST(RewindableInputSource, KeepsWhatItIsGiven) {
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("http://h/a.xml"));
    const Ref<IyRewindableInputStream> stream = New<CyMemoryInputStream>(QByteArray("abc"));
    const Ref<IyRewindableInputSource> source = New<CyRewindableInputSource>(url, false, stream, QString());
    EXPECT_TRUE(source->getRewindableInputStream() == stream);
    EXPECT_TRUE(source->getURL() == url);
    EXPECT_FALSE(source->getURLIsReal());
    EXPECT_EQ(S(source->getMIME()), "");
}

TEST(RewindableInputSource, OpensAURLThroughTheRegistry) {
    CyTempFolder dir;
    WriteFile(dir.Path("a.xml"), "<a/>");
    const Ref<IyRewindableInputSource> source = New<CyRewindableInputSource>(dir.URL("a.xml"),
                                                                             QStringLiteral("text/xml"));
    EXPECT_TRUE(source->getURLIsReal());
    EXPECT_EQ(S(source->getMIME()), "text/xml");
    EXPECT_EQ(ReadAll(*source->getRewindableInputStream()), "<a/>");
    // Every reader gets the same stream: one that needs the start rewinds.
    EXPECT_EQ(ReadAll(*source->getRewindableInputStream()), "");
    source->getRewindableInputStream()->Rewind();
    EXPECT_EQ(ReadAll(*source->getRewindableInputStream()), "<a/>");
    // Without a MIME argument the type stays empty; it is not derived from the .xml ending.
    EXPECT_EQ(S(New<CyRewindableInputSource>(dir.URL("a.xml"))->getMIME()), "");

    // Opening happens in the constructor, so a missing file raises there. The message names the
    // local path, not the URL.
    const TyRaised r = Raised([&] { New<CyRewindableInputSource>(dir.URL("missing.xml")); });
    EXPECT_TRUE(r.NotFound);
    EXPECT_EQ(r.Message, "Cannot open \"" + S(dir.Path("missing.xml")) + "\".");
}

} // namespace
