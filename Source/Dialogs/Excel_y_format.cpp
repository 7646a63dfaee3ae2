// Number formats of workbooks: their kind (the code a CELL("format") call
// gives) and the text a number shows under them.

#include "Dialogs/Excel_y.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a number format into tokens and uses them twice: to name the format's kind as a short code
// and to write a number as the format shows it. ExcelFormatSections cuts the format at its
// semicolons and ExcelParseSection makes each piece a list of tokens in the order of the text. The
// helpers that find decimals, grouping, scaling and fractions look at neighbouring tokens, so that
// order has to be kept. TyExcelNumberFormat holds the parsed sections, Display picks one by the
// number's sign, and ExcelNumberText or ExcelGeneralText writes the digits.
struct TyExcelToken {
    enum TyKind { tkLiteral, tkDigit, tkPoint, tkComma, tkExponent, tkPercent, tkDateTime, tkText, tkGeneral };
    TyKind Kind;
    QString Text; // the literal; the digit sign ("0", "#", "?"); the exponent's sign; the date-time run
};

struct TyExcelSection {
    std::vector<TyExcelToken> Tokens;
    // Set by a colour name in brackets; which colour it was is not kept, since the format code
    // only tells whether there is one.
    bool Colour = false;
    bool Bracketed = false; // a literal "(" outside quotes
    // Set by a currency sign outside quotes or by a "[$...]" bracket that names a symbol.
    bool Currency = false;
    bool Empty = true;
};

