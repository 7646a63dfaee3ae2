// The tokenizer over the sample documents, their truncations and random
// mutations: it never loops, every token lies inside its text and follows the
// previous one, a document with its end closes every construct, and resuming
// from any saved line state gives the same tokens as the scan from the start.
#include "Support/TestPaths.h"
#include "XML/XMLParser_xT.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct TyRobustToken {
    int32_t Group, Symbol, Offset0, Offset1;
    bool Extra;
    Int64 DeltaPos, DeltaNeg;
    bool DeltaUp, DeltaDown;
    friend bool operator==(const TyRobustToken &, const TyRobustToken &) = default;
};

TyRobustToken Current(TxXMLParser &P) {
    return {P.getGroup0(),   P.getSymbol0(),  P.getOffset0(), P.getOffset1(),  P.getExtra0(),
            P.getDeltaPos(), P.getDeltaNeg(), P.getDeltaUp(), P.getDeltaDown()};
}

// The reference walk: single Scan steps, passing over the empty steps that
// are not missing tokens, exactly as Next is defined. Next takes shortcuts
// through the commonest empty steps; both must give the same tokens.
std::vector<TyRobustToken> StepByStep(const char16_t *Text, bool Eof, Int64 G, Int64 S, Int64 &G1, Int64 &S1) {
    const Ref<TxXMLParser> p = New<TxXMLParser>();
    // Start on the text in the empty state, then rebuild the state cell by cell.
    p->First(Text, Eof, 0, 0);
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (UInt64 g = UInt64(G), s = UInt64(S); (g | s) != 0; g >>= 6, s >>= 6)
        cells.emplace_back(g & 63, s & 63);
    for (auto c = cells.rbegin(); c != cells.rend(); ++c)
        p->PushState(c->second, c->first);
    auto next = [&p]() {
        do
            p->Scan();
        while (p->getCount() == 0 && (p->getSymbol0() & 32) == 0 && !p->getIsDone());
    };
    std::vector<TyRobustToken> tokens;
    for (next(); !p->getIsDone() && tokens.size() < 1000000; next())
        tokens.push_back(Current(*p));
    G1 = p->getStackG1();
    S1 = p->getStackS1();
    return tokens;
}

struct TyLine {
    std::vector<TyRobustToken> Tokens;
    Int64 G0, S0, G1, S1;
    int32_t Delta, DeltaMin, DeltaMax;
};

