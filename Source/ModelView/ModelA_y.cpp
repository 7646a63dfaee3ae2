/*
 * Builds a document in memory during synchronisation and serves its root element as the model's
 * data. With a rows handler set, rows equal to the last built ones end the pass before any DOM
 * work. The change count behind getStamp moves only when the root's XML text differs, so an
 * identical rebuild replaces the document but keeps the stamp.
 */
#include "ModelView/ModelA_y.h"

TyModelA::TyModelA(QObject *Owner) : TyModel(Owner) { SetMV(New<CyComponentMV<TyModelA>>(this)); }

TyModelA::~TyModelA() { DetachMV(); }

void TyModelA::setOnCreateXMLData(const TyCreateXMLDataEvent &Handler) {
    OnCreateXMLDataEvent = Handler;
    // Without this, unchanged rows would skip the build and keep the document the former handler
    // filled.
    _RowsBuilt = false;
    GetAsMV()->Update(true);
}

void TyModelA::Synchronize(bool) {
    if (OnGetRowsEvent) {
        QList<QStringList> rows;
        OnGetRowsEvent(this, rows);
        if (_RowsBuilt && rows == _Rows)
            return;
        // The handler reads the new rows; after a build that fails the next
        // pass builds again.
        std::swap(_Rows, rows);
        _RowsBuilt = false;
        try {
            Build();
        } catch (...) {
            std::swap(_Rows, rows);
            throw;
        }
        _RowsBuilt = true;
        return;
    }
    Build();
}

void TyModelA::Build() {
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
    // Assigned only after the handler returns: if it throws, the former document, text and count
    // stay, matching the rows Synchronize puts back.
    _XMLDOMDocument = document;
    if (QString xml = root->getXML(); xml != _XML) {
        _XML = std::move(xml);
        ++_ChangeCount;
    }
}

Ref<IyDOMNode> TyModelA::getXMLData() {
    return _XMLDOMDocument ? Ref<IyDOMNode>(_XMLDOMDocument->getDocumentElement()) : nullptr;
}
