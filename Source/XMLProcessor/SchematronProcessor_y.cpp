/*
 * Validates XML documents against Schematron schemas by running Saxon over a chain of stylesheets.
 * Each schema is turned into a compiled stylesheet, in one step or in up to three, which is then
 * run on the document; the failed asserts and successful reports in its output become error
 * records. A schema is itself checked first against an XSD and then by a trial run of the same
 * chain on a tiny document, with trace lists that lead errors back to schema lines. A processor
 * without support for the 2025 edition borrows stylesheets and processor info from one shared
 * SchXSLT processor, while the transformations stay in the object that was called.
 */
#include "XMLProcessor/SchematronProcessor_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "XML/Frameworks_y.h"
#include "XML/Redirector_y.h"
#include "XML/Resolver_y.h"
#include "XML/XMLError_y.h"
#include "XMLProcessor/FatalXMLErrs_y.h"
#include "XMLProcessor/JavaXPathProcessor_y.h"
#include "XMLProcessor/JavaXSLTProcessor_y.h"
#include "XMLProcessor/MSXMLErrs_y.h"
#include "XMLProcessor/ProcessorOptions_y.h"
#include "XMLProcessor/TarnwickXSLTTraceListFactory_y.h"
#include "XMLProcessor/XMLErrFilters_y.h"
#include "XMLProcessor/XMLSaxonLocationHelper_y.h"
#include "XMLProcessor/XMLSaxonLocation_y.h"

#include <QSet>

static const ResourceString SNotASchematron("SchematronProcessor_y", "%s is not a schematron.");
static const ResourceString SUnspecifiedError("SchematronProcessor_y", "Unspecified error.");
static const ResourceString SAssertionFailed("SchematronProcessor_y", "Assertion failed.");
static const ResourceString SReportUnreadable("SchematronProcessor_y", "The Schematron report cannot be read: %s");

