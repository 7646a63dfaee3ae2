#include "XMLProcessor/JavaXMLDOMClass_y.h"

#include "XMLProcessor/JavaEnv_y.h"

#include <atomic>

namespace {

std::atomic<int64_t> GLookups{0};

// The slot's ID, looked up on the first use. A lookup that raises (no such
// class or method) leaves the slot empty.
jmethodID MethodID(std::atomic<jmethodID> &Slot, Ref<IyJavaClass> (*ClassOf)(), const char *Name, const char *Signature,
                   bool Static) {
    if (const jmethodID id = Slot.load(std::memory_order_acquire))
        return id;
    const Ref<IyJavaEnv> env = JavaEnv();
    const jmethodID id = Static ? env->GetStaticMethodID(ClassOf(), Name, Signature)
                                : env->GetMethodID(ClassOf(), Name, Signature);
    GLookups.fetch_add(1, std::memory_order_relaxed);
    Slot.store(id, std::memory_order_release);
    return id;
}

// The class found once and held for the life of the VM: a lookup through
// the class loader on every call was the larger part of a node's cost in a
// view that walks thousands of nodes. Never released, as the VM outlives
// every caller; a lookup that raises leaves it to be tried again.
Ref<IyJavaClass> HeldClass(const QString &Name) {
    const Ref<IyJavaEnv> env = JavaEnv();
    const Ref<IyJavaClass> found = env->FindClass(Name);
    return New<CyJavaClass>(env->NewGlobalRef(found->getID()), true);
}

} // namespace

#define JAVA_DOM_CLASS(Class, Operation, JavaName)                                                                     \
    Ref<IyJavaClass> Class::Operation() {                                                                              \
        static const Ref<IyJavaClass> *held = new Ref<IyJavaClass>(HeldClass(QStringLiteral(JavaName)));               \
        return *held;                                                                                                  \
    }

#define JAVA_DOM_METHOD(Class, ClassOperation, Operation, JavaName, Signature, Static)                                 \
    jmethodID Class::Operation() {                                                                                     \
        static std::atomic<jmethodID> slot{nullptr};                                                                   \
        return MethodID(slot, &Class::ClassOperation, JavaName, Signature, Static);                                    \
    }

#define NODE "Lorg/w3c/dom/Node;"
#define STRING "Ljava/lang/String;"

JAVA_DOM_CLASS(CyJavaXMLDOMClass, XMLDOMClass, "TarnwickXMLDOM")
JAVA_DOM_METHOD(CyJavaXMLDOMClass, XMLDOMClass, getElementSiblingIndex, "getElementSiblingIndex_STATIC_", "(" NODE ")I",
                true)
JAVA_DOM_METHOD(CyJavaXMLDOMClass, XMLDOMClass, getIndex, "getIndex_STATIC_", "(" NODE ")I", true)
JAVA_DOM_METHOD(CyJavaXMLDOMClass, XMLDOMClass, getNodeValueSHORT, "getNodeValueSHORT_STATIC_", "(" NODE ")" STRING,
                true)
JAVA_DOM_METHOD(CyJavaXMLDOMClass, XMLDOMClass, getOutlineChildren, "getOutlineChildren_STATIC_",
                "(" NODE "ZZZ)[Ljava/lang/Object;", true)
JAVA_DOM_METHOD(CyJavaXMLDOMClass, XMLDOMClass, getOutlineChildrenAsBefore, "getOutlineChildrenAsBefore_STATIC_",
                "(Lorg/w3c/dom/NodeList;" NODE "ZZZ)Lorg/w3c/dom/NodeList;", true)
JAVA_DOM_METHOD(CyJavaXMLDOMClass, XMLDOMClass, isOutlineRowAsBefore, "isOutlineRowAsBefore_STATIC_",
                "(Lorg/w3c/dom/NodeList;Lorg/w3c/dom/NodeList;IZ)Z", true)
JAVA_DOM_METHOD(CyJavaXMLDOMClass, XMLDOMClass, getRowSegments, "getRowSegments_STATIC_", "(" NODE "ZZZZZI)" STRING,
                true)
