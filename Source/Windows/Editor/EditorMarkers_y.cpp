#include "Windows/Editor/EditorMarkers_y.h"

#include "IO/URL_y.h"

#include <algorithm>
#include <exception>

TyEditorMarkers::TyEditorMarkers(const Ref<IxMarkupDocument> &MarkupDocument, std::function<void()> OnChange)
    : _MarkupDocument(MarkupDocument), _MarkupMarkers(MarkupDocument->CreateMarkupMarkers()) {
    if (OnChange)
        _MarkupMarkers->setOnChange([OnChange = std::move(OnChange)](IxObject *) { OnChange(); });
}

// The markers may outlive their holder (a painter keeps them): they report
// to nobody then.
TyEditorMarkers::~TyEditorMarkers() { _MarkupMarkers->setOnChange(nullptr); }

Ref<IyGUID> TyEditorMarkers::CreateMarker(const Ref<IyXMLLocation> &Location, bool Visible,
                                          const Ref<IyXMLErr> &XMLErr) {
    int32_t c1 = -1, l1 = -1, c2 = -1, l2 = -1;
    if (Location && Location->getLine() != -1) {
        l1 = Location->getLine();
        c1 = std::max(1, Location->getLinepos());
        const bool ranged = Location->getLinepos() != -1 && Location->getLine2() != -1 && Location->getLinepos2() != -1;
        l2 = ranged ? Location->getLine2() : l1;
        c2 = ranged ? Location->getLinepos2() : c1;
    }
    return _MarkupMarkers->CreateMarker(c1, l1, c2, l2, Visible, XMLErr)->getGUID();
}

void TyEditorMarkers::CreateMarkers(const Ref<IyURL> &URL, const std::vector<Ref<IyXMLErrs>> &XMLErrCluster) {
    for (const Ref<IyXMLErrs> &errs : XMLErrCluster) {
        for (int32_t i = 0; i < errs->getCount(); ++i) {
            const Ref<IyXMLErr> err = errs->getXMLErr(i);
            const Ref<IyXMLLocation> location = err->getLocation();
            bool same = false;
            try {
                same = URL && location && URL->IsSameAsObject(New<CyURL>(location->getURL()));
            } catch (const std::exception &) {
                // A URL that cannot be compared is another document's.
            }
            CreateMarker(same ? location : Ref<IyXMLLocation>(), true, err);
        }
    }
}
