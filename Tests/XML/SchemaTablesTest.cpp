// Namespace-to-schema tables and the schema lists of a document's
// processing instructions.
#include "XML/RelaxNCSchemas_y.h"
#include "XML/RelaxNGSchemas_y.h"
#include "XML/XMLModels_y.h"
#include "XML/XMLSchemas_y.h"

#include <gtest/gtest.h>

namespace {

// Checks two kinds of schema collections: tables with one URL per namespace, and the lists that
// CyXMLModels hands out as views. The typed test runs the same steps on three table classes
// through their common interface, so they must keep one contract. Loc supplies locations that the
// checks recognize by their line.
Ref<IyLocation> Loc(int32_t Line) { return New<CyLocation>(Line, 1, Line, 10); }

template <class T> class NamespaceTableTest : public testing::Test {};
using TyTables = testing::Types<CyXMLSchemas, CyRelaxNCSchemas, CyRelaxNGSchemas>;
TYPED_TEST_SUITE(NamespaceTableTest, TyTables);

TYPED_TEST(NamespaceTableTest, OrdinalKeysLocationsAndRemoval) {
    const Ref<IyNamespaceSchemaTable> t = New<TypeParam>();
    EXPECT_EQ(t->getCount(), 0);
    EXPECT_EQ(t->getText(QStringLiteral("; ")), QString());
    EXPECT_FALSE(t->getLocationByNamespaceURI(QStringLiteral("urn:a")));
    // Added out of order, so that the sorting has to come from the table. Keys compare by
    // character code: the empty one first, capitals before small letters, hence "urn:B" before
    // "urn:a".
    for (const char *ns : {"urn:a", "urn:B", "", "URN:A"})
        t->setSchemaURLByNamespaceURI(QLatin1String(ns),
                                      QStringLiteral("file:///") + QLatin1String(ns) + QStringLiteral(".xsd"));
    ASSERT_EQ(t->getCount(), 4);
    const char *order[] = {"", "URN:A", "urn:B", "urn:a"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t->getNamespaceURIs(i), QLatin1String(order[i]));
    EXPECT_FALSE(t->getLocations(1)); // a URL without a location yet

    // A repeated namespace keeps its place and location until a new location comes.
    t->setLocationByNamespaceURI(QStringLiteral("urn:a"), Loc(3));
    t->setSchemaURLByNamespaceURI(QStringLiteral("urn:a"), QStringLiteral("file:///second.xsd"));
    EXPECT_EQ(t->getNamespaceURIs(3), u"urn:a");
    EXPECT_EQ(t->getLocationByNamespaceURI(QStringLiteral("urn:a"))->getLine(), 3);
    EXPECT_EQ(t->getSchemaURLs(3), u"file:///second.xsd");

    // A location for an absent namespace is ignored: the key sets stay equal.
    t->setLocationByNamespaceURI(QStringLiteral("urn:none"), Loc(9));
    EXPECT_EQ(t->getCount(), 4);

    // An empty URL removes the entry, which takes the count from 4 to 3. For an absent namespace
    // it changes nothing.
    t->setSchemaURLByNamespaceURI(QStringLiteral("urn:a"), QString());
    t->setSchemaURLByNamespaceURI(QStringLiteral("urn:absent"), QString());
    EXPECT_EQ(t->getCount(), 3);
    EXPECT_EQ(t->getSchemaURLByNamespaceURI(QStringLiteral("urn:a")), QString());
    // The separator follows the last entry too, and the empty namespace is written as nothing
    // before ">".
    EXPECT_EQ(t->getText(QStringLiteral(";")), u">file:///.xsd;URN:A>file:///URN:A.xsd;urn:B>file:///urn:B.xsd;");
}

TEST(XMLModelsTest, ViewsShareTheModelsLists) {
    const Ref<IyXMLModels> m = New<CyXMLModels>();
    // Starts with a value so that the next check can see FindFirst clear it on an empty list.
    QString url = QStringLiteral("x");
    EXPECT_FALSE(m->getXMLSchemas()->FindFirst(url));
    EXPECT_EQ(url, QString());
    EXPECT_FALSE(m->getRelaxNCSchemas()->FindFirst(url));
    EXPECT_FALSE(m->getRelaxNGSchemas()->FindFirst(url));

    const Ref<IyXMLModelXMLSchemas> a = m->getXMLSchemas();
    const Ref<IyXMLModelXMLSchemas> b = m->getXMLSchemas();
    // The views are different objects over one list, so what is added through a shows up in b.
    EXPECT_NE(Ref<IyObject>(a), Ref<IyObject>(b));
    a->Add(QStringLiteral("file:///s.xsd"), Loc(1));
    a->Add(QStringLiteral("file:///t.xsd"), nullptr);
    // A repeated URL is kept as an entry of its own, hence the count of 3.
    a->Add(QStringLiteral("file:///s.xsd"), Loc(3));
    EXPECT_EQ(b->getCount(), 3);
    EXPECT_FALSE(b->getLocations(1));

    b->Replace(1, QStringLiteral("file:///u.xsd"));
    EXPECT_EQ(a->getSchemaURLs(1), u"file:///u.xsd");
    EXPECT_EQ(a->getCount(), 3);
    // Another letter case does not match and removes nothing. The exact URL then removes both of
    // its entries, from 3 to 1.
    a->Remove(QStringLiteral("FILE:///s.xsd"));
    EXPECT_EQ(a->getCount(), 3);
    a->Remove(QStringLiteral("file:///s.xsd"));
    ASSERT_EQ(b->getCount(), 1);
    EXPECT_TRUE(b->FindFirst(url));
    EXPECT_EQ(url, u"file:///u.xsd");

    // An empty first URL answers false although the list is not empty.
    const Ref<IyXMLModelSchematronSchemas> s = m->getSchematronSchemas();
    // Text is stored without a check. getURL returns it as it is, while getURL2 throws on it.
    s->Add(QStringLiteral("not a url"), New<CyLocation>(-1, -1, -1, -1));
    EXPECT_EQ(s->getByIndex(0)->getURL(), u"not a url");
    EXPECT_THROW(s->getByIndex(0)->getURL2(), std::exception);
    const Ref<IyXMLModelRelaxNGSchemas> ng = m->getRelaxNGSchemas();
    ng->Add(QString(), nullptr);
    EXPECT_FALSE(ng->FindFirst(url));
    EXPECT_EQ(ng->getCount(), 1);
}

} // namespace
