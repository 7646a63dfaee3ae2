// Capped and filtered error lists, clusters, one-error lists and the MSXML
// error adapters.
#include "ProcessorFakes.h"

#include "XML/XMLError_y.h"
#include "XMLProcessor/FatalXMLErrs_y.h"
#include "XMLProcessor/MSXMLErrs_y.h"
#include "XMLProcessor/XMLErrCluster_y.h"

#include <gtest/gtest.h>

namespace {

// Checks the wrappers that stand between a source of errors and its reader: a cap on long lists,
// filters by id or severity, a cluster of several lists, and adapters that present one fixed error
// or a parser's error object as a list. The tests build a source with Numbered or with the fakes
// below, wrap it and read it back through the list interface. References are compared where a
// wrapper must hand on the same object, and texts where it makes a new one. Setting a description
// on either side tells a live view from a snapshot.
Ref<IyXMLErrs> Numbered(int Count) {
    std::vector<Ref<IyXMLErr>> errors;
    // The index becomes the reason, so an error can be recognised by its place: the last of
    // Numbered(7) reads "6." once getReason has added its period.
    for (int i = 0; i < Count; ++i)
        errors.push_back(Err(u"file:///d/a.xml"_qs, QString::number(i), QString(), TyXMLErrSeverity::errError));
    return Errs(errors);
}

TEST(XMLErrsMaxCount, AViewOfAtMostAHundredThenHowManyMore) {
    const Ref<IyXMLErrs> many = Numbered(250);
    // 250 errors give 101 entries: the first 100 as they are, then one made-up error that counts
    // the rest, 250 - 100 = 150.
    const Ref<IyXMLErrs> capped = New<CyXMLErrsMaxCount>(many);
    EXPECT_EQ(capped->getCount(), 101);
    EXPECT_EQ(capped->getXMLErr(99), many->getXMLErr(99));
    const Ref<IyXMLErr> more = capped->getXMLErr(100);
    EXPECT_EQ(more->getReason(), u"150 more errors."_qs);
    EXPECT_EQ(more->getSeverity(), TyXMLErrSeverity::errError);
    // The summary error needs a location as well, so it names the file of the errors it stands
    // for.
    EXPECT_EQ(more->getLocation()->getURL(), many->getXMLErr(100)->getLocation()->getURL());
    // The cap limits getCount, not access: an index beyond the summary still reaches the source's
    // own error.
    EXPECT_EQ(capped->getXMLErr(150), many->getXMLErr(150));
    // A list of one more than the cap is shown whole: the processor's own
    // count of what it did not keep ends such a list.
    for (const int count : {7, 100, 101})
        EXPECT_EQ(New<CyXMLErrsMaxCount>(Numbered(count))->getXMLErr(count - 1)->getReason(),
                  QString::number(count - 1) + u'.');
    // The capped list has no description of its own; setting one writes through to the source.
    capped->setDescription(u"d"_qs);
    EXPECT_EQ(many->getDescription(), u"d"_qs);
}

TEST(XMLErrsFilters, WhatEachDrops) {
    // URL and reason are the same throughout, so a filter can tell these errors apart by id and
    // severity alone.
    const auto e = [](const char16_t *ID, TyXMLErrSeverity Severity) {
        return Err(u"file:///d/a.xml"_qs, u"r"_qs, QString::fromUtf16(ID), Severity);
    };
    using S = TyXMLErrSeverity;
    // Near misses stand beside the ids to be dropped: cvc-id.4 next to cvc-id.1 and cvc-id.3, and
    // fodc0005 in lower case next to FODC0005.
    const std::vector<Ref<IyXMLErr>> all = {
        e(u"cvc-id.1", S::errError), e(u"cvc-id.3", S::errError),
        e(u"XTDE0040", S::errError), e(u"FODC0002", S::errError),
        e(u"FODC0005", S::errFatal), e(u"fodc0005", S::errError),
        e(u"FOUT1170", S::errError), e(u"", S::errTermination),
        e(u"FORG0001", S::errError), e(u"XTDE0980", S::errError),
        e(u"XPTY0004", S::errError), e(u"", S::errWarning),
        e(u"", S::errInfo),          e(u"", S::errOk),
        e(u"cvc-id.4", S::errError),
    };
    // Turns a filtered list into one string for comparison. An error without an id shows its
    // severity's ordinal instead: 2 information, 3 ok, 4 termination, 5 warning.
    const auto kept = [&](const Ref<IyXMLErrs> &Filtered) {
        QStringList ids;
        for (int32_t i = 0; i < Filtered->getCount(); ++i) {
            const Ref<IyXMLErr> err = Filtered->getXMLErr(i);
            ids << (err->getReasonID().isEmpty() ? QString::number(int(err->getSeverity())) : err->getReasonID());
        }
        return ids.join(u' ');
    };
    const Ref<IyXMLErrs> source = Errs(all, u"source"_qs);
    // Drops cvc-id.1 and cvc-id.3 but keeps cvc-id.4, so the match is not on the common prefix.
    EXPECT_EQ(kept(New<CyXMLErrsIgnoreIDREF>(source)),
              u"XTDE0040 FODC0002 FODC0005 fodc0005 FOUT1170 4 FORG0001 XTDE0980 XPTY0004 5 2 3 cvc-id.4"_qs);
    EXPECT_EQ(kept(New<CyXMLErrsIgnoreInitialTemplateDoesNotExistAndWarning>(source)),
              u"cvc-id.1 cvc-id.3 FODC0002 FODC0005 fodc0005 FOUT1170 4 FORG0001 XTDE0980 XPTY0004 2 3 cvc-id.4"_qs);
    // Besides the termination itself (4), this filter drops FODC0002, FODC0005 and FOUT1170, while
    // the lower-case fodc0005 stays.
    EXPECT_EQ(kept(New<CyXMLErrsIgnoreTermination>(source)),
              u"cvc-id.1 cvc-id.3 XTDE0040 fodc0005 FORG0001 XTDE0980 XPTY0004 5 2 3 cvc-id.4"_qs);
    EXPECT_EQ(kept(New<CyXMLErrsIgnoreWarnings>(source)),
              u"cvc-id.1 cvc-id.3 XTDE0040 FODC0002 FODC0005 fodc0005 FOUT1170 4 FORG0001 XTDE0980 XPTY0004 2 3 "
              u"cvc-id.4"_qs);
    // The three ids in the class name go together with the warning (5); errors with other ids
    // stay.
    EXPECT_EQ(kept(New<CyXMLErrsIgnoreWarningsFORG0001XTDE0980XPTY0004>(source)),
              u"cvc-id.1 cvc-id.3 XTDE0040 FODC0002 FODC0005 fodc0005 FOUT1170 4 2 3 cvc-id.4"_qs);
}

TEST(XMLErrsFilters, SnapshotsWithTheirOwnDescription) {
    // The list is held by its own type as well, so that an error can be added behind the source's
    // back after the filter is made.
    const Ref<CyFastObjectList<IyXMLErr>> items = New<CyFastObjectList<IyXMLErr>>();
    const Ref<IyXMLErrs> source = New<CyXMLErrs>(Ref<IyFastObjectList<IyXMLErr>>(items), u"before"_qs);
    const Ref<IyXMLErrs> filtered = New<CyXMLErrsIgnoreWarnings>(source);
    EXPECT_EQ(filtered->getCount(), 0);
    EXPECT_EQ(filtered->getDescription(), u"before"_qs);
    // This is no warning and would pass the filter, so the count of 0 below shows that the filter
    // read its source when it was constructed.
    items->InsertAtEnd(Err(u"file:///d/a.xml"_qs, u"r"_qs, QString(), TyXMLErrSeverity::errError));
    source->setDescription(u"after"_qs);
    EXPECT_EQ(filtered->getCount(), 0);
    EXPECT_EQ(filtered->getDescription(), u"before"_qs);
    // Unlike the capped list, a filter keeps its description to itself, in both directions.
    filtered->setDescription(u"own"_qs);
    EXPECT_EQ(source->getDescription(), u"after"_qs);
}

TEST(XMLErrCluster, CappedMembersInOrder) {
    const Ref<IyXMLErrs> many = Numbered(150);
    // The constructor's list becomes member 0 and is capped on the way in: 150 errors read as 100
    // and "50 more errors."
    const Ref<IyXMLErrCluster> cluster = New<CyXMLErrCluster>(many);
    ASSERT_EQ(cluster->getCount(), 1);
    EXPECT_EQ(cluster->getXMLErrs(0)->getCount(), 101);
    EXPECT_EQ(cluster->getXMLErrs(0)->getXMLErr(100)->getReason(), u"50 more errors."_qs);

    const Ref<IyXMLErr> one = Err(u"file:///d/b.xml"_qs, u"one"_qs, QString(), TyXMLErrSeverity::errOk);
    // A single error is wrapped in a list of its own that carries the given description; the error
    // object stays the same.
    cluster->Add(u"b is valid"_qs, one);
    cluster->Add(many);
    // An empty list still takes a place, so the count is 1 from the constructor and 3 from Add.
    cluster->Add(Errs({}));
    ASSERT_EQ(cluster->getCount(), 4);
    EXPECT_EQ(cluster->getXMLErrs(1)->getDescription(), u"b is valid"_qs);
    ASSERT_EQ(cluster->getXMLErrs(1)->getCount(), 1);
    EXPECT_EQ(cluster->getXMLErrs(1)->getXMLErr(0), one);
    EXPECT_EQ(cluster->getXMLErrs(2)->getXMLErr(5), cluster->getXMLErrs(0)->getXMLErr(5));
    EXPECT_EQ(cluster->getXMLErrs(3)->getCount(), 0);
    // The description set on a member passes through its cap to the list that was added.
    cluster->getXMLErrs(2)->setDescription(u"set through the cluster"_qs);
    EXPECT_EQ(many->getDescription(), u"set through the cluster"_qs);
}

TEST(FatalXMLErrs, OneErrorAtEveryIndex) {
    const Ref<IyProcessorInfo> info = New<CyProcessorInfo>(u"P"_qs, u"P 1"_qs);
    // The argument replaces %s in the template; the braces around it are plain text and stay in
    // the message.
    const Ref<IyXMLErrs> list = New<CyFatalXMLErrs>(
        info, u"file:///d/a.xml"_qs,
        u"There is no DTD or Schema associated with this file. Please associate a DTD or Schema with namespace {%s}."_qs,
        TyArgs{u"urn:n"_qs}, TyXMLErrSeverity::errError);
    EXPECT_EQ(list->getCount(), 1);
    // The index is ignored: 5 gives the same object as 0, although the count is 1.
    EXPECT_EQ(list->getXMLErr(0), list->getXMLErr(5));
    const Ref<IyXMLErr> err = list->getXMLErr(0);
    EXPECT_EQ(err->getReason(),
              u"There is no DTD or Schema associated with this file. Please associate a DTD or Schema with namespace "
              u"{urn:n}."_qs);
    EXPECT_EQ(err->getProcessorInfo(), info);
    // -1 stands for a line or position that was not given.
    EXPECT_EQ(err->getLocation()->getLine(), -1);
    EXPECT_EQ(err->getLocation()->getLinepos(), -1);
    ASSERT_TRUE(err->getReasonParameters());
    // The argument is already part of the reason, so it is not repeated as a parameter; the
    // parameter list is empty rather than null.
    EXPECT_EQ(err->getReasonParameters()->getCount(), 0);
    EXPECT_TRUE(list->getDescription().isEmpty());

    // The other constructor takes a finished reason and a full location, with no template to fill;
    // the period is still added.
    const Ref<IyXMLErrs> plain = New<CyFatalXMLErrs>(info, New<CyXMLLocation>(u"file:///d/a.xml"_qs, 3, 4), u"Fine"_qs,
                                                     u"doc"_qs, u"ID"_qs, TyXMLErrSeverity::errOk);
    EXPECT_EQ(plain->getXMLErr(1)->getReason(), u"Fine."_qs);
    EXPECT_EQ(plain->getXMLErr(0)->getReasonID(), u"ID"_qs);
    EXPECT_EQ(plain->getXMLErr(0)->getSeverity(), TyXMLErrSeverity::errOk);
    EXPECT_EQ(plain->getXMLErr(0)->getLocation()->getLine(), 3);
}

// The index is not checked here, so a reader must stay below getCount. Tests fill Errors directly.
class CyTestMSXMLErrors : public CyObject, public virtual IyMSXMLErrors {
public:
    int32_t getCount() override { return int32_t(Errors.size()); }
    Ref<IyMSXMLError> getMSXMLErrors(int32_t Index) override { return Errors[size_t(Index)]; }
    std::vector<Ref<IyMSXMLError>> Errors;
};

// A parser error with fixed answers, except for the public fields, which a test may change even
// after an adapter has been built on it.
class CyTestXMLError : public CyObject, public virtual IyXMLError {
public:
    QString getLongDisplayMessage() override { return QString(); }
    QString getShortDisplayMessage() override { return QString(); }
    QString getURL() override { return u"file:///d/a.xml"_qs; }
    int32_t getLine() override { return 12; }
    int32_t getLinepos() override { return 5; }
    QString getReason() override { return u"Broken"_qs; }
    int32_t getReasonCode() override { return Code; }
    Ref<IyXMLAddress> getXMLAddressWithText() override { return Address; }
    QString getXPath() override { return u"/a[1]"_qs; }
    Ref<IyMSXMLErrors> getMSXMLErrors() override { return Errors; }
    // With -1 the adapter reports an empty reason id.
    int32_t Code = -1;
    Ref<IyXMLAddress> Address = New<CyXMLAddress>(New<CyFastIntegerList>(), false, false, false);
    // Null by default, which makes the adapter present this error itself as a list of one.
    Ref<IyMSXMLErrors> Errors;
};

TEST(MSXMLErrs, AnErrorWithoutAList) {
    const Ref<CyTestXMLError> source = New<CyTestXMLError>();
    const Ref<IyProcessorInfo> info = New<CyProcessorInfo>(u"MSXML"_qs, u"MSXML 6"_qs);
    const Ref<IyXMLErrs> list = New<CyMSXMLErrs>(info, source);
    ASSERT_EQ(list->getCount(), 1);
    // Without an inner list the index does not matter: 3 is accepted although the count is 1.
    const Ref<IyXMLErr> err = list->getXMLErr(3);
    EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errError);
    EXPECT_EQ(err->getReason(), u"Broken."_qs);
    EXPECT_TRUE(err->getReasonDoc().isEmpty());
    EXPECT_TRUE(err->getReasonID().isEmpty());
    EXPECT_EQ(err->getReasonParameters()->getCount(), 0);
    EXPECT_EQ(err->getProcessorInfo(), info);
    const Ref<IyXMLLocation> location = err->getLocation();
    EXPECT_EQ(location->getLine(), 12);
    EXPECT_EQ(location->getLinepos(), 5);
    EXPECT_EQ(location->getLine2(), -1);
    EXPECT_EQ(location->getXMLAddressWithText(), source->Address);
    EXPECT_EQ(location->getXPath(), u"/a[1]"_qs);
    // The location is built anew on each call, so two calls differ by reference and yet compare as
    // equal.
    EXPECT_NE(location, err->getLocation());
    EXPECT_EQ(location->CompareToObject(err->getLocation()), 0);

