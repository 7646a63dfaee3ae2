// The hex coding of settings strings and the string containers kept in DOM
// nodes, with a list whose rows and columns come from a real XSD.
#include "XML/MSXMLHexDecoder_y.h"
#include "XML/MSXMLHexEncoder_y.h"
#include "XML/XMLDOMNodeAtom_y.h"
#include "XML/XMLDOMNodeList_y.h"
#include "XML/XMLDOMNodeObject_y.h"

#include "IO/MemoryStreams_y.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace {

// Has to be the same URI that LoadListDocument binds to the prefix TN, since the tests compare
// node namespaces with it.
const QString cListNS = QStringLiteral("urn:test:list");

TEST(MSXMLHexCodingTest, EncodesAndDecodesBothWays) {
    struct TyCase {
        QString Plain, Encoded;
    };
    // An escape is a tilde and four upper-case hexadecimal digits. The tilde itself is escaped
    // too, as ~007E, so a tilde in encoded text can only begin an escape. Markup characters pass
    // through unchanged.
    const TyCase cases[] = {
        {QStringLiteral("a b~c"), QStringLiteral("a~0020b~007Ec")},
        {QStringLiteral("\t\n\r"), QStringLiteral("~0009~000A~000D")},
        {QStringLiteral("<&\"'>"), QStringLiteral("<&\"'>")},
        {QString(QChar(0xFFFE)) + QChar(0xFFFF), QStringLiteral("~FFFE~FFFF")},
        // Outside the BMP: the high surrogate is escaped, the low one kept.
        {QString::fromUcs4(U"\U0001F600"), QStringLiteral("~D83D") + QChar(0xDE00)},
        {QString(), QString()},
    };
    for (const TyCase &c : cases) {
        EXPECT_EQ(CyMSXMLHexEncoder::Encode(c.Plain), c.Encoded);
        EXPECT_EQ(CyMSXMLHexDecoder::Decode(c.Encoded), c.Plain);
    }
    // The e adds nothing, so 00e9 is read as 0009, which is a tab.
    EXPECT_EQ(CyMSXMLHexDecoder::Decode(QStringLiteral("~00e9")), u"\t"); // lower-case digits count as 0
    EXPECT_EQ(CyMSXMLHexDecoder::Decode(QStringLiteral("x~00")), u"x");   // cut short: no read past the end
    EXPECT_EQ(CyMSXMLHexEncoder::EncodeArray({QStringLiteral("a b"), QStringLiteral("c")}),
              (TyArrayOfString{QStringLiteral("a~0020b"), QStringLiteral("c")}));
}

TEST(MSXMLHexCodingTest, NullCharacterRaisesInsteadOfCuttingTheValue) {
    const QString text = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    try {
        (void)CyMSXMLHexEncoder::Encode(text);
        // Reached only when nothing was thrown. The message check in the handler keeps another
        // error from passing as this one.
        FAIL() << "U+0000 was accepted";
    } catch (const QuintleException &e) {
        EXPECT_EQ(e.getMessage(), u"U+0000 cannot be written in XML.");
    }
}

Ref<IyDOMDocument> LoadListDocument() {
    QFile f(TestDataPath("/XML/catalogs/list.xml"));
    // A function that returns a value cannot use the fatal ASSERT macros, so a missing file is
    // only reported here and the test goes on.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const Ref<IyDOMDocument> d = CreateDOMDocument(false);
    d->setValidateOnParse(false);
    // The bytes come from memory. The URL only gives the document an address and need not exist on
    // disk.
    EXPECT_TRUE(d->Load(New<CyMemoryInputStream>(f.readAll()), QStringLiteral("file:///settings/list.xml")));
    // In XPath 1.0 a name without a prefix matches only nodes in no namespace, so every path in
    // these tests needs this TN binding.
    d->setProperty(QStringLiteral("SelectionNamespaces"), QStringLiteral("xmlns:TN='urn:test:list'"));
    return d;
}

Ref<IySchemaSet> ListSchemas() {
    return LoadSchemaSet({{cListNS, QStringLiteral("file://") + TestDataPath("/XML/catalogs/list.xsd")}});
}

