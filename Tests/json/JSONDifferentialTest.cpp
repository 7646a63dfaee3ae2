// The parser's verdict against python3's json.loads (NaN and Infinity
// refused) on generated and mutated texts, and the formatter's output read
// back by python to the same value.
#include "json/JSONFormatter_y.h"
#include "json/JSONParser_y.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds random JSON text from a seeded generator, so a failing case comes back when the same
// build runs again. Value gives well-formed text by construction; Mutate then edits it without
// regard to the grammar.
class TyJSONTextGenerator {
public:
    explicit TyJSONTextGenerator(quint32 Seed) : _Random(Seed) {}

    QString Value(int32_t Depth) {
        // Cases 0 to 4 are scalars. From depth 5 on nothing else can be picked, which ends the
        // recursion: containers nest at most five levels, at depths 0 to 4. Before that, arrays
        // have two chances in eight and objects one.
        switch (Pick(Depth > 4 ? 5 : 8)) {
        case 0:
            return Number();
        case 1:
            return String();
        case 2:
            return QStringLiteral("true");
        case 3:
            return QStringLiteral("false");
        case 4:
            return QStringLiteral("null");
        case 5:
        case 6: {
            QStringList members;
            // Zero to three elements. With none, join gives an empty string and the blanks around
            // it remain, so forms such as "[ ]" occur too.
            for (int32_t i = 0, n = Pick(4); i < n; ++i)
                members << Value(Depth + 1);
            return u'[' + Space() + members.join(Space() + u',' + Space()) + Space() + u']';
        }
        default: {
            QStringList members;
            // Names are drawn independently, so one object can hold the same name twice. That is
            // well-formed, and json.loads keeps the last value.
            for (int32_t i = 0, n = Pick(4); i < n; ++i)
                members << String() + Space() + u':' + Space() + Value(Depth + 1);
            return u'{' + Space() + members.join(Space() + u',' + Space()) + Space() + u'}';
        }
        }
    }

    // One to three edits that often break the text: deletions, insertions of
    // characters that matter to JSON, copies of a piece.
    QString Mutate(QString Text) {
        static const QString pieces[] = {u","_qs,      u":"_qs,      u"["_qs,        u"]"_qs,
                                         u"{"_qs,      u"}"_qs,      u"\""_qs,       u"\\"_qs,
                                         u"0"_qs,      u"-"_qs,      u"."_qs,        u"e"_qs,
                                         u"+"_qs,      u" "_qs,      u"\n"_qs,       u"\t"_qs,
                                         u"\u0001"_qs, u"\u000c"_qs, u"\u00e9"_qs,   QString(QChar(0xD83D)),
                                         u"x"_qs,      u"NaN"_qs,    u"Infinity"_qs, u"-Infinity"_qs,
                                         u"true"_qs,   u"nul"_qs,    u"\\u"_qs,      u"\\u00G0"_qs,
                                         u"\ufeff"_qs, u"\u00a0"_qs, u"01"_qs,       u"1."_qs};
        for (int32_t i = 0, n = 1 + Pick(3); i < n; ++i) {
            // The extra 1 makes the end of the text a possible place, so pieces can also be
            // appended.
            const int32_t at = Pick(int32_t(Text.size()) + 1);
            switch (Pick(3)) {
            case 0:
                // At the end there is nothing to delete, and the edit changes nothing. Together
                // with harmless insertions this means a mutated text may still be well-formed, so
                // its verdict cannot be assumed.
                if (at < Text.size())
                    Text.remove(at, 1 + Pick(3));
                break;
            case 1:
                Text.insert(at, pieces[Pick(int32_t(std::size(pieces)))]);
                break;
            default:
                // Copies up to five UTF-16 units from anywhere. Like the deletion, it can cut a
                // surrogate pair in half, so lone surrogates reach the parser.
                Text.insert(at, Text.mid(Pick(int32_t(Text.size()) + 1), Pick(6)));
                break;
            }
        }
        return Text;
    }

private:
    // Gives 0 to N - 1. The upper end is excluded, so a caller who wants it included passes one
    // more.
    int32_t Pick(int32_t N) { return N <= 0 ? 0 : int32_t(_Random.bounded(quint32(N))); }

