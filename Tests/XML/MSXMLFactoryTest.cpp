// The factory registry and the settings of the objects the "MSXML 6"
// factory makes.
#include "XML/MSXMLFactory_y.h"

#include <libxml/xmlversion.h>

#include <gtest/gtest.h>

namespace {

TEST(MSXMLFactoryTest, TheRegistryStartsWithMSXML6Current) {
    Ref<IyMSXMLFactories> factories = MSXMLFactories();
    EXPECT_TRUE(factories == MSXMLFactories());
    // This holds only while no test adds to the shared registry, which is why the next test makes
    // a registry of its own.
    EXPECT_EQ(factories->getCount(), 1);
    EXPECT_EQ(factories->getCurrent()->getNameWithMajorVersion(), u"MSXML 6");
    EXPECT_EQ(factories->getCurrent()->getName(), u"MSXML");
    // The lookup key is the name with its major version, not the bare name.
    EXPECT_TRUE(factories->getMSXMLFactoriesByName(QStringLiteral("MSXML 6")) == factories->getCurrent());
}

TEST(MSXMLFactoryTest, AddingUnderTheSameNameReplacesAndSelects) {
    Ref<IyMSXMLFactories> factories = New<CyMSXMLFactories>();
    Ref<IyMSXMLFactory> first = New<CyMSXML6Factory>(), second = New<CyMSXML6Factory>();
    factories->Add(first);
    // Both factories report the same name with major version, so the second takes the first one's
    // place. The count stays at 1 and the newcomer becomes current without a call to Select.
    factories->Add(second);
    EXPECT_EQ(factories->getCount(), 1);
    EXPECT_TRUE(factories->getCurrent() == second);
    EXPECT_TRUE(factories->getMSXMLFactoriesByIndex(0) == second);
    // Selecting by name must find the replacement, not the factory that was added first.
    factories->Select(QStringLiteral("MSXML 6"));
    EXPECT_TRUE(factories->getCurrent() == second);
}

TEST(MSXMLFactoryTest, TheVersionTextNamesTheLibraries) {
    Ref<IyMSXMLFactory> factory = New<CyMSXML6Factory>();
    const QString name = factory->getNameWithVersion();
    // The expected libxml2 version comes from the headers this test was compiled with, so a
    // different version in the name makes it fail. For libxslt only the major version is fixed.
    EXPECT_TRUE(name.startsWith(QStringLiteral("MSXML 6 (libxml2 ") + QLatin1String(LIBXML_DOTTED_VERSION)))
        << name.toStdString();
    EXPECT_TRUE(name.contains(u"libxslt 1.")) << name.toStdString();
    EXPECT_EQ(factory->getNameWithVersion(), name);
}

TEST(MSXMLFactoryTest, DocumentsGetTheFixedSafeSettings) {
    Ref<IyMSXMLFactory> factory = MSXMLFactories()->getCurrent();
    struct TyCase {
        const char *Name;
        Ref<IyDOMDocument> Document;
        bool FreeThreaded, MultipleErrorMessages;
    };
    // Of the settings checked here, the two kinds of document differ only in these two flags: the
    // free-threaded one has multiple error messages off.
    for (const TyCase &c : {TyCase{"plain", factory->CreateXMLDOMDocument(), false, true},
                            TyCase{"free-threaded", factory->CreateFreeThreadedXMLDOMDocument(), true, false}}) {
        // Adds the kind of document to any failure message, as both run through the same checks.
        SCOPED_TRACE(c.Name);
        const Ref<IyDOMDocument> &d = c.Document;
        EXPECT_EQ(d->getIsFreeThreaded(), c.FreeThreaded);
        EXPECT_EQ(d->getProperty(QStringLiteral("MultipleErrorMessages")).toBool(), c.MultipleErrorMessages);
        EXPECT_FALSE(d->getProperty(QStringLiteral("ProhibitDTD")).toBool());
        EXPECT_FALSE(d->getProperty(QStringLiteral("AllowDocumentFunction")).toBool());
        EXPECT_FALSE(d->getProperty(QStringLiteral("AllowXsltScript")).toBool());
        EXPECT_FALSE(d->getResolveExternals());
        // A DTD is read, its entities expand, an external one is not fetched.
        d->setValidateOnParse(false);
        // The entity is defined inside the document, so expanding it fetches nothing. Validation
        // has to be off, because this DTD declares no element r.
        EXPECT_TRUE(d->loadXML(QStringLiteral("<!DOCTYPE r [<!ENTITY e \"v\">]><r>&e;</r>")));
        EXPECT_EQ(d->getDocumentElement()->getText(), u"v");
        // The reference to the external entity fails the whole load instead of leaving r empty. As
        // validation is off, the entity is the only cause.
        EXPECT_FALSE(
            d->loadXML(QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><r>&x;</r>")));
    }
}

TEST(MSXMLFactoryTest, OtherObjects) {
    Ref<IyMSXMLFactory> factory = MSXMLFactories()->getCurrent();
    // Matches the documents above, which have ProhibitDTD off as well.
    EXPECT_FALSE(factory->CreateSAXXMLReader()->getFeature(QStringLiteral("prohibit-dtd")));
    EXPECT_EQ(factory->CreateXMLDOMSchemaCache()->getLength(), 0);
    EXPECT_TRUE(factory->CreateXSLTemplate());
}

} // namespace
