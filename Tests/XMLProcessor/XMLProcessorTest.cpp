// The XML processor base: dispatch by file type, namespace kind and schema
// kind, its messages, and schema files validated through a fake document.
#include "ProcessorFakes.h"

#include "Collections/Exception_y.h"
#include "XML/XMLError_y.h"
#include "XMLProcessor/FatalXMLErrs_y.h"
#include "XMLProcessor/MSXMLErrs_y.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Drives the processor base class with an engine that records instead of validating. Input data
// goes in through Check, Validate or one of the schema file methods; the base picks an operation
// from the file type, and the recorder notes its name, its schema table and the input. Two
// switches on the recorder, Can and Result, steer refusal and failure, and the tests then read the
// recorded calls next to the error list. The JSON processor comes from a process-wide factory,
// which a test has to install first. The last test swaps the recorder's DTD operation for a real
// parse.
class CyFakeJSONProcessor : public CyObject, public virtual IyJSONProcessor {
public:
    bool ValidateJSONDocument(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override {
        ++Runs;
        return true;
    }
    // Accepts JSON alone, so a base that passed on another file type would be refused.
    bool CanValidateJSONDocument(const Ref<IyFiletype> &Filetype) override {
        return Filetype->getID() == TyFiletypeID::idJSON;
    }
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfo>(u"J"_qs, u"J"_qs); }
    int Runs = 0;
};

// Appends to the recorder's call list rather than to one of its own, so a schema check shows up in
// the same sequence as the engine's operations. Calls is null until the recorder sets it, and
// ValidateSchematronSchema must not run before that.
class CyFakeSchematronProcessor : public CyObject, public virtual IySchematronProcessor {
public:
    bool ValidateXMLAgainstSchematronSchemas(const Ref<IyXMLInputData> &, const Ref<IyXMLModelSchematronSchemas> &,
                                             Ref<IyXMLErrs> &) override {
        return true;
    }
    bool CanValidateXMLAgainstSchematronSchemas(const Ref<IyXMLModelSchematronSchemas> &) override { return true; }
    bool ValidateSchematronSchema(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override {
        *Calls << u"ValidateSchematronSchema"_qs;
        return true;
    }
    bool CanValidateSchematronSchema() override { return true; }
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfo>(u"Fake"_qs, u"Fake"_qs); }
    QStringList *Calls = nullptr;
};

// Works like the Schematron fake: it succeeds at once and notes its call in the list that Calls
// points to.
class CyFakeXProcProcessor : public CyObject, public virtual IyXProcProcessor {
public:
    bool Validate(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override {
        *Calls << u"XProc Validate"_qs;
        return true;
    }
    bool CanValidate(const Ref<IyFiletype> &) override { return true; }
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfo>(u"X"_qs, u"X"_qs); }
    QStringList *Calls = nullptr;
};

// Records each engine operation with its tables; answers every Can query
// with Can and every operation with Result (Errors on false).
class CyRecordingXMLProcessor : public CyNullXMLEngine {
public:
    // The member initialisers have already created both fakes when this body runs. They receive
    // plain pointers into this object, so they must not be called once the recorder is gone.
    CyRecordingXMLProcessor() {
        Schematron->Calls = &Calls;
        XProc->Calls = &Calls;
    }
    // The common end of the engine operations. The call and the input are noted before the result
    // is chosen, so failed runs are recorded too. The caller's list is assigned only on failure,
    // which the tests of an untouched list depend on.
    bool Run(const QString &Call, const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
        Calls << Call;
        Inputs.push_back(XMLInputData);
        if (Result)
            return true;
        XMLErrs = Errors;
        return false;
    }
    static QString Table(const char *Name, const Ref<IyNamespaceSchemaTable> &T) {
        return QString::fromUtf8(Name) + u'[' + T->getText(u";"_qs) + u']';
    }

