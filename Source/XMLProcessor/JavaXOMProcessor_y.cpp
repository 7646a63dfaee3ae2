/*
 * Opens documents as DOM or Saxon trees through a Java processor object, and finds nodes and
 * collects names in the trees. The opening methods go through the Open template, which makes the
 * bridge objects, runs the call and gathers the errors; Find and the name lists call Java directly
 * on a tree that was opened before. Trees are passed around as C++ wrappers, and their Java ids
 * are taken out again just before a call. The last functions offer opening and finding to
 * FileInMemory as a pair of hooks.
 */
#include "XMLProcessor/JavaXOMProcessor_y.h"

#include "XML/FileInMemory_y.h"
#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaXMLDOM_y.h"
#include "XMLProcessor/JavaXMLProcessor_y.h"
#include "XMLProcessor/JavaXOMInputTree_y.h"
#include "XMLProcessor/TarnwickErrorWriterFactory_y.h"
#include "XMLProcessor/TarnwickNamespaceContextFactory_y.h"
#include "XMLProcessor/TarnwickProcessorFactory_y.h"
#include "XMLProcessor/TarnwickResolverFactory_y.h"
#include "XMLProcessor/TarnwickXMLInputDataFactory_y.h"
#include "XMLProcessor/TarnwickXSLTParametersFactory_y.h"

namespace {

constexpr const char *OpenXMLInputTreeSignature =
    "(LTarnwickXMLInputData;LTarnwickResolver;LTarnwickErrorWriter;)Lorg/w3c/dom/Document;";
// The three Z flags are, in order, JSON, XML and positions, as OpenTree fills them. They have the
// same type, so a mix-up would not be noticed by JNI.
constexpr const char *OpenXOMInputTreeSignature =
    "(LTarnwickXMLInputData;ZZZLTarnwickResolver;LTarnwickErrorWriter;)Lnet/sf/saxon/s9api/XdmItem;";
constexpr const char *FindSignature = "(Lnet/sf/saxon/s9api/XdmNode;II)Lnet/sf/saxon/s9api/XdmNode;";
constexpr const char *NamesSignature = "(Lnet/sf/saxon/s9api/XdmNode;)LTarnwickXOMList;";

// Args must hold as many values as Signature has parameters, in the same order; neither count nor
// types are checked on the way.
Ref<IyJavaObject> CallObjectJavaXOMProcessor(const Ref<IyJavaObject> &Processor, const char *Method,
                                             const char *Signature, const jvalue *Args) {
    const Ref<IyJavaEnv> env = JavaEnv();
    return env->CallObjectMethodA(Processor, env->GetMethodID(Processor->getClass_(), Method, Signature), Args);
}

// Find and the name lists take Saxon nodes, and JNI does not check the
// types of arguments: a JSON or text tree must not reach them.
bool IsXdmNode(jobject Item) {
    // Null is refused first, so a null tree takes the same exit as a tree of the wrong kind.
    if (!Item)
        return false;
    const Ref<IyJavaEnv> env = JavaEnv();
    // The test wraps a fresh local reference, so that Item, which belongs to the caller's tree, is
    // not handed over to a temporary wrapper.
    return env->IsInstanceOf(JavaObject(env->NewLocalRef(Item)),
                             env->FindClass(QStringLiteral("net.sf.saxon.s9api.XdmNode")));
}

// One open: the input data, the error writer and the resolver on it, then
// Run's call with them. The writer's text (or a throwable that escaped)
// becomes XMLErrs; the result only without them.
template <class F>
Ref<IyJavaObject> Open(const Ref<IyProcessorInfo> &ProcessorInfo, const Ref<IyXMLInputData> &XMLInputData,
                       Ref<IyXMLErrs> &XMLErrs, F Run) {
    Ref<IyJavaObject> result;
    try {
        const Ref<IyJavaObject> data = TarnwickXMLInputDataFactory()->CreateJavaTarnwickXMLInputData__REDIRECTED__(
            XMLInputData);
        const Ref<IyJavaObject> errorWriter = TarnwickErrorWriterFactory()->CreateJavaTarnwickErrorWriter();
        const Ref<IyJavaObject> resolver = TarnwickResolverFactory()->CreateJavaTarnwickResolver(errorWriter);
        // Run receives bare ids that are good only while the three Refs above live, so it must not
        // keep them beyond the call.
        result = Run(data->getID(), resolver->getID(), errorWriter->getID());
        XMLErrs = JavaErrorWriterXMLErrs(ProcessorInfo, errorWriter, false);
    } catch (const CyJavaException &e) {
        XMLErrs = JavaExceptionXMLErrs(ProcessorInfo, XMLInputData, e);
    }
    // Stricter than CyJavaXMLProcessor::Run: a warning alone fills XMLErrs and so withholds the
    // tree, even if Java returned one.
    return XMLErrs ? nullptr : result;
}

} // namespace

