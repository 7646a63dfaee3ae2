#pragma once
// The write cursor over a data buffer: producers write straight to BuilderP
// (at most BuilderCount bytes) and Skip what they wrote, or call the writes;
// Trim(0) then fixes the data's count at the bytes written.

#include "IO/Data_y.h"
#include "IO/Streams_y.h"

class IyDataBuilder : public virtual IyObject {
public:
    virtual void Skip(Int64 Count) = 0;
    // Trims the data to the bytes written less Count.
    virtual void Trim(Int64 Count) = 0;
    virtual void Write(const void *P, Int64 Count) = 0;
    // Writes the bytes, then the builder's line end.
    virtual void WriteLine(const void *P, Int64 Count) = 0;
    // Fills the rest of the data from the stream, until it ends or the data is full.
    virtual void Write(const Ref<IyInputStream> &InputStream) = 0;
    virtual uint8_t *getBuilderP() = 0;
    virtual Int64 getBuilderCount() = 0;
};

class CyDataBuilder : public CyObject, public virtual IyDataBuilder {
public:
    // The line end at NLP is borrowed: the caller keeps it valid while the
    // builder is used.
    CyDataBuilder(const Ref<IyData> &Data, const void *NLP, Int64 NLCount);
    explicit CyDataBuilder(const Ref<IyData> &Data);

    void Skip(Int64 Count) override;
    void Trim(Int64 Count) override;
    void Write(const void *P, Int64 Count) override;
    void WriteLine(const void *P, Int64 Count) override;
    void Write(const Ref<IyInputStream> &InputStream) override;
    uint8_t *getBuilderP() override { return static_cast<uint8_t *>(_Data->getP()) + _Builder; }
    Int64 getBuilderCount() override { return _Data->getCount() - _Builder; }

private:
    Ref<IyData> _Data;
    Int64 _Builder = 0;
    const void *_NLP = nullptr;
    Int64 _NLCount = 0;
};
