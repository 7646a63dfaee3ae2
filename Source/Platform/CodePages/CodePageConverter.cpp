#include "Platform/CodePages/CodePageConverter.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <array>
#include <climits>
#include <cstring>
#include <langinfo.h>
#include <mutex>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The decoding table of a single-byte code page, made once from ICU and then
// shared read-only by every thread.
struct TySingleByteTable {
    std::once_flag Once;
    bool Usable = false;
    bool ASCIIIdentity = false; // bytes below 0x80 stand for themselves
    char16_t Units[256];
};

namespace {

struct TyCodePageName {
    uint32_t CodePage;
    const char *Name;
};

// Ordered so that a charset shared by two numbers answers with the usual one
// (ISO-8859-8 before its logical-order twin).
const TyCodePageName CodePageNames[] = {
    {437, "ibm-437"},       {720, "ibm-720"},        {852, "ibm-852"},       {862, "ibm-862"},
    {866, "ibm-866"},       {874, "windows-874"},    {932, "windows-932"},   {936, "windows-936"},
    {949, "windows-949"},   {950, "windows-950"},    {1200, "UTF-16LE"},     {1201, "UTF-16BE"},
    {1250, "windows-1250"}, {1251, "windows-1251"},  {1252, "windows-1252"}, {1253, "windows-1253"},
    {1254, "windows-1254"}, {1255, "windows-1255"},  {1256, "windows-1256"}, {1257, "windows-1257"},
    {20127, "US-ASCII"},    {20866, "KOI8-R"},       {21866, "KOI8-U"},      {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},   {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},   {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"},
    {28605, "ISO-8859-15"}, {38598, "ISO-8859-8-I"}, {50220, "ISO-2022-JP"}, {50225, "ISO-2022-KR"},
    {51932, "EUC-JP"},      {51949, "EUC-KR"},       {52936, "HZ"},          {54936, "GB18030"},
    {65001, "UTF-8"},
};
constexpr size_t CodePageNameCount = sizeof(CodePageNames) / sizeof(CodePageNames[0]);

// Marks a byte that is invalid in a single-byte table; no code page maps to
// U+FFFF (a noncharacter), so the value is free.
constexpr char16_t InvalidByte = 0xFFFF;

TySingleByteTable SingleByteTables[CodePageNameCount];

int IndexOfCodePage(uint32_t CodePage) {
    for (size_t i = 0; i < CodePageNameCount; ++i)
        if (CodePageNames[i].CodePage == CodePage)
            return int(i);
    return -1;
}

UConverter *OpenConverter(const char *Name) {
    UErrorCode e = U_ZERO_ERROR;
    UConverter *c = ucnv_open(Name, &e);
    if (U_FAILURE(e)) {
        if (c)
            ucnv_close(c);
        return nullptr;
    }
    ucnv_setFallback(c, false); // no best-fit mappings in either direction
    return c;
}

// Single-byte code pages decode through a 256-entry table taken once from
// ICU; the table is shared read-only by every thread.
const TySingleByteTable *SingleByteTable(int Index) {
    TySingleByteTable &t = SingleByteTables[Index];
    std::call_once(t.Once, [&t, Index] {
        UConverter *c = OpenConverter(CodePageNames[Index].Name);
        if (!c)
            return;
        const UConverterType type = ucnv_getType(c);
        if (type == UCNV_SBCS || type == UCNV_LATIN_1 || type == UCNV_US_ASCII) {
            bool usable = true;
            for (int b = 0; b < 256 && usable; ++b) {
                UErrorCode e = U_ZERO_ERROR;
                ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &e);
                const char byte = char(b);
                UChar out[4];
                e = U_ZERO_ERROR;
                const int32_t n = ucnv_toUChars(c, out, 4, &byte, 1, &e);
                if (U_FAILURE(e))
                    t.Units[b] = InvalidByte;
                else if (n == 1 && out[0] != InvalidByte)
                    t.Units[b] = out[0];
                else
                    usable = false; // a byte that needs two units: leave it to ICU
            }
            t.Usable = usable;
            t.ASCIIIdentity = true;
            for (int b = 0; b < 0x80; ++b)
                t.ASCIIIdentity = t.ASCIIIdentity && t.Units[b] == char16_t(b);
        }
        ucnv_close(c);
    });
    return t.Usable ? &t : nullptr;
}

// ICU's canonical converter name of each entry (empty when ICU lacks it),
// found once, so that naming a charset's code page opens one converter and
// not one per entry (the locale's code page is asked for on every text file
// without a declared encoding).
const std::string *CanonicalNames() {
    static const std::array<std::string, CodePageNameCount> names = [] {
        std::array<std::string, CodePageNameCount> n;
        for (size_t i = 0; i < CodePageNameCount; ++i) {
            UConverter *c = OpenConverter(CodePageNames[i].Name);
            if (!c)
                continue;
            UErrorCode e = U_ZERO_ERROR;
            if (const char *name = ucnv_getName(c, &e); U_SUCCESS(e) && name)
                n[i] = name;
            ucnv_close(c);
        }
        return n;
    }();
    return names.data();
}

// Table decoding; answers whether an invalid byte was met (it is written as
// the InvalidByte marker).
bool DecodeByTable(const TySingleByteTable &T, const unsigned char *S, int64_t Count, char16_t *D) {
    const char16_t *table = T.Units;
    unsigned invalid = 0;
    int64_t i = 0;
#ifdef __SSE2__
    if (T.ASCIIIdentity) {
        const __m128i z = _mm_setzero_si128();
        while (i + 16 <= Count) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(S + i));
            if (_mm_movemask_epi8(v) == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(D + i), _mm_unpacklo_epi8(v, z));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(D + i + 8), _mm_unpackhi_epi8(v, z));
            } else {
                for (int k = 0; k < 16; ++k) {
                    const char16_t u = table[S[i + k]];
                    D[i + k] = u;
                    invalid |= unsigned(u == InvalidByte);
                }
            }
            i += 16;
        }
    }
