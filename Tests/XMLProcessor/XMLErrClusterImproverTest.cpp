// The cluster improver: a new cluster of new lists, in order, in which the
// errors of the edited document are improved and the others copied.
#include "XMLErrImproverTableSupport.h"

#include "XMLProcessor/XMLErrClusterImprover_y.h"

// Inside the helpers' namespace rather than opening it: a using-directive
// would reach the other improver tests of the batch, whose helpers share names.
namespace ImproverTable {

namespace {

const QString cClusterDoc = QStringLiteral("<root>\n  <item/>\n</root>");

// An editor showing cClusterDoc at URL.
class TxShownDocument : public TxObject, public virtual IxEditorDocument {
public:
    // The text is the same for every instance; only the URL varies, and it goes into the file type
    // as well, so both agree on which document is shown.
    explicit TxShownDocument(const QString &URL)
        : _URL(New<CyURL>(URL)), _Filetype(FiletypeOf(cClusterDoc, TyFiletypeID::idXML, URL)),
          _Lines(EditorLines(cClusterDoc)) {}

    Ref<IyMarkupDocumentFiletype> getFiletype() override { return _Filetype; }
    Ref<IxTextListRD> getTextList() override { return _Lines; }
    Ref<IyURL> getURL() override { return _URL; }

private:
    Ref<IyURL> _URL;
    Ref<IyFiletype> _Filetype;
    Ref<TxTextList> _Lines;
};

const QString cURL = QStringLiteral("file:///work/doc.xml");

// The item's name, where the improved errors go.
constexpr const char *cItemName = "(2,4)-(2,8)";

Ref<IyXMLErrs> List(const std::vector<Ref<IyXMLErr>> &Errors, const QString &Description = QString()) {
    const Ref<IyXMLErrs> list = New<CyXMLErrs>(Errors);
    list->setDescription(Description);
    return list;
}

} // namespace

TEST(XMLErrClusterImprover, AnEmptyClusterGivesAnEmptyCluster) {
    const Ref<IyXMLErrCluster> result = XMLErrClusterImprover()->Improve(New<TxShownDocument>(cURL),
                                                                         New<CyXMLErrCluster>());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getCount(), 0);
    // Two calls must yield the same object, so the improver is shared between callers.
    EXPECT_EQ(XMLErrClusterImprover().get(), XMLErrClusterImprover().get());
}

TEST(XMLErrClusterImprover, ImprovesTheEditedDocumentsErrorsAndCopiesTheRest) {
    const Ref<IyXMLErr> here = ErrAt(2, 5, QStringLiteral("cvc-elt.1.a"), {}, cURL);
    // Same position and reason ID as the error before it: only the URL can decide which of the two
    // is improved.
    const Ref<IyXMLErr> included = ErrAt(2, 5, QStringLiteral("cvc-elt.1.a"), {},
                                         QStringLiteral("file:///work/inc.xsd"));
    const Ref<IyXMLErr> noURL = ErrAt(2, 5, QStringLiteral("cvc-elt.1.a"), {}, QString());
    const Ref<IyXMLErr> badURL = ErrAt(2, 5, QStringLiteral("cvc-elt.1.a"), {}, QStringLiteral("::no url::"));
    std::vector<Ref<IyXMLErr>> many;
    // Numbered reason IDs, E0 to E249, show which errors survive the cut and in what order.
    for (int i = 0; i < 250; ++i)
        many.push_back(ErrAt(2, 5, QStringLiteral("E%1").arg(i), {}, cURL));

    const Ref<IyXMLErrCluster> input = New<CyXMLErrCluster>();
    // The error to improve stands between copied ones, so a result that grouped or reordered them
    // would fail.
    input->Add(List({included, here, noURL, badURL}, QStringLiteral("schema check")));
    input->Add(List({}, QStringLiteral("nothing")));
    input->Add(List(many));
    // Held from before the call, to show afterwards that the input still has this very list.
    const Ref<IyXMLErrs> firstInput = input->getXMLErrs(0);

    const Ref<IyXMLErrCluster> result = XMLErrClusterImprover()->Improve(New<TxShownDocument>(cURL), input);
    ASSERT_EQ(result->getCount(), 3);

    const Ref<IyXMLErrs> first = result->getXMLErrs(0);
    // The description "schema check" is not carried over to the new list.
    EXPECT_EQ(first->getDescription(), QString());
    ASSERT_EQ(first->getCount(), 4);
    // Copying shares the error object itself, hence the comparison of pointers.
    EXPECT_EQ(first->getXMLErr(0).get(), included.get());
    EXPECT_EQ(RangeOf(first->getXMLErr(1)), cItemName);
    EXPECT_EQ(first->getXMLErr(2).get(), noURL.get());
    EXPECT_EQ(first->getXMLErr(3).get(), badURL.get());

    // An empty list keeps its place, so indexes in the result match those of the input.
    EXPECT_EQ(result->getXMLErrs(1)->getCount(), 0);
    EXPECT_EQ(result->getXMLErrs(1)->getDescription(), QString());

    const Ref<IyXMLErrs> third = result->getXMLErrs(2);
    // Of 250 errors the first 100 stay, at indexes 0 to 99, and one closing entry counts the rest:
    // 250 - 100 = 150.
    ASSERT_EQ(third->getCount(), 101);
    EXPECT_EQ(third->getXMLErr(99)->getReasonID(), QStringLiteral("E99"));
    EXPECT_EQ(third->getXMLErr(100)->getReason(), QStringLiteral("150 more errors."));
    EXPECT_EQ(RangeOf(third->getXMLErr(99)), cItemName);

    // The input stays as it was.
    EXPECT_EQ(input->getCount(), 3);
    EXPECT_EQ(input->getXMLErrs(0).get(), firstInput.get());
    EXPECT_EQ(firstInput->getDescription(), QStringLiteral("schema check"));
    // The input list still holds the unimproved error, though the result has an improved one at
    // the same index.
    EXPECT_EQ(firstInput->getXMLErr(1).get(), here.get());
}

// An untitled page is known by the editor's untitled URL.
TEST(XMLErrClusterImprover, ImprovesTheErrorsOfAnUntitledDocument) {
    const QString untitled = QStringLiteral("file:///opt/tarnwick/Untitled.xml");
    const Ref<IyXMLErrCluster> input = New<CyXMLErrCluster>();
    // The second error has the URL that the other tests show, which is foreign to this document.
    input->Add(List({ErrAt(2, 5, QStringLiteral("cvc-elt.1.a"), {}, untitled), ErrAt(2, 5, QString(), {}, cURL)}));
    const Ref<IyXMLErrs> list = XMLErrClusterImprover()->Improve(New<TxShownDocument>(untitled), input)->getXMLErrs(0);
    ASSERT_EQ(list->getCount(), 2);
    EXPECT_EQ(RangeOf(list->getXMLErr(0)), cItemName);
    // Left as a bare point: an end that was never set reads as -1.
    EXPECT_EQ(RangeOf(list->getXMLErr(1)), "(2,5)-(-1,-1)");
}

} // namespace ImproverTable
