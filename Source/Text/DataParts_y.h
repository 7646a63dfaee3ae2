#pragma once
// Stretches of a shared data buffer, named without copying, and the parallel
// UTF-8 decoding of such stretches into one UTF-16 buffer each.

#include "Collections/Exception_y.h"
#include "Collections/Fast/FastList_y.h"
#include "IO/Data_y.h"
#include "IO/Decoder_y.h"

class IyDataPartUTF8 : public virtual IyObject {
public:
    virtual Ref<IyData> getDataUTF8() = 0;
    virtual const uint8_t *getP() = 0;
    virtual const uint8_t *getZ() = 0;
};

// [P, Z) inside DataUTF8, which the part keeps alive. Nothing is checked.
class CyDataPartUTF8 : public CyObject, public virtual IyDataPartUTF8 {
public:
    CyDataPartUTF8(const Ref<IyData> &DataUTF8, const uint8_t *P, const uint8_t *Z)
        : _DataUTF8(DataUTF8), _P(P), _Z(Z) {}
    Ref<IyData> getDataUTF8() override { return _DataUTF8; }
    const uint8_t *getP() override { return _P; }
    const uint8_t *getZ() override { return _Z; }

private:
    const Ref<IyData> _DataUTF8;
    const uint8_t *const _P;
    const uint8_t *const _Z;
};

class IyDataPartUTF16 : public virtual IyObject {
public:
    virtual Ref<IyData> getDataUTF16() = 0;
    virtual char16_t *getP() = 0;
    virtual char16_t *getZ() = 0;
};

// [P, Z) of UTF-16 code units inside DataUTF16, which the part keeps alive.
class CyDataPartUTF16 : public CyObject, public virtual IyDataPartUTF16 {
public:
    CyDataPartUTF16(const Ref<IyData> &DataUTF16, char16_t *P, char16_t *Z) : _DataUTF16(DataUTF16), _P(P), _Z(Z) {}
    Ref<IyData> getDataUTF16() override { return _DataUTF16; }
    char16_t *getP() override { return _P; }
    char16_t *getZ() override { return _Z; }

private:
    const Ref<IyData> _DataUTF16;
    char16_t *const _P;
    char16_t *const _Z;
};

// What one decoding task learned.
class IyUTFDecoderWorkerParam : public virtual IyObject {
public:
    virtual Ref<IyDataPartUTF8> getDataPartUTF8() = 0;
    virtual void setDataPartUTF8(const Ref<IyDataPartUTF8> &Value) = 0;
    virtual Ref<IyData> getDataUTF16() = 0;
    virtual void setDataUTF16(const Ref<IyData> &Value) = 0;
    virtual Int64 getRepairCount() = 0;
    virtual void setRepairCount(Int64 Value) = 0;
    virtual bool getQuit() = 0;
    virtual void setQuit(bool Value) = 0;
};

class CyUTFDecoderWorkerParam : public CyObject, public virtual IyUTFDecoderWorkerParam {
public:
    CyUTFDecoderWorkerParam() = default;
    Ref<IyDataPartUTF8> getDataPartUTF8() override { return _DataPartUTF8; }
    void setDataPartUTF8(const Ref<IyDataPartUTF8> &Value) override { _DataPartUTF8 = Value; }
    Ref<IyData> getDataUTF16() override { return _DataUTF16; }
    void setDataUTF16(const Ref<IyData> &Value) override { _DataUTF16 = Value; }
    Int64 getRepairCount() override { return _RepairCount; }
    void setRepairCount(Int64 Value) override { _RepairCount = Value; }
    bool getQuit() override { return _Quit; }
    void setQuit(bool Value) override { _Quit = Value; }

private:
    Ref<IyDataPartUTF8> _DataPartUTF8;
    Ref<IyData> _DataUTF16;
    Int64 _RepairCount = -1;
    bool _Quit = false;
};

// The decoder's handler inside one task: always repairs, and records repairs
// and stops in the task's parameter record instead of asking anyone.
class CyUTFDecoderWorkerParamErrorHandler : public CyObject, public virtual IyUTF8ToCharErrorHandler {
public:
    explicit CyUTFDecoderWorkerParamErrorHandler(const Ref<IyUTFDecoderWorkerParam> &UTFDecoderWorkerParam)
        : _UTFDecoderWorkerParam(UTFDecoderWorkerParam) {}
    // Never called here.
    void Ask() override;
    void Error(bool &Quit) override;
    void Ready(Int64 RepairCount) override;
    bool getMustRepair() override { return true; }

private:
    const Ref<IyUTFDecoderWorkerParam> _UTFDecoderWorkerParam;
};

class CyUTF8DecoderParallel {
public:
    // One UTF-16 buffer per part, in part order, each followed by zero bytes.
    // Parts must begin and end at character boundaries. Repairs of all parts
    // go to ErrorHandler.Ready once (none: silently); a part the decoder must
    // stop in raises the binary-file error after all tasks finished.
    static Ref<IyFastObjectList<IyData>> Decode(const Ref<IyFastObjectList<IyDataPartUTF8>> &DataPartsUTF8,
                                                const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler);
    // The same, but the repairs are added to RepairCount and nobody is told:
    // for a text decoded a few parts at a time and reported on once.
    static Ref<IyFastObjectList<IyData>> Decode(const Ref<IyFastObjectList<IyDataPartUTF8>> &DataPartsUTF8,
                                                Int64 &RepairCount);
};

// "%s does not support binary files.\r\nUse another editor to edit the file."
// with the product's name: what a binary file's page says.
QString BinaryFileMessage();

// The failure of a load whose bytes are no text, told from other failures
// by its type (its words are the catalogue's).
class CyBinaryFileException : public QuintleException {
public:
    CyBinaryFileException();
};

// Raises CyBinaryFileException.
[[noreturn]] void RaiseBinaryFileError();
