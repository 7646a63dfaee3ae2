/*
 * Runs well-formedness checks, DTD and schema validation and schema pool loading on Java engines
 * over JNI, and turns what Java reports into C++ error lists. The validating and checking methods
 * narrow down to ValidateXMLDocument_NO_POOL_ or ValidateXMLDocument_POOL_, the pool loaders to
 * OpenPool; these pack their arguments for one Java method and pass the call to Run as a lambda.
 * Run supplies the error writer and reads it after the call, so a lambda must use the writer it is
 * given. The host functions at the end start and stop the JVM and have the bridge factories made.
 */
#include "XMLProcessor/JavaXMLProcessor_y.h"

#include "XMLProcessor/JavaEngine_y.h"
#include "XMLProcessor/JavaNative_y.h"
#include "XMLProcessor/JavaXMLErrs_y.h"
#include "XMLProcessor/TarnwickErrorWriterFactory_y.h"
#include "XMLProcessor/TarnwickFileNotFoundInputStreamFactory_y.h"
#include "XMLProcessor/TarnwickInputSourceFactory_y.h"
#include "XMLProcessor/TarnwickInputStreamFactory_y.h"
#include "XMLProcessor/TarnwickLSInputFactory_y.h"
#include "XMLProcessor/TarnwickMalformedURLInputStreamFactory_y.h"
#include "XMLProcessor/TarnwickNamespaceContextFactory_y.h"
#include "XMLProcessor/TarnwickOutputStreamFactory_y.h"
#include "XMLProcessor/TarnwickProcessorFactory_y.h"
#include "XMLProcessor/TarnwickRedirectorFactory_y.h"
#include "XMLProcessor/TarnwickRelaxNCSchemasFactory_y.h"
#include "XMLProcessor/TarnwickRelaxNGSchemasFactory_y.h"
#include "XMLProcessor/TarnwickResolverFactory_y.h"
#include "XMLProcessor/TarnwickSAXSourceFactory_y.h"
#include "XMLProcessor/TarnwickXMLInputDataFactory_y.h"
#include "XMLProcessor/TarnwickXMLSchemasFactory_y.h"
#include "XMLProcessor/TarnwickXSLTParametersFactory_y.h"
#include "XMLProcessor/TarnwickXSLTTraceListFactory_y.h"
#include "XMLProcessor/XMLErr_y.h"

namespace {

// The descriptor must match the Java method to the letter, or GetMethodID finds nothing. Its eight
// parameters are, in order, the eight args slots of ValidateXMLDocument_NO_POOL_; Z is the DTD
// flag and V the void result.
constexpr const char *NoPoolSignature =
    "(LTarnwickXMLInputData;ZLTarnwickRelaxNCSchemas;LTarnwickRelaxNGSchemas;LTarnwickXMLSchemas;"
    "LTarnwickRedirector;LTarnwickResolver;LTarnwickErrorWriter;)V";
// The pools are typed as plain java.lang.Object, so the descriptor does not tell a RELAX NC pool
// from an XML Schema pool; only the slot does. Seven parameters, as no redirector is passed.
constexpr const char *PoolSignature =
    "(LTarnwickXMLInputData;ZLjava/lang/Object;Ljava/lang/Object;Ljava/lang/Object;LTarnwickResolver;"
    "LTarnwickErrorWriter;)V";

// Callers hold pools as opaque IyObject references; the id that JNI needs is reached through the
// IyJavaObject side of the same object.
jobject PoolID(const Ref<IyObject> &Pool) { return JavaID(Pool.as<IyJavaObject>()); }

// Zero fails as well as two or more.
void RequireOne(int32_t Count, const char *Message) {
    if (Count != 1)
        throw QuintleException(QString::fromLatin1(Message));
}

} // namespace

// Calls into Java at once, so the JVM must be running. If the engine gives no text, Name stands in
// for the versioned name and the second argument is never empty on that account.
Ref<IyProcessorInfo> JavaProcessorInfo(const Ref<IyJavaObject> &JavaProcessor, const QString &Name) {
    const Ref<IyJavaEnv> env = JavaEnv();
    const jmethodID id = env->GetMethodID(JavaProcessor->getClass_(), "getNameWithVersion", "()Ljava/lang/String;");
    const QString text = env->CallMethodToStringWithLF(JavaProcessor, id, nullptr);
    return New<CyProcessorInfo>(Name, text.isEmpty() ? Name : text);
}

