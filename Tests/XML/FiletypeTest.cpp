// File-type kinds, the file-type record and the file type detector.

#include "IO/Encoding_y.h"
#include "IO/MemoryStreams_y.h"
#include "Support/TestPaths.h"
#include "Text/MarkupDocumentFiletype_y.h"
#include "Text/MarkupDocument_xT.h"
#include "Text/MarkupMarkers_xT.h"
#include "XML/FiletypeDetector_y.h"
#include "XML/FiletypeTextHooks_y.h"
#include "XML/XMLErrs_y.h"
#include "XML/XSLTSchemas_y.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Feeds the detector raw bytes, so marks and declared encodings go through the same path as those
// of a file. The default URL ends in .xml; tests whose outcome depends on the file extension must
// pass their own URL.
Ref<IyFiletype> Detect(const QByteArray &Bytes, const QString &URL = QStringLiteral("file:///d/doc.xml")) {
    return CyFiletypeDetector::DetectInEncodedFull(
        New<CyRewindableInputSource>(New<CyURL>(URL), true, New<CyAnsiStringRewindableInputStream>(Bytes), QString()));
}

// Reads a sample file as bytes, with no text conversion. The open check is an EXPECT because
// gtest's ASSERT macros return void and cannot be used in a function with a result. A failed open
// is reported under the file's name, and the caller goes on with an empty array.
QByteArray ReadData(const char *Name) {
    QFile file(TestDataPath("/XML/footprint/") + QString::fromUtf8(Name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Name;
    return file.readAll();
}

} // namespace

// Pins the numbers behind the kinds. Inserting or moving an enumerator shifts those after it and
// fails here: idXML must stay 6 and idRelaxNCSchema 4.
TEST(FiletypeKindsTest, ValuesKeepTheirOrderInOneByte) {
    // Checked while compiling, so a wider underlying type stops the build before a test runs.
    static_assert(sizeof(TyFiletypeID) == 1 && sizeof(TyFiletypeIDNamespace) == 1 && sizeof(TyFiletypeIDSchema) == 1);
    EXPECT_EQ(int(TyFiletypeID::idXML), 6);
    EXPECT_EQ(int(TyFiletypeID::idRelaxNCSchema), 4);
    EXPECT_EQ(int(TyFiletypeIDNamespace::idnXSLTStylesheet), 5);
    EXPECT_EQ(int(TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas), 5);
}

// The detector's decision table, row by row, over small files.
TEST(FiletypeDetectorTest, DecisionTable) {
    // Two independent answers are expected per file. Five rows are schema or script languages told
    // by the namespace kind, with idsXMLFileWithoutSchema; the other seven stay idnXMLFile and
    // differ in where their schema comes from. Image indexes follow the language: XProc and XSLT
    // share 5, and the plain XML rows use 3.
    struct {
        const char *File;
        TyFiletypeIDNamespace IDNamespace;
        TyFiletypeIDSchema IDSchema;
        int32_t ImageIndex;
        const char *ShortName;
    } rows[] = {
        {"relaxng.rng", TyFiletypeIDNamespace::idnRelaxNGSchema, TyFiletypeIDSchema::idsXMLFileWithoutSchema, 6,
         "Relax NG Schema"},
        {"schematron.sch", TyFiletypeIDNamespace::idnSchematronSchema, TyFiletypeIDSchema::idsXMLFileWithoutSchema, 7,
         "Schematron 2025"},
        {"schema.xsd", TyFiletypeIDNamespace::idnXMLSchema, TyFiletypeIDSchema::idsXMLFileWithoutSchema, 4,
         "XML Schema"},
        {"pipeline.xpl", TyFiletypeIDNamespace::idnXProcScript, TyFiletypeIDSchema::idsXMLFileWithoutSchema, 5,
         "XProc Script 3.0"},
        {"stylesheet.xsl", TyFiletypeIDNamespace::idnXSLTStylesheet, TyFiletypeIDSchema::idsXMLFileWithoutSchema, 5,
         "XSLT Stylesheet 3.0"},
        {"xsi-and-doctype.xml", TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas, 3,
         "XML File"},
        {"xsi-rnc-table.xml", TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNCSchemas,
         3, "XML File"},
        {"xml-model-rng.xml", TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileDefinedByRelaxNGSchemas,
         3, "XML File"},
        {"xml-model-xsd-other.xml", TyFiletypeIDNamespace::idnXMLFile,
         TyFiletypeIDSchema::idsXMLFileDefinedByXMLSchemas, 3, "XML File"},
        {"external-dtd.xml", TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileDefinedByExternalDTD, 3,
         "XML File"},
        {"internal-dtd.xml", TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileDefinedByInternalDTD, 3,
         "XML File"},
        {"schematron-only.xml", TyFiletypeIDNamespace::idnXMLFile, TyFiletypeIDSchema::idsXMLFileWithoutSchema, 3,
         "XML File"},
    };
    for (const auto &row : rows) {
        // The rows share the same check lines, so the trace is what tells which file failed.
        SCOPED_TRACE(row.File);
        // The URL carries the sample's real name because the extension takes part in the decision,
        // as the .json and .rnc rows of the next test show.
        const Ref<IyFiletype> ft = Detect(ReadData(row.File),
                                          QStringLiteral("file:///d/") + QString::fromUtf8(row.File));
        // The ID is the same for the twelve rows: a schema or a stylesheet is still idXML, and the
        // finer kind is found in the namespace ID alone.
        EXPECT_EQ(ft->getID(), TyFiletypeID::idXML);
        EXPECT_EQ(ft->getIDNamespace(), row.IDNamespace);
        EXPECT_EQ(ft->getIDSchema(), row.IDSchema);
        EXPECT_EQ(ft->getImageIndex(), row.ImageIndex);
        EXPECT_EQ(ft->getDisplayNameShort(), QString::fromUtf8(row.ShortName));
        // An error in the prolog resets the schema associations, so a row expecting
        // idsXMLFileWithoutSchema could pass for the wrong reason without this check.
        EXPECT_EQ(ft->getAsXML()->getError(), nullptr);
    }
}

// Covers the kinds that are not idXML. The .json row holds a well-formed element and still becomes
// idJSON, so the extension outranks the content there; the .DTD row shows that extensions are
// compared without regard to case.
TEST(FiletypeDetectorTest, NonXMLIDsImagesMIMEAndNames) {
    struct {
        const char *URL;
        const char *Text;
        TyFiletypeID ID;
        int32_t ImageIndex;
        const char *MIME;
        const char *ShortName;
    } rows[] = {
        {"file:///d/a.DTD", "<!ELEMENT a EMPTY>", TyFiletypeID::idDTD, 0, "text/xml", "DTD"},
        {"file:///d/a.html", "<HTML><body/></HTML>", TyFiletypeID::idHTML, 1, "text/html", "HTML Document 5.2"},
        {"file:///d/a.json", "<r/>", TyFiletypeID::idJSON, 2, "application/json", "JSON Document"},
        {"file:///d/a.txt", "hello", TyFiletypeID::idText, 2, "text/plain", "Text"},
        {"file:///d/a.rnc", "start = x", TyFiletypeID::idRelaxNCSchema, 8, "application/relax-ng-compact-syntax",
         "Relax NC Schema"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.URL);
        const Ref<IyFiletype> ft = Detect(QByteArray(row.Text), QString::fromUtf8(row.URL));
        EXPECT_EQ(ft->getID(), row.ID);
        // Outside idXML the two finer kinds hold neutral defaults. Code that reads idnXMLFile must
        // look at the ID first, or it takes JSON or plain text for an XML file.
        EXPECT_EQ(ft->getIDNamespace(), TyFiletypeIDNamespace::idnXMLFile);
        EXPECT_EQ(ft->getIDSchema(), TyFiletypeIDSchema::idsXMLFileWithoutSchema);
        EXPECT_EQ(ft->getImageIndex(), row.ImageIndex);
        // Without a MIME type of the URL's own, the ID decides.
        const Ref<IyFiletype> bare = New<CyFiletype>(
            New<CyURL>(QStringLiteral("file:///d/noext")), true, row.ID, TyFiletypeIDNamespace::idnXMLFile,
            TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), false, row.ImageIndex, nullptr);
        // The MIME type is checked on a record built by hand with an extensionless URL and no
        // footprint. For row.ID idJSON that gives application/json; the detected record is left
        // out because its URL may supply a type itself.
        EXPECT_EQ(bare->getMIME(), QString::fromUtf8(row.MIME));
        EXPECT_EQ(ft->getDisplayNameShort(), QString::fromUtf8(row.ShortName));
        // Without a schema the whole phrase is empty. The lead word "by" must not be left standing
        // alone.
        EXPECT_TRUE(ft->getSchemaDisplayName(QStringLiteral("by")).isEmpty());
    }
}

