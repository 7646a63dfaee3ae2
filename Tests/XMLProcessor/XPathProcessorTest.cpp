// The XPath processor base: references of attribute text decoded with a
// position map, errors moved back onto the text as written, evaluation forms.
#include "ProcessorFakes.h"

#include "XMLProcessor/XPathProcessor_y.h"

#include <gtest/gtest.h>

namespace {

// The tests run the XPath processor base through a fake whose two tree overrides stand in for an
// engine. AdjustXPath turns attribute text into an expression plus a position map, and
// AdjustXPathErr needs that same map to move an error back. The evaluation forms go from input
// data through the XOM processor to an override, which records the parameters it was handed. The
// using declarations keep the base's shorter overloads callable, since an override of the same
// name would otherwise hide them.
class CyFakeXPathProcessor : public CyXPathProcessor {
public:
    using CyXPathProcessor::EvaluateFromXMLInputTree;
    using CyXPathProcessor::EvaluateFromXOMInputTree;
    Ref<IXMLDOMXPathList> EvaluateFromXMLInputTree(const QString &, const Ref<IyObject> &,
                                                   const Ref<IyXMLPrefixMappings> &,
                                                   const Ref<IyXSLTParameters> &XSLTParameters,
                                                   Ref<IyXMLErr> &) override {
        Parameters = XSLTParameters;
        return nullptr;
    }
    Ref<IXMLDOMXPathList> EvaluateFromXOMInputTree(const QString &Expression, const Ref<IyXOMInputTree> &,
                                                   const Ref<IyXMLPrefixMappings> &Mappings,
                                                   const Ref<IyXSLTParameters> &XSLTParameters,
                                                   Ref<IyXMLErr> &XPathErr) override {
        Parameters = XSLTParameters;
        PrefixMappings = Mappings;
        // The expression travels out as the reason of the error, so a test can read from XPathErr
        // which text reached the engine.
        XPathErr = Err(QString(), Expression, QString(), TyXMLErrSeverity::errError);
        return nullptr;
    }
    Ref<IyXOMProcessor> OpenXOMProcessor() override { return XOMProcessor; }
    Ref<IyProcessorInfo> getProcessorInfo() override { return New<CyProcessorInfo>(u"F"_qs, u"F"_qs); }

