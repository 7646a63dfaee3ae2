#pragma once
// Marker interface and empty base of the observable native unsigned (64-bit) number tables.

#include "Collections/Quintle_y.h"

class IyNativeUIntContainer : public virtual IyObject {};

class CyNativeUIntContainer : public CyObject {};
