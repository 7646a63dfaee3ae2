#pragma once
// Writes the byte-order mark of a code page at once when asked, then encodes
// the text written (UTF-16LE bytes) into that code page.

#include "IO/Streams_y.h"

class CyCodePageOutputStream : public CyOutputStream, public virtual IyFinishable {
public:
    // BOM: EF BB BF for 65001, FF FE for 1200, FE FF for 1201, none for others.
    CyCodePageOutputStream(bool BOM, Cardinal CodePage, const Ref<IyOutputStream> &OutputStream);
    void Write(const void *P, Int64 Count) override;
    // Encodes and delivers (see CyOutputStreamEncoder).
    void Finish() override;

private:
    Ref<IyOutputStream> _OutputStream;
};
