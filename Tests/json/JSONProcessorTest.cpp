// The JSON processor on its own and as the XML processors reach it.
#include "IO/MemoryStreams_y.h"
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

// An engine that can do nothing of its own: JSON needs none.
class CyNoEngine : public CyXMLProcessor {
public:
    bool CheckXMLDocument(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override { return false; }
    bool CanCheckXMLDocument() override { return false; }
    Ref<IyObject> OpenRelaxNCSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyRelaxNCSchemas> &,
                                        Ref<IyXMLErrs> &) override {
        return nullptr;
    }
    Ref<IyObject> OpenRelaxNGSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyRelaxNGSchemas> &,
                                        Ref<IyXMLErrs> &) override {
        return nullptr;
    }
    Ref<IyObject> OpenXMLSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyXMLSchemas> &, Ref<IyXMLErrs> &) override {
        return nullptr;
    }
    bool ValidateXMLDocument_POOL_(const Ref<IyXMLInputData> &, bool, const Ref<IyObject> &, const Ref<IyObject> &,
                                   const Ref<IyObject> &, Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocument_POOL_(bool, const Ref<IyObject> &, const Ref<IyObject> &,
                                      const Ref<IyObject> &) override {
        return false;
    }
    bool ValidateXMLDocument_NO_POOL_(const Ref<IyXMLInputData> &, bool, const Ref<IyRelaxNCSchemas> &,
                                      const Ref<IyRelaxNGSchemas> &, const Ref<IyXMLSchemas> &,
                                      Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocument_NO_POOL_(bool, const Ref<IyRelaxNCSchemas> &, const Ref<IyRelaxNGSchemas> &,
                                         const Ref<IyXMLSchemas> &) override {
        return false;
    }
    bool ValidateXMLDocumentAgainstDTD(const Ref<IyXMLInputData> &, Ref<IyXMLErrs> &) override { return false; }
    bool CanValidateXMLDocumentAgainstDTD() override { return false; }
    bool ValidateXMLDocumentAgainstRelaxNCSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyObject> &,
                                                     Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemaPool() override { return false; }
    bool ValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &,
                                                              const Ref<IyRelaxNCSchemas> &,
                                                              Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstRelaxNCSchemas_MUST_BE_ONE_() override { return false; }
    bool ValidateXMLDocumentAgainstRelaxNGSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyObject> &,
                                                     Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemaPool() override { return false; }
    bool ValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_(const Ref<IyXMLInputData> &,
                                                              const Ref<IyRelaxNGSchemas> &,
                                                              Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstRelaxNGSchemas_MUST_BE_ONE_() override { return false; }
    bool ValidateXMLDocumentAgainstXMLSchemaPool(const Ref<IyXMLInputData> &, const Ref<IyObject> &, const QString &,
                                                 Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstXMLSchemaPool() override { return false; }
    bool ValidateXMLDocumentAgainstXMLSchemas(const Ref<IyXMLInputData> &, const Ref<IyXMLSchemas> &, const QString &,
                                              Ref<IyXMLErrs> &) override {
        return false;
    }
    bool CanValidateXMLDocumentAgainstXMLSchemas() override { return false; }
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfo>(u"None"_qs, u"None"_qs); }
};

TEST(JSONProcessor, CheckOfAJSONDocumentValidatesIt) {
    SetJSONProcessorFactory(&JSONProcessor);
    const Ref<IyXMLProcessor> p = New<CyNoEngine>();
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
