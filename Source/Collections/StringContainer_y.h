#pragma once
// Marker interface and empty base of every observable string container
// (tables, dictionaries, objects, check lists, usage lists, clubs).

#include "Collections/Quintle_y.h"

class IyStringContainer : public virtual IyObject {};

class CyStringContainer : public CyObject {};