    QString Space() {
        // The empty string is listed three times in seven to keep many tokens directly side by
        // side.
        static const QString blanks[] = {u""_qs, u""_qs, u""_qs, u" "_qs, u"\n"_qs, u"\r\n"_qs, u"\t"_qs};
        return blanks[Pick(int32_t(std::size(blanks)))];
    }

    // Min to Min + 3 digits, so Digits(0) may be empty and Digits(1) has at least one, as a
    // fraction and an exponent need.
    QString Digits(int32_t Min) {
        QString d;
        for (int32_t i = 0, n = Min + Pick(4); i < n; ++i)
            d += QChar(u'0' + Pick(10));
        return d;
    }

    QString Number() {
        QString n = Pick(3) == 0 ? u"-"_qs : QString();
        // A zero stands alone and longer integers begin with 1 to 9, so no leading zero is
        // produced here; "01" comes from the mutations and the fixed list.
        n += Pick(3) == 0 ? u"0"_qs : QChar(u'1' + Pick(9)) + Digits(0);
        if (Pick(2) == 0)
            n += u'.' + Digits(1);
        // Exponents have up to four digits, so 1e9999 is possible. Python loads it as infinity
        // without calling parse_constant, and two such values still compare equal.
        if (Pick(3) == 0)
            n += QString(Pick(2) ? u'e' : u'E') + (Pick(3) == 0 ? u"+"_qs : Pick(2) ? u"-"_qs : QString()) + Digits(1);
        return n;
    }

    QString String() {
        static const QString parts[] = {u"a"_qs,          u"Z"_qs,       u" "_qs,       u"\\\""_qs,   u"\\\\"_qs,
                                        u"\\/"_qs,        u"\\b"_qs,     u"\\f"_qs,     u"\\n"_qs,    u"\\r"_qs,
                                        u"\\t"_qs,        u"\\u00e9"_qs, u"\\uD83D"_qs, u"\u00e9"_qs, u"\u2028"_qs,
                                        u"\U0001F600"_qs, u"?"_qs,       u"key"_qs};
        QString s = u"\""_qs;
        for (int32_t i = 0, n = Pick(5); i < n; ++i)
            s += parts[Pick(int32_t(std::size(parts)))];
        return s + u'"';
    }

    QRandomGenerator _Random;
};

// Hex keeps tabs and newlines of the text out of the line format and carries lone surrogates
// unchanged. The units are taken as they lie in memory, which matches the judge's utf-16-le on a
// little-endian machine: "1" becomes 3100.
QString Hex(const QString &Text) {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(Text.utf16()), Text.size() * 2).toHex());
}

// For each line "text formatted" (UTF-16LE in hex, formatted empty for
// none): "verdict same" where verdict is json.loads' (1 well-formed) and
// same tells whether the formatted text loads to the same value (- for
// none).
const char *const cPythonJudge = R"PY(
import json, sys

def refuse(name):
    raise ValueError(name)

def load(hex_text):
    return json.loads(bytes.fromhex(hex_text).decode('utf-16-le', 'surrogatepass'), parse_constant=refuse)

with open(sys.argv[1]) as cases, open(sys.argv[2], 'w') as verdicts:
    for line in cases:
        text, formatted = (line.rstrip('\n').split('\t') + [''])[:2]
        try:
            value = load(text)
            ok = 1
        except (ValueError, RecursionError):
            ok = 0
        same = '-'
        if formatted:
            try:
                same = '1' if load(formatted) == value else '0'
            except (ValueError, RecursionError):
                same = '0'
        verdicts.write('%d %s\n' % (ok, same))
)PY";

// Reduces the parse to its verdict. Place and message are dropped because only acceptance is
// compared with Python.
bool ParsesWell(const QString &Text) {
    int32_t line = 0, linepos = 0;
    QString reason;
    return New<CyJSONParser>(New<CyJSONScanner>(New<CyJSONMemory>(Text)),
                             Ref<IyJSONParserListener>(New<CyJSONParserListenerNIL>()))
        ->Parse(line, linepos, reason);
}

class CyBytesOfFormat : public CyObject, public virtual IyOutputStream {
public:
    QByteArray Bytes;
    // Appends, so output written in several pieces is joined in order.
    void Write(const void *P, Int64 Count) override { Bytes.append(static_cast<const char *>(P), qsizetype(Count)); }
};

