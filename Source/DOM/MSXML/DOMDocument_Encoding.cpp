// Documents of the DOM layer: the XML declaration of a text and the bytes its
// encoding cannot decode.
#include "Collections/ResourceStrings_y.h"
#include "DOM/MSXML/DOMDocument_Internal.h"

#include <QRegularExpression>

#include <algorithm>

// The text of an XML declaration between "<?xml" and "?>" (the content of
// its processing-instruction node); null when the text has none.
QString DeclarationContent(const QString &Text) {
    int i = Text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    if (Text.mid(i, 5) != QLatin1String("<?xml") || Text.size() <= i + 5)
        return QString();
    const QChar c = Text[i + 5];
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
        return QString();
    const int end = Text.indexOf(QLatin1String("?>"), i + 5);
    if (end < 0)
        return QString();
    return Text.mid(i + 6, end - i - 6).trimmed();
}

// The same for the first bytes of a stream, in any of the encodings whose
// declaration can be read byte by byte (UTF-8 and its relatives, UTF-16).
QString DeclarationContent(const QByteArray &Head) {
    const auto *b = reinterpret_cast<const unsigned char *>(Head.constData());
    const int n = Head.size();
    int start = 0, step = 1, offset = 0;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        start = 3;
    } else if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        start = 2, step = 2, offset = 0;
    } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        start = 2, step = 2, offset = 1;
    } else if (n >= 4 && b[0] == '<' && b[1] == 0 && b[2] == '?' && b[3] == 0) {
        step = 2, offset = 0;
    } else if (n >= 4 && b[0] == 0 && b[1] == '<' && b[2] == 0 && b[3] == '?') {
        step = 2, offset = 1;
    }
    QString text;
    for (int i = start + offset; i < n && text.size() < 512; i += step) {
        if (b[i] >= 0x80)
            break;
        text += QChar(b[i]);
    }
    return DeclarationContent(text);
}

// libxml2 tells of a byte its converter cannot decode in records without a
// place ("input conversion failed due to input error, bytes 0x81 ...", then
// "encoder error"); the decoded text ends right before that byte. One record
// names the byte, the encoding and that place instead: the end of the
// parser's input when there is one, else where the parser met that end.
void NameUndecodableByte(std::vector<TyLibXMLError> &Failures, xmlParserInputPtr In, const QString &Declaration,
                         const QString &URL) {
    const auto conversion = std::find_if(Failures.begin(), Failures.end(), [](const TyLibXMLError &E) {
        return E.Domain == XML_FROM_I18N && E.Code == XML_I18N_CONV_FAILED;
    });
    if (conversion == Failures.end())
        return;
    static const QRegularExpression cByte(QStringLiteral("bytes 0x([0-9A-Fa-f]{2})"));
    const QRegularExpressionMatch byte = cByte.match(conversion->Message);
    if (!byte.hasMatch())
        return;
    int line = 0, column = 0;
    if (In && In->cur && In->end && In->end >= In->cur && In->line > 0) {
        line = In->line;
        column = In->col;
        for (const xmlChar *p = In->cur; p < In->end; ++p) {
            if (*p == '\n' || (*p == '\r' && (p + 1 == In->end || p[1] != '\n'))) {
                ++line;
                column = 1;
            } else if (*p != '\r' && (*p & 0xC0) != 0x80) {
                ++column;
            }
        }
    } else {
        for (auto it = conversion; it != Failures.end(); ++it)
            if (it->Domain == XML_FROM_PARSER && it->Line > 0) {
                line = it->Line;
                column = it->Column;
                break;
            }
    }
    TyLibXMLError named = *conversion;
    named.File = URL;
    named.Line = line;
    named.Column = column;
    const QString hex = QStringLiteral("0x") + byte.captured(1).toUpper();
    static const QRegularExpression cEncoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)"));
    const QString encoding = cEncoding.match(Declaration).captured(1);
    named.Message =
        line > 0
            ? RESOURCE_STRING("DOMDocument", "The byte %1 at line %2, column %3 is no character of the encoding "
                                             "\"%4\".")
                  .arg(hex, QString::number(line), QString::number(column), encoding)
            : RESOURCE_STRING("DOMDocument", "The byte %1 is no character of the encoding \"%2\".").arg(hex, encoding);
    const auto at = conversion - Failures.begin();
    std::vector<TyLibXMLError> kept;
    for (auto it = Failures.begin(); it != Failures.end(); ++it) {
        if (it - Failures.begin() == at)
            kept.push_back(named);
        if ((it->Domain == XML_FROM_I18N && it->Code == XML_I18N_CONV_FAILED) ||
            (it->Domain == XML_FROM_IO && it->Code == XML_IO_ENCODER))
            continue;
        kept.push_back(*it);
    }
    Failures = std::move(kept);
}