// Cuts only at semicolons outside quotes, brackets and escapes. The quotes, brackets and
// backslashes stay in the pieces because ExcelParseSection reads them again. There is at least one
// piece, even for an empty format, so callers may take front(); "0;" gives "0" and an empty second
// piece.
std::vector<QString> ExcelFormatSections(const QString &Format) {
    std::vector<QString> sections(1);
    bool quoted = false, bracket = false;
    for (qsizetype i = 0; i < Format.size(); ++i) {
        const QChar c = Format[i];
        if (!quoted && !bracket && c == u';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
        if (quoted) {
            quoted = c != u'"';
        } else if (bracket) {
            bracket = c != u']';
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'[') {
            bracket = true;
        } else if ((c == u'\\' || c == u'_' || c == u'*') && i + 1 < Format.size()) {
            // The character after "\", "_" or "*" is copied along unread, so that "\;" does not
            // end the section and an escaped quote does not open a quoted run.
            sections.back() += Format[++i];
        }
    }
    return sections;
}

bool ExcelIsColour(const QString &Bracket) {
    static const char *const colours[] = {"black", "blue", "cyan", "green", "magenta", "red", "white", "yellow"};
    const QString lower = Bracket.toLower();
    // The prefix also takes the numbered colours, such as "Color10".
    if (lower.startsWith(QLatin1String("color")))
        return true;
    for (const char *colour : colours)
        if (lower == QLatin1String(colour))
            return true;
    return false;
}

// Reads the section from left to right, and the order of the tests matters: quotes, escapes and
// brackets go first because their content must not be read as signs, and the longer words go
// before the single letters they contain.
TyExcelSection ExcelParseSection(const QString &Text) {
    TyExcelSection section;
    section.Empty = Text.isEmpty();
    // Neighbouring literals join into one token. ExcelFractionText depends on it: in "?/16" the
    // "/", "1" and "6" must arrive as the single text "/16" for the denominator to be read from
    // it.
    auto literal = [&](const QString &Literal) {
        if (!section.Tokens.empty() && section.Tokens.back().Kind == TyExcelToken::tkLiteral)
            section.Tokens.back().Text += Literal;
        else
            section.Tokens.push_back({TyExcelToken::tkLiteral, Literal});
    };
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        const QChar lower = c.toLower();
        const QChar next = i + 1 < Text.size() ? Text[i + 1] : QChar();
        if (c == u'"') {
            const qsizetype end = Text.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the section. A "(" or a currency sign
            // inside quotes sets no flag.
            literal(Text.mid(i + 1, (end < 0 ? Text.size() : end) - i - 1));
            i = end < 0 ? Text.size() : end;
        } else if (c == u'\\' && i + 1 < Text.size()) {
            literal(QString(next));
            section.Bracketed |= next == u'(';
            ++i;
        } else if (c == u'_' && i + 1 < Text.size()) {
            literal(QStringLiteral(" ")); // the width of the next character
            ++i;
        } else if (c == u'*' && i + 1 < Text.size()) {
            ++i; // fills the column: nothing of its own
        } else if (c == u'[') {
            const qsizetype end = Text.indexOf(u']', i + 1);
            const QString inner = Text.mid(i + 1, (end < 0 ? Text.size() : end) - i - 1);
            i = end < 0 ? Text.size() : end;
            // Colours are tested before the elapsed-time letters, as "magenta" begins with "m" and
            // would otherwise become a date-time token.
            if (ExcelIsColour(inner)) {
                section.Colour = true;
            } else if (inner.startsWith(u'$')) {
                // The symbol stands between "$" and the first "-": "[$€-407]" gives "€", while
                // "[$-409]" names only a locale, gives an empty symbol and leaves Currency as it
                // was.
                const QString symbol = inner.mid(1).section(u'-', 0, 0);
                literal(symbol);
                section.Currency |= !symbol.isEmpty();
            } else if (!inner.isEmpty() && QStringLiteral("hms").contains(inner.front().toLower())) {
                // Elapsed time such as "[h]" or "[mm]" is cut to its first letter, enough for
                // ExcelDateParts to tell hours, minutes and seconds apart.
                section.Tokens.push_back({TyExcelToken::tkDateTime, inner.left(1).toLower()});
            }
        } else if (Text.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
            section.Tokens.push_back({TyExcelToken::tkGeneral, {}});
            // Six here and one from the loop pass the seven letters of the word.
            i += 6;
        } else if (c == u'@') {
            section.Tokens.push_back({TyExcelToken::tkText, {}});
        } else if (c == u'0' || c == u'#' || c == u'?') {
            section.Tokens.push_back({TyExcelToken::tkDigit, QString(c)});
        } else if (c == u'.') {
            section.Tokens.push_back({TyExcelToken::tkPoint, {}});
        } else if (c == u',') {
            section.Tokens.push_back({TyExcelToken::tkComma, {}});
        } else if (lower == u'e' && (next == u'+' || next == u'-')) {
            // Has to come before the date letters, where "e" stands for a year: "E+" starts an
            // exponent, an "e" without a sign after it is a date-time token.
            section.Tokens.push_back({TyExcelToken::tkExponent, QString(next)});
            ++i;
        } else if (c == u'%') {
            section.Tokens.push_back({TyExcelToken::tkPercent, {}});
        } else if (Text.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            // Tested before the date letters, or the "M" of "AM" would be taken for a month.
            section.Tokens.push_back({TyExcelToken::tkDateTime, QStringLiteral("a")});
            i += 4;
        } else if (Text.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            section.Tokens.push_back({TyExcelToken::tkDateTime, QStringLiteral("a")});
            i += 2;
        } else if (QStringLiteral("ymdhse").contains(lower)) {
            qsizetype run = 1;
            while (i + run < Text.size() && Text[i + run].toLower() == lower)
                ++run;
            // A run of the same letter is one token, and its length is kept because "mmm" and
            // longer mean a month name.
            section.Tokens.push_back({TyExcelToken::tkDateTime, QString(run, lower)});
            i += run - 1;
        } else {
            section.Bracketed |= c == u'(';
            section.Currency |= c.category() == QChar::Symbol_Currency;
            literal(QString(c));
        }
    }
    return section;
}

