#pragma once
// The Java classes and methods that the Java DOM wrappers call, in one place.
// A method's ID is looked up on its first use and kept for the rest of the
// run: the classes come through the program's class loader, which lives as
// long as the VM, so an ID never goes stale. Any attached thread may ask;
// two threads that race on a first use both store the same ID.
// The classes themselves are not kept: a class operation gives a new class
// wrapper (a local reference) that the caller releases.

#include "XMLProcessor/JavaObject_y.h"

#include <cstdint>

class CyJavaXMLDOMClass {
public:
    static Ref<IyJavaClass> XMLDOMClass();
    static jmethodID getElementSiblingIndex();
    static jmethodID getIndex();
    static jmethodID getNodeValueSHORT();
    static jmethodID getOutlineChildren();
    static jmethodID getOutlineChildrenAsBefore();
    static jmethodID isOutlineRowAsBefore();
    static jmethodID getOwnerNode();
    static jmethodID getRowSegments();
    static jmethodID getXMLDOM();
    static jmethodID getXMLMoodyPint();
    static jmethodID isWhitespaceOnly();
};

class CyJavaXMLDOMNamedNodeMapClass {
public:
    static Ref<IyJavaClass> XMLDOMNamedNodeMapClass();
    static jmethodID getLength();
    static jmethodID getNamedItem();
    static jmethodID item();
    static jmethodID removeNamedItem();
};

class CyJavaXMLDOMNodeClass {
public:
    static Ref<IyJavaClass> XMLDOMNodeClass();
    static jmethodID getAttributes();
    static jmethodID getChildNodes();
    static jmethodID getFirstChild();
    static jmethodID getLastChild();
    static jmethodID getLocalName();
    static jmethodID getNamespaceURI();
    static jmethodID getNextSibling();
    static jmethodID getNodeName();
    static jmethodID getNodeType();
    static jmethodID getNodeValue();
    static jmethodID getOwnerDocument();
    static jmethodID getParentNode();
    static jmethodID getPrefix();
    static jmethodID getPreviousSibling();
    static jmethodID getTextContent();
    static jmethodID isSameNode();
};

class CyJavaXMLDOMAttributeClass {
public:
    static Ref<IyJavaClass> XMLDOMAttributeClass();
    static jmethodID getSpecified();
};

class CyJavaXMLDOMDocumentClass {
public:
    static Ref<IyJavaClass> XMLDOMDocumentClass();
    static jmethodID getDocumentElement();
    // The Java method is getDocumentURI.
    static jmethodID getDocumentURL();
};

class CyJavaXMLDOMNodeListClass {
public:
    static Ref<IyJavaClass> XMLDOMNodeListClass();
    static jmethodID getLength();
    static jmethodID item();
};

class CyJavaXMLDOMXMLMoodyPintClass {
public:
    static Ref<IyJavaClass> XMLDOMXMLMoodyPintClass();
    static jmethodID getLine();
    static jmethodID getLinepos();
    static jmethodID getRound();
};

class CyJavaXMLDOMXOMListClass {
public:
    static Ref<IyJavaClass> XMLDOMXOMListClass();
    static jmethodID getLength();
    static jmethodID name();
};

class CyJavaXMLDOMXPathListClass {
public:
    static Ref<IyJavaClass> XMLDOMXPathListClass();
    // find(line, linepos, round) and find(node): two methods of one name.
    static jmethodID find1();
    static jmethodID find2();
    static jmethodID getLength();
    static jmethodID item();
    static jmethodID itemText();
    static jmethodID itemType();
    static jmethodID route();
    static jmethodID xmlMoodyPint();
};

class CyJavaXMLDOMXSLTTraceListClass {
public:
    static Ref<IyJavaClass> XMLDOMXSLTTraceListClass();
    static jmethodID find();
    static jmethodID insertAtEnd();
    static jmethodID size();
};

class CyJavaXMLDOMXSLTTraceListLocationWithURLClass {
public:
    static Ref<IyJavaClass> XMLDOMXSLTTraceListLocationWithURLClass();
    static jmethodID getLine();
    static jmethodID getLinepos();
    static jmethodID getURL();
};

// How many method IDs the operations above have looked up so far (each
// lookup is one GetMethodID or GetStaticMethodID); for tests and diagnosis.
int64_t JavaXMLDOMMethodLookups();
