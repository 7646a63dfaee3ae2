#include "IO/XMLLooseURL_y.h"

#include "IO/Encoder_y.h"
#include "IO/RFC2396_y.h"
#include "IO/URLSyntax_y.h"

namespace {

// One loose folder name, file name or extension in strict form: escapes are
// kept as the bytes they stand for, blanks and control bytes trimmed.
QString LoosePartToStrictPart(const QString &Part) {
    const QByteArray bytes = CyRFC2396::Unescape(EncodeUTF8String(Part));
    qsizetype b = 0;
    qsizetype e = bytes.size();
    while (b < e && static_cast<unsigned char>(bytes[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(bytes[e - 1]) <= 0x20)
        --e;
    return QString::fromLatin1(CyRFC2396::Escape(bytes.mid(b, e - b)));
}

} // namespace

QString LooseURLToStrictURL(const QString &URL) {
    if (!CyURLSyntax::IsHierarchicalURL(URL))
        return URL;
    QString text = URL;
    text.replace(u'\\', u'/');
    CyURLSyntax::TyParts p = CyURLSyntax::Split(text);
    // Every name a "/" ends; the first is the empty text before the leading "/".
    const QString slash = QStringLiteral("/");
    TyArrayOfString names = yString::Split(p.Folders, slash);
    for (size_t i = 1; i < names.size(); ++i)
        names[i] = LoosePartToStrictPart(names[i]);
    p.Folders = yString::Combine(names, slash);
    p.FileName = LoosePartToStrictPart(p.FileName);
    p.FileExt = LoosePartToStrictPart(p.FileExt);
    return CyURLSyntax::Build(p);
}
