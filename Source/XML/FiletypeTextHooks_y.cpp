#include "XML/FiletypeTextHooks_y.h"

#include "Text/MarkupDocumentFiletype_y.h"
#include "XML/FiletypeDetector_y.h"

namespace {
Ref<IyFiletype> AsFiletype(const Ref<IyObject> &Filetype) {
    const Ref<IyFiletype> filetype = Filetype.as<IyFiletype>();
    if (!filetype)
        throw CyShouldNeverHappenException();
    return filetype;
}

Ref<IyObject> Renew(const Ref<IyObject> &Current, const Ref<IyURL> &URL, bool URLIsReal, bool BOM,
                    const Ref<IyEncoding> &Encoding, bool EncodingFixed) {
    const Ref<IyFiletype> current = Current.as<IyFiletype>();
    const Ref<IyURL> url = URL ? URL : current ? current->getURL() : PlaceholderDocumentURL();
    if (!current) {
        // The default record: a plain XML file with the footprint of no text.
        const Ref<IyXMLFootprint> footprint =
            New<CyXMLFootprint>(url, URLIsReal, New<CyInputStreamNIL>(), TyFiletypeDetectorOptionsType{},
                                TyXMLFootprintOptionsType::foRootOnly);
        return New<CyFiletype>(url, URLIsReal, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                               TyFiletypeIDSchema::idsXMLFileWithoutSchema, BOM, Encoding, EncodingFixed,
                               FiletypeImageIndex(TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile),
                               footprint);
    }
    return New<CyFiletype>(url, URLIsReal, current->getID(), current->getIDNamespace(), current->getIDSchema(), BOM,
                           Encoding, EncodingFixed, current->getImageIndex(),
                           current.as<CyFiletype>() ? current.as<CyFiletype>()->getXMLFootprint() : nullptr);
}
}  // namespace

void InstallFiletypeTextHooks() {
    TyMarkupDocumentFiletypeHooks hooks;
    hooks.Renew = &Renew;
    hooks.Binary = [](const Ref<IyURL> &URL) -> Ref<IyObject> {
        return CyFiletypeDetector::Binary(URL ? URL : PlaceholderDocumentURL());
    };
    hooks.getURL = [](const Ref<IyObject> &F) { return AsFiletype(F)->getURL(); };
    hooks.getURLIsReal = [](const Ref<IyObject> &F) { return AsFiletype(F)->getURLIsReal(); };
    hooks.getBOM = [](const Ref<IyObject> &F) { return AsFiletype(F)->getBOM(); };
    hooks.getEncoding = [](const Ref<IyObject> &F) { return AsFiletype(F)->getEncoding(); };
    hooks.getEncodingFixed = [](const Ref<IyObject> &F) { return AsFiletype(F)->getEncodingFixed(); };
    SetMarkupDocumentFiletypeHooks(hooks);
}

void UninstallFiletypeTextHooks() { SetMarkupDocumentFiletypeHooks(TyMarkupDocumentFiletypeHooks{}); }
