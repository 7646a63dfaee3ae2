/*
 * Write only gathers text; the destination receives nothing until Finish swaps the whole of it in
 * place and passes it on.
 */
#include "IO/UTF16BEOutputStreamEncoder_y.h"

#include "IO/MemoryStreams_y.h"
#include "IO/UTF16BE_y.h"

#include <exception>

CyUTF16BEOutputStreamEncoder::CyUTF16BEOutputStreamEncoder(const Ref<IyOutputStream> &OutputStream)
    : _DecodedFIFO(New<CyFIFO>()), _OutputStream(OutputStream) {}

CyUTF16BEOutputStreamEncoder::~CyUTF16BEOutputStreamEncoder() {
    _Release.Release([this] { Finish(); });
}

void CyUTF16BEOutputStreamEncoder::Write(const void *P, Int64 Count) {
    if (_Finished)
        RaiseStreamFinished();
    _DecodedFIFO->Write(P, Count);
}

void CyUTF16BEOutputStreamEncoder::Finish() {
    if (_Finished)
        return;
    // Set before the work, so a later call returns at once even if a step below raises.
    _Finished = true;
    CyUTF16BE::SwapByteOrder(_DecodedFIFO->getReaderP(), _DecodedFIFO->getReaderCount());
    _DecodedFIFO->Read(_OutputStream);
    _DecodedFIFO = nullptr;
    ReleaseStream(_OutputStream);
}
