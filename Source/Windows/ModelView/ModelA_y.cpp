/*
 * Serves as model data a document whose root a handler fills, or a placeholder element when there
 * is no handler; each Synchronize replaces the document.
 */
#include "Windows/ModelView/ModelA_y.h"

TyModelA::TyModelA(QObject *Owner) : TyModel(Owner) { SetMV(New<CyComponentMV<TyModelA>>(this)); }

TyModelA::~TyModelA() { DetachMV(); }

void TyModelA::setOnCreateXMLData(const TyCreateXMLDataEvent &Handler) {
    OnCreateXMLDataEvent = Handler;
    GetAsMV()->Update(true);
}

void TyModelA::Synchronize(bool) {
    const Ref<IyDOMDocument> document = CreateDOMDocument(false);
    const Ref<IyDOMElement> root = document->createElement(QStringLiteral("root"));
    document->setDocumentElement(root);
    if (OnCreateXMLDataEvent) {
        OnCreateXMLDataEvent(this, root);
    } else {
        const Ref<IyDOMElement> fake = document->createElement(QStringLiteral("fake"));
        fake->appendChild(document->createTextNode(QStringLiteral("fake")));
        root->appendChild(fake);
    }
    _XMLDOMDocument = document;
    // The XML text is compared because the document is new each time; only different text raises
    // the change count.
    if (QString xml = root->getXML(); xml != _XML) {
        _XML = std::move(xml);
        ++_ChangeCount;
    }
}

Ref<IyDOMNode> TyModelA::getXMLData() {
    // Null until Synchronize has run once.
    return _XMLDOMDocument ? Ref<IyDOMNode>(_XMLDOMDocument->getDocumentElement()) : nullptr;
}