// A null result is how callers learn that nothing was reported, so empty text must not become an
// empty list. With text, the parsing is left to CyJavaXMLErrs.
Ref<IyXMLErrs> JavaErrorWriterXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyJavaObject> &ErrorWriter,
                                      bool ReasonRaw) {
    const QString text = JavaEnv()->JavaObjectToString(ErrorWriter);
    return text.isEmpty() ? nullptr : Ref<IyXMLErrs>(New<CyJavaXMLErrs>(ProcessorInfo, text, ReasonRaw));
}

// Input data, file type and URL may each be missing; the error is then placed at an empty URL, so
// that reporting a failure does not itself fail on a null.
Ref<IyXMLErrs> JavaExceptionXMLErrs(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLInputData> &XMLInputData,
                                    const CyJavaException &Exception) {
    const Ref<IyFiletype> filetype = XMLInputData ? XMLInputData->getFiletype() : nullptr;
    const QString url = filetype && filetype->getURL() ? filetype->getURL()->getToStr() : QString();
    return New<CyXMLErrs>(Ref<IyXMLErr>(New<CyXMLErr>(ProcessorInfo, New<CyXMLLocation>(url), Exception.getMessage(),
                                                      QString(), QString(), nullptr, TyXMLErrSeverity::errFatal)));
}

// For an engine object that exists already: its version is asked for right here, through Java.
CyJavaXMLProcessor::CyJavaXMLProcessor(const Ref<IyJavaObject> &JavaXMLProcessor, const QString &Name)
    : _Engine(std::make_shared<TyJavaEngine>(JavaXMLProcessor)),
      _ProcessorInfo(JavaProcessorInfo(JavaXMLProcessor, Name)) {}

// _ProcessorInfo is built from _Engine, which works because _Engine is declared first in the class
// and members are initialized in declaration order. Swapping the two declarations would pass an
// empty pointer here. Both share one TyJavaEngine, so the version and the validation calls come
// from the same engine object.
CyJavaXMLProcessor::CyJavaXMLProcessor(std::function<Ref<IyJavaObject>()> MakeJavaXMLProcessor, const QString &Name)
    : _Engine(std::make_shared<TyJavaEngine>(std::move(MakeJavaXMLProcessor))),
      _ProcessorInfo(JavaEngineProcessorInfo(_Engine, Name)) {}

// The lambdas call this inside Run, so a CyJavaException thrown while a late engine is being made
// ends up in XMLErrs like one from the validation itself.
Ref<IyJavaObject> CyJavaXMLProcessor::JavaXMLProcessor() { return _Engine->get(); }

// XMLErrs is replaced whether the call succeeds or throws, so a list from an earlier run does not
// survive. Only CyJavaException is turned into an error; another C++ exception passes through to
// the caller.
bool CyJavaXMLProcessor::Run(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs,
                             const std::function<void(const Ref<IyJavaObject> &ErrorWriter)> &Call) {
    try {
        // Each run has its own writer, so reports of two runs cannot mix. It is made inside the
        // try because making it is a Java call too.
        const Ref<IyJavaObject> errorWriter = TarnwickErrorWriterFactory()->CreateJavaTarnwickErrorWriter();
        Call(errorWriter);
        // The writer is read only once the call has returned, when its text is complete.
        XMLErrs = JavaErrorWriterXMLErrs(_ProcessorInfo, errorWriter, false);
    } catch (const CyJavaException &e) {
        // Text already in the writer is dropped here: after a throwable the list holds the one
        // fatal error alone.
        XMLErrs = JavaExceptionXMLErrs(_ProcessorInfo, XMLInputData, e);
    }
    // Errors and fatal errors decide; warnings alone (an import whose schema
    // cannot be read, for one) leave the run passed, their list in XMLErrs.
    return !XMLErrsHoldAnError(XMLErrs);
}

