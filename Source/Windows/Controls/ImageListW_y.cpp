#include "Windows/Controls/ImageListW_y.h"
