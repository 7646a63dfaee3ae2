// The shared steps of the error improvers, the element improvers, the
// text-on-line improver and the alternatives improver.
#include "XMLErrImproversSupport.h"

#include <gtest/gtest.h>

namespace {

// A relocated copy takes over what describes the fault itself. What describes the old place is
// reset: the given offset 17 becomes -1 and the XPath "/x" set by ErrAt becomes empty, since
// neither would fit the new range.
TEST(XMLErrImproverBasics, RelocatedCopyKeepsTheErrorAndLeavesTheGivenOneAlone) {
    const Ref<IyXMLErr> given = ErrAt(2, 3, -1, -1, {"p0"}, 17);
    const Ref<IyXMLErr> moved = RelocateXMLErr(4, 5, 6, 7, given);
    EXPECT_NE(moved.get(), given.get());
    EXPECT_EQ(RangeOf(given), u"2:3--1:-1");
    const Ref<IyXMLLocation> l = moved->getLocation();
    EXPECT_EQ(std::tuple(l->getURL(), RangeOf(moved), l->getOffset(), l->getXPath(), l->getXMLAddressWithText()),
              std::tuple(ImproverTestURL, QStringLiteral("4:5-6:7"), -1, QString(), Ref<IyXMLAddress>()));
    EXPECT_EQ(std::tuple(moved->getProcessorInfo(), moved->getReason(), moved->getReasonDoc(), moved->getReasonID(),
                         moved->getReasonParameters(), moved->getSeverity()),
              std::tuple(given->getProcessorInfo(), given->getReason(), given->getReasonDoc(), given->getReasonID(),
                         given->getReasonParameters(), given->getSeverity()));
    // The copy has an offset when the caller passes one for the new range, here 9 in place of 17.
    EXPECT_EQ(RelocateXMLErrWithOffset(1, 2, 1, 3, 9, given)->getLocation()->getOffset(), 9);
}

// A colon inside the braces belongs to the namespace, so {urn:a:b}code still yields code. Outside
// braces a single colon splits the prefix from the local name, and a second one raises a
// QuintleException.
TEST(XMLErrImproverBasics, LocalNameOfUniversalAndQualifiedNames) {
    EXPECT_EQ(GetUniversalOrQualifiedNameLocalName(QStringLiteral("{urn:x}code")), u"code");
    EXPECT_EQ(GetUniversalOrQualifiedNameLocalName(QStringLiteral("{urn:a:b}code")), u"code");
    EXPECT_EQ(GetUniversalOrQualifiedNameLocalName(QStringLiteral("xs:code")), u"code");
    EXPECT_EQ(GetUniversalOrQualifiedNameLocalName(QStringLiteral("code")), u"code");
    EXPECT_THROW(GetUniversalOrQualifiedNameLocalName(QStringLiteral("a:b:c")), QuintleException);
}

TEST(XMLErrImproverBasics, SharedInstancesAreMadeOnce) {
    EXPECT_EQ(XMLErrTextOnLineImprover().get(), XMLErrTextOnLineImprover().get());
    EXPECT_EQ(XMLErrElementStartTagNameImprover().get(), XMLErrElementStartTagNameImprover().get());
    EXPECT_TRUE(XMLErrElementStartTagNameImprover().as<CyXMLErrElementStartTagNameImprover>());
}

// Lines count from 1, so 0 is as much outside the three-line text as 9, and -1 stands for an
// absent line or column. Each of the five improvers must end in an empty-message exception here
// rather than read a line record that does not exist.
TEST(XMLErrElementImprovers, AnAbsentHeadOrALineOutsideTheTextGivesUp) {
    const Ref<IxTextItems> lines = EditorLines(QStringLiteral("<r>\n<item a=\"1\">x</item>\n</r>"));
    const Ref<IyXMLErrImprover> improvers[] = {New<CyXMLErrElementStartTagNameImprover>(),
                                               New<CyXMLErrElementStartTagNameByLocationImprover>(),
                                               New<CyXMLErrElementEndTagNameImprover>(),
                                               New<CyXMLErrElementValueImprover>(), New<CyXMLErrTextOnLineImprover>()};
    for (const Ref<IyXMLErrImprover> &improver : improvers) {
        EXPECT_EQ(Improved(improver, lines, ErrAt(-1, 3)), u"gives up");
        EXPECT_EQ(Improved(improver, lines, ErrAt(2, -1)), u"gives up");
        EXPECT_EQ(Improved(improver, lines, ErrAt(9, 1)), u"gives up");
        EXPECT_EQ(Improved(improver, lines, ErrAt(0, 1)), u"gives up");
    }
}

TEST(XMLErrElementImprovers, StartTagNameFromAnywhereInTheElement) {
    // Line 2: "<" in column 1, "item" in 2 to 5, a space in 6.
    const Ref<IxTextItems> lines = EditorLines(QStringLiteral("<r>\n<item a=\"1\">text</item>\n</r>"));
    const Ref<IyXMLErrImprover> improver = New<CyXMLErrElementStartTagNameImprover>();
    // Columns 2 and 3 lie in the name, 6 and 9 before and in the attribute, 12 on ">", 14 in the
    // text and 18 in the end tag. All lead to the same name range, whose end column 6 is one past
    // the last letter.
    for (int32_t linepos : {2, 3, 6, 9, 12, 14, 18})
        EXPECT_EQ(Improved(improver, lines, ErrAt(2, linepos)), u"2:2-2:6") << linepos;
    EXPECT_EQ(Improved(improver, lines, ErrAt(1, 2)), u"1:2-1:3");
    // A column past the line's end (processors report one) reads nothing
    // beyond the line.
    EXPECT_EQ(Improved(improver, lines, ErrAt(2, 80)), u"1:2-1:3");
}

// The name fills columns 2 to 5, and column 6 just behind it still counts as on it. Column 7 gives
// up, unlike the improver above, which finds the name from the attributes and the text too.
TEST(XMLErrElementImprovers, StartTagNameByLocationOnlyOnTheName) {
    const Ref<IxTextItems> lines = EditorLines(QStringLiteral("<r>\n<item a=\"1\"\n b=\"2\">x</item>\n</r>"));
    const Ref<IyXMLErrImprover> improver = New<CyXMLErrElementStartTagNameByLocationImprover>();
    EXPECT_EQ(Improved(improver, lines, ErrAt(2, 2)), u"2:2-2:6");
    EXPECT_EQ(Improved(improver, lines, ErrAt(2, 6)), u"2:2-2:6");
    EXPECT_EQ(Improved(improver, lines, ErrAt(2, 7)), u"gives up");
    // The start tag goes on to line 3, but the name is not there.
    EXPECT_EQ(Improved(improver, lines, ErrAt(3, 2)), u"gives up");
}

TEST(XMLErrElementImprovers, EndTagName) {
    const Ref<IyXMLErrImprover> improver = New<CyXMLErrElementEndTagNameImprover>();
    EXPECT_EQ(Improved(improver, EditorLines(QStringLiteral("<a>x</a>")), ErrAt(1, 2)), u"1:7-1:8");
    // The element a is an empty-element tag and has no end tag. The improver gives up instead of
    // marking the end tag of the surrounding r.
    EXPECT_EQ(Improved(improver, EditorLines(QStringLiteral("<r><a/></r>")), ErrAt(1, 5)), u"gives up");
}

TEST(XMLErrElementImprovers, ValueOrTheLineWhenThereIsNone) {
    const Ref<IyXMLErrImprover> improver = New<CyXMLErrElementValueImprover>();
    struct {
        const char *Text;
        int32_t Linepos;
        const char *Expected;
    } cases[] = {
        {"<a>text</a>", 2, "1:4-1:8"},
        {"<a>one\ntwo</a>", 2, "1:4-2:4"},
        // Nothing between the tags: the trimmed line.
        {"  <a></a> ", 4, "1:3-1:10"},
        {"  <r><a/></r>", 7, "1:3-1:14"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Improved(improver, EditorLines(QString::fromUtf8(c.Text)), ErrAt(1, c.Linepos)),
                  QString::fromUtf8(c.Expected))
            << c.Text;
}

TEST(XMLErrElementImprovers, TextOnLineIsTheLineWithoutOuterBlanks) {
    const Ref<IyXMLErrImprover> improver = New<CyXMLErrTextOnLineImprover>();
    const Ref<IxTextItems> lines = EditorLines(QStringLiteral("  <b>x</b>  \n\t\t\t\n\n<c>\n  </c>\t"));
    // Whatever column was reported.
    for (int32_t linepos : {1, 5, 40})
        EXPECT_EQ(Improved(improver, lines, ErrAt(1, linepos)), u"1:3-1:11");
    EXPECT_EQ(Improved(improver, lines, ErrAt(2, 2)), u"2:1-2:4");
    EXPECT_EQ(Improved(improver, lines, ErrAt(3, 1)), u"3:1-3:1");
    // The tail is measured on the reported tail line.
    EXPECT_EQ(Improved(improver, lines, ErrAt(1, 1, 5, 1)), u"1:3-5:7");
    EXPECT_EQ(Improved(improver, lines, ErrAt(1, 1, 6, 1)), u"gives up");
}

// Counts its calls; fails or gives a fixed range.
class CyFakeImprover : public CyObject, public virtual IyXMLErrImprover {
public:
    explicit CyFakeImprover(bool Succeeds) : _Succeeds(Succeeds) {}
    Ref<IyXMLErr> Improve(const Ref<IyFiletype> &, const Ref<IxTextItems> &, const Ref<IxXMLParser> &,
                          const Ref<IyXMLErr> &XMLErr) override {
        // Counted before the throw, so that a failed attempt shows up too.
        ++Calls;
        if (!_Succeeds)
            throw QuintleException(QStringLiteral("not here"));
        return RelocateXMLErr(7, 7, 7, 8, XMLErr);
    }
    int Calls = 0;

private:
    bool _Succeeds;
};

TEST(XMLErrAlternativesImprover, FirstThatSucceedsInOrder) {
    const Ref<IxTextItems> lines = EditorLines(QStringLiteral("<a/>"));
    const Ref<CyFakeImprover> failing = New<CyFakeImprover>(false), succeeding = New<CyFakeImprover>(true),
                              later = New<CyFakeImprover>(true);
    EXPECT_EQ(
        Improved(New<CyXMLErrAlternativesImprover>(std::vector<Ref<IyXMLErrImprover>>{failing, succeeding, later}),
                 lines, ErrAt(1, 1)),
        u"7:7-7:8");
    // The improvers are tried in list order and the first result ends the search, so the third one
    // is not called.
    EXPECT_EQ(std::tuple(failing->Calls, succeeding->Calls, later->Calls), std::tuple(1, 1, 0));
    // The fake fails with the message "not here", which Improved would show as "raises not here".
    // The expected "gives up" means that the alternatives improver ends with an empty-message
    // exception of its own.
    EXPECT_EQ(
        Improved(New<CyXMLErrAlternativesImprover>(std::vector<Ref<IyXMLErrImprover>>{failing}), lines, ErrAt(1, 1)),
        u"gives up");
    EXPECT_EQ(Improved(New<CyXMLErrAlternativesImprover>(std::vector<Ref<IyXMLErrImprover>>{}), lines, ErrAt(1, 1)),
              u"gives up");
}

} // namespace