// With DTD false and all three lists null this is a bare check of the document; CheckXMLDocument
// relies on that.
bool CyJavaXMLProcessor::ValidateXMLDocument_NO_POOL_(const Ref<IyXMLInputData> &XMLInputData, bool DTD,
                                                      const Ref<IyRelaxNCSchemas> &RelaxNCSchemas,
                                                      const Ref<IyRelaxNGSchemas> &RelaxNGSchemas,
                                                      const Ref<IyXMLSchemas> &XMLSchemas, Ref<IyXMLErrs> &XMLErrs) {
    // A null list means that this schema language is not wanted and skips the count. The check
    // stands outside Run, so its exception reaches the caller and is not turned into XMLErrs.
    // XMLSchemas has no such limit.
    if (RelaxNCSchemas)
        RequireOne(RelaxNCSchemas->getCount(), "INTERNAL ERROR: RelaxNCSchemas.Count <> 1");
    if (RelaxNGSchemas)
        RequireOne(RelaxNGSchemas->getCount(), "INTERNAL ERROR: RelaxNGSchemas.Count <> 1");
    return Run(XMLInputData, XMLErrs, [&](const Ref<IyJavaObject> &ErrorWriter) {
        // The bridge objects stay in named locals until the call is over, because args holds bare
        // ids that keep no Ref alive. Passing a temporary's id instead could leave Java with a
        // released reference.
        const Ref<IyJavaObject> data = TarnwickXMLInputDataFactory()->CreateJavaTarnwickXMLInputData__REDIRECTED__(
            XMLInputData);
        const Ref<IyJavaObject> relaxNC = TarnwickRelaxNCSchemasFactory()->CreateJavaTarnwickRelaxNCSchemas(
            RelaxNCSchemas);
        const Ref<IyJavaObject> relaxNG = TarnwickRelaxNGSchemasFactory()->CreateJavaTarnwickRelaxNGSchemas(
            RelaxNGSchemas);
        const Ref<IyJavaObject> xmlSchemas = TarnwickXMLSchemasFactory()->CreateJavaTarnwickXMLSchemas(XMLSchemas);
        const Ref<IyJavaObject> redirector = TarnwickRedirectorFactory()->CreateJavaTarnwickRedirector();
        // Built on the writer of this run, so whatever the resolver writes there is read back by
        // Run along with the engine's own reports.
        const Ref<IyJavaObject> resolver = TarnwickResolverFactory()->CreateJavaTarnwickResolver(ErrorWriter);
        // JNI reads this array by position and by the types in the signature, without checking
        // either. Slot n must therefore use the union member of parameter n: .z for the boolean in
        // slot 1, .l for the objects around it.
        jvalue args[8];
        args[0].l = JavaID(data);
        args[1].z = DTD ? JNI_TRUE : JNI_FALSE;
        args[2].l = JavaID(relaxNC);
        args[3].l = JavaID(relaxNG);
        args[4].l = JavaID(xmlSchemas);
        args[5].l = JavaID(redirector);
        args[6].l = JavaID(resolver);
        args[7].l = JavaID(ErrorWriter);
        const Ref<IyJavaEnv> env = JavaEnv();
        const Ref<IyJavaObject> engine = JavaXMLProcessor();
        // The method id is looked up on the class of the actual engine object, so Xerces and Jing
        // share this code as long as each Java class has a method of this name and signature.
        env->CallVoidMethodA(
            engine, env->GetMethodID(engine->getClass_(), "validateXMLDocument_NO_POOL_", NoPoolSignature), args);
    });
}

