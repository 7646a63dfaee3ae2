#pragma once
// UTF-16LE is the form written in: every Write passes on at once.

#include "IO/Streams_y.h"

class CyUTF16LEOutputStreamEncoder : public CyOutputStream, public virtual IyFinishable {
public:
    explicit CyUTF16LEOutputStreamEncoder(const Ref<IyOutputStream> &OutputStream) : _OutputStream(OutputStream) {}
    void Write(const void *P, Int64 Count) override;
    // Releases the destination (finishing it when this held the last reference).
    void Finish() override;

private:
    Ref<IyOutputStream> _OutputStream;
};
