#pragma once
// The text list: the lines of one document or fragment, its unique-ID event,
// its cached totals and its loads and saves.

#include "Text/TextList_xI.h"

#include <atomic>
#include <span>

// What a load on another thread shares with the thread that waits for it:
// the bytes read so far, and a request to stop.
struct TyLoadWatch {
    std::atomic<Int64> BytesRead{0};
    std::atomic<bool> Cancelled{false};
};

class TxTextList : public TxObject, public virtual IxTextList {
public:
    TxTextList();
    // The line records go to the process-wide object crusher.
    ~TxTextList() override;

    void LoadFromBufferedInputStreamEncoded__NOT_PARALLEL_BECAUSE_OF_PARAMETERS__(
        const Ref<IyURL> &BaseURL, const Ref<IyBufferedInputStream> &BufferedInputStream,
        const Ref<IyParameters> &Parameters, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, bool &BOM,
        Ref<IyEncoding> &Encoding, bool &EncodingFixed, QString &MIME, QString &NL) override;
    void LoadFromBufferedInputStreamEncoded__PARALLEL__(const Ref<IyURL> &BaseURL,
                                                        const Ref<IyBufferedInputStream> &BufferedInputStream,
                                                        const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, bool &BOM,
                                                        Ref<IyEncoding> &Encoding, bool &EncodingFixed, QString &MIME,
                                                        QString &NL) override;
    // The file of URL opened for a load into this list (which keeps the
    // file's attributes to write them back on a save).
    Ref<IyBufferedInputStream> OpenURL(const Ref<IyURL> &URL, QString &MIME);
    // The rest of a stream whose encoding is known and whose mark is skipped,
    // Size bytes or about; with Watch, its reads are counted there and a
    // cancel request raises the cancel error at the next read.
    void LoadFromStreamDecoded__PARALLEL__(const Ref<IyInputStream> &Stream, Int64 Size,
                                           const Ref<IyEncoding> &Encoding,
                                           const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, QString &NL,
                                           TyLoadWatch *Watch = nullptr);
    // The lines of at most MaxBytes of the rest of such a stream: whole lines
    // only unless the stream ends there or the first line goes on (Whole
    // tells). Invalid bytes are replaced without asking: this is a preview,
    // the whole load reports them.
    void LoadHeadFromStreamDecoded__PARALLEL__(const Ref<IyInputStream> &Stream, Int64 MaxBytes,
                                               const Ref<IyEncoding> &Encoding, QString &NL, bool &Whole);
    void LoadFromDataDecoded__PARALLEL__(const Ref<IyData> &DataDecoded, QString &NL) override;
    // The Count units at P as lines of Counts units, each but the last
    // followed by CR LF: for a writer that knows where its lines end. False,
    // the list left as it was, when they do not fill the units exactly.
    bool LoadFromLinesUTF16__PARALLEL__(const char16_t *P, Int64 Count, std::span<const int32_t> Counts, QString &NL);
    void LoadFromFIFODecoded__NOT_PARALLEL__OBSOLETE__(const Ref<IyFIFO> &FIFODecoded, QString &NL) override;
    void LoadFromText__PARALLEL__(const QString &Text, QString &NL) override;
    void LoadFromURL__NOT_PARALLEL_BECAUSE_OF_PARAMETERS__(const Ref<IyURL> &URL, const Ref<IyParameters> &Parameters,
                                                           const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, bool &BOM,
                                                           Ref<IyEncoding> &Encoding, bool &EncodingFixed,
                                                           QString &MIME, QString &NL) override;
    void LoadFromURL__PARALLEL__(const Ref<IyURL> &URL, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, bool &BOM,
                                 Ref<IyEncoding> &Encoding, bool &EncodingFixed, QString &MIME, QString &NL) override;
    void SaveToURL(const Ref<IyURL> &URL, bool BOM, const Ref<IyEncoding> &Encoding, const QString &NL) override;
    void InsertBefore(Int64 Index, const QString &Text) override;
    void InsertAfter(Int64 Index, const QString &Text) override { InsertBefore(Index + 1, Text); }
    void InsertAtBegin(const QString &Text) override { InsertBefore(1, Text); }
    void InsertAtEnd(const QString &Text) override { InsertAfter(getCount(), Text); }
    void InsertBefore(Int64 Index, const Ref<IxTextListRD> &TextList, Int64 FirstLine, Int64 LastLine) override;
    void InsertAfter(Int64 Index, const Ref<IxTextListRD> &TextList, Int64 FirstLine, Int64 LastLine) override {
        InsertBefore(Index + 1, TextList, FirstLine, LastLine);
    }
    void InsertAtBegin(const Ref<IxTextListRD> &TextList, Int64 FirstLine, Int64 LastLine) override {
        InsertBefore(1, TextList, FirstLine, LastLine);
    }
    void InsertAtEnd(const Ref<IxTextListRD> &TextList, Int64 FirstLine, Int64 LastLine) override {
        InsertAfter(getCount(), TextList, FirstLine, LastLine);
    }
    void Remove(Int64 Index, Int64 Count) override;
    void Remove(Int64 Index) override { Remove(Index, 1); }
    void RemoveAtBegin() override { Remove(1); }
    void RemoveAtEnd() override { Remove(getCount()); }
    void Replace(Int64 Index, Int64 Count, const Ref<IxTextListRD> &TextList) override;
    int32_t Dent(Int64 L, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target) override;
    void Clear() override { _TextItems->Clear(); }
    void Trim(Int64 Count) override { _TextItems->Trim(Count); }
    void Merge(Int64 Index) override;
    void Split(Int64 Index, int32_t Where) override;
    Int64 CreateUniqueID() override { return CreateUniqueID(1); }
    Int64 CreateUniqueID(Int64 Count) override;
    void InvalidateCache() override;
    // Exchanges every line record with Other's as they stand: a whole text
    // changes hands without a copy.
    void SwapLines(TxTextList &Other);

