/*
 * Each pass runs in two steps: the collect step copies the editor's state into members, and the
 * process step turns those members into a DOM document and an XPath result. Both products lean on
 * one cached input tree, keyed by the sync ID of the text it was parsed from, so the DOM step can
 * leave a tree that the XPath step picks up. Failures travel as data: a document wrapper carrying
 * parse errors, an error list or a single XPath error. Collect has to come first, since it sets
 * the flags, the snapshot and the ID that processing relies on.
 */
#include "Sync/SyncThreadXMLProcessor_y.h"

#include "XML/Filetype_y.h"
#include "XML/XMLDOMParseErrorWrapper_y.h"
#include "XML/XMLDOM_xI.h"
#include "XML/XMLDOM_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XMLInputData_y.h"
#include "XML/XMLLocation_y.h"
#include "XML/XMLPrefixMappings_y.h"
#include "XMLProcessor/JavaEnv_y.h"
#include "XMLProcessor/JavaObject_y.h"
#include "XMLProcessor/JavaXMLDOM_y.h"
#include "XMLProcessor/JavaXOMProcessor_y.h"
#include "XMLProcessor/ProcessorSelector_y.h"
#include "XMLProcessor/XMLErr_y.h"
#include "XMLProcessor/XMLProcessor_y.h"
#include "XMLProcessor/XPath31ErrImprover_y.h"
#include "XPath31/XPath31CheckerWithCache_y.h"
#include "XPath31/XPath31SplitAtCaret_y.h"
#include "json/JSONXMLDOMDocumentBuilder_y.h"

namespace {

const QString XPST0003Doc = QStringLiteral("https://www.w3.org/TR/xpath-31/#ERRXPST0003");

Ref<IyXMLErrs> OneErrorList(const QString &Reason) {
    return New<CyXMLErrs>(std::vector<Ref<IyXMLErr>>{New<CyXMLErr>(Reason)});
}

// The pass gets mappings of its own, so the evaluation on the thread does not read an object the
// editor's control may still be using. An absent mapping stays null.
Ref<IyXMLPrefixMappings> CloneOrNull(const Ref<IyXMLPrefixMappings> &XMLPrefixMappings) {
    return XMLPrefixMappings ? XMLPrefixMappings->Clone() : nullptr;
}

// A DOM view of a Saxon document tree of the Java host; null for a tree of
// another engine or kind.
Ref<IyDOMDocument> DOMViewOfSaxonTree(const Ref<IyXOMInputTree> &XOMInputTree) {
    jobject item;
    try {
        // A tree that no Java object stands behind shows up here as a failed cast. That is an
        // ordinary answer, not an error: the caller then parses the text separately for the DOM.
        item = JavaXOMInputTreeID(XOMInputTree);
    } catch (const std::bad_cast &) {
        return nullptr;
    }
    if (!item)
        return nullptr;
    const Ref<IyJavaEnv> env = JavaEnv();
    // The wrapper gets a fresh local reference, so the reference the tree holds is left alone.
    const Ref<IyJavaObject> node = New<CyJavaObject>(env->NewLocalRef(item), false);
    if (!env->IsInstanceOf(node, env->FindClass(QStringLiteral("net.sf.saxon.s9api.XdmNode"))))
        return nullptr;
    const Ref<IyJavaClass> xdmNode = env->FindClass(QStringLiteral("net.sf.saxon.s9api.XdmNode"));
    // The s9api node is only a shell; the DOM adapter needs the NodeInfo inside it. Wrapping
    // adapts the existing tree instead of copying it.
    const Ref<IyJavaObject> nodeInfo = env->CallObjectMethodA(
        node, env->GetMethodID(xdmNode, "getUnderlyingNode", "()Lnet/sf/saxon/om/NodeInfo;"), nullptr);
    const Ref<IyJavaClass> over = env->FindClass(QStringLiteral("net.sf.saxon.dom.NodeOverNodeInfo"));
    jvalue arg;
    arg.l = nodeInfo->getID();
    const Ref<IyJavaObject> document = env->CallStaticObjectMethodA(
        over, env->GetStaticMethodID(over, "wrap", "(Lnet/sf/saxon/om/NodeInfo;)Lnet/sf/saxon/dom/NodeOverNodeInfo;"),
        &arg);
    // The view is kept in a member and read later on the UI thread. A JNI local reference is valid
    // only in the thread that made it, hence the global one.
    return WrapJavaXMLDOMNode(JavaGlobalObject(document), true).as<IyDOMDocument>();
}

} // namespace

