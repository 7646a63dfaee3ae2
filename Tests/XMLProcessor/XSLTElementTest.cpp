// XSLT element records made from arrays: names, values, reads that add,
// ordering by name; and the tooltip hook over an XSLT expert.
#include "XML/XMLPrefixMappings_y.h"
#include "XMLProcessor/XSLTElement_y.h"
#include "XMLProcessor/XSLTExpertDeclarations_y.h"
#include "XPath31/XPath31Tooltips_y.h"

#include <gtest/gtest.h>

namespace {

// Records hold the attributes of an XSLT declaration as names with values, and the tests build
// them from parallel arrays or from a DOM element. A record's name decides its order, so
// dictionaries use it as the key and a probe needs nothing but a name. Reading a missing attribute
// adds it with an empty value, which is why many checks watch getCount. The last test hands such
// records to the XPath tooltips through an expert, which has to be installed before a tooltip is
// asked for.
Ref<IyXSLTElement> Record(const TyArrayOfString &Names, const TyArrayOfString &Values,
                          const QString &Annotation = QString()) {
    return New<CyXSLTElementFixed>(Names, Values, Annotation);
}

TEST(XSLTElementFixed, ValuesTrimmedAndReadsThatAdd) {
    auto r = Record({u"name"_qs, u"as"_qs, u"select"_qs}, {u"f"_qs, u" xs:string "_qs, u"'a'"_qs});
    EXPECT_EQ(r->getID(), u"name"_qs);
    EXPECT_EQ(r->getName(), u"f"_qs);
    EXPECT_EQ(r->getValues(u"as"_qs), u"xs:string"_qs);
    // A record made from arrays has no place in a source: line and position are -1 and the URL is
    // null.
    EXPECT_EQ(r->getLine(), -1);
    EXPECT_EQ(r->getLinepos(), -1);
    EXPECT_FALSE(r->getURL());
    EXPECT_EQ(r->getCount(), 3);

    auto p = Record({u"name"_qs, u"select"_qs}, {u"  x  "_qs, u" 1 "_qs});
    EXPECT_EQ(p->getName(), u"x"_qs);
    EXPECT_EQ(p->getValues(u"select"_qs), u"1"_qs);
    EXPECT_EQ(p->getCount(), 2);
    p->setValues(u"as"_qs, u"xs:int"_qs);
    // setValues on a name the record lacks does nothing. The read on the next line adds "as" with
    // an empty value, and from then on setValues takes effect.
    EXPECT_EQ(p->getCount(), 2);
    EXPECT_EQ(p->getValues(u"as"_qs), QString());
    EXPECT_EQ(p->getCount(), 3);
    p->setValues(u"as"_qs, u" xs:int"_qs);
    // Trimming belongs to construction: a value set later keeps its leading space.
    EXPECT_EQ(p->getValues(u"as"_qs), u" xs:int"_qs);
}

TEST(XSLTElementFixed, SelectOrShadowSelectAndBooleans) {
    // "_select" wins over "select" when both are present, whatever the order of the arrays could
    // suggest.
    EXPECT_EQ(Record({u"name"_qs, u"_select"_qs, u"select"_qs}, {u"v"_qs, u"$a"_qs, u"$b"_qs})
                  ->getValueSelectOrShadowSelect(),
              u"$a"_qs);
    EXPECT_EQ(Record({u"name"_qs, u"select"_qs}, {u"v"_qs, u"$b"_qs})->getValueSelectOrShadowSelect(), u"$b"_qs);
    auto plain = Record({u"name"_qs}, {u"v"_qs});
    plain->getValueSelectOrShadowSelect();
    // One entry became three: the lookup read both "_select" and "select", and each read added its
    // missing name.
    EXPECT_EQ(plain->getCount(), 3);
    for (const QString &yes : {u"yes"_qs, u"true"_qs, u"1"_qs, u" yes "_qs})
        EXPECT_TRUE(Record({u"name"_qs, u"static"_qs}, {u"v"_qs, yes})->getValuesAsBoolean(u"static"_qs));
    // The accepted words are case sensitive, so "Yes" and "TRUE" count as false, as does a missing
    // attribute.
    for (const QString &no : {u"Yes"_qs, u"TRUE"_qs, u"no"_qs, u"0"_qs})
        EXPECT_FALSE(Record({u"name"_qs, u"static"_qs}, {u"v"_qs, no})->getValuesAsBoolean(u"static"_qs));
    EXPECT_FALSE(plain->getValuesAsBoolean(u"static"_qs));
}

TEST(XSLTElementFixed, OrderedByNameInDictionaries) {
    Ref<IyXSLTElementDictionary> d = New<CyFastObjectDictionary<IyXSLTElement>>();
    d->Insert(Record({u"name"_qs, u"as"_qs}, {u"{urn:a}f"_qs, u"first"_qs}));
    d->Insert(Record({u"name"_qs, u"as"_qs}, {u"{urn:a}f"_qs, u"second"_qs}));
    d->Insert(Record({u"name"_qs}, {u"a"_qs}));
    // Three inserts leave two entries: the second record named {urn:a}f is dropped and the first
    // one keeps its place, as the "as" value below shows.
    EXPECT_EQ(d->getCount(), 2);
    int32_t where;
    ASSERT_TRUE(d->Find(Record({u"name"_qs}, {u"{urn:a}f"_qs}), where));
    EXPECT_EQ(d->getItems(where)->getValues(u"as"_qs), u"first"_qs);
    // Compared with another kind of object: identity order, nothing raised.
    auto r = Record({u"name"_qs}, {u"x"_qs});
    Ref<IyObject> other = New<CyObject>();
    EXPECT_NE(r->CompareToObject(other), 0);
}

// Records order as their names compare ordinally, whichever kinds of record
// meet: by code unit (a surrogate below U+E000, "Z" below "a"), a name
// before the longer names it begins.
TEST(XSLTElementFixed, RecordsOfEveryKindOrderAsTheirNamesCompare) {
    // The list holds pairs that other orderings would turn round. "t1-10" comes before "t1-9"
    // because "1" is below "9", where a numeric order would reverse them. The surrogate pair
    // starts with D83D and so sorts below E000, although its code point is higher.
    const QString names[] = {u""_qs,
                             u"a"_qs,
                             u"ab"_qs,
                             u"b"_qs,
                             u"Z"_qs,
                             u"{urn:a}f"_qs,
                             u"{urn:a}g"_qs,
                             QString::fromUtf16(u"\xD83D\xDE00"),
                             QString::fromUtf16(u"\xE000"),
                             u"t1-10"_qs,
                             u"t1-9"_qs};
    // Only the sign of a comparison is compared, as its size carries no meaning here.
    const auto sign = [](Int64 V) { return V < 0 ? -1 : V > 0 ? 1 : 0; };
    for (const QString &a : names)
        for (const QString &b : names) {
            const Ref<IyXSLTElement> fixed = Record({u"name"_qs}, {a});
            const Ref<IyXSLTElement> other = Record({u"name"_qs}, {b});
            // Copy is reached through the record class, hence the cast from the interface.
            const Ref<IyXSLTElement> copy = dynamic_cast<CyXSLTElementRecord *>(other.get())->Copy();
            const int expected = sign(yString::CompareTo(a, b));
            EXPECT_EQ(sign(fixed->CompareToObject(other)), expected) << a.toStdString() << ' ' << b.toStdString();
            EXPECT_EQ(sign(fixed->CompareToObject(copy)), expected) << a.toStdString() << ' ' << b.toStdString();
        }
}

// A copy shares the original's values until either changes them: a change
// on one side, a read that adds a name included, never shows on the other.
TEST(XSLTElementFixed, ACopyAndItsOriginalChangeApart) {
    const Ref<CyXSLTElementFixed> original = New<CyXSLTElementFixed>(TyArrayOfString{u"name"_qs, u"select"_qs},
                                                                     TyArrayOfString{u"v"_qs, u"1"_qs}, u"note"_qs);
    const Ref<IyXSLTElement> copy = original->Copy();
    EXPECT_EQ(copy->getAnnotation(), u"note"_qs);
    copy->setValues(u"select"_qs, u"2"_qs);
    // This read adds "as" to the copy alone, giving it three entries while the original still has
    // two.
    EXPECT_EQ(copy->getValues(u"as"_qs), QString());
    EXPECT_EQ(original->getValues(u"select"_qs), u"1"_qs);
    EXPECT_EQ(original->getCount(), 2);
    EXPECT_EQ(copy->getCount(), 3);
    original->setValues(u"name"_qs, u"w"_qs);
    // getName follows a change of the naming attribute; the copy keeps "v" although both started
    // from the same values.
    EXPECT_EQ(original->getName(), u"w"_qs);
    EXPECT_EQ(copy->getName(), u"v"_qs);
    EXPECT_EQ(copy->getValues(u"select"_qs), u"2"_qs);
}

// A fixed source position, 4 and 9, which the element records must report as their own line and
// line position.
class CyTestPint : public CyObject, public virtual IyXMLMoodyPint {
public:
    int32_t getLine() override { return 4; }
    int32_t getLinepos() override { return 9; }
    int32_t getRound() override { return -1; }
};

// A record of the document element of Text.
Ref<IyXSLTElement> ElementRecord(const QString &Text, const Ref<IyXMLPrefixMappings> &Mappings,
                                 const QString &ID = u"name"_qs) {
    // The local reference to the document ends with this function, so later reads depend on what
    // the record itself keeps.
    const Ref<IyDOMDocument> doc = CreateDOMDocument(false);
    EXPECT_TRUE(doc->loadXML(Text)) << Text.toStdString();
    return New<CyXSLTElement>(ID, Ref<IyDOMNode>(doc->getDocumentElement()), New<CyTestPint>(),
                              New<CyURL>(u"file:///d/s.xsl"_qs), Mappings, u"note"_qs);
}

// An XML parser keeps the outer spaces of such attributes, so the trimming seen here is the
// record's work. The name is resolved with the given mappings: p:f becomes {urn:a}f, Q{}f becomes
// plain f, and an unbound prefix or text that is no valid name gives the empty name.
TEST(XSLTElement, AttributesTrimmedAndTheNameAsClarkName) {
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    mappings->setNamespaceURIByPrefix(u"p"_qs, u"urn:a"_qs);
    const Ref<IyXSLTElement> param = ElementRecord(u"<param name='  x  ' select=' 1 '/>"_qs, mappings);
    EXPECT_EQ(param->getName(), u"x"_qs);
    EXPECT_EQ(param->getValues(u"select"_qs), u"1"_qs);
    EXPECT_EQ(param->getCount(), 2);
    EXPECT_EQ(param->getID(), u"name"_qs);
    EXPECT_EQ(param->getLine(), 4);
    EXPECT_EQ(param->getLinepos(), 9);
    EXPECT_EQ(param->getURL()->getToStr(), u"file:///d/s.xsl"_qs);
    EXPECT_EQ(param->getAnnotation(), u"note"_qs);

    struct {
        const char16_t *Name;
        const char16_t *Clark;
    } rows[] = {
        {u"p:f", u"{urn:a}f"}, {u"q:f", u""}, {u"Q{urn:a}f", u"{urn:a}f"}, {u"Q{}f", u"f"},
        {u"a:b:c", u""},       {u"1x", u""},  {u"#default", u""},          {u"a b", u""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.Name).toStdString());
        const QString text = u"<template mode='"_qs + QString::fromUtf16(row.Name) + u"' match='*'/>"_qs;
        // The ID argument picks the naming attribute, here "mode" in place of "name". A mode that
        // can't be resolved leaves the other attributes readable.
        const Ref<IyXSLTElement> r = ElementRecord(text, mappings, u"mode"_qs);
        EXPECT_EQ(r->getName(), QString::fromUtf16(row.Clark));
        EXPECT_EQ(r->getValues(u"match"_qs), u"*"_qs);
    }
    // An element without its naming attribute: the empty name.
    const Ref<IyXSLTElement> nameless = ElementRecord(u"<param select='1'/>"_qs, mappings);
    EXPECT_TRUE(nameless->getName().isEmpty());
    // One attribute was written but two entries are counted, since the missing naming attribute
    // has one as well.
    EXPECT_EQ(nameless->getCount(), 2);
}

