#pragma once
// Any code page but UTF-16 (UTF-8 included): collects the text and encodes it
// in one go on Finish.

#include "IO/FIFO_y.h"

class CyNonUTF16OutputStreamEncoder : public CyOutputStream, public virtual IyFinishable {
public:
    CyNonUTF16OutputStreamEncoder(Cardinal CodePage, const Ref<IyOutputStream> &OutputStream);
    ~CyNonUTF16OutputStreamEncoder() override;
    void Write(const void *P, Int64 Count) override;
    // Raises "Unsupported code page: %d." or the encoder's report; nothing of
    // the text reaches the destination then.
    void Finish() override;

private:
    const Cardinal _CodePage;
    Ref<IyFIFO> _DecodedFIFO;
    Ref<IyOutputStream> _OutputStream;
    bool _Finished = false;
    TyFinishAtRelease _Release;
};
