#include "IO/UTF8InputStreamDecoder_y.h"

#include <cstring>

CyUTF8InputStreamDecoder::CyUTF8InputStreamDecoder(const Ref<IyInputStream> &InputStream,
                                                   TyUTF8InputStreamDecoderSize Size,
                                                   const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler)
    : _ErrorHandler(ErrorHandler ? ErrorHandler
                                 : Ref<IyUTF8ToCharErrorHandler>(New<CyUTF8ToCharErrorHandler>(TyBehavior::dbAsk))),
      _InputStream(InputStream), _Size(Size == TyUTF8InputStreamDecoderSize::sLarge ? 1000000 : 100) {
    _P.reset(new uint8_t[size_t(_Size)]);
    _Count = _InputStream->Read(_P.get(), _Size);
}

Int64 CyUTF8InputStreamDecoder::Read(void *P, Int64 Count) {
    auto *dst = static_cast<char16_t *>(P);
    const Int64 room = Count / 2;
    if (room <= 0)
        return 0;
    Int64 used, written;
    // The usual case: convert what is held, without asking the handler.
    UTF8ToChar(_P.get() + _Offset, _Count - _Offset, used, dst, room, written);
    if (written == 0) {
        // Nothing came out: the held bytes end in a cut or invalid sequence,
        // or are used up. Move the rest to the front and refill.
        _Count -= _Offset;
        std::memmove(_P.get(), _P.get() + _Offset, size_t(_Count));
        _Offset = 0;
        for (;;) {
            const Int64 n = _InputStream->Read(_P.get() + _Count, _Size - _Count);
            if (n == 0)
                break;
            _Count += n;
        }
        if (_Count == 0) {
            _ErrorHandler->Ready(_ErrorHandlerTotalRepairCount);
            return 0;
        }
        // A full buffer may leave the source with more bytes: a sequence cut
        // at its end waits for them instead of being repaired.
        Int64 convertible = _Count;
        if (_Count == _Size)
            convertible -= UTF8IncompleteTailCount(_P.get(), _Count);
        Int64 repairs;
        UTF8ToChar(_P.get(), convertible, used, dst, room, written, _ErrorHandler->getMustRepair(), repairs);
        _ErrorHandlerTotalRepairCount += repairs;
        if (written == 0) {
            bool quit = false;
            _ErrorHandler->Error(quit);
            if (quit) {
                _InputStream = New<CyInputStreamNIL>();
                _Offset = _Count;
                return 0;
            }
        }
    }
    _Offset += used;
    return 2 * written;
}
