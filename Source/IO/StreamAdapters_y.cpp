/*
 * Bridges the program's streams to Qt devices and to libxml2 callbacks. The two Qt devices are
 * opened unbuffered and forward each transfer directly, so the device position has to be kept in
 * step with the wrapped stream by hand. On the libxml2 side a heap context with the stream and an
 * error slot travels as a void pointer through Read or Write until Close deletes it. Where Qt or
 * libxml2 is the caller, failed transfers and seeks become return values with the message stored
 * aside, while a failed size query just answers 0.
 */
#include "IO/StreamAdapters_y.h"

#include "Collections/Exception_y.h"
#include "Collections/ResourceStrings_y.h"
#include "IO/BufferedStreams_y.h"

#include <algorithm>

// ---------------------------------------------------------------------------

CyIODeviceBufferedInputStream::CyIODeviceBufferedInputStream(QIODevice *Device) : _Stream(Device) {}

Int64 CyIODeviceBufferedInputStream::Read(void *P, Int64 Count) {
    if (Count <= 0)
        return 0;
    // Count is positive here, so 0 means no more data and a negative result an error; a short
    // count is passed on unchanged.
    const qint64 n = _Stream->read(static_cast<char *>(P), Count);
    if (n < 0)
        throw QuintleException(RESOURCE_STRING("StreamAdapters_y", "Cannot read the data: %s"),
                               {_Stream->errorString()});
    return n;
}

Int64 CyIODeviceBufferedInputStream::Seek(Int64 Where) {
    // Clamping comes first because a device may accept a position beyond its end. With 10 bytes,
    // Seek(25) goes to 10 and Seek(-3) to 0.
    if (!_Stream->seek(std::clamp<Int64>(Where, 0, getCount())))
        throw QuintleException(RESOURCE_STRING("StreamAdapters_y", "Cannot seek in the data: %s"),
                               {_Stream->errorString()});
    return getWhere();
}

// ---------------------------------------------------------------------------

CyInputStreamTStream::CyInputStreamTStream(const Ref<IyBufferedInputStream> &BufferedInputStream)
    : _BufferedInputStream(BufferedInputStream) {
    // Unbuffered keeps QIODevice from reading ahead, which would move the wrapped stream further
    // than the device's own position.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // The stream may arrive partly read. The base call only sets the device's position to match
    // and leaves the stream where it is.
    QIODevice::seek(_BufferedInputStream->getWhere());
}

CyInputStreamTStream::CyInputStreamTStream(const Ref<IyInputStream> &InputStream)
    : CyInputStreamTStream(Ref<IyBufferedInputStream>(New<CyBufferedInputStream>(InputStream))) {}

qint64 CyInputStreamTStream::size() const {
    try {
        return _BufferedInputStream->getCount();
    } catch (const std::exception &) {
        return 0;
    }
}

bool CyInputStreamTStream::seek(qint64 Pos) {
    try {
        // The base class gets the position the stream really reached, not Pos. On a 10-byte stream
        // seek(25) therefore succeeds with both positions at 10.
        return QIODevice::seek(_BufferedInputStream->Seek(Pos));
    } catch (const std::exception &E) {
        setErrorString(GetExceptionMessage(E));
        return false;
    }
}

qint64 CyInputStreamTStream::readData(char *Data, qint64 MaxSize) {
    try {
        return _BufferedInputStream->Read(Data, MaxSize);
    } catch (const std::exception &E) {
        setErrorString(GetExceptionMessage(E));
        return -1;
    }
}

// The device is never opened for writing; the override exists because QIODevice declares it pure
// virtual.
qint64 CyInputStreamTStream::writeData(const char *, qint64) { return -1; }

// ---------------------------------------------------------------------------

