#include "IO/UTF_y.h"

#include "Collections/Exception_y.h"
#include "IO/Encoder_y.h"
#include "IO/RFC2396_y.h"

namespace {

template <class A, class F> A MapArrayUTF(const A &In, F f) {
    A r;
    r.reserve(In.size());
    for (const auto &e : In)
        r.push_back(f(e));
    return r;
}

template <class S> S BuildFoldersOf(const std::vector<S> &Folders, const S &Separator) {
    S r = Separator;
    for (const auto &f : Folders) {
        r += f;
        r += Separator;
    }
    return r;
}

// The first character is the leading separator; every text a separator ends
// is one element, empty ones included; the text after the last is dropped.
template <class S> std::vector<S> SplitFoldersOf(const S &Folders, const S &Separator) {
    std::vector<S> r;
    if (Folders.size() < 2)
        return r;
    qsizetype start = 1;
    for (;;) {
        const qsizetype sep = Folders.indexOf(Separator, start);
        if (sep < 0)
            break;
        r.push_back(Folders.mid(start, sep - start));
        start = sep + Separator.size();
    }
    return r;
}

} // namespace

// ---------------------------------------------------------------------------

QByteArray CyUTF8Encoded::ChangeScaping__SINGLE_PART_ONLY__(TyUTFScaping Scaping_OUT, const QByteArray &UTF8_IN,
                                                            TyUTFScaping Scaping_IN) {
    if (Scaping_OUT == Scaping_IN)
        return UTF8_IN;
    switch (Scaping_OUT) {
    case TyUTFScaping::utfUnescaped:
        return CyRFC2396::Unescape(UTF8_IN);
    case TyUTFScaping::utfEscaped:
        return CyRFC2396::Escape(UTF8_IN);
    }
    throw CyShouldNeverHappenException();
}

TyArrayOfUTF8 CyUTF8Encoded::ChangeScaping__FOLDERS_ONLY__(TyUTFScaping Scaping_OUT,
                                                           const TyArrayOfUTF8 &ArrayOfUTF8_IN,
                                                           TyUTFScaping Scaping_IN) {
    return MapArrayUTF(ArrayOfUTF8_IN, [&](const QByteArray &e) {
        return ChangeScaping__SINGLE_PART_ONLY__(Scaping_OUT, e, Scaping_IN);
    });
}

QByteArray CyUTF8Encoded::Escape__SINGLE_PART_ONLY__(const QByteArray &UTF8Unescaped) {
    return CyRFC2396::Escape(UTF8Unescaped);
}

TyArrayOfUTF8 CyUTF8Encoded::Escape__FOLDERS_ONLY__(const TyArrayOfUTF8 &ArrayOfUTF8Unescaped) {
    return MapArrayUTF(ArrayOfUTF8Unescaped, [](const QByteArray &e) { return CyRFC2396::Escape(e); });
}

QByteArray CyUTF8Encoded::Unescape__SINGLE_PART_ONLY__(const QByteArray &UTF8Escaped) {
    return CyRFC2396::Unescape(UTF8Escaped);
}

TyArrayOfUTF8 CyUTF8Encoded::Unescape__FOLDERS_ONLY__(const TyArrayOfUTF8 &ArrayOfUTF8Escaped) {
    return MapArrayUTF(ArrayOfUTF8Escaped, [](const QByteArray &e) { return CyRFC2396::Unescape(e); });
}

QByteArray CyUTF8Encoded::BuildFolders(const TyArrayOfUTF8 &FoldersUTF8, const QByteArray &Separator) {
    return BuildFoldersOf(FoldersUTF8, Separator);
}

TyArrayOfUTF8 CyUTF8Encoded::SplitFolders(const QByteArray &FoldersUTF8, const QByteArray &Separator) {
    return SplitFoldersOf(FoldersUTF8, Separator);
}

// ---------------------------------------------------------------------------

QString CyUTF16LEEncoded::ChangeScaping__SINGLE_PART_ONLY__(TyUTFScaping Scaping_OUT, const QString &UTF16LE_IN,
                                                            TyUTFScaping Scaping_IN) {
    if (Scaping_OUT == Scaping_IN)
        return UTF16LE_IN;
    switch (Scaping_OUT) {
    case TyUTFScaping::utfUnescaped:
        return CyRFC2396::Unescape(UTF16LE_IN);
    case TyUTFScaping::utfEscaped:
        return CyRFC2396::Escape(UTF16LE_IN);
    }
    throw CyShouldNeverHappenException();
}

TyArrayOfUTF16LE CyUTF16LEEncoded::ChangeScaping__FOLDERS_ONLY__(TyUTFScaping Scaping_OUT,
                                                                 const TyArrayOfUTF16LE &ArrayOfUTF16LE_IN,
                                                                 TyUTFScaping Scaping_IN) {
    return MapArrayUTF(ArrayOfUTF16LE_IN,
                       [&](const QString &e) { return ChangeScaping__SINGLE_PART_ONLY__(Scaping_OUT, e, Scaping_IN); });
}

