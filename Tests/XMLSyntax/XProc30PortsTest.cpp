// The output ports of the XProc 3 steps, read from the shipped step
// libraries; and what a missing library contributes.
#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/MS6XPathProcessor_y.h"
#include "XMLSyntax/XProc30Ports_y.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QString FolderURL(const QString &Path) { return QUrl::fromLocalFile(QDir(Path).absolutePath()).toString() + u'/'; }

QStringList Ports(const Ref<IyXProc30Ports> &Table, const QString &Step) {
    const Ref<IyFastStringDictionary> set = Table->Find(Step);
    QStringList ports;
    for (int32_t i = 0; i < set->getCount(); ++i)
        ports << set->getValues(i);
    return ports;
}

class XProc30Ports_ : public ::testing::Test {
protected:
    void TearDown() override { SetRedirectorFrameworksFolder(QString()); }
    static Ref<IyXProc30Ports> Table(const QString &FrameworksPath) {
        SetRedirectorFrameworksFolder(FolderURL(FrameworksPath));
        return New<CyXProc30Ports>(New<CyMS6XPathProcessor>());
    }
};

const QString ShippedFrameworks = TestDataPath("/../../Frameworks");

} // namespace

// Ports come sorted ordinally from the libraries; a step of another library
// is found as well, and a step without outputs has none.
TEST_F(XProc30Ports_, StepsGiveTheirOutputPortsSorted) {
    const Ref<IyXProc30Ports> table = Table(ShippedFrameworks);
    EXPECT_EQ(Ports(table, QStringLiteral("xslt")),
              (QStringList{QStringLiteral("result"), QStringLiteral("secondary")}));
    EXPECT_EQ(Ports(table, QStringLiteral("os-exec")),
              (QStringList{QStringLiteral("error"), QStringLiteral("exit-status"), QStringLiteral("result")}));
    EXPECT_EQ(Ports(table, QStringLiteral("validate-with-relax-ng")),
              (QStringList{QStringLiteral("report"), QStringLiteral("result")}));
    EXPECT_TRUE(Ports(table, QStringLiteral("sink")).isEmpty());
}

// Another case of a known name, a user's step and no name all get the one
// shared empty set.
TEST_F(XProc30Ports_, UnknownStepsShareOneEmptySet) {
    const Ref<IyXProc30Ports> table = Table(ShippedFrameworks);
    const Ref<IyFastStringDictionary> empty = table->Find(QStringLiteral("XSLT"));
    EXPECT_EQ(empty->getCount(), 0);
    for (const QString &step : {QStringLiteral("my-step"), QString(), QStringLiteral("sink")})
        EXPECT_EQ(table->Find(step).get(), empty.get()) << step.toStdString();
}

// A Frameworks folder holding only the standard library and an unreadable
// file-steps library: the standard steps are there, nothing else, and the
// table is made all the same.
TEST_F(XProc30Ports_, MissingOrBrokenLibraryAddsNothing) {
    QTemporaryDir frameworks;
    const QString site = frameworks.filePath(QStringLiteral("xproc.org"));
    ASSERT_TRUE(QDir().mkpath(site + QStringLiteral("/steps")));
    ASSERT_TRUE(QDir().mkpath(site + QStringLiteral("/step-file")));
    ASSERT_TRUE(QFile::copy(ShippedFrameworks + QStringLiteral("/xproc.org/steps/library.xml"),
                            site + QStringLiteral("/steps/library.xml")));
    QFile broken(site + QStringLiteral("/step-file/library.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<p:library xmlns:p=\"http://www.w3.org/ns/xproc\"><p:declare-step xml:id=\"file-copy\">");
    broken.close();
    const Ref<IyXProc30Ports> table = Table(frameworks.path());
    EXPECT_EQ(Ports(table, QStringLiteral("xslt")),
              (QStringList{QStringLiteral("result"), QStringLiteral("secondary")}));
    EXPECT_EQ(table->Find(QStringLiteral("file-copy"))->getCount(), 0);
    EXPECT_EQ(table->Find(QStringLiteral("os-exec"))->getCount(), 0);
}

TEST_F(XProc30Ports_, TheProcessWideTableIsMadeOnce) {
    SetRedirectorFrameworksFolder(FolderURL(ShippedFrameworks));
    EXPECT_EQ(XProc30Ports().get(), XProc30Ports().get());
    EXPECT_EQ(Ports(XProc30Ports(), QStringLiteral("xslt")),
              (QStringList{QStringLiteral("result"), QStringLiteral("secondary")}));
}