// Covers the two records made without reading content: one for a file known to be binary, one for
// a document that has nothing to read yet.
TEST(FiletypeDetectorTest, BinaryAndDefault) {
    const Ref<IyFiletype> bin = CyFiletypeDetector::Binary(New<CyURL>(QStringLiteral("file:///d/p.png")));
    EXPECT_EQ(bin->getID(), TyFiletypeID::idBinary);
    EXPECT_EQ(bin->getImageIndex(), 2);
    // The binary kind has no MIME type of its own. Either nothing is returned or exactly what the
    // URL says for .png, so both outcomes pass.
    EXPECT_TRUE(bin->getMIME().isEmpty() || bin->getMIME() == New<CyURL>(QStringLiteral("file:///d/p.png"))->getMIME());
    EXPECT_EQ(bin->getDisplayNameShort(), u"Binary");
    // A null URL is allowed here. The record then gets the placeholder URL and reports it as not
    // real, so callers can tell it from a file on disk; its kind falls back to text.
    const Ref<IyFiletype> none = CyFiletypeDetector::Default(nullptr);
    EXPECT_EQ(none->getURL()->getToStr(), u"file:///C:/----.---");
    EXPECT_FALSE(none->getURLIsReal());
    EXPECT_EQ(none->getID(), TyFiletypeID::idText);
    // With a URL given, the extension decides even though no content was read: x.dtd becomes idDTD
    // instead of idText.
    EXPECT_EQ(CyFiletypeDetector::Default(New<CyURL>(QStringLiteral("file:///d/x.dtd")))->getID(), TyFiletypeID::idDTD);
    // Compares pointers, not texts: both functions must hand out the same object.
    EXPECT_EQ(PlaceholderDocumentURL().get(), PlaceholderFileURL().get());
}

