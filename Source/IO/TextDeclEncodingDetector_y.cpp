/*
 * Both overloads run one template, which parses the text declaration at the start of the stream
 * and gives any byte-order mark's encoding and the declared name to CyEncodingSolver for the
 * result.
 */
#include "IO/TextDeclEncodingDetector_y.h"

#include "IO/EncodingSolver_y.h"
#include "IO/TextDeclParser_y.h"

template <class S> static bool Detect(const Ref<S> &Stream, bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    Ref<IyEncoding> bomEncoding;
    QString version, name;
    bool found;
    try {
        const Ref<CyTextDeclParser> parser = New<CyTextDeclParser>();
        if constexpr (std::is_same_v<S, IyBufferedInputStream>)
            found = parser->ParseBufferedInputStream(Stream, BOM, bomEncoding, version, name);
        else
            found = parser->ParseRewindableInputStream(Stream, BOM, bomEncoding, version, name);
    } catch (const std::exception &) {
        // Encoding and EncodingFixed are still untouched here, but BOM may already be set, since
        // the parser assigns it before it parses the text.
        return false; // a malformed declaration is no declaration
    }
    // Without a declaration the solver is not called, so a byte-order mark alone gives false and
    // leaves Encoding alone.
    return found && CyEncodingSolver::SolveEncoding(bomEncoding, name, Encoding, EncodingFixed);
}

bool CyTextDeclEncodingDetector::DetectEncodingAndSkipBOM(const Ref<IyBufferedInputStream> &BufferedInputStream,
                                                          bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    return Detect(BufferedInputStream, BOM, Encoding, EncodingFixed);
}

bool CyTextDeclEncodingDetector::DetectEncodingAndSkipBOM(const Ref<IyRewindableInputStream> &RewindableInputStream,
                                                          bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    return Detect(RewindableInputStream, BOM, Encoding, EncodingFixed);
}