JAVA_DOM_METHOD(CyJavaXMLDOMClass, XMLDOMClass, getOwnerNode, "getOwnerNode_STATIC_", "(" NODE ")" NODE, true)
JAVA_DOM_METHOD(CyJavaXMLDOMClass, XMLDOMClass, getXMLDOM, "getXMLDOM", "(Ljava/lang/Object;)LTarnwickXMLDOM;", true)
JAVA_DOM_METHOD(CyJavaXMLDOMClass, XMLDOMClass, getXMLMoodyPint, "getXMLMoodyPint_STATIC_",
                "(" NODE ")LTarnwickXMLMoodyPint;", true)
JAVA_DOM_METHOD(CyJavaXMLDOMClass, XMLDOMClass, isWhitespaceOnly, "isWhitespaceOnly_STATIC_", "(" NODE ")Z", true)

JAVA_DOM_CLASS(CyJavaXMLDOMNamedNodeMapClass, XMLDOMNamedNodeMapClass, "org.w3c.dom.NamedNodeMap")
JAVA_DOM_METHOD(CyJavaXMLDOMNamedNodeMapClass, XMLDOMNamedNodeMapClass, getLength, "getLength", "()I", false)
JAVA_DOM_METHOD(CyJavaXMLDOMNamedNodeMapClass, XMLDOMNamedNodeMapClass, getNamedItem, "getNamedItem",
                "(" STRING ")" NODE, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNamedNodeMapClass, XMLDOMNamedNodeMapClass, item, "item", "(I)" NODE, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNamedNodeMapClass, XMLDOMNamedNodeMapClass, removeNamedItem, "removeNamedItem",
                "(" STRING ")" NODE, false)

JAVA_DOM_CLASS(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, "org.w3c.dom.Node")
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getAttributes, "getAttributes", "()Lorg/w3c/dom/NamedNodeMap;",
                false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getChildNodes, "getChildNodes", "()Lorg/w3c/dom/NodeList;",
                false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getFirstChild, "getFirstChild", "()" NODE, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getLastChild, "getLastChild", "()" NODE, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getLocalName, "getLocalName", "()" STRING, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getNamespaceURI, "getNamespaceURI", "()" STRING, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getNextSibling, "getNextSibling", "()" NODE, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getNodeName, "getNodeName", "()" STRING, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getNodeType, "getNodeType", "()S", false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getNodeValue, "getNodeValue", "()" STRING, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getOwnerDocument, "getOwnerDocument",
                "()Lorg/w3c/dom/Document;", false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getParentNode, "getParentNode", "()" NODE, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getPrefix, "getPrefix", "()" STRING, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getPreviousSibling, "getPreviousSibling", "()" NODE, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, getTextContent, "getTextContent", "()" STRING, false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeClass, XMLDOMNodeClass, isSameNode, "isSameNode", "(" NODE ")Z", false)

JAVA_DOM_CLASS(CyJavaXMLDOMAttributeClass, XMLDOMAttributeClass, "org.w3c.dom.Attr")
JAVA_DOM_METHOD(CyJavaXMLDOMAttributeClass, XMLDOMAttributeClass, getSpecified, "getSpecified", "()Z", false)

JAVA_DOM_CLASS(CyJavaXMLDOMDocumentClass, XMLDOMDocumentClass, "org.w3c.dom.Document")
JAVA_DOM_METHOD(CyJavaXMLDOMDocumentClass, XMLDOMDocumentClass, getDocumentElement, "getDocumentElement",
                "()Lorg/w3c/dom/Element;", false)
JAVA_DOM_METHOD(CyJavaXMLDOMDocumentClass, XMLDOMDocumentClass, getDocumentURL, "getDocumentURI", "()" STRING, false)

JAVA_DOM_CLASS(CyJavaXMLDOMNodeListClass, XMLDOMNodeListClass, "org.w3c.dom.NodeList")
JAVA_DOM_METHOD(CyJavaXMLDOMNodeListClass, XMLDOMNodeListClass, getLength, "getLength", "()I", false)
JAVA_DOM_METHOD(CyJavaXMLDOMNodeListClass, XMLDOMNodeListClass, item, "item", "(I)" NODE, false)