TEST(FiletypeDetectorTest, InvalidByteIsReportedNotCutSilently) {
    // UTF-8 declared, an invalid byte on line 2 before the root element.
    const QByteArray bytes = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- ab\xff -->\n<r/>");
    const Ref<IyFiletype> ft = Detect(bytes);
    const Ref<IyXMLErr> err = ft->getAsXML()->getError();
    // Stops the test on null, because the following lines dereference the error.
    ASSERT_NE(err, nullptr);
    EXPECT_TRUE(err->getReason().contains(u"invalid")) << err->getReason().toStdString();
    EXPECT_EQ(err->getLocation()->getLine(), 2);
    EXPECT_EQ(err->getLocation()->getLinepos(), 8);
    // A sound document keeps no error.
    EXPECT_EQ(Detect(QByteArray("<?xml version=\"1.0\"?>\n<r>\xc3\xa4</r>"))->getAsXML()->getError(), nullptr);
}

// Editor text arrives as UTF-16 and has no byte order mark, so facts about the bytes on disk must
// come from the record made when the file was opened. Here that record is start, detected from a
// file with the three-byte UTF-8 mark.
TEST(FiletypeDetectorTest, UTF16LETextOfTheEditor) {
    const Ref<IyFiletype> start = Detect(QByteArray("\xef\xbb\xbf<r/>"));
    EXPECT_TRUE(start->getBOM());
    EXPECT_EQ(start->getBOMBytes(), QByteArray("\xef\xbb\xbf"));
    const QString text = QStringLiteral("<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                        "version=\"2.0\"><xsl:output method=\"html\"/></xsl:stylesheet>");
    TyFiletypeDetectorOptionsType options;
    // With this option the namespace of the stylesheet's HTML output is added to the prefix
    // mappings and schemas, which the last two checks look up.
    options.AddXSLTOutputNamespace = true;
    const Ref<IyFiletype> ft = CyFiletypeDetector::DetectInUTF16LE(
        New<CyRewindableInputSource>(New<CyURL>(QStringLiteral("file:///d/t.xsl")), true,
                                     New<CyStringRewindableInputStream>(text), QString()),
        options, TyXMLFootprintOptionsType::foFull, start);
    EXPECT_EQ(ft->getIDNamespace(), TyFiletypeIDNamespace::idnXSLTStylesheet);
    EXPECT_EQ(ft->getDisplayNameShort(), u"XSLT Stylesheet 2.0");
    // The text passed in holds no mark; the flag is taken over from start. Losing it would drop
    // the mark when the text is written back.
    EXPECT_TRUE(ft->getBOM());
    // The xsl:output element names method html and no version, which selects the HTML 4 schema.
    // The 2.0 belongs to the stylesheet and shows in its display name; it plays no part in
    // choosing the schema.
    EXPECT_EQ(
        ft->getAsXML()->getXMLSchemas()->getSchemaURLByNamespaceURI(QStringLiteral("http://www.w3.org/1999/xhtml")),
        CyXSLTSchemas::HTML4SchemaURL());
    // The stylesheet binds no default namespace, so the empty prefix is free to take the XHTML
    // namespace.
    EXPECT_EQ(ft->getAsXML()->getXMLPrefixMappings()->getNamespaceURIByPrefix(QString()),
              u"http://www.w3.org/1999/xhtml");
}

