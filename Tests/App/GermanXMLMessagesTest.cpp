// libxml2's messages in German with the shipped German catalogue: each
// document below breaks one rule, and what a person reads in the Errors
// window is the table's German text with libxml2's arguments in place. In
// English libxml2's own text stands.
#include "Support/TestPaths.h"

#include "Collections/ResourceStrings_y.h"
#include "IO/MemoryStreams_y.h"
#include "IO/Path_y.h"
#include "Localization/PO_y.h"
#include "XML/MSXMLError_y.h"
#include "XML/MSXMLFactory_y.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// GermanLookup carries no state of its own, so the catalogue sits in this function-local static.
// It is handed out by reference so that the suite's set-up can assign it and its tear-down can
// clear it; between those two it is non-null, and only then may GermanLookup run.
Ref<IyPO> &German() {
    static Ref<IyPO> PO;
    return PO;
}

// The first argument is ignored: the built-in English text alone is the key, so two resource
// strings with the same English share one German entry.
QString GermanLookup(const QString &, const QString &BuiltIn) {
    try {
        return German()->getMsgStrByMsgID(BuiltIn);
    } catch (const std::exception &) {
        // No entry: the built-in text stands.
        return QString();
    }
}

// The catalogue is loaded once for the suite, but the lookup is switched on by each German test
// itself. A test that doesn't install it therefore gets the built-in texts, whatever the order the
// tests run in.
class GermanXMLMessages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        German() = New<CyPO>();
        // The two parent steps lead from the test data directory up to the directory that holds
        // Languages; cleanPath folds them away, as /r/x/y/../../Languages/German.po becomes
        // /r/Languages/German.po.
        German()->Insert(New<CyLocalURL>(New<CyPath>(QDir::cleanPath(TestDataPath("/../../") +
                                                                     QStringLiteral("Languages/German.po"))))
                             ->getAsURL());
    }
    // Drops the reference while the program is still running rather than during static
    // destruction.
    static void TearDownTestSuite() { German() = nullptr; }
    // Runs after a failed test too, so a German lookup can't leak into the next test.
    void TearDown() override { SetResourceStringLookup(nullptr); }

    // The reasons of every error of Document, one a line, as the Errors
    // window lists them; validated against Schema when one is given (a DTD
    // is checked as the document loads).
    static QString Reasons(const QByteArray &Document, const QString &Schema = QString()) {
        const Ref<IyMSXMLFactory> Factory = MSXMLFactories()->getCurrent();
        Ref<IyDOMDocument> Doc = Factory->CreateXMLDOMDocument();
        Ref<IyDOMParseError> Error;
        if (Schema.isEmpty()) {
            // The raw bytes go to the parser, so a bad byte or an unknown encoding name is met as
            // it would be in a file. A successful load returns a marker that no expected text
            // equals, which makes the comparison fail readably.
            if (Doc->Load(New<CyMemoryInputStream>(Document), QStringLiteral("file:///tmp/e.xml")))
                return QStringLiteral("<no error>");
            Error = Doc->getParseError();
        } else {
            Ref<IyDOMDocument> SchemaDoc = Factory->CreateXMLDOMDocument();
            if (!SchemaDoc->loadXML(Schema))
                return QStringLiteral("<the schema does not load>");
            Ref<IySchemaCollection> Schemas = Factory->CreateXMLDOMSchemaCache();
            Schemas->add(QString(), SchemaDoc);
            // Set before loading, so that the load stops only for well-formedness and the validity
            // errors are left to validate(), which needs the schemas attached first.
            Doc->setValidateOnParse(false);
            if (!Doc->loadXML(QString::fromUtf8(Document)))
                return QStringLiteral("<the document does not load>");
            Doc->setSchemas(Schemas);
            Error = Doc->validate();
        }
        // One parse or validation can report several errors; this wraps the error object so they
        // can be walked by index from 0.
        const Ref<IyMSXMLErrors> Errors = New<CyMSXMLErrors>(Error);
        QStringList Lines;
        for (int32_t i = 0; i < Errors->getCount(); ++i)
            Lines << Errors->getMSXMLErrors(i)->getReason();
        // The separator stands between reasons only, so an expected text has no newline at its
        // end.
        return Lines.join(u'\n');
    }
};

