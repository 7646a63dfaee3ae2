/*
 * Implements the shared part of the XML processors: it picks the operation that fits a file and
 * turns what cannot be done into error lists. Validate dispatches in three stages, by file type,
 * then namespace kind, then schema kind, and CanValidate walks the same stages so that both agree
 * on what the engine supports. Schema files are validated by running a tiny fake document against
 * them and filtering out the errors that lie in that document. JSON, Schematron, XProc and XSLT
 * work is handed to separate processors; the JSON one comes from a process-wide factory guarded by
 * a mutex.
 */
#include "XMLProcessor/XMLProcessor_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/XMLLocation_y.h"
#include "XMLProcessor/FatalXMLErrs_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"
#include "XMLProcessor/Queen_y.h"
#include "XMLProcessor/XProcProcessor_y.h"

#include <mutex>

static const ResourceString SCannotCheck("XMLProcessor_y", "Cannot check %s.");
static const ResourceString SCannotValidate("XMLProcessor_y", "Cannot validate.");
static const ResourceString SNoSchemaForNamespace(
    "XMLProcessor_y",
    "There is no DTD or Schema associated with this file. Please associate a DTD or Schema with namespace {%s}.");
static const ResourceString SWellFormed("XMLProcessor_y", "%s is well-formed.");
// The arguments go in this order: the root's name as written, the RELAX NG namespace, the
// namespace actually found.
static const ResourceString SNotRelaxNGRoot(
    "XMLProcessor_y",
    "The root element \"%s\" of this RELAX NG schema is not in the RELAX NG namespace \"%s\" (it is in \"%s\").");
static const QString cRelaxNGStructureNamespace = QStringLiteral("http://relaxng.org/ns/structure/1.0");

namespace {

// Guards JSONProcessorFactory, which may be set and read from different threads.
std::mutex JSONProcessorFactoryLock;
std::function<Ref<IyJSONProcessor>()> JSONProcessorFactory;

QString URLText(const Ref<IyFiletype> &Filetype) { return Filetype->getURL()->getToStr(); }

} // namespace

// Replaces whatever factory was set before. Passing an empty function takes the factory out again,
// after which InstalledJSONProcessor gives null.
void SetJSONProcessorFactory(std::function<Ref<IyJSONProcessor>()> Factory) {
    const std::lock_guard lock(JSONProcessorFactoryLock);
    JSONProcessorFactory = std::move(Factory);
}

Ref<IyJSONProcessor> CyXMLProcessor::getJSONProcessor() { return InstalledJSONProcessor(); }

Ref<IySchematronProcessor> CyXMLProcessor::getSchematronProcessor() {
    return CyProcessorSelector::GetSchematronProcessor();
}

// The stylesheet's version decides the processor, so Filetype must be a stylesheet.
// ValidateXSLTStylesheet passes the file type of the input it is given; for a module validated
// through its queen that is the queen's, not the module's.
Ref<IyXSLTProcessor> CyXMLProcessor::getXSLTProcessor(const Ref<IyFiletype> &Filetype) {
    return CyProcessorSelector::GetXSLTProcessor_SPECIFIED_BY_USER_(Filetype->getAsXMLAsXSLTStylesheet()->getVersion());
}

Ref<IyXProcProcessor> CyXMLProcessor::getXProcProcessor() { return XProcProcessor(); }

// Copies the factory under the lock and calls the copy after the lock is released. The mutex is
// not recursive, so a factory that called SetJSONProcessorFactory while the lock was held would
// deadlock.
Ref<IyJSONProcessor> InstalledJSONProcessor() {
    std::function<Ref<IyJSONProcessor>()> factory;
    {
        const std::lock_guard lock(JSONProcessorFactoryLock);
        factory = JSONProcessorFactory;
    }
    // Calling an empty std::function throws, hence the test; null tells the callers that there is
    // no JSON support.
    return factory ? factory() : nullptr;
}

bool CyXMLProcessor::Report(const Ref<IyXMLInputData> &XMLInputData, const Ref<IyProcessorInfo> &ProcessorInfo,
                            const QString &Format, const TyArgs &Args, TyXMLErrSeverity Severity,
                            Ref<IyXMLErrs> &XMLErrs) {
    // The texts go in as arguments, never as a format of their own.
    XMLErrs = New<CyFatalXMLErrs>(ProcessorInfo, URLText(XMLInputData->getFiletype()), Format, Args, Severity);
    // False whatever the severity, so that callers can return the call directly. A well-formed
    // document without schema gives false with a single errOk record, and the caller must look at
    // the severity to tell it from a failure.
    return false;
}

