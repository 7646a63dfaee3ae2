#include "XMLProcessor/XMLErrClusterImprover_y.h"

#include "XML/Filetype_y.h"
#include "XMLProcessor/XMLErrImprovers_y.h"

namespace {

// Whether the error's location names the edited document. A location URL
// that is no valid URL names no document of ours.
bool LiesIn(const Ref<IyURL> &EditorURL, const Ref<IyXMLErr> &XMLErr) {
    try {
        const Ref<IyURL> url = New<CyURL>(XMLErr->getLocation()->getURL());
        return EditorURL->IsSameAsObject(url);
    } catch (const std::exception &) {
        // Unreadable or incomparable: the error stays where it was reported.
        return false;
    }
}

} // namespace

Ref<IyXMLErrCluster> CyXMLErrClusterImprover::Improve(const Ref<IxEditorDocument> &Editor,
                                                      const Ref<IyXMLErrCluster> &XMLErrCluster) {
    const Ref<IyXMLErrCluster> result = New<CyXMLErrCluster>();
    const int32_t lists = XMLErrCluster->getCount();
    for (int32_t i = 0; i < lists; ++i) {
        const Ref<IyXMLErrs> input = XMLErrCluster->getXMLErrs(i);
        const Ref<IyFastObjectList<IyXMLErr>> errors = New<CyFastObjectList<IyXMLErr>>();
        const int32_t n = input->getCount();
        for (int32_t j = 0; j < n; ++j) {
            const Ref<IyXMLErr> error = input->getXMLErr(j);
            if (LiesIn(Editor->getURL(), error)) {
                // The editor's current file type and text, not those of the run.
                const Ref<IyFiletype> filetype = Editor->getFiletype().as<IyFiletype>();
                errors->InsertAtEnd(XMLErrImprovers()->Improve(filetype, Editor->getTextList()->getTextItems(), error));
            } else {
                errors->InsertAtEnd(error);
            }
        }
        result->Add(New<CyXMLErrs>(errors));
    }
    return result;
}

Ref<IyXMLErrClusterImprover> XMLErrClusterImprover() {
    static const Ref<IyXMLErrClusterImprover> improver = New<CyXMLErrClusterImprover>();
    return improver;
}
