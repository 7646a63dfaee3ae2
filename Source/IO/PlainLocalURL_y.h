#pragma once
// Local URLs that need no parsing. Kept apart from URL_y.h, which nearly
// every unit includes.

#include <QString>

// The path of a local file URL in normal form whose names are plain ASCII
// (see URL_y.cpp): the text from its third slash on, as the full conversion
// gives it. False for any other URL, whose path needs the full conversion.
bool PlainLocalFilePath(const QString &URL, QString &Path);

// The URL is a local file URL in that normal form ("file:///" and plain
// ASCII names); what it names is valid on every file system.
bool IsPlainLocalFileURL(const QString &URL);
