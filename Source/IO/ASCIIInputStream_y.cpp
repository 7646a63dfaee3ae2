/*
 * Picks an ASCII view of a stream by peeking at the two bytes after its byte-order mark. A zero
 * byte there shows which half of a two-byte unit is the high one; with no zero the stream is
 * passed on as it is. The double-byte views then read pair by pair and deliver the low byte until
 * a pair is not ASCII or the data ends.
 */
#include "IO/ASCIIInputStream_y.h"

#include "IO/BOMDetector_y.h"

namespace {

// Reads up to two bytes; answers how many came.
int ReadPair(IyInputStream *Stream, uint8_t *Pair) {
    int got = 0;
    // One Read may bring a single byte, so it is repeated until the pair is full; an odd last byte
    // answers 1, which ends the views.
    while (got < 2) {
        const Int64 n = Stream->Read(Pair + got, 2 - got);
        if (n == 0)
            break;
        got += int(n);
    }
    return got;
}

uint8_t ReadByteOr65(IyInputStream *Stream) {
    uint8_t b;
    // The substitute only has to differ from 0: a stream too short to peek at is then not taken
    // for a double-byte one.
    return Stream->Read(&b, 1) == 1 ? b : uint8_t(65);
}

template <class S> Ref<IyInputStream> ChooseView(const Ref<S> &Stream) {
    CyBOMDetector::RewindAndSkipBOM(Stream);
    const uint8_t b1 = ReadByteOr65(Stream.get());
    const uint8_t b2 = ReadByteOr65(Stream.get());
    // Gives the two peeked bytes back, so the view starts at the first character.
    CyBOMDetector::RewindAndSkipBOM(Stream);
    Ref<IyInputStream> view = Stream;
    if (b1 == 0)
        view = New<CyASCIIInputStreamFromEncodedDoubleByteBEInputStream>(Stream);
    if (b2 == 0) // tested second: wins when both bytes are 0
        view = New<CyASCIIInputStreamFromEncodedDoubleByteLEInputStream>(Stream);
    return view;
}

} // namespace

CyASCIIInputStreamFromEncodedBufferedInputStream::CyASCIIInputStreamFromEncodedBufferedInputStream(
    const Ref<IyBufferedInputStream> &BufferedInputStream)
    : _InputStream(ChooseView(BufferedInputStream)) {}

CyASCIIInputStreamFromEncodedRewindableInputStream::CyASCIIInputStreamFromEncodedRewindableInputStream(
    const Ref<IyRewindableInputStream> &RewindableInputStream)
    : _InputStream(ChooseView(RewindableInputStream)) {}

Int64 CyASCIIInputStreamFromEncodedDoubleByteBEInputStream::Read(void *P, Int64 Count) {
    auto *d = static_cast<uint8_t *>(P);
    Int64 stored = 0;
    uint8_t pair[2];
    // The count is tested first, so a full buffer consumes no further pair.
    while (stored < Count && ReadPair(_InputStream.get(), pair) == 2 && pair[0] == 0 && pair[1] < 128)
        d[stored++] = pair[1];
    return stored;
}

Int64 CyASCIIInputStreamFromEncodedDoubleByteLEInputStream::Read(void *P, Int64 Count) {
    auto *d = static_cast<uint8_t *>(P);
    Int64 stored = 0;
    uint8_t pair[2];
    // The pair 41 00 delivers 41, while 00 41 ends the read.
    while (stored < Count && ReadPair(_InputStream.get(), pair) == 2 && pair[0] < 128 && pair[1] == 0)
        d[stored++] = pair[0];
    return stored;
}
