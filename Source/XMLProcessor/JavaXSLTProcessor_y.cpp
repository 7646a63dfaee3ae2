/*
 * Runs stylesheets through one JNI call of the engine's "transform" method and reports the outcome
 * as a result plus two separate lists, errors and messages. TransformFromXOMInputTree does the
 * work: it wraps input, parameters, output stream and writers as Java objects, calls the engine,
 * then reads the writers back. Validate is a trial run over the same path with the output thrown
 * away, and afterwards decides whether a failure really speaks against the stylesheet.
 */
#include "XMLProcessor/JavaXSLTProcessor_y.h"

#include "XMLProcessor/JavaEngine_y.h"
#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/TarnwickErrorWriterFactory_y.h"
#include "XMLProcessor/TarnwickOutputStreamFactory_y.h"
#include "XMLProcessor/TarnwickProcessorFactory_y.h"
#include "XMLProcessor/TarnwickResolverFactory_y.h"
#include "XMLProcessor/TarnwickXMLInputDataFactory_y.h"
#include "XMLProcessor/XMLErrFilters_y.h"

namespace {

// Ten parameters in the order of args below. The Z is the eighth, which is why args[7] is set
// through .z, and the final Z is the result that CallBooleanMethodA expects.
constexpr const char *TransformSignature =
    "(LTarnwickXMLInputData;LTarnwickNamespaceContext;LTarnwickXSLTParameters;Lnet/sf/saxon/s9api/XdmItem;"
    "Ljava/io/OutputStream;LTarnwickXSLTTraceList;LTarnwickResolver;ZLTarnwickErrorWriter;LTarnwickErrorWriter;)Z";

} // namespace

CyJavaXSLTProcessor::CyJavaXSLTProcessor(const Ref<IyJavaObject> &JavaXSLTProcessor, const QString &Name)
    : _Engine(std::make_shared<TyJavaEngine>(JavaXSLTProcessor)),
      _ProcessorInfo(JavaProcessorInfo(JavaXSLTProcessor, Name)) {}

// Relies on _Engine being declared before _ProcessorInfo, which takes the engine pointer at
// construction.
CyJavaXSLTProcessor::CyJavaXSLTProcessor(std::function<Ref<IyJavaObject>()> MakeJavaXSLTProcessor, const QString &Name)
    : _Engine(std::make_shared<TyJavaEngine>(std::move(MakeJavaXSLTProcessor))),
      _ProcessorInfo(JavaEngineProcessorInfo(_Engine, Name)) {}

Ref<IyJavaObject> CyJavaXSLTProcessor::JavaXSLTProcessor() { return _Engine->get(); }

bool CyJavaXSLTProcessor::TransformFromXOMInputTree(const Ref<IyXMLInputData> &XSLTInputData,
                                                    const Ref<IyXSLTParameters> &XSLTParameters,
                                                    const Ref<IyXOMInputTree> &XOMInputTree,
                                                    const Ref<IyOutputStream> &OutputStream,
                                                    const Ref<IXMLDOMXSLTTraceList> &XSLTTraceList,
                                                    bool ResultDocumentResolver, Ref<IyXMLErrs> &XMLErrs,
                                                    Ref<IyXMLErrs> &XSLTMessages) {
    // Both casts come before any Java call.
    const jobject source = JavaXOMInputTreeID(XOMInputTree);
    // A null list skips the cast and passes Java null; a list that is not Java-backed throws
    // std::bad_cast.
    const jobject trace = XSLTTraceList ? dynamic_cast<IyJavaObject &>(*XSLTTraceList).getID() : nullptr;
    const Ref<IyJavaObject> stylesheet = TarnwickXMLInputDataFactory()->CreateJavaTarnwickXMLInputData__REDIRECTED__(
        XSLTInputData);
    // A stylesheet whose file type is not XML has no footprint, and then no prefix mappings are
    // passed. XSLTInputData itself must not be null.
    const Ref<IyXMLFootprint> footprint = XSLTInputData->getFiletype()->getAsXML();
    const Ref<IyJavaObject> namespaces = JavaNamespaceContext(footprint ? footprint->getXMLPrefixMappings() : nullptr);
    const Ref<IyJavaObject> parameters = JavaXSLTParameters(XSLTParameters);
    const Ref<IyJavaObject> output = TarnwickOutputStreamFactory()->CreateJavaTarnwickOutputStream(OutputStream);
    // Two writers keep errors apart from xsl:message output. The resolver below gets the first, so
    // its reports count as errors.
    const Ref<IyJavaObject> errors = TarnwickErrorWriterFactory()->CreateJavaTarnwickErrorWriter();
    const Ref<IyJavaObject> messages = TarnwickErrorWriterFactory()->CreateJavaTarnwickErrorWriter();
    const Ref<IyJavaObject> resolver = TarnwickResolverFactory()->CreateJavaTarnwickResolver(errors);
    jvalue args[10];
    args[0].l = stylesheet->getID();
    args[1].l = JavaID(namespaces);
    args[2].l = JavaID(parameters);
    args[3].l = source;
    args[4].l = output->getID();
    args[5].l = trace;
    args[6].l = resolver->getID();
    args[7].z = ResultDocumentResolver ? JNI_TRUE : JNI_FALSE;
    // Both slots have the same Java type, so swapping them would go unnoticed by JNI and exchange
    // errors with messages.
    args[8].l = errors->getID();
    args[9].l = messages->getID();
    bool result;
    try {
        const Ref<IyJavaEnv> env = JavaEnv();
        const Ref<IyJavaObject> engine = JavaXSLTProcessor();
        result = env->CallBooleanMethodA(engine, env->GetMethodID(engine->getClass_(), "transform", TransformSignature),
                                         args);
    } catch (const CyJavaException &e) {
        // The error comes from the exception here, not from the errors writer. Messages written
        // before the throw are still handed over.
        XMLErrs = JavaExceptionXMLErrs(_ProcessorInfo, XSLTInputData, e);
        XSLTMessages = JavaErrorWriterXMLErrs(_ProcessorInfo, messages, true);
        return false;
    }
    // Both lists are replaced whatever the result is: a true result can come with warnings, and
    // the engine's answer is returned unchanged.
    XMLErrs = JavaErrorWriterXMLErrs(_ProcessorInfo, errors, false);
    XSLTMessages = JavaErrorWriterXMLErrs(_ProcessorInfo, messages, true);
    return result;
}

