/*
 * A replacement template is split once, at construction, into a list of fixed texts and group
 * numbers; each match is then filled in by asking the searcher for those groups and joining the
 * results. Code-point escapes are resolved first, so parsing runs over the unescaped text while an
 * offset table leads errors back to the typed one. Group numbers are checked against the
 * searcher's group count during parsing and not again when filling, so the searcher given to
 * Translate must number its groups like the one parsed against.
 */
#include "Text/RegExprReplaceWithParser_y.h"

#include "Collections/ResourceStrings_y.h"
#include "Text/CodePoints_y.h"

namespace {

const ResourceString SSyntaxError("RegExprReplaceWithParser_y", "Syntax error: %s.");
const ResourceString SIncompleteToken("RegExprReplaceWithParser_y", "Incomplete token.");
const ResourceString SSubpatternDoesNotExist("RegExprReplaceWithParser_y", "Subpattern does not exist: %s.");

// ASCII only, unlike QChar::isDigit, which also accepts digits of other scripts.
bool IsDigit(QChar C) { return C >= u'0' && C <= u'9'; }

bool IsNameChar(QChar C) {
    const char16_t c = C.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

} // namespace

CyLiteral::CyLiteral(const char16_t *P, Int64 PCount) : _Text(QString::fromUtf16(P, qsizetype(PCount))) {}

CyLiteral::CyLiteral(const QString &Text) : _Text(Text) {}

QString CyLiteral::Translate(const Ref<IySearcher> &Searcher) {
    (void)Searcher;
    return _Text;
}

QString CyBackreference::Translate(const Ref<IySearcher> &Searcher) { return Searcher->GetSubString(_Index); }

QString CyNamedBackreference::Translate(const Ref<IySearcher> &Searcher) { return Searcher->GetSubString(_Index); }

CyRegExprReplaceWithParts::CyRegExprReplaceWithParts(const Ref<IySearcher> &Searcher, const QString &ReplaceWith,
                                                     const QString &NL) {
    QString u;
    TyArrayOfInteger offsets;
    try {
        CyCodePoints::UnescapeCodePoints(ReplaceWith, u, offsets);
    } catch (const CodePointException &e) {
        throw ReplaceWithException(e.getOffset(), e.getMessage());
    }
    const qsizetype n = u.size();
    const int32_t groupCount = Searcher->GetSubStringCount();
    // Fixed text gathers here; a reference closes it.
    QString run;
    // Called before each reference and once at the end, which keeps the parts in template order.
    // Empty text makes no part, so an empty template has none.
    auto flush = [&] {
        if (!run.isEmpty())
            _Parts.push_back(New<CyLiteral>(run));
        run.clear();
    };
    auto reference = [&](int32_t Index) {
        flush();
        _Parts.push_back(New<CyBackreference>(Index));
    };
    auto syntaxError = [&](qsizetype At) {
        throw ReplaceWithException(offsets[size_t(At)], SSyntaxError, {u.mid(At)});
    };
    // At marks the start of the token for error reports and is a copy, so callers may pass the
    // same i as Next. $123 gives group 12 and then the text 3; $05 gives group 0 and then 5.
    auto numbered = [&](qsizetype At, qsizetype DigitsAt, const char *Form, qsizetype &Next) {
        // A zero never starts two digits; 1-9 takes a second digit when one follows.
        qsizetype end = DigitsAt + 1;
        if (u[DigitsAt] != u'0' && end < n && IsDigit(u[end]))
            ++end;
        const QString digits = u.mid(DigitsAt, end - DigitsAt);
        const int32_t index = digits.toInt();
        // There is no falling back to one digit: with five groups, $12 is an error, not group 1
        // followed by 2.
        if (index > groupCount)
            throw ReplaceWithException(offsets[size_t(At)], SSubpatternDoesNotExist,
                                       {QString::fromLatin1(Form).replace(QLatin1String("%s"), digits)});
        reference(index);
        Next = end;
    };
    auto named = [&](qsizetype At, const QString &Name, const char *Form) {
        const int32_t index = Searcher->GetNamedSubStringIndex(Name);
        if (index < 0 || index > groupCount)
            throw ReplaceWithException(offsets[size_t(At)], SSubpatternDoesNotExist,
                                       {QString::fromLatin1(Form).replace(QLatin1String("%s"), Name)});
        flush();
        _Parts.push_back(New<CyNamedBackreference>(index));
    };
    qsizetype i = 0;
    // A NUL ends the template early; what follows it is ignored.
    while (i < n && u[i] != QChar(0)) {
        const QChar c = u[i];
        if (c != u'$' && c != u'\\') {
            run += c;
            ++i;
            continue;
        }
        // NUL also stands for the end of the text, so a final $ falls through to the literal case
        // and a final backslash is an incomplete token.
        const QChar next = i + 1 < n ? u[i + 1] : QChar(0);
        if (c == u'$') {
            if (next == u'$') {
                run += QLatin1Char('$');
                i += 2;
            } else if (IsDigit(next)) {
                numbered(i, i + 1, "$%s", i);
            } else if (next == u'{') {
                qsizetype j = i + 2;
                while (j < n && IsNameChar(u[j]))
                    ++j;
                // The end is tested before u[j] is read. syntaxError throws, so the code below can
                // rely on j being at the closing brace.
                if (j >= n || u[j] != u'}')
                    syntaxError(i);
                named(i, u.mid(i + 2, j - i - 2), "${%s}");
                i = j + 1;
            } else {
                run += QLatin1Char('$');
                ++i;
            }
            continue;
        }
        // Backslash.
        if (i + 1 >= n || next == QChar(0))
            throw ReplaceWithException(offsets[size_t(i)], SIncompleteToken);
        switch (next.unicode()) {
        case u'\\':
            run += QLatin1Char('\\');
            i += 2;
            break;
        case u'n':
        case u'R':
            run += NL;
            i += 2;
            break;
        case u'r':
            run += NL;
            // The pair \r\n is one line break: its four units give a single NL, as \r alone does.
            i += (i + 3 < n && u[i + 2] == u'\\' && u[i + 3] == u'n') ? 4 : 2;
            break;
        case u't':
            run += QLatin1Char('\t');
            i += 2;
            break;
        case u'g': {
            if (i + 2 >= n || u[i + 2] != u'<')
                syntaxError(i);
            qsizetype j = i + 3;
            while (j < n && IsNameChar(u[j]))
                ++j;
            if (j >= n || u[j] != u'>')
                syntaxError(i);
            named(i, u.mid(i + 3, j - i - 3), "\\g<%s>");
            i = j + 1;
            break;
        }
        default:
            if (IsDigit(next)) {
                numbered(i, i + 1, "\\%s", i);
            } else {
                // An escape with no meaning of its own stands for its character, so \$ gives a
                // plain dollar sign.
                run += next;
                i += 2;
            }
            break;
        }
    }
    flush();
}

QString CyRegExprReplaceWithParts::Translate(const Ref<IySearcher> &Searcher) {
    if (_Parts.size() == 1)
        return _Parts[0]->Translate(Searcher);
    QString r;
    for (const Ref<IyRegExprReplaceWithPart> &part : _Parts)
        r += part->Translate(Searcher);
    return r;
}

bool CyRegExprReplaceWithParts::IsFixed(QString &Text) const {
    QString r;
    for (const Ref<IyRegExprReplaceWithPart> &part : _Parts) {
        const Ref<CyLiteral> literal = part.as<CyLiteral>();
        // Text stays untouched here, as it is set only once all parts proved literal. A template
        // without parts counts as fixed, with empty text.
        if (!literal)
            return false;
        r += literal->getText();
    }
    Text = r;
    return true;
}