bool CyXMLProcessor::CannotValidate(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    return Report(XMLInputData, getProcessorInfo(), SCannotValidate.get(), {}, TyXMLErrSeverity::errFatal, XMLErrs);
}

// --- Check ------------------------------------------------------------------------------

bool CyXMLProcessor::Check(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    // DTD and JSON files have no check of their own and go through full validation. An XML file is
    // checked by the engine if it can do so.
    const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
    switch (filetype->getID()) {
    case TyFiletypeID::idDTD:
    case TyFiletypeID::idJSON:
        return Validate(XMLInputData, XMLErrs);
    case TyFiletypeID::idXML:
        if (CanCheck(filetype))
            return CheckXMLDocument(XMLInputData, XMLErrs);
        break;
    default:
        break;
    }
    // Reached by the other file types and also by an XML file whose engine lacks the check, so
    // CheckXMLDocument is not called on an engine that cannot do it.
    return Report(XMLInputData, getProcessorInfo(), SCannotCheck.get(), {filetype->getDisplayNameLong(u"x"_qs)},
                  TyXMLErrSeverity::errFatal, XMLErrs);
}

bool CyXMLProcessor::CanCheck(const Ref<IyFiletype> &Filetype) {
    switch (Filetype->getID()) {
    case TyFiletypeID::idDTD:
        return CanValidate(Filetype);
    case TyFiletypeID::idXML:
        return CanCheckXMLDocument();
    default:
        return false;
    }
}

// --- Validate ---------------------------------------------------------------------------

bool CyXMLProcessor::ValidateWellFormed(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    // Handles XML documents that name no schema. Each path returns false, since nothing was
    // validated against a schema; the list says whether the document is broken, lacks a schema or
    // is merely well-formed.
    const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
    const Ref<IyXMLFootprint> footprint = filetype->getAsXML();
    // An error met while the footprint was read ends the work here, because the root element's
    // name, namespace and position are used below.
    if (const Ref<IyXMLErr> error = footprint->getError()) {
        XMLErrs = New<CyXMLErrs>(error);
        return false;
    }
    if (!Check(XMLInputData, XMLErrs))
        return false;
    // An .rng file is meant to be a RELAX NG schema: a root outside its
    // namespace is that schema's fault, not a document without schema.
    if (const Ref<IyURL> url = filetype->getURL();
        url && url->getParts({TyURLPart::urlFileExt}).compare(u".rng", Qt::CaseInsensitive) == 0) {
        // Builds the name as the document writes it: prefix "a" and local name "grammar" give
        // "a:grammar", while without a prefix the local name stands alone.
        const QString name = footprint->getRootElementPrefix().isEmpty()
                                 ? footprint->getRootElementLocalName()
                                 : footprint->getRootElementPrefix() + u':' + footprint->getRootElementLocalName();
        // Located at the root element's line and position rather than at the URL alone, so the
        // message leads to the element that needs another namespace.
        XMLErrs = New<CyFatalXMLErrs>(
            getProcessorInfo(),
            New<CyXMLLocation>(URLText(filetype), footprint->getRootElementLine(), footprint->getRootElementLinepos()),
            SNotRelaxNGRoot.get(), TyArgs{name, cRelaxNGStructureNamespace, footprint->getRootElementNamespaceURI()},
            TyXMLErrSeverity::errError);
        return false;
    }
    // A document without schema is never reported valid: the caller shows
    // the message.
    if (const QString ns = footprint->getRootElementNamespaceURI(); !ns.isEmpty())
        return Report(XMLInputData, New<CyProcessorInfo>(QString(), QString()), SNoSchemaForNamespace.get(), {ns},
                      TyXMLErrSeverity::errError, XMLErrs);
    // Reached when the root has no namespace: there is nothing to associate a schema with, so the
    // document is reported as well-formed, with errOk.
    return Report(XMLInputData, getProcessorInfo(), SWellFormed.get(), {filetype->getLongDisplayName__NEW__()},
                  TyXMLErrSeverity::errOk, XMLErrs);
}

