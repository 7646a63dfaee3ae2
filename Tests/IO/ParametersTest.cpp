// Template parameters: "{{name}}" fields in decoded template text, values
// kept as blobs, and the chain of streams a translation reads.
#include "IO/Parameters_y.h"

#include "IO/MemoryStreams_y.h"
#include "IO/StreamPump_y.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>

namespace {

Ref<IyData> DataOf(const QString &Text) {
    Ref<IyData> data = New<CyData>(Text.size() * 2);
    std::memcpy(data->getP(), Text.constData(), size_t(Text.size()) * 2);
    data->Trim(Text.size() * 2);
    return data;
}

QString TextOf(const Ref<IyData> &Data) {
    return QString(reinterpret_cast<const QChar *>(Data->getP()), qsizetype(Data->getCount() / 2));
}

QString Translated(const Ref<IyParameters> &Parameters, const QString &Text) {
    return TextOf(Parameters->Translate(DataOf(Text)));
}

QString ReadAllText(const Ref<IyInputStream> &Stream) {
    QString text;
    Ref<IyOutputStream> out = New<CyStringOutputStream>(text);
    New<CyStreamPump>()->Pump(Stream, out);
    ReleaseStream(out);
    return text;
}

// Far over the 100,000 bytes a blob keeps in memory, and no two blocks alike,
// so a lost or repeated block shows.
QString LargeValue() {
    QString value;
    for (int i = 0; value.size() < 80000; ++i)
        value += QString::number(i) + u',';
    return value;
}

} // namespace

TEST(Parameters, TranslatesPlaceholdersExactlyAsWritten) {
    Ref<IyParameters> parameters = New<CyParameters>();
    parameters->Add(QStringLiteral("ROOT"), QStringLiteral("old"));
    parameters->Add(QStringLiteral("ROOT"), QStringLiteral("item"));
    parameters->Add(QStringLiteral(" ROOT "), QStringLiteral("spaced"));
    parameters->Add(QStringLiteral("a}b"), QStringLiteral("AB"));
    parameters->Add(QStringLiteral("{ROOT"), QStringLiteral("R"));
    parameters->Add(QString(), QStringLiteral("E"));
    EXPECT_EQ(parameters->getCount(), 5);
    struct Case {
        const char *Text, *Expected;
    } cases[] = {
        {"plain text", "plain text"},
        {"<{{ROOT}}/>", "<item/>"},
        {"<{{NONE}}/>", "</>"},
        {"{{ ROOT }}", "spaced"},
        {"{a} and a}}", "{a} and a}}"},
        {"<a>{{ROOT", "<a>{{ROOT"},
        {"{{a}b}}", "AB"},
        {"{{{ROOT}}}", "R}"},
        {"{{}}", "E"},
        {"{{ROOT}}{{ROOT}}", "itemitem"},
        {"", ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.Text), expected = QString::fromLatin1(c.Expected);
        EXPECT_EQ(Translated(parameters, text), expected) << c.Text;
        EXPECT_EQ(ReadAllText(parameters->Translate(text)), expected) << c.Text;
        EXPECT_EQ(ReadAllText(parameters->Translate(Ref<IyInputStream>(New<CyStringBufferedInputStream>(text)))),
                  expected)
            << c.Text;
    }
}

TEST(Parameters, ALargeValueIsReadWholeEveryTimeItIsUsed) {
    const QString value = LargeValue();
    ASSERT_GT(value.size() * 2, CyBlob::MemoryCount);
    Ref<IyParameters> parameters = New<CyParameters>();
    parameters->Add(QStringLiteral("XML"), value);
    const QString expected = QStringLiteral("<a>") + value + QStringLiteral("</a><b>") + value + QStringLiteral("</b>");
    EXPECT_EQ(Translated(parameters, QStringLiteral("<a>{{XML}}</a><b>{{XML}}</b>")), expected);

    // The chain holds what it reads: the set may go before it is read.
    Ref<IyBufferedInputStream> chain = parameters->Translate(QStringLiteral("<a>{{XML}}</a><b>{{XML}}</b>"));
    parameters = nullptr;
    EXPECT_EQ(chain->getCount(), expected.size() * 2);
    EXPECT_EQ(ReadAllText(chain), expected);
}

TEST(Parameters, ABlobValueUsedTwiceIsReadTwice) {
    Ref<IyBlob> blob = New<CyBlob>(Ref<IyInputStream>(New<CyStringBufferedInputStream>(QStringLiteral("v"))));
    Ref<IyParameters> parameters = New<CyParameters>();
    parameters->Add(QStringLiteral("A"), blob);
    EXPECT_EQ(Translated(parameters, QStringLiteral("{{A}}+{{A}}")), QStringLiteral("v+v"));
    EXPECT_EQ(parameters->getValues(0), blob);
}

TEST(Parameters, NamesAndValuesComeInOrdinalOrderOfTheNames) {
    Ref<IyParameters> parameters = New<CyParameters>();
    for (const char *name : {"b", "B", "a", "", "ROOT-ATTRIBUTES", "ROOT"})
        parameters->Add(QString::fromLatin1(name), QStringLiteral("=") + QString::fromLatin1(name));
    parameters->Add(QStringLiteral("a"), QStringLiteral("=a again"));
    const QStringList expected{"", "B", "ROOT", "ROOT-ATTRIBUTES", "a", "b"};
    ASSERT_EQ(parameters->getCount(), expected.size());
    for (int32_t i = 0; i < parameters->getCount(); ++i) {
        EXPECT_EQ(parameters->getNames(i), expected[i]);
        const QString value = ReadAllText(parameters->getValues(i)->CreateInputStream());
        EXPECT_EQ(value, expected[i] == u"a" ? QStringLiteral("=a again") : QStringLiteral("=") + expected[i]);
    }
}
