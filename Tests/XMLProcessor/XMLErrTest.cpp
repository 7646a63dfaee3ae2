// Error values and error lists, and the XML layer's errors made through them.
#include "XMLProcessor/XMLErr_y.h"

#include "Collections/Exception_y.h"

#include <gtest/gtest.h>

namespace {

// Checks single error values, the lists that hold them and the factory through which the XML layer
// creates them. Errors are built with each form of constructor, from a bare reason up to a
// parser's error object, and read back to see which defaults fill the gaps. At makes errors that
// differ in place alone, for sorting and for lists. The factory is shared state: the last test
// removes it, installs it and removes it again, and the order of those calls decides which type of
// error comes back.
class CyTestMSXMLError : public CyObject, public virtual IyMSXMLError {
public:
    int32_t getLine() override { return 12; }
    int32_t getLinepos() override { return 4; }
    QString getReason() override { return QStringLiteral("Bad"); }
    QString getReasonDoc() override { return QStringLiteral("doc"); }
    QString getReasonID() override { return QStringLiteral("cvc-id.1"); }
    Ref<IyFastStringList> getReasonParameters() override { return Parameters; }
    // The success severity has to come out as errOk, a value with no error in it.
    TyMSXMLErrorSeverity getSeverity() override { return TyMSXMLErrorSeverity::sevSuccess; }
    QString getURL() override { return QStringLiteral("file:///s.xml"); }
    QString getXPath() override { return QStringLiteral("/a[1]"); }
    Ref<IyXMLAddress> getXMLAddressWithText() override { return Address; }
    // Kept in a field so that the test can check that the very same list is handed on.
    Ref<IyFastStringList> Parameters = New<CyFastStringList>();
    Ref<IyXMLAddress> Address = New<CyXMLAddress>(New<CyFastIntegerList>(), false, false, false);
};

// Reason and severity are fixed, which leaves URL, line and position as the differences a
// comparison can find.
Ref<IyXMLErr> At(const char *URL, int32_t Line, int32_t Linepos) {
    return New<CyXMLErr>(Ref<IyXMLLocation>(New<CyXMLLocation>(QString::fromUtf8(URL), Line, Linepos)),
                         QStringLiteral("r"), TyXMLErrSeverity::errError);
}

// The numeric values and the one-byte size are pinned, so reordering the enumerators or adding one
// in the middle fails here.
TEST(XMLErrs, SeverityOrdinals) {
    EXPECT_EQ(int(TyXMLErrSeverity::errError), 0);
    EXPECT_EQ(int(TyXMLErrSeverity::errFatal), 1);
    EXPECT_EQ(int(TyXMLErrSeverity::errInfo), 2);
    EXPECT_EQ(int(TyXMLErrSeverity::errOk), 3);
    EXPECT_EQ(int(TyXMLErrSeverity::errTermination), 4);
    EXPECT_EQ(int(TyXMLErrSeverity::errWarning), 5);
    EXPECT_EQ(sizeof(TyXMLErrSeverity), 1u);
}

TEST(XMLErrs, ReasonsEndWithAPeriod) {
    struct Case {
        const char *Reason, *Read;
    };
    // A period is added unless the text already ends in a period, an exclamation mark or a
    // question mark. A closing quotation mark does not count as an end, an empty reason stays
    // empty, and a trailing space is not trimmed: "space " reads "space .".
    for (const Case &c : {Case{"Bad value", "Bad value."}, Case{"Say \"x\"", "Say \"x\"."}, Case{"Stop!", "Stop!"},
                          Case{"Why?", "Why?"}, Case{"Done.", "Done."}, Case{"", ""}, Case{"space ", "space ."}}) {
        const Ref<IyXMLErr> e = New<CyXMLErr>(QString::fromUtf8(c.Reason));
        EXPECT_EQ(e->getReason(), QString::fromUtf8(c.Read)) << c.Reason;
    }
}

TEST(XMLErrs, ShortFormsFillTheRest) {
    // Two short forms, a reason alone and a location with a reason, must leave the same defaults.
    for (const Ref<IyXMLErr> &e :
         {Ref<IyXMLErr>(New<CyXMLErr>(QStringLiteral("x"))),
          Ref<IyXMLErr>(
              New<CyXMLErr>(Ref<IyXMLLocation>(New<CyXMLLocation>(QStringLiteral("a.xml"))), QStringLiteral("x")))}) {
        // An error built without a severity counts as ok, so a caller that reports a failure has
        // to name one.
        EXPECT_EQ(e->getSeverity(), TyXMLErrSeverity::errOk);
        EXPECT_EQ(e->getReasonDoc(), QString());
        EXPECT_EQ(e->getReasonID(), QString());
        // Missing parameters are null and need a check before use, while the processor info is
        // present with empty names.
        EXPECT_FALSE(e->getReasonParameters());
        ASSERT_TRUE(e->getProcessorInfo());
        EXPECT_EQ(e->getProcessorInfo()->getName(), QString());
        EXPECT_EQ(e->getProcessorInfo()->getNameWithVersion(), QString());
    }
    // In this form the first string is the URL, from which a location without line or position is
    // made.
    const Ref<IyXMLErr> urlOnly = New<CyXMLErr>(QStringLiteral("b.xml"), QStringLiteral("r"),
                                                TyXMLErrSeverity::errWarning);
    EXPECT_EQ(urlOnly->getLocation()->getURL(), QStringLiteral("b.xml"));
    EXPECT_EQ(urlOnly->getLocation()->getLine(), -1);
    EXPECT_EQ(urlOnly->getSeverity(), TyXMLErrSeverity::errWarning);
    const Ref<IyXMLErr> full = New<CyXMLErr>(
        New<CyProcessorInfo>(QStringLiteral("P"), QStringLiteral("P 1")), New<CyXMLLocation>(QStringLiteral("c.xml")),
        QStringLiteral("r"), QStringLiteral("d"), QStringLiteral("id"), nullptr, TyXMLErrSeverity::errFatal);
    EXPECT_EQ(full->getProcessorInfo()->getNameWithVersion(), QStringLiteral("P 1"));
    EXPECT_EQ(full->getReasonID(), QStringLiteral("id"));
}

TEST(XMLErrs, FromAnMSXMLError) {
    const Ref<CyTestMSXMLError> m = New<CyTestMSXMLError>();
    const Ref<IyXMLErr> e = New<CyXMLErr>(New<CyProcessorInfo>(QStringLiteral("MSXML"), QStringLiteral("MSXML 6")), m);
    EXPECT_EQ(e->getSeverity(), TyXMLErrSeverity::errOk);
    EXPECT_EQ(e->getLocation()->getLine(), -1);
    EXPECT_EQ(e->getLocation()->getLinepos(), -1);
    EXPECT_EQ(e->getLocation()->getURL(), QStringLiteral("file:///s.xml"));
    EXPECT_EQ(e->getLocation()->getXPath(), QStringLiteral("/a[1]"));
    EXPECT_EQ(e->getLocation()->getXMLAddressWithText(), m->Address);
    EXPECT_EQ(e->getReason(), QStringLiteral("Bad."));
    EXPECT_EQ(e->getReasonDoc(), QStringLiteral("doc"));
    EXPECT_EQ(e->getReasonID(), QStringLiteral("cvc-id.1"));
    // The parameter list is shared with the source, not copied.
    EXPECT_EQ(e->getReasonParameters().get(), m->Parameters.get());
}

TEST(XMLErrs, SortByURLLineAndPosition) {
    const Ref<IyFastObjectList<IyXMLErr>> list = New<CyFastObjectList<IyXMLErr>>(std::vector<Ref<IyXMLErr>>{
        At("b.xml", 3, 1), At("a.xml", 10, 2), At("a.xml", 2, 9), At("a.xml", 2, 1), At("A.xml", 50, 1)});
    list->Sort();
    const char *expected[][1] = {{"A.xml:50:1"}, {"a.xml:2:1"}, {"a.xml:2:9"}, {"a.xml:10:2"}, {"b.xml:3:1"}};
    for (int32_t i = 0; i < list->getCount(); ++i) {
        const Ref<IyXMLLocation> l = list->getItems(i)->getLocation();
        EXPECT_EQ(QStringLiteral("%1:%2:%3").arg(l->getURL()).arg(l->getLine()).arg(l->getLinepos()),
                  QString::fromUtf8(expected[i][0]));
    }
    // Two separate objects with equal contents count as the same.
    EXPECT_TRUE(At("a.xml", 2, 1)->IsSameAsObject(At("a.xml", 2, 1)));
    // Something that is not an error: the identity order, nothing raised.
    const Ref<IyXMLErr> e = At("a.xml", 2, 1);
    const Ref<IyObject> other = New<CyXMLLocation>(QStringLiteral("a.xml"), 2, 1);
    EXPECT_NE(e->CompareToObject(other), 0);
    // An error built from a null location must also be comparable without a crash.
    EXPECT_NE(New<CyXMLErr>(Ref<IyXMLLocation>())->CompareToObject(e), 0);
}

TEST(XMLErrs, Lists) {
    const Ref<IyXMLErrs> two = New<CyXMLErrs>(std::vector<Ref<IyXMLErr>>{At("a", 1, 1), At("a", 2, 2)});
    const Ref<IyXMLErrs> three = New<CyXMLErrs>(
        std::vector<Ref<IyXMLErr>>{At("b", 1, 1), At("b", 2, 2), At("b", 3, 3)});
    // Joining lists appends them in order, 2 + 3 = 5, and keeps the error objects themselves. The
    // result starts with an empty description.
    const Ref<IyXMLErrs> both = New<CyXMLErrs>(std::vector<Ref<IyXMLErrs>>{two, three});
    EXPECT_EQ(both->getCount(), 5);
    EXPECT_EQ(both->getXMLErr(0).get(), two->getXMLErr(0).get());
    EXPECT_EQ(both->getXMLErr(1).get(), two->getXMLErr(1).get());
    EXPECT_EQ(both->getDescription(), QString());

    const Ref<IyFastObjectList<IyXMLErr>> shared = New<CyFastObjectList<IyXMLErr>>();
    // This form is a live view of the given list: an error inserted afterwards raises the count
    // from 0 to 1.
    const Ref<IyXMLErrs> view = New<CyXMLErrs>(shared, QStringLiteral("Run"));
    EXPECT_EQ(view->getCount(), 0);
    shared->InsertAtEnd(At("c", 1, 1));
    EXPECT_EQ(view->getCount(), 1);
    EXPECT_EQ(view->getDescription(), QStringLiteral("Run"));
    view->setDescription(QStringLiteral("Other"));
    EXPECT_EQ(view->getDescription(), QStringLiteral("Other"));
    EXPECT_EQ(New<CyXMLErrs>(At("d", 1, 1))->getCount(), 1);
    EXPECT_EQ(New<CyXMLErrs>()->getCount(), 0);
}

TEST(XMLErrs, AnIndexOutsideTheListRaises) {
    const Ref<IyXMLErrs> one = New<CyXMLErrs>(At("a", 1, 1));
    // Valid indexes run from 0 to count - 1. The one just past the end, a negative one and index 0
    // of an empty list all raise.
    EXPECT_THROW(one->getXMLErr(1), QuintleException);
    EXPECT_THROW(one->getXMLErr(-1), QuintleException);
    EXPECT_THROW(New<CyXMLErrs>()->getXMLErr(0), QuintleException);
}

TEST(XMLErrs, TheXMLLayerMakesErrorsThroughTheInstalledFactory) {
    const Ref<IyXMLLocation> l = New<CyXMLLocation>(QStringLiteral("f.xml"), 1, 2);
    // Starts from a known state with no factory installed. CreateXMLErr must still give a usable
    // error then, of another type than CyXMLErr but with the period and a processor info.
    FinalizeXMLErr();
    const Ref<IyXMLErr> plain = CreateXMLErr(l, QStringLiteral("r"), QString(), QStringLiteral("TNWK001"),
                                             TyXMLErrSeverity::errError);
    EXPECT_FALSE(plain.supports<CyXMLErr>());
    EXPECT_EQ(plain->getReason(), QStringLiteral("r."));
    EXPECT_TRUE(plain->getProcessorInfo());
    InitializeXMLErr();
    const Ref<IyXMLErr> e = CreateXMLErr(l, QStringLiteral("r"), QString(), QStringLiteral("TNWK001"),
                                         TyXMLErrSeverity::errError);
    EXPECT_TRUE(e.supports<CyXMLErr>());
    EXPECT_EQ(e->getReasonID(), QStringLiteral("TNWK001"));
    // The location is passed on by reference.
    EXPECT_EQ(e->getLocation().get(), l.get());
    // Errors of the two types compare as the same when their contents agree.
    EXPECT_TRUE(e->IsSameAsObject(plain));
    // Removes the factory again, so that later tests in the same process do not inherit it.
    FinalizeXMLErr();
}

} // namespace
