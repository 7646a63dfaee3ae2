// The XSLT processor base: stream and URL forms over a fake engine, and the
// variants that count runs with only certain errors as successes.
#include "ProcessorFakes.h"

#include "IO/TemporaryStorage_y.h"

#include <gtest/gtest.h>

namespace {

// Drives the transform and validate forms of a fake XSLT processor, whose engine logs its runs in
// Calls and reports whatever errors, messages and output a test has planted. Each test builds its
// own fake, sets those fields, calls a form and then checks the return value, the out-parameters
// and sometimes the log. Planted values stay in force for later calls on the same fake, so the
// order of assignments within a test matters.
const Ref<IyXMLInputData> Stylesheet() {
    return InputData(u"file:///d/s.xsl"_qs,
                     "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"1.0\"/>");
}

// Collects the stream in pieces of at most 256 bytes until Read returns zero or less. A negative
// result ends the loop just as the end of the stream does, so a failed read shows up as bytes
// missing from the caller's comparison.
QByteArray ReadAll(const Ref<IyInputStream> &Stream) {
    QByteArray bytes;
    char buffer[256];
    for (Int64 n; (n = Stream->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, qsizetype(n));
    return bytes;
}

TEST(XSLTProcessor, StreamFormOpensTheSourceAsATree) {
    const Ref<CyFakeXSLTProcessor> p = New<CyFakeXSLTProcessor>();
    const Ref<IyOutputStream> out = New<CyTemporaryStorage>();
    Ref<IyXMLErrs> errs, messages;
    EXPECT_TRUE(p->TransformFromXMLInputData(Stylesheet(), New<CyXSLTParameters>(), nullptr, out, nullptr, false, errs,
                                             messages));
    EXPECT_TRUE(p->TransformFromXMLInputData(Stylesheet(), New<CyXSLTParameters>(),
                                             InputData(u"file:///d/in.xml"_qs, "<a/>"), out, nullptr, false, errs,
                                             messages));
    // One entry per run, in call order: the null source reached the engine without a tree, and the
    // "<a/>" source was opened and passed as one.
    EXPECT_EQ(p->Calls, (QStringList{u"transform no tree"_qs, u"transform tree"_qs}));
    // No resolver reached the engine in the stream form; the URL form in the next test does set
    // one.
    EXPECT_FALSE(p->Resolver);

    // A source that does not parse: its errors, no messages, no run.
    p->XOMProcessor->Errors = Errs({Err(u"file:///d/in.xml"_qs, u"bad"_qs, QString(), TyXMLErrSeverity::errError)});
    // Starting from a list that is not null lets the check below prove that the call cleared it.
    messages = Errs({});
    EXPECT_FALSE(p->TransformFromXMLInputData(Stylesheet(), New<CyXSLTParameters>(),
                                              InputData(u"file:///d/in.xml"_qs, "<a"), out, nullptr, false, errs,
                                              messages));
    EXPECT_EQ(errs, p->XOMProcessor->Errors);
    EXPECT_FALSE(messages);
    // Still the two runs from above: the parse failure returned before the engine was reached.
    EXPECT_EQ(p->Calls.size(), 2);
}

TEST(XSLTProcessor, URLFormHandsBackWhatTheEngineWrote) {
    const Ref<CyFakeXSLTProcessor> p = New<CyFakeXSLTProcessor>();
    // The planted document has 8 + 150000 + 9 = 150017 bytes, so ReadAll needs at least 587 reads:
    // 586 full buffers make 150016 bytes and one byte is left over.
    p->Output = "<result>" + QByteArray(150000, 'x') + "</result>";
    const Ref<IyURL> url = New<CyURL>(u"file:///d/out.xml"_qs);
    Ref<IyXMLInputData> output;
    Ref<IyXMLErrs> errs, messages;
    ASSERT_TRUE(p->TransformFromXMLInputData(Stylesheet(), New<CyXSLTParameters>(),
                                             InputData(u"file:///d/in.xml"_qs, "<a/>"), url, nullptr, output, errs,
                                             messages));
    EXPECT_TRUE(p->Resolver);
    // Stops the test here if nothing was delivered, because the next lines dereference the result.
    ASSERT_TRUE(output);
    EXPECT_EQ(output->getFiletype()->getURL()->getToStr(), u"file:///d/out.xml"_qs);
    EXPECT_EQ(ReadAll(output->OpenRewindableInputStream()), p->Output);

    Ref<IyXMLInputData> fromTree;
    // Calling through the interface type makes the compiler look the overload up among the
    // interface's declarations instead of those of the fake class.
    ASSERT_TRUE(Ref<IyXSLTProcessor>(p)->TransformFromXOMInputTree(Stylesheet(), New<CyXSLTParameters>(),
                                                                   New<CyFakeXOMInputTree>(Stylesheet()), url, nullptr,
                                                                   fromTree, errs, messages));
    EXPECT_EQ(ReadAll(fromTree->OpenRewindableInputStream()), p->Output);

    // On failure the output is not touched.
    p->Errors = Errs({Err(u"file:///d/s.xsl"_qs, u"e"_qs, QString(), TyXMLErrSeverity::errError)});
    // Holds the earlier result, so both clearing and replacing it on failure would be noticed.
    Ref<IyXMLInputData> untouched = output;
    EXPECT_FALSE(p->TransformFromXMLInputData(Stylesheet(), New<CyXSLTParameters>(), nullptr, url, nullptr, untouched,
                                              errs, messages));
    EXPECT_EQ(untouched, output);
    EXPECT_EQ(errs, p->Errors);
}

TEST(XSLTProcessor, IgnoreVariantsCountFilteredRunsAsSuccesses) {
    const Ref<CyFakeXSLTProcessor> p = New<CyFakeXSLTProcessor>();
    const Ref<IyURL> url = New<CyURL>(u"file:///d/out.xml"_qs);
    const Ref<IyXMLErr> warning = Err(u"file:///d/s.xsl"_qs, u"w"_qs, u"W1"_qs, TyXMLErrSeverity::errWarning);
    const Ref<IyXMLErr> forg = Err(u"file:///d/s.xsl"_qs, u"f"_qs, u"FORG0001"_qs, TyXMLErrSeverity::errError);
    // The message list contains the same warning that the filter takes out of the errors, so
    // filtering it by mistake would change it.
    const Ref<IyXMLErrs> message = Errs({warning}, u"messages"_qs);
    p->Messages = message;
    p->Errors = Errs({warning});

    Ref<IyXMLInputData> output;
    Ref<IyXMLErrs> errs, messages;
    ASSERT_TRUE(p->TransformFromXMLInputDataIgnoreWarnings(Stylesheet(), New<CyXSLTParameters>(),
                                                           InputData(u"file:///d/in.xml"_qs, "<a/>"), url, nullptr,
                                                           output, errs, messages));
    ASSERT_TRUE(output);
    // A run whose errors were all filtered out hands back an empty list, not null, and that list
    // still carries a description.
    EXPECT_EQ(errs->getCount(), 0);
    EXPECT_EQ(errs->getDescription(), u"engine list"_qs);
    // Messages are never filtered.
    EXPECT_EQ(messages, message);

    const Ref<IyOutputStream> out = New<CyTemporaryStorage>();
    p->Errors = Errs({warning, forg});
    // Of the two planted errors the warning is dropped and FORG0001 remains, so one is left and
    // the run counts as failed.
    EXPECT_FALSE(p->TransformFromXMLInputDataIgnoreWarnings(Stylesheet(), New<CyXSLTParameters>(),
                                                            InputData(u"file:///d/in.xml"_qs, "<a/>"), out, nullptr,
                                                            false, errs, messages));
    ASSERT_EQ(errs->getCount(), 1);
    EXPECT_EQ(errs->getXMLErr(0), forg);
    // This variant ignores FORG0001 as well as warnings, so the same two errors leave none and the
    // run succeeds.
    EXPECT_TRUE(p->TransformFromXMLInputDataIgnoreWarningsFORG0001XTDE0980XPTY0004(
        Stylesheet(), New<CyXSLTParameters>(), InputData(u"file:///d/in.xml"_qs, "<a/>"), out, nullptr, false, errs,
        messages));
    // The variable still holds the result of the first call; without the reset the last check
    // would pass even if nothing were delivered.
    output = nullptr;
    EXPECT_TRUE(p->TransformFromXMLInputDataIgnoreWarningsFORG0001XTDE0980XPTY0004(
        Stylesheet(), New<CyXSLTParameters>(), InputData(u"file:///d/in.xml"_qs, "<a/>"), url, nullptr, output, errs,
        messages));
    EXPECT_TRUE(output);
}

TEST(XSLTProcessor, ValidationVariants) {
    const Ref<CyFakeXSLTProcessor> p = New<CyFakeXSLTProcessor>();
    // Location and reason are the same for each error made here, so just the ID and the severity
    // can decide what a filter drops.
    const auto e = [](const char16_t *ID, TyXMLErrSeverity Severity) {
        return Err(u"file:///d/s.xsl"_qs, u"r"_qs, QString::fromUtf16(ID), Severity);
    };
    const Ref<IyXMLErr> fodc2 = e(u"FODC0002", TyXMLErrSeverity::errError);
    const Ref<IyXMLErr> otherWarning = e(u"W9", TyXMLErrSeverity::errWarning);
    const Ref<IyXMLErr> xtde40 = e(u"XTDE0040", TyXMLErrSeverity::errError);
    Ref<IyXMLErrs> errs;

    p->Errors = Errs({fodc2});
    EXPECT_TRUE(p->ValidateIgnoreTermination(Stylesheet(), New<CyXSLTParameters>(), true, errs));
    EXPECT_EQ(errs->getCount(), 0);
    // This filter keeps warnings.
    p->Errors = Errs({fodc2, otherWarning});
    EXPECT_FALSE(p->ValidateIgnoreTermination(Stylesheet(), New<CyXSLTParameters>(), true, errs));
    ASSERT_EQ(errs->getCount(), 1);
    EXPECT_EQ(errs->getXMLErr(0), otherWarning);
    // The same list seen by the opposite filter: W9 is dropped, FODC0002 stays, and validation
    // fails again.
    EXPECT_TRUE(p->ValidateIgnoreWarnings(Stylesheet(), New<CyXSLTParameters>(), false, errs) == false);

    p->Errors = Errs({xtde40, otherWarning});
    // Both entries go, XTDE0040 by its ID and W9 by its severity, which leaves none and makes this
    // a success.
    EXPECT_TRUE(
        p->ValidateIgnoreInitialTemplateDoesNotExistAndWarning(Stylesheet(), New<CyXSLTParameters>(), false, errs));
    p->Errors = Errs({otherWarning});
    EXPECT_TRUE(p->ValidateIgnoreWarnings(Stylesheet(), New<CyXSLTParameters>(), false, errs));

    // A successful validation leaves the list alone.
    p->Errors = nullptr;
    // An existing empty list, so that a call that swapped in a new list or null could be told from
    // one that left it alone.
    const Ref<IyXMLErrs> before = Errs({});
    errs = before;
    EXPECT_TRUE(p->ValidateIgnoreTermination(Stylesheet(), New<CyXSLTParameters>(), true, errs));
    EXPECT_EQ(errs, before);
    // The first entry belongs to the first call of this test, which passed true for the flag
    // before the out-parameter.
    EXPECT_EQ(p->Calls.first(), u"validate with source"_qs);
    p->Can = false;
    EXPECT_FALSE(p->CanTransform(Stylesheet()->getFiletype()));
}

} // namespace