namespace {

// The key under which ValidateSchematronSchema registers the XSD, so that the elements of a schema
// document are matched with it.
const QString cSchematronNamespace = QStringLiteral("http://purl.oclc.org/dsdl/schematron");

// The comparison is exact and heeds case: "XSLT2" or an empty binding falls into the XSLT 1 group.
bool IsXSLT2Binding(const QString &QueryBinding) { return QueryBinding == u"xslt2" || QueryBinding == u"xslt3"; }

// Filetype must be that of a Schematron schema, since the answer of the cast is used untested;
// Edition has the same precondition. Callers test the namespace ID first where the kind is still
// open.
QString QueryBinding(const Ref<IyFiletype> &Filetype) {
    return Filetype->getAsXMLAsSchematronSchema()->getQueryBinding();
}

QString Edition(const Ref<IyFiletype> &Filetype) {
    return Filetype->getAsXMLAsSchematronSchema()->getSchematronEdition();
}

// Null counts as empty because RunXSLTransformations resets its lists to null between steps.
bool Empty(const Ref<IyXMLErrs> &XMLErrs) { return !XMLErrs || XMLErrs->getCount() == 0; }

Ref<IyXMLErr> First(const Ref<IyXMLErrs> &XMLErrs) { return Empty(XMLErrs) ? nullptr : XMLErrs->getXMLErr(0); }

Ref<IyXMLErr> Last(const Ref<IyXMLErrs> &XMLErrs) {
    return Empty(XMLErrs) ? nullptr : XMLErrs->getXMLErr(XMLErrs->getCount() - 1);
}

Ref<IyXMLErrs> Fatal(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &URL, const QString &Reason) {
    return New<CyFatalXMLErrs>(ProcessorInfo, URL, Reason, TyXMLErrSeverity::errFatal);
}

// A failed step at the schema: the last message when there is one (with the
// processor of the step's first error), else the step's first error, else
// no reason at all.
Ref<IyXMLErrs> StepFailure(const Ref<IyProcessorInfo> &ProcessorInfo, const QString &SchemaURL,
                           const Ref<IyXMLErrs> &XMLErrs, const Ref<IyXMLErrs> &XSLTMessages) {
    // With errors [A, B] and messages [m1, m2] the reason is m2 under A's processor; with no
    // messages it is A's reason under the processor passed in; with neither it is "Unspecified
    // error.". The result names the schema as a whole, without a line.
    const Ref<IyXMLErr> first = First(XMLErrs);
    if (const Ref<IyXMLErr> message = Last(XSLTMessages))
        return Fatal(first ? first->getProcessorInfo() : ProcessorInfo, SchemaURL, message->getReason());
    return Fatal(ProcessorInfo, SchemaURL, first ? first->getReason() : SUnspecifiedError.get());
}

Ref<IyXSLTParameters> NoParameters() { return New<CyXSLTParameters>(); }

// A text as an XPath string literal.
QString XPathLiteral(QString Text) { return u'\'' + Text.replace(u'\'', QStringLiteral("''")) + u'\''; }

// Where in the schema the expression of an error in the compiled stylesheet
// was written: Saxon places such an error at its element there and names
// the attribute, whose value the compile step copied from the schema's
// attribute of the same value. None when the error names no attribute or no
// attribute of the schema holds that value.
Ref<IyXMLSaxonLocation> SchemaPlaceOfExpression(const Ref<IyXMLInputData> &Compiled, const Ref<IyXMLInputData> &Schema,
                                                const Ref<IyXMLErr> &Err) {
    // The first reason parameter is taken as the attribute's name. An error without a line above 0
    // is given up here, as no attribute could match its position.
    const Ref<IyFastStringList> parameters = Err->getReasonParameters();
    const Ref<IyXMLLocation> at = Err->getLocation();
    if (!parameters || parameters->getCount() == 0 || !at || at->getLine() <= 0)
        return nullptr;
    // For the parameter "test" the query is //@*[name() = 'test'], run on the compiled stylesheet.
    // It finds every attribute of that name; the loop then picks the one at the error's line and
    // column.
    Ref<IyXMLErrs> xmlErrs;
    Ref<IyXMLErr> xpathErr;
    // The errors are dropped: an expression not found keeps the trace's place.
    const Ref<IXMLDOMXPathList> attributes =
        New<CySaxonHE12XPathProcessor>(QStringLiteral("3.1"))
            ->EvaluateFromXMLInputData(u"//@*[name() = "_qs + XPathLiteral(parameters->getValues(0)) + u']', Compiled,
                                       xmlErrs, xpathErr);
    // A failed evaluation may leave no list at all; the loop is then skipped and the function
    // answers null.
    for (int32_t i = 0; attributes && i < attributes->getLength(); ++i) {
        // An attribute's position is its element's.
        const Ref<IyXMLMoodyPint> position = attributes->getXMLMoodyPint(i);
        // The value found is searched in the schema. Quotes are doubled for the literal, so the
        // value a = 'b' gives (//@*[. = 'a = ''b'''])[1]. When several attributes of the schema
        // hold the same value, the first in document order is taken, whatever its name.
        if (position && position->getLine() == at->getLine() && position->getLinepos() == at->getLinepos())
            return OpenXMLSaxonLocation(Schema,
                                        u"(//@*[. = "_qs + XPathLiteral(attributes->getItemText(i)) + u"])[1]"_qs);
    }
    return nullptr;
}

// The URLs a schema's includes reach, the schema's own among them.
void IncludedURLs(const QString &URL, QSet<QString> &URLs) {
    // Recursion ends at a text that is no URL, at a URL already in the set, or when the set is
    // full: the test is made before the insertion, so the set can grow to 257 entries and no
    // further.
    const Ref<IyURL> url = CyURL::TryNew(URL);
    if (!url || URLs.contains(url->getToStr()) || URLs.size() > 256)
        return;
    // The URL goes in before the file is opened. Two schemas that include each other would
    // otherwise recurse without end, and a file that cannot be read still counts as reached.
    URLs.insert(url->getToStr());
    try {
        const Ref<IyFiletype> filetype = Redirector()->OpenAsXMLInputData(url, true)->getFiletype();
        // A file of another kind stays in the set but is not followed; the cast below needs a
        // Schematron schema.
        if (filetype->getIDNamespace() != TyFiletypeIDNamespace::idnSchematronSchema)
            return;
        // An include may name a part of a file: "rules.sch#p1" is cut to "rules.sch", so that the
        // set holds whole files.
        const Ref<IyFastStringDictionary> hrefs = filetype->getAsXMLAsSchematronSchema()->getIncludeHRefs();
        for (int32_t i = 0; i < hrefs->getCount(); ++i)
            IncludedURLs(hrefs->getValues(i).section(u'#', 0, 0), URLs);
    } catch (const std::exception &) {
        // A file that cannot be read includes nothing further.
    }
}

} // namespace

// --- kinds --------------------------------------------------------------------------------

CySchematronProcessor::CySchematronProcessor(const Ref<IyProcessorInfo> &ProcessorInfo, bool Schematron2025Supported,
                                             bool SchematronPartSupported, const QString &XSLT, const TySteps &XSLT1,
                                             const TySteps &XSLT2)
    : _ProcessorInfo(ProcessorInfo), _Schematron2025Supported(Schematron2025Supported),
      _SchematronPartSupported(SchematronPartSupported), _XSLTProcessor(New<CySaxonHE12XSLTProcessor>()), _XSLT(XSLT),
      _XSLT_1(XSLT1), _XSLT_2(XSLT2) {}

// Has no single stylesheet, so getXSLT answers null and the chain takes the three-step branch.
// Schemas with the binding "xslt3" or the edition "2025" are handed over to SchXSLT, and a root
// element other than "schema" is refused.
CyISOSchematronProcessor::CyISOSchematronProcessor()
    : CySchematronProcessor(
          New<CyProcessorInfo>(QStringLiteral("ISO Schematron"), QStringLiteral("ISO Schematron")), false, false,
          QString(), {QStringLiteral("include.xsl"), QStringLiteral("expand.xsl"), QStringLiteral("compile.xsl")},
          {QStringLiteral("include.xsl"), QStringLiteral("expand.xsl"), QStringLiteral("compile.xsl")}) {}

