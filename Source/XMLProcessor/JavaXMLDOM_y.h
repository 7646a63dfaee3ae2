#pragma once
// The program's view of Java DOM results: the node services of a Java tree
// (CyJavaXMLDOM), and the wrappers of the lists, maps and positions that Java
// hands out, each seen through the interface of the program's other DOM
// kinds. Every operation is one JNI call on the wrapped Java object; the few
// values that cannot change while the object lives (lengths, positions, a
// trace entry's place) are read once and kept.
//
// A wrapper owns one reference of its own, taken from the temporary result of
// a call. Local ones belong to the thread that made them; the XPath result
// lists, the name lists and the document of a Java tree carry global ones and
// may be used on any attached thread (what they hand out is local again).

#include "DOM/MSXML/OleException.h"
#include "XML/XMLDOMNodes_y.h"
#include "XML/XMLDOM_y.h"
#include "XMLProcessor/JavaObject_y.h"
#include "XMLProcessor/XMLProcessor_y.h"

#include <functional>

// Marks of the Java wrappers; each adds the node services of its tree.
class IyJavaXMLDOMNamedNodeMap : public virtual IyDOMNamedNodeMap {
public:
    virtual Ref<IyJavaXMLDOM> getJavaXMLDOM() = 0;
};

class IyJavaXMLDOMNodeList : public virtual IyDOMNodeList {
public:
    virtual Ref<IyJavaXMLDOM> getJavaXMLDOM() = 0;
};

class IyJavaXMLDOMXMLMoodyPint : public virtual IyXMLMoodyPint {};

class IyJavaXMLDOMXOMList : public virtual IXMLDOMXOMList {
public:
    virtual Ref<IyJavaXMLDOM> getJavaXMLDOM() = 0;
};

class IyJavaXMLDOMXPathList : public virtual IXMLDOMXPathList {
public:
    virtual Ref<IyJavaXMLDOM> getJavaXMLDOM() = 0;
};

class IyJavaXMLDOMXSLTTraceList : public virtual IXMLDOMXSLTTraceList {
public:
    virtual Ref<IyJavaXMLDOM> getJavaXMLDOM() = 0;
};

class IyJavaXMLDOMXSLTTraceListLocationWithURL : public virtual IXMLDOMXSLTTraceListLocationWithURL {
public:
    virtual Ref<IyJavaXMLDOM> getJavaXMLDOM() = 0;
};

// The node services of a Java tree. It keeps nothing: each answer comes from
// the node it is given, which must be a Java node (another kind raises
// EOleException E_NOINTERFACE). Lookups by location or position, and
// GetXMLDOM, are no services of a Java tree: asking is an internal error.
class CyJavaXMLDOM : public CyJavaAutoObject, public virtual IyJavaXMLDOM {
public:
    using CyJavaAutoObject::CyJavaAutoObject;

    // The Java tree's own same-node test.
    bool AreSame(const Ref<IyDOMNode> &XMLDOMNode1, const Ref<IyDOMNode> &XMLDOMNode2) override;
    bool Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyLocationNoText> &XMLMoodyLocationNoText,
              int32_t &Index) override;
    bool Find(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyXMLMoodyPint> &XMLMoodyPint, int32_t &Index) override;
    // XPath 1.0 from the node by a new processor of the installed factory;
    // nil when the expression fails (the error is not passed on) or when no
    // factory is installed.
    Ref<IXMLDOMXPathList> SelectNodes(const Ref<IyDOMNode> &XMLDOMNode, const QString &XPath,
                                      const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) override;
    int32_t GetElementSiblingIndex(const Ref<IyDOMNode> &XMLDOMNode) override;
    int32_t GetIndex(const Ref<IyDOMNode> &XMLDOMNode) override;
    // Empty for a null value.
    QString GetNodeValue(const Ref<IyDOMNode> &XMLDOMNode) override;
    QString GetNodeValueSHORT(const Ref<IyDOMNode> &XMLDOMNode) override;
    Ref<IyDOMNode> GetOwnerNode(const Ref<IyDOMNode> &XMLDOMNode) override;
    Ref<IyXMLMoodyLocationNoText> GetXMLMoodyLocationNoText(const Ref<IyDOMNode> &XMLDOMNode) override;
    Ref<IyXMLMoodyPint> GetXMLMoodyPint(const Ref<IyDOMNode> &XMLDOMNode) override;
    bool IsWhitespaceOnly(const Ref<IyDOMNode> &XMLDOMNode) override;
    bool SupportsXMLMoodyLocationNoText(const Ref<IyDOMNode> &) override { return false; }
    bool SupportsXMLMoodyPint(const Ref<IyDOMNode> &) override { return true; }
    Ref<IyXMLDOM> GetXMLDOM(const Ref<IyDOMNode> &XMLDOMNode) override;
};