struct TyExcelDateParts {
    bool Date = false, Time = false, AmPm = false, Seconds = false, Year = false, Day = false, MonthName = false;
};

// "m" is minutes after an hour or before seconds, else the month.
TyExcelDateParts ExcelDateParts(const TyExcelSection &Section) {
    TyExcelDateParts parts;
    const auto &tokens = Section.Tokens;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Kind != TyExcelToken::tkDateTime)
            continue;
        const QChar k = tokens[i].Text.front();
        if (k == u'm') {
            bool minutes = false;
            // Only the nearest date-time token on each side counts, with literals passed over. In
            // "h:mm" the one before is "h", so these are minutes; in "mm:ss" the one after is "s",
            // minutes again; in "d/m h" the neighbours are "d" and "h", which leaves a month.
            for (size_t j = i; j-- > 0;)
                if (tokens[j].Kind == TyExcelToken::tkDateTime) {
                    minutes = tokens[j].Text.front() == u'h';
                    break;
                }
            for (size_t j = i + 1; j < tokens.size() && !minutes; ++j)
                if (tokens[j].Kind == TyExcelToken::tkDateTime) {
                    minutes = tokens[j].Text.front() == u's';
                    break;
                }
            if (minutes) {
                parts.Time = true;
            } else {
                parts.Date = true;
                parts.MonthName |= tokens[i].Text.size() >= 3;
            }
        } else if (k == u'y' || k == u'e') {
            parts.Date = parts.Year = true;
        } else if (k == u'd') {
            parts.Date = parts.Day = true;
        } else {
            parts.Time = true;
            parts.AmPm |= k == u'a';
            parts.Seconds |= k == u's';
        }
    }
    return parts;
}

bool ExcelHasKind(const TyExcelSection &Section, TyExcelToken::TyKind Kind) {
    for (const TyExcelToken &token : Section.Tokens)
        if (token.Kind == Kind)
            return true;
    return false;
}

// A "/" between digit signs makes a fraction.
bool ExcelIsFraction(const TyExcelSection &Section) {
    // No digit sign has to follow the slash, so "?/8" with its fixed denominator passes as well.
    bool digitBefore = false;
    for (const TyExcelToken &token : Section.Tokens) {
        if (token.Kind == TyExcelToken::tkDigit)
            digitBefore = true;
        else if (token.Kind == TyExcelToken::tkLiteral && digitBefore && token.Text.contains(u'/'))
            return true;
    }
    return false;
}

int ExcelDecimals(const TyExcelSection &Section) {
    int decimals = 0;
    bool after = false;
    for (const TyExcelToken &token : Section.Tokens) {
        if (token.Kind == TyExcelToken::tkPoint)
            after = true;
        else if (token.Kind == TyExcelToken::tkExponent)
            break;
        else if (after && token.Kind == TyExcelToken::tkDigit)
            ++decimals;
    }
    // Limits the precision asked of QString::number. ExcelNumberText checks the length of the
    // fraction text, so digit signs past the thirtieth show nothing.
    return std::min(decimals, 30);
}

// A comma with digit signs on both sides groups thousands.
bool ExcelGroups(const TyExcelSection &Section) {
    const auto &tokens = Section.Tokens;
    bool digitBefore = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Commas count only in the integer part, so the search ends at the point or the exponent.
        if (tokens[i].Kind == TyExcelToken::tkPoint || tokens[i].Kind == TyExcelToken::tkExponent)
            return false;
        digitBefore |= tokens[i].Kind == TyExcelToken::tkDigit;
        if (tokens[i].Kind == TyExcelToken::tkComma && digitBefore && i + 1 < tokens.size() &&
            tokens[i + 1].Kind == TyExcelToken::tkDigit)
            return true;
    }
    return false;
}

