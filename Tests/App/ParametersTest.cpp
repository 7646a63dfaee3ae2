// Template parameters: "{{name}}" fields in decoded template text.
#include "App/Parameters_y.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Carries the text through Translate as raw UTF-16 bytes: two per character going in, and the byte
// count halved again coming out, so each case compares plain strings.
QString Translated(const Ref<IyParameters> &Parameters, const QString &Text) {
    Ref<IyData> data = New<CyData>(Text.size() * 2);
    std::memcpy(data->getP(), Text.constData(), size_t(Text.size()) * 2);
    data->Trim(Text.size() * 2);
    const Ref<IyData> out = Parameters->Translate(data);
    return QString(reinterpret_cast<const QChar *>(out->getP()), qsizetype(out->getCount() / 2));
}

}  // namespace

TEST(Parameters, TranslatesPlaceholdersExactlyAsWritten) {
    Ref<IyParameters> parameters = New<CyParameters>();
    parameters->Add(QStringLiteral("ROOT"), QStringLiteral("old"));
    // A second Add under the same name replaces the first. That is why six calls leave a count of
    // 5 and "{{ROOT}}" gives "item".
    parameters->Add(QStringLiteral("ROOT"), QStringLiteral("item"));
    parameters->Add(QStringLiteral(" ROOT "), QStringLiteral("spaced"));
    parameters->Add(QStringLiteral("a}b"), QStringLiteral("AB"));
    parameters->Add(QStringLiteral("{ROOT"), QStringLiteral("R"));
    parameters->Add(QString(), QStringLiteral("E"));
    EXPECT_EQ(parameters->getCount(), 5);
    // A name runs from "{{" to the first "}}" after it: "{{{ROOT}}}" looks up "{ROOT" and leaves
    // the last brace, giving "R}". Unknown names become nothing, while unclosed fields stay as
    // written.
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
    for (const Case &c : cases)
        EXPECT_EQ(Translated(parameters, QString::fromLatin1(c.Text)), QString::fromLatin1(c.Expected)) << c.Text;
}
