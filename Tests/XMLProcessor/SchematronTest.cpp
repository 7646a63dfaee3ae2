// Schematron validation on Saxon-HE with the program's own stylesheets, the
// SVRL report as error records, and the errors of a chain that fails.
#include "JavaTestSupport.h"
#include "PreferencesForTests.h"
#include "ProcessorFakes.h"

#include "Support/TestPaths.h"
#include "XML/Redirector_y.h"
#include "XMLProcessor/JavaXSLTProcessor_y.h"
#include "XMLProcessor/SchematronProcessor_y.h"

#include <QDir>
#include <QUrl>

namespace {

// Validates small documents against Schematron schemas through the ISO and SchXSLT processors and
// checks the errors that come back. A schema becomes a stylesheet in several steps or, with
// SchXSLT, in one, depending on its query binding and edition; running that stylesheet on the
// document gives an SVRL report whose records are turned into errors placed at nodes. The helpers
// build file URLs, input data and schema lists from fixture names. The fixture class must have
// installed the redirector and the frameworks folder before a processor runs, and takes both away
// afterwards.
QString FixtureURLSchematron(const QString &Name) {
    return QUrl::fromLocalFile(QDir(TestDataPath("/XMLProcessor/schematron")).absoluteFilePath(Name)).toString();
}

Ref<IyXMLInputData> FixtureSchematron(const QString &Name) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(FixtureURLSchematron(Name)));
}

Ref<IyXMLModelSchematronSchemas> Schemas(const QStringList &Names) {
    const Ref<IyXMLModelSchematronSchemas> schemas = New<CyXMLModelSchematronSchemas>(
        std::make_shared<std::vector<Ref<IyXMLModelSchematronSchema>>>());
    // The names come from the test and not from a place in a document, so all four positions are
    // -1.
    for (const QString &name : Names)
        schemas->Add(FixtureURLSchematron(name), New<CyLocation>(-1, -1, -1, -1));
    return schemas;
}

QString ReasonsJoined(const Ref<IyXMLErrs> &Errs) {
    QStringList reasons;
    // A null list gives an empty string, so this can be streamed into the message of a check that
    // failed before any list was made.
    for (int32_t i = 0; Errs && i < Errs->getCount(); ++i)
        reasons << Errs->getXMLErr(i)->getReason();
    return reasons.join(u'|');
}

// The line of the node an error's address names; -1 without one.
int32_t AddressLine(const Ref<IyXMLErr> &Err) {
    const Ref<IyXMLAddress> address = Err->getLocation()->getXMLAddressWithText();
    // Either the address or its Saxon location may be missing, and both cases end in -1.
    return address && address->getXMLSaxonLocation() ? address->getXMLSaxonLocation()->getLine() : -1;
}

class Schematron : public JavaTest {
protected:
    // The frameworks folder is passed as a file URL. absolutePath() leaves no slash at the end, so
    // one is added to make the URL name a folder.
    void SetUp() override {
        InstallRedirectorAsMSXMLURLOpener();
        SetRedirectorFrameworksFolder(
            QUrl::fromLocalFile(QDir(TestDataPath("/../../Frameworks")).absolutePath()).toString() + u'/');
    }
    // The redirector and its folder are set through free functions and outlive the fixture object,
    // so they are undone here, in reverse order, before other suites run.
    void TearDown() override {
        SetRedirectorFrameworksFolder(QString());
        UninstallRedirectorAsMSXMLURLOpener();
    }
    // As a member it is made anew for every test, before SetUp runs, and lasts until after
    // TearDown.
    TyPreferences _Preferences;
};

} // namespace

