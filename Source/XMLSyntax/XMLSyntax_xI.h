#pragma once
// A loaded grammar file: its root attributes and eight sections, the element
// declarations that a node of an edited document may match, types,
// annotations, the sets of root and global names, and whether the file is a
// valid grammar and still up to date with the files it was built from.

#include "Collections/Fast/FastDictionary_y.h"
#include "DOM/MSXML/DOM.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLPrefixMappings_y.h"

#include <vector>

using TyArrayOfIXMLDOMNode = std::vector<Ref<IyDOMNode>>;

class IxXMLSyntax : public virtual IxObject {
public:
    virtual TyArrayOfIXMLDOMNode FindElements(const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                              const Ref<IyDOMNode> &ParentElementType, const Ref<IxXMLNode> &XMLNode,
                                              const Ref<IxXMLNode> &PrevSibling, bool UsePrevSibling) = 0;
    virtual Ref<IyDOMNode> FindElementWithoutContext(const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                                     const Ref<IxXMLNode> &XMLNode) = 0;
    virtual Ref<IyDOMNode> FindXSLTTemplateElement() = 0;
    virtual Ref<IyDOMNode> FindElementType(const Ref<IyDOMNode> &Element) = 0;
    virtual QString GetAttributeAnnotation(const Ref<IyDOMNode> &XMLAttribute,
                                           const Ref<IyDOMNode> &XMLAttributeType) = 0;
    virtual QString GetElementAnnotation(const Ref<IyDOMNode> &XMLElement) = 0;
    virtual QString GetSimpleTypeAnnotation(const Ref<IyDOMNode> &XMLSimpleType) = 0;
    // The name under which the node is looked up in this grammar.
    virtual QString GetQNameOrUniversalName(const Ref<IyXMLPrefixMappings> &PrefixMappings,
                                            const Ref<IxXMLNode> &XMLNode) = 0;
    virtual QString getSynFileLocalURL() = 0;
    virtual QString getVersion() = 0;
    virtual QString getNamespace() = 0;
    virtual QString getNamespaceWithBrackets() = 0;
    virtual QString getSchemaURL() = 0;
    virtual QString getSystemID() = 0;
    virtual Ref<IyDOMNode> getGlobalAttributes() = 0;
    virtual Ref<IyDOMNode> getGlobalElements() = 0;
    virtual Ref<IyDOMNode> getGlobalEntities() = 0;
    virtual Ref<IyDOMNode> getGlobalNamespaces() = 0;
    virtual Ref<IyDOMNode> getGlobalNamespacePrefixes() = 0;
    virtual Ref<IyDOMNode> getGlobalSchemas() = 0;
    virtual Ref<IyDOMNode> getGlobalTypes() = 0;
    virtual Ref<IyDOMNode> getGlobalXSLT() = 0;
    virtual Ref<IyFastStringDictionary> getAllowedRootElements() = 0;
    virtual Ref<IyFastStringDictionary> getPreferredRootElements() = 0;
    virtual Ref<IyFastStringDictionary> getGlobalAttributesInTargetNamespace() = 0;
    virtual Ref<IyFastStringDictionary> getGlobalElementsInTargetNamespace() = 0;
    virtual bool getIsUpToDate() = 0;
    virtual bool getIsValid() = 0;
};
