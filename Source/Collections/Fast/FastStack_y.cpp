/*
 * A default stack starts on a fresh list; Clone wraps a clone of its list.
 */
#include "Collections/Fast/FastStack_y.h"

CyFastStringStack::CyFastStringStack() : _List(New<CyFastStringList>()) {}

Ref<IyFastStringStack> CyFastStringStack::Clone() { return New<CyFastStringStack>(_List->Clone()); }
