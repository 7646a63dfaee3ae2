// What the grammar builders read of the schema model: annotations,
// wildcards, facets, derivations, substitution groups, attribute uses, a set
// from a document in memory, and the kinds of failed fetches.
#include "DOM/SchemaModel/SchemaModel.h"

#include "DOM/MSXML/Fetch.h"
#include "IO/MemoryStreams_y.h"

#include <gtest/gtest.h>

namespace {

// Yields null when the object is of another type or the reference is itself null, so a test can
// assert on the result to check a component's kind.
template <class T> Ref<T> As(const Ref<IyObject> &O) { return Ref<T>(dynamic_cast<T *>(O.get())); }

// The expectations below depend on details of this text. List is the type without an annotation,
// Base has one required, one defaulted and one referenced attribute, and open holds two wildcards
// before an element reference. Adding a global attribute or another particle changes the counts
// that are checked.
const QByteArray cSchema = R"(<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' xmlns:t='urn:t'
    targetNamespace='urn:t'>
  <xs:simpleType name='Digits'>
    <xs:annotation><xs:documentation source='http://doc.example/'>Few digits</xs:documentation></xs:annotation>
    <xs:restriction base='xs:decimal'><xs:totalDigits value='5'/><xs:minInclusive value='1'/>
      <xs:pattern value='[0-9]+'/></xs:restriction>
  </xs:simpleType>
  <xs:simpleType name='List'><xs:list itemType='t:Digits'/></xs:simpleType>
  <xs:simpleType name='Either'><xs:union memberTypes='t:Digits xs:date'/></xs:simpleType>
  <xs:complexType name='Base'><xs:simpleContent><xs:extension base='t:Digits'>
    <xs:attribute name='req' type='xs:string' use='required'/>
    <xs:attribute name='def' type='xs:string' default='d'/>
    <xs:attribute ref='t:glob'/>
  </xs:extension></xs:simpleContent></xs:complexType>
  <xs:attribute name='glob' type='xs:string' fixed='g'/>
  <xs:element name='head' type='xs:string' abstract='true'/>
  <xs:element name='member' type='xs:string' substitutionGroup='t:head' default='x'/>
  <xs:element name='open'><xs:complexType><xs:sequence>
    <xs:any namespace='##other'/><xs:any namespace='##local urn:u'/><xs:element ref='t:member'/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";

// Picks the schema by target namespace instead of by position, so the test does not depend on what
// else the set lists or in which order. Returns null if there is no match.
Ref<IySchema> Schema(const Ref<IySchemaSet> &Set) {
    for (const Ref<IySchema> &s : Set->getSchemas())
        if (s->getTargetNamespace() == u"urn:t")
            return s;
    return nullptr;
}

// Compares names within one schema only and returns null when none matches. Built-in types such as
// decimal are reached through getBaseTypes() instead.
Ref<IySchemaType> TypeNamed(const Ref<IySchema> &Schema, const char *Name) {
    for (const Ref<IySchemaType> &t : Schema->getTypes())
        if (t->getName() == QString::fromUtf8(Name))
            return t;
    return nullptr;
}

// Collects the character data and documentation sources of a replay.
class Collector : public CyObject, public virtual IySAXContentHandler {
public:
    // Element starts and character data share one string in the order of the events, so a single
    // contains() can check both a tag and the text right after it.
    QString Text;
    // Stays 0 when no replay takes place, which tells a missing annotation from an empty one.
    int Documents = 0;
    void putDocumentLocator(const Ref<IySAXLocator> &) override {}
    // The incremented count is non-zero and so converts to true, the answer the other handlers
    // give as well.
    bool startDocument() override { return ++Documents; }
    bool endDocument() override { return true; }
    bool startPrefixMapping(const QString &, const QString &) override { return true; }
    bool endPrefixMapping(const QString &) override { return true; }
    bool startElement(const QString &URI, const QString &Local, const QString &,
                      const Ref<IySAXAttributes> &A) override {
        Text += u'<' + URI + u' ' + Local + u' ' + A->getValueFromQName(QStringLiteral("source")) + u'>';
        return true;
    }
    bool endElement(const QString &, const QString &, const QString &) override { return true; }
    // The comma operator appends the text first and then yields true as the result.
    bool characters(const QString &Chars) override { return (Text += Chars), true; }
    bool ignorableWhitespace(const QString &) override { return true; }
    bool processingInstruction(const QString &, const QString &) override { return true; }
    bool skippedEntity(const QString &) override { return true; }
};

TEST(SchemaComponentsTest, ComponentsOfADocumentInMemory) {
    // Nothing has to exist at this URL, since the bytes come from cSchema. The URL still serves as
    // the schema's location, as the check of getSchemaLocations() shows.
    const Ref<IySchemaSet> set = LoadSchemaSetFromDocument(QStringLiteral("file:///nowhere/t.xsd"), cSchema);
    const Ref<IySchema> schema = Schema(set);
    ASSERT_TRUE(schema);
    EXPECT_EQ(schema->getSchemaLocations(), TyArrayOfString{QStringLiteral("file:///nowhere/t.xsd")});

    const Ref<IySchemaType> digits = TypeNamed(schema, "Digits");
    ASSERT_TRUE(digits);
    EXPECT_EQ(digits->getDerivedBy(), TySchemaDerivation::dmRestriction);
    EXPECT_EQ(digits->getVariety(), TySchemaVariety::vtAtomic);
    EXPECT_EQ(digits->getTotalDigits(), 5);
    // A numeric facet that the type does not set reads as -1, which cannot be confused with a real
    // 0. An absent bound such as maxExclusive reads as an empty string.
    EXPECT_EQ(digits->getFractionDigits(), -1);
    EXPECT_EQ(digits->getMinInclusive(), u"1");
    EXPECT_EQ(digits->getMaxExclusive(), u"");
    EXPECT_EQ(digits->getLength(), -1);
    EXPECT_EQ(digits->getPatterns(), QStringList{QStringLiteral("[0-9]+")});
    EXPECT_EQ(digits->getBaseTypes().at(0)->getName(), u"decimal");
    const Ref<Collector> annotation = New<Collector>();
    // Returns true after replaying the annotation into the handler as one document. For List,
    // which has none, it returns false and sends no startDocument.
    EXPECT_TRUE(digits->writeAnnotation(annotation));
    EXPECT_EQ(annotation->Documents, 1);
    EXPECT_TRUE(
        annotation->Text.contains(u"<http://www.w3.org/2001/XMLSchema documentation http://doc.example/>Few digits"))
        << annotation->Text.toStdString();
    const Ref<Collector> none = New<Collector>();
    EXPECT_FALSE(TypeNamed(schema, "List")->writeAnnotation(none));
    EXPECT_EQ(none->Documents, 0);

    const Ref<IySchemaType> list = TypeNamed(schema, "List");
    EXPECT_EQ(list->getDerivedBy(), TySchemaDerivation::dmList);
    EXPECT_EQ(list->getBaseTypes().at(0)->getName(), u"Digits");
    const Ref<IySchemaType> either = TypeNamed(schema, "Either");
    EXPECT_EQ(either->getDerivedBy(), TySchemaDerivation::dmUnion);
    // The member types of a union are its base types, in the order of memberTypes: Digits, then
    // date.
    ASSERT_EQ(either->getBaseTypes().size(), 2u);
    EXPECT_EQ(either->getBaseTypes()[1]->getName(), u"date");

    // Simple content: the complex type answers with its content's facets.
    const Ref<IySchemaComplexType> base = As<IySchemaComplexType>(TypeNamed(schema, "Base"));
    ASSERT_TRUE(base);
    EXPECT_EQ(base->getDerivedBy(), TySchemaDerivation::dmExtension);
    // The complex type has no variety of its own, although its total digits of 5 come through from
    // Digits.
    EXPECT_EQ(base->getVariety(), TySchemaVariety::vtNone);
    EXPECT_EQ(base->getTotalDigits(), 5);
    // Each use becomes name:use:reference:fixed:default, so glob:0:1:g: is a reference without a
    // use attribute whose fixed value g comes from the global declaration. req shows 2 for
    // required. The strings are sorted so that the order of the uses does not matter.
    QStringList uses;
    for (const Ref<IySchemaAttribute> &a : base->getAttributeUses())
        uses << QStringLiteral("%1:%2:%3:%4:%5")
                    .arg(a->getName())
                    .arg(int(a->getUse()))
                    .arg(a->getIsReference())
                    .arg(a->getFixedValue(), a->getDefaultValue());
    uses.sort();
    EXPECT_EQ(uses.join(u' '), u"def:0:0::d glob:0:1:g: req:2:0::");
    // Only the global glob is listed here. The attributes declared inside Base belong to that
    // type.
    ASSERT_EQ(schema->getAttributes().size(), 1u);
    EXPECT_FALSE(schema->getAttributes()[0]->getIsReference());

    // Elements: abstract heads, substitution groups, defaults, references.
    const Ref<IySchemaElement> member = set->getElement(QStringLiteral("urn:t"), QStringLiteral("member"));
    EXPECT_EQ(member->getDefaultValue(), u"x");
    EXPECT_EQ(member->getFixedValue(), u"");
    ASSERT_TRUE(member->getSubstitutionGroup());
    // The substitution group leads to the head element itself, so its abstract flag can be read
    // from there.
    EXPECT_TRUE(member->getSubstitutionGroup()->getIsAbstract());
    EXPECT_FALSE(member->getIsReference());
    const Ref<IySchemaComplexType> open = As<IySchemaComplexType>(
        set->getElement(QStringLiteral("urn:t"), QStringLiteral("open"))->getType());
    EXPECT_EQ(open->getName(), u""); // anonymous
    const auto particles = open->getContentModel()->getParticles();
    ASSERT_EQ(particles.size(), 3u);
    // The wildcard keeps ##other as written. What it excludes depends on the schema's target
    // namespace, so the particle has to supply that too.
    const Ref<IySchemaAny> other = As<IySchemaAny>(particles[0]);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->getNamespaces(), TyArrayOfString{QStringLiteral("##other")});
    EXPECT_EQ(other->getSchemaTargetNamespace(), u"urn:t");
    // A namespace list is split at white space, so "##local urn:u" gives two entries.
    EXPECT_EQ(As<IySchemaAny>(particles[1])->getNamespaces(),
              (TyArrayOfString{QStringLiteral("##local"), QStringLiteral("urn:u")}));
    EXPECT_TRUE(As<IySchemaElement>(particles[2])->getIsReference());
    // One component, one identity.
    EXPECT_EQ(As<IySchemaElement>(particles[2])->getIdentity(), member->getIdentity());
}

