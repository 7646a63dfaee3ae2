/*
 * Evaluates XPath expressions through one JNI call of the engine's "evaluate" method. The two
 * public entry points differ only in the kind of context they take, and so in the JNI signature
 * they hand to Evaluate. Evaluate builds the Java arguments, makes the call, and turns the error
 * writer's text or an escaped exception into XPathErr. The engine object is fetched for each call
 * through _Engine, while the version string is fixed at construction.
 */
#include "XMLProcessor/JavaXPathProcessor_y.h"

#include "XMLProcessor/JavaEngine_y.h"
#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaXMLDOM_y.h"
#include "XMLProcessor/JavaXMLErrs_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/TarnwickErrorWriterFactory_y.h"
#include "XMLProcessor/TarnwickProcessorFactory_y.h"
#include "XMLProcessor/TarnwickResolverFactory_y.h"

namespace {

// JNI finds "evaluate" by its exact descriptor, so the parameters here must keep the order of args
// in Evaluate.
constexpr const char *DOMSignature =
    "(Ljava/lang/String;Ljava/lang/String;Lorg/w3c/dom/Document;LTarnwickNamespaceContext;"
    "LTarnwickXSLTParameters;LTarnwickResolver;LTarnwickErrorWriter;)LTarnwickXPathList;";
// Differs from DOMSignature in the third parameter alone, which lets one args array serve both.
constexpr const char *XOMSignature =
    "(Ljava/lang/String;Ljava/lang/String;Lnet/sf/saxon/s9api/XdmItem;LTarnwickNamespaceContext;"
    "LTarnwickXSLTParameters;LTarnwickResolver;LTarnwickErrorWriter;)LTarnwickXPathList;";

} // namespace

CyJavaXPathProcessor::CyJavaXPathProcessor(const Ref<IyJavaObject> &JavaXPathProcessor, const QString &Name,
                                           const QString &Version)
    : _Engine(std::make_shared<TyJavaEngine>(JavaXPathProcessor)),
      _ProcessorInfo(JavaProcessorInfo(JavaXPathProcessor, Name)), _Version(Version) {}

// _ProcessorInfo is built from _Engine, so _Engine has to be initialised first. The order of the
// members in the class decides that, not the order written here.
CyJavaXPathProcessor::CyJavaXPathProcessor(std::function<Ref<IyJavaObject>()> MakeJavaXPathProcessor,
                                           const QString &Name, const QString &Version)
    : _Engine(std::make_shared<TyJavaEngine>(std::move(MakeJavaXPathProcessor))),
      _ProcessorInfo(JavaEngineProcessorInfo(_Engine, Name)), _Version(Version) {}

Ref<IyJavaObject> CyJavaXPathProcessor::JavaXPathProcessor() { return _Engine->get(); }

// Context must be of the type that Signature names third, or null: a plain JNI call does not check
// argument types.
Ref<IXMLDOMXPathList> CyJavaXPathProcessor::Evaluate(const char *Signature, const QString &Expression, jobject Context,
                                                     const Ref<IyXMLPrefixMappings> &XMLPrefixMappings,
                                                     const Ref<IyXSLTParameters> &XSLTParameters,
                                                     Ref<IyXMLErr> &XPathErr) {
    const Ref<IyJavaEnv> env = JavaEnv();
    const Ref<IyJavaString> version = env->StringToJavaString(_Version);
    // Filled by AdjustXPath and needed again by AdjustXPathErr, which places an error on the
    // expression as the caller wrote it.
    Ref<IyFastIntegerAssoc> assoc;
    const Ref<IyJavaString> expression = env->StringToJavaString(AdjustXPath(Expression, assoc));
    const Ref<IyJavaObject> namespaces = JavaNamespaceContext(XMLPrefixMappings);
    const Ref<IyJavaObject> parameters = JavaXSLTParameters(XSLTParameters);
    const Ref<IyJavaObject> errorWriter = TarnwickErrorWriterFactory()->CreateJavaTarnwickErrorWriter();
    // The resolver shares the writer, so what it reports there is read back with the engine's own
    // errors.
    const Ref<IyJavaObject> resolver = TarnwickResolverFactory()->CreateJavaTarnwickResolver(errorWriter);
    // The array holds bare references; the Ref locals above must live until the call has returned.
    jvalue args[7];
    args[0].l = version->getID();
    args[1].l = expression->getID();
    args[2].l = Context;
    args[3].l = JavaID(namespaces);
    args[4].l = JavaID(parameters);
    args[5].l = resolver->getID();
    args[6].l = errorWriter->getID();
    Ref<IyJavaObject> list;
    QString text;
    try {
        // Fetched inside the try, since the object may be made only now: a Java exception from
        // that also becomes XPathErr.
        const Ref<IyJavaObject> engine = JavaXPathProcessor();
        list = env->CallObjectMethodA(engine, env->GetMethodID(engine->getClass_(), "evaluate", Signature), args);
        text = env->JavaObjectToString(errorWriter);
    } catch (const CyJavaException &e) {
        // A throwable that escaped the engine is the evaluation's error.
        XPathErr = JavaExceptionXMLErrs(_ProcessorInfo, nullptr, e)->getXMLErr(0);
        return nullptr;
    }
    // Empty text clears an XPathErr left from an earlier call. Text does not discard the list, so
    // a caller can get both.
    XPathErr = text.isEmpty() ? nullptr : AdjustXPathErr(New<CyJavaXMLErr>(_ProcessorInfo, text, false), assoc);
    return WrapJavaXMLDOMXPathList(list, true);
}

Ref<IXMLDOMXPathList> CyJavaXPathProcessor::EvaluateFromXMLInputTree(
    const QString &Expression, const Ref<IyObject> &XMLInputTree,
    const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
    const Ref<IyXSLTParameters> &XSLTParameters, Ref<IyXMLErr> &XPathErr) {
    // A tree of another engine fails the cast (std::bad_cast) before any Java call.
    const jobject context = XMLInputTree ? dynamic_cast<IyJavaObject &>(*XMLInputTree).getID() : nullptr;
    return Evaluate(DOMSignature, Expression, context, XMLPrefixMappingsWithPrefixDefaultNamespace, XSLTParameters,
                    XPathErr);
}

Ref<IXMLDOMXPathList> CyJavaXPathProcessor::EvaluateFromXOMInputTree(
    const QString &Expression, const Ref<IyXOMInputTree> &XOMInputTree,
    const Ref<IyXMLPrefixMappings> &XMLPrefixMappingsWithPrefixDefaultNamespace,
    const Ref<IyXSLTParameters> &XSLTParameters, Ref<IyXMLErr> &XPathErr) {
    // The cast inside JavaXOMInputTreeID runs before Evaluate is entered, so a foreign tree fails
    // before any Java call here too.
    return Evaluate(XOMSignature, Expression, JavaXOMInputTreeID(XOMInputTree),
                    XMLPrefixMappingsWithPrefixDefaultNamespace, XSLTParameters, XPathErr);
}

// The lambda only stores how to make the engine; constructing the processor does not run it.
CySaxonHE12XPathProcessor::CySaxonHE12XPathProcessor(const QString &Version)
    : CyJavaXPathProcessor([] { return JavaProcessorFactory()->CreateSaxonHEXPathProcessor(); },
                           QStringLiteral("Saxon-HE"), Version) {}

Ref<IyXOMProcessor> CySaxonHE12XPathProcessor::OpenXOMProcessor() { return New<CySaxonHE12XOMProcessor>(); }
