#include "IO/XMLDeclEncodingDetector_y.h"

#include "IO/EncodingSolver_y.h"
#include "IO/XMLDeclParser_y.h"

template <class S> static bool Detect(const Ref<S> &Stream, bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    Ref<IyEncoding> bomEncoding;
    QString version, name, standalone;
    bool found;
    try {
        const Ref<CyXMLDeclParser> parser = New<CyXMLDeclParser>();
        if constexpr (std::is_same_v<S, IyBufferedInputStream>)
            found = parser->ParseBufferedInputStream(Stream, BOM, bomEncoding, version, name, standalone);
        else
            found = parser->ParseRewindableInputStream(Stream, BOM, bomEncoding, version, name, standalone);
    } catch (const std::exception &) {
        return false; // a malformed declaration is no declaration
    }
    return found && CyEncodingSolver::SolveEncoding(bomEncoding, name, Encoding, EncodingFixed);
}

bool CyXMLDeclEncodingDetector::DetectEncodingAndSkipBOM(const Ref<IyBufferedInputStream> &BufferedInputStream,
                                                         bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    return Detect(BufferedInputStream, BOM, Encoding, EncodingFixed);
}

bool CyXMLDeclEncodingDetector::DetectEncodingAndSkipBOM(const Ref<IyRewindableInputStream> &RewindableInputStream,
                                                         bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    return Detect(RewindableInputStream, BOM, Encoding, EncodingFixed);
}
