#include "Collections/LiteralMatcher_y.h"

#include "Collections/Exception_y.h"

#include <QStringView>

#include <unicode/uchar.h>

#include <algorithm>
#include <cstring>

namespace {

// A subject pointer PCRE2 accepts for an empty buffer.
const char16_t EmptySubject[1] = {0};

std::u16string U16(const QString &Text) {
    return std::u16string(reinterpret_cast<const char16_t *>(Text.constData()), size_t(Text.size()));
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

QString CyLiteralMatcher::EscapeLiteral(const QString &Text) {
    QString r;
    r.reserve(Text.size() * 2);
    for (const QChar c : Text) {
        if (IsEscapedUnit(c.unicode()))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

CyLiteralMatcher::CyLiteralMatcher(const QString &SearchWhat, bool CaseSensitive, bool WholeWordOnly)
    : _SearchWhat(U16(SearchWhat)), _WholeWordOnly(WholeWordOnly) {
    // A case-sensitive literal without word boundaries matches exactly where
    // its code units occur: a direct scan gives the engine's result without
    // compiling a pattern, which keeps core string replacement cheap.
    if (CaseSensitive && !WholeWordOnly) {
        _Kind = Kind::Plain;
        return;
    }
    Initialize(EscapeLiteral(SearchWhat), CaseSensitive);
}

CyLiteralMatcher::CyLiteralMatcher(const QString &Pattern, const QString &Literal, bool LiteralIsExact,
                                   bool CaseSensitive, bool WholeWordOnly)
    : _SearchWhat(U16(Literal)), _WholeWordOnly(WholeWordOnly) {
    if (LiteralIsExact && CaseSensitive && !WholeWordOnly) {
        _Kind = Kind::Plain;
        return;
    }
    Initialize(Pattern, CaseSensitive);
}

void CyLiteralMatcher::Initialize(const QString &Pattern, bool CaseSensitive) {
    QString pattern = Pattern;
    if (_WholeWordOnly)
        pattern = QStringLiteral("\\b") + pattern + QStringLiteral("\\b");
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
    _PCRECode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.constData()), PCRE2_SIZE(pattern.size()), options,
                              &errorCode, &errorOffset, context);
    pcre2_compile_context_free(context);
    if (!_PCRECode) {
        // Only a text too long for the library's compiled form gets here
        // (every special character is escaped). A literal text must still be
        // found, so match it by simple case folding, which is how the engine
        // relates upper and lower case; a newline escape then stands for the
        // newline string only.
        _Kind = Kind::Folded;
        _CaseSensitive = CaseSensitive;
        _Folded = _SearchWhat;
        if (!CaseSensitive)
            for (char16_t &c : _Folded)
                c = FoldUnit(c);
        return;
    }
    // Without JIT support the interpreter gives the same matches.
    (void)pcre2_jit_compile(_PCRECode, PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD);
    _PCREMatchData = pcre2_match_data_create_from_pattern(_PCRECode, nullptr);
    if (!_PCREMatchData)
        FatalOutOfMemory();
    _Kind = Kind::PCRE2;
}

CyLiteralMatcher::~CyLiteralMatcher() {
    pcre2_match_data_free(_PCREMatchData);
    pcre2_code_free(_PCRECode);
}

bool CyLiteralMatcher::Find(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset, Int64 &MatchCharCount) {
    if (!P)
        P = EmptySubject;
    switch (_Kind) {
    case Kind::Plain:
        if (!FindPlain(P, PCount, Offset, MatchOffset))
            return false;
        MatchCharCount = Int64(_SearchWhat.size());
        return true;
    case Kind::PCRE2:
        return FindPCRE2(P, PCount, Offset, MatchOffset, MatchCharCount);
    case Kind::Folded:
        if (!FindFolded(P, PCount, Offset, MatchOffset))
            return false;
        MatchCharCount = Int64(_Folded.size());
        return true;
    }
    return false;
}

bool CyLiteralMatcher::SearchForward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                                     Int64 &MatchOffset, Int64 &MatchCharCount) {
    if (HeadInterval < 0 || HeadInterval > PCount || TailInterval < HeadInterval || TailInterval > PCount)
        return false;
    Int64 offset = -1, count = -1;
    if (!Find(P, PCount, HeadInterval, offset, count)) {
        MatchOffset = -1;
        MatchCharCount = -1;
        return false;
    }
    MatchOffset = offset;
    MatchCharCount = count;
    return count > 0 && offset + count <= TailInterval;
}

bool CyLiteralMatcher::SearchWithOffset(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset,
                                        Int64 &MatchCharCount) {
    Int64 offset = -1, count = -1;
    if (Offset < 0 || Offset > PCount || !Find(P, PCount, Offset, offset, count)) {
        MatchOffset = -1;
        MatchCharCount = -1;
        return false;
    }
    MatchOffset = offset;
    MatchCharCount = count;
    return true;
}

CyLiteralMatcher::TyPartial CyLiteralMatcher::SearchPartial(const char16_t *P, Int64 PCount) {
    if (!P)
        P = EmptySubject;
    if (_Kind == Kind::PCRE2) {
        const int rc = pcre2_match(_PCRECode, reinterpret_cast<PCRE2_SPTR>(P), PCRE2_SIZE(PCount), 0,
                                   PCRE2_PARTIAL_HARD, _PCREMatchData, nullptr);
        if (rc == PCRE2_ERROR_PARTIAL)
            return TyPartial::Partial;
        return rc == PCRE2_ERROR_NOMATCH ? TyPartial::NoMatch : TyPartial::Match;
    }
    // Direct scans: a complete match found first wins, as the engine tries
    // start positions from left to right; else a tail of the buffer that
    // begins the text is a partial match. A whole-word match that ends the
    // buffer is partial, since its end boundary needs the next character.
    Int64 offset = -1, count = -1;
    if (Find(P, PCount, 0, offset, count))
        return (_WholeWordOnly && count > 0 && offset + count == PCount) ? TyPartial::Partial : TyPartial::Match;
    const Int64 n = Int64(_SearchWhat.size());
    for (Int64 p = std::max<Int64>(0, PCount - n + 1); p < PCount; ++p) {
        const Int64 rest = PCount - p;
        const bool same = _Kind == Kind::Folded
                              ? SameFolded(P + p, rest)
                              : std::memcmp(P + p, _SearchWhat.data(), size_t(rest) * sizeof(char16_t)) == 0;
        if (!same)
            continue;
        if (_WholeWordOnly && p > 0 && IsWordUnit(P[p - 1]) == IsWordUnit(P[p]))
            continue;
        return TyPartial::Partial;
    }
    return TyPartial::NoMatch;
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

bool CyLiteralMatcher::SameFolded(const char16_t *P, Int64 Count) const {
    if (_CaseSensitive)
        return std::memcmp(P, _Folded.data(), size_t(Count) * sizeof(char16_t)) == 0;
    for (Int64 i = 0; i < Count; ++i)
        if (FoldUnit(P[i]) != _Folded[size_t(i)])
            return false;
    return true;
}

bool CyLiteralMatcher::FindFolded(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset) {
    const Int64 n = Int64(_Folded.size());
    for (Int64 p = Offset; p + n <= PCount; ++p) {
        if (!SameFolded(P + p, n))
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
