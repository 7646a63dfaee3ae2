#pragma once
// Block encoders from UTF-16 code units to the bytes of one encoding, the
// report of characters an encoding cannot hold, and the program's string
// conversions (UTF-8 both ways, the locale's code page to text).

#include "Collections/Exception_y.h"
#include "IO/Data_y.h"
#include "IO/Encoding_y.h"
#include "IO/FIFO_y.h"

#include <memory>
#include <vector>

class TyCodePageConverter;

// Collects the characters an encoding cannot hold and reports them at once.
class IyEncoderErrorHandler : public virtual IyObject {
public:
    // Ch is the offending character: a code point, or a lone surrogate unit.
    virtual void Error(char32_t Ch, int32_t Line, int32_t Linepos) = 0;
    // Raises QuintleReasonException when anything was recorded (and forgets it).
    virtual void ReportErrors() = 0;
};

// The report of characters an encoding cannot hold, with the place of the
// first of them in the text (line and column from 1).
class CyUnencodableCharsException : public QuintleReasonException {
public:
    CyUnencodableCharsException(const QString &ReasonFormat, const TyArgs &ReasonArgs, const QString &ReasonDoc,
                                const QString &ReasonID, int32_t Line, int32_t Linepos)
        : QuintleReasonException(ReasonFormat, ReasonArgs, ReasonDoc, ReasonID), _Line(Line), _Linepos(Linepos) {}
    int32_t getLine() const { return _Line; }
    int32_t getLinepos() const { return _Linepos; }

private:
    int32_t _Line, _Linepos;
};

class CyEncoderErrorHandler : public CyObject, public virtual IyEncoderErrorHandler {
public:
    explicit CyEncoderErrorHandler(Cardinal CodePage) : _CodePage(CodePage) {}
    void Error(char32_t Ch, int32_t Line, int32_t Linepos) override;
    void ReportErrors() override;

private:
    const Cardinal _CodePage;
    std::vector<char32_t> _OffendingCharList;
    std::vector<int32_t> _OffendingLineList;
    std::vector<int32_t> _OffendingLineposList;
};

class IyEncoder : public virtual IyObject {
public:
    // The error bracket: inside it unencodable characters are only recorded;
    // the outermost EndErrorHandling raises one report for all of them.
    virtual void BeginErrorHandling() = 0;
    virtual void EndErrorHandling() = 0;
    // The data's UTF-16LE bytes encoded into a new data buffer after BOMBytes.
    virtual Ref<IyData> Encode(const Ref<IyData> &DataDecoded, const QByteArray &BOMBytes) = 0;
    // The readable bytes of FIFO (UTF-16LE) encoded into a new FIFO after
    // BOMBytes; the given FIFO is read, not consumed.
    virtual Ref<IyFIFO> Encode(const Ref<IyFIFO> &FIFO, const QByteArray &BOMBytes) = 0;
    // ByteCount 0 measures exactly.
    virtual Int64 Encode(const char16_t *StrP, Int64 StrCount, void *Bytes, Int64 ByteCount) = 0;
    virtual QByteArray Encode(const char16_t *StrP, Int64 StrCount) = 0;
    virtual QByteArray Encode(const QString &StrU) = 0;
    virtual Int64 GetMaxByteCount(Int64 USCount) = 0;
    // Records every character of the text that cannot be encoded; raises at
    // once unless an outer bracket is open. Always answers an empty string.
    virtual QString ReportErrors(const char16_t *StrP, Int64 StrCount) = 0;
};

class CyEncoder : public CyObject, public virtual IyEncoder {
public:
    explicit CyEncoder(Int64 EncodingMax) : _EncodingMax(EncodingMax) {}
    Ref<IyData> Encode(const Ref<IyData> &DataDecoded, const QByteArray &BOMBytes) override;
    Ref<IyFIFO> Encode(const Ref<IyFIFO> &FIFO, const QByteArray &BOMBytes) override;
    Int64 Encode(const char16_t *StrP, Int64 StrCount, void *Bytes, Int64 ByteCount) override = 0;
    QByteArray Encode(const char16_t *StrP, Int64 StrCount) override;
    QByteArray Encode(const QString &StrU) override;
    Int64 GetMaxByteCount(Int64 USCount) override { return USCount * _EncodingMax; }

protected:
    const Int64 _EncodingMax;
};

// The bracket, the line counter and the scan shared by the encoders that can
// meet characters they cannot write.
class CyCheckingEncoder : public CyEncoder {
public:
    CyCheckingEncoder(Cardinal CodePage, Int64 EncodingMax);
    using CyEncoder::Encode;
    void BeginErrorHandling() override;
    void EndErrorHandling() override;
    QString ReportErrors(const char16_t *StrP, Int64 StrCount) override;

protected:
    // Whether the character of Count units (1, or 2 for a valid surrogate
    // pair) cannot be encoded.
    virtual bool Offends(const char16_t *P, Int64 Count) = 0;

    const Cardinal _CodePage;
    int32_t _ErrorCount = 0;
    Ref<IyEncoderErrorHandler> _ErrorHandler;
    Int64 _Line = -1;
};

class CyNonUTF16Encoder : public CyCheckingEncoder {
public:
    // Raises "Unsupported code page: %d." when the system lacks the code page.
    CyNonUTF16Encoder(Cardinal CodePage, Int64 EncodingMax);
    ~CyNonUTF16Encoder() override;
    using CyEncoder::Encode;
    Int64 Encode(const char16_t *StrP, Int64 StrCount, void *Bytes, Int64 ByteCount) override;

protected:
    bool Offends(const char16_t *P, Int64 Count) override;

private:
    std::unique_ptr<TyCodePageConverter> _Converter;
};

class CyUTF8Encoder : public CyCheckingEncoder {
public:
    CyUTF8Encoder() : CyCheckingEncoder(cCodePageUTF8, 3) {}
    using CyEncoder::Encode;
    // Measuring counts a lone surrogate as the three bytes of U+FFFD;
    // converting reports it.
    Int64 Encode(const char16_t *StrP, Int64 StrCount, void *Bytes, Int64 ByteCount) override;

protected:
    bool Offends(const char16_t *P, Int64 Count) override;
};

// Every code unit can be written: the bracket and the scan do nothing.
class CyUTF16BEEncoder : public CyEncoder {
public:
    explicit CyUTF16BEEncoder(Int64 EncodingMax) : CyEncoder(EncodingMax) {}
    using CyEncoder::Encode;
    void BeginErrorHandling() override {}
    void EndErrorHandling() override {}
    Int64 Encode(const char16_t *StrP, Int64 StrCount, void *Bytes, Int64 ByteCount) override;
    QString ReportErrors(const char16_t *, Int64) override { return QString(); }
};

class CyUTF16LEEncoder : public CyEncoder {
public:
    explicit CyUTF16LEEncoder(Int64 EncodingMax) : CyEncoder(EncodingMax) {}
    using CyEncoder::Encode;
    void BeginErrorHandling() override {}
    void EndErrorHandling() override {}
    Int64 Encode(const char16_t *StrP, Int64 StrCount, void *Bytes, Int64 ByteCount) override;
    QString ReportErrors(const char16_t *, Int64) override { return QString(); }
};

// ---------------------------------------------------------------------------
// String conversions; safe from any thread.

// Invalid bytes raise QuintleInvalidCharInStreamException.
QString DecodeUTF8String(const QByteArray &UTF8);
// Lone surrogates raise the encoder's report.
QByteArray EncodeUTF8String(const QString &S);
// Bytes in the code page of the user's locale.
QString DecodeANSI(const QByteArray &Bytes);
