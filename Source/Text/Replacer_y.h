#pragma once
// The replacer interface: every match inside an interval of a UTF-16 buffer
// replaced, first counted (carrying markers across), then written.

#include "IO/FIFO_y.h"

class IyReplacer : public virtual IyObject {
public:
    // Counting pass: P is not changed. False, changing nothing, when the
    // interval is not inside the buffer; else whether anything was counted.
    virtual bool Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                         TyArrayOfInt64 &Markers, Int64 &DeltaCharCount, Int64 &MaxDeltaCharCount,
                         Int64 &ReplaceCount) = 0;
    // Writing pass: the counting pass, then a new FIFO holding the whole new
    // text as UTF-16 code units; FIFO stays as it was when nothing was replaced.
    virtual bool Replace(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval, Ref<IyFIFO> &FIFO,
                         TyArrayOfInt64 &Markers, Int64 &ReplaceCount) = 0;
};

// Markers are offsets in the text as changed so far; S is where the match
// starts in it, M its length, L the replacement's length. A marker after the
// match shifts, one inside it (or at its end) moves to the end of the
// replacement, one at or before its start stays.
inline void AdjustReplacerMarkers(TyArrayOfInt64 &Markers, Int64 S, Int64 M, Int64 L) {
    for (Int64 &marker : Markers) {
        if (marker > S + M)
            marker += L - M;
        else if (marker > S)
            marker = S + L;
    }
}
