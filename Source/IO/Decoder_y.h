#pragma once
// Block decoders from the bytes of one encoding to UTF-16 code units, and the
// policy for invalid UTF-8 (ask, repair silently, fail, stop silently).
// Conversions are two-pass: a call without room measures, a second converts.

#include "IO/Data_y.h"
#include "IO/Encoding_y.h"
#include "IO/FIFO_y.h"
#include "IO/UTF16BE_y.h"

#include <memory>
#include <optional>

enum class TyBehavior { dbAsk, dbDontAsk, dbFail, dbQuit };

class IyUTF8ToCharErrorHandler : public virtual IyObject {
public:
    // Asks the user whether to go on with repaired text; raises on No.
    virtual void Ask() = 0;
    // The conversion stopped at an invalid sequence.
    virtual void Error(bool &Quit) = 0;
    // All bytes were converted, RepairCount of them replaced by U+FFFD.
    virtual void Ready(Int64 RepairCount) = 0;
    virtual bool getMustRepair() = 0;
    // The same for the bytes of another encoding, which a question names. A
    // question first tells Notice (what the user must know before answering)
    // and clears it.
    virtual void ReadyEncoded(Int64 RepairCount, const QString & /*EncodingName*/, QString & /*Notice*/) {
        Ready(RepairCount);
    }
};

class CyUTF8ToCharErrorHandler : public CyObject, public virtual IyUTF8ToCharErrorHandler {
public:
    explicit CyUTF8ToCharErrorHandler(TyBehavior Behavior) : _Behavior(Behavior) {}
    void Ask() override;
    void Error(bool &Quit) override;
    void Ready(Int64 RepairCount) override;
    bool getMustRepair() override;
    void ReadyEncoded(Int64 RepairCount, const QString &EncodingName, QString &Notice) override;

private:
    void AskAbout(const QString &EncodingName, QString &Notice);

    const TyBehavior _Behavior;
};

// The process-wide handler that fails on invalid UTF-8 (shared, stateless).
Ref<IyUTF8ToCharErrorHandler> UTF8FailErrorHandler();

class IyDecoder : public virtual IyObject {
public:
    // StrCount 0 measures. ErrorHandler matters to UTF-8 alone; none means fail.
    virtual Int64 Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                         const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) = 0;
    virtual QString Decode(const void *Bytes, Int64 ByteCount) = 0;
    // A new data buffer holding the UTF-16LE bytes.
    virtual Ref<IyData> Decode(const Ref<IyData> &DataEncoded, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) = 0;
    // The readable bytes of FIFO, decoded into a new FIFO of UTF-16LE bytes;
    // the given FIFO is read, not consumed.
    virtual Ref<IyFIFO> Decode(const Ref<IyFIFO> &FIFO) = 0;
    virtual QString Decode(const QByteArray &StrA) = 0;
    virtual Int64 GetMaxCharCount(Int64 ByteCount) = 0;
};

class CyDecoder : public CyObject, public virtual IyDecoder {
public:
    explicit CyDecoder(Int64 EncodingMin) : _EncodingMin(EncodingMin) {}
    Int64 Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                 const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) override = 0;
    QString Decode(const void *Bytes, Int64 ByteCount) override;
    Ref<IyData> Decode(const Ref<IyData> &DataEncoded, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) override;
    Ref<IyFIFO> Decode(const Ref<IyFIFO> &FIFO) override;
    QString Decode(const QByteArray &StrA) override;
    Int64 GetMaxCharCount(Int64 ByteCount) override { return ByteCount / _EncodingMin; }

protected:
    const Int64 _EncodingMin;
};

// Any code page of the table, converted by the system's converters. Invalid
// bytes always fail.
class CyNonUTF16Decoder : public CyDecoder {
public:
    // Raises "Unsupported code page: %d." when the system lacks the code page.
    CyNonUTF16Decoder(Cardinal CodePage, Int64 EncodingMin);
    using CyDecoder::Decode;
    Int64 Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                 const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) override;

private:
    const Cardinal _CodePage;
};

class CyUTF8Decoder : public CyDecoder {
public:
    CyUTF8Decoder() : CyDecoder(1) {}
    using CyDecoder::Decode;
    // Measuring answers ByteCount, an upper bound, without scanning.
    Int64 Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                 const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) override;
};

class CyUTF16BEDecoder : public CyDecoder {
public:
    explicit CyUTF16BEDecoder(Int64 EncodingMin) : CyDecoder(EncodingMin) {}
    using CyDecoder::Decode;
    Int64 Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                 const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) override;
};

class CyUTF16LEDecoder : public CyDecoder {
public:
    explicit CyUTF16LEDecoder(Int64 EncodingMin) : CyDecoder(EncodingMin) {}
    using CyDecoder::Decode;
    Int64 Decode(const void *Bytes, Int64 ByteCount, char16_t *StrP, Int64 StrCount,
                 const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) override;
};

// ---------------------------------------------------------------------------
// The UTF-8 conversion shared by the UTF-8 decoder and the UTF-8 decoding
// stream. Consumes whole valid sequences; at an invalid one it stops, or with
// Repair writes U+FFFD for one byte and goes on. Stops before a four-byte
// sequence when only one unit of room is left.
void UTF8ToChar(const void *Src, Int64 SrcCount, Int64 &SrcUsed, char16_t *Dst, Int64 DstCount, Int64 &DstWritten,
                bool Repair, Int64 &RepairCount);
void UTF8ToChar(const void *Src, Int64 SrcCount, Int64 &SrcUsed, char16_t *Dst, Int64 DstCount, Int64 &DstWritten);

// The loops UTF8ToChar can run: byte by byte, or through runs of ASCII 16
// (SSE2) or 32 (AVX2) bytes at a time; all judge the other bytes alike. The
// best the processor has is chosen at the first use.
enum class TyUTF8ToCharLoop { lScalar, lSSE2, lAVX2 };
bool UTF8ToCharLoopAvailable(TyUTF8ToCharLoop Loop);
// Tests only: forces Loop; nullopt goes back to the best. A loop the
// processor lacks is not forced (false).
bool SetUTF8ToCharLoop(std::optional<TyUTF8ToCharLoop> Loop);

// The number of bytes at the end of Src (0 to 3) that begin a multi-byte
// sequence which more bytes could still complete.
Int64 UTF8IncompleteTailCount(const void *Src, Int64 SrcCount);