    bool CheckXMLDocument(const Ref<IyXMLInputData> &D, Ref<IyXMLErrs> &E) override {
        return Run(u"CheckXMLDocument"_qs, D, E);
    }
    bool CanCheckXMLDocument() override { return Can; }
    // The pool operations record just their name; the pool objects they are given are ignored.
    bool ValidateXMLDocument_POOL_(const Ref<IyXMLInputData> &D, bool, const Ref<IyObject> &, const Ref<IyObject> &,
                                   const Ref<IyObject> &, Ref<IyXMLErrs> &E) override {
        return Run(u"POOL"_qs, D, E);
    }
    bool CanValidateXMLDocument_POOL_(bool, const Ref<IyObject> &, const Ref<IyObject> &,
                                      const Ref<IyObject> &) override {
        return Can;
    }
    bool ValidateXMLDocument_NO_POOL_(const Ref<IyXMLInputData> &D, bool, const Ref<IyRelaxNCSchemas> &,
                                      const Ref<IyRelaxNGSchemas> &, const Ref<IyXMLSchemas> &,
                                      Ref<IyXMLErrs> &E) override {
        return Run(u"NO_POOL"_qs, D, E);
    }
    bool CanValidateXMLDocument_NO_POOL_(bool, const Ref<IyRelaxNCSchemas> &, const Ref<IyRelaxNGSchemas> &,
                                         const Ref<IyXMLSchemas> &) override {
        return Can;
    }
    bool ValidateXMLDocumentAgainstDTD(const Ref<IyXMLInputData> &D, Ref<IyXMLErrs> &E) override {
        return Run(u"DTD"_qs, D, E);
    }
    bool CanValidateXMLDocumentAgainstDTD() override { return Can; }
    bool ValidateXMLDocumentAgainstRelaxNCSchemaPool(const Ref<IyXMLInputData> &D, const Ref<IyObject> &,
                                                     Ref<IyXMLErrs> &E) override {
        return Run(u"RelaxNCPool"_qs, D, E);
    }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemaPool() override { return Can; }
    bool ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &D,
                                                               const Ref<IyRelaxNCSchemas> &T,
                                                               Ref<IyXMLErrs> &E) override {
        return Run(Table("RelaxNC", T), D, E);
    }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_() override { return Can; }
    bool ValidateXMLDocumentAgainstRelaxNGSchemaPool(const Ref<IyXMLInputData> &D, const Ref<IyObject> &,
                                                     Ref<IyXMLErrs> &E) override {
        return Run(u"RelaxNGPool"_qs, D, E);
    }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemaPool() override { return Can; }
    bool ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &D,
                                                               const Ref<IyRelaxNGSchemas> &T,
                                                               Ref<IyXMLErrs> &E) override {
        return Run(Table("RelaxNG", T), D, E);
    }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_() override { return Can; }
    bool ValidateXMLDocumentAgainstXMLSchemaPool(const Ref<IyXMLInputData> &D, const Ref<IyObject> &, const QString &,
                                                 Ref<IyXMLErrs> &E) override {
        return Run(u"XMLSchemaPool"_qs, D, E);
    }
    bool CanValidateXMLDocumentAgainstXMLSchemaPool() override { return Can; }
    bool ValidateXMLDocumentAgainstXMLSchemas(const Ref<IyXMLInputData> &D, const Ref<IyXMLSchemas> &T,
                                              const QString &DTDName, Ref<IyXMLErrs> &E) override {
        // The DTD's name follows the table, so an empty name leaves the text ending in "dtd=".
        return Run(Table("XMLSchemas", T) + u" dtd="_qs + DTDName, D, E);
    }
    bool CanValidateXMLDocumentAgainstXMLSchemas() override { return Can; }
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfo>(u"Rec"_qs, u"Rec 1"_qs); }
    Ref<IySchematronProcessor> getSchematronProcessor() override { return Schematron; }
    Ref<IyXProcProcessor> getXProcProcessor() override { return XProc; }
    // One XSLT fake serves each file type. It notes calls in its own list, so stylesheets leave no
    // trace in Calls.
    Ref<IyXSLTProcessor> getXSLTProcessor(const Ref<IyFiletype> &) override { return XSLT; }

    QStringList Calls;
    // Holds on to the inputs, so that a test can look at the documents the base made up by itself.
    std::vector<Ref<IyXMLInputData>> Inputs;
    // The answer to the engine's Can queries. It does not reach the Schematron, XProc and XSLT
    // fakes, which answer for themselves.
    bool Can = true;
    bool Result = true;
    // Handed out when Result is false. It is null until a test sets it, so a test that reads the
    // list after a failure must fill it first.
    Ref<IyXMLErrs> Errors;
    Ref<CyFakeSchematronProcessor> Schematron = New<CyFakeSchematronProcessor>();
    Ref<CyFakeXProcProcessor> XProc = New<CyFakeXProcProcessor>();
    Ref<CyFakeXSLTProcessor> XSLT = New<CyFakeXSLTProcessor>();
};

