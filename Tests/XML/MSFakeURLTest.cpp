// URL forms exchanged with the DOM layer: the disguise of local URLs and the
// spellings reported back.
#include "XML/MSFakeURL_y.h"
#include "XML/MSWeirdURL_y.h"

#include <gtest/gtest.h>

// Checks the string conversions between the program's URLs and the forms used by the DOM layer.
// Local URLs are disguised under two internal protocol names, one for each slash count, and must
// come back unchanged. Reported URLs and fetch requests are then brought to the program's
// spelling, each by a function of its own with its own rule for percent signs.
TEST(MSFakeURL, InternalProtocolRoundTrips) {
    const QString cases[] = {
        QStringLiteral("file:///home/a/b.xml"),
        QStringLiteral("file://server/share/b.xml"),
        QStringLiteral("http://h/x?u=file:///etc/a"),
        QStringLiteral("FILE:///home/a.xml"),
    };
    for (const QString &url : cases)
        EXPECT_EQ(InternalProtocolURLToURL(URLToInternalProtocolURL(url)), url) << url.toStdString();
    EXPECT_EQ(URLToInternalProtocolURL(QStringLiteral("file:///home/a.xml")),
              QStringLiteral("internalprotocolthreeslashes://home/a.xml"));
    EXPECT_EQ(URLToInternalProtocolURL(QStringLiteral("file://srv/a.xml")),
              QStringLiteral("internalprotocoltwoslashes://srv/a.xml"));
    // The replacement works anywhere in the string, so a file URL inside a query is disguised too.
    EXPECT_EQ(URLToInternalProtocolURL(QStringLiteral("http://h/x?u=file:///etc/a")),
              QStringLiteral("http://h/x?u=internalprotocolthreeslashes://etc/a"));
    // The match is case-sensitive: an upper-case FILE passes through untouched.
    EXPECT_EQ(URLToInternalProtocolURL(QStringLiteral("FILE:///home/a.xml")), QStringLiteral("FILE:///home/a.xml"));
}

TEST(MSFakeURL, ReportedURLsComeBackInTheProgramsForm) {
    EXPECT_EQ(MSFakeURLToURL(QStringLiteral("file:///tmp/a b.xml")), QStringLiteral("file:///tmp/a%20b.xml"));
    // A percent sign in the reported path stands for itself.
    EXPECT_EQ(MSFakeURLToURL(QStringLiteral("file:///tmp/100%.xml")), QStringLiteral("file:///tmp/100%25.xml"));
    EXPECT_EQ(MSFakeURLToURL(QStringLiteral("internalprotocolthreeslashes://tmp/a.xml")),
              QStringLiteral("file:///tmp/a.xml"));
}

TEST(MSFakeURL, FetchRequestsGetOneEscaping) {
    // %61 is the letter a, which needs no escape and is decoded, while %20 must stay escaped. The
    // sftp URL below keeps even its %61.
    EXPECT_EQ(MSProtocolURLToURL(QStringLiteral("http://h/%61b/c.xml")), QStringLiteral("http://h/ab/c.xml"));
    EXPECT_EQ(MSProtocolURLToURL(QStringLiteral("https://h/a%20b/c.xml")), QStringLiteral("https://h/a%20b/c.xml"));
    EXPECT_EQ(MSProtocolURLToURL(QStringLiteral("sftp://h/%61b/c.xml")), QStringLiteral("sftp://h/%61b/c.xml"));
    EXPECT_EQ(MSProtocolURLToURL(QStringLiteral("file:///tmp/%61b/c.xml")), QStringLiteral("file:///tmp/ab/c.xml"));
}
