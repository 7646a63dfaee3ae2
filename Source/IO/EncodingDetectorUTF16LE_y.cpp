#include "IO/EncodingDetectorUTF16LE_y.h"

#include "IO/DeclParserWS_y.h"
#include "IO/EncodingDetector_y.h"
#include "IO/EncodingSolver_y.h"
#include "IO/FiletypeByFileExt_y.h"

void CyEncodingDetectorUTF16LE::DetectEncoding(const Ref<IyURL> &URL,
                                               const Ref<IyRewindableInputStream> &RewindableInputStream,
                                               const TyFiletypeAfterStart &FiletypeAfterStart, bool &BOM,
                                               Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    char buffer[1024];
    Int64 got = 0;
    while (got < Int64(sizeof buffer)) {
        const Int64 n = RewindableInputStream->Read(buffer + got, Int64(sizeof buffer) - got);
        if (n == 0)
            break;
        got += n;
    }
    RewindableInputStream->Rewind();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), qsizetype(got / 2));
    DetectEncoding(CyFiletypeByFileExt::IsDTD(URL), text, FiletypeAfterStart, BOM, Encoding, EncodingFixed);
}

namespace {
// Both declarations open with "<?xml" and whitespace at the very start.
// Without that there is none to parse: a plain answer instead of the
// parser's exception, as this runs on every key typed in the prolog of a
// document that has no declaration (or opens with <?xml-model ...?>).
bool StartsWithDeclaration(const QString &Text) {
    return Text.size() > 5 && Text.startsWith(QLatin1String("<?xml")) &&
           (Text[5] == u' ' || Text[5] == u'\t' || Text[5] == u'\n' || Text[5] == u'\r');
}
} // namespace

void CyEncodingDetectorUTF16LE::DetectEncoding(bool IsDTD, const QString &Text,
                                               const TyFiletypeAfterStart &FiletypeAfterStart, bool &BOM,
                                               Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    Encoding = nullptr;
    EncodingFixed = false;
    if (StartsWithDeclaration(Text)) {
        try {
            QString version, name, standalone;
            const char16_t *p = reinterpret_cast<const char16_t *>(Text.utf16());
            const Ref<IyDeclParserWS> parser = New<CyDeclParserWS>();
            if (IsDTD)
                parser->ParseTextDecl(p, version, name);
            else
                parser->ParseXMLDecl(p, version, name, standalone);
            if (!name.isEmpty()) {
                Encoding = Encodings()->getEncodingByName(name);
                EncodingFixed = true;
            }
        } catch (const std::exception &) {
            Encoding = nullptr;
            EncodingFixed = false;
        }
    }
    const Ref<IyEncoding> &typeEncoding = FiletypeAfterStart.Encoding;
    const Cardinal typeCodePage = typeEncoding ? typeEncoding->getCodePage() : 0;
    // (A name no encoder serves is the declaration's error, reported as such;
    // "UTF-16" is served in the byte order of its mark.)
    if (Encoding && (Encoding->getSupported() || Encoding->getCodePage() == cCodePageUTF16) && FiletypeAfterStart.BOM &&
        typeEncoding &&
        (typeCodePage == cCodePageUTF8 || typeCodePage == cCodePageUTF16LE || typeCodePage == cCodePageUTF16BE) &&
        !CyEncodingSolver::AgreesWithBOM(Encoding->getCodePage(), typeCodePage)) {
        // The file was read by its byte-order mark, which the declaration
        // contradicts: it is written again as it was read, not converted
        // without being asked (the check reports the declaration).
        BOM = true;
        Encoding = typeEncoding;
        return;
    }
    if (Encoding) {
        switch (Encoding->getCodePage()) {
        case cCodePageUTF16LE:
        case cCodePageUTF16BE:
            BOM = true;
            break;
        case cCodePageUTF16:
            // The name leaves the byte order open: keep the one the file had.
            BOM = true;
            Encoding = UTF16LEEncoding();
            if (typeCodePage == cCodePageUTF16BE || typeCodePage == cCodePageUTF16LE)
                Encoding = typeEncoding;
            break;
        case cCodePageUTF8:
            BOM = typeCodePage == cCodePageUTF8 ? FiletypeAfterStart.BOM : false;
            break;
        default:
            BOM = false;
            break;
        }
        return;
    }
    if (FiletypeAfterStart.BOM && typeEncoding) {
        BOM = true;
        Encoding = typeEncoding;
        EncodingFixed = false;
        return;
    }
    CyEncodingDetector::DefaultXMLEncoding(BOM, Encoding, EncodingFixed);
}
