// The error improver table: the lookup by the exact key, the fallback chain
// and the keys of the XML layer.
#include "XMLErrImproverTableSupport.h"

#include "XMLProcessor/XMLErrImprovers_y.h"

#include <typeinfo>

// Inside the helpers' namespace rather than opening it: a using-directive
// would reach the other improver tests of the batch, whose helpers share names.
namespace ImproverTable {

namespace {

// The class name of an object as it stands in the source.
QString ClassOf(const Ref<IyXMLErrImprover> &Improver) {
    if (!Improver)
        return QStringLiteral("-");
    const IyXMLErrImprover &object = *Improver;
    QString name = QString::fromLatin1(typeid(object).name());
    // The mangled name of a class of the global namespace: its length, then it.
    qsizetype digits = 0;
    while (digits < name.size() && name.at(digits).isDigit())
        ++digits;
    return name.mid(digits);
}

const QString cDoc = QStringLiteral("<?xml version=\"1.0\"?>\n"    // 1
                                    "<!-- the list -->\n"          // 2
                                    "<root>\n"                     // 3
                                    "  <item id=\"a1\">x</item>\n" // 4
                                    "  <empty/>\n"                 // 5
                                    "</root>");                    // 6

struct TyTableDoc {
    Ref<CyXMLErrImprovers> Table = New<CyXMLErrImprovers>();
    Ref<IyFiletype> Filetype = FiletypeOf(cDoc);
    Ref<TxTextList> Lines = EditorLines(cDoc);