// The element a takes exactly one b, and b must be empty and carry r. Cases about something else
// therefore write r="1", or a second error would join the expected one.
const char *const cDTD = "<!DOCTYPE a [<!ELEMENT a (b)><!ELEMENT b EMPTY>"
                         "<!ATTLIST b id ID #IMPLIED k (x|y) #IMPLIED r CDATA #REQUIRED>]>";

QString XSD(const char *Body) {
    return QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">%1</xs:schema>")
        .arg(QString::fromUtf8(Body));
}

} // namespace

TEST_F(GermanXMLMessages, WellFormednessErrorsReadInGerman) {
    SetResourceStringLookup(&GermanLookup);
    const struct {
        const char *What;
        QByteArray Document;
        const char *Reasons;
    } Cases[] = {
        {"tag mismatch", "<a><b></a>",
         "Das Start-Tag \"b\" in Zeile 1 passt nicht zum End-Tag \"a\".\n"
         "Das Dokument endet, bevor das Element \"a\" aus Zeile 1 geschlossen ist."},
        {"premature end", "<a>\n<b>", "Das Dokument endet, bevor das Element \"b\" aus Zeile 2 geschlossen ist."},
        {"attribute without value", "<a b></a>", "Das Attribut \"b\" hat keinen Wert."},
        {"duplicate attribute", "<a b=\"1\" b=\"2\"/>", "Das Attribut \"b\" ist doppelt angegeben."},
        {"undefined entity", "<a>&x;</a>", "Die Entität \"x\" ist nicht deklariert."},
        {"invalid character", "<a>\x01</a>", "Das Zeichen #x1 ist hier nicht erlaubt."},
        {"start tag expected", "hello", "Das Dokument beginnt nicht mit einem Element: \"<\" fehlt."},
        {"extra content at the end", "<a/><b/>", "Nach dem Ende des Dokumentelements folgt weiterer Inhalt."},
        {"bytes that are no UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xff</a>",
         "Der Text ist kein gültiges UTF-8; geben Sie seine Kodierung an. Bytes: 0xFF 0x3C 0x2F 0x61"},
        {"an encoding no converter knows", "<?xml version=\"1.0\" encoding=\"nonsense\"?><a/>",
         "Die Kodierung \"nonsense\" wird nicht unterstützt."},
    };
    // The name of the case is printed on failure, since the reasons alone don't tell which
    // document was read.
    for (const auto &C : Cases)
        EXPECT_EQ(Reasons(C.Document).toStdString(), C.Reasons) << C.What;
}

TEST_F(GermanXMLMessages, DTDValidityErrorsReadInGerman) {
    SetResourceStringLookup(&GermanLookup);
    // Each Element is appended to cDTD to make a whole document. In the first case c breaks the
    // model of a and is itself undeclared, so one wrong child gives two reasons.
    const struct {
        const char *What;
        const char *Element;
        const char *Reasons;
    } Cases[] = {
        {"element not declared and content off its model", "<a><c/></a>",
         "Der Inhalt des Elements \"a\" folgt nicht seinem Inhaltsmodell (b): vorgefunden wurde (c).\n"
         "Das Element \"c\" ist nicht deklariert."},
        {"content missing", "<a></a>",
         "Der Inhalt des Elements \"a\" folgt nicht seinem Inhaltsmodell (b): Das Element ist leer."},
        {"attribute not declared", "<a><b r=\"1\" z=\"1\"/></a>",
         "Das Attribut \"z\" des Elements \"b\" ist nicht deklariert."},
        {"required attribute missing", "<a><b/></a>", "Dem Element \"b\" fehlt das erforderliche Attribut \"r\"."},
        {"value not among the enumeration", "<a><b r=\"1\" k=\"q\"/></a>",
         "Der Wert \"q\" des Attributs \"k\" von \"b\" gehört nicht zu den erlaubten Werten."},
    };
    // The QByteArray is needed for the joining: two plain char pointers can't be added.
    for (const auto &C : Cases)
        EXPECT_EQ(Reasons(QByteArray(cDTD) + C.Element).toStdString(), C.Reasons) << C.What;

    // An ID given twice, with a model that lets both elements in.
    EXPECT_EQ(Reasons("<!DOCTYPE a [<!ELEMENT a (b,b)><!ELEMENT b EMPTY><!ATTLIST b id ID #IMPLIED>]>"
                      "<a><b id=\"i\"/><b id=\"i\"/></a>")
                  .toStdString(),
              "Die ID \"i\" ist mehrfach vergeben.");
}

