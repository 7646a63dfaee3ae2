// The JSON processor on its own and as the XML processors reach it: the
// parser's verdict as one error, decoding failures, and which files it takes.
#include "../XMLProcessor/ProcessorFakes.h"
#include "XMLProcessor/XMLProcessor_y.h"
#include "json/JSONProcessor_y.h"

#include "Support/TestPaths.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Builds in-memory documents whose bytes and URL are chosen separately, so a test can pair any
// content with any file name, then checks the verdict and the error list that ValidateJSONDocument
// hands back. The tests start with a null list and read it after the call: it is still null after
// a success and holds one entry after a failure. The last test reaches the same processor through
// an XML engine, by way of a factory that lives outside the test and is cleared at its end.
Ref<IyXMLInputData> JSON(const QByteArray &Bytes, const QString &URL = u"file:///d/a.json"_qs) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(URL),
                                      Ref<IyRewindableInputStream>(New<CyAnsiStringRewindableInputStream>(Bytes)));
}

TEST(JSONProcessor, WellFormedLeavesTheListAlone) {
    const Ref<IyJSONProcessor> p = JSONProcessor();
    // The accessor hands out one shared instance, so two calls must compare equal.
    EXPECT_EQ(p, JSONProcessor());
    EXPECT_EQ(p->getProcessorInfo()->getName(), u"JSON Processor"_qs);
    // The processor reports no version: both forms of the name are the same text.
    EXPECT_EQ(p->getProcessorInfo()->getNameWithVersion(), u"JSON Processor"_qs);
    Ref<IyXMLErrs> errs;
    // The byte-order mark is skipped, not taken for an unexpected character.
    EXPECT_TRUE(p->ValidateJSONDocument(JSON("\xEF\xBB\xBF{\"a\": [1, 2.5e3, true, null, \"\\u00e9\"]}"), errs));
    // Success leaves the Ref null instead of pointing it at an empty list.
    EXPECT_FALSE(errs);
}

TEST(JSONProcessor, FirstErrorAsOneErrorWithItsPlace) {
    struct TyCase {
        QByteArray Bytes;
        QString URL;
        // Both count from 1, and an empty text fails at 1, 1.
        int32_t Line, Linepos;
        QString Reason;
    };
    // The place is where the offending token starts. In the first case the 2 stands on the third
    // line after four blanks, hence 3, 5; in "[1, 2 3]" the 3 is the seventh character. Texts
    // holding a zero are given with a length, as a QByteArray made from a bare pointer would end
    // at the zero.
    const std::vector<TyCase> cases = {
        {"{\n  \"a\": 1,\n    2}", u"file:///d/a.json"_qs, 3, 5, u"Expected string, found number."_qs},
        {"", u"file:///d/a.json"_qs, 1, 1,
         u"Expected value (array, object, number, string, true, false or null), found end-of-input."_qs},
        {"[1, 2 3]", u"file:///d/a.json"_qs, 1, 7, u"Expected ',' or ']', found number."_qs},
        // JSON5 files are read as strict JSON: no comments, no trailing commas.
        {"[1, 2,]", u"file:///d/a.json5"_qs, 1, 7,
         u"Expected value (array, object, number, string, true, false or null), found ']'."_qs},
        {"// note\n[]", u"file:///d/a.json5"_qs, 1, 1, u"Unexpected character '/' (Unicode character \\u002F)."_qs},
        // A U+0000 ends nothing: it is the error, where it stands.
        {QByteArray("[1]\0garbage", 11), u"file:///d/a.json"_qs, 1, 4,
         u"Unexpected character (Unicode character \\u0000)."_qs},
        {QByteArray("{\"a\":\n \"x\0\"}", 13), u"file:///d/a.json"_qs, 2, 4,
         u"Unexpected character (Unicode character \\u0000) in string."_qs},
    };
    for (const TyCase &c : cases) {
        // A fresh list for each case, so the count of 1 below belongs to this text alone.
        Ref<IyXMLErrs> errs;
        EXPECT_FALSE(JSONProcessor()->ValidateJSONDocument(JSON(c.Bytes, c.URL), errs)) << c.Bytes.constData();
        ASSERT_TRUE(errs);
        ASSERT_EQ(errs->getCount(), 1);
        const Ref<IyXMLErr> err = errs->getXMLErr(0);
        EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errError);
        EXPECT_EQ(err->getReasonID(), u"UnspecifiedError"_qs);
        EXPECT_FALSE(err->getReasonDoc().isEmpty());
        EXPECT_EQ(err->getLocation()->getURL(), c.URL);
        EXPECT_EQ(err->getLocation()->getLine(), c.Line) << c.Bytes.constData();
        EXPECT_EQ(err->getLocation()->getLinepos(), c.Linepos) << c.Bytes.constData();
        EXPECT_EQ(err->getReason(), c.Reason);
        EXPECT_EQ(err->getProcessorInfo()->getName(), u"JSON Processor"_qs);
    }
}

