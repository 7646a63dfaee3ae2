#include "IO/UTFUnknown_y.h"

#include "IO/Encoder_y.h"
#include "Platform/Shell/LocalFile_y.h"

namespace {

template <class F> TyArrayOfUTFUnknown MapArray(const TyArrayOfUTFUnknown &In, F f) {
    TyArrayOfUTFUnknown r;
    r.reserve(In.size());
    for (const auto &e : In)
        r.push_back(f(e));
    return r;
}

// The file-name form's bytes: a lone surrogate U+DC80..U+DCFF is the byte it
// carries; any other lone surrogate stands for no byte and is reported as the
// strict encoder reports it.
QByteArray EncodeFileNameString(const QString &Text) {
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = Text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && Text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(u) && !(u >= 0xDC80 && u <= 0xDCFF))
            return EncodeUTF8String(Text);
    }
    return LocalFileName(Text);
}

} // namespace

QString CyUTFUnknown::Widen(const QByteArray &Bytes) {
    QString r(Bytes.size(), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(r.data());
    for (const char c : Bytes)
        *d++ = char16_t(static_cast<unsigned char>(c));
    return r;
}

QByteArray CyUTFUnknown::Narrow(const QString &Text) {
    QByteArray r;
    r.reserve(Text.size());
    for (const QChar c : Text) {
        const char b = char(c.unicode() & 0xFF);
        if (b == 0)
            break;
        r += b;
    }
    return r;
}

QString CyUTFUnknown::ChangeScaping__SINGLE_PART_ONLY__(TyUTFScaping Scaping_OUT, const QString &UTFUnknown_IN,
                                                        TyUTFEncoding Encoding_IN, TyUTFScaping Scaping_IN) {
    if (Scaping_OUT == Scaping_IN)
        return UTFUnknown_IN;
    switch (Encoding_IN) {
    case TyUTFEncoding::enUTF8Encoding:
    case TyUTFEncoding::enUTF8FileNameEncoding:
        return Widen(CyUTF8Encoded::ChangeScaping__SINGLE_PART_ONLY__(Scaping_OUT, Narrow(UTFUnknown_IN), Scaping_IN));
    case TyUTFEncoding::enUTF16LEEncoding:
        return CyUTF16LEEncoded::ChangeScaping__SINGLE_PART_ONLY__(Scaping_OUT, UTFUnknown_IN, Scaping_IN);
    }
    throw CyShouldNeverHappenException();
}

TyArrayOfUTFUnknown CyUTFUnknown::ChangeScaping__FOLDERS_ONLY__(TyUTFScaping Scaping_OUT,
                                                                const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN,
                                                                TyUTFEncoding Encoding_IN, TyUTFScaping Scaping_IN) {
    return MapArray(ArrayOfUTFUnknown_IN, [&](const QString &e) {
        return ChangeScaping__SINGLE_PART_ONLY__(Scaping_OUT, e, Encoding_IN, Scaping_IN);
    });
}

QString CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(TyUTFEncoding Encoding_OUT, TyUTFScaping Scaping_OUT,
                                                                   const QString &UTFUnknown_IN,
                                                                   TyUTFEncoding Encoding_IN, TyUTFScaping Scaping_IN) {
    if (Encoding_OUT == Encoding_IN)
        return ChangeScaping__SINGLE_PART_ONLY__(Scaping_OUT, UTFUnknown_IN, Encoding_IN, Scaping_IN);
    const QString plain = ChangeScaping__SINGLE_PART_ONLY__(TyUTFScaping::utfUnescaped, UTFUnknown_IN, Encoding_IN,
                                                            Scaping_IN);
    const QString changed = CyUTFUnknownUnescaped::ChangeEncoding__SINGLE_PART_ONLY__(Encoding_OUT, plain, Encoding_IN);
    return ChangeScaping__SINGLE_PART_ONLY__(Scaping_OUT, changed, Encoding_OUT, TyUTFScaping::utfUnescaped);
}

TyArrayOfUTFUnknown
CyUTFUnknown::ChangeEncodingAndScaping__FOLDERS_ONLY__(TyUTFEncoding Encoding_OUT, TyUTFScaping Scaping_OUT,
                                                       const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN,
                                                       TyUTFEncoding Encoding_IN, TyUTFScaping Scaping_IN) {
    return MapArray(ArrayOfUTFUnknown_IN, [&](const QString &e) {
        return ChangeEncodingAndScaping__SINGLE_PART_ONLY__(Encoding_OUT, Scaping_OUT, e, Encoding_IN, Scaping_IN);
    });
}

QString CyUTFUnknown::Escape__SINGLE_PART_ONLY__(const QString &UTFUnknown_IN, TyUTFEncoding Encoding_IN) {
    return ChangeScaping__SINGLE_PART_ONLY__(TyUTFScaping::utfEscaped, UTFUnknown_IN, Encoding_IN,
                                             TyUTFScaping::utfUnescaped);
}

TyArrayOfUTFUnknown CyUTFUnknown::Escape__FOLDERS_ONLY__(const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN,
                                                         TyUTFEncoding Encoding_IN) {
    return MapArray(ArrayOfUTFUnknown_IN, [&](const QString &e) { return Escape__SINGLE_PART_ONLY__(e, Encoding_IN); });
}

QString CyUTFUnknown::Unescape__SINGLE_PART_ONLY__(const QString &UTFUnknown_IN, TyUTFEncoding Encoding_IN) {
    return ChangeScaping__SINGLE_PART_ONLY__(TyUTFScaping::utfUnescaped, UTFUnknown_IN, Encoding_IN,
                                             TyUTFScaping::utfEscaped);
}

TyArrayOfUTFUnknown CyUTFUnknown::Unescape__FOLDERS_ONLY__(const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN,
                                                           TyUTFEncoding Encoding_IN) {
    return MapArray(ArrayOfUTFUnknown_IN,
                    [&](const QString &e) { return Unescape__SINGLE_PART_ONLY__(e, Encoding_IN); });
}

// Separators are ASCII, so both representations split and join alike.
QString CyUTFUnknown::BuildFolders(const TyArrayOfUTFUnknown &FoldersUTFUnknown_IN, TyUTFEncoding,
                                   const QString &Separator) {
    return CyUTF16LEEncoded::BuildFolders(FoldersUTFUnknown_IN, Separator);
}

TyArrayOfUTFUnknown CyUTFUnknown::SplitFolders(const QString &FoldersUTFUnknown_IN, TyUTFEncoding,
                                               const QString &Separator) {
    return CyUTF16LEEncoded::SplitFolders(FoldersUTFUnknown_IN, Separator);
}

TyArrayOfUTFUnknown CyUTFUnknown::SimplifyFolders(const TyArrayOfUTFUnknown &FoldersUTFUnknown_IN, TyUTFEncoding) {
    TyArrayOfUTFUnknown r;
    r.reserve(FoldersUTFUnknown_IN.size());
    for (const auto &e : FoldersUTFUnknown_IN) {
        if (e.isEmpty() || e == u".")
            continue;
        if (e == u"..") {
            if (!r.empty())
                r.pop_back();
            continue;
        }
        r.push_back(e);
    }
    return r;
}

// ---------------------------------------------------------------------------

QString CyUTFUnknownEscaped::ChangeEncoding__SINGLE_PART_ONLY__(TyUTFEncoding Encoding_OUT,
                                                                const QString &UTFUnknown_IN,
                                                                TyUTFEncoding Encoding_IN) {
    if (Encoding_OUT == Encoding_IN)
        return UTFUnknown_IN;
    const QString plain = CyUTFUnknown::Unescape__SINGLE_PART_ONLY__(UTFUnknown_IN, Encoding_IN);
    return CyUTFUnknown::Escape__SINGLE_PART_ONLY__(
        CyUTFUnknownUnescaped::ChangeEncoding__SINGLE_PART_ONLY__(Encoding_OUT, plain, Encoding_IN), Encoding_OUT);
}

TyArrayOfUTFUnknown CyUTFUnknownEscaped::ChangeEncoding__FOLDERS_ONLY__(TyUTFEncoding Encoding_OUT,
                                                                        const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN,
                                                                        TyUTFEncoding Encoding_IN) {
    return MapArray(ArrayOfUTFUnknown_IN,
                    [&](const QString &e) { return ChangeEncoding__SINGLE_PART_ONLY__(Encoding_OUT, e, Encoding_IN); });
}

QString CyUTFUnknownUnescaped::ChangeEncoding__SINGLE_PART_ONLY__(TyUTFEncoding Encoding_OUT,
                                                                  const QString &UTFUnknown_IN,
                                                                  TyUTFEncoding Encoding_IN) {
    if (Encoding_OUT == Encoding_IN)
        return UTFUnknown_IN;
    QString text = UTFUnknown_IN;
    if (Encoding_IN == TyUTFEncoding::enUTF8Encoding)
        text = DecodeUTF8String(CyUTFUnknown::Narrow(UTFUnknown_IN));
    else if (Encoding_IN == TyUTFEncoding::enUTF8FileNameEncoding)
        text = LocalFileNameDecoded(QByteArrayView(CyUTFUnknown::Narrow(UTFUnknown_IN)));
    if (Encoding_OUT == TyUTFEncoding::enUTF8Encoding)
        return CyUTFUnknown::Widen(EncodeUTF8String(text));
    if (Encoding_OUT == TyUTFEncoding::enUTF8FileNameEncoding)
        return CyUTFUnknown::Widen(EncodeFileNameString(text));
    return text;
}

TyArrayOfUTFUnknown CyUTFUnknownUnescaped::ChangeEncoding__FOLDERS_ONLY__(
    TyUTFEncoding Encoding_OUT, const TyArrayOfUTFUnknown &ArrayOfUTFUnknown_IN, TyUTFEncoding Encoding_IN) {
    return MapArray(ArrayOfUTFUnknown_IN,
                    [&](const QString &e) { return ChangeEncoding__SINGLE_PART_ONLY__(Encoding_OUT, e, Encoding_IN); });
}
