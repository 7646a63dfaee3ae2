#include "IO/FIFOInputStream_y.h"
