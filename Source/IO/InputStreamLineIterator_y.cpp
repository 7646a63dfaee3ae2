#include "IO/InputStreamLineIterator_y.h"

CyInputStreamLineIterator::CyInputStreamLineIterator(const Ref<IyInputStream> &InputStream) : _FIFO(New<CyFIFO>()) {
    _FIFO->Write(InputStream);
    // An odd last byte becomes a code unit of its own rather than shifting
    // the terminator off the code-unit grid.
    if (_FIFO->getReaderCount() % 2 != 0)
        _FIFO->Write(uint8_t(0));
    _FIFO->Write(uint8_t(0));
    _FIFO->Write(uint8_t(0));
    // No claim follows, so addresses into the FIFO stay valid from here on.
    _NextText = reinterpret_cast<char16_t *>(_FIFO->getReaderP());
    Next();
}

void CyInputStreamLineIterator::Next() {
    _FIFO->SkipReader(reinterpret_cast<uint8_t *>(_NextText) - _FIFO->getReaderP());
    if (_FIFO->getReaderCount() == 0)
        return;
    ++_CurrentLine;
    char16_t *p = _NextText;
    for (;;) {
        const char16_t c = *p;
        if (c == u'\r') {
            *p++ = 0;
            if (*p == u'\n')
                *p++ = 0;
            break;
        }
        if (c == u'\n' || c == 0) {
            *p++ = 0;
            break;
        }
        ++p;
    }
    _NextText = p;
}
