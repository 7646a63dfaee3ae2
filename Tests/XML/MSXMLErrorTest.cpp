// Error records from parse and validation errors, and their cleaning.
#include "XML/MSXMLError_y.h"

#include "IO/MemoryStreams_y.h"
#include "XML/MSXMLFactory_y.h"

#include <gtest/gtest.h>

namespace {

// A parse error with chosen fields, for the cases a real parse never gives.
class CyFakeMSXMLParseError : public CyObject, public virtual IyDOMParseError {
public:
    // Code 0 stands for no error, so an untouched fake is a record that reports nothing. Line and
    // Linepos at 0 stand for an unknown position.
    int32_t Code = 0, Line = 0, Linepos = 0;
    QString URL, Reason, XPath;
    std::vector<QString> Parameters;
    // Left empty by the tests here, so the count of further errors is 0 and the record itself is
    // the only source.
    std::vector<Ref<IyDOMParseError>> All;

    int32_t getErrorCode() override { return Code; }
    QString getURL() override { return URL; }
    QString getReason() override { return Reason; }
    QString getSrcText() override { return QString(); }
    int32_t getLine() override { return Line; }
    int32_t getLinepos() override { return Linepos; }
    int32_t getFilepos() override { return 0; }
    QString getErrorXPath() override { return XPath; }
    int32_t getErrorParametersCount() override { return int32_t(Parameters.size()); }
    // The index is used as it comes, so callers must stay below getErrorParametersCount.
    QString getErrorParameters(int32_t I) override { return Parameters[size_t(I)]; }
    int32_t getAllErrorsCount() override { return int32_t(All.size()); }
    Ref<IyDOMParseError> getAllErrors(int32_t I) override { return All[size_t(I)]; }
};

TEST(MSXMLErrorTest, ReasonsAreCleanedToOneLine) {
    // Outer white space is cut and each inner run becomes one space, so the line break, tab and
    // blanks after the colon shrink to a single blank. Text with nothing left, or a null string,
    // falls back to the general failure message.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("  Element 'a':\r\n\t  not expected.\r\n"), QStringLiteral("Element 'a': not expected.")},
        {QStringLiteral(" \r\n "), EFailMessageText()},
        {QString(), EFailMessageText()},
        {QStringLiteral("one"), QStringLiteral("one")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(New<CyMSXMLError>(QString(), c.first, TyMSXMLErrorSeverity::sevWarning, 1, 2, QString())->getReason(),
                  c.second);
}

TEST(MSXMLErrorTest, FromAParseErrorWithUnknownPositionAndOddCodes) {
    struct TyCase {
        int32_t Code;
        const char16_t *ReasonID;
    };
    // The reason ID is the code as eight upper-case hex digits: -1 is read as unsigned 32 bits and
    // gives 0xFFFFFFFF, while 0x1F is padded with zeros.
    for (const TyCase &c : {TyCase{-1, u"0xFFFFFFFF"}, TyCase{0x1F, u"0x0000001F"}}) {
        auto p = New<CyFakeMSXMLParseError>();
        p->Code = c.Code;
        p->Reason = EFailMessageText() + QStringLiteral("\r\n");
        Ref<IyMSXMLError> e = New<CyMSXMLError>(Ref<IyDOMParseError>(p));
        EXPECT_EQ(e->getReasonID(), QString::fromUtf16(c.ReasonID));
        // The fake's line is 0, but real lines count from 1, so 0 is turned into -1 for unknown.
        // The position in the line is treated alike.
        EXPECT_EQ(e->getLine(), -1);
        EXPECT_EQ(e->getLinepos(), -1);
        EXPECT_EQ(e->getReason(), EFailMessageText());
        EXPECT_EQ(e->getReasonParameters()->getCount(), 0);
    }
    // A record with code 0 is a valid object but no error, so the list made from it stays empty.
    EXPECT_EQ(New<CyMSXMLErrors>(Ref<IyDOMParseError>(New<CyFakeMSXMLParseError>()))->getCount(), 0);
}

TEST(MSXMLErrorTest, FromARealParse) {
    Ref<IyDOMDocument> doc = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    ASSERT_FALSE(
        doc->Load(New<CyMemoryInputStream>(QByteArray("<r>\n  <a></b>\n</r>")), QStringLiteral("file:///tmp/e.xml")));
    Ref<IyMSXMLErrors> errors = New<CyMSXMLErrors>(doc->getParseError());
    ASSERT_EQ(errors->getCount(), 1);
    Ref<IyMSXMLError> e = errors->getMSXMLErrors(0);
    EXPECT_EQ(e->getLine(), 2);
    // The second line is two blanks, <a> in columns 3 to 5 and </b> in 6 to 9, so the reported
    // column 10 lies just past the wrong end tag.
    EXPECT_EQ(e->getLinepos(), 10);
    EXPECT_EQ(e->getURL(), u"file:///tmp/e.xml");
    EXPECT_EQ(e->getSeverity(), TyMSXMLErrorSeverity::sevError);
    // Only the start of the wording is compared, as the rest of the parser's message holds the
    // details of this case.
    EXPECT_TRUE(e->getReason().startsWith(u"Opening and ending tag mismatch")) << e->getReason().toStdString();
    EXPECT_FALSE(e->getReason().endsWith(u' '));
    // MSXML's parser errors share this prefix; the exact code is left open.
    EXPECT_TRUE(e->getReasonID().startsWith(u"0xC00C")) << e->getReasonID().toStdString();
    // The names in the message are its parameters.
    ASSERT_GE(e->getReasonParameters()->getCount(), 2);
    // The order follows the message: first the element that was open, then the end tag that did
    // not match it.
    EXPECT_EQ(e->getReasonParameters()->getValues(0), u"a");
    EXPECT_EQ(e->getReasonParameters()->getValues(1), u"b");
}

TEST(MSXMLErrorTest, EveryValidationErrorWithItsXPath) {
    Ref<IyDOMDocument> schema = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    // The schema allows r to hold at most three n elements, each an integer.
    ASSERT_TRUE(schema->loadXML(QStringLiteral(
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\" "
        "elementFormDefault=\"qualified\"><xs:element name=\"r\"><xs:complexType><xs:sequence>"
        "<xs:element name=\"n\" type=\"xs:int\" maxOccurs=\"3\"/></xs:sequence></xs:complexType></xs:element>"
        "</xs:schema>")));
    Ref<IySchemaCollection> schemas = MSXMLFactories()->getCurrent()->CreateXMLDOMSchemaCache();
    schemas->add(QStringLiteral("urn:t"), schema);
    Ref<IyDOMDocument> doc = MSXMLFactories()->getCurrent()->CreateXMLDOMDocument();
    doc->setValidateOnParse(false);
    // Loaded with validation off, so the faulty content gets into the tree and is reported by
    // validate() alone. Two rules are broken apart from each other: the second n is no integer,
    // and the fourth exceeds the maximum of three.
    ASSERT_TRUE(doc->loadXML(QStringLiteral("<r xmlns=\"urn:t\"><n>1</n><n>x</n><n>3</n><n>4</n></r>")));
    doc->setSchemas(schemas);
    Ref<IyMSXMLErrors> errors = New<CyMSXMLErrors>(doc->validate());
    ASSERT_EQ(errors->getCount(), 2);
    // The path tests local name and namespace, so it can be evaluated without any prefix being
    // declared. The index counts siblings of the same name, and r has none because it stands
    // alone.
    EXPECT_EQ(errors->getMSXMLErrors(0)->getXPath(), u"/*[local-name()=\"r\" and namespace-uri()=\"urn:t\"]"
                                                     u"/*[local-name()=\"n\" and namespace-uri()=\"urn:t\"][2]");
    // The surplus element is the one blamed, not its parent r.
    EXPECT_TRUE(errors->getMSXMLErrors(1)->getXPath().endsWith(u"[4]"));
}

} // namespace
