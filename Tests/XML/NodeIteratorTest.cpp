// The node iterator: nodes, names and namespaces, attribute values with
// their references and locations, and the limits of entity expansion.
#include "Collections/Exception_y.h"
#include "IO/MemoryStreams_y.h"
#include "XML/XMLIterator_y.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Chains a string stream, a line reader and the node iterator. The iterator stands on its first
// node as soon as it is built, so the tests read that node before any call of Next.
Ref<CyXMLIterator> Iterate(const QString &Document) {
    return New<CyXMLIterator>(New<CyInputStreamLineIterator>(New<CyStringRewindableInputStream>(Document)));
}

// Lines with a chosen last-line flag and lines a reader may skip.
class CyTestLines : public CyObject, public virtual IyLineIterator {
public:
    // The lines are converted once, and the vector is not changed afterwards, so the pointers
    // given out by getCurrentText stay valid for the life of this object.
    CyTestLines(const QStringList &Lines, QList<bool> MustParse) : _MustParse(std::move(MustParse)) {
        for (const QString &l : Lines)
            _Lines.push_back(l.toStdU16String());
    }
    void Next() override { ++_Index; }
    bool getIsDone() override { return _Index >= _Lines.size(); }
    // False again once the index has passed the end; from there getIsDone gives the answer.
    bool getIsLastLine() override { return _Index + 1 == _Lines.size(); }
    int32_t getCurrentLine() override { return int32_t(_Index) + 1; }
    // There is no range check, so this may be called only while getIsDone is false.
    const char16_t *getCurrentText() override { return _Lines[_Index].c_str(); }
    // Lines beyond the end of the flag list must be parsed, so a short list is enough to mark the
    // first few lines. The size test has to come first, as it guards the index.
    bool getMustParseCurrent() override { return _Index >= size_t(_MustParse.size()) || _MustParse[qsizetype(_Index)]; }

private:
    std::vector<std::u16string> _Lines;
    QList<bool> _MustParse;
    size_t _Index = 0;
};

// Start line and column, then end line and column, all counted from 1. The end column is
// exclusive: one character in column 9 is 9 to 10. A pair of -1 stands for a position that was not
// recorded.
TyLocation LocOf(int32_t L, int32_t C, int32_t L2, int32_t C2) { return {L, C, L2, C2}; }

Ref<IyFastStringAssoc> Table(std::initializer_list<std::pair<const char *, const char *>> Entries) {
    Ref<IyFastStringAssoc> t = New<CyFastStringAssoc>();
    for (auto [k, v] : Entries)
        t->setValuesByID(QString::fromUtf8(k), QString::fromUtf8(v));
    return t;
}

// The table is built on the first call and then shared by the tests that use it, so none of them
// may change it.
const Ref<IyFastStringAssoc> &Predefined() {
    static const Ref<IyFastStringAssoc> t = Table(
        {{"amp", "&"}, {"apos", "'"}, {"gt", ">"}, {"lt", "<"}, {"quot", "\""}});
    return t;
}

// Turns the outcome into text that can be compared: the message of the exception, or "(no error)".
// The expanded text itself is dropped, and other exception types pass through to the test.
QString ExpansionError(const QString &Text, const Ref<IyFastStringAssoc> &Entities = nullptr) {
    try {
        CyXMLIterator::ExpandReferences(Text, Predefined(), Entities, nullptr);
    } catch (const QuintleException &e) {
        return e.getMessage();
    }
    return QStringLiteral("(no error)");
}

} // namespace

TEST(NodeIterator, DocumentStartingWithTextIsDoneAtOnce) {
    const Ref<CyXMLIterator> it = Iterate(QStringLiteral("\n  \nhello <a/>"));
    EXPECT_TRUE(it->getIsDone());
    EXPECT_FALSE(it->getDataStartsWithXMLBracket());
    EXPECT_EQ(it->getDataStartsAtLine(), 3);
}