// The document starts as an empty wrapper rather than null, so the getter has an object to give
// before the first pass.
CySyncThreadXMLProcessor::CySyncThreadXMLProcessor(const Ref<IyXPathProcessor> &XPathProcessor)
    : _XMLDOMDocument(New<CyXMLDOMDocument2Wrapper>(nullptr)),
      _XPathProcessor(XPathProcessor ? XPathProcessor : CyProcessorSelector::GetXPathProcessor_SPECIFIED_BY_USER_()) {}

CySyncThreadXMLProcessor::~CySyncThreadXMLProcessor() = default;

Ref<IyFiletype> CySyncThreadXMLProcessor::getFiletype() { return _Filetype; }
Ref<IxXMLNode> CySyncThreadXMLProcessor::getXMLNode() { return _XMLNode; }
Ref<IyProcessorInfo> CySyncThreadXMLProcessor::getXPathProcessorInfo() { return _XPathProcessorInfo; }
Ref<IXMLDOMXPathList> CySyncThreadXMLProcessor::getXPathXMLDOMXPathList() { return _XPathXMLDOMXPathList; }
Ref<IyXMLErrs> CySyncThreadXMLProcessor::getXPathXMLErrs() { return _XPathXMLErrs; }
Ref<IyXMLErr> CySyncThreadXMLProcessor::getXPathXPathErr() { return _XPathXPathErr; }

void CySyncThreadXMLProcessor::CollectData_SYNCHRONIZED(const Ref<IySyncControl> &Editor,
                                                        const Ref<IySyncControl> &XPathEvaluator,
                                                        bool PrepareXMLDOMDocument, bool PrepareXMLNode,
                                                        bool PrepareXPath) {
    _Filetype = Editor->getFiletype();
    _XPath = XPathEvaluator->getXPath2();
    _PrepareXMLDOMDocument = PrepareXMLDOMDocument;
    _PrepareXMLNode = PrepareXMLNode;
    _PrepareXPath = PrepareXPath;
    // Both the DOM and the XPath are made from the text. The node at the caret comes straight from
    // the editor's control, so a pass that wants only the node takes no snapshot.
    _PrepareXMLInputData = PrepareXMLDOMDocument || PrepareXPath;
    if (_PrepareXMLInputData) {
        // The ID is read together with the text because it becomes the version mark of everything
        // made from this snapshot, including the cached input tree.
        _XMLInputDataOrErrorSyncID = Editor->getSyncID();
        _XMLInputDataOrError = Editor->getXMLInputDataOrError();
        _XMLInputXMLPrefixMappings = CloneOrNull(Editor->getPrefixMappings());
        _XMLInputXMLPrefixMappingsWithPrefixDefaultNamespace = CloneOrNull(
            Editor->getPrefixMappingsWithPrefixDefaultNamespace(CyProcessorSelector::GetXPathPrefixDefaultNamespace(),
                                                                CyProcessorSelector::IsXPath10()));
        _XPathPrefixDefaultNamespaceForViewing = CyProcessorSelector::GetXPathPrefixDefaultNamespaceForViewing();
    } else {
        _XMLInputDataOrError = nullptr;
        _XMLInputDataOrErrorSyncID = -1;
        _XMLInputXMLPrefixMappings = nullptr;
        _XMLInputXMLPrefixMappingsWithPrefixDefaultNamespace = nullptr;
        _XPathPrefixDefaultNamespaceForViewing.clear();
    }
    if (PrepareXMLNode) {
        _XMLNodeSyncID = Editor->getSyncID();
        _XMLNode = Editor->getXMLNode(_XMLRoot);
    }
}