// The XPath processor that SelectNodes makes for each selection, by XPath
// version ("1.0"). The Saxon-HE processor is installed with the Java
// processors; without one SelectNodes selects nothing.
using TyJavaXMLDOMXPathProcessorFactory = std::function<Ref<IyXPathProcessor>(const QString &Version)>;
void SetJavaXMLDOMXPathProcessorFactory(const TyJavaXMLDOMXPathProcessorFactory &Factory);

// org.w3c.dom.NamedNodeMap. An absent item is nil. Failures other than the
// layer's own come out as EOleException E_UNEXPECTED; setNamedItem and
// getQualifiedItem are no part of the view (internal error).
class CyJavaXMLDOMNamedNodeMap : public CyJavaAutoObject, public virtual IyJavaXMLDOMNamedNodeMap {
public:
    using CyJavaAutoObject::CyJavaAutoObject;
    int32_t getLength() override;
    Ref<IyDOMNode> getItem(int32_t Index) override;
    Ref<IyDOMNode> getNamedItem(const QString &Name) override;
    Ref<IyDOMNode> setNamedItem(const Ref<IyDOMNode> &Attribute) override;
    // Removes the attribute from the Java tree and gives it.
    Ref<IyDOMNode> removeNamedItem(const QString &Name) override;
    Ref<IyDOMNode> getQualifiedItem(const QString &BaseName, const QString &NamespaceURI) override;
    Ref<IyJavaXMLDOM> getJavaXMLDOM() override;

private:
    int32_t _length = 0;
    bool _lengthCached = false;
};

// org.w3c.dom.NodeList, with the failures as the map has them.
class CyJavaXMLDOMNodeList : public CyJavaAutoObject, public virtual IyJavaXMLDOMNodeList {
public:
    using CyJavaAutoObject::CyJavaAutoObject;
    int32_t getLength() override;
    Ref<IyDOMNode> getItem(int32_t Index) override;
    Ref<IyJavaXMLDOM> getJavaXMLDOM() override;

protected:
    int32_t _length = 0;
    bool _lengthCached = false;
};

// A node position. Positions compare by line, then linepos, then round; with
// an object that is no position as plain objects do. Text: "line:linepos:round".
class CyJavaXMLDOMXMLMoodyPint : public CyJavaAutoObject, public virtual IyJavaXMLDOMXMLMoodyPint {
public:
    using CyJavaAutoObject::CyJavaAutoObject;
    int32_t getLine() override;
    int32_t getLinepos() override;
    int32_t getRound() override;
    Int64 CompareToObject(const Ref<IyObject> &O) override;
    QString getToStr() override;

private:
    int32_t _line = 0;
    bool _lineCached = false;
    int32_t _linepos = 0;
    bool _lineposCached = false;
    int32_t _round = 0;
    bool _roundCached = false;
};

// The element or attribute names of a Java tree.
class CyJavaXMLDOMXOMList : public CyJavaAutoObject, public virtual IyJavaXMLDOMXOMList {
public:
    using CyJavaAutoObject::CyJavaAutoObject;
    int32_t getLength() override;
    QString getName(int32_t Index) override;
    Ref<IyJavaXMLDOM> getJavaXMLDOM() override;
    Ref<IyXMLDOM> getXMLDOM();

private:
    int32_t _length = 0;
    bool _lengthCached = false;
};

// The items of a Java XPath result. Indexes go to Java unchanged; a Java
// null item is nil; texts keep Java's line feeds.
class CyJavaXMLDOMXPathList : public CyJavaAutoObject, public virtual IyJavaXMLDOMXPathList {
public:
    using CyJavaAutoObject::CyJavaAutoObject;
    // -1 for nil without asking Java; else the Java list's index.
    int32_t Find(const Ref<IyDOMNode> &XMLDOMNode) override;
    int32_t Find(const Ref<IyXMLMoodyPint> &XMLMoodyPint) override;
    int32_t getLength() override;
    Ref<IyDOMNode> getItem(int32_t Index) override;
    QString getItemText(int32_t Index) override;
    int32_t getItemType(int32_t Index) override;
    QString getRoute(int32_t Index) override;
    Ref<IyXMLMoodyPint> getXMLMoodyPint(int32_t Index) override;
    bool getSupportsXMLMoodyLocation() override { return false; }
    bool getSupportsXMLMoodyPint() override { return true; }
    Ref<IyJavaXMLDOM> getJavaXMLDOM() override;
    Ref<IyXMLDOM> getXMLDOM() override;

private:
    int32_t _length = 0;
    bool _lengthCached = false;
};

