#pragma once
// The zero-terminated UTF-16 text of one JSON document. Readers stop at a
// U+0000; DataCount tells the terminator from a U+0000 inside the text, which
// the scanner reports as an error.

#include "Collections/Quintle_y.h"
#include "IO/Decoder_y.h"
#include "IO/Encoding_y.h"
#include "IO/Streams_y.h"

#include <memory>

class IyJSONMemory : public virtual IyObject {
public:
    virtual const char16_t *getData() = 0;
    // Bytes, the terminator included.
    virtual Int64 getDataCount() = 0;
};

// Holds its own copy of the text followed by one U+0000; never changes after
// construction, so any thread may read it.
class CyJSONMemory : public CyObject, public virtual IyJSONMemory {
public:
    // Decodes the whole stream; decoder errors (QuintleInvalidCharInStreamException
    // under dbFail) pass through and no buffer is made.
    CyJSONMemory(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream,
                 const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);
    explicit CyJSONMemory(const QString &JSON);
    CyJSONMemory(const char16_t *JSON, int32_t Count);
    const char16_t *getData() override { return _Data.get(); }
    Int64 getDataCount() override { return _DataCount; }

private:
    struct TyFree {
        void operator()(char16_t *P) const;
    };
    void Assign(const char16_t *JSON, Int64 Count);

    std::unique_ptr<char16_t[], TyFree> _Data;
    Int64 _DataCount = 0;
};