// Commas right after the integer digit signs divide by a thousand each.
int ExcelScaleCommas(const TyExcelSection &Section) {
    int commas = 0;
    const auto &tokens = Section.Tokens;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Kind == TyExcelToken::tkPoint || tokens[i].Kind == TyExcelToken::tkExponent)
            break;
        // A comma counts when a digit sign or another comma stands before it and no digit sign
        // after it; any other comma sets the count back to zero. "0,," gives 2; in "#,##0," the
        // first comma is followed by a digit sign and only groups, the last one counts, which
        // gives 1.
        if (tokens[i].Kind == TyExcelToken::tkComma && i > 0 &&
            (tokens[i - 1].Kind == TyExcelToken::tkDigit || tokens[i - 1].Kind == TyExcelToken::tkComma) &&
            (i + 1 == tokens.size() || tokens[i + 1].Kind != TyExcelToken::tkDigit))
            ++commas;
        else if (tokens[i].Kind == TyExcelToken::tkComma)
            commas = 0;
    }
    return commas;
}

// General shows at most eleven characters, switching to a mantissa and
// exponent for what does not fit.
QString ExcelGeneralText(double Value) {
    if (Value == 0 || !std::isfinite(Value))
        return QStringLiteral("0");
    const double magnitude = std::fabs(Value);
    // The minus sign takes one of the eleven places.
    const int width = Value < 0 ? 10 : 11;
    auto scientific = [&] {
        int exponent = int(std::floor(std::log10(magnitude)));
        QString mantissa = QString::number(magnitude / std::pow(10.0, exponent), 'f', 5);
        // Rounding to five decimals can carry into a second integer digit: 999999999999 has
        // exponent 11 and a mantissa that prints as "10.00000", so the exponent becomes 12 and the
        // text "1E+12".
        if (mantissa.startsWith(QLatin1String("10"))) {
            ++exponent;
            mantissa = QString::number(magnitude / std::pow(10.0, exponent), 'f', 5);
        }
        while (mantissa.endsWith(u'0'))
            mantissa.chop(1);
        if (mantissa.endsWith(u'.'))
            mantissa.chop(1);
        return (Value < 0 ? QStringLiteral("-") : QString()) + mantissa +
               (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
               QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QChar(u'0'));
    };
    if (magnitude >= std::pow(10.0, width) || magnitude < 1e-9)
        return scientific();
    const int integerDigits = magnitude < 1 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
    // What the integer digits and the point leave of the width goes to decimals: 2/3 has one
    // integer digit, so 11 - 1 - 1 = 9 decimals and the text "0.666666667".
    QString text = QString::number(magnitude, 'f', std::max(0, width - integerDigits - 1));
    // Zeros are cut only behind a point, else 100 would become "1".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A small negative number can round away to nothing: -0.000000002 gets eight decimals and
    // would read "0", so it is written "-2E-09" instead.
    if (text == QLatin1String("0"))
        return scientific();
    return Value < 0 ? u'-' + text : text;
}