std::vector<std::u16string> SplitLines(const std::u16string &Text) {
    std::vector<std::u16string> lines;
    std::u16string line;
    for (size_t i = 0; i < Text.size(); ++i) {
        const char16_t c = Text[i];
        if (c == u'\r' || c == u'\n') {
            lines.push_back(line);
            line.clear();
            if (c == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

// Tokenizes one line and checks the per-token rules.
TyLine ScanLine(TxXMLParser &P, const std::u16string &Line, bool Eof, Int64 G, Int64 S) {
    TyLine r{{}, G, S, 0, 0, 0, 0, 0};
    const int32_t end = int32_t(Line.size()) + 1;
    // An exactly sized copy, so that a sanitizer build sees any read past the NUL.
    const std::unique_ptr<char16_t[]> text(new char16_t[Line.size() + 1]);
    std::copy(Line.begin(), Line.end(), text.get());
    text[Line.size()] = 0;
    P.First(text.get(), Eof, G, S);
    int32_t previous = 1;
    size_t guard = 0;
    for (; !P.getIsDone(); P.Next()) {
        const TyRobustToken t = Current(P);
        EXPECT_EQ(t.Offset0, previous);
        EXPECT_LE(t.Offset0, t.Offset1);
        EXPECT_LE(t.Offset1, end);
        EXPECT_TRUE(t.Offset1 > t.Offset0 || P.getTextIsMissing());
        previous = t.Offset1;
        r.Tokens.push_back(t);
        if (++guard > 4 * Line.size() + 100000) {
            ADD_FAILURE() << "tokenizer does not end";
            break;
        }
    }
    // Done at the end of the text, or earlier only when the stack ran empty
    // (a stray "]" in an external DTD closes the cells it was started with).
    if (((P.getStackG1() | P.getStackS1()) & 63) != 0) {
        EXPECT_EQ(P.getOffset0(), end);
    }
    r.G1 = P.getStackG1();
    r.S1 = P.getStackS1();
    Int64 refG = 0, refS = 0;
    EXPECT_EQ(StepByStep(text.get(), Eof, G, S, refG, refS), r.Tokens);
    EXPECT_EQ(refG, r.G1);
    EXPECT_EQ(refS, r.S1);
    // The line colouring's summary agrees with the token walk.
    Int64 g = G, s = S;
    const Ref<TxXMLParser> q = New<TxXMLParser>();
    q->ScanUntilEOL(text.get(), Eof, r.Delta, r.DeltaMin, r.DeltaMax, g, s);
    EXPECT_EQ(g, r.G1);
    EXPECT_EQ(s, r.S1);
    EXPECT_LE(r.DeltaMin, 0);
    EXPECT_GE(r.DeltaMax, 0);
    return r;
}

std::vector<TyLine> ScanDocument(const std::vector<std::u16string> &Lines, Int64 G, Int64 S) {
    const Ref<TxXMLParser> p = New<TxXMLParser>();
    std::vector<TyLine> result;
    for (size_t i = 0; i < Lines.size(); ++i) {
        result.push_back(ScanLine(*p, Lines[i], i + 1 == Lines.size(), G, S));
        G = result.back().G1;
        S = result.back().S1;
        if (::testing::Test::HasFailure())
            break;
    }
    return result;
}

// Every line tokenized again by itself, from the state saved for its start,
// by a fresh tokenizer, gives the same tokens, figures and end state.
void CheckResume(const std::vector<std::u16string> &Lines, const std::vector<TyLine> &Scan) {
    for (size_t i = 0; i < Scan.size(); ++i) {
        const Ref<TxXMLParser> fresh = New<TxXMLParser>();
        const TyLine again = ScanLine(*fresh, Lines[i], i + 1 == Lines.size(), Scan[i].G0, Scan[i].S0);
        ASSERT_EQ(again.Tokens, Scan[i].Tokens) << "line " << i + 1;
        ASSERT_EQ(again.G1, Scan[i].G1) << "line " << i + 1;
        ASSERT_EQ(again.S1, Scan[i].S1) << "line " << i + 1;
        ASSERT_EQ(again.Delta, Scan[i].Delta) << "line " << i + 1;
    }
}

struct TySample {
    QString Name;
    std::u16string Text;
    Int64 G, S;
};

std::vector<TySample> Samples() {
    std::vector<TySample> samples;
    const QDir dir(TestDataPath("/XML/tokenizer"));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const bool dtd = name.endsWith(QLatin1String(".dtd"));
        samples.push_back({name, QString::fromUtf8(f.readAll()).toStdU16String(),
                           dtd ? XMLParserStackGExternalDTD : XMLParserStackGDocument,
                           dtd ? XMLParserStackSExternalDTD : XMLParserStackSDocument});
    }
    return samples;
}

// With the end of the document every construct closes, back to content.
void CheckClosed(const TySample &Sample, const std::vector<TyLine> &Scan, const std::string &What) {
    if (Sample.G != XMLParserStackGDocument || Scan.empty())
        return;
    EXPECT_EQ(Scan.back().G1, XMLParserStackGDocument) << What;
    EXPECT_EQ(Scan.back().S1, XMLParserStackSDocument) << What;
}

} // namespace

TEST(TokenizerRobustness, SamplesResumeFromEveryLine) {
    const std::vector<TySample> samples = Samples();
    ASSERT_GE(samples.size(), 5u);
    for (const TySample &s : samples) {
        SCOPED_TRACE(s.Name.toStdString());
        const std::vector<std::u16string> lines = SplitLines(s.Text);
        const std::vector<TyLine> scan = ScanDocument(lines, s.G, s.S);
        ASSERT_EQ(scan.size(), lines.size());
        CheckClosed(s, scan, "whole sample");
        CheckResume(lines, scan);
    }
}

TEST(TokenizerRobustness, EveryTruncation) {
    for (const TySample &s : Samples()) {
        SCOPED_TRACE(s.Name.toStdString());
        for (size_t cut = 0; cut <= s.Text.size(); ++cut) {
            const std::vector<std::u16string> lines = SplitLines(s.Text.substr(0, cut));
            const std::vector<TyLine> scan = ScanDocument(lines, s.G, s.S);
            CheckClosed(s, scan, "cut at " + std::to_string(cut));
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(TokenizerRobustness, RandomMutations) {
    const std::u16string alphabet = u"<>&;'\"[]()!?-/=%#:\t \nxa*+|";
    std::mt19937 random(20240611);
    for (const TySample &s : Samples()) {
        SCOPED_TRACE(s.Name.toStdString());
        for (int round = 0; round < 300; ++round) {
            std::u16string text = s.Text;
            const int edits = 1 + int(random() % 6);
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const size_t at = random() % text.size();
                const char16_t c = alphabet[random() % alphabet.size()];
                switch (random() % 3) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(text.begin() + std::ptrdiff_t(at), c);
                    break;
                default:
                    text.erase(at, 1);
                    break;
                }
            }
            const std::vector<std::u16string> lines = SplitLines(text);
            const std::vector<TyLine> scan = ScanDocument(lines, s.G, s.S);
            CheckClosed(s, scan, "round " + std::to_string(round));
            CheckResume(lines, scan);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}