bool CyXMLProcessor::Validate(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
    const TyFiletypeID id = filetype->getID();
    // These types are turned away before any dispatch. For HTML this matters because ValidateHTML
    // raises an exception.
    if (id == TyFiletypeID::idBinary || id == TyFiletypeID::idText || id == TyFiletypeID::idHTML)
        return CannotValidate(XMLInputData, XMLErrs);
    // Must come before the general dispatch: CanValidate answers true for such a document, but the
    // schema switch at the end has no operation for it and would report that it cannot be
    // validated.
    if (id == TyFiletypeID::idXML && filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXMLFile &&
        filetype->getIDSchema() == TyFiletypeIDSchema::idsXMLFileWithoutSchema)
        return ValidateWellFormed(XMLInputData, XMLErrs);
    // The operations below may rely on this test. The JSON, Schematron, XProc and XSLT ones use
    // their processor without testing it for null, which CanValidate has done by now.
    if (!CanValidate(filetype))
        return CannotValidate(XMLInputData, XMLErrs);

    const QString url = URLText(filetype);
    switch (id) {
    case TyFiletypeID::idDTD:
        return ValidateDTD(url, XMLErrs);
    case TyFiletypeID::idJSON:
        return ValidateJSON(XMLInputData, XMLErrs);
    case TyFiletypeID::idRelaxNCSchema:
        return ValidateRelaxNCSchema(url, filetype->getAsXMLAsRelaxNCSchema()->getNS(), XMLErrs);
    default:
        break;
    }

    // Only XML files get this far: the types above have returned, and CanValidate refuses any
    // other type. The XML footprint can therefore be read.
    const Ref<IyXMLFootprint> footprint = filetype->getAsXML();
    // A schema, script or stylesheet is validated as what it is, by its namespace kind. An
    // ordinary XML file leaves the switch and is judged by the schema it refers to.
    switch (filetype->getIDNamespace()) {
    case TyFiletypeIDNamespace::idnXMLFile:
        break;
    case TyFiletypeIDNamespace::idnRelaxNGSchema:
        return ValidateRelaxNGSchema(url, filetype->getAsXMLAsRelaxNGSchema()->getNS(), XMLErrs);
    case TyFiletypeIDNamespace::idnSchematronSchema:
        return ValidateSchematronSchema(XMLInputData, XMLErrs);
    case TyFiletypeIDNamespace::idnXMLSchema:
        return ValidateXMLSchema(url, filetype->getAsXMLAsXMLSchema()->getTargetNamespaceURI(), XMLErrs);
    case TyFiletypeIDNamespace::idnXProcScript:
        return ValidateXProcScript(XMLInputData, XMLErrs);
    case TyFiletypeIDNamespace::idnXSLTStylesheet:
        // A module is validated as its queen's stylesheet with the queen's
        // parameters; a stylesheet without a queen as given, without any.
        if (const Ref<IyURL> stylesheet = filetype->getURL(); stylesheet && GetQueenXSLTScenario(stylesheet)) {
            // The three variables are filled by the call below: the queen's stylesheet, its
            // parameters, and whether an XML document is at hand for it. The given input is then
            // not validated by itself.
            Ref<IyXMLInputData> xslt;
            Ref<IyXSLTParameters> parameters;
            bool xmlInputDataOK = false;
            OpenQueenXSLTInputDataForXMLInputData(XMLInputData, xslt, parameters, xmlInputDataOK);
            return ValidateXSLTStylesheet(xslt, parameters, xmlInputDataOK, XMLErrs);
        }
        return ValidateXSLTStylesheet(XMLInputData, New<CyXSLTParameters>(), false, XMLErrs);
    }

    switch (filetype->getIDSchema()) {
    case TyFiletypeIDSchema::idsXMLFileDefinedByExternalDTD:
    case TyFiletypeIDSchema::idsXMLFileDefinedByInternalDTD:
        return ValidateXMLDocumentAgainstDTD(XMLInputData, XMLErrs);
    case TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNCSchemas: {
        // The table gets exactly one entry, from the root's namespace to the schema the root
        // refers to, as the _MUST_BE_ONE_ operation demands.
        const Ref<IyRelaxNCSchemas> table = New<CyRelaxNCSchemas>();
        table->setSchemaURLByNamespaceURI(footprint->getRootElementNamespaceURI(),
                                          footprint->getRootElementSchemaURL());
        return ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(XMLInputData, table, XMLErrs);
    }
    case TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNGSchemas: {
        const Ref<IyRelaxNGSchemas> table = New<CyRelaxNGSchemas>();
        table->setSchemaURLByNamespaceURI(footprint->getRootElementNamespaceURI(),
                                          footprint->getRootElementSchemaURL());
        return ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(XMLInputData, table, XMLErrs);
    }
    case TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas:
        // Unlike the RELAX NG cases this takes the footprint's whole schema table, and the DOCTYPE
        // name goes along for a document that has a DTD as well.
        return ValidateXMLDocumentAgainstXMLSchemas(XMLInputData, footprint->getXMLSchemas(),
                                                    footprint->getDoctypeName(), XMLErrs);
    // Such documents have already gone to ValidateWellFormed, so this case just completes the
    // switch.
    case TyFiletypeIDSchema::idsXMLFileWithoutSchema:
        break;
    }
    return CannotValidate(XMLInputData, XMLErrs);
}

