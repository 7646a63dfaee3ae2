#pragma once
// The encoding named by the text declaration of a DTD or external entity
// (see XMLDeclEncodingDetector_y.h).

#include "IO/Encoding_y.h"
#include "IO/Streams_y.h"

struct CyTextDeclEncodingDetector {
    static bool DetectEncodingAndSkipBOM(const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                         Ref<IyEncoding> &Encoding, bool &EncodingFixed);
    static bool DetectEncodingAndSkipBOM(const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                         Ref<IyEncoding> &Encoding, bool &EncodingFixed);
};
