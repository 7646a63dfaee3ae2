// MIME types of file extensions from the desktop's shared MIME database.
#include "URLTestSupport.h"

#include "IO/MIME_y.h"
#include "IO/URL_y.h"

#include <QMimeDatabase>

using namespace urltest;

namespace {

TEST(Mime, ExtensionsAndTypes) {
    EXPECT_EQ(S(FileExtToMIMEType(QStringLiteral(".xml"), QStringLiteral("d"))), "application/xml");
    EXPECT_EQ(S(FileExtToMIMEType(QStringLiteral(".no-such-extension"), QStringLiteral("d"))), "d");
    EXPECT_EQ(S(FileExtToMIMEType(QString(), QStringLiteral("d"))), "d");
    EXPECT_EQ(S(MIMETypeToFileExt(QStringLiteral("application/json"), QStringLiteral("d"))), ".json");
    EXPECT_EQ(S(MIMETypeToFileExt(QStringLiteral("text/xml"), QStringLiteral("d"))), ".xml"); // an alias
    EXPECT_EQ(S(MIMETypeToFileExt(QStringLiteral("no/such-type"), QStringLiteral("d"))), "d");
    EXPECT_EQ(S(MIMETypeToFileExt(QString(), QStringLiteral("d"))), "d");
}

TEST(Mime, TranslationFilesWithoutAnAssociation) {
    const bool known = QMimeDatabase().mimeTypesForFileName(QStringLiteral("x.po")).size() > 0;
    const std::string po = S(FileExtToMIMEType(QStringLiteral(".po"), QStringLiteral("d")));
    if (known) {
        EXPECT_NE(po, "d");
    } else {
        EXPECT_EQ(po, "xmltarnwick/po");
        // The rule is for ".po" exactly.
        EXPECT_EQ(S(FileExtToMIMEType(QStringLiteral(".PO"), QStringLiteral("d"))), "d");
    }
}

TEST(Mime, OfURLs) {
    EXPECT_EQ(S(URLToMIMEType(QStringLiteral("http://h/a.json?x"), QStringLiteral("d"))), "application/json");
    EXPECT_EQ(S(URLToMIMEType(QStringLiteral("http://h/folder/"), QStringLiteral("d"))), "d");
    EXPECT_EQ(S(URLToMIMEType(QStringLiteral("urn:x"), QStringLiteral("d"))), "d");
    EXPECT_EQ(S(New<CyURL>(QStringLiteral("file:///home/a.xml"))->getMIME()), "application/xml");
    EXPECT_EQ(S(New<CyURL>(QStringLiteral("file:///home/a"))->getMIME()), "");
}

} // namespace
