#pragma once
// The data of one pass of the view-synchronisation thread and its heavy
// work. Collect (UI thread) takes what the pass needs from the editor's
// control: the file type, a snapshot of the text, prefix mappings, the node
// at the caret and the XPath of the evaluator. Process (the thread) builds
// the outline's DOM tree and evaluates the XPath. The update steps (UI
// thread) read the results. The two sides never run at once: the thread
// processes only after the collect step has returned, and the UI thread
// reads only inside steps the thread hands to it.
//
// A result that a pass does not prepare keeps the value of the last pass
// that prepared it, with the sync ID of the text it was made from. The
// XPath's input tree is parsed once per text version.

#include "Sync/SyncControl_y.h"
#include "XMLProcessor/XMLProcessor_y.h"
#include "XMLProcessor/XOMInputTree_y.h"

class IySyncThreadXMLProcessor : public virtual IyObject {
public:
    virtual void CollectData_SYNCHRONIZED(const Ref<IySyncControl> &Editor, const Ref<IySyncControl> &XPathEvaluator,
                                          bool PrepareXMLDOMDocument, bool PrepareXMLNode, bool PrepareXPath) = 0;
    virtual void ProcessData_IN_THREAD() = 0;
    virtual Ref<IyFiletype> getFiletype() = 0;
    virtual Ref<IyDOMDocument> getXMLDOMDocument() = 0;
    virtual Ref<IxXMLNode> getXMLNode() = 0;
    virtual Ref<IyProcessorInfo> getXPathProcessorInfo() = 0;
    virtual QString getXPathPrefixDefaultNamespaceForViewing() = 0;
    virtual Ref<IXMLDOMXPathList> getXPathXMLDOMXPathList() = 0;
    virtual Ref<IyXMLErrs> getXPathXMLErrs() = 0;
    virtual Ref<IyXMLErr> getXPathXPathErr() = 0;
    // What the last pass prepared, and the sync ID of the text each result
    // was made from (-1 before any): a view takes that ID, so that content
    // from an older snapshot is replaced at the next pass.
    virtual bool getPreparedXMLDOMDocument() = 0;
    virtual bool getPreparedXMLNode() = 0;
    virtual bool getPreparedXPath() = 0;
    virtual Int64 getXMLDOMDocumentSyncID() = 0;
    virtual Int64 getXMLNodeSyncID() = 0;
    virtual Int64 getXPathSyncID() = 0;
};

class CySyncThreadXMLProcessor : public CyObject, public virtual IySyncThreadXMLProcessor {
public:
    // The XPath processor the options select now, unless one is given; a
    // later change of the options takes effect with a new thread.
    explicit CySyncThreadXMLProcessor(const Ref<IyXPathProcessor> &XPathProcessor = nullptr);
    ~CySyncThreadXMLProcessor() override;

    void CollectData_SYNCHRONIZED(const Ref<IySyncControl> &Editor, const Ref<IySyncControl> &XPathEvaluator,
                                  bool PrepareXMLDOMDocument, bool PrepareXMLNode, bool PrepareXPath) override;
    void ProcessData_IN_THREAD() override;
    Ref<IyFiletype> getFiletype() override;
    Ref<IyDOMDocument> getXMLDOMDocument() override { return _XMLDOMDocument; }
    Ref<IxXMLNode> getXMLNode() override;
    Ref<IyProcessorInfo> getXPathProcessorInfo() override;
    QString getXPathPrefixDefaultNamespaceForViewing() override { return _XPathPrefixDefaultNamespaceForViewing; }
    Ref<IXMLDOMXPathList> getXPathXMLDOMXPathList() override;
    Ref<IyXMLErrs> getXPathXMLErrs() override;
    Ref<IyXMLErr> getXPathXPathErr() override;
    bool getPreparedXMLDOMDocument() override { return _PrepareXMLDOMDocument; }
    bool getPreparedXMLNode() override { return _PrepareXMLNode; }
    bool getPreparedXPath() override { return _PrepareXPath; }
    Int64 getXMLDOMDocumentSyncID() override { return _XMLDOMDocumentSyncID; }
    Int64 getXMLNodeSyncID() override { return _XMLNodeSyncID; }
    Int64 getXPathSyncID() override { return _XPathSyncID; }

    // How often the XPath's input tree was parsed (tests and benchmarks).
    int32_t getXOMInputTreeParseCount() const { return _XOMInputTreeParseCount; }

private:
    void ProcessXMLDOMDocument();
    void ProcessXPath();
    // Parses the snapshot into the XPath's tree unless the tree of this text
    // version was made already; whether it parsed now.
    bool OpenXOMInputTree(const Ref<IyXMLInputData> &XMLInputData);
    void WidenXPathErr();

    Ref<IyDOMDocument> _XMLDOMDocument;
    Int64 _XMLDOMDocumentSyncID = -1;
    Ref<IxXMLNode> _XMLNode;
    Ref<IxXMLNode> _XMLRoot;
    Int64 _XMLNodeSyncID = -1;
    Ref<IyXPathProcessor> _XPathProcessor;
    Ref<IyProcessorInfo> _XPathProcessorInfo;
    QString _XPathPrefixDefaultNamespaceForViewing;
    Ref<IXMLDOMXPathList> _XPathXMLDOMXPathList;
    Ref<IyXMLErrs> _XPathXMLErrs;
    Ref<IyXOMInputTree> _XPathXOMInputTree;
    Int64 _XPathXOMInputTreeSyncID = -1;
    bool _XPathXOMInputTreeParsed = false;
    Ref<IyXMLErrs> _XPathXOMInputTreeErrs;
    Ref<IyXMLErr> _XPathXPathErr;
    Int64 _XPathSyncID = -1;
    Ref<IyXMLInputDataOrError> _XMLInputDataOrError;
    Int64 _XMLInputDataOrErrorSyncID = -1;
    Ref<IyXMLPrefixMappings> _XMLInputXMLPrefixMappings;
    Ref<IyXMLPrefixMappings> _XMLInputXMLPrefixMappingsWithPrefixDefaultNamespace;
    Ref<IyFiletype> _Filetype;
    QString _XPath;
    bool _PrepareXMLDOMDocument = false;
    bool _PrepareXMLInputData = false;
    bool _PrepareXMLNode = false;
    bool _PrepareXPath = false;
    int32_t _XOMInputTreeParseCount = 0;
};
