/*
 * Asks Qt's MIME database in both directions and falls back to the caller's Default when it has no
 * usable answer.
 */
#include "IO/MIME_y.h"

#include "IO/URLSyntax_y.h"

#include <QMimeDatabase>

QString MIMETypeToFileExt(const QString &MIME, const QString &Default) {
    if (MIME.isEmpty())
        return Default;
    const QMimeType type = QMimeDatabase().mimeTypeForName(MIME);
    if (!type.isValid() || type.preferredSuffix().isEmpty())
        return Default;
    // The suffix comes without its dot, so "png" becomes ".png".
    return u'.' + type.preferredSuffix();
}

QString FileExtToMIMEType(const QString &FileExt, const QString &Default) {
    QString type;
    // Only a real extension is looked up: the database would otherwise guess
    // from the whole name.
    if (FileExt.size() > 1 && FileExt.startsWith(u'.')) {
        // The "x" supplies a base name, so ".png" is looked up as "x.png"; of several matches the
        // first is taken.
        const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QStringLiteral("x") + FileExt);
        if (!types.isEmpty())
            type = types.first().name();
    }
    if (!type.isEmpty())
        return type;
    // Reached only when the database gave no type; the comparison is case-sensitive, so ".PO" gets
    // Default.
    if (FileExt == u".po")
        return QStringLiteral("xmltarnwick/po");
    return Default;
}

QString URLToMIMEType(const QString &URL, const QString &Default) {
    try {
        return FileExtToMIMEType(CyURLSyntax::GetParts({TNeededURLSyntaxPart::NeedURLSyntaxFileExt}, URL, true),
                                 Default);
    } catch (const std::exception &) {
        return Default;
    }
}
