#include "System/FileNil_xT.h"

bool TxFileNil::Close() { throw CyShouldNeverHappenException(); }

QString TxFileNil::getCaptionLong() { return QStringLiteral("Files"); }