TEST(XMLDOMNodeListTest, RowsAndColumnsComeFromTheSchema) {
    const Ref<IyDOMDocument> d = LoadListDocument();
    const Ref<IyStringList> list = New<CyXMLDOMNodeList>(d->selectSingleNode(QStringLiteral("TN:settings/TN:rows")),
                                                         ListSchemas());
    int changes = 0;
    // Counts notifications for the calls on list below. The copy made at the end is not part of
    // the count that is checked.
    list->setOnChange([&] { ++changes; });
    EXPECT_EQ(list->getCount0(), 2);
    EXPECT_EQ(list->getCount1(), 3);
    EXPECT_EQ(list->getValueByIndex(0, 1), u"x y");
    EXPECT_EQ(list->getValueByName(1, QStringLiteral("c")), u"2");

    // A new row is named and filled along the schema, its values escaped.
    EXPECT_EQ(list->InsertBefore(1, {QStringLiteral("new"), QStringLiteral("a&b <c> \"d\""), QStringLiteral("~")}), 1);
    // XPath positions start at 1, so row[2] is the row that was just inserted at index 1.
    const Ref<IyDOMNode> row = d->selectSingleNode(QStringLiteral("TN:settings/TN:rows/TN:row[2]"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->getNamespaceURI(), cListNS);
    EXPECT_EQ(row->getChildNodes()->getLength(), 3);
    EXPECT_EQ(row->getChildNodes()->getItem(1)->getBaseName(), u"b");
    // The node holds the coded text: the spaces are escaped, while the ampersand, angle brackets
    // and quotes are left for the DOM to write out. Reading through the list decodes it again.
    EXPECT_EQ(row->getChildNodes()->getItem(1)->getText(), u"a&b~0020<c>~0020\"d\"");
    EXPECT_EQ(list->getValueByIndex(1, 1), u"a&b <c> \"d\"");
    EXPECT_EQ(list->getValueByIndex(1, 2), u"~");
    // The document stays well-formed and loads again.
    const Ref<IyDOMDocument> again = CreateDOMDocument(false);
    EXPECT_TRUE(again->loadXML(d->getXML()));

    int32_t where = -1;
    EXPECT_TRUE(list->Find(QStringLiteral("two"), where, 0));
    // The row was at index 1 until the insertion above moved it to 2.
    EXPECT_EQ(where, 2);
    where = 7;
    // A miss leaves the output argument as it was, so a caller has to look at the returned flag
    // and not at the index.
    EXPECT_FALSE(list->Find(QStringLiteral("none"), where, 0));
    EXPECT_EQ(where, 7);

    // A column that the row lacks is added when asked for by name.
    EXPECT_EQ(list->getValueByName(0, QStringLiteral("extra")), QString());
    EXPECT_EQ(d->selectSingleNode(QStringLiteral("TN:settings/TN:rows/TN:row[1]"))->getChildNodes()->getLength(), 4);

    list->Remove(0);
    EXPECT_EQ(list->getValueByIndex(0, 0), u"new");
    // The argument is the number of rows to keep, so the row "new" stays and the one after it
    // goes.
    list->Clear(1);
    EXPECT_EQ(list->getCount0(), 1);
    // Inserting, removing and clearing account for at least three notifications. The test leaves
    // the exact number open.
    EXPECT_GE(changes, 3);

    // A copy is another tree with the same schema.
    const Ref<IyStringList> copy = list->Clone();
    copy->InsertAtEnd({QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3")});
    EXPECT_EQ(copy->getCount0(), 2);
    EXPECT_EQ(list->getCount0(), 1);
}

TEST(XMLDOMNodeListTest, ComplexCellsHoldWellFormedFragments) {
    const Ref<IyDOMDocument> d = LoadListDocument();
    const Ref<IyStringList> list = New<CyXMLDOMNodeList>(d->selectSingleNode(QStringLiteral("TN:settings/TN:mixed")),
                                                         ListSchemas());
    EXPECT_EQ(list->getCount1(), 2);
    EXPECT_EQ(list->getValueByIndex(0, 1), u"plain");
    // A tag with attributes, and text and attribute values with markup characters.
    const QString value = QStringLiteral("<b x=\"1 &amp; 2\" y=\"&quot;\">a &lt; b</b> tail &amp; more");
    // A complex cell takes markup as its value, so a literal ampersand or angle bracket has to
    // come escaped from the caller, and it is returned in the same spelling.
    list->setValueByIndex(0, 1, value);
    EXPECT_EQ(list->getValueByIndex(0, 1), value);
    // The fragment has no namespace declaration of its own, yet its b element has to end up in the
    // namespace of the list, or this path would not find it.
    const Ref<IyDOMNode> cell = d->selectSingleNode(QStringLiteral("TN:settings/TN:mixed/TN:entry/TN:markup/TN:b"));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->getNamespaceURI(), cListNS);
    // A value that is not well-formed leaves the cell as it was.
    EXPECT_THROW(list->setValueByIndex(0, 1, QStringLiteral("<open>")), QuintleException);
    EXPECT_EQ(list->getValueByIndex(0, 1), value);
    const Ref<IyDOMDocument> again = CreateDOMDocument(false);
    EXPECT_TRUE(again->loadXML(d->getXML()));
}

TEST(XMLDOMNodeListTest, SimpleRowsAndListsWithoutSchema) {
    const Ref<IyDOMDocument> d = LoadListDocument();
    const Ref<IyStringList> values = New<CyXMLDOMNodeList>(d->selectSingleNode(QStringLiteral("TN:settings/TN:values")),
                                                           ListSchemas());
    // A row without child elements is its own only cell, so the list has one column, at index 0.
    EXPECT_EQ(values->getCount1(), 1);
    EXPECT_EQ(values->getValueByIndex(0, 0), u"v 1");
    values->InsertAtEnd({QStringLiteral("x y")});
    values->InsertAtEnd({QString()});
    EXPECT_EQ(d->selectSingleNode(QStringLiteral("TN:settings/TN:values/TN:value[2]"))->getText(), u"x~0020y");
    EXPECT_EQ(values->getValueByIndex(1, 0), u"x y");
    // The empty value still made a row, and that row can be read and then filled.
    EXPECT_EQ(values->getValueByIndex(2, 0), QString());
    values->setValueByIndex(2, 0, QStringLiteral("z"));
    EXPECT_EQ(values->getValueByIndex(2, 0), u"z");
    // The call runs in a child process that is expected to stop with this exit code and message,
    // so the list in this process stays as it is.
    EXPECT_EXIT(values->Resize(1, {}), testing::ExitedWithCode(cFatalStopExitCode), "Assertion Failed");

    // Without a schema an empty list keeps its first column count of 0.
    const Ref<IyDOMDocument> plain = CreateDOMDocument(false);
    ASSERT_TRUE(plain->loadXML(QStringLiteral("<r xmlns='urn:p'><list/></r>")));
    const Ref<IyStringList> list = New<CyXMLDOMNodeList>(plain->getDocumentElement()->getFirstChild(), nullptr);
    EXPECT_EQ(list->getCount1(), 0);
    EXPECT_THROW(list->InsertAtEnd({QStringLiteral("x")}), QuintleException); // no row name to use
    // The failed insertion must not leave a column count behind, taken from the one value it was
    // given.
    EXPECT_EQ(list->getCount1(), 0);
}

// A list given a source of its schema set reads it at the first operation
// that needs the declarations, whichever that is, and then answers as a list
// made with the set; an empty table is counted and cleared without it.
TEST(XMLDOMNodeListTest, SchemaSetFromASourceIsReadWhenFirstNeeded) {
    // Holds a tag and an escaped angle bracket, so reading or writing it as plain text would give
    // a different result from the list made with the set.
    const QString fragment = QStringLiteral("<b x=\"1\">a &lt; b</b> tail");
    // A first operation that gives its outcome as text, so that the lazy and the eager list can be
    // compared by one string.
    struct TyCase {
        const char *Name;
        std::function<QString(const Ref<IyStringList> &)> First;
    };
    const TyCase cases[] = {
        {"columns", [](const Ref<IyStringList> &L) { return QString::number(L->getCount1()); }},
        {"cell by index", [](const Ref<IyStringList> &L) { return L->getValueByIndex(0, 1); }},
        {"cell by name", [](const Ref<IyStringList> &L) { return L->getValueByName(0, QStringLiteral("markup")); }},
        {"write a cell",
         [&](const Ref<IyStringList> &L) {
             L->setValueByIndex(0, 1, fragment);
             return L->getValueByIndex(0, 1);
         }},
        {"insert a row",
         [](const Ref<IyStringList> &L) {
             L->InsertBefore(0, {QStringLiteral("n"), QStringLiteral("<i/>")});
             return L->getValueByIndex(0, 1) + u'|' + QString::number(L->getCount1());
         }},
        {"copy", [](const Ref<IyStringList> &L) { return L->Clone()->getValueByIndex(0, 1); }},
    };
    const QString xpath = QStringLiteral("TN:settings/TN:mixed");
    for (const TyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Two separate documents, since some of the operations write and must not see each other's
        // changes.
        const Ref<IyDOMDocument> eager = LoadListDocument(), lazy = LoadListDocument();
        // Puts the same fragment in both documents through a list that already has its schema set,
        // so this preparation does not count as a read.
        for (const Ref<IyDOMDocument> &d : {eager, lazy})
            New<CyXMLDOMNodeList>(d->selectSingleNode(xpath), ListSchemas())->setValueByIndex(0, 1, fragment);
        int reads = 0;
        const Ref<IyStringList> list = New<CyXMLDOMNodeList>(lazy->selectSingleNode(xpath), TySchemaSetSource{[&] {
                                                                 ++reads;
                                                                 return ListSchemas();
                                                             }});
        // Counting rows does not need the declarations, so the source has not been called yet.
        EXPECT_EQ(list->getCount0(), 1);
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(c.First(list), c.First(New<CyXMLDOMNodeList>(eager->selectSingleNode(xpath), ListSchemas())));
        // Exactly one read, even for cases that make several calls, such as writing a cell and
        // reading it back.
        EXPECT_EQ(reads, 1);
        // The documents have to match as well as the returned text, so a difference in what was
        // written cannot go unnoticed.
        EXPECT_EQ(lazy->getXML(), eager->getXML());
    }

    // Emptied and counted without the schema set, then a row is named and
    // filled along it.
    const Ref<IyDOMDocument> d = LoadListDocument();
    int reads = 0;
    const Ref<IyStringList> rows = New<CyXMLDOMNodeList>(d->selectSingleNode(QStringLiteral("TN:settings/TN:rows")),
                                                         TySchemaSetSource{[&] {
                                                             ++reads;
                                                             return ListSchemas();
                                                         }});
    rows->Clear(0);
    EXPECT_EQ(rows->getCount0(), 0);
    EXPECT_EQ(reads, 0);
    // One value is given for three columns. The row still gets all three cells, which takes the
    // schema and so causes the single read.
    rows->InsertAtEnd({QStringLiteral("new")});
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(rows->getCount1(), 3);
    EXPECT_EQ(d->selectSingleNode(QStringLiteral("TN:settings/TN:rows/TN:row"))->getChildNodes()->getLength(), 3);
}

TEST(XMLDOMNodeAtomObjectTest, ValuesLiveInTheDOM) {
    const Ref<IyDOMDocument> d = CreateDOMDocument(false);
    // There is no white space between the elements, so first child and next sibling lead straight
    // to atom and object and not to a text node.
    ASSERT_TRUE(
        d->loadXML(QStringLiteral("<r xmlns='urn:o'><atom/><object><name>a~0020b</name><size>3</size></object></r>")));
    const Ref<IyDOMNode> atomNode = d->getDocumentElement()->getFirstChild();
    const Ref<IyStringAtom> atom = New<CyXMLDOMNodeAtom>(atomNode);
    EXPECT_EQ(atom->getValue(), QString());
    atom->setValue(QStringLiteral("one two"));
    // The second value replaces the first, so the node keeps one child instead of collecting text
    // nodes.
    atom->setValue(QStringLiteral("three & <four>"));
    EXPECT_EQ(atomNode->getChildNodes()->getLength(), 1);
    EXPECT_EQ(atom->getValue(), u"three & <four>");

    const Ref<IyStringObject> object = New<CyXMLDOMNodeObject>(atomNode->getNextSibling());
    EXPECT_EQ(object->getCount(), 2);
    EXPECT_EQ(object->getNames(0), u"name");
    EXPECT_EQ(object->getProperties(QStringLiteral("name")), u"a b");
    int changes = 0;
    object->setOnChange([&] { ++changes; });
    // The property already holds 3, so this call sends no notification. Only the change to "4 5"
    // is counted.
    object->setProperties(QStringLiteral("size"), QStringLiteral("3"));
    object->setProperties(QStringLiteral("size"), QStringLiteral("4 5"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(atomNode->getNextSibling()->getLastChild()->getText(), u"4~00205");
    int32_t where = 9;
    // Names are case-sensitive. Unlike the Find of the list, a miss here overwrites the output
    // argument with -1.
    EXPECT_FALSE(object->Find(QStringLiteral("Name"), where));
    EXPECT_EQ(where, -1);
}

} // namespace