void CySyncThreadXMLProcessor::ProcessData_IN_THREAD() {
    // The snapshot goes at the end of the pass whatever happens in it.
    struct TyRelease {
        Ref<IyXMLInputDataOrError> &Snapshot;
        ~TyRelease() { Snapshot = nullptr; }
    } release{_XMLInputDataOrError};
    // The DOM goes first: it may parse the input tree under the current sync ID, and the XPath
    // step then finds it ready.
    if (_PrepareXMLDOMDocument)
        ProcessXMLDOMDocument();
    if (_PrepareXPath)
        ProcessXPath();
}

void CySyncThreadXMLProcessor::ProcessXMLDOMDocument() {
    // Without readable text the method leaves before touching the document or its ID, so the two
    // still belong together.
    const Ref<IyXMLInputData> input = _XMLInputDataOrError ? _XMLInputDataOrError->getXMLInputData() : nullptr;
    if (!input)
        return;
    // A missing file type counts as plain text and so ends in the branch that reports an invalid
    // document.
    const TyFiletypeID id = _Filetype ? _Filetype->getID() : TyFiletypeID::idText;
    if (id == TyFiletypeID::idXML) {
        // When the XPath's tree is wanted too and is a Saxon tree, the text is
        // parsed once for both.
        if (_PrepareXPath) {
            OpenXOMInputTree(input);
            // The text has just failed to parse, so its errors go into the document directly
            // instead of parsing it a second time.
            if (!_XPathXOMInputTree) {
                _XMLDOMDocument = New<CyXMLDOMDocument2Wrapper>(_XPathXOMInputTreeErrs);
                _XMLDOMDocumentSyncID = _XMLInputDataOrErrorSyncID;
                return;
            }
            if (const Ref<IyDOMDocument> view = DOMViewOfSaxonTree(_XPathXOMInputTree)) {
                _XMLDOMDocument = view;
                _XMLDOMDocumentSyncID = _XMLInputDataOrErrorSyncID;
                return;
            }
        }
        Ref<IyXMLErrs> errs;
        // This parse uses Saxon whichever XPath processor is selected, and leaves the cached input
        // tree untouched.
        const Ref<IyDOMDocument> document = New<CySaxonHE12XOMProcessor>()->OpenXMLDOMDocument(input, errs);
        _XMLDOMDocument = document ? document : Ref<IyDOMDocument>(New<CyXMLDOMDocument2Wrapper>(errs));
    } else if (id == TyFiletypeID::idJSON) {
        // The XML view of the JSON text; a text that does not read, is too
        // deep or too large gives a document whose parse error says why.
        try {
            _XMLDOMDocument = New<CyJSONXMLDOMDocumentBuilder>()->Build(input);
        } catch (const CyExceptionBase &E) {
            _XMLDOMDocument = New<CyXMLDOMDocument2Wrapper>(OneErrorList(E.getMessage()));
        }
    } else {
        _XMLDOMDocument = New<CyXMLDOMDocument2Wrapper>(OneErrorList(QStringLiteral("Invalid XOM")));
    }
    _XMLDOMDocumentSyncID = _XMLInputDataOrErrorSyncID;
}

