#pragma once

#include "Text/Editor_xI.h"
#include "Text/EuroSearcher40_xI.h"
#include "Text/Searcher_y.h"
#include "Text/TextItems_xI.h"

class TxEuroSearcher40 : public CyObject, public virtual IxEuroSearcher40 {
public:
    // The editor outlives this object.
    explicit TxEuroSearcher40(IxEditor *Editor);

    bool Match(int32_t LineMin, int32_t LineposMin, int32_t LineMax, int32_t LineposMax, const QString &MatchWhat,
               TxEuroSearcherOptions Options) override;
    bool Search(int32_t LineMin, int32_t LineposMin, int32_t LineMax, int32_t LineposMax, const QString &SearchWhat,
                TxEuroSearcherOptions Options, int32_t &NewLineMin, int32_t &NewLineposMin, int32_t &NewLineMax,
                int32_t &NewLineposMax, bool &WrappedAround) override;
    QString Translate(const QString &ReplaceWith) override;

    // The number of line breaks the last search text spans; -1 before the first.
    int32_t getSearcherLineCount() const { return _SearcherLineCount; }

protected:
    struct TyFound {
        int32_t LineMin = -1, LineposMin = -1, LineMax = -1, LineposMax = -1;
        bool isFound() const { return LineMin >= 0; }
    };
    virtual TyFound SearchBackward__NEWLINES__(int32_t L, int32_t OffsetMin);
    virtual TyFound SearchForward__NEWLINES__(int32_t L, int32_t OffsetMax);
    virtual TyFound SearchBackward__NO_NEWLINES__(int32_t L, int32_t OffsetMin);
    virtual TyFound SearchForward__NO_NEWLINES__(int32_t L, int32_t OffsetMax);

private:
    void MakeSearcher(const QString &SearchWhat, TxEuroSearcherOptions Options);
    TyFound SearchOnLine(int32_t L, int32_t Bound, bool Forward);
    TyFound SearchWithNewlines(int32_t L, int32_t Bound, bool Forward);
    int32_t LineCount();
    int32_t LineLength(int32_t L);

    IxEditor *_Editor;
    Ref<IySearcher> _Searcher;
    int32_t _SearcherLineCount = -1;
    Ref<IxTextItems> _TextItems;
    // The joined lines the last multi-line match lies in: the searcher's
    // groups point into it until the next search.
    Ref<IyFIFO> _Block;
    // The units of the line searched last, for the same reason.
    TyLineUnits _Units;
};