// One stylesheet does the whole compilation, so both step sets stay empty. The support for 2025
// must stay true: HandsOver sends calls to this very processor, and with false it would call
// itself without end.
CySchXSLT2SchematronProcessor::CySchXSLT2SchematronProcessor()
    : CySchematronProcessor(New<CyProcessorInfo>(QStringLiteral("SchXSLT"), QStringLiteral("SchXSLT")), true, false,
                            QStringLiteral("transpile.xsl"), {}, {}) {}

// The processor behind the trial run. It supports 2025 itself, so it never hands over and takes
// the three steps for every schema, and it accepts root elements other than "schema". The info
// passed in makes its errors appear under the processor the caller names.
CyValidationOnlySchematronProcessor::CyValidationOnlySchematronProcessor(const Ref<IyProcessorInfo> &ProcessorInfo)
    : CySchematronProcessor(
          ProcessorInfo, true, true, QString(),
          {QStringLiteral("include.xsl"), QStringLiteral("expand.xsl"), QStringLiteral("compile.xsl")},
          {QStringLiteral("include.xsl"), QStringLiteral("expand.xsl"), QStringLiteral("compile.xsl")}) {}

// Built at the first call and shared from then on; C++ runs the initializer once even when several
// threads arrive together.
Ref<CySchematronProcessor> SchXSLT2SchematronProcessor() {
    // Never destroyed: its Saxon processor must not outlive the VM's release
    // at exit.
    static const Ref<CySchematronProcessor> *const processor = new Ref<CySchematronProcessor>(
        New<CySchXSLT2SchematronProcessor>());
    return *processor;
}

// --- stylesheets --------------------------------------------------------------------------

QString CySchematronProcessor::StylesheetWebURL(const QString &Name) {
    QString host = ProgramDocumentsURL(); // ".../documents/"
    // Ten characters are cut without looking at them, so the URL must end in "documents/":
    // ".../documents/" becomes ".../schematron/compile.xsl" for the name "compile.xsl".
    host.chop(QStringLiteral("documents/").size());
    return host + QStringLiteral("schematron/") + Name;
}

// The web URL serves as the key for finding a local copy; only when that lookup answers an empty
// text is the web URL itself used.
Ref<IyURL> CySchematronProcessor::StylesheetURL(const QString &Name) {
    const Ref<IyURL> web = New<CyURL>(StylesheetWebURL(Name));
    const QString local = GetFrameworkURL(web);
    return local.isEmpty() ? web : New<CyURL>(local);
}

// Either sign is enough: a schema of edition "2025" is handed over even with the binding "xslt2",
// while "xslt2" with another edition stays here. Without support for 2025 being false, neither is
// looked at.
bool CySchematronProcessor::HandsOver(const Ref<IyFiletype> &Filetype) {
    return !_Schematron2025Supported && (QueryBinding(Filetype) == u"xslt3" || Edition(Filetype) == u"2025");
}

bool CySchematronProcessor::IsXSLT2Group(const Ref<IyFiletype> &Filetype) {
    return IsXSLT2Binding(QueryBinding(Filetype));
}

// Step points at a member of TySteps, so one function serves include, expand and compile. An empty
// name gives null, which the chain reads as "leave this step out" for include and expand.
Ref<IyURL> CySchematronProcessor::Step(const Ref<IyFiletype> &Filetype, QString TySteps::*Step) {
    const QString name = (IsXSLT2Group(Filetype) ? _XSLT_2 : _XSLT_1).*Step;
    return name.isEmpty() ? nullptr : StylesheetURL(name);
}

// The name shown with errors follows the hand-over, so a schema compiled by SchXSLT's stylesheet
// is also reported under SchXSLT.
Ref<IyProcessorInfo> CySchematronProcessor::getProcessorInfoByFiletype(const Ref<IyFiletype> &Filetype) {
    return HandsOver(Filetype) ? SchXSLT2SchematronProcessor()->getProcessorInfoByFiletype(Filetype) : _ProcessorInfo;
}

// The answer decides the shape of the chain: non-null means one step, null means the separate
// steps. After a hand-over it is never null, so a three-step processor runs such a schema in one
// step.
Ref<IyURL> CySchematronProcessor::getXSLT(const Ref<IyFiletype> &Filetype) {
    if (HandsOver(Filetype))
        return SchXSLT2SchematronProcessor()->getXSLT(Filetype);
    return _XSLT.isEmpty() ? nullptr : StylesheetURL(_XSLT);
}

Ref<IyURL> CySchematronProcessor::getXSLT1(const Ref<IyFiletype> &Filetype) {
    return HandsOver(Filetype) ? SchXSLT2SchematronProcessor()->getXSLT1(Filetype) : Step(Filetype, &TySteps::Include);
}

