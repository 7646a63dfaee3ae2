#pragma once
// What every find engine shares: the searcher interface over a buffer of
// UTF-16 code units, the state of a partial match, and the two exceptions
// that point at the faulty place in the text the user typed.

#include "Collections/Quintle_y.h"

enum class TySearcherMatch { smMatch, smNoMatch, smPartial };

// A searcher is made for one pattern and keeps its last match; one thread at
// a time. Buffers need not be terminated; offsets and counts are 0-based code
// units; "no match" is -1 in both outputs.
class IySearcher : public virtual IyObject {
public:
    // The last match of the left-to-right chain of forward searches inside
    // the interval (not the match starting furthest right).
    virtual bool SearchBackward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                                Int64 &MatchOffset, Int64 &MatchCharCount) = 0;
    // The first match starting at or after HeadInterval, the whole buffer
    // visible to look-around; true only when it is not empty and ends by
    // TailInterval (the outputs are set to it either way).
    virtual bool SearchForward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                               Int64 &MatchOffset, Int64 &MatchCharCount) = 0;
    // Hard partial match of the whole buffer from offset 0.
    virtual TySearcherMatch SearchPartial(const char16_t *P, Int64 PCount) = 0;
    // The first match starting at or after Offset, whatever its length.
    virtual bool SearchWithOffset(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset,
                                  Int64 &MatchCharCount) = 0;
    // The replacement text for the last match.
    virtual QString Translate(const QString &ReplaceWith) = 0;
    virtual int32_t GetNamedSubStringIndex(const QString &Name) = 0;
    virtual QString GetSubString(int32_t Index) = 0;
    virtual int32_t GetSubStringCount() = 0;
};

// A search text that cannot be compiled; Offset is 0-based in the typed text.
class SearchWhatException : public CyException {
public:
    SearchWhatException(int32_t Offset, const QString &Format, const TyArgs &Args);
    SearchWhatException(int32_t Offset, const QString &Text);
    int32_t getOffset() const { return _Offset; }

private:
    int32_t _Offset;
};

// A replace-with text that cannot be parsed; Offset is 0-based in the typed text.
class ReplaceWithException : public CyException {
public:
    ReplaceWithException(int32_t Offset, const QString &Format, const TyArgs &Args);
    ReplaceWithException(int32_t Offset, const QString &Text);
    int32_t getOffset() const { return _Offset; }

private:
    int32_t _Offset;
};

// The report text of a search or replace error: first character upper case,
// a full stop at the end when it has none.
QString SearchReportText(const QString &Message);

// The chain of forward searches behind every SearchBackward.
bool SearchBackwardByForward(IySearcher &Searcher, const char16_t *P, Int64 PCount, Int64 HeadInterval,
                             Int64 TailInterval, Int64 &MatchOffset, Int64 &MatchCharCount);

inline bool IsValidSearchInterval(Int64 PCount, Int64 HeadInterval, Int64 TailInterval) {
    return HeadInterval >= 0 && HeadInterval <= PCount && HeadInterval <= TailInterval && TailInterval <= PCount;
}
