// The range an error is marked at, settled before any marker places it: a
// line alone or an empty range becomes the trimmed line; a place after a
// start tag or an address becomes the name or the attribute value it names;
// the location given is never changed.
#include "XMLErrImproverTableSupport.h"

#include "Collections/Fast/FastList_y.h"
#include "XML/XMLAddress_y.h"
#include "XML/XMLFrontLines.h"
#include "XMLProcessor/XMLErrImprovers_y.h"

#include <array>

namespace ImproverTable {

namespace {

using TyRangeRow = std::array<int32_t, 4>;

TyRangeRow RangeRow(const Ref<IyXMLLocation> &L) {
    return {L->getLine(), L->getLinepos(), L->getLine2(), L->getLinepos2()};
}

// Where Saxon reports a node: after the element's start tag, with the
// attribute the report is about (empty: the element).
class TySaxonPlace : public CyObject, public virtual IyXMLSaxonLocation {
public:
    TySaxonPlace(int32_t Line, int32_t Linepos, const QString &AttributeName)
        : _Line(Line), _Linepos(Linepos), _AttributeName(AttributeName) {}
    int32_t getLine() override { return _Line; }
    int32_t getLinepos() override { return _Linepos; }
    QString getAttributeName() override { return _AttributeName; }

private:
    int32_t _Line, _Linepos;
    QString _AttributeName;
};

Ref<IyXMLAddress> ElementAddress(std::vector<int32_t> Entries, bool IsTextNode, bool IgnoreSiblingText = false) {
    return New<CyXMLAddress>(New<CyFastIntegerList>(Entries), IgnoreSiblingText, IsTextNode, false);
}

Ref<IyXMLLocation> AddressedAt(const Ref<IyXMLAddress> &Address) {
    return New<CyXMLLocation>(QStringLiteral("file:///work/doc.xml"), -1, -1, -1, -1, Address, QString());
}

} // namespace

TEST(XMLErrRange, ALineWithoutARangeOrAnEmptyRangeBecomesTheTrimmedLine) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(QStringLiteral("<a>\n  <b x='1'/>  \n\n   \t \n\t<c/>"));
    const struct {
        TyRangeRow Given, Settled;
    } rows[] = {
        {{2, 3, 2, 7}, {2, 3, 2, 7}},
        {{1, 2, 2, 4}, {1, 2, 2, 4}},
        {{5, -1, -1, -1}, {5, 2, 5, 6}},
        {{2, -1, -1, -1}, {2, 3, 2, 13}},
        // A point, and a point past the end of its line.
        {{2, 5, -1, -1}, {2, 3, 2, 13}},
        {{2, 40, -1, -1}, {2, 3, 2, 13}},
        {{2, 3, 2, 3}, {2, 3, 2, 13}},
        // An empty line: column 1; a line of blanks: whole.
        {{3, -1, -1, -1}, {3, 1, 3, 1}},
        {{4, 1, 4, 1}, {4, 1, 4, 6}},
        // A line the text lacks is left to the marker's clamping.
        {{9, 4, -1, -1}, {9, 1, 9, 1}},
        {{-1, -1, -1, -1}, {-1, -1, -1, -1}},
    };
    for (const auto &row : rows) {
        const Ref<IyXMLLocation> given = New<CyXMLLocation>(QStringLiteral("file:///work/doc.xml"), row.Given[0],
                                                            row.Given[1], row.Given[2], row.Given[3]);
        const Ref<IyXMLLocation> settled = RangeXMLLocation(items, given);
        EXPECT_EQ(RangeRow(settled), row.Settled) << row.Given[0] << ":" << row.Given[1];
        EXPECT_EQ(settled->getURL(), given->getURL());
        EXPECT_EQ(RangeRow(given), row.Given);
        // Settling is done once: a settled range stays.
        EXPECT_EQ(RangeRow(RangeXMLLocation(items, settled)), row.Settled);
    }
}

