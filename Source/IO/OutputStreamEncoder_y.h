#pragma once
// Encoding output streams: take text as UTF-16LE bytes (whole code units) and
// write it to another stream in a code page. CyOutputStreamEncoder picks the
// stream for a code page. All but UTF-16LE hold the text until Finish (or, as
// a silent fallback, their release) and encode it in one go.

#include "IO/Streams_y.h"

class CyOutputStreamEncoder : public CyObject, public virtual IyOutputStream, public virtual IyFinishable {
public:
    CyOutputStreamEncoder(Cardinal CodePage, const Ref<IyOutputStream> &OutputStream);
    void Write(const void *P, Int64 Count) override { _OutputStream->Write(P, Count); }
    // Encodes and delivers; raises the encoder's report or the unsupported
    // code page, in which case nothing is written.
    void Finish() override;

private:
    Ref<IyOutputStream> _OutputStream;
};
