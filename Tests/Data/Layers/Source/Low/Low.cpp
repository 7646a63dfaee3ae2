#include "Low.h"
#include <High/High.h>
#include "../High/High.h"
#include "High/High.h"
#include <QtGui/QCursor>
#include "QtWidgets/QWidget"
