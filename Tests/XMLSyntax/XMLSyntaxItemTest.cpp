// The grammar items: the factory, identity, attribute order, names and their
// caches, types and facets, content models and forcing.
#include "GrammarFixture.h"

#include "XMLSyntax/XMLSyntaxItemAttributeDictionary_y.h"
#include "XMLSyntax/XMLSyntaxItem_y.h"

#include <gtest/gtest.h>

using namespace GrammarFixture;
using TyItemNodeType = XMLSyntaxItem_y::TyNodeType;

namespace {

// Checks the typed items that CreateXMLSyntaxItem lays over the nodes of a grammar: names, types,
// facets, content models and the counters that force a choice. Each test makes its own Items,
// which loads items.syn and a prefix table and hands out items by node, by type name or, for the
// content model, through Sequence. Items refer back to the grammar and the prefix table, so a
// prefix added later is seen by items that exist already. Two items over one node are different
// objects with equal IDs, and each keeps its own force counters, so a forcing test has to hold on
// to the item it changes.
struct Items {
    Ref<TxXMLSyntax> Syntax = SyntaxOf(DataFile("items.syn"));
    Ref<IyXMLPrefixMappings> Mappings = New<CyXMLPrefixMappings>();
    // Only x is mapped. The namespace urn:y, which the grammar also uses, stays without a prefix
    // because the test of the name caches depends on that.
    Items() { Mappings->setNamespaceURIByPrefix(QStringLiteral("x"), QStringLiteral("urn:x")); }

    template <class I> Ref<I> Item(const Ref<IyDOMNode> &Node) {
        return CreateXMLSyntaxItem(Node, Mappings, Syntax).as<I>();
    }
    // Raises an exception for an unknown name instead of returning null, so tests of missing types
    // wrap the call in Message.
    Ref<IyType> Type(const char *Name) { return FindXMLSyntaxType(QString::fromUtf8(Name), Mappings, Syntax); }
    // The content model of T: sequence(choice(a, b), optional(r), repetition(any), elementRef missing).
    Ref<IySequence> Sequence() {
        // Each call starts again from the type and gives new items, so anything forced on an
        // earlier sequence is not seen on the next one.
        Ref<IyModelComplex> model = Type("T").as<IyComplexType>()->getModel().as<IyModelComplex>();
        return model->getPattern().as<IySequence>();
    }
};

// Turns a raised exception into its text so that it can be compared like a value. Exceptions of
// other kinds pass through, and the fallback text makes a missing exception show up as a readable
// mismatch.
QString Message(const std::function<void()> &F) {
    try {
        F();
    } catch (const CyExceptionBase &E) {
        return E.getMessage();
    }
    return QStringLiteral("(nothing raised)");
}

} // namespace

TEST(XMLSyntaxItemTest, AttributeOrderAndLookup) {
    Items t;
    Ref<IyAttributes> attributes = t.Item<IyAttributes>(t.Syntax->getGlobalAttributes());
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->getNodeType(), TyItemNodeType::nodeAttributes);
    QStringList order;
    for (int32_t i = 0; i < attributes->getCount(); ++i)
        order << attributes->getAttributes(i)->getUName();
    // Names without a namespace come first, because the brace that opens the others sorts after
    // the letters; among those, urn:x comes before urn:y.
    EXPECT_EQ(order.join(u','), u"a,b,{urn:x}c,{urn:y}d");
    // The collection keeps the items it has made: the same index gives the same object, unlike in
    // the element collection tested further down.
    EXPECT_TRUE(attributes->getAttributes(0) == attributes->getAttributes(0));
    EXPECT_TRUE(attributes->getAttributes(0)->getParent() == attributes);
    // The key is the full name with its namespace; the local name alone finds nothing, as the next
    // line shows.
    EXPECT_TRUE(attributes->FindAttribute(QStringLiteral("{urn:x}c")));
    EXPECT_FALSE(attributes->FindAttribute(QStringLiteral("c")));
    Ref<IyAttribute> c = attributes->getAttributes(2);
    // The prefix comes from the table in Items, while the full name needs no prefix at all.
    EXPECT_EQ(c->getQName(), u"x:c");
    EXPECT_EQ(c->getClarkName(), u"{urn:x}c");
    EXPECT_EQ(c->getLocalName(), u"c");
    EXPECT_EQ(c->getNamespace(), u"urn:x");
    EXPECT_TRUE(c->getIsTypeRef());
    EXPECT_EQ(c->getType_()->getNodeType(), TyItemNodeType::nodeSimpleTypeDatatypeRef);
    EXPECT_EQ(c->getUse(), TyAttributeUse::useMandatory);
    Ref<IyAttribute> a = attributes->getAttributes(0);
    EXPECT_EQ(a->getFixedValue(), u"1");
    EXPECT_EQ(a->getDefaultValue(), u"1");
    // An attribute without a fixed value or annotation answers with an empty string.
    EXPECT_EQ(attributes->getAttributes(1)->getFixedValue(), u"");
    EXPECT_EQ(attributes->getAttributes(1)->getAnnotation(), u"");
}

