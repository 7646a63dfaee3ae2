// The check and validate facade: the chosen processor, then every schema the
// document names, one described list per failed run; and its verdicts
// against xmllint's and jing's.
#include "JavaTestSupport.h"
#include "PreferencesForTests.h"
#include "ProcessorFakes.h"

#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/XMLValidator_y.h"

#include <QDir>
#include <QProcess>
#include <QUrl>

namespace {

QString FixturePath(const QString &Name) {
    return QDir(TestDataPath("/XMLProcessor/validator")).absoluteFilePath(Name);
}

QString FixtureURL(const QString &Name) { return QUrl::fromLocalFile(FixturePath(Name)).toString(); }

Ref<IyXMLInputData> Fixture(const QString &Name) { return New<CyXMLInputDataFromURL>(New<CyURL>(FixtureURL(Name))); }

QStringList Descriptions(const Ref<IyXMLErrCluster> &Cluster) {
    QStringList descriptions;
    for (int32_t i = 0; i < Cluster->getCount(); ++i)
        descriptions << Cluster->getXMLErrs(i)->getDescription();
    return descriptions;
}

class XMLValidator : public JavaTest {
protected:
    void SetUp() override {
        InstallRedirectorAsMSXMLURLOpener();
        SetRedirectorFrameworksFolder(
            QUrl::fromLocalFile(QDir(TestDataPath("/../../Frameworks")).absolutePath()).toString() + u'/');
    }
    void TearDown() override {
        SetRedirectorFrameworksFolder(QString());
        UninstallRedirectorAsMSXMLURLOpener();
    }
    TyPreferences _Preferences;
};

} // namespace

TEST_F(XMLValidator, EveryFailedRunAddsOneDescribedList) {
    const struct {
        const char *Document;
        bool Valid;
        QStringList Descriptions;
    } rows[] = {
        // Each XML Schema model runs with its own target namespace: other.xsd
        // knows nothing of the root's namespace.
        {"two-xsd.xml", false, {u"two-xsd.xml x note.xsd"_qs, u"two-xsd.xml x other.xsd"_qs}},
        {"sch-bad.xml", false, {u"sch-bad.xml x schematrons"_qs}},
        {"sch-ok.xml", true, {}},
        // A model of any kind, RELAX NG compact too, takes over from the
        // well-formedness report of a document without schema.
        {"rnc-bad.xml", false, {u"rnc-bad.xml x note.rnc"_qs}},
        {"rnc-ok.xml", true, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Document);
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        const Ref<IyXMLInputData> document = Fixture(QString::fromUtf8(row.Document));
        EXPECT_EQ(New<CyXMLValidator>()->Validate(document, cluster), row.Valid);
        EXPECT_EQ(Descriptions(cluster).join(u"|"_qs).toStdString(), row.Descriptions.join(u"|"_qs).toStdString());
        EXPECT_TRUE(New<CyXMLValidator>()->CanValidate(document->getFiletype()));
    }
}

TEST_F(XMLValidator, CheckAddsTheListAsItIs) {
    const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
    const Ref<IyXMLInputData> broken = InputData(u"file:///d/b.xml"_qs, "<a><b></a>");
    EXPECT_FALSE(New<CyXMLValidator>()->Check(broken, cluster));
    ASSERT_EQ(cluster->getCount(), 1);
    EXPECT_TRUE(cluster->getXMLErrs(0)->getDescription().isEmpty());
    EXPECT_TRUE(New<CyXMLValidator>()->Check(Fixture(u"xsd-bad.xml"_qs), cluster));
}

TEST_F(XMLValidator, ValidatesAFileAgainstASchemaOfEachKind) {
    const struct {
        const char *Document;
        const char *Schema;
        bool Valid;
    } rows[] = {
        {"xsd-ok.xml", "note.xsd", true},   {"xsd-bad.xml", "note.xsd", false}, {"rng-ok.xml", "note.rng", true},
        {"rng-bad.xml", "note.rng", false}, {"rnc-bad.xml", "note.rnc", false}, {"sch-bad.xml", "note.sch", false},
        {"sch-ok.xml", "note.sch", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Document);
        Ref<IyXMLErrs> errs;
        EXPECT_EQ(New<CyXMLValidator>()->ValidateAgainstSchema(New<CyURL>(FixtureURL(QString::fromUtf8(row.Document))),
                                                               New<CyURL>(FixtureURL(QString::fromUtf8(row.Schema))),
                                                               errs),
                  row.Valid);
    }
    Ref<IyXMLErrs> errs;
    EXPECT_FALSE(New<CyXMLValidator>()->ValidateAgainstSchema(New<CyURL>(FixtureURL(u"dtd-ok.xml"_qs)),
                                                              New<CyURL>(FixtureURL(u"note.dtd"_qs)), errs));
    ASSERT_EQ(errs->getCount(), 1);
    EXPECT_EQ(errs->getXMLErr(0)->getReason(),
              u"Validating against \""_qs + FixtureURL(u"note.dtd"_qs) + u"\" is not supported."_qs);
}

