// The JSON processor on its own and as the XML processors reach it.
#include "../XMLProcessor/ProcessorFakes.h"
#include "XMLProcessor/XMLProcessor_y.h"
#include "json/JSONProcessor_y.h"

#include <gtest/gtest.h>

namespace {

Ref<IyXMLInputData> JSON(const QByteArray &Bytes, const QString &URL = u"file:///d/a.json"_qs) {
    return New<CyXMLInputDataFromURL>(New<CyURL>(URL),
                                      Ref<IyRewindableInputStream>(New<CyAnsiStringRewindableInputStream>(Bytes)));
}

TEST(JSONProcessor, ValidatesWhatReads) {
    const Ref<IyJSONProcessor> p = JSONProcessor();
    EXPECT_EQ(p, JSONProcessor());
    EXPECT_EQ(p->getProcessorInfo()->getName(), u"JSON Processor"_qs);
    EXPECT_EQ(p->getProcessorInfo()->getNameWithVersion(), u"JSON Processor"_qs);
    EXPECT_TRUE(p->CanValidateJSONDocument(JSON("{}")->getFiletype()));
    EXPECT_FALSE(p->CanValidateJSONDocument(JSON("<a/>", u"file:///d/a.xml"_qs)->getFiletype()));

    Ref<IyXMLErrs> errs;
    EXPECT_TRUE(p->ValidateJSONDocument(JSON("\xEF\xBB\xBF{\"a\": [1, 2.5e3, true, null, \"\\u00e9\"]}"), errs));
    EXPECT_FALSE(errs);

    EXPECT_FALSE(p->ValidateJSONDocument(JSON("{\"a\":\n  tru}"), errs));
    ASSERT_EQ(errs->getCount(), 1);
    const Ref<IyXMLErr> err = errs->getXMLErr(0);
    EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errError);
    EXPECT_EQ(err->getLocation()->getURL(), u"file:///d/a.json"_qs);
    EXPECT_EQ(err->getLocation()->getLine(), 2);
    EXPECT_GT(err->getLocation()->getLinepos(), 0);
    EXPECT_FALSE(err->getReason().isEmpty());
    EXPECT_EQ(err->getProcessorInfo()->getName(), u"JSON Processor"_qs);

    // Bytes that are no UTF-8 are a finding too.
    EXPECT_FALSE(p->ValidateJSONDocument(JSON("[\"\xff\"]"), errs));
    EXPECT_EQ(errs->getCount(), 1);
}

TEST(JSONProcessor, CheckOfAJSONDocumentValidatesIt) {
    SetJSONProcessorFactory(&JSONProcessor);
    const Ref<IyXMLProcessor> p = New<CyNullXMLEngine>();
    EXPECT_EQ(p->getJSONProcessor(), JSONProcessor());
    const Ref<IyXMLInputData> good = JSON("[1]"), bad = JSON("[1,,]x");
    EXPECT_FALSE(p->CanCheck(good->getFiletype()));
    Ref<IyXMLErrs> errs;
    EXPECT_TRUE(p->Check(good, errs));
    EXPECT_FALSE(p->Check(bad, errs));
    ASSERT_EQ(errs->getCount(), 1);
    EXPECT_EQ(errs->getXMLErr(0)->getProcessorInfo()->getName(), u"JSON Processor"_qs);
    SetJSONProcessorFactory(nullptr);
    EXPECT_FALSE(p->CanValidate(good->getFiletype()));
}

} // namespace
