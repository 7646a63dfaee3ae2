#include "Collections/LiteralMatcher_y.h"

#include "Collections/Exception_y.h"

#include <QStringView>

#include <unicode/uchar.h>

#include <cstring>

namespace {

// A subject pointer PCRE2 accepts for an empty buffer.
const char16_t EmptySubject[1] = {0};

// Every ASCII character other than a letter or digit, and U+007F to U+00FE,
// is taken literally behind a backslash. U+0000 is escaped too, so a text
// holding it is matched whole rather than cut there.
bool NeedsEscape(char16_t C) {
    return C <= 0x2F || (C >= 0x3A && C <= 0x40) || (C >= 0x5B && C <= 0x60) || (C >= 0x7B && C <= 0xFE);
}

std::u16string EscapeLiteral(const std::u16string &Text) {
    std::u16string r;
    r.reserve(Text.size() * 2);
    for (char16_t c : Text) {
        if (NeedsEscape(c))
            r.push_back(u'\\');
        r.push_back(c);
    }
    return r;
}

char16_t FoldUnit(char16_t C) {
    if (C < 0x80)
        return (C >= u'A' && C <= u'Z') ? char16_t(C + 0x20) : C;
    if (QChar::isSurrogate(C))
        return C;
    const UChar32 f = u_foldCase(UChar32(C), U_FOLD_CASE_DEFAULT);
    return f > 0xFFFF ? C : char16_t(f);
}

// Word characters of the find engine under Unicode properties: letters,
// numbers and the underscore, one code unit at a time.
bool IsWordUnit(char16_t C) { return C == u'_' || (!QChar::isSurrogate(C) && QChar::isLetterOrNumber(char32_t(C))); }

} // namespace

CyLiteralMatcher::CyLiteralMatcher(const QString &SearchWhat, bool CaseSensitive, bool WholeWordOnly)
    : _SearchWhat(reinterpret_cast<const char16_t *>(SearchWhat.constData()), size_t(SearchWhat.size())),
      _WholeWordOnly(WholeWordOnly) {
    // A case-sensitive literal without word boundaries matches exactly where
    // its code units occur: a direct scan gives the engine's result without
    // compiling a pattern, which keeps core string replacement cheap.
    if (CaseSensitive && !WholeWordOnly) {
        _Kind = Kind::Plain;
        return;
    }
    std::u16string pattern = EscapeLiteral(_SearchWhat);
    if (WholeWordOnly)
        pattern = u"\\b" + pattern + u"\\b";
    uint32_t options = PCRE2_MULTILINE | PCRE2_UCP;
    if (!CaseSensitive)
        options |= PCRE2_CASELESS;
    pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
    if (!context)
        FatalOutOfMemory();
    if (pcre2_set_bsr(context, PCRE2_BSR_ANYCRLF) != 0 || pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF) != 0)
        throw CyShouldNeverHappenException();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    _PCRECode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &errorCode,
                              &errorOffset, context);
    pcre2_compile_context_free(context);
    if (!_PCRECode) {
        // Only a text too long for the library's compiled form gets here
        // (every special character is escaped). A literal text must still be
        // replaceable, so match it by simple case folding, which is how the
        // engine relates upper and lower case.
        _Kind = Kind::Folded;
        _CaseSensitive = CaseSensitive;
        _Folded = _SearchWhat;
        if (!CaseSensitive)
            for (char16_t &c : _Folded)
                c = FoldUnit(c);
        return;
    }
    // Without JIT support the interpreter gives the same matches.
    (void)pcre2_jit_compile(_PCRECode, PCRE2_JIT_COMPLETE);
    _PCREMatchData = pcre2_match_data_create_from_pattern(_PCRECode, nullptr);
    if (!_PCREMatchData)
        FatalOutOfMemory();
    _Kind = Kind::PCRE2;
}

CyLiteralMatcher::~CyLiteralMatcher() {
    pcre2_match_data_free(_PCREMatchData);
    pcre2_code_free(_PCRECode);
}

bool CyLiteralMatcher::SearchForward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                                             Int64 &MatchOffset, Int64 &MatchCharCount) {
    if (HeadInterval < 0 || HeadInterval > PCount || TailInterval < HeadInterval || TailInterval > PCount)
        return false;
    if (!P)
        P = EmptySubject;
    Int64 offset = -1, count = -1;
    bool found = false;
    switch (_Kind) {
    case Kind::Plain:
        found = FindPlain(P, PCount, HeadInterval, offset);
        count = found ? Int64(_SearchWhat.size()) : -1;
        break;
    case Kind::PCRE2:
        found = FindPCRE2(P, PCount, HeadInterval, offset, count);
        break;
    case Kind::Folded:
        found = FindFolded(P, PCount, HeadInterval, offset);
        count = found ? Int64(_SearchWhat.size()) : -1;
        break;
    }
    if (!found) {
        MatchOffset = -1;
        MatchCharCount = -1;
        return false;
    }
    MatchOffset = offset;
    MatchCharCount = count;
    return count > 0 && offset + count <= TailInterval;
}

bool CyLiteralMatcher::FindPlain(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset) {
    const Int64 n = Int64(_SearchWhat.size());
    if (n == 0) {
        MatchOffset = Offset;
        return true;
    }
    const char16_t first = _SearchWhat[0];
    const size_t restBytes = size_t(n - 1) * sizeof(char16_t);
    for (Int64 p = Offset, last = PCount - n; p <= last; ++p) {
        const qsizetype i = QStringView(P + p, last - p + 1).indexOf(QChar(first));
        if (i < 0)
            return false;
        p += i;
        if (std::memcmp(P + p + 1, _SearchWhat.data() + 1, restBytes) == 0) {
            MatchOffset = p;
            return true;
        }
    }
    return false;
}

bool CyLiteralMatcher::FindPCRE2(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset,
                                         Int64 &MatchCharCount) {
    const int rc = pcre2_match(_PCRECode, reinterpret_cast<PCRE2_SPTR>(P), PCRE2_SIZE(PCount), PCRE2_SIZE(Offset), 0,
                               _PCREMatchData, nullptr);
    if (rc < 1)
        return false;
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(_PCREMatchData);
    MatchOffset = Int64(ovector[0]);
    MatchCharCount = Int64(ovector[1]) - Int64(ovector[0]);
    return true;
}

bool CyLiteralMatcher::SameFolded(const char16_t *P) const {
    const size_t n = _Folded.size();
    if (_CaseSensitive)
        return std::memcmp(P, _Folded.data(), n * sizeof(char16_t)) == 0;
    for (size_t i = 0; i < n; ++i)
        if (FoldUnit(P[i]) != _Folded[i])
            return false;
    return true;
}

bool CyLiteralMatcher::FindFolded(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset) {
    const Int64 n = Int64(_Folded.size());
    for (Int64 p = Offset; p + n <= PCount; ++p) {
        if (!SameFolded(P + p))
            continue;
        if (_WholeWordOnly && n > 0) {
            const bool before = p > 0 && IsWordUnit(P[p - 1]);
            const bool after = p + n < PCount && IsWordUnit(P[p + n]);
            if (before == IsWordUnit(P[p]) || after == IsWordUnit(P[p + n - 1]))
                continue;
        }
        MatchOffset = p;
        return true;
    }
    return false;
}
