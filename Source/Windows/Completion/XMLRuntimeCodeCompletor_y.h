#pragma once
// The run-time completors: each offers the values of one kind of attribute,
// computed when completion is asked from the document and its neighbours
// (encodings, declared prefixes and namespaces, names the stylesheet
// declares, file names, names an XPath selects). They keep nothing between
// calls and add their rows to the one completion list.

#include "Collections/Fast/FastDictionary_y.h"
#include "Windows/Editor/XMLRuntimeCodeCompletors_y.h"
#include "XMLProcessor/XMLProcessor_y.h"

// Offers Value when it is not empty and begins with the attribute's value
// (the typed text), whatever the case.
void AddRuntimeValue(const Ref<IxXMLNode> &XMLAttribute, const QString &Value, const QString &Annotation);
// Offers the names of the records, in their order, by the same test.
void AddRuntimeXSLTElements(const Ref<IxXMLNode> &XMLAttribute, const Ref<IyXSLTElementDictionary> &XSLTElements);
void ClearRuntimePopupItems();

class CyXMLRuntimeCodeCompletorEncoding : public CyObject, public virtual IyXMLRuntimeCodeCompletor {
public:
    void Complete(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  const Ref<IyXMLInputData> &XMLInputData, Ref<IyXSLTElementDictionary> &XSLTElements) override;
    TyXMLRuntimeCodeCompletorType getRCCType() override { return TyXMLRuntimeCodeCompletorType::rccEncoding; }
};

class CyXMLRuntimeCodeCompletorXMLNamespacePrefix : public CyObject, public virtual IyXMLRuntimeCodeCompletor {
public:
    void Complete(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  const Ref<IyXMLInputData> &XMLInputData, Ref<IyXSLTElementDictionary> &XSLTElements) override;
    TyXMLRuntimeCodeCompletorType getRCCType() override { return TyXMLRuntimeCodeCompletorType::rccXMLNamespacePrefix; }
};

class CyXMLRuntimeCodeCompletorXMLNamespaceURI : public CyObject, public virtual IyXMLRuntimeCodeCompletor {
public:
    // Without UseTargetNamespace a schema's own target namespace is left out.
    explicit CyXMLRuntimeCodeCompletorXMLNamespaceURI(bool UseTargetNamespace)
        : _UseTargetNamespace(UseTargetNamespace) {}
    void Complete(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  const Ref<IyXMLInputData> &XMLInputData, Ref<IyXSLTElementDictionary> &XSLTElements) override;
    TyXMLRuntimeCodeCompletorType getRCCType() override { return TyXMLRuntimeCodeCompletorType::rccXMLNamespaceURI; }

private:
    bool _UseTargetNamespace;
};

// The six kinds of XSLT declaration names, found by the stylesheet analysis
// for the stylesheet and those it gathers.
class CyXMLRuntimeCodeCompletorXSLTName : public CyObject, public virtual IyXMLRuntimeCodeCompletor {
public:
    void Complete(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  const Ref<IyXMLInputData> &XMLInputData, Ref<IyXSLTElementDictionary> &XSLTElements) override;

protected:
    virtual void Collect(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &XSLTElements) = 0;
};

#define TW_XSLT_NAME_COMPLETOR(Name, Kind)                                                                             \
    class CyXMLRuntimeCodeCompletor##Name : public CyXMLRuntimeCodeCompletorXSLTName {                                 \
    public:                                                                                                            \
        TyXMLRuntimeCodeCompletorType getRCCType() override { return TyXMLRuntimeCodeCompletorType::Kind; }            \
                                                                                                                       \
    protected:                                                                                                         \
        void Collect(const Ref<IyURL> &URL, const Ref<IyXSLTElementDictionary> &XSLTElements) override;                \
    };
TW_XSLT_NAME_COMPLETOR(XSLTAccumulatorName, rccXSLTAccumulatorName)
TW_XSLT_NAME_COMPLETOR(XSLTAttributeSetName, rccXSLTAttributeSetName)
TW_XSLT_NAME_COMPLETOR(XSLTCharacterMapName, rccXSLTCharacterMapName)
TW_XSLT_NAME_COMPLETOR(XSLTOutputName, rccXSLTOutputName)
TW_XSLT_NAME_COMPLETOR(XSLTTemplateMode, rccXSLTTemplateMode)
TW_XSLT_NAME_COMPLETOR(XSLTTemplateName, rccXSLTTemplateName)
#undef TW_XSLT_NAME_COMPLETOR

