#include "IO/EncodingDetector_y.h"

#include "Collections/Quintle_y_String.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/BOMDetector_y.h"
#include "IO/CodePage_y.h"
#include "IO/EncodingSolver_y.h"
#include "IO/FiletypeByFileExt_y.h"
#include "IO/TextDeclEncodingDetector_y.h"
#include "IO/TextDeclParser_y.h"
#include "IO/XMLDeclEncodingDetector_y.h"
#include "IO/XMLDeclParser_y.h"

namespace {

template <class S>
void DetectEncodingDetector(bool IsDTD, bool IsBinary, const Ref<S> &Stream, bool &BOM, Ref<IyEncoding> &Encoding,
                            bool &EncodingFixed) {
    const bool declared =
        IsDTD ? CyTextDeclEncodingDetector::DetectEncodingAndSkipBOM(Stream, BOM, Encoding, EncodingFixed)
              : CyXMLDeclEncodingDetector::DetectEncodingAndSkipBOM(Stream, BOM, Encoding, EncodingFixed);
    if (declared)
        return;
    Ref<IyEncoding> bomEncoding;
    CyBOMDetector::RewindAndSkipBOM(Stream, bomEncoding);
    if (bomEncoding) {
        BOM = true;
        Encoding = bomEncoding;
        EncodingFixed = false;
    } else if (IsBinary) {
        BOM = false;
        Encoding = New<CyBinaryEncoding>();
        EncodingFixed = false;
    } else {
        CyEncodingDetector::DefaultXMLEncoding(BOM, Encoding, EncodingFixed);
    }
}

bool StartsWithTwoByteUnits(const Ref<IyBufferedInputStream> &Stream) {
    Stream->Seek(0);
    unsigned char b[2];
    Int64 n = 0;
    while (n < 2) {
        const Int64 got = Stream->Read(b + n, 2 - n);
        if (got <= 0)
            break;
        n += got;
    }
    Stream->Seek(0);
    return n == 2 && (b[0] == 0 || b[1] == 0);
}

} // namespace

void CyEncodingDetector::DetectEncodingAndSkipBOM(const Ref<IyURL> &BaseURL,
                                                  const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                                  Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    DetectEncodingDetector(CyFiletypeByFileExt::IsDTD(BaseURL), CyFiletypeByFileExt::IsBinary(BaseURL),
                           BufferedInputStream, BOM, Encoding, EncodingFixed);
}

void CyEncodingDetector::DetectEncodingAndSkipBOM(const Ref<IyURL> &BaseURL,
                                                  const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                                  Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    DetectEncodingDetector(CyFiletypeByFileExt::IsDTD(BaseURL), CyFiletypeByFileExt::IsBinary(BaseURL),
                           RewindableInputStream, BOM, Encoding, EncodingFixed);
}

void CyEncodingDetector::DetectEncodingAndSkipBOM(const QString &BaseURL,
                                                  const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                                  Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    DetectEncodingDetector(CyFiletypeByFileExt::IsDTD(BaseURL), CyFiletypeByFileExt::IsBinary(BaseURL),
                           BufferedInputStream, BOM, Encoding, EncodingFixed);
}

void CyEncodingDetector::DetectEncodingAndSkipBOM(const QString &BaseURL,
                                                  const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                                  Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    DetectEncodingDetector(CyFiletypeByFileExt::IsDTD(BaseURL), CyFiletypeByFileExt::IsBinary(BaseURL),
                           RewindableInputStream, BOM, Encoding, EncodingFixed);
}

