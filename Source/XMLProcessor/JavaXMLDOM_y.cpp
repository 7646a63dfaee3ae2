/*
 * Offers the Java tree to callers that hold plain DOM references, and makes the wrappers through
 * which Java objects reach them. The facade casts a given node to its Java interface, raises an
 * error if it belongs to another kind of tree, and otherwise lets the node answer, so values the
 * node has kept are used again. XPath is the exception: it is handed to a processor from a factory
 * kept in a slot shared by the whole process, which must be set before SelectNodes can give a
 * list. The functions at the end serve both the facade and the node class.
 */
#include "XMLProcessor/JavaXMLDOM_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaXMLDOMClass_y.h"
#include "XMLProcessor/JavaXMLDOMNode_y.h"

#include <mutex>

static const ResourceString SNotJavaXMLDOM("JavaXMLDOM_y", "The object is no node or list of a Java tree.");
// The %s takes the message of the exception that RaiseJavaXMLDOMUnexpected is given.
static const ResourceString SJavaXMLDOMUnexpected("JavaXMLDOM_y", "The Java tree failed: %s");

namespace {

// Factory may be read or written only while Lock is held, which is why the two sit together.
struct TyXPathProcessorFactorySlot {
    std::mutex Lock;
    TyJavaXMLDOMXPathProcessorFactory Factory;
};

TyXPathProcessorFactorySlot &XPathProcessorFactorySlot() {
    // Made on first use, so a factory can be set even while other static objects are still being
    // initialised. The language makes this first use thread-safe.
    static TyXPathProcessorFactorySlot slot;
    return slot;
}

Ref<IyXPathProcessor> NewXPathProcessor(const QString &Version) {
    // The factory is copied under the lock but called after its release. Called inside, one that
    // itself sets the factory would lock the same std::mutex twice, and slow ones would hold up
    // other threads.
    TyJavaXMLDOMXPathProcessorFactory factory;
    {
        std::lock_guard guard(XPathProcessorFactorySlot().Lock);
        factory = XPathProcessorFactorySlot().Factory;
    }
    return factory ? factory(Version) : nullptr;
}

Ref<IyJavaXMLDOMNode> JavaNodeOf(const Ref<IyDOMNode> &XMLDOMNode) {
    const Ref<IyJavaXMLDOMNode> node = XMLDOMNode.as<IyJavaXMLDOMNode>();
    if (!node)
        throw EOleException(cE_NOINTERFACE, SNotJavaXMLDOM.get());
    return node;
}

// A wrapper of class C around a new reference to the object of a call's
// result; nil for Java null.
template <class C, class I> Ref<I> Wrap(const Ref<IyJavaObject> &Object, bool IsGlobalRef) {
    // Both forms of Java null end here, so the wrappers made by this function always have an
    // object behind them.
    if (!Object || !Object->getID())
        return nullptr;
    // The new reference makes the wrapper independent of Object, which may be released right
    // after. A local reference serves one thread and the current native frame; ask for a global
    // one if the wrapper is to outlast them.
    return Ref<I>(New<C>(IsGlobalRef ? Object->NewGlobalRef() : Object->NewLocalRef(), IsGlobalRef));
}

} // namespace

// Replaces the earlier factory. An empty one switches XPath off, and a SelectNodes call that has
// already taken its copy goes on with the old one.
void SetJavaXMLDOMXPathProcessorFactory(const TyJavaXMLDOMXPathProcessorFactory &Factory) {
    std::lock_guard guard(XPathProcessorFactorySlot().Lock);
    XPathProcessorFactorySlot().Factory = Factory;
}

// --- the facade --------------------------------------------------------------------------

bool CyJavaXMLDOM::AreSame(const Ref<IyDOMNode> &XMLDOMNode1, const Ref<IyDOMNode> &XMLDOMNode2) {
    // Java has to decide, since comparing the wrappers' addresses would call two wrappers of one
    // node different.
    jvalue arg;
    // The temporary reference is gone after this statement, but the ID stays valid because the
    // caller's XMLDOMNode2 still holds the wrapper.
    arg.l = JavaObjectOfXMLDOM(XMLDOMNode2)->getID();
    return JavaEnv()->CallBooleanMethodA(JavaObjectOfXMLDOM(XMLDOMNode1), CyJavaXMLDOMNodeClass::isSameNode(), &arg);
}

bool CyJavaXMLDOM::Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyLocationNoText> &, int32_t &) {
    throw CyShouldNeverHappenException();
}

bool CyJavaXMLDOM::Find(const Ref<IyDOMNode> &, const Ref<IyXMLMoodyPint> &, int32_t &) {
    throw CyShouldNeverHappenException();
}

Ref<IXMLDOMXPathList> CyJavaXMLDOM::SelectNodes(const Ref<IyDOMNode> &XMLDOMNode, const QString &XPath,
                                                const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    const Ref<IyXPathProcessor> processor = NewXPathProcessor(QStringLiteral("1.0"));
    // With no factory set the result is null too, so a caller cannot tell this case from a failed
    // expression.
    if (!processor)
        return nullptr;
    // The caller learns of a failed expression only by the missing list.
    Ref<IyXMLErr> xpathErr;
    return processor->EvaluateFromXMLInputTree(XPath, XMLDOMNode, XMLPrefixMappings, xpathErr);
}

int32_t CyJavaXMLDOM::GetElementSiblingIndex(const Ref<IyDOMNode> &XMLDOMNode) {
    return JavaNodeOf(XMLDOMNode)->getElementSiblingIndex();
}

int32_t CyJavaXMLDOM::GetIndex(const Ref<IyDOMNode> &XMLDOMNode) { return JavaNodeOf(XMLDOMNode)->getIndex(); }