// Installs the JSON processor for the lifetime of one object. The factory is global, and without
// the reset in the destructor later tests would find JSON documents valid where they expect a
// refusal.
struct TyJSONHook {
    TyJSONHook() {
        // The factory captures this object's address, so the object has to stay where it is until
        // the destructor clears the factory.
        SetJSONProcessorFactory([this] { return Ref<IyJSONProcessor>(JSON); });
    }
    ~TyJSONHook() { SetJSONProcessorFactory(nullptr); }
    Ref<CyFakeJSONProcessor> JSON = New<CyFakeJSONProcessor>();
};

// The target namespace urn:t reappears as the key of the table the base builds for this schema.
const char *const XSD = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\"/>";

TEST(ProcessorInfo, EmptyNamesStayEmpty) {
    // Empty names are kept, with no default put in their place; the base's message about a missing
    // schema relies on such an info.
    const Ref<IyProcessorInfo> info = New<CyProcessorInfo>(QString(), QString());
    EXPECT_TRUE(info->getName().isEmpty());
    EXPECT_TRUE(info->getNameWithVersion().isEmpty());
}

// Each row of the dispatch: the engine operation that a document reaches,
// with its one-entry tables, and what happens when the engine cannot.
TEST(XMLProcessorDispatch, EveryRowCallsItsOperation) {
    struct {
        const char *URL;
        const char *Text;
        const char *Call;
    } rows[] = {
        {"file:///d/a.dtd", "<!ELEMENT a EMPTY>", "DTD"},
        {"file:///d/a.rnc", "default namespace = \"urn:c\" start = element a { empty }", "RelaxNC[>file:///d/a.rnc;]"},
        {"file:///d/e.xml", "<!DOCTYPE note SYSTEM \"note.dtd\"><note/>", "DTD"},
        {"file:///d/i.xml", "<!DOCTYPE note [<!ELEMENT note EMPTY>]><note/>", "DTD"},
        {"file:///d/c.xml", "<?oxygen RNGSchema=\"note.rnc\" type=\"compact\"?><note/>",
         "RelaxNC[>file:///d/note.rnc;]"},
        {"file:///d/g.xml",
         "<?xml-model href=\"note.rng\" schematypens=\"http://relaxng.org/ns/structure/1.0\"?><n:note "
         "xmlns:n=\"urn:n\"/>",
         "RelaxNG[urn:n>file:///d/note.rng;]"},
        {"file:///d/s.xml",
         "<!DOCTYPE note SYSTEM \"note.dtd\"><note xmlns=\"urn:note\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"urn:note note.xsd\"/>",
         "XMLSchemas[urn:note>file:///d/note.xsd;] dtd=note"},
        {"file:///d/r.rng",
         "<grammar xmlns=\"http://relaxng.org/ns/structure/1.0\" ns=\"urn:g\"><start><empty/></start></grammar>",
         "RelaxNG[urn:g>file:///d/r.rng;]"},
        {"file:///d/x.xsd", XSD, "XMLSchemas[urn:t>file:///d/x.xsd;] dtd="},
        {"file:///d/t.sch", "<schema xmlns=\"http://purl.oclc.org/dsdl/schematron\"/>", "ValidateSchematronSchema"},
        {"file:///d/p.xpl", "<p:declare-step xmlns:p=\"http://www.w3.org/ns/xproc\" version=\"3.0\"/>",
         "XProc Validate"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.URL);
        // A new recorder for each row keeps the calls of earlier rows out of the comparison.
        const Ref<CyRecordingXMLProcessor> p = New<CyRecordingXMLProcessor>();
        const Ref<IyXMLInputData> data = InputData(QString::fromUtf8(row.URL), QByteArray(row.Text));
        ASSERT_TRUE(p->CanValidate(data->getFiletype()));
        Ref<IyXMLErrs> errs;
        EXPECT_TRUE(p->Validate(data, errs));
        // The calls are joined with a bar, so a second operation for the same document would show
        // as a mismatch.
        EXPECT_EQ(p->Calls.join(u'|'), QString::fromUtf8(row.Call));
        // The list began as null and must still be null after a success.
        EXPECT_FALSE(errs);

        // Without the engine's operation: "Cannot validate.", nothing run.
        const Ref<CyRecordingXMLProcessor> cannot = New<CyRecordingXMLProcessor>();
        cannot->Can = false;
        // The base has to cope with an engine that offers neither of these processors.
        cannot->Schematron = nullptr;
        cannot->XProc = nullptr;
        // These two kinds go to a processor of their own instead of an engine operation, so the
        // refusal through Can, checked below, does not apply to them.
        if (data->getFiletype()->getIDNamespace() == TyFiletypeIDNamespace::idnSchematronSchema ||
            data->getFiletype()->getIDNamespace() == TyFiletypeIDNamespace::idnXProcScript)
            continue;
        EXPECT_FALSE(cannot->CanValidate(data->getFiletype()));
        EXPECT_FALSE(cannot->Validate(data, errs));
        // The refusal must come before the engine is asked to do anything.
        EXPECT_TRUE(cannot->Calls.isEmpty());
        ASSERT_EQ(errs->getCount(), 1);
        EXPECT_EQ(errs->getXMLErr(0)->getReason(), u"Cannot validate."_qs);
        EXPECT_EQ(errs->getXMLErr(0)->getSeverity(), TyXMLErrSeverity::errFatal);
        // The message is the base's own, but it is signed with the engine's processor info.
        EXPECT_EQ(errs->getXMLErr(0)->getProcessorInfo()->getName(), u"Rec"_qs);
    }
}

