#include "XML/MSXMLHexEncoder_y.h"

#include "IO/XMLEscaper_y.h"

namespace {

bool MustEscape(char16_t C) {
    return C <= 0x20 || C == u'~' || (C >= 0xD800 && C <= 0xDBFF) || C == 0xFFFE || C == 0xFFFF;
}

const char16_t cHexDigits[] = u"0123456789ABCDEF";

} // namespace

QString CyMSXMLHexEncoder::Encode(const QString &Text) {
    if (Text.contains(QChar(u'\0')))
        (void)CyXMLEscaper::EscapeText(Text); // raises its "U+0000" error
    QString result;
    result.reserve(Text.size());
    for (const QChar ch : Text) {
        const char16_t c = ch.unicode();
        if (!MustEscape(c)) {
            result.append(ch);
            continue;
        }
        result.append(u'~');
        for (int shift = 12; shift >= 0; shift -= 4)
            result.append(QChar(cHexDigits[(c >> shift) & 0xF]));
    }
    return result;
}

TyArrayOfString CyMSXMLHexEncoder::EncodeArray(const TyArrayOfString &Texts) {
    TyArrayOfString result;
    result.reserve(Texts.size());
    for (const QString &t : Texts)
        result.push_back(Encode(t));
    return result;
}
