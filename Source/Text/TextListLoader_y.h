#pragma once
// The parallel loader: the bytes of a document become the line records of a
// text list in contiguous parts that end right after a newline, decoded,
// counted and filled on parallel tasks; the newline convention is chosen
// and line slots and unique IDs are reserved on the calling thread between
// the phases. Lines are copied into packs (one byte a character where they
// can), so no decoded buffer outlives its round; a UTF-8 stream is read
// straight into packs, and its ASCII lines stay where they were read. The
// new lines are gathered in records of their own that take the old ones'
// place only once the last round is in: a failure leaves the list as it was.

#include "IO/Streams_y.h"
#include "Text/DataParts_y.h"
#include "Text/TextList_xI.h"

#include <memory>
#include <span>
#include <vector>

// The newline of a text that has none of its own yet: a new document, or a
// text without line breaks.
inline QString DefaultNL() { return QStringLiteral("\n"); }

class IyTextListLoaderPiece : public virtual IyObject {
public:
    virtual bool getBinary() = 0;
    virtual void setBinary(bool Value) = 0;
    virtual Ref<IyDataPartUTF16> getDataPartUTF16() = 0;
    virtual Int64 getNewlineCount() = 0;
    virtual void setNewlineCount(Int64 Value) = 0;
    virtual Int64 getNewlineCount10() = 0;
    virtual void setNewlineCount10(Int64 Value) = 0;
    virtual Int64 getNewlineCount13() = 0;
    virtual void setNewlineCount13(Int64 Value) = 0;
    virtual Int64 getNewlineCount1310() = 0;
    virtual void setNewlineCount1310(Int64 Value) = 0;
    virtual bool getLast() = 0;
    virtual Ref<IxTextList> getTextList() = 0;
    virtual void setTextList(const Ref<IxTextList> &Value) = 0;
    virtual Int64 getTextListOffset() = 0;
    virtual void setTextListOffset(Int64 Value) = 0;
    virtual Int64 getTextListUniqueID() = 0;
    virtual void setTextListUniqueID(Int64 Value) = 0;
    // The most characters of one line in the part (lines never cross parts).
    virtual Int64 getLongestLine() = 0;
    virtual void setLongestLine(Int64 Value) = 0;
};

class CyTextListLoaderPiece : public CyObject, public virtual IyTextListLoaderPiece {
public:
    CyTextListLoaderPiece(const Ref<IyDataPartUTF16> &DataPartUTF16, bool Last)
        : _DataPartUTF16(DataPartUTF16), _Last(Last) {}
    bool getBinary() override { return _Binary; }
    void setBinary(bool Value) override { _Binary = Value; }
    Ref<IyDataPartUTF16> getDataPartUTF16() override { return _DataPartUTF16; }
    Int64 getNewlineCount() override { return _NewlineCount; }
    void setNewlineCount(Int64 Value) override { _NewlineCount = Value; }
    Int64 getNewlineCount10() override { return _NewlineCount10; }
    void setNewlineCount10(Int64 Value) override { _NewlineCount10 = Value; }
    Int64 getNewlineCount13() override { return _NewlineCount13; }
    void setNewlineCount13(Int64 Value) override { _NewlineCount13 = Value; }
    Int64 getNewlineCount1310() override { return _NewlineCount1310; }
    void setNewlineCount1310(Int64 Value) override { _NewlineCount1310 = Value; }
    bool getLast() override { return _Last; }
    Ref<IxTextList> getTextList() override { return _TextList; }
    void setTextList(const Ref<IxTextList> &Value) override { _TextList = Value; }
    Int64 getTextListOffset() override { return _TextListOffset; }
    void setTextListOffset(Int64 Value) override { _TextListOffset = Value; }
    Int64 getTextListUniqueID() override { return _TextListUniqueID; }
    void setTextListUniqueID(Int64 Value) override { _TextListUniqueID = Value; }
    Int64 getLongestLine() override { return _LongestLine; }
    void setLongestLine(Int64 Value) override { _LongestLine = Value; }

private:
    bool _Binary = false;
    const Ref<IyDataPartUTF16> _DataPartUTF16;
    Int64 _NewlineCount = -1;
    Int64 _NewlineCount10 = -1;
    Int64 _NewlineCount13 = -1;
    Int64 _NewlineCount1310 = -1;
    const bool _Last;
    Ref<IxTextList> _TextList;
    Int64 _TextListOffset = -1;
    Int64 _TextListUniqueID = 0;
    Int64 _LongestLine = -1;
};

class IyTextListLoaderPieces : public virtual IyObject {
public:
    virtual void AllocateTextList__NOT_PARALLEL__(Int64 NewlineCount10, Int64 NewlineCount13,
                                                  Int64 NewlineCount1310) = 0;
    // Raises the binary-file error, or the size error for a text beyond
    // what the model holds, after all tasks finished.
    virtual void CountNewlines__PARALLEL__(Int64 &NewlineCount10, Int64 &NewlineCount13, Int64 &NewlineCount1310) = 0;
    virtual void DetectOS__NOT_PARALLEL__(Int64 NewlineCount10, Int64 NewlineCount13, Int64 NewlineCount1310,
                                          QString &NL) = 0;
    virtual void FillTextList__PARALLEL__(const Ref<IxTextList> &TextList) = 0;
    virtual int32_t getCount() = 0;
    // 0-based.
    virtual Ref<IyTextListLoaderPiece> getPieces(int32_t Index) = 0;
};

class CyTextListLoaderPieces : public CyObject, public virtual IyTextListLoaderPieces {
public:
    CyTextListLoaderPieces(const Ref<IyFastObjectList<IyDataPartUTF16>> &DataPartUTF16List,
                           const Ref<IxTextList> &TextList);
    // One piece over each whole buffer.
    CyTextListLoaderPieces(const Ref<IyFastObjectList<IyData>> &DataUTF16List, const Ref<IxTextList> &TextList);

