#pragma once
// A document parsed by a Java processor: the Saxon item that the tree is,
// held from the program, with the file type of the document it came from.

#include "XMLProcessor/JavaObject_y.h"
#include "XMLProcessor/XOMInputTree_y.h"

class IyJavaXOMInputTree : public virtual IyXOMInputTree {
public:
    Ref<IyFiletype> getFiletype() override = 0;
    virtual void setFiletype(const Ref<IyFiletype> &Filetype) = 0;
};

class CyJavaXOMInputTree : public CyJavaAutoObject, public virtual IyJavaXOMInputTree {
public:
    using CyJavaAutoObject::CyJavaAutoObject;
    Ref<IyFiletype> getFiletype() override { return _Filetype; }
    void setFiletype(const Ref<IyFiletype> &Filetype) override { _Filetype = Filetype; }

private:
    Ref<IyFiletype> _Filetype;
};

// Null for Java null; otherwise a tree over a new reference to the same
// object (global: usable after the call and on any attached thread).
Ref<IyXOMInputTree> WrapJavaXOMInputTree(const Ref<IyJavaObject> &JavaObject, const Ref<IyFiletype> &Filetype,
                                         bool IsGlobalRef);
