#pragma once
// The encoding in which an open editor text (already UTF-16LE) is to be
// saved: its declaration combined with the file type found when the document
// was opened.

#include "IO/Encoding_y.h"
#include "IO/Streams_y.h"
#include "IO/URL_y.h"

// What the detection reads of the file type detected when the document was
// opened: whether it began with a byte-order mark, and its encoding.
struct TyFiletypeAfterStart {
    bool BOM = false;
    Ref<IyEncoding> Encoding;
};

struct CyEncodingDetectorUTF16LE {
    // Reads at most the first 1,024 bytes of the stream and rewinds it. No
    // error of the declaration or of the name lookup escapes.
    static void DetectEncoding(const Ref<IyURL> &URL, const Ref<IyRewindableInputStream> &RewindableInputStream,
                               const TyFiletypeAfterStart &FiletypeAfterStart, bool &BOM, Ref<IyEncoding> &Encoding,
                               bool &EncodingFixed);
    // The same on the text itself; IsDTD chooses the text declaration.
    static void DetectEncoding(bool IsDTD, const QString &Text, const TyFiletypeAfterStart &FiletypeAfterStart,
                               bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed);
};
