/*
 * Read only copies from the FIFO, because the constructor has already taken in the source and
 * swapped its units in place.
 */
#include "IO/UTF16BEInputStreamDecoder_y.h"

#include "IO/UTF16BE_y.h"

CyUTF16BEInputStreamDecoder::CyUTF16BEInputStreamDecoder(const Ref<IyInputStream> &InputStream)
    : _DecodedFIFO(New<CyFIFO>()) {
    _DecodedFIFO->Write(InputStream);
    CyUTF16BE::SwapByteOrder(_DecodedFIFO->getReaderP(), _DecodedFIFO->getReaderCount());
}

Int64 CyUTF16BEInputStreamDecoder::Read(void *P, Int64 Count) { return _DecodedFIFO->Read(P, Count); }
