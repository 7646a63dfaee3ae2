#pragma once
// The registry of run-time completors: for an attribute of the document being
// edited, the completor that proposes its values from the document and its
// neighbours (file names, names the stylesheet or schema declares). The
// completion asks it for the values, the hyperlinks which attributes name
// files and which names lead to a declaration. The registry itself lives with
// the completion, above the editor, and is put in place at start-up; until
// then no attribute has a completor.

#include "XML/XMLDOM_xI.h"
#include "XML/XMLInputData_y.h"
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
    // Offers the values of XMLAttribute (its value is the text typed so far)
    // in the completion list; XSLTElements is replaced by a new dictionary of
    // the declarations found, which the hyperlinks search.
    virtual void Complete(const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                          const Ref<IyXMLInputData> &XMLInputData, Ref<IyXSLTElementDictionary> &XSLTElements) = 0;
    virtual TyXMLRuntimeCodeCompletorType getRCCType() = 0;
};

class IyXMLRuntimeCodeCompletors : public virtual IyObject {
public:
    // True when a completor is registered for the attribute (whether or not
    // it offered anything); it has then replaced XSLTElements. The offset is
    // (0, 0) after every call.
    virtual bool Complete(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement, const Ref<IxXMLNode> &XMLAttribute,
                          Ref<IyXSLTElementDictionary> &XSLTElements, QPoint &PopupLayoutOffset) = 0;
    // The completor of the attribute of XMLElement, or none.
    virtual Ref<IyXMLRuntimeCodeCompletor> Find(TxEditor *Editor, const Ref<IxXMLNode> &XMLElement,
                                                const Ref<IxXMLNode> &XMLAttribute) = 0;
};

// No attribute has a completor.
class CyNilXMLRuntimeCodeCompletors : public CyObject, public virtual IyXMLRuntimeCodeCompletors {
public:
    bool Complete(TxEditor *, const Ref<IxXMLNode> &, const Ref<IxXMLNode> &, Ref<IyXSLTElementDictionary> &,
                  QPoint &PopupLayoutOffset) override {
        PopupLayoutOffset = QPoint(0, 0);
        return false;
    }
    Ref<IyXMLRuntimeCodeCompletor> Find(TxEditor *, const Ref<IxXMLNode> &, const Ref<IxXMLNode> &) override {
        return nullptr;
    }
};

// The registry put in place (module list), else the one that finds none.
Ref<IyXMLRuntimeCodeCompletors> XMLRuntimeCodeCompletors();
// Null puts the one that finds none back.
void SetXMLRuntimeCodeCompletors(const Ref<IyXMLRuntimeCodeCompletors> &Completors);