TEST(XMLProcessorDispatch, StylesheetsGoToTheXSLTProcessor) {
    const Ref<CyRecordingXMLProcessor> p = New<CyRecordingXMLProcessor>();
    const Ref<IyXMLInputData> data = InputData(
        u"file:///d/s.xsl"_qs, "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"1.0\"/>");
    Ref<IyXMLErrs> errs;
    EXPECT_TRUE(p->Validate(data, errs));
    // The call lands in the XSLT fake's own list.
    EXPECT_EQ(p->XSLT->Calls, QStringList{u"validate"_qs});
    // The recorder's Can is still true here, so the refusal can come only from the XSLT
    // processor's answer.
    p->XSLT->Can = false;
    EXPECT_FALSE(p->CanValidate(data->getFiletype()));
}

TEST(XMLProcessorDispatch, DocumentsNoEngineValidates) {
    // This recorder says yes to each Can query, so the refusals below come from the base's choice
    // by file type.
    const Ref<CyRecordingXMLProcessor> p = New<CyRecordingXMLProcessor>();
    struct {
        const char *URL;
        const char *Text;
    } rows[] = {{"file:///d/a.txt", "hello"}, {"file:///d/a.html", "<HTML><body/></HTML>"}, {"file:///d/a.json", "{}"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.URL);
        const Ref<IyXMLInputData> data = InputData(QString::fromUtf8(row.URL), QByteArray(row.Text));
        Ref<IyXMLErrs> errs;
        // No JSON processor is installed: JSON cannot be validated either.
        EXPECT_FALSE(p->CanValidate(data->getFiletype()));
        EXPECT_FALSE(p->Validate(data, errs));
        ASSERT_EQ(errs->getCount(), 1);
        EXPECT_EQ(errs->getXMLErr(0)->getReason(), u"Cannot validate."_qs);
        EXPECT_EQ(errs->getXMLErr(0)->getSeverity(), TyXMLErrSeverity::errFatal);
        // The error has to point to the refused document, so that a reader can tell which file it
        // is about.
        EXPECT_EQ(errs->getXMLErr(0)->getLocation()->getURL(), QString::fromUtf8(row.URL));
        // Asked for the HTML document too, the base does not offer to validate it.
        EXPECT_FALSE(p->CanValidateHTML(data->getFiletype()));
    }
    EXPECT_TRUE(p->Calls.isEmpty());
}

