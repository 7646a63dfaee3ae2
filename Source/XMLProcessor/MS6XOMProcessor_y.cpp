/*
 * Parses an XML document into a DOM tree prepared for XPath and wraps it, with its file type, as
 * an input tree. The public open methods all end in Open, which sets up the document, loads it and
 * then merges its text nodes. A document that does not load gives null, with the parser's error in
 * XMLErrs. The factory lookup and the processor information shared by the MSXML processors are
 * here too.
 */
#include "XMLProcessor/MS6XOMProcessor_y.h"

#include "Collections/ResourceStrings_y.h"
#include "XML/Filetype_y.h"
#include "XML/MSXMLDOMDocumentLoader_y.h"
#include "XMLProcessor/FatalXMLErrs_y.h"
#include "XMLProcessor/MSXMLDOM_y.h"
#include "XMLProcessor/MSXMLErrs_y.h"

static const ResourceString SXPath10NeedsXML(
    "MS6XOMProcessor_y",
    "XPath 1.0 evaluates XML documents only. Choose XPath 3.1 in the XPath preferences to evaluate a JSON document.");

Ref<IyProcessorInfo> MSXMLProcessorInfo(const Ref<IyMSXMLFactory> &MSXMLFactory) {
    return New<CyProcessorInfo>(MSXMLFactory->getName(), MSXMLFactory->getNameWithVersion());
}

// Looks the factory up by name on each call; the processors call it once, in their constructors,
// and keep the result.
Ref<IyMSXMLFactory> MSXML6Factory() { return MSXMLFactories()->getMSXMLFactoriesByName(QStringLiteral("MSXML 6")); }

CyMS6XOMProcessor::CyMS6XOMProcessor() : _MSXMLFactory(MSXML6Factory()) {}

// The settings act on the parse, so they must all be made before the load. The error is read from
// the same document before the reference to it is dropped.
Ref<IyDOMDocument> CyMS6XOMProcessor::Open(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    const Ref<IyDOMDocument> doc = _MSXMLFactory->CreateXMLDOMDocument();
    doc->setAsync(false);
    doc->setPreserveWhiteSpace(false);
    doc->setResolveExternals(true);
    doc->setSchemas(nullptr);
    doc->setProperty(QStringLiteral("NewParser"), true);
    doc->setProperty(QStringLiteral("NormalizeAttributeValues"), true);
    doc->setValidateOnParse(false);
    const QString url = XMLInputData->getFiletype()->getURL()->getToStr();
    if (!CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(doc, url, XMLInputData->OpenRewindableInputStream())) {
        XMLErrs = New<CyMSXMLErrs>(getProcessorInfo(), CyXMLError::Create_FFF(url, doc->getParseError()));
        return nullptr;
    }
    // XPath sees character data as one text node, so the pieces are joined once the tree is
    // complete: a, a CDATA section b and then c become the single text abc. Without this, text()
    // could return several nodes for one run of text.
    MSXMLDOMTextExpert()->ConcatCDATAAndEntitiesAndText(doc);
    return doc;
}

// Goes through the virtual OpenXMLInputTree, so a class that overrides that method changes this
// result too.
Ref<IyDOMDocument> CyMS6XOMProcessor::OpenXMLDOMDocument(const Ref<IyXMLInputData> &XMLInputData,
                                                         Ref<IyXMLErrs> &XMLErrs) {
    return OpenXMLInputTree(XMLInputData, XMLErrs).as<IyDOMDocument>();
}

Ref<IyObject> CyMS6XOMProcessor::OpenXMLInputTree(const Ref<IyXMLInputData> &XMLInputData, Ref<IyXMLErrs> &XMLErrs) {
    return Open(XMLInputData, XMLErrs);
}

Ref<IyXOMInputTree> CyMS6XOMProcessor::OpenXOMInputTreeFromXMLInputData(const Ref<IyXMLInputData> &XMLInputData,
                                                                        Ref<IyXMLErrs> &XMLErrs) {
    // A JSON text would only meet the XML parser's first complaint.
    const Ref<IyFiletype> filetype = XMLInputData->getFiletype();
    // The file type decides, not the content. An input without a file type is not stopped here.
    if (filetype && filetype->getID() == TyFiletypeID::idJSON) {
        XMLErrs = New<CyFatalXMLErrs>(getProcessorInfo(), filetype->getURL()->getToStr(), SXPath10NeedsXML.get(),
                                      TyXMLErrSeverity::errError);
        return nullptr;
    }
    const Ref<IyDOMDocument> doc = Open(XMLInputData, XMLErrs);
    if (!doc)
        return nullptr;
    // The tree holds a reference to the document, so the nodes live as long as the tree does.
    return New<CyMSXOMInputTree>(doc, XMLInputData->getFiletype());
}

// The searches below throw instead of returning null, so that a missing feature is not taken for
// an empty result.
Ref<IyXOMInputTree> CyMS6XOMProcessor::Find(const Ref<IyXOMInputTree> &, int32_t, int32_t) {
    throw CyShouldNeverHappenException();
}

Ref<IXMLDOMXOMList> CyMS6XOMProcessor::GetAllAttributeNames(const Ref<IyXOMInputTree> &) {
    throw CyShouldNeverHappenException();
}

Ref<IXMLDOMXOMList> CyMS6XOMProcessor::GetAllElementNames(const Ref<IyXOMInputTree> &) {
    throw CyShouldNeverHappenException();
}

Ref<IyProcessorInfo> CyMS6XOMProcessor::getProcessorInfo() { return MSXMLProcessorInfo(_MSXMLFactory); }