// An encoding the XML declaration names that cannot be used is one error
// record at the declaration, naming the encoding, not an exception with the
// table of every encoding.
TEST_F(XMLValidator, AnEncodingThatCannotBeUsedIsAnErrorOfTheDeclaration) {
    const std::pair<const char *, const char *> rows[] = {
        {"encoding-slash.xml", "\"a/b\""},
        {"encoding-tilde.xml", "\"UTF~8\""},
        {"encoding-utf16-without-bom.xml", "\"UTF-16\""},
    };
    for (const auto &[file, name] : rows) {
        SCOPED_TRACE(file);
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        bool valid = true;
        ASSERT_NO_THROW({
            const Ref<IyXMLInputData> document = Redirector()->OpenAsXMLInputData(
                New<CyURL>(FixtureURL(QString::fromLatin1(file))));
            valid = New<CyXMLValidator>()->Validate(document, cluster);
        });
        EXPECT_FALSE(valid);
        ASSERT_GE(cluster->getCount(), 1);
        ASSERT_GE(cluster->getXMLErrs(0)->getCount(), 1);
        const Ref<IyXMLErr> error = cluster->getXMLErrs(0)->getXMLErr(0);
        EXPECT_EQ(error->getSeverity(), TyXMLErrSeverity::errError);
        EXPECT_EQ(error->getLocation()->getLine(), 1);
        EXPECT_TRUE(error->getReason().contains(QString::fromLatin1(name))) << error->getReason().toStdString();
        EXPECT_LT(error->getReason().size(), 200) << error->getReason().toStdString();
    }
}

// A schema that is no XML (a namespace name holding U+0000) is answered with
// the error that says so, at its line.
TEST_F(XMLValidator, ASchemaThatIsNoXMLIsAnErrorRecord) {
    Ref<IyXMLErrs> errs;
    bool valid = true;
    ASSERT_NO_THROW(
        valid = New<CyXMLValidator>()->ValidateAgainstSchema(New<CyURL>(FixtureURL(u"xsd-ok.xml"_qs)),
                                                             New<CyURL>(FixtureURL(u"nul-namespace.xsd"_qs)), errs));
    EXPECT_FALSE(valid);
    ASSERT_TRUE(errs);
    ASSERT_GE(errs->getCount(), 1);
    EXPECT_FALSE(errs->getXMLErr(0)->getReason().contains(u"not supported"))
        << errs->getXMLErr(0)->getReason().toStdString();
    EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getLine(), 1);
}

TEST_F(XMLValidator, CanValidateFollowsTheModels) {
    const Ref<IyXMLValidator> validator = New<CyXMLValidator>();
    EXPECT_FALSE(validator->CanValidate(InputData(u"file:///d/t.txt"_qs, "plain text")->getFiletype()));
}

// The facade's verdict on documents that name their schema equals xmllint's
// (DTD, XML Schema, RELAX NG) and jing's (RELAX NG compact).
TEST_F(XMLValidator, VerdictsEqualXmllintAndJing) {
    const struct {
        const char *Kind;
        QString Program;
        QStringList Arguments;
    } tools[] = {
        {"dtd", u"xmllint"_qs, {u"--noout"_qs, u"--dtdvalid"_qs, FixturePath(u"note.dtd"_qs)}},
        {"xsd", u"xmllint"_qs, {u"--noout"_qs, u"--schema"_qs, FixturePath(u"note.xsd"_qs)}},
        {"rng", u"xmllint"_qs, {u"--noout"_qs, u"--relaxng"_qs, FixturePath(u"note.rng"_qs)}},
        {"rnc", u"jing"_qs, {u"-c"_qs, FixturePath(u"note.rnc"_qs)}},
    };
    for (const auto &tool : tools) {
        for (const char *verdict : {"ok", "bad"}) {
            const QString name = QString::fromUtf8(tool.Kind) + u'-' + QString::fromUtf8(verdict) + u".xml"_qs;
            SCOPED_TRACE(name.toStdString());
            QProcess process;
            process.start(tool.Program, QStringList(tool.Arguments) << FixturePath(name));
            ASSERT_TRUE(process.waitForFinished(60000));
            const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
            EXPECT_EQ(New<CyXMLValidator>()->Validate(Fixture(name), cluster), process.exitCode() == 0)
                << Descriptions(cluster).join(u'|').toStdString();
        }
    }
}