// Editor text whose declaration names an encoding no encoder serves: one
// error of the declaration at 1:1, as for a file, and the text is written as
// the mark of the file at start says, else as UTF-8, so that a validation or
// a save still has its bytes.
TEST(FiletypeDetectorTest, UTF16LETextDeclaringAnUnusableEncoding) {
    // The second array is given its length because it holds zero bytes: mark FE FF, then "<r/>" as
    // four big-endian units, 10 bytes in all. Built from the literal alone it would end at the
    // first zero byte and keep just the mark.
    for (const QByteArray &atStart : {QByteArray("<r/>"), QByteArray("\xfe\xff\0<\0r\0/\0>", 10)}) {
        const Ref<IyFiletype> start = Detect(atStart);
        const Ref<IyFiletype> ft = CyFiletypeDetector::DetectInUTF16LE(
            New<CyRewindableInputSource>(
                New<CyURL>(QStringLiteral("file:///d/t.xml")), true,
                New<CyStringRewindableInputStream>(QStringLiteral("<?xml version=\"1.0\" encoding=\"a/b\"?>\n<r/>")),
                QString()),
            TyFiletypeDetectorOptionsType{}, TyXMLFootprintOptionsType::foFull, start);
        // 1201 is the code page of UTF-16 big-endian and 65001 that of UTF-8. The first round has
        // no mark and falls to UTF-8; the second follows its FE FF mark.
        EXPECT_EQ(ft->getEncoding()->getCodePage(), start->getBOM() ? 1201u : 65001u);
        EXPECT_EQ(ft->getBOM(), start->getBOM());
        EXPECT_FALSE(ft->getEncodingFixed());
        // The record's encoding must be one that can really write the text, even though the
        // declared one cannot. The problem lives in the footprint's error, not in a broken
        // encoder.
        EXPECT_TRUE(ft->getEncoding()->getSupported());
        const Ref<IyXMLErr> error = ft->getAsXML()->getError();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->getLocation()->getLine(), 1);
        EXPECT_EQ(error->getLocation()->getLinepos(), 1);
        // The name appears twice because the message wraps another: the outer part blames the
        // declaration, the part after the colon is the reason for the refusal.
        EXPECT_EQ(error->getReason(), u"The encoding \"a/b\" of the XML declaration cannot be used: Unsupported "
                                      u"character encoding: \"a/b\"."_qs);
    }
}