TEST(XMLProcessorDispatch, JSONIsCheckedByValidatingIt) {
    // Must exist before the base looks for a JSON processor, and stays installed until the test
    // ends.
    TyJSONHook hook;
    const Ref<CyRecordingXMLProcessor> p = New<CyRecordingXMLProcessor>();
    const Ref<IyXMLInputData> data = InputData(u"file:///d/a.json"_qs, "{}");
    // CanCheck says no while Check succeeds, because Check falls back on validating JSON. A caller
    // that asks CanCheck first would not get that far.
    EXPECT_FALSE(p->CanCheck(data->getFiletype()));
    EXPECT_TRUE(p->CanValidate(data->getFiletype()));
    Ref<IyXMLErrs> errs;
    EXPECT_TRUE(p->Check(data, errs));
    EXPECT_EQ(hook.JSON->Runs, 1);
}

TEST(XMLProcessorCheck, ByFileType) {
    const Ref<CyRecordingXMLProcessor> p = New<CyRecordingXMLProcessor>();
    Ref<IyXMLErrs> errs;
    // An XML document is checked for well-formedness, whereas a DTD has no lighter check and goes
    // to the DTD operation.
    EXPECT_TRUE(p->Check(InputData(u"file:///d/a.xml"_qs, "<a/>"), errs));
    EXPECT_TRUE(p->Check(InputData(u"file:///d/a.dtd"_qs, "<!ELEMENT a EMPTY>"), errs));
    EXPECT_EQ(p->Calls.join(u'|'), u"CheckXMLDocument|DTD"_qs);

    const Ref<IyXMLInputData> text = InputData(u"file:///d/a.txt"_qs, "hello");
    EXPECT_FALSE(p->CanCheck(text->getFiletype()));
    EXPECT_FALSE(p->Check(text, errs));
    ASSERT_EQ(errs->getCount(), 1);
    // The message is put together from the file type's long display name, so the expectation asks
    // the file type for it instead of repeating a fixed text.
    EXPECT_EQ(errs->getXMLErr(0)->getReason(),
              u"Cannot check "_qs + text->getFiletype()->getDisplayNameLong(u"x"_qs) + u"."_qs);
    EXPECT_EQ(errs->getXMLErr(0)->getSeverity(), TyXMLErrSeverity::errFatal);

    // An engine that cannot check XML leads to the same kind of message as an unsupported file
    // type.
    p->Can = false;
    EXPECT_FALSE(p->Check(InputData(u"file:///d/a.xml"_qs, "<a/>"), errs));
    EXPECT_TRUE(errs->getXMLErr(0)->getReason().startsWith(u"Cannot check "_qs));
}

