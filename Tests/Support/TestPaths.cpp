/*
 * Appends Relative as given to a folder fixed at compile time; callers supply the leading slash.
 */
#include "Support/TestPaths.h"

QString TestDataPath(const char *Relative) { return QStringLiteral(TARNWICK_TEST_DATA) + QString::fromUtf8(Relative); }

QString TestBinPath(const char *Relative) { return QStringLiteral(TARNWICK_BIN_DIR) + QString::fromUtf8(Relative); }
