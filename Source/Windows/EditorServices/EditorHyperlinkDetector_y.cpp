#include "Windows/EditorServices/EditorHyperlinkDetector_y.h"

#include "Windows/Editor/Editor_xT.h"
#include "XML/Filetype_y.h"

CyEditorHyperlinkDetector::CyEditorHyperlinkDetector()
    : _EditorHyperlinkDetectorInText(New<CyEditorHyperlinkDetectorInText>()) {}

bool CyEditorHyperlinkDetector::Detect(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                       Ref<IyEditorHyperlinkLocation> &HyperlinkLocationSource,
                                       Ref<IyEditorHyperlinkLocation> &HyperlinkLocationTarget) {
    return Detect(Editor, Line, Linepos, false, HyperlinkLocationSource, HyperlinkLocationTarget);
}

bool CyEditorHyperlinkDetector::DetectCheckOnly(TxEditor *Editor, int32_t Line, int32_t Linepos,
                                                Ref<IyEditorHyperlinkLocation> &HyperlinkLocationSource) {
    Ref<IyEditorHyperlinkLocation> target;
    return Detect(Editor, Line, Linepos, true, HyperlinkLocationSource, target);
}

bool CyEditorHyperlinkDetector::Detect(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly,
                                       Ref<IyEditorHyperlinkLocation> &HyperlinkLocationSource,
                                       Ref<IyEditorHyperlinkLocation> &HyperlinkLocationTarget) {
    HyperlinkLocationSource = nullptr;
    HyperlinkLocationTarget = nullptr;
    const Ref<IxTextListRD> lines = Editor->getTextList();
    if (Line < 1 || Line > lines->getCount()) return false;
    const TxItem *item = lines->getItems(Line);
    int32_t head = -1, tail = -1;
    if (!_EditorHyperlinkDetectorInText->Detect(&item->TextUTF16, Linepos, head, tail)) return false;
    // A text that is no valid URL is no link, also for the check: a link
    // shown is one that can be followed.
    const Ref<IyURL> url = CyURL::TryNew(item->TextUTF16.getMiddOfText(head, tail - head + 1));
    if (!url) return false;
    const Ref<IyFiletype> filetype = Editor->getFiletypeRecord();
    HyperlinkLocationSource =
        New<CyEditorHyperlinkLocation>(filetype ? filetype->getURL() : Editor->getURL(), Line, head, Line, tail + 1);
    if (!CheckOnly) HyperlinkLocationTarget = New<CyEditorHyperlinkLocation>(url, -1, -1, -1, -1);
    return true;
}

void InstallEditorHyperlinkDetector() {
    SetEditorHyperlinkDetectorFactory([] { return Ref<IyEditorHyperlinkDetector>(New<CyEditorHyperlinkDetector>()); });
}

void UninstallEditorHyperlinkDetector() { SetEditorHyperlinkDetectorFactory(nullptr); }
