/*
 * Instantiates here, once, the templates that the header declares extern.
 */
#include "Collections/NativeUIntList_y.h"

template class CyCustomValueList18<IyNativeUIntList, CyNativeUIntContainer, TyNativeUIntListTraits>;
template class CyValueList18<CyCustomNativeUIntList, TyNativeUIntListTraits>;