// Mirrors the dispatch of Validate and must change together with it: a kind accepted here without
// a matching operation there ends in the "Cannot validate." report, and one refused here does not
// reach its operation.
bool CyXMLProcessor::CanValidate(const Ref<IyFiletype> &Filetype) {
    switch (Filetype->getID()) {
    case TyFiletypeID::idDTD:
        return CanValidateDTD();
    case TyFiletypeID::idHTML:
        return CanValidateHTML(Filetype);
    case TyFiletypeID::idJSON:
        return CanValidateJSON(Filetype);
    case TyFiletypeID::idRelaxNCSchema:
        return CanValidateRelaxNCSchema();
    case TyFiletypeID::idXML:
        break;
    default:
        return false;
    }
    switch (Filetype->getIDNamespace()) {
    case TyFiletypeIDNamespace::idnXMLFile:
        break;
    case TyFiletypeIDNamespace::idnRelaxNGSchema:
        return CanValidateRelaxNGSchema();
    case TyFiletypeIDNamespace::idnSchematronSchema:
        return CanValidateSchematronSchema();
    case TyFiletypeIDNamespace::idnXMLSchema:
        return CanValidateXMLSchema();
    case TyFiletypeIDNamespace::idnXProcScript:
        return CanValidateXProcScript(Filetype);
    case TyFiletypeIDNamespace::idnXSLTStylesheet:
        return CanValidateXSLTStylesheet(Filetype);
    }
    switch (Filetype->getIDSchema()) {
    case TyFiletypeIDSchema::idsXMLFileWithoutSchema:
        // True without asking the engine, because Validate sends these documents to
        // ValidateWellFormed, which reports by itself when the engine cannot check them.
        return true;
    case TyFiletypeIDSchema::idsXMLFileDefinedByExternalDTD:
    case TyFiletypeIDSchema::idsXMLFileDefinedByInternalDTD:
        return CanValidateXMLDocumentAgainstDTD();
    case TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNCSchemas:
        return CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_();
    case TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNGSchemas:
        return CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_();
    case TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas:
        return CanValidateXMLDocumentAgainstXMLSchemas();
    }
    return false;
}

// --- schema files through a fake document ------------------------------------------------

QString CyXMLProcessor::DTDURLInFakeDocument(const QString &URL) {
    // Works on a copy, as the replacement changes the string in place. For example, a"b.dtd
    // becomes a%22b.dtd; left alone, the quote would end the literal after the a.
    QString written = URL;
    return written.replace(u'"', u"%22"_qs);
}

// The document has no XML declaration, so a parser takes it as UTF-8, which is why the text is
// encoded that way. DOCTYPE and root element bear the same name, as DTD validity requires.
QByteArray CyXMLProcessor::FakeDTDDocument(const QString &URL) {
    return (u"<!DOCTYPE root SYSTEM \""_qs + DTDURLInFakeDocument(URL) + u"\"><root/>"_qs).toUtf8();
}

