#include "XML/MSXMLDOMDocumentLoader_y.h"

#include "Collections/Assert_y.h"
#include "DOM/MSXML/Fetch.h"

namespace {

constexpr const char *cModule = "Source/XML/MSXMLDOMDocumentLoader_y";

bool Load(const Ref<IyDOMDocument> &XMLDOMDocument, const QString &BaseURL, const Ref<IyInputStream> &InputStream,
          const QString &DoctypeSystemID) {
    // The scope carries the DOCTYPE system ID to the fetches of this load;
    // the document's own scope decides whether they may happen.
    TyMSXMLFetchScope scope(false, DoctypeSystemID);
    try {
        return XMLDOMDocument->Load(InputStream, BaseURL);
    } catch (const std::exception &) {
        // A load that did not finish is a failed load, never a success.
        return false;
    }
}

} // namespace

bool CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_(const Ref<IyDOMDocument> &XMLDOMDocument, const QString &BaseURL,
                                                 const Ref<IyInputStream> &InputStream) {
    yAssert(!(XMLDOMDocument->getValidateOnParse() && XMLDOMDocument->getResolveExternals()), cModule, __LINE__);
    return Load(XMLDOMDocument, BaseURL, InputStream, QString());
}

bool CyMSXMLDOMDocumentLoader::Load_SYNCHRONOUS_WithXXECheck_(const Ref<IyDOMDocument> &XMLDOMDocument,
                                                              const QString &BaseURL,
                                                              const Ref<IyInputStream> &InputStream,
                                                              const QString &DoctypeSystemID) {
    yAssert(XMLDOMDocument->getValidateOnParse() && XMLDOMDocument->getResolveExternals(), cModule, __LINE__);
    return Load(XMLDOMDocument, BaseURL, InputStream, DoctypeSystemID);
}
