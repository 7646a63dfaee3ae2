// Synchronous loads from the program's streams under a base URL.
#include "XML/MSXMLDOMDocumentLoader_y.h"

#include "Tests/DOM/MSXML/MSXMLTestSupport.h"
#include "XML/MSXMLFactory_y.h"

#include <gtest/gtest.h>

namespace {

// The two flags are set before any load because the loaders check them on entry: the plain load is
// used with both off, the one with the doctype check with both on.
Ref<IyDOMDocument> Document(bool ValidateOnParse, bool ResolveExternals) {
    Ref<IyDOMDocument> d = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    d->setValidateOnParse(ValidateOnParse);
    d->setResolveExternals(ResolveExternals);
    return d;
}

// A stream that breaks off after its first bytes.
class CyBrokenStream : public CyObject, public virtual IyInputStream {
public:
    // The first call hands out the start of a document and the second throws. It never reports an
    // end of input, so the exception is the only way the stream finishes, with r and a still open.
    Int64 Read(void *P, Int64 Count) override {
        if (_Done)
            throw QuintleException(QStringLiteral("The connection was lost."));
        _Done = true;
        const QByteArray head("<?xml version=\"1.0\"?><r><a>");
        // Limits the copy to the caller's buffer. With a small Count the rest of the text is
        // dropped, as no later call returns it.
        const Int64 n = std::min<Int64>(Count, head.size());
        memcpy(P, head.constData(), size_t(n));
        return n;
    }

private:
    // Set by the first read and never reset, so each stream object serves one load.
    bool _Done = false;
};

TEST(MSXMLDOMDocumentLoaderTest, WellFormedAndMalformed) {
    Ref<IyDOMDocument> d = Document(false, false);
    EXPECT_TRUE(CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(d, QStringLiteral("file:///tmp/a.xml"),
                                                            New<CyMemoryInputStream>(QByteArray("<r/>"))));
    // The URL passed in becomes the document's own, although the content came from the memory
    // stream.
    EXPECT_EQ(d->getURL(), u"file:///tmp/a.xml");
    // The same document is loaded again, so a failure has to show even after an earlier success.
    // Malformed text gives false and a filled parse error, not an exception.
    EXPECT_FALSE(CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(d, QStringLiteral("file:///tmp/a.xml"),
                                                             New<CyMemoryInputStream>(QByteArray("<r>"))));
    EXPECT_NE(d->getParseError()->getErrorCode(), 0);
}

// A stream that fails during the load must not pass for a loaded document.
TEST(MSXMLDOMDocumentLoaderTest, AStreamThatFailsIsAFailedLoad) {
    Ref<IyDOMDocument> d = Document(false, false);
    EXPECT_FALSE(
        CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(d, QStringLiteral("file:///tmp/a.xml"), New<CyBrokenStream>()));
    // The stream's exception does not reach the caller; its message has to turn up in the reason
    // of the parse error.
    const QString reason = d->getParseError()->getReason();
    EXPECT_TRUE(reason.contains(u"The connection was lost.")) << reason.toStdString();
    // Both start tags were delivered before the break, yet no partial tree may remain.
    EXPECT_TRUE(d->getDocumentElement() == nullptr);
}

TEST(MSXMLDOMDocumentLoaderTest, ARelativeDTDIsFetchedAgainstTheBaseURLWithTheDoctypeCheck) {
    std::vector<std::pair<QString, QString>> fetched;
    // The opener is shared by the whole program, so the present one is kept to be put back
    // afterwards.
    TyMSXMLURLOpener previous = GetMSXMLURLOpener();
    // Notes each request and then passes it to the local opener, so the DTD is really read. The
    // list is captured by reference, so this opener must not stay installed after the test ends.
    SetMSXMLURLOpener([&fetched](const QString &URL, const QString &DoctypeSystemID) {
        fetched.emplace_back(URL, DoctypeSystemID);
        return OpenLocalMSXMLURL(URL, DoctypeSystemID);
    });
    Ref<IyDOMDocument> d = Document(true, true);
    const bool loaded = CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_WithXXECheck_(
        d, MSXMLDataURL(QStringLiteral("refs/with-dtd.xml")), MSXMLDataStream(QStringLiteral("refs/with-dtd.xml")),
        QStringLiteral("http://example.org/note.dtd"));
    // Restored before the assertion below, because a failed ASSERT leaves the test at once and
    // would otherwise leave an opener that refers to a dead local list.
    SetMSXMLURLOpener(previous);
    ASSERT_TRUE(loaded) << d->getParseError()->getReason().toStdString();
    // Validation reads the text once as written and once more for the tree
    // it keeps: each read fetches the same DTD with the same check.
    ASSERT_FALSE(fetched.empty());
    for (const auto &[url, doctype] : fetched) {
        // The relative name has to resolve beside with-dtd.xml, in the refs folder, and not
        // against the working directory.
        EXPECT_EQ(url, MSXMLDataURL(QStringLiteral("refs/note.dtd")));
        EXPECT_EQ(doctype, u"http://example.org/note.dtd");
    }
    // The text comes out of the DTD, so this shows that the file was applied and not merely
    // fetched.
    EXPECT_EQ(d->getDocumentElement()->getText(), u"Hello from the DTD");
}

TEST(MSXMLDOMDocumentLoaderDeathTest, PreconditionsOnTheParserSettings) {
    // EXPECT_EXIT runs the statement in a child process, so the fatal stop does not end the test
    // program. The plain load refuses a document with validation and externals both on.
    EXPECT_EXIT(CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(Document(true, true), QString(),
                                                            New<CyMemoryInputStream>(QByteArray("<r/>"))),
                testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
    // The load with the doctype check refuses the opposite case: externals are on here, but
    // validation is off.
    EXPECT_EXIT(CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_WithXXECheck_(
                    Document(false, true), QString(), New<CyMemoryInputStream>(QByteArray("<r/>")), QString()),
                testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");
}

} // namespace
