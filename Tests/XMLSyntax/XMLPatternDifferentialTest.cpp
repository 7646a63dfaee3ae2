// The pattern parser and generator against libxml2's own engine for XML
// Schema regular expressions: generated patterns get the same verdict (apart
// from the departures the parser keeps on purpose), and values generated for
// a pattern both accept match it under libxml2.
#include "XMLSyntax/XMLPatternParser_y.h"
#include "XMLSyntax/XMLSampleRandom_y.h"

#include <libxml/xmlerror.h>
#include <libxml/xmlregexp.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

struct TyLibxml2RegexpFree {
    void operator()(xmlRegexpPtr P) const { xmlRegFreeRegexp(P); }
};
using TyLibxml2Regexp = std::unique_ptr<xmlRegexp, TyLibxml2RegexpFree>;

void IgnoreLibxml2Error(void *, const char *, ...) {}
void IgnoreLibxml2StructuredError(void *, xmlErrorPtr) {}

TyLibxml2Regexp Libxml2Compile(const QString &Pattern) {
    xmlSetGenericErrorFunc(nullptr, IgnoreLibxml2Error);
    xmlSetStructuredErrorFunc(nullptr, IgnoreLibxml2StructuredError);
    const QByteArray utf8 = Pattern.toUtf8();
    TyLibxml2Regexp regexp(xmlRegexpCompile(reinterpret_cast<const xmlChar *>(utf8.constData())));
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    return regexp;
}

// Random patterns of every construct, now and then with a stray special
// character put in, so that both engines meet errors too.
class TyPatternMaker {
public:
    explicit TyPatternMaker(uint32_t Seed) : _Engine(Seed) {}

    QString Make() {
        QString pattern = RegExp(0);
        // Draws that one expression would hold are statements of their own:
        // the order of operands is the compiler's choice, and the patterns
        // must be the same under every compiler (this is the order they were
        // first made in).
        if (Draw(5) == 0) {
            const QChar stray = u"()[]{}|*+?\\-^,."[Draw(16)];
            pattern.insert(Draw(int(pattern.size()) + 1), stray);
        }
        return pattern;
    }

private:
    int Draw(int N) { return int(std::uniform_int_distribution<int>(0, N - 1)(_Engine)); }
    QString Pick(std::initializer_list<const char *> Items) {
        return QString::fromUtf8(Items.begin()[Draw(int(Items.size()))]);
    }

    QString RegExp(int Depth) {
        QString text = Branch(Depth);
        while (Draw(4) == 0)
            text += u'|' + Branch(Depth);
        return text;
    }
    QString Branch(int Depth) {
        QString text;
        for (int n = Draw(4); n > 0; --n)
            text += Piece(Depth);
        return text;
    }
    // Counts only after a single character or class: libxml2 fails to match
    // a counted group that can match the empty string, "(x*){2}" among them.
    QString Piece(int Depth) {
        QString text = Atom(Depth);
        switch (Draw(text.startsWith(u'(') ? 3 : 8)) {
        case 0:
            return text + u'*';
        case 1:
            return text + u'+';
        case 2:
            return text + u'?';
        case 3:
            return text + QStringLiteral("{%1}").arg(Draw(4));
        case 4: {
            const int min = Draw(3);
            return text + QStringLiteral("{%1,%2}").arg(min).arg(min + Draw(3));
        }
        case 5:
            return text + QStringLiteral("{%1,}").arg(Draw(3));
        default:
            return text;
        }
    }
    QString Atom(int Depth) {
        switch (Draw(Depth < 3 ? 6 : 5)) {
        case 0:
        case 1:
            return Pick({"a", "b", "x", "Z", "0", "7", "-", ",", "^", "é", "~", " "});
        case 2:
            return Pick({".",
                         "\\d",
                         "\\w",
                         "\\s",
                         "\\i",
                         "\\c",
                         "\\S",
                         "\\D",
                         "\\W",
                         "\\I",
                         "\\C",
                         "\\n",
                         "\\t",
                         "\\.",
                         "\\-",
                         "\\\\",
                         "\\|",
                         "\\^",
                         "\\p{L}",
                         "\\p{Lu}",
                         "\\p{Ll}",
                         "\\p{Nd}",
                         "\\p{P}",
                         "\\p{Z}",
                         "\\P{L}",
                         "\\P{Nd}",
                         "\\p{IsBasicLatin}",
                         "\\P{IsBasicLatin}",
                         "\\p{IsLatin-1Supplement}",
                         "\\p{IsCyrillic}",
                         "\\p{IsNoSuchBlock}"});
        case 3:
        case 4:
            return Group(Depth);
        default:
            return u'(' + RegExp(Depth + 1) + u')';
        }
    }
    QString GroupChar() { return Pick({"a", "b", "c", "m", "z", "A", "Z", "0", "9", "-", "^", "\\-", "\\]", "é"}); }
    QString Group(int Depth) {
        QString text = QStringLiteral("[");
        if (Draw(4) == 0)
            text += u'^';
        for (int n = 1 + Draw(3); n > 0; --n)
            switch (Draw(3)) {
            case 0:
                text += GroupChar();
                break;
            case 1: {
                const QString high = GroupChar();
                text += GroupChar() + u'-' + high;
                break;
            }
            default:
                text += Pick({"\\d", "\\w", "\\s", "\\p{Lu}", "\\P{Ll}", "a-z", "0-9", "A-F"});
                break;
            }
        if (Depth < 3 && Draw(5) == 0)
            text += u'-' + Group(Depth + 1);
        return text + u']';
    }