jobject JavaXOMInputTreeID(const Ref<IyXOMInputTree> &XOMInputTree) {
    // A tree of another engine fails the cast (std::bad_cast).
    return XOMInputTree ? dynamic_cast<IyJavaObject &>(*XOMInputTree).getID() : nullptr;
}

// The processor must exist already, and its version is read from Java at once, so the JVM has to
// be running before this class is constructed.
CyJavaXOMProcessor::CyJavaXOMProcessor(const Ref<IyJavaObject> &JavaXOMProcessor, const QString &Name)
    : _JavaXOMProcessor(JavaXOMProcessor), _ProcessorInfo(JavaProcessorInfo(JavaXOMProcessor, Name)) {}

// The result is the Java DOM document itself, held as a plain object; OpenXMLDOMDocument puts the
// DOM interface on it.
Ref<IyObject> CyJavaXOMProcessor::OpenXMLInputTree(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    return Open(_ProcessorInfo, XMLInputData, XMLErrs, [&](jobject Data, jobject Resolver, jobject ErrorWriter) {
        jvalue args[3];
        args[0].l = Data;
        args[1].l = Resolver;
        args[2].l = ErrorWriter;
        return CallObjectJavaXOMProcessor(_JavaXOMProcessor, "openXMLInputTree", OpenXMLInputTreeSignature, args);
    });
}

Ref<IyDOMDocument> CyJavaXOMProcessor::OpenXMLDOMDocument(const Ref<IyXMLInputData> &XMLInputData,
                                                          Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyObject> tree = OpenXMLInputTree(XMLInputData, XMLErrs);
    // The reason is in XMLErrs already, filled by OpenXMLInputTree.
    if (!tree)
        return nullptr;
    return WrapJavaXMLDOMNode(tree.as<IyJavaObject>(), true).as<IyDOMDocument>();
}

Ref<IyXOMInputTree> CyJavaXOMProcessor::OpenXOMInputTreeFromXMLInputData(const Ref<IyXMLInputData> &XMLInputData,
                                                                         Ref<IyXMLErrs> &XMLErrs) {
    return OpenTree(XMLInputData, true, XMLErrs);
}

Ref<IyXOMInputTree>
CyJavaXOMProcessor::OpenXOMInputTreeWithoutPositionsFromXMLInputData(const Ref<IyXMLInputData> &XMLInputData,
                                                                     Ref<IyXMLErrs> &XMLErrs) {
    return OpenTree(XMLInputData, false, XMLErrs);
}

Ref<IyXOMInputTree> CyJavaXOMProcessor::OpenTree(const Ref<IyXMLInputData> &XMLInputData, bool Positions,
                                                 Ref<IyXMLErrs> &XMLErrs) {
    // Read before Open and its try block, so XMLInputData must not be null here, although its file
    // type may be.
    const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
    // Input without a file type counts as text. JSON sets only the first flag (true, false), XML
    // only the second (false, true), and text or another type neither (false, false).
    const TyFiletypeID id = filetype ? filetype->getID() : TyFiletypeID::idText;
    const Ref<IyJavaObject> item = Open(
        _ProcessorInfo, XMLInputData, XMLErrs, [&](jobject Data, jobject Resolver, jobject ErrorWriter) {
            jvalue args[6];
            args[0].l = Data;
            args[1].z = id == TyFiletypeID::idJSON ? JNI_TRUE : JNI_FALSE;
            args[2].z = id == TyFiletypeID::idXML ? JNI_TRUE : JNI_FALSE;
            args[3].z = Positions ? JNI_TRUE : JNI_FALSE;
            args[4].l = Resolver;
            args[5].l = ErrorWriter;
            return CallObjectJavaXOMProcessor(_JavaXOMProcessor, "openXOMInputTree", OpenXOMInputTreeSignature, args);
        });
    // The tree gets the file type of its input, and a global reference lets it outlive this call.
    return item ? WrapJavaXOMInputTree(item, filetype, true) : nullptr;
}