#endif
    for (; i < Count; ++i) {
        const char16_t u = table[S[i]];
        D[i] = u;
        invalid |= unsigned(u == InvalidByte);
    }
    return invalid != 0;
}

void U_CALLCONV FromUnicodeSubstituteNoting(const void *Context, UConverterFromUnicodeArgs *Args,
                                            const UChar *CodeUnits, int32_t Length, UChar32 CodePoint,
                                            UConverterCallbackReason Reason, UErrorCode *Err) {
    if (Reason <= UCNV_IRREGULAR)
        *static_cast<bool *>(const_cast<void *>(Context)) = true;
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, Args, CodeUnits, Length, CodePoint, Reason, Err);
}

// Writes U+FFFD for each invalid sequence (ICU's own substitution writes
// U+001A for some single-byte code pages) and counts it.
void U_CALLCONV ToUnicodeReplaceCounting(const void *Context, UConverterToUnicodeArgs *Args, const char *, int32_t,
                                         UConverterCallbackReason Reason, UErrorCode *Err) {
    if (Reason > UCNV_IRREGULAR)
        return;
    ++*static_cast<int64_t *>(const_cast<void *>(Context));
    *Err = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(Args, &replacement, 1, 0, Err);
}

// The count an ICU conversion gives, or 0 with the status its error means
// (an overflow only reports the needed count when measuring).
int64_t ConversionResult(UErrorCode E, int32_t N, bool Measuring, TyCodePageStatus &Status) {
    if (E == U_BUFFER_OVERFLOW_ERROR) {
        if (Measuring)
            return N;
        Status = TyCodePageStatus::NoRoom;
        return 0;
    }
    if (U_FAILURE(E)) {
        Status = TyCodePageStatus::InvalidChars;
        return 0;
    }
    return N;
}

} // namespace

const char *CodePageConverterName(uint32_t CodePage) {
    const int i = IndexOfCodePage(CodePage);
    return i < 0 ? nullptr : CodePageNames[i].Name;
}

uint32_t CodePageOfCharsetName(const char *Name) {
    if (!Name || !*Name)
        return 0;
    UConverter *c = OpenConverter(Name);
    if (!c)
        return 0;
    UErrorCode e = U_ZERO_ERROR;
    const char *name = ucnv_getName(c, &e);
    const std::string canonical = U_SUCCESS(e) && name ? name : "";
    ucnv_close(c);
    if (canonical.empty())
        return 0;
    const std::string *names = CanonicalNames();
    for (size_t i = 0; i < CodePageNameCount; ++i)
        if (names[i] == canonical)
            return CodePageNames[i].CodePage;
    return 0;
}