TEST(XMLSyntaxItemTest, IdentityAcrossCollections) {
    Items t;
    Ref<IyAttributes> one = t.Item<IyAttributes>(t.Syntax->getGlobalAttributes());
    Ref<IyAttributes> two = t.Item<IyAttributes>(t.Syntax->getGlobalAttributes());
    Ref<IyAttribute> a1 = one->getAttributes(0), a2 = two->getAttributes(0);
    // The two collections each made their own item for the same node. Code that has to recognize a
    // grammar item must therefore compare IDs or use IsSameAsObject, not the references.
    EXPECT_FALSE(a1.identity() == a2.identity());
    EXPECT_EQ(a1->getID(), a2->getID());
    EXPECT_EQ(a1->CompareToObject(a2), 0);
    EXPECT_TRUE(a1->IsSameAsObject(a2));
    EXPECT_FALSE(a1->IsSameAsObject(one->getAttributes(1)));
    // Anything that is no item compares as an object.
    Ref<IyObject> other = New<CyInteger>(1);
    EXPECT_NE(a1->CompareToObject(other), 0);
}

TEST(XMLSyntaxItemTest, NameCachesKeepOnlyAnswers) {
    Items t;
    Ref<IyAttributes> attributes = t.Item<IyAttributes>(t.Syntax->getGlobalAttributes());
    // Index 3 is {urn:y}d, the last in the sorted order.
    Ref<IyAttribute> d = attributes->getAttributes(3);
    // No prefix for urn:y: no qualified name, asked again next time.
    EXPECT_EQ(d->getQName(), u"");
    t.Mappings->setNamespaceURIByPrefix(QStringLiteral("y"), QStringLiteral("urn:y"));
    // Had the empty answer been kept, the new prefix would go unnoticed. Only a name that was
    // really found may be cached.
    EXPECT_EQ(d->getQName(), u"y:d");
    // A type that cannot be found raises every time.
    EXPECT_EQ(Message([&] { d->getType_(); }), u"Cannot find type \"Nowhere\"");
    EXPECT_EQ(Message([&] { d->getType_(); }), u"Cannot find type \"Nowhere\"");
}

TEST(XMLSyntaxItemTest, CollectionsOverChildren) {
    Items t;
    Ref<IyElements> elements = t.Item<IyElements>(t.Syntax->getGlobalElements());
    EXPECT_EQ(elements->getCount(), 2);
    Ref<IyElement> e = elements->getElements(0);
    EXPECT_EQ(e->getAnnotation(), u"An e.");
    EXPECT_EQ(e->getQName(), u"x:e");
    EXPECT_EQ(e->getType_()->getUName(), u"T");
    // Elements are made anew on each call, so a caller that needs one stable object must keep the
    // reference.
    EXPECT_FALSE(elements->getElements(0) == elements->getElements(0));
    // An index equal to the count gives null and raises nothing.
    EXPECT_FALSE(elements->getElements(2));
    Ref<IyEntities> entities = t.Item<IyEntities>(t.Syntax->getGlobalEntities());
    EXPECT_EQ(entities->getEntities(0)->getValue(), u"&");
    Ref<IyNamespacePrefixes> prefixes = t.Item<IyNamespacePrefixes>(t.Syntax->getGlobalNamespacePrefixes());
    // A value no search would give here, to show that a failing Find leaves its output alone. The
    // attribute dictionary below behaves differently and reports a position.
    int32_t where = 7;
    EXPECT_FALSE(prefixes->Find(QStringLiteral("urn:none"), where));
    EXPECT_EQ(where, 7);
    EXPECT_TRUE(prefixes->Find(QStringLiteral("urn:x"), where));
    EXPECT_EQ(where, 0);
    EXPECT_EQ(t.Item<IyNamespaces>(t.Syntax->getGlobalNamespaces())->getNamespaces(0)->getURI(), u"urn:x");
    Ref<IyTypes> types = t.Item<IyTypes>(t.Syntax->getGlobalTypes());
    EXPECT_EQ(types->getTypes(0)->getNodeType(), TyItemNodeType::nodeComplexType);
}

