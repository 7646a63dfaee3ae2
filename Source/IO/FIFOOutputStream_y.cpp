#include "IO/FIFOOutputStream_y.h"
