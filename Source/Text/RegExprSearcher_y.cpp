/*
 * Compiles a typed pattern with PCRE2 and runs forward, backward and partial searches over a
 * caller's buffer. Every search goes through Match, which picks the JIT or the interpreter,
 * remembers the buffer and throws on errors other than no match and partial. SearchForward and
 * SearchWithOffset then keep the group offsets, from which GetSubString later cuts text out of
 * that same buffer. All calls on one searcher share the match data and the JIT stack, so they must
 * not overlap.
 */
#include "Text/RegExprSearcher_y.h"

#include "Collections/Assert_y.h"
#include "Text/RegExprReplaceWithParser_y.h"
#include "Text/RegExprSearcherHelper_y.h"

namespace {

// Gives Match a non-null address to pass on and keep when an empty buffer comes as null.
const char16_t EmptySubject[1] = {0};

} // namespace

QString PCRE2ErrorMessage(int ErrorCode) {
    PCRE2_UCHAR buffer[256] = {};
    // A message longer than the buffer comes back cut; the result is what fits.
    (void)pcre2_get_error_message(ErrorCode, buffer, 256);
    buffer[255] = 0;
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer));
}

CyRegExprSearcher::CyRegExprSearcher(const QString &SearchWhat, bool CaseSensitive, const QString &NL)
    : _NL(NL), _SearchWhat(CyRegExprSearcherHelper::EscapePatterns(SearchWhat)), _SearchWhatCount(_SearchWhat.size()) {
    // PCRE2_UTF is not among the options, so matching goes by 16-bit code unit: a dot takes one
    // half of a surrogate pair, and an unpaired half is no error.
    uint32_t options = PCRE2_MULTILINE | PCRE2_UCP;
    if (!CaseSensitive)
        options |= PCRE2_CASELESS;
    pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
    yAssert(context != nullptr, __FILE__, __LINE__);
    // Limits \R to CR, LF and CR LF; under the library's Unicode setting it would also match such
    // characters as form feed and U+2028.
    yAssert(pcre2_set_bsr(context, PCRE2_BSR_ANYCRLF) == 0, __FILE__, __LINE__);
    yAssert(pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF) == 0, __FILE__, __LINE__);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    _PCRECode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(_SearchWhat.constData()), PCRE2_SIZE(_SearchWhatCount),
                              options, &errorCode, &errorOffset, context);
    // Freed before the throw below: a constructor that throws gets no destructor call, and after a
    // failed compile nothing else is held.
    pcre2_compile_context_free(context);
    if (!_PCRECode)
        throw SearchWhatException(int32_t(errorOffset), PCRE2ErrorMessage(errorCode));
    // Where the JIT is not available the interpreter gives the same matches.
    _JIT = pcre2_jit_compile(_PCRECode, PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD) == 0;
    _PCREMatchData = pcre2_match_data_create_from_pattern(_PCRECode, nullptr);
    _PCREMatchContext = pcre2_match_context_create(nullptr);
    if (!_PCREMatchData || !_PCREMatchContext)
        FatalOutOfMemory();
    if (_JIT) {
        _JITStack = pcre2_jit_stack_create(32 * 1024, 8 * 1024 * 1024, nullptr);
        if (!_JITStack)
            FatalOutOfMemory();
        // With a null callback the last argument is the stack itself.
        pcre2_jit_stack_assign(_PCREMatchContext, nullptr, _JITStack);
    }
}

CyRegExprSearcher::~CyRegExprSearcher() {
    pcre2_jit_stack_free(_JITStack);
    pcre2_match_context_free(_PCREMatchContext);
    pcre2_match_data_free(_PCREMatchData);
    pcre2_code_free(_PCRECode);
}

int CyRegExprSearcher::Match(const char16_t *P, Int64 PCount, Int64 Offset, uint32_t Options) {
    if (!P)
        P = EmptySubject;
    // Only the address is kept, no copy; GetSubString reads the text through it.
    _P = P;
    _PCount = PCount;
    const auto subject = reinterpret_cast<PCRE2_SPTR>(P);
    // pcre2_jit_match skips the argument checks of pcre2_match, so Offset must already lie within
    // 0 to PCount; the callers check it or pass 0.
    const int rc = _JIT ? pcre2_jit_match(_PCRECode, subject, PCRE2_SIZE(PCount), PCRE2_SIZE(Offset), Options,
                                          _PCREMatchData, _PCREMatchContext)
                        : pcre2_match(_PCRECode, subject, PCRE2_SIZE(PCount), PCRE2_SIZE(Offset), Options,
                                      _PCREMatchData, _PCREMatchContext);
    // A resource limit is no answer: saying "no match" would hide matches.
    if (rc < 0 && rc != PCRE2_ERROR_NOMATCH && rc != PCRE2_ERROR_PARTIAL)
        throw SearchWhatException(-1, PCRE2ErrorMessage(rc));
    return rc;
}

