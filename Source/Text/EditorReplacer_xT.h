#pragma once

#include "Text/EditorReplacer_xI.h"
#include "Text/Editor_xI.h"

class TxEditorReplacer : public TxObject, public virtual IxEditorReplacer {
public:
    // The editor outlives this object.
    explicit TxEditorReplacer(IxEditor *Editor);
    bool ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, TxEuroReplacerOptions Options,
                    Int64 &ReplaceCount) override;
    bool ReplaceRest(const QString &SearchWhat, const QString &ReplaceWith, TxEuroReplacerOptions Options,
                     Int64 &ReplaceCount) override;

private:
    TyArrayOfInt64 SelectionMarkers(const QString &NL);

    IxEditor *_Editor;
    Ref<IxEuroReplacer11> _EuroReplacer;
};

// Puts the text in FIFO (UTF-16 code units) into the editor as one change,
// keeps the view's first visible row and selects from Offset1 (the caret) to
// Offset2, both in the new text with the editor's newline between lines.
void ReplaceEditorTextAndSelect(IxEditor *Editor, const Ref<IyFIFO> &FIFO, Int64 Offset1, Int64 Offset2);
