#pragma once
// Conversions between the bytes of a code page, named by its Windows number,
// and UTF-16 code units, carried out by ICU converters. The program's encoding
// table decides which code pages exist; this layer only converts and answers
// which code page the user's locale uses.

#include <cstdint>

struct UConverter;
struct TySingleByteTable;

enum class TyCodePageStatus { Ok, InvalidChars, NoRoom, Unavailable };

// ICU's name for a code page number, or nullptr when the layer has none.
const char *CodePageConverterName(uint32_t CodePage);

// The code page whose converter is the one ICU opens for a charset name
// ("UTF-8", "ANSI_X3.4-1968", "ISO-8859-15"); 0 when none matches.
uint32_t CodePageOfCharsetName(const char *Name);

// The code page of the user's locale (LC_CTYPE's charset); 65001 when the
// locale names a charset without a code page here.
uint32_t SystemCodePage();

// One converter for one code page. Not thread-safe: an object is used by one
// thread at a time; opening a new one is cheap (ICU shares the tables).
class TyCodePageConverter {
public:
    explicit TyCodePageConverter(uint32_t CodePage);
    ~TyCodePageConverter();
    TyCodePageConverter(const TyCodePageConverter &) = delete;
    TyCodePageConverter &operator=(const TyCodePageConverter &) = delete;

    bool isAvailable() const { return _Available; }
    // One byte gives one code unit and the conversion keeps no state, so a
    // text may be converted piece by piece.
    bool isSingleByte() const { return _Table != nullptr; }

    // Bytes to UTF-16. Dst null (or DstCount 0) measures exactly. Strict makes
    // bytes that are invalid in the code page fail with InvalidChars and a
    // result of 0; otherwise each invalid sequence becomes one U+FFFD, counted
    // in Replaced when given. NoRoom when Dst is too small.
    int64_t ToUnicode(const char *Src, int64_t SrcCount, char16_t *Dst, int64_t DstCount, bool Strict,
                      TyCodePageStatus &Status, int64_t *Replaced = nullptr);

    // UTF-16 to bytes. Dst null (or DstCount 0) measures exactly. Characters
    // that the code page cannot hold (and lone surrogates) are replaced by the
    // code page's substitution bytes and reported through Substituted; there
    // is no best-fit mapping. NoRoom when Dst is too small.
    int64_t FromUnicode(const char16_t *Src, int64_t SrcCount, char *Dst, int64_t DstCount, bool &Substituted,
                        TyCodePageStatus &Status);

private:
    bool Open();

    uint32_t _CodePage;
    bool _Available = false;
    UConverter *_Converter = nullptr;          // opened on first need
    const TySingleByteTable *_Table = nullptr; // single-byte code pages decode by table
    bool _Substituted = false;                 // set by the from-Unicode callback
};