void CySyncThreadXMLProcessor::ProcessXPath() {
    // The ID is set before the early returns, so an empty XPath or an error also counts as the
    // result for this text version.
    _XPathSyncID = _XMLInputDataOrErrorSyncID;
    _XPathProcessorInfo = _XPathProcessor->getProcessorInfo();
    _XPathXMLDOMXPathList = nullptr;
    if (_XPath.isEmpty()) {
        _XPathXMLErrs = nullptr;
        _XPathXPathErr = nullptr;
        return;
    }
    const Ref<IyXMLInputData> input = _XMLInputDataOrError ? _XMLInputDataOrError->getXMLInputData() : nullptr;
    if (!input) {
        _XPathXMLErrs = OneErrorList(_XMLInputDataOrError ? _XMLInputDataOrError->getError() : QString());
        _XPathXPathErr = nullptr;
        return;
    }
    _XPathXPathErr = nullptr;
    if (!XPath31CheckerWithCache()->Check(XPST0003Doc, QStringLiteral("XPST0003"), _XPath, TyXPath31ParserRule::xprExpr,
                                          _XPathXPathErr)) {
        // The syntax error stands; the document is not parsed for it.
        _XPathXMLErrs = nullptr;
        return;
    }
    _XPathXPathErr = nullptr;
    OpenXOMInputTree(input);
    // The errors are taken from the cache even when nothing was parsed now: a new XPath on the
    // same broken text reports them again.
    _XPathXMLErrs = _XPathXOMInputTreeErrs;
    if (_XPathXOMInputTree) {
        _XPathXMLDOMXPathList = _XPathProcessor->EvaluateFromXOMInputTree(
            _XPath, _XPathXOMInputTree, _XMLInputXMLPrefixMappingsWithPrefixDefaultNamespace, _XPathXPathErr);
    }
    if (!_XPathXMLDOMXPathList && _XPathXPathErr)
        WidenXPathErr();
    // When there is no result, errors of the document take precedence over an XPath error, so only
    // one kind is reported.
    if (!_XPathXMLDOMXPathList && _XPathXMLErrs)
        _XPathXPathErr = nullptr;
}

bool CySyncThreadXMLProcessor::OpenXOMInputTree(const Ref<IyXMLInputData> &XMLInputData) {
    // One parse per text version; a document that did not parse keeps its
    // errors, without a new parse, until the text changes.
    if (_XPathXOMInputTreeParsed && _XPathXOMInputTreeSyncID == _XMLInputDataOrErrorSyncID)
        return false;
    // Tree and errors are both reset, so nothing of the previous text version remains beside the
    // new ID. The separate parsed flag is needed because a null tree can also mean a failed parse.
    _XPathXOMInputTree = nullptr;
    _XPathXOMInputTreeErrs = nullptr;
    _XPathXOMInputTreeParsed = true;
    _XPathXOMInputTreeSyncID = _XMLInputDataOrErrorSyncID;
    ++_XOMInputTreeParseCount;
    _XPathXOMInputTree = _XPathProcessor->OpenXOMProcessor()->OpenXOMInputTreeFromXMLInputData(XMLInputData,
                                                                                               _XPathXOMInputTreeErrs);
    return true;
}

// Turns an error that has only a start column into a range, changing the error's location in
// place. Columns count from 1 and the end is exclusive. For "a/b/@id" with the error at column 5
// and the token "@id", the end becomes 5 + 3 = 8; if the location is not adjusted further, the
// attribute step then moves the start to 6 and sets the end to 6 + 2 = 8, which covers just "id".
void CySyncThreadXMLProcessor::WidenXPathErr() {
    const Ref<IyXMLLocation> location = _XPathXPathErr->getLocation();
    // A location that already has an end is left as it is, and one without a valid start has no
    // token to look for.
    if (!location || location->getLinepos2() != -1 || location->getLinepos() < 1)
        return;
    QString left, tokenToCaret, token, tokenWithContinuation;
    // The split takes a caret offset counted from 0, so column 1 becomes offset 0.
    SplitXPath31AtCaret(_XPath, location->getLinepos() - 1, TyXPath31ParserRule::xprExpr, left, tokenToCaret, token,
                        tokenWithContinuation);
    location->setLinepos2(location->getLinepos() + int32_t(token.size()));
    // The token under Saxon's column may not be the offending one.
    ImproveXPathLocationBySaxon(_XPath, location);
    if (token.startsWith(QLatin1Char('@'))) {
        // An attribute step: the name after the "@" only (the scanner may
        // give the "@" and the name as two tokens).
        const QString name = (token.size() > 1 ? token : tokenWithContinuation).mid(1).trimmed();
        location->setLinepos(location->getLinepos() + 1);
        location->setLinepos2(location->getLinepos() + int32_t(name.size()));
    }
}