TEST_F(Schematron, StylesheetsAndParametersFollowQueryBindingAndEdition) {
    const Ref<CySchematronProcessor> iso = New<CyISOSchematronProcessor>();
    const Ref<CySchematronProcessor> schxslt = SchXSLT2SchematronProcessor();
    // The ISO processor keeps schemas without a binding or with xslt or xslt2, and hands those
    // with binding xslt3 or edition 2025 to SchXSLT. The SchXSLT processor takes an xslt2 schema
    // itself, so the same schema text can have either handler, depending on which processor is
    // asked.
    const struct {
        const char *Schema;
        Ref<CySchematronProcessor> Processor;
        const char *HandledBy;
        bool OneStep;
        const char *ProcessorParameter;
        const char *Version;
    } rows[] = {
        {"<schema xmlns='http://purl.oclc.org/dsdl/schematron'/>", iso, "ISO Schematron", false, "\"ISO Schematron\"",
         "1.0"},
        {"<schema xmlns='http://purl.oclc.org/dsdl/schematron' queryBinding='xslt'/>", iso, "ISO Schematron", false,
         "\"ISO Schematron\"", "1.0"},
        {"<schema xmlns='http://purl.oclc.org/dsdl/schematron' queryBinding='xslt2'/>", iso, "ISO Schematron", false,
         "\"ISO Schematron\"", "2.0"},
        {"<schema xmlns='http://purl.oclc.org/dsdl/schematron' queryBinding='xslt3'/>", iso, "SchXSLT", true,
         "\"SchXSLT\"", "3.0"},
        {"<schema xmlns='http://purl.oclc.org/dsdl/schematron' schematronEdition='2025'/>", iso, "SchXSLT", true,
         "\"SchXSLT\"", "1.0"},
        {"<schema xmlns='http://purl.oclc.org/dsdl/schematron' queryBinding='xslt2'/>", schxslt, "SchXSLT", true,
         "\"SchXSLT\"", "2.0"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Schema);
        // The schema exists in memory only; the URL just gives it a name.
        const Ref<IyFiletype> filetype = InputData(u"file:///d/s.sch"_qs, QByteArray(row.Schema))->getFiletype();
        EXPECT_EQ(row.Processor->getProcessorInfoByFiletype(filetype)->getName(), QString::fromUtf8(row.HandledBy));
        // The two ways exclude each other: a schema has either the one-step stylesheet or the
        // first and third stylesheets of the chain, and the getters of the other way return null.
        EXPECT_EQ(bool(row.Processor->getXSLT(filetype)), row.OneStep);
        EXPECT_EQ(bool(row.Processor->getXSLT1(filetype)), !row.OneStep);
        EXPECT_EQ(bool(row.Processor->getXSLT3(filetype)), !row.OneStep);
        const Ref<IyXSLTParameters> parameters = row.Processor->CreateXSLTParametersForXSLT3(filetype);
        ASSERT_EQ(parameters->getCount(), 2);
        EXPECT_EQ(parameters->getClarkNames(0), u"processor"_qs);
        // Parameter values are XPath expressions, so a string carries its own quotes: the value is
        // "SchXSLT" with the quotation marks, not the bare word.
        EXPECT_EQ(parameters->getValues(0), QString::fromUtf8(row.ProcessorParameter));
        EXPECT_EQ(parameters->getClarkNames(1), u"version"_qs);
        // The version follows the query binding alone: none or xslt gives 1.0, xslt2 gives 2.0 and
        // xslt3 gives 3.0. The schema of edition 2025 has no binding and so stays at 1.0, although
        // SchXSLT handles it.
        EXPECT_EQ(parameters->getValues(1), QString::fromUtf8(row.Version));
    }
    // An empty schema list is turned down, since there would be nothing to validate against.
    EXPECT_FALSE(iso->CanValidateXMLAgainstSchematronSchemas(Schemas({})));
    EXPECT_TRUE(iso->CanValidateXMLAgainstSchematronSchemas(Schemas({u"pass.sch"_qs})));
}

TEST_F(Schematron, EveryShippedStylesheetCompilesUnderSaxonHE) {
    const Ref<IyXSLTProcessor> saxon = New<CySaxonHE12XSLTProcessor>();
    const QDir dir(TestDataPath("/../../Frameworks/tarnwick.example/schematron"));
    const QStringList stylesheets = dir.entryList({u"*.xsl"_qs});
    // entryList() returns an empty list for a folder that does not exist, and the loop below would
    // then pass without compiling anything.
    EXPECT_FALSE(stylesheets.isEmpty());
    for (const QString &name : stylesheets) {
        Ref<IyXMLErrs> errs;
        EXPECT_TRUE(
            saxon->Validate(New<CyXMLInputDataFromURL>(New<CyURL>(QUrl::fromLocalFile(dir.filePath(name)).toString())),
                            New<CyXSLTParameters>(), true, errs))
            << name.toStdString() << ": " << ReasonsJoined(errs).toStdString();
    }
}

