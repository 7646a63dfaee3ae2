/*
 * Lets the text model create file-type records without knowing their class. Installing registers
 * one factory, through which markup documents get a changed copy of their record or a binary one;
 * uninstalling clears the registration. The factory has no fields, so each result depends on the
 * arguments alone.
 */
#include "XML/FiletypeTextHooks_y.h"

#include "Text/MarkupDocumentFiletype_y.h"
#include "XML/FiletypeDetector_y.h"

namespace {

// Markup documents hold this layer's file-type records.
class CyFiletypeFactory : public CyObject, public virtual IyMarkupDocumentFiletypeFactory {
public:
    Ref<IyMarkupDocumentFiletype> Renew(const Ref<IyMarkupDocumentFiletype> &Current, const Ref<IyURL> &URL,
                                        bool URLIsReal, bool BOM, const Ref<IyEncoding> &Encoding,
                                        bool EncodingFixed) override {
        const Ref<IyFiletype> current = Current.as<IyFiletype>();
        // The URL passed in wins, then that of the current record, and the placeholder serves a
        // document that has neither.
        const Ref<IyURL> url = URL ? URL : current ? current->getURL() : PlaceholderDocumentURL();
        if (!current) {
            // The default record: a plain XML file with the footprint of no text.
            const Ref<IyXMLFootprint> footprint = New<CyXMLFootprint>(url, URLIsReal, New<CyInputStreamNIL>(),
                                                                      TyFiletypeDetectorOptionsType{},
                                                                      TyXMLFootprintOptionsType::foRootOnly);
            return New<CyFiletype>(url, URLIsReal, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
                                   TyFiletypeIDSchema::idsXMLFileWithoutSchema, BOM, Encoding, EncodingFixed,
                                   FiletypeImageIndex(TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile),
                                   footprint);
        }
        // Records are immutable, so a change means a new one: kinds, icon and footprint carry over
        // without a new detection, while the static flag starts at false again. The footprint is
        // read through getXMLFootprint because getAsXML would throw where there is none.
        return New<CyFiletype>(url, URLIsReal, current->getID(), current->getIDNamespace(), current->getIDSchema(), BOM,
                               Encoding, EncodingFixed, current->getImageIndex(),
                               current.as<CyFiletype>() ? current.as<CyFiletype>()->getXMLFootprint() : nullptr);
    }
    Ref<IyMarkupDocumentFiletype> Binary(const Ref<IyURL> &URL) override {
        return CyFiletypeDetector::Binary(URL ? URL : PlaceholderDocumentURL());
    }
};

} // namespace

void InstallFiletypeTextHooks() { SetMarkupDocumentFiletypeFactory(New<CyFiletypeFactory>()); }

void UninstallFiletypeTextHooks() { SetMarkupDocumentFiletypeFactory(nullptr); }
