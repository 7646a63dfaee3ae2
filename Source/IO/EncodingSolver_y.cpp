/*
 * Settles one encoding from a byte-order mark and a declared name. The mark wins nearly
 * everywhere, and the name is looked up only without one. A "UTF-16" name needs a mark, and
 * "UTF-16BE" or "UTF-16LE" needs the matching one, else an exception is raised.
 */
#include "IO/EncodingSolver_y.h"

#include "Collections/ResourceStrings_y.h"
namespace {

bool Same(const QString &A, QStringView B) { return A.compare(B, Qt::CaseInsensitive) == 0; }

[[noreturn]] void MissingBOM() {
    throw QuintleEncodingException(RESOURCE_STRING("EncodingSolver_y", "Mandatory BOM (Byte Order Mark) is missing."));
}

[[noreturn]] void Conflict(const Ref<IyEncoding> &BOMEncoding, const QString &EncodingName) {
    throw QuintleEncodingException(
        RESOURCE_STRING("EncodingSolver_y", "Character encoding conflict between BOM (%s) and encoding (%s)."),
        {BOMEncoding->getName(), EncodingName});
}

} // namespace

bool CyEncodingSolver::SolveEncoding(const Ref<IyEncoding> &BOMEncoding, const QString &EncodingName,
                                     Ref<IyEncoding> &Encoding, bool &EncodingFixed) {
    // 0 stands for no mark, so the comparisons below need no null check.
    const Cardinal bom = BOMEncoding ? BOMEncoding->getCodePage() : 0;
    if (EncodingName.isEmpty()) {
        if (!BOMEncoding)
            return false;
        switch (bom) {
        case cCodePageUTF16LE:
            Encoding = UTF16LEEncoding();
            break;
        case cCodePageUTF16BE:
            Encoding = UTF16BEEncoding();
            break;
        case cCodePageUTF8:
            Encoding = UTF8Encoding();
            break;
        default:
            throw CyShouldNeverHappenException();
        }
        EncodingFixed = false;
        return true;
    }
    if (Same(EncodingName, cEncodingNameUTF8)) {
        // A UTF-16 mark overrides a declared "UTF-8" without a conflict being raised, yet the
        // result still counts as fixed.
        Encoding = bom == cCodePageUTF16LE || bom == cCodePageUTF16BE ? BOMEncoding : UTF8Encoding();
        EncodingFixed = true;
        return true;
    }
    if (Same(EncodingName, cEncodingNameUTF16)) {
        if (!BOMEncoding)
            MissingBOM();
        Encoding = BOMEncoding;
        // A UTF-16 mark completes the byte-order-less name; a UTF-8 mark fixes.
        EncodingFixed = bom == cCodePageUTF8;
        return true;
    }
    if (Same(EncodingName, cEncodingNameUTF16BE) || Same(EncodingName, cEncodingNameUTF16LE)) {
        const Cardinal wanted = Same(EncodingName, cEncodingNameUTF16BE) ? cCodePageUTF16BE : cCodePageUTF16LE;
        if (!BOMEncoding)
            MissingBOM();
        if (bom != wanted)
            Conflict(BOMEncoding, EncodingName);
        Encoding = BOMEncoding;
        EncodingFixed = true;
        return true;
    }
    // "windows-1252" after a UTF-8 mark gives UTF-8. Without a mark, an unknown name gives an
    // unsupported encoding here, not an exception.
    Encoding = BOMEncoding ? BOMEncoding : Encodings()->getEncodingByName(EncodingName);
    EncodingFixed = true;
    return true;
}

bool CyEncodingSolver::AgreesWithBOM(Cardinal Declared, Cardinal BOM) {
    // One-way: declared UTF-16 agrees with a UTF-16LE mark, but declared UTF-16LE does not agree
    // with UTF-16.
    return Declared == BOM || (Declared == cCodePageUTF16 && (BOM == cCodePageUTF16LE || BOM == cCodePageUTF16BE));
}