TEST_F(Schematron, ReportRecordsBecomeErrorsAtTheirNodes) {
    // Both processors have to give the same errors in the same order, although they build their
    // stylesheets in different ways.
    for (const Ref<IySchematronProcessor> &processor :
         {Ref<IySchematronProcessor>(New<CyISOSchematronProcessor>()),
          Ref<IySchematronProcessor>(New<CySchXSLT2SchematronProcessor>())}) {
        SCOPED_TRACE(processor->getProcessorInfo()->getName().toStdString());
        Ref<IyXMLErrs> errs;
        ASSERT_FALSE(processor->ValidateXMLAgainstSchematronSchemas(FixtureSchematron(u"books.xml"_qs),
                                                                    Schemas({u"rules.sch"_qs}), errs));
        // Documentation and ID are filled for the first record and empty for the others. Severity
        // varies from record to record, so it has to be carried over for each one.
        const struct {
            const char *Reason;
            const char *Doc;
            const char *ID;
            TyXMLErrSeverity Severity;
        } expected[] = {
            {"A book needs an ISBN.", "u", "r1", TyXMLErrSeverity::errWarning},
            {"A book needs a title.", "", "", TyXMLErrSeverity::errError},
            {"Assertion failed.", "", "", TyXMLErrSeverity::errError},
            {"Book is a draft, still.", "", "", TyXMLErrSeverity::errWarning},
        };
        // Stops the test on a different count, because the loop below uses the index of the error
        // to look into expected.
        ASSERT_EQ(errs->getCount(), int32_t(std::size(expected))) << ReasonsJoined(errs).toStdString();
        for (int32_t i = 0; i < errs->getCount(); ++i) {
            const Ref<IyXMLErr> err = errs->getXMLErr(i);
            EXPECT_EQ(err->getReason(), QString::fromUtf8(expected[i].Reason));
            EXPECT_EQ(err->getReasonDoc(), QString::fromUtf8(expected[i].Doc));
            EXPECT_EQ(err->getReasonID(), QString::fromUtf8(expected[i].ID));
            EXPECT_EQ(err->getSeverity(), expected[i].Severity) << i;
            EXPECT_EQ(err->getLocation()->getURL(), FixtureURLSchematron(u"books.xml"_qs));
            EXPECT_EQ(AddressLine(err), 4) << i;
            // The Errors window's line, and where a double-click goes.
            EXPECT_EQ(err->getLocation()->getLine(), 4) << i;
            // The errors name the processor that was asked, so the expected name changes with each
            // pass of the outer loop.
            EXPECT_EQ(err->getProcessorInfo()->getName(), processor->getProcessorInfo()->getName());
        }
    }
}

TEST_F(Schematron, PassingSchemasLeaveTheListAlone) {
    const Ref<IySchematronProcessor> iso = New<CyISOSchematronProcessor>();
    Ref<IyXMLErrs> errs = New<CyXMLErrs>();
    // A second reference to the same list. Comparing the pointers afterwards shows whether the
    // call put another list, or null, in its place.
    const Ref<IyXMLErrs> untouched = errs;
    EXPECT_TRUE(
        iso->ValidateXMLAgainstSchematronSchemas(FixtureSchematron(u"books.xml"_qs), Schemas({u"pass.sch"_qs}), errs));
    EXPECT_EQ(errs.get(), untouched.get());
}

// Query binding xslt3 goes to SchXSLT in one step; its include is read
// relative to the schema.
TEST_F(Schematron, IncludedPatternsOfAnXSLT3SchemaRun) {
    Ref<IyXMLErrs> errs;
    // The ISO processor is asked, but the binding sends the schema on to SchXSLT, which the
    // processor name at the end confirms.
    ASSERT_FALSE(New<CyISOSchematronProcessor>()->ValidateXMLAgainstSchematronSchemas(
        FixtureSchematron(u"books.xml"_qs), Schemas({u"included.sch"_qs}), errs));
    // The one error comes from the included file, so an include that was skipped or looked up in
    // the wrong folder would show as a missing error.
    ASSERT_EQ(errs->getCount(), 1) << ReasonsJoined(errs).toStdString();
    EXPECT_EQ(errs->getXMLErr(0)->getReason().toStdString(), "The year x is no number.");
    EXPECT_EQ(errs->getXMLErr(0)->getProcessorInfo()->getName(), u"SchXSLT"_qs);
}