TEST(JSONDifferential, VerdictsAgreeWithPythonAndFormattedTextsLoadTheSame) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Without python3 the test fails; it is not skipped.
    ASSERT_FALSE(python.isEmpty()) << "python3 is needed for the differential";
    TyJSONTextGenerator generator(20261216);
    // Fixed cases that run whatever the generator yields. Not all are wrong: the strings holding a
    // lone surrogate, escaped or raw, are well-formed to json.loads.
    std::vector<QString> texts = {u"NaN"_qs,         u"[Infinity]"_qs,
                                  u"-Infinity"_qs,   u"1."_qs,
                                  u".5"_qs,          u"01"_qs,
                                  u"-"_qs,           u"1e"_qs,
                                  u"\"\\x\""_qs,     u"[1,]"_qs,
                                  u"{,}"_qs,         u"\"\t\""_qs,
                                  u"\"\\ud800\""_qs, u"\""_qs + QChar(0xD800) + u"\""_qs,
                                  u" \f1"_qs,        u"\ufeff1"_qs,
                                  u"[]]"_qs,         u"{\"a\"}"_qs,
                                  u"\u00a01"_qs,     u"1 2"_qs};
    while (texts.size() < 2000) {
        const QString text = generator.Value(0);
        // The size before the push is the new text's index, so odd indexes are mutated and even
        // ones stay as generated. That gives about 990 texts known to be well-formed.
        texts.push_back(texts.size() % 2 ? generator.Mutate(text) : text);
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString casesPath = folder.filePath(QStringLiteral("cases.txt"));
    const QString verdictsPath = folder.filePath(QStringLiteral("verdicts.txt"));
    std::vector<bool> ours;
    {
        // The inner block closes the file at its end, which flushes the cases before Python opens
        // them.
        QFile cases(casesPath);
        ASSERT_TRUE(cases.open(QIODevice::WriteOnly));
        for (const QString &text : texts) {
            ours.push_back(ParsesWell(text));
            QString formatted;
            // A refused text is not formatted. Its second field stays empty, and the judge answers
            // "-" for it.
            if (ours.back()) {
                const Ref<CyBytesOfFormat> out = New<CyBytesOfFormat>();
                EXPECT_TRUE(JSONFormatter()->Format(text, QStringLiteral("\n"), out));
                // The collected bytes are read as UTF-16 units, two bytes each, hence the halved
                // size.
                formatted = QString(reinterpret_cast<const QChar *>(out->Bytes.constData()), out->Bytes.size() / 2);
            }
            cases.write((Hex(text) + u'\t' + Hex(formatted) + u'\n').toLatin1());
        }
    }
    QProcess judge;
    // With -c, sys.argv[0] is "-c" itself, so the two paths arrive as argv[1] and argv[2].
    judge.start(python, {QStringLiteral("-c"), QString::fromUtf8(cPythonJudge), casesPath, verdictsPath});
    // Waits up to two minutes. A process that could not start also gives false here, before its
    // exit code is looked at.
    ASSERT_TRUE(judge.waitForFinished(120000));
    ASSERT_EQ(judge.exitCode(), 0) << judge.readAllStandardError().toStdString();
    QFile verdicts(verdictsPath);
    ASSERT_TRUE(verdicts.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = verdicts.readAll().split('\n');
    // Checked before indexing, since the loop takes one line for each text. The final newline
    // leaves one empty element more, so the sizes are not equal.
    ASSERT_GE(lines.size(), qsizetype(texts.size()));
    int32_t wellFormed = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const QList<QByteArray> fields = lines[qsizetype(i)].split(' ');
        ASSERT_EQ(fields.size(), 2);
        const bool theirs = fields[0] == "1";
        wellFormed += theirs;
        EXPECT_EQ(ours[i], theirs) << "text " << i << ": " << texts[i].toStdString();
        if (ours[i]) {
            // "-" fails here too, so an accepted text must also have given formatted output.
            // Loaded values are compared, not spelling, so changed blanks do not matter.
            EXPECT_EQ(fields[1], QByteArray("1")) << "formatted text " << i << ": " << texts[i].toStdString();
        }
    }
    // Both kinds are well represented.
    EXPECT_GT(wellFormed, 500);
    // At least 201 of the 2000 texts must be refused; otherwise the mutations would hardly test
    // the error side.
    EXPECT_LT(wellFormed, 1800);
}

} // namespace