TEST(NodeIterator, PrologNodesInOrder) {
    const QString doc = QStringLiteral("\n\t \n<?xml version=\"1.0\" encoding='UTF-8'?>\n"
                                       "<?xml-model href=\"s.rng\" type='application/xml'?>\n"
                                       "<?xml-stylesheet href='s.css'?>\n"
                                       "<!-- a comment -->\n"
                                       "<!DOCTYPE r SYSTEM 'r.dtd'>\n"
                                       "<r/>");
    const Ref<CyXMLIterator> it = Iterate(doc);
    EXPECT_EQ(it->getDataStartsAtLine(), 3);
    EXPECT_TRUE(it->getDataStartsWithXMLBracket());

    // The pointer is fetched once and shows the new node after each Next. Whatever is needed from
    // a node must therefore be read before moving on.
    PyNode n = it->getCurrentNode();
    EXPECT_EQ(n->Type_, TyNodeType::ntXMLDeclaration);
    // Just the start is known for the declaration; its end stays at -1.
    EXPECT_EQ(n->Location, LocOf(3, 1, -1, -1));
    EXPECT_EQ(n->Name.QName, QString());
    EXPECT_EQ(it->GetAttributeValue(QStringLiteral("encoding")), QStringLiteral("UTF-8"));
    // The declaration's values have no start location and count as unquoted.
    PyAttribute a = nullptr;
    ASSERT_TRUE(it->FindAttribute(QStringLiteral("version"), a));
    // The closing quote of "1.0" is in column 19, which is the exclusive end of the value.
    EXPECT_EQ(a->ValueLocation, LocOf(-1, -1, 3, 19));
    EXPECT_EQ(a->Quotes, TyAttributeQuotes::aqUnquoted);

    it->Next();
    EXPECT_EQ(n->Type_, TyNodeType::ntXMLModel);
    EXPECT_EQ(n->Name.QName, QStringLiteral("xml-model"));
    EXPECT_EQ(it->GetAttributeValue(QStringLiteral("type")), QStringLiteral("application/xml"));
    // The range leaves out the quotes: s.rng fills columns 19 to 23, and the closing quote is in
    // column 24.
    EXPECT_EQ(it->GetAttributeValueLocation(QStringLiteral("href")), LocOf(4, 19, 4, 24));

    it->Next();
    EXPECT_EQ(n->Type_, TyNodeType::ntXMLStylesheet);
    EXPECT_EQ(it->GetAttributeValue(QStringLiteral("href")), QStringLiteral("s.css"));

    it->Next();
    EXPECT_EQ(n->Type_, TyNodeType::ntDoctype);
    // The parts of the document type are stored as attributes in source order. The root name and
    // the keyword appear under their own text, and the quoted literal under the fixed name
    // ATTRIBUTE. The count is asserted first because the lines below index the list.
    ASSERT_EQ(n->Attributes.size(), 3u);
    EXPECT_EQ(n->Attributes[0].Name.QName, QStringLiteral("r"));
    EXPECT_EQ(n->Attributes[0].Value, QStringLiteral("r"));
    EXPECT_EQ(n->Attributes[1].Name.QName, QStringLiteral("SYSTEM"));
    EXPECT_EQ(n->Attributes[2].Name.QName, QStringLiteral("ATTRIBUTE"));
    EXPECT_EQ(n->Attributes[2].Value, QStringLiteral("r.dtd"));
    EXPECT_EQ(n->Attributes[2].Quotes, TyAttributeQuotes::aqQuoted);
    EXPECT_EQ(n->Attributes[2].ValueLocation, LocOf(7, 21, 7, 26));

    it->Next();
    EXPECT_EQ(n->Type_, TyNodeType::ntElement);
    EXPECT_EQ(n->Name.QName, QStringLiteral("r"));
    EXPECT_EQ(n->NameLocation, LocOf(8, 2, 8, 3));
    it->Next();
    EXPECT_TRUE(it->getIsDone());
}

