#include "Low/Low.h"
#include <QtWidgets/QWidget>
