#pragma once
// The encoding of a byte stream: its declaration (the text declaration for a
// DTD by extension, else the XML declaration) with its byte-order mark, then
// the mark alone, then the binary encoding by extension, then UTF-8. The
// stream is handed in at its start and left after its mark (or at its start).

#include "IO/Encoding_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"

struct CyEncodingDetector {
    static void DetectEncodingAndSkipBOM(const Ref<IyURL> &BaseURL,
                                         const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                         Ref<IyEncoding> &Encoding, bool &EncodingFixed);
    static void DetectEncodingAndSkipBOM(const Ref<IyURL> &BaseURL,
                                         const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                         Ref<IyEncoding> &Encoding, bool &EncodingFixed);
    // The same for a URL text.
    static void DetectEncodingAndSkipBOM(const QString &BaseURL, const Ref<IyBufferedInputStream> &BufferedInputStream,
                                         bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed);
    static void DetectEncodingAndSkipBOM(const QString &BaseURL,
                                         const Ref<IyRewindableInputStream> &RewindableInputStream, bool &BOM,
                                         Ref<IyEncoding> &Encoding, bool &EncodingFixed);
    // No mark, UTF-8, not fixed.
    static void DefaultXMLEncoding(bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed);
    // No mark, the keyboard's code page, fixed.
    static void DefaultTextEncoding(bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed);
};
