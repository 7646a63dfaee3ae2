#pragma once
// The zero-terminated UTF-16 text of one JSON document. Readers stop at a
// U+0000; DataCount tells the terminator from a U+0000 inside the text, which
// the scanner reports as an error.

#include "Collections/Quintle_y.h"
#include "IO/Decoder_y.h"
#include "IO/Encoding_y.h"
#include "IO/Streams_y.h"

#include <cstddef>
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

// The text of a stream decoded a part at a time, for one reader that goes
// through it once and never back. Each part is laid after the units before
// it in one stretch of reserved address space, so units once given stay
// where they are, and the pages the reader is past go back to the system:
// only the stretch being read is resident, however long the text.
class CyJSONStreamMemory : public CyObject, public virtual IyJSONMemory {
public:
    // Units decoded at a time, unless a reader asks for more.
    static constexpr Int64 cPartUnits = Int64(1) << 19;
    // Nothing is decoded yet: the text is empty until More. Decoder errors
    // (QuintleInvalidCharInStreamException under dbFail) come from More.
    CyJSONStreamMemory(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream,
                       const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, Int64 PartUnits = cPartUnits);
    ~CyJSONStreamMemory() override;
    CyJSONStreamMemory(const CyJSONStreamMemory &) = delete;
    CyJSONStreamMemory &operator=(const CyJSONStreamMemory &) = delete;
    // The units given so far, then U+0000.
    const char16_t *getData() override { return _P; }
    Int64 getDataCount() override { return (_Count + 1) * 2; }
    // Decodes at least AtLeastUnits more units (a part at the least) after
    // the units given, or the rest of the text; false when there were none.
    bool More(Int64 AtLeastUnits);
    // The units before P are read no more: their pages may go.
    void Forget(const char16_t *P);
    // Decodes the rest of the text without keeping it, for the errors its
    // decoding raises.
    void Drain();

private:
    // Makes the reserved bytes below Bytes readable and writable.
    void Commit(size_t Bytes);

    const Ref<IyInputStream> _Decoder;
    const Int64 _PartBytes;
    void *_Mapping = nullptr;
    char16_t *_P = nullptr;
    size_t _Reserved = 0, _Committed = 0, _Forgotten = 0;
    // Decoded bytes; a read may end inside a code unit.
    Int64 _Bytes = 0;
    Int64 _Count = 0;
    bool _Done = false;
};
