#pragma once
// An editor's text as the bytes it would be saved as: the byte-order mark of
// its file type when it has one, then the lines joined by the document's
// newline (none after the last), in the file type's encoding.
//
// The main-thread stream encodes everything at creation. The thread-safe one
// encodes lazily, 10,000 lines or about 130,000 characters a block (a longer
// line in parts: small blocks leave the heap as it was), taking the
// document's read lock for each block; when the document's version has grown
// since the stream was made, the run reading it is stopped and the read
// raises.

#include "IO/Streams_y.h"
#include "Text/MarkupDocument_xI.h"
#include "XML/Filetype_y.h"

// Raised by a background read when the text changed under it.
class EEditorStreamStopped : public QuintleException {
public:
    EEditorStreamStopped();
};

class CyEditorRewindableInputStream__MAIN_THREAD__ : public CyObject, public virtual IyRewindableInputStream {
public:
    // The caller holds the lock or is the writer.
    CyEditorRewindableInputStream__MAIN_THREAD__(const Ref<IxMarkupDocument> &MarkupDocument,
                                                 const Ref<IyFiletype> &Filetype);
    Int64 Read(void *P, Int64 Count) override;
    void Rewind() override { _Where = 0; }

private:
    QByteArray _Bytes;
    Int64 _Where = 0;
};

class CyEditorRewindableInputStream__THREAD_SAFE__ : public CyObject, public virtual IyRewindableInputStream {
public:
    static constexpr Int64 BlockLineCount = 10000;
    static constexpr int32_t BlockUnitCount = 1 << 17;

    CyEditorRewindableInputStream__THREAD_SAFE__(const Ref<IxMarkupDocument> &MarkupDocument, const Ref<IyLock> &Lock,
                                                 const Ref<IyFiletype> &Filetype);
    // Delivers the rest of the current segment (the byte-order mark, then one
    // block at a time). At a block boundary a runner whose text changed is
    // stopped and every stopped run raises the registry's exception; a reader
    // that is no runner gets EEditorStreamStopped when the text changed.
    Int64 Read(void *P, Int64 Count) override;
    void Rewind() override;

private:
    // Encodes the next block of lines into _Segment; false at the end.
    bool NextBlock();

    const Ref<IxMarkupDocument> _MarkupDocument;
    const Ref<IyLock> _Lock;
    const Ref<IyFiletype> _Filetype;
    const Int64 _UniqueCurrentID;
    Int64 _Line = 1;
    // Where the next part of a long line starts.
    int32_t _Head0 = 0;
    QByteArray _Segment;
    Int64 _SegmentWhere = 0;
};

// The bytes of lines FirstLine..LastLine, each followed by the newline except
// the document's last line; after BOM bytes when given.
QByteArray EncodeEditorLines(const Ref<IxMarkupDocument> &MarkupDocument, const Ref<IyFiletype> &Filetype,
                             Int64 FirstLine, Int64 LastLine, bool WithBOM);