// A document without schema is never reported valid.
TEST(XMLProcessorWellFormed, MessagesOfDocumentsWithoutSchema) {
    const Ref<CyRecordingXMLProcessor> p = New<CyRecordingXMLProcessor>();
    const Ref<IyXMLInputData> plain = InputData(u"file:///d/a.xml"_qs, "<a/>");
    Ref<IyXMLErrs> errs;
    // Validate returns false although the engine found nothing wrong: the list then has one entry
    // with the severity errOk, so the return value alone does not mean an error.
    EXPECT_FALSE(p->Validate(plain, errs));
    ASSERT_EQ(errs->getCount(), 1);
    EXPECT_EQ(errs->getXMLErr(0)->getReason(),
              plain->getFiletype()->getLongDisplayName__NEW__() + u" is well-formed."_qs);
    EXPECT_EQ(errs->getXMLErr(0)->getSeverity(), TyXMLErrSeverity::errOk);
    EXPECT_EQ(errs->getXMLErr(0)->getProcessorInfo()->getName(), u"Rec"_qs);

    // A namespace goes into the message as it is, "%s" and braces included.
    const Ref<IyXMLInputData> named = InputData(u"file:///d/b.xml"_qs, "<a xmlns=\"urn:%s}{\"/>");
    EXPECT_FALSE(p->Validate(named, errs));
    ASSERT_EQ(errs->getCount(), 1);
    EXPECT_EQ(errs->getXMLErr(0)->getReason(),
              u"There is no DTD or Schema associated with this file. Please associate a DTD or Schema with "
              u"namespace {urn:%s}{}."_qs);
    EXPECT_EQ(errs->getXMLErr(0)->getSeverity(), TyXMLErrSeverity::errError);
    // This advice carries empty processor names, unlike the well-formed message, which names the
    // engine.
    EXPECT_TRUE(errs->getXMLErr(0)->getProcessorInfo()->getName().isEmpty());
    EXPECT_TRUE(errs->getXMLErr(0)->getProcessorInfo()->getNameWithVersion().isEmpty());
    // Both documents went through the engine's check first; the base chose its message only after
    // that had succeeded.
    EXPECT_EQ(p->Calls.join(u'|'), u"CheckXMLDocument|CheckXMLDocument"_qs);

    // The engine's own errors come back as they are.
    p->Result = false;
    // With Result false the engine's list replaces the base's message, and it is the same list
    // object, neither copied nor filtered.
    p->Errors = Errs({Err(u"file:///d/a.xml"_qs, u"bad"_qs, QString(), TyXMLErrSeverity::errError)});
    EXPECT_FALSE(p->Validate(plain, errs));
    EXPECT_EQ(errs, p->Errors);
}

TEST(XMLProcessorWellFormed, APreParseErrorAloneWithoutEngineRun) {
    const Ref<CyRecordingXMLProcessor> p = New<CyRecordingXMLProcessor>();
    // The prefix xsi is bound to a foreign namespace, which the file type detection already
    // reports as an error.
    const Ref<IyXMLInputData> broken = InputData(u"file:///d/a.xml"_qs, "<r xmlns:xsi=\"urn:other\"/>");
    // The error sits on the file type of the input data before any processor has seen it.
    const Ref<IyXMLErr> preParse = broken->getFiletype()->getAsXML()->getError();
    ASSERT_TRUE(preParse);
    Ref<IyXMLErrs> errs;
    EXPECT_FALSE(p->Validate(broken, errs));
    ASSERT_EQ(errs->getCount(), 1);
    // The very same error object is passed on, as the one entry of a new list.
    EXPECT_EQ(errs->getXMLErr(0), preParse);
    EXPECT_TRUE(p->Calls.isEmpty());
}

TEST(XMLProcessor, ASuccessLeavesTheCallersListAsItWas) {
    const Ref<CyRecordingXMLProcessor> p = New<CyRecordingXMLProcessor>();
    // A list that is not null shows whether a success replaces it or clears the reference.
    const Ref<IyXMLErrs> before = Errs({});
    Ref<IyXMLErrs> errs = before;
    EXPECT_TRUE(p->Validate(InputData(u"file:///d/a.dtd"_qs, "<!ELEMENT a EMPTY>"), errs));
    EXPECT_EQ(errs, before);
    // This path goes through a made-up document and the error filter, and it must leave the list
    // alone just as the direct path does.
    EXPECT_TRUE(p->ValidateXMLSchema(u"file:///d/x.xsd"_qs, QString(), errs));
    EXPECT_EQ(errs, before);
}

