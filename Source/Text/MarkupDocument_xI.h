#pragma once
// The markup document as its points and areas see it. Only the operations
// points call are declared here; the document adds the rest.

#include "Collections/Object_xT.h"

#include <cstdint>

class IxMarkupPoint;

class IxMarkupDocument : public virtual IxObject {
public:
    // A point of this document at column C, line L; nothing is checked.
    virtual Ref<IxMarkupPoint> CreateMarkupPoint(int32_t C, int32_t L) = 0;
    virtual bool getIsBeginOfLine(int32_t C, int32_t L) = 0;
    virtual bool getIsEndOfLine(int32_t C, int32_t L) = 0;
    virtual bool getIsFirstLine(int32_t L) = 0;
    virtual bool getIsLastLine(int32_t L) = 0;
    // Column of the head (1) and of the tail (count + 1) of line L.
    virtual int32_t getHeadOfLine(int32_t L) = 0;
    virtual int32_t getTailOfLine(int32_t L) = 0;
};
