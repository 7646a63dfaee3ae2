/*
 * Declares two bulk replacements with the same parameters, one for the whole text and one for a
 * part that depends on the selection and direction.
 */
#pragma once
// The editor's Replace All and Replace Rest commands.

#include "Collections/Object_xT.h"
#include "Text/EuroReplacer11_xI.h"

class IxEditorReplacer : public virtual IxObject {
public:
    virtual bool ReplaceAll(const QString &SearchWhat, const QString &ReplaceWith, TxEuroReplacerOptions Options,
                            Int64 &ReplaceCount) = 0;
    // With eurForward the rest runs from the selection start to the end, without it from the
    // document start to the selection end.
    virtual bool ReplaceRest(const QString &SearchWhat, const QString &ReplaceWith, TxEuroReplacerOptions Options,
                             Int64 &ReplaceCount) = 0;
};
