// The check and validate facade: the chosen processor, then every schema the
// document names, one described list per failed run; and its verdicts
// against xmllint's and jing's.
#include "JavaTestSupport.h"
#include "PreferencesForTests.h"
#include "ProcessorFakes.h"

#include "IO/MemoryStreams_y.h"
#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/ProcessorOptions_y.h"
#include "XMLProcessor/XMLValidator_y.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace {

QString FixturePath(const QString &Name) {
    return QDir(TestDataPath("/XMLProcessor/validator")).absoluteFilePath(Name);
}

QString FixtureURL(const QString &Name) { return QUrl::fromLocalFile(FixturePath(Name)).toString(); }

Ref<IyXMLInputData> Fixture(const QString &Name) { return New<CyXMLInputDataFromURL>(New<CyURL>(FixtureURL(Name))); }

// Every error of the cluster as "line:reason", one a line.
QString Errors(const Ref<IyXMLErrCluster> &Cluster) {
    QStringList lines;
    for (int32_t i = 0; i < Cluster->getCount(); ++i)
        for (int32_t j = 0; j < Cluster->getXMLErrs(i)->getCount(); ++j) {
            const Ref<IyXMLErr> e = Cluster->getXMLErrs(i)->getXMLErr(j);
            if (e->getSeverity() == TyXMLErrSeverity::errOk)
                continue;
            lines << QString::number(e->getLocation() ? e->getLocation()->getLine() : -1) + u':' + e->getReason();
        }
    return lines.join(u'\n');
}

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
// table of every encoding; so is UTF-16 without its byte-order mark, not
// the stray zero bytes of a text read as UTF-8.
TEST_F(XMLValidator, AnEncodingThatCannotBeUsedIsAnErrorOfTheDeclaration) {
    const std::pair<const char *, const char *> rows[] = {
        {"encoding-slash.xml", "\"a/b\""},
        {"encoding-tilde.xml", "\"UTF~8\""},
        {"encoding-utf16-without-bom.xml", "\"UTF-16\""},
        // Bytes of UTF-16 without the mark it requires: what they were read
        // as, and why.
        {"utf16le-without-bom.xml", "no byte-order mark, which UTF-16 requires; it was read as UTF-16LE"},
        {"utf16be-without-bom.xml", "no byte-order mark, which UTF-16 requires; it was read as UTF-16BE"},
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

// A DTD, an external entity and an included schema whose file names hold
// sub-delimiters ("a+b.dtd", "p;q.ent", "x,y.xsd") are fetched through the
// references as written, which libxml2 hands over unescaped.
TEST_F(XMLValidator, FileNamesWithSubDelimitersAreFetched) {
    const struct {
        const char *Document;
        bool Valid;
    } rows[] = {{"reserved-names.xml", true}, {"include-reserved.xml", true}, {"include-reserved-invalid.xml", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Document);
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        EXPECT_EQ(New<CyXMLValidator>()->Validate(Fixture(QString::fromLatin1(row.Document)), cluster), row.Valid)
            << Errors(cluster).toStdString();
        EXPECT_FALSE(Errors(cluster).contains(u"not valid"_qs)) << Errors(cluster).toStdString();
        if (!row.Valid) {
            EXPECT_TRUE(Errors(cluster).contains(u"cc"_qs)) << Errors(cluster).toStdString();
        }
    }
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

// DocBook 4.5 and XHTML 1.0 Strict documents with their standard identifiers
// validate offline, their DTDs, modules and entity sets read through the
// system's catalogs, with xmllint's verdict.
TEST_F(XMLValidator, StandardDTDsValidateOfflineAsXmllintDoes) {
    if (!QFile::exists(u"/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd"_qs) ||
        !QFile::exists(u"/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-strict.dtd"_qs))
        GTEST_SKIP() << "docbook-xml and w3c-sgml-lib are not installed (tools/deps.sh installs them)";
    for (const char *name : {"docbook45-ok.xml", "docbook45-bad.xml", "xhtml10-ok.xml", "xhtml10-bad.xml"}) {
        SCOPED_TRACE(name);
        QProcess process;
        process.start(u"xmllint"_qs,
                      {u"--noout"_qs, u"--valid"_qs, u"--nonet"_qs, FixturePath(QString::fromUtf8(name))});
        ASSERT_TRUE(process.waitForFinished(60000));
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        const bool valid = New<CyXMLValidator>()->Validate(Fixture(QString::fromUtf8(name)), cluster);
        EXPECT_EQ(valid, process.exitCode() == 0) << Errors(cluster).toStdString();
        // An invalid one fails for its content, not for a file not found.
        EXPECT_FALSE(Errors(cluster).contains(u"http://"_qs)) << Errors(cluster).toStdString();
    }
}

// A RELAX NG schema document gets the verdict on itself: a correct one is
// valid, an incorrect one gets the error of its fault at its line, a root
// outside the RELAX NG namespace in an .rng file is said to be one.
TEST_F(XMLValidator, ARelaxNGSchemaGetsTheVerdictOnItself) {
    const struct {
        const char *Schema;
        bool Valid;
        const char *Error;
    } rows[] = {
        {"schema-ok.rng", true, ""},
        {"schema-bad.rng", false, "5:*missing*"},
        {"schema-foreign.rng", false, "2:*http://relaxng.org/ns/structure/1.0*"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Schema);
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        EXPECT_EQ(New<CyXMLValidator>()->Validate(Fixture(QString::fromUtf8(row.Schema)), cluster), row.Valid);
        const QString errors = Errors(cluster);
        const QRegularExpression expected(
            QRegularExpression::wildcardToRegularExpression(QString::fromUtf8(row.Error),
                                                            QRegularExpression::UnanchoredWildcardConversion),
            QRegularExpression::DotMatchesEverythingOption);
        EXPECT_TRUE(*row.Error ? expected.match(errors).hasMatch() : errors.isEmpty()) << errors.toStdString();
    }
}

// Relative references resolve against their own base, as xmllint and jing
// take them: an externalRef under xml:base in RELAX NG, and an entity that a
// parameter entity from a subfolder declares (relative to that file).
TEST_F(XMLValidator, RelativeReferencesResolveAgainstTheirOwnBase) {
    for (const QString &processor : {u"MSXML"_qs, u"Xerces"_qs}) {
        XMLValidationOptions()->setXMLProcessorName(processor);
        for (const char *name : {"base/xmlbase.xml", "base/dtd/pe.xml", "base/dtd/pe-internal.xml"}) {
            SCOPED_TRACE(processor.toStdString() + ' ' + name);
            const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
            EXPECT_TRUE(New<CyXMLValidator>()->Validate(Fixture(QString::fromUtf8(name)), cluster))
                << Errors(cluster).toStdString();
        }
    }
}

// A Schematron schema is checked against the program's own shipped schema
// for Schematron, whichever XML processor is chosen.
TEST_F(XMLValidator, ASchematronSchemaIsCheckedWithEitherProcessor) {
    for (const QString &processor : {u"MSXML"_qs, u"Xerces"_qs}) {
        SCOPED_TRACE(processor.toStdString());
        XMLValidationOptions()->setXMLProcessorName(processor);
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        EXPECT_TRUE(New<CyXMLValidator>()->Validate(Fixture(u"note.sch"_qs), cluster)) << Errors(cluster).toStdString();
    }
}

// F8 on a document whose URL names a server: its external entity may not
// read a local file with either processor (libxml2, Xerces), and the error
// names the file; from an archive in a local folder the same text may.
TEST_F(XMLValidator, ADocumentFromAServerReadsNoLocalFile) {
    QTemporaryDir dir;
    QFile secret(dir.filePath(u"secret.txt"_qs));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET");
    secret.close();
    const QByteArray secretURL = QUrl::fromLocalFile(secret.fileName()).toString().toUtf8();
    // The document is valid only with the entity's text.
    const QByteArray doc = "<!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ENTITY x SYSTEM \"" + secretURL + "\">]><r>&x;</r>";
    const QString localZip = u"zip:"_qs + QUrl::fromLocalFile(dir.filePath(u"b.zip"_qs)).toString() + u"!/xxe.xml"_qs;
    const struct {
        QString URL;
        bool Reads;
    } cases[] = {
        {u"sftp://user@127.0.0.1:2222/home/user/xxe.xml"_qs, false},
        {u"ftps://user@127.0.0.1:2121/xxe.xml"_qs, false},
        {u"https://127.0.0.1:8443/dav/xxe.xml"_qs, false},
        {u"zip:sftp://user@127.0.0.1:2222/home/user/b.zip!/xxe.xml"_qs, false},
        {localZip, true},
    };
    for (const QString &processor : {u"MSXML"_qs, u"Xerces"_qs}) {
        XMLValidationOptions()->setXMLProcessorName(processor);
        for (const auto &c : cases) {
            SCOPED_TRACE(processor.toStdString() + ' ' + c.URL.toStdString());
            const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
            const Ref<IyXMLInputData> data = New<CyXMLInputDataFromURL>(New<CyURL>(c.URL),
                                                                        New<CyMemoryInputStream>(doc));
            EXPECT_EQ(New<CyXMLValidator>()->Validate(data, cluster), c.Reads) << Errors(cluster).toStdString();
            if (!c.Reads) {
                EXPECT_TRUE(Errors(cluster).contains(secret.fileName())) << Errors(cluster).toStdString();
            }
        }
    }
}

// A byte that the declared encoding leaves undefined (0x81 and 0x9D of
// windows-1252) is one error naming the byte, the encoding and its place,
// not "encoder error." without a place; xmllint refuses the file too.
TEST_F(XMLValidator, AnUndefinedByteIsNamedWithItsPlace) {
    QProcess xmllint;
    xmllint.start(u"xmllint"_qs, {u"--noout"_qs, FixturePath(u"windows-1252-undefined.xml"_qs)});
    ASSERT_TRUE(xmllint.waitForFinished(60000));
    EXPECT_NE(xmllint.exitCode(), 0);
    const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
    EXPECT_FALSE(New<CyXMLValidator>()->Validate(Fixture(u"windows-1252-undefined.xml"_qs), cluster));
    ASSERT_GE(cluster->getCount(), 1);
    ASSERT_GE(cluster->getXMLErrs(0)->getCount(), 1);
    const Ref<IyXMLErr> first = cluster->getXMLErrs(0)->getXMLErr(0);
    EXPECT_EQ(first->getReason(),
              u"The byte 0x81 at line 3, column 11 is no character of the encoding \"windows-1252\"."_qs);
    EXPECT_EQ(first->getLocation()->getLine(), 3);
    EXPECT_EQ(first->getLocation()->getLinepos(), 11);
    EXPECT_FALSE(Errors(cluster).contains(u"encoder error"_qs)) << Errors(cluster).toStdString();
    EXPECT_FALSE(Errors(cluster).contains(u"input conversion failed"_qs)) << Errors(cluster).toStdString();
}

// Schema locations with a space or a letter outside ASCII (the file beside
// the document) load from xsi:noNamespaceSchemaLocation, xsi:schemaLocation
// and xml-model, escaped and then resolved; the verdicts are xmllint's with
// that schema. An xs:include of such a name fails in libxml2 as in xmllint.
TEST_F(XMLValidator, SchemaLocationsWithSpacesAndLettersOutsideASCIILoad) {
    const struct {
        const char *Document;
        const char *Schema;
    } rows[] = {
        {"space.xml", "a b.xsd"},
        {"space-invalid.xml", "a b.xsd"},
        {"nonascii.xml", "a\u00E9b.xsd"},
        {"nonascii-invalid.xml", "a\u00E9b.xsd"},
        {"schemalocation.xml", "ns\u00E9.xsd"},
        {"schemalocation-invalid.xml", "ns\u00E9.xsd"},
        {"model.xml", "a b.xsd"},
        {"model-invalid.xml", "a b.xsd"},
        {"include.xml", "include space.xsd"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Document);
        const QString document = u"locations/"_qs + QString::fromUtf8(row.Document);
        QProcess xmllint;
        xmllint.start(u"xmllint"_qs,
                      {u"--noout"_qs, u"--schema"_qs, FixturePath(u"locations/"_qs + QString::fromUtf8(row.Schema)),
                       FixturePath(document)});
        ASSERT_TRUE(xmllint.waitForFinished(60000));
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        EXPECT_EQ(New<CyXMLValidator>()->Validate(Fixture(document), cluster), xmllint.exitCode() == 0)
            << Errors(cluster).toStdString();
        EXPECT_FALSE(Errors(cluster).contains(u"is invalid"_qs)) << Errors(cluster).toStdString();
    }
}

// A prefix or the default namespace bound through an entity to the XML
// namespace, or to the xmlns namespace, is refused on validation as by the
// check of well-formedness and by xmllint --noent --valid, at the same line
// and column; the prefix xml bound so to its own namespace is accepted, as
// xmllint accepts it.
TEST_F(XMLValidator, ReservedNamespacesBoundThroughAnEntityAreRefused) {
    const struct {
        const char *Document;
        const char *Reason; // null: accepted
        int Column;
    } rows[] = {
        {"entities/xml-namespace.xml", "xml namespace URI mapped to wrong prefix", 21},
        {"entities/xmlns-namespace.xml", "reuse of the xmlns namespace name is forbidden", 21},
        {"entities/xml-default-namespace.xml", "xml namespace URI cannot be the default namespace", 19},
        {"entities/xml-prefix-own-namespace.xml", nullptr, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Document);
        QProcess xmllint;
        xmllint.start(u"xmllint"_qs,
                      {u"--noout"_qs, u"--noent"_qs, u"--valid"_qs, FixturePath(QString::fromUtf8(row.Document))});
        ASSERT_TRUE(xmllint.waitForFinished(60000));
        const QString said = QString::fromUtf8(xmllint.readAllStandardError());
        if (row.Reason) {
            EXPECT_TRUE(said.contains(QString::fromUtf8(row.Reason))) << said.toStdString();
        } else {
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
        }
        for (const bool validate : {true, false}) {
            const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
            const Ref<IyXMLInputData> document = Fixture(QString::fromUtf8(row.Document));
            const bool valid = validate ? New<CyXMLValidator>()->Validate(document, cluster)
                                        : New<CyXMLValidator>()->Check(document, cluster);
            if (!row.Reason) {
                EXPECT_TRUE(valid) << Errors(cluster).toStdString();
                continue;
            }
            EXPECT_FALSE(valid);
            ASSERT_GE(cluster->getCount(), 1);
            ASSERT_EQ(cluster->getXMLErrs(0)->getCount(), 1) << Errors(cluster).toStdString();
            const Ref<IyXMLErr> error = cluster->getXMLErrs(0)->getXMLErr(0);
            EXPECT_EQ(error->getReason(), QString::fromUtf8(row.Reason) + u'.');
            EXPECT_EQ(error->getLocation()->getLine(), 9);
            EXPECT_EQ(error->getLocation()->getLinepos(), row.Column);
        }
    }
}

// An external entity declared, through an internal parameter entity's text,
// in an external parameter entity loads from beside that entity; xmllint's
// verdict is the same (it only warns that it did not find the entity in the
// document's parent folder).
TEST_F(XMLValidator, AnEntityDeclaredInAnExternalParameterEntityLoadsBesideIt) {
    for (const char *name : {"entities/flat.xml", "entities/nested.xml"}) {
        SCOPED_TRACE(name);
        const QString document = QString::fromUtf8(name);
        QProcess xmllint;
        xmllint.setWorkingDirectory(QFileInfo(FixturePath(document)).absolutePath());
        xmllint.start(u"xmllint"_qs, {u"--noout"_qs, u"--noent"_qs, u"--valid"_qs, QFileInfo(document).fileName()});
        ASSERT_TRUE(xmllint.waitForFinished(60000));
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        EXPECT_EQ(New<CyXMLValidator>()->Validate(Fixture(document), cluster), xmllint.exitCode() == 0)
            << Errors(cluster).toStdString();
        EXPECT_FALSE(Errors(cluster).contains(u"Cannot load"_qs)) << Errors(cluster).toStdString();
    }
}

// A DTD whose system identifier libxml2 cannot make a URL of is named as
// written in the error, not as "?"; xmllint refuses the document too.
TEST_F(XMLValidator, ADTDNameThatIsNoURLIsNamedAsWritten) {
    const std::pair<const char *, const char *> rows[] = {
        {"dtd-name-unreadable.xml", "Cannot load \"a#b#c.dtd\": The name cannot be read as a URL."},
        {"dtd-name-unreadable-public.xml", "Cannot load \"http://[r/r.dtd\": The name cannot be read as a URL."},
    };
    for (const auto &[file, reason] : rows) {
        SCOPED_TRACE(file);
        QProcess xmllint;
        xmllint.start(u"xmllint"_qs, {u"--noout"_qs, u"--valid"_qs, FixturePath(QString::fromLatin1(file))});
        ASSERT_TRUE(xmllint.waitForFinished(60000));
        EXPECT_NE(xmllint.exitCode(), 0);
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        EXPECT_FALSE(New<CyXMLValidator>()->Validate(Fixture(QString::fromLatin1(file)), cluster));
        EXPECT_TRUE(Errors(cluster).contains(QString::fromUtf8(reason))) << Errors(cluster).toStdString();
    }
}

// A byte that the declared encoding lacks, of one byte a character or of
// several, is an error record at its line on validation, as xmllint refuses
// the file, not an exception of the reading.
TEST_F(XMLValidator, AByteTheDeclaredEncodingLacksIsAnErrorRecord) {
    const std::pair<const char *, const char *> rows[] = {
        {"ascii-stray-byte.xml", "US-ASCII"},
        {"shift_jis-stray-byte.xml", "Shift_JIS"},
        {"euc-jp-stray-byte.xml", "EUC-JP"},
        {"gb18030-stray-byte.xml", "GB18030"},
    };
    for (const auto &[file, encoding] : rows) {
        SCOPED_TRACE(file);
        QProcess xmllint;
        xmllint.start(u"xmllint"_qs, {u"--noout"_qs, FixturePath(QString::fromLatin1(file))});
        ASSERT_TRUE(xmllint.waitForFinished(60000));
        EXPECT_NE(xmllint.exitCode(), 0);
        const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>();
        bool valid = true;
        ASSERT_NO_THROW(valid = New<CyXMLValidator>()->Validate(Fixture(QString::fromLatin1(file)), cluster));
        EXPECT_FALSE(valid);
        EXPECT_EQ(Errors(cluster), u"2:The text holds a byte sequence that is invalid in the encoding \""_qs +
                                       QString::fromLatin1(encoding) + u"\"."_qs);
    }
}