// A schema with errors of its own stops the validation with those errors;
// records of schemas before it are kept.
TEST_F(Schematron, AFaultySchemaReportsItsOwnErrors) {
    const Ref<IySchematronProcessor> iso = New<CyISOSchematronProcessor>();
    Ref<IyXMLErrs> errs;
    // pass.sch comes first and yields no records, so every error in the list must belong to
    // broken.sch.
    ASSERT_FALSE(iso->ValidateXMLAgainstSchematronSchemas(FixtureSchematron(u"books.xml"_qs),
                                                          Schemas({u"pass.sch"_qs, u"broken.sch"_qs}), errs));
    ASSERT_GT(errs->getCount(), 0);
    for (int32_t i = 0; i < errs->getCount(); ++i) {
        EXPECT_EQ(errs->getXMLErr(i)->getLocation()->getURL(), FixtureURLSchematron(u"broken.sch"_qs))
            << ReasonsJoined(errs).toStdString();
        EXPECT_EQ(errs->getXMLErr(i)->getSeverity(), TyXMLErrSeverity::errFatal);
    }

    // Without the schema check, a later failure keeps the earlier records.
    ASSERT_FALSE(New<CyISOSchematronProcessor>()->RunXSLTransformations(
        FixtureSchematron(u"books.xml"_qs), Schemas({u"rules.sch"_qs, u"broken.sch"_qs}), false, errs));
    // rules.sch gives four records and broken.sch one fatal error, which makes 5 with the fatal
    // one last, at index 4. The list passed in still held the errors of the call above, and none
    // of them is counted.
    ASSERT_EQ(errs->getCount(), 5) << ReasonsJoined(errs).toStdString();
    EXPECT_EQ(errs->getXMLErr(0)->getReason(), u"A book needs an ISBN."_qs);
    EXPECT_EQ(errs->getXMLErr(4)->getSeverity(), TyXMLErrSeverity::errFatal);
}

TEST_F(Schematron, SchemasOfAnotherKindOrRootAreRefused) {
    // The same part.sch is refused by the ISO processor and accepted by the validation-only one,
    // so the verdict depends on the processor class. An XML Schema file is refused even where
    // parts are accepted.
    const struct {
        const char *Schema;
        bool PartsAccepted;
        bool Refused;
    } rows[] = {
        {"part.sch", false, true},
        {"part.sch", true, false},
        {"notschematron.xsd", true, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Schema);
        // Both branches are converted to the base reference because the conditional operator needs
        // one common type.
        const Ref<CySchematronProcessor> processor =
            row.PartsAccepted ? Ref<CySchematronProcessor>(New<CyValidationOnlySchematronProcessor>(
                                    New<CyProcessorInfo>(u"ISO Schematron"_qs, u"ISO Schematron"_qs)))
                              : Ref<CySchematronProcessor>(New<CyISOSchematronProcessor>());
        Ref<IyXMLErrs> errs;
        // The schema check is switched off with false, so the refusal has to come from the run
        // itself.
        const bool valid = processor->RunXSLTransformations(FixtureSchematron(u"books.xml"_qs),
                                                            Schemas({QString::fromUtf8(row.Schema)}), false, errs);
        EXPECT_EQ(valid, !row.Refused) << ReasonsJoined(errs).toStdString();
        if (row.Refused) {
            ASSERT_EQ(errs->getCount(), 1);
            EXPECT_TRUE(errs->getXMLErr(0)->getReason().endsWith(u" is not a schematron."_qs))
                << ReasonsJoined(errs).toStdString();
            EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getURL(), FixtureURLSchematron(QString::fromUtf8(row.Schema)));
            // The refusal concerns the schema file as a whole, so its URL is given but no line.
            EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getLine(), -1);
        }
    }
}

