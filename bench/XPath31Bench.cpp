// Speed of the XPath 3.1 parser.
//
// - Generated expressions parsed with the rule Expr and no listener; the
//   XPath 1.0 subset of them is also compiled by libxml2's xmlXPathCompile in
//   the same run, and the counter x_libxml2 is our characters per second on
//   that subset divided by libxml2's; x_libxml2_listener is the same with the
//   rule-recording listener of the tooltips attached, asked about the middle
//   of each text (goal for both: at least 1.0).
// - A flat sum ("1+1+...") of 1,000 and of 100,000 characters: the counter
//   scaling is the time per character at 100,000 divided by that at 1,000
//   (goal: at most 1.5; the parse is linear).
// - A cache hit on a 200-character text against its first check: the counter
//   hit_share is the hit's time divided by the first check's (goal: at most
//   0.05).
#include "XPath31/XPath31CheckerWithCache_y.h"
#include "XPath31/XPath31ParserListenerRules_y.h"
#include "XPath31/XPath31Parser_y.h"

#include <benchmark/benchmark.h>

#include <libxml/xpath.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct TyGenerated {
    QString Text;
    bool XPath10; // within the XPath 1.0 subset that libxml2 compiles
};

// Deterministic expressions of a few hundred characters each.
std::vector<TyGenerated> Generate() {
    std::mt19937 random(42);
    const auto pick = [&](std::initializer_list<const char *> Choices) {
        const auto *it = Choices.begin();
        std::advance(it, random() % Choices.size());
        return QString::fromLatin1(*it);
    };
    std::vector<TyGenerated> result;
    for (int i = 0; i < 400; ++i) {
        QString e;
        const int parts = 6 + int(random() % 10);
        for (int p = 0; p < parts; ++p) {
            if (p > 0)
                e += pick({" + ", " - ", " * ", " div ", " mod ", " and ", " or ", " | "});
            e += pick({"/child::book[@id = 'x']/title", "count(//chapter[position() > 2])",
                       "concat(@a, 'text', string(.))", "ancestor::section[1]/@name", "../para[last()]",
                       "string-length(normalize-space(.))", "sum(item/@price) * 1.5", "not(@hidden) and true()",
                       "following-sibling::*[self::note or self::tip]", "substring-before(@href, '#')",
                       "number(translate(., ',', '.'))", "descendant::text()[contains(., 'x')]"});
        }
        result.push_back({e, true});
        QString f = QStringLiteral("for $x in (") + e + QStringLiteral(") return $x => string()");
        result.push_back({f + QStringLiteral(" , map { 'k' : [1, 2, 3] }?k?2"), false});
    }
    return result;
}

const std::vector<TyGenerated> &Expressions() {
    static const std::vector<TyGenerated> e = Generate();
    return e;
}

void ParseOnce(const QString &Text) {
    auto parser = New<CyXPath31Parser>(Text, TyXPath31ParserRule::xprExpr, nullptr);
    parser->Parse();
}

// As the tooltips parse: with the rule-recording listener for one position.
int32_t ParseWithListener(const QString &Text) {
    int32_t arity, head, tail;
    auto listener = New<CyXPath31ParserListenerRules>(int32_t(Text.size() / 2), &arity, &head, &tail);
    auto parser = New<CyXPath31Parser>(Text, TyXPath31ParserRule::xprExpr, listener);
    parser->Parse();
    return arity;
}

void BM_ParseGeneratedNoListener(benchmark::State &State) {
    int64_t chars = 0;
    for (auto _ : State)
        for (const auto &e : Expressions()) {
            ParseOnce(e.Text);
            chars += e.Text.size();
        }
    State.counters["chars_per_s"] = benchmark::Counter(double(chars), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseGeneratedNoListener)->Unit(benchmark::kMillisecond);

void BM_XPath10SubsetAgainstLibxml2(benchmark::State &State) {
    std::vector<QString> texts;
    std::vector<std::string> utf8;
    for (const auto &e : Expressions())
        if (e.XPath10) {
            texts.push_back(e.Text);
            utf8.push_back(e.Text.toStdString());
        }
    double ours = 0, oursListening = 0, theirs = 0;
    int64_t chars = 0;
    for (auto _ : State) {
        const auto t0 = Clock::now();
        for (const QString &t : texts)
            ParseOnce(t);
        const auto t1 = Clock::now();
        for (const QString &t : texts)
            benchmark::DoNotOptimize(ParseWithListener(t));
        const auto t2 = Clock::now();
        for (const std::string &t : utf8) {
            xmlXPathCompExprPtr compiled = xmlXPathCompile(reinterpret_cast<const xmlChar *>(t.c_str()));
            if (!compiled)
                State.SkipWithError("libxml2 rejected a generated expression");
            xmlXPathFreeCompExpr(compiled);
        }
        const auto t3 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        oursListening += std::chrono::duration<double>(t2 - t1).count();
        theirs += std::chrono::duration<double>(t3 - t2).count();
        for (const QString &t : texts)
            chars += t.size();
    }
    State.counters["chars_per_s"] = double(chars) / ours;
    State.counters["listener_chars_per_s"] = double(chars) / oursListening;
    State.counters["libxml2_chars_per_s"] = double(chars) / theirs;
    State.counters["x_libxml2"] = theirs / ours;
    State.counters["x_libxml2_listener"] = theirs / oursListening;
}
BENCHMARK(BM_XPath10SubsetAgainstLibxml2)->Unit(benchmark::kMillisecond);

double SecondsPerChar(const QString &Text, int Rounds) {
    const auto t0 = Clock::now();
    for (int i = 0; i < Rounds; ++i)
        ParseOnce(Text);
    return std::chrono::duration<double>(Clock::now() - t0).count() / Rounds / double(Text.size());
}

void BM_FlatSumScaling(benchmark::State &State) {
    const QString small = QStringLiteral("1+").repeated(500).chopped(1) + QStringLiteral("+1");
    const QString large = QStringLiteral("1+").repeated(50000).chopped(1) + QStringLiteral("+1");
    double ratio = 0;
    for (auto _ : State)
        ratio = SecondsPerChar(large, 3) / SecondsPerChar(small, 300);
    State.counters["scaling"] = ratio;
}
BENCHMARK(BM_FlatSumScaling)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CacheHitAgainstFirstCheck(benchmark::State &State) {
    QString text = QStringLiteral("/root/item[@kind = 'a']");
    while (text.size() < 200)
        text += QStringLiteral(" | //x[count(y) > 1]");
    text.truncate(200);
    double first = 0, hit = 0;
    int rounds = 0;
    for (auto _ : State) {
        auto cache = New<CyXPath31CheckerWithCache>();
        Ref<IyXMLErr> err;
        const auto t0 = Clock::now();
        cache->Check(QString(), QString(), text, TyXPath31ParserRule::xprExpr, err);
        const auto t1 = Clock::now();
        for (int i = 0; i < 100; ++i)
            cache->Check(QString(), QString(), text, TyXPath31ParserRule::xprExpr, err);
        const auto t2 = Clock::now();
        first += std::chrono::duration<double>(t1 - t0).count();
        hit += std::chrono::duration<double>(t2 - t1).count() / 100;
        ++rounds;
    }
    State.counters["hit_share"] = hit / first;
}
BENCHMARK(BM_CacheHitAgainstFirstCheck)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
