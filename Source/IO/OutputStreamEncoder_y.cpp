/*
 * Chooses one encoding stream by code page at construction and forwards writes and Finish to it,
 * so callers need not know which one they hold.
 */
#include "IO/OutputStreamEncoder_y.h"

#include "IO/Encoding_y.h"
#include "IO/NonUTF16OutputStreamEncoder_y.h"
#include "IO/UTF16BEOutputStreamEncoder_y.h"
#include "IO/UTF16LEOutputStreamEncoder_y.h"

CyOutputStreamEncoder::CyOutputStreamEncoder(Cardinal CodePage, const Ref<IyOutputStream> &OutputStream) {
    if (CodePage == cCodePageUTF16LE)
        _OutputStream = New<CyUTF16LEOutputStreamEncoder>(OutputStream);
    else if (CodePage == cCodePageUTF16BE)
        _OutputStream = New<CyUTF16BEOutputStreamEncoder>(OutputStream);
    else
        _OutputStream = New<CyNonUTF16OutputStreamEncoder>(CodePage, OutputStream);
}

void CyOutputStreamEncoder::Finish() {
    // A stream that does not support IyFinishable is left alone, and Finish then does nothing.
    if (auto f = _OutputStream.as<IyFinishable>())
        f->Finish();
}
