// The Core set and the widget headers, compiled once per build for the
// libraries from the GUI floors up.
#pragma once

#include "Core.h"

#include <QWidget>
