/*
 * Provides the one instantiation that the header's extern declaration refers to.
 */
#include "Collections/ObjectDictionary_y.h"

template class CyObjectDictionary18<IyObject>;
