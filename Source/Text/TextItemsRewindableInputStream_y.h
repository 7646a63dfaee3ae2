#pragma once
// The live text of line records as a rewindable stream of UTF-16LE bytes with
// a chosen newline between lines, read one line at a time.

#include "Collections/Memory_y.h"
#include "IO/Streams_y.h"
#include "Text/TextItems_xI.h"

class CyTextItemsRewindableInputStream : public CyObject, public virtual IyRewindableInputStream {
public:
    // The records must stay unchanged while the stream is read.
    CyTextItemsRewindableInputStream(const Ref<IxTextItems> &TextItems, const QString &Newline);
    // At most Count (> 0) bytes, never of two lines; 0 only at the end.
    Int64 Read(void *P, Int64 Count) override;
    void Rewind() override;

private:
    Int64 _CurrentLine = 0;
    Int64 _CurrentLineByteOffset = 0;
    // The current line's bytes, its newline included.
    Int64 _CurrentLineByteCount = 0;
    // A line kept in UTF-16 units is read where it lies (a line of
    // megabytes is not copied whole to be read in pieces); a one-byte line
    // is widened into _Memory with its newline.
    const char16_t *_Wide = nullptr;
    Int64 _WideByteCount = 0;
    Ref<IyMemory> _Memory;
    const QString _Newline;
    const Ref<IxTextItems> _TextItems;
};
