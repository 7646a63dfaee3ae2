#include "IO/XMLEscaper_y.h"

#include "Collections/ResourceStrings_y.h"
namespace {

[[noreturn]] void RaiseNUL() {
    throw QuintleException(RESOURCE_STRING("XMLEscaper_y", "U+0000 cannot be written in XML."));
}

// The reference that stands for C, or nullptr when C is written as it is.
// Attribute values also escape the quotes and the white space that
// attribute-value normalisation would otherwise turn into spaces.
template <bool Attribute> const char *Reference(char16_t C) {
    switch (C) {
    case 0:
        RaiseNUL();
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    default:
        break;
    }
    if constexpr (Attribute) {
        switch (C) {
        case u'"':
            return "&quot;";
        case u'\'':
            return "&apos;";
        case u'\t':
            return "&#9;";
        case u'\n':
            return "&#10;";
        case u'\r':
            return "&#13;";
        default:
            break;
        }
    }
    return nullptr;
}

// MaxRefLength: the longest reference, so one allocation always suffices.
template <bool Attribute, int MaxRefLength> QString Escape(const QString &S) {
    QString r(S.size() * MaxRefLength, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(r.data());
    char16_t *d = begin;
    for (const QChar qc : S) {
        const char16_t c = qc.unicode();
        if (const char *ref = Reference<Attribute>(c)) {
            while (*ref)
                *d++ = char16_t(*ref++);
        } else {
            *d++ = c;
        }
    }
    r.truncate(d - begin);
    return r;
}

} // namespace

QString CyXMLEscaper::EscapeAttributeValue(const QString &AttributeValue) { return Escape<true, 6>(AttributeValue); }

QString CyXMLEscaper::EscapeText(const QString &Text) { return Escape<false, 5>(Text); }