// The Validate file and folder tools hand the processor the file's URL alone.
TEST(JSONProcessor, AFileHoldingAZeroIsNotWellFormed) {
    // No stream is passed here, so the bytes have to be read through the URL, a path the in-memory
    // cases bypass.
    const QString url = QUrl::fromLocalFile(TestDataPath("/json/nul-inside.json")).toString();
    Ref<IyXMLErrs> errs;
    EXPECT_FALSE(JSONProcessor()->ValidateJSONDocument(New<CyXMLInputDataFromURL>(New<CyURL>(url)), errs));
    ASSERT_TRUE(errs);
    ASSERT_EQ(errs->getCount(), 1);
    const Ref<IyXMLErr> err = errs->getXMLErr(0);
    EXPECT_EQ(err->getLocation()->getURL(), url);
    EXPECT_EQ(err->getLocation()->getLine(), 1);
    EXPECT_EQ(err->getLocation()->getLinepos(), 4);
    EXPECT_EQ(err->getReason(), u"Unexpected character (Unicode character \\u0000)."_qs);
}

TEST(JSONProcessor, InvalidBytesAreAFatalErrorWithoutPlace) {
    Ref<IyXMLErrs> errs;
    // The byte 0xFF cannot occur in UTF-8, so this text fails in decoding and not in parsing.
    EXPECT_FALSE(JSONProcessor()->ValidateJSONDocument(JSON("[\"\xff\"]"), errs));
    ASSERT_EQ(errs->getCount(), 1);
    const Ref<IyXMLErr> err = errs->getXMLErr(0);
    EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errFatal);
    EXPECT_EQ(err->getReasonID(), u"InvalidCharInStream"_qs);
    // A -1 stands for a missing place; the places of parse errors start at 1.
    EXPECT_EQ(err->getLocation()->getLine(), -1);
    EXPECT_EQ(err->getLocation()->getLinepos(), -1);
    EXPECT_FALSE(err->getReason().isEmpty());
}

TEST(JSONProcessor, TheExtensionAloneDecidesWhatItTakes) {
    const Ref<IyJSONProcessor> p = JSONProcessor();
    // Empty content is not well-formed JSON, yet the file type is accepted; below, good JSON under
    // an .xml name is refused.
    EXPECT_TRUE(p->CanValidateJSONDocument(JSON("")->getFiletype()));
    EXPECT_TRUE(p->CanValidateJSONDocument(JSON("[]", u"file:///d/a.json5"_qs)->getFiletype()));
    EXPECT_FALSE(p->CanValidateJSONDocument(JSON("{\"a\": 1}", u"file:///d/a.xml"_qs)->getFiletype()));
}

TEST(JSONProcessor, CheckAndValidateOfAJSONDocumentGiveTheParsersVerdict) {
    // The engine finds the JSON processor through this factory, so it must be set before the calls
    // below.
    SetJSONProcessorFactory(&JSONProcessor);
    const Ref<IyXMLProcessor> p = New<CyNullXMLEngine>();
    EXPECT_EQ(p->getJSONProcessor(), JSONProcessor());
    const Ref<IyXMLInputData> good = JSON("[1]"), bad = JSON("[1,\n,]");
    EXPECT_TRUE(p->CanValidate(good->getFiletype()));
    for (const bool check : {true, false}) {
        // Both calls share this list: the good text must add nothing, so the single entry comes
        // from the bad one.
        Ref<IyXMLErrs> errs;
        EXPECT_TRUE(check ? p->Check(good, errs) : p->Validate(good, errs));
        EXPECT_FALSE(check ? p->Check(bad, errs) : p->Validate(bad, errs));
        ASSERT_EQ(errs->getCount(), 1);
        const Ref<IyXMLErr> err = errs->getXMLErr(0);
        EXPECT_EQ(err->getProcessorInfo()->getName(), u"JSON Processor"_qs);
        EXPECT_EQ(err->getLocation()->getLine(), 2);
        EXPECT_EQ(err->getLocation()->getLinepos(), 1);
    }
    SetJSONProcessorFactory(nullptr);
    // The same engine took this file type above. Refusing it now shows that the factory is
    // consulted at each call and its earlier answer is not kept.
    EXPECT_FALSE(p->CanValidate(good->getFiletype()));
}

} // namespace