CyOutputStreamTStream::CyOutputStreamTStream(const Ref<IyBufferedOutputStream> &BufferedOutputStream)
    : _BufferedOutputStream(BufferedOutputStream) {
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

CyOutputStreamTStream::CyOutputStreamTStream(const Ref<IyOutputStream> &OutputStream)
    : CyOutputStreamTStream(Ref<IyBufferedOutputStream>(New<CyBufferedOutputStream>(OutputStream))) {}

CyOutputStreamTStream::~CyOutputStreamTStream() {
    // Runs while the members still exist. After an earlier Finish or close the reference is
    // already null, so this second pass delivers nothing.
    _Release.Release([this] { Finish(); });
}

void CyOutputStreamTStream::Finish() {
    // The qualified call matters: the virtual close() would come back into Finish.
    if (isOpen())
        QIODevice::close();
    // Leaves the member null even when delivery throws. From then on size() is 0, and seek and
    // writeData fail without touching a stream.
    ReleaseStream(_BufferedOutputStream);
}

void CyOutputStreamTStream::close() {
    try {
        Finish();
    } catch (const std::exception &E) {
        // Set after QIODevice::close, which resets the error string, so the delivery message
        // survives for the caller.
        setErrorString(GetExceptionMessage(E));
    }
}

qint64 CyOutputStreamTStream::size() const {
    try {
        return _BufferedOutputStream ? _BufferedOutputStream->getCount() : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

bool CyOutputStreamTStream::seek(qint64 Pos) {
    if (!_BufferedOutputStream)
        return false;
    try {
        _BufferedOutputStream->Seek(Pos);
        // Takes the position from the new size, since the stream clamps. With 10 bytes, seek(4)
        // leaves 4 bytes and position 4, while seek(25) leaves both at 10.
        return QIODevice::seek(size());
    } catch (const std::exception &E) {
        setErrorString(GetExceptionMessage(E));
        return false;
    }
}

qint64 CyOutputStreamTStream::readData(char *, qint64) { return -1; }

qint64 CyOutputStreamTStream::writeData(const char *Data, qint64 MaxSize) {
    if (!_BufferedOutputStream)
        return -1;
    try {
        _BufferedOutputStream->Write(Data, MaxSize);
        // Write returns no count: it either takes the whole block or throws, so success means all
        // of MaxSize.
        return MaxSize;
    } catch (const std::exception &E) {
        setErrorString(GetExceptionMessage(E));
        return -1;
    }
}

// ---------------------------------------------------------------------------

namespace {
// One template serves both directions. The void pointer given to libxml2 carries no type, so each
// callback must cast to the same alias its CreateContext allocated.
template <class S> struct TyXMLStreamContext {
    Ref<S> Stream;
    QString *ErrorText;
    // Fills only an empty ErrorText, so a follow-up failure cannot hide the first cause.
    void Fail(const std::exception &E) {
        if (ErrorText && ErrorText->isEmpty())
            *ErrorText = GetExceptionMessage(E);
    }
};
using TyXMLInputContext = TyXMLStreamContext<IyInputStream>;
using TyXMLOutputContext = TyXMLStreamContext<IyOutputStream>;
} // namespace

void *CyXMLInputCallbacks::CreateContext(const Ref<IyInputStream> &InputStream, QString *ErrorText) {
    return new TyXMLInputContext{InputStream, ErrorText};
}

int CyXMLInputCallbacks::Read(void *Context, char *Buffer, int Len) {
    auto *c = static_cast<TyXMLInputContext *>(Context);
    try {
        // libxml2 reads its look-ahead (the XML declaration, a name) with one
        // call, so a converting stream's short step must not reach it.
        int done = 0;
        while (done < Len) {
            // Asks only for the space still free. If Len is 10 and the stream delivers 4, the next
            // call asks for 6 at offset 4.
            const Int64 n = c->Stream->Read(Buffer + done, Len - done);
            if (n <= 0)
                break;
            done += int(n);
        }
        return done;
    } catch (const std::exception &E) {
        c->Fail(E);
        // Bytes already copied in this call are given up: the result is -1 even if done was
        // positive.
        return -1;
    } catch (...) {
        return -1;
    }
}

int CyXMLInputCallbacks::Close(void *Context) {
    delete static_cast<TyXMLInputContext *>(Context);
    return 0;
}

xmlParserInputBufferPtr CyXMLInputCallbacks::CreateParserInputBuffer(const Ref<IyInputStream> &InputStream,
                                                                     xmlCharEncoding Encoding, QString *ErrorText) {
    void *context = CreateContext(InputStream, ErrorText);
    // On success the buffer owns the context, and freeing the buffer runs Close on it.
    xmlParserInputBufferPtr buffer = xmlParserInputBufferCreateIO(&Read, &Close, context, Encoding);
    if (!buffer)
        Close(context);
    return buffer;
}

void *CyXMLOutputCallbacks::CreateContext(const Ref<IyOutputStream> &OutputStream, QString *ErrorText) {
    return new TyXMLOutputContext{OutputStream, ErrorText};
}

int CyXMLOutputCallbacks::Write(void *Context, const char *Buffer, int Len) {
    auto *c = static_cast<TyXMLOutputContext *>(Context);
    try {
        if (Len > 0)
            c->Stream->Write(Buffer, Len);
        return Len;
    } catch (const std::exception &E) {
        c->Fail(E);
        return -1;
    } catch (...) {
        return -1;
    }
}

int CyXMLOutputCallbacks::Close(void *Context) {
    // Declared outside the try so that the context is still alive when a handler stores the
    // message, and is freed on every way out.
    std::unique_ptr<TyXMLOutputContext> c(static_cast<TyXMLOutputContext *>(Context));
    try {
        // Delivery must happen here rather than in the context's destruction, where a failure
        // could no longer be returned to libxml2.
        ReleaseStream(c->Stream);
        return 0;
    } catch (const std::exception &E) {
        c->Fail(E);
        return -1;
    } catch (...) {
        return -1;
    }
}

xmlOutputBufferPtr CyXMLOutputCallbacks::CreateOutputBuffer(const Ref<IyOutputStream> &OutputStream,
                                                            xmlCharEncodingHandlerPtr Encoder, QString *ErrorText) {
    void *context = CreateContext(OutputStream, ErrorText);
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(&Write, &Close, context, Encoder);
    if (!buffer)
        Close(context);
    return buffer;
}
