// libcurl's entry points reach libcurl through the module that links it,
// loaded on the first call: each kind of option argument (a long, a
// curl_off_t, a pointer) and each read-back arrives intact. A file: URL
// needs no server.
#include "Remote/Chilkat_y_libcurl.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

size_t Collect(char *Data, size_t Size, size_t Count, void *Into) {
    static_cast<QByteArray *>(Into)->append(Data, qsizetype(Size * Count));
    return Size * Count;
}

struct TyCurlFile : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        QFile file(Dir.filePath(QStringLiteral("ten.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0123456789");
        file.close();
        URL = "file://" + QFile::encodeName(file.fileName());
        Curl = LibCurl().easy_init();
        ASSERT_NE(Curl, nullptr);
        LibCurl().easy_setopt(Curl, CURLOPT_URL, URL.constData());
        LibCurl().easy_setopt(Curl, CURLOPT_WRITEFUNCTION, &Collect);
        LibCurl().easy_setopt(Curl, CURLOPT_WRITEDATA, &Body);
    }
    void TearDown() override { LibCurl().easy_cleanup(Curl); }

    QTemporaryDir Dir;
    QByteArray URL, Body;
    CURL *Curl = nullptr;
};

TEST_F(TyCurlFile, PointerOptionsAndReadBackArrive) {
    int marker = 0;
    ASSERT_EQ(LibCurl().easy_setopt(Curl, CURLOPT_PRIVATE, &marker), CURLE_OK);
    ASSERT_EQ(LibCurl().easy_perform(Curl), CURLE_OK);
    EXPECT_EQ(Body, "0123456789");
    void *back = nullptr;
    ASSERT_EQ(LibCurl().easy_getinfo(Curl, CURLINFO_PRIVATE, &back), CURLE_OK);
    EXPECT_EQ(back, &marker);
    curl_off_t size = 0;
    ASSERT_EQ(LibCurl().easy_getinfo(Curl, CURLINFO_SIZE_DOWNLOAD_T, &size), CURLE_OK);
    EXPECT_EQ(size, 10);
}

TEST_F(TyCurlFile, LongOptionArrives) {
    ASSERT_EQ(LibCurl().easy_setopt(Curl, CURLOPT_RESUME_FROM, 4L), CURLE_OK);
    ASSERT_EQ(LibCurl().easy_perform(Curl), CURLE_OK);
    EXPECT_EQ(Body, "456789");
}

TEST_F(TyCurlFile, OffsetOptionArrives) {
    // Above the 32 bits a long-sized misreading would keep.
    ASSERT_EQ(LibCurl().easy_setopt(Curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(0x100000006)), CURLE_OK);
    EXPECT_NE(LibCurl().easy_perform(Curl), CURLE_OK);
    ASSERT_EQ(LibCurl().easy_setopt(Curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(6)), CURLE_OK);
    Body.clear();
    ASSERT_EQ(LibCurl().easy_perform(Curl), CURLE_OK);
    EXPECT_EQ(Body, "6789");
}

TEST(CurlEntryPoints, ErrorTextComesFromLibcurl) { EXPECT_STREQ(LibCurl().easy_strerror(CURLE_OK), "No error"); }

} // namespace
