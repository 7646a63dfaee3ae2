#include "IO/NonUTF16OutputStreamEncoder_y.h"

#include "IO/Encoder_y.h"
#include "IO/MemoryStreams_y.h"

#include <exception>

CyNonUTF16OutputStreamEncoder::CyNonUTF16OutputStreamEncoder(Cardinal CodePage, const Ref<IyOutputStream> &OutputStream)
    : _CodePage(CodePage), _DecodedFIFO(New<CyFIFO>()), _OutputStream(OutputStream) {}

CyNonUTF16OutputStreamEncoder::~CyNonUTF16OutputStreamEncoder() {
    _Release.Release([this] { Finish(); });
}

void CyNonUTF16OutputStreamEncoder::Write(const void *P, Int64 Count) {
    if (_Finished)
        RaiseStreamFinished();
    _DecodedFIFO->Write(P, Count);
}

void CyNonUTF16OutputStreamEncoder::Finish() {
    if (_Finished)
        return;
    _Finished = true;
    // On failure the destination keeps its reference unfinished: a writer
    // that delivers at release (a file moved into place) must not deliver.
    const Ref<IyEncoder> encoder = Encodings()->CreateEncoder(_CodePage);
    const Ref<IyFIFO> encoded = encoder->Encode(_DecodedFIFO, QByteArray());
    _DecodedFIFO = nullptr;
    encoded->Read(_OutputStream);
    ReleaseStream(_OutputStream);
}
