#pragma once
#include <Low/Low.h>
#include "../Low/Low.h"
#include "Low/Low.h"
#include <QtWidgets/QWidget>
#include <QtSvg/QSvgRenderer>
#include <QtNetwork/QTcpSocket>
