#include "IO/EncodingDetector_y.h"

#include "IO/BOMDetector_y.h"
#include "IO/CodePage_y.h"
#include "IO/FiletypeByFileExt_y.h"
#include "IO/TextDeclEncodingDetector_y.h"
#include "IO/XMLDeclEncodingDetector_y.h"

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
