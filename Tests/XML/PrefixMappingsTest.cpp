// Prefix-to-namespace sets and the node iterator's scope stack.
#include "XML/XMLPrefixMappings_y.h"

#include <gtest/gtest.h>

TEST(PrefixMappings, BindUnbindAndLookUp) {
    const Ref<IyXMLPrefixMappings> m = New<CyXMLPrefixMappings>();
    EXPECT_EQ(m->getCount(), 0);
    // An unknown prefix gives the empty string, the same answer as no namespace; getIsPrefixMember
    // tells whether a binding exists.
    EXPECT_EQ(m->getNamespaceURIByPrefix(QString()), QString());
    EXPECT_EQ(m->getNamespaceURIByPrefix(QStringLiteral("p")), QString());

    // Binding to the empty string removes a binding, and does nothing when there was none.
    m->setNamespaceURIByPrefix(QStringLiteral("p"), QString());
    EXPECT_EQ(m->getCount(), 0);

    // Put in as z, b, default, p, against prefix order, so that the index checks below prove
    // sorting and not insertion order.
    m->setNamespaceURIByPrefix(QStringLiteral("z"), QStringLiteral("urn:same"));
    m->setNamespaceURIByPrefix(QStringLiteral("b"), QStringLiteral("urn:same"));
    m->setNamespaceURIByPrefix(QString(), QStringLiteral("urn:default"));
    m->setNamespaceURIByPrefix(QStringLiteral("p"), QStringLiteral("urn:one"));
    m->setNamespaceURIByPrefix(QStringLiteral("p"), QStringLiteral("urn:two"));
    // Five calls but four entries, because the second binding of p replaced the first. The order
    // is the default, b, p, z, which puts p at index 2.
    ASSERT_EQ(m->getCount(), 4);
    // Index order is prefix order, the default namespace first.
    EXPECT_EQ(m->getPrefixes(0), QString());
    EXPECT_EQ(m->getPrefixes(1), QStringLiteral("b"));
    EXPECT_EQ(m->getNamespaceURIs(2), QStringLiteral("urn:two"));
    // Both b and z are bound to this namespace; the first in prefix order is returned.
    EXPECT_EQ(m->getPrefixByNamespaceURI(QStringLiteral("urn:same")), QStringLiteral("b"));
    EXPECT_EQ(m->getPrefixByNamespaceURI(QStringLiteral("urn:none")), QString());
    EXPECT_TRUE(m->getIsNamespaceURIMember(QStringLiteral("urn:two")));
    EXPECT_FALSE(m->getIsNamespaceURIMember(QStringLiteral("urn:one")));
    EXPECT_TRUE(m->getIsPrefixMember(QString()));

    // The copy is taken before p is removed, so it must keep all four bindings.
    const Ref<IyXMLPrefixMappings> copy = m->Clone();
    m->setNamespaceURIByPrefix(QStringLiteral("p"), QString());
    EXPECT_FALSE(m->getIsPrefixMember(QStringLiteral("p")));
    EXPECT_EQ(copy->getNamespaceURIByPrefix(QStringLiteral("p")), QStringLiteral("urn:two"));
    EXPECT_EQ(copy->getCount(), 4);
}

TEST(PrefixScopes, NewStackBindsTheDefaultNamespaceToNone) {
    const Ref<IyXMLIteratorPNA> s = New<CyXMLIteratorPNA>();
    // Starts with a value that is not empty, to show that Find overwrites it.
    QString uri = QStringLiteral("x");
    EXPECT_TRUE(s->Find(QString(), uri));
    EXPECT_EQ(uri, QString());
    EXPECT_FALSE(s->Find(QStringLiteral("p"), uri));
    // The built-in binding of the default namespace to none is not carried into the flattened set.
    EXPECT_EQ(s->CreateXMLPrefixMappings()->getCount(), 0);
}

TEST(PrefixScopes, InnerScopesShadowAndPopRestores) {
    const Ref<IyXMLIteratorPNA> s = New<CyXMLIteratorPNA>();
    // Surrounding white space is trimmed from the namespace when it is added.
    s->Add(QStringLiteral("p"), QStringLiteral("  urn:a\t"));
    QString uri;
    ASSERT_TRUE(s->Find(QStringLiteral("p"), uri));
    EXPECT_EQ(uri, QStringLiteral("urn:a"));

    s->Add(QString(), QStringLiteral("u"));
    // Bindings added from here on belong to the inner scope and vanish with its Pop.
    s->Push();
    s->Add(QStringLiteral("p"), QStringLiteral("u2"));
    s->Add(QString(), QString());
    ASSERT_TRUE(s->Find(QStringLiteral("p"), uri));
    EXPECT_EQ(uri, QStringLiteral("u2"));
    ASSERT_TRUE(s->Find(QString(), uri));
    EXPECT_EQ(uri, QString());
    // Flattened: the inner undeclared default leaves the outer binding.
    const Ref<IyXMLPrefixMappings> m = s->CreateXMLPrefixMappings();
    EXPECT_EQ(m->getNamespaceURIByPrefix(QString()), QStringLiteral("u"));
    EXPECT_EQ(m->getNamespaceURIByPrefix(QStringLiteral("p")), QStringLiteral("u2"));

    s->Pop();
    ASSERT_TRUE(s->Find(QStringLiteral("p"), uri));
    EXPECT_EQ(uri, QStringLiteral("urn:a"));

    // Past the last scope nothing is added, and nothing breaks.
    s->Pop();
    s->Pop();
    s->Add(QStringLiteral("q"), QStringLiteral("v"));
    EXPECT_FALSE(s->Find(QStringLiteral("q"), uri));
}

TEST(PrefixScopes, GrowsPastItsFirstCapacity) {
    const Ref<IyXMLIteratorPNA> s = New<CyXMLIteratorPNA>();
    // One binding per scope: p0 lies at the bottom, so finding it walks through all 3000 scopes
    // after the storage has grown.
    for (int i = 0; i < 3000; ++i) {
        s->Push();
        s->Add(QStringLiteral("p%1").arg(i), QStringLiteral("urn:%1").arg(i));
    }
    QString uri;
    ASSERT_TRUE(s->Find(QStringLiteral("p0"), uri));
    EXPECT_EQ(uri, QStringLiteral("urn:0"));
    EXPECT_EQ(s->CreateXMLPrefixMappings()->getCount(), 3000);
    // Takes off the scopes of p2999 down to p1; p0 remains.
    for (int i = 0; i < 2999; ++i)
        s->Pop();
    EXPECT_EQ(s->CreateXMLPrefixMappings()->getCount(), 1);
}