TEST(NodeIterator, NamespacesResolvePerScope) {
    const Ref<CyXMLIterator> it = Iterate(QStringLiteral("<a xmlns='u' xmlns:p='v' p:b='1' c='2'><p:d/></a><p:e/>"));
    PyNode n = it->getCurrentNode();
    EXPECT_EQ(n->Type_, TyNodeType::ntElementStart);
    EXPECT_EQ(n->Name.UName, QStringLiteral("{u}a"));
    EXPECT_EQ(n->NamespaceURI, QStringLiteral("u"));
    PyAttribute a = nullptr;
    // This overload looks up by namespace URI and local name, so the prefix used in the document
    // does not matter.
    ASSERT_TRUE(it->FindAttribute(QStringLiteral("v"), QStringLiteral("b"), a));
    EXPECT_EQ(a->Name.QName, QStringLiteral("p:b"));
    EXPECT_EQ(a->Name.UName, QStringLiteral("{v}b"));
    ASSERT_TRUE(it->FindAttribute(QStringLiteral("c"), a));
    // The default namespace u applies to the element but not to its unprefixed attribute.
    EXPECT_EQ(a->NamespaceURI, QString());
    EXPECT_EQ(a->Name.UName, QStringLiteral("c"));
    // The declarations themselves stay in no namespace.
    EXPECT_TRUE(it->FindAttribute(QString(), QStringLiteral("p")));
    // Taken while <a> is current, so it holds the bindings that <a> itself declares.
    const Ref<IyXMLPrefixMappings> m = it->CreateXMLPrefixMappings();
    EXPECT_EQ(m->getNamespaceURIByPrefix(QString()), QStringLiteral("u"));
    EXPECT_EQ(m->getNamespaceURIByPrefix(QStringLiteral("p")), QStringLiteral("v"));

    it->Next();
    EXPECT_EQ(n->Name.UName, QStringLiteral("{v}d"));
    it->Next();
    // The end tag is still resolved with the bindings of its own element. They may be dropped only
    // after this node, or the name would not come out as "{u}a".
    EXPECT_EQ(n->Type_, TyNodeType::ntElementEnd);
    EXPECT_EQ(n->Name.UName, QStringLiteral("{u}a"));
    it->Next();
    EXPECT_EQ(n->Type_, TyNodeType::ntElement);
    // With p out of scope, the universal name falls back to the name as written and the URI is
    // empty.
    EXPECT_EQ(n->Name.UName, QStringLiteral("p:e"));
    EXPECT_EQ(n->NamespaceURI, QString());
}

TEST(NodeIterator, EmptyElementBindingsEndWithTheTag) {
    // An empty element has no end tag node at which its bindings could be dropped, so they must go
    // when the iterator moves past it. Otherwise p:c would resolve to "{v}c".
    const Ref<CyXMLIterator> it = Iterate(QStringLiteral("<r><a xmlns:p='v'/><p:c/></r>"));
    it->Next();
    EXPECT_EQ(it->getCurrentNode()->Name.QName, QStringLiteral("a"));
    it->Next();
    EXPECT_EQ(it->getCurrentNode()->Name.UName, QStringLiteral("p:c"));
}

TEST(NodeIterator, ValueWordsAndLocations) {
    const Ref<CyXMLIterator> it = Iterate(QStringLiteral("<a v='  x  y  ' e='' m='one\n  two &lt;b '/>"));
    PyAttribute a = nullptr;
    ASSERT_TRUE(it->FindAttribute(QStringLiteral("v"), a));
    // Blanks are trimmed at the ends, but the two between the words stay.
    EXPECT_EQ(a->Value, QStringLiteral("x  y"));
    ASSERT_EQ(a->ValueParts.size(), 2u);
    EXPECT_EQ(a->ValueParts[0].Text, QStringLiteral("x"));
    EXPECT_EQ(a->ValueParts[0].TextLocation, LocOf(1, 9, 1, 10));
    EXPECT_EQ(a->ValueParts[1].TextLocation, LocOf(1, 12, 1, 13));
    // The location covers the raw text between the quotes, columns 7 to 14, including the blanks
    // that were trimmed from the value.
    EXPECT_EQ(a->ValueLocation, LocOf(1, 7, 1, 15));
    EXPECT_EQ(a->NameLocation, LocOf(1, 4, 1, 5));

    // An empty value on one line covers its two quotes.
    EXPECT_EQ(it->GetAttributeValueLocation(QStringLiteral("e")), LocOf(1, 19, 1, 21));
    // An empty value does not count as a value here, although the plain lookup finds the
    // attribute.
    EXPECT_FALSE(it->FindAttributeWithValue(QStringLiteral("e")));
    EXPECT_TRUE(it->FindAttribute(QStringLiteral("e")));

    // A value over two lines: trimmed pieces joined by one space; a word made
    // by a reference points at the reference as written.
    ASSERT_TRUE(it->FindAttribute(QStringLiteral("m"), a));
    EXPECT_EQ(a->Value, QStringLiteral("one two <b"));
    ASSERT_EQ(a->ValueParts.size(), 3u);
    EXPECT_EQ(a->ValueParts[2].Text, QStringLiteral("<b"));
    // The two characters "<b" come from the five characters "&lt;b" in columns 7 to 11, so the
    // exclusive end is 12. Columns worked out from the length of the expanded text would be wrong.
    EXPECT_EQ(a->ValueParts[2].TextLocation, LocOf(2, 7, 2, 12));
    EXPECT_EQ(a->ValueLocation, LocOf(1, 25, 2, 13));

    // A missing attribute gives a default location and empty text. An attribute with an empty
    // value gives the same text, so FindAttribute is needed to tell the two apart.
    EXPECT_EQ(it->GetAttributeValueLocation(QStringLiteral("none")), TyLocation());
    EXPECT_EQ(it->GetAttributeValue(QStringLiteral("none")), QString());
}

