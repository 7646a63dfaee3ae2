/*
 * Makes GUID values from random UUIDs or registry text, orders them field by field and writes them
 * back as text. The text constructor throws unless the parser accepts the whole string, so no
 * object is left holding a partly read value.
 */
#include "Collections/GUID_y.h"

#include <QUuid>

namespace {

TyGUID NewGUID() {
    // A version-4 UUID from the system's random source.
    const QUuid u = QUuid::createUuid();
    TyGUID g;
    g.D1 = u.data1;
    g.D2 = u.data2;
    g.D3 = u.data3;
    for (int i = 0; i < 8; ++i)
        g.D4[i] = u.data4[i];
    return g;
}

int HexValue(QChar C) {
    const char16_t c = C.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// Reads the registry form; false for any other text.
bool ParseGUID(const QString &Text, TyGUID &G) {
    // The length is tested first, which keeps the fixed indexes after it in range.
    if (Text.size() != 38 || Text[0] != u'{' || Text[37] != u'}' || Text[9] != u'-' || Text[14] != u'-' ||
        Text[19] != u'-' || Text[24] != u'-')
        return false;
    int pos = 1;
    bool ok = true;
    // Reads Digits hexadecimal digits, stepping over the fixed hyphens.
    const auto read = [&](int Digits) {
        UInt64 v = 0;
        for (int i = 0; i < Digits; ++i, ++pos) {
            // A hyphen is skipped only when the next digit is wanted. In D4 this falls between
            // bytes: after two of them pos is 24, so the third starts at 25.
            if (pos == 9 || pos == 14 || pos == 19 || pos == 24)
                ++pos;
            const int h = HexValue(Text[pos]);
            // A bad digit counts as 0 and ok stays false from then on, so G may be filled with
            // wrong values when the result is false.
            ok = ok && h >= 0;
            v = v * 16 + UInt64(h < 0 ? 0 : h);
        }
        return v;
    };
    G.D1 = uint32_t(read(8));
    G.D2 = uint16_t(read(4));
    G.D3 = uint16_t(read(4));
    for (uint8_t &b : G.D4)
        b = uint8_t(read(2));
    return ok;
}

// Compares rather than subtracts: with uint32_t, 0 - 1 wraps to 4294967295 and would order the
// smaller value last.
template <class V> Int64 CompareUnsigned(V A, V B) { return A < B ? -1 : A > B ? 1 : 0; }

} // namespace

CyGUID::CyGUID(const QString &GUID) {
    if (!ParseGUID(GUID, _GUID))
        throw EConvertError(QStringLiteral("'%1' is not a valid GUID value").arg(GUID));
}

CyGUID::CyGUID() : _GUID(NewGUID()) {}

Int64 CyGUID::CompareToObject(const Ref<IyObject> &O) {
    const Ref<IyGUID> other = O.as<IyGUID>();
    if (!other)
        return CyObject::CompareToObject(O);
    const TyGUID g = other->getGUID();
    if (Int64 c = CompareUnsigned(_GUID.D1, g.D1))
        return c;
    if (Int64 c = CompareUnsigned(_GUID.D2, g.D2))
        return c;
    if (Int64 c = CompareUnsigned(_GUID.D3, g.D3))
        return c;
    for (int i = 0; i < 8; ++i)
        if (Int64 c = CompareUnsigned(_GUID.D4[i], g.D4[i]))
            return c;
    return 0;
}

QString CyGUID::getToStr() {
    const auto hex = [](UInt64 V, int Digits) {
        // Zero padding keeps each field at its fixed width, which the parser relies on: 0x1A in
        // four digits gives 001A.
        return QStringLiteral("%1").arg(V, Digits, 16, QLatin1Char('0')).toUpper();
    };
    QString s = QLatin1Char('{') + hex(_GUID.D1, 8) + QLatin1Char('-') + hex(_GUID.D2, 4) + QLatin1Char('-') +
                hex(_GUID.D3, 4) + QLatin1Char('-') + hex(_GUID.D4[0], 2) + hex(_GUID.D4[1], 2) + QLatin1Char('-');
    for (int i = 2; i < 8; ++i)
        s += hex(_GUID.D4[i], 2);
    return s + QLatin1Char('}');
}

QString NewGUIDString() { return New<CyGUID>()->getToStr(); }
