#include "IO/XMLEscaper_y.h"

#include "Collections/ResourceStrings_y.h"

#include <algorithm>
#include <array>
#include <string>
namespace {

[[noreturn]] void RaiseNotXML(char16_t C) {
    if (C == 0)
        throw QuintleException(RESOURCE_STRING("XMLEscaper_y", "U+0000 cannot be written in XML."));
    throw QuintleException(RESOURCE_STRING("XMLEscaper_y", "U+%s cannot be written in XML."),
                           {QStringLiteral("%1").arg(uint(C), 4, 16, QLatin1Char('0')).toUpper()});
}

// The C0 controls that XML 1.0 cannot hold, not even as a reference: all
// but TAB, LF and CR.
constexpr uint64_t cNotXMLBelow32 = 0xFFFFFFFFull & ~((uint64_t(1) << 9) | (uint64_t(1) << 10) | (uint64_t(1) << 13));

// For a code unit from U+D800 on at S[I]: true when XML 1.0 cannot hold it
// (a lone surrogate, U+FFFE, U+FFFF); a whole pair moves I onto its low half.
bool NotXMLFromD800(const char16_t *S, qsizetype N, qsizetype &I) {
    const char16_t c = S[I];
    if (c >= 0xFFFE)
        return true;
    if (c >= 0xE000)
        return false;
    if (c <= 0xDBFF && I + 1 < N && S[I + 1] >= 0xDC00 && S[I + 1] <= 0xDFFF) {
        ++I;
        return false;
    }
    return true;
}

// The reference that stands for C, or nullptr when C is written as it is.
// Attribute values also escape the quotes and the white space that
// attribute-value normalisation would otherwise turn into spaces.
template <bool Attribute> const char *Reference(char16_t C) {
    switch (C) {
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

// The reference of every character up to ">" (the highest that has one),
// made once.
template <bool Attribute> const std::array<const char *, 63> &References() {
    static const std::array<const char *, 63> table = [] {
        std::array<const char *, 63> t{};
        for (char16_t c = 1; c < 63; ++c)
            t[c] = Reference<Attribute>(c);
        return t;
    }();
    return table;
}

// The characters below 64 that Reference does not write as they are, and
// those XML cannot hold: one test a character instead of a table look-up for
// the digits and punctuation that most text is made of.
template <bool Attribute> constexpr uint64_t SpecialBelow64() {
    uint64_t mask = cNotXMLBelow32 | (uint64_t(1) << u'&') | (uint64_t(1) << u'<') | (uint64_t(1) << u'>');
    if constexpr (Attribute)
        mask |= (uint64_t(1) << u'"') | (uint64_t(1) << u'\'') | (uint64_t(1) << u'\t') | (uint64_t(1) << u'\n') |
                (uint64_t(1) << u'\r');
    return mask;
}

// The length S takes escaped; the index of its first character to replace
// in First (-1 for none).
template <bool Attribute> qsizetype EscapedLength(QStringView S, qsizetype &First) {
    constexpr uint64_t special = SpecialBelow64<Attribute>();
    const char16_t *const src = S.utf16();
    const qsizetype n = S.size();
    qsizetype extra = 0;
    First = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c >= 64) {
            if (c >= 0xD800 && NotXMLFromD800(src, n, i))
                RaiseNotXML(c);
            continue;
        }
        if (!((special >> c) & 1))
            continue;
        if ((cNotXMLBelow32 >> c) & 1)
            RaiseNotXML(c);
        if (const char *ref = References<Attribute>()[c]) {
            if (First < 0)
                First = i;
            extra += qsizetype(std::char_traits<char>::length(ref)) - 1;
        }
    }
    return n + extra;
}

template <bool Attribute> char16_t *EscapeTo(QStringView S, qsizetype First, char16_t *d) {
    const std::array<const char *, 63> &references = References<Attribute>();
    const char16_t *const src = S.utf16();
    const qsizetype n = S.size();
    if (First < 0)
        First = n;
    std::copy(src, src + First, d);
    d += First;
    for (qsizetype i = First; i < n; ++i) {
        const char16_t c = src[i];
        if (const char *ref = c < 63 ? references[c] : nullptr) {
            while (*ref)
                *d++ = char16_t(*ref++);
        } else {
            *d++ = c;
        }
    }
    return d;
}

// Text without a character to replace comes back shared, without a copy;
// otherwise the result is sized exactly by a first pass.
template <bool Attribute> QString Escape(const QString &S) {
    qsizetype first = -1;
    const qsizetype length = EscapedLength<Attribute>(S, first);
    if (first < 0)
        return S;
    QString r(length, Qt::Uninitialized);
    EscapeTo<Attribute>(S, first, reinterpret_cast<char16_t *>(r.data()));
    return r;
}

} // namespace

QString CyXMLEscaper::EscapeAttributeValue(const QString &AttributeValue) { return Escape<true>(AttributeValue); }

QString CyXMLEscaper::EscapeText(const QString &Text) { return Escape<false>(Text); }

qsizetype CyXMLEscaper::EscapedAttributeValueLength(QStringView AttributeValue) {
    qsizetype first = -1;
    return EscapedLength<true>(AttributeValue, first);
}

qsizetype CyXMLEscaper::FirstNotXMLCharacter(QStringView Text) {
    const char16_t *const src = Text.utf16();
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c < 32 ? ((cNotXMLBelow32 >> c) & 1) != 0 : c >= 0xD800 && NotXMLFromD800(src, n, i))
            return i;
    }
    return -1;
}

void CyXMLEscaper::CheckXMLCharacters(QStringView Text) {
    const qsizetype at = FirstNotXMLCharacter(Text);
    if (at >= 0)
        RaiseNotXML(Text.utf16()[at]);
}

QChar *CyXMLEscaper::EscapeAttributeValueTo(QStringView AttributeValue, QChar *Destination) {
    return reinterpret_cast<QChar *>(EscapeTo<true>(AttributeValue, 0, reinterpret_cast<char16_t *>(Destination)));
}
