#include "Low.h"
#include <High/High.h>
#include "../High/High.h"
#include "High/High.h"