    Ref<IyXMLErr> Improve(const Ref<IyXMLErr> &XMLErr) {
        return Table->Improve(Filetype, Lines->getTextItems(), XMLErr);
    }
};

} // namespace

// The XML layer's keys come on top of the engines' keys, each with an object
// of its own that improves as the key it stands for does.
TEST(XMLErrImproverTable, LayerKeysImproveAsTheirEngineKeys) {
    const Ref<CyXMLErrImprovers> table = New<CyXMLErrImprovers>();
    int layer = 0;
    for (const TyXMLErrImproverLayerKey &pair : XMLErrImproverLayerKeys()) {
        const Ref<IyXMLErrImprover> own = table->Find(XMLErrImproverLayerReasonID(pair.LibXMLCode));
        const Ref<IyXMLErrImprover> msxml = table->Find(QString::fromUtf16(pair.MSXMLReasonID));
        EXPECT_EQ(ClassOf(own), ClassOf(msxml)) << pair.LibXMLCode;
        if (own) {
            EXPECT_NE(own.get(), msxml.get());
            ++layer;
        }
    }
    EXPECT_GT(layer, 0);
    // Every key, the layer's too, holds an object of its own.
    EXPECT_NE(table->Find(QStringLiteral("cvc-elt.1.a")).get(), table->Find(QStringLiteral("cvc-elt.2")).get());
}

TEST(XMLErrImproverTable, LayerReasonIDsAreWrittenAsTheLayerWritesThem) {
    EXPECT_EQ(XMLErrImproverLayerReasonID(26), QStringLiteral("0xC00C001A"));
    EXPECT_EQ(XMLErrImproverLayerReasonID(1845), QStringLiteral("0xC00C0735"));
    const Ref<CyXMLErrImprovers> table = New<CyXMLErrImprovers>();
    EXPECT_EQ(ClassOf(table->Find(QStringLiteral("0xC00C001A"))), QStringLiteral("CyXMLErrReferenceImprover"));
    EXPECT_EQ(ClassOf(table->Find(QStringLiteral("0xC00C0735"))),
              QStringLiteral("CyXMLErrElementStartTagNameImprover"));
}

// Keys match whole and exactly; an error goes to its key's improver, and
// from there down the chain: the start-tag name, the text of the line, the
// error as it was; last its range is settled (a point becomes its line).
TEST(XMLErrImproverTable, ImprovesByExactKeyThenFallsBack) {
    TyTableDoc doc;
    const struct {
        int32_t Line, Linepos;
        const char *ReasonID;
        const char *Range; // nullptr: the given error itself
    } cases[] = {
        // The end tag's name, from anywhere in the element.
        {4, 5, "ETagRequired", "(4,20)-(4,24)"},
        // Not a key in upper case: the start-tag name.
        {4, 5, "ETAGREQUIRED", "(4,4)-(4,8)"},
        // An element without an end tag: its improver refuses, the start-tag name answers.
        {5, 4, "ETagRequired", "(5,4)-(5,9)"},
        {5, 4, "cvc-elt.1.a", "(5,4)-(5,9)"},
        // A key named without an improver takes the chain at once.
        {4, 5, "0xC00CE003", "(4,4)-(4,8)"},
        // No element at a comment: the text of the line.
        {2, 6, "0xC00CE003", "(2,1)-(2,18)"},
        {2, 6, "ETagRequired", "(2,1)-(2,18)"},
        // A line outside the text: nothing places it but at its column 1.
        {99, 1, "ETagRequired", "(99,1)-(99,1)"},
        // Without a line: unchanged.
        {-1, -1, "no-such-key", nullptr},
        {-1, 4, "cvc-elt.1.a", nullptr},
        // The literal improver keeps the point, which becomes its line.
        {4, 5, "TNWK013", "(4,3)-(4,25)"},
    };
    for (const auto &c : cases) {
        const Ref<IyXMLErr> error = ErrAt(c.Line, c.Linepos, QString::fromLatin1(c.ReasonID));
        const Ref<IyXMLErr> improved = doc.Improve(error);
        if (!c.Range) {
            EXPECT_EQ(improved.get(), error.get()) << c.ReasonID << " at " << c.Line;
        } else {
            EXPECT_EQ(RangeOf(improved), c.Range) << c.ReasonID << " at " << c.Line;
            EXPECT_EQ(improved->getReasonID(), error->getReasonID());
            EXPECT_EQ(improved->getLocation()->getURL(), error->getLocation()->getURL());
        }
    }
}

// Other kinds of document get no token, only their range: a point
// becomes its line, an error without a line stays itself.
TEST(XMLErrImproverTable, GivesErrorsOfOtherDocumentKindsTheirRangeOnly) {
    TyTableDoc doc;
    for (const TyFiletypeID id : {TyFiletypeID::idJSON, TyFiletypeID::idText, TyFiletypeID::idHTML}) {
        for (const char *reasonID : {"InvalidCharInStream", "cvc-elt.1.a"}) {
            const Ref<IyXMLErr> error = ErrAt(4, 5, QString::fromLatin1(reasonID));
            const Ref<IyXMLErr> improved = doc.Table->Improve(FiletypeOf(cDoc, id), doc.Lines->getTextItems(), error);
            EXPECT_EQ(RangeOf(improved), "(4,3)-(4,25)") << reasonID;
            EXPECT_EQ(improved->getReasonID(), error->getReasonID());
        }
        const Ref<IyXMLErr> placeless = ErrAt(-1, -1, QStringLiteral("cvc-elt.1.a"));
        EXPECT_EQ(doc.Table->Improve(FiletypeOf(cDoc, id), doc.Lines->getTextItems(), placeless).get(),
                  placeless.get());
    }
}

TEST(XMLErrImproverTable, EntityReferencesInADTD) {
    const QString dtd = QStringLiteral("<!ELEMENT a (#PCDATA)>\n<!ENTITY % all \"%undefined;\">");
    const Ref<CyXMLErrImprovers> table = New<CyXMLErrImprovers>();
    const Ref<IyXMLErr> improved = table->Improve(
        FiletypeOf(dtd, TyFiletypeID::idDTD, QStringLiteral("file:///work/doc.dtd")), EditorLines(dtd)->getTextItems(),
        ErrAt(2, 28, QStringLiteral("EntityNotDeclared"), {}, QStringLiteral("file:///work/doc.dtd")));
    EXPECT_EQ(RangeOf(improved), "(2,17)-(2,28)");
}

// A missing schema: the association that names it, else the attributes
// that may name it, else the element.
TEST(XMLErrImproverTable, SchemaReferenceTriesTheAssociationThenTheAttributesThenTheElement) {
    const QString text = QStringLiteral("<?xml-model href=\"m.xsd\"?>\n"                                  // 1
                                        "<root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n" // 2
                                        "      xsi:noNamespaceSchemaLocation=\"s.xsd\">\n"                // 3
                                        "  <inner/>\n"                                                    // 4
                                        "</root>");
    const Ref<CyXMLErrImprovers> table = New<CyXMLErrImprovers>();
    const Ref<IyFiletype> filetype = FiletypeOf(text);
    const Ref<IxTextItems> items = EditorLines(text)->getTextItems();
    const QString key = QStringLiteral("schema_reference.4");
    // Named by the schema location, without a line.
    EXPECT_EQ(RangeOf(table->Improve(filetype, items, ErrAt(-1, -1, key, {QStringLiteral("file:///work/s.xsd")}))),
              "(3,38)-(3,43)");
    // A URL no association names, at the root: the attribute's value.
    EXPECT_EQ(RangeOf(table->Improve(filetype, items, ErrAt(2, 3, key, {QStringLiteral("file:///work/x.xsd")}))),
              "(3,38)-(3,43)");
    // An element without such attributes: its name.
    EXPECT_EQ(RangeOf(table->Improve(filetype, items, ErrAt(4, 4, key, {QStringLiteral("file:///work/x.xsd")}))),
              "(4,4)-(4,9)");
}

// libxml2's schema errors come with a line alone and the XPath of their
// node: the table starts from the element that XPath names on that line.
TEST(XMLErrImproverTable, LayerErrorsWithALineAloneStartFromTheElementTheirXPathNames) {
    const QString text = QStringLiteral("<r xmlns:x=\"urn:x\">\n"
                                        "  <x:a id=\"1\"/><x:b/>\n"
                                        "</r>");
    const Ref<CyXMLErrImprovers> table = New<CyXMLErrImprovers>();
    const Ref<IyFiletype> filetype = FiletypeOf(text);
    const Ref<IxTextItems> items = EditorLines(text)->getTextItems();
    const auto error = [](const char *ReasonID, const char *XPath, const QStringList &Parameters = {}) {
        const Ref<IyFastStringList> parameters = New<CyFastStringList>();
        for (const QString &p : Parameters)
            parameters->InsertAtEnd(p);
        return Ref<IyXMLErr>(New<CyXMLErr>(nullptr,
                                           New<CyXMLLocation>(QStringLiteral("file:///work/doc.xml"), 2, -1, -1, -1,
                                                              nullptr, QString::fromLatin1(XPath)),
                                           QStringLiteral("Invalid."), QString(), QString::fromLatin1(ReasonID),
                                           parameters, TyXMLErrSeverity::errError));
    };
    // Unexpected element x:b.
    EXPECT_EQ(RangeOf(table->Improve(filetype, items,
                                     error("0xC00C074F", "/r/*[local-name()=\"b\" and namespace-uri()=\"urn:x\"]"))),
              "(2,17)-(2,20)");
    // Attribute id not allowed on x:a.
    EXPECT_EQ(RangeOf(table->Improve(
                  filetype, items,
                  error("0xC00C074A", "/r/*[local-name()=\"a\" and namespace-uri()=\"urn:x\"]/@id", {"id"}))),
              "(2,8)-(2,10)");
    // An element not found on the line: the line's first tag.
    EXPECT_EQ(RangeOf(table->Improve(filetype, items, error("0xC00C074F", "/r/c"))), "(2,4)-(2,7)");
    // Other engines' errors without a column are not read by their XPath:
    // they get their whole line.
    EXPECT_EQ(RangeOf(table->Improve(filetype, items, error("cvc-elt.1.a", "/r/c"))), "(2,3)-(2,22)");
}

} // namespace ImproverTable