Ref<IyURL> CySchematronProcessor::getXSLT2(const Ref<IyFiletype> &Filetype) {
    return HandsOver(Filetype) ? SchXSLT2SchematronProcessor()->getXSLT2(Filetype) : Step(Filetype, &TySteps::Expand);
}

Ref<IyURL> CySchematronProcessor::getXSLT3(const Ref<IyFiletype> &Filetype) {
    return HandsOver(Filetype) ? SchXSLT2SchematronProcessor()->getXSLT3(Filetype) : Step(Filetype, &TySteps::Compile);
}

// Needs a non-null getXSLT for this file type; RunXSLTransformations asks that before it calls.
Ref<IyXMLInputData> CySchematronProcessor::CreateXMLInputDataForXSLT(const Ref<IyFiletype> &Filetype) {
    return Redirector()->OpenAsXMLInputData(getXSLT(Filetype));
}

Ref<IyXMLInputData> CySchematronProcessor::CreateXMLInputDataForXSLT1(const Ref<IyFiletype> &Filetype) {
    return Redirector()->OpenAsXMLInputData(getXSLT1(Filetype));
}

Ref<IyXMLInputData> CySchematronProcessor::CreateXMLInputDataForXSLT2(const Ref<IyFiletype> &Filetype) {
    return Redirector()->OpenAsXMLInputData(getXSLT2(Filetype));
}

// The chain opens the compile step without testing for null, so a processor without a single
// stylesheet must name a compile step in both step sets.
Ref<IyXMLInputData> CySchematronProcessor::CreateXMLInputDataForXSLT3(const Ref<IyFiletype> &Filetype) {
    return Redirector()->OpenAsXMLInputData(getXSLT3(Filetype));
}

// Also used for the single-step stylesheet. For ISO Schematron with "xslt2" the parameters are
// processor = "ISO Schematron", quotes included, and version = 2.0; with "xslt3" they are
// "SchXSLT" and 3.0.
Ref<IyXSLTParameters> CySchematronProcessor::CreateXSLTParametersForXSLT3(const Ref<IyFiletype> &Filetype) {
    const QString binding = QueryBinding(Filetype);
    // This test does not ask HandsOver: a processor that supports 2025 by itself, such as the one
    // of the trial run, passes the SchXSLT name here too.
    const QString name = binding == u"xslt3" || Edition(Filetype) == u"2025"
                             ? SchXSLT2SchematronProcessor()->getProcessorInfo()->getName()
                             : _ProcessorInfo->getName();
    const Ref<IyXSLTParameters> parameters = New<CyXSLTParameters>();
    parameters->AddNotForcedFromScenario(QStringLiteral("processor"), u'"' + name + u'"');
    // Any other binding, an empty one included, counts as 1.0.
    parameters->AddNotForcedFromScenario(QStringLiteral("version"), binding == u"xslt2"   ? QStringLiteral("2.0")
                                                                    : binding == u"xslt3" ? QStringLiteral("3.0")
                                                                                          : QStringLiteral("1.0"));
    return parameters;
}

// --- entry points -------------------------------------------------------------------------

bool CySchematronProcessor::CanValidateXMLAgainstSchematronSchemas(
    const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas) {
    return SchematronSchemas->getCount() != 0;
}

// All schemas are checked before the first one is run, so a bad last schema means that the
// document is not validated at all. The check stops at the first bad schema, and XMLErrs holds
// that schema's errors.
bool CySchematronProcessor::ValidateXMLAgainstSchematronSchemas(
    const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas,
    Ref<IyXMLErrs> &XMLErrs) {
    // A document is never validated against a schema with errors of its own.
    for (int32_t i = 0; i < SchematronSchemas->getCount(); ++i) {
        Ref<IyXMLInputData> schema;
        try {
            schema = Redirector()->OpenAsXMLInputData(SchematronSchemas->getByIndex(i)->getURL2());
        } catch (const std::exception &E) {
            // A schema that cannot be opened is reported at the document that refers to it, not at
            // the schema's URL.
            XMLErrs = Fatal(_ProcessorInfo, XMLInputData->getFiletype()->getURL()->getToStr(), GetExceptionMessage(E));
            return false;
        }
        if (!ValidateSchematronSchema(schema, XMLErrs))
            return false;
    }
    // Runs without trace lists: here an error of the compiled stylesheet is reported singly, not
    // led back to schema lines.
    return RunXSLTransformations(XMLInputData, SchematronSchemas, false, XMLErrs);
}

// The first stage of ValidateSchematronSchema is an XSD validation by the processor chosen for
// XML, so that processor's ability decides.
bool CySchematronProcessor::CanValidateSchematronSchema() {
    return XMLValidationOptions()->getXMLProcessor()->CanValidateXMLDocumentAgainstXMLSchemas();
}

