#pragma once
// What the layers below the editor control read of the document an editor
// shows: its file-type record, its live line records and its URL. The editor
// control implements it; nothing here takes the document's lock.

#include "IO/URL_y.h"
#include "Text/MarkupDocumentFiletype_y.h"
#include "Text/TextList_xI.h"

class IxEditorDocument : public virtual IxObject {
public:
    // The markup document's file-type record (the XML layer's IyFiletype).
    virtual Ref<IyMarkupDocumentFiletype> getFiletype() = 0;
    // The document's current text list itself, not a copy.
    virtual Ref<IxTextListRD> getTextList() = 0;
    // The document's URL when it is real, else the editor's untitled URL.
    virtual Ref<IyURL> getURL() = 0;
};
