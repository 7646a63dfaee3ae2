#pragma once
// The editor's Find and Replace commands.

#include "Collections/Quintle_y.h"
#include "Text/EuroSearcher40_xI.h"

class IxEditorSearcher : public virtual IyObject {
public:
    // Finds the next match from the selection and selects it.
    virtual bool Search(const QString &SearchWhat, TxEuroSearcherOptions Options, bool &WrappedAround) = 0;
    // Replaces the selection when it is a match, then finds and selects the next one.
    virtual bool Replace(const QString &SearchWhat, const QString &ReplaceWith, TxEuroSearcherOptions Options,
                         bool &WrappedAround) = 0;
};
