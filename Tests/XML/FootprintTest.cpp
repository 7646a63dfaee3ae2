// The document footprint: declaration, DOCTYPE rules and their errors, schema
// associations in processing instructions and xsi attributes, the language
// views and the file-type ID.

#include "Collections/Exception_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/RFC2396Merger_y.h"
#include "XML/XMLFootprintException_y.h"
#include "XML/XMLFootprintPIParser_y.h"
#include "XML/XMLFootprintRootSchema_y.h"
#include "XML/XMLFootprintURLs_y.h"
#include "XML/XMLFootprintXSIParser_y.h"
#include "XML/XMLFootprint_y.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <thread>
#include <vector>

namespace {

const QString cDocURL = QStringLiteral("file:///d/doc.xml");

// Builds a footprint from text already decoded, so encodings named in a declaration are read but
// not applied to it. The URL matters beyond resolving references, since its extension can decide
// the ID or keep the text from being read. Tests override just the arguments they are about.
Ref<IyXMLFootprint> Footprint(const QString &Text, const QString &URL = cDocURL,
                              TyXMLFootprintOptionsType Options = TyXMLFootprintOptionsType::foFull,
                              bool URLIsReal = true) {
    return New<CyXMLFootprint>(New<CyURL>(URL), URLIsReal, New<CyStringBufferedInputStream>(Text),
                               TyFiletypeDetectorOptionsType{}, Options);
}

// One expected error. Columns count from 1 and the end column lies one past the last character
// marked; -1 in Line2 and Linepos2 means that the error has a start but no range. An empty
// ReasonID also means that no help page is expected.
struct TyErrCase {
    const char *Name;
    const char *Text;
    const char *Reason;
    const char *ReasonID;
    int Line, Linepos, Line2, Linepos2;
};

} // namespace

TEST(XMLFootprintTest, ReadsDeclarationRootAndPrefixMappings) {
    const auto fp = Footprint(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                             "<!-- c -->\n<a:root xmlns:a=\"urn:a\" xmlns=\"urn:d\" version=\"2\">"
                                             "<child/></a:root>"));
    EXPECT_EQ(fp->getError(), nullptr);
    EXPECT_EQ(fp->getXMLVersion(), u"1.0");
    EXPECT_EQ(fp->getXMLEncoding(), u"UTF-8");
    EXPECT_EQ(fp->getXMLStandalone(), u"yes");
    EXPECT_EQ(fp->getRootElementLocalName(), u"root");
    EXPECT_EQ(fp->getRootElementPrefix(), u"a");
    // The prefix decides the namespace: a:root belongs to urn:a, although urn:d is bound as the
    // default on the same element.
    EXPECT_EQ(fp->getRootElementNamespaceURI(), u"urn:a");
    // The root's plain version attribute, not the XML version of the declaration, which is 1.0
    // here.
    EXPECT_EQ(fp->getRootElementNamespaceVersion(), u"2");
    EXPECT_EQ(fp->getRootElementLine(), 3);
    EXPECT_EQ(fp->getDefaultNamespaceURI(), u"urn:d");
    EXPECT_EQ(fp->getXMLPrefixMappings()->getNamespaceURIByPrefix(QStringLiteral("a")), u"urn:a");
    EXPECT_EQ(fp->getID(), TyFiletypeID::idXML);
}

