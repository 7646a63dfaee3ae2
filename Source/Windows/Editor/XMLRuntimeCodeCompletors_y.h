#pragma once
// The registry of run-time completors: for an attribute of the document being
// edited, the completor that proposes its values while the document is
// edited (file names, names the stylesheet or schema declares). The
// hyperlinks ask it which attributes name files and which names lead to a
// declaration.
//
// For now it knows the file-valued attributes only; the completors of
// declared names come with the completion subsystem, and until then no
// attribute has candidates.

#include "XML/XMLDOM_xI.h"
#include "XMLProcessor/XSLTElement_y.h"

#include <QPoint>

class TxEditor;

enum class TyXMLRuntimeCodeCompletorType : uint8_t {
    rccEncoding,
    rccFile,
    rccXMLNamespacePrefix,
    rccXMLNamespaceURI,
    rccXMLXPathToXPath,
    rccXProcPipePort,
    rccXSLTAccumulatorName,
    rccXSLTAttributeSetName,
    rccXSLTCharacterMapName,
    rccXSLTOutputName,
    rccXSLTTemplateMode,
    rccXSLTTemplateName,
    rccXSLTWithParamName
};

class IyXMLRuntimeCodeCompletor : public virtual IyObject {
public:
    virtual TyXMLRuntimeCodeCompletorType getRCCType() = 0;
};

class IyXMLRuntimeCodeCompletors : public virtual IyObject {
public:
    // The completor of the attribute of XMLElement, or none. Names are
    // compared by namespace through the root element's prefix mappings.
    virtual Ref<IyXMLRuntimeCodeCompletor> Find(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                                const Ref<IxXMLNode> &XMLAttribute) = 0;
    // True when a completor with candidates is registered for the attribute;
    // XSLTElements then holds them and PopupLayoutOffset is (0, 0).
    virtual bool Complete(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                          Ref<IyXSLTElementDictionary> &XSLTElements, QPoint &PopupLayoutOffset) = 0;
};

class CyXMLRuntimeCodeCompletors : public CyObject, public virtual IyXMLRuntimeCodeCompletors {
public:
    Ref<IyXMLRuntimeCodeCompletor> Find(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                        const Ref<IxXMLNode> &XMLAttribute) override;
    bool Complete(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                  Ref<IyXSLTElementDictionary> &XSLTElements, QPoint &PopupLayoutOffset) override;
};

// The process-wide registry, made on first use.
Ref<IyXMLRuntimeCodeCompletors> XMLRuntimeCodeCompletors();