// A fraction ("# ?/?", "?/8"): the nearest with a denominator of at most
// as many digits as the format has digit signs, or the one it names.
QString ExcelFractionText(double Value, const TyExcelSection &Section, bool Minus) {
    const auto &tokens = Section.Tokens;
    size_t slash = 0;
    bool digitBefore = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        digitBefore |= tokens[i].Kind == TyExcelToken::tkDigit;
        if (digitBefore && tokens[i].Kind == TyExcelToken::tkLiteral && tokens[i].Text.contains(u'/')) {
            slash = i;
            break;
        }
    }
    // The digit signs right before the slash are the numerator; one further left asks for an
    // integer part. "# ?/?" has one and "?/8" has none, so 1.5 shows as "1 1/2" under the first
    // and as "12/8" under the second.
    size_t numerator = slash;
    while (numerator > 0 && tokens[numerator - 1].Kind == TyExcelToken::tkDigit)
        --numerator;
    bool integerPart = false;
    for (size_t i = 0; i < numerator; ++i)
        integerPart |= tokens[i].Kind == TyExcelToken::tkDigit;
    const QString &slashText = tokens[slash].Text;
    bool named = false;
    const int namedDenominator = slashText.mid(slashText.indexOf(u'/') + 1).trimmed().toInt(&named);
    int digits = 0;
    for (size_t i = slash + 1; i < tokens.size() && tokens[i].Kind == TyExcelToken::tkDigit; ++i)
        ++digits;
    const double magnitude = std::fabs(Value);
    double whole = integerPart ? std::floor(magnitude) : 0;
    const double part = magnitude - whole;
    int64_t top = 0, bottom = 1;
    if (named && namedDenominator > 0) {
        // A named denominator is kept without reducing: 0.5 under "?/8" is "4/8".
        bottom = namedDenominator;
        top = std::llround(part * double(bottom));
    } else {
        // One digit sign allows denominators up to 9, two up to 99; four signs is the limit, which
        // bounds the loop at 9999 steps.
        const int64_t most = std::max<int64_t>(1, int64_t(std::pow(10.0, std::min(digits, 4))) - 1);
        double best = 2;
        for (int64_t d = 1; d <= most; ++d) {
            const int64_t n = std::llround(part * double(d));
            const double error = std::fabs(part - double(n) / double(d));
            // The margin keeps the smallest denominator among equal ones, so 0.5 gives 1/2 and not
            // 2/4. The start value 2 is above any possible error, so the first denominator is
            // always taken.
            if (error < best - 1e-12) {
                best = error;
                top = n;
                bottom = d;
            }
        }
    }
    // The part can round up to a whole: 2.97 under "# ?/8" gives 8/8, which is shown as "3".
    if (integerPart && top == bottom) {
        whole += 1;
        top = 0;
    }
    QString out = Minus ? QStringLiteral("-") : QString();
    for (size_t i = 0; i < tokens.size() && tokens[i].Kind != TyExcelToken::tkDigit; ++i)
        out += tokens[i].Kind == TyExcelToken::tkLiteral ? tokens[i].Text : QString();
    // A zero integer part is left out beside a fraction, so 0.5 is "1/2", but is written when
    // there is no fraction, so that 0 still shows "0".
    if (integerPart && (whole > 0 || top == 0))
        out += QString::number(whole, 'f', 0) + (top > 0 ? QStringLiteral(" ") : QString());
    if (top > 0 || !integerPart)
        out += QStringLiteral("%1/%2").arg(top).arg(bottom);
    size_t last = tokens.size();
    while (last > 0 && tokens[last - 1].Kind != TyExcelToken::tkDigit)
        --last;
    // With a named denominator the slash text lies after the last digit sign and has been written
    // through bottom already; starting past the slash keeps "/8" from appearing twice.
    for (size_t i = std::max(last, slash + 1); i < tokens.size(); ++i)
        out += tokens[i].Kind == TyExcelToken::tkLiteral ? tokens[i].Text : QString();
    return out;
}