    Ref<IyADSStore> getADSStore() override { return _ADSStore; }
    Int64 getCount() override { return _TextItems->getCount(); }
    PxItem getItems(Int64 Index) override { return _TextItems->getItems(Index); }
    Ref<IxTextItems> getTextItems() override { return _TextItems; }
    QString getLoadWarning() override { return _LoadWarning; }
    Int64 getAnchorLine() override { return _AnchorLine; }
    void setAnchorLine(Int64 Value) override { _AnchorLine = Value; }
    Int64 getAnchorRowCount() override { return _AnchorRowCount; }
    void setAnchorRowCount(Int64 Value) override { _AnchorRowCount = Value; }
    int32_t getTotalDelta() override;
    void setTotalDelta(int32_t Value) override;
    int32_t getTotalPanic() override;
    void setTotalPanic(int32_t Value) override;
    Int64 getTotalRowCount() override;
    void setTotalRowCount(Int64 Value) override;
    Ref<IyFIFO> getFIFOUTF16LE(bool BOM, const QString &NL, Int64 FirstLine, Int64 LastLine) override;
    QString getText() override;
    void setText(const QString &Value) override;
    Ref<IyFIFO> getTextFIFO() override;
    TxCreateUniqueIDEvent getOnCreateUniqueID() override { return _OnCreateUniqueID; }
    void setOnCreateUniqueID(const TxCreateUniqueIDEvent &Value) override { _OnCreateUniqueID = Value; }

private:
    // Reads the rest of the stream, about Size bytes, into one data block.
    static Ref<IyData> ReadAll(const Ref<IyInputStream> &Stream, Int64 Size);
    // The values of a line inserted with a text, the text and identifier aside.
    static void ResetItem(PxItem Item);

    Ref<IyADSStore> _ADSStore;
    Ref<IxTextItems> _TextItems;
    QString _LoadWarning;
    Int64 _AnchorLine = 1;
    Int64 _AnchorRowCount = 0;
    int32_t _TotalDelta = -1;
    bool _TotalDeltaValid = false;
    int32_t _TotalPanic = -1;
    bool _TotalPanicValid = false;
    Int64 _TotalRowCount = -1;
    bool _TotalRowCountValid = false;
    TxCreateUniqueIDEvent _OnCreateUniqueID;
};
