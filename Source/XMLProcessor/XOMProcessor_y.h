#pragma once
// The parser of documents into an engine's tree. Every operation is the
// engine's; the base only fixes the shape.

#include "DOM/MSXML/DOM.h"
#include "XML/XMLDOM_y.h"
#include "XML/XMLInputData_y.h"
#include "XMLProcessor/XOMInputTree_y.h"

class IyXOMProcessor : public virtual IyObject {
public:
    // The document as a DOM document; null with XMLErrs when it does not parse.
    virtual Ref<IyDOMDocument> OpenXMLDOMDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
    // The document as the engine's tree; null with XMLErrs when it does not parse.
    virtual Ref<IyXOMInputTree> OpenXOMInputTreeFromXMLInputData(const Ref<IyXMLInputData> &XMLInputData,
                                                                 Ref<IyXMLErrs> &XMLErrs) = 0;
    // The same tree for a caller that never asks where its nodes stand (a
    // transformation without a trace): an engine may leave out their lines
    // and columns, about a tenth of a large transformation's time. Unless
    // an engine overrides it, the usual tree.
    virtual Ref<IyXOMInputTree>
    OpenXOMInputTreeWithoutPositionsFromXMLInputData(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
        return OpenXOMInputTreeFromXMLInputData(XMLInputData, XMLErrs);
    }
    virtual Ref<IyXOMInputTree> Find(const Ref<IyXOMInputTree> &XOMInputTree, int32_t Line, int32_t Linepos) = 0;
    virtual Ref<IXMLDOMXOMList> GetAllAttributeNames(const Ref<IyXOMInputTree> &XOMInputTree) = 0;
    virtual Ref<IXMLDOMXOMList> GetAllElementNames(const Ref<IyXOMInputTree> &XOMInputTree) = 0;
    virtual Ref<IyProcessorInfo> getProcessorInfo() = 0;
};

class CyXOMProcessor : public CyObject, public virtual IyXOMProcessor {
public:
    // The engine's own tree (an MSXML document, a Java object); null with
    // XMLErrs when the document does not parse.
    virtual Ref<IyObject> OpenXMLInputTree(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) = 0;
};
