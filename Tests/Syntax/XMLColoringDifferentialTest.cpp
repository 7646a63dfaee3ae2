// Differential test of the XML line states: random XML-like lines and random
// edits, coloured four ways (rescan after the edit, line-by-line scans of the
// colouring, the parallel recompute and the tokenizer alone). Every line must
// get the tokenizer's state and nesting figures whichever way it was reached.
// The generator is seeded, so a failure names an input that reproduces.
#include "Support/XMLColoringDifferential.h"

#include <gtest/gtest.h>

using namespace XMLColoringDifferential;

TEST(XMLColoringDifferential, IncrementalSequentialParallelAndFullAgree) {
    for (quint32 seed = 1; seed <= 300; ++seed) {
        QRandomGenerator random(seed);
        const quint32 count = 1 + random.bounded(12u);
        ASSERT_EQ(RunDocument(random, count, 12), "") << "seed " << seed;
    }
}

// Lines the fast scans once read otherwise than the tokenizer: quotes in a
// half-typed tag, an XML declaration whose quotes do not match, "<" inside a
// declaration or an end tag, a 0 unit (where the tokenizer ends a line). Each is typed into a document line by line.
TEST(XMLColoringDifferential, HalfTypedMarkupAsTheTokenizerReadsIt) {
    const QStringList documents[] = {
        {"<r>", "<a'<b>'>", "<c/>", "text", "</r>"},
        {"<r x 'y>' >", "<c/>", "</r>"},
        {"<?xml version='1.0\"?>", "<a/>", "?>", "<b/>"},
        {"<?xml a<b>?>", "<c/>", "</b>"},
        {"<r>", "</</r>", "<c/>"},
        {"<r>", QStringLiteral("<a/>x") + QChar(0) + QStringLiteral("<b>"), "<c/>", "</r>"},
    };
    for (const QStringList &lines : documents) {
        const Ref<IxTextItems> items = Items(QStringList(lines.size(), QString()));
        Int64 total = 0;
        CyXMLParserParallel::UpdateAllLines(items, total, 1);
        const Ref<IyLineColoring> coloring = New<CyXMLLineColoring>(items, Ref<IyFiletype>());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            items->getItems(i + 1)->TextUTF16.Replace(lines[i]);
            RescanLines(*coloring, *items, i + 1, i + 1, total);
        }
        EXPECT_EQ(Disagreement(lines, StatesOf(items), true), "");
    }
}
