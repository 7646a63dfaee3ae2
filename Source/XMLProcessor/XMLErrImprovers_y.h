#pragma once
// The error improver table: by an error's reason ID, the improver that moves
// the error onto the token of the editor text it is about, with two general
// improvers as the fallback chain.

#include "Text/TextItems_xI.h"
#include "XML/Filetype_y.h"
#include "XMLProcessor/XMLErr_y.h"

class IyXMLErrImprovers : public virtual IyObject {
public:
    // The improved error, or XMLErr itself when nothing places it. Errors of
    // documents other than DTDs and XML come back unchanged. A failing
    // improver never escapes.
    virtual Ref<IyXMLErr> Improve(const Ref<IyFiletype> &Filetype, const Ref<IxTextItems> &TextItems,
                                  const Ref<IyXMLErr> &XMLErr) = 0;
};

// The process-wide table, made on first use (UI thread only).
Ref<IyXMLErrImprovers> XMLErrImprovers();
