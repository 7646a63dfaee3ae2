#include "Windows/EditorServices/EditorHyperlinkDetectorInText_y.h"

#include "Collections/Assert_y.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// How far the scans reach from the column, to either side.
constexpr int32_t cLimit = 256;

// The table is fixed, so one copy serves every detector.
const std::array<bool, 128> &HyperlinkChars() {
    static const std::array<bool, 128> table = [] {
        std::array<bool, 128> t{};
        for (char c = 'A'; c <= 'Z'; ++c)
            t[size_t(c)] = true;
        for (char c = 'a'; c <= 'z'; ++c)
            t[size_t(c)] = true;
        for (char c = '0'; c <= '9'; ++c)
            t[size_t(c)] = true;
        for (const char c : std::string_view("-._~:/?#[]@!$&()*+,;=%\\"))
            t[size_t(c)] = true;
        return t;
    }();
    return table;
}

constexpr std::u16string_view cPlainPrefixes[] = {u"file:///", u"file://",  u"ftps://",
                                                  u"http://",  u"https://", u"sftp://"};
constexpr std::u16string_view cArchive = u"zip:";

bool StartsAt(const char16_t *P, int32_t Count, int32_t Column, std::u16string_view Prefix) {
    if (Column < 1 || Column - 1 + int32_t(Prefix.size()) > Count)
        return false;
    return std::u16string_view(P + Column - 1, Prefix.size()) == Prefix;
}

bool PlainPrefixAt(const char16_t *P, int32_t Count, int32_t Column) {
    for (const std::u16string_view prefix : cPlainPrefixes)
        if (StartsAt(P, Count, Column, prefix))
            return true;
    return false;
}

bool ArchivePrefixAt(const char16_t *P, int32_t Count, int32_t Column) {
    return StartsAt(P, Count, Column, cArchive) && PlainPrefixAt(P, Count, Column + int32_t(cArchive.size()));
}

// The nearest column from Linepos down to Lowest where a prefix starts; 0
// when there is none. Column 1 counts too: an archive URL at the start of a
// line would otherwise lose its "zip:".
template <typename TPrefixAt>
int32_t PrefixStart(const char16_t *P, int32_t Count, int32_t Linepos, int32_t Lowest, TPrefixAt PrefixAt) {
    for (int32_t i = Linepos; i >= Lowest && i >= 1 && Linepos - i < cLimit; --i)
        if (PrefixAt(P, Count, i) && !PrefixAt(P, Count, i - 1))
            return i;
    return 0;
}

} // namespace

bool CyEditorHyperlinkDetectorInText::IsHyperlinkChar(char16_t Ch, bool SingleQuoteIsHyperlinkChar) {
    if (Ch >= 128)
        return true;
    if (Ch == u'\'')
        return SingleQuoteIsHyperlinkChar;
    return HyperlinkChars()[Ch];
}

bool CyEditorHyperlinkDetectorInText::Detect(const TyTextUTF16 *TextUTF16, int32_t Linepos, int32_t &Head,
                                             int32_t &Tail) {
    yAssert(TextUTF16 != nullptr, "EditorHyperlinkDetectorInText_y", __LINE__);
    if (const char16_t *units = TextUTF16->getWideUnits())
        return DetectIn(units, TextUTF16->Count, Linepos, Head, Tail);
    // A one-byte text: only the columns the scans can reach are widened,
    // since every column of a long line may be asked about.
    constexpr int32_t reach = cLimit + 16;
    const int32_t from = std::clamp(Linepos - 1 - reach, 0, TextUTF16->Count);
    const int32_t to = std::clamp(Linepos + reach, from, TextUTF16->Count);
    std::array<char16_t, 2 * reach + 2> window;
    TextUTF16->CopyUnits(window.data(), from, to - from);
    const bool found = DetectIn(window.data(), to - from, Linepos - from, Head, Tail);
    if (Head != -1) {
        Head += from;
        Tail += from;
    }
    return found;
}

bool CyEditorHyperlinkDetectorInText::DetectIn(const char16_t *p, int32_t count, int32_t Linepos, int32_t &Head,
                                               int32_t &Tail) {
    Head = Tail = -1;
    if (Linepos < 1 || Linepos > count || !IsHyperlinkChar(p[Linepos - 1], false))
        return false;

    int32_t r = Linepos;
    while (r > 1 && IsHyperlinkChar(p[r - 2], false)) {
        --r;
        if (Linepos - r + 1 > cLimit)
            return false;
    }
    // Prefixes consist of URL characters: one that starts left of the run
    // cannot reach into it, and the link would start at the run, where none
    // starts. Only the run is searched (every column of a long text is asked
    // about when it is scanned for links).
    const int32_t v1 = PrefixStart(p, count, Linepos, r, PlainPrefixAt);
    const int32_t v2 = PrefixStart(p, count, Linepos, r, ArchivePrefixAt);
    const int32_t v = v1 != 0 && v2 != 0 ? std::min(v1, v2) : v1 != 0 ? v1 : v2;
    Head = std::max(v, r);

    // Inside a string in quotation marks the apostrophe belongs to the URL.
    const bool singleQuote = Head > 1 && p[Head - 2] == u'"';
    Tail = Linepos;
    while (Tail < count && IsHyperlinkChar(p[Tail], singleQuote)) {
        ++Tail;
        if (Tail - Linepos > cLimit)
            return false;
    }
    return PlainPrefixAt(p, count, Head) || ArchivePrefixAt(p, count, Head);
}
