/*
 * Puts an encoder in front of the destination, after an optional byte-order mark.
 */
#include "IO/CodePageOutputStream_y.h"

#include "IO/Encoding_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/OutputStreamEncoder_y.h"

CyCodePageOutputStream::CyCodePageOutputStream(bool BOM, Cardinal CodePage, const Ref<IyOutputStream> &OutputStream) {
    if (BOM) {
        QByteArrayView bom;
        if (CodePage == cCodePageUTF8)
            bom = cBOMBytesUTF8;
        else if (CodePage == cCodePageUTF16LE)
            bom = cBOMBytesUTF16LE;
        else if (CodePage == cCodePageUTF16BE)
            bom = cBOMBytesUTF16BE;
        // The mark goes to the destination itself, before the encoder exists, so it comes first
        // and is not encoded.
        if (!bom.isEmpty())
            OutputStream->Write(bom.data(), bom.size());
    }
    _OutputStream = New<CyOutputStreamEncoder>(CodePage, OutputStream);
}

void CyCodePageOutputStream::Write(const void *P, Int64 Count) {
    // The constructor sets the encoder, so null means that the stream was released.
    if (!_OutputStream)
        RaiseStreamFinished();
    _OutputStream->Write(P, Count);
}

void CyCodePageOutputStream::Finish() { ReleaseStream(_OutputStream); }