// The schemas were read when the pool was opened, so only the document is read here and no schema
// list is passed. Pools that are not wanted come in as null.
bool CyJavaXMLProcessor::ValidateXMLDocument_POOL_(const Ref<IyXMLInputData> &XMLInputData, bool DTD,
                                                   const Ref<IyObject> &RelaxNCSchemaPool,
                                                   const Ref<IyObject> &RelaxNGSchemaPool,
                                                   const Ref<IyObject> &XMLSchemaPool, Ref<IyXMLErrs> &XMLErrs) {
    return Run(XMLInputData, XMLErrs, [&](const Ref<IyJavaObject> &ErrorWriter) {
        const Ref<IyJavaObject> data = TarnwickXMLInputDataFactory()->CreateJavaTarnwickXMLInputData__REDIRECTED__(
            XMLInputData);
        const Ref<IyJavaObject> resolver = TarnwickResolverFactory()->CreateJavaTarnwickResolver(ErrorWriter);
        jvalue args[7];
        args[0].l = JavaID(data);
        args[1].z = DTD ? JNI_TRUE : JNI_FALSE;
        // Slots 2 to 4 all take an Object: swapping two of these lines would still make a valid
        // JNI call, but with the pools in the wrong places.
        args[2].l = PoolID(RelaxNCSchemaPool);
        args[3].l = PoolID(RelaxNGSchemaPool);
        args[4].l = PoolID(XMLSchemaPool);
        args[5].l = JavaID(resolver);
        args[6].l = JavaID(ErrorWriter);
        const Ref<IyJavaEnv> env = JavaEnv();
        const Ref<IyJavaObject> engine = JavaXMLProcessor();
        env->CallVoidMethodA(engine, env->GetMethodID(engine->getClass_(), "validateXMLDocument_POOL_", PoolSignature),
                             args);
    });
}

// Shared by the three schema languages, which differ only in Method and in the second parameter of
// Signature. Schemas must be the bridge object of the type that Signature names there, as JNI does
// not compare them.
Ref<IyObject> CyJavaXMLProcessor::OpenPool(const char *Method, const char *Signature,
                                           const Ref<IyXMLInputData> &XMLInputData, const Ref<IyJavaObject> &Schemas,
                                           Ref<IyXMLErrs> &XMLErrs) {
    // Declared outside the lambda, which fills it by reference; it stays null if the call throws
    // before the assignment.
    Ref<IyJavaObject> pool;
    const bool ok = Run(XMLInputData, XMLErrs, [&](const Ref<IyJavaObject> &ErrorWriter) {
        const Ref<IyJavaObject> data = TarnwickXMLInputDataFactory()->CreateJavaTarnwickXMLInputData__REDIRECTED__(
            XMLInputData);
        const Ref<IyJavaObject> redirector = TarnwickRedirectorFactory()->CreateJavaTarnwickRedirector();
        const Ref<IyJavaObject> resolver = TarnwickResolverFactory()->CreateJavaTarnwickResolver(ErrorWriter);
        jvalue args[5];
        args[0].l = JavaID(data);
        args[1].l = JavaID(Schemas);
        args[2].l = JavaID(redirector);
        args[3].l = JavaID(resolver);
        args[4].l = JavaID(ErrorWriter);
        const Ref<IyJavaEnv> env = JavaEnv();
        // Held globally: the caller may validate with it on another thread.
        const Ref<IyJavaObject> engine = JavaXMLProcessor();
        pool = JavaGlobalObject(
            env->CallObjectMethodA(engine, env->GetMethodID(engine->getClass_(), Method, Signature), args));
    });
    // The order of the tests matters: after a throwable ok is false and pool may be a null Ref, so
    // getID must not be reached. Warnings alone still give a pool together with a filled XMLErrs,
    // so callers should judge by the result and not by the list.
    return ok && pool->getID() ? Ref<IyObject>(pool) : nullptr;
}

// The pool returned is meant for ValidateXMLDocumentAgainstRelaxNCSchemaPool, which puts it in the
// slot for this language.
Ref<IyObject> CyJavaXMLProcessor::OpenRelaxNCSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                        const Ref<IyRelaxNCSchemas> &RelaxNCSchemas,
                                                        Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyJavaObject> schemas = TarnwickRelaxNCSchemasFactory()->CreateJavaTarnwickRelaxNCSchemas(RelaxNCSchemas);
    // The three openers have Java methods of different names, and each descriptor names its own
    // schema list class; method name, descriptor and schemas object have to be changed together.
    return OpenPool("openRelaxNCSchemaPool_POOL_",
                    "(LTarnwickXMLInputData;LTarnwickRelaxNCSchemas;LTarnwickRedirector;LTarnwickResolver;"
                    "LTarnwickErrorWriter;)Ljava/lang/Object;",
                    XMLInputData, schemas, XMLErrs);
}