// Two stages: the XSD first, then, only if that leaves no errors, the trial run. XMLErrs is
// written only when the answer is false.
bool CySchematronProcessor::ValidateSchematronSchema(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
    // A root other than "schema" takes the 2025 grammar whatever else it says; under a "schema"
    // root the edition decides. The namespace is tested before Edition, which needs a Schematron
    // file type.
    const bool edition2025 = filetype->getAsXML()->getRootElementLocalName() != u"schema" ||
                             (filetype->getIDNamespace() == TyFiletypeIDNamespace::idnSchematronSchema &&
                              Edition(filetype) == u"2025");
    const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
    schemas->setSchemaURLByNamespaceURI(cSchematronNamespace,
                                        ProgramDocumentsURL() + (edition2025 ? QStringLiteral("schematron2025.xsd")
                                                                             : QStringLiteral("schematron.xsd")));
    const Ref<IyXMLProcessor> processor = XMLValidationOptions()->getXMLProcessor();
    Ref<IyXMLErrs> errs;
    if (!processor->ValidateXMLDocumentAgainstXMLSchemas(XMLInputData, schemas, QString(), errs)) {
        // A failed validation is not yet the verdict: if the filter removes every error, the check
        // goes on to the trial run.
        errs = New<CyXMLErrsIgnoreIDREF>(errs);
        if (errs->getCount() > 0) {
            XMLErrs = errs;
            return false;
        }
    }
    // The chain takes its schemas as a list, so the schema becomes the only entry of one. Just its
    // URL is handed on: the chain opens the schema again through the redirector and does not read
    // XMLInputData. The entry has no place in a document, hence the four -1.
    const Ref<IyXMLModelSchematronSchemas> self = New<CyXMLModelSchematronSchemas>(
        std::make_shared<std::vector<Ref<IyXMLModelSchematronSchema>>>());
    self->Add(filetype->getURL()->getToStr(), New<CyLocation>(-1, -1, -1, -1));
    // The checker borrows only the info of the user's Schematron processor; the stylesheets and
    // Saxon are its own. It is made anew for each check.
    const Ref<CySchematronProcessor> checker = New<CyValidationOnlySchematronProcessor>(
        processor->getSchematronProcessor()->getProcessorInfo());
    // The trial run compiles the schema and applies the result to a one-element document, which
    // brings out errors in the steps as well as in the schema's expressions. Tracing is on so that
    // they can be placed at schema lines.
    if (checker->RunXSLTransformations(New<CyXMLInputDataFromAnsiString>(QByteArrayLiteral("<root/>")), self, true,
                                       errs))
        return true;
    // What the filter leaves decides: a list emptied by it lets the schema pass, although the run
    // itself answered false.
    errs = New<CyXMLErrsIgnoreWarningsFORG0001XTDE0980XPTY0004>(errs);
    if (errs->getCount() == 0)
        return true;
    XMLErrs = errs;
    return false;
}

// --- the chain ----------------------------------------------------------------------------