// Works on the magnitude alone; a minus sign appears only when the caller asks for it with Minus.
// Dates, General, fractions and sections without digit signs are dealt with first, so what follows
// may count on at least one digit sign.
QString ExcelNumberText(double Value, const TyExcelSection &Section, bool Minus) {
    const auto &tokens = Section.Tokens;
    QString out = Minus ? QStringLiteral("-") : QString();
    const bool digits = ExcelHasKind(Section, TyExcelToken::tkDigit);
    // Dates and times reach the user in XML Schema form; General stands in.
    // A number under a text format shows as General.
    const bool general = ExcelHasKind(Section, TyExcelToken::tkGeneral) || ExcelHasKind(Section, TyExcelToken::tkText);
    if (ExcelHasKind(Section, TyExcelToken::tkDateTime) || (!digits && general)) {
        bool shown = false;
        for (const TyExcelToken &token : tokens) {
            if (token.Kind == TyExcelToken::tkLiteral) {
                out += token.Text;
            } else if (!shown && (token.Kind == TyExcelToken::tkGeneral || token.Kind == TyExcelToken::tkText)) {
                out += ExcelGeneralText(std::fabs(Value));
                shown = true;
            }
        }
        if (!shown)
            out += ExcelGeneralText(std::fabs(Value));
        return out;
    }
    if (digits && ExcelIsFraction(Section))
        return ExcelFractionText(Value, Section, Minus);
    // A section of plain text replaces the number, and an empty section hides it.
    if (!digits) {
        for (const TyExcelToken &token : tokens)
            if (token.Kind == TyExcelToken::tkLiteral)
                out += token.Text;
        return out;
    }
    double value = std::fabs(Value);
    // Percent signs and scaling commas apply before rounding: 0.256 under "0%" becomes 25.6 and
    // then "26%", and 1234567 under "0," becomes 1234.567 and then "1235".
    for (const TyExcelToken &token : tokens)
        if (token.Kind == TyExcelToken::tkPercent)
            value *= 100;
    value /= std::pow(1000.0, ExcelScaleCommas(Section));
    const int decimals = ExcelDecimals(Section);
    // The digit signs of the integer part, the fraction and the exponent.
    std::vector<size_t> integer, fraction, exponentDigits;
    // An index of tokens.size() means there is no such sign, and every digit sign then lies before
    // it.
    size_t point = tokens.size(), exponent = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Kind == TyExcelToken::tkPoint && point == tokens.size() && exponent == tokens.size())
            point = i;
        else if (tokens[i].Kind == TyExcelToken::tkExponent && exponent == tokens.size())
            exponent = i;
        else if (tokens[i].Kind == TyExcelToken::tkDigit)
            (i > exponent ? exponentDigits : i > point ? fraction : integer).push_back(i);
    }
    int power = 0;
    // Scales to one integer digit; zero is left out because it has no logarithm. Under "0.00E+00"
    // 9.996 would print as "10.00", so the power goes up by one and the result is "1.00E+01".
    if (exponent < tokens.size() && value != 0) {
        power = int(std::floor(std::log10(value)));
        if (QString::number(value / std::pow(10.0, power), 'f', decimals).startsWith(QLatin1String("10")))
            ++power;
        value /= std::pow(10.0, power);
    }
    // Rounds once and cuts both parts from the same text, so a carry reaches the integer part:
    // 1.999 under "0.00" is "2.00".
    const QString fixed = QString::number(value, 'f', decimals);
    QString whole = fixed.section(u'.', 0, 0);
    QString part = fixed.section(u'.', 1);
    qsizetype zeros = 0, questions = 0;
    for (const size_t i : integer) {
        zeros += tokens[i].Text == u"0";
        questions += tokens[i].Text == u"?";
    }
    // Without a "0" sign a lone zero is not shown: 0.5 under "#.##" is ".5".
    if (whole == u"0" && zeros == 0)
        whole.clear();
    // Literals between the integer digit signs ("000-000") take the digits
    // one sign at a time from the right; else the digits go in one piece at
    // the first sign.
    bool spread = false;
    for (size_t i = integer.empty() ? 0 : integer.front(); !integer.empty() && i < integer.back(); ++i)
        spread |= tokens[i].Kind == TyExcelToken::tkLiteral;
    std::vector<QString> placed(tokens.size());
    if (spread) {
        // left counts the digits not yet placed. The first sign takes all that remain, so no digit
        // is lost: under "000-0000" 5551234 gives "555-1234" and 15551234 gives "1555-1234". Signs
        // without a digit show "0", a space for "?" or nothing for "#".
        qsizetype left = whole.size();
        for (size_t k = integer.size(); k-- > 0;) {
            const QString &sign = tokens[integer[k]].Text;
            if (k == 0)
                placed[integer[k]] = whole.left(left);
            else if (left > 0)
                placed[integer[k]] = whole.mid(--left, 1);
            else if (sign != u"#")
                placed[integer[k]] = sign == u"0" ? QStringLiteral("0") : QStringLiteral(" ");
        }
        // The first sign took an empty text if the digits ran out before it, so its filler is set
        // here: 12 under "000-0000" is "000-0012".
        if (left == 0 && tokens[integer.front()].Text != u"#" && placed[integer.front()].isEmpty())
            placed[integer.front()] = tokens[integer.front()].Text == u"0" ? QStringLiteral("0") : QStringLiteral(" ");
    } else {
        while (whole.size() < zeros)
            whole.prepend(u'0');
        while (whole.size() < zeros + questions)
            whole.prepend(u' ');
        // Comes after the padding so that filled-in zeros are grouped too: 7 under "0,000" is
        // "0,007". The digit test stops at padding spaces, which get no comma.
        if (ExcelGroups(Section))
            for (qsizetype at = whole.size() - 3; at > 0 && whole[at - 1].isDigit(); at -= 3)
                whole.insert(at, u',');
        if (!integer.empty())
            placed[integer.front()] = whole;
    }
    // Walks back from the last decimal and stops at a digit other than zero or at a "0" sign: "#"
    // drops its zero and "?" turns it into a space. Under "0.0##" 1.5 has the decimals "500" and
    // shows "1.5", while 2 shows "2.0".
    for (size_t k = fraction.size(); k-- > 0 && k < size_t(part.size());) {
        if (tokens[fraction[k]].Text == u"#" && part[qsizetype(k)] == u'0')
            part.chop(1);
        else if (tokens[fraction[k]].Text == u"?" && part[qsizetype(k)] == u'0')
            part[qsizetype(k)] = u' ';
        else
            break;
    }
    QString powerText = QString::number(std::abs(power));
    qsizetype powerZeros = 0;
    for (const size_t i : exponentDigits)
        powerZeros += tokens[i].Text == u"0";
    while (powerText.size() < powerZeros)
        powerText.prepend(u'0');
    qsizetype fractionAt = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const TyExcelToken &token = tokens[i];
        switch (token.Kind) {
        case TyExcelToken::tkLiteral:
            out += token.Text;
            break;
        case TyExcelToken::tkDigit:
            // For digits in one piece, placed is filled at the first sign only and the later signs
            // add nothing. The whole exponent likewise goes to its first digit sign.
            if (i < point && i < exponent)
                out += placed[i];
            else if (i > point && i < exponent && fractionAt < part.size())
                out += part[fractionAt++];
            else if (!exponentDigits.empty() && i == exponentDigits.front())
                out += powerText;
            break;
        case TyExcelToken::tkPoint:
            // The point stays even if its decimals were all dropped: 2 under "0.##" is "2.".
            if (i == point)
                out += u'.';
            break;
        case TyExcelToken::tkExponent:
            out += u'E';
            // "E+" always writes the sign, "E-" only a minus.
            if (power < 0 || token.Text == u"+")
                out += power < 0 ? u'-' : u'+';
            break;
        case TyExcelToken::tkPercent:
            out += u'%';
            break;
        // Commas write nothing here, as scaling and grouping have already been applied to the
        // digits.
        default:
            break;
        }
    }
    return out;
}

} // namespace

