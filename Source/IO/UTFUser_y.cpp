#include "IO/UTFUser_y.h"

#include "IO/RFC2396_y.h"
#include "IO/URLSyntax_y.h"
#include "IO/UTFURL_y.h"
#include "IO/UTFUnknown_y.h"

namespace {

const QString cFolderSlash = QStringLiteral("/");

// Plain or already escaped typed text to canonical escaped form in Encoding.
QString TypedPartToStored(const QString &Typed, TyUTFEncoding Encoding) {
    const QString inEncoding = CyUTFUnknownUnescaped::ChangeEncoding__SINGLE_PART_ONLY__(
        Encoding, Typed, TyUTFEncoding::enUTF16LEEncoding);
    return CyUTFUnknown::Escape__SINGLE_PART_ONLY__(CyUTFUnknown::Unescape__SINGLE_PART_ONLY__(inEncoding, Encoding),
                                                    Encoding);
}

QString StoredPartToPlain(const QString &Stored, TyUTFEncoding Encoding) {
    return CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
        TyUTFEncoding::enUTF16LEEncoding, TyUTFScaping::utfUnescaped, Stored, Encoding, TyUTFScaping::utfEscaped);
}

} // namespace

QString CyUTFUserPart::__INPUT__(TyUTFEncoding Encoding_OUT, const QString &UTF16LEUnescaped_IN) {
    return CyUTFUnknown::ChangeEncodingAndScaping__SINGLE_PART_ONLY__(
        Encoding_OUT, TyUTFScaping::utfEscaped, UTF16LEUnescaped_IN, TyUTFEncoding::enUTF16LEEncoding,
        TyUTFScaping::utfUnescaped);
}

QString CyUTFUserPart::__OUTPUT__(const QString &PartUTFUnknownEscaped_IN, TyUTFEncoding Encoding_IN) {
    return StoredPartToPlain(PartUTFUnknownEscaped_IN, Encoding_IN);
}

QString CyUTFUserURL::__INPUT__(TyUTFEncoding Encoding_OUT, const QString &URLUTFUnknownEscaped_IN) {
    if (CyURLSyntax::IsURN(URLUTFUnknownEscaped_IN))
        return URLUTFUnknownEscaped_IN;
    QString typed = URLUTFUnknownEscaped_IN;
    typed.replace(u'\\', u'/');
    CyURLSyntax::TyParts p;
    CyURLUTFUnknownEscaped::Split(typed, TyUTFEncoding::enUTF16LEEncoding, p.Protocol, p.UserName, p.Password,
                                  p.HostName, p.PortNr, p.Folders, p.FileName, p.FileExt, p.Query, p.Fragment);
    TyArrayOfUTFUnknown folders = CyUTFUnknown::SplitFolders(p.Folders, TyUTFEncoding::enUTF16LEEncoding, cFolderSlash);
    for (QString &f : folders)
        f = TypedPartToStored(f, Encoding_OUT);
    const QString storedFolders = CyUTFUnknown::BuildFolders(folders, Encoding_OUT, cFolderSlash);
    QString r;
    CyURLUTFUnknownEscaped::Build(TyUTFEncoding::enUTF16LEEncoding, p.Protocol, p.UserName, p.Password, p.HostName,
                                  p.PortNr, storedFolders, TypedPartToStored(p.FileName, Encoding_OUT),
                                  TypedPartToStored(p.FileExt, Encoding_OUT), p.Query, p.Fragment, r);
    return r;
}

QString CyUTFUserURL::__OUTPUT__(const QString &URLUTFUnknownEscaped_IN, TyUTFEncoding Encoding_IN,
                                 TyURLParts URLParts) {
    using enum TyURLPart;
    CyURLSyntax::TyParts p;
    CyURLUTFUnknownEscaped::Split(URLUTFUnknownEscaped_IN, Encoding_IN, p.Protocol, p.UserName, p.Password, p.HostName,
                                  p.PortNr, p.Folders, p.FileName, p.FileExt, p.Query, p.Fragment);
    TyArrayOfUTFUnknown folders = CyUTFUnknown::SplitFolders(p.Folders, Encoding_IN, cFolderSlash);
    for (QString &f : folders)
        f = StoredPartToPlain(f, Encoding_IN);
    p.Folders = CyUTFUnknown::BuildFolders(folders, TyUTFEncoding::enUTF16LEEncoding, cFolderSlash);
    p.FileName = StoredPartToPlain(p.FileName, Encoding_IN);
    p.FileExt = StoredPartToPlain(p.FileExt, Encoding_IN);
    // The other parts keep their escapes (escaped text is the same in both encodings).
    p.Password.clear();
    QString *parts[] = {&p.Protocol, &p.UserName, &p.Password, &p.HostName, &p.PortNr,
                        &p.Folders,  &p.FileName, &p.FileExt,  &p.Query,    &p.Fragment};
    for (int i = 0; i < 10; ++i)
        if (!URLParts.contains(static_cast<TyURLPart>(i)))
            parts[i]->clear();
    QString r;
    CyURLUTFUnknownEscaped::Build(TyUTFEncoding::enUTF16LEEncoding, p.Protocol, p.UserName, p.Password, p.HostName,
                                  p.PortNr, p.Folders, p.FileName, p.FileExt, p.Query, p.Fragment, r);
    return r;
}
