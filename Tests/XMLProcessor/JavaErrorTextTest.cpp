// The error text of the Java error writer, read into errors.
#include "XMLProcessor/JavaXMLErrs_y.h"

#include "Collections/Fast/FastList_y.h"

#include <gtest/gtest.h>

namespace {

// U+FFFF is no character of Unicode text, so it can part the fields without being escaped. One
// closes a field and two in a row close a record.
const QChar End(0xFFFF);

// One record as the writer writes it: labelled fields, each closed by
// U+FFFF, the record by one more.
QString RecordText(const QString &Reason, const QString &Severity = QStringLiteral("E"), const QString &Line = "3",
                   const QStringList &Parameters = {}) {
    // Each field carries its label. The fixed ones come first, and the parameters follow under one
    // repeated label, so their number is free.
    QStringList fields = {"URL=file:///d/a.xml", "Line=" + Line,  "LinePos=7",        "Offset=-1",
                          "Reason=" + Reason,    "ReasonDoc=doc", "ReasonID=cvc-x.1", "Severity=" + Severity};
    for (const QString &p : Parameters)
        fields << "ReasonParameter=" + p;
    QString text;
    for (const QString &f : fields)
        text += f + End;
    // The last field has already put one U+FFFF at the end; this second one makes the pair that
    // closes the record.
    return text + End;
}

Ref<IyProcessorInfo> Info() { return New<CyProcessorInfo>(QStringLiteral("Xerces"), QStringLiteral("Xerces 2.12.2")); }

// The list goes away when this returns while the error lives on, so an error must not depend on
// the list it came from.
Ref<IyXMLErr> First(const QString &Text, bool ReasonRaw = false) {
    const Ref<IyXMLErrs> errs = New<CyJavaXMLErrs>(Info(), Text, ReasonRaw);
    return errs->getXMLErr(0);
}

} // namespace

TEST(JavaErrorText, CountsOnlyClosedRecords) {
    const QString three = RecordText("one") + RecordText("two") + RecordText("three");
    EXPECT_EQ(New<CyJavaXMLErrs>(Info(), three, false)->getCount(), 3);
    QString unclosed = RecordText("four");
    // Takes away both closing marks, the field's and the record's. The text of the fourth record
    // stays behind the three closed ones, yet the count remains 3.
    unclosed.chop(2);
    EXPECT_EQ(New<CyJavaXMLErrs>(Info(), three + unclosed, false)->getCount(), 3);
    EXPECT_EQ(New<CyJavaXMLErrs>(Info(), QString(), false)->getCount(), 0);
}

// The reason is written with blanks and a line end around it and is read as "bad element.",
// trimmed and with a full stop. The other texts come through as they were written.
TEST(JavaErrorText, ReadsEveryField) {
    const Ref<IyXMLErr> err = First(RecordText(QStringLiteral("  bad element \r\n"), "E", "3", {"0123456789", "x"}));
    EXPECT_EQ(err->getLocation()->getURL(), QStringLiteral("file:///d/a.xml"));
    EXPECT_EQ(err->getLocation()->getLine(), 3);
    EXPECT_EQ(err->getLocation()->getLinepos(), 7);
    EXPECT_EQ(err->getReason(), QStringLiteral("bad element."));
    EXPECT_EQ(err->getReasonDoc(), QStringLiteral("doc"));
    EXPECT_EQ(err->getReasonID(), QStringLiteral("cvc-x.1"));
    ASSERT_EQ(err->getReasonParameters()->getCount(), 2);
    EXPECT_EQ(err->getReasonParameters()->getValues(0), QStringLiteral("0123456789"));
    EXPECT_EQ(err->getReasonParameters()->getValues(1), QStringLiteral("x"));
    // A record without parameters gives an empty list, not nil, so a caller can ask for its count
    // unchecked.
    EXPECT_EQ(First(RecordText("x"))->getReasonParameters()->getCount(), 0);
    EXPECT_EQ(err->getProcessorInfo()->getNameWithVersion(), QStringLiteral("Xerces 2.12.2"));
}

// Trimming happens in both modes. Raw mode leaves out just the added full stop, and a reason that
// already ends in one does not get a second.
TEST(JavaErrorText, ReasonTakesTheFullStopUnlessRaw) {
    struct Row {
        const char *Written;
        bool Raw;
        const char *Read;
    } rows[] = {
        {" no stop \r\n", false, "no stop."},
        {"has stop.", false, "has stop."},
        {" no stop \r\n", true, "no stop"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(First(RecordText(QString::fromUtf8(row.Written)), row.Raw)->getReason(), QString::fromUtf8(row.Read))
            << row.Written;
}

TEST(JavaErrorText, SeverityLetters) {
    const std::pair<const char *, TyXMLErrSeverity> rows[] = {
        {"E", TyXMLErrSeverity::errError}, {"F", TyXMLErrSeverity::errFatal},       {"M", TyXMLErrSeverity::errInfo},
        {"O", TyXMLErrSeverity::errOk},    {"T", TyXMLErrSeverity::errTermination}, {"W", TyXMLErrSeverity::errWarning},
    };
    for (const auto &[letter, severity] : rows)
        EXPECT_EQ(First(RecordText("r", QString::fromLatin1(letter)))->getSeverity(), severity) << letter;
}

// Text from outside the program never ends the process: a short record or
// an unknown letter is an error carrying the raw text.
TEST(JavaErrorText, MalformedRecordsBecomeErrorsWithTheRawText) {
    // The first text is a closed record with two fields instead of the full set. The second has
    // all its fields but a severity letter that is not among the six known ones.
    const QString shortRecord = QStringLiteral("URL=file:///d/a.xml") + End + "Line=1" + End + End;
    const QString unknownLetter = RecordText("odd", "Q");
    for (const QString &text : {shortRecord, unknownLetter}) {
        const Ref<IyXMLErrs> errs = New<CyJavaXMLErrs>(Info(), text, false);
        ASSERT_EQ(errs->getCount(), 1);
        const Ref<IyXMLErr> err = errs->getXMLErr(0);
        EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errError);
        EXPECT_TRUE(err->getReason().contains(QStringLiteral("URL=file:///d/a.xml"))) << err->getReason().toStdString();
        // The marks between the fields are taken out of the raw text, so U+FFFF does not reach the
        // user.
        EXPECT_FALSE(err->getReason().contains(End));
        EXPECT_EQ(err->getLocation()->getLine(), -1);
    }
}

// The line is turned into a number when the location is asked for, not when the record is read. An
// empty field thus leaves the reason usable and raises there, while -1 is a number and stands for
// no line.
TEST(JavaErrorText, LineThatIsNoNumberRaisesOnlyWhereTheLocationIsAsked) {
    const Ref<IyXMLErr> err = First(RecordText("r", "E", ""));
    EXPECT_EQ(err->getReason(), QStringLiteral("r."));
    EXPECT_THROW(err->getLocation(), EConvertError);
    EXPECT_EQ(First(RecordText("r", "E", "-1"))->getLocation()->getLine(), -1);
}

TEST(JavaErrorText, ErrorsCompareByLocation) {
    const Ref<IyXMLErrs> errs = New<CyJavaXMLErrs>(Info(), RecordText("one") + RecordText("other reason"), false);
    EXPECT_EQ(errs->getXMLErr(0)->CompareToObject(errs->getXMLErr(0)), 0);
    EXPECT_EQ(errs->getXMLErr(0)->CompareToObject(errs->getXMLErr(1)), 0);
}