    std::mt19937 _Engine;
};

// Where the two may differ, with the reason:
// - kept on purpose here: hyphens inside groups (a reversed range is one too)
//   and block names that libxml2 does not know;
// - libxml2's faults: a complement escape \P{...} inside a group, a "^"
//   inside a group after its start, and a range whose lower bound is an
//   escape ([\]-a]) match the wrong characters;
// - \w is XML 1.0's letters and digits here, narrower than the standard's,
//   so a negative group holding \w may write a symbol such as "|".
bool IsKnownDifference(const QString &Pattern) {
    bool inGroup = false, negative = false;
    for (qsizetype i = 0; i < Pattern.size(); ++i) {
        if (Pattern[i] == u'\\') {
            if (inGroup && i + 1 < Pattern.size() && (Pattern[i + 1] == u'P' || (Pattern[i + 1] == u'w' && negative)))
                return true;
            ++i;
            continue;
        }
        if (Pattern[i] == u'[') {
            inGroup = true;
            negative = i + 1 < Pattern.size() && Pattern[i + 1] == u'^';
        } else if (Pattern[i] == u']')
            inGroup = false;
        else if (Pattern[i] == u'^' && inGroup && Pattern[i - 1] != u'[')
            return true;
        else if (Pattern[i] == u'-' && inGroup)
            return true;
    }
    return Pattern.contains(u"{Is");
}

// A second opinion where libxml2 refuses a value: the pattern in PCRE's
// syntax. libxml2's matcher itself fails on some patterns of overlapping
// classes ("[^m]+[^\\s]" refuses "EI"). The classes are written as the
// standard defines them; the ASCII-only \d and \s of PCRE do for the values
// made here, which use no other digits or spaces.
QString EscapeTranslation(const QString &Pattern, qsizetype &I, bool InGroup) {
    const QChar e = Pattern[++I];
    switch (e.unicode()) {
    case u'd':
        return QStringLiteral("\\p{Nd}");
    case u'D':
        return InGroup ? QStringLiteral("\\P{Nd}") : QStringLiteral("\\P{Nd}");
    case u's':
        return QStringLiteral("\\x{20}\\t\\n\\r");
    case u'S':
        return QStringLiteral("[^\\x{20}\\t\\n\\r]");
    case u'w':
        return QStringLiteral("[^\\p{P}\\p{Z}\\p{C}]");
    case u'W':
        return QStringLiteral("[\\p{P}\\p{Z}\\p{C}]");
    case u'i':
        return QStringLiteral("[\\p{L}\\p{Nl}_:]");
    case u'c':
        return QStringLiteral("[\\p{L}\\p{Nl}\\p{Nd}\\p{Mn}\\p{Mc}\\p{Lm}.\\-_:\\x{B7}]");
    case u'I':
        return QStringLiteral("[^\\p{L}\\p{Nl}_:]");
    case u'C':
        return QStringLiteral("[^\\p{L}\\p{Nl}\\p{Nd}\\p{Mn}\\p{Mc}\\p{Lm}.\\-_:\\x{B7}]");
    case u'n':
        return QStringLiteral("\\n");
    case u't':
        return QStringLiteral("\\t");
    case u'r':
        return QStringLiteral("\\r");
    case u'p':
    case u'P': {
        const qsizetype close = Pattern.indexOf(u'}', I);
        const QString name = Pattern.mid(I + 2, close - I - 2);
        I = close;
        QString set;
        if (name == u"IsBasicLatin")
            set = QStringLiteral("\\x{0}-\\x{7F}");
        else if (name == u"IsLatin-1Supplement")
            set = QStringLiteral("\\x{80}-\\x{FF}");
        else if (name == u"IsCyrillic")
            set = QStringLiteral("\\x{400}-\\x{4FF}");
        else
            set = QStringLiteral("\\p{") + name + u'}';
        if (e == u'P')
            return QStringLiteral("[^") + set + u']';
        return InGroup ? set : QStringLiteral("[") + set + u']';
    }
    default:
        return QStringLiteral("\\") + e;
    }
}

