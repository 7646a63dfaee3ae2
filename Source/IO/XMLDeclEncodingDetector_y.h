#pragma once
// The encoding named by the XML declaration of a byte stream, reconciled with
// its byte-order mark. A malformed or absent declaration counts as none.

#include "IO/Encoding_y.h"
#include "IO/Streams_y.h"

struct CyXMLDeclEncodingDetector {
    // True when a declaration was found, parsed and decided the encoding; the
    // stream is left after its byte-order mark. The solver's errors pass on.
    static bool DetectEncodingAndSkipBOM(const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                         Ref<IyEncoding> &Encoding, bool &EncodingFixed);
    static bool DetectEncodingAndSkipBOM(const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                         Ref<IyEncoding> &Encoding, bool &EncodingFixed);
};