namespace {

// The encoding name the declaration writes (empty without one) and the
// encoding of the byte-order mark; the stream is left after the mark.
QString DeclaredEncodingName(const Ref<IyURL> &BaseURL, const Ref<IyBufferedInputStream> &BufferedInputStream,
                             Ref<IyEncoding> &BOMEncoding) {
    bool bom = false;
    QString version, name, standalone;
    try {
        if (CyFiletypeByFileExt::IsDTD(BaseURL))
            New<CyTextDeclParser>()->ParseBufferedInputStream(BufferedInputStream, bom, BOMEncoding, version, name);
        else
            New<CyXMLDeclParser>()->ParseBufferedInputStream(BufferedInputStream, bom, BOMEncoding, version, name,
                                                             standalone);
    } catch (const std::exception &) {
        // No declaration to read: no name.
        name.clear();
    }
    CyBOMDetector::RewindAndSkipBOM(BufferedInputStream, BOMEncoding);
    return name;
}

// Told once, when a file is read: the declaration names another encoding
// than the byte-order mark, which decides how the text is read and how it
// is written again. Empty when they agree. The stream is left after the mark.
QString BOMContradictionWarning(const Ref<IyURL> &BaseURL, const Ref<IyBufferedInputStream> &BufferedInputStream,
                                const Ref<IyEncoding> &Encoding) {
    Ref<IyEncoding> bomEncoding;
    // No declaration to read: nothing contradicts the mark.
    const QString name = DeclaredEncodingName(BaseURL, BufferedInputStream, bomEncoding);
    Ref<IyEncoding> declared;
    try {
        declared = name.isEmpty() ? nullptr : Encodings()->getEncodingByName(name);
    } catch (const std::exception &) {
        // A name of no encoding contradicts every mark.
    }
    if (name.isEmpty() ||
        (declared && CyEncodingSolver::AgreesWithBOM(declared->getCodePage(), Encoding->getCodePage())))
        return QString();
    return yString::Format(RESOURCE_STRING("EncodingDetector_y",
                                           "The document declares the encoding \"%s\", but it begins with the "
                                           "byte-order mark of %s: it was read as %s and is saved so."),
                           {name, Encoding->getName(), Encoding->getName()});
}

} // namespace

void CyEncodingDetector::DetectUsableEncodingAndSkipBOM(const Ref<IyURL> &BaseURL,
                                                        const Ref<IyBufferedInputStream> &BufferedInputStream,
                                                        bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed,
                                                        QString &Warning) {
    Warning.clear();
    QString reason;
    try {
        DetectEncodingAndSkipBOM(BaseURL, BufferedInputStream, BOM, Encoding, EncodingFixed);
        if (Encoding->getSupported()) {
            if (BOM)
                Warning = BOMContradictionWarning(BaseURL, BufferedInputStream, Encoding);
            return;
        }
        // Nothing declared and no mark, in a file named as a binary kind: its
        // text reads as UTF-8 without a word (bytes that do not read say so
        // then, as in any file).
        if (Encoding->getCodePage() == cCodePageBinary) {
            DefaultXMLEncoding(BOM, Encoding, EncodingFixed);
            return;
        }
        reason = yString::Format(RESOURCE_STRING("EncodingDetector_y", "Unsupported character encoding: \"%s\"."),
                                 {Encoding->getName()});
    } catch (const QuintleEncodingException &E) {
        // Two-byte units without their mark (a NUL among the first two bytes)
        // read as UTF-8 would be a binary file: the missing mark is what the
        // user must be told.
        if (StartsWithTwoByteUnits(BufferedInputStream))
            throw;
        reason = E.getMessage().section(QLatin1String("\r\n"), 0, 0).trimmed();
    }
    // The name as the declaration writes it; without one the reason still
    // says what is wrong.
    Ref<IyEncoding> bomEncoding;
    const QString name = DeclaredEncodingName(BaseURL, BufferedInputStream, bomEncoding);
    BOM = bool(bomEncoding);
    Encoding = bomEncoding ? bomEncoding : UTF8Encoding();
    EncodingFixed = false;
    Warning = yString::Format(RESOURCE_STRING("EncodingDetector_y", "The encoding \"%s\" that the document declares "
                                                                    "cannot be used: %s It was read as %s."),
                              {name, reason, Encoding->getName()});
}

void CyEncodingDetector::DefaultXMLEncoding(bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    BOM = false;
    Encoding = UTF8Encoding();
    EncodingFixed = false;
}

void CyEncodingDetector::DefaultTextEncoding(bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    BOM = false;
    Encoding = CyCodePage::GetKeyboardEncoding();
    EncodingFixed = true;
}