TEST(XSLTElement, RecordsOfTwoStylesheetsWithOneNameCompareEqual) {
    const Ref<IyXSLTElement> first = ElementRecord(u"<param name='Q{urn:a}f' select='1'/>"_qs,
                                                   New<CyXMLPrefixMappings>());
    const Ref<IyXMLPrefixMappings> mappings = New<CyXMLPrefixMappings>();
    mappings->setNamespaceURIByPrefix(u"b"_qs, u"urn:a"_qs);
    const Ref<IyXSLTElement> second = ElementRecord(u"<param name='b:f' select='2'/>"_qs, mappings);
    // Q{urn:a}f and b:f with b bound to urn:a both resolve to {urn:a}f. The differing select
    // values play no part in the comparison.
    EXPECT_EQ(first->CompareToObject(second), 0);
    Ref<IyXSLTElementDictionary> d = New<CyFastObjectDictionary<IyXSLTElement>>();
    d->Insert(first);
    d->Insert(second);
    ASSERT_EQ(d->getCount(), 1);
    EXPECT_EQ(d->getItems(0)->getValues(u"select"_qs), u"1"_qs);
    // The probe is a record made from arrays, yet it finds one made from an element, as only the
    // names are compared.
    EXPECT_TRUE(d->Find(Record({u"name"_qs}, {u"{urn:a}f"_qs})));
}

