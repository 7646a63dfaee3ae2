#pragma once
// XOM processors of the Java host: documents parsed by a Saxon edition into
// its own trees (Java XOM input trees), the node at a text position, and
// the names of a tree's elements and attributes. Anything written into the
// call's error writer, a warning alone included, means no tree.

#include "XMLProcessor/JavaObject_y.h"
#include "XMLProcessor/XOMProcessor_y.h"
#include "XMLProcessor/XSLTParameters_y.h"

class CyJavaXOMProcessor : public CyXOMProcessor {
public:
    // A DOM view of the Java tree (a Java DOM node).
    Ref<IyDOMDocument> OpenXMLDOMDocument(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    // The Java DOM document, a local reference of the calling thread.
    Ref<IyObject> OpenXMLInputTree(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) override;
    // JSON documents are opened as JSON, XML ones as XML; any other file type
    // as text. The tree carries the input's file type.
    Ref<IyXOMInputTree> OpenXOMInputTreeFromXMLInputData(const Ref<IyXMLInputData> &XMLInputData,
                                                         Ref<IyXMLErrs> &XMLErrs) override;
    // A Saxon tree without line numbers: Find and the positions of results
    // know nothing on it.
    Ref<IyXOMInputTree> OpenXOMInputTreeWithoutPositionsFromXMLInputData(const Ref<IyXMLInputData> &XMLInputData,
                                                                         Ref<IyXMLErrs> &XMLErrs) override;
    // The trees must be Java trees (a cast failure otherwise, before any
    // Java call). Find: the element at the position, with the given tree's
    // file type; null for none.
    Ref<IyXOMInputTree> Find(const Ref<IyXOMInputTree> &XOMInputTree, int32_t Line, int32_t Linepos) override;
    // Lists that stay valid when the processor is gone. A tree that is no
    // node (JSON, text) has no element here and no names.
    Ref<IXMLDOMXOMList> GetAllAttributeNames(const Ref<IyXOMInputTree> &XOMInputTree) override;
    Ref<IXMLDOMXOMList> GetAllElementNames(const Ref<IyXOMInputTree> &XOMInputTree) override;
    Ref<IyProcessorInfo> getProcessorInfo() override { return _ProcessorInfo; }

protected:
    CyJavaXOMProcessor(const Ref<IyJavaObject> &JavaXOMProcessor, const QString &Name);

private:
    Ref<IXMLDOMXOMList> Names(const char *Method, const Ref<IyXOMInputTree> &XOMInputTree);
    Ref<IyXOMInputTree> OpenTree(const Ref<IyXMLInputData> &XMLInputData, bool Positions, Ref<IyXMLErrs> &XMLErrs);

    Ref<IyJavaObject> _JavaXOMProcessor;
    Ref<IyProcessorInfo> _ProcessorInfo;
};

class CySaxonHE12XOMProcessor : public CyJavaXOMProcessor {
public:
    CySaxonHE12XOMProcessor();
};

// The Java object behind a tree that must be a Java one (std::bad_cast
// otherwise); Java null for none.
jobject JavaXOMInputTreeID(const Ref<IyXOMInputTree> &XOMInputTree);

// The bridges of the mappings and parameters; Java null for none.
Ref<IyJavaObject> JavaNamespaceContext(const Ref<IyXMLPrefixMappings> &XMLPrefixMappings);
Ref<IyJavaObject> JavaXSLTParameters(const Ref<IyXSLTParameters> &XSLTParameters);

// The tree of input data made by a new CySaxonHE12XOMProcessor; its errors
// are dropped (null when it gives none).
Ref<IyObject> OpenSaxonHE12XOMInputTree(const Ref<IyXMLInputData> &XMLInputData);
// The redirector's contents get their trees here, and the element at a
// position through a new CySaxonHE12XOMProcessor's Find.
void InstallXOMInputTreeOpener();
void UninstallXOMInputTreeOpener();