// The names of the files beside a saved local document.
class CyXMLRuntimeCodeCompletorFile : public CyObject, public virtual IyXMLRuntimeCodeCompletor {
public:
    void Complete(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  const Ref<IyXMLInputData> &XMLInputData, Ref<IyXSLTElementDictionary> &XSLTElements) override;
    TyXMLRuntimeCodeCompletorType getRCCType() override { return TyXMLRuntimeCodeCompletorType::rccFile; }
};

// "file#id": file names before the "#", after it the identifiers that XPath
// (one "/@": the elements, then their identifying attribute) finds in the
// file named.
class CyXMLRuntimeCodeCompletorFileWithFragment : public CyObject, public virtual IyXMLRuntimeCodeCompletor {
public:
    explicit CyXMLRuntimeCodeCompletorFileWithFragment(const QString &XPath) : _XPath(XPath) {}
    void Complete(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  const Ref<IyXMLInputData> &XMLInputData, Ref<IyXSLTElementDictionary> &XSLTElements) override;
    TyXMLRuntimeCodeCompletorType getRCCType() override { return TyXMLRuntimeCodeCompletorType::rccFile; }

private:
    QString _XPath;
};

// The names of the elements an XPath selects ("path/@id": the elements of
// path that carry id, named by it), after the built-in schema datatypes when
// asked. An empty XPath selects nothing.
class CyXMLRuntimeCodeCompletorXMLXPathToXPath : public CyObject, public virtual IyXMLRuntimeCodeCompletor {
public:
    CyXMLRuntimeCodeCompletorXMLXPathToXPath(const QString &XPath, bool AddXMLSchemaDatatypes);
    void Complete(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  const Ref<IyXMLInputData> &XMLInputData, Ref<IyXSLTElementDictionary> &XSLTElements) override;
    TyXMLRuntimeCodeCompletorType getRCCType() override { return TyXMLRuntimeCodeCompletorType::rccXMLXPathToXPath; }
    // What is evaluated, and the identifying attribute.
    QString getXPath() const { return _XPath; }
    QString getXPathID() const { return _XPathID; }

private:
    bool _AddXMLSchemaDatatypes;
    Ref<IyFastStringDictionary> _XMLSchemaDatatypes;
    QString _XPath;
    QString _XPathID;
    Ref<IyXPathProcessor> _XPathProcessor;
};

// The parameters of the template the enclosing call names: XPath selects
// them with "%s" standing for the name (as a string literal), XPath2 finds
// the name from the edited element.
class CyXMLRuntimeCodeCompletorXSLTWithParamName : public CyObject, public virtual IyXMLRuntimeCodeCompletor {
public:
    CyXMLRuntimeCodeCompletorXSLTWithParamName(const QString &XPath, const QString &XPath2);
    void Complete(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  const Ref<IyXMLInputData> &XMLInputData, Ref<IyXSLTElementDictionary> &XSLTElements) override;
    TyXMLRuntimeCodeCompletorType getRCCType() override { return TyXMLRuntimeCodeCompletorType::rccXSLTWithParamName; }

private:
    QString _XPath;
    QString _XPath2;
    Ref<IyXPathProcessor> _XPathProcessor;
};

// The output ports of the standard step that the "step" attribute names.
class CyXMLRuntimeCodeCompletorXProcPipePort : public CyObject, public virtual IyXMLRuntimeCodeCompletor {
public:
    CyXMLRuntimeCodeCompletorXProcPipePort();
    void Complete(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  const Ref<IyXMLInputData> &XMLInputData, Ref<IyXSLTElementDictionary> &XSLTElements) override;
    TyXMLRuntimeCodeCompletorType getRCCType() override { return TyXMLRuntimeCodeCompletorType::rccXProcPipePort; }

private:
    Ref<IyXPathProcessor> _XPathProcessor;
};
