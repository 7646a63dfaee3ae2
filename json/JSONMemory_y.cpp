#include "json/JSONMemory_y.h"

#include "IO/InputStreamDecoder_y.h"

#include <algorithm>
#include <vector>

CyJSONMemory::CyJSONMemory(const Ref<IyEncoding> &Encoding, const Ref<IyInputStream> &InputStream,
                           const Ref<IyUTF8ToCharErrorHandler> &ErrorHandler) {
    const Ref<IyInputStream> decoder = New<CyInputStreamDecoder>(Encoding, InputStream,
                                                                 TyUTF8InputStreamDecoderSize::sLarge, ErrorHandler);
    // The decoder delivers UTF-16LE bytes; a read may end inside a code unit.
    std::vector<char> bytes;
    constexpr Int64 chunk = 1 << 16;
    for (;;) {
        const size_t size = bytes.size();
        bytes.resize(size + chunk);
        const Int64 read = decoder->Read(bytes.data() + size, chunk);
        bytes.resize(size + size_t(std::max<Int64>(read, 0)));
        if (read <= 0)
            break;
    }
    const Int64 count = Int64(bytes.size() / 2);
    std::vector<char16_t> units(size_t(count) + 1);
    for (Int64 i = 0; i < count; ++i)
        units[size_t(i)] = char16_t(uint8_t(bytes[size_t(2 * i)]) | (uint8_t(bytes[size_t(2 * i + 1)]) << 8));
    Assign(units.data(), count);
}

CyJSONMemory::CyJSONMemory(const QString &JSON) {
    Assign(reinterpret_cast<const char16_t *>(JSON.utf16()), JSON.size());
}

CyJSONMemory::CyJSONMemory(const char16_t *JSON, int32_t Count) { Assign(JSON, Count); }

void CyJSONMemory::Assign(const char16_t *JSON, Int64 Count) {
    const Int64 count = std::max<Int64>(Count, 0);
    _Data.reset(new char16_t[size_t(count) + 1]);
    if (count > 0)
        std::copy(JSON, JSON + count, _Data.get());
    _Data[count] = u'\0';
    _DataCount = (count + 1) * 2;
}