TEST(XMLSyntaxItemTest, TypesAndFacets) {
    Items t;
    // A complex type wins over a simple type of the same name.
    EXPECT_EQ(t.Type("Both")->getNodeType(), TyItemNodeType::nodeComplexType);
    EXPECT_EQ(FindXMLSimpleType(QStringLiteral("Both"), t.Mappings, t.Syntax)->getNodeType(),
              TyItemNodeType::nodeSimpleTypeUnknown);
    EXPECT_EQ(Message([&] { t.Type("None"); }), u"Cannot find type \"None\"");
    Ref<IySimpleTypeDatatypeRef> facets = t.Type("Facets").as<IySimpleTypeDatatypeRef>();
    ASSERT_TRUE(facets);
    EXPECT_EQ(facets->getMaxLength(), u"10");
    // Each facet can be read as text and as a number, here "10" and 10.
    EXPECT_EQ(facets->getMaxLengthValue(), 10);
    EXPECT_EQ(facets->getLength(), u"");
    // An absent facet is empty as text and -1 as a number.
    EXPECT_EQ(facets->getLengthValue(), -1);
    EXPECT_EQ(facets->getMinInclusive(), u"0.5");
    // The facet is present, but 0.5 is no whole number, so this too gives -1. Only the text tells
    // the two cases apart.
    EXPECT_EQ(facets->getMinInclusiveValue(), -1);
    EXPECT_EQ(facets->getMaxExclusiveValue(), -1);
    EXPECT_EQ(facets->getDatatype()->getUName(), Dt("string"));
    EXPECT_EQ(facets->getLocalName(), u"Facets");
    EXPECT_FALSE(facets->getIsNameless());
    Ref<IyPatterns> patterns = facets->getPatterns();
    // The count includes the second pattern although it cannot be parsed; the error is raised only
    // when its expression is asked for.
    ASSERT_EQ(patterns->getCount(), 2);
    // Each call parses the value anew into a tree that writes matches.
    Ref<IyRegExpr> regExpr = patterns->getPatterns(0)->getRegExp();
    // Nothing is cached here, so a caller may not expect two calls to return the same tree.
    EXPECT_FALSE(regExpr == patterns->getPatterns(0)->getRegExp());
    EXPECT_EQ(regExpr->getBranchCount(), 1);
    EXPECT_EQ(Message([&] { patterns->getPatterns(1)->getRegExp(); }), u"Unexpected end in pattern.");
    // A type with no values at all is still an enumeration, with count 0.
    EXPECT_EQ(t.Type("Empty").as<IySimpleTypeEnumerated>()->getCount(), 0);
    Ref<IySimpleTypeList> list = t.Type("List").as<IySimpleTypeList>();
    // The member type is declared inside the list, so it has no name and its parent is the list
    // rather than the grammar.
    Ref<IySimpleTypeEnumerated> member = list->getMember().as<IySimpleTypeEnumerated>();
    EXPECT_EQ(member->getEnumerations(1), u"q");
    EXPECT_TRUE(member->getParent() == list);
    EXPECT_EQ(member->getUName(), u"");
    // The union is defined, but one of its members is not. The error comes when the union itself
    // is looked up, not when its members are read.
    EXPECT_EQ(Message([&] { t.Type("BadUnion"); }), u"Cannot find simple type \"Absent\"");
    // The complex type Both has simple content, so its model leads to a simple type and not to a
    // pattern of elements.
    Ref<IyModelSimple> simple = t.Type("Both").as<IyComplexType>()->getModel().as<IyModelSimple>();
    ASSERT_TRUE(simple);
    EXPECT_EQ(simple->getSimpleType()->getUName(), u"Facets");
}

