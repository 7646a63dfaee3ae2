#pragma once
// Writes simple values as CyInputStreamReader reads them: Boolean 1 byte,
// Integer 4, Pointer 8, UTF-16 code unit 2, string = Integer length in code
// units followed by the code units; little-endian, no tags, no padding.

#include "IO/Streams_y.h"

class IyOutputStreamWriter : public virtual IyObject {
public:
    virtual void WriteBoolean(bool Data) = 0;
    virtual void WriteInteger(int32_t Data) = 0;
    virtual void WritePointer(const void *Data) = 0;
    virtual void WriteUnicodeChar(QChar Data) = 0;
    virtual void WriteString(const QString &Data) = 0;
};

class CyOutputStreamWriter : public CyObject, public virtual IyOutputStreamWriter {
public:
    explicit CyOutputStreamWriter(const Ref<IyOutputStream> &OutputStream);

    void WriteBoolean(bool Data) override;
    void WriteInteger(int32_t Data) override;
    void WritePointer(const void *Data) override;
    void WriteUnicodeChar(QChar Data) override;
    void WriteString(const QString &Data) override;

private:
    Ref<IyOutputStream> _OutputStream;
};