bool CySchematronProcessor::RunXSLTransformations(const Ref<IyXMLInputData> &XMLInputData,
                                                  const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas, bool Trace,
                                                  Ref<IyXMLErrs> &XMLErrs) {
    const QString documentURL = XMLInputData->getFiletype()->getURL()->getToStr();
    // Collects the records of all schemas; it is turned into XMLErrs only at the end or by fail.
    std::vector<Ref<IyXMLErr>> records;
    // Records of the schemas that ran before a failure are kept before its
    // errors.
    const auto fail = [&](const Ref<IyXMLErrs> &Errs) {
        // If the first schema left two records and the second stops with one error, XMLErrs gets
        // three entries, the records first. The answer is always false so that callers can write
        // "return fail(...)"; Errs must not be null.
        std::vector<Ref<IyXMLErr>> all = records;
        for (int32_t i = 0; i < Errs->getCount(); ++i)
            all.push_back(Errs->getXMLErr(i));
        XMLErrs = New<CyXMLErrs>(all);
        return false;
    };
    // Null without Trace; the same transformation calls then run untraced.
    const auto newTrace = [&]() -> Ref<IXMLDOMXSLTTraceList> {
        return Trace ? TarnwickXSLTTraceListFactory()->CreateTarnwickXSLTTraceList() : nullptr;
    };
    for (int32_t i = 0; i < SchematronSchemas->getCount(); ++i) {
        // Serves errors raised before the schema's file type is known; afterwards it is replaced
        // by the info of the processor that really compiles.
        Ref<IyProcessorInfo> info = _ProcessorInfo;
        try {
            const Ref<IyURL> url = New<CyURL>(
                Resolver()->ResolveNamespaceURLToURL(QString(), SchematronSchemas->getSchemaURLs(i)));
            const QString urlText = url->getToStr();
            const Ref<IyXMLInputData> schema = Redirector()->OpenAsXMLInputData(url);
            const Ref<IyFiletype> filetype = schema->getFiletype();
            info = getProcessorInfoByFiletype(filetype);
            // The file type must be XML in the Schematron namespace. The root element is tested
            // only where parts are not supported, so a document with another root can be checked
            // on its own but not used to validate a document.
            if (filetype->getID() != TyFiletypeID::idXML ||
                filetype->getIDNamespace() != TyFiletypeIDNamespace::idnSchematronSchema ||
                (!_SchematronPartSupported && filetype->getAsXML()->getRootElementLocalName() != u"schema"))
                return fail(New<CyFatalXMLErrs>(info, urlText, SNotASchematron.get(),
                                                TyArgs{filetype->getLongDisplayName__NEW__()},
                                                TyXMLErrSeverity::errFatal));

            // Trace lists from the compiled stylesheet back to the schema.
            std::vector<Ref<IXMLDOMXSLTTraceList>> traces;
            Ref<IyXMLInputData> compiled;
            Ref<IyXMLErrs> errs, messages;
            // Taken by SchXSLT itself and by each schema handed over to it.
            if (getXSLT(filetype)) {
                const Ref<IXMLDOMXSLTTraceList> t1 = newTrace();
                if (!_XSLTProcessor->TransformFromXMLInputData(CreateXMLInputDataForXSLT(filetype),
                                                               CreateXSLTParametersForXSLT3(filetype), schema, url, t1,
                                                               compiled, errs, messages))
                    return fail(StepFailure(info, urlText, errs, messages));
                traces = {t1};
            } else {
                // out1 starts as the schema, so without an include step the schema goes unchanged
                // into the next one.
                Ref<IyXMLInputData> out1 = schema, out2;
                Ref<IXMLDOMXSLTTraceList> t1, t2;
                if (getXSLT1(filetype)) {
                    t1 = newTrace();
                    // A message of the include step can name the file and node at fault, so it is
                    // taken apart; the other steps report at the schema as a whole.
                    if (!_XSLTProcessor->TransformFromXMLInputData(CreateXMLInputDataForXSLT1(filetype), NoParameters(),
                                                                   schema, url, t1, out1, errs, messages))
                        return fail(!Empty(messages)
                                        ? ConvertXSLTMessageToXMLErrs(url, First(errs), Last(messages)->getReason())
                                        : StepFailure(info, urlText, errs, messages));
                }
                // Without an expand step the compile step reads the include step's result.
                out2 = out1;
                if (getXSLT2(filetype)) {
                    t2 = newTrace();
                    // Cleared so that a failure here is not explained by a message or error left
                    // from the include step.
                    errs = messages = nullptr;
                    if (!_XSLTProcessor->TransformFromXMLInputData(CreateXMLInputDataForXSLT2(filetype), NoParameters(),
                                                                   out1, url, t2, out2, errs, messages))
                        return fail(StepFailure(info, urlText, errs, messages));
                }
                const Ref<IXMLDOMXSLTTraceList> t3 = newTrace();
                errs = messages = nullptr;
                if (!_XSLTProcessor->TransformFromXMLInputData(CreateXMLInputDataForXSLT3(filetype),
                                                               CreateXSLTParametersForXSLT3(filetype), out2, url, t3,
                                                               compiled, errs, messages)) {
                    // Unlike StepFailure, the compile step reports its first message, not its
                    // last, and keeps that message's documentation and ID.
                    const Ref<IyXMLErr> first = First(messages) ? First(messages) : First(errs);
                    return fail(first ? Ref<IyXMLErrs>(New<CyFatalXMLErrs>(info, urlText, first->getReason(),
                                                                           first->getReasonDoc(), first->getReasonID(),
                                                                           TyXMLErrSeverity::errFatal))
                                      : Fatal(info, urlText, SUnspecifiedError.get()));
                }
                // The lists stand in the order of the way back: compile, expand, include. If
                // either early step was left out, only the compile step's list is used.
                if (t1 && t2)
                    traces = {t3, t2, t1};
                else
                    traces = {t3};
            }

            Ref<IyXMLInputData> report;
            errs = messages = nullptr;
            // The lists of the compile steps are separate from this run: no trace is asked of it,
            // as its output is the report and not a stylesheet.
            if (_XSLTProcessor->TransformFromXMLInputDataIgnoreWarningsFORG0001XTDE0980XPTY0004(
                    compiled, NoParameters(), XMLInputData, url, nullptr, report, errs, messages)) {
                // False only when the report cannot be read; failed asserts are in records by
                // then, and the next schema follows.
                if (!ReadReport(XMLInputData, report, info, records, errs))
                    return fail(errs);
                continue;
            }
            // The run failed but named no error: the last message is the reason, or "Unspecified
            // error." without one. Below this line errs has at least one entry.
            if (Empty(errs))
                return fail(StepFailure(info, urlText, errs, messages));
            // Only the first error is reported. A message from the stylesheet replaces its reason
            // and puts it at the schema; without a message it keeps its own location.
            if (!Trace) {
                const Ref<IyXMLErr> first = First(errs);
                if (const Ref<IyXMLErr> message = Last(messages))
                    return fail(Fatal(first->getProcessorInfo(), urlText, message->getReason()));
                return fail(New<CyFatalXMLErrs>(first->getProcessorInfo(), first->getLocation(), first->getReason(),
                                                TyXMLErrSeverity::errFatal));
            }
            // Each error of the run goes back through the steps to the
            // schema's own line, or to the schema as a whole.
            std::vector<Ref<IyXMLErr>> placed;
            for (int32_t e = 0; e < errs->getCount(); ++e) {
                const Ref<IyXMLErr> err = errs->getXMLErr(e);
                // The attribute's value is tried first because it leads straight to the expression
                // in the schema; the trace lists serve only when that fails.
                if (const Ref<IyXMLSaxonLocation> place = SchemaPlaceOfExpression(compiled, schema, err)) {
                    // The schema's attribute name replaces the name from the compiled stylesheet,
                    // since the place now lies in the schema.
                    const Ref<IyFastStringList> names = New<CyFastStringList>();
                    names->InsertAtEnd(place->getAttributeName());
                    placed.push_back(New<CyXMLErr>(err->getProcessorInfo(),
                                                   New<CyXMLLocation>(urlText, place->getLine(), place->getLinepos(),
                                                                      -1, -1, err->getLocation()->getOffset()),
                                                   err->getReason(), err->getReasonDoc(), err->getReasonID(), names,
                                                   TyXMLErrSeverity::errFatal));
                    continue;
                }
                // Line -1 stands for the schema as a whole and remains if the way back breaks off.
                Ref<IyXMLLocation> location = New<CyXMLLocation>(urlText, -1, -1);
                int32_t line = err->getLocation()->getLine(), linepos = err->getLocation()->getLinepos();
                Ref<IXMLDOMXSLTTraceListLocationWithURL> found;
                // Each list turns a position in a step's output into one in its input, which is
                // then looked up in the next list. An error at 120:5 may become 80:3, then 60:3,
                // then 41:7, the place reported. One miss, or one position under a URL other than
                // the schema's, ends the search and drops the places found so far.
                for (const Ref<IXMLDOMXSLTTraceList> &trace : traces) {
                    found = trace ? trace->Find(line, linepos) : nullptr;
                    // A position in one of the program's stylesheets tells
                    // the user nothing: the schema as a whole then.
                    if (found && found->getURL() != urlText)
                        found = nullptr;
                    if (!found)
                        break;
                    line = found->getLine();
                    linepos = found->getLinepos();
                }
                if (found)
                    location = New<CyXMLLocation>(found->getURL(), found->getLine(), found->getLinepos(), -1, -1,
                                                  err->getLocation()->getOffset());
                // Errors of the run are fatal whatever severity they came with, as the document
                // could not be checked.
                placed.push_back(New<CyXMLErr>(err->getProcessorInfo(), location, err->getReason(), err->getReasonDoc(),
                                               err->getReasonID(), err->getReasonParameters(),
                                               TyXMLErrSeverity::errFatal));
            }
            return fail(New<CyXMLErrs>(placed));
        } catch (const std::exception &E) {
            // An exception in one schema ends the whole run and is reported at the document; the
            // records of earlier schemas are kept.
            return fail(New<CyMSXMLErrs>(
                info, Ref<IyXMLError>(CyXMLError::Create_CCC(documentURL, -1, -1, GetExceptionMessage(E), -1))));
        }
    }
    // Any record makes the answer false, even one of severity info or warning, so a caller that
    // wants real errors must look at the severities.
    if (records.empty())
        return true;
    XMLErrs = New<CyXMLErrs>(records);
    return false;
}

