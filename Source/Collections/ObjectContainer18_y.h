#pragma once
// Marker interface and empty base of the observable tables of interface
// references (the object list and the sorted object dictionary).

#include "Collections/Quintle_y.h"

#include <functional>

template <class T> class IyObjectContainer18 : public virtual IyObject {};

template <class T> class CyObjectContainer18 : public CyObject {};

// The change handler of every observable container: one call without
// arguments after every change; an empty function means no handler.
using TyChangeEvent = std::function<void()>;