// An include that cannot be read is reported on the include element.
// The default phase picks the patterns; an abstract pattern's parameters
// are replaced in its context, its tests and its messages.
TEST_F(Schematron, TheDefaultPhaseAndAbstractPatternParametersDecideTheChecks) {
    for (const Ref<IySchematronProcessor> &processor :
         {Ref<IySchematronProcessor>(New<CyISOSchematronProcessor>()),
          Ref<IySchematronProcessor>(New<CySchXSLT2SchematronProcessor>())}) {
        SCOPED_TRACE(processor->getProcessorInfo()->getName().toStdString());
        Ref<IyXMLErrs> errs;
        ASSERT_FALSE(processor->ValidateXMLAgainstSchematronSchemas(FixtureSchematron(u"phases.xml"_qs),
                                                                    Schemas({u"phases.sch"_qs}), errs));
        // Comparing the joined text settles number, order and wording at once: an error from a
        // pattern outside the default phase would add a third part, and an unreplaced parameter
        // would change the wording.
        EXPECT_EQ(ReasonsJoined(errs), u"Draft.|A book needs a title."_qs);
    }
}

// The report of a schema compiled by the three steps for a phase: its
// assertions carry the diagnostics and properties they name, evaluated at
// the node.
TEST_F(Schematron, TheReportCarriesDiagnosticsAndPropertiesOfThePhaseAsked) {
    const QString folder = QDir(TestDataPath("/../../Frameworks/tarnwick.example/schematron")).absolutePath();
    const auto stylesheet = [&](const char *Name) {
        return New<CyXMLInputDataFromURL>(
            New<CyURL>(QUrl::fromLocalFile(folder + u'/' + QLatin1String(Name)).toString()));
    };
    // Runs the chain by hand instead of through a processor, so that the phase can be chosen and
    // the SVRL text itself examined. It returns the report of phases.xml for the given phase.
    const auto report = [&](const char *Phase) {
        const Ref<IyXSLTProcessor> saxon = New<CySaxonHE12XSLTProcessor>();
        const Ref<IyURL> url = New<CyURL>(FixtureURLSchematron(u"phases.sch"_qs));
        Ref<IyXMLInputData> data = FixtureSchematron(u"phases.sch"_qs);
        // The order matters: includes are pulled in before abstract patterns are expanded, and
        // compiling needs the result of both.
        for (const char *step : {"include.xsl", "expand.xsl", "compile.xsl"}) {
            const Ref<IyXSLTParameters> parameters = New<CyXSLTParameters>();
            // Of the three steps, only the last is given parameters. Both values are XPath string
            // literals, so basic is passed as "basic" with its quotation marks.
            if (QByteArray(step) == "compile.xsl") {
                parameters->AddNotForcedFromScenario(u"version"_qs, u"\"2.0\""_qs);
                parameters->AddNotForcedFromScenario(u"phase"_qs, QStringLiteral("\"%1\"").arg(QLatin1String(Phase)));
            }
            Ref<IyXMLInputData> out;
            Ref<IyXMLErrs> errs, messages;
            EXPECT_TRUE(
                saxon->TransformFromXMLInputData(stylesheet(step), parameters, data, url, nullptr, out, errs, messages))
                << step << ": " << ReasonsJoined(errs).toStdString() << ReasonsJoined(messages).toStdString();
            // The output of one step is the input of the next. After the third step data holds the
            // compiled stylesheet, which is then run on the document.
            data = out;
        }
        Ref<IyXMLInputData> svrl;
        Ref<IyXMLErrs> errs, messages;
        EXPECT_TRUE(saxon->TransformFromXMLInputData(data, New<CyXSLTParameters>(), FixtureSchematron(u"phases.xml"_qs),
                                                     New<CyURL>(FixtureURLSchematron(u"phases.svrl"_qs)), nullptr, svrl,
                                                     errs, messages));
        QByteArray text;
        // Without a report the text stays empty, and the checks for expected content then fail
        // instead of the test reading through a null reference.
        if (svrl) {
            const Ref<IyInputStream> stream = svrl->OpenRewindableInputStream();
            char buffer[4096];
            // A read may return less than the buffer holds, so the loop goes on until it gets 0 or
            // a negative number.
            for (Int64 n; (n = stream->Read(buffer, sizeof buffer)) > 0;)
                text.append(buffer, qsizetype(n));
        }
        // simplified() turns every run of white space into a single space, so the expected strings
        // do not depend on how the report is indented.
        return QString::fromUtf8(text).simplified();
    };
    const QString basic = report("basic");
    EXPECT_TRUE(
        basic.contains(u"<svrl:diagnostic-reference diagnostic=\"where\"> <svrl:text>Book b1 here.</svrl:text>"_qs))
        << basic.toStdString();
    EXPECT_TRUE(basic.contains(u"<svrl:diagnostic-reference diagnostic=\"second\"> <svrl:text>Second.</svrl:text>"_qs));
    // The title check belongs to a pattern outside this phase, so its message must not appear.
    EXPECT_FALSE(basic.contains(u"needs a title"_qs));

    // #ALL is the reserved Schematron name for running every pattern, including those that no
    // phase lists.
    const QString all = report("#ALL");
    EXPECT_TRUE(all.contains(u"No phase names this pattern."_qs)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"<svrl:property-reference property=\"weight\" role=\"weight\" scheme=\"urn:s\"> "
                             "<svrl:text>Heavy book.</svrl:text>"_qs));
}