// Schema phrases are built from the caller's lead word, the kind of schema and the last path
// segment of its URL. This keeps them short enough for a title whatever folder the schema is in.
TEST(FiletypeRecordTest, SchemaDisplayNamesAndURLNames) {
    const Ref<IyFiletype> pub = Detect(QByteArray("<!DOCTYPE note PUBLIC \"-//A//DTD Note//EN\" "
                                                  "\"http://x.example/dtds/note.dtd\"><note/>"),
                                       QStringLiteral("file:///d/my%20note.xml"));
    EXPECT_EQ(pub->getSchemaDisplayName(QStringLiteral("defined by")), u"defined by DTD \"note.dtd\"");
    EXPECT_EQ(pub->getDisplayNameLong(QStringLiteral("with")), u"XML File with DTD \"note.dtd\"");
    EXPECT_EQ(pub->getDisplayNameNew(), pub->getLongDisplayName__NEW__());
    // Just the beginning is compared, so the part after the opening quote is not fixed by this
    // test.
    EXPECT_TRUE(pub->getLongDisplayName__NEW__().startsWith(u"XML File \""))
        << pub->getLongDisplayName__NEW__().toStdString();
    const Ref<IyFiletype> internal = Detect(QByteArray("<!DOCTYPE n [<!ELEMENT n EMPTY>]><n/>"));
    // An internal DTD has no file of its own to quote, so the phrase ends with the kind.
    EXPECT_EQ(internal->getSchemaDisplayName(QStringLiteral("by")), u"by internal DTD");
    const Ref<IyFiletype> xsd = Detect(QByteArray("<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                                  "xsi:noNamespaceSchemaLocation=\"s/r.xsd\"/>"));
    // A relative location is shortened in the same way: s/r.xsd becomes r.xsd.
    EXPECT_EQ(xsd->getSchemaDisplayName(QStringLiteral("by")), u"by XML Schema \"r.xsd\"");
}

// The edition shows in the name for 2025 and is left out for 2020 or when a schema element states
// none. A pattern element as root is named Schematron 2025 without stating an edition. An XSLT
// root without a version gets the bare name, with no default number filled in.
TEST(FiletypeRecordTest, SchematronEditionAndXSLTVersion) {
    const QString sch = QStringLiteral("http://purl.oclc.org/dsdl/schematron");
    struct {
        const char *Text;
        const char *Name;
    } rows[] = {
        {"<schema xmlns=\"%1\" schematronEdition=\"2025\"/>", "Schematron 2025"},
        {"<schema xmlns=\"%1\" schematronEdition=\"2020\"/>", "Schematron"},
        {"<schema xmlns=\"%1\"/>", "Schematron"},
        {"<pattern xmlns=\"%1\"/>", "Schematron 2025"},
        {"<xsl:transform xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>", "XSLT Stylesheet"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Text);
        // replace() leaves text without a %1 as it is, which the XSLT row needs; QString::arg
        // would print a warning about the missing place marker.
        const QString text = QString::fromUtf8(row.Text).replace(QStringLiteral("%1"), sch);
        EXPECT_EQ(Detect(text.toUtf8())->getDisplayNameShort(), QString::fromUtf8(row.Name));
    }
}

// A record may be built without a footprint. Its mark bytes and its short name must still be
// available, so neither may dereference the null footprint.
TEST(FiletypeRecordTest, CopyWithoutFootprintAndOwnMIME) {
    const Ref<IyFiletype> ft = New<CyFiletype>(
        New<CyURL>(QStringLiteral("file:///d/a.xml")), true, TyFiletypeID::idXML, TyFiletypeIDNamespace::idnXMLFile,
        TyFiletypeIDSchema::idsXMLFileWithoutSchema, false, New<CyUTF8Encoding>(), true, 3, nullptr);
    EXPECT_TRUE(ft->getBOMBytes().isEmpty());
    EXPECT_EQ(ft->getDisplayNameShort(), u"XML File");
    EXPECT_FALSE(ft->getIsStatic());
    // The flag starts as false and changes after construction, unlike the values handed to the
    // constructor here.
    ft->setIsStatic(true);
    EXPECT_TRUE(ft->getIsStatic());
}

