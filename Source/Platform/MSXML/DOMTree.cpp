#include "Platform/MSXML/DOMTree.h"

#include "Platform/MSXML/DOMInternal.h"

#include <new>

xmlDocPtr CopyDOMDocumentTree(const Ref<IyDOMDocument> &Document) {
    auto *document = dynamic_cast<CyDOMDocument *>(Document.get());
    if (!document)
        return nullptr;
    TyDOMLock lock(document);
    xmlDocPtr copy = xmlCopyDoc(document->getXmlDoc(), 1);
    if (!copy)
        throw std::bad_alloc();
    for (xmlNodePtr c = copy->children, next; c; c = next) {
        next = c->next;
        if (c->type == XML_PI_NODE && xmlStrEqual(c->name, XmlChars("xml"))) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
    }
    return copy;
}