// An expert that knows one function and one variable.
class CyFakeExpert : public CyXSLTExpert {
public:
    // URL and position are ignored, so the same declaration is offered wherever the tooltip is
    // asked for.
    void CollectFunctionClarkNames(const Ref<IyURL> &, int32_t, int32_t, const Ref<IyXSLTElementDictionary> &D,
                                   bool) override {
        D->Insert(New<CyXSLTElementFixed>(TyArrayOfString{u"name"_qs}, TyArrayOfString{u"{urn:my}f"_qs}, QString()));
    }
    void CollectVariableClarkNames(const Ref<IyURL> &, int32_t, int32_t, const Ref<IyXSLTElementDictionary> &D,
                                   bool) override {
        D->Insert(New<CyXSLTElementFixed>(TyArrayOfString{u"name"_qs, u"as"_qs, u"_select"_qs},
                                          TyArrayOfString{u"v"_qs, u"xs:int"_qs, u"2"_qs}, u"Parameter."_qs));
    }
};

TEST(XSLTExpertDeclarations, TooltipsFindStylesheetDeclarationsThroughTheExpert) {
    // Without a stylesheet walk the real expert finds nothing.
    auto none = New<CyXSLTExpertDeclarations>();
    QString as, select, annotation;
    // Made without a factory for the expert, the lookups return false instead of failing on the
    // null URL and the -1 positions.
    EXPECT_FALSE(none->FindFunction(nullptr, -1, -1, false, u"{urn:my}f"_qs));
    EXPECT_FALSE(none->FindVariable(nullptr, -1, -1, false, u"v"_qs, as, select, annotation));

    // The tooltip functions take no expert as an argument; they find this installed one, so it
    // must be set before the calls below.
    SetXPath31StylesheetDeclarations(
        New<CyXSLTExpertDeclarations>([] { return Ref<IyXSLTExpert>(New<CyFakeExpert>()); }));
    auto mappings = New<CyXMLPrefixMappings>();
    mappings->setNamespaceURIByPrefix(u"my"_qs, u"urn:my"_qs);
    int32_t head, tail;
    QString tip;
    ASSERT_TRUE(GetXPath31TooltipByPosition(nullptr, mappings, mappings, 1, 2, 1, 1, -1, -1, u"my:f($v)"_qs,
                                            TyXPath31ParserRule::xprExpr, false, head, tail, tip));
    EXPECT_TRUE(tip.startsWith(u"{urn:my}f()\r\nStylesheet function.\r\n"_qs));
    // Position 7 is the "v" of "$v". The tip joins the record's parts: "as" gives xs:int,
    // "_select" gives the 2, and the annotation fills the second line.
    ASSERT_TRUE(GetXPath31TooltipByPosition(nullptr, mappings, mappings, 1, 7, 1, 1, -1, -1, u"my:f($v)"_qs,
                                            TyXPath31ParserRule::xprExpr, false, head, tail, tip));
    EXPECT_TRUE(tip.startsWith(u"$v as xs:int = 2\r\nParameter.\r\n"_qs));
    FinalizeXSLTExpertDeclarations();
}

} // namespace