QString CyUTF16LEEncoded::Escape__SINGLE_PART_ONLY__(const QString &UTF16LEUnescaped) {
    return CyRFC2396::Escape(UTF16LEUnescaped);
}

TyArrayOfUTF16LE CyUTF16LEEncoded::Escape__FOLDERS_ONLY__(const TyArrayOfUTF16LE &ArrayOfUTF16LEUnescaped) {
    return MapArrayUTF(ArrayOfUTF16LEUnescaped, [](const QString &e) { return CyRFC2396::Escape(e); });
}

QString CyUTF16LEEncoded::Unescape__SINGLE_PART_ONLY__(const QString &UTF16LEEscaped) {
    return CyRFC2396::Unescape(UTF16LEEscaped);
}

TyArrayOfUTF16LE CyUTF16LEEncoded::Unescape__FOLDERS_ONLY__(const TyArrayOfUTF16LE &ArrayOfUTF16LEEscaped) {
    return MapArrayUTF(ArrayOfUTF16LEEscaped, [](const QString &e) { return CyRFC2396::Unescape(e); });
}

QString CyUTF16LEEncoded::BuildFolders(const TyArrayOfUTF16LE &FoldersUTF16LE, const QString &Separator) {
    return BuildFoldersOf(FoldersUTF16LE, Separator);
}

TyArrayOfUTF16LE CyUTF16LEEncoded::SplitFolders(const QString &FoldersUTF16LE, const QString &Separator) {
    return SplitFoldersOf(FoldersUTF16LE, Separator);
}

// ---------------------------------------------------------------------------

QString CyUTF8EncodedEscaped::ChangeEncodingToUTF16LE__SINGLE_PART_ONLY__(const QByteArray &UTF8Escaped_IN) {
    return CyRFC2396::Escape(DecodeUTF8String(CyRFC2396::Unescape(UTF8Escaped_IN)));
}

TyArrayOfUTF16LE
CyUTF8EncodedEscaped::ChangeEncodingToUTF16LE__FOLDERS_ONLY__(const TyArrayOfUTF8 &ArrayOfUTF8Escaped_IN) {
    TyArrayOfUTF16LE r;
    r.reserve(ArrayOfUTF8Escaped_IN.size());
    for (const auto &e : ArrayOfUTF8Escaped_IN)
        r.push_back(ChangeEncodingToUTF16LE__SINGLE_PART_ONLY__(e));
    return r;
}

QString CyUTF8EncodedUnescaped::ChangeEncodingToUTF16LE__SINGLE_PART_ONLY__(const QByteArray &UTF8Unescaped_IN) {
    return DecodeUTF8String(UTF8Unescaped_IN);
}

TyArrayOfUTF16LE
CyUTF8EncodedUnescaped::ChangeEncodingToUTF16LE__FOLDERS_ONLY__(const TyArrayOfUTF8 &ArrayOfUTF8Unescaped_IN) {
    TyArrayOfUTF16LE r;
    r.reserve(ArrayOfUTF8Unescaped_IN.size());
    for (const auto &e : ArrayOfUTF8Unescaped_IN)
        r.push_back(DecodeUTF8String(e));
    return r;
}

QByteArray CyUTF16LEEncodedEscaped::ChangeEncodingToUTF8__SINGLE_PART_ONLY__(const QString &UTF16LEEscaped_IN) {
    return CyRFC2396::Escape(EncodeUTF8String(CyRFC2396::Unescape(UTF16LEEscaped_IN)));
}

TyArrayOfUTF8
CyUTF16LEEncodedEscaped::ChangeEncodingToUTF8__FOLDERS_ONLY__(const TyArrayOfUTF16LE &ArrayOfUTF16LEEscaped_IN) {
    TyArrayOfUTF8 r;
    r.reserve(ArrayOfUTF16LEEscaped_IN.size());
    for (const auto &e : ArrayOfUTF16LEEscaped_IN)
        r.push_back(ChangeEncodingToUTF8__SINGLE_PART_ONLY__(e));
    return r;
}

QByteArray CyUTF16LEEncodedUnescaped::ChangeEncodingToUTF8__SINGLE_PART_ONLY__(const QString &UTF16LEUnescaped_IN) {
    return EncodeUTF8String(UTF16LEUnescaped_IN);
}

TyArrayOfUTF8
CyUTF16LEEncodedUnescaped::ChangeEncodingToUTF8__FOLDERS_ONLY__(const TyArrayOfUTF16LE &ArrayOfUTF16LEUnescaped_IN) {
    TyArrayOfUTF8 r;
    r.reserve(ArrayOfUTF16LEUnescaped_IN.size());
    for (const auto &e : ArrayOfUTF16LEUnescaped_IN)
        r.push_back(EncodeUTF8String(e));
    return r;
}
