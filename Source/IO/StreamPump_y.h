#pragma once
// The general stream-to-stream copier: reads in blocks until the input
// reports its end and writes each block on. Callers make one per use.

#include "IO/Streams_y.h"

#include <vector>

class IyStreamPump : public virtual IyObject {
public:
    // Copies at most MaxByteCount bytes; the input stays just after them.
    virtual void Pump(const Ref<IyInputStream> &InputStream, const Ref<IyOutputStream> &OutputStream,
                      Int64 MaxByteCount) = 0;
    virtual void Pump(const Ref<IyInputStream> &InputStream, const Ref<IyOutputStream> &OutputStream) = 0;
    // Every output stream receives the same blocks, in array order.
    virtual void Pump(const Ref<IyInputStream> &InputStream, const std::vector<Ref<IyOutputStream>> &OutputStreams) = 0;
    // Reads and discards at most MaxByteCount bytes.
    virtual void Pump(const Ref<IyInputStream> &InputStream, Int64 MaxByteCount) = 0;
    virtual void Pump(const Ref<IyInputStream> &InputStream) = 0;
};

class CyStreamPump : public CyObject, public virtual IyStreamPump {
public:
    static constexpr Int64 BlockCount = 1048576;

    void Pump(const Ref<IyInputStream> &InputStream, const Ref<IyOutputStream> &OutputStream,
              Int64 MaxByteCount) override;
    void Pump(const Ref<IyInputStream> &InputStream, const Ref<IyOutputStream> &OutputStream) override;
    void Pump(const Ref<IyInputStream> &InputStream, const std::vector<Ref<IyOutputStream>> &OutputStreams) override;
    void Pump(const Ref<IyInputStream> &InputStream, Int64 MaxByteCount) override;
    void Pump(const Ref<IyInputStream> &InputStream) override;
};
