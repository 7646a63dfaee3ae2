#include "XMLProcessor/XSLTStylesheetCollector_y.h"

#include "XML/Redirector_y.h"
#include "XML/XMLFootprintURLs_y.h"

void CyXSLTStylesheetCollector::Collect(const Ref<IyURL> &URL) { Collect(URL, 0, New<CyURLs>()); }

void CyXSLTStylesheetCollector::Collect(const Ref<IyURL> &URL, const Ref<IyURLs> &URLs) { Collect(URL, 0, URLs); }

void CyXSLTStylesheetCollector::Collect(const Ref<IyURL> &URL, int32_t Depth, const Ref<IyURLs> &URLs) {
    if (!URL)
        return;
    // A names listener reads each stylesheet's text: it gets the content
    // opened here instead of opening every file a second time.
    auto *names = dynamic_cast<CyXSLTStylesheetCollectorNamesListener *>(_Listener.get());
    Ref<IyXMLInputData> data;
    Ref<IyFiletype> filetype;
    try {
        data = Redirector()->OpenAsXMLInputData(URL, !names);
        filetype = data ? data->getFiletype() : Ref<IyFiletype>();
    } catch (const std::exception &) {
        // A missing or unreadable module ends its own branch only; the
        // stylesheet that names it reports that when it is processed.
        return;
    }
    if (!filetype || filetype->getID() != TyFiletypeID::idXML ||
        filetype->getIDNamespace() != TyFiletypeIDNamespace::idnXSLTStylesheet)
        return;
    const Ref<IyURL> url = filetype->getURL();
    // One search: an insert keeps the stored URL when it is there already.
    const int32_t visited = URLs->getCount();
    URLs->Insert(url);
    if (URLs->getCount() == visited)
        return;
    const Ref<IyXMLFootprintAsXSLTStylesheet> footprint = filetype->getAsXML()->getAsXSLTStylesheet();
    if (names)
        names->Collect(url, data);
    else
        _Listener->Collect(url, Depth, footprint);
    // The footprint's own URLs of its references spare taking each text
    // apart again.
    auto *made = dynamic_cast<IyXMLFootprintXSLTReferenceURLs *>(footprint.get());
    const Ref<IyFastStringDictionary> groups[] = {footprint->getImportHRefs(), footprint->getIncludeHRefs()};
    for (int group = 0; group < 2; ++group) {
        const Ref<IyFastStringDictionary> &hrefs = groups[group];
        const int32_t count = hrefs ? hrefs->getCount() : 0;
        const std::vector<Ref<IyURL>> *urls = made ? &(group == 0 ? made->getImportURLs() : made->getIncludeURLs())
                                                   : nullptr;
        if (urls && urls->size() != size_t(count))
            urls = nullptr;
        for (int32_t i = 0; i < count; ++i)
            // A reference a catalog maps to no valid URL ends its own branch
            // only, as a missing module does.
            if (const Ref<IyURL> module = urls ? (*urls)[size_t(i)] : CyURL::TryNew(hrefs->getValues(i)))
                Collect(module, Depth + 1, URLs);
    }
}

CyXSLTStylesheetCollectorURLListener::CyXSLTStylesheetCollectorURLListener(const Ref<IyURL> &URL, int32_t &Depth)
    : _URL(URL), _DepthP(&Depth) {
    Depth = -1;
}

void CyXSLTStylesheetCollectorURLListener::Collect(const Ref<IyURL> &URL, int32_t Depth,
                                                   const Ref<IyXMLFootprintAsXSLTStylesheet> &) {
    if (URL->IsSameAsObject(_URL))
        *_DepthP = Depth;
}

CyXSLTStylesheetCollectorNamesListener::CyXSLTStylesheetCollectorNamesListener(
    const Ref<IyXSLTElementDictionary> &XSLTElements, TyXSLTExpertInFileKind Kind)
    : _XSLTElements(XSLTElements), _XSLTExpertInFile(New<CyXSLTExpertInFile>()), _Kind(Kind) {}

void CyXSLTStylesheetCollectorNamesListener::Collect(const Ref<IyURL> &URL, int32_t,
                                                     const Ref<IyXMLFootprintAsXSLTStylesheet> &) {
    Collect(URL, nullptr);
}

void CyXSLTStylesheetCollectorNamesListener::Collect(const Ref<IyURL> &URL, const Ref<IyXMLInputData> &XMLInputData) {
    _XSLTExpertInFile->CollectKind(_Kind, URL, XMLInputData, _XSLTElements);
}
