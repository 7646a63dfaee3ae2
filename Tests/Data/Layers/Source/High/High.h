#pragma once
#include <Low/Low.h>
#include "../Low/Low.h"
#include "Low/Low.h"
#include <QtWidgets/QWidget>
