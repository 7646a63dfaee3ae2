#pragma once
// Where a JSON value lies in its text: from the head of its first token to
// the tail of its last, as 1-based lines and columns (the tail column is one
// past the value's last character).

#include "Collections/Quintle_y.h"

class IyJSONAddress : public virtual IyObject {
public:
    virtual int32_t getHeadLine() = 0;
    virtual int32_t getHeadLinepos() = 0;
    virtual int32_t getTailLine() = 0;
    virtual int32_t getTailLinepos() = 0;
    // "HeadLine:HeadLinepos:TailLine:TailLinepos".
    virtual QString getToStr() = 0;
};

class CyJSONAddress : public CyObject, public virtual IyJSONAddress {
public:
    CyJSONAddress(int32_t HeadLine, int32_t HeadLinepos, int32_t TailLine, int32_t TailLinepos);

    int32_t getHeadLine() override { return _HeadLine; }
    int32_t getHeadLinepos() override { return _HeadLinepos; }
    int32_t getTailLine() override { return _TailLine; }
    int32_t getTailLinepos() override { return _TailLinepos; }
    QString getToStr() override;

private:
    const int32_t _HeadLine;
    const int32_t _HeadLinepos;
    const int32_t _TailLine;
    const int32_t _TailLinepos;
};