// With a source tree the result of the run stands. Without one, a failure is forgiven if the
// missing initial template was its only error.
bool CyJavaXSLTProcessor::Validate(const Ref<IyXMLInputData> &XSLTInputData,
                                   const Ref<IyXSLTParameters> &XSLTParameters, bool XMLInputDataOK,
                                   Ref<IyXMLErrs> &XMLErrs) {
    Ref<IyXOMInputTree> tree;
    if (XMLInputDataOK)
        tree = OpenXOMProcessor()->OpenXOMInputTreeFromXMLInputData(
            New<CyXMLInputDataFromAnsiString>(QByteArrayLiteral("<root/>")), XMLErrs);
    // Messages of the trial run are dropped.
    Ref<IyXMLErrs> messages;
    const bool done = TransformFromXOMInputTree(XSLTInputData, XSLTParameters, tree, New<CyOutputStreamNIL>(), nullptr,
                                                false, XMLErrs, messages);
    // Success, a run that had a source, or a failure without any listed error needs no second
    // look.
    if (done || tree || !XMLErrs)
        return done;
    // Without a source the run starts at the initial template, which a
    // stylesheet meant for a source need not have: checking a stylesheet is
    // not running it, so that one error is none.
    const Ref<IyXMLErrs> rest = New<CyXMLErrsIgnoreInitialTemplateDoesNotExist>(XMLErrs);
    // Equal counts mean the filter removed nothing, so the failure has another cause: 2 errors
    // before and 2 after give false, 2 before and 1 after go on.
    if (rest->getCount() == XMLErrs->getCount())
        return false;
    // Anything above a warning still fails the stylesheet, and XMLErrs then keeps the full,
    // unfiltered list.
    for (int32_t i = 0; i < rest->getCount(); ++i)
        if (rest->getXMLErr(i)->getSeverity() != TyXMLErrSeverity::errWarning)
            return false;
    // An initial template error plus one warning leaves just the warning; the error alone leaves
    // null, as after a clean run.
    XMLErrs = rest->getCount() > 0 ? rest : nullptr;
    return true;
}

bool CyJavaXSLTProcessor::CanValidate(const Ref<IyFiletype> &Filetype) {
    // A null file type gives false. Being XML is not enough: the namespace must also have been
    // recognised as XSLT.
    return Filetype && Filetype->getID() == TyFiletypeID::idXML &&
           Filetype->getIDNamespace() == TyFiletypeIDNamespace::idnXSLTStylesheet;
}

CySaxonHE12XSLTProcessor::CySaxonHE12XSLTProcessor()
    : CyJavaXSLTProcessor([] { return JavaProcessorFactory()->CreateSaxonHEXSLTProcessor(); },
                          QStringLiteral("Saxon-HE")) {}

// Validate opens its "<root/>" through this, so the processor has to produce Java trees, or the
// cast in TransformFromXOMInputTree would throw.
Ref<IyXOMProcessor> CySaxonHE12XSLTProcessor::OpenXOMProcessor() { return New<CySaxonHE12XOMProcessor>(); }