// Traces the choice between the two HTML schemas. An HTML version of 5 or 5.0 selects HTML 5. If
// it is empty, method html falls back to the version attribute, so 5.0 there works too, but xhtml
// ignores that attribute. Other values, such as 5.1 or "five", give HTML 4. The method is compared
// with regard to case, so HTML changes nothing.
TEST(XSLTSchemasTest, OutputMethodAndVersionChooseTheSchema) {
    const QString xhtml = QStringLiteral("http://www.w3.org/1999/xhtml");
    const QString h4 = CyXSLTSchemas::HTML4SchemaURL(), h5 = CyXSLTSchemas::HTML5SchemaURL();
    struct {
        const char *HTMLVersion, *Method, *Version;
        const QString *Expected; // null: nothing changes
    } rows[] = {
        {"5", "html", "", &h5},    {"5.0", "html", "", &h5},   {"", "html", "5.0", &h5},  {"", "html", "4.01", &h4},
        {"", "xhtml", "5.0", &h4}, {"5", "xhtml", "", &h5},    {"5.1", "html", "", &h4},  {"five", "html", "", &h4},
        {"", "html", "", &h4},     {"5", "HTML", "", nullptr}, {"5", "xml", "", nullptr}, {"5", "", "", nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.Method) + "/" + row.HTMLVersion + "/" + row.Version);
        // Fresh tables per row are needed because AddSchemas writes into them. The XHTML binding
        // left by one row would count as a bound default namespace in the next and stop it from
        // adding a schema.
        const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
        const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
        XSLTSchemas()->AddSchemas(QString(), QString(), QString::fromUtf8(row.HTMLVersion),
                                  QString::fromUtf8(row.Method), QString::fromUtf8(row.Version), mappings,
                                  New<CyRelaxNGSchemas>(), schemas);
        // For a row without an expected schema both lookups must come back empty. Schema and
        // default namespace are added together or not at all.
        EXPECT_EQ(schemas->getSchemaURLByNamespaceURI(xhtml), row.Expected ? *row.Expected : QString());
        EXPECT_EQ(mappings->getNamespaceURIByPrefix(QString()), row.Expected ? xhtml : QString());
    }
    // A bound default namespace keeps the stylesheet as it is.
    const Ref<IyXMLPrefixMappings> bound = New<CyXMLPrefixMappings>();
    bound->setNamespaceURIByPrefix(QString(), QStringLiteral("urn:own"));
    const Ref<IyXMLSchemas> schemas = New<CyXMLSchemas>();
    // These are the arguments of the first row, which yields the HTML 5 schema. The sole
    // difference that matters is the bound default namespace, and no schema is added.
    XSLTSchemas()->AddSchemas(QString(), QString(), QStringLiteral("5"), QStringLiteral("html"), QString(), bound,
                              New<CyRelaxNGSchemas>(), schemas);
    EXPECT_EQ(schemas->getCount(), 0);
    // The folder in front depends on the installation, so the tail of the URL is compared.
    EXPECT_TRUE(h4.endsWith(u"/documents/HTML4-XHTML1-for-XSLT.xsd"));
    EXPECT_TRUE(h5.endsWith(u"/documents/HTML5-XHTML5-for-XSLT.xsd"));
}