JAVA_DOM_CLASS(CyJavaXMLDOMXMLMoodyPintClass, XMLDOMXMLMoodyPintClass, "TarnwickXMLMoodyPint")
JAVA_DOM_METHOD(CyJavaXMLDOMXMLMoodyPintClass, XMLDOMXMLMoodyPintClass, getLine, "getLine", "()I", false)
JAVA_DOM_METHOD(CyJavaXMLDOMXMLMoodyPintClass, XMLDOMXMLMoodyPintClass, getLinepos, "getLinepos", "()I", false)
JAVA_DOM_METHOD(CyJavaXMLDOMXMLMoodyPintClass, XMLDOMXMLMoodyPintClass, getRound, "getRound", "()I", false)

JAVA_DOM_CLASS(CyJavaXMLDOMXOMListClass, XMLDOMXOMListClass, "TarnwickXOMList")
JAVA_DOM_METHOD(CyJavaXMLDOMXOMListClass, XMLDOMXOMListClass, getLength, "getLength", "()I", false)
JAVA_DOM_METHOD(CyJavaXMLDOMXOMListClass, XMLDOMXOMListClass, name, "name", "(I)" STRING, false)

JAVA_DOM_CLASS(CyJavaXMLDOMXPathListClass, XMLDOMXPathListClass, "TarnwickXPathList")
JAVA_DOM_METHOD(CyJavaXMLDOMXPathListClass, XMLDOMXPathListClass, find1, "find", "(III)I", false)
JAVA_DOM_METHOD(CyJavaXMLDOMXPathListClass, XMLDOMXPathListClass, find2, "find", "(" NODE ")I", false)
JAVA_DOM_METHOD(CyJavaXMLDOMXPathListClass, XMLDOMXPathListClass, getLength, "getLength", "()I", false)
JAVA_DOM_METHOD(CyJavaXMLDOMXPathListClass, XMLDOMXPathListClass, item, "item", "(I)" NODE, false)
JAVA_DOM_METHOD(CyJavaXMLDOMXPathListClass, XMLDOMXPathListClass, itemText, "itemText", "(I)" STRING, false)
JAVA_DOM_METHOD(CyJavaXMLDOMXPathListClass, XMLDOMXPathListClass, itemType, "itemType", "(I)I", false)
JAVA_DOM_METHOD(CyJavaXMLDOMXPathListClass, XMLDOMXPathListClass, route, "route", "(I)" STRING, false)
JAVA_DOM_METHOD(CyJavaXMLDOMXPathListClass, XMLDOMXPathListClass, xmlMoodyPint, "xmlMoodyPint",
                "(I)LTarnwickXMLMoodyPint;", false)

JAVA_DOM_CLASS(CyJavaXMLDOMXSLTTraceListClass, XMLDOMXSLTTraceListClass, "TarnwickXSLTTraceList")
JAVA_DOM_METHOD(CyJavaXMLDOMXSLTTraceListClass, XMLDOMXSLTTraceListClass, find, "find",
                "(II)LTarnwickXSLTTraceListLocationWithURL;", false)
JAVA_DOM_METHOD(CyJavaXMLDOMXSLTTraceListClass, XMLDOMXSLTTraceListClass, insertAtEnd, "insertAtEnd",
                "(II" STRING "II" STRING "II)V", false)
JAVA_DOM_METHOD(CyJavaXMLDOMXSLTTraceListClass, XMLDOMXSLTTraceListClass, size, "size", "()I", false)

JAVA_DOM_CLASS(CyJavaXMLDOMXSLTTraceListLocationWithURLClass, XMLDOMXSLTTraceListLocationWithURLClass,
               "TarnwickXSLTTraceListLocationWithURL")
JAVA_DOM_METHOD(CyJavaXMLDOMXSLTTraceListLocationWithURLClass, XMLDOMXSLTTraceListLocationWithURLClass, getLine,
                "getLine", "()I", false)
JAVA_DOM_METHOD(CyJavaXMLDOMXSLTTraceListLocationWithURLClass, XMLDOMXSLTTraceListLocationWithURLClass, getLinepos,
                "getLinepos", "()I", false)
JAVA_DOM_METHOD(CyJavaXMLDOMXSLTTraceListLocationWithURLClass, XMLDOMXSLTTraceListLocationWithURLClass, getURL,
                "getURL", "()" STRING, false)

int64_t JavaXMLDOMMethodLookups() { return GLookups.load(std::memory_order_relaxed); }