// A group as (?:(?!subtracted)[parts]); classes in a group that are
// bracketed themselves go into an alternation.
QString GroupTranslation(const QString &Pattern, qsizetype &I) {
    ++I;
    bool negative = false;
    if (Pattern[I] == u'^')
        negative = true, ++I;
    QString plain;
    QStringList bracketed;
    QString subtracted;
    for (; Pattern[I] != u']'; ++I) {
        if (Pattern[I] == u'-' && Pattern[I + 1] == u'[') {
            ++I;
            subtracted = GroupTranslation(Pattern, I);
            continue;
        }
        if (Pattern[I] == u'\\') {
            const QString part = EscapeTranslation(Pattern, I, true);
            if (part.startsWith(u'['))
                bracketed.append(part);
            else
                plain += part;
            continue;
        }
        plain += Pattern[I] == u'-' ? QStringLiteral("-") : QRegularExpression::escape(QString(Pattern[I]));
    }
    QStringList alternatives = bracketed;
    if (!plain.isEmpty())
        alternatives.prepend(QStringLiteral("[") + plain + u']');
    QString any = QStringLiteral("(?:") + alternatives.join(u'|') + u')';
    if (negative)
        any = QStringLiteral("(?:(?!") + any + QStringLiteral(")[\\s\\S])");
    if (!subtracted.isEmpty())
        any = QStringLiteral("(?:(?!") + subtracted + u')' + any + u')';
    return any;
}

// A stray character may land inside a block's name, which then names no
// block the tables know, as "IsNoSuchBlock" does.
bool NamesAnUnknownBlock(const QString &Pattern) {
    static const QRegularExpression block(QStringLiteral("\\\\[pP]\\{Is([^}]*)\\}"));
    for (const QRegularExpressionMatch &m : block.globalMatch(Pattern)) {
        const QString name = m.captured(1);
        if (name != u"BasicLatin" && name != u"Latin-1Supplement" && name != u"Cyrillic")
            return true;
    }
    return false;
}

QRegularExpression Translation(const QString &Pattern) {
    QString out;
    for (qsizetype i = 0; i < Pattern.size(); ++i) {
        const QChar c = Pattern[i];
        if (c == u'\\')
            out += EscapeTranslation(Pattern, i, false);
        else if (c == u'[')
            out += GroupTranslation(Pattern, i);
        else if (c == u'.')
            out += QStringLiteral("[^\\n\\r]");
        else if (c == u'(')
            out += QStringLiteral("(?:");
        else if (QStringView(u")|*+?{},0123456789").contains(c))
            out += c;
        else
            out += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QStringLiteral("\\A(?:") + out + QStringLiteral(")\\z"));
}

} // namespace

TEST(XMLPatternDifferentialTest, VerdictsAndValuesAgreeWithLibxml2) {
    TyPatternMaker maker(20261216);
    SetSampleRandomSeed(84);
    int accepted = 0, refused = 0, departures = 0, matched = 0, secondOpinions = 0;
    for (int n = 0; n < 5000; ++n) {
        const QString pattern = maker.Make();
        Ref<IyRegExpr> ours;
        try {
            ours = New<CyXMLPatternParser>(pattern)->Parse();
        } catch (const CyExceptionBase &) {
            // Refused: compared below.
        }
        TyLibxml2Regexp theirs = Libxml2Compile(pattern);
        if (bool(ours) != bool(theirs)) {
            ++departures;
            // libxml2 also takes a lone brace as a character, and a quantity
            // after a quantifier.
            const bool braces = !ours && (pattern.contains(u'{') || pattern.contains(u'}'));
            EXPECT_TRUE(IsKnownDifference(pattern) || braces)
                << pattern.toStdString() << (ours ? " accepted" : " refused") << " here, not by libxml2";
            continue;
        }
        if (!ours) {
            ++refused;
            continue;
        }
        ++accepted;
        for (int i = 0; i < 10; ++i) {
            QString value;
            try {
                value = ours->GenerateValue();
            } catch (const CyExceptionBase &) {
                // A block the tables lack: no value to compare.
                EXPECT_TRUE(NamesAnUnknownBlock(pattern)) << pattern.toStdString();
                break;
            }
            const QByteArray utf8 = value.toUtf8();
            bool matches = xmlRegexpExec(theirs.get(), reinterpret_cast<const xmlChar *>(utf8.constData())) == 1;
            if (!matches && !IsKnownDifference(pattern) && Translation(pattern).match(value).hasMatch())
                ++secondOpinions, matches = true;
            matched += matches;
            // An empty class writes "?", which need not match.
            if (!matches && !IsKnownDifference(pattern)) {
                EXPECT_TRUE(value.contains(u'?') && pattern.contains(u"-["))
                    << pattern.toStdString() << " gave " << value.toStdString();
            }
        }
    }
    EXPECT_GT(accepted, 2000);
    EXPECT_GT(refused, 300);
    EXPECT_GT(matched, 20000);
    std::printf("accepted by both %d, refused by both %d, known differences %d, values matched %d (%d of them "
                "refused by libxml2's matcher and matched by PCRE)\n",
                accepted, refused, departures, matched, secondOpinions);
}
