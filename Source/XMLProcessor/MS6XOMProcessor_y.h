#pragma once
// Documents parsed into MSXML trees (the DOM layer's documents) for XPath and
// XSLT over MSXML: read with externals resolved, without validation, white
// space dropped, attribute values normalised, and CDATA sections and entity
// references turned into plain merged text.

#include "XML/MSXMLFactory_y.h"
#include "XMLProcessor/XOMProcessor_y.h"

class IyMSXOMInputTree : public virtual IyXOMInputTree {
public:
    Ref<IyFiletype> getFiletype() override = 0;
    virtual Ref<IyDOMNode> getXMLDOMNode() = 0;
};

class CyMSXOMInputTree : public CyObject, public virtual IyMSXOMInputTree {
public:
    CyMSXOMInputTree(const Ref<IyDOMNode> &XMLDOMNode, const Ref<IyFiletype> &Filetype)
        : _Filetype(Filetype), _XMLDOMNode(XMLDOMNode) {}
    Ref<IyFiletype> getFiletype() override { return _Filetype; }
    Ref<IyDOMNode> getXMLDOMNode() override { return _XMLDOMNode; }

private:
    const Ref<IyFiletype> _Filetype;
    const Ref<IyDOMNode> _XMLDOMNode;
};

class CyMS6XOMProcessor : public CyXOMProcessor {
public:
    CyMS6XOMProcessor();
    Ref<IyDOMDocument> OpenXMLDOMDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    // The document itself, or null with XMLErrs.
    Ref<IyObject> OpenXMLInputTree(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    Ref<IyXOMInputTree> OpenXOMInputTreeFromXMLInputData(const Ref<IyXMLInputData> &XMLInputData,
                                                         Ref<IyXMLErrs> &XMLErrs) override;
    // MSXML trees offer no search by position and no name lists.
    Ref<IyXOMInputTree> Find(const Ref<IyXOMInputTree> &XOMInputTree, int32_t Line, int32_t Linepos) override;
    Ref<IXMLDOMXOMList> GetAllAttributeNames(const Ref<IyXOMInputTree> &XOMInputTree) override;
    Ref<IXMLDOMXOMList> GetAllElementNames(const Ref<IyXOMInputTree> &XOMInputTree) override;
    Ref<IyProcessorInfo> getProcessorInfo() override;

private:
    Ref<IyDOMDocument> Open(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs);
    Ref<IyMSXMLFactory> _MSXMLFactory;
};

// The processor information of every MSXML processor, new on each call.
Ref<IyProcessorInfo> MSXMLProcessorInfo(const Ref<IyMSXMLFactory> &MSXMLFactory);
// The factory the MSXML processors keep for their lifetime.
Ref<IyMSXMLFactory> MSXML6Factory();