uint32_t SystemCodePage() {
    const uint32_t cp = CodePageOfCharsetName(nl_langinfo(CODESET));
    return cp ? cp : 65001;
}

TyCodePageConverter::TyCodePageConverter(uint32_t CodePage) : _CodePage(CodePage) {
    const int i = IndexOfCodePage(CodePage);
    if (i < 0)
        return;
    _Table = SingleByteTable(i);
    _Available = _Table != nullptr || Open();
}

TyCodePageConverter::~TyCodePageConverter() {
    if (_Converter)
        ucnv_close(_Converter);
}

bool TyCodePageConverter::Open() {
    if (_Converter)
        return true;
    const char *name = CodePageConverterName(_CodePage);
    if (!name)
        return false;
    _Converter = OpenConverter(name);
    if (!_Converter)
        return false;
    UErrorCode e = U_ZERO_ERROR;
    ucnv_setFromUCallBack(_Converter, FromUnicodeSubstituteNoting, &_Substituted, nullptr, nullptr, &e);
    return U_SUCCESS(e);
}

int64_t TyCodePageConverter::ToUnicode(const char *Src, int64_t SrcCount, char16_t *Dst, int64_t DstCount, bool Strict,
                                       TyCodePageStatus &Status, int64_t *Replaced) {
    Status = TyCodePageStatus::Ok;
    int64_t ignored = 0;
    int64_t &replaced = Replaced ? *Replaced : ignored;
    replaced = 0;
    if (SrcCount <= 0)
        return 0;
    const bool measuring = !Dst || DstCount <= 0;
    if (_Table) {
        // One unit per byte, invalid bytes included (they become U+FFFD).
        if (measuring)
            return SrcCount;
        if (DstCount < SrcCount) {
            Status = TyCodePageStatus::NoRoom;
            return 0;
        }
        if (DecodeByTable(*_Table, reinterpret_cast<const unsigned char *>(Src), SrcCount, Dst)) {
            if (Strict) {
                Status = TyCodePageStatus::InvalidChars;
                return 0;
            }
            for (int64_t i = 0; i < SrcCount; ++i)
                if (Dst[i] == InvalidByte) {
                    Dst[i] = 0xFFFD;
                    ++replaced;
                }
        }
        return SrcCount;
    }
    if (!Open()) {
        Status = TyCodePageStatus::Unavailable;
        return 0;
    }
    if (SrcCount > INT32_MAX || DstCount > INT32_MAX) {
        Status = TyCodePageStatus::NoRoom;
        return 0;
    }
    UErrorCode e = U_ZERO_ERROR;
    if (Strict)
        ucnv_setToUCallBack(_Converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &e);
    else
        ucnv_setToUCallBack(_Converter, ToUnicodeReplaceCounting, &replaced, nullptr, nullptr, &e);
    e = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(_Converter, measuring ? nullptr : Dst, measuring ? 0 : int32_t(DstCount), Src,
                                    int32_t(SrcCount), &e);
    return ConversionResult(e, n, measuring, Status);
}

int64_t TyCodePageConverter::FromUnicode(const char16_t *Src, int64_t SrcCount, char *Dst, int64_t DstCount,
                                         bool &Substituted, TyCodePageStatus &Status) {
    Status = TyCodePageStatus::Ok;
    Substituted = false;
    if (SrcCount <= 0)
        return 0;
    if (!Open()) {
        Status = TyCodePageStatus::Unavailable;
        return 0;
    }
    if (SrcCount > INT32_MAX || DstCount > INT32_MAX) {
        Status = TyCodePageStatus::NoRoom;
        return 0;
    }
    const bool measuring = !Dst || DstCount <= 0;
    _Substituted = false;
    UErrorCode e = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(_Converter, measuring ? nullptr : Dst, measuring ? 0 : int32_t(DstCount), Src,
                                      int32_t(SrcCount), &e);
    Substituted = _Substituted;
    return ConversionResult(e, n, measuring, Status);
}
