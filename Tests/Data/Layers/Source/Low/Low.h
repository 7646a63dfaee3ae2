#pragma once
#include <QString>
#include <QtCore/QList>
#include <vector>
