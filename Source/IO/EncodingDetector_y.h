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
    // For reading a document to edit it: an encoding the declaration names
    // that cannot be used (no decoder has the name, a mark is missing or
    // contradicts it) gives way to the mark's encoding, else UTF-8, not
    // fixed; Warning then names the declared encoding and the one read (else
    // it is emptied). Other failures are raised as above.
    static void DetectUsableEncodingAndSkipBOM(const Ref<IyURL> &BaseURL,
                                               const Ref<IyBufferedInputStream> &BufferedInputStream, bool &BOM,
                                               Ref<IyEncoding> &Encoding, bool &EncodingFixed, QString &Warning);
    // No mark, UTF-8, not fixed.
    static void DefaultXMLEncoding(bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed);
    // No mark, the keyboard's code page, fixed.
    static void DefaultTextEncoding(bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed);
};