    Ref<IyXSLTParameters> Parameters;
    Ref<IyXMLPrefixMappings> PrefixMappings;
    Ref<CyFakeXOMProcessor> XOMProcessor = New<CyFakeXOMProcessor>();
};

QString MapText(const Ref<IyFastIntegerAssoc> &Map) { return Map->getText(u" "_qs).trimmed(); }

// Positions count from 1 and a decoded character maps to the last character of its reference. In
// "a &lt; b" the "<" is character 3 and the ";" is written character 6, hence 3>6. The map also
// holds -1, 0 and the position just past the end, so it has the adjusted length plus 3 entries.
TEST(AdjustXPath, ReferencesAndTheirPositionMap) {
    struct {
        const char16_t *Written;
        const char16_t *Adjusted;
        const char *Map;
    } rows[] = {
        {u"a &lt; b", u"a < b", "-1>-1 0>0 1>1 2>2 3>6 4>7 5>8 6>9"},
        {u"", u"", "-1>-1 0>0 1>1"},
        {u"a&", u"a&", "-1>-1 0>0 1>1 2>2 3>3"},
        {u"&#xA;", u"\n", "-1>-1 0>0 1>5 2>6"},
        {u"&gt;&amp;&apos;&quot;&#34;&#39;&#x9;&#xD;", u">&'\"\"'\t\r",
         "-1>-1 0>0 1>4 2>9 3>15 4>21 5>26 6>31 7>36 8>41 9>42"},
        // Only the exact forms are references.
        {u"&#x0A;&#xa;&#10;&LT;&nbsp;", u"&#x0A;&#xa;&#10;&LT;&nbsp;", nullptr},
    };
    const Ref<CyFakeXPathProcessor> p = New<CyFakeXPathProcessor>();
    for (const auto &row : rows) {
        const QString written = QString::fromUtf16(row.Written);
        SCOPED_TRACE(written.toStdString());
        Ref<IyFastIntegerAssoc> map;
        EXPECT_EQ(p->AdjustXPath(written, map), QString::fromUtf16(row.Adjusted));
        // A null Map marks a row where nothing is decoded; only the entry count is checked, as
        // text and written form have equal length.
        if (row.Map)
            EXPECT_EQ(MapText(map), QString::fromUtf8(row.Map));
        else
            EXPECT_EQ(map->getCount(), written.size() + 3);
    }
    // A U+0000 ends the text.
    Ref<IyFastIntegerAssoc> map;
    // The explicit length 5 carries the U+0000 into the string; without it fromUtf16 would stop
    // there itself. The map then ends at 3, just past "ab".
    EXPECT_EQ(p->AdjustXPath(QString::fromUtf16(u"ab\0cd", 5), map), u"ab"_qs);
    EXPECT_EQ(MapText(map), u"-1>-1 0>0 1>1 2>2 3>3"_qs);
    // The map stays a sorted association when changed.
    map->setValuesByID(7, 70);
    // Remove takes a key, not an index: 0 goes while -1, the first entry, stays.
    map->Remove(0);
    map->setValuesByID(5, 50);
    map->setValuesByID(1, 10);
    EXPECT_EQ(MapText(map), u"-1>-1 1>10 2>2 3>3 5>50 7>70"_qs);
    EXPECT_FALSE(map->Find(0));
    EXPECT_EQ(map->getValuesByID(5), 50);
}

// Both line positions go through the map, while the lines, URL, XPath and remaining error details
// carry over.
TEST(AdjustXPathErr, PositionsMovedBackOthersKept) {
    const Ref<CyFakeXPathProcessor> p = New<CyFakeXPathProcessor>();
    Ref<IyFastIntegerAssoc> map;
    p->AdjustXPath(u"a &lt; b"_qs, map);
    const Ref<IyProcessorInfo> info = New<CyProcessorInfo>(u"E"_qs, u"E 1"_qs);
    const Ref<IyFastStringList> parameters = New<CyFastStringList>();
    const auto error = [&](int32_t Linepos, int32_t Linepos2) {
        return Ref<IyXMLErr>(New<CyXMLErr>(
            info, New<CyXMLLocation>(u"file:///d/s.xsl"_qs, 7, Linepos, 8, Linepos2, 40, nullptr, u"/x[1]"_qs),
            u"bad"_qs, u"doc"_qs, u"XPST0003"_qs, parameters, TyXMLErrSeverity::errWarning));
    };
    const Ref<IyXMLErr> moved = p->AdjustXPathErr(error(3, 5), map);
    EXPECT_EQ(moved->getLocation()->getLinepos(), 6);
    EXPECT_EQ(moved->getLocation()->getLinepos2(), 8);
    EXPECT_EQ(moved->getLocation()->getLine(), 7);
    EXPECT_EQ(moved->getLocation()->getLine2(), 8);
    EXPECT_EQ(moved->getLocation()->getURL(), u"file:///d/s.xsl"_qs);
    EXPECT_EQ(moved->getLocation()->getXPath(), u"/x[1]"_qs);
    // The offset 40 is not translated; the moved error reports -1 instead.
    EXPECT_EQ(moved->getLocation()->getOffset(), -1);
    EXPECT_EQ(moved->getProcessorInfo(), info);
    EXPECT_EQ(moved->getReason(), u"bad."_qs);
    EXPECT_EQ(moved->getReasonDoc(), u"doc"_qs);
    EXPECT_EQ(moved->getReasonID(), u"XPST0003"_qs);
    EXPECT_EQ(moved->getReasonParameters(), parameters);
    EXPECT_EQ(moved->getSeverity(), TyXMLErrSeverity::errWarning);

    // Positions the map does not know stay as the engine reported them.
    const Ref<IyXMLErr> beyond = p->AdjustXPathErr(error(42, -7), map);
    // The map for "a < b" has the keys -1 to 6, so neither 42 nor -7 is found.
    EXPECT_EQ(beyond->getLocation()->getLinepos(), 42);
    EXPECT_EQ(beyond->getLocation()->getLinepos2(), -7);
    // Key 6 is the position after the last adjusted character and becomes 9, just past the 8
    // written ones.
    EXPECT_EQ(p->AdjustXPathErr(error(-1, 6), map)->getLocation()->getLinepos2(), 9);
}

TEST(XPathProcessor, EvaluationForms) {
    const Ref<CyFakeXPathProcessor> p = New<CyFakeXPathProcessor>();
    const Ref<IyXMLInputData> data = InputData(u"file:///d/a.xml"_qs, "<p:a xmlns:p=\"urn:p\"/>");
    Ref<IyXMLErrs> errs;
    Ref<IyXMLErr> xpathErr;
    EXPECT_FALSE(p->EvaluateFromXMLInputData(u"/a"_qs, data, errs, xpathErr));
    ASSERT_TRUE(xpathErr);
    EXPECT_EQ(xpathErr->getReason(), u"/a."_qs);
    // The caller gave no parameters, yet the engine receives an empty object rather than null.
    EXPECT_EQ(p->Parameters->getCount(), 0);
    // Without mappings from the caller, those of the data's own file type are used; the overload
    // called next replaces them.
    EXPECT_EQ(p->PrefixMappings, data->getFiletype()->getAsXML()->getXMLPrefixMappings());
    const Ref<IyXMLPrefixMappings> given = New<CyXMLPrefixMappings>();
    p->EvaluateFromXMLInputData(u"/a"_qs, data, given, errs, xpathErr);
    EXPECT_EQ(p->PrefixMappings, given);

    p->XOMProcessor->Errors = Errs({Err(u"file:///d/a.xml"_qs, u"bad"_qs, QString(), TyXMLErrSeverity::errError)});
    EXPECT_FALSE(p->EvaluateFromXMLInputData(u"/a"_qs, data, errs, xpathErr));
    // The previous call left an error in xpathErr, so null here shows that it is reset. The XOM
    // processor's errors come back in errs as the same object.
    EXPECT_FALSE(xpathErr);
    EXPECT_EQ(errs, p->XOMProcessor->Errors);

    // Cleared so that the object left by the earlier calls can't satisfy the check below.
    p->Parameters = nullptr;
    Ref<IyXPathProcessor>(p)->EvaluateFromXMLInputTree(u"/a"_qs, nullptr, nullptr, xpathErr);
    ASSERT_TRUE(p->Parameters);
    EXPECT_EQ(p->Parameters->getCount(), 0);
}

} // namespace
