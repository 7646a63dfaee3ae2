#pragma once
// Between file extensions and MIME types, by the desktop's shared MIME
// database. None of the three raises: every failure gives the default.

#include <QString>

// The extension (with its ".") of a MIME type.
QString MIMETypeToFileExt(const QString &MIME, const QString &Default);
// The MIME type of an extension (with its "."); ".po" without an association
// is the program's own type for its translation files, "xmltarnwick/po".
QString FileExtToMIMEType(const QString &FileExt, const QString &Default);
// The MIME type of a URL's extension.
QString URLToMIMEType(const QString &URL, const QString &Default);
