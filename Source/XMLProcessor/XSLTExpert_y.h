#pragma once
// The XSLT expert for a position in the stylesheet being edited: collects the
// stylesheet functions and the variables in scope there as records keyed by
// Clark name. Only the two collections the XPath tooltips need are declared
// yet; until the stylesheet walk exists they find nothing.

#include "XMLProcessor/XSLTElement_y.h"

class IyXSLTExpert : public virtual IyObject {
public:
    virtual void CollectFunctionClarkNames(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                           const Ref<IyXSLTElementDictionary> &XSLTElementsWithClarkNames,
                                           bool MustBeStatic) = 0;
    virtual void CollectVariableClarkNames(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                           const Ref<IyXSLTElementDictionary> &XSLTElementsWithClarkNames,
                                           bool MustBeStatic) = 0;
};

class CyXSLTExpert : public CyObject, public virtual IyXSLTExpert {
public:
    CyXSLTExpert() = default;

    void CollectFunctionClarkNames(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                   const Ref<IyXSLTElementDictionary> &XSLTElementsWithClarkNames,
                                   bool MustBeStatic) override;
    void CollectVariableClarkNames(const Ref<IyURL> &URL, int32_t Line, int32_t Linepos,
                                   const Ref<IyXSLTElementDictionary> &XSLTElementsWithClarkNames,
                                   bool MustBeStatic) override;
};