// Schema files: the fake document's own errors are dropped, the schema's
// kept with the engine list's description.
TEST(XMLProcessorSchemaFiles, FakeDocumentErrorsAreFiltered) {
    const Ref<CyRecordingXMLProcessor> p = New<CyRecordingXMLProcessor>();
    // The URL of the made-up document is what the filter compares, so this test places its errors
    // at exactly that text.
    const QString fake = PlaceholderDocumentURL()->getToStr();
    p->Result = false;
    // The engine fails, but its one error concerns the made-up document and says nothing about the
    // DTD.
    p->Errors = Errs({Err(fake, u"root not declared"_qs, QString(), TyXMLErrSeverity::errError)});
    Ref<IyXMLErrs> errs;
    // The verdict comes from what is left after filtering, not from the engine's return value: one
    // error, one dropped, so the DTD is valid. The caller receives the emptied list with the
    // engine's description.
    EXPECT_TRUE(p->ValidateDTD(u"file:///d/a.dtd"_qs, errs));
    EXPECT_EQ(errs->getCount(), 0);
    EXPECT_EQ(errs->getDescription(), u"engine list"_qs);

    const Ref<IyXMLErr> own = Err(u"file:///d/a.dtd"_qs, u"bad declaration"_qs, u"X1"_qs, TyXMLErrSeverity::errWarning);
    // A URL that differs from the placeholder only in case is another file.
    const Ref<IyXMLErr> other = Err(fake.toUpper(), u"other"_qs, QString(), TyXMLErrSeverity::errError);
    // Of these three errors the first is dropped and two remain, in their old order.
    p->Errors = Errs({Err(fake, u"root"_qs, QString(), TyXMLErrSeverity::errError), own, other});
    // The four kinds of schema share one filter, so each must give the same two errors although a
    // different operation runs.
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        const bool valid = kind == 0   ? p->ValidateDTD(u"file:///d/a.dtd"_qs, errs)
                           : kind == 1 ? p->ValidateXMLSchema(u"file:///d/a.xsd"_qs, u"urn:t"_qs, errs)
                           : kind == 2 ? p->ValidateRelaxNGSchema(u"file:///d/a.rng"_qs, u"urn:t"_qs, errs)
                                       : p->ValidateRelaxNCSchema(u"file:///d/a.rnc"_qs, u"urn:t"_qs, errs);
        EXPECT_FALSE(valid);
        ASSERT_EQ(errs->getCount(), 2);
        const Ref<IyXMLErr> kept = errs->getXMLErr(0);
        // A kept error is made anew, so it differs from the engine's by reference, while its
        // location is the same object and its other values are carried over.
        EXPECT_NE(kept, own);
        EXPECT_EQ(kept->getLocation(), own->getLocation());
        EXPECT_EQ(kept->getReason(), own->getReason());
        EXPECT_EQ(kept->getReasonID(), u"X1"_qs);
        EXPECT_EQ(kept->getSeverity(), TyXMLErrSeverity::errWarning);
        // The processor named is the one on the original error, not the recorder's "Rec".
        EXPECT_EQ(kept->getProcessorInfo()->getName(), u"Engine"_qs);
        EXPECT_EQ(errs->getXMLErr(1)->getReason(), u"other."_qs);
        EXPECT_EQ(errs->getDescription(), u"engine list"_qs);
        // The new list ends after the two kept errors; the dropped one cannot be reached through a
        // higher index.
        EXPECT_THROW(errs->getXMLErr(2), QuintleException);
    }
    // The first call belongs to the ValidateDTD run above and is skipped. The three other kinds
    // arrive as a table with one entry, the given namespace and the schema's URL. The DTD has no
    // table, because the made-up document refers to it.
    EXPECT_EQ(p->Calls.mid(1).join(u'|'),
              u"DTD|XMLSchemas[urn:t>file:///d/a.xsd;] dtd=|RelaxNG[urn:t>file:///d/a.rng;]|"
              u"RelaxNC[urn:t>file:///d/a.rnc;]"_qs);
    // The fake documents are placeholders; the DTD's names the DTD.
    for (const Ref<IyXMLInputData> &d : p->Inputs)
        EXPECT_EQ(d->getFiletype()->getURL()->getToStr(), fake);
}

TEST(XMLProcessorSchemaFiles, TheDTDsURLStaysOneLiteral) {
    EXPECT_EQ(CyXMLProcessor::FakeDTDDocument(u"file:///d/a.dtd"_qs),
              QByteArray("<!DOCTYPE root SYSTEM \"file:///d/a.dtd\"><root/>"));
    // The URL stands between quotation marks in the DOCTYPE, and a mark inside it would end the
    // literal early, so it is written as %22.
    EXPECT_EQ(CyXMLProcessor::FakeDTDDocument(u"file:///d/a\"b.dtd"_qs),
              QByteArray("<!DOCTYPE root SYSTEM \"file:///d/a%22b.dtd\"><root/>"));
    // Other characters are not escaped: the accented letter goes into the document as UTF-8.
    EXPECT_EQ(CyXMLProcessor::FakeDTDDocument(u"file:///d/\u00e9.dtd"_qs),
              QString(u"<!DOCTYPE root SYSTEM \"file:///d/\u00e9.dtd\"><root/>"_qs).toUtf8());
}

