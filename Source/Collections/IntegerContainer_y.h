#pragma once
// Marker interface and empty base of the observable signed 32-bit number tables.

#include "Collections/Quintle_y.h"

class IyIntegerContainer : public virtual IyObject {};

class CyIntegerContainer : public CyObject {};