// There is no letter for zero, so one is taken off before each division: for 52, 51 % 26 = 25
// gives "Z" and 51 / 26 = 1 gives "A", together "AZ". Zero and negative numbers give the empty
// string.
QString ColumnLetters(int32_t Column) {
    QString letters;
    for (; Column > 0; Column = (Column - 1) / 26)
        letters.prepend(QChar(u'A' + (Column - 1) % 26));
    return letters;
}

// The first section decides kind, decimals and brackets; the second is read only for a colour. The
// tests run from the most specific kind down, so "$#,##0.00" is "C2" although it also groups, and
// "#,##0.00;[Red]-#,##0.00" is ",2-".
QString ExcelCellFormatCode(const QString &NumberFormat) {
    const std::vector<QString> sections = ExcelFormatSections(NumberFormat);
    const TyExcelSection first = ExcelParseSection(sections.front());
    QString code;
    const QString decimals = QString::number(ExcelDecimals(first));
    if (ExcelHasKind(first, TyExcelToken::tkDateTime)) {
        // Examples: "d-mmm-yy" is D1, "d-mmm" D2, "mmm-yy" D3, "m/d/yy" D4, "m/d" D5, "h:mm AM/PM"
        // D7, "h:mm:ss" D8 and "h:mm" D9.
        const TyExcelDateParts parts = ExcelDateParts(first);
        if (parts.Date && parts.Time)
            code = QStringLiteral("D4");
        else if (parts.Date && parts.Year)
            code = !parts.MonthName ? QStringLiteral("D4") : parts.Day ? QStringLiteral("D1") : QStringLiteral("D3");
        else if (parts.Date)
            code = parts.MonthName ? QStringLiteral("D2") : QStringLiteral("D5");
        else if (parts.AmPm)
            code = parts.Seconds ? QStringLiteral("D6") : QStringLiteral("D7");
        else
            code = parts.Seconds ? QStringLiteral("D8") : QStringLiteral("D9");
    } else if (!ExcelHasKind(first, TyExcelToken::tkDigit) || ExcelIsFraction(first)) {
        code = QStringLiteral("G");
    } else if (ExcelHasKind(first, TyExcelToken::tkExponent)) {
        code = u'S' + decimals;
    } else if (ExcelHasKind(first, TyExcelToken::tkPercent)) {
        code = u'P' + decimals;
    } else if (first.Currency) {
        code = u'C' + decimals;
    } else if (ExcelGroups(first)) {
        code = u',' + decimals;
    } else {
        code = u'F' + decimals;
    }
    if (sections.size() > 1 && ExcelParseSection(sections[1]).Colour)
        code += u'-';
    if (first.Bracketed)
        code += QStringLiteral("()");
    return code;
}

