#pragma once
// The Ctrl-click hyperlinks of an editor: the text at a position that leads
// to another document. For now the rule that holds in every kind of
// document: a URL written out in the text leads to its document.

#include "Windows/Editor/EditorHyperlinkLocation_y.h"
#include "Windows/EditorServices/EditorHyperlinkDetectorInText_y.h"

class CyEditorHyperlinkDetector : public CyObject, public virtual IyEditorHyperlinkDetector {
public:
    CyEditorHyperlinkDetector();

    bool Detect(TxEditor *Editor, int32_t Line, int32_t Linepos,
                Ref<IyEditorHyperlinkLocation> &HyperlinkLocationSource,
                Ref<IyEditorHyperlinkLocation> &HyperlinkLocationTarget) override;
    bool DetectCheckOnly(TxEditor *Editor, int32_t Line, int32_t Linepos,
                         Ref<IyEditorHyperlinkLocation> &HyperlinkLocationSource) override;

protected:
    virtual bool Detect(TxEditor *Editor, int32_t Line, int32_t Linepos, bool CheckOnly,
                        Ref<IyEditorHyperlinkLocation> &HyperlinkLocationSource,
                        Ref<IyEditorHyperlinkLocation> &HyperlinkLocationTarget);

private:
    Ref<IyEditorHyperlinkDetectorInText> _EditorHyperlinkDetectorInText;
};

// The module list installs the detector as the editors' factory.
void InstallEditorHyperlinkDetector();
void UninstallEditorHyperlinkDetector();
