// The test headers over the GUI set, for the tests of the GUI floors.
#pragma once

#include "Gui.h"
#include "TestCore.h"