// The trace of a Java transformation; it grows while it is filled, so its
// size is asked afresh each time.
class CyJavaXMLDOMXSLTTraceList : public CyJavaAutoObject, public virtual IyJavaXMLDOMXSLTTraceList {
public:
    using CyJavaAutoObject::CyJavaAutoObject;
    Ref<IXMLDOMXSLTTraceListLocationWithURL> Find(int32_t OutputLine, int32_t OutputLinepos) override;
    void InsertAtEnd(int32_t InstructionLine, int32_t InstructionLinepos, const QString &InstructionURL,
                     int32_t CurrentItemLine, int32_t CurrentItemLinepos, const QString &CurrentItemURL,
                     int32_t OutputLine, int32_t OutputLinepos) override;
    int32_t Size() override;
    Ref<IyJavaXMLDOM> getJavaXMLDOM() override;
    Ref<IyXMLDOM> getXMLDOM() override;
};

class CyJavaXMLDOMXSLTTraceListLocationWithURL : public CyJavaAutoObject,
                                                 public virtual IyJavaXMLDOMXSLTTraceListLocationWithURL {
public:
    using CyJavaAutoObject::CyJavaAutoObject;
    int32_t getLine() override;
    int32_t getLinepos() override;
    QString getURL() override;
    Ref<IyJavaXMLDOM> getJavaXMLDOM() override;
    Ref<IyXMLDOM> getXMLDOM() override;

private:
    int32_t _line = 0;
    bool _lineCached = false;
    int32_t _linepos = 0;
    bool _lineposCached = false;
    QString _url;
    bool _urlCached = false;
};

// Wrappers of a call's result: nil for Java null; else a wrapper that owns a
// new reference of its own (global when IsGlobalRef), while the temporary
// keeps and later deletes its own.
Ref<IyJavaXMLDOM> WrapJavaXMLDOM(const Ref<IyJavaObject> &Object);
Ref<IyDOMNamedNodeMap> WrapJavaXMLDOMNamedNodeMap(const Ref<IyJavaObject> &Object);
Ref<IyDOMNode> WrapJavaXMLDOMNode(const Ref<IyJavaObject> &Object, bool IsGlobalRef);
Ref<IyDOMNodeList> WrapJavaXMLDOMNodeList(const Ref<IyJavaObject> &Object);
Ref<IyXMLMoodyPint> WrapJavaXMLDOMXMLMoodyPint(const Ref<IyJavaObject> &Object);
Ref<IXMLDOMXOMList> WrapJavaXMLDOMXOMList(const Ref<IyJavaObject> &Object, bool IsGlobalRef);
Ref<IXMLDOMXPathList> WrapJavaXMLDOMXPathList(const Ref<IyJavaObject> &Object, bool IsGlobalRef);
Ref<IXMLDOMXSLTTraceList> WrapJavaXMLDOMXSLTTraceList(const Ref<IyJavaObject> &Object, bool IsGlobalRef);
Ref<IXMLDOMXSLTTraceListLocationWithURL> WrapJavaXMLDOMXSLTTraceListLocationWithURL(const Ref<IyJavaObject> &Object,
                                                                                    bool IsGlobalRef);

// --- shared by the wrappers and the Java node --------------------------------------------

// The Java object behind a wrapper of a Java result; EOleException
// E_NOINTERFACE for an object of another kind or none.
Ref<IyJavaObject> JavaObjectOfXMLDOM(const Ref<IyObject> &Object);

// The facade of the tree that a Java node or list belongs to (a new one on
// every call).
Ref<IyJavaXMLDOM> JavaXMLDOMOf(const Ref<IyJavaObject> &Object);

// A member of the DOM interfaces: the layer's own failures pass; any other
// (a Java exception, say) becomes EOleException E_UNEXPECTED with its text.
[[noreturn]] void RaiseJavaXMLDOMUnexpected(const std::exception &E);
template <class F> auto JavaXMLDOMMember(F &&Member) -> decltype(Member()) {
    try {
        return Member();
    } catch (const EOleException &) {
        throw;
    } catch (const std::exception &e) {
        RaiseJavaXMLDOMUnexpected(e);
    }
}

// A value that cannot change while its Java object lives: read on the first
// request, kept from then on.
template <class T, class F> const T &JavaXMLDOMReadOnce(T &Value, bool &Cached, F &&Read) {
    if (!Cached) {
        Value = Read();
        Cached = true;
    }
    return Value;
}
