#pragma once
// Saving a text list line by line: each line is encoded into one reused
// buffer, followed by the encoded newline except after the last line. And the
// display names of the three newline conventions.

#include "IO/Encoder_y.h"
#include "IO/Streams_y.h"
#include "Text/TextList_xI.h"

QString NewlineNameMac();
QString NewlineNameUnix();
QString NewlineNameWindows();

class IyTextListIterator : public virtual IyObject {
public:
    virtual void First() = 0;
    virtual void Next() = 0;
    // Bytes of the whole encoded text, no byte-order mark.
    virtual Int64 getCount() = 0;
    virtual const uint8_t *getNewline() = 0;
    virtual Int64 getNewlineCount() = 0;
    virtual bool getIsDone() = 0;
    virtual const uint8_t *getLineText() = 0;
    virtual Int64 getLineTextCount() = 0;
};

class CyTextListIterator : public CyObject, public virtual IyTextListIterator {
public:
    // Measures the whole text; raises the encoder's report of characters the
    // encoding cannot represent (with their lines and columns).
    CyTextListIterator(const Ref<IyEncoder> &Encoder, const QString &Newline, const Ref<IxTextListRD> &TextList);

    void First() override;
    void Next() override;
    Int64 getCount() override { return _Count; }
    const uint8_t *getNewline() override { return _Newline.data(); }
    Int64 getNewlineCount() override { return _NewlineCount; }
    bool getIsDone() override { return _Line > _TextItems->getCount(); }
    const uint8_t *getLineText() override { return _LineText.data(); }
    Int64 getLineTextCount() override { return _LineTextCount; }

private:
    Ref<IyEncoder> _Encoder;
    Ref<IxTextItems> _TextItems;
    Int64 _Count = 0;
    Int64 _Line = 0;
    std::vector<uint8_t> _LineText;
    Int64 _LineTextCount = 0;
    Int64 _LineTextCountMax = 0;
    std::vector<uint8_t> _Newline;
    Int64 _NewlineCount = 0;
};

// A one-byte text (each byte a character below 256) as UTF-8 at To, without
// widening it to UTF-16 first: an ASCII text is its own UTF-8. At most
// 2 * Count bytes; answers how many.
Int64 OneByteTextToUTF8(const uint8_t *P, int32_t Count, uint8_t *To);

// The one-pass save for the encodings whose encoder cannot fail on the text:
// UTF-16 in either byte order always, UTF-8 when no line holds a lone
// surrogate. Answers false for every other case; those take the iterator,
// whose measuring pass reports what cannot be encoded before a byte is
// written.
bool CanWriteTextListDirect(const Ref<IyEncoding> &Encoding, const Ref<IxTextListRD> &TextList);

// Each line encoded once, straight into a large buffer that goes to Output
// whole; the same bytes the iterator gives. Only where CanWriteTextListDirect
// said so.
void WriteTextListDirect(const Ref<IyEncoding> &Encoding, const QString &Newline, const Ref<IxTextListRD> &TextList,
                         IyOutputStream *Output);