TEST(NodeIterator, ReferencesInValues) {
    struct Row {
        const char *Subset;
        const char *Value;
        const char *Expected;
    };
    // An unknown reference stays as written while its neighbours are expanded, as row two shows.
    // An external entity is treated like an unknown one, and a value may refer to an entity
    // declared after it, as f does with g.
    const Row rows[] = {
        {"<!ENTITY e 'E'>", "&lt;&#65;&#x42;&e;", "<ABE"},
        {"", "&lt;&#65;&#x42;&e;", "<AB&e;"},
        {"", "&#x;", "&#x;"},                  // malformed: the value as written
        {"", "&#x1D400;", "\xF0\x9D\x90\x80"}, // above U+FFFF: a surrogate pair
        {"<!ENTITY % p 'P'>", "&p;", "&p;"},   // parameter entities are not general ones
        {"<!ENTITY e SYSTEM 'e.xml'>", "&SYSTEM;&e;", "&SYSTEM;&e;"},
        {"<!ENTITY e 'a&e;b'>", "&e;", "a&e;b"}, // no expansion inside itself
        {"<!ENTITY f '&g;'><!ENTITY g 'G'>", "&f;", "G"},
    };
    for (const Row &r : rows) {
        // The call with two arguments fills both places in one pass, so a percent sign inside the
        // subset is not taken for a place marker.
        const QString doc = QStringLiteral("<!DOCTYPE r [%1]>\n<r a='%2'/>")
                                .arg(QString::fromUtf8(r.Subset), QString::fromUtf8(r.Value));
        const Ref<CyXMLIterator> it = Iterate(doc);
        // The document type is the first node; this step reaches the element, with the declared
        // entities already known.
        it->Next();
        EXPECT_EQ(it->GetAttributeValue(QStringLiteral("a")), QString::fromUtf8(r.Expected)) << r.Subset << r.Value;
    }
}

TEST(NodeIterator, EntityLiteralOverSeveralLines) {
    // The line break inside an entity's literal is kept. A line break typed in the attribute value
    // itself becomes a single space instead, as in the value "one two <b" above.
    const Ref<CyXMLIterator> it = Iterate(QStringLiteral("<!DOCTYPE r [<!ENTITY e 'one\ntwo'>]>\n<r a='&e;'/>"));
    it->Next();
    EXPECT_EQ(it->GetAttributeValue(QStringLiteral("a")), QStringLiteral("one\ntwo"));
}

// Called directly, the expansion raises on a malformed reference. The iterator, given the same
// "&#x;" in an attribute, keeps the value as written.
TEST(NodeIterator, ReferenceMessages) {
    EXPECT_EQ(
        ExpansionError(QStringLiteral("&#x;")),
        QStringLiteral("A hexadecimal representation must immediately follow the \"&#x\" in a character reference."));
    EXPECT_EQ(ExpansionError(QStringLiteral("&#;")),
              QStringLiteral("A decimal representation must immediately follow the \"&#\" in a character reference."));
    EXPECT_EQ(ExpansionError(QStringLiteral("&#x41 ")), QStringLiteral("The character reference must end with ';'."));
    EXPECT_EQ(ExpansionError(QStringLiteral("&#65")), QStringLiteral("The character reference must end with ';'."));
    EXPECT_EQ(ExpansionError(QStringLiteral("a &amp b")), QStringLiteral("The entity reference must end with ';'."));
    // 1114112 is hexadecimal 110000, one past the last Unicode code point 10FFFF. It is reported
    // with the same message as missing digits.
    EXPECT_EQ(ExpansionError(QStringLiteral("&#1114112;")),
              QStringLiteral("A decimal representation must immediately follow the \"&#\" in a character reference."));
    // A well-formed reference to an unknown entity is no error, even without an entity table.
    EXPECT_EQ(ExpansionError(QStringLiteral("&unknown; &#65;")), QStringLiteral("(no error)"));
}