Ref<IyObject> CyJavaXMLProcessor::OpenRelaxNGSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                        const Ref<IyRelaxNGSchemas> &RelaxNGSchemas,
                                                        Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyJavaObject> schemas = TarnwickRelaxNGSchemasFactory()->CreateJavaTarnwickRelaxNGSchemas(RelaxNGSchemas);
    return OpenPool("openRelaxNGSchemaPool_POOL_",
                    "(LTarnwickXMLInputData;LTarnwickRelaxNGSchemas;LTarnwickRedirector;LTarnwickResolver;"
                    "LTarnwickErrorWriter;)Ljava/lang/Object;",
                    XMLInputData, schemas, XMLErrs);
}

Ref<IyObject> CyJavaXMLProcessor::OpenXMLSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                    const Ref<IyXMLSchemas> &XMLSchemas, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyJavaObject> schemas = TarnwickXMLSchemasFactory()->CreateJavaTarnwickXMLSchemas(XMLSchemas);
    return OpenPool("openXMLSchemaPool_POOL_",
                    "(LTarnwickXMLInputData;LTarnwickXMLSchemas;LTarnwickRedirector;LTarnwickResolver;"
                    "LTarnwickErrorWriter;)Ljava/lang/Object;",
                    XMLInputData, schemas, XMLErrs);
}

// Throws whatever the arguments are. What an engine can do is told by the
// CanValidateXMLDocumentAgainst... overrides of the concrete classes, one for each kind of schema.
bool CyJavaXMLProcessor::CanValidateXMLDocument_POOL_(bool, const Ref<IyObject> &, const Ref<IyObject> &,
                                                      const Ref<IyObject> &) {
    throw CyShouldNeverHappenException();
}

bool CyJavaXMLProcessor::CanValidateXMLDocument_NO_POOL_(bool, const Ref<IyRelaxNCSchemas> &,
                                                         const Ref<IyRelaxNGSchemas> &, const Ref<IyXMLSchemas> &) {
    throw CyShouldNeverHappenException();
}

// No DTD and no schemas, which leaves the engine with well-formedness alone.
bool CyJavaXMLProcessor::CheckXMLDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    return ValidateXMLDocument_NO_POOL_(XMLInputData, false, nullptr, nullptr, nullptr, XMLErrs);
}

// Differs from CheckXMLDocument only in the DTD flag.
bool CyJavaXMLProcessor::ValidateXMLDocumentAgainstDTD(const Ref<IyXMLInputData> &XMLInputData,
                                                       Ref<IyXMLErrs> &XMLErrs) {
    return ValidateXMLDocument_NO_POOL_(XMLInputData, true, nullptr, nullptr, nullptr, XMLErrs);
}

// The pool fills the RELAX NC slot and the other two stay null; its type is not checked against
// the slot.
bool CyJavaXMLProcessor::ValidateXMLDocumentAgainstRelaxNCSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                                     const Ref<IyObject> &RelaxNCSchemaPool,
                                                                     Ref<IyXMLErrs> &XMLErrs) {
    return ValidateXMLDocument_POOL_(XMLInputData, false, RelaxNCSchemaPool, nullptr, nullptr, XMLErrs);
}

// A list of zero or two schemas raises in ValidateXMLDocument_NO_POOL_, while a null list passes
// its check and leads to the same call as CheckXMLDocument.
bool CyJavaXMLProcessor::ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(
    const Ref<IyXMLInputData> &XMLInputData, const Ref<IyRelaxNCSchemas> &RelaxNCSchemas_MUST_BE_ONE_,
    Ref<IyXMLErrs> &XMLErrs) {
    return ValidateXMLDocument_NO_POOL_(XMLInputData, false, RelaxNCSchemas_MUST_BE_ONE_, nullptr, nullptr, XMLErrs);
}

bool CyJavaXMLProcessor::ValidateXMLDocumentAgainstRelaxNGSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                                     const Ref<IyObject> &RelaxNGSchemaPool,
                                                                     Ref<IyXMLErrs> &XMLErrs) {
    return ValidateXMLDocument_POOL_(XMLInputData, false, nullptr, RelaxNGSchemaPool, nullptr, XMLErrs);
}