// Appends to Records and answers true however many asserts failed; XMLErrs is set only together
// with false.
bool CySchematronProcessor::ReadReport(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLInputData> &Report,
                                       const Ref<IyProcessorInfo> &ProcessorInfo, std::vector<Ref<IyXMLErr>> &Records,
                                       Ref<IyXMLErrs> &XMLErrs) {
    const QString documentURL = XMLInputData->getFiletype()->getURL()->getToStr();
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    document->setValidateOnParse(false);
    // The queries below use the svrl prefix, which MSXML resolves only through
    // SelectionNamespaces; without it selectNodes would fail on the unknown prefix.
    document->setProperty(QStringLiteral("SelectionLanguage"), QStringLiteral("XPath"));
    document->setProperty(QStringLiteral("SelectionNamespaces"),
                          QStringLiteral("xmlns:svrl=\"http://purl.oclc.org/dsdl/svrl\""));
    if (!document->Load(Report->OpenRewindableInputStream(), PlaceholderFileURL()->getToStr())) {
        XMLErrs = New<CyFatalXMLErrs>(ProcessorInfo, documentURL, SReportUnreadable.get(),
                                      TyArgs{document->getParseError()->getReason()}, TyXMLErrSeverity::errFatal);
        return false;
    }
    // The union comes in document order, so asserts and reports are recorded as they follow each
    // other in the report.
    const Ref<IyDOMNodeList> nodes = document->selectNodes(
        QStringLiteral("//svrl:failed-assert | //svrl:successful-report"));
    for (int32_t i = 0; i < nodes->getLength(); ++i) {
        const Ref<IyDOMElement> record = nodes->getItem(i).as<IyDOMElement>();
        const bool failed = record->getBaseName() == u"failed-assert";
        const Ref<IyDOMNode> text = record->selectSingleNode(QStringLiteral("svrl:text"));
        // Runs of white space and line breaks from the schema's layout become single blanks:
        // "Price\n   missing" is shown as "Price missing".
        QString reason = text ? text->getText().simplified() : QString();
        if (reason.isEmpty())
            reason = SAssertionFailed.get();
        // A successful report is always a warning; its role is not read.
        TyXMLErrSeverity severity = TyXMLErrSeverity::errWarning;
        if (failed) {
            // For a failed assert "info" and "information" give info, "warn" and "warning" give a
            // warning, and anything else an error. The comparison heeds case, so "Warning" is an
            // error, as is a missing role.
            const QString role = record->getAttribute(QStringLiteral("role"));
            severity = role == u"info" || role == u"information" ? TyXMLErrSeverity::errInfo
                       : role == u"warn" || role == u"warning"   ? TyXMLErrSeverity::errWarning
                                                                 : TyXMLErrSeverity::errError;
        }
        // A record without a location sits at the document. One with a node
        // carries the node's line and column too: the Errors window shows
        // them and goes there.
        const QString xpath = record->getAttribute(QStringLiteral("location"));
        Ref<IyXMLAddress> address;
        int32_t line = -1, linepos = -1;
        // If the path finds no node, the line stays -1 but the path text still goes into the
        // location.
        if (!xpath.isEmpty())
            if (const Ref<IyXMLSaxonLocation> found = OpenXMLSaxonLocation(XMLInputData, xpath)) {
                address = New<CyXMLAddress>(found);
                line = found->getLine();
                linepos = found->getLinepos();
            }
        // Documentation and ID are taken only from failed asserts; a successful report leaves both
        // empty.
        Records.push_back(New<CyXMLErr>(
            ProcessorInfo, New<CyXMLLocation>(documentURL, line, linepos, -1, -1, address, xpath), reason,
            failed ? record->getAttribute(QStringLiteral("see")) : QString(),
            failed ? record->getAttribute(QStringLiteral("id")) : QString(), New<CyFastStringList>(), severity));
    }
    return true;
}