// The text layer knows its documents' file types through a factory that this layer installs. The
// test goes through that factory and casts the results back, proving that what the text layer
// holds are full records. Installing changes state shared by the process, hence the uninstall at
// the end.
TEST(FiletypeTextHooksTest, MarkupDocumentsHoldRecords) {
    InstallFiletypeTextHooks();
    const Ref<IyMarkupDocumentFiletypeFactory> hooks = MarkupDocumentFiletypeFactory();
    const Ref<IyURL> url = New<CyURL>(QStringLiteral("file:///d/n.xsl"));
    // With no earlier record to build on, Renew starts from the URL; the .xsl extension gives
    // idXML.
    const Ref<IyMarkupDocumentFiletype> fresh = hooks->Renew(nullptr, url, true, false, New<CyUTF8Encoding>(), false);
    const Ref<IyFiletype> record = fresh.as<IyFiletype>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getID(), TyFiletypeID::idXML);
    // The record passes this question on to its footprint. The line also shows that a fresh record
    // has one, since getAsXML() is dereferenced.
    EXPECT_EQ(record->getDataStartsAtLine(), record->getAsXML()->getDataStartsAtLine());
    const Ref<IyFiletype> xsl = Detect(QByteArray("<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                                  "version=\"3.0\"/>"),
                                       url->getToStr());
    // Renewing from an existing record, as for a copy under a new name, keeps what was learned
    // from the content (namespace kind and version 3.0) and takes the URL, mark and encoding from
    // the arguments. The content is not passed in, so losing the old findings would turn the
    // stylesheet into a plain XML file.
    const Ref<IyMarkupDocumentFiletype> renewed = hooks->Renew(xsl, New<CyURL>(QStringLiteral("file:///d/copy.xsl")),
                                                               true, true, New<CyUTF8Encoding>(), true);
    EXPECT_EQ(renewed.as<IyFiletype>()->getIDNamespace(), TyFiletypeIDNamespace::idnXSLTStylesheet);
    EXPECT_EQ(renewed.as<IyFiletype>()->getDisplayNameShort(), u"XSLT Stylesheet 3.0");
    EXPECT_TRUE(renewed->getBOM());
    EXPECT_EQ(renewed->getURL()->getToStr(), u"file:///d/copy.xsl");
    EXPECT_EQ(hooks->Binary(url).as<IyFiletype>()->getID(), TyFiletypeID::idBinary);
    UninstallFiletypeTextHooks();
}

// The markers hold this layer's errors typed: no hook tells them the reason.
TEST(XMLErrMarkersTest, MarkersOnOneStretchFollowTheirErrorsReasons) {
    // Loading a markup document needs a file-type record, so the hooks go in before the document
    // is made.
    InstallFiletypeTextHooks();
    Ref<TxMarkupDocument> doc = New<TxMarkupDocument>();
    ASSERT_TRUE(doc->LoadText__PARALLEL__(New<CyURL>(QStringLiteral("file:///d/m.xml")), false,
                                          QStringLiteral("<a>0123456789</a>")));
    const Ref<IxMarkupMarkers> markers = doc->CreateMarkupMarkers();
    // The errors have no location of their own; the markers below supply the positions. The
    // reasons are chosen so that creation order (z, a) is the reverse of alphabetical order.
    const Ref<IyXMLErr> z = CreateXMLErr(nullptr, QStringLiteral("z"), QString(), QString(),
                                         TyXMLErrSeverity::errError);
    const Ref<IyXMLErr> a = CreateXMLErr(nullptr, QStringLiteral("a"), QString(), QString(),
                                         TyXMLErrSeverity::errError);
    const Ref<IxMarkupMarker> first = markers->CreateMarker(4, 1, 8, 1, true, z);
    const Ref<IxMarkupMarker> second = markers->CreateMarker(4, 1, 8, 1, true, a);
    // Removed before the checks on purpose: a failing ASSERT leaves the test at once, and the
    // order must hold with no hook in place.
    UninstallFiletypeTextHooks();
    ASSERT_EQ(markers->getCount(), 2);
    // Marker indexes start at 1. The second one created comes first because its reason "a" sorts
    // before "z"; plain insertion order would fail here.
    EXPECT_EQ(markers->getMarkersByIndex(1).get(), second.get());
    EXPECT_EQ(markers->getMarkersByIndex(2).get(), first.get());
}
