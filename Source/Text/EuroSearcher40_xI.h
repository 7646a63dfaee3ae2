#pragma once
// Searching an editor's lines between two positions, forward or backward,
// with wrap-around and patterns that span lines.

#include "Collections/Object_xT.h"
#include "Collections/Set_y.h"

#include <QString>

enum class TxEuroSearcherOption { eusCaseSensitive, eusForward, eusRegExpr, eusWholeWordOnly, eusWrapAround };
using TxEuroSearcherOptions = TySet<TxEuroSearcherOption>;

class IxEuroSearcher40 : public virtual IxObject {
public:
    // Whether the range is exactly a match.
    virtual bool Match(int32_t LineMin, int32_t LineposMin, int32_t LineMax, int32_t LineposMax,
                       const QString &MatchWhat, TxEuroSearcherOptions Options) = 0;
    // The next match from the selection; -1 in all four results when none.
    virtual bool Search(int32_t LineMin, int32_t LineposMin, int32_t LineMax, int32_t LineposMax,
                        const QString &SearchWhat, TxEuroSearcherOptions Options, int32_t &NewLineMin,
                        int32_t &NewLineposMin, int32_t &NewLineMax, int32_t &NewLineposMax, bool &WrappedAround) = 0;
    // The replacement for the last match of Match or Search.
    virtual QString Translate(const QString &ReplaceWith) = 0;
};
