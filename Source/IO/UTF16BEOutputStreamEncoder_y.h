#pragma once
// UTF-16BE: collects the text and writes it byte-swapped on Finish.

#include "IO/FIFO_y.h"

class CyUTF16BEOutputStreamEncoder : public CyOutputStream, public virtual IyFinishable {
public:
    explicit CyUTF16BEOutputStreamEncoder(const Ref<IyOutputStream> &OutputStream);
    ~CyUTF16BEOutputStreamEncoder() override;
    void Write(const void *P, Int64 Count) override;
    void Finish() override;

private:
    Ref<IyFIFO> _DecodedFIFO;
    Ref<IyOutputStream> _OutputStream;
    bool _Finished = false;
    TyFinishAtRelease _Release;
};
