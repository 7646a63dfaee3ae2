#include "XMLProcessor/XSLTExpert_y.h"

// The walk over the stylesheet tree comes with the stylesheet collector; no
// declaration is known before it.
void CyXSLTExpert::CollectFunctionClarkNames(const Ref<IyURL> &, int32_t, int32_t, const Ref<IyXSLTElementDictionary> &,
                                             bool) {}

void CyXSLTExpert::CollectVariableClarkNames(const Ref<IyURL> &, int32_t, int32_t, const Ref<IyXSLTElementDictionary> &,
                                             bool) {}