// Serves "file:///gone/..." as missing and "file:///down/..." as failing.
class FailingOpener {
public:
    // The opener is shared by the whole program, so the old one is saved before it is replaced and
    // the destructor puts it back. Otherwise later tests would fail to open anything. Every
    // request fails here; the prefix only decides which exception is thrown.
    FailingOpener() : _Old(GetMSXMLURLOpener()) {
        SetMSXMLURLOpener([](const QString &URL, const QString &) -> Ref<IyInputStream> {
            if (URL.startsWith(u"file:///gone/"))
                throw QuintleFileNotFoundException(0);
            throw QuintleException(QStringLiteral("Connection refused"));
        });
    }
    ~FailingOpener() { SetMSXMLURLOpener(_Old); }

private:
    TyMSXMLURLOpener _Old;
};

TEST(SchemaComponentsTest, KindsOfFailedLoads) {
    const FailingOpener opener;
    struct Case {
        const char *Include;
        int32_t Code;
    } cases[] = {
        {"file:///gone/a.xsd", cINET_E_RESOURCE_NOT_FOUND},
        {"file:///down/a.xsd", cINET_E_DOWNLOAD_FAILURE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Include);
        try {
            LoadSchemaSetFromDocument(QStringLiteral("file:///m.xsd"),
                                      "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:include "
                                      "schemaLocation='" +
                                          QByteArray(c.Include) + "'/></xs:schema>");
            // Records the failure without leaving the test, so the next case still runs.
            ADD_FAILURE() << "loaded";
        } catch (const ESchemaLoadException &e) {
            EXPECT_EQ(e.getErrorCode(), c.Code);
            EXPECT_EQ(e.getURL(), QString::fromUtf8(c.Include));
        }
    }
    // A schema's own fault carries where it is.
    try {
        LoadSchemaSetFromDocument(QStringLiteral("file:///m.xsd"),
                                  "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>\n"
                                  "<xs:element name='e' type='Undeclared'/></xs:schema>");
        ADD_FAILURE() << "loaded";
    } catch (const ESchemaLoadException &e) {
        EXPECT_EQ(e.getErrorCode(), cE_FAIL);
        EXPECT_EQ(e.getURL(), u"file:///m.xsd");
        EXPECT_EQ(e.getLine(), 2);
        EXPECT_GT(e.getColumn(), 0);
        EXPECT_FALSE(e.getReason().isEmpty());
    }
}

