#pragma once
// Adapters between the program's streams and the two byte substrates of this
// platform:
// - Qt's QIODevice: CyIODeviceBufferedInputStream reads a device as a
//   buffered input stream; CyInputStreamTStream and CyOutputStreamTStream are
//   devices that read from / write into the program's streams.
// - libxml2's I/O callbacks: parser input buffers over an input stream and
//   output buffers into an output stream, for the parser, the serialiser and
//   the program's own input callbacks (the redirector).
// Exceptions never cross Qt's or libxml2's C code: a failing stream becomes
// the callback's error result (-1), and its message is kept for the caller.

#include "IO/Streams_y.h"

#include <QIODevice>
#include <QString>

#include <libxml/xmlIO.h>

#include <memory>

// A device read as a buffered input stream; the device must be open for
// reading and random-access. Failures raise QuintleException with the
// device's error text.
class CyIODeviceBufferedInputStream : public CyObject, public virtual IyBufferedInputStream {
public:
    // The device must outlive the stream.
    explicit CyIODeviceBufferedInputStream(QIODevice *Device);

    Int64 Read(void *P, Int64 Count) override;
    Int64 Seek(Int64 Where) override;
    Int64 getCount() override { return _Stream->size(); }
    Int64 getCountToGo() override { return getCount() - getWhere(); }
    Int64 getWhere() override { return _Stream->pos(); }

private:
    QIODevice *_Stream;
};

// A read-only, random-access device over a buffered input stream (a plain
// input stream is first copied by CyBufferedInputStream to make it seekable).
// It is open for reading from construction; seek() stops at the end.
class CyInputStreamTStream : public QIODevice {
public:
    explicit CyInputStreamTStream(const Ref<IyBufferedInputStream> &BufferedInputStream);
    explicit CyInputStreamTStream(const Ref<IyInputStream> &InputStream);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 Pos) override;

protected:
    qint64 readData(char *Data, qint64 MaxSize) override;
    qint64 writeData(const char *Data, qint64 MaxSize) override;

private:
    Ref<IyBufferedInputStream> _BufferedInputStream;
};

// A write-only device into a buffered output stream (a plain output stream
// is wrapped in CyBufferedOutputStream, which delivers on Finish). Its
// position is always the end: seek(n) cuts the output back to n bytes.
// Finish (or close) delivers and releases the program's stream; Finish
// raises what the delivery raises, close reports it as the error string.
class CyOutputStreamTStream : public QIODevice {
public:
    explicit CyOutputStreamTStream(const Ref<IyBufferedOutputStream> &BufferedOutputStream);
    explicit CyOutputStreamTStream(const Ref<IyOutputStream> &OutputStream);
    ~CyOutputStreamTStream() override;

    bool isSequential() const override { return false; }
    qint64 size() const override;
    qint64 pos() const override { return size(); }
    bool seek(qint64 Pos) override;
    void close() override;
    void Finish();

protected:
    qint64 readData(char *Data, qint64 MaxSize) override;
    qint64 writeData(const char *Data, qint64 MaxSize) override;

private:
    Ref<IyBufferedOutputStream> _BufferedOutputStream;
    TyFinishAtRelease _Release;
};

// libxml2 callback pairs over the program's streams. A context holds a
// reference to its stream until the close callback frees it; the first
// failure's message is kept in the optional ErrorText, which must outlive
// the context.
class CyXMLInputCallbacks {
public:
    static void *CreateContext(const Ref<IyInputStream> &InputStream, QString *ErrorText = nullptr);
    // xmlInputReadCallback: fills Buffer up to Len unless the stream ends
    // first; 0 at the end, -1 on failure.
    static int Read(void *Context, char *Buffer, int Len);
    // xmlInputCloseCallback: frees the context; 0.
    static int Close(void *Context);
    // A parser input buffer that reads the stream; null when libxml2 cannot
    // make one (the context is freed then).
    static xmlParserInputBufferPtr CreateParserInputBuffer(const Ref<IyInputStream> &InputStream,
                                                           xmlCharEncoding Encoding = XML_CHAR_ENCODING_NONE,
                                                           QString *ErrorText = nullptr);
};

class CyXMLOutputCallbacks {
public:
    static void *CreateContext(const Ref<IyOutputStream> &OutputStream, QString *ErrorText = nullptr);
    // xmlOutputWriteCallback: Len on success, -1 on failure.
    static int Write(void *Context, const char *Buffer, int Len);
    // xmlOutputCloseCallback: releases the stream, finishing it when this was
    // the last reference; -1 when that delivery fails. Frees the context.
    static int Close(void *Context);
    // An output buffer that writes into the stream (Encoder null: UTF-8).
    static xmlOutputBufferPtr CreateOutputBuffer(const Ref<IyOutputStream> &OutputStream,
                                                 xmlCharEncodingHandlerPtr Encoder = nullptr,
                                                 QString *ErrorText = nullptr);
};
