#pragma once
// References as authors write them in documents (backslashes, blanks,
// unescaped characters, escapes already present) made strict.

#include <QString>

// An absolute hierarchical URL with folders, file name and extension escaped
// canonically; any other text comes back unchanged. Dot segments stay.
QString LooseURLToStrictURL(const QString &URL);