// No error list is filled here, and a CyJavaException is not caught but goes to the caller. A null
// tree, or one that is not an XdmNode, gives null without calling find.
Ref<IyXOMInputTree> CyJavaXOMProcessor::Find(const Ref<IyXOMInputTree> &XOMInputTree, int32_t Line, int32_t Linepos) {
    jvalue args[3];
    args[0].l = JavaXOMInputTreeID(XOMInputTree);
    if (!IsXdmNode(args[0].l))
        return nullptr;
    args[1].i = Line;
    args[2].i = Linepos;
    // XOMInputTree cannot be null at this point, as a null tree has failed IsXdmNode. The node
    // found takes over the file type of the tree searched; Java null, for no node, becomes a null
    // result.
    return WrapJavaXOMInputTree(CallObjectJavaXOMProcessor(_JavaXOMProcessor, "find", FindSignature, args),
                                XOMInputTree->getFiletype(), true);
}

// Method must be a Java method that fits NamesSignature: one node in, a list out. Null means that
// the tree has no Saxon nodes to list, which is not the same as an empty list.
Ref<IXMLDOMXOMList> CyJavaXOMProcessor::Names(const char *Method, const Ref<IyXOMInputTree> &XOMInputTree) {
    jvalue args[1];
    args[0].l = JavaXOMInputTreeID(XOMInputTree);
    if (!IsXdmNode(args[0].l))
        return nullptr;
    return WrapJavaXMLDOMXOMList(CallObjectJavaXOMProcessor(_JavaXOMProcessor, Method, NamesSignature, args), true);
}

Ref<IXMLDOMXOMList> CyJavaXOMProcessor::GetAllAttributeNames(const Ref<IyXOMInputTree> &XOMInputTree) {
    return Names("getAllAttributeNames", XOMInputTree);
}

Ref<IXMLDOMXOMList> CyJavaXOMProcessor::GetAllElementNames(const Ref<IyXOMInputTree> &XOMInputTree) {
    return Names("getAllElementNames", XOMInputTree);
}

// The Java object is made right in the constructor, unlike the late engines of the XML processors,
// so each instance costs a Java call.
CySaxonHE12XOMProcessor::CySaxonHE12XOMProcessor()
    : CyJavaXOMProcessor(JavaProcessorFactory()->CreateSaxonHEXOMProcessor(), QStringLiteral("Saxon-HE")) {}

// Null mappings give a null context, so the caller need not test for them first.
Ref<IyJavaObject> JavaNamespaceContext(const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    return XMLPrefixMappings ? TarnwickNamespaceContextFactory()->CreateJavaTarnwickNamespaceContext(XMLPrefixMappings)
                             : nullptr;
}

Ref<IyJavaObject> JavaXSLTParameters(const Ref<IyXSLTParameters> &XSLTParameters) {
    return XSLTParameters ? TarnwickXSLTParametersFactory()->CreateJavaTarnwickXSLTParameters(XSLTParameters) : nullptr;
}

// The error list is local and ends with this call, so the caller learns of a failure only by the
// null result. A new processor is made each time, so calls share none.
Ref<IyObject> OpenSaxonHE12XOMInputTree(const Ref<IyXMLInputData> &XMLInputData) {
    Ref<IyXMLErrs> errors;
    return New<CySaxonHE12XOMProcessor>()->OpenXOMInputTreeFromXMLInputData(XMLInputData, errors);
}

void InstallXOMInputTreeOpener() {
    // The first function opens a tree, the second finds a node in it by line and position. The
    // finder may use another processor instance than the opener, since the tree holds its own
    // global reference.
    SetFileInMemoryXOMInputTreeOpener(
        {&OpenSaxonHE12XOMInputTree, [](const Ref<IyObject> &XOMInputTree, int32_t Line, int32_t Linepos) {
             return Ref<IyObject>(
                 New<CySaxonHE12XOMProcessor>()->Find(XOMInputTree.as<IyXOMInputTree>(), Line, Linepos));
         }});
}

// An empty value replaces both functions together, so that neither is left set without the other.
void UninstallXOMInputTreeOpener() { SetFileInMemoryXOMInputTreeOpener({}); }