TEST_F(Schematron, AMissingIncludeIsPlacedOnItsElement) {
    Ref<IyXMLErrs> errs;
    // With the schema check off, the unreadable file is met by the include step, whose message has
    // to be turned into a placed error.
    ASSERT_FALSE(New<CyISOSchematronProcessor>()->RunXSLTransformations(
        FixtureSchematron(u"books.xml"_qs), Schemas({u"missing-include.sch"_qs}), false, errs));
    ASSERT_EQ(errs->getCount(), 1);
    const Ref<IyXMLErr> err = errs->getXMLErr(0);
    EXPECT_EQ(err->getReason(), u"Cannot read \"absent.sch\"."_qs);
    EXPECT_EQ(err->getReasonID(), u"SCH-INCLUDE"_qs);
    EXPECT_EQ(err->getLocation()->getURL(), FixtureURLSchematron(u"missing-include.sch"_qs));
    EXPECT_EQ(AddressLine(err), 6);
}

TEST_F(Schematron, IncludeMessagesOpenOnlyFilesTheIncludeStepRead) {
    const Ref<CySchematronProcessor> iso = New<CyISOSchematronProcessor>();
    const Ref<IyURL> schema = New<CyURL>(FixtureURLSchematron(u"included.sch"_qs));
    // The error the step ended with. It supplies what the message itself does not say, such as the
    // processor name.
    const Ref<IyXMLErr> stepErr = Err(FixtureURLSchematron(u"included.sch"_qs), u"stopped"_qs, QString(),
                                      TyXMLErrSeverity::errFatal);
    const struct {
        QString Message;
        QString Reason, URL;
        int32_t Line;
    } rows[] = {
        {u"-----Bad.-----doc-----SCH1-----"_qs + FixtureURLSchematron(u"parts/years.sch"_qs) +
             u"-----/*[1]/*[1]-----"_qs,
         u"Bad."_qs, FixtureURLSchematron(u"parts/years.sch"_qs), 3},
        {u"-----Bad.-----doc-----SCH1-----"_qs + FixtureURLSchematron(u"rules.sch"_qs) + u"-----/*[1]/*[1]-----"_qs,
         u"Bad."_qs, FixtureURLSchematron(u"rules.sch"_qs), -1},
        {u"a-----b-----c-----d-----e-----f-----g-----h"_qs, u"a-----b-----c-----d-----e-----f-----g-----h."_qs,
         FixtureURLSchematron(u"included.sch"_qs), -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Message.toStdString());
        // No transformation has run on this processor, so the files that count as read are found
        // from the schema passed in.
        const Ref<IyXMLErrs> errs = iso->ConvertXSLTMessageToXMLErrs(schema, stepErr, row.Message);
        ASSERT_EQ(errs->getCount(), 1);
        EXPECT_EQ(errs->getXMLErr(0)->getReason(), row.Reason);
        EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getURL(), row.URL);
        EXPECT_EQ(AddressLine(errs->getXMLErr(0)), row.Line);
        // The name comes from the step's error, not from the ISO processor doing the conversion.
        EXPECT_EQ(errs->getXMLErr(0)->getProcessorInfo()->getName(), u"Engine"_qs);
    }
}
