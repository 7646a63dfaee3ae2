#include "XML/MSXMLHexDecoder_y.h"

namespace {

int DigitValue(char16_t C) {
    if (C >= u'0' && C <= u'9')
        return C - u'0';
    if (C >= u'A' && C <= u'F')
        return C - u'A' + 10;
    return 0;
}

} // namespace

QString CyMSXMLHexDecoder::Decode(const QString &Text) {
    QString result;
    result.reserve(Text.size());
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = Text[i].unicode();
        if (c == 0)
            break;
        if (c != u'~') {
            result.append(QChar(c));
            continue;
        }
        char16_t value = 0;
        for (int k = 1; k <= 4; ++k)
            value = char16_t((value << 4) | (i + k < n ? DigitValue(Text[i + k].unicode()) : 0));
        if (value == 0)
            break; // an escaped U+0000 ends the text like a plain one
        result.append(QChar(value));
        i += 4;
    }
    return result;
}

TyArrayOfString CyMSXMLHexDecoder::DecodeArray(const TyArrayOfString &Texts) {
    TyArrayOfString result;
    result.reserve(Texts.size());
    for (const QString &t : Texts)
        result.push_back(Decode(t));
    return result;
}
