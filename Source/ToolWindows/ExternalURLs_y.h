#pragma once
// The other grammar files the active document names, one list for each "Go
// To" submenu of the Schema menu, and Select All on whatever control has the
// keyboard focus.

#include "Collections/Fast/FastDictionary_y.h"
#include "XML/Filetype_y.h"

// Each getter answers a new sorted set (ordinal order, no duplicates; the
// empty string may be a member). A grammar that is not in the cache adds
// nothing: these lists never build one.
class IyFiletypeExternalURLs : public virtual IyObject {
public:
    virtual Ref<IyFastStringDictionary> GetDTDs(const Ref<IyFiletype> &Filetype) = 0;
    virtual Ref<IyFastStringDictionary> GetRelaxNCSchemas(const Ref<IyFiletype> &Filetype) = 0;
    virtual Ref<IyFastStringDictionary> GetRelaxNGSchemas(const Ref<IyFiletype> &Filetype) = 0;
    virtual Ref<IyFastStringDictionary> GetSchematronSchemas(const Ref<IyFiletype> &Filetype) = 0;
    virtual Ref<IyFastStringDictionary> GetXMLSchemas(const Ref<IyFiletype> &Filetype) = 0;
};

class CyFiletypeExternalURLs : public CyObject, public virtual IyFiletypeExternalURLs {
public:
    Ref<IyFastStringDictionary> GetDTDs(const Ref<IyFiletype> &Filetype) override;
    Ref<IyFastStringDictionary> GetRelaxNCSchemas(const Ref<IyFiletype> &Filetype) override;
    Ref<IyFastStringDictionary> GetRelaxNGSchemas(const Ref<IyFiletype> &Filetype) override;
    Ref<IyFastStringDictionary> GetSchematronSchemas(const Ref<IyFiletype> &Filetype) override;
    Ref<IyFastStringDictionary> GetXMLSchemas(const Ref<IyFiletype> &Filetype) override;
};

// Made on first use, kept for the life of the program.
Ref<IyFiletypeExternalURLs> FiletypeExternalURLs();

// Selects everything in the focused control (an editor, a line edit, an
// editable combo box, a list or tree); does nothing for any other control or
// when no control of the program has the focus.
void SelectAllInFocusedControl();
inline bool CanSelectAllInFocusedControl() { return true; }
