#pragma once
// Lines of a UTF-16LE text stream, handed out in place: the whole stream is
// read into a FIFO at construction and each line end (CR LF, CR, LF or a zero
// code unit) is overwritten by zeros, so every line is a zero-terminated text.
// The text after the last line end is always one more line.

#include "IO/FIFO_y.h"

// An iterator over the lines of a text; a new one stands on line 1.
class IyLineIterator : public virtual IyObject {
public:
    virtual void Next() = 0;
    virtual bool getIsDone() = 0;
    virtual bool getIsLastLine() = 0;
    // Counted from 1.
    virtual int32_t getCurrentLine() = 0;
    // The current line without its line end, zero-terminated; valid until Next.
    virtual const char16_t *getCurrentText() = 0;
    virtual bool getMustParseCurrent() = 0;
};

class CyInputStreamLineIterator : public CyObject, public virtual IyLineIterator {
public:
    explicit CyInputStreamLineIterator(const Ref<IyInputStream> &InputStream);

    void Next() override;
    bool getIsDone() override { return _FIFO->getReaderCount() == 0; }
    bool getIsLastLine() override { return false; }
    int32_t getCurrentLine() override { return _CurrentLine; }
    const char16_t *getCurrentText() override { return reinterpret_cast<const char16_t *>(_FIFO->getReaderP()); }
    bool getMustParseCurrent() override { return true; }

private:
    int32_t _CurrentLine = 0;
    Ref<IyFIFO> _FIFO;
    char16_t *_NextText = nullptr;
};
