// Processing errors: cleaned reasons, the values each way of making one
// gives, and the short and long texts shown to the user.
#include "XML/XMLError_y.h"

#include "DOM/MSXML/OleException.h"

#include <gtest/gtest.h>

namespace {

// Answers with whatever a test puts in the public fields; the getters without a field give an
// empty string, zero or null.
class CyFakeParseError : public CyObject, public virtual IyDOMParseError {
public:
    QString URL, Reason;
    int32_t Line = 0, Linepos = 0, Code = 0;
    // Makes getURL alone throw while the other getters keep answering, to test what Create_FFF
    // does when reading the error fails.
    bool Raise = false;
    int32_t getErrorCode() override { return Code; }
    QString getURL() override {
        if (Raise)
            throw QuintleException(QStringLiteral("gone"));
        return URL;
    }
    QString getReason() override { return Reason; }
    QString getSrcText() override { return QString(); }
    int32_t getLine() override { return Line; }
    int32_t getLinepos() override { return Linepos; }
    int32_t getFilepos() override { return 0; }
    QString getErrorXPath() override { return QString(); }
    int32_t getErrorParametersCount() override { return 0; }
    QString getErrorParameters(int32_t) override { return QString(); }
    int32_t getAllErrorsCount() override { return 0; }
    Ref<IyDOMParseError> getAllErrors(int32_t) override { return nullptr; }
};

} // namespace