bool CyJavaXMLProcessor::ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(
    const Ref<IyXMLInputData> &XMLInputData, const Ref<IyRelaxNGSchemas> &RelaxNGSchemas_MUST_BE_ONE_,
    Ref<IyXMLErrs> &XMLErrs) {
    return ValidateXMLDocument_NO_POOL_(XMLInputData, false, nullptr, RelaxNGSchemas_MUST_BE_ONE_, nullptr, XMLErrs);
}

// The unnamed parameter is there for the overridden signature; DTD is false, so this checks
// against the pool alone.
bool CyJavaXMLProcessor::ValidateXMLDocumentAgainstXMLSchemaPool(const Ref<IyXMLInputData> &XMLInputData,
                                                                 const Ref<IyObject> &XMLSchemaPool, const QString &,
                                                                 Ref<IyXMLErrs> &XMLErrs) {
    return ValidateXMLDocument_POOL_(XMLInputData, false, nullptr, nullptr, XMLSchemaPool, XMLErrs);
}

// The list may hold several schemas, since only the RELAX NC and RELAX NG lists are held to one.
bool CyJavaXMLProcessor::ValidateXMLDocumentAgainstXMLSchemas(const Ref<IyXMLInputData> &XMLInputData,
                                                              const Ref<IyXMLSchemas> &XMLSchemas, const QString &,
                                                              Ref<IyXMLErrs> &XMLErrs) {
    return ValidateXMLDocument_NO_POOL_(XMLInputData, false, nullptr, nullptr, XMLSchemas, XMLErrs);
}

// The lambda puts off the Java call, so constructing this object needs no JVM.
CyXerces2XMLProcessor::CyXerces2XMLProcessor()
    : CyJavaXMLProcessor([] { return JavaProcessorFactory()->CreateXercesXMLProcessor(); }, QStringLiteral("Xerces")) {}

// Both Jing classes use the same factory method, but each instance makes a Java object of its own.
// They differ in their Can... answers: this one accepts the XML syntax, the next one the compact
// syntax.
CyJingRelaxNG2018XMLProcessor::CyJingRelaxNG2018XMLProcessor()
    : CyJavaXMLProcessor([] { return JavaProcessorFactory()->CreateJingXMLProcessor(); }, QStringLiteral("Jing")) {}

CyJingRelaxNC2018XMLProcessor::CyJingRelaxNC2018XMLProcessor()
    : CyJavaXMLProcessor([] { return JavaProcessorFactory()->CreateJingXMLProcessor(); }, QStringLiteral("Jing")) {}

namespace {

// Every factory looks its class up at the start, so a missing bridge class
// stops the start and no worker thread makes one.
void MakeBridgeFactories() {
    // The results are dropped, as the calls are made for their first-time work. A new bridge
    // factory belongs in this list too, or its class lookup is left to whichever thread uses it
    // first.
    TarnwickInputStreamFactory();
    TarnwickFileNotFoundInputStreamFactory();
    TarnwickMalformedURLInputStreamFactory();
    TarnwickInputSourceFactory();
    TarnwickLSInputFactory();
    TarnwickXMLInputDataFactory();
    TarnwickSAXSourceFactory();
    TarnwickResolverFactory();
    TarnwickRedirectorFactory();
    TarnwickRelaxNCSchemasFactory();
    TarnwickRelaxNGSchemasFactory();
    TarnwickXMLSchemasFactory();
    TarnwickNamespaceContextFactory();
    TarnwickXSLTParametersFactory();
    TarnwickOutputStreamFactory();
    TarnwickErrorWriterFactory();
    TarnwickXSLTTraceListFactory();
    JavaProcessorFactory();
}

} // namespace

// MakeBridgeFactories is passed as a function and not called here, because its class lookups need
// a JVM that is already up.
void InitializeJavaProcessorHost() { InitializeJava(&MakeBridgeFactories); }

// Goes with the processors that make their engine late: they can be constructed and listed while
// no JVM exists yet.
void InitializeJavaProcessorHostOnFirstUse() { InitializeJavaOnFirstUse(&MakeBridgeFactories); }

void FinalizeJavaProcessorHost() { FinalizeJava(); }