// A schema whose entities expand without end, or one large entity referenced
// thousands of times, is refused with an error record, as the other parsers
// refuse them.
TEST(SchemaComponentsTest, EntitiesThatExpandWithoutEndAreRefused) {
    // Each level refers ten times to the one below, and level 1 refers to plain lol, which has no
    // number. lol9 thus stands for 10^9 copies of three characters, about 3 GB from a few hundred
    // bytes of declarations.
    QByteArray laughs = "<!ENTITY lol \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY lol" + QByteArray::number(i) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&lol" + (i == 1 ? QByteArray() : QByteArray::number(i - 1)) + ";";
        laughs += "\">";
    }
    // The other shape has no nesting: 51,200 bytes referenced 50,000 times come to 2.56 GB. A
    // limit on depth alone would not catch it. The entity is also named lol9 so that both cases
    // fit the same document text.
    const QByteArray big = "<!ENTITY lol9 \"" + QByteArray(50 * 1024, 'x') + "\">";
    const std::pair<QByteArray, int> documents[] = {{laughs, 1}, {big, 50000}};
    for (const auto &[entities, references] : documents) {
        // The reference count, 1 or 50000, tells the two cases apart in a failure message.
        SCOPED_TRACE(references);
        try {
            (void)LoadSchemaSetFromDocument(QStringLiteral("file:///m.xsd"),
                                            "<!DOCTYPE xs:schema [" + entities +
                                                "]><xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                                                "<xs:annotation><xs:documentation>" +
                                                QByteArray("&lol9;").repeated(references) +
                                                "</xs:documentation></xs:annotation></xs:schema>");
            ADD_FAILURE() << "loaded";
        } catch (const ESchemaLoadException &e) {
            EXPECT_EQ(e.getURL(), u"file:///m.xsd");
            EXPECT_TRUE(e.getReason().startsWith(u"The entities of the document are not expanded: "_qs))
                << e.getReason().toStdString();
        }
    }
}

} // namespace
