// Trang: the private copies of the samples (blanked schema-instance
// attributes, one copy per source, every copy deleted), the conversion and
// its reports, and its outputs against the trang command's.
#include "JavaTestSupport.h"
#include "ProcessorFakes.h"

#include "IO/MemoryStreams_y.h"
#include "IO/PathSyntax_y.h"
#include "IO/RFC2396_y.h"
#include "XMLProcessor/TrangInputWrapperStreamPump_y.h"
#include "XMLProcessor/TrangInputWrapper_y.h"
#include "XMLProcessor/TrangProcessor_y.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using TrangProcessor_ = JavaTest;

QString Sample(const QString &Name) { return QStringLiteral("trang/") + Name; }
Ref<IyURL> SampleURL(const QString &Name) { return New<CyURL>(JavaFixtureURL(Sample(Name))); }

QByteArray Bytes(const QString &Path) {
    QFile file(Path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Path.toStdString();
    return file.readAll();
}

QByteArray Pumped(const QString &Name) {
    QByteArray bytes;
    Ref<IyOutputStream> output = New<CyAnsiStringOutputStream>(bytes);
    CyTrangInputWrapperStreamPump::Pump(
        SampleURL(Name), New<CyAnsiStringRewindableInputStream>(Bytes(JavaFixturePath(Sample(Name)))), output);
    ReleaseStream(output);
    return bytes;
}

Ref<IyURLs> URLs(const QStringList &Names) {
    const Ref<IyURLs> urls = New<CyURLs>();
    for (const QString &name : Names)
        urls->Insert(SampleURL(name));
    return urls;
}

QStringList CopiesOnDisk() { return QDir(JavaTestUserPathTrang()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

QString LocalPath(const Ref<IyURL> &URL) {
    return CyRFC2396::Unescape(
        URL->getParts(TyURLParts{TyURLPart::urlFolders, TyURLPart::urlFileName, TyURLPart::urlFileExt}));
}

} // namespace

// Name, value and quotes of the root's schema-instance attributes become
// blanks with every line break kept, in the source's own encoding and
// byte-order mark; other elements' attributes and names that only begin
// with the prefix's letters stay. Documents that are no plain XML file, or
// that bind the namespace to no prefix, are copied byte for byte.
TEST_F(TrangProcessor_, CopiesBlankTheRootsSchemaInstanceAttributesOnly) {
    for (const char *name : {"xsi-utf8.xml", "xsi-utf8-bom.xml", "xsi-utf16.xml", "xsi-latin1.xml", "xsi-crlf.xml"}) {
        const QString sample = QString::fromLatin1(name);
        const QByteArray expected = Bytes(JavaFixturePath(Sample(sample + QStringLiteral(".expected"))));
        const QByteArray copy = Pumped(sample);
        EXPECT_EQ(copy, expected) << name;
        EXPECT_EQ(copy.size(), Bytes(JavaFixturePath(Sample(sample))).size()) << name;
    }
    for (const char *name : {"stylesheet.xsl", "default-namespace.xml", "no-instance.xml"})
        EXPECT_EQ(Pumped(QString::fromLatin1(name)), Bytes(JavaFixturePath(Sample(QString::fromLatin1(name))))) << name;
}

// The copies lie in the private folder (0700) under new names, ordered by
// their sources' URLs, and go with the wrapper.
TEST_F(TrangProcessor_, CopiesArePrivateOrderedAndDeletedWithTheWrapper) {
    {
        const Ref<IyTrangInputWrapper> wrapper = New<CyTrangInputWrapper>(
            URLs({QStringLiteral("order-b.xml"), QStringLiteral("order-a.xml")}));
        ASSERT_EQ(wrapper->getCount(), 2);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(JavaTestUserPathTrang()).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(CopiesOnDisk().size(), 2);
        EXPECT_EQ(Bytes(LocalPath(wrapper->getURLs(0))), Bytes(JavaFixturePath(Sample(QStringLiteral("order-a.xml")))));
        EXPECT_EQ(Bytes(LocalPath(wrapper->getURLs(1))), Bytes(JavaFixturePath(Sample(QStringLiteral("order-b.xml")))));
        EXPECT_EQ(wrapper->getText(QStringLiteral(" ")),
                  wrapper->getURLs(0)->getToStr() + u' ' + wrapper->getURLs(1)->getToStr());
        EXPECT_EQ(wrapper->getToStr(), wrapper->getText(QStringLiteral(" ")));
        EXPECT_TRUE(wrapper->getURLs(0)->getToStr().startsWith(CyPathSyntax::ToURLSyntax(JavaTestUserPathTrang())));
    }
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
}

// A source added again keeps its one copy (a second copy would replace the
// first in the wrapper and stay behind), and releasing deletes it once.
TEST_F(TrangProcessor_, SourceListedTwiceIsCopiedOnce) {
    {
        const Ref<IyTrangInputWrapper> wrapper = New<CyTrangInputWrapper>(URLs({QStringLiteral("order-a.xml")}));
        const Ref<IyURL> first = wrapper->getURLs(0);
        wrapper->Add(SampleURL(QStringLiteral("order-a.xml")));
        EXPECT_EQ(wrapper->getCount(), 1);
        EXPECT_TRUE(wrapper->getURLs(0)->getToStr() == first->getToStr());
        EXPECT_EQ(CopiesOnDisk().size(), 1);
    }
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
}

// A copy that cannot be deleted (gone already) neither raises from the
// destructor nor keeps the other copies; a source that cannot be opened
// raises from the constructor and leaves no copy.
TEST_F(TrangProcessor_, FailedDeletesAndFailedCopiesLeaveNothingBehind) {
    {
        const Ref<IyTrangInputWrapper> wrapper = New<CyTrangInputWrapper>(
            URLs({QStringLiteral("order-a.xml"), QStringLiteral("order-b.xml")}));
        ASSERT_TRUE(QFile::remove(LocalPath(wrapper->getURLs(0))));
    }
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
    EXPECT_THROW(New<CyTrangInputWrapper>(URLs({QStringLiteral("order-a.xml"), QStringLiteral("zz-missing.xml")})),
                 std::exception);
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
}

TEST_F(TrangProcessor_, NamesItselfByTheJarsVersion) {
    const Ref<IyProcessorInfo> info = TrangProcessor()->getProcessorInfo();
    EXPECT_EQ(info->getName(), QStringLiteral("Trang"));
    EXPECT_EQ(info->getNameWithVersion(), QStringLiteral("Trang 2022.0510"));
    EXPECT_EQ(TrangProcessor().get(), TrangProcessor().get());
}

// A conversion that reports nothing is true with no list; a report makes
// it false with the list described by the output's file name.
TEST_F(TrangProcessor_, ReportsMakeTheConversionFalseDescribedByTheOutput) {
    QTemporaryDir dir;
    const Ref<IyPath> output = New<CyPath>(dir.filePath(QStringLiteral("order.xsd")));
    Ref<IyXMLErrs> errs;
    EXPECT_TRUE(TrangProcessor()->Convert(QStringLiteral("xml"), URLs({QStringLiteral("order-a.xml")}),
                                          QStringLiteral("xsd"), output, nullptr, errs))
        << Reasons(errs).join(u'|').toStdString();
    EXPECT_FALSE(errs);
    EXPECT_TRUE(QFileInfo::exists(output->getToStr()));

    EXPECT_FALSE(TrangProcessor()->Convert(QStringLiteral("xml"), URLs({QStringLiteral("broken.xml")}),
                                           QStringLiteral("xsd"), output, nullptr, errs));
    ASSERT_TRUE(errs);
    ASSERT_GE(errs->getCount(), 1);
    EXPECT_EQ(errs->getDescription(), QStringLiteral("order.xsd"));
    EXPECT_EQ(errs->getXMLErr(0)->getProcessorInfo()->getName(), QStringLiteral("Trang"));
    EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getLine(), 4);
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
}

// Two samples into each schema language give the trang command's bytes,
// to a path and to a stream alike.
TEST_F(TrangProcessor_, OutputsEqualTheTrangCommands) {
    const QStringList samples{QStringLiteral("order-a.xml"), QStringLiteral("order-b.xml")};
    for (const char *type : {"xsd", "rng", "rnc", "dtd"}) {
        const QString outputType = QString::fromLatin1(type);
        QTemporaryDir dir;
        const QString ours = dir.filePath(QStringLiteral("ours.") + outputType);
        const QString theirs = dir.filePath(QStringLiteral("theirs.") + outputType);
        Ref<IyXMLErrs> errs;
        ASSERT_TRUE(TrangProcessor()->Convert(QStringLiteral("xml"), URLs(samples), outputType, New<CyPath>(ours),
                                              nullptr, errs))
            << type << ": " << Reasons(errs).join(u'|').toStdString();
        QByteArray streamed;
        Ref<IyOutputStream> stream = New<CyAnsiStringOutputStream>(streamed);
        ASSERT_TRUE(TrangProcessor()->Convert(QStringLiteral("xml"), URLs(samples), outputType, nullptr, stream, errs))
            << type << ": " << Reasons(errs).join(u'|').toStdString();
        ReleaseStream(stream);

        QProcess trang;
        QStringList args{QStringLiteral("-I"), QStringLiteral("xml"), QStringLiteral("-O"), outputType};
        for (const QString &sample : samples)
            args << JavaFixturePath(Sample(sample));
        trang.start(QStringLiteral("trang"), args << theirs);
        ASSERT_TRUE(trang.waitForFinished(60000));
        ASSERT_EQ(trang.exitCode(), 0) << trang.readAllStandardError().toStdString();
        EXPECT_EQ(Bytes(ours), Bytes(theirs)) << type;
        EXPECT_EQ(streamed, Bytes(theirs)) << type;
    }
}

// A schema inferred from a sample whose root names its schema takes that
// sample as it stands: jing and xmllint judge each language's output as the
// trang command would have made it. An XML Schema leaves the
// schema-instance attributes to its validators.
TEST_F(TrangProcessor_, InferredSchemasTakeTheSampleWithItsSchemaInstanceAttributes) {
    const QString sample = JavaFixturePath(Sample(QStringLiteral("books.xml")));
    const struct {
        const char *Type;
        const char *Judge;
        QStringList Args;
    } cases[] = {
        {"rng", "jing", {}},
        {"rng", "xmllint", {QStringLiteral("--noout"), QStringLiteral("--relaxng")}},
        {"rnc", "jing", {QStringLiteral("-c")}},
        {"dtd", "xmllint", {QStringLiteral("--noout"), QStringLiteral("--dtdvalid")}},
        {"xsd", "xmllint", {QStringLiteral("--noout"), QStringLiteral("--schema")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Type) + " by " + c.Judge);
        QTemporaryDir dir;
        const QString schema = dir.filePath(QStringLiteral("books.") + QString::fromLatin1(c.Type));
        Ref<IyXMLErrs> errs;
        ASSERT_TRUE(TrangProcessor()->Convert(QStringLiteral("xml"), URLs({QStringLiteral("books.xml")}),
                                              QString::fromLatin1(c.Type), New<CyPath>(schema), nullptr, errs))
            << Reasons(errs).join(u'|').toStdString();
        QProcess judge;
        judge.setProcessChannelMode(QProcess::MergedChannels);
        judge.start(QString::fromLatin1(c.Judge), QStringList(c.Args) << schema << sample);
        ASSERT_TRUE(judge.waitForFinished(60000));
        EXPECT_EQ(judge.exitCode(), 0) << judge.readAll().toStdString();
        if (QString::fromLatin1(c.Type) != QStringLiteral("xsd"))
            continue;
        // Declaring them would take a schema of their own namespace, which no
        // validator reads.
        EXPECT_FALSE(Bytes(schema).contains("noNamespaceSchemaLocation"));
    }
}