// Not changed once the constructor has filled it, so copies of a TyExcelNumberFormat share one
// through the pointer.
struct TyExcelNumberFormat::TySections {
    std::vector<TyExcelSection> Sections;
    bool General = false; // no format at all, or "General"
};

TyExcelNumberFormat::TyExcelNumberFormat(const QString &NumberFormat) : _Code(ExcelCellFormatCode(NumberFormat)) {
    auto sections = std::make_shared<TySections>();
    // An empty format needs this flag: it parses to one section without tokens, under which a
    // number would show nothing at all.
    sections->General = NumberFormat.isEmpty() ||
                        NumberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
    for (const QString &section : ExcelFormatSections(NumberFormat))
        sections->Sections.push_back(ExcelParseSection(section));
    _Sections = std::move(sections);
}

QString TyExcelNumberFormat::Display(double Value) const {
    const std::vector<TyExcelSection> &sections = _Sections->Sections;
    if (_Sections->General)
        return ExcelGeneralText(Value);
    // One section serves all numbers (the negative ones with a sign); a
    // second the negative ones, which show no sign of their own; a third zero.
    if (sections.size() == 1 || Value > 0 || (Value == 0 && sections.size() < 3))
        return ExcelNumberText(Value, sections.front(), Value < 0 && sections.size() == 1);
    // Under "0;(0);"-"" -5 is "(5)" and 0 is "-". Zero comes here only if there is a third
    // section, and numbers use no section after it.
    return ExcelNumberText(Value, sections[Value < 0 ? 1 : 2], false);
}

// Parses the format on each call; for a column of numbers one TyExcelNumberFormat saves that work.
QString ExcelDisplayText(double Value, const QString &NumberFormat) {
    return TyExcelNumberFormat(NumberFormat).Display(Value);
}