TEST(XMLError, ReasonsAreCleanedToOneLineWithoutTrimming) {
    // A run of whitespace becomes one space, at the ends too, so a reason of whitespace alone
    // comes out as one space and does not count as empty. The empty reason is replaced by the
    // general failure text.
    const struct {
        const char *In;
        QString Out;
    } cases[] = {
        {"first\r\n    second", QStringLiteral("first second")},
        {" \t\r\n ", QStringLiteral(" ")},
        {"", EFailMessageText()},
        {"\tlead and tail\n", QStringLiteral(" lead and tail ")},
        {"see internalprotocolthreeslashes://home/a.xml", QStringLiteral("see file:///home/a.xml")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CyXMLError::Create_CCC(QString(), 1, 1, QString::fromUtf8(c.In), -1)->getReason(), c.Out) << c.In;
}

TEST(XMLError, FormattedReasonKeepsLineBreaksAndBadFormatRaises) {
    // Create_DDD takes neither position nor code, so both read -1 below. Unlike Create_CCC it
    // leaves the CR LF of the format in place.
    Ref<IyXMLError> e = CyXMLError::Create_DDD(QStringLiteral("u"), QStringLiteral("a\r\n%s"), {QStringLiteral("b")});
    EXPECT_EQ(e->getReason(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(e->getLine(), -1);
    EXPECT_EQ(e->getReasonCode(), -1);
    EXPECT_EQ(CyXMLError::Create_EEE(QString(), QStringLiteral("x"), {}, 5)->getReasonCode(), 5);
    // %d gets a string here: creation itself raises, so no error with a half-filled reason comes
    // back.
    EXPECT_ANY_THROW(CyXMLError::Create_DDD(QString(), QStringLiteral("%d"), {QStringLiteral("text")}));
}

TEST(XMLError, ShortDisplayMessage) {
    EXPECT_EQ(CyXMLError::Create_CCC(QString(), 3, -1, QStringLiteral("r"), -1)->getShortDisplayMessage(),
              QStringLiteral("r"));
    // The code is passed as a negative int32_t but printed as its unsigned bits, padded to eight
    // digits: 10 gives 0x0000000A below.
    EXPECT_EQ(
        CyXMLError::Create_CCC(QString(), 3, 7, QStringLiteral("r"), int32_t(0xC00CE01F))->getShortDisplayMessage(),
        QStringLiteral("Line 3 Column 7\r\n0xC00CE01F - r"));
    EXPECT_EQ(CyXMLError::Create_CCC(QString(), -1, -1, QStringLiteral("r"), 10)->getShortDisplayMessage(),
              QStringLiteral("0x0000000A - r"));
}

TEST(XMLError, LongDisplayMessageLabelsAndSentence) {
    Ref<IyXMLError> local = CyXMLError::Create_BBB(QStringLiteral("file:///tmp/a.xml"), 2, 5,
                                                   QStringLiteral("Bad.\r\n  thing."), 1, nullptr,
                                                   QStringLiteral("/a"));
    const QString text = local->getLongDisplayMessage();
    EXPECT_TRUE(text.startsWith(QStringLiteral(" Path:  \t"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" Reason:\tBad. thing.\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("thing..")));
    EXPECT_TRUE(text.contains(QStringLiteral(" Code:  \t0x00000001\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(" Line:  \t2\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(" Column:\t5\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(" XPath: \t/a\r\n")));

    // With -1 for line, column and code their rows are left out. This reason lacks a full stop and
    // gets one, unlike the one above.
    const QString remote = CyXMLError::Create_CCC(QStringLiteral("http://h/a.xml"), -1, -1, QStringLiteral("no stop"),
                                                  -1)
                               ->getLongDisplayMessage();
    EXPECT_TRUE(remote.startsWith(QStringLiteral(" URL:   \t"))) << remote.toStdString();
    EXPECT_TRUE(remote.contains(QStringLiteral(" Reason:\tno stop.\r\n")));
    EXPECT_FALSE(remote.contains(QStringLiteral("Code")));
    EXPECT_FALSE(remote.contains(QStringLiteral("Line")));
}

TEST(XMLError, FromExceptionReadsTheExpressionPosition) {
    Ref<IyXMLError> e = CyXMLError::Create_GGG(
        EOleException(int32_t(0x80004005), QStringLiteral("Expected token.\r\n\na\r\nbc-->d")));
    EXPECT_EQ(e->getReason(), QStringLiteral("Expected token."));
    EXPECT_EQ(e->getLine(), 2);
    EXPECT_EQ(e->getLinepos(), 3);
    EXPECT_EQ(e->getReasonCode(), int32_t(0x80004005));

    Ref<IyXMLError> plain = CyXMLError::Create_GGG(QuintleException(QStringLiteral("plain\ntext")));
    EXPECT_EQ(plain->getLine(), -1);
    EXPECT_EQ(plain->getLinepos(), -1);
    EXPECT_EQ(plain->getReasonCode(), -1);
    EXPECT_EQ(plain->getReason(), QStringLiteral("plain text"));

    Ref<IyXMLError> empty = CyXMLError::Create_GGG(QuintleException(QStringLiteral("r\r\n\n-->x")));
    EXPECT_EQ(empty->getLine(), 1);
    EXPECT_EQ(empty->getLinepos(), 1);
}

TEST(XMLError, FromParseError) {
    Ref<CyFakeParseError> p = New<CyFakeParseError>();
    p->Reason = EFailMessageText() + QStringLiteral("\r\nThe tag is wrong.\r\nSecond.\r\n");
    p->Line = 0;
    p->Linepos = 4;
    p->Code = int32_t(0xC00CE56D);
    Ref<IyXMLError> e = CyXMLError::Create_FFF(QStringLiteral("file:///given.xml"), p);
    EXPECT_EQ(e->getURL(), QStringLiteral("file:///given.xml"));
    EXPECT_EQ(e->getReason(), QStringLiteral("The tag is wrong. Second."));
    EXPECT_EQ(e->getLine(), -1);
    EXPECT_EQ(e->getLinepos(), 4);
    EXPECT_EQ(e->getReasonCode(), int32_t(0xC00CE56D));
    EXPECT_FALSE(e->getMSXMLErrors());

    // A reason without the closing break keeps its only part.
    p->Reason = QStringLiteral("Only part");
    p->URL = QStringLiteral("file:///tmp/a b.xml");
    Ref<IyXMLError> other = CyXMLError::Create_FFF(QStringLiteral("file:///given.xml"), p);
    EXPECT_EQ(other->getReason(), QStringLiteral("Only part"));
    EXPECT_EQ(other->getURL(), QStringLiteral("file:///tmp/a%20b.xml"));

    // Reason and Code are still set from before, yet neither reaches the result: it is built from
    // the given URL, the general failure text and code -1.
    p->Raise = true;
    Ref<IyXMLError> failed = CyXMLError::Create_FFF(QStringLiteral("file:///given.xml"), p);
    EXPECT_EQ(failed->getURL(), QStringLiteral("file:///given.xml"));
    EXPECT_EQ(failed->getReason(), EFailMessageText() + QStringLiteral("\r\n"));
    EXPECT_EQ(failed->getReasonCode(), -1);
}