TEST(XMLSyntaxItemTest, ContentModels) {
    Items t;
    Ref<IySequence> sequence = t.Sequence();
    ASSERT_EQ(sequence->getCount(), 4);
    // A sequence keeps its items, which forcing relies on: the counter would be lost if each call
    // gave a new object.
    EXPECT_TRUE(sequence->getItems(1) == sequence->getItems(1));
    EXPECT_TRUE(sequence->getItems(1)->getParent() == sequence);
    Ref<IyElementRef> r = sequence->getItems(1).as<IyOptional>()->getItem().as<IyElementRef>();
    Ref<IyElement> found;
    EXPECT_TRUE(r->FindElement(found));
    EXPECT_EQ(found->getUName(), u"{urn:x}r");
    EXPECT_EQ(r->getQName(), u"x:r");
    Ref<IyElementRef> missing = sequence->getItems(3).as<IyElementRef>();
    // The variable still holds r from the search above; a failing FindElement must clear it and
    // not leave the old element behind.
    EXPECT_FALSE(missing->FindElement(found));
    EXPECT_FALSE(found);
    Ref<IyRepetition> repetition = sequence->getItems(2).as<IyRepetition>();
    EXPECT_EQ(repetition->getMin(), 1);
    EXPECT_EQ(repetition->getMax(), -1);
    Ref<IyAny> any = repetition->getItem().as<IyAny>();
    EXPECT_EQ(any->getExcludeURI(), u"##local");
    EXPECT_EQ(any->getIncludeURI(), u"");
    Ref<IyModelComplex> empty = t.Type("EmptyModel").as<IyComplexType>()->getModel().as<IyModelComplex>();
    ASSERT_TRUE(empty);
    // A complex model may have no pattern. Callers have to test for null before they walk it.
    EXPECT_FALSE(empty->getPattern());
    EXPECT_FALSE(empty->getIsElementsAllowed());
    EXPECT_FALSE(empty->getIsTextAllowed());
    EXPECT_TRUE(t.Type("T").as<IyComplexType>()->getModel().as<IyModelComplex>()->getIsElementsAllowed());
}

TEST(XMLSyntaxItemTest, ForcingAChoice) {
    // Pins the numeric values, so that reordering the enumeration is noticed.
    EXPECT_EQ(int(TyXMLSyntaxItemForceType::ftAmbiguous), 0);
    EXPECT_EQ(int(TyXMLSyntaxItemForceType::ftForced), 1);
    EXPECT_EQ(int(TyXMLSyntaxItemForceType::ftUnforced), 2);
    Items t;
    Ref<IySequence> sequence = t.Sequence();
    Ref<IyChoice> choice = sequence->getItems(0).as<IyChoice>();
    Ref<IyXMLSyntaxItem> a = choice->getItems(0), b = choice->getItems(1);
    Ref<IyXMLSyntaxItem> item;
    // Filled only for an ambiguous answer; when nothing or exactly one alternative is forced it
    // comes back null.
    Ref<TyXMLSyntaxItemForces> forces;
    TyXMLSyntaxItemForceType type;
    EXPECT_FALSE(choice->IsForced(item, type, forces));
    EXPECT_EQ(type, TyXMLSyntaxItemForceType::ftUnforced);
    // An alternative never forced is ignored, and none changes nothing.
    choice->Unforce(a);
    choice->Force(nullptr);
    choice->Unforce(nullptr);
    EXPECT_FALSE(choice->IsForced(item, type, forces));
    // The counter of a is now 1. Forcing it through the other sequence makes it 2 and one Unforce
    // brings it back to 1, so a is still forced below. Were items compared by reference, the count
    // would already be 0.
    choice->Force(a);
    // The same node reached another way counts for the same alternative.
    Ref<IySequence> other = t.Sequence();
    choice->Force(other->getItems(0).as<IyChoice>()->getItems(0));
    choice->Unforce(a);
    EXPECT_TRUE(choice->IsForced(item, type, forces));
    EXPECT_EQ(type, TyXMLSyntaxItemForceType::ftForced);
    EXPECT_EQ(item->getID(), a->getID());
    EXPECT_FALSE(forces);
    // With a at 1 and b at 1 no single alternative wins: the answer is ambiguous, item is cleared
    // and forces lists both.
    choice->Force(b);
    EXPECT_FALSE(choice->IsForced(item, type, forces));
    EXPECT_EQ(type, TyXMLSyntaxItemForceType::ftAmbiguous);
    EXPECT_FALSE(item);
    ASSERT_TRUE(forces);
    EXPECT_EQ(forces->getCount(), 2);
    // The counter of a drops to 0, which leaves b as the only forced alternative and ends the
    // ambiguity.
    choice->Unforce(a);
    EXPECT_TRUE(choice->IsForced(item, type, forces));
    EXPECT_TRUE(item == b);
    // A new item over the same node starts unforced.
    EXPECT_FALSE(t.Sequence()->getItems(0).as<IyChoice>()->IsForced(item, type, forces));
}

