#pragma once
// Finds a byte-order mark at the start of a stream and leaves the stream
// just after it (or at its start when there is none).

#include "IO/Encoding_y.h"
#include "IO/Streams_y.h"

struct CyBOMDetector {
    // Encoding: the mark's entry of the encoding table, or null.
    static void RewindAndSkipBOM(const Ref<IyBufferedInputStream> &BufferedInputStream, Ref<IyEncoding> &Encoding);
    static void RewindAndSkipBOM(const Ref<IyRewindableInputStream> &RewindableInputStream, Ref<IyEncoding> &Encoding);
    static void RewindAndSkipBOM(const Ref<IyBufferedInputStream> &BufferedInputStream);
    static void RewindAndSkipBOM(const Ref<IyRewindableInputStream> &RewindableInputStream);
};