// A valid run passes through unchanged. Otherwise the list is replaced by its filtered form, and
// the schema counts as valid if no error is left: a fake root that the schema does not declare
// says nothing about the schema itself.
bool CyXMLProcessor::FilterFake(bool Valid, Ref<IyXMLErrs> &XMLErrs, const QString &WrittenURL, const QString &URL) {
    if (Valid)
        return true;
    XMLErrs = New<CyXMLProcessorFakeErrFilter>(XMLErrs, WrittenURL, URL);
    return XMLErrs->getCount() == 0;
}

bool CyXMLProcessor::ValidateDTD(const QString &URL, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyXMLInputData> fake = New<CyXMLInputDataFromAnsiString>(FakeDTDDocument(URL));
    // The engine names the DTD as the fake document wrote it; its errors
    // belong to the DTD as the caller named it.
    return FilterFake(ValidateXMLDocumentAgainstDTD(fake, XMLErrs), XMLErrs, DTDURLInFakeDocument(URL), URL);
}

bool CyXMLProcessor::ValidateRelaxNCSchema(const QString &URL, const QString &TargetNamespace,
                                           Ref<IyXMLErrs> &XMLErrs) {
    // The schema under test is entered for its target namespace and applied to a bare root
    // element. The engine has to load the schema for that, which brings its own errors to light.
    const Ref<IyRelaxNCSchemas> table = New<CyRelaxNCSchemas>();
    table->setSchemaURLByNamespaceURI(TargetNamespace, URL);
    const Ref<IyXMLInputData> fake = New<CyXMLInputDataFromAnsiString>(QByteArrayLiteral("<root/>"));
    return FilterFake(ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(fake, table, XMLErrs), XMLErrs);
}

bool CyXMLProcessor::ValidateRelaxNGSchema(const QString &URL, const QString &TargetNamespace,
                                           Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyRelaxNGSchemas> table = New<CyRelaxNGSchemas>();
    table->setSchemaURLByNamespaceURI(TargetNamespace, URL);
    const Ref<IyXMLInputData> fake = New<CyXMLInputDataFromAnsiString>(QByteArrayLiteral("<root/>"));
    return FilterFake(ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(fake, table, XMLErrs), XMLErrs);
}

bool CyXMLProcessor::ValidateXMLSchema(const QString &URL, const QString &TargetNamespace, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyXMLSchemas> table = New<CyXMLSchemas>();
    table->setSchemaURLByNamespaceURI(TargetNamespace, URL);
    const Ref<IyXMLInputData> fake = New<CyXMLInputDataFromAnsiString>(QByteArrayLiteral("<root/>"));
    // The DTD name is left empty because the fake document has no DOCTYPE.
    return FilterFake(ValidateXMLDocumentAgainstXMLSchemas(fake, table, QString(), XMLErrs), XMLErrs);
}

// Passes the same text for both URLs, which switches the relocation off, so errors are just
// filtered.
CyXMLProcessorFakeErrFilter::CyXMLProcessorFakeErrFilter(const Ref<IyXMLErrs> &XMLErrs)
    : CyXMLProcessorFakeErrFilter(XMLErrs, QString(), QString()) {}

// Builds a new list at once and leaves the given one unchanged. Description and order of the
// remaining errors are kept.
CyXMLProcessorFakeErrFilter::CyXMLProcessorFakeErrFilter(const Ref<IyXMLErrs> &XMLErrs, const QString &WrittenURL,
                                                         const QString &URL)
    : _Description(XMLErrs->getDescription()) {
    const QString fake = PlaceholderFileURL()->getToStr();
    const Ref<CyFastObjectList<IyXMLErr>> kept = New<CyFastObjectList<IyXMLErr>>();
    const int32_t count = XMLErrs->getCount();
    for (int32_t i = 0; i < count; ++i) {
        const Ref<IyXMLErr> e = XMLErrs->getXMLErr(i);
        Ref<IyXMLLocation> location = e->getLocation();
        // The comparison is exact, so the engine must report the placeholder's URL text unaltered.
        // An error without a location is kept, as it cannot be tied to the fake document.
        if (location && location->getURL() == fake)
            continue;
        // Undoes DTDURLInFakeDocument: an error at a%22b.dtd is moved to a"b.dtd, with line,
        // position and the other details unchanged. Errors in further files, such as ones the DTD
        // includes, keep their URL.
        if (location && WrittenURL != URL && location->getURL() == WrittenURL)
            location = New<CyXMLLocation>(URL, location->getLine(), location->getLinepos(), location->getLine2(),
                                          location->getLinepos2(), location->getOffset(),
                                          location->getXMLAddressWithText(), location->getXPath());
        // Errors are immutable, so a new one is made to carry the location; its other values are
        // taken over from the old error.
        kept->InsertAtEnd(New<CyXMLErr>(e->getProcessorInfo(), location, e->getReason(), e->getReasonDoc(),
                                        e->getReasonID(), e->getReasonParameters(), e->getSeverity()));
    }
    // The new list shares kept instead of copying it, which is harmless as nothing else holds it
    // after the constructor.
    _XMLErrs = New<CyXMLErrs>(Ref<IyFastObjectList<IyXMLErr>>(kept));
}

