#pragma once
// The grammar document: one grammar file loaded into a DOM, read-only apart
// from caches that fill on first use. Loading never raises: a missing file
// gives no document, a file that is not well-formed an empty one; neither is
// a valid grammar.

#include "IO/Blob_y.h"
#include "XMLSyntax/XMLSyntax_xI.h"

#include <functional>

// Every error the lookups raise.
class TxXMLSyntaxException : public CyExceptionBase {
public:
    using CyExceptionBase::CyExceptionBase;
};

class TxXMLSyntax : public TxObject, public virtual IxXMLSyntax {
public:
    // SynFileLocalURL lies in the per-user Syntax folder or is empty.
    explicit TxXMLSyntax(const QString &SynFileLocalURL);
    explicit TxXMLSyntax(const Ref<IyBlob> &Blob);

    TyArrayOfIXMLDOMNode FindElements(const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                      const Ref<IyDOMNode> &ParentElementType, const Ref<IxXMLNode> &XMLNode,
                                      const Ref<IxXMLNode> &PrevSibling, bool UsePrevSibling) override;
    Ref<IyDOMNode> FindElementWithoutContext(const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                             const Ref<IxXMLNode> &XMLNode) override;
    Ref<IyDOMNode> FindXSLTTemplateElement() override;
    Ref<IyDOMNode> FindElementType(const Ref<IyDOMNode> &Element) override;
    QString GetAttributeAnnotation(const Ref<IyDOMNode> &XMLAttribute, const Ref<IyDOMNode> &XMLAttributeType) override;
    QString GetElementAnnotation(const Ref<IyDOMNode> &XMLElement) override;
    QString GetSimpleTypeAnnotation(const Ref<IyDOMNode> &XMLSimpleType) override;
    QString GetQNameOrUniversalName(const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                    const Ref<IxXMLNode> &XMLNode) override;
    QString getSynFileLocalURL() override { return _SynFileLocalURL; }
    QString getVersion() override;
    QString getNamespace() override;
    QString getNamespaceWithBrackets() override;
    QString getSchemaURL() override;
    QString getSystemID() override;
    Ref<IyDOMNode> getGlobalAttributes() override;
    Ref<IyDOMNode> getGlobalElements() override;
    Ref<IyDOMNode> getGlobalEntities() override;
    Ref<IyDOMNode> getGlobalNamespaces() override;
    Ref<IyDOMNode> getGlobalNamespacePrefixes() override;
    Ref<IyDOMNode> getGlobalSchemas() override;
    Ref<IyDOMNode> getGlobalTypes() override;
    Ref<IyDOMNode> getGlobalXSLT() override;
    Ref<IyFastStringDictionary> getAllowedRootElements() override;
    Ref<IyFastStringDictionary> getPreferredRootElements() override;
    Ref<IyFastStringDictionary> getGlobalAttributesInTargetNamespace() override;
    Ref<IyFastStringDictionary> getGlobalElementsInTargetNamespace() override;
    bool getIsUpToDate() override;
    bool getIsValid() override;

    Ref<IyDOMDocument> getXMLDOMDocument() { return _XMLDOMDocument; }

private:
    void Load(const std::function<Ref<IyInputStream>()> &OpenStream, const QString &BaseURL);
    Ref<IyDOMElement> Root();
    QString RootAttribute(const QString &Name);
    Ref<IyDOMNode> Section(Ref<IyDOMNode> &Cache, const QString &Name);
    Ref<IyDOMNode> GlobalElement(const QString &Name);
    Ref<IyFastStringDictionary> NamesInTargetNamespace(Ref<IyFastStringDictionary> &Cache,
                                                       const Ref<IyDOMNode> &Section, bool UnreferencedOnly);

    QString _SynFileLocalURL;
    Ref<IyDOMDocument> _XMLDOMDocument;
    Ref<IyDOMNode> _Attributes;
    Ref<IyDOMNode> _Elements;
    Ref<IyDOMNode> _Entities;
    Ref<IyDOMNode> _Namespaces;
    Ref<IyDOMNode> _NamespacePrefixes;
    Ref<IyDOMNode> _Schemas;
    Ref<IyDOMNode> _Types;
    Ref<IyDOMNode> _XSLT;
    Ref<IyFastStringDictionary> _AllowedRootElements;
    Ref<IyFastStringDictionary> _PreferredRootElements;
    Ref<IyFastStringDictionary> _GlobalAttributesInTargetNamespace;
    Ref<IyFastStringDictionary> _GlobalElementsInTargetNamespace;
};

// The grammar-file version: the program's major version and build number
// joined by ".". The program installs the answer at start-up (its version
// lives above this layer); until then the version is "0.0".
QString GetXMLSyntaxVersion();
void SetXMLSyntaxVersionHook(std::function<QString()> Hook);
