#pragma once
// Loads DOM documents synchronously from the program's own streams under a
// base URL of the caller's choosing: relative references (DTD, entities,
// schemas) resolve against it and are fetched through the layer's opener on
// the loading thread. The answer is true only when the document was read and
// accepted; otherwise the reason is in the document's parse error.

#include "DOM/MSXML/DOM.h"

class CyMSXMLDOMDocumentLoader {
public:
    // validateOnParse and resolveExternals must not both be true.
    static bool Load_SYNCHRONOUS_(const Ref<IyDOMDocument> &XMLDOMDocument, const QString &BaseURL,
                                  const Ref<IyInputStream> &InputStream);
    // validateOnParse and resolveExternals must both be true; every fetch of
    // the load carries DoctypeSystemID for the opener's origin check (empty:
    // no check).
    static bool Load_SYNCHRONOUS_WithXXECheck_(const Ref<IyDOMDocument> &XMLDOMDocument, const QString &BaseURL,
                                               const Ref<IyInputStream> &InputStream, const QString &DoctypeSystemID);
};