TEST(NodeIterator, ExpansionMap) {
    std::vector<int32_t> map;
    const QString out = CyXMLIterator::ExpandReferences(QStringLiteral("x&lt;&e;"), Predefined(), Table({{"e", "a b"}}),
                                                        &map);
    EXPECT_EQ(out, QStringLiteral("x<a b"));
    // One entry for each output character and one for the end, as offsets into the input. "&e;"
    // covers offsets 5 to 8. The letters a and b both map to its start, 5, while the blank and the
    // end map to 8, so either word, taken from its first entry to the entry after it, points at
    // the whole reference.
    EXPECT_EQ(map, (std::vector<int32_t>{0, 1, 5, 8, 5, 8}));
}

TEST(NodeIterator, BillionLaughsHitsTheLimit) {
    QString subset;
    subset += QStringLiteral("<!ENTITY lol0 'lol'>\n");
    // Ten references to the level below make ten times the text, so lol9 would reach 3 times 10 to
    // the ninth characters.
    for (int i = 1; i <= 9; ++i)
        subset +=
            QStringLiteral("<!ENTITY lol%1 '%2'>\n").arg(i).arg(QStringLiteral("&lol%1;").arg(i - 1).repeated(10));
    // The same shape with empty values expands to nothing but still multiplies the work.
    subset += QStringLiteral("<!ENTITY nil0 ''>\n");
    for (int i = 1; i <= 9; ++i)
        subset +=
            QStringLiteral("<!ENTITY nil%1 '%2'>\n").arg(i).arg(QStringLiteral("&nil%1;").arg(i - 1).repeated(10));

    // Were the work of the references unbounded, this would not end: ctest's time limit is the guard.
    const Ref<CyXMLIterator> it = Iterate(QStringLiteral("<!DOCTYPE r [\n") + subset +
                                          QStringLiteral("]>\n<r a='&lol9;' b='&nil9;' c='&lol2;'/>"));
    it->Next();
    EXPECT_EQ(it->getCurrentNode()->Type_, TyNodeType::ntElement);
    // At the limit the value is left as written and the element is still delivered, so one bad
    // attribute does not stop the document.
    EXPECT_EQ(it->GetAttributeValue(QStringLiteral("a")), QStringLiteral("&lol9;"));
    EXPECT_EQ(it->GetAttributeValue(QStringLiteral("b")), QStringLiteral("&nil9;"));
    // Two levels of ten times three letters make 300. The two attributes before it have already
    // hit the limit, and this one still gets its full expansion.
    EXPECT_EQ(it->GetAttributeValue(QStringLiteral("c")).size(), 300);

    // The same entities are passed straight to the expansion, where the limit shows as a message.
    // The iterator gives no exception for it.
    Ref<IyFastStringAssoc> lol = Table({{"lol0", "lol"}});
    for (int i = 1; i <= 9; ++i)
        lol->setValuesByID(QStringLiteral("lol%1").arg(i), QStringLiteral("&lol%1;").arg(i - 1).repeated(10));
    EXPECT_EQ(ExpansionError(QStringLiteral("&lol9;"), lol),
              QStringLiteral("The entity references of the value expand to more than 1048576 characters."));
}

TEST(NodeIterator, EntityNestingDepthLimit) {
    // Entity e0 leads to e1 and so on up to e40, which holds the plain text. No text is
    // multiplied, so the depth limit alone can stop it.
    Ref<IyFastStringAssoc> chain = Table({{"e40", "end"}});
    for (int i = 0; i < 40; ++i)
        chain->setValuesByID(QStringLiteral("e%1").arg(i), QStringLiteral("&e%1;").arg(i + 1));
    // References e0 to e31 fill the 32 allowed levels, and e32 is the first one beyond them. The
    // message names that inner reference, not the one in the value.
    EXPECT_EQ(ExpansionError(QStringLiteral("&e0;"), chain),
              QStringLiteral("The entity reference \"&e32;\" is nested more than 32 levels deep."));
    // From e10 to e40 there are 31 nested references, one below the limit.
    EXPECT_EQ(CyXMLIterator::ExpandReferences(QStringLiteral("&e10;"), Predefined(), chain, nullptr),
              QStringLiteral("end"));
}

