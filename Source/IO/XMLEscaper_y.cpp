#include "IO/XMLEscaper_y.h"

namespace {

[[noreturn]] void RaiseNUL() { throw QuintleException(QStringLiteral("U+0000 cannot be written in XML.")); }

void Append(char16_t *&D, const char *Ascii) {
    while (*Ascii)
        *D++ = char16_t(*Ascii++);
}

} // namespace

QString CyXMLEscaper::EscapeAttributeValue(const QString &AttributeValue) {
    QString r(AttributeValue.size() * 6, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(r.data());
    char16_t *d = begin;
    for (const QChar qc : AttributeValue) {
        const char16_t c = qc.unicode();
        switch (c) {
        case 0: RaiseNUL();
        case u'&': Append(d, "&amp;"); break;
        case u'<': Append(d, "&lt;"); break;
        case u'>': Append(d, "&gt;"); break;
        case u'"': Append(d, "&quot;"); break;
        case u'\'': Append(d, "&apos;"); break;
        case u'\t': Append(d, "&#9;"); break;
        case u'\n': Append(d, "&#10;"); break;
        case u'\r': Append(d, "&#13;"); break;
        default: *d++ = c; break;
        }
    }
    r.truncate(d - begin);
    return r;
}

QString CyXMLEscaper::EscapeText(const QString &Text) {
    QString r(Text.size() * 5, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(r.data());
    char16_t *d = begin;
    for (const QChar qc : Text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case 0: RaiseNUL();
        case u'&': Append(d, "&amp;"); break;
        case u'<': Append(d, "&lt;"); break;
        case u'>': Append(d, "&gt;"); break;
        default: *d++ = c; break;
        }
    }
    r.truncate(d - begin);
    return r;
}
