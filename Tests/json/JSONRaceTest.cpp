// The process-wide JSON processor and formatter, first asked for and used by
// several threads at once: one instance each, and calls that share nothing.
#include "../XMLProcessor/ProcessorFakes.h"
#include "json/JSONFormatter_y.h"
#include "json/JSONProcessor_y.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Lets eight threads fetch the shared JSON processor and formatter, validate a text and format it,
// then compares what they got once all have joined. Each thread writes only its own slot of the
// result vectors, so the test needs no lock. The stream type drops the formatted output and sums
// its sizes, with one stream per thread.
class CyDiscardedFormat : public CyObject, public virtual IyOutputStream {
public:
    Int64 Count = 0;
    void Write(const void *, Int64 Count_) override { Count += Count_; }
};

TEST(JSONAccessorsRace, MadeOnceAndUsedFromManyThreads) {
    constexpr int cThreads = 8;
    std::vector<IyJSONProcessor *> processors(cThreads);
    std::vector<IyJSONFormatter *> formatters(cThreads);
    // Int and not bool: a std::vector<bool> packs its elements into bits, so neighbouring slots
    // would race.
    std::vector<int> verdicts(cThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < cThreads; ++t)
        threads.emplace_back([&, t] {
            const Ref<IyJSONProcessor> processor = JSONProcessor();
            const Ref<IyJSONFormatter> formatter = JSONFormatter();
            processors[size_t(t)] = processor.get();
            formatters[size_t(t)] = formatter.get();
            // Odd threads get a valid text, even ones lack a comma, so the expected verdict is t %
            // 2.
            const QByteArray text = t % 2 ? QByteArray("{\"a\": [1, 2]}") : QByteArray("{\"a\": [1 2]}");
            Ref<IyXMLErrs> errs;
            verdicts[size_t(t)] = processor->ValidateJSONDocument(
                New<CyXMLInputDataFromURL>(New<CyURL>(u"file:///d/r.json"_qs),
                                           Ref<IyRewindableInputStream>(New<CyAnsiStringRewindableInputStream>(text))),
                errs);
            formatter->Format(QString::fromUtf8(text), QStringLiteral("\n"), New<CyDiscardedFormat>());
        });
    for (std::thread &t : threads)
        t.join();
    for (int t = 0; t < cThreads; ++t) {
        EXPECT_EQ(processors[size_t(t)], processors[0]);
        EXPECT_EQ(formatters[size_t(t)], formatters[0]);
        EXPECT_EQ(verdicts[size_t(t)], t % 2);
    }
}

} // namespace
