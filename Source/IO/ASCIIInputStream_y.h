#pragma once
// ASCII views of the start of an encoded stream, whatever the byte width of
// its encoding: single-byte encodings and UTF-8 pass unchanged, UTF-16 of
// either byte order gives one byte per character and ends at the first
// character outside ASCII. The view starts after the stream's byte-order mark.

#include "IO/Streams_y.h"

class CyASCIIInputStreamFromEncodedBufferedInputStream : public CyInputStream {
public:
    explicit CyASCIIInputStreamFromEncodedBufferedInputStream(const Ref<IyBufferedInputStream> &BufferedInputStream);
    Int64 Read(void *P, Int64 Count) override { return _InputStream->Read(P, Count); }

private:
    Ref<IyInputStream> _InputStream;
};

class CyASCIIInputStreamFromEncodedRewindableInputStream : public CyInputStream {
public:
    explicit CyASCIIInputStreamFromEncodedRewindableInputStream(
        const Ref<IyRewindableInputStream> &RewindableInputStream);
    Int64 Read(void *P, Int64 Count) override { return _InputStream->Read(P, Count); }

private:
    Ref<IyInputStream> _InputStream;
};

// Each pair must be 00 and a byte below 128; that byte is delivered.
class CyASCIIInputStreamFromEncodedDoubleByteBEInputStream : public CyInputStream {
public:
    explicit CyASCIIInputStreamFromEncodedDoubleByteBEInputStream(const Ref<IyInputStream> &InputStream)
        : _InputStream(InputStream) {}
    Int64 Read(void *P, Int64 Count) override;

private:
    Ref<IyInputStream> _InputStream;
};

// Each pair must be a byte below 128 and 00; that byte is delivered.
class CyASCIIInputStreamFromEncodedDoubleByteLEInputStream : public CyInputStream {
public:
    explicit CyASCIIInputStreamFromEncodedDoubleByteLEInputStream(const Ref<IyInputStream> &InputStream)
        : _InputStream(InputStream) {}
    Int64 Read(void *P, Int64 Count) override;

private:
    Ref<IyInputStream> _InputStream;
};
