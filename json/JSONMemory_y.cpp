#include "json/JSONMemory_y.h"

#include "IO/InputStreamDecoder_y.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

void CyJSONMemory::TyFree::operator()(char16_t *P) const { std::free(P); }

namespace {

// Grows or shrinks a malloc'd block; an exhausted heap ends the process.
char *ResizedJSONBlock(char *P, size_t Size) {
    char *p = static_cast<char *>(std::realloc(P, Size));
    if (!p) {
        std::free(P);
        FatalOutOfMemory();
    }
    return p;
}

} // namespace

CyJSONMemory::CyJSONMemory(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream,
                           const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    const Ref<IyInputStream> decoder = New<CyInputStreamDecoder>(Encoding, InputStream,
                                                                 TyUTF8InputStreamDecoderSize::sLarge, ErrorHandler);
    // The decoder's UTF-16LE bytes go straight into the block that becomes
    // the buffer: no zero-filling, no second copy; large blocks grow by
    // remapping rather than copying. A read may end inside a code unit.
    constexpr size_t least = size_t(1) << 16;
    size_t capacity = size_t(1) << 20, size = 0;
    std::unique_ptr<char, void (*)(void *)> block(ResizedJSONBlock(nullptr, capacity), &std::free);
    for (;;) {
        if (capacity - size < least) {
            capacity *= 2;
            block.reset(ResizedJSONBlock(block.release(), capacity));
        }
        const Int64 read = decoder->Read(block.get() + size, Int64(capacity - size));
        if (read <= 0)
            break;
        size += size_t(read);
    }
    const size_t count = size / 2;
    char *p = ResizedJSONBlock(block.release(), (count + 1) * sizeof(char16_t));
    _Data.reset(reinterpret_cast<char16_t *>(p));
    _Data[count] = u'\0';
    _DataCount = Int64(count + 1) * 2;
}

CyJSONMemory::CyJSONMemory(const QString &JSON) {
    Assign(reinterpret_cast<const char16_t *>(JSON.utf16()), JSON.size());
}

CyJSONMemory::CyJSONMemory(const char16_t *JSON, int32_t Count) { Assign(JSON, Count); }

void CyJSONMemory::Assign(const char16_t *JSON, Int64 Count) {
    const Int64 count = std::max<Int64>(Count, 0);
    _Data.reset(static_cast<char16_t *>(std::malloc((size_t(count) + 1) * sizeof(char16_t))));
    if (!_Data)
        FatalOutOfMemory();
    if (count > 0)
        std::copy(JSON, JSON + count, _Data.get());
    _Data[count] = u'\0';
    _DataCount = (count + 1) * 2;
}