TEST_F(GermanXMLMessages, SchemaValidityErrorsReadInGerman) {
    SetResourceStringLookup(&GermanLookup);
    // The element a needs b, an integer, followed by c, plus the attribute r; n and k are
    // optional. As c has no type, any content suits it, and a is the only global element, which
    // makes q unknown as a root.
    const QString Schema = XSD("<xs:element name=\"a\"><xs:complexType><xs:sequence>"
                               "<xs:element name=\"b\" type=\"xs:int\"/><xs:element name=\"c\"/></xs:sequence>"
                               "<xs:attribute name=\"n\" type=\"xs:int\"/>"
                               "<xs:attribute name=\"r\" use=\"required\"/>"
                               "<xs:attribute name=\"k\"><xs:simpleType><xs:restriction base=\"xs:string\">"
                               "<xs:enumeration value=\"x\"/><xs:enumeration value=\"y\"/></xs:restriction>"
                               "</xs:simpleType></xs:attribute></xs:complexType></xs:element>");
    // Reasons are compared in the order they are reported: in the third case the faults of the
    // attributes present, n and z, come before the absent r. A missing child is reported against
    // its parent, so the second case names a, not c.
    const struct {
        const char *What;
        const char *Document;
        const char *Reasons;
    } Cases[] = {
        {"element not expected, invalid value", "<a r=\"1\"><b>zz</b><d/></a>",
         "Element \"b\": \"zz\" ist kein gültiger Wert des Typs \"xs:int\".\n"
         "Element \"d\": Dieses Element wird hier nicht erwartet. Erwartet: ( c )."},
        {"missing child", "<a r=\"1\"><b>1</b></a>", "Element \"a\": Es fehlen Kindelemente. Erwartet: ( c )."},
        {"attribute value of a type, attribute not allowed, required attribute missing",
         "<a n=\"x\" z=\"1\"><b>1</b><c/></a>",
         "Element \"a\", Attribut \"n\": \"x\" ist kein gültiger Wert des Typs \"xs:int\".\n"
         "Element \"a\", Attribut \"z\": Das Attribut \"z\" ist nicht erlaubt.\n"
         "Element \"a\": Das erforderliche Attribut \"r\" fehlt."},
        {"value not among the enumeration", "<a r=\"1\" k=\"q\"><b>1</b><c/></a>",
         "Element \"a\", Attribut \"k\": Der Wert \"q\" gehört nicht zu {'x', 'y'}."},
        {"no declaration of the document's element", "<q/>",
         "Element \"q\": Keine globale Deklaration passt zum Dokumentelement."},
    };
    // Passing the schema takes Reasons down its validate() branch instead of the load-time one.
    for (const auto &C : Cases)
        EXPECT_EQ(Reasons(C.Document, Schema).toStdString(), C.Reasons) << C.What;
}

// Without a catalogue the messages are libxml2's, word for word.
TEST_F(GermanXMLMessages, EnglishKeepsLibxml2sOwnText) {
    // No lookup is installed here although the catalogue is still loaded. The document is the
    // first German case again, so both languages are checked on the same two errors.
    EXPECT_EQ(Reasons("<a><b></a>").toStdString(),
              "Opening and ending tag mismatch: b line 1 and a\nPremature end of data in tag a line 1");
    // Likewise the first DTD case, with (b) and (c) as the arguments that the German text also
    // carries.
    EXPECT_EQ(Reasons(QByteArray(cDTD) + "<a><c/></a>").toStdString(),
              "Element a content does not follow the DTD, expecting (b), got (c)\nNo declaration for element c");
}