// --- delegations ------------------------------------------------------------------------

bool CyXMLProcessor::ValidateXMLDocumentAgainstSchematronSchemas(
    const Ref<IyXMLInputData> &XMLInputData, const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas,
    Ref<IyXMLErrs> &XMLErrs) {
    // Call this after CanValidateXMLDocumentAgainstSchematronSchemas has answered true, since the
    // processor is used here without a null test.
    return getSchematronProcessor()->ValidateXMLAgainstSchematronSchemas(XMLInputData, SchematronSchemas, XMLErrs);
}

bool CyXMLProcessor::CanValidateXMLDocumentAgainstSchematronSchemas(
    const Ref<IyXMLModelSchematronSchemas> &SchematronSchemas) {
    // Held in a variable so that the null test and the question go to the same processor. No
    // processor means the answer is false, not an error.
    const Ref<IySchematronProcessor> processor = getSchematronProcessor();
    return processor && processor->CanValidateXMLAgainstSchematronSchemas(SchematronSchemas);
}

bool CyXMLProcessor::ValidateSchematronSchema(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    return getSchematronProcessor()->ValidateSchematronSchema(XMLInputData, XMLErrs);
}

bool CyXMLProcessor::CanValidateSchematronSchema() {
    const Ref<IySchematronProcessor> processor = getSchematronProcessor();
    return processor && processor->CanValidateSchematronSchema();
}

bool CyXMLProcessor::ValidateHTML(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) {
    // Not reached through Validate, which refuses HTML beforehand, in line with CanValidateHTML
    // answering false.
    throw CyShouldNeverHappenException();
}

bool CyXMLProcessor::ValidateJSON(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    return getJSONProcessor()->ValidateJSONDocument(XMLInputData, XMLErrs);
}

bool CyXMLProcessor::CanValidateJSON(const Ref<IyFiletype> &Filetype) {
    // Null until a factory is installed, so a JSON file met before then is reported as impossible
    // to validate instead of failing on a null processor.
    const Ref<IyJSONProcessor> processor = getJSONProcessor();
    return processor && processor->CanValidateJSONDocument(Filetype);
}

bool CyXMLProcessor::ValidateXProcScript(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    return getXProcProcessor()->Validate(XMLInputData, XMLErrs);
}

bool CyXMLProcessor::CanValidateXProcScript(const Ref<IyFiletype> &Filetype) {
    const Ref<IyXProcProcessor> processor = getXProcProcessor();
    return processor && processor->CanValidate(Filetype);
}

bool CyXMLProcessor::ValidateXSLTStylesheet(const Ref<IyXMLInputData> &XSLTInputData,
                                            const Ref<IyXSLTParameters> &XSLTParameters, bool XMLInputDataOK,
                                            Ref<IyXMLErrs> &XMLErrs) {
    // The processor is chosen by the stylesheet input, and XMLInputDataOK is handed on unchanged
    // to tell it whether a source document is at hand.
    return getXSLTProcessor(XSLTInputData->getFiletype())
        ->Validate(XSLTInputData, XSLTParameters, XMLInputDataOK, XMLErrs);
}

bool CyXMLProcessor::CanValidateXSLTStylesheet(const Ref<IyFiletype> &Filetype) {
    // The answer depends on the stylesheet's version as well as on the file, because each version
    // may have another processor.
    const Ref<IyXSLTProcessor> processor = getXSLTProcessor(Filetype);
    return processor && processor->CanValidate(Filetype);
}
