#include "Windows/Views/SnippetsInspector_y.h"