// An engine over the DOM layer that validates against the document's DTD.
class CyDOMDTDProcessor : public CyRecordingXMLProcessor {
public:
    // Replaces just the DTD operation and does not go through Run, so neither the call nor the
    // input is recorded.
    bool ValidateXMLDocumentAgainstDTD(const Ref<IyXMLInputData> &D, Ref<IyXMLErrs> &E) override {
        const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
        // These three settings must come before Load, which parses at once. The document's DOCTYPE
        // has to be permitted, the external DTD has to be fetched, and the document has to be
        // validated against it.
        doc->setProperty(u"ProhibitDTD"_qs, false);
        doc->setResolveExternals(true);
        doc->setValidateOnParse(true);
        const QString url = D->getFiletype()->getURL()->getToStr();
        // The URL goes along with the stream, so that errors in the made-up document carry the
        // placeholder's URL and can be filtered out afterwards.
        if (doc->Load(D->OpenRewindableInputStream(), url))
            return true;
        // The parser's error is turned into a list whose entries have a URL the base can compare.
        E = New<CyMSXMLErrs>(getProcessorInfo(), Ref<IyXMLError>(CyXMLError::Create_FFF(url, doc->getParseError())));
        return false;
    }
};

TEST(XMLProcessorSchemaFiles, ADTDValidatesThroughTheFakeDocument) {
    // The directory and the files in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes a file and returns its URL. The path is appended without escaping, so a quotation
    // mark in the name is still there when the base receives it.
    const auto write = [&](const QString &Name, const QByteArray &Text) {
        QFile file(dir.filePath(Name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file object is destroyed as the lambda returns, which flushes and closes it, so the
        // parser finds the complete text.
        file.write(Text);
        return u"file://"_qs + dir.filePath(Name);
    };
    const Ref<CyDOMDTDProcessor> p = New<CyDOMDTDProcessor>();
    Ref<IyXMLErrs> errs;
    // The root the fake document uses is not declared: its own error only.
    EXPECT_TRUE(p->ValidateDTD(write(u"good.dtd"_qs, "<!ELEMENT other EMPTY>"), errs));
    // A quotation mark in the file name: still one system literal, so the
    // DTD is read and its own errors count.
    const QString quoted = write(u"a\"b.dtd"_qs, "<!ELEMENT root EMPTY>");
    // Makes sure that the mark really reaches ValidateDTD; otherwise the next check would prove
    // nothing about quoting.
    ASSERT_TRUE(quoted.contains(u'"'));
    // This DTD declares root as empty, which is just what the made-up document contains, so there
    // is no error to filter out.
    EXPECT_TRUE(p->ValidateDTD(quoted, errs));
    // The declaration lacks its closing bracket, so the fault lies in the DTD itself and must
    // survive the filter, with a plain name and with a quoted one.
    for (const QString &name : {u"bad.dtd"_qs, u"bad\"quoted.dtd"_qs}) {
        SCOPED_TRACE(name.toStdString());
        // Clears the list of the run before, so that an old result cannot pass for a new one.
        errs = nullptr;
        EXPECT_FALSE(p->ValidateDTD(write(name, "<!ELEMENT root EMPTY"), errs));
        ASSERT_TRUE(errs);
        // At least one error is asked for, as the number depends on the parser.
        ASSERT_GE(errs->getCount(), 1);
        // The error must name the DTD and not the made-up document. For the quoted name the URL
        // has to end in the mark itself, not in its escaped form.
        EXPECT_TRUE(errs->getXMLErr(0)->getLocation()->getURL().endsWith(name))
            << errs->getXMLErr(0)->getLocation()->getURL().toStdString();
    }
}

} // namespace
