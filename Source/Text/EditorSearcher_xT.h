/*
 * Joins an editor with a searcher made for it to carry out the Find and Replace commands.
 */
#pragma once

#include "Text/EditorSearcher_xI.h"
#include "Text/Editor_xI.h"
#include "Text/EuroSearcher40_xT.h"

class TxEditorSearcher : public CyObject, public virtual IxEditorSearcher {
public:
    // The editor outlives this object.
    explicit TxEditorSearcher(IxEditor *Editor);
    bool Search(const QString &SearchWhat, TxEuroSearcherOptions Options, bool &WrappedAround) override;
    bool Replace(const QString &SearchWhat, const QString &ReplaceWith, TxEuroSearcherOptions Options,
                 bool &WrappedAround) override;

private:
    // A plain pointer, which does not keep the editor alive.
    IxEditor *_Editor;
    // Kept between calls, so that Match and Translate in one Replace go to the same searcher.
    Ref<IxEuroSearcher40> _EuroSearcher;
};
