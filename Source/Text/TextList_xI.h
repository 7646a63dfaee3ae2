#pragma once
// A text as a list of lines: the read view every reader of a document's lines
// gets, and the full list that loads, saves and edits line ranges.

#include "Collections/Fast/FastList_y.h"
#include "IO/ADS_y.h"
#include "IO/Decoder_y.h"
#include "IO/Encoding_y.h"
#include "IO/Parameters_y.h"
#include "IO/URL_y.h"
#include "Text/TextItems_xI.h"

#include <functional>

// Reserves Count consecutive identifiers and returns the first.
using TxCreateUniqueIDEvent = std::function<Int64(Int64 Count)>;

class IxTextListRD : public virtual IxObject {
public:
    virtual Ref<IyADSStore> getADSStore() = 0;
    virtual Int64 getCount() = 0;
    virtual PxItem getItems(Int64 Index) = 0;
    virtual Ref<IxTextItems> getTextItems() = 0;
    virtual Int64 getAnchorLine() = 0;
    virtual Int64 getAnchorRowCount() = 0;
    virtual int32_t getTotalDelta() = 0;
    virtual int32_t getTotalPanic() = 0;
    virtual Int64 getTotalRowCount() = 0;
    virtual Ref<IyFIFO> getFIFOUTF16LE(bool BOM, const QString &NL, Int64 FirstLine, Int64 LastLine) = 0;
    virtual QString getText() = 0;
    virtual Ref<IyFIFO> getTextFIFO() = 0;
    virtual TxCreateUniqueIDEvent getOnCreateUniqueID() = 0;
    virtual void setOnCreateUniqueID(const TxCreateUniqueIDEvent &Value) = 0;
};

// Line numbers are 1-based and unchecked. NL is CR, LF or CR LF. Parameters
// translate the decoded text of a template; null leaves it as it is.
class IxTextList : public virtual IxTextListRD {
public:
    virtual void LoadFromBufferedInputStreamEncoded__NOT_PARALLEL_BECAUSE_OF_PARAMETERS__(
        const Ref<IyURL> &BaseURL, const Ref<IyBufferedInputStream> &BufferedInputStream,
        const Ref<IyParameters> &Parameters, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, bool &BOM,
        Ref<IyEncoding> &Encoding, bool &EncodingFixed, QString &MIME, QString &NL) = 0;
    virtual void LoadFromBufferedInputStreamEncoded__PARALLEL__(const Ref<IyURL> &BaseURL,
                                                                const Ref<IyBufferedInputStream> &BufferedInputStream,
                                                                const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler,
                                                                bool &BOM, Ref<IyEncoding> &Encoding,
                                                                bool &EncodingFixed, QString &MIME, QString &NL) = 0;
    // DataDecoded holds UTF-16LE code units; it becomes the lines' storage.
    virtual void LoadFromDataDecoded__PARALLEL__(const Ref<IyData> &DataDecoded, QString &NL) = 0;
    virtual void LoadFromFIFODecoded__NOT_PARALLEL__OBSOLETE__(const Ref<IyFIFO> &FIFODecoded, QString &NL) = 0;
    virtual void LoadFromText__PARALLEL__(const QString &Text, QString &NL) = 0;
    virtual void LoadFromURL__NOT_PARALLEL_BECAUSE_OF_PARAMETERS__(const Ref<IyURL> &URL,
                                                                   const Ref<IyParameters> &Parameters,
                                                                   const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler,
                                                                   bool &BOM, Ref<IyEncoding> &Encoding,
                                                                   bool &EncodingFixed, QString &MIME, QString &NL) = 0;
    virtual void LoadFromURL__PARALLEL__(const Ref<IyURL> &URL, const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler,
                                         bool &BOM, Ref<IyEncoding> &Encoding, bool &EncodingFixed, QString &MIME,
                                         QString &NL) = 0;
    // Set by the last load from an encoded stream: what a person is to be
    // told of the encoding it was read in (a declared one that could not be
    // used), else empty.
    virtual QString getLoadWarning() = 0;
    virtual void SaveToURL(const Ref<IyURL> &URL, bool BOM, const Ref<IyEncoding> &Encoding, const QString &NL) = 0;
    virtual void InsertBefore(Int64 Index, const QString &Text) = 0;
    virtual void InsertAfter(Int64 Index, const QString &Text) = 0;
    virtual void InsertAtBegin(const QString &Text) = 0;
    virtual void InsertAtEnd(const QString &Text) = 0;
    virtual void InsertBefore(Int64 Index, const Ref<IxTextListRD> &TextList, Int64 FirstLine, Int64 LastLine) = 0;
    virtual void InsertAfter(Int64 Index, const Ref<IxTextListRD> &TextList, Int64 FirstLine, Int64 LastLine) = 0;
    virtual void InsertAtBegin(const Ref<IxTextListRD> &TextList, Int64 FirstLine, Int64 LastLine) = 0;
    virtual void InsertAtEnd(const Ref<IxTextListRD> &TextList, Int64 FirstLine, Int64 LastLine) = 0;
    virtual void Remove(Int64 Index, Int64 Count) = 0;
    virtual void Remove(Int64 Index) = 0;
    virtual void RemoveAtBegin() = 0;
    virtual void RemoveAtEnd() = 0;
    virtual void Replace(Int64 Index, Int64 Count, const Ref<IxTextListRD> &TextList) = 0;
    // From line L on, the leading Source[j] of each line becomes Target[j];
    // the number of lines whose text changed.
    virtual int32_t Dent(Int64 L, const Ref<IyFastStringList> &Source, const Ref<IyFastStringList> &Target) = 0;
    virtual void Clear() = 0;
    virtual void Trim(Int64 Count) = 0;
    virtual void Merge(Int64 Index) = 0;
    // Before character position Where (1 .. Count + 1) of line Index.
    virtual void Split(Int64 Index, int32_t Where) = 0;
    virtual Int64 CreateUniqueID() = 0;
    virtual Int64 CreateUniqueID(Int64 Count) = 0;
    virtual void InvalidateCache() = 0;
    virtual void setAnchorLine(Int64 Value) = 0;
    virtual void setAnchorRowCount(Int64 Value) = 0;
    virtual void setTotalDelta(int32_t Value) = 0;
    virtual void setTotalPanic(int32_t Value) = 0;
    virtual void setTotalRowCount(Int64 Value) = 0;
    // As LoadFromText__PARALLEL__; the detected newline is dropped.
    virtual void setText(const QString &Value) = 0;
};