TEST(XMLErrRange, APlaceAfterAStartTagBecomesTheAttributeValueOrTheElementName) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(QStringLiteral("<r>\n  <e a=\"val\" b='x' c=''>t</e>\n</r>"));
    const struct {
        const char16_t *Attribute;
        TyRangeRow Settled;
    } rows[] = {{u"a", {2, 9, 2, 12}},
                {u"b", {2, 17, 2, 18}},
                {u"zz", {2, 4, 2, 5}},
                {u"", {2, 4, 2, 5}},
                // An empty value is an empty range: the trimmed line.
                {u"c", {2, 3, 2, 30}}};
    for (const auto &row : rows) {
        const Ref<IyXMLLocation> given = AddressedAt(
            New<CyXMLAddress>(New<TySaxonPlace>(2, 25, QString::fromUtf16(row.Attribute))));
        const Ref<IyXMLLocation> settled = RangeXMLLocation(items, given);
        EXPECT_EQ(RangeRow(settled), row.Settled) << QString::fromUtf16(row.Attribute).toStdString();
        EXPECT_FALSE(settled->getXMLAddressWithText());
        EXPECT_EQ(given->getLine(), -1);
        EXPECT_TRUE(given->getXMLAddressWithText());
    }
    // Outside any element the location stays as it is.
    const Ref<IyXMLLocation> outside = AddressedAt(New<CyXMLAddress>(New<TySaxonPlace>(5, 1, QString())));
    EXPECT_EQ(RangeXMLLocation(items, outside).get(), outside.get());
}

TEST(XMLErrRange, AnAddressBecomesTheNameOfTheElementItNames) {
    const Ref<IxTextItems> items = XMLFrontLinesOf(QStringLiteral("<r>\n  <elem a=\"v\">t</elem>\n  <!--c-->\n</r>"));
    const struct {
        Ref<IyXMLAddress> Address;
        TyRangeRow Settled;
    } rows[] = {
        {ElementAddress({1}, false), {1, 2, 1, 3}},
        {ElementAddress({1, 1}, false), {2, 4, 2, 8}},
        // A text run gives way to the element around it.
        {ElementAddress({1, 1, 1}, true), {2, 4, 2, 8}},
        // A comment, nothing there, an address without text: no range.
        {ElementAddress({1, 2}, false), {-1, -1, -1, -1}},
        {ElementAddress({1, 3}, false), {-1, -1, -1, -1}},
        {ElementAddress({1, 1}, false, true), {-1, -1, -1, -1}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(RangeRow(RangeXMLLocation(items, AddressedAt(row.Address))), row.Settled)
            << row.Address->getToStr().toStdString();
}

// The table settles the range of every error it gives back, of any file
// type; an error whose range stays comes back itself.
TEST(XMLErrRange, TheImproversGiveEveryErrorItsRange) {
    const QString text = QStringLiteral("{\n  \"a\": 1\n}");
    const Ref<IxTextItems> items = XMLFrontLinesOf(text);
    const Ref<IyXMLErr> point = ImproverTable::ErrAt(2, 4, QStringLiteral("E1"));
    const Ref<IyXMLErr> settled = XMLErrImprovers()->Improve(ImproverTable::FiletypeOf(text, TyFiletypeID::idJSON),
                                                             items, point);
    EXPECT_EQ(ImproverTable::RangeOf(settled), "(2,3)-(2,9)");
    EXPECT_EQ(settled->getReason(), point->getReason());
    EXPECT_EQ(settled->getSeverity(), point->getSeverity());
    EXPECT_EQ(ImproverTable::RangeOf(point), "(2,4)-(-1,-1)");
    const TyMarkupErrorRange range = settled->getRange();
    EXPECT_EQ(range.URL, u"file:///work/doc.xml");
    EXPECT_EQ((TyRangeRow{range.Line, range.Linepos, range.Line2, range.Linepos2}), (TyRangeRow{2, 3, 2, 9}));
    EXPECT_EQ(RangeXMLErr(items, settled).get(), settled.get());
}

} // namespace ImproverTable