    void AllocateTextList__NOT_PARALLEL__(Int64 NewlineCount10, Int64 NewlineCount13, Int64 NewlineCount1310) override;
    void CountNewlines__PARALLEL__(Int64 &NewlineCount10, Int64 &NewlineCount13, Int64 &NewlineCount1310) override;
    void DetectOS__NOT_PARALLEL__(Int64 NewlineCount10, Int64 NewlineCount13, Int64 NewlineCount1310,
                                  QString &NL) override;
    void FillTextList__PARALLEL__(const Ref<IxTextList> &TextList) override;
    int32_t getCount() override { return int32_t(_Pieces.size()); }
    Ref<IyTextListLoaderPiece> getPieces(int32_t Index) override { return _Pieces[size_t(Index)]; }

private:
    std::vector<Ref<IyTextListLoaderPiece>> _Pieces;
    Ref<IxTextList> _TextList;
};

class CyTextListLoader {
public:
    // Replaces all lines of TextList by those of DataEncoded read in Encoding
    // and sets NL to the detected convention. ErrorHandler (may be null) is
    // used for UTF-8 only. Parts of UTF-8 that are all ASCII are packed from
    // their bytes. On failure TextList and NL stay as they were.
    static void LoadTextList__PARALLEL__(const Ref<IyData> &DataEncoded, const Ref<IyEncoding> &Encoding,
                                         const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, QString &NL,
                                         const Ref<IxTextList> &TextList, Int64 NrOfTasks);
    // The same for the rest of a UTF-8 stream, read and decoded a round of
    // NrOfTasks blocks of about BlockBytes at a time; with several tasks the
    // next round is read while one is appended. A round's bytes that no ASCII
    // line keeps, and its characters, are freed as soon as its lines are in
    // the list, so that only a few rounds are ever held beside the lines.
    // Rounds end right after a newline (a line longer than a round makes the
    // next round longer).
    // Repairs of all rounds go to ErrorHandler (may be null) once. Size: the
    // bytes the stream is to hold, or -1 when unknown (only the memory it
    // is read into depends on it).
    static void LoadTextListUTF8__PARALLEL__(const Ref<IyInputStream> &StreamUTF8,
                                             const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler, QString &NL,
                                             const Ref<IxTextList> &TextList, Int64 NrOfTasks, Int64 BlockBytes,
                                             Int64 Size = -1);
    // The same for the rest of a stream in a single-byte Encoding (one byte
    // is one character): read and decoded RoundBytes at a time, each round
    // freed once its lines are in (Latin-1 is packed from its bytes, with no
    // decoding); rounds end right after a line break of the decoded text,
    // whatever byte the encoding gives it. Bytes the encoding lacks fail the
    // load, unless ErrorHandler has them replaced: it is then told once how
    // many were.
    static void LoadTextListSingleByte__PARALLEL__(const Ref<IyInputStream> &Stream, const Ref<IyEncoding> &Encoding,
                                                   QString &NL, const Ref<IxTextList> &TextList, Int64 RoundBytes,
                                                   const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler = nullptr);
    // The same for the Count UTF-16 units at P whose line lengths a writer
    // already knows: lines of Counts units, each but the last followed by
    // CR LF, which no unit is searched for; NrOfTasks parts of about equal
    // size. False, the list left as it was, when the lines and breaks do
    // not fill the units exactly.
    static bool LoadTextListFromLinesUTF16__PARALLEL__(const char16_t *P, Int64 Count, std::span<const int32_t> Counts,
                                                       QString &NL, const Ref<IxTextList> &TextList, Int64 NrOfTasks);
};

// Lines that a writer makes a round at a time, their lengths known, into a
// text list: each round is copied into packs as it comes, so the whole text
// is never held in one block beside its lines. The list changes only at
// Finish; a writer that stops or fails before it leaves the list as it was,
// and the new lines go with this object.
class TyTextListLineRounds {
public:
    explicit TyTextListLineRounds(const Ref<IxTextList> &TextList);
    ~TyTextListLineRounds();
    TyTextListLineRounds(const TyTextListLineRounds &) = delete;
    TyTextListLineRounds &operator=(const TyTextListLineRounds &) = delete;

    // Lines of Counts units at P, each followed by CR LF, which no unit is
    // searched for; with Last, the text ends with the last of them, which
    // has no break after it. The units may go once this returns.
    void Append(const char16_t *P, std::span<const int32_t> Counts, bool Last);
    // Hands the lines to the list and sets NL to their convention.
    void Finish(QString &NL);

private:
    struct TyState;
    std::unique_ptr<TyState> _State;
};

// The block of a load's round for each task: small beside a big document,
// large beside the cost of starting the round's tasks.
constexpr Int64 cLoadBlockBytes = 2 * 1024 * 1024;

// The part boundaries of a text of Count units at P for NrOfTasks tasks: at
// most NrOfTasks + 1 pointers, the first P, the last P + Count, every inner
// one right after a newline.
std::vector<const uint8_t *> SplitDataUTF8(const uint8_t *P, Int64 Count, Int64 NrOfTasks);
std::vector<char16_t *> SplitDataUTF16(char16_t *P, Int64 Count, Int64 NrOfTasks);

// The largest text the line records hold: line numbers and columns are 32-bit.
constexpr Int64 cMaxLineCount = 2147483647;
constexpr Int64 cMaxLineLength = MAX_STRING_LENGTH;
// Raises a clear error for a text beyond those limits.
void CheckTextSize(Int64 LineCount, Int64 LongestLine);