TEST(NodeIterator, ProcessingInstructionLines) {
    const Ref<CyXMLIterator> it = Iterate(QStringLiteral("<?pi one\n\n  three?><r/>"));
    PyNode n = it->getCurrentNode();
    EXPECT_EQ(n->Type_, TyNodeType::ntPI);
    EXPECT_EQ(n->Name.QName, QStringLiteral("pi"));
    // The value is kept as a list of source lines. The blank after the target, the empty line and
    // the leading blanks all survive, and the closing delimiter is left out.
    ASSERT_EQ(n->Value->getCount(), 3);
    EXPECT_EQ(n->Value->getValues(0), QStringLiteral(" one"));
    EXPECT_EQ(n->Value->getValues(1), QString());
    EXPECT_EQ(n->Value->getValues(2), QStringLiteral("  three"));
}

TEST(NodeIterator, InternalSubsetBracketAndInvalidNames) {
    const Ref<CyXMLIterator> it = Iterate(QStringLiteral("<!DOCTYPE r [\n<!ELEMENT r EMPTY>\n]>\n<1r/>"));
    PyNode n = it->getCurrentNode();
    ASSERT_EQ(n->Type_, TyNodeType::ntDoctype);
    // The opening bracket is recorded as an attribute of its own after the root name. The
    // declarations inside the brackets add none.
    ASSERT_EQ(n->Attributes.size(), 2u);
    EXPECT_EQ(n->Attributes[1].Name.QName, QStringLiteral("["));
    EXPECT_EQ(n->Attributes[1].NameLocation, LocOf(1, 13, 1, 14));
    it->Next();
    EXPECT_EQ(n->Type_, TyNodeType::ntElement);
    // A name that starts with a digit still yields an element node. Code that relies on the name
    // has to check this flag.
    EXPECT_FALSE(n->Name.IsValid);
}

TEST(NodeIterator, InputEndingInsideANode) {
    const Ref<CyXMLIterator> it = Iterate(QStringLiteral("<r>\n<a b='1"));
    EXPECT_EQ(it->getCurrentNode()->Type_, TyNodeType::ntElementStart);
    it->Next();
    // The unfinished tag is reported as an invalid node at the moment the iterator becomes done,
    // so that node can still be read then.
    EXPECT_EQ(it->getCurrentNode()->Type_, TyNodeType::ntInvalid);
    EXPECT_TRUE(it->getIsDone());
    // One more step after the end changes nothing and raises nothing.
    it->Next();
    EXPECT_TRUE(it->getIsDone());
}

TEST(NodeIterator, MissingMarkupEndsAttributesAndNodes) {
    const Ref<CyXMLIterator> it = Iterate(QStringLiteral("<a b=c <d/>"));
    PyNode n = it->getCurrentNode();
    EXPECT_EQ(n->Type_, TyNodeType::ntElementStart);
    // With no quote after the equals sign, b gets an empty value and c is read as the next
    // attribute name. The following "<" then ends the tag, so <d/> is still found as a node.
    ASSERT_EQ(n->Attributes.size(), 2u);
    EXPECT_EQ(n->Attributes[0].Value, QString());
    EXPECT_EQ(n->Attributes[1].Name.QName, QStringLiteral("c"));
    it->Next();
    EXPECT_EQ(n->Name.QName, QStringLiteral("d"));
}

TEST(NodeIterator, SkipsLinesTheReaderMayPass) {
    // Lines 2 and 3 lie inside a comment and may be skipped: their markup is
    // never seen, whatever it looks like.
    const Ref<CyXMLIterator> it = New<CyXMLIterator>(
        New<CyTestLines>(QStringList{QStringLiteral("<r><!-- start"), QStringLiteral("<a/>"), QStringLiteral("-->"),
                                     QStringLiteral("--><b/>")},
                         QList<bool>{true, false, false, true}));
    EXPECT_EQ(it->getCurrentNode()->Name.QName, QStringLiteral("r"));
    it->Next();
    EXPECT_EQ(it->getCurrentNode()->Name.QName, QStringLiteral("b"));
    // Skipped lines still count, so locations keep matching the source.
    EXPECT_EQ(it->getCurrentLine(), 4);
}
