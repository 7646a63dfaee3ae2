#pragma once
// Reads the simple values that CyOutputStreamWriter writes (little-endian, no
// tags, no padding). Input that ends inside a value, or a string length that
// the input cannot hold, raises QuintleException instead of returning
// invented data.

#include "IO/Streams_y.h"

class IyInputStreamReader : public virtual IyObject {
public:
    virtual bool ReadBoolean() = 0;
    virtual int32_t ReadInteger() = 0;
    virtual void *ReadPointer() = 0;
    virtual QChar ReadUnicodeChar() = 0;
    virtual QString ReadString() = 0;
};

class CyInputStreamReader : public CyObject, public virtual IyInputStreamReader {
public:
    explicit CyInputStreamReader(const Ref<IyInputStream> &InputStream);

    bool ReadBoolean() override;
    int32_t ReadInteger() override;
    void *ReadPointer() override;
    QChar ReadUnicodeChar() override;
    QString ReadString() override;

private:
    void ReadExactly(void *P, Int64 Count);

    Ref<IyInputStream> _InputStream;
};