bool CyRegExprSearcher::SearchForward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                                      Int64 &MatchOffset, Int64 &MatchCharCount) {
    if (!IsValidSearchInterval(PCount, HeadInterval, TailInterval))
        return false;
    _PCREOffsetCount = Match(P, PCount, HeadInterval, 0);
    // A success returns the highest group set plus one, so 1 means that only the whole match is
    // set.
    if (_PCREOffsetCount < 1) {
        MatchOffset = -1;
        MatchCharCount = -1;
        return false;
    }
    _PCREOffsetVector = pcre2_get_ovector_pointer(_PCREMatchData);
    MatchOffset = Int64(_PCREOffsetVector[0]);
    // \K can put the reported start after the end; such a match is empty.
    MatchCharCount = std::max<Int64>(0, Int64(_PCREOffsetVector[1]) - MatchOffset);
    // A match at 3 of length 4 with TailInterval 5 ends at 7: the answer is false, yet the outputs
    // hold 3 and 4.
    return MatchCharCount > 0 && MatchOffset >= HeadInterval && MatchOffset + MatchCharCount <= TailInterval;
}

bool CyRegExprSearcher::SearchBackward(const char16_t *P, Int64 PCount, Int64 HeadInterval, Int64 TailInterval,
                                       Int64 &MatchOffset, Int64 &MatchCharCount) {
    return SearchBackwardByForward(*this, P, PCount, HeadInterval, TailInterval, MatchOffset, MatchCharCount);
}

TySearcherMatch CyRegExprSearcher::SearchPartial(const char16_t *P, Int64 PCount) {
    const int rc = Match(P, PCount, 0, PCRE2_PARTIAL_HARD);
    // The match data now holds this try, not the last match: no groups.
    _PCREOffsetCount = 0;
    _PCREOffsetVector = nullptr;
    if (rc == PCRE2_ERROR_PARTIAL)
        return TySearcherMatch::smPartial;
    return rc == PCRE2_ERROR_NOMATCH ? TySearcherMatch::smNoMatch : TySearcherMatch::smMatch;
}

bool CyRegExprSearcher::SearchWithOffset(const char16_t *P, Int64 PCount, Int64 Offset, Int64 &MatchOffset,
                                         Int64 &MatchCharCount) {
    if (Offset < 0 || Offset > PCount) {
        MatchOffset = -1;
        MatchCharCount = -1;
        return false;
    }
    _PCREOffsetCount = Match(P, PCount, Offset, 0);
    if (_PCREOffsetCount < 1) {
        MatchOffset = -1;
        MatchCharCount = -1;
        return false;
    }
    _PCREOffsetVector = pcre2_get_ovector_pointer(_PCREMatchData);
    MatchOffset = Int64(_PCREOffsetVector[0]);
    MatchCharCount = std::max<Int64>(0, Int64(_PCREOffsetVector[1]) - MatchOffset);
    // An empty match counts here: x* at offset 2 with no x there gives 2 and 0, so a caller that
    // loops must step on by itself.
    return true;
}

QString CyRegExprSearcher::Translate(const QString &ReplaceWith) {
    const Ref<IySearcher> self(this);
    return New<CyRegExprReplaceWithParts>(self, ReplaceWith, _NL)->Translate(self);
}

int32_t CyRegExprSearcher::GetNamedSubStringIndex(const QString &Name) {
    // An unknown name gives a negative error code, which GetSubString answers with an empty
    // string.
    return pcre2_substring_number_from_name(_PCRECode, reinterpret_cast<PCRE2_SPTR>(Name.utf16()));
}

QString CyRegExprSearcher::GetSubString(int32_t Index) {
    // A group that did not take part, or any question before a match, is empty.
    if (!_PCREOffsetVector || _PCREOffsetCount < 1 || Index < 0 || Index > GetSubStringCount())
        return QString();
    // Offsets lie in pairs: group 0, the whole match, at entries 0 and 1, group 1 at 2 and 3.
    const PCRE2_SIZE start = _PCREOffsetVector[2 * Index], end = _PCREOffsetVector[2 * Index + 1];
    if (start == PCRE2_UNSET || end == PCRE2_UNSET || end <= start || Int64(end) > _PCount)
        return QString();
    return QString::fromUtf16(_P + start, qsizetype(end - start));
}

int32_t CyRegExprSearcher::GetSubStringCount() {
    uint32_t count = 0;
    pcre2_pattern_info(_PCRECode, PCRE2_INFO_CAPTURECOUNT, &count);
    return int32_t(count);
}

// A typed a\nb\r\nc is kept as a\Rb$$\Rc, which gives 2.
int32_t CyRegExprSearcher::getLineCount() const { return CyRegExprSearcherHelper::CountNewlines(_SearchWhat); }