QString CyJavaXMLDOM::GetNodeValue(const Ref<IyDOMNode> &XMLDOMNode) {
    // The node keeps null and empty apart; the facade gives that up and returns empty text for
    // both.
    const QString value = JavaNodeOf(XMLDOMNode)->getNodeValue();
    return value.isNull() ? QStringLiteral("") : value;
}

QString CyJavaXMLDOM::GetNodeValueSHORT(const Ref<IyDOMNode> &XMLDOMNode) {
    return JavaNodeOf(XMLDOMNode)->getNodeValueSHORT();
}

Ref<IyDOMNode> CyJavaXMLDOM::GetOwnerNode(const Ref<IyDOMNode> &XMLDOMNode) {
    return JavaNodeOf(XMLDOMNode)->getOwnerNode();
}

Ref<IyXMLMoodyLocationNoText> CyJavaXMLDOM::GetXMLMoodyLocationNoText(const Ref<IyDOMNode> &) {
    throw CyShouldNeverHappenException();
}

Ref<IyXMLMoodyPint> CyJavaXMLDOM::GetXMLMoodyPint(const Ref<IyDOMNode> &XMLDOMNode) {
    return JavaNodeOf(XMLDOMNode)->getXMLMoodyPint();
}

bool CyJavaXMLDOM::IsWhitespaceOnly(const Ref<IyDOMNode> &XMLDOMNode) {
    return JavaNodeOf(XMLDOMNode)->getIsWhitespaceOnly();
}

Ref<IyXMLDOM> CyJavaXMLDOM::GetXMLDOM(const Ref<IyDOMNode> &) { throw CyShouldNeverHappenException(); }

// --- wrapping ----------------------------------------------------------------------------

Ref<IyJavaXMLDOM> WrapJavaXMLDOM(const Ref<IyJavaObject> &Object) {
    return Wrap<CyJavaXMLDOM, IyJavaXMLDOM>(Object, false);
}

Ref<IyDOMNamedNodeMap> WrapJavaXMLDOMNamedNodeMap(const Ref<IyJavaObject> &Object) {
    return Wrap<CyJavaXMLDOMNamedNodeMap, IyDOMNamedNodeMap>(Object, false);
}

Ref<IyDOMNode> WrapJavaXMLDOMNode(const Ref<IyJavaObject> &Object, bool IsGlobalRef) {
    return Wrap<CyJavaXMLDOMNode, IyDOMNode>(Object, IsGlobalRef);
}

// The reference is always local. A list that must live longer is built directly around a global
// one, as getOutlineChildren does.
Ref<IyDOMNodeList> WrapJavaXMLDOMNodeList(const Ref<IyJavaObject> &Object) {
    return Wrap<CyJavaXMLDOMNodeList, IyDOMNodeList>(Object, false);
}

Ref<IyXMLMoodyPint> WrapJavaXMLDOMXMLMoodyPint(const Ref<IyJavaObject> &Object) {
    return Wrap<CyJavaXMLDOMXMLMoodyPint, IyXMLMoodyPint>(Object, false);
}

Ref<IXMLDOMXOMList> WrapJavaXMLDOMXOMList(const Ref<IyJavaObject> &Object, bool IsGlobalRef) {
    return Wrap<CyJavaXMLDOMXOMList, IXMLDOMXOMList>(Object, IsGlobalRef);
}

Ref<IXMLDOMXPathList> WrapJavaXMLDOMXPathList(const Ref<IyJavaObject> &Object, bool IsGlobalRef) {
    return Wrap<CyJavaXMLDOMXPathList, IXMLDOMXPathList>(Object, IsGlobalRef);
}

Ref<IXMLDOMXSLTTraceList> WrapJavaXMLDOMXSLTTraceList(const Ref<IyJavaObject> &Object, bool IsGlobalRef) {
    return Wrap<CyJavaXMLDOMXSLTTraceList, IXMLDOMXSLTTraceList>(Object, IsGlobalRef);
}

Ref<IXMLDOMXSLTTraceListLocationWithURL> WrapJavaXMLDOMXSLTTraceListLocationWithURL(const Ref<IyJavaObject> &Object,
                                                                                    bool IsGlobalRef) {
    return Wrap<CyJavaXMLDOMXSLTTraceListLocationWithURL, IXMLDOMXSLTTraceListLocationWithURL>(Object, IsGlobalRef);
}

// --- shared ------------------------------------------------------------------------------

Ref<IyJavaObject> JavaObjectOfXMLDOM(const Ref<IyObject> &Object) {
    // Asks only for a Java object, not for a node, so lists pass as well; JavaNodeOf is the
    // stricter test.
    const Ref<IyJavaObject> java = Object.as<IyJavaObject>();
    if (!java)
        throw EOleException(cE_NOINTERFACE, SNotJavaXMLDOM.get());
    return java;
}

Ref<IyJavaXMLDOM> JavaXMLDOMOf(const Ref<IyJavaObject> &Object) {
    jvalue arg;
    arg.l = Object->getID();
    return WrapJavaXMLDOM(
        JavaEnv()->CallStaticObjectMethodA(CyJavaXMLDOMClass::XMLDOMClass(), CyJavaXMLDOMClass::getXMLDOM(), &arg));
}

// Never returns normally. The type of the caught exception is lost and only its message lives on:
// "abc" becomes "The Java tree failed: abc".
void RaiseJavaXMLDOMUnexpected(const std::exception &E) {
    QString text;
    // The program's own exceptions carry their message as a QString, which is taken directly; for
    // others what() is read as UTF-8.
    if (const auto *own = dynamic_cast<const CyExceptionBase *>(&E))
        text = own->getMessage();
    else
        text = QString::fromUtf8(E.what());
    throw EOleException(cE_UNEXPECTED, yString::Format(SJavaXMLDOMUnexpected.get(), {text}));
}
