/*
 * Holds the single explicit instantiation of both templates that the header declares extern.
 */
#include "Collections/IntegerList_y.h"

template class CyCustomValueList18<IyIntegerList, CyIntegerContainer, TyIntegerListTraits>;
template class CyValueList18<CyCustomIntegerList, TyIntegerListTraits>;