// Expects seven segments separated by "-----": 1 to 3 are the reason, its documentation and its
// ID, 4 is the file, 5 the path of the node; 0 and 6 are not used. With any other count, as when
// the reason itself contains the separator, the whole message becomes the reason at the schema.
Ref<IyXMLErrs> CySchematronProcessor::ConvertXSLTMessageToXMLErrs(const Ref<IyURL> &SchematronSchemaURL,
                                                                  const Ref<IyXMLErr> &XMLErr,
                                                                  const QString &XSLTMessage) {
    const Ref<IyProcessorInfo> info = XMLErr ? XMLErr->getProcessorInfo() : _ProcessorInfo;
    const QStringList segments = XSLTMessage.split(QStringLiteral("-----"));
    if (segments.size() != 7)
        return Fatal(info, SchematronSchemaURL->getToStr(), XSLTMessage);
    // The engine may write a file URL in its short form ("file:/d/a.sch").
    const Ref<IyURL> url = CyURL::TryNew(segments[4]);
    // The answer for all early returns below: the error at the file as a whole. It is replaced
    // only when the node is found.
    Ref<IyXMLErrs> result = New<CyFatalXMLErrs>(info, url ? url->getToStr() : segments[4], segments[1], segments[2],
                                                segments[3], TyXMLErrSeverity::errFatal);
    QSet<QString> read;
    // The file named by the message is opened only if the schema's own includes reach it. Both
    // sides are compared in the URL's normalized text, which is why segment 4 went through TryNew.
    IncludedURLs(SchematronSchemaURL->getToStr(), read);
    if (!url || !read.contains(url->getToStr()))
        return result;
    Ref<IyXMLInputData> file;
    try {
        file = Redirector()->OpenAsXMLInputData(url);
    } catch (const std::exception &) {
        // A file that does not open keeps the error at the file as a whole.
        return result;
    }
    // With the node found, the error gets its address in the included file in place of the bare
    // URL.
    if (const Ref<IyXMLSaxonLocation> found = OpenXMLSaxonLocation(file, segments[5]))
        result = New<CyFatalXMLErrs>(info, New<CyXMLLocation>(url, New<CyXMLAddress>(found)), segments[1], segments[2],
                                     segments[3], TyXMLErrSeverity::errFatal);
    return result;
}