// Each block is one form of DOCTYPE, or a text that ends the reading early. The blocks share
// nothing, so their order does not matter.
TEST(XMLFootprintTest, DoctypeShapes) {
    {
        const auto fp = Footprint(QStringLiteral("<!DOCTYPE html><html/>"));
        EXPECT_EQ(fp->getError(), nullptr);
        // A DOCTYPE without identifiers or subset counts as no DTD, though its name is kept. Such
        // a bare form is accepted for html; the same with the name note is an error, as the prolog
        // error table shows.
        EXPECT_EQ(fp->getDoctypePresent(), TyXMLFootprintDTDPresentType::NoDTD);
        EXPECT_EQ(fp->getDoctypeName(), u"html");
        EXPECT_EQ(fp->getID(), TyFiletypeID::idHTML);
    }
    {
        const auto fp = Footprint(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><html/>"));
        EXPECT_EQ(fp->getError(), nullptr);
        EXPECT_EQ(fp->getDoctypePresent(), TyXMLFootprintDTDPresentType::ExternalDTD);
        EXPECT_EQ(fp->getDoctypePublicID(), u"-//W3C//DTD HTML 4.01//EN");
        // A public identifier alone is accepted here and still counts as an external DTD. Code
        // that loads the DTD must be ready for an empty system identifier.
        EXPECT_TRUE(fp->getDoctypeSystemID().isEmpty());
    }
    {
        const auto fp = Footprint(QStringLiteral("<!DOCTYPE note SYSTEM \"dtd/note.dtd\" [<!ENTITY e \"x\">]><note/>"));
        EXPECT_EQ(fp->getError(), nullptr);
        // With both a system identifier and an internal subset, the external DTD decides the kind.
        EXPECT_EQ(fp->getDoctypePresent(), TyXMLFootprintDTDPresentType::ExternalDTD);
        EXPECT_EQ(fp->getDoctypeSystemIDLiteral(), u"dtd/note.dtd");
        // The literal is kept as written, and beside it the URL resolved against the document.
        EXPECT_EQ(fp->getDoctypeSystemID(), u"file:///d/dtd/note.dtd");
        ASSERT_NE(fp->getDoctypeSystemIDLiteralLocation(), nullptr);
        // The location starts inside the quotes: "<!DOCTYPE note SYSTEM " fills 22 columns, the
        // quote is column 23, the value begins at 24.
        EXPECT_EQ(fp->getDoctypeSystemIDLiteralLocation()->getLinepos(), 24);
        EXPECT_EQ(fp->getRootElementSchemaURL(), u"file:///d/dtd/note.dtd");
    }
    {
        const auto fp = Footprint(QStringLiteral("<!DOCTYPE note [<!ENTITY e \"x\">]><note/>"));
        EXPECT_EQ(fp->getDoctypePresent(), TyXMLFootprintDTDPresentType::InternalDTD);
        // An internal DTD lives in the document, so the document's own URL stands in for the
        // system identifier. There is no literal in the text, hence the null location; callers
        // must test it before use.
        EXPECT_EQ(fp->getDoctypeSystemID(), cDocURL);
        EXPECT_EQ(fp->getDoctypeSystemIDLiteral(), cDocURL);
        EXPECT_EQ(fp->getDoctypeSystemIDLiteralLocation(), nullptr);
    }
    {
        // A second word that is no keyword ends the pre-parse quietly.
        const auto fp = Footprint(QStringLiteral("<!DOCTYPE note FOO \"x\"><note/>"));
        EXPECT_EQ(fp->getError(), nullptr);
        // The root after the broken DOCTYPE is not reached. A null error therefore does not
        // promise that a root was found; getHasRootElement() has to be asked separately.
        EXPECT_FALSE(fp->getHasRootElement());
    }
    {
        // So does an end tag before any start tag.
        const auto fp = Footprint(QStringLiteral("</a><b/>"));
        EXPECT_EQ(fp->getError(), nullptr);
        EXPECT_FALSE(fp->getHasRootElement());
    }
}

// A schema location holding spaces or letters outside ASCII is one location,
// escaped as a URI reference and resolved against the document.
TEST(XMLFootprintTest, SchemaLocationsAreEscapedThenResolved) {
    // Blanks are trimmed at the ends and runs inside shrink to one space before escaping, so " a
    // \n b.xsd " becomes a%20b.xsd. Letters outside ASCII are escaped as UTF-8 bytes, and braces
    // as %7B and %7D. An existing %20 is left alone, not turned into %2520.
    const struct {
        const char *Text;
        const char *NamespaceURI;
        const char *URL;
    } cases[] = {
        {"<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"a b.xsd\"/>", "",
         "file:///d/a%20b.xsd"},
        {"<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\" a \n b.xsd \"/>",
         "", "file:///d/a%20b.xsd"},
        {"<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"a\u00e9b.xsd\"/>",
         "", "file:///d/a%C3%A9b.xsd"},
        {"<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"a%20b.xsd\"/>", "",
         "file:///d/a%20b.xsd"},
        {"<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"urn:a n\u00e9{1}.xsd\"/>",
         "urn:a", "file:///d/n%C3%A9%7B1%7D.xsd"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        const auto fp = Footprint(QString::fromUtf8(c.Text));
        EXPECT_EQ(fp->getError(), nullptr);
        // Schemas without a namespace are stored under the empty string, which is what the rows
        // with an empty NamespaceURI look up.
        EXPECT_EQ(fp->getXMLSchemas()->getSchemaURLByNamespaceURI(QString::fromUtf8(c.NamespaceURI)),
                  QString::fromUtf8(c.URL));
    }
    // The root's namespace takes the model's schema into its table.
    const auto model = Footprint(QString::fromUtf8(
        "<?xml-model href=\"a b\u00e9.xsd\" schematypens=\"http://www.w3.org/2001/XMLSchema\"?><r/>"));
    EXPECT_EQ(model->getError(), nullptr);
    // The root has no namespace, so the model's schema is entered under the empty key, escaped by
    // the same rules as the xsi attributes.
    EXPECT_EQ(model->getXMLSchemas()->getSchemaURLByNamespaceURI(QString()), u"file:///d/a%20b%C3%A9.xsd");
}

TEST(XMLFootprintTest, PrologErrorsAreKeptLocatedWithReasonIDs) {
    // The marked range depends on what is wrong. A bad value is marked between its quotes; an
    // empty one has no characters, so its two quotes are marked instead, as in columns 19 to 21
    // for the empty tarnwick schema. A missing attribute has no place of its own, so the target
    // name is marked: xml-model from 3 to 12.
    const TyErrCase cases[] = {
        {"name only", "<!DOCTYPE note>\n<note/>", "The system identifier is missing.", "", 1, 1, -1, -1},
        {"empty system literal", "<!DOCTYPE note SYSTEM \"\"><note/>", "The system identifier is invalid.", "TNWK014",
         1, 23, 1, 25},
        {"root name", "<a\u00d7b/>", "The element name \"a\u00d7b\" is invalid.", "", 1, 2, 1, 5},
        {"xmlns:xsi", "<r xmlns:xsi=\"urn:other\"/>", "The attribute value for \"xmlns:xsi\" is invalid.", "TNWK013", 1,
         15, 1, 24},
        {"xsi name", "<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:foo=\"1\"/>",
         "The attribute name \"xsi:foo\" is invalid.", "TNWK016", 1, 58, 1, 65},
        {"odd schemaLocation",
         "<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"urn:a a.xsd urn:b\"/>",
         "The attribute value for \"schemaLocation\" is invalid.", "TNWK013", 1, 78, 1, 95},
        {"blank noNamespaceSchemaLocation",
         "<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"  \"/>",
         "The attribute value for \"noNamespaceSchemaLocation\" is invalid.", "TNWK013", 1, 89, 1, 91},
        {"empty tarnwick schema", "<?tarnwick schema=\"\"?><r/>", "The attribute value for \"schema\" is invalid.",
         "TNWK013", 1, 19, 1, 21},
        {"oxygen without RNGSchema", "<?oxygen type=\"compact\"?><r/>", "The attribute \"RNGSchema\" is missing.", "",
         1, 3, 1, 9},
        {"xml-model bad schematypens", "<?xml-model schematypens=\"urn:x\"?><r/>",
         "The attribute value for \"schematypens\" is invalid.", "TNWK013", 1, 27, 1, 32},
        {"xml-model without href", "<?xml-model type=\"application/xml\"?><r/>", "The attribute \"href\" is missing.",
         "", 1, 3, 1, 12},
    };
    for (const TyErrCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto fp = Footprint(QString::fromUtf8(c.Text));
        const Ref<IyXMLErr> err = fp->getError();
        // Ends the test on null, since the checks below read the error.
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(err->getReason(), QString::fromUtf8(c.Reason));
        EXPECT_EQ(err->getReasonID(), QString::fromUtf8(c.ReasonID));
        // Ties the two together: a reason ID brings a help page, and without an ID the page is
        // empty too.
        EXPECT_EQ(err->getReasonDoc().isEmpty(), QString::fromUtf8(c.ReasonID).isEmpty());
        EXPECT_EQ(err->getSeverity(), TyXMLErrSeverity::errError);
        // The error names the document, not the schema or DTD it complains about.
        EXPECT_EQ(err->getLocation()->getURL(), cDocURL);
        EXPECT_EQ(err->getLocation()->getLine(), c.Line);
        EXPECT_EQ(err->getLocation()->getLinepos(), c.Linepos);
        EXPECT_EQ(err->getLocation()->getLine2(), c.Line2);
        EXPECT_EQ(err->getLocation()->getLinepos2(), c.Linepos2);
        // What depends on a sound prolog is reset.
        EXPECT_EQ(fp->getDoctypePresent(), TyXMLFootprintDTDPresentType::NoDTD);
        // Associations found before the error are dropped as well, so callers do not validate
        // against half of what the document asked for.
        EXPECT_EQ(fp->getXMLSchemas()->getCount(), 0);
        EXPECT_EQ(fp->getXMLModels()->getRelaxNGSchemas()->getCount(), 0);
        EXPECT_TRUE(fp->getRootElementSchemaURL().isEmpty());
    }
}

// The exception fills its arguments into the pattern when it is built: %s becomes href. The help
// page is one fixed URL, attached when a reason ID is given.
TEST(XMLFootprintTest, ExceptionCarriesHelpPageOnlyWithReasonID) {
    const XMLFootprintException withID(TyLocation{1, 2, 3, 4},
                                       QStringLiteral("The attribute value for \"%s\" is invalid."),
                                       TyArgs{QStringLiteral("href")}, QStringLiteral("TNWK013"));
    EXPECT_EQ(withID.getReason(), u"The attribute value for \"href\" is invalid.");
    EXPECT_EQ(withID.getReasonDoc(), ReasonIDHelpPageURL());
    EXPECT_TRUE(ReasonIDHelpPageURL().startsWith(u"https://"));
    EXPECT_TRUE(ReasonIDHelpPageURL().endsWith(u"/help/html/tnwkxxx.htm"));
    EXPECT_EQ(withID.getLinepos2(), 4);
    // The numbers follow the order line, column, end line, end column, after the URL.
    const Ref<IyXMLLocation> location = New<CyXMLLocation>(QString(), 5, 6, 7, 8);
    const XMLFootprintException plain(location, QStringLiteral("x"));
    location->setLine(99);
    EXPECT_EQ(plain.getLine(), 5);
    EXPECT_TRUE(plain.getReasonDoc().isEmpty());
    EXPECT_TRUE(plain.getReasonID().isEmpty());
    EXPECT_STREQ(plain.what(), "x");
}

TEST(XMLFootprintTest, PIParserGivesTrimmedValuesAndRanges) {
    QString tag;
    Ref<IyFastStringAssoc> attributes;
    Ref<IyFastObjectMap<IyXMLLocation>> locations;
    // "<?" at column 1: the target starts in column 3.
    ASSERT_TRUE(CyXMLFootprintPIParser::Parse(TyLocation{1, 1, -1, -1},
                                              QStringLiteral("tarnwick schema=' a.rng ' schematron=\"\""), tag,
                                              attributes, locations));
    EXPECT_EQ(tag, u"tarnwick");
    // The value is trimmed, but its range is not: the opening quote is column 19, so the range
    // runs from the blank at 20 up to the closing quote at 27. Single and double quotes both work.
    EXPECT_EQ(attributes->getValuesByID(QStringLiteral("schema")), u"a.rng");
    const Ref<IyXMLLocation> schema = locations->getValuesByID(QStringLiteral("schema"));
    EXPECT_EQ(schema->getLinepos(), 20);
    EXPECT_EQ(schema->getLinepos2(), 27);
    const Ref<IyXMLLocation> empty = locations->getValuesByID(QStringLiteral("schematron"));
    EXPECT_EQ(empty->getLinepos(), 40); // widened over the two quotes
    EXPECT_EQ(empty->getLinepos2(), 42);
    // An unquoted value does not parse.
    EXPECT_FALSE(CyXMLFootprintPIParser::Parse(TyLocation{1, 1, -1, -1}, QStringLiteral("tarnwick schema=a"), tag,
                                               attributes, locations));
    // A failed parse clears the result. The same variables still held the two attributes of the
    // call before, and a caller must not find those.
    EXPECT_EQ(attributes->getCount(), 0);
}

TEST(XMLFootprintTest, SchemaAssociationsInProcessingInstructions) {
    const auto fp = Footprint(QStringLiteral(
        "<?tarnwick schema=\" s.rng \" schematron=\"s.sch\"?>\n"
        "<?oxygen RNGSchema=\"ignored.rng\"?>\n"
        "<?oxygen RNGSchema=\"c.rnc\" type=\"compact\" SCHSchema=\"o.sch\"?>\n"
        "<?xml-model href=\"m.xsd\" schematypens=\"http://www.w3.org/2001/XMLSchema\"?>\n"
        "<?xml-model href=\"m.xsd\" schematypens=\"http://www.w3.org/2001/XMLSchema\"?>\n"
        "<?xml-model href=\"n.nvdl\" schematypens=\"http://purl.oclc.org/dsdl/nvdl/ns/structure/1.0\"?>\n"
        "<?xml-model href=\"both.rnc\" type=\"application/relax-ng-compact-syntax\" "
        "schematypens=\"http://relaxng.org/ns/structure/1.0\"?>\n"
        "<?xml-stylesheet href=\"a.css\"?><?xml-stylesheet href=\"b.css\"?>\n"
        "<r xmlns=\"urn:none-known\"/>"));
    ASSERT_EQ(fp->getError(), nullptr);
    const Ref<IyXMLModels> m = fp->getXMLModels();
    const Ref<IyXMLModelRelaxNGSchemas> rng = m->getRelaxNGSchemas();
    // The root namespace takes the first RELAX NG reference into its table;
    // what stays in the lists is in document order.
    EXPECT_EQ(fp->getXMLSchemas()->getSchemaURLByNamespaceURI(QStringLiteral("urn:none-known")), u"file:///d/m.xsd");
    EXPECT_EQ(m->getXMLSchemas()->getCount(), 0); // both records of m.xsd moved out
    EXPECT_EQ(fp->getXMLSchemas()->getLocationByNamespaceURI(QStringLiteral("urn:none-known"))->getLine(), 4);
    // ignored.rng does not appear in this list, and neither does it in the compact list below.
    ASSERT_EQ(rng->getCount(), 2);
    EXPECT_EQ(rng->getSchemaURLs(0), u"file:///d/s.rng");
    EXPECT_EQ(rng->getSchemaURLs(1), u"file:///d/both.rnc");
    EXPECT_EQ(rng->getLocations(0)->getLine(), 1);
    // The range starts behind the opening quote and includes the blank that was trimmed from the
    // URL, as in the parser test.
    EXPECT_EQ(rng->getLocations(0)->getLinepos(), 20);
    const Ref<IyXMLModelSchematronSchemas> sch = m->getSchematronSchemas();
    ASSERT_EQ(sch->getCount(), 2);
    EXPECT_EQ(sch->getSchemaURLs(0), u"file:///d/s.sch");
    EXPECT_EQ(sch->getSchemaURLs(1), u"file:///d/o.sch");
    ASSERT_EQ(m->getRelaxNCSchemas()->getCount(), 2);
    EXPECT_EQ(m->getRelaxNCSchemas()->getSchemaURLs(0), u"file:///d/c.rnc");
    // both.rnc is found in both lists: its type puts it among the compact schemas, its
    // schematypens among the RELAX NG ones. Code that walks both lists meets it twice.
    EXPECT_EQ(m->getRelaxNCSchemas()->getSchemaURLs(1), u"file:///d/both.rnc");
    EXPECT_EQ(fp->getXMLStylesheet(), u"file:///d/b.css");
    EXPECT_EQ(fp->getXMLStylesheetLocation()->getLine(), 8);
}

TEST(XMLFootprintTest, XSISchemaLocationsEnterTheTable) {
    // xsi:nil is in the text to show that a known xsi name passes quietly, where xsi:foo in the
    // error table is refused. The line breaks inside the attributes test the positions.
    const auto fp = Footprint(
        QStringLiteral("<r xmlns=\"urn:a\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"false\"\n"
                       "   xsi:noNamespaceSchemaLocation=\"none.xsd\"\n"
                       "   xsi:schemaLocation=\"urn:a  a.xsd\n  urn:b http://x.example/b.xsd\"/>"));
    ASSERT_EQ(fp->getError(), nullptr);
    const Ref<IyXMLSchemas> t = fp->getXMLSchemas();
    // The schema without a namespace goes under the empty key, next to the pairs of
    // schemaLocation.
    EXPECT_EQ(t->getSchemaURLByNamespaceURI(QString()), u"file:///d/none.xsd");
    EXPECT_EQ(t->getSchemaURLByNamespaceURI(QStringLiteral("urn:a")), u"file:///d/a.xsd");
    EXPECT_EQ(t->getSchemaURLByNamespaceURI(QStringLiteral("urn:b")), u"http://x.example/b.xsd");
    const Ref<IyLocation> a = t->getLocationByNamespaceURI(QStringLiteral("urn:a"));
    EXPECT_EQ(a->getLine(), 3);
    EXPECT_EQ(a->getLinepos(), 31);
    EXPECT_EQ(a->getLinepos2(), 36);
    EXPECT_EQ(t->getLocationByNamespaceURI(QStringLiteral("urn:b"))->getLine(), 4);
    // The root is in urn:a, so its pair is used and none.xsd is passed over.
    EXPECT_EQ(fp->getRootElementSchemaURL(), u"file:///d/a.xsd");
}

// The rows follow the order of the tests. The extensions DTD, json, rnc and php decide first, in
// either case, even over an XML declaration. Then the declaration makes the file XML although its
// root is html. Without one, an html root in either case gives HTML, another root XML, and text
// before the first tag or an empty file gives text.
TEST(XMLFootprintTest, IDOrder) {
    struct {
        const char *URL;
        const char *Text;
        TyFiletypeID ID;
    } cases[] = {
        {"file:///d/a.DTD", "<?xml version=\"1.0\"?><r/>", TyFiletypeID::idDTD},
        {"file:///d/a.json", "<?xml version=\"1.0\"?><r/>", TyFiletypeID::idJSON},
        {"file:///d/a.rnc", "<?xml version=\"1.0\"?><r/>", TyFiletypeID::idRelaxNCSchema},
        {"file:///d/a.xml", "<?xml version=\"1.0\"?><html/>", TyFiletypeID::idXML},
        {"file:///d/a.xml", "  hello <r/>", TyFiletypeID::idText},
        {"file:///d/a.xml", "", TyFiletypeID::idText},
        {"file:///d/a.xml", "\n <HTML></HTML>", TyFiletypeID::idHTML},
        {"file:///d/a.xml", "<r/>", TyFiletypeID::idXML},
        {"file:///d/index.php", "<?php echo 1; ?>\n<html><body/></html>", TyFiletypeID::idText},
        {"file:///d/INDEX.PHP", "<r/>", TyFiletypeID::idText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Footprint(QString::fromUtf8(c.Text), QString::fromUtf8(c.URL))->getID(), c.ID);
    }
    // A real DTD file is not read at all.
    const auto dtd = Footprint(QStringLiteral("<r/>"), QStringLiteral("file:///d/x.dtd"));
    // The text does hold an element; that none is found shows that the extension alone settled the
    // matter.
    EXPECT_FALSE(dtd->getHasRootElement());
}

TEST(XMLFootprintTest, ReadingWindowDependsOnOption) {
    // 60,000 characters of comment are 120,000 bytes: beyond the root-only window.
    const QString text = QStringLiteral("<!--") + QString(60000, u'x') + QStringLiteral("-->\n<late/>");
    // The same text gives two answers, so a missing root under foRootOnly can simply mean that the
    // prolog was too long. Only foFull reaches the element behind the comment.
    EXPECT_FALSE(Footprint(text, cDocURL, TyXMLFootprintOptionsType::foRootOnly)->getHasRootElement());
    EXPECT_EQ(Footprint(text, cDocURL, TyXMLFootprintOptionsType::foFull)->getRootElementLocalName(), u"late");
}

TEST(XMLFootprintTest, LineEndsAcrossReadChunks) {
    // The CR of a CR LF is the last code unit of the first 64 KB read.
    const QString text = QStringLiteral("<!--") + QString(32767 - 4, u'x') + QStringLiteral("\r\n-->\r<r/>");
    const auto fp = Footprint(text);
    EXPECT_EQ(fp->getRootElementLocalName(), u"r");
    EXPECT_EQ(fp->getRootElementLine(), 3);
}

TEST(XMLFootprintTest, MergeURLLooseRefusesBlankText) {
    const auto fp = Footprint(QStringLiteral("<r/>"));
    try {
        // Blank text is refused with an exception instead of being resolved to the document's own
        // URL. FAIL() guards the case where nothing is thrown.
        fp->MergeURLLoose(QStringLiteral("   "));
        FAIL();
    } catch (const QuintleException &E) {
        // The message quotes the text untrimmed, so the three blanks appear between the
        // parentheses.
        EXPECT_EQ(E.getMessageW(), u"The URL is not valid (   ).");
    }
    EXPECT_EQ(fp->MergeURLLoose(QStringLiteral("x/y.xsd")), u"file:///d/x/y.xsd");
}

TEST(XMLFootprintViewsTest, XSLTStylesheetReadsUntilFirstTemplate) {
    // Covers repeated imports, output settings spread over two elements, and an include placed
    // after the first template, where the reading has already ended.
    const auto fp = Footprint(QStringLiteral(
        "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" xmlns=\"urn:own\" version=\"3.0\"\n"
        "    xpath-default-namespace=\"urn:xp\">\n"
        "  <xsl:import href=\"a.xsl\"/><xsl:import href=\"b.xsl\"/><xsl:import href=\"a.xsl\"/>\n"
        "  <xsl:output method=\"html\" version=\"5.0\"/><xsl:output encoding=\"UTF-8\"/>\n"
        "  <xsl:template match=\"/\"/>\n"
        "  <xsl:include href=\"late.xsl\"/>\n"
        "</xsl:stylesheet>"));
    ASSERT_EQ(fp->getError(), nullptr);
    const Ref<IyXMLFootprintAsXSLTStylesheet> v = fp->getAsXSLTStylesheet();
    EXPECT_EQ(v->getVersion(), u"3.0");
    // a.xsl is imported twice and listed once, in order of first appearance. getText() puts the
    // separator behind each entry, so the text ends with a blank.
    EXPECT_EQ(v->getImportHRefs()->getText(QStringLiteral(" ")), u"file:///d/a.xsl file:///d/b.xsl ");
    // The include exists but stands behind the template, so the view does not know it. An empty
    // list here is not proof that a stylesheet has no includes further down.
    EXPECT_EQ(v->getIncludeHRefs()->getCount(), 0);
    EXPECT_EQ(v->getOutputMethod(), u"html");
    EXPECT_EQ(v->getOutputVersion(), u"5.0");
    // The encoding comes from the second xsl:output, the method and version from the first: the
    // elements add up instead of replacing one another.
    EXPECT_EQ(v->getOutputEncoding(), u"UTF-8");
    EXPECT_EQ(v->getXPathDefaultNamespaceURI(), u"urn:xp");
    // The view has its own mappings, in which the empty prefix stands for the XPath default
    // namespace. The footprint's table still gives urn:own, so the two must not be mixed up when
    // resolving unprefixed names.
    EXPECT_EQ(v->getXMLPrefixMappingsWithXPathDefaultNamespace()->getNamespaceURIByPrefix(QString()), u"urn:xp");
    EXPECT_EQ(fp->getXMLPrefixMappings()->getNamespaceURIByPrefix(QString()), u"urn:own");
    EXPECT_EQ(fp->getXMLPrefixMappings()->getNamespaceURIByPrefix(QStringLiteral("xmlns")),
              u"http://www.w3.org/2000/xmlns/");
}

// The URLs a stylesheet view hands out for its references are those the
// full merge makes, whether the reference and the base take the short way
// (plain names) or not (dot names, escapes, blanks, absolute URLs).
TEST(XMLFootprintViewsTest, XSLTReferenceURLsAreTheMergedOnes) {
    // Plain names, dot segments, names that just look like dot segments ("b.", ".hidden",
    // "..x.xsl"), blanks, escapes, a letter outside ASCII, and absolute or query forms. A shortcut
    // that takes one of them for a plain name by mistake gives a URL that differs from the merge.
    const char *const hrefs[] = {
        "s1.xsl",     "lib/a-b_c.xsl", "../up.xsl",     "./here.xsl", "a//b.xsl",       "b.",   ".hidden",  "..x.xsl",
        "My Lib.xsl", "%41.xsl",       "caf\u00e9.xsl", "/abs/r.xsl", "http://h/x.xsl", "lib/", "x.xsl?q=1"};
    for (const char *base : {"file:///d/sub/doc.xsl", "file:///d/My%20Dir/doc.xsl", "http://h/d/doc.xsl"}) {
        QString text = QStringLiteral("<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                      "version=\"3.0\">");
        for (const char *href : hrefs)
            text += QStringLiteral("<xsl:import href=\"%1\"/>").arg(QString::fromUtf8(href));
        text += QStringLiteral("</xsl:stylesheet>");
        const auto fp = Footprint(text, QString::fromLatin1(base));
        const Ref<IyXMLFootprintAsXSLTStylesheet> v = fp->getAsXSLTStylesheet();
        // The ready-made URLs are offered through a second interface of the same view object, so a
        // cast is needed and its result has to be checked.
        auto *made = dynamic_cast<IyXMLFootprintXSLTReferenceURLs *>(v.get());
        ASSERT_TRUE(made) << base;
        const Ref<IyFastStringDictionary> texts = v->getImportHRefs();
        // URLs and texts are parallel lists: entry i of one belongs to entry i of the other.
        // Unequal lengths would make the indexing below run past the end.
        ASSERT_EQ(made->getImportURLs().size(), size_t(texts->getCount())) << base;
        QStringList merged;
        for (const char *href : hrefs) {
            Ref<IyURL> url;
            try {
                // Computes the expected URL independently, one reference at a time, with the merge
                // that the view must agree with.
                url = CyRFC2396Merger::MergeAbsoluteURLStrictWithAbsoluteOrRelativeURLLooseToAbsoluteURLStrict(
                    fp->getURL(), QString::fromUtf8(href));
            } catch (const std::exception &) {
                // A reference the merge refuses is left out of the view too.
            }
            // The view keeps a URL once even if several references lead to it, so duplicates are
            // left out here too. A refused reference leaves url null and adds nothing.
            if (url && !merged.contains(url->getToStr()))
                merged << url->getToStr();
        }
        // Both lists are sorted before they are compared, so the test is about which URLs are
        // present and not about their order.
        merged.sort();
        QStringList made_;
        for (int32_t i = 0; i < texts->getCount(); ++i) {
            const Ref<IyURL> url = made->getImportURLs()[size_t(i)];
            ASSERT_TRUE(url) << base << ' ' << texts->getValues(i).toStdString();
            EXPECT_EQ(url->getToStr(), texts->getValues(i)) << base;
            made_ << url->getToStr();
        }
        made_.sort();
        EXPECT_EQ(made_, merged) << base;
    }
}

TEST(XMLFootprintViewsTest, SimplifiedStylesheetOnHTMLRoot) {
    // xsl:version stands before the xmlns:xsl that binds its prefix. Prefixes therefore have to be
    // resolved after the whole start tag has been read.
    const auto fp = Footprint(QStringLiteral("<html xsl:version=\"1.0\" "
                                             "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>"));
    EXPECT_EQ(fp->getRootElementXSLTVersion(), u"1.0");
    // The XSLT version is recorded, yet the file stays HTML: its root is html and there is no XML
    // declaration.
    EXPECT_EQ(fp->getID(), TyFiletypeID::idHTML);
}

TEST(XMLFootprintViewsTest, XMLSchemaMinVersionIgnoresUserDecimalSeparator) {
    // A default-constructed QLocale is a copy of the current default, kept so that it can be put
    // back. The default is shared by the process and would otherwise change later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString head = QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                                        "xmlns:vc=\"http://www.w3.org/2007/XMLSchema-versioning\" ");
    // Both values are read while German is the default, where the comma is the decimal separator.
    // They are stored first and checked after the locale is restored.
    const double v11 = Footprint(head + QStringLiteral("vc:minVersion=\"1.1\"/>"))->getAsXMLSchema()->getMinVersion();
    const double bad = Footprint(head + QStringLiteral("vc:minVersion=\"1,1\"/>"))->getAsXMLSchema()->getMinVersion();
    QLocale::setDefault(saved);
    EXPECT_DOUBLE_EQ(v11, 1.1);
    // "1,1" is no number in a schema, whatever the user's locale, and falls back to 1.0. Reading
    // it by the German rules would give 1.1. A missing attribute gives 1.0 as well.
    EXPECT_DOUBLE_EQ(bad, 1.0);
    EXPECT_DOUBLE_EQ(Footprint(head + QStringLiteral("/>"))->getAsXMLSchema()->getMinVersion(), 1.0);
}

TEST(XMLFootprintViewsTest, XMLSchemaReferencesAndTargetNamespace) {
    const QString text = QStringLiteral(
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\" urn:a\nb \" version=\"1.0\">\n"
        "<xs:import namespace=\"urn:i\" schemaLocation=\"i.xsd\"/><xs:import namespace=\"urn:j\"/>\n"
        "<xs:include schemaLocation=\"inc.xsd\"/><xs:include schemaLocation=\"inc.xsd\"/>"
        "<xs:redefine schemaLocation=\"r.xsd\"/></xs:schema>");
    const auto full = Footprint(text)->getAsXMLSchema();
    // The namespace is trimmed and its line break becomes one space, as for other URI values in
    // attributes.
    EXPECT_EQ(full->getTargetNamespaceURI(), u"urn:a b");
    // The import of urn:j has no schemaLocation and is left out. An entry reads namespace, ">",
    // URL, followed by the separator.
    EXPECT_EQ(full->getImportSchemaLocations()->getText(QStringLiteral(";")), u"urn:i>file:///d/i.xsd;");
    // Two includes of inc.xsd count once.
    EXPECT_EQ(full->getIncludeSchemaLocations()->getCount(), 1);
    EXPECT_EQ(full->getRedefineSchemaLocations()->getValues(0), u"file:///d/r.xsd");
    const auto rootOnly = Footprint(text, cDocURL, TyXMLFootprintOptionsType::foRootOnly)->getAsXMLSchema();
    // With foRootOnly the reading ends at the root, so its children are not seen. Empty lists then
    // say nothing about the schema's real references.
    EXPECT_EQ(rootOnly->getImportSchemaLocations()->getCount(), 0);
    EXPECT_EQ(rootOnly->getIncludeSchemaLocations()->getCount(), 0);
}

TEST(XMLFootprintViewsTest, SchematronRelaxNGAndXProc) {
    const auto sch = Footprint(QStringLiteral("<pattern xmlns=\"http://purl.oclc.org/dsdl/schematron\" "
                                              "abstract=\" true \"><let name=\"v\" value=\"1\"/></pattern>"));
    // The value " true " counts after trimming, whereas "True" in the next text does not: case
    // matters. A value that is not recognised means false and raises no error.
    EXPECT_TRUE(sch->getAsSchematronSchema()->getAbstract());
    EXPECT_EQ(sch->getAsSchematronSchema()->getVariableNames()->getText(QStringLiteral(",")), u"v,");
    const auto schTrue = Footprint(QStringLiteral("<pattern xmlns=\"http://purl.oclc.org/dsdl/schematron\" "
                                                  "abstract=\"True\"/>"));
    EXPECT_FALSE(schTrue->getAsSchematronSchema()->getAbstract());
    const auto rng = Footprint(QStringLiteral("<grammar xmlns=\"http://relaxng.org/ns/structure/1.0\" ns=\"urn:n\">"
                                              "<include href=\"i.rng\"/><externalRef href=\"e.rng\"/></grammar>"));
    EXPECT_EQ(rng->getAsRelaxNGSchema()->getNS(), u"urn:n");
    // References of include and externalRef are kept apart, each resolved against the document's
    // URL.
    EXPECT_EQ(rng->getAsRelaxNGSchema()->getIncludeHRefs()->getValues(0), u"file:///d/i.rng");
    EXPECT_EQ(rng->getAsRelaxNGSchema()->getExternalRefHRefs()->getValues(0), u"file:///d/e.rng");
    // The forced version repeats the one stated and fills in 1.0 if there is none, so callers get
    // a usable number.
    for (const auto &[version, forced] : {std::pair{"3.0", "3.0"}, std::pair{"1.0", "1.0"}, std::pair{"", "1.0"}}) {
        // Tests the first character: for the empty string the attribute is left out altogether
        // instead of being written as version="".
        const QString attr = *version ? QStringLiteral(" version=\"%1\"").arg(QString::fromUtf8(version)) : QString();
        const auto xpl = Footprint(QStringLiteral("<p:declare-step xmlns:p=\"http://www.w3.org/ns/xproc\"") + attr +
                                   QStringLiteral("/>"));
        EXPECT_EQ(xpl->getAsXProcScript()->getVersionForced(), QString::fromUtf8(forced));
    }
}

// A footprint fills the view of its own language; the others are empty,
// whatever the document declared, and each is one object for every thread
// that asks.
TEST(XMLFootprintViewsTest, OtherLanguagesGiveEmptyViews) {
    const auto xslt = Footprint(QStringLiteral(
        "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" xmlns:f=\"urn:f\" version=\"3.0\">"
        "<xsl:import href=\"a.xsl\"/><xsl:include href=\"i.rng\"/></xsl:stylesheet>"));
    // The control for the checks that follow: the document's own view is filled, so the empty ones
    // are not due to a failed read.
    EXPECT_EQ(xslt->getAsXSLTStylesheet()->getImportHRefs()->getCount(), 1);
    EXPECT_EQ(xslt->getAsXMLSchema()->getIncludeSchemaLocations()->getCount(), 0);
    EXPECT_EQ(xslt->getAsXMLSchema()->getTargetNamespaceURI(), QString());
    // The stylesheet has an include with an href ending in .rng, close to what a RELAX NG grammar
    // holds. It must still not show up in that view, because the root's language decides.
    EXPECT_EQ(xslt->getAsRelaxNGSchema()->getIncludeHRefs()->getCount(), 0);
    EXPECT_EQ(xslt->getAsRelaxNCSchema()->getNS(), QString());
    EXPECT_EQ(xslt->getAsSchematronSchema()->getVariableNames()->getCount(), 0);
    EXPECT_EQ(xslt->getAsXProcScript()->getImportHRefs()->getCount(), 0);

    const auto schema = Footprint(QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                                                 "xmlns:f=\"urn:f\" xmlns=\"urn:d\"><xs:include "
                                                 "schemaLocation=\"i.xsd\"/></xs:schema>"));
    // Sized before the threads start, so each thread writes to its own element and nothing is
    // moved while references to the elements are in use.
    std::vector<Ref<IyXMLFootprintAsXSLTStylesheet>> seen(4);
    {
        // The threads ask for the view at the same moment, which tests that its creation tolerates
        // concurrent callers. They are joined before the results are read.
        std::vector<std::thread> threads;
        for (auto &view : seen)
            threads.emplace_back([&schema, &view] { view = schema->getAsXSLTStylesheet(); });
        for (auto &t : threads)
            t.join();
    }
    // Compares the objects themselves: two separate empty views would fail, even with equal
    // content.
    for (const auto &view : seen)
        EXPECT_EQ(view, seen.front());
    const Ref<IyXMLFootprintAsXSLTStylesheet> empty = seen.front();
    EXPECT_EQ(empty->getImportHRefs()->getCount(), 0);
    EXPECT_EQ(empty->getIncludeHRefs()->getCount(), 0);
    EXPECT_EQ(empty->getVersion(), QString());
    // No binding of the document leaks into the empty view.
    const Ref<IyXMLPrefixMappings> mappings = empty->getXMLPrefixMappingsWithXPathDefaultNamespace();
    // The document binds f, xs and a default namespace on its root, and none of them may be known
    // to the empty view. The last check confirms that the document's own table still has f.
    EXPECT_FALSE(mappings->getIsPrefixMember(QStringLiteral("f")));
    EXPECT_FALSE(mappings->getIsPrefixMember(QStringLiteral("xs")));
    EXPECT_EQ(mappings->getNamespaceURIByPrefix(QString()), QString());
    EXPECT_EQ(schema->getAsXMLSchema()->getIncludeSchemaLocations()->getCount(), 1);
    EXPECT_EQ(schema->getXMLPrefixMappings()->getNamespaceURIByPrefix(QStringLiteral("f")), u"urn:f");
}

TEST(XMLFootprintTest, BuiltInRulesForSettingsAndSyntaxFolders) {
    // The hook supplies three folders, in this order: settings, syntax definitions, and the user's
    // syntax definitions. It is shared by the process, so it has to be reset before the test ends.
    SetFootprintFoldersHook([] {
        return TyFootprintFolders{QStringLiteral("file:///opt/tw/Settings/"), QStringLiteral("file:///opt/tw/Syntax/"),
                                  QStringLiteral("file:///home/u/Syntax/")};
    });
    const auto settings = Footprint(
        QStringLiteral("<Preferences xmlns=\"http://tarnwick.example/settings/Preferences\"/>"));
    // The schema's name is the last segment of the root's namespace: settings/Preferences gives
    // Preferences.xsd in the settings folder.
    EXPECT_EQ(settings->getRootElementSchemaURL(), u"file:///opt/tw/Settings/Preferences.xsd");
    const auto syntax = Footprint(QStringLiteral("<g xmlns=\"urn:grammar\"/>"),
                                  QStringLiteral("file:///home/u/Syntax/g.xml"));
    // Here the place of the document decides, not its namespace. The file lies in the user's
    // folder, while Syntax.xsd is taken from the installed one.
    EXPECT_EQ(syntax->getRootElementSchemaURL(), u"file:///opt/tw/Syntax/Syntax.xsd");
    const auto other = Footprint(QStringLiteral("<g xmlns=\"urn:grammar\"/>"));
    // The same text at another place gets no schema, which shows that urn:grammar by itself means
    // nothing to the rule.
    EXPECT_TRUE(other->getRootElementSchemaURL().isEmpty());
    // Switches the hook off for later tests and for the last check, which uses a namespace of the
    // settings kind and now expects no schema.
    SetFootprintFoldersHook(nullptr);
    // Without the folders the rule is off.
    EXPECT_TRUE(Footprint(QStringLiteral("<P xmlns=\"http://tarnwick.example/settings/P\"/>"))
                    ->getRootElementSchemaURL()
                    .isEmpty());
}

TEST(XMLFootprintTest, SchemaAssociationPrecedence) {
    // xsi beats xml-model; the xml-model reference stays in its list.
    const auto xsi = Footprint(
        QStringLiteral("<?xml-model href=\"model.xsd\" schematypens=\"http://www.w3.org/2001/XMLSchema\"?>\n"
                       "<r xmlns=\"urn:p\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xsi:schemaLocation=\"urn:p xsi.xsd\"/>"));
    EXPECT_EQ(xsi->getRootElementSchemaURL(), u"file:///d/xsi.xsd");
    // A reference is taken out of the model list only when it is used for the root. Here xsi
    // supplied the schema, so model.xsd is still listed; in the test of the processing
    // instructions it was used and the list ended up empty.
    EXPECT_EQ(xsi->getXMLModels()->getXMLSchemas()->getCount(), 1);
    // xml-model XML Schema beats xml-model RELAX NG.
    const auto model = Footprint(
        QStringLiteral("<?xml-model href=\"a.rng\" schematypens=\"http://relaxng.org/ns/structure/1.0\"?>\n"
                       "<?xml-model href=\"b.xsd\" schematypens=\"http://www.w3.org/2001/XMLSchema\"?>\n<r/>"));
    // a.rng comes first in the document and still loses, so the kind of schema outranks the order
    // of the instructions.
    EXPECT_EQ(model->getRootElementSchemaURL(), u"file:///d/b.xsd");
    EXPECT_EQ(model->getRelaxNGSchemas()->getCount(), 0);
    // With nothing in the document, the frameworks table's built-in row answers.
    const auto framework = Footprint(
        QStringLiteral("<s:schematron-output xmlns:s=\"http://purl.oclc.org/dsdl/svrl\"/>"));
    // The URL itself is not fixed here; what matters is that one is found and that the schema
    // table holds the same one under the root's namespace.
    EXPECT_FALSE(framework->getRootElementSchemaURL().isEmpty());
    EXPECT_EQ(framework->getXMLSchemas()->getSchemaURLByNamespaceURI(QStringLiteral("http://purl.oclc.org/dsdl/svrl")),
              framework->getRootElementSchemaURL());
    // Nothing knows this namespace.
    EXPECT_TRUE(Footprint(QStringLiteral("<r xmlns=\"urn:nobody\"/>"))->getRootElementSchemaURL().isEmpty());
}