    // The id is the code as eight upper-case hexadecimal digits: 10 gives 0x0000000A. The second
    // code is negative as an int32_t, and its 32 bits must be printed unsigned.
    for (const auto &[code, id] : {std::pair{10, u"0x0000000A"_qs}, std::pair{int32_t(0xC00CE00A), u"0xC00CE00A"_qs}}) {
        // The error was fetched before this change and still shows the new code, so it reads its
        // source at each call.
        source->Code = code;
        EXPECT_EQ(err->getReasonID(), id);
    }
}

TEST(MSXMLErrs, AListOfMSXMLErrors) {
    const Ref<CyTestXMLError> source = New<CyTestXMLError>();
    const Ref<CyTestMSXMLErrors> errors = New<CyTestMSXMLErrors>();
    // One error for each of three severities, in an order that lets the index name the severity
    // expected below.
    for (auto severity :
         {TyMSXMLErrorSeverity::sevError, TyMSXMLErrorSeverity::sevWarning, TyMSXMLErrorSeverity::sevInfo})
        errors->Errors.push_back(
            New<CyMSXMLError>(u"file:///d/s.xsd"_qs, u"r"_qs, u"rdoc"_qs, u"cvc-x"_qs, severity, 7, 8, u"/x"_qs));
    source->Errors = errors;
    const Ref<IyXMLErrs> list = New<CyMSXMLErrs>(New<CyProcessorInfo>(u"MSXML"_qs, u"MSXML"_qs), source);
    ASSERT_EQ(list->getCount(), 3);
    const Ref<IyXMLErr> second = list->getXMLErr(1);
    EXPECT_EQ(second->getSeverity(), TyXMLErrSeverity::errWarning);
    EXPECT_EQ(list->getXMLErr(2)->getSeverity(), TyXMLErrSeverity::errInfo);
    EXPECT_EQ(second->getReasonID(), u"cvc-x"_qs);
    // The list's errors have "rdoc" here, but the adapter does not pass it on.
    EXPECT_TRUE(second->getReasonDoc().isEmpty());
    EXPECT_EQ(second->getLocation()->getURL(), u"file:///d/s.xsd"_qs);
    EXPECT_EQ(second->getLocation()->getLine(), 7);
    EXPECT_EQ(second->getLocation()->getLinepos(), 8);
    // The adapter wraps the inner error again at each call, so callers cannot rely on reference
    // equality between two reads.
    EXPECT_NE(list->getXMLErr(1), second);
}

} // namespace
