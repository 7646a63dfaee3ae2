// The UTF-8 encoder takes runs of ASCII several units at a time; whatever the
// length of a text and wherever its other characters fall, measuring and
// encoding must agree with Qt's own conversion and keep to the room given.
#include "EncodingTestSupport.h"

#include "IO/Encoder_y.h"
#include "IO/Encoding_y.h"

#include <vector>

namespace {

// Length units of filler with Special at position At (none when At < 0).
QString Line(int Length, int At, const QString &Special) {
    QString s;
    for (int i = 0; i < Length; ++i)
        s += i == At ? Special : QString(QChar(u'a' + i % 26));
    return s;
}

} // namespace

TEST(UTF8EncoderRuns, AgreeWithQtWhereverTheOtherCharactersFall) {
    const Ref<IyEncoder> utf8 = UTF8Encoding()->CreateEncoder();
    const QString specials[] = {QString(),
                                QStringLiteral("\u00E9"),
                                QStringLiteral("\u20AC"),
                                QString::fromUcs4(U"\U0001F600"),
                                QStringLiteral("\u007F"),
                                QStringLiteral("\u0080")};
    for (const QString &special : specials)
        for (int length = 0; length <= 40; ++length)
            for (int at = special.isEmpty() ? -1 : 0; at < (special.isEmpty() ? 0 : length); ++at) {
                const QString text = Line(length, at, special);
                const auto *p = reinterpret_cast<const char16_t *>(text.utf16());
                const QByteArray expected = text.toUtf8();
                const std::string where = std::to_string(length) + "/" + std::to_string(at);
                ASSERT_EQ(utf8->Encode(p, text.size(), nullptr, 0), expected.size()) << where;
                // Exactly the measured room, with guard bytes behind it.
                std::vector<char> out(size_t(expected.size()) + 16, '#');
                ASSERT_EQ(utf8->Encode(p, text.size(), out.data(), expected.size()), expected.size()) << where;
                EXPECT_EQ(QByteArray(out.data(), expected.size()), expected) << where;
                EXPECT_EQ(std::string(out.data() + expected.size(), 16), std::string(16, '#')) << where;
            }
}

TEST(UTF8EncoderRuns, TooLittleRoomFailsWithoutWritingPastIt) {
    const Ref<IyEncoder> utf8 = UTF8Encoding()->CreateEncoder();
    for (int length = 1; length <= 40; ++length)
        for (const QString &text : {Line(length, -1, QString()), Line(length, length - 1, QStringLiteral("\u00E9"))}) {
            const QByteArray expected = text.toUtf8();
            std::vector<char> out(size_t(expected.size()) + 16, '#');
            // No room at all would only measure.
            const Int64 room = expected.size() - 1;
            if (room == 0)
                continue;
            EXPECT_EQ(MessageOf<QuintleException>([&] {
                          utf8->Encode(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), out.data(), room);
                      }),
                      QStringLiteral("CyUTF8Encoder.Encode"))
                << length;
            EXPECT_EQ(std::string(out.data() + room, 17), std::string(17, '#')) << length;
        }
}

TEST(UTF8EncoderRuns, LoneSurrogateAfterARunIsStillReported) {
    const Ref<IyEncoder> utf8 = UTF8Encoding()->CreateEncoder();
    for (int length = 1; length <= 24; ++length) {
        QString text = Line(length, -1, QString());
        text[length - 1] = QChar(0xDC00);
        const auto *p = reinterpret_cast<const char16_t *>(text.utf16());
        // Measuring counts the replacement; writing refuses the character.
        EXPECT_EQ(utf8->Encode(p, text.size(), nullptr, 0), length + 2) << length;
        QString reason;
        try {
            utf8->Encode(text);
            ADD_FAILURE() << "no report raised " << length;
        } catch (const QuintleReasonException &e) {
            reason = e.getReason();
        }
        EXPECT_TRUE(reason.contains(QStringLiteral("(U+DC00) @ 1:%1.").arg(length))) << reason.toStdString();
    }
}