TEST(XMLSyntaxItemTest, ForcingOptionalsAndRepetitions) {
    Items t;
    Ref<IySequence> sequence = t.Sequence();
    Ref<IyOptional> optional = sequence->getItems(1).as<IyOptional>();
    Ref<IyRepetition> repetition = sequence->getItems(2).as<IyRepetition>();
    TyXMLSyntaxItemForceType type;
    // The counter never goes below 0: one force after a stray unforce counts.
    optional->Unforce();
    EXPECT_FALSE(optional->IsForced(type));
    optional->Force();
    EXPECT_TRUE(optional->IsForced(type));
    EXPECT_EQ(type, TyXMLSyntaxItemForceType::ftForced);
    optional->Unforce();
    EXPECT_FALSE(optional->IsForced(type));
    EXPECT_EQ(type, TyXMLSyntaxItemForceType::ftUnforced);
    // Two stray calls, then one Force: the counter stays at 0, 0 and then becomes 1.
    repetition->Unforce();
    repetition->Unforce();
    repetition->Force();
    EXPECT_TRUE(repetition->IsForced(type));
}

TEST(XMLSyntaxItemTest, AttributeDictionaryKeepsEqualNames) {
    Ref<IyDOMDocument> d = CreateDOMDocument(false);
    ASSERT_TRUE(d->loadXML(QStringLiteral("<r><n i='1'/><n i='2'/><n i='3'/></r>")));
    Ref<IyDOMNodeList> nodes = d->getDocumentElement()->getChildNodes();
    auto dictionary = New<CyXMLSyntaxItemAttributeDictionary>();
    dictionary->Insert(QStringLiteral("b"), nodes->getItem(0));
    dictionary->Insert(QStringLiteral("a"), nodes->getItem(1));
    // An equal name goes in before the one already there. The nodes stand as 1, then 2,1, then
    // 2,3,1.
    dictionary->Insert(QStringLiteral("b"), nodes->getItem(2));
    ASSERT_EQ(dictionary->getCount(), 3);
    QStringList order;
    for (int32_t i = 0; i < 3; ++i)
        order << Attr(dictionary->getXMLDOMNode(i), "i");
    EXPECT_EQ(order.join(u','), u"2,3,1");
    int32_t where = -1;
    EXPECT_FALSE(dictionary->Find(QStringLiteral("c"), where));
    // For a missing name the position is where it would be inserted: c sorts after a, b and b, so
    // 3, which equals the count.
    EXPECT_EQ(where, 3);
}

TEST(XMLSyntaxItemDeathTest, NodeOutsideTheVocabularyIsImpossible) {
    Items t;
    // The parent of the schemas node is the root of the grammar, a node for which there is no item
    // kind.
    Ref<IyDOMNode> syntax = t.Syntax->getGlobalSchemas()->getParentNode();
    // The call ends the process, so it runs in a child process that must stop with the given exit
    // code and write the text to its error output. Google Test runs suites whose names end in
    // DeathTest first.
    EXPECT_EXIT(CreateXMLSyntaxItem(syntax, t.Mappings, t.Syntax), testing::ExitedWithCode(cFatalStopExitCode),
                "Assertion Failed");
}
